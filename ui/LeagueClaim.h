#pragma once

// The window's claim on its league folder at start: one program at a time
// may change a league (records/LeagueLock.h). When another holds it, the
// user chooses between looking at the league without changing it and
// quitting.

#include <string>

class LeagueLock;

enum class LeagueAccess {
    kWrite,    // the lock is held: the window may change the league
    kReadOnly, // another program changes it; the window only looks
    kQuit,
};

// Takes the lock of `folder` for the window. Refused, asks (a message box
// with the caption "Gridmark": the refusal, then the question) whether to
// open the league read-only; No quits.
LeagueAccess claimLeague(LeagueLock& lock, const std::string& folder);

// The question asked after the refusal.
inline constexpr const char* kReadOnlyQuestion =
    "Would you like to open it read-only? You can look at everything but change nothing; "
    "No quits Gridmark.";
