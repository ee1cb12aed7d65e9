#pragma once

// A small 1998 league in the test's folder, opened as the program opens a
// season at start-up, for the tests of the franchise and division rules.
// Franchise and division files can be written byte by byte from their
// layouts before the league opens; closing it tears the registry down and
// requires a clean leak log.

#include "TestSupport.h"

#include "Bytes.h"
#include "MyMemory.h"
#include "Preferences.h"
#include "SeasonOpening.h"
#include "Singleton.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace leaguefixture {

constexpr int kYear = 1998;
constexpr int kHeader = 2136;
constexpr int kTeamSize = 3136;
constexpr int kDivisionSize = 82;
constexpr int kScheduleSize = 81920;
inline const char kCleanLog[] = " NONE: All allocated memory was properly cleaned up!!!\n";

struct TeamRow {
    int id;
    std::string name;
    int division = -32767;
};

struct DivisionRow {
    int id;
    std::string longName;
    std::string abbreviation;
    std::vector<int> members = {};
};

// One record per row, in slots 0, 1, 2, ...
inline std::vector<std::uint8_t> recordsImage(int recordSize, std::size_t rows)
{
    std::vector<int> slots;
    for (std::size_t i = 0; i < rows; ++i)
        slots.push_back(int(i));
    std::vector<std::uint8_t> image = recordFileImage(kYear, recordSize, slots, int(rows));
    std::fill(image.begin() + kHeader, image.end(), std::uint8_t(0));
    return image;
}

inline void writeTeams(const std::vector<TeamRow>& rows)
{
    std::vector<std::uint8_t> image = recordsImage(kTeamSize, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::uint8_t* r = &image[kHeader + i * kTeamSize];
        bytes::putText(r, 41, rows[i].name);
        bytes::putI16(r + 186, std::int16_t(rows[i].id));
        bytes::putI16(r + 188, std::int16_t(rows[i].division));
        bytes::putI16(r + 190, 0);
        for (int entry = 0; entry < 20 * 32; ++entry)
            bytes::putI16(r + 192 + (entry / 32) * 96 + 2 * (entry % 32), -1);
    }
    writeFileBytes("TEAM_98.DB", image);
}

inline void writeDivisions(const std::vector<DivisionRow>& rows)
{
    std::vector<std::uint8_t> image = recordsImage(kDivisionSize, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::uint8_t* r = &image[kHeader + i * kDivisionSize];
        bytes::putI16(r, std::int16_t(rows[i].id));
        bytes::putText(r + 4, 40, rows[i].longName);
        bytes::putText(r + 44, 6, rows[i].abbreviation);
        for (int member = 0; member < 16; ++member) {
            const std::size_t m = std::size_t(member);
            bytes::putI16(r + 50 + 2 * member,
                          std::int16_t(m < rows[i].members.size() ? rows[i].members[m] : -1));
        }
    }
    writeFileBytes("DIV_98.DB", image);
}

} // namespace leaguefixture

class LeagueTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_EQ(MyMemory::global(), nullptr) << "an earlier test left its allocator behind";
        using namespace leaguefixture;
        // No players are needed; the season comes with its (empty) player and
        // schedule files.
        writeFileBytes("PLYR_98.DB", recordFileImage(kYear, 1314, {}, 0));
        writeFileBytes("SCHED_98.DB", recordsImage(kScheduleSize, 2));
    }

    void TearDown() override
    {
        if (Singleton::exists())
            closeLeague();
        TempDirTest::TearDown();
    }

    void openLeague()
    {
        Singleton& r = Singleton::instance();
        r.preferences().load();
        const SeasonOpenResult opened = openThisSeason(r, leaguefixture::kYear);
        ASSERT_TRUE(opened.opened) << (opened.messages.empty() ? "" : opened.messages.back());
        counts = opened.load;
    }

    // As at shutdown: files closed, sticky settings saved, and every block
    // handed back.
    void closeLeague()
    {
        Singleton::teardown();
        const std::string log = readFileText("mem_log.txt");
        EXPECT_TRUE(log.ends_with(leaguefixture::kCleanLog)) << log;
    }

    void reopenLeague()
    {
        closeLeague();
        openLeague();
    }

    static Singleton& registry() { return Singleton::instance(); }

    // The franchise and division counts as the main window keeps them.
    SeasonLoad counts;
};
