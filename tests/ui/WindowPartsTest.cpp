// The parts the main window is made of, each on its own: task-link
// recognition, the page browser, the season dialog and the about box.

#include "LeagueFixture.h"

#include "AppMessage.h"
#include "records/Singleton.h"
#include "TaskLinks.h"
#include "dialogs/TformAbout.h"
#include "dialogs/TformOpenSeason.h"
#include "browser/WebBrowser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QNetworkProxy>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

// A web server of a few lines: each path answers with its page, counted.
class PageServer : public QTcpServer {
public:
    // Keyed by the path exactly as the request line carries it, leading slash included, for
    // example "/league/logo.png"; a path with no entry is answered 404 with an empty body.
    QHash<QString, QByteArray> pages;
    // Counts every request per path, including those answered 404, so a test can tell a fetch from
    // the network apart from one served out of the browser's cache.
    QHash<QString, int> hits;

    PageServer()
    {
        // Listens on loopback at a port the system picks; url() reads that port back, and the test
        // checks isListening() before relying on it.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Several connections can queue before this slot runs, so the loop takes them until
            // none is left.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Only the request line is read and its headers are ignored: "GET
                    // /league/news.htm HTTP/1.1" splits into three parts, and part 1 is the path.
                    const QList<QByteArray> request = socket->readLine().split(' ');
                    const QString path = request.size() > 1 ? QString::fromLatin1(request[1]) : QString();
                    ++hits[path];
                    const QByteArray body = pages.value(path);
                    const QByteArray status = pages.contains(path) ? "200 OK" : "404 Not Found";
                    // Content-Length and Connection: close tell the client where the body ends;
                    // disconnectFromHost waits for the written bytes to go out before closing.
                    socket->write("HTTP/1.0 " + status + "\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                // Each socket is freed once the client has gone, so finished connections do not
                // pile up under the server.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
};

// An image as the page's document keeps it, whatever form it took.
QImage imageOf(const QVariant& resource)
{
    // A document resource may hold raw file bytes, a pixmap or an image; each is turned into a
    // QImage so the tests can compare pixels whatever form the browser stored.
    if (resource.typeId() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    if (resource.typeId() == QMetaType::QPixmap)
        return qvariant_cast<QPixmap>(resource).toImage();
    return qvariant_cast<QImage>(resource);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // Creates the missing parent folders first, so "/support/a.htm" also makes "support" under the
    // temporary home.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Truncate makes a second write to the same path replace the old content instead of mixing
    // with it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class WindowPartsTest : public QObject {
    Q_OBJECT

private:
    // A fresh temporary folder for each test function, made in init() and removed in cleanup();
    // the working directory points into it meanwhile.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
    // Messages the program would have shown, collected by the handler installed in init() so that
    // no box waits for a click.
    QList<AppMessage> m_messages;

    // The canonical form, with links in the path resolved, is what the browser's locations are
    // compared against throughout.
    QString home() const { return QDir(m_dir->path()).canonicalPath(); }

private slots:
    // QtTest runs this before every test function, so each starts with an empty folder, no
    // messages and a handler that answers Ok at once.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir->path());
        m_messages.clear();
        setAppMessageHandler([this](QWidget*, const AppMessage& message) {
            m_messages.append(message);
            return QMessageBox::Ok;
        });
    }

    // Runs after every test function; the registry is torn down only when a test created it, and
    // the old working directory is restored before the temporary folder is deleted.
    void cleanup()
    {
        if (Singleton::exists())
            Singleton::teardown();
        setAppMessageHandler(nullptr);
        QDir::setCurrent(m_previous);
        m_dir.reset();
    }

    // --- Task links ---------------------------------------------------------

    void taskLinks_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("withPlace");
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("fileName");
        // A program link: the bracket holds a full Windows path, whose file name becomes the
        // place.
        const QString exe = "get.htm[C:\\Download\\setup.exe]";
        QTest::newRow("task") << "welcome2.htm[NewTeam]" << true << 11 << "";
        // Task names match only with their exact letter case.
        QTest::newRow("letter case counts") << "welcome2.htm[newteam]" << true << 0 << "";
        QTest::newRow("Unknown is no task") << "page.htm[Unknown]" << true << 0 << "";
        // The bracket pair must close the target; a bracketed name followed by more text is no
        // task.
        QTest::newRow("must end the target") << "a[NewTeam].htm" << true << 0 << "";
        QTest::newRow("last bracket pair") << "a[NewTeam]b]" << true << 0 << "";
        QTest::newRow("empty name") << "a[]" << true << 0 << "";
        QTest::newRow("no opening bracket") << "NewTeam]" << true << 0 << "";
        QTest::newRow("bare task") << "[GotoHelpPage]" << false << 21 << "";
        QTest::newRow("first task") << "x[ScoringSystem]" << false << 1 << "";
        QTest::newRow("program") << exe << true << 23 << "C:\\Download\\setup.exe";
        // The same program link gives no task when the caller passes no place to receive the file
        // name.
        QTest::newRow("program, pointer only") << exe << false << 0 << "";
        QTest::newRow("archive") << "x[setup.ZIP]" << true << 23 << "setup.ZIP";
        QTest::newRow("mixed case is neither") << "x[Setup.Exe]" << true << 0 << "";
        // 240 letters plus the nine of "[NewTeam]" make 249, within 255; with 250 letters the
        // total is 259, the cut at 255 drops the closing bracket and no task is found.
        QTest::newRow("within 255") << QString(240, 'a') + "[NewTeam]" << true << 11 << "";
        QTest::newRow("cut at 255") << QString(250, 'a') + "[NewTeam]" << true << 0 << "";
    }

    void taskLinks()
    {
        QFETCH(QString, target);
        QFETCH(bool, withPlace);
        QFETCH(int, task);
        QFETCH(QString, fileName);
        QString place;
        // place stays empty whenever no place is asked for or no file name is found.
        QCOMPARE(tasklinks::isTaskLink(target, withPlace ? &place : nullptr), task);
        QCOMPARE(place, fileName);
    }

    void everyNamedTaskIsKnownWithItsCaption()
    {
        // Counts the tasks that run a command; exactly 27 are expected.
        int named = 0;
        for (int task = 0; task < tasklinks::kTaskCount; ++task) {
            if (!tasklinks::runsCommand(task))
                continue;
            ++named;
            const tasklinks::TaskInfo& info = tasklinks::taskInfo(task);
            // Every runnable task's name, put in brackets after a page name, must be recognised as
            // that same task.
            QCOMPARE(tasklinks::isTaskLink(QStringLiteral("p.htm[%1]").arg(info.name), nullptr), task);
            QVERIFY(QString(info.caption).endsWith(" Task"));
            // The week's statistics run the command of the season's kind.
            QCOMPARE(!info.command, task == tasklinks::kWeeklyStats);
            // A task carries refusal text exactly when it needs something before it can run.
            QCOMPARE(info.needs == tasklinks::Needs::kNothing, QString(info.refusal).isEmpty());
        }
        QCOMPARE(named, 27);
        // These three ids never run a command: no task, the unnamed one and opening a file.
        for (int task : {int(tasklinks::kNoTask), int(tasklinks::kUnnamed), int(tasklinks::kOpenFile)})
            QVERIFY(!tasklinks::runsCommand(task));
    }

    void theWeeksStatisticsFollowTheSeason_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("task");
        // Seasons up to 1998, and year 0, take the merge task; 1999 onwards take the import task.
        QTest::newRow("before the table") << 0 << int(tasklinks::kMergeStats);
        QTest::newRow("1998") << 1998 << int(tasklinks::kMergeStats);
        QTest::newRow("1999") << 1999 << int(tasklinks::kImportStats);
        QTest::newRow("2024") << 2024 << int(tasklinks::kImportStats);
    }

