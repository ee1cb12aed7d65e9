// The help pages that ship with the program, and their installation into a
// league folder: what a fresh league gets, what a commissioner's own edits
// keep, what a folder that cannot be written says, and whether every link in
// the pages leads somewhere real.

#include "SupportPages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

#include <unistd.h>

namespace {

// The task names the main window dispatches: task numbers 1 to 21, then
// those of a season from public NFL data from 24.
const QStringList kTaskNames = {
    "ScoringSystem",    "NewDivision",   "EditDivision",   "DeleteDivision",    "GenerateSchedule",
    "EditSchedule",     "ResetSchedule", "Preferences",    "ManipulateRosters", "EnterTeamBonusPoints",
    "NewTeam",          "EditTeam",      "DeleteTeam",     "FindPlayer",        "MergeStats",
    "EnterPlayerStats", "NewReport",     "EditReport",     "DeleteReport",      "GotoWelcomePage",
    "GotoHelpPage",     "NewSeason",     "ImportSchedule", "ImportPlayers",     "ImportStats",
    "WeeklyStats",      "PublishSite",
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

// Every file below a folder (hidden ones included) with its checksum, and
// every folder: what "nothing changed" is checked against.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        files.insert(path, info.isDir() ? QByteArray("<folder>")
                                        : QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha1));
    }
    return files;
}

QStringList shippedFiles()
{
    return QDir(shippedSupportFolder()).entryList(QDir::Files, QDir::Name);
}

QStringList shippedPages()
{
    return QDir(shippedSupportFolder()).entryList({"*.htm"}, QDir::Files, QDir::Name);
}

// A page as the browser reads it.
struct ParsedPage {
    QStringList links;   // every anchor target, as written
    QStringList images;  // every image source
    QSet<QString> names; // every anchor name, for links to a place in the page
};

ParsedPage parse(const QString& path)
{
    QTextDocument document;
    document.setHtml(QString::fromUtf8(readAll(path)));
    ParsedPage page;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor()) {
                if (!format.anchorHref().isEmpty())
                    page.links << format.anchorHref();
                for (const QString& name : format.anchorNames())
                    page.names << name;
            }
            if (format.isImageFormat())
                page.images << format.toImageFormat().name();
        }
    }
    return page;
}

// The task name of a link, as the main window recognises it: the text
// between the last '[' and a closing ']' that ends the target.
QString taskNameOf(const QString& link)
{
    if (!link.endsWith(']'))
        return {};
    const int open = link.lastIndexOf('[');
    return open < 0 ? QString() : link.mid(open + 1, link.size() - open - 2);
}

bool isExternal(const QString& link)
{
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    return scheme.match(link).hasMatch();
}

// Runs a block as a user without rights to the test folders: root may write
// anywhere whatever the permissions say, so a read-only folder only refuses
// once root's effective user is someone else. Any other user is left as is.
class WithoutRootRights {
public:
    WithoutRootRights()
    {
        if (::geteuid() == 0)
            m_switched = ::seteuid(65534) == 0;
    }
    ~WithoutRootRights()
    {
        if (m_switched && ::seteuid(0) != 0)
            qFatal("could not return to the test's own user");
    }
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;

private:
    bool m_switched = false;
};

} // namespace

class SupportPagesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { qunsetenv("GRIDMARK_SUPPORT"); }

    void shipsThePagesTheProgramOpens();
    void freshLeagueGetsEveryPage();
    void pageUpdates_data();
    void pageUpdates();
    void readOnlyLeagueChangesNothing_data();
    void readOnlyLeagueChangesNothing();
    void failureHalfWayLeavesNothingBehind();
    void shippedFolderFromTheEnvironment();
    void missingShippedFolder();
    void taskLinksNameExistingTasks();
    void relativeLinksPointAtShippedFiles();
    void pagesAreSimpleHtml();
};

void SupportPagesTest::shipsThePagesTheProgramOpens()
{
    QVERIFY2(QFileInfo(shippedSupportFolder()).isDir(), qPrintable(shippedSupportFolder()));
    const QStringList files = shippedFiles();
    for (const QString& page : supportPageNames()) {
        QVERIFY2(page.startsWith("support/"), qPrintable(page));
        QVERIFY2(files.contains(page.mid(int(qstrlen("support/")))), qPrintable(page));
    }
    QCOMPARE(supportPageNames().size(), 6);
}

