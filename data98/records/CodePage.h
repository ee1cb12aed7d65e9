#pragma once

// The league's texts are kept as the 1998 record files keep them, in the
// Windows-1252 code page: one byte a character. Everything around the
// program speaks Unicode (UTF-8 on the command line, in file names and in
// public data files, QString in the window). These are the crossings, so
// that every edge converts the same way.
//
// Into the code page, a character it lacks becomes its nearest plain letter
// where it has one (a Latin letter with its marks taken off: l for ł, o for
// ő) and '?' otherwise; a malformed UTF-8 sequence becomes one '?'. Out of
// the code page, the five bytes it leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become U+FFFD, so that no control character reaches a terminal or a
// file name; they come back as '?'.

#include <cstddef>
#include <string>
#include <string_view>

namespace codepage {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMalformed = 0xFFFFFFFF;

// The character a byte stands for; kReplacement for an unassigned byte.
char32_t toUnicode(unsigned char byte);
bool isAssigned(unsigned char byte);
// The byte of a character the code page has; -1 when it has none.
int toByte(char32_t c);

// One step through UTF-8: the character at `pos` and how many bytes it
// takes. A malformed sequence gives kMalformed and the length of its longest
// well-begun part (at least 1), so that what follows is read afresh.
struct Utf8Step {
    char32_t c;
    std::size_t length;
};
Utf8Step nextUtf8(std::string_view utf8, std::size_t pos);
void appendUtf8(std::string& out, char32_t c);

std::string fromUtf8(std::string_view utf8);
std::string toUtf8(std::string_view text);

// What a zero-terminated field of `size` bytes keeps of a text: at most
// size - 1 characters. One byte a character, so the cut never splits one.
std::string_view fitField(std::string_view text, std::size_t size);

// At most `maxBytes` of a UTF-8 text (a path kept as the system gave it),
// cut before a character that would not fit whole.
std::string_view cutUtf8(std::string_view utf8, std::size_t maxBytes);

// Letter case over the whole code page, not only A to Z.
char toLower(char c);

} // namespace codepage
