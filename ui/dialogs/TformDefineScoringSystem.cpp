/*
 * A modal wizard dialog over a ScoringWizard built on the scoring record it is given. The wizard
 * holds the steps, the typed texts and the rules; the dialog only draws them. Every page is built
 * once in the constructor and looked up by object name when its step comes up. Every button or
 * choice except Cancel copies the shown edits into the wizard with keepControls, runs one wizard
 * operation, shows its answer through dialogparts::answered and redraws with showWizard. While
 * showWizard sets the controls, m_showing keeps their signals from writing back into the wizard.
 */
#include "TformDefineScoringSystem.h"

#include "DialogParts.h"
#include "scoring/ScoringPresets.h"
#include "scoring/ScoringSystem.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Kind = ScoringWizard::PageKind;
using Mode = ScoringWizard::TableMode;

// The start-from group's id of the system as it stands; the presets take
// their index (a button group gives -1 an id of its own choosing).
constexpr int kCurrentSystem = 1000;

const char* const kIntroText =
    "Welcome to the Scoring System Wizard. It walks through your league's scoring one area at a "
    "time: passing, rushing, receiving, kicking, defense and special teams, with the yards and "
    "touchdown distances each is worth.\n\n"
    "Press Next to go on to the following page and Back to return to the one before. Finished "
    "keeps everything you entered and writes your scoring system; you may press it on any page. "
    "Cancel leaves the scoring system as it was before the wizard opened.";

QLabel* textLabel(const QString& text, QWidget* parent, const char* name = nullptr)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

// A digits-only edit of at most `digits` digits, or with a leading minus
// where points may be taken away.
QLineEdit* numberEdit(QWidget* parent, const char* name, int digits, bool signedValue = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // With 3 digits the pattern is [0-9]{0,3}, which takes anything from empty to 999. The signed
    // pattern, -?[0-9]{0,3}, also takes -120 or a lone minus, hence the extra character of length.
    const QString pattern =
        signedValue ? QStringLiteral("-?[0-9]{0,%1}").arg(digits) : QStringLiteral("[0-9]{0,%1}").arg(digits);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setMaxLength(digits + (signedValue ? 1 : 0));
    // About as wide as the digits plus two more zeros and a fixed margin: 3 digits gives five zero
    // widths plus 12.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (digits + 2) + 12);
    return edit;
}

QPushButton* button(const char* caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QLatin1String(name));
    // Not auto-default, so a focused button doesn't take Enter from the default that showWizard
    // picks. Next gets auto-default back in the constructor.
    b->setAutoDefault(false);
    return b;
}

// `title` with an access key on its first letter or digit that no other
// control of the page has taken yet.
QString withAccessKey(const QString& title, QSet<QChar>& taken)
{
    // Letters are compared in upper case, and the ampersand goes before the original character.
    // With B, N, F and C taken, "Basic" becomes "B&asic" and takes A. A title whose every letter
    // and digit is taken comes back without a key.
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i).toUpper();
        if (c.isLetterOrNumber() && !taken.contains(c)) {
            taken.insert(c);
            QString text = title;
            text.insert(i, QLatin1Char('&'));
            return text;
        }
    }
    return title;
}

std::string textOf(const QLineEdit* edit)
{
    // The wizard works on std::string; toStdString gives the text as UTF-8.
    return edit->text().toStdString();
}

} // namespace

