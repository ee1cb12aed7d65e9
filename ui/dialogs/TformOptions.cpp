/*
 * Builds the four-page preferences dialog, fills it from the stored preferences, and on OK hands
 * what the boxes show to OptionsRules::store. The constructor builds every page first, then fills
 * the report, schedule and franchise boxes through fill, then records the open season (year,
 * weeks, franchises) in m_season before fillStandings, which needs it to offer playoff teams and
 * weeks. choice and standingsChoice read the boxes back. accept gives store both the standings as
 * first shown, kept in m_standingsShown, and the standings read now. The mode shows every page or
 * a single one; exec refuses a mode outside the known range.
 */
#include "dialogs/TformOptions.h"

#include "dialogs/DialogParts.h"

#include "AppMessage.h"
#include "league/MapFactory.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "records/Singleton.h"
#include "records/Sticky.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// One colour of the report: the label text, the object names of its panel and button, the button
// caption with its accelerator, and the title of the colour chooser.
struct ColourRow {
    const char* label;
    const char* panel;
    const char* button;
    const char* caption;
    const char* chooserTitle;
};

// The order is header, body, totals; index i here is also the index into m_colours and
// m_colourPanels, which fill and choice fill and read as 0, 1 and 2 in that same order.
const ColourRow kColourRows[3] = {
    {"Report Header:", "panelHeaderColor", "btnReportHeaderColor", "Hea&der Color...", "Report Header Color"},
    {"Report Body:", "panelBodyColor", "btnReportBodyColor", "B&ody Color...", "Report Body Color"},
    {"Report Totals:", "panelTotalsColor", "btnReportTotalsColor", "&Totals Color...", "Report Totals Color"},
};

struct PositionBox {
    const char* name;
    const char* label;
};

// Index i here is also the index into m_positionLimits, m_positionLabels and
// OptionsChoice::mostPerPosition, so the order of the seven boxes must match the order of the
// stored limits.
const PositionBox kPositionBoxes[7] = {
    {"comboQB", "QB's"}, {"comboRB", "RB's"},   {"comboWR", "WR's"},   {"comboTE", "TE's"},
    {"comboPK", "PK's"}, {"comboDEF", "DEF's"}, {"comboSPE", "SPE's"},
};