void SupportPagesTest::freshLeagueGetsEveryPage()
{
    QTemporaryDir league;
    QVERIFY(league.isValid());

    const SupportInstall first = ensureSupportPages(league.path());
    QVERIFY2(first.ok, qPrintable(first.message));
    QVERIFY(first.message.isEmpty());
    QCOMPARE(first.installed, shippedFiles());
    QVERIFY(first.kept.isEmpty());
    // Copies, not links: the league keeps its pages when the program moves.
    for (const QString& name : shippedFiles()) {
        const QString copy = league.filePath("support/" + name);
        QVERIFY2(!QFileInfo(copy).isSymLink(), qPrintable(copy));
        QCOMPARE(readAll(copy), readAll(shippedSupportFolder() + "/" + name));
    }
    for (const QString& page : supportPageNames())
        QVERIFY2(QFileInfo(league.filePath(page)).isFile(), qPrintable(page));

    // A second start finds everything in place and writes nothing.
    const QMap<QString, QByteArray> before = snapshot(league.path());
    const SupportInstall second = ensureSupportPages(league.path());
    QVERIFY(second.ok);
    QVERIFY(second.installed.isEmpty());
    QVERIFY(second.kept.isEmpty());
    QCOMPARE(snapshot(league.path()), before);
}

// A small shipped folder of our own, so the test can bring out a newer
// release of a page.
void SupportPagesTest::pageUpdates_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("kept");

    // history: what happened to the league's welcome.htm before a release
    // with a new welcome page starts on it.
    QTest::newRow("untouched copy is refreshed") << "installed" << QByteArray("release 2") << false;
    QTest::newRow("edited copy is kept") << "installed,edited" << QByteArray("my league's page") << true;
    QTest::newRow("page put there by hand is kept") << "by hand" << QByteArray("my league's page") << true;
    QTest::newRow("deleted page comes back") << "installed,deleted" << QByteArray("release 2") << false;
    QTest::newRow("page edited back to the release is refreshed")
        << "installed,edited,restored" << QByteArray("release 2") << false;
}

void SupportPagesTest::pageUpdates()
{
    QFETCH(QString, history);
    QFETCH(QByteArray, expected);
    QFETCH(bool, kept);

    QTemporaryDir shipped;
    QTemporaryDir league;
    QVERIFY(shipped.isValid() && league.isValid());
    writeAll(shipped.filePath("welcome.htm"), "release 1");
    writeAll(shipped.filePath("usage.htm"), "usage");
    const QString page = league.filePath("support/welcome.htm");

    for (const QString& step : history.split(',')) {
        if (step == "installed") {
            QVERIFY(ensureSupportPages(league.path(), shipped.path()).ok);
        } else if (step == "by hand") {
            QVERIFY(QDir(league.path()).mkdir("support"));
            writeAll(page, "my league's page");
        } else if (step == "edited") {
            writeAll(page, "my league's page");
        } else if (step == "restored") {
            writeAll(page, "release 1");
        } else if (step == "deleted") {
            QVERIFY(QFile::remove(page));
        }
    }
    writeAll(shipped.filePath("welcome.htm"), "release 2");

    const SupportInstall outcome = ensureSupportPages(league.path(), shipped.path());
    QVERIFY2(outcome.ok, qPrintable(outcome.message));
    QCOMPARE(readAll(page), expected);
    QCOMPARE(outcome.kept.contains("welcome.htm"), kept);
    QCOMPARE(outcome.installed.contains("welcome.htm"), !kept);
    // The other page is never disturbed by what happened to this one.
    QCOMPARE(readAll(league.filePath("support/usage.htm")), QByteArray("usage"));

    // A kept page stays kept on every later start, even after another release.
    writeAll(shipped.filePath("welcome.htm"), "release 3");
    const SupportInstall later = ensureSupportPages(league.path(), shipped.path());
    QCOMPARE(readAll(page), kept ? expected : QByteArray("release 3"));
    QCOMPARE(later.kept.contains("welcome.htm"), kept);
}

void SupportPagesTest::readOnlyLeagueChangesNothing_data()
{
    QTest::addColumn<bool>("withSupportFolder");
    QTest::newRow("no support folder") << false;
    QTest::newRow("support folder lacking a page") << true;
}