// m_scoring and m_wizard start from the same record. Presets are applied to m_scoring; everything
// else in this dialog goes through m_wizard.
TformDefineScoringSystem::TformDefineScoringSystem(ScoringSystem& scoring, QWidget* parent)
    : QDialog(parent), m_scoring(scoring), m_wizard(scoring)
{
    setObjectName(QStringLiteral("TformDefineScoringSystem"));
    setWindowTitle(QStringLiteral("Scoring System Wizard"));
    setModal(true);

    // Empty until showWizard puts the step's title in it.
    m_labelSectionTitle = textLabel(QString(), this, "labelSectionTitle");
    QFont titleFont = m_labelSectionTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    m_labelSectionTitle->setFont(titleFont);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pagesWizard"));
    // The order pages are added in doesn't decide which step shows which. showWizard finds a page
    // by the step's pageName, so each step's name must match one of the object names given here or
    // in the builders.
    m_pages->addWidget(buildIntro());
    m_pages->addWidget(buildFixedPage(Kind::Pass));
    m_pages->addWidget(buildTablePage(m_td, true));
    m_pages->addWidget(buildTablePage(m_yards, false));
    m_pages->addWidget(buildFixedPage(Kind::Rush));
    m_pages->addWidget(buildFixedPage(Kind::Receive));
    m_pages->addWidget(buildFixedPage(Kind::Kick));
    m_pages->addWidget(buildFixedPage(Kind::Defense));
    m_pages->addWidget(buildFixedPage(Kind::SpecialTeam));
    auto* conclusion = new QWidget(m_pages);
    conclusion->setObjectName(QStringLiteral("pageConclusion"));
    auto* conclusionLayout = new QVBoxLayout(conclusion);
    auto* done = textLabel(QStringLiteral("Your scoring system is defined. Press Finished to keep it, Back "
                                          "to look over a page again, or Cancel to leave the scoring system "
                                          "as it was."),
                           conclusion, "labelConclusion");
    done->setWordWrap(true);
    conclusionLayout->addWidget(done);
    conclusionLayout->addStretch(1);
    m_pages->addWidget(conclusion);
    m_pages->addWidget(buildAreas());

    m_btnBack = button("  &Back", "btnBack", this);
    m_btnNext = button("&Next  ", "btnNext", this);
    // Next is the default at first; from then on showWizard moves the default between Next and
    // Finished.
    m_btnNext->setDefault(true);
    m_btnNext->setAutoDefault(true);
    m_btnFinish = button("&Finished", "btnFinish", this);
    m_btnCancel = button("&Cancel", "btnCancel", this);
    connect(m_btnBack, &QPushButton::clicked, this, &TformDefineScoringSystem::pressBack);
    connect(m_btnNext, &QPushButton::clicked, this, &TformDefineScoringSystem::pressNext);
    connect(m_btnFinish, &QPushButton::clicked, this, &TformDefineScoringSystem::pressFinish);
    // Cancel goes through the reject override, which lets the wizard cancel before the dialog
    // closes.
    connect(m_btnCancel, &QPushButton::clicked, this, &TformDefineScoringSystem::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnBack);
    buttons->addWidget(m_btnNext);
    buttons->addSpacing(12);
    buttons->addWidget(m_btnFinish);
    buttons->addWidget(m_btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_labelSectionTitle);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    // Draws the wizard's current step before the dialog is first shown.
    showWizard();
    resize(640, 520);
}

