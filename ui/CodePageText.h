#pragma once

// The window's side of the code page: a control shows and takes QStrings,
// the league keeps its texts in the record files' code page. Every dialog
// fills its boxes with fromCodePage and hands what was typed to the rules
// through toCodePage, so the window converts exactly as the command line.

#include <QString>

#include <string>
#include <string_view>

// A record text (a name, a rule's message) as the window shows it.
QString fromCodePage(std::string_view text);
// What the user typed as the record files keep it: a character the code
// page lacks becomes its nearest plain letter, or '?'.
std::string toCodePage(const QString& text);
