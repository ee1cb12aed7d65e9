#pragma once

// The system calls through which the program changes a file: every record
// save and every page goes through these, never through the C library
// directly. They behave as the system calls do (EINTR is the caller's to
// retry), with one addition: a test may arm a fault, so that the Nth write,
// extension, sync, close or rename from then on fails as a full or broken disk
// would make it fail. That is how the tests show that a failure at any point
// of a save is reported and leaves the league whole.

#include <cstddef>
#include <sys/types.h>

namespace fileops {

enum class Op {
    Write,  // write, pwrite
    Extend, // ftruncate
    Sync,   // fdatasync
    Close,
    Rename,
};
constexpr int kOpCount = 5;

ssize_t write(int fd, const void* data, std::size_t size);
ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset);
int ftruncate(int fd, off_t length);
// Puts a file's data (and what is needed to read it back) on the disk.
int sync(int fd);
// Closes the descriptor whatever the answer: a failed close still releases it.
int close(int fd);
int rename(const char* from, const char* to);

// --- Fault injection, for tests ----------------------------------------------

struct Fault {
    Op op = Op::Write;
    // Which call fails, counting from 1 at the moment the fault is armed.
    int nth = 1;
    // The errno the failing call leaves.
    int error = 28; // ENOSPC
    // A failing write first writes half of what it was given, as a disk
    // that fills up part way through does.
    bool partial = false;
    // Every call of the kind from the nth on fails, not only the nth.
    bool sticky = false;
};

// Arms one fault and restarts the counts; disarms it when the scope ends.
class ScopedFault {
public:
    explicit ScopedFault(const Fault& fault);
    ~ScopedFault();
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

    // Whether the fault has struck.
    bool struck() const;
};

// Counts calls of each kind from now on, with no fault: how a test learns how
// many places an operation could fail at.
class CallCounter {
public:
    CallCounter();
    ~CallCounter();
    CallCounter(const CallCounter&) = delete;
    CallCounter& operator=(const CallCounter&) = delete;

    int calls(Op op) const;
};

} // namespace fileops
