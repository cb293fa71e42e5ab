// The aminomap window's commands, in any order, on sequence files and
// dialog texts made from arbitrary bytes, with traps on for invalid
// operations and divisions by zero. After every command the program's state
// must be sound: counts within the tables, every real a finite Real6 value,
// the settings within what their dialog accepts.
//
// The bytes are a list of commands: one byte picks the command, and those
// that read a file or a dialog text take a length-prefixed chunk of bytes.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "checks/data_set_checks.h"
#include "checks/fuzz_check.h"
#include "core/contour_map.h"
#include "platform/headless/scripted_shell.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "support/float_traps.h"
#include "ui/main_window.h"

namespace {

using fuzz::Check;

constexpr int kCommandsPerInput = 8;
constexpr int kMaxIterations = 5;  // keeps each input quick

class ByteStream {
 public:
  ByteStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool AtEnd() const { return position_ >= size_; }
  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  // A chunk of up to 4095 bytes, its length in the two bytes before it.
  std::string_view Chunk() {
    const std::size_t low = Byte();  // first: the operands of | are read in no set order
    const std::size_t length = (low | (Byte() << 8)) % 4096;
    const std::size_t taken = std::min(length, size_ - std::min(position_, size_));
    const std::string_view chunk(reinterpret_cast<const char*>(data_) + position_, taken);
    position_ += taken;
    return chunk;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// The session's files (the inputs it reads, error.txt, results files, maps)
// are in the current directory, as the program's are; their names hold the
// process id, so that fuzzing jobs side by side do not read each other's.
std::string FileName(const std::string& stem, const std::string& extension) {
  static const std::string kProcess = std::to_string(getpid());
  return stem + "-" + kProcess + extension;
}

std::string WriteInput(std::string_view bytes, const std::string& extension = ".seq") {
  const std::string path = FileName("input", extension);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

void CheckSound(const ui::AppState& state) {
  fuzz::CheckDataSetSound(state.data);
  fuzz::CheckStateSound(state.mapping);
  Check(state.data.shownCount <= state.data.count, "shownCount is at most count");
  Check(state.settings.iterations >= 0 && state.settings.iterations <= 999,
        "iterations within what the Settings dialog accepts");
  Check(fuzz::IsStoredReal(state.settings.learningFactor), "the learning factor is a stored real");
}

// A map saved and opened again holds the set as it was, each name as far as
// its zero-terminated field holds it (a name line may hold a zero byte) and
// each anonymous name replaced by its number.
void CheckReopened(const ui::AppState& state, const ui::AppState& before) {
  Check(state.data.count == before.data.count && !state.data.placingMode,
        "a reopened map holds as many proteins, and placing has ended");
  Check(state.mapping.error == before.mapping.error &&
            state.mapping.iterationCount == before.mapping.iterationCount,
        "a reopened map holds the error and the iteration count");
  for (int slot = 0; slot < state.data.count; ++slot) {
    core::ProteinEntry expected = before.data.slots[slot];
    expected.name = expected.name.substr(0, expected.name.find('\0'));
    if (core::IsAnonymousName(expected.name)) expected.name = " #" + std::to_string(slot + 1);
    Check(fuzz::SameEntry(state.data.slots[slot], expected), "a reopened map holds every protein");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  platform::headless::ScriptedShell shell(ui::MainWindow::Spec());
  ui::MainWindow window(shell);
  shell.Attach(window);
  const test_support::FloatingPointTraps traps;
  ByteStream stream(input, size);
  for (int done = 0; done < kCommandsPerInput && !stream.AtEnd(); ++done) {
    const ui::AppState before = window.state();
    shell.TakeRefusal();  // a refusal counts for the command that made it
    switch (stream.Byte() % 13) {
      case 0:
        shell.QueueFile(WriteInput(stream.Chunk()));
        window.Run(resources::aminomap::kOpenSequences);
        break;
      case 1:
        shell.QueueFile(WriteInput(stream.Chunk()));
        window.Run(resources::aminomap::kAppendSequences);
        break;
      case 2:
        window.Run(resources::aminomap::kContinue);
        break;
      case 3:
        window.Run(resources::aminomap::kRestart);
        break;
      case 4: {
        const std::string iterations = std::to_string(stream.Byte() % (kMaxIterations + 1));
        shell.QueueTyping(
            {{resources::aminomap::kIterationsEditId, iterations},
             {resources::aminomap::kLearningFactorEditId, std::string(stream.Chunk())}});
        window.Run(resources::aminomap::kSettings);
        if (shell.TakeRefusal())
          Check(window.state().settings.iterations == before.settings.iterations &&
                    window.state().settings.learningFactor == before.settings.learningFactor,
                "refused settings change nothing");
        break;
      }
      case 5:
        window.Run(resources::aminomap::kNew);
        break;
      case 6:
        shell.QueueFile(WriteInput(stream.Chunk()));
        window.Run(resources::aminomap::kPlaceNewSequences);
        break;
      case 7:  // the file dialog cancelled
        window.Run(resources::aminomap::kOpenSequences);
        Check(fuzz::SameSlots(window.state().data, before.data),
              "a cancelled open changes no protein");
        break;
      case 8:
        shell.QueueFile(FileName("saved", ".map"));
        window.Run(resources::aminomap::kSaveContourMap);
        shell.DropQueuedAnswers();
        shell.QueueFile(FileName("saved", ".map"));
        window.Run(resources::aminomap::kOpenContourMap);
        CheckReopened(window.state(), before);
        break;
      case 9:
        shell.QueueFile(WriteInput(stream.Chunk()));
        if (window.Run(resources::aminomap::kOpenContourMap) == platform::Outcome::Failed)
          Check(fuzz::SameSlots(window.state().data, before.data) &&
                    window.state().mapping.error == before.mapping.error,
                "a refused map changes no protein and no error");
        break;
      case 10:
        shell.QueueFile(WriteInput(stream.Chunk()));
        if (window.Run(resources::aminomap::kOpenSeqInfo) == platform::Outcome::Failed)
          Check(fuzz::SameSlots(window.state().data, before.data),
                "a refused composition file changes no protein");
        break;
      case 11:
        shell.QueueTyping({{resources::aminomap::kCentreEditId,
                            std::to_string(stream.Byte() % (window.state().data.count + 2))}});
        window.Run(resources::aminomap::kCentre);
        break;
      case 12:
        shell.QueueFile(WriteInput(stream.Chunk(), ".fasta"));
        window.Run(resources::aminomap::kOpenSequences);
        break;
    }
    shell.DropQueuedAnswers();
    CheckSound(window.state());
  }
  return 0;
}
