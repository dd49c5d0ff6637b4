/*
 * Checks the conversions between code-page bytes and UTF-8 text: over all 256 bytes, then on
 * chosen characters, then on input with no byte of its own. The first two tests demand a lossless
 * round trip; the last goes one way only, since a question mark cannot lead back to what it
 * replaced.
 */
#include "platform/core/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

TEST(Cp1252, EveryByteStringSurvivesTheWayThereAndBack)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_EQ(utf8ToCp1252(utf8), all);
    // No two bytes share a character.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(unicodeToCp1252(cp1252ToUnicode(static_cast<std::uint8_t>(b))), b) << b;
}

TEST(Cp1252, BytesBecomeTheirCharacters)
{
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // The literal is split before the e because a hex escape would take that letter in as another
    // digit.
    const Case cases[] = {
        {"A", "A"},
        {"\x80", "\u20AC"},          // euro sign
        {"\x8A", "\u0160"},          // S with caron
        {"\x9F", "\u0178"},          // Y with diaeresis
        {"\x81", "\xC2\x81"},        // undefined: the control character of that number
        {"\x9D", "\xC2\x9D"},
        {"\xA0", "\xC2\xA0"},
        {"Gr\xFC\xDF" "e", "Gr\u00FC\u00DF" "e"},
        {std::string(1, '\0'), std::string(1, '\0')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes);
    }
}

TEST(Cp1252, CharactersTheCodePageLacksAndBrokenUtf8BecomeQuestionMarks)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string bytes;
    };
    // An overlong, surrogate or out-of-range sequence costs one question mark for all its bytes,
    // while FF FE costs one each. A cut sequence does not swallow what follows it, so C3 41
    // becomes ?A.
    const Case cases[] = {
        {"CJK", "\u65E5\u672C", "??"},
        {"C1 control that 0x80 does not stand for", "\xC2\x80", "?"},
        {"A with macron", "x\u0100y", "x?y"},
        {"four-byte character", "\U0001F600!", "?!"},
        {"lone continuation byte", "\x80" "a", "?a"},
        {"invalid lead byte", "\xFF\xFE", "??"},
        {"cut at the end", "ab\xE2\x82", "ab?"},
        {"cut by an ASCII byte", "\xC3" "A", "?A"},
        {"overlong slash", "\xC0\xAF", "?"},
        {"surrogate", "\xED\xA0\x80", "?"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.name;
}
