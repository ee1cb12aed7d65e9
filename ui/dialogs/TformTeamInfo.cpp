/*
 * Builds the three-page franchise dialog (new, edit, delete) and hands each button's work to
 * FranchiseRules. The New and Edit pages each hold a division combo and eight text boxes, built by
 * buildBoxes and read or filled by fieldsOf and showFields in one index order shared by kBoxNames,
 * BoxIndex and FranchiseRules::boxes(). The Edit page keeps m_current, the name last loaded or
 * empty when none is, and reset and accept do nothing while it is empty. Each rule result goes
 * through answered; creating and deleting then call followCount.
 */
#include "dialogs/TformTeamInfo.h"

#include "AppMessage.h"
#include "CodePageText.h"
#include "dialogs/DialogParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The text boxes of both pages, in FranchiseRules::boxes() order: their
// name after "editNew" or "editOld", and their labels on the New and the
// Edit page (whose access keys must not clash with its own buttons).
struct BoxName {
    const char* suffix;
    const char* newLabel;
    const char* editLabel;
};
// Order must match BoxIndex and FranchiseRules::boxes(): buildBoxes takes the name, label and
// limits of each box by the same index. On the Edit page &Address would clash with &Accept
// Changes, hence Addr&ess.
constexpr BoxName kBoxNames[] = {
    {"TeamName", "&Team Name:", "&Team Name:"},
    {"OwnerName", "&Owner Name:", "&Owner Name:"},
    {"Address", "&Address:", "Addr&ess:"},
    {"City", "Cit&y:", "Cit&y:"},
    {"State", "&State:", "&State:"},
    {"Zip", "&Zip:", "&Zip:"},
    {"Phone1", "&Home Phone:", "&Home Phone:"},
    {"Phone2", "&Work Phone:", "&Work Phone:"},
};
// These values index the box arrays and also place rows: name, owner and address go on rows kName
// + 1 to kAddress + 1.
enum BoxIndex { kName, kOwner, kAddress, kCity, kState, kZip, kHomePhone, kWorkPhone };

} // namespace

TformTeamInfo::TformTeamInfo(Singleton& registry, SeasonLoad& counts, int mode, QWidget* parent)
    : LeagueInfoDialog(parent), m_rules(registry, counts), m_counts(counts)
{
    setObjectName(QStringLiteral("formTeamInfo"));
    setWindowTitle(QStringLiteral("Franchise Information"));

    // Pages are built before fillDivisions, since the two division combos only exist once
    // buildBoxes has run.
    QWidget* newPage = buildNewPage();
    QWidget* editPage = buildEditPage();
    const DeletePage deletePage = buildDeletePage(
        "sheetDeleteTeam",
        QStringLiteral("Press the Delete button to remove the selected franchise from the database."),
        "listTeams", "btnDeleteTeam");
    m_listTeams = deletePage.list;
    connect(deletePage.button, &QPushButton::clicked, this, &TformTeamInfo::deleteFranchise);

    fillDivisions();
    // Pages, tab titles and buttons are given in the same order; mode is passed on to openPages
    // unchanged.
    openPages({"pageTeamInfo",
               {newPage, editPage, deletePage.page},
               {QStringLiteral("New Franchise"), QStringLiteral("Edit Franchise"),
                QStringLiteral("Delete Franchise")},
               {m_btnNewTeam, m_btnEditTeam, deletePage.button}},
              mode);
}

QWidget* TformTeamInfo::buildNewPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("sheetCreateTeam"));
    auto* layout = new QVBoxLayout(page);
    for (const char* line : {"A team name is required to establish a franchise.  When you are done",
                             "entering information you should press the Create button."})
        layout->addWidget(new QLabel(QLatin1String(line), page));
    layout->addSpacing(6);
    auto* grid = new QGridLayout;
    m_new = buildBoxes(page, grid, false);
    layout->addLayout(grid);
    layout->addStretch(1);

    m_btnNewTeam = pushButton(page, "btnNewTeam", QStringLiteral("Create &Franchise"));
    connect(m_btnNewTeam, &QPushButton::clicked, this, &TformTeamInfo::createFranchise);
    m_labelCreated = dialogparts::confirmationLine(page, "labelCreated");
    // The confirmation line goes in front of the Create button with stretch 1, so it takes up the
    // free width of the row.
    auto* row = buttonRow({m_btnNewTeam});
    row->insertWidget(0, m_labelCreated, 1);
    layout->addLayout(row);
    return page;
}

