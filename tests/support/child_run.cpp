#include "support/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <stdexcept>
#include <thread>

namespace test_support {

namespace {

using Clock = std::chrono::steady_clock;

// Both ends close on exec; the child's ends are duplicated onto 0, 1 and 2.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    read = ends[0];
    write = ends[1];
  }
};

void Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The test's environment with the changes made, as "NAME=value" words.
std::vector<std::string> Environment(const ChildOptions& options) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string word = *entry;
    const std::size_t equals = word.find('=');
    if (equals != std::string::npos) variables[word.substr(0, equals)] = word.substr(equals + 1);
  }
  for (const auto& [name, value] : options.environment) {
    if (value)
      variables[name] = *value;
    else
      variables.erase(name);
  }
  std::vector<std::string> words;
  for (const auto& [name, value] : variables) words.push_back(name + "=" + value);
  return words;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

bool OpenOnto(const char* path, int flags, int target) {
  const int fd = ::open(path, flags, 0644);
  if (fd < 0) return false;
  if (fd == target) return true;
  const bool moved = ::dup2(fd, target) == target;
  ::close(fd);
  return moved;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void StartChild(const char* program, char** argv, char** envp,
                             const ChildOptions& options, int in, int out, int err) {
  // A group of its own, so that a child past its time is ended with all it started.
  ::setpgid(0, 0);
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &plain, nullptr);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  bool ready = ::dup2(err, STDERR_FILENO) == STDERR_FILENO;
  if (in >= 0)
    ready = ready && ::dup2(in, STDIN_FILENO) == STDIN_FILENO;
  else if (!options.inputFile.empty())
    ready = ready && OpenOnto(options.inputFile.c_str(), O_RDONLY, STDIN_FILENO);
  else
    ready = ready && OpenOnto("/dev/null", O_RDONLY, STDIN_FILENO);
  switch (options.output) {
    case ChildOutput::kCaptured:
    case ChildOutput::kUnread:
      ready = ready && ::dup2(out, STDOUT_FILENO) == STDOUT_FILENO;
      break;
    case ChildOutput::kFull:
      ready = ready && OpenOnto("/dev/full", O_WRONLY, STDOUT_FILENO);
      break;
    case ChildOutput::kClosed:
      ::close(STDOUT_FILENO);
      break;
  }
  if (!ready) ::_exit(126);
  if (!options.folder.empty() && ::chdir(options.folder.c_str()) != 0) ::_exit(126);
  if (options.inChild && !options.inChild()) ::_exit(126);
  ::execvpe(program, argv, envp);
  ::_exit(127);
}

// Writes what is left of bytes without blocking, and without SIGPIPE ending
// the test when the child has closed its end: the signal is held and then
// taken back.
void Feed(int& fd, const std::string& bytes, std::size_t& written) {
  sigset_t pipeSignal, previous;
  ::sigemptyset(&pipeSignal);
  ::sigaddset(&pipeSignal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const ssize_t wrote = ::write(fd, bytes.data() + written, bytes.size() - written);
  if (wrote < 0 && errno == EPIPE) {
    const struct timespec now = {0, 0};
    ::sigtimedwait(&pipeSignal, nullptr, &now);
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (wrote > 0) written += static_cast<std::size_t>(wrote);
  if ((wrote < 0 && errno != EAGAIN && errno != EINTR) || written == bytes.size()) Close(fd);
}

// Feeds standard input and reads both output pipes to their ends at once, so
// that no pipe can fill and stall the child; false when time ran out first.
bool Exchange(int& in, const std::string& input, int& out, int& err, ProgramRun& run,
              Clock::time_point deadline) {
  std::size_t written = 0;
  if (in >= 0) {
    ::fcntl(in, F_SETFL, O_NONBLOCK);
    if (input.empty()) Close(in);
  }
  std::string* texts[2] = {&run.out, &run.err};
  int* reads[2] = {&out, &err};
  char buffer[1 << 16];
  while (in >= 0 || out >= 0 || err >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    struct pollfd fds[3] = {{in, POLLOUT, 0}, {out, POLLIN, 0}, {err, POLLIN, 0}};
    if (::poll(fds, 3, static_cast<int>(left)) < 0) continue;
    if (fds[0].revents != 0) Feed(in, input, written);
    for (int k = 0; k < 2; ++k) {
      if (fds[k + 1].revents == 0) continue;
      const ssize_t got = ::read(*reads[k], buffer, sizeof buffer);
      if (got > 0)
        texts[k]->append(buffer, static_cast<std::size_t>(got));
      else if (got == 0 || (errno != EINTR && errno != EAGAIN))
        Close(*reads[k]);
    }
  }
  return true;
}

// The child's end, unless time runs out first.
std::optional<int> Wait(pid_t child, Clock::time_point deadline) {
  int wait = 0;
  for (;;) {
    const pid_t got = ::waitpid(child, &wait, WNOHANG);
    if (got == child) return wait;
    if (got < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

ProgramRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                    const ChildOptions& options) {
  // A path is taken from the test's folder, not the child's.
  const std::string runnable = program.find('/') == std::string::npos
                                   ? program
                                   : std::filesystem::absolute(program).string();
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = Pointers(words);
  std::vector<std::string> variables = Environment(options);
  std::vector<char*> envp = Pointers(variables);

  Pipe err;
  std::optional<Pipe> in;
  if (options.input) in.emplace();
  std::optional<Pipe> out;
  if (options.output == ChildOutput::kCaptured || options.output == ChildOutput::kUnread)
    out.emplace();
  // Before the fork, so that no process holds the reading end.
  if (options.output == ChildOutput::kUnread) Close(out->read);

  const Clock::time_point deadline = Clock::now() + options.limit;
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0)
    StartChild(runnable.c_str(), argv.data(), envp.data(), options, in ? in->read : -1,
               out ? out->write : -1, err.write);
  ::setpgid(child, child);  // as the child does, so a kill at once below reaches it
  int inWrite = in ? in->write : -1;
  int outRead = out ? out->read : -1;
  if (in) Close(in->read);
  if (out) Close(out->write);
  Close(err.write);

  ProgramRun run;
  bool inTime = Exchange(inWrite, options.input.value_or(""), outRead, err.read, run, deadline);
  std::optional<int> wait = inTime ? Wait(child, deadline) : std::nullopt;
  if (!wait) {
    run.timedOut = true;
    ::kill(-child, SIGKILL);
    wait = Wait(child, Clock::time_point::max());
  }
  Close(inWrite);
  Close(outRead);
  Close(err.read);
  if (WIFEXITED(*wait)) run.status = WEXITSTATUS(*wait);
  if (WIFSIGNALED(*wait)) run.signal = WTERMSIG(*wait);
  return run;
}

}  // namespace test_support
