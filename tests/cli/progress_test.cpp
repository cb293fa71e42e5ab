// What aminomap-cli shows on a terminal while it works: run on a
// pseudo-terminal, every piece of output taken with the time it came.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Shown {
  double seconds;    // from the start of the child
  std::string text;  // a progress line as it was last rewritten, or a whole line
};

struct TerminalRun {
  int status = -1;
  double seconds = 0;  // until the child ended
  std::vector<Shown> shown;
};

// Runs aminomap-cli with standard error (and output) on a pseudo-terminal;
// each carriage return or line end closes a text.
TerminalRun RunOnTerminal(const std::vector<std::string>& arguments) {
  TerminalRun run;
  int terminal = -1;
  const Clock::time_point begin = Clock::now();
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    std::vector<char*> words = {const_cast<char*>(AMINOMAP_CLI_PROGRAM)};
    for (const std::string& word : arguments) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    ::execv(AMINOMAP_CLI_PROGRAM, words.data());
    ::_exit(127);
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;  // EIO once the child has closed its side
    const double at = std::chrono::duration<double>(Clock::now() - begin).count();
    for (ssize_t k = 0; k < got; ++k) {
      if (buffer[k] == '\r' || buffer[k] == '\n') {
        // Blanks that cover a longer line before are no text of their own.
        if (text.find_first_not_of(' ') != std::string::npos) run.shown.push_back({at, text});
        text.clear();
      } else {
        text += buffer[k];
      }
    }
  }
  ::close(terminal);
  ::waitpid(child, &run.status, 0);
  run.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  return run;
}

// Made-up proteins, many and different.
void WriteEntries(const std::string& path, int count) {
  std::ofstream file(path);
  std::mt19937 random(5);
  const std::string residues = "ACDEFGHIKLMNPQRSTVWY";
  for (int k = 0; k < count; ++k) {
    std::vector<double> weights;
    for (int m = 0; m < 20; ++m) weights.push_back(std::pow(random() / 4294967296.0, 2) + 0.01);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    file << ">p" << k << " made-up entry\n";
    const int length = 50 + static_cast<int>(random() % 350);
    for (int m = 0; m < length; ++m) file << residues[pick(random)];
    file << '\n';
  }
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

// The seconds of "about X s left" in text; negative without.
double SecondsLeft(const std::string& text) {
  const std::size_t at = text.rfind("about ");
  double seconds = -1;
  if (at == std::string::npos || std::sscanf(text.c_str() + at, "about %lf s left", &seconds) != 1)
    return -1;
  return seconds;
}

TEST(CliProgressTest, ALandmarkMapNamesItsPhasesAndForeseesItsEnd) {
  test_support::ScratchFolder folder;
  WriteEntries("many.fasta", 30000);
  const TerminalRun run =
      RunOnTerminal({"map", "many.fasta", "-o", "m.csv", "--landmarks", "2000", "--threads", "1"});
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.shown.size(), 4u);
  EXPECT_EQ(run.shown.front().text, "choosing landmarks");
  bool mapping = false, placing = false;
  for (const Shown& shown : run.shown) {
    if (StartsWith(shown.text, "mapping 2000 landmarks: iteration ")) {
      EXPECT_FALSE(placing) << shown.text;
      EXPECT_NE(shown.text.find(" of 100, error 0."), std::string::npos) << shown.text;
      mapping = true;
    } else if (StartsWith(shown.text, "placing the other 28000 entries: ")) {
      EXPECT_TRUE(mapping);
      placing = true;
    }
  }
  EXPECT_TRUE(mapping && placing);
  const std::string& last = run.shown.back().text;
  EXPECT_TRUE(StartsWith(last, "error 0.")) << last;
  EXPECT_NE(last.find(" of the 2000 landmarks after "), std::string::npos) << last;
  EXPECT_NE(last.find("; 28000 entries placed"), std::string::npos) << last;

  // The time left a quarter into the run, against what was left then.
  const double began = run.shown.front().seconds;
  const double quarter = began + (run.seconds - began) / 4;
  const Shown* near = nullptr;
  for (const Shown& shown : run.shown)
    if (SecondsLeft(shown.text) >= 0 && shown.seconds <= quarter) near = &shown;
  ASSERT_NE(near, nullptr);
  const double left = run.seconds - near->seconds;
  const double foreseen = SecondsLeft(near->text);
  EXPECT_GE(foreseen, left / 2) << near->text << " at " << near->seconds << " of " << run.seconds;
  EXPECT_LE(foreseen, left * 2) << near->text << " at " << near->seconds << " of " << run.seconds;
}

TEST(CliProgressTest, PlacingShowsEntriesRateAndTimeLeftOnATerminal) {
  test_support::ScratchFolder folder;
  WriteEntries("map.fasta", 300);
  WriteEntries("new.fasta", 40000);
  ASSERT_EQ(RunOnTerminal({"map", "map.fasta", "-o", "map.csv", "--quiet"}).shown.size(), 0u);
  const TerminalRun run = RunOnTerminal({"place", "map.csv", "new.fasta", "-o", "out.csv"});
  ASSERT_EQ(run.status, 0);
  ASSERT_FALSE(run.shown.empty());
  for (const Shown& shown : run.shown) {
    EXPECT_TRUE(StartsWith(shown.text, "placed ")) << shown.text;
    EXPECT_NE(shown.text.find(" entries, "), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find(" entries/s, about "), std::string::npos) << shown.text;
  }
  EXPECT_TRUE(StartsWith(run.shown.front().text, "placed 8192 entries, "))
      << run.shown.front().text;
  EXPECT_TRUE(
      RunOnTerminal({"place", "map.csv", "new.fasta", "-o", "q.csv", "--quiet"}).shown.empty());
}

}  // namespace
