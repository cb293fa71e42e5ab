#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/options.h"
#include "proteome/map_settings.h"

namespace cli {

// The commands that take a flag, one bit each.
using CommandSet = unsigned;

constexpr CommandSet Commands(std::initializer_list<CommandKind> kinds) {
  CommandSet set = 0;
  for (const CommandKind kind : kinds) set |= 1u << static_cast<unsigned>(kind);
  return set;
}

constexpr bool TakenBy(CommandSet set, CommandKind kind) { return (set & Commands({kind})) != 0; }

// What a flag's value is, how it is checked and where it goes.
// A flag without a value: set is what it does.
struct Switch {
  void (*set)(Options&);
};
// A whole number within the setting's range.
template <typename Whole, typename Field = Whole>
struct WholeNumber {
  const proteome::SettingRange<Whole>* range;
  Field Options::*field;
};
// A finite number within the setting's range.
struct FiniteNumber {
  const proteome::SettingRange<double>* range;
  double Options::*field;
};
// A text; refusal, when there is one, follows the flag's name in the message
// for an empty one.
template <typename Field>
struct Text {
  Field Options::*field;
  std::string_view refusal;
};

// The format of the inputs: fasta, own, table or auto.
struct FormatName {
  std::optional<proteome::InputFormat> Options::*field;
};

using FlagValue = std::variant<Switch, WholeNumber<int>, WholeNumber<std::uint64_t>,
                               WholeNumber<std::size_t, std::optional<std::size_t>>, FiniteNumber,
                               Text<std::string>, Text<std::optional<std::string>>, FormatName>;

// One flag of aminomap-cli's commands, the only place it is defined: the
// parser and each command's --help are made from it, and the manual page's
// test reads that help. A flag that means another thing to some commands
// (-o names a table or a figure) has a row for each meaning.
struct Flag {
  std::string_view name;       // "--iterations"
  char shortName;              // 'o' for -o; 0: none
  std::string_view valueName;  // "K", shown after the name; empty for a switch
  CommandSet commands;
  // The help's lines, '\n' between them; "{default}" stands for the
  // setting's default.
  std::string_view help;
  FlagValue value;
};

// A number as the help and the messages show it: "1e-05", "0".
std::string NumberText(double value);

// Every flag, in the order the commands' help lists them.
std::span<const Flag> Flags();

// The flag named word ("--name" or "-x") that the command takes, if any.
const Flag* FindFlag(CommandKind kind, std::string_view word);

// The option lines of a command's help: each of its flags with its value
// name, its help from column on.
std::string FlagLines(CommandKind kind, std::size_t column);

}  // namespace cli
