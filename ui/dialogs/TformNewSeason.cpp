#include "dialogs/TformNewSeason.h"

#include "league/Pro.h"
#include "league/SeasonOpening.h"

#include <QTreeWidget>

#include <algorithm>
#include <vector>

TformNewSeason::TformNewSeason(QWidget* parent)
    : YearListDialog(QStringLiteral("formNewSeason"), QStringLiteral("New Season"),
                     QStringLiteral("listYears"),
                     {QStringLiteral("Season"), QStringLiteral("# NFL Teams"), QStringLiteral("# Weeks"),
                      QStringLiteral("In This Folder")},
                     parent)
{
    // A table of its own: the open season's keeps its year.
    Pro pro;
    std::vector<int> held;
    for (const SeasonChoice& season : availableSeasons(pro))
        held.push_back(season.year);
    // The newest year first and offered, as a new season is most often this
    // year's. A year the folder holds stays in the list, greyed: choosing it
    // is refused with the reason.
    QTreeWidgetItem* offered = nullptr;
    for (int year = Pro::kLastYear; year > Pro::kFirstYear; --year) {
        pro.setYear(year);
        if (pro.year() != year)
            continue;
        const bool made = std::find(held.begin(), held.end(), year) != held.end();
        QTreeWidgetItem* row = addYear(year, {QString::number(pro.teams()), QString::number(pro.weeks()),
                                              made ? QStringLiteral("Already made") : QString()});
        if (made)
            for (int column = 0; column < list()->columnCount(); ++column)
                row->setForeground(column, list()->palette().brush(QPalette::Disabled, QPalette::Text));
        else if (!offered)
            offered = row;
    }
    if (QTreeWidgetItem* first = offered ? offered : list()->topLevelItem(0))
        list()->setCurrentItem(first);
    resize(400, 360);
}

int TformNewSeason::choose(QWidget* parent)
{
    TformNewSeason dialog(parent);
    return dialog.YearListDialog::choose();
}
