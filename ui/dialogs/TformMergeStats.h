#pragma once

// The merge's progress window ("Merging Kelvane Statistics"): one or more
// weekly statistics files merged into the open season, in the order of their
// weeks, under one progress bar over all their records. Above the bar the
// phase the merge is in and the player it is at. The window has no buttons
// and cannot be closed while it works; it repaints between slices of records
// but takes no input. It closes itself when the last file is merged; what it
// refused and what failed is left in its outcome for the main window to show.

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class Singleton;

class TformMergeStats : public QDialog {
    Q_OBJECT

public:
    TformMergeStats(Singleton& registry, const QStringList& files, QWidget* parent = nullptr);

    // Shows the window and merges; answers QDialog::Accepted when at least
    // one file was merged.
    int exec() override;

    // What the files did, for the main window afterwards.
    struct Outcome {
        int filesMerged = 0;
        int playersCreated = 0;
        // The files refused (another season, unreadable) and the writes that
        // failed, in the order they arose.
        QStringList problems;
        // One "FILE: N records merged, ..." line per merged file.
        QStringList summaries;
    };
    const Outcome& outcome() const { return m_outcome; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void mergeAll();

    Singleton& m_registry;
    QStringList m_files;
    bool m_busy = false;
    Outcome m_outcome;
    QLabel* m_labelTitle = nullptr;
    QLabel* m_labelPlayer = nullptr;
    QProgressBar* m_progressBar = nullptr;
};
