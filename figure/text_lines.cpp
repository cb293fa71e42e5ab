#include "figure/text_lines.h"

#include <limits>

namespace figure {

namespace {

// A break that does not follow a comma costs as much as a line this much
// emptier.
constexpr double kPlainBreakCost = 0.25;

bool Fits(const std::string& text, FontRole role, double width, const TextMeasure& measure) {
  return measure(role, text).width <= width;
}

struct Piece {
  std::string text;
  bool afterBlank = false;  // a blank stood before it
};

// The words, each wider than a line broken between its characters (never
// splitting a UTF-8 sequence) into pieces that fit, at least one character
// each.
std::vector<Piece> PiecesOf(const std::string& text, FontRole role, double width,
                            const TextMeasure& measure) {
  std::vector<Piece> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    const bool afterBlank = text[at] == ' ';
    at = text.find_first_not_of(' ', at);
    if (at == std::string::npos) break;
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string word = text.substr(at, end - at);
    bool first = true;
    while (!word.empty()) {
      std::size_t cut = 0;
      for (std::size_t next = 1; next <= word.size(); ++next) {
        if (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) continue;
        if (cut > 0 && !Fits(word.substr(0, next), role, width, measure)) break;
        cut = next;
      }
      pieces.push_back({word.substr(0, cut), first && (afterBlank || !pieces.empty())});
      word.erase(0, cut);
      first = false;
    }
    at = end;
  }
  return pieces;
}

std::string Joined(const std::vector<Piece>& pieces, std::size_t from, std::size_t to) {
  std::string line;
  for (std::size_t i = from; i < to; ++i)
    line += (i > from && pieces[i].afterBlank ? " " : "") + pieces[i].text;
  return line;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, FontRole role, double width,
                                  const TextMeasure& measure) {
  const std::vector<Piece> pieces = PiecesOf(text, role, width, measure);
  const std::size_t n = pieces.size();
  if (n == 0) return {""};
  // Fewest lines first, then the least cost: the squared empty share of each
  // line, and each break that does not follow a comma.
  constexpr double kNone = std::numeric_limits<double>::infinity();
  std::vector<std::size_t> lines(n + 1, n + 1);
  std::vector<double> cost(n + 1, kNone);
  std::vector<std::size_t> from(n + 1, 0);
  lines[0] = 0;
  cost[0] = 0;
  for (std::size_t end = 1; end <= n; ++end) {
    for (std::size_t start = end; start-- > 0;) {
      const double used = measure(role, Joined(pieces, start, end)).width;
      if (used > width && end - start > 1) break;
      if (lines[start] > n) continue;
      const double empty = (width - used) / width;
      const bool plainBreak = end < n && pieces[end - 1].text.back() != ',';
      const double total = cost[start] + empty * empty + (plainBreak ? kPlainBreakCost : 0);
      if (lines[start] + 1 < lines[end] || (lines[start] + 1 == lines[end] && total < cost[end])) {
        lines[end] = lines[start] + 1;
        cost[end] = total;
        from[end] = start;
      }
    }
  }
  std::vector<std::string> result(lines[n]);
  for (std::size_t end = n, k = lines[n]; k-- > 0; end = from[end])
    result[k] = Joined(pieces, from[end], end);
  return result;
}

double AddWrappedText(Figure& figure, const std::string& text, FontRole role, double left,
                      double top, double width, const TextMeasure& measure) {
  double y = top;
  for (const std::string& line : WrapText(text, role, width, measure)) {
    const TextSize size = measure(role, line);
    figure.texts.push_back({{left, y, size.width, size.height}, line, role, kBlack});
    y += size.height;
  }
  return y;
}

}  // namespace figure
