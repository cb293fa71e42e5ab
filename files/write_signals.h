#pragma once

namespace files {

// Makes a write beyond the file size limit (RLIMIT_FSIZE) and a write to a
// pipe or FIFO whose reader has gone fail with an error that the writer
// reports ("File too large", "Broken pipe") instead of ending the process
// with SIGXFSZ or SIGPIPE. Each program calls it first thing in main.
void IgnoreWriteSignals();

// Ends the process by SIGPIPE at its default action, as a tool that does not
// ignore it ends when its reader has gone: no message, and the shell shows
// status 141. For a writer that met EPIPE and has put its files back as they
// were.
[[noreturn]] void EndByBrokenPipe();

}  // namespace files
