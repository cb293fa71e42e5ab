#pragma once

#include <string>
#include <string_view>

namespace text {

// The programs keep names as the bytes they read (a data set and a map file
// hold them unchanged); these turn such bytes into UTF-8 text for people.
// Valid UTF-8 stays as it is; every other byte is its Windows-1252 character
// (the five bytes that code leaves out become the control characters of their
// number), so every byte string can be shown and no byte is lost from sight.
std::string TextOfBytes(std::string_view bytes);

// The same, with every control character written as an escape (\n, \r, \t,
// or \xNN with the character's number), so a name stays on one line and each
// of its bytes can be told: how file and protein names appear in messages,
// CSV and pictures.
std::string ShownName(std::string_view bytes);

}  // namespace text