void SupportPagesTest::readOnlyLeagueChangesNothing()
{
    QFETCH(bool, withSupportFolder);
    QTemporaryDir league;
    QVERIFY(league.isValid());
    // Everyone may look in, only the owner may write: the user the test
    // switches to keeps root's groups, so the group must be able to look too.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(league.path(), readOnly | QFileDevice::WriteOwner));
    QString locked = league.path();
    if (withSupportFolder) {
        QVERIFY(ensureSupportPages(league.path()).ok);
        QVERIFY(QFile::remove(league.filePath("support/run_seas.htm")));
        locked = league.filePath("support");
    }
    QVERIFY(QFile::setPermissions(locked, readOnly));
    const QMap<QString, QByteArray> before = snapshot(league.path());

    // The other user must be able to read the pages it is asked to install,
    // wherever this checkout lives (a clone in a private folder is not
    // readable by anyone else), so they come from a copy everyone may read.
    QTemporaryDir shipped;
    QVERIFY(shipped.isValid());
    QVERIFY(QFile::setPermissions(shipped.path(), readOnly | QFileDevice::WriteOwner));
    for (const QString& name : shippedFiles()) {
        QVERIFY(QFile::copy(shippedSupportFolder() + "/" + name, shipped.filePath(name)));
        QVERIFY(QFile::setPermissions(shipped.filePath(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }

    SupportInstall outcome;
    {
        WithoutRootRights user;
        outcome = ensureSupportPages(league.path(), shipped.path());
    }
    QFile::setPermissions(locked, readOnly | QFileDevice::WriteOwner);

    QVERIFY(!outcome.ok);
    QVERIFY(outcome.installed.isEmpty());
    QVERIFY2(outcome.kept.isEmpty(), qPrintable(outcome.kept.join(' ')));
    QVERIFY2(outcome.message.contains(league.filePath("support")), qPrintable(outcome.message));
    QVERIFY2(outcome.message.contains("Permission denied"), qPrintable(outcome.message));
    QCOMPARE(snapshot(league.path()), before);
}

void SupportPagesTest::failureHalfWayLeavesNothingBehind()
{
    QTemporaryDir league;
    QVERIFY(league.isValid());
    // The pages are written in name order; the last one finds its way
    // blocked after all the others were written.
    QVERIFY(QDir(league.path()).mkpath("support/.welcome.htm.new/blocked"));
    const QMap<QString, QByteArray> before = snapshot(league.path());

    const SupportInstall outcome = ensureSupportPages(league.path());
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.message.contains(league.filePath("support")), qPrintable(outcome.message));
    QVERIFY(outcome.installed.isEmpty());
    QCOMPARE(snapshot(league.path()), before);
}

void SupportPagesTest::shippedFolderFromTheEnvironment()
{
    QTemporaryDir shipped;
    QTemporaryDir league;
    QVERIFY(shipped.isValid() && league.isValid());
    writeAll(shipped.filePath("welcome.htm"), "installed copy");

    qputenv("GRIDMARK_SUPPORT", QFile::encodeName(shipped.path() + "/"));
    QCOMPARE(shippedSupportFolder(), QDir::cleanPath(shipped.path()));
    const SupportInstall outcome = ensureSupportPages(league.path());
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.installed, QStringList{"welcome.htm"});
    QCOMPARE(readAll(league.filePath("support/welcome.htm")), QByteArray("installed copy"));

    // Set but empty: the build's own folder.
    qputenv("GRIDMARK_SUPPORT", "");
    QVERIFY(shippedSupportFolder() != QDir::cleanPath(shipped.path()));
    QVERIFY(QFileInfo(shippedSupportFolder() + "/welcome.htm").isFile());
}

void SupportPagesTest::missingShippedFolder()
{
    QTemporaryDir league;
    QVERIFY(league.isValid());
    qputenv("GRIDMARK_SUPPORT", "/nonexistent/gridmark/support");

    const SupportInstall bare = ensureSupportPages(league.path());
    QVERIFY(!bare.ok);
    QVERIFY2(bare.message.contains("/nonexistent/gridmark/support"), qPrintable(bare.message));
    QVERIFY2(bare.message.contains("GRIDMARK_SUPPORT"), qPrintable(bare.message));
    QVERIFY(!QFileInfo::exists(league.filePath("support")));

    // A league that already has its pages goes on without a word.
    qunsetenv("GRIDMARK_SUPPORT");
    QVERIFY(ensureSupportPages(league.path()).ok);
    qputenv("GRIDMARK_SUPPORT", "/nonexistent/gridmark/support");
    const SupportInstall served = ensureSupportPages(league.path());
    QVERIFY(served.ok);
    QVERIFY(served.message.isEmpty());
}

void SupportPagesTest::taskLinksNameExistingTasks()
{
    // Pages a commissioner acts from must offer the jobs they describe.
    const QSet<QString> mustActFrom = {"welcome.htm", "features.htm", "usage.htm", "new_seas.htm",
                                       "run_seas.htm"};
    QSet<QString> used;
    for (const QString& name : shippedPages()) {
        const ParsedPage page = parse(shippedSupportFolder() + "/" + name);
        int tasks = 0;
        for (const QString& link : page.links) {
            const QString task = taskNameOf(link);
            // A bracket anywhere else is a task link gone wrong: the window
            // would follow it as a page.
            if (task.isEmpty()) {
                QVERIFY2(!link.contains('[') && !link.contains(']'), qPrintable(name + ": " + link));
                continue;
            }
            QVERIFY2(kTaskNames.contains(task), qPrintable(name + ": " + link));
            // The part before the bracket is a real page, so a browser that
            // does not know tasks still lands somewhere.
            const QString before = link.left(link.lastIndexOf('['));
            QVERIFY2(QFileInfo(shippedSupportFolder() + "/" + before).isFile(),
                     qPrintable(name + ": " + link));
            used << task;
            ++tasks;
        }
        if (mustActFrom.contains(name))
            QVERIFY2(tasks > 0, qPrintable(name));
    }
    // The jobs of the weekly cycle and of setting up a league are all reachable.
    for (const char* task :
         {"MergeStats", "ManipulateRosters", "EnterPlayerStats", "EnterTeamBonusPoints", "ScoringSystem",
          "NewDivision", "NewTeam", "GenerateSchedule", "EditSchedule", "Preferences", "NewReport",
          "NewSeason", "ImportSchedule", "ImportPlayers", "ImportStats", "WeeklyStats", "PublishSite"})
        QVERIFY2(used.contains(task), task);
}

void SupportPagesTest::relativeLinksPointAtShippedFiles()
{
    const QStringList files = shippedFiles();
    for (const QString& name : shippedPages()) {
        const ParsedPage page = parse(shippedSupportFolder() + "/" + name);
        for (const QString& image : page.images) {
            QVERIFY2(!isExternal(image), qPrintable(name + ": " + image));
            QVERIFY2(files.contains(image), qPrintable(name + ": " + image));
        }
        for (const QString& link : page.links) {
            if (isExternal(link) || !taskNameOf(link).isEmpty())
                continue;
            const int hash = link.indexOf('#');
            const QString file = hash < 0 ? link : link.left(hash);
            const QString place = hash < 0 ? QString() : link.mid(hash + 1);
            QVERIFY2(file.isEmpty() || files.contains(file), qPrintable(name + ": " + link));
            if (!place.isEmpty()) {
                const ParsedPage target = file.isEmpty() ? page : parse(shippedSupportFolder() + "/" + file);
                QVERIFY2(target.names.contains(place), qPrintable(name + ": " + link));
            }
        }
    }
}

void SupportPagesTest::pagesAreSimpleHtml()
{
    static const QRegularExpression unwanted("<\\s*(script|style|iframe|object|form)\\b|javascript:",
                                             QRegularExpression::CaseInsensitiveOption);
    QVERIFY(shippedPages().size() >= supportPageNames().size());
    for (const QString& name : shippedPages()) {
        const QString html = QString::fromUtf8(readAll(shippedSupportFolder() + "/" + name));
        QVERIFY2(!unwanted.match(html).hasMatch(), qPrintable(name));
        QTextDocument document;
        document.setHtml(html);
        QVERIFY2(!document.metaInformation(QTextDocument::DocumentTitle).isEmpty(), qPrintable(name));
        // Only characters the page's own encoding cannot get wrong.
        for (const QChar c : html)
            QVERIFY2(c.unicode() < 128, qPrintable(name));
    }
}

QTEST_MAIN(SupportPagesTest)
#include "SupportPagesTest.moc"
