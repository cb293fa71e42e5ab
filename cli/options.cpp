#include "cli/options.h"

#include <charconv>
#include <cmath>
#include <variant>

#include "cli/commands.h"
#include "cli/flag_table.h"
#include "interactive/map_page.h"
#include "render/picture_format.h"

namespace cli {

namespace {

template <typename Whole>
Whole WholeNumberOf(const std::string& name, const std::string& text,
                    const proteome::SettingRange<Whole>& range) {
  Whole value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < range.least ||
      value > range.most)
    throw UsageError(name + " takes a whole number of at least " + std::to_string(range.least) +
                     ", not \"" + text + "\"");
  return value;
}

double FiniteNumberOf(const std::string& name, const std::string& text,
                      const proteome::SettingRange<double>& range) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value) || value < range.least || value > range.most)
    throw UsageError(name + " takes a number of at least " + NumberText(range.least) + ", not \"" +
                     text + "\"");
  return value;
}

// Checks a flag's value and keeps it in options.
struct Store {
  Options& options;
  const std::string& name;
  const std::string& text;

  void operator()(const Switch&) const {}  // set before any value is looked for
  template <typename Whole, typename Field>
  void operator()(const WholeNumber<Whole, Field>& value) const {
    options.*value.field = WholeNumberOf(name, text, *value.range);
  }
  void operator()(const FiniteNumber& value) const {
    options.*value.field = FiniteNumberOf(name, text, *value.range);
  }
  template <typename Field>
  void operator()(const Text<Field>& value) const {
    if (text.empty() && !value.refusal.empty()) throw UsageError(name + std::string(value.refusal));
    options.*value.field = text;
  }
  void operator()(const FormatName& value) const {
    if (!proteome::InputFormatNamed(text, options.*value.field))
      throw UsageError(name + " takes fasta, own, table or auto, not \"" + text + "\"");
  }
};

}  // namespace

Options ParseOptions(CommandKind kind, const std::vector<std::string>& words) {
  Options options;
  bool optionsEnded = false;
  for (std::size_t k = 0; k < words.size(); ++k) {
    std::string word = words[k];
    if (optionsEnded || word == "-" || word.empty() || word.front() != '-') {
      options.inputs.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // "--name=value" and "-oVALUE" hold their values. "-o=VALUE" is refused
    // rather than naming a file "=VALUE".
    std::optional<std::string> value;
    if (const std::size_t equals = word.find('=');
        word.starts_with("--") && equals != std::string::npos) {
      value = word.substr(equals + 1);
      word.resize(equals);
    } else if (!word.starts_with("--") && word.size() > 2 && word[2] != '=') {
      const Flag* attached = FindFlag(kind, word.substr(0, 2));
      if (attached && !std::holds_alternative<Switch>(attached->value)) {
        value = word.substr(2);
        word.resize(2);
      }
    }
    const Flag* flag = FindFlag(kind, word);
    if (!flag) throw UsageError("unknown option \"" + words[k] + "\"");
    const std::string name(flag->name);
    if (const auto* change = std::get_if<Switch>(&flag->value)) {
      if (value) throw UsageError(name + " takes no value");
      change->set(options);
      continue;
    }
    if (!value) {
      if (k + 1 >= words.size()) throw UsageError(name + " needs a value");
      value = words[++k];
    }
    std::visit(Store{options, name, *value}, flag->value);
  }
  if (options.help) return options;
  if (kind == CommandKind::Plot) {
    if (options.output.empty()) throw UsageError("no output: give -o FIG.svg");
    if (!render::PictureFormatOf(options.output) && !interactive::IsMapPageName(options.output))
      throw UsageError("the figure \"" + options.output + "\" is neither .svg, .png nor .html");
    if (options.inputs.size() != 1) throw UsageError("plot takes one MAP.csv");
    if (options.metadata.empty() != options.colorBy.empty())
      throw UsageError("--metadata and --color-by go together");
    if (options.key && options.metadata.empty()) throw UsageError("--key needs --metadata");
    return options;
  }
  if (options.output.empty()) throw UsageError("no output: give -o OUT.csv");
  const std::size_t least = kind == CommandKind::Place ? 2 : 1;
  if (options.inputs.size() < least)
    throw UsageError(kind == CommandKind::Place ? "place needs MAP.csv and at least one IN"
                                                : "no input: give at least one IN");
  return options;
}

}  // namespace cli