QWidget* TformDefineScoringSystem::buildIntro()
{
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("pageIntro"));
    auto* layout = new QVBoxLayout(page);
    auto* text = textLabel(QString::fromLatin1(kIntroText), page, "memoIntro");
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);

    // The buttons below the pages hold B, N, F and C.
    QSet<QChar> taken{QLatin1Char('B'), QLatin1Char('N'), QLatin1Char('F'), QLatin1Char('C')};
    auto* start = new QGroupBox(QStringLiteral(" Start From "), page);
    start->setObjectName(QStringLiteral("groupStartFrom"));
    auto* startLayout = new QGridLayout(start);
    startLayout->setColumnStretch(1, 1);
    m_startFrom = new QButtonGroup(this);
    auto* current =
        new QRadioButton(withAccessKey(QStringLiteral("Your scoring system as it stands"), taken), start);
    current->setObjectName(QStringLiteral("radioStartCurrent"));
    // Checked at the start, so pressNext applies nothing unless the user picks a preset.
    current->setChecked(true);
    m_startFrom->addButton(current, kCurrentSystem);
    startLayout->addWidget(current, 0, 0, 1, 2);
    int row = 1;
    int index = 0;
    for (const ScoringPresets::Preset& preset : ScoringPresets::presets()) {
        auto* choice = new QRadioButton(withAccessKey(QString::fromLatin1(preset.title), taken), start);
        choice->setObjectName(QStringLiteral("radioStart_%1").arg(QLatin1String(preset.name)));
        // pressNext indexes presets() with this id, so the ids must follow the order presets()
        // gives.
        m_startFrom->addButton(choice, index++);
        auto* description = textLabel(QString::fromLatin1(preset.description), start);
        description->setWordWrap(true);
        startLayout->addWidget(choice, row, 0, Qt::AlignTop);
        startLayout->addWidget(description, row, 1);
        ++row;
    }
    auto* note = textLabel(QString::fromLatin1(ScoringPresets::wholePointsNote()), start, "labelWholePoints");
    note->setWordWrap(true);
    // The note goes under the last preset, across both columns.
    startLayout->addWidget(note, row, 0, 1, 2);
    layout->addWidget(start);

    auto* focused = new QGroupBox(QStringLiteral(" Focused Report Edit "), page);
    focused->setObjectName(QStringLiteral("groupFocusedEdit"));
    auto* focusedLayout = new QVBoxLayout(focused);
    m_checkSelectArea =
        new QCheckBox(QStringLiteral("I want to modify a specific scoring system area."), focused);
    m_checkSelectArea->setObjectName(QStringLiteral("checkSelectArea"));
    focusedLayout->addWidget(m_checkSelectArea);
    connect(m_checkSelectArea, &QCheckBox::toggled, this, [this](bool on) {
        // showWizard sets this box from the wizard. The guard stops that from echoing back, so
        // only the user's toggling reaches setSelectArea.
        if (!m_showing)
            m_wizard.setSelectArea(on);
    });
    layout->addWidget(focused);
    layout->addStretch(1);
    return page;
}

QWidget* TformDefineScoringSystem::buildAreas()
{
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("pageArea"));
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("radioGroupArea"));
    auto* grid = new QGridLayout(group);
    m_areas = new QButtonGroup(this);
    const std::vector<std::string> titles = ScoringWizard::areaTitles();
    // Two columns, filled downward. Seven titles give 4 rows: titles 0 to 3 go in the first column
    // and 4 to 6 in the second.
    const int rows = (int(titles.size()) + 1) / 2;
    for (int i = 0; i < int(titles.size()); ++i) {
        auto* area = new QRadioButton(QString::fromStdString(titles[std::size_t(i)]), group);
        area->setObjectName(QStringLiteral("radioArea%1").arg(i));
        // The id is the title's index in areaTitles; setSelectedArea gets it, and showWizard looks
        // the button up by it.
        m_areas->addButton(area, i);
        grid->addWidget(area, i % rows, i / rows);
    }
    connect(m_areas, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // idToggled fires for the button turned off as well as the one turned on. Only the newly
        // checked one counts, and only when the user checks it.
        if (on && !m_showing)
            m_wizard.setSelectedArea(id);
    });
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

QWidget* TformDefineScoringSystem::buildFixedPage(Kind kind)
{
    const ScoringWizard::Step* shown = nullptr;
    // The first step whose page is of this kind gives the page its name and its lines.
    for (const ScoringWizard::Step& s : ScoringWizard::steps())
        if (s.page == kind) {
            shown = &s;
            break;
        }
    auto* page = new QWidget(m_pages);
    // Named after the step, the name showWizard looks the page up by.
    page->setObjectName(QLatin1String(shown->pageName));
    auto* layout = new QVBoxLayout(page);
    QHBoxLayout* row = nullptr;
    // A line without a lead text goes on with the line before it ("Score 2
    // points for passing 3 or more TD's.").
    for (const ScoringWizard::FixedLine& line : shown->lines) {
        if (*line.lead || !row) {
            if (row)
                row->addStretch(1);
            row = new QHBoxLayout;
            layout->addLayout(row);
            row->addWidget(textLabel(QString::fromLatin1(line.lead), page));
        }
        // Named as the line says, which is how keepControls and showWizard find it. Fixed lines
        // take no minus.
        QLineEdit* edit = numberEdit(page, line.edit, line.maxDigits);
        row->addWidget(edit);
        row->addWidget(textLabel(QString::fromLatin1(line.text), page));
    }
    if (row)
        row->addStretch(1);
    layout->addStretch(1);
    return page;
}