// The preferences keep colours as Windows does, red in the lowest byte.
QColor colourOf(int value)
{
    // For example 0x336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int valueOf(const QColor& colour)
{
    // The inverse of colourOf; the alpha of the colour is dropped.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QLabel* label(const QString& text, QWidget* parent, QWidget* buddy = nullptr)
{
    // A buddy lets the accelerator marked with & in the text move the focus to that widget.
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

} // namespace

// m_validMode is false for a mode outside kAllPages to kFranchisePageOnly; the dialog is still
// built in full, and only exec refuses it.
TformOptions::TformOptions(Singleton& registry, int mode, QWidget* parent)
    : QDialog(parent), m_registry(registry), m_mode(mode),
      m_validMode(mode >= kAllPages && mode <= kFranchisePageOnly)
{
    setObjectName(QStringLiteral("formOptions"));
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pageOptions"));
    // The page constants of OptionsRules are used below as tab indices (setCurrentIndex, the loop
    // to kPageCount), so the pages have to be added in the order those constants name.
    m_pages->addTab(buildReportsPage(), QStringLiteral("Reports"));
    m_pages->addTab(buildSchedulePage(), QStringLiteral("Schedule"));
    m_pages->addTab(buildFranchisePage(), QStringLiteral("Franchise"));
    m_pages->addTab(buildStandingsPage(), QStringLiteral("Standings"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // OK goes to this class's accept, which may keep the dialog open; Cancel closes with nothing
    // stored.
    connect(ok, &QPushButton::clicked, this, &TformOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    // The dialog takes the size its content needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Needs the pages built above, as fill writes straight into their boxes.
    fill(OptionsRules::load(m_registry.preferences()));

    m_season.year = m_registry.pro().year();
    m_season.weeks = m_registry.pro().weeks();
    const TeamList* teams = m_registry.cache().teams();
    // With no teams cached the season counts 0 franchises, and the playoff team items are made
    // from that.
    m_season.franchises = teams ? int(teams->size()) : 0;
    // Receives the text to show when loadStandings answers nonzero.
    std::string unreadable;
    // Opened for one other page, the dialog has no business with the file.
    if (OptionsRules::loadStandings(m_registry.preferences(), m_season, m_standingsShown, unreadable) != 0 &&
        m_mode == kAllPages)
        showMessage(this, dialogparts::messageIcon(RuleResult::Severity::Failure),
                    QString::fromStdString(unreadable));
    fillStandings(m_standingsShown);
    // The boxes may show a little less than the record holds (a week past the
    // season); what they show is what OK compares with.
    m_standingsShown = standingsChoice();

    // A single-page mode opens on its own page; every other mode opens on the page remembered in
    // Sticky, which firstPage turns into a page to show.
    switch (m_mode) {
    case kReportsPageOnly: m_pages->setCurrentIndex(OptionsRules::kReportsPage); break;
    case kSchedulePageOnly: m_pages->setCurrentIndex(OptionsRules::kSchedulePage); break;
    case kFranchisePageOnly: m_pages->setCurrentIndex(OptionsRules::kFranchisePage); break;
    default:
        m_pages->setCurrentIndex(OptionsRules::firstPage(m_registry.sticky().value(Sticky::kOptionsPage)));
        break;
    }
    // The tab widget turns pages on Ctrl+Tab only when the key reaches it, and
    // a list box with the focus takes the key for its own search; shortcuts
    // turn them from wherever the focus is.
    auto* nextPage = new QShortcut(this);
    nextPage->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    connect(nextPage, &QShortcut::activated, this, [this] { turnPage(1); });
    auto* previousPage = new QShortcut(this);
    // Both Backtab and Tab are bound with Ctrl+Shift, as Qt may deliver Shift+Tab as Key_Backtab.
    previousPage->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                           QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    connect(previousPage, &QShortcut::activated, this, [this] { turnPage(-1); });

    // One page alone: the others are neither shown nor reached with Ctrl+Tab.
    if (m_mode != kAllPages && m_validMode)
        for (int page = 0; page < OptionsRules::kPageCount; ++page) {
            // With only the current tab visible and enabled, turnPage finds no other page and
            // stays where it is. An invalid mode keeps every tab, but exec never shows the dialog
            // then.
            m_pages->setTabVisible(page, page == m_pages->currentIndex());
            m_pages->setTabEnabled(page, page == m_pages->currentIndex());
        }
}

// Steps round the tabs in the direction given, skipping hidden or disabled ones, for at most count
// - 1 tries so it never comes back to the page it started on. Adding count keeps the sum from
// going below zero: with 4 pages, page 0 and step -1, (0 - 1 + 4) % 4 = 3.
void TformOptions::turnPage(int step)
{
    const int count = m_pages->count();
    for (int page = m_pages->currentIndex(), tried = 1; tried < count; ++tried) {
        page = (page + step + count) % count;
        if (m_pages->isTabEnabled(page) && m_pages->isTabVisible(page)) {
            m_pages->setCurrentIndex(page);
            return;
        }
    }
}

// --- Building ---------------------------------------------------------------

QComboBox* TformOptions::numberBox(const char* name, int first, int last, QWidget* parent)
{
    // Each item carries its number as data, so readers take currentData rather than the position.
    // For first 0 the index equals the number, which fill relies on when it sets an index straight
    // from a stored value.
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (int n = first; n <= last; ++n)
        box->addItem(QString::number(n), n);
    return box;
}

QWidget* TformOptions::buildReportsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabReports"));

    auto* looks = new QGroupBox(QStringLiteral(" How the report looks "), page);
    m_comboBorder = new QComboBox(looks);
    m_comboBorder->setObjectName(QStringLiteral("comboBorder"));
    // "No Border" at index 0 and widths 1 to kMostBorder after it make each index equal to its
    // width; fill sets the index straight from borderWidth.
    m_comboBorder->addItem(QStringLiteral("No Border"), 0);
    for (int width = 1; width <= OptionsRules::kMostBorder; ++width)
        m_comboBorder->addItem(QString::number(width), width);
    m_editBackground = new QLineEdit(looks);
    m_editBackground->setObjectName(QStringLiteral("editBackground"));
    m_editBackground->setMinimumWidth(260);
    auto* browse = new QPushButton(QStringLiteral("Brow&se..."), looks);
    browse->setObjectName(QStringLiteral("btnSelectBackground"));
    connect(browse, &QPushButton::clicked, this, &TformOptions::chooseBackground);
    m_checkReportColors = new QCheckBox(QStringLiteral("Add color to reports..."), looks);
    m_checkReportColors->setObjectName(QStringLiteral("checkReportColors"));

    auto* looksGrid = new QGridLayout(looks);
    looksGrid->addWidget(label(QStringLiteral("&Width of report borders:"), looks, m_comboBorder), 0, 0);
    looksGrid->addWidget(m_comboBorder, 0, 1, Qt::AlignLeft);
    looksGrid->addWidget(label(QStringLiteral("&Background Image:"), looks, m_editBackground), 1, 0);
    auto* backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(m_editBackground, 1);
    backgroundRow->addWidget(browse);
    looksGrid->addLayout(backgroundRow, 1, 1);
    looksGrid->addWidget(m_checkReportColors, 2, 0, 1, 2);

    auto* colours = new QGridLayout;
    colours->setContentsMargins(20, 0, 0, 0);
    // Builds one panel and one button per ColourRow; the lambda captures i so that each button
    // opens the chooser for its own colour.
    for (int i = 0; i < 3; ++i) {
        const ColourRow& row = kColourRows[i];
        auto* panel = new QFrame(looks);
        panel->setObjectName(QLatin1String(row.panel));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedSize(64, 20);
        // Without this the Window colour showColour sets in the palette would not be painted.
        panel->setAutoFillBackground(true);
        m_colourPanels[std::size_t(i)] = panel;
        auto* button = new QPushButton(QLatin1String(row.caption), looks);
        button->setObjectName(QLatin1String(row.button));
        connect(button, &QPushButton::clicked, this, [this, i] { chooseColour(i); });
        colours->addWidget(label(QLatin1String(row.label), looks), i, 0);
        colours->addWidget(panel, i, 1);
        colours->addWidget(button, i, 2);
    }
    // The empty fourth column takes the spare width, so the label, panel and button stay packed on
    // the left.
    colours->setColumnStretch(3, 1);
    looksGrid->addLayout(colours, 3, 0, 1, 2);

    auto* content = new QGroupBox(QStringLiteral(" Changes to the report content "), page);
    m_checkZeroPointPlayers =
        new QCheckBox(QStringLiteral("Only include players with points in all \"Player Reports\""), content);
    m_checkZeroPointPlayers->setObjectName(QStringLiteral("checkZeroPointPlayers"));
    m_comboNumTopPlayers = new QComboBox(content);
    m_comboNumTopPlayers->setObjectName(QStringLiteral("comboNumTopPlayers"));
    // Each item carries its count as data; fill looks the stored count up with findData, not by
    // position.
    for (const int count : OptionsRules::kTopPlayerItems)
        m_comboNumTopPlayers->addItem(QString::number(count), count);
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(label(QStringLiteral("Output the"), content));
    topRow->addWidget(m_comboNumTopPlayers);
    topRow->addWidget(label(QStringLiteral("&highest scoring players in all the \"Top Players\" reports"),
                            content, m_comboNumTopPlayers));
    topRow->addStretch(1);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(m_checkZeroPointPlayers);
    contentLayout->addLayout(topRow);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(looks);
    layout->addWidget(content);
    layout->addStretch(1);
    return page;
}

QWidget* TformOptions::buildSchedulePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabSchedule"));
    m_checkByeIsVictory = new QCheckBox(QStringLiteral("Count a &BYE in the schedule as a victory"), page);
    m_checkByeIsVictory->setObjectName(QStringLiteral("checkByeIsVictory"));
    m_checkManyGamesPerWeek =
        new QCheckBox(QStringLiteral("&Allow teams to play more than 1 game a week"), page);
    m_checkManyGamesPerWeek->setObjectName(QStringLiteral("checkManyGamesPerWeek"));
    // Starts at 0, so the index equals the number of weeks, which fill uses when it sets the index
    // from playoffWeeks.
    m_comboScheduleEmptyWeeks =
        numberBox("comboScheduleEmptyWeeks", 0, OptionsRules::kMostPlayoffWeeks, page);

    auto* weeksRow = new QHBoxLayout;
    weeksRow->addWidget(
        label(QStringLiteral("When &generating a schedule leave the last"), page, m_comboScheduleEmptyWeeks));
    weeksRow->addWidget(m_comboScheduleEmptyWeeks);
    weeksRow->addWidget(label(QStringLiteral("weeks empty for the playoffs"), page));
    weeksRow->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_checkByeIsVictory);
    layout->addWidget(m_checkManyGamesPerWeek);
    layout->addLayout(weeksRow);
    layout->addStretch(1);
    return page;
}

QWidget* TformOptions::buildFranchisePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabFranchise"));
    auto* drafting = new QGroupBox(QStringLiteral(" Options for Drafting Players "), page);
    m_checkMultiDraft =
        new QCheckBox(QStringLiteral("&Allow players to be drafted on more than one franchise"), drafting);
    m_checkMultiDraft->setObjectName(QStringLiteral("checkMultiDraft"));
    m_checkRestrictDraft = new QCheckBox(
        QStringLiteral("I want to &restrict my rosters by making sure I don't draft more than:"), drafting);
    m_checkRestrictDraft->setObjectName(QStringLiteral("checkRestrictDraft"));

    auto* limits = new QGridLayout;
    limits->setContentsMargins(20, 0, 0, 0);
    for (std::size_t i = 0; i < std::size(kPositionBoxes); ++i) {
        // Starts at 0, so index equals limit, as fill sets the index from mostPerPosition
        // directly.
        QComboBox* box = numberBox(kPositionBoxes[i].name, 0, OptionsRules::kMostPerPosition, drafting);
        m_positionLimits[i] = box;
        m_positionLabels[i] = label(QLatin1String(kPositionBoxes[i].label), drafting, box);
        // Four positions to a row, each taking a box column and a label column; DEF at i = 5 goes
        // to row 1, column (5 % 4) * 2 = 2.
        const int column = int(i % 4) * 2;
        const int row = int(i / 4);
        limits->addWidget(box, row, column);
        limits->addWidget(m_positionLabels[i], row, column + 1);
    }
    // The empty column after the four pairs takes the spare width.
    limits->setColumnStretch(8, 1);
    // Greys or enables the limits as the restriction is ticked or cleared.
    connect(m_checkRestrictDraft, &QCheckBox::toggled, this, &TformOptions::offerLimits);

    auto* draftingLayout = new QVBoxLayout(drafting);
    draftingLayout->addWidget(m_checkMultiDraft);
    draftingLayout->addWidget(m_checkRestrictDraft);
    draftingLayout->addLayout(limits);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(drafting);
    layout->addStretch(1);
    return page;
}

QWidget* TformOptions::buildStandingsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabStandings"));
    // The no-season line and the standings boxes both sit on the page; fillStandings shows the
    // line and greys the boxes when no season is open.
    m_labelNoSeason = label(QString::fromStdString(OptionsRules::noSeasonLine()), page);
    m_labelNoSeason->setObjectName(QStringLiteral("labelNoSeason"));
    m_standingsBoxes = new QWidget(page);

    auto* ties = new QGroupBox(QStringLiteral(" Settling ties in the standings "), m_standingsBoxes);
    m_listTieBreakers = new QListWidget(ties);
    m_listTieBreakers->setObjectName(QStringLiteral("listTieBreakers"));
    // One current row at a time, which is the row moveTieBreaker moves.
    m_listTieBreakers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_btnTieBreakerUp = new QPushButton(QStringLiteral("Move &Up"), ties);
    m_btnTieBreakerUp->setObjectName(QStringLiteral("btnTieBreakerUp"));
    m_btnTieBreakerDown = new QPushButton(QStringLiteral("Move &Down"), ties);
    m_btnTieBreakerDown->setObjectName(QStringLiteral("btnTieBreakerDown"));
    connect(m_btnTieBreakerUp, &QPushButton::clicked, this, [this] { moveTieBreaker(-1); });
    connect(m_btnTieBreakerDown, &QPushButton::clicked, this, [this] { moveTieBreaker(1); });
    auto* lastLine = label(QString::fromStdString(OptionsRules::lastTieBreakerLine()), ties);
    lastLine->setObjectName(QStringLiteral("labelLastTieBreaker"));

    auto* moves = new QVBoxLayout;
    moves->addWidget(m_btnTieBreakerUp);
    moves->addWidget(m_btnTieBreakerDown);
    moves->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_listTieBreakers, 1);
    listRow->addLayout(moves);
    auto* tiesLayout = new QVBoxLayout(ties);
    tiesLayout->addWidget(
        label(QStringLiteral("Tie-&breakers, ticked ones in this order:"), ties, m_listTieBreakers));
    tiesLayout->addLayout(listRow);
    tiesLayout->addWidget(lastLine);

    auto* against = new QGroupBox(QStringLiteral(" Points against "), m_standingsBoxes);
    m_radioFewerPointsAgainst = new QRadioButton(QStringLiteral("&Fewer is better"), against);
    m_radioFewerPointsAgainst->setObjectName(QStringLiteral("radioFewerPointsAgainst"));
    m_radioMorePointsAgainst = new QRadioButton(QStringLiteral("&More is better"), against);
    m_radioMorePointsAgainst->setObjectName(QStringLiteral("radioMorePointsAgainst"));
    auto* againstLayout = new QHBoxLayout(against);
    againstLayout->addWidget(m_radioFewerPointsAgainst);
    againstLayout->addWidget(m_radioMorePointsAgainst);
    againstLayout->addStretch(1);

    m_checkMedianGame =
        new QCheckBox(QStringLiteral("Play a game against each week's m&edian score"), m_standingsBoxes);
    m_checkMedianGame->setObjectName(QStringLiteral("checkMedianGame"));

    auto* playoffs = new QGroupBox(QStringLiteral(" Playoff format "), m_standingsBoxes);
    m_comboPlayoffTeams = new QComboBox(playoffs);
    m_comboPlayoffTeams->setObjectName(QStringLiteral("comboPlayoffTeams"));
    m_comboPlayoffByes = new QComboBox(playoffs);
    m_comboPlayoffByes->setObjectName(QStringLiteral("comboPlayoffByes"));
    m_comboFirstPlayoffWeek = new QComboBox(playoffs);
    m_comboFirstPlayoffWeek->setObjectName(QStringLiteral("comboFirstPlayoffWeek"));
    m_comboRoundWeeks = numberBox("comboRoundWeeks", 1, 2, playoffs);
    m_checkDivisionWinnersFirst = new QCheckBox(QStringLiteral("Seed di&vision winners first"), playoffs);
    m_checkDivisionWinnersFirst->setObjectName(QStringLiteral("checkDivisionWinnersFirst"));
    m_checkConsolation = new QCheckBox(QStringLiteral("&Consolation bracket for the other teams"), playoffs);
    m_checkConsolation->setObjectName(QStringLiteral("checkConsolation"));
    // A new team count rebuilds the bye items and greys or enables the other playoff boxes.
    connect(m_comboPlayoffTeams, &QComboBox::currentIndexChanged, this, &TformOptions::offerPlayoffs);

    auto* byesLabel = label(QStringLiteral("B&yes:"), playoffs, m_comboPlayoffByes);
    auto* weekLabel = label(QStringLiteral("First playoff &week:"), playoffs, m_comboFirstPlayoffWeek);
    auto* roundLabel = label(QStringLiteral("Weeks per &round:"), playoffs, m_comboRoundWeeks);
    // The boxes and labels that mean something only when teams make the playoffs; offerPlayoffs
    // disables them all when the team count is 0.
    m_playoffParts = {m_comboPlayoffByes, byesLabel,  m_comboFirstPlayoffWeek,     weekLabel,
                      m_comboRoundWeeks,  roundLabel, m_checkDivisionWinnersFirst, m_checkConsolation};
    auto* playoffGrid = new QGridLayout(playoffs);
    playoffGrid->addWidget(label(QStringLiteral("Playoff &teams:"), playoffs, m_comboPlayoffTeams), 0, 0);
    playoffGrid->addWidget(m_comboPlayoffTeams, 0, 1);
    playoffGrid->addWidget(byesLabel, 0, 2);
    playoffGrid->addWidget(m_comboPlayoffByes, 0, 3);
    playoffGrid->addWidget(weekLabel, 1, 0);
    playoffGrid->addWidget(m_comboFirstPlayoffWeek, 1, 1);
    playoffGrid->addWidget(roundLabel, 1, 2);
    playoffGrid->addWidget(m_comboRoundWeeks, 1, 3);
    playoffGrid->addWidget(m_checkDivisionWinnersFirst, 2, 0, 1, 4);
    playoffGrid->addWidget(m_checkConsolation, 3, 0, 1, 4);
    playoffGrid->setColumnStretch(4, 1);

    auto* boxesLayout = new QVBoxLayout(m_standingsBoxes);
    boxesLayout->setContentsMargins(0, 0, 0, 0);
    boxesLayout->addWidget(ties);
    boxesLayout->addWidget(against);
    boxesLayout->addWidget(m_checkMedianGame);
    boxesLayout->addWidget(playoffs);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_labelNoSeason);
    layout->addWidget(m_standingsBoxes);
    layout->addStretch(1);
    return page;
}

