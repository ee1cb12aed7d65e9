#pragma once

// Publish Site's question: the weeks whose report pages to write. One week
// (the week box's, to begin with), a run of weeks, the season totals, or
// every week one by one and then the season totals; the folder the pages go
// to is named. Writing them is the window's part.

#include "reports/ReportPublish.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;

class TformPublishSite : public QDialog {
    Q_OBJECT

public:
    // `shownWeek` is the week box's index: a week, or `weeks` for all.
    TformPublishSite(int weeks, int shownWeek, const QString& folder, QWidget* parent = nullptr);

    // The ranges of the weeks chosen.
    std::vector<PublishRange> ranges() const;
    // Whether each page's CSV files are to be written beside it.
    bool withCsv() const;

private:
    QComboBox* weekBox(const char* name, int selected, QRadioButton* choice);

    int m_weeks = 0;
    QRadioButton* m_radioOneWeek = nullptr;
    QRadioButton* m_radioWeekRun = nullptr;
    QRadioButton* m_radioSeasonTotals = nullptr;
    QRadioButton* m_radioEveryWeek = nullptr;
    QComboBox* m_comboWeek = nullptr;
    QComboBox* m_comboFirst = nullptr;
    QComboBox* m_comboLast = nullptr;
    QCheckBox* m_checkCsv = nullptr;
};