    void theWeeksStatisticsFollowTheSeason()
    {
        QFETCH(int, year);
        QFETCH(int, task);
        QCOMPARE(tasklinks::forSeason(tasklinks::kWeeklyStats, year), task);
        // Every other task is itself, whatever the season.
        QCOMPARE(tasklinks::forSeason(tasklinks::kMergeStats, year), int(tasklinks::kMergeStats));
        QCOMPARE(tasklinks::forSeason(tasklinks::kImportStats, year), int(tasklinks::kImportStats));
    }

    void programNamesSplitAtTheirLastSeparator()
    {
        using tasklinks::openTargetOf;
        // The working folder is the text before the last "\" or "/".
        QCOMPARE(openTargetOf("C:\\Download\\setup.exe").workingFolder, QString("C:\\Download"));
        QCOMPARE(openTargetOf("/opt/games/setup.exe").workingFolder, QString("/opt/games"));
        // With no slash, the split falls at the colon, leaving just the drive letter.
        QCOMPARE(openTargetOf("C:setup.exe").workingFolder, QString("C"));
        QCOMPARE(openTargetOf("setup.zip").workingFolder, QString());
        // A separator at position 0 leaves an empty working folder, the same as no separator at
        // all.
        QCOMPARE(openTargetOf("/setup.zip").workingFolder, QString());
        QCOMPARE(openTargetOf("setup.zip").name, QString("setup.zip"));
    }

