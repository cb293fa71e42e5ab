#include "cli/cli_main.h"
#include "files/write_signals.h"

int main(int argc, char** argv) {
  files::IgnoreWriteSignals();
  return cli::Main(argc, argv);
}
