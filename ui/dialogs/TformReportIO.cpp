/*
 * Drives the report wizard dialog: eleven stacked pages, one per ReportWizard page, over Back,
 * Next, Finished and Cancel buttons. The ReportWizard member holds the report being built and
 * decides which page shows, which buttons are live and what each change means. This class copies
 * the current page's controls into it (keepControls) before every step, asks it to move, and
 * redraws from it (showWizard, showPage). m_showing is raised while controls are refilled, so the
 * change signals they emit are not taken for user choices. Add, remove and move gestures arrive by
 * button, double-click, Enter or Delete key, or drag, and each kind reaches the same handler
 * method.
 */
#include "TformReportIO.h"

#include "AppMessage.h"
#include "CodePageText.h"
#include "DialogParts.h"
#include "HdlDragDrop.h"
#include "TformPreviewHeader.h"
#include "browser/WebBrowser.h"
#include "league/Pro.h"
#include "records/Singleton.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using W = ReportWizard;
using Group = W::PlayerGroup;
using Set = W::PlayerSet;

// Object names of the stacked pages, in the order the build methods add them to m_bookAreas. Index
// p names the widget at stack index p, which showWizard treats as the wizard's page number p.
const char* const kPageNames[W::kPageCount] = {
    "pageNewIntro", "pageEditIntro", "pageName",       "pagePlayerRows", "pageTeamRows", "pageReportPack",
    "pageColumns",  "pageHeaderIntro", "pageHeader", "pageSortOrder",  "pageFinished",
};

const char* const kNewIntroText =
    "Welcome to the Report Wizard. It builds a report of your own, one step at a time: its name and "
    "heading, the players or franchises it lists, the statistics and points it shows in its columns, "
    "the headers over those columns and the order of its rows. A report pack gathers reports you "
    "already have so they can be generated together.\n\n"
    "Press Next to go on and Back to return. Finished keeps what you entered and adds the report; you "
    "may press it on any page. Cancel leaves your reports as they were.";

const char* const kEditIntroText =
    "Choose the report to change and the area of it to work on, then press Next. Back returns here "
    "to choose another area; Finished saves the report, and Cancel leaves it as it was.";

const char* const kHeaderIntroText =
    "The columns of a report can be grouped under section headers, and each column carries a data "
    "header of its own. The sample below shows both: the section headers span the columns they "
    "name, and the data headers sit just above the rows. On the next page you group columns into "
    "sections and change the text of any header.";

const char* const kFinishedText =
    "Your report is defined. Press Finished to keep it, Back to look over a page again, or Cancel "
    "to leave your reports as they were.";

// Makes a word-wrapped label; with a null name the object name is left unset.
QLabel* textLabel(const QString& text, QWidget* parent, const char* name = nullptr)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

// Every wizard button is made non-auto-default so that Enter on whichever button has focus does
// not press it; the constructor then makes Next alone default and auto-default.
QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QRadioButton* radio(const QString& caption, const char* name, QWidget* parent)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

// Lists show up to 20 entries before the popup scrolls.
QComboBox* combo(const char* name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setMaxVisibleItems(20);
    return c;
}

// A single-selection tree without header or root decoration, used for each list that rows are
// moved into or out of; callers needing a header or multi-selection change it afterwards, as
// buildHeader does.
DragList* dragList(const char* name, QWidget* parent, int columns = 1)
{
    auto* list = new DragList(parent);
    list->setObjectName(QLatin1String(name));
    list->setColumnCount(columns);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// A report list: the caption, the hidden id, the kind's image.
QTreeWidget* reportListWidget(QTreeWidget* list)
{
    // Column 0 gets the caption and icon and column 1 the id, which stays hidden; fillReportList
    // writes both.
    list->setColumnCount(2);
    list->setColumnHidden(1, true);
    return list;
}


// Returns -1 when there is no current item, and callers pass that on to the wizard unchanged.
int currentRow(const QTreeWidget* list)
{
    QTreeWidgetItem* item = list->currentItem();
    return item ? list->indexOfTopLevelItem(item) : -1;
}

void selectRow(QTreeWidget* list, int row)
{
    // An empty list keeps no current item; otherwise the row is clamped, so row 5 in a 3-row list
    // selects row 2 and row -1 selects row 0.
    if (list->topLevelItemCount() == 0)
        return;
    row = std::clamp(row, 0, list->topLevelItemCount() - 1);
    list->setCurrentItem(list->topLevelItem(row));
}

// clear() drops the current item, and a negative `current` leaves the refilled list without one.
void fillNames(QTreeWidget* list, const std::vector<std::string>& names, int current)
{
    list->clear();
    for (const std::string& name : names)
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{fromCodePage(name)}));
    if (current >= 0)
        selectRow(list, current);
}

// Line-edit text reaches the wizard converted to its code page.
std::string textOf(const QLineEdit* edit)
{
    return toCodePage(edit->text());
}

} // namespace

