#pragma once

namespace fault_test {

// Faults the kernel makes for a child at a system call, set up between fork
// and exec and kept by the program the child runs.
struct SystemCallFaults {
  // The process is killed (SIGSYS) the moment it first flushes a file to
  // disk: after the bytes of a new file are written, before it is named.
  bool killAtFlush = false;
  // Opening an unnamed file (O_TMPFILE) fails as on a file system without
  // them (EOPNOTSUPP).
  bool noUnnamedFiles = false;

  bool any() const { return killAtFlush || noUnnamedFiles; }
};

// Whether this build can make the faults on the processor it runs on.
bool SystemCallFaultsAvailable();

// Installs the faults in the calling process, for good. Only
// async-signal-safe calls; false when they could not be installed.
bool InstallSystemCallFaults(const SystemCallFaults& faults);

}  // namespace fault_test
