#pragma once

// "Generate Schedule": the round-robin generator run over every division and
// then the franchises without one, with a bar that moves a step per division.
// The window starts the work as soon as it is up, paints each step, and takes
// no input until it is done; then the bar goes, the status says so with how
// many games and byes each week holds, and "&Ok" appears. A note about
// franchises the generator had to leave out, and a schedule the disk would
// not take, are shown before the Ok. The window is wide enough for its title.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class Singleton;

class TformGenerateSchedule : public QDialog {
    Q_OBJECT

public:
    explicit TformGenerateSchedule(Singleton& registry, QWidget* parent = nullptr);

    // Shows the window and generates once it is painted.
    int exec() override;

    // The work itself, for a window already shown. Answers whether the
    // schedule was written.
    bool generate();
    bool finished() const { return m_finished; }

protected:
    void reject() override;

private:
    // How wide the window must be for the title bar to show its whole title.
    int titleWidth() const;

    Singleton& m_registry;
    bool m_busy = false;
    bool m_finished = false;
    QLabel* m_labelStatus = nullptr;
    QLabel* m_labelSummary = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_btnOk = nullptr;
};
