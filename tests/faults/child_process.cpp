/*
 * Runs a program as a child under chosen conditions: a file size limit, failing system calls, an
 * output nobody reads, or a user without the super-user's rights. UnprivilegedUser picks the user,
 * and RunChild passes test_support::RunChild a hook that applies the conditions inside the child.
 * When the user is dropped, the program started is a readable copy, made at its first use and kept
 * for later runs.
 */
#include "child_process.h"

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <map>

namespace fault_test {

namespace {

// Only async-signal-safe calls: this runs between fork and exec.
bool Prepare(const ChildUser& user, const ChildConditions& conditions) {
  ::close(STDIN_FILENO);
  // Comes before the change of user, since raising a hard limit takes privilege.
  if (conditions.fileSizeLimit) {
    const struct rlimit limit = {*conditions.fileSizeLimit, *conditions.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  }
  // The user id goes last: once it is given up, the process may no longer change its groups.
  if (user.dropped &&
      (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
    return false;
  // Installed last, so that the faults cannot hit the setup calls above.
  return !conditions.faults.any() || InstallSystemCallFaults(conditions.faults);
}

// A user the test drops to may not reach the build folder (under the
// super-user's home, say): its children run copies of the programs, made once
// in a folder of the test program's own that anyone may read.
class ProgramCopies {
 public:
  ~ProgramCopies() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& Copy(const std::string& program) {
    namespace fs = std::filesystem;
    auto found = copies_.find(program);
    if (found != copies_.end()) return found->second;
    if (folder_.empty()) {
      folder_ = fs::temp_directory_path() / ("aminomap-programs-" + std::to_string(::getpid()));
      fs::create_directories(folder_);
      // Set explicitly, because the umask may have taken rights away at creation.
      fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    }
    const fs::path copy = folder_ / fs::path(program).filename();
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // The reference stays good as copies are added, since a std::map does not move its elements.
    return copies_.emplace(program, copy.string()).first->second;
  }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::string> copies_;
};

}  // namespace

std::optional<ChildUser> UnprivilegedUser() {
  // Without super-user rights there is nothing to drop: the child keeps the current ids and runs
  // the program in place.
  if (::geteuid() != 0) return ChildUser{::geteuid(), ::getegid(), false};
  const struct passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return std::nullopt;
  return ChildUser{nobody->pw_uid, nobody->pw_gid, true};
}

ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const ChildUser& user, const ChildConditions& conditions) {
  static ProgramCopies copies;
  test_support::ChildOptions options;
  options.output = conditions.outputClosed ? test_support::ChildOutput::kUnread
                                           : test_support::ChildOutput::kCaptured;
  options.inChild = [&user, &conditions] { return Prepare(user, conditions); };
  return test_support::RunChild(user.dropped ? copies.Copy(program) : program, arguments, options);
}

}  // namespace fault_test
