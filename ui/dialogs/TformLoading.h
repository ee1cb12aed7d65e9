#pragma once

// The loading dialog: while a season opens it shows which database is being
// read, and the loading errors as they come. It runs the shared season
// opening of data98, whose steps follow each other at once; the dialog
// repaints between them.

#include "league/SeasonOpening.h"

#include <QDialog>

class QLabel;
class Singleton;

class TformLoading : public QDialog {
    Q_OBJECT

public:
    explicit TformLoading(QWidget* parent = nullptr);

    // Opens the season. The dialog appears with the first loading step (a
    // season whose schedule cannot be opened never shows it) and closes when
    // the loading is over. Each loading error is shown with the caption
    // "Ravivudiv Error" before the dialog closes; the open failure that may
    // follow is left in the result for the window to show.
    SeasonOpenResult run(Singleton& registry, int year);
    // Whether the loading steps ran (they do not when the schedule failed or
    // the year opens nothing).
    bool ran() const { return m_ran; }

    static constexpr const char* kErrorCaption = "Ravivudiv Error";

private:
    void showStatus(const QString& status);

    QLabel* m_status = nullptr;
    bool m_ran = false;
};