    // --- The page browser ---------------------------------------------------

    void linksResolveAgainstThePageShown()
    {
        // Relative names resolve against the folder of the page shown, ".." steps up a folder, a
        // bare fragment or bracket attaches to the page itself, and absolute paths and full URLs
        // pass through unchanged.
        writeBytes(home() + "/support/a.htm", "<html><body>a</body></html>");
        WebBrowser browser;
        browser.open(home() + "/support/a.htm");
        QCOMPARE(browser.location(), home() + "/support/a.htm");
        QCOMPARE(browser.resolve("b.htm"), home() + "/support/b.htm");
        QCOMPARE(browser.resolve("../c.htm"), home() + "/c.htm");
        QCOMPARE(browser.resolve("#top"), home() + "/support/a.htm#top");
        QCOMPARE(browser.resolve("/x/y.htm"), QString("/x/y.htm"));
        // The bracketed part is kept as written, its "..\" included, and only the page name before
        // it is resolved.
        QCOMPARE(browser.resolve("get.htm[C:\\dl\\..\\setup.exe]"),
                 home() + "/support/get.htm[C:\\dl\\..\\setup.exe]");
        QCOMPARE(browser.resolve("[NewTeam]"), home() + "/support/a.htm[NewTeam]");
        QCOMPARE(browser.resolve("http://example.org/a.htm"), QString("http://example.org/a.htm"));
        QCOMPARE(browser.resolve("file:///tmp/x.htm"), QString("file:///tmp/x.htm"));
    }

