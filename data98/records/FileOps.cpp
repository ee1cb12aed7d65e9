/*
 * Wraps the system calls that change files, so that a test can make one of them fail on cue. Each
 * wrapper asks `failsNow` first; when it says no, the real call runs unchanged. All counts and the
 * armed fault live in one function-local static `State`, shared by every wrapper. `ScopedFault`
 * arms a fault and restarts the counts, and `CallCounter` turns on counting alone. Either one
 * restarts the counts on both construction and destruction.
 */
#include "records/FileOps.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace fileops {
namespace {

// Tests arm one fault at a time on the thread that runs the operation; the
// program itself never arms one, so this costs it one test of a flag a call.
struct State {
    // Set while a `CallCounter` lives; calls are counted even with no fault armed.
    bool counting = false;
    bool armed = false;
    // Stays true after the scope ends, until the next `ScopedFault` is made.
    bool struck = false;
    Fault fault;
    // One count per `Op`, indexed by its enumerator value.
    std::array<int, kOpCount> calls{};
};

State& state()
{
    static State s;
    return s;
}

// Counts the call; true when it is to fail (errno then set).
bool failsNow(Op op)
{
    State& s = state();
    // With no counter or fault active, nothing is counted and the call goes through.
    if (!s.counting && !s.armed)
        return false;
    // Every kind is counted while active, including kinds other than the armed one.
    const int n = ++s.calls[std::size_t(op)];
    if (!s.armed || s.fault.op != op)
        return false;
    // With nth 3, the third call of the armed kind fails and the fourth succeeds; with sticky set,
    // the third and every later one fail.
    if (n == s.fault.nth || (s.fault.sticky && n > s.fault.nth)) {
        s.struck = true;
        errno = s.fault.error;
        return true;
    }
    return false;
}

} // namespace

ssize_t write(int fd, const void* data, std::size_t size)
{
    if (failsNow(Op::Write)) {
        // The errno is saved because the half write below may overwrite it.
        const int error = errno;
        // For example, a 10-byte write first writes 5 bytes for real and then reports -1.
        if (state().fault.partial && size > 1)
            (void)::write(fd, data, size / 2);
        errno = error;
        return -1;
    }
    return ::write(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset)
{
    if (failsNow(Op::Write)) {
        const int error = errno;
        if (state().fault.partial && size > 1)
            (void)::pwrite(fd, data, size / 2, offset);
        errno = error;
        return -1;
    }
    return ::pwrite(fd, data, size, offset);
}

int ftruncate(int fd, off_t length)
{
    return failsNow(Op::Extend) ? -1 : ::ftruncate(fd, length);
}

int sync(int fd)
{
    // Uses `fdatasync`, not `fsync`.
    return failsNow(Op::Sync) ? -1 : ::fdatasync(fd);
}

int close(int fd)
{
    // Even a failing close releases the descriptor, as the header promises.
    if (failsNow(Op::Close)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return ::close(fd);
}

int rename(const char* from, const char* to)
{
    return failsNow(Op::Rename) ? -1 : std::rename(from, to);
}

ScopedFault::ScopedFault(const Fault& fault)
{
    State& s = state();
    s.armed = true;
    s.struck = false;
    s.fault = fault;
    // Clearing the counts makes `nth` count from the moment of arming.
    s.calls = {};
}

ScopedFault::~ScopedFault()
{
    State& s = state();
    s.armed = false;
    s.calls = {};
}

bool ScopedFault::struck() const
{
    return state().struck;
}

CallCounter::CallCounter()
{
    state().counting = true;
    state().calls = {};
}

CallCounter::~CallCounter()
{
    state().counting = false;
    state().calls = {};
}

int CallCounter::calls(Op op) const
{
    return state().calls[std::size_t(op)];
}

} // namespace fileops
