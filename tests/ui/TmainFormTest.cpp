// The main window, driven offscreen: what a user sees when it opens, and what
// it leaves behind when it closes.

#include "MyMemory.h"
#include "Singleton.h"
#include "TmainForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

class TmainFormTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }

    void cleanup() { QDir::setCurrent(m_previous); }

    void opensWithTitleMenuAndStatusBar()
    {
        TmainForm form;
        form.show();
        QCOMPARE(form.windowTitle(), QString("Gridmark '98"));
        QCOMPARE(form.homeFolder(), QDir(m_dir.path()).canonicalPath());
        QVERIFY(Singleton::exists());

        auto* menuFile = form.findChild<QMenu*>("menuFile");
        QVERIFY(menuFile);
        QCOMPARE(menuFile->title(), QString("&File"));
        auto* exit = form.findChild<QAction*>("menuFileExit");
        QVERIFY(exit);
        QCOMPARE(exit->text(), QString("E&xit"));

        QStatusBar* bar = form.statusBar();
        QCOMPARE(bar->objectName(), QString("statusBar"));
        QVERIFY(bar->font().bold());
        for (int i = 0; i < 4; ++i)
            QVERIFY(form.findChild<QLabel*>(QString("statusPanel%1").arg(i)));
        form.close();
    }

    void exitTearsDownAndLogsNoLeak()
    {
        {
            TmainForm form;
            form.show();
            QVERIFY(QFile::exists("sticky.db"));
            form.findChild<QAction*>("menuFileExit")->trigger();
            QVERIFY(!Singleton::exists());
            QVERIFY(MyMemory::global() == nullptr);
        }
        QFile log("mem_log.txt");
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        const QByteArray text = log.readAll();
        QVERIFY2(text.endsWith(" NONE: All allocated memory was properly cleaned up!!!\n"), text.right(300).constData());
        // The counters show what the run built: the text ring's 256 buffers among them.
        QVERIFY(text.contains("StrBuf              | 1\n"));
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

QTEST_MAIN(TmainFormTest)
#include "TmainFormTest.moc"