// --- Filling and reading the boxes -------------------------------------------

void TformOptions::fill(const OptionsChoice& c)
{
    // Relies on each border index equalling its width.
    m_comboBorder->setCurrentIndex(c.borderWidth);
    m_editBackground->setText(QFile::decodeName(QByteArray::fromStdString(c.backgroundImage)));
    m_checkReportColors->setChecked(c.reportColours);
    // Kept as stored values in the order of kColourRows; the panels show them and choice reads
    // them back unchanged unless a chooser changes one.
    m_colours = {c.headerColour, c.bodyColour, c.totalsColour};
    for (int i = 0; i < 3; ++i)
        showColour(i);
    m_checkZeroPointPlayers->setChecked(c.onlyPlayersWithPoints);
    m_comboNumTopPlayers->setCurrentIndex(m_comboNumTopPlayers->findData(c.topPlayerCount));
    m_checkByeIsVictory->setChecked(c.byeIsVictory);
    m_checkManyGamesPerWeek->setChecked(c.manyGamesPerWeek);
    m_comboScheduleEmptyWeeks->setCurrentIndex(c.playoffWeeks);
    m_checkMultiDraft->setChecked(c.multiDraft);
    m_checkRestrictDraft->setChecked(c.restrictDraft);
    // Called directly, as setChecked emits toggled only when the state changes, and the limits
    // must follow the stored flag even when the box was already in that state.
    offerLimits(c.restrictDraft);
    for (std::size_t i = 0; i < m_positionLimits.size(); ++i)
        m_positionLimits[i]->setCurrentIndex(c.mostPerPosition[i]);
}

