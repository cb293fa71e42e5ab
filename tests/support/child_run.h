#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"

namespace test_support {

// Where the child's standard output goes.
enum class ChildOutput {
  kCaptured,  // a pipe read into ProgramRun::out
  kUnread,    // a pipe whose reader has gone before the child starts, as after
              // "| head -c1": writes meet EPIPE unless SIGPIPE ends the process
  kFull,      // /dev/full: writes fail with ENOSPC, as on a full disk
  kClosed,    // no descriptor 1 at all, as after ">&-": writes fail with EBADF
};

struct ChildOptions {
  // Standard input: these bytes through a pipe, else the file inputFile,
  // else /dev/null.
  std::optional<std::string> input = {};
  std::filesystem::path inputFile = {};
  // The working folder; the test's current one when empty.
  std::filesystem::path folder = {};
  // Changes to the test's environment: a variable set to a value, or with
  // none, removed.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment = {};
  ChildOutput output = ChildOutput::kCaptured;
  // The child and whatever it started are killed when this has passed.
  std::chrono::seconds limit = std::chrono::minutes(10);
  // Runs in the child just before exec, after its streams and folder are set:
  // only async-signal-safe calls. False ends the child with status 126.
  std::function<bool()> inChild = {};
};

// Runs program (looked up on PATH when it names no folder; a relative path
// from the test's folder, not the child's) with the arguments, no shell
// between, and collects both output streams to their ends. Every signal
// starts at its default in the child, as from a shell, whatever the test had.
ProgramRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                    const ChildOptions& options = {});

}  // namespace test_support
