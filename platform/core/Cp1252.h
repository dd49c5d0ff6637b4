#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Windows-1252, the code page of the object files' texts, against the
// Unicode of the windows. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the
// same number, so every byte string survives the way there and back.

char32_t cp1252ToUnicode(std::uint8_t byte);
// The byte of a character, or '?' for one the code page cannot hold.
std::uint8_t unicodeToCp1252(char32_t character);
// Whether the code page has a byte for the character.
bool cp1252Holds(char32_t character);

std::string cp1252ToUtf8(std::string_view bytes);
// Characters the code page cannot hold, and each piece of malformed UTF-8,
// become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// Appends the UTF-8 form of a character (U+FFFD for one that is no
// Unicode scalar value).
void appendUtf8(std::string& out, char32_t character);

} // namespace platform
