#pragma once

#include <string>
#include <string_view>

namespace files {

// The name of a text file written beside another one: path with its last
// three characters replaced by "txt", whatever the extension was ("a.map"
// gives "a.txt", "a.mp" gives "atxt", "a.long" gives "a.ltxt").
std::string DerivedTextName(const std::string& path);

// path without a last ".gz" (in any letter case): the name of what a gzip
// file holds, which the name rules go by ("a.fasta.gz" gives "a.fasta").
std::string_view WithoutGzipSuffix(std::string_view path);

// Whether two names reach the very same file: by the file itself where both
// exist (links and different spellings of one path included), by the names
// otherwise.
bool IsSameFile(const std::string& first, const std::string& second);

}  // namespace files
