#pragma once

// The season's division file "DIV_%d.DB": one 82-byte record per division.

#include "records/DBFile.h"
#include "records/MyMemory.h"

#include <cstdint>

struct DivisionRecord {
    static constexpr int kSize = 82;
    static constexpr int kDivisionId = 0;
    static constexpr int kLeagueId = 2;
    static constexpr int kLongName = 4, kLongNameSize = 40;
    static constexpr int kAbbreviation = 44, kAbbreviationSize = 6;
    static constexpr int kMembers = 50, kMemberCount = 16;
    static_assert(kMembers + 2 * kMemberCount == kSize);
    std::uint8_t bytes[kSize];
};
static_assert(sizeof(DivisionRecord) == DivisionRecord::kSize);

class DivisionFile {
public:
    static constexpr MemKind kMemKind = MemKind::DivisionFile;
    static constexpr int kRecordSize = DivisionRecord::kSize;

    // The record area starts cleared (zeros, members all -1).
    DivisionFile();
    DivisionFile(const DivisionFile&) = delete;
    DivisionFile& operator=(const DivisionFile&) = delete;

    // Opens the season's file, creating an empty one when it is missing or of
    // another layout (an unreadable old file is kept as .bak). Ends with
    // first() in every case.
    int openForSeason(int year);
    void clearRecordArea();

    DBFile& file() { return m_file; }
    DivisionRecord& record() { return m_record; }

private:
    DivisionRecord m_record{};
    DBFile m_file;
};
