#include "metadata/metadata_colouring.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "figure/group_palette.h"
#include "figure/sequential_palette.h"
#include "text/csv_line.h"
#include "text/shown_text.h"

namespace metadata {

namespace {

std::optional<double> NumberOf(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::size_t> ColumnOf(const MetadataTable& table, std::string_view name) {
  const auto found = std::find(table.header.begin(), table.header.end(), name);
  if (found == table.header.end()) return std::nullopt;
  return static_cast<std::size_t>(found - table.header.begin());
}

std::string Counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void ColourCategories(const std::vector<std::string_view>& values, Colouring& colouring) {
  std::vector<std::string_view> names;  // in the order they first appear
  std::unordered_map<std::string_view, std::size_t> indexOf;
  std::vector<std::size_t> counts;
  for (const std::string_view value : values) {
    if (value.empty()) continue;
    const auto [at, added] = indexOf.try_emplace(value, names.size());
    if (added) {
      names.push_back(value);
      counts.push_back(0);
    }
    ++counts[at->second];
  }
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&counts](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
  const std::size_t kept = names.size() > kMostCategories ? kMostCategories - 1 : names.size();
  std::vector<int> groupOfName(names.size(), static_cast<int>(kept));
  for (std::size_t rank = 0; rank < kept; ++rank) {
    groupOfName[order[rank]] = static_cast<int>(rank);
    colouring.groups.push_back({text::ShownName(names[order[rank]]), figure::GroupColour(rank)});
  }
  if (kept < names.size()) colouring.groups.push_back({"other", figure::GroupColour(kept)});
  colouring.noValueGroup = static_cast<int>(colouring.groups.size());
  colouring.groups.push_back({"no value", figure::kNoGroupColour});
  for (const std::string_view value : values)
    colouring.groupOf.push_back(value.empty() ? colouring.noValueGroup
                                              : groupOfName[indexOf.at(value)]);
  // No value, then other, then the categories by size.
  auto rank = [&colouring, kept](std::size_t k) {
    const int g = colouring.groupOf[k];
    if (g == colouring.noValueGroup) return 0;
    return g == static_cast<int>(kept) ? 1 : 2 + g;
  };
  std::stable_sort(colouring.drawOrder.begin(), colouring.drawOrder.end(),
                   [&rank](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
}

void ColourNumbers(const std::string& column, const std::vector<std::string_view>& values,
                   Colouring& colouring) {
  std::vector<std::optional<double>> numbers;
  for (const std::string_view value : values)
    numbers.push_back(value.empty() ? std::nullopt : NumberOf(value));
  double low = 0, high = 0;
  bool any = false;
  for (const auto& number : numbers) {
    if (!number) continue;
    low = any ? std::min(low, *number) : *number;
    high = any ? std::max(high, *number) : *number;
    any = true;
  }
  colouring.groups.push_back({text::ShownName(column), figure::SequentialColour(0.5)});
  colouring.noValueGroup = 1;
  colouring.groups.push_back({"no value", figure::kNoGroupColour});
  colouring.colourBar = figure::ColourBar{"", low, high};
  for (const auto& number : numbers) {
    colouring.groupOf.push_back(number ? 0 : 1);
    if (!number) {
      colouring.colourOf.emplace_back();
      colouring.shadeOf.emplace_back();
      continue;
    }
    const double t = high > low ? figure::PlaceInRange(*number, low, high) : 0.5;
    colouring.colourOf.push_back(figure::SequentialColour(t));
    colouring.shadeOf.push_back(t);
  }
  std::stable_sort(colouring.drawOrder.begin(), colouring.drawOrder.end(),
                   [&numbers](std::size_t a, std::size_t b) {
                     if (!numbers[a] || !numbers[b]) return !numbers[a] && numbers[b];
                     return *numbers[a] < *numbers[b];
                   });
}

// The first keyed row's key against the keys of the first protein that has
// any, each of these told once.
MetadataFault NoMatchFault(std::string_view rowKey, std::size_t line,
                           const std::vector<std::vector<std::string>>& proteinKeys,
                           const std::vector<std::string>& keyKinds) {
  std::vector<std::string> shown, kinds;
  for (std::size_t p = 0; p < proteinKeys.size() && shown.empty(); ++p) {
    for (std::size_t k = 0; k < proteinKeys[p].size() && k < keyKinds.size(); ++k) {
      std::string text = text::ShownName(proteinKeys[p][k]);
      if (text.empty() || std::find(shown.begin(), shown.end(), text) != shown.end()) continue;
      shown.push_back(std::move(text));
      kinds.push_back(keyKinds[k]);
    }
  }
  std::string reason = "no row matches a protein: keys look like \"" + text::ShownName(rowKey) +
                       "\" (line " + std::to_string(line) + "), proteins like ";
  for (std::size_t k = 0; k < shown.size(); ++k) {
    if (k > 0) reason += k + 1 == shown.size() ? " or " : ", ";
    reason += "\"" + shown[k] + "\" (" + kinds[k] + ")";
  }
  return MetadataFault{0, reason};
}

}  // namespace

std::variant<Colouring, MetadataFault> ColourByColumn(
    const MetadataTable& table, const std::string& column, const std::optional<std::string>& key,
    const std::vector<std::vector<std::string>>& proteinKeys,
    const std::vector<std::string>& keyKinds) {
  const std::optional<std::size_t> valueColumn = ColumnOf(table, column);
  if (!valueColumn)
    return MetadataFault{1, "the header has no column \"" + text::ShownName(column) + "\""};
  std::size_t keyColumn = 0;
  if (key) {
    const std::optional<std::size_t> found = ColumnOf(table, *key);
    if (!found)
      return MetadataFault{1, "the header has no column \"" + text::ShownName(*key) + "\""};
    keyColumn = *found;
  }

  std::unordered_map<std::string_view, std::vector<std::size_t>> proteinsOf;
  for (std::size_t k = 0; k < proteinKeys.size(); ++k)
    for (const std::string& text : proteinKeys[k])
      if (!text.empty()) proteinsOf[text].push_back(k);

  Colouring colouring;
  std::vector<std::string_view> values(proteinKeys.size());
  std::vector<bool> reached(proteinKeys.size(), false);
  std::unordered_map<std::string_view, std::size_t> lineOfKey;
  std::optional<std::size_t> firstKeyed;  // the row
  bool numeric = false, allNumbers = true;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::string_view rowKey = text::Trimmed(table.rows[r][keyColumn]);
    const std::string_view value = text::Trimmed(table.rows[r][*valueColumn]);
    if (!value.empty()) {
      numeric = true;
      allNumbers = allNumbers && NumberOf(value).has_value();
    }
    if (rowKey.empty()) {
      ++colouring.unmatchedRows;
      continue;
    }
    if (!firstKeyed) firstKeyed = r;
    if (const auto [at, added] = lineOfKey.try_emplace(rowKey, table.lines[r]); !added)
      return MetadataFault{table.lines[r], "the key \"" + text::ShownName(rowKey) +
                                               "\" is on line " + std::to_string(at->second) +
                                               " already"};
    const auto found = proteinsOf.find(rowKey);
    if (found == proteinsOf.end()) {
      ++colouring.unmatchedRows;
      continue;
    }
    for (const std::size_t k : found->second) {
      if (reached[k]) continue;
      reached[k] = true;
      values[k] = value;
    }
  }
  colouring.proteinsWithoutRow =
      static_cast<std::size_t>(std::count(reached.begin(), reached.end(), false));
  if (firstKeyed && !proteinKeys.empty() && colouring.proteinsWithoutRow == proteinKeys.size())
    return NoMatchFault(text::Trimmed(table.rows[*firstKeyed][keyColumn]), table.lines[*firstKeyed],
                        proteinKeys, keyKinds);
  for (const std::string_view value : values) colouring.valueOf.emplace_back(value);
  colouring.drawOrder.resize(proteinKeys.size());
  std::iota(colouring.drawOrder.begin(), colouring.drawOrder.end(), std::size_t{0});
  if (numeric && allNumbers)
    ColourNumbers(column, values, colouring);
  else
    ColourCategories(values, colouring);
  return colouring;
}

std::string MatchMessage(const Colouring& colouring) {
  std::string message;
  if (colouring.unmatchedRows > 0)
    message = Counted(colouring.unmatchedRows, "row matches", "rows match") + " no protein";
  if (colouring.proteinsWithoutRow > 0)
    message += (message.empty() ? "" : ", ") +
               Counted(colouring.proteinsWithoutRow, "protein has", "proteins have") + " no row";
  return message;
}

}  // namespace metadata
