/*
 * Edits one player's statistics for one week: the team combo fills the player list, the chosen
 * player and week select the record, and four tab pages of boxes show and take its values, one box
 * per statistic field code. Each box is registered under its field code together with the page it
 * sits on. loadSelected fills only the codes the rules return and remembers their text, and
 * storeFields writes those codes back only when one of them differs. Every change of team, player
 * or week, and every way of closing, first stores the open record; when the rules refuse it, the
 * earlier choice is put back with its signals blocked and the refused box gets the focus. The
 * chosen team and player are saved in the sticky settings and the week in the preferences, so the
 * next opening starts there.
 */
#include "dialogs/TformEnterPlayerStats.h"

#include "CodePageText.h"
#include "ReportTreeView.h"
#include "dialogs/DialogParts.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "rules/RosterRules.h"
#include "rules/StatsEntry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each list item carries its player's id under this role; rowOf and selectedId read it back.
constexpr int kIdRole = Qt::UserRole;
// Each touchdown or field-goal line has this many boxes, one for each yardage band, numbered from
// 1.
constexpr int kTouchdownBoxes = 8;

// The report tree's player images are the position groups QB, RB, WR, TE, K,
// D, ST from image 4 on; the list shows the same ones, units with their group.
constexpr int kFirstPlayerImage = 4;

// For example, position group 0 gives image 4 and group 2 gives image 6.
int imageOf(int position)
{
    return kFirstPlayerImage + RosterRules::positionGroup(position);
}

QLabel* heading(const QString& text, QWidget* parent)
{
    // Headings are bottom-aligned so they sit on the boxes below them, including the two-line
    // conversion heading.
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return label;
}

QString tdName(const char* stem, int number)
{
    // For example, "editPassTD" and 3 give "editPassTD3", the object name of the third pass
    // touchdown box.
    return QLatin1String(stem) + QString::number(number);
}

} // namespace

