#pragma once

// Answers the weekly import's weeks question whenever it comes up, from
// construction until stop(): `change` may check or uncheck weeks, then
// Import is pressed, or Cancel when `cancel` is set or no week is left
// checked. What the question offered is kept, one line a week: "[x] Week 2"
// or "[ ] Week 1 (imported)".

#include "dialogs/TformImportWeeks.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

class ImportWeeksAnswer {
public:
    explicit ImportWeeksAnswer(std::function<void(TformImportWeeks& question)> change = {},
                               bool cancel = false)
        : m_change(std::move(change)), m_cancel(cancel)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
    }
    void stop() { m_timer.stop(); }

    static QListWidget* weeksOf(TformImportWeeks& question)
    {
        return question.findChild<QListWidget*>(QStringLiteral("listWeeks"));
    }

    int asked = 0;
    QString title;
    QStringList offered;

private:
    void look()
    {
        auto* question = qobject_cast<TformImportWeeks*>(QApplication::activeModalWidget());
        if (!question)
            return;
        ++asked;
        title = question->windowTitle();
        offered.clear();
        const QListWidget* weeks = weeksOf(*question);
        for (int row = 0; row < weeks->count(); ++row)
            offered.append((weeks->item(row)->checkState() == Qt::Checked ? QStringLiteral("[x] ")
                                                                          : QStringLiteral("[ ] ")) +
                           weeks->item(row)->text());
        if (m_change)
            m_change(*question);
        auto* import = question->findChild<QPushButton*>(QStringLiteral("btnImport"));
        if (m_cancel || !import->isEnabled())
            QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        else
            QTest::mouseClick(import, Qt::LeftButton);
    }

    std::function<void(TformImportWeeks& question)> m_change;
    bool m_cancel = false;
    QTimer m_timer;
};
