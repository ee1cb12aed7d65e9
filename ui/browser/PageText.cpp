#include "browser/PageText.h"

#include "CodePageText.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>
#include <string_view>

namespace {

QString codePageText(const QByteArray& bytes)
{
    return fromCodePage(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// The character set a page names in a <meta> near its top, where a browser
// looks for it; empty when it names none.
QByteArray metaCharset(const QByteArray& bytes)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(<meta\b[^>]*?\bcharset\s*=\s*["']?\s*([\w.:+-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(bytes.left(1024)));
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

// The names browsers take for Windows-1252, ISO-8859-1 and ASCII among them.
bool namesCodePage(const QByteArray& charset)
{
    static const QList<QByteArray> names = {
        "windows-1252", "cp1252",         "x-cp1252",        "iso-8859-1",  "iso8859-1",
        "iso88591",     "iso_8859-1",     "iso_8859-1:1987", "iso-ir-100",  "latin1",
        "l1",           "cp819",          "ibm819",          "csisolatin1", "us-ascii",
        "ascii",        "ansi_x3.4-1968",
    };
    return names.contains(charset);
}

} // namespace

// A page that declares its character set (a byte order mark, a <meta>
// charset) is read so. One that declares none is the program's own, written
// in the record files' code page, unless it reads as UTF-8 throughout: an
// exported page or one from elsewhere is UTF-8, while a text in the code page
// is no valid UTF-8 once it holds a letter past ASCII. A page that breaks its
// own declaration is read as undeclared.
QString decodeLocalPage(const QByteArray& bytes, bool html)
{
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    const QByteArray declared = html && !bom ? metaCharset(bytes) : QByteArray();
    if (namesCodePage(declared))
        return codePageText(bytes);
    if (bom || !declared.isEmpty()) {
        QStringDecoder decoder = bom ? QStringDecoder(*bom) : QStringDecoder::decoderForHtml(bytes);
        if (decoder.isValid()) {
            QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? codePageText(bytes) : text;
}
