#pragma once

// Pieces the league dialogs share: the week box every weekly dialog opens on
// the selected week, the masks of their number boxes, how a rule's answer is
// shown, and the line that confirms what was done.

#include "rules/RuleResult.h"

#include <QIcon>
#include <QMessageBox>
#include <QRegularExpression>

class QComboBox;
class QLabel;
class QWidget;
class Singleton;

namespace dialogparts {

// Weeks 1 to the season's last into the box, the selected week (preference
// 8001) chosen, or week 1 when it is outside the season. Answers the index.
int fillSeasonWeeks(QComboBox* box, Singleton& registry);

// What a number box takes for values from low to high: as many digits as the
// highest value has, or a minus and as many as the lowest has. A value that
// fits the mask but not the range is the rules' to refuse.
QRegularExpression entryMask(int low, int high);
int entryLength(int low, int high);

// The icon a rule's message takes: information for a refusal, which tells
// the user why a request was not carried out; the error icon for a failure.
QMessageBox::Icon messageIcon(RuleResult::Severity severity);
// The rule's message, when it has one, with its icon.
void showRuleMessage(QWidget* parent, const RuleResult& result);
// The same for an operation's answer: true when the operation was carried
// out (the message shown when there was one).
bool answered(QWidget* parent, const RuleResult& result);

// A line on a page that says what its last action did ("Franchise "X"
// created."): empty until then, selectable so it can be copied.
QLabel* confirmationLine(QWidget* parent, const char* name);

// The image of a report list entry (0 player report, 1 franchise report,
// 2 report pack; none otherwise) as the report tree draws such reports.
QIcon reportKindIcon(int image);

} // namespace dialogparts
