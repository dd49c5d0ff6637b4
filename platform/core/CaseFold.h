#pragma once

#include <string>
#include <string_view>

namespace platform {

// Simple Unicode case folding (one code point to one) for the Latin,
// Greek and Cyrillic letters, as names that differ only in letter case
// compare: "CAFÉ" and "café" fold alike. Other code points stay.
char32_t foldCase(char32_t c);

// The same over UTF-8 text; bytes that are no valid UTF-8 stay as they are.
std::string foldCase(std::string_view utf8);

} // namespace platform