TformEnterPlayerStats::TformEnterPlayerStats(Singleton& registry, QWidget* parent)
    : QDialog(parent), m_registry(registry)
{
    setObjectName(QStringLiteral("formEnterPlayerStats"));
    setWindowTitle(QStringLiteral("Enter Player Statistics"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Left: the NFL team and its players.
    auto* playersBox = new QGroupBox(QStringLiteral("Select Player To Modify"), this);
    // Each item's data is the team index, not its row, so findData and teamIndexOf map between the
    // two.
    m_comboTeam = new QComboBox(playersBox);
    m_comboTeam->setObjectName(QStringLiteral("comboTeam"));
    m_comboTeam->setMaxVisibleItems(20);
    m_listPlayers = new QListWidget(playersBox);
    m_listPlayers->setObjectName(QStringLiteral("listPlayers"));
    m_listPlayers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listPlayers->setIconSize(QSize(19, 12));
    m_listPlayers->setUniformItemSizes(true);
    m_listPlayers->setMinimumSize(220, 300);
    auto* playersLayout = new QVBoxLayout(playersBox);
    playersLayout->addWidget(m_comboTeam);
    playersLayout->addWidget(m_listPlayers, 1);

    // Right: the week and the pages of statistics.
    m_comboWeek = new QComboBox(this);
    m_comboWeek->setObjectName(QStringLiteral("comboWeek"));
    auto* weekLabel = new QLabel(QStringLiteral("&Week:"), this);
    weekLabel->setBuddy(m_comboWeek);

    m_pageStats = new QTabWidget(this);
    m_pageStats->setObjectName(QStringLiteral("pageStats"));
    m_pageStats->addTab(buildOffensePage(), QStringLiteral("Offense"));
    m_pageStats->addTab(buildSpecialTeamsPage(), QStringLiteral("Special Teams"));
    m_pageStats->addTab(buildDefensePage(), QStringLiteral("Defense"));
    m_pageStats->addTab(buildBonusPage(), QStringLiteral("Bonus Points"));

    m_btnCancel = new QPushButton(QStringLiteral("&Close"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter in a box must not close the dialog; Esc does, through reject().
    m_btnCancel->setAutoDefault(false);

    auto* weekRow = new QHBoxLayout;
    weekRow->addWidget(weekLabel);
    weekRow->addWidget(m_comboWeek);
    weekRow->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(weekRow);
    right->addWidget(m_pageStats, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(playersBox);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Weeks 1 to the season's last, the selected week chosen.
    dialogparts::fillSeasonWeeks(m_comboWeek, registry);
    Pro& pro = registry.pro();

    // The season's NFL teams; the one remembered, else the first.
    for (const int team : pro.teamsByName())
        m_comboTeam->addItem(fromCodePage(pro.teamName(false, team)), team);
    // The team is remembered by its name. When findData finds no item holding that index, the
    // first team is chosen.
    const int rememberedTeam = pro.teamIndex(registry.sticky().text(Sticky::kStatsNflTeam));
    const int teamRow = m_comboTeam->findData(rememberedTeam);
    m_comboTeam->setCurrentIndex(teamRow >= 0 ? teamRow : 0);
    // Kept so that teamChosen can put the combo back when the open player's fields are refused.
    m_teamRow = m_comboTeam->currentIndex();
    // Selects the remembered player when he is on this team, otherwise the first row.
    fillPlayers(registry.sticky().value(Sticky::kStatsPlayerId));

    // The signals are connected only after the first fill, so building the dialog never stores or
    // reloads anything through the handlers.
    connect(m_comboTeam, &QComboBox::currentIndexChanged, this, &TformEnterPlayerStats::teamChosen);
    connect(m_listPlayers, &QListWidget::currentRowChanged, this, &TformEnterPlayerStats::playerChosen);
    connect(m_comboWeek, &QComboBox::currentIndexChanged, this, &TformEnterPlayerStats::weekChosen);
    connect(m_btnCancel, &QPushButton::clicked, this, &TformEnterPlayerStats::finish);
    m_listPlayers->setFocus();
}

// --- Building the pages ------------------------------------------------------

QLineEdit* TformEnterPlayerStats::makeBox(QWidget* page, const char* name, int code)
{
    // The field's low and high values decide both the characters the box accepts and its length.
    const StatsEntry::Range range = StatsEntry::rangeOf(code);
    auto* box = new QLineEdit(page);
    box->setObjectName(QLatin1String(name));
    // A value that fits the mask but not the field (a bonus of 200) is the
    // rules' to refuse.
    box->setValidator(new QRegularExpressionValidator(dialogparts::entryMask(range.low, range.high), box));
    box->setMaxLength(dialogparts::entryLength(range.low, range.high));
    box->setAlignment(Qt::AlignRight);
    // The box is as wide as one more digit than its maximum length, plus a 12-pixel margin. A
    // length of 3, for example, gives the width of "0000" plus 12.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(box->maxLength() + 1, QLatin1Char('0'))) +
                       12);
    // The code is the key that loadSelected and storeFields use to find the box, and that
    // storeFields uses to bring its page to the front.
    m_boxes.insert(code, box);
    m_pageOfCode.insert(code, page);
    return box;
}

QWidget* TformEnterPlayerStats::buildOffensePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabOffense"));
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(4);

    // Columns: label, attempts, yards, the eight touchdowns by yards, then
    // completions, interceptions and two-point conversions.
    constexpr int kAtt = 1, kYards = 2, kFirstTd = 3, kComp = kFirstTd + kTouchdownBoxes, kInt = kComp + 1,
                  kConv = kInt + 1;
    grid->addWidget(heading(QStringLiteral("Att"), page), 0, kAtt);
    grid->addWidget(heading(QStringLiteral("Yards"), page), 0, kYards);
    grid->addWidget(heading(QStringLiteral("Touchdowns (by yards)"), page), 0, kFirstTd, 1, kTouchdownBoxes);
    grid->addWidget(heading(QStringLiteral("# Comp"), page), 0, kComp);
    grid->addWidget(heading(QStringLiteral("Inter"), page), 0, kInt);
    grid->addWidget(heading(QStringLiteral("2 pt\nConversion:"), page), 0, kConv);

    struct Line {
        const char* label;
        const char* att;
        int attCode;
        const char* yards;
        int yardsCode;
        const char* td;
        int firstTdCode;
        const char* conv;
        int convCode;
    };
    // The touchdown codes of a line run on from firstTdCode, one per box: for the pass line, 13
    // through 20.
    const Line lines[] = {
        {"Pass:", "editPassAtt", 9, "editPassYards", 12, "editPassTD", 13, "editPassConv", 23},
        {"Rush:", "editRushAtt", 24, "editRushYards", 25, "editRushTD", 26, "editRushConv", 36},
        {"Receive:", "editRecvAtt", 37, "editRecvYards", 38, "editRecvTD", 39, "editRecvConv", 49},
    };
    int row = 1;
    for (const Line& line : lines) {
        grid->addWidget(new QLabel(QLatin1String(line.label), page), row, 0);
        grid->addWidget(makeBox(page, line.att, line.attCode), row, kAtt);
        grid->addWidget(makeBox(page, line.yards, line.yardsCode), row, kYards);
        for (int i = 0; i < kTouchdownBoxes; ++i) {
            const QByteArray name = tdName(line.td, i + 1).toLatin1();
            grid->addWidget(makeBox(page, name.constData(), line.firstTdCode + i), row, kFirstTd + i);
        }
        // Only the first line, passing, has completion and interception boxes; the other lines
        // leave those columns empty.
        if (row == 1) {
            grid->addWidget(makeBox(page, "editPassComp", 10), row, kComp);
            grid->addWidget(makeBox(page, "editPassInt", 11), row, kInt);
        }
        grid->addWidget(makeBox(page, line.conv, line.convCode), row, kConv);
        ++row;
    }

    grid->addWidget(heading(QStringLiteral("Xtra Pts"), page), row, kAtt, 1, 2,
                    Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(heading(QStringLiteral("Field Goals (by yards)"), page), row, kFirstTd, 1,
                    kTouchdownBoxes);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Kicking:"), page), row, 0);
    grid->addWidget(makeBox(page, "editKickPAT", 50), row, kAtt);
    // The field-goal boxes share the touchdown columns and run from code 51 through 58.
    for (int i = 0; i < kTouchdownBoxes; ++i) {
        const QByteArray name = tdName("editKickFG", i + 1).toLatin1();
        grid->addWidget(makeBox(page, name.constData(), 51 + i), row, kFirstTd + i);
    }
    // The stretch row and column below and to the right keep the boxes packed at the top left when
    // the dialog grows.
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(kConv + 1, 1);
    return page;
}

QWidget* TformEnterPlayerStats::buildSpecialTeamsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabSpecialTeams"));
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(4);
    grid->addWidget(heading(QStringLiteral("Yards"), page), 0, 1);
    grid->addWidget(heading(QStringLiteral("Touchdowns (by yards)"), page), 0, 2, 1, kTouchdownBoxes);
    grid->addWidget(new QLabel(QStringLiteral("Special Teams:"), page), 1, 0);
    grid->addWidget(makeBox(page, "editSpeYards", 61), 1, 1);
    // Special-teams touchdown codes run from 62 through 69, in columns 2 to 9.
    for (int i = 0; i < kTouchdownBoxes; ++i) {
        const QByteArray name = tdName("editSpeTD", i + 1).toLatin1();
        grid->addWidget(makeBox(page, name.constData(), 62 + i), 1, 2 + i);
    }
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2 + kTouchdownBoxes, 1);
    return page;
}

QWidget* TformEnterPlayerStats::buildDefensePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabDefense"));
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(4);
    struct Line {
        const char* label;
        const char* name;
        int code;
    };
    const Line lines[] = {
        {"Interceptions:", "editDefInterception", 72},
        {"Recov Fumbles:", "editDefFumbles", 73},
        {"QB Sacks:", "editDefSack", 74},
        {"Safety:", "editDefSafety", 75},
        {"Yards Allowed:", "editDefYards", 76},
        {"Points Allowed:", "editDefPoints", 77},
    };
    int row = 0;
    for (const Line& line : lines) {
        grid->addWidget(new QLabel(QLatin1String(line.label), page), row, 0);
        // Each single box spans two columns and is aligned left, so the first column stays as
        // narrow as the labels.
        grid->addWidget(makeBox(page, line.name, line.code), row, 1, 1, 2, Qt::AlignLeft);
        ++row;
    }
    grid->addWidget(heading(QStringLiteral("(by yards)"), page), row, 1, 1, kTouchdownBoxes, Qt::AlignLeft);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Defensive TDs:"), page), row, 0);
    // Defensive touchdown codes run from 78 through 85, in columns 1 to 8.
    for (int i = 0; i < kTouchdownBoxes; ++i) {
        const QByteArray name = tdName("editDefTD", i + 1).toLatin1();
        grid->addWidget(makeBox(page, name.constData(), 78 + i), row, 1 + i);
    }
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(1 + kTouchdownBoxes, 1);
    return page;
}

QWidget* TformEnterPlayerStats::buildBonusPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabBonus"));
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Bonus:"), page);
    // The bonus field's range comes from the rules like every other field; the box keeps no value
    // of its own.
    QLineEdit* box = makeBox(page, "editBonus", StatsEntry::kBonusCode);
    label->setBuddy(box);
    row->addWidget(label);
    row->addWidget(box);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(
        QStringLiteral("If the scoring system provided is not adequate for all your leagues scoring\n"
                       "then you can add points to a player to compensate for the descrepancy."),
        page));
    layout->addSpacing(8);
    layout->addWidget(new QLabel(
        QStringLiteral("Note that BONUS points are not effected by the merging of Kelvane\n"
                       "statistics. If you add points here they will remain until you remove them!"),
        page));
    layout->addStretch(1);
    return page;
}

