#pragma once

#include <ostream>
#include <sstream>
#include <string>

namespace test_support {

// What a program's run gave: its exit and both output streams.
struct ProgramRun {
  int status = -1;        // the exit status, or -1 when the program did not exit
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;  // ended by the runner when its time was up
  std::string out;
  std::string err;
};

// A driver run in this process: driver(out, err) writes to the two streams
// and returns the exit status.
template <class Driver>
ProgramRun RunInProcess(Driver driver) {
  std::ostringstream out;
  std::ostringstream err;
  ProgramRun run;
  run.status = driver(static_cast<std::ostream&>(out), static_cast<std::ostream&>(err));
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace test_support
