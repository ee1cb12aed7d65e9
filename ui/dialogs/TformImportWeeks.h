#pragma once

// The weekly import's question: which of the weeks the chosen files hold to
// take. Each week is a box in a list, those not imported yet checked; a week
// imported before is taken again only when checked (a correction). Import is
// offered while at least one week is checked.

#include "publicdata/StatsWeeks.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class TformImportWeeks : public QDialog {
    Q_OBJECT

public:
    explicit TformImportWeeks(const StatsWeeksOffer& offer, QWidget* parent = nullptr);

    // The weeks checked.
    StatsWeeks taken() const;

private:
    void checkAll(bool checked);
    void followChecks();

    QListWidget* m_listWeeks = nullptr;
    QPushButton* m_btnImport = nullptr;
};
