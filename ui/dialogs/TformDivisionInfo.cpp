/*
 * Builds the three pages of the Division Information dialog and connects their buttons to
 * DivisionRules, which decides and writes; the dialog converts its text to and from code-page
 * strings and reports each RuleResult through answered(). The override hooks (clearNewPage,
 * prepareEditPage, prepareDeletePage, remember, closing) feed the rules from the shared
 * LeagueInfoDialog machinery. On the Edit page, m_current links the steps: loadDivision sets or
 * empties it, and Reset and Accept Changes do nothing while it is empty. Create and Delete call
 * followCount afterwards, so the counts shared with the main window stay current.
 */
#include "dialogs/TformDivisionInfo.h"

#include "CodePageText.h"
#include "dialogs/DialogParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The rules and the dialog both hold the main window's counts; anythingToEdit reads them through
// m_counts.
TformDivisionInfo::TformDivisionInfo(Singleton& registry, SeasonLoad& counts, int mode, QWidget* parent)
    : LeagueInfoDialog(parent), m_rules(registry, counts), m_counts(counts)
{
    setObjectName(QStringLiteral("formDivisionInfo"));
    setWindowTitle(QStringLiteral("Division Information"));

    QWidget* newPage = buildNewPage();
    QWidget* editPage = buildEditPage();
    // In id order, the order the divisions were made in.
    const DeletePage deletePage = buildDeletePage(
        "sheetDeleteDivision",
        QStringLiteral("Press the Delete button to remove the selected division from the database."),
        "listDivisions", "btnDeleteDivision");
    m_listDivisions = deletePage.list;
    connect(deletePage.button, &QPushButton::clicked, this, &TformDivisionInfo::deleteDivision);

    // Must run after the build calls, which set m_btnNewDivision and m_btnEditDivision; before
    // them both pointers would still be null.
    openPages(
        {"pageDivisionInfo",
         {newPage, editPage, deletePage.page},
         {QStringLiteral("New Division"), QStringLiteral("Edit Division"), QStringLiteral("Delete Division")},
         {m_btnNewDivision, m_btnEditDivision, deletePage.button}},
        mode);
}

QWidget* TformDivisionInfo::buildNewPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("sheetCreateDivision"));
    auto* layout = new QVBoxLayout(page);
    for (const char* line : {"To create a division enter data for all areas then press the Create button.",
                             "The abbreviated name can be used in reports to sort, and categorize, the",
                             "fantasy teams you manage. If, for example, your long name was NFC West",
                             "then you may want to use the abbreviation NFCW."})
        layout->addWidget(new QLabel(QLatin1String(line), page));
    layout->addSpacing(6);

    // Entries 0 and 1 are the long name and abbreviation settings, used again on the Edit page so
    // both pages build their boxes alike.
    const std::vector<TextBox>& boxes = DivisionRules::boxes();
    m_editNewLongName = textBox(page, QStringLiteral("editNewLongName"), boxes[0]);
    m_editNewShortName = textBox(page, QStringLiteral("editNewShortName"), boxes[1]);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    grid->addWidget(labelFor(m_editNewLongName, QStringLiteral("&Long Name:")), 0, 0);
    grid->addWidget(m_editNewLongName, 0, 1);
    grid->addWidget(labelFor(m_editNewShortName, QStringLiteral("&Abbreviation:")), 1, 0);
    grid->addWidget(m_editNewShortName, 1, 1, Qt::AlignLeft);
    layout->addLayout(grid);
    layout->addStretch(1);

    m_btnNewDivision = pushButton(page, "btnNewDivision", QStringLiteral("Create &Division"));
    connect(m_btnNewDivision, &QPushButton::clicked, this, &TformDivisionInfo::createDivision);
    m_labelCreated = dialogparts::confirmationLine(page, "labelCreated");
    // The confirmation line goes first in the button row and takes the spare width, so the message
    // sits beside the button.
    auto* row = buttonRow({m_btnNewDivision});
    row->insertWidget(0, m_labelCreated, 1);
    layout->addLayout(row);
    return page;
}

