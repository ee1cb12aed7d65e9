#pragma once

// What every dialog test starts from: the sample league (or nothing, for a
// test that makes its own season) in a folder of its own, made the current
// folder as the program runs in its league folder, and every message box
// answered with OK and kept for the test to read. Undone (registry torn down,
// folder removed) when it goes.

#include "AppMessage.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"
#include "sample/SampleLeague.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class SampleFolder {
public:
    // Call from the test's init(); QVERIFY there stops the test.
    bool make()
    {
        if (!makeEmpty())
            return false;
        const SampleLeagueResult sample = createSampleLeague(home().toStdString());
        if (!sample.created) {
            qWarning("%s", sample.message.c_str());
            return false;
        }
        return true;
    }

    // The same without the sample: for a test that makes its own season.
    bool makeEmpty()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            return false;
        m_previous = QDir::currentPath();
        QDir::setCurrent(home());
        messages.clear();
        shown.clear();
        setAppMessageHandler([this](QWidget*, const AppMessage& message) {
            messages.append(message.text);
            shown.append(message);
            return QMessageBox::Ok;
        });
        return true;
    }

    // Call from cleanup(), once the windows are gone.
    void remove()
    {
        if (Singleton::exists())
            Singleton::teardown();
        setAppMessageHandler(nullptr);
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
        m_dir.reset();
    }

    // The sample's season opened in the registry, as the main window opens it.
    static Singleton& openSeason()
    {
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        if (!openThisSeason(registry, 1998).opened)
            qWarning("the sample season did not open");
        return registry;
    }

    QString home() const { return QDir(m_dir->path()).canonicalPath(); }

    // The texts of the messages shown, in order, and the messages whole
    // (icon, buttons, details).
    QStringList messages;
    QList<AppMessage> shown;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
};