TformReportIO::TformReportIO(Singleton& registry, HdlDragDrop& dragDrop, ReportWizard::Mode mode, QWidget* parent)
    : QDialog(parent), m_registry(registry), m_dragDrop(dragDrop), m_wizard(registry, mode)
{
    setObjectName(QStringLiteral("TformReportIO"));
    setWindowTitle(QStringLiteral("Report Wizard"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_labelSectionTitle = textLabel(QString(), this, "labelSectionTitle");
    QFont titleFont = m_labelSectionTitle->font();
    titleFont.setBold(true);
    // The title is 1.3 times the dialog font, so a 9-point font gives an 11.7-point title.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    m_labelSectionTitle->setFont(titleFont);

    m_bookAreas = new QStackedWidget(this);
    m_bookAreas->setObjectName(QStringLiteral("bookAreas"));
    m_bookAreas->addWidget(buildNewIntro());
    m_bookAreas->addWidget(buildEditIntro());
    m_bookAreas->addWidget(buildName());
    m_bookAreas->addWidget(buildPlayerRows());
    m_bookAreas->addWidget(buildTeamRows());
    m_bookAreas->addWidget(buildPack());
    m_bookAreas->addWidget(buildColumns());
    m_bookAreas->addWidget(buildHeaderIntro());
    m_bookAreas->addWidget(buildHeader());
    m_bookAreas->addWidget(buildSort());
    m_bookAreas->addWidget(buildFinished());
    for (int page = 0; page < W::kPageCount; ++page)
        m_bookAreas->widget(page)->setObjectName(QLatin1String(kPageNames[page]));

    m_btnBack = button(QStringLiteral("  &Back"), "btnBack", this);
    m_btnNext = button(QStringLiteral("&Next  "), "btnNext", this);
    // Next starts as the default button; after each step showButtons moves the default between
    // Next and Finished.
    m_btnNext->setDefault(true);
    m_btnNext->setAutoDefault(true);
    m_btnFinish = button(QStringLiteral("&Finished"), "btnFinish", this);
    m_btnCancel = button(QStringLiteral("&Cancel"), "btnCancel", this);
    connect(m_btnBack, &QPushButton::clicked, this, &TformReportIO::pressBack);
    connect(m_btnNext, &QPushButton::clicked, this, &TformReportIO::pressNext);
    connect(m_btnFinish, &QPushButton::clicked, this, &TformReportIO::pressFinish);
    // Cancel goes to the overridden reject(), which tells the wizard to cancel when it has not
    // finished.
    connect(m_btnCancel, &QPushButton::clicked, this, &TformReportIO::reject);

    // With Next hidden on an edit area's page, Back takes its place.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnBack);
    buttons->addWidget(m_btnNext);
    buttons->addSpacing(12);
    buttons->addWidget(m_btnFinish);
    buttons->addWidget(m_btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_labelSectionTitle);
    layout->addWidget(m_bookAreas, 1);
    layout->addLayout(buttons);

    // The drag links and key filters refer to list members, so they are set up only after every
    // page has been built.
    registerDrags();
    // start() runs after the pages and links exist, because showWizard then fills whichever page
    // the wizard starts on. A failed start is kept for exec() to report instead of being shown
    // from the constructor.
    m_started = m_wizard.start();
    showWizard();
    resize(720, 560);
}

TformReportIO::~TformReportIO()
{
    // The handler is passed in by reference and so lives beyond this dialog, while its links
    // capture this dialog; it is reset here, as registerDrags resets it before adding links.
    m_dragDrop.reset();
}

int TformReportIO::exec()
{
    // A wizard that could not start is reported, and the dialog returns Rejected without ever
    // being shown.
    if (!m_started.ok()) {
        dialogparts::showRuleMessage(this, m_started);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// ---- Pages ----------------------------------------------------------------

QWidget* TformReportIO::buildNewIntro()
{
    auto* page = new QWidget(m_bookAreas);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(QString::fromLatin1(kNewIntroText), page, "memoNewIntro"));
    auto* group = new QGroupBox(QStringLiteral(" Type of Report to Create  "), page);
    group->setObjectName(QStringLiteral("radioReportType"));
    auto* groupLayout = new QVBoxLayout(group);
    // The button ids are the report-kind constants, so checkedId() is the kind itself. idClicked
    // passes a click on at once, and keepControls repeats the value before each step.
    m_reportType = new QButtonGroup(this);
    m_reportType->addButton(radio(QStringLiteral("&Player"), "radioTypePlayer", group), kPlayerReport);
    m_reportType->addButton(radio(QStringLiteral("Fr&anchise"), "radioTypeFranchise", group), kFranchiseReport);
    m_reportType->addButton(radio(QStringLiteral("Report Pac&k"), "radioTypePack", group), kReportPack);
    for (QAbstractButton* b : m_reportType->buttons())
        groupLayout->addWidget(b);
    connect(m_reportType, &QButtonGroup::idClicked, this, [this](int type) { m_wizard.setTypeChoice(type); });
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

QWidget* TformReportIO::buildEditIntro()
{
    auto* page = new QWidget(m_bookAreas);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(QString::fromLatin1(kEditIntroText), page, "memoEditIntro"));
    auto* row = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    m_listEdit = reportListWidget(dragList("listEdit", page, 2));
    auto* listLabel = new QLabel(QStringLiteral("&Reports:"), page);
    listLabel->setBuddy(m_listEdit);
    listColumn->addWidget(listLabel);
    listColumn->addWidget(m_listEdit, 1);
    listColumn->addWidget(textLabel(QString::fromLatin1(W::kPackLegend), page, "labelEditLegend"));
    row->addLayout(listColumn, 1);
    // Changes made while pages are refilled (m_showing) are ignored; a user's choice goes to
    // chooseEdit, which redraws the whole page for the newly chosen report.
    connect(m_listEdit, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_showing)
            chooseEdit();
    });

    auto* areas = new QGroupBox(QStringLiteral(" Report Area "), page);
    areas->setObjectName(QStringLiteral("groupEditAreas"));
    auto* areasLayout = new QVBoxLayout(areas);
    m_editAreas = new QButtonGroup(this);
    // Area buttons carry ids 1 to 5, the wizard's area numbers. They start without captions
    // because showPage takes each caption, its enabled state and its visibility from the wizard.
    for (int area = 1; area <= 5; ++area) {
        const QByteArray name = "radioEdit" + QByteArray::number(area);
        m_radioEdit[std::size_t(area - 1)] = radio(QString(), name.constData(), areas);
        m_editAreas->addButton(m_radioEdit[std::size_t(area - 1)], area);
        areasLayout->addWidget(m_radioEdit[std::size_t(area - 1)]);
    }
    areasLayout->addStretch(1);
    connect(m_editAreas, &QButtonGroup::idClicked, this, [this](int area) { m_wizard.setArea(area); });
    row->addWidget(areas);
    layout->addLayout(row, 1);
    return page;
}

QWidget* TformReportIO::buildName()
{
    auto* page = new QWidget(m_bookAreas);
    auto* layout = new QGridLayout(page);
    layout->addWidget(textLabel(QStringLiteral("The report name is how the report is listed in the report tree "
                                               "and the file its page is written to. The header is the title "
                                               "printed above the report."),
                                page),
                      0, 0, 1, 2);
    m_editName = new QLineEdit(page);
    m_editName->setObjectName(QStringLiteral("editName"));
    // Each limit is one less than the record's field size; a kNameSize of 32 would allow 31
    // characters.
    m_editName->setMaxLength(ReportRecord::kNameSize - 1);
    m_editHeader = new QLineEdit(page);
    m_editHeader->setObjectName(QStringLiteral("editHeader"));
    m_editHeader->setMaxLength(ReportRecord::kHeaderSize - 1);
    auto* nameLabel = new QLabel(QStringLiteral("Report &name:"), page);
    nameLabel->setBuddy(m_editName);
    auto* headerLabel = new QLabel(QStringLiteral("Report &header:"), page);
    headerLabel->setBuddy(m_editHeader);
    layout->addWidget(nameLabel, 1, 0);
    layout->addWidget(m_editName, 1, 1);
    layout->addWidget(headerLabel, 2, 0);
    layout->addWidget(m_editHeader, 2, 1);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* TformReportIO::buildPlayerRows()
{
    auto* page = new QWidget(m_bookAreas);
    auto* layout = new QGridLayout(page);
    layout->addWidget(textLabel(QStringLiteral("Which players are the rows of the report?"), page), 0, 0, 1, 2);

    auto* setBox = new QGroupBox(QStringLiteral(" Players "), page);
    auto* setLayout = new QVBoxLayout(setBox);
    m_playerSet = new QButtonGroup(this);
    // Ids are the PlayerSet and PlayerGroup values cast to int, so keepControls casts checkedId()
    // straight back to the enum and showPage finds a button with button(int(value)).
    m_playerSet->addButton(radio(QStringLiteral("&All players..."), "radioPlayerAll", setBox), int(Set::All));
    m_playerSet->addButton(radio(QStringLiteral("&Team Players..."), "radioPlayerTeam", setBox),
                           int(Set::TeamUnits));
    m_playerSet->addButton(radio(QStringLiteral("&Individual Players..."), "radioPlayerIndividual", setBox),
                           int(Set::Individuals));
    for (QAbstractButton* b : m_playerSet->buttons())
        setLayout->addWidget(b);
    layout->addWidget(setBox, 1, 0, 1, 2);

    const Pro& pro = m_registry.pro();
    m_playerGroup = new QButtonGroup(this);
    auto* position = radio(QStringLiteral("...at this &position:"), "radioPlayerRowPosGroup", page);
    m_comboPosition = combo("comboPosition", page);
    // Box index p is position number p, named by the Pro positionName for p.
    for (int p = 0; p < W::kPositionCount; ++p)
        m_comboPosition->addItem(fromCodePage(pro.positionName(false, p)));
    auto* nfl = radio(QStringLiteral("...on this N&FL team:"), "radioPlayerRowNFLGroup", page);
    m_comboNFLTeam = combo("comboNFLTeam", page);
    // Teams are listed in teamsByName order, so box index i stands for team id m_nflTeams[i];
    // keepControls and showPage translate through this vector.
    m_nflTeams = pro.teamsByName();
    for (int team : m_nflTeams)
        m_comboNFLTeam->addItem(fromCodePage(pro.teamName(false, team)));
    m_radioPlayerRowFantGroup = radio(QStringLiteral("...on this Franchi&se:"), "radioPlayerRowFantGroup", page);
    // The franchise box is left empty here and refilled from the wizard's franchise choices each
    // time the page is shown.
    m_comboFantTeam = combo("comboFantTeam", page);
    auto* all = radio(QStringLiteral("...in all &groups"), "radioPlayerRowAllGroups", page);
    m_playerGroup->addButton(position, int(Group::Position));
    m_playerGroup->addButton(nfl, int(Group::NflTeam));
    m_playerGroup->addButton(m_radioPlayerRowFantGroup, int(Group::Franchise));
    m_playerGroup->addButton(all, int(Group::AllGroups));
    layout->addWidget(position, 2, 0);
    layout->addWidget(m_comboPosition, 2, 1);
    layout->addWidget(nfl, 3, 0);
    layout->addWidget(m_comboNFLTeam, 3, 1);
    layout->addWidget(m_radioPlayerRowFantGroup, 4, 0);
    layout->addWidget(m_comboFantTeam, 4, 1);
    layout->addWidget(all, 5, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(6, 1);
    return page;
}

QWidget* TformReportIO::buildTeamRows()
{
    auto* page = new QWidget(m_bookAreas);
    auto* layout = new QGridLayout(page);
    layout->addWidget(textLabel(QStringLiteral("Which franchises are the rows of the report?"), page), 0, 0, 1, 2);
    m_teamGroup = new QButtonGroup(this);
    m_radioTeamRowFant = radio(QStringLiteral("The f&ollowing franchise:"), "radioTeamRowFant", page);
    m_comboTeamRowFant = combo("comboTeamRowFant", page);
    m_radioTeamRowDiv = radio(QStringLiteral("All franchises in this &division:"), "radioTeamRowDiv", page);
    m_comboTeamRowDiv = combo("comboTeamRowDiv", page);
    auto* all = radio(QStringLiteral("A&ll franchises."), "radioTeamRowAll", page);
    // Ids are the TeamGroup values, read back by keepControls and checked by showPage.
    m_teamGroup->addButton(m_radioTeamRowFant, int(W::TeamGroup::Franchise));
    m_teamGroup->addButton(m_radioTeamRowDiv, int(W::TeamGroup::Division));
    m_teamGroup->addButton(all, int(W::TeamGroup::All));
    layout->addWidget(m_radioTeamRowFant, 1, 0);
    layout->addWidget(m_comboTeamRowFant, 1, 1);
    layout->addWidget(m_radioTeamRowDiv, 2, 0);
    layout->addWidget(m_comboTeamRowDiv, 2, 1);
    layout->addWidget(all, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(4, 1);
    return page;
}

QWidget* TformReportIO::buildPack()
{
    auto* page = new QWidget(m_bookAreas);
    auto* layout = new QGridLayout(page);
    layout->addWidget(textLabel(QStringLiteral("The reports of the pack, in the order they are generated."), page),
                      0, 0, 1, 3);
    m_listPackSelected = dragList("listPackSelected", page, 2);
    reportListWidget(m_listPackSelected);
    m_listPackAvail = dragList("listPackAvail", page, 2);
    reportListWidget(m_listPackAvail);
    auto* selectedLabel = new QLabel(QStringLiteral("Reports in the &pack:"), page);
    selectedLabel->setBuddy(m_listPackSelected);
    auto* availLabel = new QLabel(QStringLiteral("A&vailable reports:"), page);
    availLabel->setBuddy(m_listPackAvail);
    auto* arrows = new QVBoxLayout;
    // The pack list is on the left and the available list on the right, so "<" moves a report into
    // the pack and ">" takes one out.
    auto* add = button(QStringLiteral("<"), "btnPackAdd", page);
    auto* remove = button(QStringLiteral(">"), "btnPackRemove", page);
    auto* up = button(QStringLiteral("&Up"), "btnPackUp", page);
    auto* down = button(QStringLiteral("&Down"), "btnPackDown", page);
    add->setToolTip(QStringLiteral("Add the chosen report to the pack"));
    remove->setToolTip(QStringLiteral("Take the chosen report out of the pack"));
    arrows->addStretch(1);
    for (QPushButton* b : {add, remove, up, down})
        arrows->addWidget(b);
    arrows->addStretch(1);
    connect(add, &QPushButton::clicked, this, &TformReportIO::addPackMember);
    connect(remove, &QPushButton::clicked, this, &TformReportIO::removePackMember);
    connect(up, &QPushButton::clicked, this, [this] { movePackMember(true); });
    connect(down, &QPushButton::clicked, this, [this] { movePackMember(false); });
    // Double-clicks use the same handlers as the arrow buttons, each on the list the report
    // leaves.
    connect(m_listPackAvail, &QTreeWidget::itemDoubleClicked, this, &TformReportIO::addPackMember);
    connect(m_listPackSelected, &QTreeWidget::itemDoubleClicked, this, &TformReportIO::removePackMember);
    layout->addWidget(selectedLabel, 1, 0);
    layout->addWidget(availLabel, 1, 2);
    layout->addWidget(m_listPackSelected, 2, 0);
    layout->addLayout(arrows, 2, 1);
    layout->addWidget(m_listPackAvail, 2, 2);
    layout->addWidget(textLabel(QString::fromLatin1(W::kPackLegend), page, "labelPackLegend"), 3, 0, 1, 3);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* TformReportIO::buildColumns()
{
    auto* page = new QWidget(m_bookAreas);
    auto* layout = new QGridLayout(page);
    m_comboDataCategory = combo("comboDataCategory", page);
    auto* categoryLabel = new QLabel(QStringLiteral("Data ca&tegory:"), page);
    categoryLabel->setBuddy(m_comboDataCategory);
    // Category changes made during a refill are ignored. A user's pick sets the wizard's category
    // and refills only the available data, leaving the chosen columns as they were.
    connect(m_comboDataCategory, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_showing)
            return;
        m_wizard.setCategory(index);
        showAvailable();
    });
    m_listDataAvailable = dragList("listDataAvailable", page);
    m_listDataSelected = dragList("listDataSelected", page);
    auto* availLabel = new QLabel(QStringLiteral("A&vailable data:"), page);
    availLabel->setBuddy(m_listDataAvailable);
    auto* selectedLabel = new QLabel(QStringLiteral("Report c&olumns:"), page);
    selectedLabel->setBuddy(m_listDataSelected);
    // Add is kept as a member because showColumns enables it by the wizard's addEnabled().
    m_btnDataAdd = button(QStringLiteral(">"), "btnDataAdd", page);
    m_btnDataAdd->setToolTip(QStringLiteral("Add the chosen data as the last column"));
    auto* remove = button(QStringLiteral("<"), "btnDataRemove", page);
    remove->setToolTip(QStringLiteral("Remove the chosen column"));
    auto* up = button(QStringLiteral("&Up"), "btnDataMoveUp", page);
    auto* down = button(QStringLiteral("&Down"), "btnDataMoveDown", page);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(m_btnDataAdd);
    arrows->addWidget(remove);
    arrows->addStretch(1);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch(1);
    connect(m_btnDataAdd, &QPushButton::clicked, this, &TformReportIO::addColumn);
    connect(remove, &QPushButton::clicked, this, &TformReportIO::removeColumn);
    connect(up, &QPushButton::clicked, this, [this] { moveColumn(true); });
    connect(down, &QPushButton::clicked, this, [this] { moveColumn(false); });
    connect(m_listDataAvailable, &QTreeWidget::itemDoubleClicked, this, &TformReportIO::addColumn);
    connect(m_listDataSelected, &QTreeWidget::itemDoubleClicked, this, &TformReportIO::removeColumn);
    m_checkOutputTotals = new QCheckBox(QStringLiteral("Output sum totals as the &last row"), page);
    m_checkOutputTotals->setObjectName(QStringLiteral("checkOutputTotals"));

    layout->addWidget(categoryLabel, 0, 0);
    layout->addWidget(m_comboDataCategory, 0, 1, 1, 3);
    layout->addWidget(availLabel, 1, 0, 1, 2);
    layout->addWidget(selectedLabel, 1, 3);
    layout->addWidget(m_listDataAvailable, 2, 0, 1, 2);
    layout->addLayout(arrows, 2, 2);
    layout->addWidget(m_listDataSelected, 2, 3);
    layout->addLayout(moves, 2, 4);
    layout->addWidget(m_checkOutputTotals, 3, 0, 1, 4);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    return page;
}

QWidget* TformReportIO::buildHeaderIntro()
{
    auto* page = new QWidget(m_bookAreas);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(QString::fromLatin1(kHeaderIntroText), page, "memoHeaderIntro"));
    m_webBrowseHeader = new WebBrowser(page);
    m_webBrowseHeader->setObjectName(QStringLiteral("webBrowseHeader"));
    layout->addWidget(m_webBrowseHeader, 1);
    return page;
}

QWidget* TformReportIO::buildHeader()
{
    auto* page = new QWidget(m_bookAreas);
    auto* layout = new QVBoxLayout(page);
    m_pageColHdr = new QTabWidget(page);
    m_pageColHdr->setObjectName(QStringLiteral("pageColHdr"));

    auto* sections = new QWidget(m_pageColHdr);
    sections->setObjectName(QStringLiteral("tabDataSection"));
    auto* sectionLayout = new QGridLayout(sections);
    m_listHdrSection = dragList("listHdrSection", sections, 2);
    m_listHdrSection->setHeaderHidden(false);
    m_listHdrSection->setHeaderLabels({QStringLiteral("Section header"), QStringLiteral("Columns")});
    m_listHdrSection->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_listHdrSection->header()->setStretchLastSection(false);
    m_listHdrSectionData = dragList("listHdrSectionData", sections, 2);
    m_listHdrSectionData->setHeaderHidden(false);
    m_listHdrSectionData->setHeaderLabels({QStringLiteral("Col"), QStringLiteral("Data")});
    // The column list allows extended selection so that a run of columns can be chosen for one
    // section; addSection uses the first and last selected rows.
    m_listHdrSectionData->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Column 0 is made just wide enough for the text "Col 00" in the list's font.
    m_listHdrSectionData->setColumnWidth(0, m_listHdrSectionData->fontMetrics().horizontalAdvance(QStringLiteral("Col 00")));
    m_editHdrSectionText = new QLineEdit(sections);
    m_editHdrSectionText->setObjectName(QStringLiteral("editHdrSectionText"));
    // Section and caption text lengths are bounded by the wizard's limits.
    m_editHdrSectionText->setMaxLength(W::kSectionLimit);
    auto* sectionsLabel = new QLabel(QStringLiteral("Sect&ions:"), sections);
    sectionsLabel->setBuddy(m_listHdrSection);
    auto* dataLabel = new QLabel(QStringLiteral("Report co&lumns:"), sections);
    dataLabel->setBuddy(m_listHdrSectionData);
    auto* textLabelWidget = new QLabel(QStringLiteral("Section &text:"), sections);
    textLabelWidget->setBuddy(m_editHdrSectionText);
    auto* add = button(QStringLiteral("<"), "btnHdrSectionAdd", sections);
    add->setToolTip(QStringLiteral("Make a section of the chosen columns"));
    auto* remove = button(QStringLiteral(">"), "btnHdrSectionRemove", sections);
    remove->setToolTip(QStringLiteral("Remove the chosen section"));
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(add);
    arrows->addWidget(remove);
    arrows->addStretch(1);
    connect(add, &QPushButton::clicked, this, &TformReportIO::addSection);
    connect(remove, &QPushButton::clicked, this, &TformReportIO::removeSection);
    connect(m_listHdrSectionData, &QTreeWidget::itemDoubleClicked, this, &TformReportIO::addSection);
    connect(m_listHdrSection, &QTreeWidget::itemDoubleClicked, this, &TformReportIO::removeSection);
    // Moving to another section loads that section's text for editing, unless the move came from a
    // refill.
    connect(m_listHdrSection, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_showing)
            m_editHdrSectionText->setText(
                fromCodePage(m_wizard.sectionEditText(currentRow(m_listHdrSection))));
    });
    // editingFinished also fires when focus leaves the box, so text is kept without Enter;
    // keepSectionText skips text that was not modified.
    connect(m_editHdrSectionText, &QLineEdit::editingFinished, this, &TformReportIO::keepSectionText);
    sectionLayout->addWidget(sectionsLabel, 0, 0);
    sectionLayout->addWidget(dataLabel, 0, 2);
    sectionLayout->addWidget(m_listHdrSection, 1, 0);
    sectionLayout->addLayout(arrows, 1, 1);
    sectionLayout->addWidget(m_listHdrSectionData, 1, 2);
    sectionLayout->addWidget(textLabelWidget, 2, 0, 1, 3);
    sectionLayout->addWidget(m_editHdrSectionText, 3, 0);
    sectionLayout->setRowStretch(1, 1);
    sectionLayout->setColumnStretch(0, 1);
    sectionLayout->setColumnStretch(2, 1);
    m_pageColHdr->addTab(sections, QStringLiteral("&Section Headers"));

    auto* captions = new QWidget(m_pageColHdr);
    captions->setObjectName(QStringLiteral("tabDataHeader"));
    auto* captionLayout = new QVBoxLayout(captions);
    m_listHdrData = dragList("listHdrData", captions);
    m_editHdrDataText = new QLineEdit(captions);
    m_editHdrDataText->setObjectName(QStringLiteral("editHdrDataText"));
    m_editHdrDataText->setMaxLength(W::kCaptionLimit);
    auto* columnsLabel = new QLabel(QStringLiteral("Report co&lumns:"), captions);
    columnsLabel->setBuddy(m_listHdrData);
    auto* captionLabel = new QLabel(QStringLiteral("Data header &text:"), captions);
    captionLabel->setBuddy(m_editHdrDataText);
    connect(m_listHdrData, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_showing)
            m_editHdrDataText->setText(fromCodePage(m_wizard.captionEditText(currentRow(m_listHdrData))));
    });
    connect(m_editHdrDataText, &QLineEdit::editingFinished, this, &TformReportIO::keepCaption);
    captionLayout->addWidget(columnsLabel);
    captionLayout->addWidget(m_listHdrData, 1);
    captionLayout->addWidget(captionLabel);
    captionLayout->addWidget(m_editHdrDataText);
    m_pageColHdr->addTab(captions, QStringLiteral("&Data Headers"));

    // While a header text is being typed, Enter keeps it rather than going on.
    m_editHdrSectionText->installEventFilter(this);
    // The same filter turns Enter into keeping the caption and drops Next's default state while
    // either header box has focus.
    m_editHdrDataText->installEventFilter(this);

    auto* preview = button(QStringLiteral("&Preview Report"), "btnHdrPreview", page);
    // The preview writes the definition as it stands, including header text not yet kept.
    connect(preview, &QPushButton::clicked, this, &TformReportIO::previewHeader);
    layout->addWidget(m_pageColHdr, 1);
    auto* previewRow = new QHBoxLayout;
    previewRow->addStretch(1);
    previewRow->addWidget(preview);
    layout->addLayout(previewRow);
    return page;
}

