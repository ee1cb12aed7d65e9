// Every dialog, in the states a user meets it in, offscreen: no two of its
// visible controls answer the same Alt key, and no label shows an ampersand
// for a key that leads nowhere. Enabled or not, a control holds its key: a
// disabled button still takes Alt+key from the control that wanted it.

#include "SampleFolder.h"

#include "HdlDragDrop.h"
#include "dialogs/TformAbout.h"
#include "dialogs/TformDefineScoringSystem.h"
#include "dialogs/TformDivisionInfo.h"
#include "dialogs/TformDraftBoard.h"
#include "dialogs/TformEnterPlayerStats.h"
#include "dialogs/TformFindPlayer.h"
#include "dialogs/TformGenerateSchedule.h"
#include "dialogs/TformImportWeeks.h"
#include "dialogs/TformLoading.h"
#include "dialogs/TformMergeStats.h"
#include "dialogs/TformNewSeason.h"
#include "dialogs/TformOpenSeason.h"
#include "dialogs/TformOptions.h"
#include "dialogs/TformPublishSite.h"
#include "dialogs/TformRoster.h"
#include "dialogs/TformScheduleIO.h"
#include "dialogs/TformTeamBonus.h"
#include "dialogs/TformTeamInfo.h"
#include "dialogs/TformTrade.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "publicdata/StatsWeeks.h"
#include "records/Singleton.h"
#include "rules/LeagueRules.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The Alt key a text's "&" gives, or none; "&&" is an ampersand shown.
QKeySequence keyOf(const QString& text)
{
    // QKeySequence::mnemonic gives Alt plus the character after the first single "&" and skips
    // "&&", so "Fish && &Chips" gives Alt+C.
    return QKeySequence::mnemonic(text);
}

QString describe(const QWidget* control, const QString& text)
{
    // Unnamed controls fall back to their class name, as in QLabel "&Week:".
    const QString name = control->objectName().isEmpty()
                             ? QString::fromLatin1(control->metaObject()->className())
                             : control->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, text);
}

// What is wrong with the keys of the window as it stands: each key that more
// than one visible control answers, with the controls, and each label whose
// ampersand shows because no control follows it.
QStringList keyFaults(const QWidget* window)
{
    // Maps each key's text to every control claiming it; QMap keeps keys sorted, so the faults
    // come out in a fixed order.
    QMap<QString, QStringList> owners;
    QStringList faults;
    const auto take = [&owners](const QWidget* control, const QString& text) {
        const QKeySequence key = keyOf(text);
        if (!key.isEmpty())
            owners[key.toString()].append(describe(control, text));
    };
    // Every descendant is walked and hidden ones skipped; enabled state is never checked, so a
    // disabled button still claims its key.
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        // Buttons are tried first, so check boxes and radio buttons are counted by their text like
        // push buttons.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            take(button, button->text());
        } else if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
            take(box, box->title());
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // Labels in rich text, or starting with "<", are left out of the check entirely.
            if (label->textFormat() == Qt::RichText || label->text().startsWith(QLatin1Char('<')))
                continue;
            // A label with a buddy claims its key on the buddy's behalf; without a buddy any
            // single "&" is reported, since its key leads nowhere.
            if (label->buddy())
                take(label, label->text());
            else if (!keyOf(label->text()).isEmpty())
                faults.append(describe(label, label->text()) + " shows its & (no buddy)");
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(control)) {
            // Each visible tab's text claims its key for the tab bar; hidden tabs are skipped.
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    take(tabs, tabs->tabText(i));
        }
    }
    // Only keys with two or more owners are faults, written as e.g. "Alt+P: btnFind ..., btnDrop
    // ...".
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it->size() > 1)
            faults.append(it.key() + ": " + it->join(QStringLiteral(", ")));
    return faults;
}

// The window checked on every page its page controls offer, the way a user
// turns them; `state` names where it stands.
void checkPages(QWidget* window, const QString& state, QStringList& faults)
{
    const auto note = [&faults](const QString& where, const QStringList& found) {
        for (const QString& fault : found)
            faults.append(where + ": " + fault);
    };
    // Switching pages changes which controls are visible, so each visible page of each visible tab
    // widget is made current and the whole window rechecked under a state naming that page.
    const QList<QTabWidget*> pageControls = window->findChildren<QTabWidget*>();
    bool turned = false;
    for (QTabWidget* pages : pageControls) {
        if (!pages->isVisible())
            continue;
        for (int page = 0; page < pages->count(); ++page) {
            if (!pages->isTabVisible(page))
                continue;
            // The tab widget is left on the last page visited; later looks start from there.
            pages->setCurrentIndex(page);
            note(state + ", page " + pages->tabText(page), keyFaults(window));
            turned = true;
        }
    }
    // A window with no visible tab widget is checked once as it stands.
    if (!turned)
        note(state, keyFaults(window));
}

} // namespace

