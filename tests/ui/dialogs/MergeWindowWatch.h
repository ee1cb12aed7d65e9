#pragma once

// What the merge's progress window showed while it worked: looked at on
// every turn of the event loop from construction until stop(). `each` may
// do more with the window on every look (try to close it, check a caption).

#include "dialogs/TformMergeStats.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QTimer>

#include <functional>

struct MergeWindowSeen {
    QString windowTitle;
    // Each phase once, in the order shown, and the player line at each look.
    QStringList phases;
    QStringList players;
    int lastValue = -1;
    int maximum = 0;
    // Whether the bar ever went back.
    bool backwards = false;
};

class MergeWindowWatch : public MergeWindowSeen {
public:
    explicit MergeWindowWatch(std::function<void(TformMergeStats& window)> each = {}) : m_each(std::move(each))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
    }
    void stop() { m_timer.stop(); }

private:
    void look()
    {
        auto* window = qobject_cast<TformMergeStats*>(QApplication::activeModalWidget());
        if (!window)
            return;
        windowTitle = window->windowTitle();
        const QString phase = window->findChild<QLabel*>("labelTitle")->text();
        if (phases.isEmpty() || phases.last() != phase)
            phases.append(phase);
        players.append(window->findChild<QLabel*>("labelPlayer")->text());
        auto* bar = window->findChild<QProgressBar*>("progressBar");
        backwards = backwards || bar->value() < lastValue;
        lastValue = bar->value();
        maximum = bar->maximum();
        if (m_each)
            m_each(*window);
    }

    std::function<void(TformMergeStats& window)> m_each;
    QTimer m_timer;
};