QWidget* TformReportIO::buildSort()
{
    auto* page = new QWidget(m_bookAreas);
    auto* layout = new QGridLayout(page);
    layout->addWidget(textLabel(QStringLiteral("The rows are ordered by the first level, rows alike there by the "
                                               "second, and so on."),
                                page),
                      0, 0, 1, 3);
    for (int level = 0; level < W::kSortLevels; ++level) {
        // Object names number the levels from 1, while arrays and wizard calls use 0.
        const QByteArray dataName = "comboSortData" + QByteArray::number(level + 1);
        const QByteArray order = "comboSortOrder" + QByteArray::number(level + 1);
        m_comboSortData[std::size_t(level)] = combo(dataName.constData(), page);
        m_comboSortOrder[std::size_t(level)] = combo(order.constData(), page);
        m_comboSortOrder[std::size_t(level)]->addItems({QStringLiteral("Ascending"), QStringLiteral("Descending")});
        auto* label = new QLabel(QStringLiteral("Sort level &%1:").arg(level + 1), page);
        label->setBuddy(m_comboSortData[std::size_t(level)]);
        layout->addWidget(label, level + 1, 0);
        layout->addWidget(m_comboSortData[std::size_t(level)], level + 1, 1);
        layout->addWidget(m_comboSortOrder[std::size_t(level)], level + 1, 2);
        // activated, unlike the category box's currentIndexChanged, fires only on a user's pick,
        // so refilling these boxes in showPage writes nothing back to the wizard.
        connect(m_comboSortData[std::size_t(level)], &QComboBox::activated, this,
                [this, level] { chooseSortItem(level); });
        connect(m_comboSortOrder[std::size_t(level)], &QComboBox::activated, this,
                [this, level](int index) { m_wizard.setSortDescending(level, index == 1); });
    }
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(W::kSortLevels + 1, 1);
    return page;
}