class AccessKeysTest : public QObject {
    Q_OBJECT

private:
    SampleFolder m_folder;
    HdlDragDrop m_dragDrop;
    // Filled in init() from the sample season and handed to dialogs that need league counts.
    SeasonLoad m_counts;

    // Looks at the dialog as it stands, naming the state.
    using Look = std::function<void(const QString& state)>;
    // One dialog: how to open it, and what the user does to it afterwards,
    // looking after each step.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>(AccessKeysTest&)> open;
        // Defaults to empty; noTwoControlsShareAKey only calls it when set.
        std::function<void(QWidget&, const Look&)> steps = {};
    };

    static Singleton& season() { return Singleton::instance(); }

    static const std::vector<Case>& cases()
    {
        // Built once on first call; each open function gets the test object, so it can hand over
        // members such as m_counts and m_dragDrop.
        static const std::vector<Case> kCases = {
            {"About", [](AccessKeysTest&) { return std::make_unique<TformAbout>(); }},
            {"Loading", [](AccessKeysTest&) { return std::make_unique<TformLoading>(); }},
            {"New Season", [](AccessKeysTest&) { return std::make_unique<TformNewSeason>(); }},
            {"Open Season",
             [](AccessKeysTest&) { return std::make_unique<TformOpenSeason>(season().pro()); }},
            {"Franchise Information",
             [](AccessKeysTest& t) { return std::make_unique<TformTeamInfo>(season(), t.m_counts); }},
            {"Division Information",
             [](AccessKeysTest& t) { return std::make_unique<TformDivisionInfo>(season(), t.m_counts); }},
            {"Roster Manipulation",
             [](AccessKeysTest& t) {
                 auto dialog = std::make_unique<TformRoster>(season(), t.m_dragDrop);
                 // As the main window opens it: with its Options button.
                 dialog->setOptionsAction([](QWidget*) { return false; });
                 return dialog;
             }},
            {"Roster Manipulation, drafting from franchises",
             [](AccessKeysTest& t) {
                 // The preference is set on the singleton season before the dialog is built, so
                 // the dialog opens in that mode.
                 season().preferences().setNumber(Preferences::kMultiDraft, 1);
                 auto dialog = std::make_unique<TformRoster>(season(), t.m_dragDrop);
                 dialog->setOptionsAction([](QWidget*) { return false; });
                 return dialog;
             },
             [](QWidget& dialog, const Look& look) {
                 dialog.findChild<QCheckBox*>("checkUseFantasy")->setChecked(true);
                 look("from franchises");
             }},
            {"Draft Board",
             [](AccessKeysTest& t) { return std::make_unique<TformDraftBoard>(season(), t.m_dragDrop); },
             // The set-up panel first, then the board in its place.
             [](QWidget& dialog, const Look& look) {
                 // Clicking set-up replaces the first panel, so the controls looked at change.
                 dialog.findChild<QPushButton*>("btnSetUp")->click();
                 look("set up");
             }},
            {"Trade Players", [](AccessKeysTest&) { return std::make_unique<TformTrade>(season()); }},
            {"Locate an NFL Player",
             [](AccessKeysTest&) {
                 return std::make_unique<TformFindPlayer>(season(), TformFindPlayer::Mode::ShowOnly);
             }},
            {"Locate an NFL Player, for the roster",
             [](AccessKeysTest&) {
                 return std::make_unique<TformFindPlayer>(season(), TformFindPlayer::Mode::ForResult);
             }},
            {"Enter Player Statistics",
             [](AccessKeysTest&) { return std::make_unique<TformEnterPlayerStats>(season()); },
             // Each player's position decides the pages offered.
             [](QWidget& dialog, const Look& look) {
                 auto* players = dialog.findChild<QListWidget*>("listPlayers");
                 // Each row is selected in turn and looked at under its own text as the state,
                 // since the position decides the pages offered.
                 for (int row = 0; row < players->count(); ++row) {
                     players->setCurrentRow(row);
                     look(players->item(row)->text());
                 }
             }},
            {"Bonus Points for Franchises",
             [](AccessKeysTest&) { return std::make_unique<TformTeamBonus>(season()); }},
            {"Preferences", [](AccessKeysTest&) { return std::make_unique<TformOptions>(season(), 0); }},
            {"Preferences, reports alone",
             [](AccessKeysTest&) {
                 return std::make_unique<TformOptions>(season(), TformOptions::kReportsPageOnly);
             }},
            {"Preferences, schedule alone",
             [](AccessKeysTest&) {
                 return std::make_unique<TformOptions>(season(), TformOptions::kSchedulePageOnly);
             }},
            {"Preferences, franchises alone",
             [](AccessKeysTest&) {
                 return std::make_unique<TformOptions>(season(), TformOptions::kFranchisePageOnly);
             }},
            {"Generate Schedule",
             [](AccessKeysTest&) { return std::make_unique<TformGenerateSchedule>(season()); },
             [](QWidget& dialog, const Look& look) {
                 static_cast<TformGenerateSchedule&>(dialog).generate();
                 look("complete");
             }},
            {"Your Fantasy Schedule",
             [](AccessKeysTest& t) { return std::make_unique<TformScheduleIO>(season(), t.m_dragDrop); }},
            {"Merging",
             [](AccessKeysTest&) { return std::make_unique<TformMergeStats>(season(), QStringList{}); }},
            {"Import NFL Statistics, the weeks",
             [](AccessKeysTest&) {
                 StatsWeeksOffer offer;
                 offer.weeks = {{1, true, "Week 1 (imported)"}, {2, false, "Week 2"}};
                 return std::make_unique<TformImportWeeks>(offer);
             }},
            {"Scoring System Wizard",
             [](AccessKeysTest&) { return std::make_unique<TformDefineScoringSystem>(season().scoring()); },
             // Every step, the areas page included.
             [](QWidget& dialog, const Look& look) {
                 auto* next = dialog.findChild<QPushButton*>("btnNext");
                 // Steps forward to the conclusion, looking at each step under its section title;
                 // then back to the start, ticks the area box and steps once more to reach the
                 // areas page.
                 for (int step = 1; step <= ScoringWizard::kConclusionStep; ++step) {
                     next->click();
                     look(dialog.findChild<QLabel*>("labelSectionTitle")->text());
                 }
                 for (int step = ScoringWizard::kConclusionStep; step > 0; --step)
                     dialog.findChild<QPushButton*>("btnBack")->click();
                 dialog.findChild<QCheckBox*>("checkSelectArea")->setChecked(true);
                 next->click();
                 look("the areas");
             }},
            {"Publish Site",
             [](AccessKeysTest&) {
                 return std::make_unique<TformPublishSite>(17, 4, QStringLiteral("/league"));
             }},
        };
        return kCases;
    }