QWidget* TformDefineScoringSystem::buildTablePage(TablePage& c, bool td)
{
    // Builds either the TD page or the yards page from one body of code; name picks each control's
    // object name for the page in hand.
    const auto name = [td](const char* tdName, const char* yardName) { return td ? tdName : yardName; };
    auto* page = new QWidget(m_pages);
    page->setObjectName(QLatin1String(name("pageTD", "pageYards")));
    c.page = page;
    auto* layout = new QGridLayout(page);
    layout->setColumnStretch(1, 1);
    auto* modes = new QButtonGroup(page);

    int row = 0;
    // Its text is the step's noAward text, which showTablePage sets.
    c.none = new QRadioButton(page);
    c.none->setObjectName(QLatin1String(name("radioTDNone", "radioYardNone")));
    // Each mode button's id is its TableMode value, which the idClicked handler below turns back
    // into a mode.
    modes->addButton(c.none, int(Mode::None));
    layout->addWidget(c.none, row++, 0, 1, 2);

    // Only the TD page has a fixed-points row. keepControls and showTablePage test c.fixed before
    // touching it.
    if (td) {
        c.fixed = new QRadioButton(QStringLiteral("Score"), page);
        c.fixed->setObjectName(QStringLiteral("radioTDOnePts"));
        modes->addButton(c.fixed, int(Mode::Fixed));
        auto* line = new QHBoxLayout;
        // Points may be taken away, so the points edits accept a minus; counts and range bounds
        // don't.
        c.fixedPoints = numberEdit(page, "editTDOnePts", 3, true);
        c.fixedLabel = textLabel(QString(), page, "labelTD1");
        line->addWidget(c.fixedPoints);
        line->addWidget(c.fixedLabel);
        line->addStretch(1);
        layout->addWidget(c.fixed, row, 0);
        layout->addLayout(line, row++, 1);
    }

    c.every = new QRadioButton(QStringLiteral("Score"), page);
    c.every->setObjectName(QLatin1String(name("radioTDOneDist", "radioYardOneDist")));
    modes->addButton(c.every, int(Mode::EveryN));
    auto* everyLine = new QHBoxLayout;
    c.everyPoints = numberEdit(page, name("editTDOneDist1", "editYardOneDist1"), 3, true);
    c.everyCount = numberEdit(page, name("editTDOneDist2", "editYardOneDist2"), 3);
    c.everyLabel = textLabel(QString(), page, name("labelTD2", "labelYard1"));
    everyLine->addWidget(c.everyPoints);
    everyLine->addWidget(textLabel(QStringLiteral("points for every"), page));
    everyLine->addWidget(c.everyCount);
    everyLine->addWidget(c.everyLabel);
    everyLine->addStretch(1);
    layout->addWidget(c.every, row, 0);
    layout->addLayout(everyLine, row++, 1);

    c.ranges =
        new QRadioButton(QStringLiteral("Score points based on the following customized ranges."), page);
    c.ranges->setObjectName(QLatin1String(name("radioTDRange", "radioYardRange")));
    modes->addButton(c.ranges, int(Mode::Ranges));
    layout->addWidget(c.ranges, row++, 0, 1, 2);

    auto* rangeLine = new QHBoxLayout;
    rangeLine->addSpacing(20);
    c.rangeLabel = textLabel(QString(), page, name("labelTDRange1", "labelYardRange1"));
    c.rangeFrom = numberEdit(page, name("editTDRange1", "editYardRange1"), 3);
    c.rangeTo = numberEdit(page, name("editTDRange2", "editYardRange2"), 3);
    c.worthLabel = textLabel(QString(), page, name("labelTDRange3", "labelYardRange3"));
    c.rangePoints = numberEdit(page, name("editTDRange3", "editYardRange3"), 3, true);
    rangeLine->addWidget(c.rangeLabel);
    rangeLine->addWidget(c.rangeFrom);
    rangeLine->addWidget(textLabel(QStringLiteral("to"), page));
    rangeLine->addWidget(c.rangeTo);
    rangeLine->addWidget(c.worthLabel);
    rangeLine->addWidget(c.rangePoints);
    rangeLine->addWidget(textLabel(QStringLiteral("points."), page));
    rangeLine->addStretch(1);
    layout->addLayout(rangeLine, row++, 0, 1, 2);

    c.list = new QListWidget(page);
    c.list->setObjectName(QLatin1String(name("listTDRange", "listYardRange")));
    auto* rangeButtons = new QVBoxLayout;
    QPushButton* add = button("&Add Range", name("btnTDAddRange", "btnYardAddRange"), page);
    QPushButton* editButton = button("&Edit Range", name("btnTDEditRange", "btnYardEditRange"), page);
    QPushButton* del = button("&Delete Range", name("btnTDDelRange", "btnYardDelRange"), page);
    // Alt+A belongs to Add Range.
    QPushButton* delAll = button("Delete A&ll", name("btnTDDelAll", "btnYardDelAll"), page);
    for (QPushButton* b : {add, editButton, del, delAll})
        rangeButtons->addWidget(b);
    rangeButtons->addStretch(1);
    auto* listLine = new QHBoxLayout;
    listLine->addSpacing(20);
    listLine->addWidget(c.list, 1);
    listLine->addLayout(rangeButtons);
    layout->addLayout(listLine, row++, 0, 1, 2);
    // row - 1 is the list's row, the one that takes any spare height.
    layout->setRowStretch(row - 1, 1);

    // idClicked comes only from the user, not from showTablePage's setChecked, so this handler
    // needs no m_showing guard.
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) { chooseMode(Mode(id)); });
    connect(add, &QPushButton::clicked, this, &TformDefineScoringSystem::addRange);
    connect(editButton, &QPushButton::clicked, this, &TformDefineScoringSystem::editRange);
    connect(del, &QPushButton::clicked, this, &TformDefineScoringSystem::deleteRange);
    connect(delAll, &QPushButton::clicked, this, &TformDefineScoringSystem::deleteAll);
    // The Delete key on a run deletes it, as Delete Range does.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, c.list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TformDefineScoringSystem::deleteRange);
    // A double-click on a run takes it into the edits, as Edit Range does.
    connect(c.list, &QListWidget::itemDoubleClicked, this, &TformDefineScoringSystem::editRange);
    return page;
}

