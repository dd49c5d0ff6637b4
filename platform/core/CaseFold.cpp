#include "platform/core/CaseFold.h"

#include "platform/core/Cp1252.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

namespace {

bool inRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Capital and small letter alternate: the capital at the even (or odd)
// code point of each pair.
char32_t pairFold(char32_t c, bool capitalIsEven) { return (c % 2 == 0) == capitalIsEven ? c + 1 : c; }

// Letters that fold to no neighbour.
constexpr std::pair<char32_t, char32_t> kSingles[] = {
    {0x00B5, 0x03BC}, {0x0178, 0x00FF}, {0x017F, 0x0073}, {0x0181, 0x0253}, {0x0182, 0x0183},
    {0x0184, 0x0185}, {0x0186, 0x0254}, {0x0187, 0x0188}, {0x0189, 0x0256}, {0x018A, 0x0257},
    {0x018B, 0x018C}, {0x018E, 0x01DD}, {0x018F, 0x0259}, {0x0190, 0x025B}, {0x0191, 0x0192},
    {0x0193, 0x0260}, {0x0194, 0x0263}, {0x0196, 0x0269}, {0x0197, 0x0268}, {0x0198, 0x0199},
    {0x019C, 0x026F}, {0x019D, 0x0272}, {0x019F, 0x0275}, {0x01A0, 0x01A1}, {0x01A2, 0x01A3},
    {0x01A4, 0x01A5}, {0x01A6, 0x0280}, {0x01A7, 0x01A8}, {0x01A9, 0x0283}, {0x01AC, 0x01AD},
    {0x01AE, 0x0288}, {0x01AF, 0x01B0}, {0x01B1, 0x028A}, {0x01B2, 0x028B}, {0x01B3, 0x01B4},
    {0x01B5, 0x01B6}, {0x01B7, 0x0292}, {0x01B8, 0x01B9}, {0x01BC, 0x01BD}, {0x01C4, 0x01C6},
    {0x01C5, 0x01C6}, {0x01C7, 0x01C9}, {0x01C8, 0x01C9}, {0x01CA, 0x01CC}, {0x01CB, 0x01CC},
    {0x01F1, 0x01F3}, {0x01F2, 0x01F3}, {0x01F4, 0x01F5}, {0x01F6, 0x0195}, {0x01F7, 0x01BF},
    {0x0220, 0x019E}, {0x023A, 0x2C65}, {0x023B, 0x023C}, {0x023D, 0x019A}, {0x023E, 0x2C66},
    {0x0241, 0x0242}, {0x0243, 0x0180}, {0x0244, 0x0289}, {0x0245, 0x028C}, {0x0376, 0x0377},
    {0x037F, 0x03F3}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x03C2, 0x03C3}, {0x03CF, 0x03D7},
    {0x03D0, 0x03B2}, {0x03D1, 0x03B8}, {0x03D5, 0x03C6}, {0x03D6, 0x03C0}, {0x03F0, 0x03BA},
    {0x03F1, 0x03C1}, {0x03F4, 0x03B8}, {0x03F5, 0x03B5}, {0x03F7, 0x03F8}, {0x03F9, 0x03F2},
    {0x03FA, 0x03FB}, {0x03FD, 0x037B}, {0x03FE, 0x037C}, {0x03FF, 0x037D}, {0x04C0, 0x04CF},
    {0x1E9B, 0x1E61}, {0x1E9E, 0x00DF},
};


// Decodes one UTF-8 sequence at s[i]; 0xFFFFFFFF (and i unchanged) when
// there is none.
char32_t decodeUtf8(std::string_view s, std::size_t& i)
{
    constexpr char32_t none = 0xFFFFFFFF;
    const auto b0 = static_cast<unsigned char>(s[i]);
    int length = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
    } else {
        return none;
    }
    if (s.size() - i < static_cast<std::size_t>(length))
        return none;
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return none;
        c = c << 6 | (b & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are no text.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) || inRange(c, 0xD800, 0xDFFF))
        return none;
    i += static_cast<std::size_t>(length);
    return c;
}

} // namespace

char32_t foldCase(char32_t c)
{
    if (c < 0x80)
        return inRange(c, 'A', 'Z') ? c + 0x20 : c;
    const auto* single = std::lower_bound(std::begin(kSingles), std::end(kSingles), c,
                                          [](const auto& entry, char32_t key) { return entry.first < key; });
    if (single != std::end(kSingles) && single->first == c)
        return single->second;
    if (c < 0x100)
        return inRange(c, 0xC0, 0xDE) && c != 0xD7 ? c + 0x20 : c;
    if (c < 0x180) {
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149)
            return c;
        return pairFold(c, !(inRange(c, 0x139, 0x148) || inRange(c, 0x179, 0x17E)));
    }
    if (inRange(c, 0x1CD, 0x1DC))
        return pairFold(c, false);
    if (inRange(c, 0x1DE, 0x1EF) || inRange(c, 0x1F8, 0x21F) || inRange(c, 0x222, 0x233) || inRange(c, 0x246, 0x24F))
        return pairFold(c, true);
    // Greek
    if (inRange(c, 0x370, 0x373) || inRange(c, 0x3D8, 0x3EF))
        return pairFold(c, true);
    if (inRange(c, 0x388, 0x38A))
        return c + 37;
    if (inRange(c, 0x38E, 0x38F))
        return c + 63;
    if (inRange(c, 0x391, 0x3AB) && c != 0x3A2)
        return c + 0x20;
    // Cyrillic
    if (inRange(c, 0x400, 0x40F))
        return c + 0x50;
    if (inRange(c, 0x410, 0x42F))
        return c + 0x20;
    if (inRange(c, 0x460, 0x481) || inRange(c, 0x48A, 0x4BF) || inRange(c, 0x4D0, 0x52F))
        return pairFold(c, true);
    if (inRange(c, 0x4C1, 0x4CE))
        return pairFold(c, false);
    // Latin Extended Additional (Vietnamese and the like), full-width Latin
    if (inRange(c, 0x1E00, 0x1E95) || inRange(c, 0x1EA0, 0x1EFF))
        return pairFold(c, true);
    if (inRange(c, 0xFF21, 0xFF3A))
        return c + 0x20;
    return c;
}

std::string foldCase(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t c = decodeUtf8(utf8, i);
        if (c == 0xFFFFFFFF) {
            out += utf8[i++];
            continue;
        }
        const char32_t folded = foldCase(c);
        if (folded == c)
            out.append(utf8.substr(start, i - start));
        else
            appendUtf8(out, folded);
    }
    return out;
}

} // namespace platform
