/*
 * Copies the shipped help pages into a league's support folder without overwriting pages the user
 * has edited. ensureSupportPages compares each shipped page with the copy present and with the
 * .shipped record of checksums from the last write. It then stages the pages to write, plus the
 * new record, through StagedWrite before renaming them into place. The result lists installed and
 * kept pages and, when ok is false, carries a message.
 */
#include "SupportPages.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>

#include <filesystem>
#include <system_error>
#include <vector>

#ifndef GRIDMARK_SUPPORT_DIR
// Fallbacks when the build defines no folder: the first is relative to the working directory, the
// second to the program's own folder.
#define GRIDMARK_SUPPORT_DIR "support"
#endif
#ifndef GRIDMARK_SUPPORT_FROM_BINDIR
#define GRIDMARK_SUPPORT_FROM_BINDIR "../share/gridmark/support"
#endif

namespace {

// What each copy looked like when the program wrote it, one "checksum  name"
// line per page (the layout sha1sum prints, so `sha1sum -c .shipped` in the
// support folder tells which pages were changed by hand).
const QString kRecordName = QStringLiteral(".shipped");

struct Planned {
    QString name;
    QByteArray content;
};

// Lowercase hex SHA-1 of the content, the form stored in the record.
QString checksum(const QByteArray& content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
}

bool readWhole(const QString& path, QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    content = file.readAll();
    // A read that stops on an error counts as a failure, not as a short file.
    return file.error() == QFileDevice::NoError;
}

QMap<QString, QString> readRecord(const QString& path)
{
    QMap<QString, QString> sums;
    QByteArray content;
    if (!readWhole(path, content))
        return sums;
    for (const QByteArray& line : content.split('\n')) {
        // Each line is the checksum, two spaces, then the name. A line with no gap, or one that
        // starts with it, is skipped, and trimming drops a trailing carriage return.
        const int gap = line.indexOf("  ");
        if (gap > 0)
            sums.insert(QString::fromUtf8(line.mid(gap + 2)).trimmed(), QString::fromLatin1(line.left(gap)));
    }
    return sums;
}

QByteArray recordText(const QMap<QString, QString>& sums)
{
    QByteArray text;
    // Written in the map's key order, so the record is sorted by name.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        text += it.value().toLatin1() + "  " + it.key().toUtf8() + '\n';
    return text;
}

QString nativeReason(const std::error_code& ec)
{
    return QString::fromStdString(ec.message());
}

QString failure(const QString& folder, const QString& reason)
{
    return QStringLiteral("The help pages could not be installed in \"%1\": %2. The welcome and help "
                          "pages stay missing until the folder can be written.")
        .arg(folder, reason);
}

// Every file is first written beside its final name and only renamed once all
// of them are written, so a folder that refuses the first write, or runs out
// of room half way, is left as it was.
class StagedWrite {
public:
    explicit StagedWrite(QString folder) : m_folder(std::move(folder)) {}
    ~StagedWrite()
    {
        for (const Staged& s : m_staged)
            QFile::remove(s.temporary);
    }
    StagedWrite(const StagedWrite&) = delete;
    StagedWrite& operator=(const StagedWrite&) = delete;

    bool stage(const QString& name, const QByteArray& content, QString* reason)
    {
        // The temporary is a hidden file beside the final one, such as ".welcome.htm.new".
        const QString temporary = m_folder + QStringLiteral("/.") + name + QStringLiteral(".new");
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *reason = file.errorString();
            return false;
        }
        // Recorded as soon as the file is created, so a write that then fails still leaves a
        // temporary for the destructor to remove.
        m_staged.push_back({temporary, m_folder + QLatin1Char('/') + name});
        if (file.write(content) != content.size() || !file.flush()) {
            *reason = file.errorString();
            return false;
        }
        return true;
    }

    bool commit(QString* reason)
    {
        // Renames in staging order and stops at the first failure. Only a full success clears the
        // list, so the destructor removes no committed file.
        for (const Staged& s : m_staged) {
            std::error_code ec;
            std::filesystem::rename(s.temporary.toStdString(), s.final.toStdString(), ec);
            if (ec) {
                *reason = nativeReason(ec);
                return false;
            }
        }
        m_staged.clear();
        return true;
    }

private:
    struct Staged {
        QString temporary;
        QString final;
    };
    QString m_folder;
    std::vector<Staged> m_staged;
};

} // namespace

QStringList supportPageNames()
{
    return {QStringLiteral("support/welcome.htm"),  QStringLiteral("support/features.htm"),
            QStringLiteral("support/usage.htm"),    QStringLiteral("support/new_seas.htm"),
            QStringLiteral("support/run_seas.htm"), QStringLiteral("support/samphdr.htm")};
}

QString shippedSupportFolder()
{
    const QString overridden = qEnvironmentVariable("GRIDMARK_SUPPORT");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    // An installed program is found by its own folder, wherever the
    // installation was put; a program in its build tree has none there.
    if (QCoreApplication::instance()) {
        const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                                  QStringLiteral(GRIDMARK_SUPPORT_FROM_BINDIR));
        if (QFileInfo(installed + QStringLiteral("/welcome.htm")).isFile())
            return installed;
    }
    return QDir::cleanPath(QStringLiteral(GRIDMARK_SUPPORT_DIR));
}

