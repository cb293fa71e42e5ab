#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "system_call_faults.h"

namespace fault_test {

using ChildRun = test_support::ProgramRun;

// What the child meets besides its arguments (every signal starts at its
// default, as for any child the runner starts).
struct ChildConditions {
  // The largest file the child may write (RLIMIT_FSIZE): a write beyond it
  // fails with EFBIG, as on a full disk, unless SIGXFSZ ends the process.
  std::optional<rlim_t> fileSizeLimit = {};
  // Standard output is a pipe whose reader has gone before the child starts,
  // as after "| head -c1": what it writes there meets EPIPE, unless SIGPIPE
  // ends the process.
  bool outputClosed = false;
  SystemCallFaults faults = {};
};

// The user the child runs as: a process of the super-user passes every
// permission check, so it drops to "nobody"; anyone else runs as itself.
struct ChildUser {
  uid_t uid;
  gid_t gid;
  bool dropped;  // the child runs as another user than the test
};

// Who the children run as, or nothing when the test runs as the super-user
// on a system without the user "nobody" (permissions then cannot be tested).
std::optional<ChildUser> UnprivilegedUser();

// Runs program with the arguments in the current directory as user, with
// standard input closed, and collects both output streams. A user dropped to
// runs a copy of the program that it can reach wherever the build lies.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const ChildUser& user, const ChildConditions& conditions = {});

}  // namespace fault_test
