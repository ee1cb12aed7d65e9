#pragma once

// The merge's progress window ("Merging Kelvane Statistics"): one or more
// weekly statistics files merged into the open season, in the order of their
// weeks, under one progress bar over all their records. The same window shows
// other files merged through the statistics merge (the public weekly files):
// then a function of the caller's merges each file, in the order chosen, and
// each file has an equal share of the bar. Above the bar the
// phase the merge is in and the player it is at. The window has no buttons
// and cannot be closed while it works; it repaints between slices of records
// but takes no input. It closes itself when the last file is merged; what it
// refused and what failed is left in its outcome for the main window to show.

#include "rules/StatsMerge.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class Singleton;

class TformMergeStats : public QDialog {
    Q_OBJECT

public:
    // What merging one file did.
    struct FileResult {
        bool merged = false;
        int playersCreated = 0;
        // "FILE: ..." when the file was merged.
        QString summary;
        // Why the file was refused, what could not be written.
        QStringList problems;
        // What the user may want to look through afterwards (warnings).
        QStringList notes;
        // The last week (from 1) whose figures the file corrected; 0 when
        // it corrected none.
        int correctedWeek = 0;
    };
    // Merges one file (a path in the local encoding), telling its progress
    // as it goes; each file gets an equal share of the bar.
    using FileMerge = std::function<FileResult(const std::string& path, const StatsMergeCallback& progress)>;

    // The weekly statistics files of the 1998 layout.
    TformMergeStats(Singleton& registry, const QStringList& files, QWidget* parent = nullptr);
    // Files merged by `merge`, under the title given.
    TformMergeStats(Singleton& registry, const QStringList& files, const QString& title, FileMerge merge,
                    QWidget* parent = nullptr);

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
        // The notes of the merged files.
        QStringList notes;
        // The last week (from 1) a file corrected, to be shown; 0 for none.
        int correctedWeek = 0;
    };

    // What a merge's corrections add to its file's answer: the week to
    // show, or the note that the weeks merged again came back the same.
    static void takeCorrections(const std::string& path, const corrections::Correction& correction,
                                FileResult& answer);
    const Outcome& outcome() const { return m_outcome; }

signals:
    // A file is in: the main window's counts may follow it while the next
    // one merges.
    void fileMerged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // The steps of the bar each file of a FileMerge gets.
    static constexpr int kFileShare = 1000;
    void mergeAll();
    FileResult mergeKelvane(const std::string& path, const StatsMergeCallback& progress) const;

    Singleton& m_registry;
    QStringList m_files;
    FileMerge m_merge;
    bool m_busy = false;
    Outcome m_outcome;
    QLabel* m_labelTitle = nullptr;
    QLabel* m_labelPlayer = nullptr;
    QProgressBar* m_progressBar = nullptr;
};
