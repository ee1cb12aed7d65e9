#pragma once

// The new season dialog: every year of the NFL table a season can be made
// for, with its teams and weeks, and which of them the league folder holds
// already; answers the year chosen, or 0 for Cancel. Making the season is
// the window's part.

#include "dialogs/YearListDialog.h"

class TformNewSeason : public YearListDialog {
    Q_OBJECT

public:
    explicit TformNewSeason(QWidget* parent = nullptr);

    // Shows the dialog; the year chosen or 0.
    static int choose(QWidget* parent);
};
