#include "CodePageText.h"

#include "records/CodePage.h"

QString fromCodePage(std::string_view text)
{
    QString out;
    out.reserve(qsizetype(text.size()));
    // Every character of the code page lies in the Basic Multilingual Plane.
    for (const char byte : text)
        out += QChar(char16_t(codepage::toUnicode(static_cast<unsigned char>(byte))));
    return out;
}

std::string toCodePage(const QString& text)
{
    return codepage::fromUtf8(text.toStdString());
}
