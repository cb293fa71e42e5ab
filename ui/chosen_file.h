#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "ui/session.h"

namespace ui {

// What a file-open dialog and the read of the chosen file gave.
struct ChosenFile {
  enum class Status { Cancelled, Failed, Read } status;
  std::string path;
  std::string bytes;
};

// The open dialog on pathBuffer, which is set to pattern first: the shared
// fileName of the sequence and map commands, or a buffer of a command's own.
// After a read the buffer holds the path. Cancel, and a file that cannot be
// read whole (at most maxBytes), which is reported, leave it as it was
// before.
// The dialog offers the further filters after the pattern.
ChosenFile ChooseAndReadFile(Session& session, std::string& pathBuffer, const std::string& pattern,
                             std::size_t maxBytes, std::span<const platform::FileFilter> more = {});

// The sequence file dialog of opening, appending and placing: on the shared
// fileName, "*.seq" first and FASTA and gzip names beside it. The file is
// read by files::ReadDecompressedBytes: gzip data expanded, "-" standard
// input.
ChosenFile ChooseAndReadSequenceFile(Session& session);

}  // namespace ui
