#pragma once

namespace test_support {

// For as long as the guard lives, an invalid floating-point operation (a NaN
// made from numbers) or a division by zero stops the process with SIGFPE
// where it happens. Real6 turns a NaN into 0 and an infinity into its largest
// value when storing, so without the trap such a fault would pass unseen.
class FloatingPointTraps {
 public:
  FloatingPointTraps();
  ~FloatingPointTraps();
  FloatingPointTraps(const FloatingPointTraps&) = delete;
  FloatingPointTraps& operator=(const FloatingPointTraps&) = delete;

 private:
  int previous_;
};

// The opposite, for the few checks that make a NaN or an infinity on purpose.
class NoFloatingPointTraps {
 public:
  NoFloatingPointTraps();
  ~NoFloatingPointTraps();
  NoFloatingPointTraps(const NoFloatingPointTraps&) = delete;
  NoFloatingPointTraps& operator=(const NoFloatingPointTraps&) = delete;

 private:
  int previous_;
};

}  // namespace test_support
