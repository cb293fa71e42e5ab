#include "text/bidi_isolation.h"

#include <cstddef>

namespace text {

namespace {

// The UTF-8 bytes of the controls.
constexpr std::string_view kArabicLetterMark = "\xD8\x9C";
constexpr std::string_view kFirstStrongIsolate = "\xE2\x81\xA8";
constexpr std::string_view kPopIsolate = "\xE2\x81\xA9";

enum class Control { None, Other, OpensIsolate, PopsIsolate };

// The control that starts at text[at], if any; every one of them is
// encoded in two or three bytes.
Control ControlAt(std::string_view text, std::size_t at, std::size_t& length) {
  length = 1;
  const std::string_view rest = text.substr(at);
  if (rest.starts_with(kArabicLetterMark)) {
    length = 2;
    return Control::Other;
  }
  if (rest.size() < 3 || static_cast<unsigned char>(rest[0]) != 0xE2) return Control::None;
  const auto second = static_cast<unsigned char>(rest[1]);
  const auto third = static_cast<unsigned char>(rest[2]);
  length = 3;
  if (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE)))
    return Control::Other;  // the marks, the embeddings and overrides, their pop
  if (second == 0x81 && third >= 0xA6 && third <= 0xA8) return Control::OpensIsolate;
  if (second == 0x81 && third == 0xA9) return Control::PopsIsolate;
  length = 1;
  return Control::None;
}

}  // namespace

std::string BidiIsolated(std::string_view utf8) {
  std::string inside;
  bool anyControl = false;
  std::size_t open = 0;  // the text's own isolates not yet closed
  for (std::size_t at = 0, length = 1; at < utf8.size(); at += length) {
    const Control control = ControlAt(utf8, at, length);
    anyControl = anyControl || control != Control::None;
    if (control == Control::OpensIsolate) ++open;
    if (control == Control::PopsIsolate) {
      if (open == 0) continue;
      --open;
    }
    inside += utf8.substr(at, length);
  }
  if (!anyControl) return std::string(utf8);
  std::string isolated(kFirstStrongIsolate);
  isolated += inside;
  for (std::size_t k = 0; k <= open; ++k) isolated += kPopIsolate;
  return isolated;
}

}  // namespace text