    void pagesUseASerifAndAFixedFace()
    {
        // Checks the defaults a new browser sets on its document and view, before any page is
        // opened.
        WebBrowser browser;
        const QFont font = browser.document()->defaultFont();
        QCOMPARE(font.family(), QString("Times New Roman"));
        QCOMPARE(font.pixelSize(), 16);
        QVERIFY(browser.document()->defaultStyleSheet().contains("'Courier New'"));
        QCOMPARE(browser.document()->documentMargin(), 5.0);
        QCOMPARE(browser.view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(browser.view()->palette().color(QPalette::Base), QColor(Qt::white));
    }

    void aPageThatCannotBeShownLeavesThePageShown()
    {
        writeBytes(home() + "/a.htm", "<html><body>first</body></html>");
        WebBrowser browser;
        // The three spies tell apart a page shown, a page that failed, and an FTP address handed
        // on rather than loaded.
        QSignalSpy arrived(&browser, &WebBrowser::documentAvailable);
        QSignalSpy failed(&browser, &WebBrowser::loadFailed);
        QSignalSpy ftp(&browser, &WebBrowser::ftpRequested);
        browser.open(home() + "/a.htm");
        QCOMPARE(arrived.count(), 1);

        // A missing file and an unknown scheme each count as a failure; the upper-case FTP address
        // counts only as an FTP request, giving failed 2 and ftp 1.
        browser.open(home() + "/missing.htm");
        browser.open("FTP://ftp.example.org/week1.pts");
        browser.open("gopher://example.org/");
        QCOMPARE(arrived.count(), 1);
        QCOMPARE(failed.count(), 2);
        QCOMPARE(ftp.count(), 1);
        // After all three attempts the first page is still the location and the text on screen.
        QCOMPARE(browser.location(), home() + "/a.htm");
        QVERIFY(browser.view()->toPlainText().contains("first"));
    }

    void aPageComesWithItsImagesAndItsLetters()
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QDir().mkpath(home() + "/pics");
        // The image sits in a subfolder, so the page's relative src has to resolve against the
        // page's own folder.
        QVERIFY(image.save(home() + "/pics/ball.png"));
        // Written by an older program: Western single-byte letters.
        const QByteArray page = "<html><body><img src=\"pics/ball.png\"> Jos\xe9 Cort\xe9s</body></html>";
        writeBytes(home() + "/p.htm", page);
        WebBrowser browser;
        browser.open("file://" + home() + "/p.htm");
        QCOMPARE(browser.location(), home() + "/p.htm");
        QVERIFY(browser.view()->toPlainText().contains(QString::fromUtf8("Jos\xc3\xa9 Cort\xc3\xa9s")));
        // pageSource() returns the file's bytes read one byte per letter, so 0xE9 comes back as é.
        QCOMPARE(browser.pageSource(), QString::fromLatin1(page));
        const QVariant loaded =
            browser.document()->resource(QTextDocument::ImageResource, QUrl("pics/ball.png"));
        const QImage shown = imageOf(loaded);
        QCOMPARE(shown.size(), QSize(4, 4));
        QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::red));
    }

    // A page on this computer is read in the character set it declares; one
    // that declares none is the program's own, in the record files' code
    // page, unless it is UTF-8 throughout (as an exported page is).
    void localPagesReadInTheirCharacterSet_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        const QString eclair = QString::fromUtf8("\xC3\x89" "clair");
        // In the expected text the bytes 0x80, 0x92 and 0x9F become letters of the code page
        // rather than control characters, and 0x81, given no letter, shows as U+FFFD.
        QTest::newRow("the program's own")
            << QByteArray("<HTML><BODY>\xC9" "clair \x80 \x92\x9F \x81</BODY></HTML>")
            << QString::fromUtf8("\xC3\x89" "clair \xE2\x82\xAC \xE2\x80\x99\xC5\xB8 \xEF\xBF\xBD");
        QTest::newRow("UTF-8 throughout") << QByteArray("<html><body>\xC3\x89" "clair</body></html>") << eclair;
        // A declared ISO-8859-1 is read as the code page anyway, so 0x80 shows as the euro sign.
        QTest::newRow("ISO-8859-1 is read as the code page")
            << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                          "charset=ISO-8859-1\"></head><body>\x80</body></html>")
            << QString::fromUtf8("\xE2\x82\xAC");
        const QString utf16 = QStringLiteral("<html><body>") + eclair + QStringLiteral("</body></html>");
        // The byte order mark alone decides the reading: the page declares no character set.
        QTest::newRow("byte order mark")
            << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2)
            << eclair;
        // 0xC9 followed by "c" is not valid UTF-8, so the declaration gives way and the page is
        // read in the code page, showing É.
        QTest::newRow("UTF-8 declared, broken by a code page letter")
            << QByteArray("<html><head><meta charset=\"utf-8\"></head><body>\xC9" "clair</body></html>")
            << eclair;
    }

    void localPagesReadInTheirCharacterSet()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        writeBytes(home() + "/page.htm", bytes);
        WebBrowser browser;
        browser.open(home() + "/page.htm");
        // Surrounding whitespace the document adds is trimmed before comparing.
        QCOMPARE(browser.view()->toPlainText().trimmed(), shown);
    }

    // A link to a file whose name holds what the code page lacks is written
    // with %XX; a web browser reads it so, and so does this one.
    void aLinkWithEscapedLettersReachesItsFile()
    {
        // The first letter is U+0141, whose UTF-8 bytes C5 81 are what the link escapes as %C5%81.
        const QString name = QString::fromUtf8("\xC5\x81odz.htm");
        writeBytes(home() + "/Notes/" + name, "<html><body>reached</body></html>");
        writeBytes(home() + "/map.htm", "<html><body><a href=\"Notes/%C5%81odz.htm\">Lodz</a></body></html>");
        WebBrowser browser;
        browser.open(home() + "/map.htm");
        browser.clickLink("Notes/%C5%81odz.htm");
        QCOMPARE(browser.location(), home() + "/Notes/" + name);
        QVERIFY(browser.view()->toPlainText().contains("reached"));
    }

    void webPagesArriveWithTheirImagesThroughTheCache()
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        PageServer server;
        QVERIFY(server.isListening());
        QImage image(3, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        // The image is served as PNG bytes kept in memory, so nothing on disk feeds the page.
        image.save(&png, "PNG");
        server.pages["/league/news.htm"] = "<html><body><img src=\"logo.png\"> League news</body></html>";
        server.pages["/league/logo.png"] = png.data();

        const QString cache = home() + "/Cache";
        QDir().mkpath(cache);
        WebBrowser browser;
        browser.setCacheFolder(cache);
        QSignalSpy resolving(&browser, &WebBrowser::hostResolving);
        QSignalSpy connected(&browser, &WebBrowser::connected);
        QSignalSpy arrived(&browser, &WebBrowser::documentAvailable);
        const QString news = server.url("/league/news.htm");

        browser.open(news);
        // Web pages load asynchronously: the browser is busy right after open(), and the test
        // waits for documentAvailable.
        QVERIFY(browser.isLoading());
        QVERIFY(arrived.wait(5000));
        // Exactly one host lookup and one connection are signalled for the page, though its image
        // is fetched too.
        QCOMPARE(resolving.count(), 1);
        QCOMPARE(connected.count(), 1);
        QCOMPARE(browser.location(), news);
        QVERIFY(browser.view()->toPlainText().contains("League news"));
        // Relative links on a web page resolve against its URL, not a local folder.
        QCOMPARE(browser.resolve("other.htm"), server.url("/league/other.htm"));
        const QVariant logo = browser.document()->resource(QTextDocument::ImageResource, QUrl("logo.png"));
        QCOMPARE(imageOf(logo).pixelColor(1, 1), QColor(Qt::blue));
        // The page and its image each leave one file in the cache folder.
        QCOMPARE(QDir(cache).entryList(QDir::Files).size(), 2);

        // Seen again: from the cache. Reloaded: fetched anew.
        browser.open(news);
        // A cached page arrives at once, without waiting, and the server's count stays 1; reload()
        // goes to the server again, making it 2.
        QCOMPARE(arrived.count(), 2);
        QCOMPARE(server.hits["/league/news.htm"], 1);
        browser.reload();
        QVERIFY(arrived.wait(5000));
        QCOMPARE(server.hits["/league/news.htm"], 2);

        // A page the server does not have leaves the page shown.
        QSignalSpy failed(&browser, &WebBrowser::loadFailed);
        // A 404 answer signals loadFailed and leaves the news page as the location.
        browser.open(server.url("/league/gone.htm"));
        QVERIFY(failed.wait(5000));
        QCOMPARE(browser.location(), news);
    }

    // --- Dialogs ------------------------------------------------------------

    void theSeasonDialogListsSeasonsWithAPlayerFile()
    {
        // The fixture league holds one season, 1998, with 30 teams and 17 weeks, which the list
        // below must show.
        league::writeLeague();
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        {
            TformOpenSeason dialog(registry.pro());
            QCOMPARE(dialog.windowTitle(), QString("Open Season"));
            auto* list = dialog.findChild<QTreeWidget*>("listSeasons");
            QCOMPARE(list->headerItem()->text(0), QString("Season"));
            QCOMPARE(list->headerItem()->text(1), QString("# NFL Teams"));
            QCOMPARE(list->headerItem()->text(2), QString("# Weeks"));
            QCOMPARE(list->topLevelItemCount(), 1);
            const QTreeWidgetItem* row = list->topLevelItem(0);
            QCOMPARE((QStringList{row->text(0), row->text(1), row->text(2)}),
                     (QStringList{"1998", "30", "17"}));
            // The only season starts as the current row, so OK would pick it without a click.
            QCOMPARE(list->currentItem(), row);

            // OK with nothing selected asks again.
            list->clearSelection();
            dialog.findChild<QPushButton*>("btnOK")->click();
            QCOMPARE(m_messages.size(), 1);
            QCOMPARE(m_messages[0].text, QString("Please select a season then press the OK button again."));
            QCOMPARE(m_messages[0].icon, QMessageBox::Information);
            QCOMPARE(dialog.chosenYear(), 0);
        }

        // Run as the Season menu runs it: OK gives the year, Cancel 0.
        for (const char* button : {"btnOK", "btnCancel"}) {
            // A zero-delay timer fires once choose() has started the dialog's modal loop, then
            // clicks the named button in the dialog it finds there.
            QTimer::singleShot(0, [button] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog && dialog->objectName() == "formOpenSeason");
                dialog->findChild<QPushButton*>(button)->click();
            });
            // OK returns the selected season, 1998; Cancel returns 0.
            QCOMPARE(TformOpenSeason::choose(registry.pro(), nullptr), QString(button) == "btnOK" ? 1998 : 0);
        }
    }

    void theAboutPanelPulses()
    {
        TformAbout about;
        QCOMPARE(about.windowTitle(), QString("About"));
        QVERIFY(about.findChild<QPushButton*>("btnOK"));
        auto* panel = about.findChild<QFrame*>("panelPulse");
        QCOMPARE(panel->lineWidth(), 1);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        // The line width grows by 1 per pulse, 1 to 12 over eleven pulses, with a sunken shadow.
        for (int i = 0; i < 11; ++i)
            about.pulse();
        QCOMPARE(panel->lineWidth(), 12);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        // At 13 the shadow turns raised, and the next pulse starts the way back down.
        about.pulse();
        QCOMPARE(panel->lineWidth(), 13);
        QCOMPARE(panel->frameShadow(), QFrame::Raised);
        about.pulse();
        QCOMPARE(panel->lineWidth(), 12);
        for (int i = 0; i < 11; ++i)
            about.pulse();
        // Eleven more pulses bring the width from 12 back to 1, sunken again.
        QCOMPARE(panel->lineWidth(), 1);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    }

    // A message with details: once they are shown, the box can be made
    // larger (wider and taller), and the details take the room.
    void theDetailsOfAMessageGrowWithItsBox()
    {
        // The handler is removed so a real message box opens and can be measured.
        setAppMessageHandler(nullptr);
        QStringList rows;
        // Sixty long rows give the details more text than the box's first size shows, so any added
        // room gets used.
        for (int i = 1; i <= 60; ++i)
            rows << QStringLiteral("Line %1 skipped: a row of a rather long explanation, number %1.").arg(i);
        QSize before;
        QSize after;
        QSize detailsBefore;
        QSize detailsAfter;
        bool grip = false;
        // Runs inside the box's modal loop; it captures locals by reference because
        // showDetailedMessage() blocks until the box closes.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // The button that shows the details is the one with the action role.
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::ActionRole)
                    button->click();
            auto* details = box->findChild<QTextEdit*>();
            QVERIFY(details);
            // Polls until the details pane is actually shown.
            QTRY_VERIFY(details->isVisible());
            // The box settles as the user would see it, then is dragged
            // larger by its corner.
            QTest::qWait(50);
            grip = box->isSizeGripEnabled();
            before = box->size();
            detailsBefore = details->size();
            // The box grows by 300 by 250; the details must gain at least 250 by 200 of it.
            box->resize(before + QSize(300, 250));
            QTest::qWait(50);
            after = box->size();
            detailsAfter = details->size();
            // Closing the box returns control to showDetailedMessage() and so to the checks below.
            box->done(QMessageBox::Ok);
        });
        showDetailedMessage(nullptr, QMessageBox::Information,
                            "2 players added, 0 updated, 60 skipped (position)", rows.join('\n'));
        QVERIFY(grip);
        QCOMPARE(after, before + QSize(300, 250));
        QVERIFY2(detailsAfter.width() >= detailsBefore.width() + 250 &&
                     detailsAfter.height() >= detailsBefore.height() + 200,
                 qPrintable(QStringLiteral("%1x%2 -> %3x%4")
                                .arg(detailsBefore.width())
                                .arg(detailsBefore.height())
                                .arg(detailsAfter.width())
                                .arg(detailsAfter.height())));
    }
};

// Creates the application object and runs each private slot in turn; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowPartsTest)
#include "WindowPartsTest.moc"
