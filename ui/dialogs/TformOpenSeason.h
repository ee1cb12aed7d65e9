#pragma once

// The season dialog: the seasons whose player file lies in the league folder,
// with the NFL table's teams and weeks for each; answers the year chosen, or
// 0 for Cancel.

#include <QDialog>

class Pro;
class QTreeWidget;

class TformOpenSeason : public QDialog {
    Q_OBJECT

public:
    TformOpenSeason(Pro& pro, QWidget* parent = nullptr);

    int chosenYear() const { return m_year; }

    // Shows the dialog; the year chosen or 0.
    static int choose(Pro& pro, QWidget* parent);

public slots:
    void accept() override;

private:
    QTreeWidget* m_list = nullptr;
    int m_year = 0;
};
