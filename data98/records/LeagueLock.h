#pragma once

// One writer per league folder. Each program keeps its own copy of the
// records it works on, so two programs changing one league would overwrite
// each other's saves without a word. A program that may change the league
// therefore holds the lock of its folder for as long as it runs: an advisory
// lock on "gridmark.lock" there, which holds the holder's process id and
// program name ("1234 Gridmark"), so that a program refused can say who
// holds it.
//
// The lock is flock() on a descriptor opened for it. It belongs to that open
// file, not to the process: two locks taken in one process exclude each
// other as two processes do (a POSIX record lock would let a process take
// its own lock twice, and drop both when any descriptor of the file closed).
// The system lets go when the descriptor closes, however the holder ends: a
// crash or kill -9 leaves the text in the file but no lock, and a folder
// whose file names a process without a lock on it is free. The file itself
// stays; removing it could let a program lock a file another has just
// replaced. The descriptor is closed on exec, so a program the holder starts
// does not keep the league locked after it.

#include <string>

class LeagueLock {
public:
    static constexpr const char* kFileName = "gridmark.lock";
    // The names a holder gives itself; the refusal quotes them.
    static constexpr const char* kWindowProgram = "Gridmark";
    static constexpr const char* kCommandLineProgram = "gridmark-cli";

    enum Result : int {
        kTaken = 0,
        kHeld = 1,       // another holds it; message() names it
        kCannotLock = 2, // the lock file cannot be made or locked; message() says why
    };

    LeagueLock() = default;
    // Releases a lock held.
    ~LeagueLock();
    LeagueLock(const LeagueLock&) = delete;
    LeagueLock& operator=(const LeagueLock&) = delete;

    // Takes the lock of `folder` (relative to the current folder, or
    // absolute) for `program`, without waiting. Taking it again while held
    // answers kTaken at once.
    int acquire(const std::string& folder, const std::string& program);
    void release();
    bool held() const { return m_fd >= 0; }

    // After a refusal, the text for the user:
    //   The league in FOLDER is open in PROGRAM (process N).
    // with FOLDER as an absolute path. A lock file whose holder text cannot
    // be read (its holder is still writing it) gives "... is open in another
    // program."
    const std::string& message() const { return m_message; }
    // The holder named by the lock file after a refusal; 0 and empty when
    // its text could not be read.
    long holderProcess() const { return m_holderProcess; }
    const std::string& holderProgram() const { return m_holderProgram; }

    // The folder as the messages name it: absolute, without "." and "..".
    static std::string absoluteFolder(const std::string& folder);

private:
    void readHolder(int fd);

    int m_fd = -1;
    std::string m_message;
    long m_holderProcess = 0;
    std::string m_holderProgram;
};
