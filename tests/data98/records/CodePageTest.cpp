// The crossings between the record files' code page and UTF-8.

#include "records/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One conversion example: the label shown when it fails, the bytes given to the call, and the
// exact bytes expected back.
struct Case {
    const char* what;
    std::string in;
    std::string out;
};

// Checks fromUtf8 on characters that have a byte of their own, on characters lowered to a nearest
// plain letter or letter pair, and on broken UTF-8. The cases show that a whole but invalid
// sequence gives one '?' per byte: the overlong pair gives two, the surrogate three, and the
// sequence past U+10FFFF four. A sequence cut short gives a single '?' for the bytes it had. A
// valid character with no near letter gives one '?', whatever its length.
TEST(CodePageTest, Utf8IntoTheCodePage)
{
    const Case cases[] = {
        {"plain letters", "Elks 1998", "Elks 1998"},
        {"Latin-1 letters", "\xC3\x89" "clair \xC3\xB1 \xC3\x9F \xC3\xBF \xC2\xA0",
         "\xC9" "clair \xF1 \xDF \xFF \xA0"},
        // Every assigned byte from 0x80 to 0x9F: € ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ
        {"0x80 to 0x9F",
         "\xE2\x82\xAC\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6\xE2\x80\xA0\xE2\x80\xA1\xCB\x86"
         "\xE2\x80\xB0\xC5\xA0\xE2\x80\xB9\xC5\x92\xC5\xBD\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C"
         "\xE2\x80\x9D\xE2\x80\xA2\xE2\x80\x93\xE2\x80\x94\xCB\x9C\xE2\x84\xA2\xC5\xA1\xE2\x80\xBA"
         "\xC5\x93\xC5\xBE\xC5\xB8",
         "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99"
         "\x9A\x9B\x9C\x9E\x9F"},
        // ł ő č ğ ș ş ț đ ı Ł Ő Č Ğ Ș Ş Ț Đ İ
        {"nearest plain letter",
         "\xC5\x82\xC5\x91\xC4\x8D\xC4\x9F\xC8\x99\xC5\x9F\xC8\x9B\xC4\x91\xC4\xB1 "
         "\xC5\x81\xC5\x90\xC4\x8C\xC4\x9E\xC8\x98\xC5\x9E\xC8\x9A\xC4\x90\xC4\xB0",
         "locgsstdi LOCGSSTDI"},
        {"Lech Wałęsa", "Lech Wa\xC5\x82\xC4\x99sa", "Lech Walesa"},
        {"a pair of letters", "\xC4\xB2ssel \xC7\x86", "IJssel dz"},
        {"a letter of the code page is nearer", "\xC7\xBE\xC7\xBD", "\xD8\xE6"},
        {"dashes and blanks", "Jean\xE2\x80\x91Luc\xE2\x80\xAFX", "Jean-Luc X"},
        {"no letter near", "\xCE\xA9mega \xE6\x97\xA5 \xF0\x9F\x8F\x88", "?mega ? ?"},
        {"C1 control and U+FFFD", "\xC2\x81\xEF\xBF\xBD", "??"},
        {"typed decomposed", "E\xCC\x81" "clair S\xCC\x8C y\xCC\x88", "\xC9" "clair \x8A \xFF"},
        {"a mark the letter cannot take is left off", "o\xCC\x8B" "x\xCC\x81 \xCC\x81" "a", "ox a"},
        {"a 1252 byte is no UTF-8", "\xC9" "clair", "?clair"},
        {"overlong", "\xC0\xAF" "a", "??a"},
        {"surrogate", "\xED\xA0\x80" "a", "???a"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"cut short inside", "\xE2\x82" "A", "?A"},
        {"cut short at the end", "A\xF0\x9F\x8F", "A?"},
        {"stray continuation", "\x80" "A\xFF", "?A?"},
    };
    // Each case's label goes into the failure message, so a failing case is named even though many
    // cases share the same shape.
    for (const Case& c : cases)
        EXPECT_EQ(codepage::fromUtf8(c.in), c.out) << c.what;
}

