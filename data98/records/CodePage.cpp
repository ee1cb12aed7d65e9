#include "records/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace codepage {

namespace {

// 0x80 to 0x9F, where the code page differs from Latin-1; 0 marks the bytes
// it leaves unassigned.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The nearest plain letter of each letter of Latin Extended-A (U+0100) and
// Latin Extended-B (U+0180 on): the letter with its marks taken off. '?' is
// a letter with no plain one near it; '*' is a letter the code page has, or
// one that kNearestTexts answers (a pair of letters, or a letter of the code
// page nearer than a plain one).
// clang-format off
constexpr std::string_view kNearestExtended =
    "AaAaAaCcCcCcCcDd" // U+0100
    "DdEeEeEeEeEeGgGg" // U+0110
    "GgGgHhHhIiIiIiIi" // U+0120
    "Ii**JjKkkLlLlLlL" // U+0130
    "lLlNnNnNn*NnOoOo" // U+0140
    "Oo**RrRrRrSsSsSs" // U+0150
    "**TtTtTtUuUuUuUu" // U+0160
    "UuUuWwYy*ZzZz**s" // U+0170
    "bBBb??OCcDDDd?EE" // U+0180
    "EF*G??IIKkl??NnO" // U+0190
    "Oo??PpR????tTtTU" // U+01A0
    "u?VYyZz?????????" // U+01B0
    "????*********AaI" // U+01C0
    "iOoUuUuUuUuUueAa" // U+01D0
    "Aa**GgGgKkOoOo??" // U+01E0
    "j***Gg??NnAa****" // U+01F0
    "AaAaEeEeIiIiOoOo" // U+0200
    "RrRrUuUuSsTt??Hh" // U+0210
    "Nd??ZzAaEeOoOoOo" // U+0220
    "OoYylntj??ACcLTs" // U+0230
    "z??BU?EeJjQqRrYy"; // U+0240
// clang-format on

constexpr char32_t kFirstExtended = 0x0100;

struct NearestText {
    char32_t c;
    const char* text;
};

// clang-format off
constexpr NearestText kNearestTexts[] = {
    {0x0132, "IJ"},   {0x0133, "ij"},   {0x0149, "'n"},   {0x01C4, "DZ"},   {0x01C5, "Dz"},   {0x01C6, "dz"},
    {0x01C7, "LJ"},   {0x01C8, "Lj"},   {0x01C9, "lj"},   {0x01CA, "NJ"},   {0x01CB, "Nj"},   {0x01CC, "nj"},
    {0x01E2, "\xC6"}, {0x01E3, "\xE6"}, {0x01F1, "DZ"},   {0x01F2, "Dz"},   {0x01F3, "dz"},   {0x01FC, "\xC6"},
    {0x01FD, "\xE6"}, {0x01FE, "\xD8"}, {0x01FF, "\xF8"},
    // Dashes and blanks from outside the block, as pasted from the web.
    {0x2010, "-"},    {0x2011, "-"},    {0x2012, "-"},    {0x2212, "-"},    {0x2002, " "},    {0x2003, " "},
    {0x2007, " "},    {0x2009, " "},    {0x200A, " "},    {0x202F, " "},
};
// clang-format on

constexpr char32_t kFirstCombining = 0x0300;
constexpr char32_t kLastCombining = 0x036F;

// The letters of the code page made of a plain letter and one mark, so that
// a letter typed decomposed ("E" and U+0301) is kept whole. The small
// letters at 0xE0 on mirror the capitals at 0xC0.
struct Composition {
    unsigned char byte;
    char base;
    char16_t mark;
};

constexpr Composition kCapitals[] = {
    {0xC0, 'A', 0x300}, {0xC1, 'A', 0x301}, {0xC2, 'A', 0x302}, {0xC3, 'A', 0x303}, {0xC4, 'A', 0x308},
    {0xC5, 'A', 0x30A}, {0xC7, 'C', 0x327}, {0xC8, 'E', 0x300}, {0xC9, 'E', 0x301}, {0xCA, 'E', 0x302},
    {0xCB, 'E', 0x308}, {0xCC, 'I', 0x300}, {0xCD, 'I', 0x301}, {0xCE, 'I', 0x302}, {0xCF, 'I', 0x308},
    {0xD1, 'N', 0x303}, {0xD2, 'O', 0x300}, {0xD3, 'O', 0x301}, {0xD4, 'O', 0x302}, {0xD5, 'O', 0x303},
    {0xD6, 'O', 0x308}, {0xD9, 'U', 0x300}, {0xDA, 'U', 0x301}, {0xDB, 'U', 0x302}, {0xDC, 'U', 0x308},
    {0xDD, 'Y', 0x301},
};

constexpr Composition kOthers[] = {
    {0x8A, 'S', 0x30C}, {0x9A, 's', 0x30C}, {0x8E, 'Z', 0x30C},
    {0x9E, 'z', 0x30C}, {0x9F, 'Y', 0x308}, {0xFF, 'y', 0x308},
};

int composed(char base, char32_t mark)
{
    for (const Composition& c : kCapitals) {
        if (c.mark != mark)
            continue;
        if (c.base == base)
            return c.byte;
        if (c.base - 'A' + 'a' == base)
            return c.byte + 0x20;
    }
    for (const Composition& c : kOthers)
        if (c.mark == mark && c.base == base)
            return c.byte;
    return -1;
}

// Appends the nearest text of a character the code page lacks.
void appendNearest(std::string& out, char32_t c)
{
    for (const NearestText& n : kNearestTexts)
        if (n.c == c) {
            out += n.text;
            return;
        }
    if (c >= kFirstExtended && c - kFirstExtended < kNearestExtended.size()) {
        const char letter = kNearestExtended[c - kFirstExtended];
        out += letter == '*' ? '?' : letter;
        return;
    }
    out += '?';
}

} // namespace