// --- Loading and storing ------------------------------------------------------

int TformEnterPlayerStats::teamIndexOf(int comboIndex) const
{
    // Turns a combo row into the team index stored with it.
    return m_comboTeam->itemData(comboIndex).toInt();
}

int TformEnterPlayerStats::rowOf(int playerId) const
{
    // This is a linear search over the list. It returns -1 when the id is absent, for example -1
    // itself or a player on another team.
    for (int row = 0; row < m_listPlayers->count(); ++row)
        if (m_listPlayers->item(row)->data(kIdRole).toInt() == playerId)
            return row;
    return -1;
}

// Returns -1 when the list has no current item.
int TformEnterPlayerStats::selectedId() const
{
    const QListWidgetItem* item = m_listPlayers->currentItem();
    return item ? item->data(kIdRole).toInt() : -1;
}

void TformEnterPlayerStats::fillPlayers(int selectId)
{
    // Clearing and refilling the list changes its current row. The flag makes playerChosen ignore
    // those changes, so it does not store or reload halfway through.
    m_filling = true;
    m_listPlayers->clear();
    PlyrList players;
    // The list holds the players the rules give for the team in the combo, in the order they are
    // returned.
    StatsEntry(m_registry).playersOfTeam(teamIndexOf(m_comboTeam->currentIndex()), players);
    const Pro& pro = m_registry.pro();
    for (const Player* player : players) {
        auto* item = new QListWidgetItem(ReportTreeView::imageIcon(imageOf(player->position())),
                                         fromCodePage(player->name()), m_listPlayers);
        item->setData(kIdRole, player->id());
        item->setToolTip(fromCodePage(pro.positionName(false, player->position())));
    }
    const int row = rowOf(selectId);
    // With an empty list setCurrentRow(0) selects nothing, and loadSelected then falls to
    // editNobody.
    m_listPlayers->setCurrentRow(row >= 0 ? row : 0);
    m_filling = false;
    // Called once after the flag is cleared, so the new selection is loaded only once.
    loadSelected();
}