private slots:
    void init()
    {
        // Each test row gets a fresh sample folder; m_counts is computed from its opened season
        // before any dialog opens.
        QVERIFY(m_folder.make());
        m_counts = leagueCounts(SampleFolder::openSeason().cache());
    }
    void cleanup() { m_folder.remove(); }

    void noTwoControlsShareAKey_data()
    {
        QTest::addColumn<int>("which");
        // The row holds an index into cases() and is named by the case.
        for (int i = 0; i < int(cases().size()); ++i)
            QTest::newRow(cases()[std::size_t(i)].name) << i;
    }

    void noTwoControlsShareAKey()
    {
        QFETCH(int, which);
        const Case& c = cases()[std::size_t(which)];
        std::unique_ptr<QWidget> dialog = c.open(*this);
        dialog->show();
        QStringList faults;
        // Look captures the dialog and the fault list by reference, so every look appends to the
        // same list.
        const Look look = [&](const QString& state) { checkPages(dialog.get(), state, faults); };
        look(QStringLiteral("as opened"));
        if (c.steps)
            c.steps(*dialog, look);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The dialog is destroyed before m_folder.messages is read, so anything it reports while
        // closing is counted.
        dialog.reset();
        QVERIFY2(m_folder.messages.isEmpty(), qPrintable(m_folder.messages.join(QLatin1Char('\n'))));
    }

    // The walk itself finds what it is there to find.
    void aClashAndAKeyLeadingNowhereAreFound()
    {
        QWidget window;
        auto* first = new QPushButton(QStringLiteral("Find &Player"), &window);
        first->setObjectName(QStringLiteral("btnFind"));
        auto* second = new QPushButton(QStringLiteral("Dro&p >>"), &window);
        second->setObjectName(QStringLiteral("btnDrop"));
        // Disabled but visible, it still clashes with btnFind on Alt+P.
        second->setEnabled(false);
        auto* hidden = new QPushButton(QStringLiteral("&Hidden"), &window);
        auto* alsoHidden = new QPushButton(QStringLiteral("&Hide"), &window);
        // No buddy, so its "&" is a fault; the next label has a buddy, so its Alt+C is claimed and
        // clashes with nothing.
        new QLabel(QStringLiteral("&Week:"), &window);
        auto* shown = new QLabel(QStringLiteral("Fish && &Chips"), &window);
        shown->setBuddy(first);
        window.show();
        // Hidden after show: both would claim Alt+H, but hidden controls are skipped, so no clash
        // is reported.
        hidden->hide();
        alsoHidden->hide();
        const QStringList faults = keyFaults(&window);
        // Exactly two faults: the Alt+P clash and the label without a buddy.
        QCOMPARE(faults.size(), 2);
        QVERIFY2(faults.contains("Alt+P: btnFind \"Find &Player\", btnDrop \"Dro&p >>\""),
                 qPrintable(faults.join('\n')));
        QVERIFY2(faults.contains("QLabel \"&Week:\" shows its & (no buddy)"), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(AccessKeysTest)
#include "AccessKeysTest.moc"
