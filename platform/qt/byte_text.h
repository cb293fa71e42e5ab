#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform::qt {

// The programs hand over texts as bytes: UTF-8 where it is valid, every other
// byte its Windows-1252 character (names read from files may be in an 8-bit
// code page), so every byte string can be shown; see text::TextOfBytes.
QString ToQString(std::string_view bytes);
std::string ToBytes(const QString& text);

}  // namespace platform::qt