QWidget* TformTeamInfo::buildEditPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("sheetEditTeam"));
    auto* layout = new QVBoxLayout(page);

    m_comboEditTeam = new QComboBox(page);
    m_comboEditTeam->setObjectName(QStringLiteral("comboEditTeam"));
    m_comboEditTeam->setMaxVisibleItems(20);
    m_comboEditTeam->setMinimumWidth(260);
    connect(m_comboEditTeam, &QComboBox::currentIndexChanged, this, &TformTeamInfo::franchiseChosen);
    auto* choose = new QHBoxLayout;
    choose->addWidget(labelFor(m_comboEditTeam, QStringLiteral("Select &Franchise to Edit:")));
    choose->addWidget(m_comboEditTeam);
    choose->addStretch(1);
    layout->addLayout(choose);
    layout->addSpacing(6);

    auto* grid = new QGridLayout;
    m_old = buildBoxes(page, grid, true);
    layout->addLayout(grid);
    layout->addStretch(1);

    auto* btnResetTeam = pushButton(page, "btnResetTeam", QStringLiteral("&Reset"));
    connect(btnResetTeam, &QPushButton::clicked, this, &TformTeamInfo::resetFranchise);
    m_btnEditTeam = pushButton(page, "btnEditTeam", QStringLiteral("&Accept Changes"));
    connect(m_btnEditTeam, &QPushButton::clicked, this, &TformTeamInfo::acceptChanges);
    layout->addLayout(buttonRow({btnResetTeam, m_btnEditTeam}));
    return page;
}

TformTeamInfo::Boxes TformTeamInfo::buildBoxes(QWidget* page, QGridLayout* grid, bool editPage)
{
    // The prefix yields object names such as "editNewTeamName" or "comboOldDivision".
    const QString prefix = editPage ? QStringLiteral("Old") : QStringLiteral("New");
    Boxes boxes;
    boxes.division = new QComboBox(page);
    boxes.division->setObjectName(QStringLiteral("combo%1Division").arg(prefix));
    boxes.division->setMaxVisibleItems(20);
    boxes.division->setMinimumWidth(220);
    const std::vector<TextBox>& fields = FranchiseRules::boxes();
    // The same index reads kBoxNames and the rule fields, so both need at least as many entries as
    // there are text boxes.
    for (std::size_t i = 0; i < boxes.texts.size(); ++i)
        boxes.texts[i] = textBox(
            page, QStringLiteral("edit%1%2").arg(prefix, QLatin1String(kBoxNames[i].suffix)), fields[i]);

    const auto label = [&](int i) {
        return labelFor(boxes.texts[std::size_t(i)],
                        QLatin1String(editPage ? kBoxNames[i].editLabel : kBoxNames[i].newLabel));
    };
    // Name, owner and address one to a row; city, state and zip share one,
    // as do the two phones.
    grid->setColumnStretch(2, 1);
    // The division sits on row 0 and spans columns 1 and 2, above the name on row 1.
    grid->addWidget(
        labelFor(boxes.division, editPage ? QStringLiteral("Di&vision:") : QStringLiteral("&Division:")), 0,
        0);
    grid->addWidget(boxes.division, 0, 1, 1, 2, Qt::AlignLeft);
    for (int i : {kName, kOwner, kAddress}) {
        grid->addWidget(label(i), i + 1, 0);
        grid->addWidget(boxes.texts[std::size_t(i)], i + 1, 1, 1, 2, Qt::AlignLeft);
    }
    // What follows the city or the home phone on its row.
    const auto rest = [&](std::initializer_list<int> following) {
        auto* row = new QHBoxLayout;
        for (int i : following) {
            row->addSpacing(6);
            row->addWidget(label(i));
            row->addWidget(boxes.texts[std::size_t(i)]);
        }
        row->addStretch(1);
        return row;
    };
    // With kAddress = 2 the address is on row 3, so city, state and zip take row 4 and the phones
    // row 5.
    const int cityRow = kAddress + 2;
    grid->addWidget(label(kCity), cityRow, 0);
    grid->addWidget(boxes.texts[kCity], cityRow, 1);
    // State and zip sit in a nested layout in column 2, beside the city rather than in grid
    // columns of their own.
    grid->addLayout(rest({kState, kZip}), cityRow, 2);
    grid->addWidget(label(kHomePhone), cityRow + 1, 0);
    grid->addWidget(boxes.texts[kHomePhone], cityRow + 1, 1);
    grid->addLayout(rest({kWorkPhone}), cityRow + 1, 2);
    return boxes;
}

void TformTeamInfo::fillDivisions()
{
    QStringList items;
    for (const std::string& item : m_rules.divisionItems())
        items.append(fromCodePage(item));
    // Both pages get the same division items, and each starts on the first.
    for (QComboBox* box : {m_new.division, m_old.division}) {
        box->addItems(items);
        box->setCurrentIndex(0);
    }
}

