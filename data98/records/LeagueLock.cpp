#include "records/LeagueLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace {

// A holder's text is one short line; anything longer is not ours.
constexpr std::size_t kMaxText = 128;

int openLockFile(const std::string& path)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int lockNow(int fd)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc;
}

} // namespace

LeagueLock::~LeagueLock()
{
    release();
}

std::string LeagueLock::absoluteFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(folder.empty() ? "." : folder, ec).lexically_normal();
    if (ec)
        return folder;
    // "/league/" and "/league/." both name /league.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();
    return path.string();
}

int LeagueLock::acquire(const std::string& folder, const std::string& program)
{
    if (held())
        return kTaken;
    m_message.clear();
    m_holderProcess = 0;
    m_holderProgram.clear();
    const std::string where = absoluteFolder(folder);

    const int fd = openLockFile(where + "/" + kFileName);
    if (fd < 0) {
        m_message = "The league in " + where + " cannot be locked for changes: " + std::strerror(errno) + ".";
        return kCannotLock;
    }
    if (lockNow(fd) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            readHolder(fd);
            m_message = "The league in " + where + " is open in " +
                        (m_holderProcess > 0 ? m_holderProgram + " (process " + std::to_string(m_holderProcess) + ")"
                                             : std::string("another program")) +
                        ".";
        } else {
            m_message = "The league in " + where + " cannot be locked for changes: " + std::strerror(error) + ".";
        }
        ::close(fd);
        return error == EWOULDBLOCK ? kHeld : kCannotLock;
    }

    // The text is only for those refused; a disk too full to take it leaves
    // them saying "another program", and the lock holds all the same.
    const std::string text = std::to_string(long(::getpid())) + " " + program + "\n";
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
        (void)written;
    }
    m_fd = fd;
    return kTaken;
}

void LeagueLock::release()
{
    if (m_fd < 0)
        return;
    // Emptied while still held, so that nobody reads a holder that is gone;
    // should that fail, a text without a lock reads as free all the same.
    const int emptied = ::ftruncate(m_fd, 0);
    (void)emptied;
    ::close(m_fd);
    m_fd = -1;
}

void LeagueLock::readHolder(int fd)
{
    char buffer[kMaxText + 1] = {};
    const ssize_t n = ::pread(fd, buffer, kMaxText, 0);
    if (n <= 0)
        return;
    const std::string text(buffer, std::size_t(n));
    const std::size_t end = text.find('\n');
    if (end == std::string::npos)
        return; // still being written
    char* after = nullptr;
    const long pid = std::strtol(text.c_str(), &after, 10);
    if (pid <= 0 || !after || *after != ' ')
        return;
    const std::size_t start = std::size_t(after - text.c_str()) + 1;
    const std::string program = text.substr(start, end - start);
    if (program.empty())
        return;
    m_holderProcess = pid;
    m_holderProgram = program;
}