OptionsChoice TformOptions::choice() const
{
    OptionsChoice c;
    c.borderWidth = m_comboBorder->currentData().toInt();
    // Encoded in the local file encoding, the same one fill decodes with, so a path survives the
    // round trip.
    c.backgroundImage = QFile::encodeName(m_editBackground->text()).toStdString();
    c.reportColours = m_checkReportColors->isChecked();
    c.headerColour = m_colours[0];
    c.bodyColour = m_colours[1];
    c.totalsColour = m_colours[2];
    c.onlyPlayersWithPoints = m_checkZeroPointPlayers->isChecked();
    c.topPlayerCount = m_comboNumTopPlayers->currentData().toInt();
    c.byeIsVictory = m_checkByeIsVictory->isChecked();
    c.manyGamesPerWeek = m_checkManyGamesPerWeek->isChecked();
    c.playoffWeeks = m_comboScheduleEmptyWeeks->currentData().toInt();
    c.multiDraft = m_checkMultiDraft->isChecked();
    c.restrictDraft = m_checkRestrictDraft->isChecked();
    for (std::size_t i = 0; i < m_positionLimits.size(); ++i)
        c.mostPerPosition[i] = m_positionLimits[i]->currentData().toInt();
    return c;
}

void TformOptions::fillStandings(const StandingsChoice& c)
{
    // Without a season the page has nothing to show; its boxes stay, greyed,
    // so the page looks the same and OK leaves the settings alone.
    m_labelNoSeason->setVisible(m_season.year == 0);
    m_standingsBoxes->setEnabled(m_season.year != 0);

    // Rebuilt from scratch each time; every item keeps its step in UserRole, so standingsChoice
    // recovers the steps in whatever order the user moved them.
    m_listTieBreakers->clear();
    for (const StandingsChoice::TieBreaker& t : c.tieBreakers) {
        auto* item =
            new QListWidgetItem(QString::fromStdString(OptionsRules::stepName(t.step)), m_listTieBreakers);
        item->setData(Qt::UserRole, int(t.step));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(t.inChain ? Qt::Checked : Qt::Unchecked);
    }
    // The first row is made current so the Move buttons act at once.
    m_listTieBreakers->setCurrentRow(0);
    // Fixed to show every row with no scroll bar: with rows 18 pixels high, 6 rows and a frame of
    // 1, the height is 18 * 6 + 2 = 110.
    m_listTieBreakers->setFixedHeight(m_listTieBreakers->sizeHintForRow(0) * m_listTieBreakers->count() +
                                      2 * m_listTieBreakers->frameWidth());
    m_radioFewerPointsAgainst->setChecked(!c.morePointsAgainst);
    m_radioMorePointsAgainst->setChecked(c.morePointsAgainst);
    m_checkMedianGame->setChecked(c.median);

    // Keeps offerPlayoffs from running on each clear and add while the other playoff boxes still
    // hold their old items; it is called once below, after they are filled.
    const QSignalBlocker quiet(m_comboPlayoffTeams);
    m_comboPlayoffTeams->clear();
    // The team items depend on the franchises and on the stored count; 0 is shown as "None".
    for (const int teams : OptionsRules::playoffTeamItems(m_season.franchises, c.playoffs.teams))
        m_comboPlayoffTeams->addItem(teams == 0 ? QStringLiteral("None") : QString::number(teams), teams);
    // When the stored value is not among the items, findData answers -1 and the first item is
    // taken instead.
    m_comboPlayoffTeams->setCurrentIndex(std::max(0, m_comboPlayoffTeams->findData(c.playoffs.teams)));
    m_comboFirstPlayoffWeek->clear();
    for (const int week : OptionsRules::firstPlayoffWeekItems(m_season.weeks))
        m_comboFirstPlayoffWeek->addItem(QString::number(week), week);
    m_comboFirstPlayoffWeek->setCurrentIndex(
        std::max(0, m_comboFirstPlayoffWeek->findData(c.playoffs.firstWeek)));
    m_comboRoundWeeks->setCurrentIndex(std::max(0, m_comboRoundWeeks->findData(c.playoffs.roundWeeks)));
    m_checkDivisionWinnersFirst->setChecked(c.playoffs.divisionWinnersFirst);
    m_checkConsolation->setChecked(c.playoffs.consolation);
    // Must come before the byes are chosen: it clears the bye box and refills it for the team
    // count now current, which would wipe a choice made earlier.
    offerPlayoffs();
    m_comboPlayoffByes->setCurrentIndex(std::max(0, m_comboPlayoffByes->findData(c.playoffs.byes)));
}

