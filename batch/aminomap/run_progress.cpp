#include <cstdint>
#include <string>

#include "batch/aminomap/aminomap_commands.h"
#include "resources/aminomap/aminomap_resources.h"

namespace batch::aminomap {

// A run shows the iteration count in the iteration box after every
// iteration; painting shows it too, so the count is taken from the state, and
// only counts within the run are shown.
BatchCommand WithRunProgress(BatchCommand command, RunCount count) {
  command.run = [name = command.name, run = std::move(command.run), count](
                    BatchContext& context, const Arguments& arguments) {
    if (!context.progress.enabled()) return run(context, arguments);
    const ui::AppState& state = context.window.state();
    const std::int16_t base = count == RunCount::OnFromCurrent ? state.mapping.iterationCount : 0;
    context.shell.ObserveChildTexts([&, base](int id, std::string_view) {
      if (id != resources::aminomap::kIterationBoxId) return;
      // The 16-bit counter wraps; a run has at most 999 iterations.
      const int iteration = static_cast<std::uint16_t>(state.mapping.iterationCount - base);
      const int iterations = state.settings.iterations;
      if (iteration < 1 || iteration > iterations) return;
      std::string text(name);
      text += ": ";
      if (count == RunCount::FromZeroPerSequence)
        text += "sequence " + std::to_string(state.data.placedNumber) + ", ";
      text += "iteration " + std::to_string(iteration) + " of " + std::to_string(iterations);
      context.progress.Show(text);
    });
    const ui::Outcome outcome = run(context, arguments);
    context.shell.ObserveChildTexts({});
    return outcome;
  };
  return command;
}

}  // namespace batch::aminomap
