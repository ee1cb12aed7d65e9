/*
 * Builds the Publish Site question from the week count, the week box's index and the target
 * folder. It offers four exclusive radio lines, three week combo boxes that each check their own
 * line when the user picks from them, and a CSV check box. Nothing is written here. After exec()
 * the caller reads ranges(), which turns the checked line and the combo indexes into publishing
 * ranges through publishRanges, and withCsv().
 */
#include "dialogs/TformPublishSite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TformPublishSite::TformPublishSite(int weeks, int shownWeek, const QString& folder, QWidget* parent)
    : QDialog(parent), m_weeks(weeks)
{
    setObjectName(QStringLiteral("formPublishSite"));
    setWindowTitle(QStringLiteral("Publish Site"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* intro = new QLabel(
        QStringLiteral("Every report page of the weeks chosen is written, then the site map that links "
                       "them, in the folder"),
        this);
    intro->setObjectName(QStringLiteral("labelIntro"));
    intro->setWordWrap(true);
    auto* where = new QLabel(folder, this);
    where->setObjectName(QStringLiteral("labelFolder"));
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = where->font();
    bold.setBold(true);
    where->setFont(bold);

    m_radioOneWeek = new QRadioButton(QStringLiteral("&One week:"), this);
    m_radioOneWeek->setObjectName(QStringLiteral("radioOneWeek"));
    m_radioWeekRun = new QRadioButton(QStringLiteral("Weeks &from"), this);
    m_radioWeekRun->setObjectName(QStringLiteral("radioWeekRun"));
    m_radioSeasonTotals = new QRadioButton(QStringLiteral("&Season totals (all weeks together)"), this);
    m_radioSeasonTotals->setObjectName(QStringLiteral("radioSeasonTotals"));
    m_radioEveryWeek =
        new QRadioButton(QStringLiteral("&Every week one by one, then the season totals"), this);
    m_radioEveryWeek->setObjectName(QStringLiteral("radioEveryWeek"));

    // An index equal to weeks (the "all" entry) or out of range means no single week was shown.
    // With 17 weeks and shownWeek 17, oneWeek is false: the One week box starts on week 1, the run
    // spans weeks 1 to 17, and Season totals is checked.
    const bool oneWeek = shownWeek >= 0 && shownWeek < weeks;
    const int week = oneWeek ? shownWeek : 0;
    m_comboWeek = weekBox("comboWeek", week, m_radioOneWeek);
    m_comboFirst = weekBox("comboFirst", 0, m_radioWeekRun);
    // When a single week was shown, the run ends at that week, so switching to Weeks from covers
    // week 1 up to it.
    m_comboLast = weekBox("comboLast", oneWeek ? week : weeks - 1, m_radioWeekRun);
    auto* to = new QLabel(QStringLiteral("&to"), this);
    to->setObjectName(QStringLiteral("labelTo"));
    to->setBuddy(m_comboLast);
    (oneWeek ? m_radioOneWeek : m_radioSeasonTotals)->setChecked(true);

    auto* grid = new QGridLayout;
    grid->addWidget(m_radioOneWeek, 0, 0);
    grid->addWidget(m_comboWeek, 0, 1);
    grid->addWidget(m_radioWeekRun, 1, 0);
    grid->addWidget(m_comboFirst, 1, 1);
    grid->addWidget(to, 1, 2);
    grid->addWidget(m_comboLast, 1, 3);
    // The two full-width lines span five columns so that column 4, the only stretching one, keeps
    // the week boxes packed at the left.
    grid->addWidget(m_radioSeasonTotals, 2, 0, 1, 5);
    grid->addWidget(m_radioEveryWeek, 3, 0, 1, 5);
    grid->setColumnStretch(4, 1);

    m_checkCsv = new QCheckBox(QStringLiteral("Also write &CSV files"), this);
    m_checkCsv->setObjectName(QStringLiteral("checkCsv"));
    m_checkCsv->setToolTip(
        QStringLiteral("Each table of each page as a CSV file beside the page, for a spreadsheet"));

    auto* publish = new QPushButton(QStringLiteral("&Publish"), this);
    publish->setObjectName(QStringLiteral("btnPublish"));
    publish->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(publish, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    // Publish and Cancel are given the box's accept and reject roles, so they end exec() with
    // Accepted or Rejected.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(where);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(m_checkCsv);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

// A week box chooses its line when it is changed.
QComboBox* TformPublishSite::weekBox(const char* name, int selected, QRadioButton* choice)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    // Items are week numbers counted from 1 while indexes count from 0, so index i stands for week
    // i+1, and `selected` is such an index.
    for (int week = 1; week <= m_weeks; ++week)
        box->addItem(QString::number(week));
    box->setCurrentIndex(selected);
    // activated fires only on a user's pick, not on the setCurrentIndex above, so building the
    // boxes does not change which line the constructor checked.
    connect(box, &QComboBox::activated, choice, [choice] { choice->setChecked(true); });
    return box;
}

std::vector<PublishRange> TformPublishSite::ranges() const
{
    // Every week is what remains when none of the other three lines is checked, which is the case
    // when its own radio is the checked one.
    PublishWeeks which = PublishWeeks::kEveryWeek;
    if (m_radioOneWeek->isChecked())
        which = PublishWeeks::kOneWeek;
    else if (m_radioWeekRun->isChecked())
        which = PublishWeeks::kWeekRun;
    else if (m_radioSeasonTotals->isChecked())
        which = PublishWeeks::kSeasonTotals;
    const bool run = which == PublishWeeks::kWeekRun;
    // For a run the first index comes from comboFirst and otherwise from comboWeek; comboLast's
    // index is passed for every choice, and the week count bounds them.
    return publishRanges(which, run ? m_comboFirst->currentIndex() : m_comboWeek->currentIndex(),
                         m_comboLast->currentIndex(), m_weeks);
}

bool TformPublishSite::withCsv() const
{
    return m_checkCsv->isChecked();
}
