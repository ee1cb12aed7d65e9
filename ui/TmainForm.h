#pragma once

// The commissioner's home window. Building it takes the shared objects from
// the registry (which creates them on this first use); closing it tears the
// registry down, which saves the sticky settings and writes the leak report.

#include <QMainWindow>
#include <QString>

#include <array>

class QLabel;

class TmainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TmainForm(QWidget* parent = nullptr);
    ~TmainForm() override;

    // The current folder when the window was built; data files are found
    // there by bare name.
    const QString& homeFolder() const { return m_homeFolder; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildStatusBar();
    void shutdown();

    QString m_homeFolder;
    std::array<QLabel*, 4> m_statusPanels{};
    bool m_registryUp = false;
};