SupportInstall ensureSupportPages(const QString& leagueFolder)
{
    return ensureSupportPages(leagueFolder, shippedSupportFolder());
}

SupportInstall ensureSupportPages(const QString& leagueFolder, const QString& shippedFolder)
{
    SupportInstall outcome;
    const QString target = QDir::cleanPath(leagueFolder + QStringLiteral("/support"));

    // Consulted only when nothing can be copied: a league that already has all six pages is then
    // left alone without an error.
    bool hasEveryPage = true;
    for (const QString& page : supportPageNames())
        hasEveryPage = hasEveryPage && QFileInfo(leagueFolder + QLatin1Char('/') + page).isFile();

    // Hidden files are no pages (a record like ours, an editor's leftovers).
    const QDir shipped(shippedFolder);
    // Sorted names of the shipped folder's visible files; an absent folder gives none.
    const QStringList names = shipped.exists() ? shipped.entryList(QDir::Files, QDir::Name) : QStringList();
    if (!names.contains(QStringLiteral("welcome.htm"))) {
        if (!hasEveryPage) {
            outcome.ok = false;
            outcome.message =
                QStringLiteral("The help pages that come with Gridmark were not found in \"%1\", "
                               "so \"%2\" could not be given its welcome and help pages. Set "
                               "GRIDMARK_SUPPORT to the folder that holds them.")
                    .arg(shippedFolder, target);
        }
        return outcome;
    }

    const QString recordPath = target + QLatin1Char('/') + kRecordName;
    // The record as found, empty when it is missing or unreadable. record becomes the one to
    // write, so comparing the two shows whether it changed.
    const QMap<QString, QString> recorded = readRecord(recordPath);
    QMap<QString, QString> record = recorded;
    std::vector<Planned> writes;
    for (const QString& name : names) {
        QByteArray shippedContent;
        const QString present = target + QLatin1Char('/') + name;
        if (!readWhole(shipped.filePath(name), shippedContent)) {
            // An unreadable shipped page matters only when the league lacks that page.
            if (!QFileInfo::exists(present)) {
                outcome.ok = false;
                outcome.message =
                    QStringLiteral("The help page \"%1\" that comes with Gridmark could not be read.")
                        .arg(shipped.filePath(name));
            }
            continue;
        }
        const QString shippedSum = checksum(shippedContent);
        QByteArray presentContent;
        if (!QFileInfo::exists(present)) {
            writes.push_back({name, shippedContent});
            record.insert(name, shippedSum);
            continue;
        }
        // A present page that cannot be read is kept rather than overwritten.
        if (!readWhole(present, presentContent)) {
            outcome.kept << name;
            continue;
        }
        const QString presentSum = checksum(presentContent);
        // For example, take a record of A for a page and a new shipped sum B. A page still at A is
        // replaced, a page the user changed to C is kept, and a page already at B just gets B
        // recorded.
        if (presentSum == shippedSum) {
            // Already the shipped page; remembering that lets a later release
            // refresh it.
            record.insert(name, shippedSum);
        } else if (recorded.value(name) == presentSum) {
            // Our own earlier copy, untouched since: the newer page replaces it.
            writes.push_back({name, shippedContent});
            record.insert(name, shippedSum);
        } else {
            outcome.kept << name;
        }
    }
    // Nothing to write and an unchanged record: the folder is left as it is.
    if (writes.empty() && record == recorded)
        return outcome;

    // Only a missing page is worth a message; a page that merely could not
    // be refreshed still serves, and so does a folder without the record.
    bool missing = false;
    // Measured before writing, since afterwards the pages would exist.
    for (const Planned& write : writes)
        missing = missing || !QFileInfo::exists(target + QLatin1Char('/') + write.name);

    bool madeFolder = false;
    if (!QFileInfo(target).isDir()) {
        std::error_code ec;
        // Only the last level is made; the league folder itself must already exist.
        std::filesystem::create_directory(target.toStdString(), ec);
        if (ec) {
            outcome.ok = false;
            outcome.message = failure(target, nativeReason(ec));
            return outcome;
        }
        madeFolder = true;
    }

    QString reason;
    {
        // batch lives in its own block, so its destructor removes any leftover temporaries before
        // the folder is removed below.
        StagedWrite batch(target);
        bool staged = true;
        for (const Planned& write : writes)
            staged = staged && batch.stage(write.name, write.content, &reason);
        // The record is staged after the pages, so it is renamed last.
        staged = staged && batch.stage(kRecordName, recordText(record), &reason);
        if (staged && batch.commit(&reason)) {
            for (const Planned& write : writes)
                outcome.installed << write.name;
            return outcome;
        }
    }
    // A folder made here is removed again; rmdir removes only an empty folder.
    if (madeFolder)
        QDir().rmdir(target);
    if (missing) {
        outcome.ok = false;
        outcome.message = failure(target, reason);
    }
    return outcome;
}
