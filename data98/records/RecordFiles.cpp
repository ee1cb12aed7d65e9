/*
 * Helpers for record files the program writes itself. One opens a file through DBFile and makes it
 * anew when that fails. One rewrites a whole file by building the engine's layout in memory and
 * renaming it into place. One hands every record to a callback. Both writing paths check
 * ReadOnlySession, so an existing league file is neither backed up, recreated nor replaced while a
 * session is active.
 */
#include "records/RecordFiles.h"

#include "records/Bytes.h"
#include "records/FileOps.h"
#include "records/ReadOnlySession.h"

#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

std::string systemReason()
{
    // errno can be 0 when the failing call did not set it; EIO then still gives a non-empty
    // reason.
    return std::strerror(errno ? errno : EIO);
}

} // namespace

int openOrCreateRecordFile(DBFile& file, const std::string& name, void* recordArea, int recordSize, int year)
{
    if (name.empty())
        return 1;
    if (file.open(name.c_str(), recordArea, recordSize) == 0)
        return 0;
    std::error_code ec;
    // Tells a missing file (simply created) from one that exists but could not be opened (kept as
    // .bak first).
    if (std::filesystem::exists(name, ec)) {
        // A reader neither sets the league's file aside nor hides it behind
        // an empty one: what cannot be read is reported.
        if (ReadOnlySession::active())
            return 1;
        std::filesystem::copy_file(name, name + ".bak", std::filesystem::copy_options::overwrite_existing, ec);
        // Without a safe copy the old file stays as it is.
        if (ec)
            return 1;
    }
    // create() writes an empty file; opening it again binds recordArea to it.
    if (file.create(name.c_str(), year, recordSize) != 0)
        return 1;
    return file.open(name.c_str(), recordArea, recordSize);
}

int replaceRecordFile(const std::string& name, int year, int recordSize, int count,
                      const std::function<void(int index, unsigned char* area)>& fill, std::string& failure)
{
    // Sizes are checked before the image is allocated. A count of 0 passes and gives a header-only
    // file.
    if (name.empty() || count < 0 || count > DBFile::kSlotCount || recordSize <= 0 ||
        recordSize > DBFile::kMaxRecordSize) {
        failure = "more records than a file holds";
        return 1;
    }
    if (ReadOnlySession::active()) {
        failure = "the league is open read-only";
        return 1;
    }
    // The whole file as the record engine lays it out, written at once: no
    // one sees the hidden file before the rename, so one sync before it is
    // all a power cut asks for.
    std::vector<unsigned char> image(std::size_t(DBFile::kHeaderSize) + std::size_t(count) * std::size_t(recordSize),
                                     0);
    // With count 3 and recordSize 100, the image is kHeaderSize + 300 bytes, and record i starts
    // at kHeaderSize + 100 * i.
    bytes::putI32(image.data() + DBFile::kYearOffset, year);
    bytes::putI32(image.data() + DBFile::kRecordSizeOffset, recordSize);
    for (int i = 0; i < count; ++i) {
        // Slots 0 to count - 1 are marked in use; every later slot's byte stays 0.
        image[std::size_t(DBFile::kInUseOffset + i)] = 1;
        fill(i, image.data() + DBFile::kHeaderSize + std::size_t(i) * std::size_t(recordSize));
    }

    const std::string hidden = "." + name + ".part";
    // Cleared so systemReason() reports this call's error, not a stale one.
    errno = 0;
    // O_TRUNC discards a hidden file left behind by an interrupted earlier run.
    const int fd = ::open(hidden.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool written = fd >= 0;
    for (std::size_t done = 0; written && done < image.size();) {
        const ssize_t n = fileops::write(fd, image.data() + done, image.size() - done);
        // An interrupted write is retried. A return of 0 counts as failure so the loop cannot spin
        // forever.
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        if (written)
            done += std::size_t(n);
    }
    written = written && fileops::sync(fd) == 0;
    if (!written)
        failure = systemReason();
    // A failing close after a good write still fails the whole call; after an earlier failure,
    // that reason is kept.
    if (fd >= 0 && fileops::close(fd) != 0 && written) {
        failure = systemReason();
        written = false;
    }
    errno = 0;
    if (written && fileops::rename(hidden.c_str(), name.c_str()) != 0) {
        failure = systemReason();
        written = false;
    }
    // On any failure the hidden file is removed and `name` keeps its old contents.
    if (!written) {
        std::error_code ec;
        std::filesystem::remove(hidden, ec);
        return 1;
    }
    return 0;
}

int readRecordFile(const std::string& name, int recordSize, const std::function<void(const unsigned char* area)>& each,
                   std::string& failure)
{
    std::error_code ec;
    if (name.empty() || !std::filesystem::exists(name, ec))
        return 0;
    std::vector<unsigned char> area(std::size_t(recordSize), 0);
    DBFile file;
    // The area is local, so the pointer handed to `each` is valid only during that call.
    if (file.open(name.c_str(), area.data(), recordSize) != 0) {
        failure = file.failureReason();
        return 1;
    }
    // The loop stops at the first nonzero answer from first() or next(), so a file with no records
    // calls `each` zero times and still answers 0.
    for (int result = file.first(); result == 0; result = file.next())
        each(area.data());
    return 0;
}