bool isAssigned(unsigned char byte)
{
    return byte < 0x80 || byte >= 0xA0 || kHighControls[byte - 0x80] != 0;
}

char32_t toUnicode(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    const char16_t c = kHighControls[byte - 0x80];
    return c != 0 ? c : kReplacement;
}

int toByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == c)
            return int(0x80 + i);
    return -1;
}

Utf8Step nextUtf8(std::string_view utf8, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80)
        return {lead, 1};
    // The second byte's range rules out overlong forms, surrogates and
    // anything past U+10FFFF.
    std::size_t needed = 0;
    char32_t c = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kMalformed, 1};
    }
    for (std::size_t i = 1; i <= needed; ++i) {
        if (pos + i >= utf8.size())
            return {kMalformed, i};
        const auto next = static_cast<unsigned char>(utf8[pos + i]);
        if (next < low || next > high)
            return {kMalformed, i};
        low = 0x80;
        high = 0xBF;
        c = (c << 6) | (next & 0x3F);
    }
    return {c, needed + 1};
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string fromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    // The plain letter just written, which a following mark may complete.
    char base = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Utf8Step step = nextUtf8(utf8, pos);
        pos += step.length;
        const char32_t c = step.c;
        if (c >= kFirstCombining && c <= kLastCombining) {
            // A mark the code page cannot put on the letter is left off, as
            // it is for a precomposed letter it lacks.
            if (base != 0)
                if (const int byte = composed(base, c); byte >= 0)
                    out.back() = char(byte);
            base = 0;
            continue;
        }
        base = 0;
        if (c == kMalformed) {
            out += '?';
        } else if (const int byte = toByte(c); byte >= 0) {
            out += char(byte);
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                base = char(c);
        } else {
            appendNearest(out, c);
        }
    }
    return out;
}

std::string toUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char byte : text)
        appendUtf8(out, toUnicode(static_cast<unsigned char>(byte)));
    return out;
}

std::string_view fitField(std::string_view text, std::size_t size)
{
    return text.substr(0, size == 0 ? 0 : std::min(text.size(), size - 1));
}

std::string_view cutUtf8(std::string_view utf8, std::size_t maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8;
    std::size_t cut = maxBytes;
    // Back over the continuation bytes of the character the cut falls in.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80 && maxBytes - cut < 3)
        --cut;
    if ((static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        cut = maxBytes; // no character starts near: not UTF-8, cut where asked
    return utf8.substr(0, cut);
}

char toLower(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return char(u + 0x20);
    switch (u) {
    case 0x8A: return char(0x9A); // Š
    case 0x8C: return char(0x9C); // Œ
    case 0x8E: return char(0x9E); // Ž
    case 0x9F: return char(0xFF); // Ÿ
    default: return c;
    }
}

} // namespace codepage