QWidget* TformReportIO::buildFinished()
{
    auto* page = new QWidget(m_bookAreas);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(QString::fromLatin1(kFinishedText), page, "memoFinished"));
    layout->addStretch(1);
    return page;
}

// Sets up every way, other than buttons and double-clicks, of moving a row between the three pairs
// of lists.
void TformReportIO::registerDrags()
{
    // The keys for what a double-click or a drag does: Enter adds from a
    // list of what is available, Delete takes out of a list of what is chosen.
    for (QWidget* list : std::initializer_list<QWidget*>{m_listDataAvailable, m_listDataSelected, m_listPackAvail,
                                                          m_listPackSelected, m_listHdrSectionData, m_listHdrSection})
        list->installEventFilter(this);

    // Reset first, so only this dialog's six links remain. Each link runs the same handler as the
    // matching button and ignores the lists and point it is given, so a drop anywhere on the
    // target list acts on the source list's current row.
    m_dragDrop.reset();
    m_dragDrop.add(m_listDataAvailable, m_listDataSelected,
                   [this](DragList*, QAbstractItemView*, const QPoint&) { addColumn(); });
    m_dragDrop.add(m_listDataSelected, m_listDataAvailable,
                   [this](DragList*, QAbstractItemView*, const QPoint&) { removeColumn(); });
    m_dragDrop.add(m_listPackAvail, m_listPackSelected,
                   [this](DragList*, QAbstractItemView*, const QPoint&) { addPackMember(); });
    m_dragDrop.add(m_listPackSelected, m_listPackAvail,
                   [this](DragList*, QAbstractItemView*, const QPoint&) { removePackMember(); });
    m_dragDrop.add(m_listHdrSectionData, m_listHdrSection,
                   [this](DragList*, QAbstractItemView*, const QPoint&) { addSection(); });
    m_dragDrop.add(m_listHdrSection, m_listHdrSectionData,
                   [this](DragList*, QAbstractItemView*, const QPoint&) { removeSection(); });
}

