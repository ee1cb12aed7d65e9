/*
 * Keeps a window-modal progress window and the wait cursor up for as long as the object lives;
 * step moves the bar, and destruction restores the cursor and resets the window.
 */
#include "BusyWindow.h"

#include <QApplication>

BusyWindow::BusyWindow(QWidget* parent, const QString& name, const QString& title, const QString& label,
                       int minimumWidth)
    : m_dialog(label, QString(), 0, 0, parent)
{
    m_dialog.setObjectName(name);
    m_dialog.setWindowTitle(title);
    m_dialog.setCancelButton(nullptr);
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(0);
    m_dialog.setMinimumWidth(minimumWidth);
    m_dialog.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Events other than user input are handled here and in step, so the window paints before the
    // work holds the thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyWindow::~BusyWindow()
{
    QApplication::restoreOverrideCursor();
    m_dialog.reset();
}

void BusyWindow::step(int done, int total, const QString& label)
{
    m_dialog.setMaximum(total);
    m_dialog.setValue(done);
    m_dialog.setLabelText(label);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
