#pragma once

// The season dialog: the seasons whose player file lies in the league folder,
// with the NFL table's teams and weeks for each; answers the year chosen, or
// 0 for Cancel.

#include "dialogs/YearListDialog.h"

class Pro;

class TformOpenSeason : public YearListDialog {
    Q_OBJECT

public:
    TformOpenSeason(Pro& pro, QWidget* parent = nullptr);

    // Shows the dialog; the year chosen or 0.
    static int choose(Pro& pro, QWidget* parent);
};
