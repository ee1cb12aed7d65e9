/*
 * Lists every season availableSeasons finds for the Pro, one row per year with its NFL teams and
 * weeks, and lets the base dialog's choose answer the year picked, or 0.
 */
#include "dialogs/TformOpenSeason.h"

#include "league/SeasonOpening.h"

#include <QTreeWidget>

TformOpenSeason::TformOpenSeason(Pro& pro, QWidget* parent)
    : YearListDialog(QStringLiteral("formOpenSeason"), QStringLiteral("Open Season"), QStringLiteral("listSeasons"),
                     {QStringLiteral("Season"), QStringLiteral("# NFL Teams"), QStringLiteral("# Weeks")}, parent)
{
    for (const SeasonChoice& season : availableSeasons(pro))
        addYear(season.year, {QString::number(season.nflTeams), QString::number(season.weeks)});
    // With no seasons there is no row, and no item is made current.
    if (QTreeWidgetItem* first = list()->topLevelItem(0))
        list()->setCurrentItem(first);
    resize(320, 240);
}

int TformOpenSeason::choose(Pro& pro, QWidget* parent)
{
    TformOpenSeason dialog(pro, parent);
    return dialog.YearListDialog::choose();
}
