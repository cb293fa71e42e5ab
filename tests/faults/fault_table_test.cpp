// Faults of the file system and of the files themselves, given to the real
// batch drivers: each row runs one session that loads a data set, exports it,
// meets the fault, and exports it again. For every row the exit status, the
// messages on standard error, the data set and every file that was on disk
// before are checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "fault_folder.h"
#include "fault_inputs.h"
#include "folder_snapshot.h"
#include "support/gzip_bytes.h"

namespace fault_test {

namespace {

namespace fs = std::filesystem;

// Only the start of the header line. SplitExports looks for this text to find where the second
// export begins, so it must not turn up inside the rows of an export.
const std::string kCsvHeader = "number,name,residues,";

// A batch driver, the commands that give it its data set before the fault,
// and the commands that export what the fault must leave alone.
struct Driver {
  std::string program;
  std::vector<std::string> load;
  std::vector<std::string> exported;
  std::string header;  // what the export begins with
};

// The "-" sends the export to standard output, where RunRow picks it up. This way the export makes
// no file that the folder comparison would have to allow for.
const Driver kAminomap = {
    AMINOMAP_BATCH_PROGRAM, {"open-seq", "base.seq"}, {"export-csv", "-"}, kCsvHeader};
// coilview's state is its layout and its settings, which status shows.
const Driver kCoilview = {
    COILVIEW_BATCH_PROGRAM, {"start"}, {"export-csv", "-", "status"}, "slot,x,y\n"};

// What a row expects of the data set: by default the same as before the
// fault.
using DataCheck = std::function<void(const std::string& before, const std::string& after)>;

// Rows are written as positional brace lists, so the order of the fields is part of every row: a
// {} in the middle leaves a field at its empty value in order to reach a later one. A new field
// belongs at the end, with a default, or the existing rows would fill the wrong members.
struct FaultRow {
  std::string name;
  // May be empty. It runs before the first snapshot, so whatever it makes counts as already on
  // disk and has to survive the session.
  std::function<void(const FaultFolder&)> prepare;
  std::vector<std::string> fault;  // the words of the faulty commands
  int status;
  std::string err;                        // "{dir}" stands for the folder's absolute path
  std::vector<std::string> created = {};  // new files the commands may leave
  // The largest size in bytes to which the child may write a file. The value 0 makes the first
  // byte written to a regular file fail; unset means that the row asks for no limit.
  std::optional<rlim_t> fileSizeLimit = {};
  // When empty, RunRow requires the two exports to be equal. A row whose commands are meant to
  // change the data set must supply a check of its own.
  DataCheck data = {};
  // A plain pointer to one of the constants above, which outlive the rows; copying a row copies
  // only the pointer.
  const Driver* driver = &kAminomap;
  SystemCallFaults faults = {};
};

// The text ends in a line break, so a row with several failing commands states what it expects by
// joining these strings in the order of the commands.
std::string FileError(const std::string& verb, const std::string& path, const std::string& reason) {
  return "File Error: Cannot " + verb + " \"" + path + "\": " + reason + ".\n";
}
std::string ReadError(const std::string& path, const std::string& reason) {
  return FileError("read", path, reason);
}
std::string WriteError(const std::string& path, const std::string& reason) {
  return FileError("write", path, reason);
}
// Expected on standard error from each place command that gets as far as projecting, even one that
// ends with status 0, so it comes before any write error in those rows.
std::string Remember(const std::string& results) {
  return "Please Remember!: Results of the Projection will be saved to \"" + results + "\" file.\n";
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that itself contains from is not
  // replaced again. from must not be empty, as an empty string is found at every position and the
  // loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
  return text;
}

// Standard output holds the two exports; the fault writes nothing there.
std::pair<std::string, std::string> SplitExports(const std::string& out,
                                                 const std::string& header) {
  // Starting at 1 steps over the header at position 0, so the first match is the header of the
  // second export.
  const std::size_t second = out.find(header, 1);
  // rfind with position 0 asks whether the text begins with the header. If either header is
  // missing, the whole output comes back as the first part and the second is empty, so the default
  // check in RunRow fails instead of comparing wrong halves.
  if (out.rfind(header, 0) != 0 || second == std::string::npos) return {out, ""};
  return {out.substr(0, second), out.substr(second)};
}

int CsvRows(const std::string& csv) {
  // The header line is taken off: three proteins make four line breaks and so 3 rows. An empty
  // export gives -1, which no expected count matches.
  return static_cast<int>(std::count(csv.begin(), csv.end(), '\n')) - 1;
}

DataCheck RowsAfter(int rows) {
  // rows is captured by value because the check runs long after this function has returned.
  return [rows](const std::string&, const std::string& after) { EXPECT_EQ(CsvRows(after), rows); };
}

// The data set after the same session without the fault: the commands run
// in a folder where nothing fails.
DataCheck SameAsWithout(std::vector<std::string> commands) {
  // Gives a check that runs a second child: load, commands, one export, with no limit and no
  // system-call faults. Its output is what the faulty session must have reached. It is tied to
  // kAminomap, so only rows of that driver can use it.
  return [commands](const std::string& before, const std::string& after) {
    const Driver& driver = kAminomap;
    // The tests skip before running a row when there is no such user, which is why the value is
    // used below without a check.
    const std::optional<ChildUser> user = UnprivilegedUser();
    FaultFolder clean;
    clean.HandTo(*user);
    std::vector<std::string> words;
    for (const auto* part : {&driver.load, &commands, &driver.exported})
      words.insert(words.end(), part->begin(), part->end());
    const ChildRun run = RunChild(driver.program, words, *user);
    ASSERT_EQ(run.status, 0) << run.err;
    // The commands must really change the data set. Otherwise the comparison after this would also
    // hold for a session in which the fault had stopped them from doing anything.
    EXPECT_NE(run.out, before);
    EXPECT_EQ(after, run.out);
  };
}

// Runs one row as a single child process. For the row "export-csv to /dev/full" the words are
// --keep-going open-seq base.seq export-csv - export-csv /dev/full export-csv -, so the state
// before and after the fault comes from the same session and the same memory.
void RunRow(const FaultRow& row, const ChildUser& user) {
  SCOPED_TRACE(row.name);
  FaultFolder folder;
  if (row.prepare) row.prepare(folder);
  // Has to follow prepare, so that the entries the row has just made change hands too, and has to
  // come before the snapshot, so that the change of owner is not taken for something the driver
  // did.
  folder.HandTo(user);
  const FolderSnapshot before = TakeSnapshot(folder.path());

  const Driver& driver = *row.driver;
  // Without this word a failing command would end the session, and the export after the fault,
  // which shows the state of the data set, would be missing.
  std::vector<std::string> words = {"--keep-going"};
  for (const auto* part : {&driver.load, &driver.exported, &row.fault, &driver.exported})
    words.insert(words.end(), part->begin(), part->end());
  const ChildRun run =
      RunChild(driver.program, words, user, {row.fileSizeLimit, false, row.faults});

  // A write beyond the file-size limit raises SIGXFSZ, which by default ends the process. Signal 0
  // shows that the child lived on to report the error itself.
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, row.status);
  // The whole of standard error is compared, so a message too many, one missing or two in the
  // wrong order fails the row. The folder's path is known only now, hence the "{dir}" mark in the
  // rows.
  EXPECT_EQ(run.err, Replace(row.err, "{dir}", folder.path().string()));
  const auto [csvBefore, csvAfter] = SplitExports(run.out, driver.header);
  // Checks the first export by itself: if the session printed nothing, both parts would be empty
  // and would pass as equal below.
  EXPECT_EQ(csvBefore.rfind(driver.header, 0), 0u) << run.out;
  if (row.data)
    row.data(csvBefore, csvAfter);
  else
    EXPECT_EQ(csvAfter, csvBefore);
  // No difference may remain beyond the new files listed in created, so a temporary file left
  // behind by a failed write shows up here as well.
  EXPECT_EQ(SnapshotChanges(before, TakeSnapshot(folder.path()), row.created),
            std::vector<std::string>{});
  // Leave the folder removable whatever the row did to its modes.
  for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
    if (!entry.is_symlink() && entry.is_directory())
      fs::permissions(entry.path(), fs::perms::owner_all);
  // The loop above visits what is inside the folder but not the folder itself, whose write
  // permission some rows take away through an empty name.
  fs::permissions(folder.path(), fs::perms::owner_all);
}

// Rows for a command that reads the file it is given; the names end in
// suffix, which may choose the file's format.
void AddReadFaults(std::vector<FaultRow>& rows, const std::string& command,
                   const std::string& suffix = "") {
  // The suffix goes into the row name so that the trace of a failure tells "open-seq folder" from
  // "open-seq .fasta folder".
  const std::string what = command + (suffix.empty() ? "" : " " + suffix);
  // These names are local, and the lambdas below copy them, because the rows are run after this
  // function has returned.
  const std::string secret = "secret" + suffix;
  const std::string folder = "folder" + suffix;
  const std::string fifo = "fifo" + suffix;
  const std::string missing = "missing" + suffix;
  rows.push_back({what + " missing file",
                  {},
                  {command, missing},
                  1,
                  ReadError(missing, "No such file or directory")});
  rows.push_back({what + " folder",
                  [folder](const FaultFolder& f) { f.Folder(folder); },
                  {command, folder},
                  1,
                  ReadError(folder, "Is a directory")});
  rows.push_back({what + " unreadable file",
                  [secret](const FaultFolder& f) {
                    // The content is a good sequence file, so for the commands that read sequences
                    // nothing but the mode can be the cause of the failure. The child owns the
                    // file and is not root, so a mode of none does keep it out.
                    f.Write(secret, kBaseSequences);
                    f.Mode(secret, fs::perms::none);
                  },
                  {command, secret},
                  1,
                  ReadError(secret, "Permission denied")});
  // Opening a FIFO for reading normally waits until somebody opens it for writing, and here nobody
  // does. The driver has to find out what kind of file it is without getting stuck in that wait.
  rows.push_back({what + " FIFO",
                  [fifo](const FaultFolder& f) { f.Fifo(fifo); },
                  {command, fifo},
                  1,
                  ReadError(fifo, "not a regular file")});
  // /dev/zero never comes to an end, so a reader that simply read on to the end of the file would
  // not return. The suffix cannot be added to this path.
  rows.push_back({what + " device",
                  {},
                  {command, "/dev/zero"},
                  1,
                  ReadError("/dev/zero", "not a regular file")});
  // Longer than the 4096 bytes Linux allows for a path, so the system refuses it before looking
  // for any file.
  const std::string longPath = std::string(5000, 'p') + suffix;
  rows.push_back({what + " path of 5000 characters",
                  {},
                  {command, longPath},
                  1,
                  ReadError(longPath, "File name too long")});
}

std::vector<FaultRow> AminomapReadRows() {
  std::vector<FaultRow> rows;
  // Six commands with six faults each give 36 rows; the three calls after the loop add 18 more.
  for (const char* command :
       {"open-seq", "append-seq", "open-seqinfo", "open-map", "place", "show-results"})
    AddReadFaults(rows, command);
  AddReadFaults(rows, "open-seq", ".fasta");
  AddReadFaults(rows, "append-seq", ".fasta");
  AddReadFaults(rows, "groups");
  // The first line has its comma and passes; "ALPHA1" on the second has none. The message counts
  // lines from 1.
  rows.push_back({"groups file with a line that is not name,group",
                  [](const FaultFolder& f) { f.Write("bad.csv", "name,group\nALPHA1\n"); },
                  {"groups", "bad.csv"},
                  1,
                  "Groups: \"bad.csv\", line 2: expected name,group; the groups stay as they "
                  "were.\n"});

  // Zero bytes are an empty file in any format, so this one file also serves the readers of
  // compositions, maps and results further down, whatever its name ends in.
  const auto empty = [](const FaultFolder& f) { f.Write("empty.seq", ""); };
  const auto emptyFasta = [](const FaultFolder& f) { f.Write("empty.fasta", ""); };
  for (const char* command : {"open-seq", "append-seq"}) {
    rows.push_back({std::string(command) + " empty file: refused, the set stays",
                    empty,
                    {command, "empty.seq"},
                    1,
                    "File Error: \"empty.seq\" holds no sequence entries (no line before its last "
                    "holds \">\"); the set stays as it was.\n"});
    // The content is the same zero bytes as in the row before. Only the ending of the name
    // differs, and the message changes with it from the rule for one format to the rule for the
    // other.
    rows.push_back({std::string(command) + " empty FASTA file: refused, the set stays",
                    emptyFasta,
                    {command, "empty.fasta"},
                    1,
                    "File Error: \"empty.fasta\" holds no sequence entries (no line begins with "
                    "\">\"); the set stays as it was.\n"});
  }
  // Damaged gzip data is refused whole by every reader of sequence files.
  const std::string packed = test_support::GzipBytes(kBaseSequences);
  // A gzip file ends in a checksum and a length. Dropping one byte damages just that end, after
  // all the compressed data, so a reader that stopped once it had the text would miss it. The
  // other file is complete and has one byte too many.
  const auto damaged = [packed](const FaultFolder& f) {
    f.Write("cut.seq.gz", packed.substr(0, packed.size() - 1));
    f.Write("tail.fasta.gz", packed + "x");
  };
  for (const char* command : {"open-seq", "append-seq", "place"}) {
    rows.push_back({std::string(command) + " gzip file cut short",
                    damaged,
                    {command, "cut.seq.gz"},
                    1,
                    ReadError("cut.seq.gz", "the gzip data is cut short")});
    rows.push_back(
        {std::string(command) + " gzip file followed by other bytes",
         damaged,
         {command, "tail.fasta.gz"},
         1,
         ReadError("tail.fasta.gz", "the gzip data is followed by bytes that are not gzip data")});
  }
  rows.push_back({"open-seqinfo empty file",
                  empty,
                  {"open-seqinfo", "empty.seq"},
                  1,
                  ReadError("empty.seq", "the file holds no number of entries")});
  rows.push_back({"open-map empty file",
                  empty,
                  {"open-map", "empty.seq"},
                  1,
                  ReadError("empty.seq", "the map ends after 0 of its 36250 bytes")});
  // Unlike open-seq, place accepts a file without entries: it ends with status 0 and leaves the
  // results file, named after the input with .txt, and error.txt. The data set must stay equal, as
  // no check is given.
  rows.push_back({"place empty file: an empty results file",
                  empty,
                  {"place", "empty.seq"},
                  0,
                  Remember("empty.txt"),
                  {"empty.txt", "error.txt"}});
  rows.push_back({"show-results empty file",
                  empty,
                  {"show-results", "empty.seq"},
                  1,
                  "Results File: \"empty.seq\" holds no readable coordinates of projected "
                  "sequences.\n"});

  // The lengths sit on the edges of the layout: nothing, half of the count, one byte short of the
  // 10-byte header, the header alone, one byte short of the first entry (10 + 151 = 161), and one
  // byte short of the whole map.
  for (const std::size_t length : {0, 1, 9, 10, 160, 36249}) {
    const std::string name = "cut" + std::to_string(length) + ".map";
    rows.push_back(
        {"map cut at " + std::to_string(length),
         [name, length](const FaultFolder& f) {
           f.Write(name, ValidContourMap().substr(0, length));
         },
         {"open-map", name},
         1,
         ReadError(name, "the map ends after " + std::to_string(length) + " of its 36250 bytes")});
  }
  // One below the range, one above it, and the largest value 16 signed bits can hold. The rest of
  // the map is sound, so the count alone must lead to the refusal.
  for (const std::int16_t count : {-1, 241, 32767}) {
    const std::string name = "count" + std::to_string(count) + ".map";
    rows.push_back(
        {"map count " + std::to_string(count),
         [name, count](const FaultFolder& f) { f.Write(name, MapWithCount(count)); },
         {"open-map", name},
         1,
         ReadError(name, "the map holds " + std::to_string(count) + " proteins, not 0 to 240")});
  }
  rows.push_back({"map one byte too long",
                  [](const FaultFolder& f) { f.Write("long.map", ValidContourMap() + "x"); },
                  {"open-map", "long.map"},
                  1,
                  ReadError("long.map", "the file is larger than 36250 bytes")});
  // The counterpart to the damaged maps above: the bytes they were made from do load, so those
  // rows fail because of the damage and not because of the map itself.
  rows.push_back({"a sound map loads",
                  [](const FaultFolder& f) { f.Write("good.map", ValidContourMap()); },
                  {"open-map", "good.map"},
                  0,
                  "",
                  {},
                  {},
                  [](const std::string&, const std::string& after) {
                    EXPECT_EQ(CsvRows(after), 3);
                    // Slot 1 holds 10 residues and has its one fraction of 1 at offset 12 + 6 * 1,
                    // the second amino acid, hence 0,1,0. Its place is x 0.625 and y 0.25, which
                    // the next line looks for.
                    EXPECT_NE(after.find("\n2,\"BETA_2\",10,0,1,0,"), std::string::npos) << after;
                    EXPECT_NE(after.find(",0.625,0.25,"), std::string::npos) << after;
                  }});

  const std::string entry = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 20\n";
  // The first number is one less than the number of entries: "1" stands before two entries, and
  // "3" gives "entry 1 of 4". That is why -1 to 239 is the accepted range for a set of at most
  // 240. Each message quotes the whole word, as in "1e400x", and counts lines from 1.
  const std::vector<std::pair<std::string, std::string>> compositions = {
      {"1\nALPHA1 0.5 x " + entry + "BETA_2 " + entry, "\"x\" on line 2 is not a number"},
      {"1\nALPHA1 " + entry + "BETA_2 1 2 3 4 5 6 7 8 9 10 1e400x 12\n",
       "\"1e400x\" on line 3 is not a number"},
      {"zz\nALPHA1 " + entry, "\"zz\" on line 1 is not a whole number of entries"},
      {"1.5\nALPHA1 " + entry, "\"1.5\" on line 1 is not a whole number of entries"},
      {"240\n", "the first number, 240 on line 1, is not from -1 to 239"},
      {"-2\n", "the first number, -2 on line 1, is not from -1 to 239"},
      {"1\nALPHA1 " + entry + "BETA_2 0.1 0.2\n", "the file ends in entry 2 of 2 on line 3"},
      {"3\n", "the file ends in entry 1 of 4"},
      {" \r\n\t\n", "the file holds no number of entries"},
  };
  for (std::size_t k = 0; k < compositions.size(); ++k) {
    const std::string name = "bad" + std::to_string(k) + ".aac";
    // Copied out of the table so that the lambda can keep its own bytes; compositions is gone by
    // the time the row runs.
    const std::string bytes = compositions[k].first;
    rows.push_back({"composition file " + name,
                    [name, bytes](const FaultFolder& f) { f.Write(name, bytes); },
                    {"open-seqinfo", name},
                    1,
                    ReadError(name, compositions[k].second)});
  }

  // 600 - 501 = 99 lines are left out. Leaving them out is reported but is not a failure, so the
  // status is 0.
  rows.push_back({"results file of 600 lines",
                  [](const FaultFolder& f) { f.Write("many.txt", ResultsLines(600)); },
                  {"show-results", "many.txt"},
                  0,
                  "Results File: Left out of \"many.txt\": 99 line(s) beyond the first 501 "
                  "points.\n"});

  // The file is built when the row runs, not when the table is filled, so its text is not kept in
  // memory together with that of the other rows.
  const auto many = [](const FaultFolder& f) { f.Write("many.seq", ManyEntries(10000)); };
  rows.push_back({"open-seq of 10,000 entries",
                  many,
                  {"open-seq", "many.seq"},
                  0,
                  "Error: Too many sequences in \"many.seq\": only the first 240 of its entries "
                  "were loaded (a set holds 240).\n",
                  {},
                  {},
                  RowsAfter(240)});
  // The base set already holds 3 proteins, so only 240 - 3 = 237 of the new entries fit.
  rows.push_back({"append-seq of 10,000 entries",
                  many,
                  {"append-seq", "many.seq"},
                  0,
                  "Error: Too many sequences in \"many.seq\": only the first 237 of its entries "
                  "were loaded (a set holds 240).\n",
                  {},
                  {},
                  [](const std::string& before, const std::string& after) {
                    EXPECT_EQ(CsvRows(after), 240);
                    // The first export, header and three rows, must be the exact beginning of the
                    // second: appending may only add rows at the end.
                    EXPECT_EQ(after.substr(0, before.size()), before);
                  }});
  rows.push_back({"open-seq of 10,000 FASTA entries",
                  [](const FaultFolder& f) { f.Write("many.fasta", ManyFastaEntries(10000)); },
                  {"open-seq", "many.fasta"},
                  0,
                  "Error: Too many sequences in \"many.fasta\": only the first 240 of its "
                  "entries were loaded (a set holds 240).\n",
                  {},
                  {},
                  RowsAfter(240)});
  // 50 << 20 is 52,428,800 bytes, all in a single entry. The size alone is no fault, so neither a
  // message nor a status of 1 is expected.
  rows.push_back({"open-seq of a 50 MB FASTA file",
                  [](const FaultFolder& f) { f.Write("huge.fasta", HugeFastaEntry(50 << 20)); },
                  {"open-seq", "huge.fasta"},
                  0,
                  "",
                  {},
                  {},
                  [](const std::string&, const std::string& after) {
                    EXPECT_EQ(CsvRows(after), 1);
                    EXPECT_NE(after.find("\n1,\"HUGE01\","), std::string::npos)
                        << after.substr(0, 200);
                  }});
  const auto huge = [](const FaultFolder& f) { f.Write("huge.seq", HugeEntry(50 << 20)); };
  rows.push_back({"open-seq of 50 MB",
                  huge,
                  {"open-seq", "huge.seq"},
                  0,
                  "",
                  {},
                  {},
                  [](const std::string&, const std::string& after) {
                    // The joined sequence text keeps its first 4000 characters.
                    EXPECT_EQ(after.rfind(kCsvHeader, 0), 0u);
                    EXPECT_NE(after.find("\n1,\"HUGE01\",4000,"), std::string::npos) << after;
                    EXPECT_EQ(CsvRows(after), 1);
                  }});
  // The same file given to a reader of another format: the very first word already fails to be a
  // number, and the message quotes that word and not the long line of text behind it.
  rows.push_back({"open-seqinfo of 50 MB",
                  huge,
                  {"open-seqinfo", "huge.seq"},
                  1,
                  ReadError("huge.seq", "\">huge\" on line 1 is not a whole number of entries")});
  rows.push_back({"show-results of 50 MB",
                  huge,
                  {"show-results", "huge.seq"},
                  1,
                  "Results File: \"huge.seq\" holds no readable coordinates of projected "
                  "sequences.\n"});
  return rows;
}

// Names with a tab, a double quote and a byte that is not UTF-8 (0xE9, "é"
// in Windows-1252).
std::vector<FaultRow> AminomapNameRows() {
  const std::string oddName = "t\tq\"\xe9.seq";
  // How the name appears in a message: the tab as a backslash and a t, the double quote unchanged,
  // and the byte 0xE9 as the two UTF-8 bytes 0xC3 0xA9. The file on disk keeps the original bytes.
  const std::string oddShown = "t\\tq\"\xc3\xa9.seq";
  std::vector<FaultRow> rows;
  rows.push_back({"missing file with an odd name",
                  {},
                  {"open-seq", oddName},
                  1,
                  ReadError(oddShown, "No such file or directory")});
  rows.push_back(
      {"file with an odd name and odd protein names",
       [oddName](const FaultFolder& f) { f.Write(oddName, ">x\nQ\"T\tZ\xe9\nACDEF*\n"); },
       {"open-seq", oddName},
       0,
       "",
       {},
       {},
       [](const std::string&, const std::string& after) {
         // In the CSV the double quote is doubled, the tab is written as a backslash and a t, and
         // 0xE9 becomes UTF-8. The count is 5 for ACDEF, so the closing "*" is not counted.
         EXPECT_NE(after.find("\n1,\"Q\"\"T\\tZ\xc3\xa9\",5,"), std::string::npos) << after;
       }});
  return rows;
}

// Every writer, on a target that cannot take the bytes.
std::vector<FaultRow> AminomapWriteRows() {
  std::vector<FaultRow> rows;
  // /dev/full can be opened for writing but refuses every byte, so the error comes only at the
  // write. The links give it names with the endings that the writers expect, and the messages must
  // show the link's name, not /dev/full.
  const auto links = [](const FaultFolder& f) {
    for (const char* name : {"full.csv", "full.png", "full.svg", "full.map", "error.txt"})
      f.Link(name, "/dev/full");
  };
  const std::string full = "No space left on device";
  rows.push_back({"export-csv to /dev/full",
                  {},
                  {"export-csv", "/dev/full"},
                  1,
                  WriteError("/dev/full", full)});
  // Six commands give six messages in the same order. full.svg and full.png occur twice because
  // both render and plot write to them.
  rows.push_back({"writers to links to /dev/full",
                  links,
                  {"export-csv", "full.csv", "render", "full.png", "render", "full.svg", "save-map",
                   "full.map", "plot", "full.svg", "plot", "full.png"},
                  1,
                  WriteError("full.csv", full) + WriteError("full.png", full) +
                      WriteError("full.svg", full) + WriteError("full.map", full) +
                      WriteError("full.svg", full) + WriteError("full.png", full)});
  // Only the picture is linked here, so continue can write its error.txt as an ordinary new file.
  // The data set must show the full effect of continue although the command after it fails.
  rows.push_back({"plot-errors to a link to /dev/full",
                  [](const FaultFolder& f) { f.Link("full.svg", "/dev/full"); },
                  {"continue", "plot-errors", "full.svg"},
                  1,
                  WriteError("full.svg", full),
                  {"error.txt"},
                  {},
                  SameAsWithout({"continue"})});
  // save-map writes two files, the map and a listing with the same name ending in .txt. The link
  // makes the listing exist already, hence the question, and its failure sets the status to 1
  // although m.map was written and stays.
  rows.push_back({"map listing to a link to /dev/full",
                  [](const FaultFolder& f) { f.Link("m.txt", "/dev/full"); },
                  {"save-map", "m.map"},
                  1,
                  "Caution!:  Do you want overwrite existing file ?\n" + WriteError("m.txt", full),
                  {"m.map"}});
  // error.txt is not named on the command line, and its message gives the full path. Failing to
  // write it must not undo or stop the projection.
  rows.push_back({"error.txt a link to /dev/full",
                  links,
                  {"continue"},
                  1,
                  WriteError("{dir}/error.txt", full),
                  {},
                  {},
                  SameAsWithout({"continue"})});
  rows.push_back({"results file a link to /dev/full",
                  [](const FaultFolder& f) {
                    f.Write("new.seq", kBaseSequences);
                    // The results file takes its name from the input, new.seq to new.txt, so a
                    // link of that name is enough to make it fail.
                    f.Link("new.txt", "/dev/full");
                  },
                  {"place", "new.seq"},
                  1,
                  Remember("new.txt") + WriteError("new.txt", full),
                  {"error.txt"},
                  {},
                  RowsAfter(3)});

  // A full disk for regular files: every write beyond 0 bytes fails. The old
  // files stay as they were and no temporary file is left beside them.
  const auto olds = [](const FaultFolder& f) {
    // Each old file holds its own name, so one file ending up with the content of another would be
    // noticed too. The test process writes them itself; the size limit applies to the child alone.
    for (const char* name : {"old.csv", "old.png", "old.svg", "old.map", "old.txt", "error.txt"})
      f.Write(name, std::string("old bytes of ") + name);
    f.Write("new.seq", kBaseSequences);
    f.Write("new.txt", "old results");
  };
  const std::string tooLarge = "File too large";
  // The last 0 is fileSizeLimit, after an empty created. The system reports a passed limit as
  // "File too large", not as a lack of space, so these rows expect other words than those with
  // /dev/full.
  rows.push_back({"export-csv on a full disk",
                  olds,
                  {"export-csv", "old.csv"},
                  1,
                  WriteError("old.csv", tooLarge),
                  {},
                  0});
  rows.push_back({"render on a full disk",
                  olds,
                  {"render", "old.png"},
                  1,
                  WriteError("old.png", tooLarge),
                  {},
                  0});
  rows.push_back({"plot on a full disk",
                  olds,
                  {"plot", "old.svg", "plot", "old.png"},
                  1,
                  WriteError("old.svg", tooLarge) + WriteError("old.png", tooLarge),
                  {},
                  0});
  // Two independent failures in one session: continue cannot replace error.txt, and plot-errors
  // then still runs and reports its own file.
  rows.push_back({"plot-errors on a full disk",
                  olds,
                  {"continue", "plot-errors", "old.svg"},
                  1,
                  WriteError("{dir}/error.txt", tooLarge) + WriteError("old.svg", tooLarge),
                  {},
                  0,
                  SameAsWithout({"continue"})});
  // Both questions appear because old.map and its listing old.txt exist. Only the map is reported
  // as failed: after that the listing is not tried, and old.txt must keep its bytes.
  rows.push_back({"save-map on a full disk",
                  olds,
                  {"save-map", "old.map"},
                  1,
                  "Caution!: \"old.map\" already exists. Do you want to replace it?\n"
                  "Caution!:  Do you want overwrite existing file ?\n" +
                      WriteError("old.map", tooLarge),
                  {},
                  0});
  rows.push_back({"continue on a full disk",
                  olds,
                  {"continue"},
                  1,
                  WriteError("{dir}/error.txt", tooLarge),
                  {},
                  0,
                  SameAsWithout({"continue"})});
  // One placing command reports a failed error.txt once, not once per
  // sequence.
  rows.push_back({"place on a full disk",
                  olds,
                  {"place", "new.seq"},
                  1,
                  Remember("new.txt") + WriteError("{dir}/error.txt", tooLarge) +
                      WriteError("new.txt", tooLarge),
                  {},
                  0,
                  RowsAfter(3)});

  // A read-only current directory: nothing can be created in it.
  const auto readOnly = [](const FaultFolder& f) {
    f.Write("new.seq", kBaseSequences);
    f.Write("kept.csv", "old bytes");
    // The mode comes last, since without write permission on the folder the files could no longer
    // be made by a test that is not run as root. Read and execute remain, so the child can still
    // open new.seq and base.seq.
    f.Mode("", fs::perms::owner_read | fs::perms::owner_exec);
  };
  // The message says that the folder is what cannot be written, whether the
  // file is there already or not.
  const std::string folderDenied = "the folder \"{dir}\" cannot be written (Permission denied)";
  rows.push_back({"error.txt in a read-only folder",
                  readOnly,
                  {"continue"},
                  1,
                  WriteError("{dir}/error.txt", folderDenied),
                  {},
                  {},
                  SameAsWithout({"continue"})});
  // save-map gives a single message here as well, for the map and not for its listing. No question
  // is asked, because m.map does not exist.
  rows.push_back({"writers in a read-only folder",
                  readOnly,
                  {"export-csv", "kept.csv", "save-map", "m.map", "render", "p.png", "render",
                   "p.svg", "plot", "q.svg", "plot", "q.png"},
                  1,
                  WriteError("kept.csv", folderDenied) + WriteError("m.map", folderDenied) +
                      WriteError("p.png", folderDenied) + WriteError("p.svg", folderDenied) +
                      WriteError("q.svg", folderDenied) + WriteError("q.png", folderDenied)});
  rows.push_back({"plot-errors in a read-only folder",
                  readOnly,
                  {"continue", "plot-errors", "q.svg"},
                  1,
                  WriteError("{dir}/error.txt", folderDenied) + WriteError("q.svg", folderDenied),
                  {},
                  {},
                  SameAsWithout({"continue"})});
  // Reading new.seq still works, so the set becomes its three proteins, while both files that
  // place writes are refused.
  rows.push_back({"place in a read-only folder",
                  readOnly,
                  {"place", "new.seq"},
                  1,
                  Remember("new.txt") + WriteError("{dir}/error.txt", folderDenied) +
                      WriteError("new.txt", folderDenied),
                  {},
                  {},
                  RowsAfter(3)});
  // A file its owner made read-only is not replaced behind its back.
  rows.push_back({"read-only file as target",
                  [](const FaultFolder& f) {
                    f.Write("locked.csv", "old bytes");
                    // The folder itself can be written, and on POSIX systems that is enough to
                    // rename a new file over this one. The driver therefore has to look at the
                    // mode of the file as well.
                    f.Mode("locked.csv", fs::perms::owner_read);
                  },
                  {"export-csv", "locked.csv"},
                  1,
                  WriteError("locked.csv", "Permission denied")});

  // The ending .png does not matter to the other two commands; all three must give the same reason
  // for a target that is a folder.
  rows.push_back({"a folder as target",
                  [](const FaultFolder& f) { f.Folder("out.png"); },
                  {"export-csv", "out.png", "render", "out.png", "save-map", "out.png"},
                  1,
                  WriteError("out.png", "Is a directory") +
                      WriteError("out.png", "Is a directory") +
                      WriteError("out.png", "Is a directory")});
  // "No such device or address" is what the system answers when a FIFO without a reader is opened
  // for writing without waiting. An open that waits would hang here instead.
  rows.push_back({"a FIFO nobody reads as target",
                  [](const FaultFolder& f) { f.Fifo("fifo"); },
                  {"export-csv", "fifo"},
                  1,
                  WriteError("fifo", "No such device or address")});
  rows.push_back({"a missing folder in the path",
                  {},
                  {"export-csv", "none/x.csv", "render", "none/x.png", "save-map", "none/x.map"},
                  1,
                  WriteError("none/x.csv", "No such file or directory") +
                      WriteError("none/x.png", "No such file or directory") +
                      WriteError("none/x.map", "No such file or directory")});

  // Links are followed to the end of their chain, each from its own folder,
  // and stay links: a dangling one gets its target made.
  rows.push_back({"dangling links get their targets made",
                  [](const FaultFolder& f) {
                    f.Folder("sub");
                    f.Link("out.csv", "made.csv");
                    // The map goes to the link's target in sub, but the listing is named after the
                    // link and lands beside it as out.txt, which is why created holds out.txt and
                    // not sub/made.txt.
                    f.Link("out.map", "sub/made.map");
                    // The target counts from sub, where the link is, so it is made.png in the
                    // session's folder. Taken from the current directory it would point outside
                    // that folder.
                    f.Link("sub/in.png", "../made.png");
                    // Two steps: chain.svg leads to hop.svg, and that leads to sub/made.svg, the
                    // only file made. Both links have to be links afterwards.
                    f.Link("chain.svg", "hop.svg");
                    f.Link("hop.svg", "sub/made.svg");
                  },
                  {"export-csv", "out.csv", "save-map", "out.map", "render", "sub/in.png", "render",
                   "chain.svg"},
                  0,
                  "",
                  {"made.csv", "sub/made.map", "out.txt", "made.png", "sub/made.svg"}});
  const std::string loop = "Too many levels of symbolic links";
  rows.push_back(
      {"a loop of links is refused",
       [](const FaultFolder& f) {
         f.Link("loop.csv", "loop2.csv");
         f.Link("loop2.csv", "loop.csv");
         f.Link("self.map", "self.map");
         // The same loop as self.map but spelled with "./", so comparing the text of the link with
         // its own name would not find it.
         f.Link("self.png", "./self.png");
       },
       {"export-csv", "loop.csv", "save-map", "self.map", "render", "self.png"},
       1,
       WriteError("loop.csv", loop) + WriteError("self.map", loop) + WriteError("self.png", loop)});
  // Only the last part of a target may be missing. Here its folder is missing too, and the writer
  // does not make folders.
  rows.push_back({"a dangling link into a missing folder",
                  [](const FaultFolder& f) { f.Link("lost.csv", "none/x.csv"); },
                  {"export-csv", "lost.csv"},
                  1,
                  WriteError("lost.csv", "No such file or directory")});
  rows.push_back(
      {"a link into a folder that may not be written",
       [](const FaultFolder& f) {
         f.Folder("ro");
         f.Write("ro/t.csv", "old bytes");
         // Set after t.csv is written, since nothing can be added to ro from then on. The link
         // itself lies in a folder that can be written, so the message has to name ro, the folder
         // of the target.
         f.Mode("ro", fs::perms::owner_read | fs::perms::owner_exec);
         f.Link("l.csv", "ro/t.csv");
       },
       {"export-csv", "l.csv"},
       1,
       WriteError("l.csv", "the folder \"{dir}/ro\" cannot be written (Permission denied)")});

  // A name of the longest length a folder takes, new or replacing: what the
  // write makes on its way adds nothing to it.
  const std::string longName(251, 'n');
  // 251 + 4 = 255, the usual limit for one name on Linux file systems. A temporary file named by
  // adding to the target's name would go over it. Each of export-csv and save-map runs twice,
  // first making the file and then replacing it, and only the second save-map asks its two
  // questions, one for the map and one for the listing.
  rows.push_back({"names of 255 bytes",
                  {},
                  {"export-csv", longName + ".csv", "export-csv", longName + ".csv", "save-map",
                   longName + ".map", "save-map", longName + ".map", "render", longName + ".png"},
                  0,
                  "Caution!: \"" + longName +
                      ".map\" already exists. Do you want to replace it?\n"
                      "Caution!:  Do you want overwrite existing file ?\n",
                  {longName + ".csv", longName + ".map", longName + ".txt", longName + ".png"}});
  const std::string longPath(5000, 'w');
  rows.push_back({"writers to a path of 5000 characters",
                  {},
                  {"export-csv", longPath, "render", longPath + ".png", "save-map", longPath},
                  1,
                  WriteError(longPath, "File name too long") +
                      WriteError(longPath + ".png", "File name too long") +
                      WriteError(longPath, "File name too long")});
  return rows;
}

// coilview reads no files: its faults are its writers' and its settings'.
std::vector<FaultRow> CoilviewRows() {
  const std::string full = "No space left on device";
  const std::string denied = "Permission denied";
  const std::string folderDenied = "the folder \"{dir}\" cannot be written (" + denied + ")";
  const std::string longPath(5000, 'c');
  // These rows leave driver at its default, which is aminomap; the loop at the end of the function
  // sets it for all of them.
  std::vector<FaultRow> rows = {
      {"coilview export-csv to /dev/full",
       {},
       {"export-csv", "/dev/full"},
       1,
       WriteError("/dev/full", full)},
      {"coilview writers to links to /dev/full",
       [](const FaultFolder& f) {
         for (const char* name : {"full.csv", "full.png", "full.svg"}) f.Link(name, "/dev/full");
       },
       {"export-csv", "full.csv", "render", "full.png", "render", "full.svg"},
       1,
       WriteError("full.csv", full) + WriteError("full.png", full) + WriteError("full.svg", full)},
      {"coilview writers on a full disk",
       [](const FaultFolder& f) {
         f.Write("old.csv", "old layout");
         f.Write("old.png", "old picture");
       },
       {"export-csv", "old.csv", "render", "old.png"},
       1,
       WriteError("old.csv", "File too large") + WriteError("old.png", "File too large"),
       {},
       0},
      {"coilview writers in a read-only folder",
       [](const FaultFolder& f) {
         f.Write("kept.csv", "old layout");
         // Without write permission on the folder, replacing kept.csv fails just as making p.png
         // and p.svg does, and the three messages give the same reason.
         f.Mode("", fs::perms::owner_read | fs::perms::owner_exec);
       },
       {"export-csv", "kept.csv", "render", "p.png", "render", "p.svg"},
       1,
       WriteError("kept.csv", folderDenied) + WriteError("p.png", folderDenied) +
           WriteError("p.svg", folderDenied)},
      {"coilview read-only file as target",
       [](const FaultFolder& f) {
         f.Write("locked.csv", "old layout");
         f.Mode("locked.csv", fs::perms::owner_read);
       },
       {"export-csv", "locked.csv"},
       1,
       WriteError("locked.csv", denied)},
      {"coilview writers to a path of 5000 characters",
       {},
       {"export-csv", longPath, "render", longPath + ".svg"},
       1,
       WriteError(longPath, "File name too long") +
           WriteError(longPath + ".svg", "File name too long")},
      {"coilview writers to a folder and a missing folder",
       [](const FaultFolder& f) { f.Folder("out.png"); },
       {"export-csv", "out.png", "render", "out.png", "export-csv", "none/x.csv"},
       1,
       WriteError("out.png", "Is a directory") + WriteError("out.png", "Is a directory") +
           WriteError("none/x.csv", "No such file or directory")},
      {"coilview missing point above 50",
       {},
       {"settings", "7", "0.5", "51", "on"},
       1,
       "Validator: Value is not in the range 0 to 50.\n"},
      {"coilview missing point below 0",
       {},
       {"settings", "7", "0.5", "-1", "on"},
       1,
       "Validator: Value is not in the range 0 to 50.\n"},
  };
  // A factor that is no number, or too large to store, keeps the old one. A
  // Start makes the same layout from the same settings, so the next one is
  // the first one again; a factor taken changes it.
  for (const char* factor : {"abc", "1e999", "", "0x1p3", "nan"}) {
    // 0x1p3 and nan are forms that C's strtod accepts, and 1e999 is beyond the range of a double,
    // so a plain conversion would let some of these through. Refusing the factor is only a
    // warning: the status is 0 and start still runs, and both the layout and the status output
    // must equal those before.
    rows.push_back({std::string("coilview factor \"") + factor + "\"",
                    {},
                    {"settings", "50", factor, "27", "off", "start"},
                    0,
                    std::string("Warning: The learning factor \"") + factor +
                        "\" was not taken: it is not a number, or too large to store. The "
                        "learning factor stays 1.00.\n"});
  }
  // Shows that the rows above mean something: with a factor that is accepted the second layout
  // does differ, so equal exports there prove that the old factor was kept.
  rows.push_back(
      {"coilview factor 0.5 is taken",
       {},
       {"settings", "50", "0.5", "27", "off", "start"},
       0,
       "",
       {},
       {},
       [](const std::string& before, const std::string& after) { EXPECT_NE(after, before); }});
  // Has to come after the last push_back, or a row added later would be run with aminomap.
  for (FaultRow& row : rows) row.driver = &kCoilview;
  return rows;
}

TEST(FaultTable, EveryFaultIsReportedAndChangesNeitherTheDataNorTheFiles) {
  const std::optional<ChildUser> user = UnprivilegedUser();
  // Root is not held back by file modes, so without another user to run the child as, the rows
  // about unreadable and read-only files could not fail as they should.
  if (!user)
    GTEST_SKIP() << "running as root without a user \"nobody\" to drop to: "
                    "permission faults cannot be made";
  std::vector<FaultRow> rows = AminomapReadRows();
  for (std::vector<FaultRow> more : {AminomapNameRows(), AminomapWriteRows(), CoilviewRows()})
    rows.insert(rows.end(), more.begin(), more.end());
  // RunRow uses checks that do not stop the test, so one failing row does not hide the ones after
  // it; its name is in the trace.
  for (const FaultRow& row : rows) RunRow(row, *user);
}

// Where the file system makes no unnamed files, a file being written has a
// name of its own until it is complete: every writer still fails alike and
// leaves nothing behind.
TEST(FaultTable, WritersFailAlikeWhereNoUnnamedFileCanBeMade) {
  const std::optional<ChildUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root without a user \"nobody\" to drop to";
  // The rows would pass without the fault too, as they do in the test above, so running them where
  // it cannot be made would prove nothing about this case.
  if (!SystemCallFaultsAvailable()) GTEST_SKIP() << "no system-call faults on this processor";
  // Only the rows about writers are repeated. Their expected messages, status and files stay
  // exactly as they are, which is the point: the other way of writing must not be visible from
  // outside.
  std::vector<FaultRow> rows = AminomapWriteRows();
  for (FaultRow& row : CoilviewRows()) rows.push_back(row);
  for (FaultRow& row : rows) {
    // The rows have the same names as in the first test, and the addition tells the two apart in a
    // trace.
    row.name += " (no unnamed files)";
    // Files being written now have names in the folder, so one left behind after a failure turns
    // up in the snapshot comparison. The row with names of 255 bytes also checks here that the
    // temporary name is not longer than the system allows.
    row.faults.noUnnamedFiles = true;
    RunRow(row, *user);
  }
}

}  // namespace

}  // namespace fault_test