// The order of the list is the order of the chain; a ticked row is in the chain, an unticked one
// is kept in its place but left out.
StandingsChoice TformOptions::standingsChoice() const
{
    StandingsChoice c;
    for (int row = 0; row < m_listTieBreakers->count(); ++row) {
        const QListWidgetItem* item = m_listTieBreakers->item(row);
        c.tieBreakers.push_back(
            {standings::Step(item->data(Qt::UserRole).toInt()), item->checkState() == Qt::Checked});
    }
    c.morePointsAgainst = m_radioMorePointsAgainst->isChecked();
    c.median = m_checkMedianGame->isChecked();
    c.playoffs.teams = m_comboPlayoffTeams->currentData().toInt();
    c.playoffs.byes = m_comboPlayoffByes->currentData().toInt();
    c.playoffs.firstWeek = m_comboFirstPlayoffWeek->currentData().toInt();
    c.playoffs.roundWeeks = m_comboRoundWeeks->currentData().toInt();
    c.playoffs.divisionWinnersFirst = m_checkDivisionWinnersFirst->isChecked();
    c.playoffs.consolation = m_checkConsolation->isChecked();
    return c;
}

void TformOptions::offerPlayoffs()
{
    // Both read before the bye box is cleared, as clearing empties its data.
    const int teams = m_comboPlayoffTeams->currentData().toInt();
    const int byes = m_comboPlayoffByes->currentData().toInt();
    m_comboPlayoffByes->clear();
    for (const int item : OptionsRules::playoffByeItems(teams))
        m_comboPlayoffByes->addItem(QString::number(item), item);
    // Keeps the byes chosen when the new team count still offers them, else the first item: byes
    // of 2 with items that lack 2 end on index 0.
    m_comboPlayoffByes->setCurrentIndex(std::max(0, m_comboPlayoffByes->findData(byes)));
    for (QWidget* part : m_playoffParts)
        part->setEnabled(teams != 0);
}