QWidget* TformDivisionInfo::buildEditPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("sheetEditDivision"));
    auto* layout = new QVBoxLayout(page);

    m_comboEditDivision = new QComboBox(page);
    m_comboEditDivision->setObjectName(QStringLiteral("comboEditDivision"));
    m_comboEditDivision->setMaxVisibleItems(20);
    m_comboEditDivision->setMinimumWidth(260);
    // Each new choice is remembered and loaded into the boxes below, replacing whatever was typed
    // there.
    connect(m_comboEditDivision, &QComboBox::currentIndexChanged, this, &TformDivisionInfo::divisionChosen);

    const std::vector<TextBox>& boxes = DivisionRules::boxes();
    m_editOldLongName = textBox(page, QStringLiteral("editOldLongName"), boxes[0]);
    m_editOldShortName = textBox(page, QStringLiteral("editOldShortName"), boxes[1]);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    grid->addWidget(labelFor(m_comboEditDivision, QStringLiteral("Select Di&vision to Edit:")), 0, 0);
    grid->addWidget(m_comboEditDivision, 0, 1);
    grid->setRowMinimumHeight(1, 6);
    grid->addWidget(labelFor(m_editOldLongName, QStringLiteral("&Long Name:")), 2, 0);
    grid->addWidget(m_editOldLongName, 2, 1, Qt::AlignLeft);
    grid->addWidget(labelFor(m_editOldShortName, QStringLiteral("A&bbreviation:")), 3, 0);
    grid->addWidget(m_editOldShortName, 3, 1, Qt::AlignLeft);
    layout->addLayout(grid);
    layout->addStretch(1);

    auto* btnResetDivision = pushButton(page, "btnResetDivision", QStringLiteral("&Reset"));
    connect(btnResetDivision, &QPushButton::clicked, this, &TformDivisionInfo::resetDivision);
    m_btnEditDivision = pushButton(page, "btnEditDivision", QStringLiteral("&Accept Changes"));
    connect(m_btnEditDivision, &QPushButton::clicked, this, &TformDivisionInfo::acceptChanges);
    layout->addLayout(buttonRow({btnResetDivision, m_btnEditDivision}));
    return page;
}

void TformDivisionInfo::clearNewPage()
{
    m_editNewLongName->clear();
    m_editNewShortName->clear();
    m_editNewLongName->setFocus();
}

// Forgets the loaded division first, so a combo that cannot be filled leaves no stale name for
// Reset or Accept Changes; loads only when fillChoice returns true.
void TformDivisionInfo::prepareEditPage()
{
    m_current.clear();
    if (fillChoice(m_comboEditDivision, m_rules.editChoice()))
        loadDivision();
}

// The list is refilled each time the page is prepared, so it reflects creates and edits made on
// the other pages.
void TformDivisionInfo::prepareDeletePage()
{
    fillChoice(m_listDivisions, m_rules.divisionChoice());
}

void TformDivisionInfo::divisionChosen()
{
    m_rules.setRememberedName(toCodePage(m_comboEditDivision->currentText()));
    loadDivision();
}

// On refusal the boxes keep their old text but m_current empties, which turns Reset and Accept
// Changes into no-ops until a division loads.
void TformDivisionInfo::loadDivision()
{
    const std::string longName = toCodePage(m_comboEditDivision->currentText());
    DivisionFields fields;
    if (!answered(m_rules.load(longName, fields))) {
        m_current.clear();
        return;
    }
    m_current = longName;
    m_editOldLongName->setText(fromCodePage(fields.longName));
    m_editOldShortName->setText(fromCodePage(fields.abbreviation));
}

// The name and abbreviation are converted to code-page strings before the rules see them.
void TformDivisionInfo::createDivision()
{
    const DivisionFields fields{toCodePage(m_editNewLongName->text()),
                                toCodePage(m_editNewShortName->text())};
    // The line confirms the last press of the button, not an earlier one.
    m_labelCreated->clear();
    const RuleResult created = m_rules.create(fields);
    if (!answered(created))
        return;
    // Clearing the boxes and moving focus to the long name makes the page ready for the next
    // division; the counts follow, so Edit and Delete become available once the first division
    // exists.
    clearNewPage();
    followCount();
    m_labelCreated->setText(fromCodePage(created.message));
}

void TformDivisionInfo::resetDivision()
{
    // Nothing to reset to when the division could not be found.
    if (m_current.empty())
        return;
    loadDivision();
}

// m_current is the stored long name, so renaming a division sends its old name along with the new
// fields.
void TformDivisionInfo::acceptChanges()
{
    if (m_current.empty())
        return;
    const DivisionFields fields{toCodePage(m_editOldLongName->text()),
                                toCodePage(m_editOldShortName->text())};
    // A refusal or a failed write keeps what was typed, to be tried again.
    if (!answered(m_rules.edit(m_current, fields)))
        return;
    // A new long name takes its place in the list, chosen.
    if (fields.longName != m_current)
        prepareEditPage();
}

// deleteSelected passes each chosen long name to the lambda, which converts it and asks the rules
// to remove it; the counts follow afterwards.
void TformDivisionInfo::deleteDivision()
{
    // Its franchises stay, without a division: nothing is lost to ask about.
    deleteSelected(m_listDivisions,
                   [this](const QString& longName) { return m_rules.remove(toCodePage(longName)); });
    followCount();
}

// Stores the name through the rules so the season can recall the last division worked with.
void TformDivisionInfo::remember(const QString& longName)
{
    m_rules.setRememberedName(toCodePage(longName));
}

// Lets the rules finish their work when the dialog closes.
void TformDivisionInfo::closing()
{
    m_rules.close();
}