void TformEnterPlayerStats::editNobody()
{
    // A player id of -1 makes storeFields do nothing, so nothing is written while no record is
    // open.
    m_playerId = -1;
    m_position = -1;
    m_week = -1;
    m_codes.clear();
    m_shown.clear();
    for (QLineEdit* box : std::as_const(m_boxes))
        box->clear();
    // The pages are disabled so that nothing can be typed while no record is open.
    m_pageStats->setEnabled(false);
}

void TformEnterPlayerStats::loadSelected()
{
    if (!m_listPlayers->currentItem()) {
        editNobody();
        return;
    }
    const StatsEntry entry(m_registry);
    Player* player = nullptr;
    // The week combo's row is taken as the week number for the rules; weekChosen saves the same
    // row as the selected week.
    const int week = m_comboWeek->currentIndex();
    std::vector<StatsEntry::FieldValue> values;
    RuleResult loaded = entry.player(selectedId(), player);
    // The load runs only when the player lookup succeeded; either failure is shown to the user and
    // leaves no record open.
    if (loaded.ok())
        loaded = entry.load(player->id(), week, values);
    if (!loaded.ok()) {
        editNobody();
        dialogparts::showRuleMessage(this, loaded);
        return;
    }

    m_playerId = player->id();
    m_position = player->position();
    m_week = week;
    // The codes and texts of the previous record are dropped before the new values go in, so no
    // field from another player or week is stored back.
    m_codes.clear();
    m_shown.clear();
    for (QLineEdit* box : std::as_const(m_boxes))
        box->clear();
    for (const auto& [code, value] : values) {
        const QString text = QString::number(value);
        m_boxes.value(code)->setText(text);
        // m_codes lists the fields this record has, and m_shown keeps their text as shown so
        // storeFields can tell what changed.
        m_codes.push_back(code);
        m_shown.insert(code, text);
    }

    // The page in front stays when the new position plays it too; otherwise
    // his first page comes to the front (the tab bar alone would pick the
    // neighbour of the page it hides, often the bonus).
    const unsigned pages = StatsEntry::pagesFor(m_position);
    const StatsEntry::Page kinds[] = {StatsEntry::kOffensePage, StatsEntry::kSpecialTeamsPage,
                                      StatsEntry::kDefensePage, StatsEntry::kBonusPage};
    const int front = m_pageStats->currentIndex();
    int first = -1;
    for (int tab = 0; tab < m_pageStats->count(); ++tab) {
        // For example, when the mask holds only the defense and bonus bits, tabs 0 and 1 are
        // hidden and first becomes 2.
        const bool shown = (pages & kinds[tab]) != 0;
        m_pageStats->setTabVisible(tab, shown);
        if (shown && first < 0)
            first = tab;
    }
    m_pageStats->setCurrentIndex(front >= 0 && (pages & kinds[front]) != 0 ? front : first);
    m_pageStats->setEnabled(true);
}

