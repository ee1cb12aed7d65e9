#include "dialogs/TformNewSeason.h"

#include "league/NewSeason.h"

#include <QTreeWidget>

TformNewSeason::TformNewSeason(QWidget* parent)
    : YearListDialog(QStringLiteral("formNewSeason"), QStringLiteral("New Season"),
                     QStringLiteral("listYears"),
                     {QStringLiteral("Season"), QStringLiteral("# NFL Teams"), QStringLiteral("# Weeks"),
                      QStringLiteral("In This Folder")},
                     parent)
{
    // The newest year first and offered, as a new season is most often this
    // year's. A year the folder holds stays in the list, greyed: choosing it
    // is refused with the reason.
    QTreeWidgetItem* offered = nullptr;
    for (const NewSeasonChoice& choice : newSeasonChoices()) {
        QTreeWidgetItem* row =
            addYear(choice.year, {QString::number(choice.teams), QString::number(choice.weeks),
                                  choice.made ? QStringLiteral("Already made") : QString()});
        if (choice.blocked)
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