TformDefineScoringSystem::TablePage* TformDefineScoringSystem::shownTable()
{
    // Only the TD and yards steps have a table page; null stands for every other step.
    switch (m_wizard.current().page) {
    case Kind::TD: return &m_td;
    case Kind::Yards: return &m_yards;
    default: return nullptr;
    }
}

void TformDefineScoringSystem::keepControls()
{
    // On a table page only its own edits are read, and the step's fixed lines are skipped.
    if (TablePage* c = shownTable()) {
        if (c->fixed)
            m_wizard.setFixedPoints(textOf(c->fixedPoints));
        m_wizard.setEvery(textOf(c->everyPoints), textOf(c->everyCount));
        m_wizard.setRangeEdits(textOf(c->rangeFrom), textOf(c->rangeTo), textOf(c->rangePoints));
        return;
    }
    // The edit is searched for anywhere in the stack, not just on the shown page, so its name must
    // be one no other page uses. A line whose edit isn't found is skipped.
    for (const ScoringWizard::FixedLine& line : m_wizard.current().lines)
        if (auto* edit = m_pages->findChild<QLineEdit*>(QLatin1String(line.edit)))
            m_wizard.setFixedText(line.code, textOf(edit));
}

void TformDefineScoringSystem::showWizard()
{
    // Held for the whole redraw, which checks buttons and boxes the user didn't touch.
    m_showing = true;
    const ScoringWizard::Step& s = m_wizard.current();
    m_labelSectionTitle->setText(QString::fromLatin1(s.title));
    QWidget* page = m_pages->findChild<QWidget*>(QLatin1String(s.pageName));
    m_pages->setCurrentWidget(page);
    if (TablePage* c = shownTable())
        showTablePage(*c);
    for (const ScoringWizard::FixedLine& line : s.lines)
        if (auto* edit = page->findChild<QLineEdit*>(QLatin1String(line.edit)))
            edit->setText(QString::fromStdString(m_wizard.fixedText(line.code)));
    m_checkSelectArea->setChecked(m_wizard.selectArea());
    // button() has nothing for an id without a button, such as -1 for no area, and then no area is
    // checked.
    if (QAbstractButton* area = m_areas->button(m_wizard.selectedArea()))
        area->setChecked(true);

    // Focus left on the page just left (an access key pressed from one of
    // its edits) goes to the buttons rather than into the new page.
    const bool newPage = m_shownStep != m_wizard.currentStep();
    m_shownStep = m_wizard.currentStep();
    // Read before anything below moves focus.
    QWidget* focused = QApplication::focusWidget();
    const bool focusInPages = focused && m_pages->isAncestorOf(focused);

    m_btnBack->setEnabled(m_wizard.backEnabled());
    m_btnNext->setVisible(m_wizard.nextVisible());
    m_btnNext->setEnabled(m_wizard.nextEnabled());
    // The wizard can ask for focus on Finished on any step; the move below then leaves it there.
    if (m_wizard.focusFinish())
        m_btnFinish->setFocus();
    // Enter presses Next while it can be pressed, Finished once it cannot.
    const bool nextUsable = m_wizard.nextVisible() && m_wizard.nextEnabled();
    m_btnNext->setDefault(nextUsable);
    m_btnFinish->setDefault(!nextUsable);
    // Focus moves only on going to another step, and only when it was inside the pages. After Add
    // Range on the same step, focus stays where the user left it.
    if (newPage && focusInPages && !m_wizard.focusFinish())
        (nextUsable ? m_btnNext : m_btnFinish)->setFocus();
    m_showing = false;
}

