#include "cli/options.h"

#include <charconv>
#include <cmath>

#include "cli/commands.h"
#include "interactive/map_page.h"
#include "render/picture_format.h"

namespace cli {

namespace {

template <typename Integer>
Integer WholeNumber(const std::string& name, const std::string& text, Integer least) {
  Integer value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < least)
    throw UsageError(name + " takes a whole number of at least " + std::to_string(least) +
                     ", not \"" + text + "\"");
  return value;
}

double Fraction(const std::string& name, const std::string& text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value) || value < 0)
    throw UsageError(name + " takes a number of at least 0, not \"" + text + "\"");
  return value;
}

bool Takes(CommandKind kind, const std::string& name) {
  if (name == "--output" || name == "--help") return true;
  if (kind == CommandKind::Compose) return false;
  if (kind == CommandKind::Plot)
    return name == "--metadata" || name == "--color-by" || name == "--key";
  if (name == "--threads") return true;
  if (kind == CommandKind::Place) return false;
  return name == "--iterations" || name == "--tolerance" || name == "--start" || name == "--seed" ||
         name == "--landmarks" || name == "--progress" || name == "--quiet";
}

}  // namespace

Options ParseOptions(CommandKind kind, const std::vector<std::string>& words) {
  Options options;
  bool outputGiven = false;
  for (std::size_t k = 0; k < words.size(); ++k) {
    std::string word = words[k];
    if (word == "-" || word.empty() || word.front() != '-') {
      options.inputs.push_back(word);
      continue;
    }
    if (word == "-o") word = "--output";
    if (word == "-h") word = "--help";
    std::optional<std::string> value;
    if (const std::size_t equals = word.find('='); equals != std::string::npos) {
      value = word.substr(equals + 1);
      word.resize(equals);
    }
    if (!Takes(kind, word)) throw UsageError("unknown option \"" + words[k] + "\"");
    const bool flag = word == "--help" || word == "--progress" || word == "--quiet";
    if (flag) {
      if (value) throw UsageError(word + " takes no value");
      if (word == "--help") options.help = true;
      if (word == "--progress") options.progress = Progress::Always;
      if (word == "--quiet") options.progress = Progress::Never;
      continue;
    }
    if (!value) {
      if (k + 1 >= words.size()) throw UsageError(word + " needs a value");
      value = words[++k];
    }
    if (word == "--output") {
      options.output = *value;
      outputGiven = true;
    } else if (word == "--iterations") {
      options.iterations = WholeNumber<int>(word, *value, 0);
    } else if (word == "--tolerance") {
      options.tolerance = Fraction(word, *value);
    } else if (word == "--start") {
      if (value->empty()) throw UsageError("--start takes pca, random or a CSV file");
      options.start = *value;
    } else if (word == "--seed") {
      options.seed = WholeNumber<std::uint64_t>(word, *value, 0);
    } else if (word == "--threads") {
      options.threads = WholeNumber<int>(word, *value, 1);
    } else if (word == "--landmarks") {
      options.landmarks = WholeNumber<std::size_t>(word, *value, 2);
    } else if (word == "--metadata" || word == "--color-by" || word == "--key") {
      if (value->empty()) throw UsageError(word + " needs a value");
      if (word == "--metadata") options.metadata = *value;
      if (word == "--color-by") options.colorBy = *value;
      if (word == "--key") options.key = *value;
    }
  }
  if (options.help) return options;
  if (kind == CommandKind::Plot) {
    if (!outputGiven || options.output.empty()) throw UsageError("no output: give -o FIG.svg");
    if (!render::PictureFormatOf(options.output) && !interactive::IsMapPageName(options.output))
      throw UsageError("the figure \"" + options.output + "\" is neither .svg, .png nor .html");
    if (options.inputs.size() != 1) throw UsageError("plot takes one MAP.csv");
    if (options.metadata.empty() != options.colorBy.empty())
      throw UsageError("--metadata and --color-by go together");
    if (options.key && options.metadata.empty()) throw UsageError("--key needs --metadata");
    return options;
  }
  if (!outputGiven || options.output.empty()) throw UsageError("no output: give -o OUT.csv");
  const std::size_t least = kind == CommandKind::Place ? 2 : 1;
  if (options.inputs.size() < least)
    throw UsageError(kind == CommandKind::Place ? "place needs MAP.csv and at least one IN"
                                                : "no input: give at least one IN");
  return options;
}

}  // namespace cli
