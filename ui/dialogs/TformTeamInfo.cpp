#include "dialogs/TformTeamInfo.h"

#include "AppMessage.h"
#include "CodePageText.h"
#include "dialogs/DialogParts.h"
#include "dialogs/LeaguePages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace leaguepages;

namespace {

// The text boxes of both pages, in FranchiseRules::boxes() order: their
// name after "editNew" or "editOld", and their labels on the New and the
// Edit page (whose access keys must not clash with its own buttons).
struct BoxName {
    const char* suffix;
    const char* newLabel;
    const char* editLabel;
};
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
enum BoxIndex { kName, kOwner, kAddress, kCity, kState, kZip, kHomePhone, kWorkPhone };

} // namespace

TformTeamInfo::TformTeamInfo(Singleton& registry, SeasonLoad& counts, int mode, QWidget* parent)
    : QDialog(parent), m_rules(registry, counts), m_counts(counts)
{
    setObjectName(QStringLiteral("formTeamInfo"));
    setWindowTitle(QStringLiteral("Franchise Information"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pageTeamInfo"));
    m_pages->addTab(buildNewPage(), QStringLiteral("New Franchise"));
    m_pages->addTab(buildEditPage(), QStringLiteral("Edit Franchise"));
    m_pages->addTab(buildDeletePage(), QStringLiteral("Delete Franchise"));

    auto* btnCancel = pushButton(this, "btnCancel", QStringLiteral("&Close"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &TformTeamInfo::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    fillDivisions();
    // Opening on a page prepares it once, not once more for the switch.
    int page = pageOfMode(mode);
    if (m_counts.teamCount <= 0)
        page = kNewPage;
    {
        const QSignalBlocker blocker(m_pages);
        offerEditPages(m_pages, m_counts.teamCount > 0);
        m_pages->setCurrentIndex(page);
    }
    preparePage(page);
    connect(m_pages, &QTabWidget::currentChanged, this, &TformTeamInfo::preparePage);
}

QWidget* TformTeamInfo::buildNewPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("sheetCreateTeam"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLine(
        page, QStringLiteral("A team name is required to establish a franchise.  When you are done")));
    layout->addWidget(
        textLine(page, QStringLiteral("entering information you should press the Create button.")));
    layout->addSpacing(6);
    auto* grid = new QGridLayout;
    m_new = buildBoxes(page, grid, false);
    layout->addLayout(grid);
    layout->addStretch(1);

    m_btnNewTeam = pushButton(page, "btnNewTeam", QStringLiteral("Create &Franchise"));
    connect(m_btnNewTeam, &QPushButton::clicked, this, &TformTeamInfo::createFranchise);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_btnNewTeam);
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
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnResetTeam);
    row->addWidget(m_btnEditTeam);
    layout->addLayout(row);
    return page;
}

QWidget* TformTeamInfo::buildDeletePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("sheetDeleteTeam"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLine(
        page, QStringLiteral("Press the Delete button to remove the selected franchise from the database.")));

    m_listTeams = new QListWidget(page);
    m_listTeams->setObjectName(QStringLiteral("listTeams"));
    m_listTeams->setSelectionMode(QAbstractItemView::SingleSelection);
    onUserChoice(m_listTeams, [this](const QString& name) { m_rules.setRememberedName(toCodePage(name)); });
    layout->addWidget(m_listTeams, 1);

    m_btnDeleteTeam = pushButton(page, "btnDeleteTeam", QStringLiteral("&Delete It!"));
    connect(m_btnDeleteTeam, &QPushButton::clicked, this, &TformTeamInfo::deleteFranchise);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_btnDeleteTeam);
    layout->addLayout(row);
    return page;
}

TformTeamInfo::Boxes TformTeamInfo::buildBoxes(QWidget* page, QGridLayout* grid, bool editPage)
{
    const QString prefix = editPage ? QStringLiteral("Old") : QStringLiteral("New");
    Boxes boxes;
    boxes.division = new QComboBox(page);
    boxes.division->setObjectName(QStringLiteral("combo%1Division").arg(prefix));
    boxes.division->setMaxVisibleItems(20);
    boxes.division->setMinimumWidth(220);
    const std::vector<TextBox>& fields = FranchiseRules::boxes();
    for (std::size_t i = 0; i < boxes.texts.size(); ++i)
        boxes.texts[i] = textBox(
            page, QStringLiteral("edit%1%2").arg(prefix, QLatin1String(kBoxNames[i].suffix)), fields[i]);

    const auto label = [&](int i) {
        return labelFor(boxes.texts[std::size_t(i)],
                        QLatin1String(editPage ? kBoxNames[i].editLabel : kBoxNames[i].newLabel));
    };
    // Name, owner and address one to a row; city, state and zip share one,
    // as do the two phones.
    grid->setColumnStretch(6, 1);
    grid->addWidget(
        labelFor(boxes.division, editPage ? QStringLiteral("Di&vision:") : QStringLiteral("&Division:")), 0,
        0);
    grid->addWidget(boxes.division, 0, 1, 1, 5, Qt::AlignLeft);
    for (int i : {kName, kOwner, kAddress}) {
        grid->addWidget(label(i), i + 1, 0);
        grid->addWidget(boxes.texts[std::size_t(i)], i + 1, 1, 1, 5, Qt::AlignLeft);
    }
    const int cityRow = kAddress + 2;
    grid->addWidget(label(kCity), cityRow, 0);
    grid->addWidget(boxes.texts[kCity], cityRow, 1);
    grid->addWidget(label(kState), cityRow, 2);
    grid->addWidget(boxes.texts[kState], cityRow, 3);
    grid->addWidget(label(kZip), cityRow, 4);
    grid->addWidget(boxes.texts[kZip], cityRow, 5, Qt::AlignLeft);
    grid->addWidget(label(kHomePhone), cityRow + 1, 0);
    grid->addWidget(boxes.texts[kHomePhone], cityRow + 1, 1);
    grid->addWidget(label(kWorkPhone), cityRow + 1, 2, 1, 2);
    grid->addWidget(boxes.texts[kWorkPhone], cityRow + 1, 4, 1, 2, Qt::AlignLeft);
    return boxes;
}

