#pragma once

// A read-only session: this program looks at a league that another program
// may be changing at the same moment, and must change nothing in the league
// folder. While a session is active:
//
// - record files open for reading only, so every save fails before it reaches
//   the disk: a record the league's writer saves is never replaced by this
//   program's older copy of it;
// - a record file the program would make (the preferences, the sticky
//   settings, a season's files opened for the first time, the report
//   definitions) is made in a private scratch folder instead, and found there
//   from then on. The session sees exactly what a writer would have made, and
//   the league folder never sees it;
// - the tracked allocator writes no leak report (mem_log.txt).
//
// The scratch folder lies under $TMPDIR (or /tmp), is made on first need and
// goes when the session ends. The switch is one for the whole process: begin
// the session before the registry is built, end it after it is torn down.

#include <string>

class ReadOnlySession {
public:
    static bool active();
    static void begin();
    // Removes the scratch folder with everything in it.
    static void end();

    // The scratch folder, made on first call; empty when no session is
    // active or the folder could not be made.
    static std::string scratchFolder();

    // Where the session keeps the file it made in place of `path`: that
    // file when it exists, else empty.
    static std::string madeCopyOf(const char* path);
    // Where a file made in place of `path` goes; empty when it cannot go
    // anywhere (no session, no scratch folder).
    static std::string copyPathFor(const char* path);

    // A session for the length of a scope: a command that only reads, a test.
    class Scope {
    public:
        Scope() { begin(); }
        ~Scope() { end(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};