FranchiseFields TformTeamInfo::fieldsOf(const Boxes& boxes) const
{
    const auto text = [&boxes](int i) { return toCodePage(boxes.texts[std::size_t(i)]->text()); };
    FranchiseFields fields;
    fields.division = toCodePage(boxes.division->currentText());
    fields.name = text(kName);
    fields.ownerName = text(kOwner);
    fields.address = text(kAddress);
    fields.city = text(kCity);
    fields.state = text(kState);
    fields.zip = text(kZip);
    fields.homePhone = text(kHomePhone);
    fields.workPhone = text(kWorkPhone);
    return fields;
}

void TformTeamInfo::showFields(const Boxes& boxes, const FranchiseFields& fields)
{
    // A division not among the items gives -1 from findText, and the first division is shown
    // instead.
    const int division = boxes.division->findText(fromCodePage(fields.division));
    boxes.division->setCurrentIndex(std::max(division, 0));
    // Pointers in BoxIndex order, so the i-th one fills the i-th text box.
    const std::string* texts[] = {&fields.name,  &fields.ownerName, &fields.address,   &fields.city,
                                  &fields.state, &fields.zip,       &fields.homePhone, &fields.workPhone};
    for (std::size_t i = 0; i < boxes.texts.size(); ++i)
        boxes.texts[i]->setText(fromCodePage(*texts[i]));
}

void TformTeamInfo::clearNewPage()
{
    // The division stays chosen: franchises are often entered a division at
    // a time.
    for (QLineEdit* box : m_new.texts)
        box->clear();
    // Typing starts with the name, the one box a franchise needs.
    m_new.texts[kName]->setFocus();
}

void TformTeamInfo::prepareEditPage()
{
    // Cleared first, so when fillChoice leaves nothing to load, reset and accept stay inactive.
    m_current.clear();
    if (fillChoice(m_comboEditTeam, m_rules.franchiseChoice()))
        loadFranchise();
}

void TformTeamInfo::prepareDeletePage()
{
    fillChoice(m_listTeams, m_rules.franchiseChoice());
}

void TformTeamInfo::franchiseChosen()
{
    // The name is remembered before loading, so it is kept even when the load fails.
    m_rules.setRememberedName(toCodePage(m_comboEditTeam->currentText()));
    loadFranchise();
}

void TformTeamInfo::loadFranchise()
{
    const std::string name = toCodePage(m_comboEditTeam->currentText());
    FranchiseFields fields;
    // On a failed load m_current is cleared, which disables reset and accept; the boxes keep
    // whatever they showed before.
    if (!answered(m_rules.load(name, fields))) {
        m_current.clear();
        return;
    }
    m_current = name;
    showFields(m_old, fields);
}

void TformTeamInfo::createFranchise()
{
    // The line confirms the last press of the button, not an earlier one.
    m_labelCreated->clear();
    const RuleResult created = m_rules.create(fieldsOf(m_new));
    if (!answered(created))
        return;
    clearNewPage();
    followCount();
    m_labelCreated->setText(fromCodePage(created.message));
}

void TformTeamInfo::resetFranchise()
{
    // Nothing to reset to when the franchise could not be found.
    if (m_current.empty())
        return;
    FranchiseFields fields;
    // Reset reloads the stored record over the boxes, dropping any unaccepted edits.
    if (answered(m_rules.load(m_current, fields)))
        showFields(m_old, fields);
}

void TformTeamInfo::acceptChanges()
{
    if (m_current.empty())
        return;
    // The fields are read before the edit so the name can be compared with m_current afterwards.
    const FranchiseFields fields = fieldsOf(m_old);
    // A refusal or a failed write keeps what was typed, to be tried again.
    if (!answered(m_rules.edit(m_current, fields)))
        return;
    // A new name takes its place in the list, chosen.
    if (fields.name != m_current)
        prepareEditPage();
}

void TformTeamInfo::deleteFranchise()
{
    // Answering No returns a notice instead of a removal, so deleteSelected gets a result without
    // anything being removed; No is the default button.
    deleteSelected(m_listTeams, [this](const QString& name) {
        if (showMessage(this, QMessageBox::Question,
                        fromCodePage(FranchiseRules::removeQuestion(toCodePage(name))),
                        QMessageBox::Yes | QMessageBox::No, QStringLiteral("Gridmark"),
                        QMessageBox::No) != QMessageBox::Yes)
            return RuleResult::notice(1, {});
        return m_rules.remove(toCodePage(name));
    });
    // followCount runs after each press of Delete, whatever the answer.
    followCount();
}

void TformTeamInfo::remember(const QString& name)
{
    m_rules.setRememberedName(toCodePage(name));
}

void TformTeamInfo::closing()
{
    m_rules.close();
}