void TformDefineScoringSystem::showTablePage(TablePage& c)
{
    const ScoringWizard::Step& s = m_wizard.current();
    const ScoringWizard::TablePage& shown = m_wizard.tablePage();
    // One set of controls serves every table step: its texts come from the step and its values
    // from the wizard's tablePage.
    c.none->setText(QString::fromLatin1(s.texts.noAward));
    if (c.fixed) {
        c.fixedLabel->setText(QString::fromLatin1(s.texts.perLabel));
        // On the TD page, perLabel follows the fixed points and distanceLabel follows the every-N
        // count. The yards page has only the every-N row, which takes perLabel.
        c.everyLabel->setText(QString::fromLatin1(s.texts.distanceLabel));
        c.fixedPoints->setText(QString::fromStdString(shown.fixedPoints));
    } else
        c.everyLabel->setText(QString::fromLatin1(s.texts.perLabel));
    c.rangeLabel->setText(QString::fromLatin1(s.texts.rangeLabel));
    c.worthLabel->setText(QString::fromLatin1(s.texts.worthLabel));
    c.everyPoints->setText(QString::fromStdString(shown.everyPoints));
    c.everyCount->setText(QString::fromStdString(shown.everyCount));
    c.rangeFrom->setText(QString::fromStdString(shown.rangeFrom));
    c.rangeTo->setText(QString::fromStdString(shown.rangeTo));
    c.rangePoints->setText(QString::fromStdString(shown.rangePoints));
    switch (shown.mode) {
    case Mode::None: c.none->setChecked(true); break;
    case Mode::Fixed:
        // Fixed on the yards page checks nothing.
        if (c.fixed)
            c.fixed->setChecked(true);
        break;
    case Mode::EveryN: c.every->setChecked(true); break;
    case Mode::Ranges: c.ranges->setChecked(true); break;
    }
    // The selected row survives the refill, clamped to the new list. Row 4 of a list cut to 3
    // becomes row 2, and no selection (-1) becomes row 0.
    const int row = c.list->currentRow();
    c.list->clear();
    for (const std::string& line : shown.listing)
        c.list->addItem(QString::fromStdString(line));
    if (c.list->count() > 0)
        c.list->setCurrentRow(std::clamp(row, 0, c.list->count() - 1));
}