// ---- Showing the wizard ----------------------------------------------------

void TformReportIO::keepControls()
{
    // Copies only the controls of the page on show into the wizard, so it must run before a step
    // or a preview while that page still matches m_wizard.page(). Pages not listed have nothing to
    // copy.
    switch (m_wizard.page()) {
    case W::kNewIntroPage: m_wizard.setTypeChoice(m_reportType->checkedId()); break;
    case W::kEditIntroPage: m_wizard.setArea(m_editAreas->checkedId()); break;
    case W::kNamePage:
        m_wizard.setNameText(textOf(m_editName));
        m_wizard.setHeaderText(textOf(m_editHeader));
        break;
    case W::kPlayerRowsPage: {
        W::PlayerRows rows = m_wizard.playerRows();
        rows.group = Group(m_playerGroup->checkedId());
        rows.players = Set(m_playerSet->checkedId());
        // With no current position (-1), position 0 is kept.
        rows.position = std::max(0, m_comboPosition->currentIndex());
        const int team = m_comboNFLTeam->currentIndex();
        // An index out of range keeps NFL team 0 and franchise -1; an empty franchise box (index
        // -1) thus gives franchiseId -1.
        rows.nflTeam = team >= 0 && team < int(m_nflTeams.size()) ? m_nflTeams[std::size_t(team)] : 0;
        const int franchise = m_comboFantTeam->currentIndex();
        const auto& franchises = m_wizard.franchiseChoices();
        rows.franchiseId =
            franchise >= 0 && franchise < int(franchises.size()) ? franchises[std::size_t(franchise)].id : -1;
        m_wizard.setPlayerRows(rows);
        break;
    }
    case W::kTeamRowsPage:
        // Franchise and division are stored as their shown names converted back to the code page,
        // not as indexes; showPage finds them again by text.
        m_wizard.setTeamRows({W::TeamGroup(m_teamGroup->checkedId()), toCodePage(m_comboTeamRowFant->currentText()),
                              toCodePage(m_comboTeamRowDiv->currentText())});
        break;
    case W::kColumnsPage: m_wizard.setTotals(m_checkOutputTotals->isChecked()); break;
    // Header text typed but not yet confirmed by Enter or focus loss is kept here too.
    case W::kHeaderPage:
        keepSectionText();
        keepCaption();
        break;
    default: break;
    }
}

