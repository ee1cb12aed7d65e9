#include "records/RecordFiles.h"

#include "records/FileOps.h"
#include "records/ReadOnlySession.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

std::string systemReason()
{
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
    if (file.create(name.c_str(), year, recordSize) != 0)
        return 1;
    return file.open(name.c_str(), recordArea, recordSize);
}

int replaceRecordFile(const std::string& name, int year, int recordSize, int count,
                      const std::function<void(int index, unsigned char* area)>& fill, std::string& failure)
{
    if (name.empty() || count < 0 || count > DBFile::kSlotCount) {
        failure = "more records than a file holds";
        return 1;
    }
    const std::string hidden = "." + name + ".part";
    std::vector<unsigned char> area(std::size_t(recordSize), 0);
    DBFile file;
    errno = 0;
    bool written = file.create(hidden.c_str(), year, recordSize) == 0;
    if (!written)
        failure = systemReason();
    else if (file.open(hidden.c_str(), area.data(), recordSize) != 0) {
        written = false;
        failure = file.failureReason();
    } else {
        file.beginBatch();
        for (int i = 0; i < count && written; ++i) {
            std::fill(area.begin(), area.end(), static_cast<unsigned char>(0));
            fill(i, area.data());
            written = file.add() == 0;
        }
        written = file.endBatch() == 0 && written;
        if (!written)
            failure = file.failureReason().empty() ? systemReason() : file.failureReason();
        file.close();
    }
    errno = 0;
    if (written && fileops::rename(hidden.c_str(), name.c_str()) != 0) {
        failure = systemReason();
        written = false;
    }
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
    if (file.open(name.c_str(), area.data(), recordSize) != 0) {
        failure = file.failureReason();
        return 1;
    }
    for (int result = file.first(); result == 0; result = file.next())
        each(area.data());
    return 0;
}