// Does nothing with no current row or when the move would pass either end: row 0 with step -1
// gives -1 and returns.
void TformOptions::moveTieBreaker(int step)
{
    const int row = m_listTieBreakers->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= m_listTieBreakers->count())
        return;
    // The item is taken out and put back, so its check mark and its step in UserRole go with it.
    QListWidgetItem* item = m_listTieBreakers->takeItem(row);
    m_listTieBreakers->insertItem(to, item);
    m_listTieBreakers->setCurrentRow(to);
}

// The limits mean something only while drafting is restricted.
void TformOptions::offerLimits(bool restricted)
{
    for (std::size_t i = 0; i < m_positionLimits.size(); ++i) {
        m_positionLimits[i]->setEnabled(restricted);
        m_positionLabels[i]->setEnabled(restricted);
    }
}

// Paints the panel with the stored colour of the same index.
void TformOptions::showColour(int panel)
{
    QFrame* frame = m_colourPanels[std::size_t(panel)];
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colourOf(m_colours[std::size_t(panel)]));
    frame->setPalette(palette);
}

// --- Choosers ---------------------------------------------------------------

void TformOptions::chooseColour(int panel)
{
    // Opens on the colour already chosen; Cancel or an invalid colour leaves it unchanged.
    QColorDialog dialog(colourOf(m_colours[std::size_t(panel)]), this);
    dialog.setObjectName(QStringLiteral("dialogColor"));
    dialog.setWindowTitle(QLatin1String(kColourRows[panel].chooserTitle));
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return;
    m_colours[std::size_t(panel)] = valueOf(dialog.selectedColor());
    showColour(panel);
}

