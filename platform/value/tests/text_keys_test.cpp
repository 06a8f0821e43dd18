// The padding and trimming helpers that build the seek keys of C fields: a
// key built from over-long or non-ASCII input keeps the shape each caller
// relies on (characters or bytes, cut or kept whole).
#include <gtest/gtest.h>

#include <string>

#include "platform/value/utf8.h"

namespace torq::utf8 {
namespace {

struct KeyCase {
    const char* input;
    size_t width;
    const char* padRight;       // cut to `width` characters
    const char* padRightWhole;  // never cut
    const char* fitField;       // trailing blanks dropped, never cut
    const char* padBytes;       // `width` bytes, cut
    const char* padBytesWhole;  // `width` bytes, never cut
};

TEST(TextKeys, PaddingKeepsEachMeaningForLongAndNonAsciiInput) {
    const KeyCase cases[] = {
        {"AB", 5, "AB   ", "AB   ", "AB   ", "AB   ", "AB   "},
        {"ABCDEFG", 5, "ABCDE", "ABCDEFG", "ABCDEFG", "ABCDE", "ABCDEFG"},
        {"AB      ", 5, "AB   ", "AB      ", "AB   ", "AB   ", "AB      "},
        // "É" is two bytes: characters and bytes part here.
        {"\xc3\x89T\xc3\x89", 5, "\xc3\x89T\xc3\x89  ", "\xc3\x89T\xc3\x89  ",
         "\xc3\x89T\xc3\x89  ", "\xc3\x89T\xc3\x89", "\xc3\x89T\xc3\x89"},
        {"\xc3\x89\xc3\x89\xc3\x89", 2, "\xc3\x89\xc3\x89", "\xc3\x89\xc3\x89\xc3\x89",
         "\xc3\x89\xc3\x89\xc3\x89", "\xc3\x89", "\xc3\x89\xc3\x89\xc3\x89"},
        {"\xc3\x89X", 2, "\xc3\x89X", "\xc3\x89X", "\xc3\x89X", "\xc3\x89", "\xc3\x89X"},
        // A byte cut may end inside a character.
        {"\xc3\x89X", 1, "\xc3\x89", "\xc3\x89X", "\xc3\x89X", "\xc3", "\xc3\x89X"},
        {"", 3, "   ", "   ", "   ", "   ", "   "},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string("input '") + c.input + "' width " + std::to_string(c.width));
        EXPECT_EQ(c.padRight, padRight(c.input, c.width));
        EXPECT_EQ(c.padRightWhole, padRightWhole(c.input, c.width));
        EXPECT_EQ(c.fitField, fitField(c.input, c.width));
        EXPECT_EQ(c.padBytes, padBytes(c.input, c.width));
        EXPECT_EQ(c.padBytesWhole, padBytesWhole(c.input, c.width));
    }
}

TEST(TextKeys, TrimmedRemovesBlanksOnlyAtBothEnds) {
    EXPECT_EQ("A B", trimmed("  A B  "));
    EXPECT_EQ("\tA\t", trimmed(" \tA\t "));
    EXPECT_EQ("\xc3\x89", trimmed(" \xc3\x89 "));
    EXPECT_EQ("", trimmed("    "));
}

}  // namespace
}  // namespace torq::utf8
