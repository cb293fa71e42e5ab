#include "batch/batch_driver.h"

#include <optional>

#include "batch/batch_command.h"
#include "render/gui_session.h"
#include "ui/file_messages.h"

namespace batch {

namespace {

struct Step {
  const BatchCommand* command;
  Arguments arguments;
};

const BatchCommandTable& Commands() {
  static const BatchCommandTable table = [] {
    BatchCommandTable commands;
    AddDataSetCommands(commands);
    AddMappingCommands(commands);
    AddViewCommands(commands);
    return commands;
  }();
  return table;
}

const BatchCommand* FindCommand(std::string_view name) {
  for (const BatchCommand& command : Commands())
    if (command.name == name) return &command;
  return nullptr;
}

void PrintUsage(std::ostream& err) {
  err << "usage: aminomap-batch [--decline] [--keep-going] COMMAND [ARG...] [COMMAND [ARG...]]...\n"
         "commands:\n";
  for (const BatchCommand& command : Commands()) {
    err << "  " << command.name;
    if (!command.argumentsUsage.empty()) err << ' ' << command.argumentsUsage;
    err << '\n';
  }
}

// The commands with their arguments, or nothing after a usage message.
std::optional<std::vector<Step>> Parse(const std::vector<std::string>& words, std::size_t first,
                                       std::ostream& err) {
  std::vector<Step> steps;
  for (std::size_t i = first; i < words.size();) {
    const BatchCommand* command = FindCommand(words[i]);
    if (!command) {
      err << "aminomap-batch: unknown command \"" << words[i] << "\"\n";
      return std::nullopt;
    }
    const std::size_t end = i + 1 + static_cast<std::size_t>(command->argumentCount);
    if (end > words.size()) {
      err << "aminomap-batch: " << command->name << " needs " << command->argumentsUsage << "\n";
      return std::nullopt;
    }
    steps.push_back({command, Arguments(words.begin() + static_cast<long>(i) + 1,
                                        words.begin() + static_cast<long>(end))});
    if (const auto refusal =
            command->check ? command->check(steps.back().arguments) : std::nullopt) {
      err << "aminomap-batch: " << *refusal << "\n";
      return std::nullopt;
    }
    i = end;
  }
  if (steps.empty()) {
    err << "aminomap-batch: no command given\n";
    return std::nullopt;
  }
  return steps;
}

}  // namespace

int RunBatch(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  bool decline = false;
  bool keepGoing = false;
  std::size_t first = 0;
  for (; first < words.size(); ++first) {
    if (words[first] == "--decline") {
      decline = true;
    } else if (words[first] == "--keep-going") {
      keepGoing = true;
    } else {
      break;
    }
  }
  const std::optional<std::vector<Step>> steps = Parse(words, first, err);
  if (!steps) {
    PrintUsage(err);
    return 2;
  }

  platform::headless::ScriptedShell shell([&err](std::string_view caption, std::string_view text) {
    err << caption << ": " << text << '\n';
  });
  shell.SetDecline(decline);
  shell.SetClientSize(render::DefaultClientSize(ui::MainWindow::Spec()));
  ui::MainWindow window(shell);
  shell.Attach(window);
  BatchContext context{window, shell, out};

  int status = 0;
  for (const Step& step : *steps) {
    const ui::Outcome outcome = step.command->run(context, step.arguments);
    const bool refused = shell.TakeRefusal();
    if (outcome == ui::Outcome::Failed || refused) {
      status = 1;
      if (!keepGoing) break;
    }
  }
  out.flush();
  return status;
}

ui::Outcome RunWithFile(BatchContext& context, int command, const std::string& path) {
  context.shell.QueueFile(path);
  const ui::Outcome outcome = context.window.Run(command);
  context.shell.DropQueuedAnswers();
  return outcome;
}

BatchCommand MenuCommand(std::string_view name, int command) {
  return {name, "", 0, [command](BatchContext& context, const Arguments&) {
            return context.window.Run(command);
          }};
}

ui::Outcome ReportWriteFailure(BatchContext& context, const core::FileError& error) {
  ui::Session session{context.window.state(), context.shell};
  ui::ReportFileError(session, error, "write");
  return ui::Outcome::Failed;
}

}  // namespace batch