void TformReportIO::showWizard()
{
    // m_showing stays raised for the whole redraw, so signals fired by refills are ignored.
    m_showing = true;
    // The page is refilled only when its number differs from the last one shown. A step that stays
    // put, such as a refused Next, therefore leaves the user's entries in place; chooseEdit forces
    // a refill by clearing m_shownPage.
    const bool newPage = m_shownPage != m_wizard.page();
    m_shownPage = m_wizard.page();
    m_labelSectionTitle->setText(QString::fromLatin1(m_wizard.title()));
    // Focus left on the page just left goes to the buttons rather than into
    // the new page.
    QWidget* focused = QApplication::focusWidget();
    const bool focusInPages = focused && m_bookAreas->isAncestorOf(focused);
    m_bookAreas->setCurrentIndex(m_wizard.page());
    if (newPage)
        showPage();
    showButtons();
    // The name page takes focus in its name box. On any other new page, focus that was inside the
    // old page goes to Next when it is visible and enabled, else to Finished, unless the wizard
    // asks for Finished itself.
    if (newPage && m_wizard.page() == W::kNamePage)
        m_editName->setFocus();
    else if (newPage && focusInPages && !m_wizard.focusFinish())
        (m_btnNext->isVisible() && m_btnNext->isEnabled() ? m_btnNext : m_btnFinish)->setFocus();
    m_showing = false;
}

void TformReportIO::showButtons()
{
    m_btnBack->setEnabled(m_wizard.backEnabled());
    m_btnNext->setVisible(m_wizard.nextVisible());
    m_btnNext->setEnabled(m_wizard.nextEnabled());
    if (m_wizard.focusFinish())
        m_btnFinish->setFocus();
    // Default moves to Finished whenever Next is hidden or disabled, so Enter then presses
    // Finished.
    const bool nextUsable = m_wizard.nextVisible() && m_wizard.nextEnabled();
    m_btnNext->setDefault(nextUsable);
    m_btnFinish->setDefault(!nextUsable);
}

void TformReportIO::fillReportList(QTreeWidget* list, const std::vector<ReportWizard::Entry>& entries, int current)
{
    // Rows hold the caption with the kind's icon and the id as hidden text, as in the delete
    // dialog's list; a negative `current` leaves no row current.
    list->clear();
    for (const W::Entry& entry : entries) {
        auto* item = new QTreeWidgetItem(QStringList{fromCodePage(entry.name), QString::number(entry.id)});
        item->setIcon(0, dialogparts::reportKindIcon(entry.image));
        list->addTopLevelItem(item);
    }
    if (current >= 0)
        selectRow(list, current);
}

