#include "records/RecordFiles.h"

#include "records/ReadOnlySession.h"

#include <filesystem>
#include <system_error>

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
