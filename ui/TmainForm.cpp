#include "TmainForm.h"

#include "Singleton.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

TmainForm::TmainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("mainForm");
    setWindowTitle("Gridmark '98");
    m_homeFolder = QDir::currentPath();

    Singleton::instance();
    m_registryUp = true;

    buildMenus();
    buildStatusBar();
    resize(800, 600);
}

TmainForm::~TmainForm()
{
    // A window destroyed without being closed still hands everything back.
    shutdown();
}

void TmainForm::buildMenus()
{
    QMenu* menuFile = menuBar()->addMenu("&File");
    menuFile->setObjectName("menuFile");
    QAction* exit = menuFile->addAction("E&xit");
    exit->setObjectName("menuFileExit");
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void TmainForm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusBar");
    QFont bold = bar->font();
    bold.setBold(true);
    bar->setFont(bold);
    constexpr int kWidths[4] = {100, 130, 120, 50};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QString("statusPanel%1").arg(i));
        panel->setFont(bold);
        panel->setMinimumWidth(kWidths[i]);
        bar->addWidget(panel, i == 3 ? 1 : 0);
        m_statusPanels[std::size_t(i)] = panel;
    }
}

void TmainForm::closeEvent(QCloseEvent* event)
{
    shutdown();
    event->accept();
}

void TmainForm::shutdown()
{
    if (!m_registryUp)
        return;
    m_registryUp = false;
    Singleton::teardown();
}