void TformDefineScoringSystem::pressNext()
{
    // Typed texts reach the wizard before it moves; otherwise the redraw would lose them.
    keepControls();
    if (m_wizard.currentStep() == ScoringWizard::kIntroStep) {
        // The preset goes into the record area once; coming back to the
        // introduction then offers the system as it now stands.
        const int chosen = m_startFrom->checkedId();
        if (chosen != kCurrentSystem) {
            // The preset is written into m_scoring by name, found with the checked id as its
            // index.
            ScoringPresets::apply(m_scoring, ScoringPresets::presets()[std::size_t(chosen)].name);
            m_startFrom->button(kCurrentSystem)->setChecked(true);
        }
    }
    // Whether the wizard moved or refused, showWizard draws the step it is on now.
    dialogparts::answered(this, m_wizard.next());
    showWizard();
}

void TformDefineScoringSystem::pressBack()
{
    keepControls();
    dialogparts::answered(this, m_wizard.back());
    showWizard();
}

void TformDefineScoringSystem::pressFinish()
{
    keepControls();
    // The dialog is accepted only when the wizard carries out the finish. A refusal keeps it open
    // on whatever step the wizard shows.
    if (dialogparts::answered(this, m_wizard.finish())) {
        accept();
        return;
    }
    showWizard();
}

// Runs for Cancel, for Esc and for the window's close button. The edits aren't kept, and the
// dialog closes whatever the wizard answers.
void TformDefineScoringSystem::reject()
{
    dialogparts::answered(this, m_wizard.cancel());
    QDialog::reject();
}

void TformDefineScoringSystem::chooseMode(Mode mode)
{
    keepControls();
    // Comes from a mode button clicked on a table page.
    dialogparts::answered(this, m_wizard.chooseMode(mode));
    showWizard();
}

void TformDefineScoringSystem::addRange()
{
    keepControls();
    dialogparts::answered(this, m_wizard.addRange());
    showWizard();
}

void TformDefineScoringSystem::editRange()
{
    // Outside the TD and yards steps there is no list to take a line from.
    TablePage* c = shownTable();
    if (!c)
        return;
    keepControls();
    const QListWidgetItem* item = c->list->currentItem();
    // The wizard gets the selected line's text, one of the listing lines it gave, or an empty
    // string when nothing is selected.
    dialogparts::answered(this, m_wizard.editRange(item ? item->text().toStdString() : std::string()));
    showWizard();
}

void TformDefineScoringSystem::deleteRange()
{
    TablePage* c = shownTable();
    if (!c)
        return;
    keepControls();
    const QListWidgetItem* item = c->list->currentItem();
    // Passes the selected line's text, or an empty string, as editRange does.
    dialogparts::answered(this, m_wizard.deleteRange(item ? item->text().toStdString() : std::string()));
    showWizard();
}

void TformDefineScoringSystem::deleteAll()
{
    // Needs no selection.
    keepControls();
    dialogparts::answered(this, m_wizard.deleteAll());
    showWizard();
}
