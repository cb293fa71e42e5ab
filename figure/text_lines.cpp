#include "figure/text_lines.h"

namespace figure {

namespace {

bool Fits(const std::string& text, FontRole role, double width, const TextMeasure& measure) {
  return measure(role, text).width <= width;
}

// The longest start of a word that fits, at least one character, never
// splitting a UTF-8 sequence.
std::size_t CharactersThatFit(const std::string& word, FontRole role, double width,
                              const TextMeasure& measure) {
  std::size_t best = 0;
  for (std::size_t end = 1; end <= word.size(); ++end) {
    if (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) continue;
    if (best > 0 && !Fits(word.substr(0, end), role, width, measure)) break;
    best = end;
  }
  return best;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, FontRole role, double width,
                                  const TextMeasure& measure) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (!rest.empty() && !Fits(rest, role, width, measure)) {
    std::size_t blank = std::string::npos, comma = std::string::npos;
    for (std::size_t at = rest.find(' '); at != std::string::npos; at = rest.find(' ', at + 1)) {
      if (!Fits(rest.substr(0, at), role, width, measure)) break;
      blank = at;
      if (at > 0 && rest[at - 1] == ',' && !Fits(rest.substr(0, at), role, width / 2, measure))
        comma = at;
    }
    if (comma != std::string::npos) blank = comma;
    if (blank == std::string::npos || blank == 0) {
      const std::size_t end = rest.find(' ');
      const std::string word = rest.substr(0, end);
      const std::size_t cut = CharactersThatFit(word, role, width, measure);
      lines.push_back(word.substr(0, cut));
      rest.erase(0, cut);
    } else {
      lines.push_back(rest.substr(0, blank));
      rest.erase(0, blank);
    }
    const std::size_t next = rest.find_first_not_of(' ');
    rest.erase(0, next == std::string::npos ? rest.size() : next);
  }
  if (!rest.empty() || lines.empty()) lines.push_back(rest);
  return lines;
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
