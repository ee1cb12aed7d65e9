#pragma once

// The window shown while the program works on something the user waits for
// (an import, the publishing of the site): window-modal with no Cancel, so
// the main window takes no input meanwhile, and the wait cursor. With no
// steps the bar only says that the program works; with steps it moves.

#include <QProgressDialog>
#include <QString>

class BusyWindow {
public:
    // `name` is the window's object name, for tests to find it.
    BusyWindow(QWidget* parent, const QString& name, const QString& title, const QString& label,
               int minimumWidth);
    ~BusyWindow();

    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

    // Moves the bar to `done` of `total` under the label given, and lets the
    // window repaint.
    void step(int done, int total, const QString& label);

private:
    QProgressDialog m_dialog;
};
