#pragma once

namespace files {

// Makes a write beyond the file size limit (RLIMIT_FSIZE) and a write to a
// pipe or FIFO whose reader has gone fail with an error that the writer
// reports ("File too large", "Broken pipe") instead of ending the process
// with SIGXFSZ or SIGPIPE. Each program calls it first thing in main.
void IgnoreWriteSignals();

}  // namespace files
