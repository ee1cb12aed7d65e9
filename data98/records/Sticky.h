#pragma once

// What the user last chose in several dialogs, kept across seasons in
// "sticky.db": 31 records of 128 bytes, record k in slot k - 1. Read once when
// the registry is built, written back once when it is torn down.

#include "records/DBFile.h"
#include "records/MyMemory.h"

#include <array>
#include <cstdint>
#include <string>

struct StickyStruct {
    static constexpr MemKind kMemKind = MemKind::StickyStruct;
    static constexpr int kSize = 128;
    static constexpr int kNumber = 0; // signed byte, 1 to 31
    std::uint8_t bytes[kSize];
};
static_assert(sizeof(StickyStruct) == StickyStruct::kSize);

class Sticky {
public:
    static constexpr MemKind kMemKind = MemKind::Sticky;
    static constexpr int kRecordCount = 31;
    static constexpr int kFileYear = 2000;
    static constexpr const char* kFileName = "sticky.db";

    enum Key : int {
        kRosterFranchise = 10000,      // roster dialog: franchise being edited
        kRosterSourceNflTeam = 10001,  // roster dialog: NFL team players come from
        kRosterSourceFranchise = 10002,
        kRosterDraftsFromNfl = 10003,  // 1: draft from NFL teams, 0: from franchises
        kDivision = 10004,
        kFranchise = 10005,            // franchise dialog
        kBonusFranchise = 10006,       // bonus dialog; the same record as 10005
        kStatsNflTeam = 10007,
        kStatsPlayerId = 10008,
        kOptionsPage = 10009,          // 0 Reports, 1 Schedule, 2 Franchise
    };

    // Builds the defaults and loads sticky.db from the current folder,
    // creating it when it is missing or empty.
    Sticky();
    // Saves and closes. A save the disk refuses is kept for
    // takeClosingFailure(); a reader (ReadOnlySession.h) saves nothing.
    ~Sticky();
    Sticky(const Sticky&) = delete;
    Sticky& operator=(const Sticky&) = delete;

    // 10003, 10008, 10009; -1 for any other key.
    int value(int key) const;
    // The text keys; empty for any other key.
    std::string text(int key) const;
    void setNumber(int key, int value);
    void setText(int key, const std::string& text);

    int save();
    // Why the last save at destruction failed, as a message for the user,
    // then forgotten; empty when it did not fail. The object is gone by the
    // time the program can tell anyone.
    static std::string takeClosingFailure();

private:
    static inline std::string s_closingFailure;
    struct Field {
        int record; // 1 to 31
        int offset;
        int size;   // bytes including the terminator for texts; 4 for numbers
    };
    static bool fieldOf(int key, bool wantText, Field& out);

    std::uint8_t* record(int number) { return m_buffers[std::size_t(number)]->bytes; }
    const std::uint8_t* record(int number) const { return m_buffers[std::size_t(number)]->bytes; }
    int load();
    int createFile();

    DBFile m_file;
    // Buffer 0 is the record area; buffers 1 to 31 hold records 1 to 31.
    std::array<Tracked<StickyStruct>, kRecordCount + 1> m_buffers;
};
