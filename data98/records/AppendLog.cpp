#include "records/AppendLog.h"

#include "records/FileOps.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace appendlog {

namespace {

std::string reason(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

} // namespace

int append(const std::string& path, const std::vector<std::string>& lines, std::string& failure)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    if (text.empty())
        return 0;
    int fd;
    do
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        failure = reason(path.c_str(), errno);
        return 1;
    }
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        failure = reason(path.c_str(), errno);
        fileops::close(fd);
        return 1;
    }
    std::size_t done = 0;
    int error = 0;
    while (done < text.size()) {
        const ssize_t wrote = fileops::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        done += std::size_t(wrote);
    }
    if (error == 0 && fileops::sync(fd) != 0)
        error = errno;
    if (error != 0) {
        // What reached the file of this append goes again, so that the
        // next entry starts on a line of its own.
        if (fileops::ftruncate(fd, before.st_size) == 0)
            fileops::sync(fd);
        fileops::close(fd);
        failure = reason(path.c_str(), error);
        return 1;
    }
    // The lines are on the disk once synced: a close that fails afterwards
    // takes nothing back, so the append stands (and a caller that undid its
    // change on a failure would leave a line for a change never made).
    fileops::close(fd);
    return 0;
}

int read(const std::string& path, std::vector<std::string>& lines, std::string& failure)
{
    lines.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT)
            return 0;
        failure = reason(path.c_str(), errno);
        return 1;
    }
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    if (in.bad()) {
        failure = path + ": the file could not be read";
        return 1;
    }
    return 0;
}

std::string nowStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace appendlog
