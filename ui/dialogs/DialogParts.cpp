/*
 * Fills a week box from the season's week count and the saved week, builds the digit mask and the
 * greatest length of a number box from its value range, and shows a RuleResult's message with an
 * icon matching its severity. Each function stands alone and keeps no state.
 */
#include "dialogs/DialogParts.h"

#include "AppMessage.h"
#include "CodePageText.h"
#include "ReportTreeView.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "records/Singleton.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace dialogparts {

namespace {

int digitsOf(int number)
{
    return int(QString::number(number).size());
}

} // namespace

int fillSeasonWeeks(QComboBox* box, Singleton& registry)
{
    for (int week = 1; week <= registry.pro().weeks(); ++week)
        box->addItem(QString::number(week));
    // Any saved index outside the box, including a negative one, falls back to index 0, which is
    // week 1.
    int selected = registry.preferences().value(Preferences::kSelectedWeek);
    if (selected < 0 || selected >= box->count())
        selected = 0;
    box->setCurrentIndex(selected);
    return selected;
}

QRegularExpression entryMask(int low, int high)
{
    // For low -50 and high 200: high has 3 digits, giving "[0-9]{0,3}", and low adds
    // "-[0-9]{0,2}|" in front. A range with no negative values takes no minus at all.
    QString pattern = QStringLiteral("[0-9]{0,%1}").arg(digitsOf(high));
    if (low < 0)
        pattern = QStringLiteral("-[0-9]{0,%1}|").arg(digitsOf(-low)) + pattern;
    return QRegularExpression(pattern);
}

int entryLength(int low, int high)
{
    // A minus takes one place: (-50, 200) gives max(3, 2+1) = 3, while (-1000, 5) gives max(1,
    // 4+1) = 5.
    return std::max(digitsOf(high), low < 0 ? digitsOf(-low) + 1 : 0);
}

QMessageBox::Icon messageIcon(RuleResult::Severity severity)
{
    return severity == RuleResult::Severity::Failure ? QMessageBox::Critical : QMessageBox::Information;
}

void showRuleMessage(QWidget* parent, const RuleResult& result)
{
    if (result.message.empty())
        return;
    showMessage(parent, messageIcon(result.severity), fromCodePage(result.message));
}

bool answered(QWidget* parent, const RuleResult& result)
{
    if (result.ok())
        return true;
    showRuleMessage(parent, result);
    // A result that is not ok shows its message first; whether it still counts as done is then up
    // to carriedOut.
    return result.carriedOut();
}

QLabel* confirmationLine(QWidget* parent, const char* name)
{
    auto* line = new QLabel(parent);
    line->setObjectName(QLatin1String(name));
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return line;
}

QIcon reportKindIcon(int image)
{
    switch (image) {
    case 0: return ReportTreeView::imageIcon(ReportTree::kFirstPlayerImage);
    case 1: return ReportTreeView::imageIcon(ReportTree::kLeafImage);
    case 2: return ReportTreeView::imageIcon(ReportTree::kFolderImage);
    default: return {};
    }
}

} // namespace dialogparts