void TformOptions::chooseBackground()
{
    // Start where the image shown lies, when it still does.
    const QFileInfo shown(m_editBackground->text());
    // The empty check is needed because QFileInfo of an empty path lies in the working folder,
    // which would always exist; an empty folder leaves the start to the file dialog.
    const QString folder = !m_editBackground->text().isEmpty() && shown.absoluteDir().exists()
                               ? shown.absolutePath()
                               : QString();
    QFileDialog dialog(this, QStringLiteral("Report Background Image"), folder);
    dialog.setObjectName(QStringLiteral("openBackground"));
    dialog.setNameFilters({QStringLiteral("JPEG (*.jpg)"), QStringLiteral("GIF 87a/89a (*.gif)")});
    // Only an existing file can be picked.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("JPG"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Only the edit box changes; the path is stored when OK succeeds.
    m_editBackground->setText(dialog.selectedFiles().first());
}

// --- Closing ----------------------------------------------------------------

int TformOptions::exec()
{
    // An invalid mode shows the message and answers Rejected without the dialog ever appearing.
    if (!m_validMode) {
        showMessage(this, QMessageBox::Critical, QStringLiteral("CRITICAL - Invalid constuctor used."));
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TformOptions::accept()
{
    // Store gets the season together with the standings as first shown and as now read.
    const RuleResult result = OptionsRules::store(m_registry.preferences(), choice(), m_season,
                                                  m_standingsShown, standingsChoice());
    // A refusal shows its message and keeps the dialog open so the user may change the boxes or
    // cancel.
    if (!result.ok()) {
        showMessage(this, dialogparts::messageIcon(result.severity), QString::fromStdString(result.message));
        return;
    }
    // Only the full dialog remembers its page, so opening a single page never replaces the page
    // remembered for next time.
    if (m_mode == kAllPages)
        m_registry.sticky().setNumber(Sticky::kOptionsPage, m_pages->currentIndex());
    QDialog::accept();
}
