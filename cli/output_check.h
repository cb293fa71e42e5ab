#pragma once

#include "cli/options.h"

namespace cli {

// Throws InputError, before anything is read or written, when the command's
// output is one of the files it reads (an IN, MAP.csv, --start FILE,
// --metadata FILE): the same file by device and inode, reached through
// symbolic links or another hard link. Only a regular file that exists can
// be eaten; "-", a device or a FIFO is written in place.
void RefuseOutputOverInput(CommandKind kind, const Options& options);

}  // namespace cli
