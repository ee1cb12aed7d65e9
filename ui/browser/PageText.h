#pragma once

// Reading a page file of this computer as the browser shows it: its
// character set (a byte-order mark, a <meta> charset, else the program's own
// code page unless the bytes read as UTF-8 throughout).

#include <QByteArray>
#include <QString>

QString decodeLocalPage(const QByteArray& bytes, bool html);
