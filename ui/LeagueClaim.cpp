/*
 * Takes the window's lock on the league folder. When another program holds it, shows the lock's
 * refusal together with the read-only question, and maps Yes to read-only access and No to
 * quitting.
 */
#include "LeagueClaim.h"

#include "AppMessage.h"
#include "records/LeagueLock.h"

LeagueAccess claimLeague(LeagueLock& lock, const std::string& folder)
{
    if (lock.acquire(folder, LeagueLock::kWindowProgram) == LeagueLock::kTaken)
        return LeagueAccess::kWrite;
    // The folder's path is the system's (UTF-8), not a record text.
    const QString text = QString::fromStdString(lock.message()) + QStringLiteral("\n\n") +
                         QString::fromLatin1(kReadOnlyQuestion);
    return showMessage(nullptr, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes
               ? LeagueAccess::kReadOnly
               : LeagueAccess::kQuit;
}
