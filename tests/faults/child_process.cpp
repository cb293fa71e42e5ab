/*
 * Runs a program in a forked child, as a given user and under given conditions, and returns its
 * output and how it ended. RunChild prepares the arguments and pipes before the fork; in the
 * child, StartChild applies the conditions and executes the program, while the parent drains the
 * pipes in Collect and only then waits. For a user dropped to, ProgramCopies supplies a copy that
 * is made once and shared by later runs.
 */
#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace fault_test {

namespace {

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void StartChild(const std::string& program, std::vector<char*>& argv,
                             const ChildUser& user, const ChildConditions& conditions, int out,
                             int err) {
  // The pipes are close-on-exec, but the duplicates made here are not, so the program keeps just
  // its standard streams. Status 126 means the setup failed, 127 that the program could not be
  // executed.
  if (::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(126);
  ::close(STDIN_FILENO);
  // An ignored signal stays ignored across exec, so what the test program set would otherwise
  // reach the child.
  for (const int signal : {SIGXFSZ, SIGPIPE}) ::signal(signal, SIG_DFL);
  if (conditions.fileSizeLimit) {
    const struct rlimit limit = {*conditions.fileSizeLimit, *conditions.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  // The groups go first and the user last: once the user id is given up, the process may no longer
  // change its groups.
  if (user.dropped &&
      (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
    ::_exit(126);
  // Installed last, so that the setup calls above do not meet the faults.
  if (conditions.faults.any() && !InstallSystemCallFaults(conditions.faults)) ::_exit(126);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

// Reads both pipes to their ends at once, so that neither can fill and stall
// the child; a pipe of -1 is not read.
void Collect(int out, int err, ChildRun& run) {
  std::array<struct pollfd, 2> pipes = {{{out, POLLIN, 0}, {err, POLLIN, 0}}};
  std::array<std::string*, 2> texts = {&run.out, &run.err};
  int open = (out >= 0) + (err >= 0);
  char buffer[1 << 16];
  while (open > 0) {
    if (::poll(pipes.data(), pipes.size(), -1) < 0) continue;
    for (std::size_t k = 0; k < pipes.size(); ++k) {
      // A hang-up also sets revents; the read then returns the remaining data, or 0 at the end,
      // which closes the pipe. poll skips entries whose descriptor is -1.
      if (pipes[k].fd < 0 || pipes[k].revents == 0) continue;
      const ssize_t got = ::read(pipes[k].fd, buffer, sizeof buffer);
      if (got > 0) {
        texts[k]->append(buffer, static_cast<std::size_t>(got));
      } else {
        ::close(pipes[k].fd);
        pipes[k].fd = -1;
        --open;
      }
    }
  }
}

// A user the test drops to may not reach the build folder (under the
// super-user's home, say): its children run copies of the programs, made once
// in a folder of the test program's own that anyone may read.
class ProgramCopies {
 public:
  ~ProgramCopies() {
    // The overload with an error code does not throw, as a destructor must not.
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& Copy(const std::string& program) {
    namespace fs = std::filesystem;
    auto found = copies_.find(program);
    if (found != copies_.end()) return found->second;
    if (folder_.empty()) {
      // The process id keeps test programs that run at the same time in separate folders.
      folder_ = fs::temp_directory_path() / ("aminomap-programs-" + std::to_string(::getpid()));
      fs::create_directories(folder_);
      fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    }
    const fs::path copy = folder_ / fs::path(program).filename();
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // References to map elements survive later insertions, so callers may hold on to the returned
    // path.
    return copies_.emplace(program, copy.string()).first->second;
  }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::string> copies_;
};

}  // namespace

std::optional<ChildUser> UnprivilegedUser() {
  if (::geteuid() != 0) return ChildUser{::geteuid(), ::getegid(), false};
  const struct passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return std::nullopt;
  return ChildUser{nobody->pw_uid, nobody->pw_gid, true};
}

ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const ChildUser& user, const ChildConditions& conditions) {
  static ProgramCopies copies;
  const std::string& runnable = user.dropped ? copies.Copy(program) : program;
  std::vector<std::string> words = {runnable};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so words must be complete by now and stay
  // unchanged until the exec.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int out[2];
  int err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  if (::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  if (conditions.outputClosed) {  // before the fork, so no process holds the reading end
    ::close(out[0]);
    out[0] = -1;
  }
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork");
  // StartChild does not return, so what follows runs in the parent alone. The parent has to close
  // its writing ends, or Collect would never see the pipes end.
  if (child == 0) StartChild(runnable, argv, user, conditions, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  ChildRun run;
  // Reading comes before waiting: a child blocked on a full pipe would never exit.
  Collect(out[0], err[0], run);
  int wait = 0;
  while (::waitpid(child, &wait, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wait)) run.status = WEXITSTATUS(wait);
  if (WIFSIGNALED(wait)) run.signal = WTERMSIG(wait);
  return run;
}

}  // namespace fault_test