// Bytes 0x80 to 0x9F map to characters outside Latin-1, so 0x80 comes out as three bytes. From
// 0xA0 up, a byte takes the code point of its own value and comes out as two bytes. The five bytes
// with no character each become U+FFFD.
TEST(CodePageTest, CodePageIntoUtf8)
{
    const Case cases[] = {
        {"plain", "Elks", "Elks"},
        {"0x80 and 0x9F", "\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},
        {"0xA0 on are Latin-1", "\xA0\xC9\xFF", "\xC2\xA0\xC3\x89\xC3\xBF"},
        {"unassigned bytes", "\x81\x8D\x8F\x90\x9D",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codepage::toUtf8(c.in), c.out) << c.what;
}

TEST(CodePageTest, EveryAssignedByteComesBackWhole)
{
    int unassigned = 0;
    // Starts at 1, so the zero byte is never checked. An assigned byte must survive both the
    // string round trip and the single-character toUnicode/toByte pair. An unassigned byte comes
    // back as '?', because toUtf8 gives it U+FFFD and fromUtf8 has no byte for that.
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, char(b));
        if (!codepage::isAssigned(static_cast<unsigned char>(b))) {
            ++unassigned;
            EXPECT_EQ(codepage::fromUtf8(codepage::toUtf8(byte)), "?") << b;
            continue;
        }
        EXPECT_EQ(codepage::fromUtf8(codepage::toUtf8(byte)), byte) << b;
        EXPECT_EQ(codepage::toByte(codepage::toUnicode(static_cast<unsigned char>(b))), b) << b;
    }
    // Only the five bytes listed in the toUtf8 test may be unassigned; one more or one fewer fails
    // here.
    EXPECT_EQ(unassigned, 5);
}

// fitField counts code-page bytes, one per character, so it cuts at exactly the limit; cutUtf8 may
// keep fewer bytes than the limit so that no character is split.
TEST(CodePageTest, CutsNeverSplitACharacter)
{
    // One byte a character: a field of 4 keeps three.
    EXPECT_EQ(codepage::fitField("\xC9" "clair", 4), "\xC9" "cl");
    EXPECT_EQ(codepage::fitField("Elks", 10), "Elks");
    EXPECT_EQ(codepage::fitField("Elks", 0), "");

    // A path kept as UTF-8 is cut before the character that does not fit.
    const std::string twice = "/\xC3\x89\xC3\x89";
    // twice is five bytes: '/' and then two 2-byte characters at offsets 1 and 3. A limit of 4
    // would end inside the second one, so 3 bytes are kept; a limit of 5 keeps everything.
    EXPECT_EQ(codepage::cutUtf8(twice, 4), "/\xC3\x89");
    EXPECT_EQ(codepage::cutUtf8(twice, 5), twice);
    // The four-byte character after '/' would need bytes 1 to 4, one past the limit, so it is
    // dropped whole.
    EXPECT_EQ(codepage::cutUtf8("/\xF0\x9F\x8F\x88", 4), "/");
    // Lone continuation bytes have no lead to belong to, so each counts as one and the cut falls
    // exactly at the limit.
    EXPECT_EQ(codepage::cutUtf8("\x89\x89\x89\x89\x89", 2), "\x89\x89");
}

TEST(CodePageTest, LetterCaseCoversTheWholeCodePage)
{
    EXPECT_EQ(std::string(1, codepage::toLower('\xC9')), "\xE9");
    // Upper-case bytes in both the 0x80–0x9F range and the 0xC0–0xDE range must lower, for example
    // 0x9F to 0xFF. 0xD7 and 0xDF have no partner and stay as they are, and 0xE9 is already lower
    // case.
    std::string upper = "ELKS \xC0\xDE\x8A\x8C\x8E\x9F \xD7\xDF\xE9";
    for (char& c : upper)
        c = codepage::toLower(c);
    EXPECT_EQ(upper, "elks \xE0\xFE\x9A\x9C\x9E\xFF \xD7\xDF\xE9");
}

} // namespace