void TformReportIO::showPage()
{
    switch (m_wizard.page()) {
    case W::kNewIntroPage:
        // button() returns null for a type with no radio, and then no radio is checked.
        if (QAbstractButton* b = m_reportType->button(m_wizard.typeChoice()))
            b->setChecked(true);
        break;
    case W::kEditIntroPage: {
        fillReportList(m_listEdit, m_wizard.editList(), m_wizard.editSelection());
        for (int area = 1; area <= 5; ++area) {
            const W::AreaButton& b = m_wizard.areaButton(area);
            QRadioButton* r = m_radioEdit[std::size_t(area - 1)];
            // Area captions from the wizard are shown as Latin-1 text.
            r->setText(QString::fromLatin1(b.caption.c_str()));
            r->setEnabled(b.enabled);
            r->setVisible(b.visible);
        }
        if (QAbstractButton* b = m_editAreas->button(m_wizard.area()))
            b->setChecked(true);
        break;
    }
    case W::kNamePage:
        m_editName->setText(fromCodePage(m_wizard.nameText()));
        m_editHeader->setText(fromCodePage(m_wizard.headerText()));
        break;
    case W::kPlayerRowsPage: {
        const W::PlayerRows& rows = m_wizard.playerRows();
        const auto& franchises = m_wizard.franchiseChoices();
        m_comboFantTeam->clear();
        for (const W::Choice& c : franchises)
            m_comboFantTeam->addItem(fromCodePage(c.name));
        // With no franchises the radio and box are disabled, and the box is given no current item
        // (-1) below.
        m_comboFantTeam->setEnabled(!franchises.empty());
        m_radioPlayerRowFantGroup->setEnabled(!franchises.empty());
        // Each group and set value the wizard holds is expected to have a button of that id.
        m_playerGroup->button(int(rows.group))->setChecked(true);
        m_playerSet->button(int(rows.players))->setChecked(true);
        m_comboPosition->setCurrentIndex(std::clamp(rows.position, 0, W::kPositionCount - 1));
        const auto team = std::find(m_nflTeams.begin(), m_nflTeams.end(), rows.nflTeam);
        m_comboNFLTeam->setCurrentIndex(team == m_nflTeams.end() ? 0 : int(team - m_nflTeams.begin()));
        // The last franchise with a matching id wins, and none matching selects the first; ids {4,
        // 7, 9} with franchiseId 7 select index 1.
        int franchise = 0;
        for (std::size_t i = 0; i < franchises.size(); ++i)
            if (franchises[i].id == rows.franchiseId)
                franchise = int(i);
        m_comboFantTeam->setCurrentIndex(franchises.empty() ? -1 : franchise);
        break;
    }
    case W::kTeamRowsPage: {
        const W::TeamRowsPage& rows = m_wizard.teamRows();
        m_comboTeamRowFant->clear();
        for (const W::Choice& c : m_wizard.franchiseChoices())
            m_comboTeamRowFant->addItem(fromCodePage(c.name));
        m_comboTeamRowDiv->clear();
        for (const W::Choice& c : m_wizard.divisionChoices())
            m_comboTeamRowDiv->addItem(fromCodePage(c.name));
        const bool franchises = !m_wizard.franchiseChoices().empty();
        const bool divisions = !m_wizard.divisionChoices().empty();
        m_comboTeamRowFant->setEnabled(franchises);
        m_radioTeamRowFant->setEnabled(franchises);
        m_comboTeamRowDiv->setEnabled(divisions);
        m_radioTeamRowDiv->setEnabled(divisions);
        m_teamGroup->button(int(rows.group))->setChecked(true);
        // findText gives -1 when the saved name is not listed, which is raised to 0 to select the
        // first entry.
        m_comboTeamRowFant->setCurrentIndex(std::max(0, m_comboTeamRowFant->findText(fromCodePage(rows.franchise))));
        m_comboTeamRowDiv->setCurrentIndex(std::max(0, m_comboTeamRowDiv->findText(fromCodePage(rows.division))));
        break;
    }
    case W::kPackPage:
        // Both pack lists are refilled with their first row current.
        fillReportList(m_listPackSelected, m_wizard.packSelected(), 0);
        fillReportList(m_listPackAvail, m_wizard.packAvailable(), 0);
        break;
    case W::kColumnsPage: {
        m_comboDataCategory->clear();
        for (const std::string& name : m_wizard.categories())
            m_comboDataCategory->addItem(QString::fromLatin1(name.c_str()));
        // Setting the index happens under m_showing, so the category lambda does not write it
        // back.
        m_comboDataCategory->setCurrentIndex(m_wizard.category());
        showAvailable();
        showColumns(0);
        m_checkOutputTotals->setChecked(m_wizard.totals());
        break;
    }
    case W::kHeaderIntroPage:
        // The sample page is read from support/samphdr.htm under the current working directory.
        m_webBrowseHeader->open(QDir::current().absoluteFilePath(QStringLiteral("support/samphdr.htm")));
        break;
    case W::kHeaderPage:
        // The header page reopens on the Section tab with no section current and an empty section
        // text, and loads the first column's caption.
        m_pageColHdr->setCurrentIndex(0);
        showHeader(-1);
        m_editHdrSectionText->clear();
        fillNames(m_listHdrData, m_wizard.headerDataNames(), 0);
        m_editHdrDataText->setText(fromCodePage(m_wizard.captionEditText(0)));
        break;
    case W::kSortPage: {
        // Every level offers the same choices, and each box's index and order come from the
        // wizard.
        const std::vector<std::string> choices = m_wizard.sortChoices();
        for (int level = 0; level < W::kSortLevels; ++level) {
            QComboBox* items = m_comboSortData[std::size_t(level)];
            items->clear();
            for (const std::string& choice : choices)
                items->addItem(fromCodePage(choice));
            items->setCurrentIndex(m_wizard.sortChoiceIndex(level));
            m_comboSortOrder[std::size_t(level)]->setCurrentIndex(
                m_wizard.sortLevels()[std::size_t(level)].descending ? 1 : 0);
        }
        break;
    }
    default: break;
    }
}

void TformReportIO::showAvailable()
{
    m_listDataAvailable->clear();
    for (int item : m_wizard.availableItems()) {
        auto* row = new QTreeWidgetItem(QStringList{fromCodePage(ReportFile::itemName(item))});
        // The item number is stored in UserRole, and addColumn reads it from there.
        row->setData(0, Qt::UserRole, item);
        m_listDataAvailable->addTopLevelItem(row);
    }
    selectRow(m_listDataAvailable, 0);
}

void TformReportIO::showColumns(int selected)
{
    // m_showing is saved and restored rather than cleared, so a call from inside showWizard stays
    // guarded afterwards.
    const bool was = m_showing;
    m_showing = true;
    fillNames(m_listDataSelected, m_wizard.columnNames(), selected);
    m_btnDataAdd->setEnabled(m_wizard.addEnabled());
    m_showing = was;
}

void TformReportIO::showHeader(int selectedSection)
{
    const bool was = m_showing;
    m_showing = true;
    m_listHdrSection->clear();
    for (const W::SectionEntry& entry : m_wizard.sectionEntries())
        m_listHdrSection->addTopLevelItem(new QTreeWidgetItem(
            QStringList{fromCodePage(entry.caption), QString::fromLatin1(entry.columns.c_str())}));
    if (selectedSection >= 0)
        selectRow(m_listHdrSection, selectedSection);
    m_listHdrSectionData->clear();
    for (const std::string& line : m_wizard.headerSectionData()) {
        // Each line is the column label, a tab, then the data name. The label is read as Latin-1
        // and the name from the code page. A line with no tab gives npos, and both columns then
        // show the whole line.
        const std::size_t tab = line.find('\t');
        m_listHdrSectionData->addTopLevelItem(new QTreeWidgetItem(
            QStringList{QString::fromLatin1(line.substr(0, tab).c_str()), fromCodePage(line.substr(tab + 1))}));
    }
    m_showing = was;
}

// ---- Gestures ----------------------------------------------------------------

void TformReportIO::pressNext()
{
    // Controls are copied before the step, and the view is redrawn whether or not answered
    // accepted it; a refused step leaves the same page and its entries.
    keepControls();
    dialogparts::answered(this, m_wizard.next());
    showWizard();
}

void TformReportIO::pressBack()
{
    keepControls();
    dialogparts::answered(this, m_wizard.back());
    showWizard();
}

void TformReportIO::pressFinish()
{
    keepControls();
    // Only a finish that answered accepts closes the dialog with Accepted; otherwise the page is
    // redrawn and stays open.
    if (dialogparts::answered(this, m_wizard.finish())) {
        accept();
        return;
    }
    showWizard();
}

void TformReportIO::reject()
{
    // The wizard is told to cancel only while it has not finished. Escape and the window's close
    // box reach this method too, since QDialog routes them to reject().
    if (!m_wizard.finished())
        m_wizard.cancel();
    QDialog::reject();
}

void TformReportIO::chooseEdit()
{
    // The newly current row of the edit list is sent to the wizard. Clearing m_shownPage makes
    // showWizard treat the page as new, so the list and area buttons are refilled for the chosen
    // report though the page number is unchanged.
    dialogparts::answered(this, m_wizard.selectEdit(currentRow(m_listEdit)));
    m_shownPage = -1;
    showWizard();
}

void TformReportIO::addColumn()
{
    const QTreeWidgetItem* item = m_listDataAvailable->currentItem();
    // Past the column limit the wizard's answer to an add is shown even when no item is chosen;
    // item 0 is passed for that answer.
    if (!m_wizard.addEnabled()) {
        // A double-click past the limit is answered as the button would be.
        dialogparts::answered(this, m_wizard.addColumnItem(0));
        return;
    }
    if (!item)
        return;
    // A column that was added is the last one, so it becomes the current row.
    if (dialogparts::answered(this, m_wizard.addColumnItem(item->data(0, Qt::UserRole).toInt())))
        showColumns(int(m_wizard.columnNames().size()) - 1);
}

