/*
 * Runs the file and application commands on a main window whose dialogs are answered by a scripted
 * shell. A test queues a path, runs a command, then checks the returned outcome, the window's
 * state, the shell's title and counters, and the collected messages. Slot positions come from a
 * generator whose stream continues across commands, so several tests replay that stream to tell
 * which slots were scattered and which were left alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "core/position_generator.h"
#include "platform/headless/scripted_shell.h"
#include "resources/aminomap/aminomap_resources.h"
#include "scripted_window.h"
#include "support/gzip_bytes.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"

namespace {

class WindowTest : public ui_test::ScriptedWindowTest {
 protected:
  // Returns the path of the written file, ready to be queued as the answer to a file dialog.
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    return folder.Write(name, bytes);
  }
};

TEST_F(WindowTest, StartUpState) {
  EXPECT_EQ(state.data.count, 0);
  EXPECT_EQ(state.data.shownCount, 0);
  // The expected decimals go through Real6::Round because the slots hold values of that type,
  // which need not equal the long double literal.
  EXPECT_EQ(state.data.slots[0].x.value(), core::Real6::Round(0.5000000002328306L));
  EXPECT_EQ(state.data.slots[0].y.value(), core::Real6::Round(0.5313799395225942L));
  EXPECT_EQ(state.data.slots[1].x.value(), core::Real6::Round(0.3610484672244638L));
  EXPECT_EQ(state.settings.iterations, 50);
  EXPECT_EQ(state.settings.learningFactor.value(), core::Real6::Round(0.3L));
  EXPECT_EQ(state.view.originX, 100);
  EXPECT_EQ(state.view.originY, 610);
  EXPECT_EQ(state.view.scale, 550);
  EXPECT_TRUE(state.view.annotate);
  EXPECT_FALSE(state.view.zoomed);
  EXPECT_FALSE(state.cluster.shown);
  EXPECT_FALSE(state.data.placingMode);
  EXPECT_EQ(state.data.fileName, "");

  const platform::WindowSpec spec = ui::MainWindow::Spec();
  EXPECT_EQ(spec.applicationName, "RIvoRazu");
  EXPECT_EQ(spec.title, "Lumaplot 7");
  EXPECT_EQ(spec.x, 25);
  EXPECT_EQ(spec.y, 30);
  EXPECT_EQ(spec.width, 800);
  EXPECT_EQ(spec.height, 700);
  // The child is dereferenced next, so the test has to stop here when there is none.
  ASSERT_TRUE(spec.child);
  EXPECT_EQ(spec.child->id, 120);
  EXPECT_EQ(spec.child->text, "0");
}

// Every field gets a value unlike its start-up one, so that a reset and a kept value can be told
// apart. Of the mapping, the iteration count and both errors return to 0 while the normalising sum
// stays 3.0. Only the slot positions are drawn afresh; the name in slot 0 survives although count
// drops to 0.
TEST_F(WindowTest, NewResetsTheDataButKeepsSettingsViewAndTitle) {
  core::PositionGenerator replay;
  // Skips the draws used at start-up, two for each slot, so that the next value of replay is the
  // first one New hands out.
  for (int i = 0; i < 2 * core::kSlotCount; ++i) replay.Next();
  state.data.count = state.data.shownCount = 5;
  state.data.slots[0].name = "KEEP";
  state.mapping = {12, 0.5L, 0.25L, 3.0L};
  state.view.annotate = false;
  state.view.zoomed = true;
  state.cluster.shown = true;
  state.data.placingMode = state.data.showProjected = true;
  state.settings.iterations = 7;
  state.data.fileName = "x.seq";
  shell.SetTitle("Lumaplot - [x.seq]");

  EXPECT_EQ(window.Run(resources::aminomap::kNew), ui::Outcome::Done);
  EXPECT_EQ(state.data.count, 0);
  EXPECT_EQ(state.data.shownCount, 0);
  EXPECT_EQ(state.mapping.iterationCount, 0);
  EXPECT_EQ(state.mapping.error.value(), 0.0);
  EXPECT_EQ(state.mapping.previousError.value(), 0.0);
  EXPECT_EQ(state.mapping.normalisingSum.value(), 3.0);
  EXPECT_TRUE(state.view.annotate);
  EXPECT_TRUE(state.view.zoomed);
  EXPECT_FALSE(state.cluster.shown);
  EXPECT_FALSE(state.data.placingMode);
  EXPECT_FALSE(state.data.showProjected);
  EXPECT_EQ(state.data.slots[0].name, "KEEP");
  EXPECT_EQ(state.settings.iterations, 7);
  EXPECT_EQ(state.data.fileName, "x.seq");
  EXPECT_EQ(shell.title(), "Lumaplot - [x.seq]");
  EXPECT_EQ(shell.refreshes(), 1);
  // The stream goes on: new positions, not the start-up ones.
  EXPECT_EQ(state.data.slots[0].x.value(), core::Real6::Round(replay.Next()));
}

// These ids still report Done, and must not scatter, repaint or show a message.
TEST_F(WindowTest, CommandsWithoutEffect) {
  const core::Real6 x = state.data.slots[3].x;
  for (const int id : {404, 24320, 24321, 24322, 24323, 24324, 24325, 356 + 1000, 0}) {
    EXPECT_EQ(window.Run(id), ui::Outcome::Done);
  }
  EXPECT_EQ(state.data.slots[3].x, x);
  EXPECT_EQ(shell.refreshes(), 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowTest, AboutShowsItsBoxAndExitCloses) {
  window.Run(resources::aminomap::kAbout);
  EXPECT_EQ(shell.dialogsShown(), std::vector<std::string>{"AboutBox"});
  EXPECT_FALSE(shell.closed());
  window.Run(resources::aminomap::kExit);
  EXPECT_TRUE(shell.closed());
}

// Opening clears only the current error: previousError stays 0.25 and iterationCount 9, whereas
// New sets both to 0. The wait cursor must have been shown once and be gone again when the command
// returns.
TEST_F(WindowTest, OpenSequencesSetsTitleAndErrorAndClearsPlacing) {
  const std::string path = WriteFile("open.seq", ">a\r\nONE\r\nAC*\r\n>b\r\nTWO\r\nW*\r\n");
  state.mapping.error = 0.5L;
  state.mapping.previousError = 0.25L;
  state.mapping.iterationCount = 9;
  state.data.placingMode = true;
  shell.QueueFile(path);
  EXPECT_EQ(window.Run(resources::aminomap::kOpenSequences), ui::Outcome::Done);
  EXPECT_EQ(state.data.count, 2);
  EXPECT_EQ(state.data.fileName, path);
  EXPECT_EQ(shell.title(), "Lumaplot - [" + path + "]");
  EXPECT_EQ(state.mapping.error.value(), 0.0);
  EXPECT_EQ(state.mapping.previousError.value(), 0.25);
  EXPECT_EQ(state.mapping.iterationCount, 9);
  EXPECT_FALSE(state.data.placingMode);
  EXPECT_EQ(shell.refreshes(), 1);
  EXPECT_EQ(shell.waitCursorUses(), 1);
  EXPECT_FALSE(shell.waitCursorShown());
}

// No file is queued, so the dialog counts as cancelled. That is reported as Done, not Failed.
TEST_F(WindowTest, CancelledOpenOrAppendChangesNothingAndRepaintsNothing) {
  state.mapping.error = 0.5L;
  shell.SetTitle("unchanged");
  const core::Real6 x = state.data.slots[0].x;
  for (const int command :
       {resources::aminomap::kOpenSequences, resources::aminomap::kAppendSequences}) {
    EXPECT_EQ(window.Run(command), ui::Outcome::Done);
    EXPECT_EQ(shell.title(), "unchanged");
    EXPECT_EQ(state.mapping.error.value(), 0.5);
    EXPECT_EQ(state.data.fileName, "");
    EXPECT_EQ(state.data.slots[0].x, x);  // no scatter
    EXPECT_EQ(shell.refreshes(), 0);
  }
}

// A first successful open gives the failures something to damage. Three unreadable paths under
// three commands make nine runs, each expected to leave the same state and exactly one message.
TEST_F(WindowTest, AFailedOpenLeavesEverythingAsItWas) {
  shell.QueueFile(WriteFile("first.seq", ">a\r\nONE\r\nAC*\r\n"));
  window.Run(resources::aminomap::kOpenSequences);
  // A copy is needed, since state is a reference that follows the live window.
  const ui::AppState before = state;
  const std::string title = shell.title();
  const int refreshes = shell.refreshes();
  const std::string fifo = (folder.path() / "fifo.seq").string();
  // Opening a pipe for reading normally blocks until a writer appears, so a command that simply
  // opened and read it would hang the test. /dev/zero below is the opposite trap: reading it never
  // reaches an end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // nobody writes to it
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {folder.path().string(), "Is a directory"},
      {fifo, "not a regular file"},
      {"/dev/zero", "not a regular file"},
  };
  for (const auto& c : cases) {
    for (const int command :
         {resources::aminomap::kOpenSequences, resources::aminomap::kAppendSequences,
          resources::aminomap::kPlaceNewSequences}) {
      SCOPED_TRACE(c.path + " " + std::to_string(command));
      // Messages pile up across runs, and the check below wants just the one from this run.
      messages.clear();
      shell.QueueFile(c.path);
      EXPECT_EQ(window.Run(command), ui::Outcome::Failed);
      EXPECT_EQ(state.data.count, before.data.count);
      EXPECT_EQ(state.data.fileName, before.data.fileName);
      EXPECT_EQ(state.data.slots[0].x, before.data.slots[0].x);
      // An unchanged seed shows that no position was drawn, even one that was later put back.
      EXPECT_EQ(state.generator.seed(), before.generator.seed());
      EXPECT_EQ(shell.title(), title);
      EXPECT_EQ(shell.refreshes(), refreshes);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], "File Error: Cannot read \"" + c.path + "\": " + c.reason + ".");
    }
  }
}

// With two sequences loaded, scattering must start at slot 2: slots 0 and 1 keep their positions,
// and the first new draw becomes the x of slot 2.
TEST_F(WindowTest, AppendScattersOnlyTheNewAndFreeSlots) {
  shell.QueueFile(WriteFile("first.seq", ">a\r\nONE\r\nAC*\r\n>b\r\nTWO\r\nW*\r\n"));
  window.Run(resources::aminomap::kOpenSequences);
  const core::Real6 x0 = state.data.slots[0].x;
  const core::Real6 y1 = state.data.slots[1].y;
  // Copied before the append, so it yields the same draws without advancing the window's own
  // stream.
  core::PositionGenerator replay = state.generator;
  shell.QueueFile(WriteFile("more.seq", ">c\r\nTHREE\r\nGG*\r\n"));
  window.Run(resources::aminomap::kAppendSequences);
  EXPECT_EQ(state.data.count, 3);
  EXPECT_EQ(state.data.slots[2].name, "THREE");
  EXPECT_EQ(state.data.slots[0].x, x0);
  EXPECT_EQ(state.data.slots[1].y, y1);
  EXPECT_EQ(state.data.slots[2].x.value(), core::Real6::Round(replay.Next()));
}

TEST_F(WindowTest, SequenceDialogsOfferFastaAndAFastaNameReadsAsFasta) {
  for (const int command :
       {resources::aminomap::kOpenSequences, resources::aminomap::kAppendSequences,
        resources::aminomap::kPlaceNewSequences}) {
    // Nothing is queued yet, so each dialog is cancelled, but the shell still records the filters
    // it was offered.
    window.Run(command);
    EXPECT_EQ(shell.filePatterns().back(), "*.seq");
    EXPECT_EQ(shell.furtherFilters().back(),
              "FASTA *.fasta *.fa *.faa *.fas *.fasta.gz *.fa.gz *.faa.gz *.fas.gz; gzip *.seq.gz");
  }
  // The same bytes are read under three names, because the file name decides the format. As FASTA
  // they hold two sequences, and lower-case residues count too, so "acDE" gives 4.
  const std::string fasta = ">sp|P1|FIRST_ONE a protein\nacDE\n>second\nWW\n";
  shell.QueueFile(WriteFile("two.fa", fasta));
  EXPECT_EQ(window.Run(resources::aminomap::kOpenSequences), ui::Outcome::Done);
  ASSERT_EQ(state.data.count, 2);
  // The name is the last part of the first header word, FIRST_ONE, cut to six characters; the
  // description keeps the whole header.
  EXPECT_EQ(state.data.slots[0].name, "FIRST_");
  EXPECT_EQ(state.data.slots[0].description, "sp|P1|FIRST_ONE a protein");
  EXPECT_EQ(state.data.slots[0].composition[core::kResidueCountIndex].value(), 4.0);
  shell.QueueFile(WriteFile("same.seq", fasta));  // read as the program's own format
  EXPECT_EQ(window.Run(resources::aminomap::kAppendSequences), ui::Outcome::Done);
  ASSERT_EQ(state.data.count, 3);
  // In the program's own format the line after the header is the name, so "acDE" becomes a name
  // here, and the file adds one sequence instead of two.
  EXPECT_EQ(state.data.slots[2].name, "acDE");
  EXPECT_EQ(state.data.slots[2].description, "");
  EXPECT_EQ(state.data.slots[2].identifier, "sp|P1|FIRST_ONE");

  // A gzip file is read as the file it holds, by the name without ".gz".
  shell.QueueFile(WriteFile("two.fa.gz", test_support::GzipBytes(fasta)));
  EXPECT_EQ(window.Run(resources::aminomap::kAppendSequences), ui::Outcome::Done);
  // The three sequences already held plus two from the archive; reading it in the program's own
  // format would have added only one.
  ASSERT_EQ(state.data.count, 5);
  EXPECT_EQ(state.data.slots[3].name, "FIRST_");
  EXPECT_EQ(state.data.slots[3].identifier, "sp|P1|FIRST_ONE");
  EXPECT_EQ(state.data.slots[4].description, "second");
  // Append also replaces the file name, and keeps the full path with its ".gz".
  EXPECT_EQ(state.data.fileName, (folder.path() / "two.fa.gz").string());
}

}  // namespace
