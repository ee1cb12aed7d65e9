#pragma once

// "Delete Report": the definitions that may be deleted, by name; OK removes
// the chosen one from the cache and the report file. Afterwards groupOut()
// names the report tree's group to refill, 0 when nothing was deleted.

#include <QDialog>

class QTreeWidget;
class Singleton;

class TformReportDelete : public QDialog {
    Q_OBJECT

public:
    explicit TformReportDelete(Singleton& registry, QWidget* parent = nullptr);

    int groupOut() const { return m_groupOut; }

private:
    void pressOk();

    Singleton& m_registry;
    QTreeWidget* m_listReport = nullptr;
    int m_groupOut = 0;
};