// The wizard returns the row to select next.
void TformReportIO::removeColumn()
{
    // The next column takes the removed one's place in the selection.
    showColumns(m_wizard.removeColumnAt(currentRow(m_listDataSelected)));
}

void TformReportIO::moveColumn(bool up)
{
    const int row = currentRow(m_listDataSelected);
    // A negative result means nothing moved, and the list is left as it is.
    const int at = up ? m_wizard.moveColumnUpAt(row) : m_wizard.moveColumnDownAt(row);
    if (at >= 0)
        showColumns(at);
}

void TformReportIO::addPackMember()
{
    // packAdd returns the report's row in the pack, or a negative value when nothing moved. The
    // available list's row is read before that list is refilled, so its selection stays at the
    // same index, now on the entry that followed.
    const int at = m_wizard.packAdd(currentRow(m_listPackAvail));
    if (at < 0)
        return;
    const int avail = currentRow(m_listPackAvail);
    fillReportList(m_listPackSelected, m_wizard.packSelected(), at);
    fillReportList(m_listPackAvail, m_wizard.packAvailable(), avail);
}

void TformReportIO::removePackMember()
{
    // On removal the pack keeps its selection at the same index, and the available list selects
    // the row where the report returned.
    const int selected = currentRow(m_listPackSelected);
    const int at = m_wizard.packRemove(selected);
    if (at < 0)
        return;
    fillReportList(m_listPackSelected, m_wizard.packSelected(), selected);
    fillReportList(m_listPackAvail, m_wizard.packAvailable(), at);
}

void TformReportIO::movePackMember(bool up)
{
    const int row = currentRow(m_listPackSelected);
    const int at = up ? m_wizard.packUp(row) : m_wizard.packDown(row);
    if (at >= 0)
        fillReportList(m_listPackSelected, m_wizard.packSelected(), at);
}

void TformReportIO::addSection()
{
    // Only the bounds of the selection are passed, so a selection of rows 1 and 4 sends 1 and 4;
    // with nothing selected both are -1.
    int first = -1;
    int last = -1;
    for (int row = 0; row < m_listHdrSectionData->topLevelItemCount(); ++row)
        if (m_listHdrSectionData->topLevelItem(row)->isSelected()) {
            if (first < 0)
                first = row;
            last = row;
        }
    const RuleResult result = m_wizard.addSectionOver(first, last);
    if (!dialogparts::answered(this, result))
        return;
    // The result's id is the new section's row; its text is selected so that typing replaces it at
    // once.
    const int added = result.id;
    showHeader(added);
    m_editHdrSectionText->setText(fromCodePage(m_wizard.sectionEditText(added)));
    m_editHdrSectionText->setFocus();
    m_editHdrSectionText->selectAll();
}

void TformReportIO::removeSection()
{
    const int row = currentRow(m_listHdrSection);
    if (row < 0)
        return;
    // After removal the same row is selected again and clamped, so removing the last section
    // selects the one before it.
    m_wizard.removeSectionAt(row);
    showHeader(row);
    m_editHdrSectionText->clear();
}

void TformReportIO::keepSectionText()
{
    // Acts only on a user's edit on the header page. Clearing the modified flag first means a
    // later editingFinished, when focus leaves, does nothing for the same text.
    if (m_showing || m_wizard.page() != W::kHeaderPage || !m_editHdrSectionText->isModified())
        return;
    m_editHdrSectionText->setModified(false);
    // The wizard returns the row to show as current, or a negative value when the list needs no
    // refill.
    const int changed = m_wizard.setSectionText(currentRow(m_listHdrSection), textOf(m_editHdrSectionText));
    if (changed >= 0)
        showHeader(changed);
}

void TformReportIO::keepCaption()
{
    if (m_showing || m_wizard.page() != W::kHeaderPage || !m_editHdrDataText->isModified())
        return;
    m_editHdrDataText->setModified(false);
    const int column = currentRow(m_listHdrData);
    m_wizard.setColumnCaption(column, textOf(m_editHdrDataText));
    // The text is read back from the wizard, so any change it makes to the caption shows in the
    // box.
    m_editHdrDataText->setText(fromCodePage(m_wizard.captionEditText(column)));
}

void TformReportIO::chooseSortItem(int level)
{
    // The order box is reset from the wizard after the data choice, since the wizard's order for
    // that level may change with it.
    m_wizard.setSortChoice(level, m_comboSortData[std::size_t(level)]->currentIndex());
    m_comboSortOrder[std::size_t(level)]->setCurrentIndex(m_wizard.sortLevels()[std::size_t(level)].descending ? 1
                                                                                                                 : 0);
}

void TformReportIO::previewHeader()
{
    // Controls are kept first so that the preview includes entries not yet stepped past.
    keepControls();
    Report* definition = m_wizard.definition();
    if (!definition)
        return;
    // The preview file is written under the current working directory, shown modally, then removed
    // once the preview dialog is destroyed at the closing brace.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("support/hdr_prvw.htm"));
    if (!dialogparts::answered(this, W::writeHeaderPreview(m_registry, *definition, path.toStdString())))
        return;
    {
        TformPreviewHeader preview(path, this);
        preview.exec();
    }
    QFile::remove(path);
}

bool TformReportIO::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Enter on an available list adds and Delete on a chosen list removes, and the key is
        // consumed; other keys and widgets fall through.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool remove = key == Qt::Key_Delete;
        // Points at the handler chosen for the key and list, or stays null when there is none.
        void (TformReportIO::*action)() = nullptr;
        if (enter)
            action = watched == m_listDataAvailable   ? &TformReportIO::addColumn
                     : watched == m_listPackAvail     ? &TformReportIO::addPackMember
                     : watched == m_listHdrSectionData ? &TformReportIO::addSection
                                                        : nullptr;
        else if (remove)
            action = watched == m_listDataSelected   ? &TformReportIO::removeColumn
                     : watched == m_listPackSelected ? &TformReportIO::removePackMember
                     : watched == m_listHdrSection   ? &TformReportIO::removeSection
                                                      : nullptr;
        if (action) {
            (this->*action)();
            return true;
        }
    }
    if ((watched == m_editHdrSectionText || watched == m_editHdrDataText) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Enter in a header text keeps the text; Next is not the default then.
        const bool typing = event->type() == QEvent::FocusIn;
        // Next stops being the default while a header box has focus, and is restored on focus loss
        // only if Next is visible and enabled.
        m_btnNext->setDefault(!typing && m_wizard.nextVisible() && m_wizard.nextEnabled());
        m_btnNext->setAutoDefault(!typing);
    }
    if ((watched == m_editHdrSectionText || watched == m_editHdrDataText) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter is marked as a modification so the keep methods act on it. Returning true
            // keeps the key from the line edit and from the dialog, so no default button is
            // pressed.
            auto* edit = static_cast<QLineEdit*>(watched);
            edit->setModified(true);
            if (edit == m_editHdrSectionText)
                keepSectionText();
            else
                keepCaption();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