void TformTeamInfo::fillDivisions()
{
    // Sorted, so " No assigned division" with its leading blank comes first.
    QStringList items;
    for (const std::string& item : m_rules.divisionItems())
        items.append(fromCodePage(item));
    std::sort(items.begin() + 1, items.end());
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
    const int division = boxes.division->findText(fromCodePage(fields.division));
    boxes.division->setCurrentIndex(std::max(division, 0));
    const std::string* texts[] = {&fields.name,  &fields.ownerName, &fields.address,   &fields.city,
                                  &fields.state, &fields.zip,       &fields.homePhone, &fields.workPhone};
    for (std::size_t i = 0; i < boxes.texts.size(); ++i)
        boxes.texts[i]->setText(fromCodePage(*texts[i]));
}

void TformTeamInfo::preparePage(int page)
{
    switch (page) {
    case kNewPage:
        clearNewPage();
        m_btnNewTeam->setDefault(true);
        break;
    case kEditPage:
        prepareEditPage();
        m_btnEditTeam->setDefault(true);
        break;
    case kDeletePage:
        prepareDeletePage();
        m_btnDeleteTeam->setDefault(true);
        break;
    default: break;
    }
}

void TformTeamInfo::clearNewPage()
{
    // The division stays chosen: franchises are often entered a division at
    // a time.
    for (QLineEdit* box : m_new.texts)
        box->clear();
}

void TformTeamInfo::prepareEditPage()
{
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
    m_rules.setRememberedName(toCodePage(m_comboEditTeam->currentText()));
    loadFranchise();
}

void TformTeamInfo::loadFranchise()
{
    const std::string name = toCodePage(m_comboEditTeam->currentText());
    FranchiseFields fields;
    const RuleResult loaded = m_rules.load(name, fields);
    if (!loaded.ok()) {
        m_current.clear();
        dialogparts::showRuleMessage(this, loaded);
        return;
    }
    m_current = name;
    showFields(m_old, fields);
}

void TformTeamInfo::followCount()
{
    offerEditPages(m_pages, m_counts.teamCount > 0);
}

void TformTeamInfo::createFranchise()
{
    const RuleResult created = m_rules.create(fieldsOf(m_new));
    dialogparts::showRuleMessage(this, created);
    if (!created.ok())
        return;
    clearNewPage();
    followCount();
    // Ready for the next one.
    m_new.texts[kName]->setFocus();
}

void TformTeamInfo::resetFranchise()
{
    // Nothing to reset to when the franchise could not be found.
    if (m_current.empty())
        return;
    FranchiseFields fields;
    const RuleResult loaded = m_rules.load(m_current, fields);
    dialogparts::showRuleMessage(this, loaded);
    if (loaded.ok())
        showFields(m_old, fields);
}

void TformTeamInfo::acceptChanges()
{
    if (m_current.empty())
        return;
    const FranchiseFields fields = fieldsOf(m_old);
    const RuleResult edited = m_rules.edit(m_current, fields);
    dialogparts::showRuleMessage(this, edited);
    // A refusal or a failed write keeps what was typed, to be tried again.
    if (!edited.ok())
        return;
    // A new name takes its place in the list, chosen.
    if (fields.name != m_current)
        prepareEditPage();
}

void TformTeamInfo::deleteFranchise()
{
    const QList<QListWidgetItem*> selected = m_listTeams->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem* item = selected.first();
    const QString name = item->text();
    // The franchise takes its rosters with it, and nothing brings them back.
    if (showMessage(this, QMessageBox::Question,
                    QStringLiteral("Delete the franchise %1 and its rosters?").arg(name),
                    QMessageBox::Yes | QMessageBox::No, QStringLiteral("Gridmark"),
                    QMessageBox::No) != QMessageBox::Yes)
        return;
    const RuleResult removed = m_rules.remove(toCodePage(name));
    dialogparts::showRuleMessage(this, removed);
    if (!removed.carriedOut())
        return;
    delete m_listTeams->takeItem(m_listTeams->row(item));
    followCount();
}

void TformTeamInfo::reject()
{
    if (!m_closed) {
        m_closed = true;
        m_rules.close();
        m_rules.reloadFranchises();
    }
    QDialog::reject();
}