bool TformEnterPlayerStats::storeFields()
{
    // With no record open there is nothing to store, and the caller may go on.
    if (m_playerId < 0)
        return true;
    std::vector<StatsEntry::FieldText> fields;
    bool changed = false;
    for (const int code : m_codes) {
        const QString text = m_boxes.value(code)->text();
        // A single changed box is enough to write all the loaded fields together.
        changed = changed || text != m_shown.value(code);
        // Every loaded field is sent, not only the changed ones, converted to the code page the
        // rules read.
        fields.emplace_back(code, toCodePage(text));
    }
    // Fields that were not changed are not written again.
    if (!changed)
        return true;

    // Any failure returns false, so the caller keeps the current team, player or week and the user
    // can correct the box.
    const RuleResult stored = StatsEntry(m_registry).store(m_playerId, m_week, fields);
    if (!stored.ok()) {
        dialogparts::showRuleMessage(this, stored);
        // Point at the box the rules refused, on its page.
        for (const auto& [code, text] : fields) {
            int number = 0;
            // Each field is checked again on its own to find the first one refused. When the store
            // failed for another reason, no box is focused.
            if (!StatsEntry::checkEntry(code, text, number).ok()) {
                QLineEdit* box = m_boxes.value(code);
                m_pageStats->setCurrentWidget(m_pageOfCode.value(code));
                box->setFocus();
                box->selectAll();
                break;
            }
        }
        return false;
    }
    for (const auto& [code, text] : fields)
        m_shown.insert(code, fromCodePage(text));
    return true;
}

void TformEnterPlayerStats::rememberChoice()
{
    Sticky& sticky = m_registry.sticky();
    // The team is saved by its name, which the constructor looks up again with teamIndex.
    sticky.setText(Sticky::kStatsNflTeam, toCodePage(m_comboTeam->currentText()));
    // While a record is open its player is saved, even when the list selection has moved away from
    // him.
    const int id = m_playerId >= 0 ? m_playerId : selectedId();
    if (id >= 0)
        sticky.setNumber(Sticky::kStatsPlayerId, id);
}

// --- What the user does -------------------------------------------------------

void TformEnterPlayerStats::teamChosen(int index)
{
    if (!storeFields()) {
        // The blocker stops the reset combo row from calling teamChosen again.
        const QSignalBlocker blocker(m_comboTeam);
        m_comboTeam->setCurrentIndex(m_teamRow);
        return;
    }
    m_teamRow = index;
    // A new team starts at its first player. Because fillPlayers loads that player itself,
    // playerChosen is not needed here.
    fillPlayers(-1);
    rememberChoice();
}

void TformEnterPlayerStats::playerChosen(int row)
{
    if (m_filling)
        return;
    if (!storeFields()) {
        const QSignalBlocker blocker(m_listPlayers);
        // The team has not changed, so the open player is still in the list and rowOf finds his
        // row.
        m_listPlayers->setCurrentRow(rowOf(m_playerId));
        return;
    }
    // A row of -1, with no current item, leaves the saved player as it was.
    if (row >= 0)
        m_registry.sticky().setNumber(Sticky::kStatsPlayerId, selectedId());
    loadSelected();
}

void TformEnterPlayerStats::weekChosen(int index)
{
    if (!storeFields()) {
        const QSignalBlocker blocker(m_comboWeek);
        // m_week is the combo row of the open record, so this restores the earlier week.
        m_comboWeek->setCurrentIndex(m_week);
        return;
    }
    // The new week is saved only after the store has succeeded.
    m_registry.preferences().setNumber(Preferences::kSelectedWeek, index);
    loadSelected();
}

void TformEnterPlayerStats::finish()
{
    // The choices are saved before the store, so they are kept even when the store is refused and
    // the dialog stays open.
    rememberChoice();
    if (!storeFields())
        return;
    // Clearing the state leaves no open record, so a later close cannot store the same fields
    // again.
    editNobody();
    accept();
}

void TformEnterPlayerStats::reject()
{
    // Esc is Close: what was typed is stored, never thrown away.
    finish();
}

void TformEnterPlayerStats::closeEvent(QCloseEvent* event)
{
    // The close is ignored so that a refused store keeps the window open; a successful finish
    // hides the dialog through accept.
    event->ignore();
    finish();
}
