#pragma once

// The help pages that ship with the program (welcome, features, usage, league
// set-up, weekly upkeep, and the report wizard's sample header) and their
// installation into a league folder's support/ folder, where the main window
// and its task links expect them.
//
// Installation copies rather than links: a league folder must keep working
// when the build tree or the installed program moves or goes away.
//
// The rule for a page that is already there: a page is written only when it
// is missing, or when it is still exactly the copy this program put there
// earlier and the shipped page has changed since. Anything else in support/
// (a page the commissioner edited, a page put there by hand before the first
// installation, any other file) is left as it is. support/.shipped records
// the checksum of each copy the program made, which is how an untouched
// earlier copy is told apart from an edited one.

#include <QString>
#include <QStringList>

struct SupportInstall {
    // False only when a page was missing and could not be put there; a page
    // that could not be refreshed still serves and is no failure.
    bool ok = true;
    QString message;       // empty when ok; otherwise the text to show the user
    QStringList installed; // file names written (new or refreshed) by this call
    QStringList kept;      // file names left alone although they differ from the shipped copy
};

// The pages the program itself opens by name (menus Go and Help, the welcome
// page at start, the report wizard's sample header), as relative paths under
// the league folder: "support/welcome.htm", ...
QStringList supportPageNames();

// The folder holding the shipped pages: the environment variable
// GRIDMARK_SUPPORT when it is set and not empty; else, for an installed
// program, share/gridmark/support beside its bin/ folder; otherwise the
// support/ folder of the source tree it was built from.
QString shippedSupportFolder();

// Makes sure leagueFolder/support/ holds every file of the shipped folder,
// following the rule above. Creates support/ when it is missing. A league
// folder that cannot be written, or a shipped folder that cannot be found,
// gives ok == false with a message and leaves the league folder unchanged;
// when the league already has every page, ok stays true even then. Quick
// when nothing is to do: it reads the pages and compares checksums.
// Call it once the league folder is known, before the first page is shown.
SupportInstall ensureSupportPages(const QString& leagueFolder);

// The same, from a given shipped folder.
SupportInstall ensureSupportPages(const QString& leagueFolder, const QString& shippedFolder);
