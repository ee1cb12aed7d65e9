/*
 * Writes a 1998 league of given size into a folder for the benchmarks: players, franchises,
 * divisions and an empty schedule, each a 2,136-byte header followed by fixed-size records, plus a
 * week's statistics file of its own layout. OpenedLeague makes a folder under the temporary
 * directory, makes it current, writes the files there, loads the preferences, opens the season and
 * generates its schedule. Its destructor tears down the shared Singleton and removes the folder.
 */
#include "LeagueFiles.h"

#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Bytes.h"
#include "records/Singleton.h"
#include "scoring/Schedule.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

// Bytes before the first record of every season file.
constexpr int kHeader = 2136;

// Year at byte 80, record size at 84, then one byte set to 1 per record from byte 88; records must
// number at most 2,048, whose flags end at byte 2,135.
std::vector<std::uint8_t> header(int year, int recordSize, int records)
{
    std::vector<std::uint8_t> image(std::size_t(kHeader), 0);
    bytes::putI32(&image[80], year);
    bytes::putI32(&image[84], recordSize);
    for (int slot = 0; slot < records; ++slot)
        image[std::size_t(88 + slot)] = 1;
    return image;
}

void write(const std::string& path, const std::vector<std::uint8_t>& image)
{
    // Truncates any earlier file; a file that fails to open is skipped without a word.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
}

} // namespace

void writeLeagueFiles(const std::string& folder, const LeagueSize& size)
{
    // Players: the 30 NFL teams of 1998 with their seven units first, then
    // individuals; 17 weeks of statistics each.
    constexpr int kRecord = 1314;
    std::vector<std::uint8_t> players = header(1998, kRecord, size.players);
    players.resize(std::size_t(kHeader + size.players * kRecord), 0);
    // Record i takes team code i % 30, so the codes repeat every 30 records.
    const int teams1998[] = {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 14, 15, 16, 17, 18,
                             19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
    for (int i = 0; i < size.players; ++i) {
        std::uint8_t* r = &players[std::size_t(kHeader + i * kRecord)];
        const int team = teams1998[i % 30];
        // The first 210 records are units: records 0–29 get position 10, 30–59 get 11, up to 16.
        // For example, i = 31 gives team 1, position 11 and id 10011. Each later record gets
        // position i % 7 and id i + 1.
        const bool unit = i < 30 * 7;
        const int position = unit ? 10 + i / 30 : i % 7;
        const int id = unit ? 10000 + 10 * team + (position - 10) : i + 1;
        // At most 29 characters and the terminator.
        std::snprintf(reinterpret_cast<char*>(r), 30, "Player %04d", i);
        r[30] = std::uint8_t(team);
        r[31] = std::uint8_t(position);
        bytes::putI16(r + 32, std::int16_t(id));
        for (int week = 0; week < 17; ++week) {
            // Seventeen 64-byte weekly blocks from byte 34 end at byte 1,122, inside the
            // 1,314-byte record.
            std::uint8_t* block = r + 34 + 64 * week;
            block[0] = std::uint8_t(20 + (i + week) % 15);
            block[1] = std::uint8_t(10 + (i * 7 + week) % 12);
            bytes::putI16(block + 4, std::int16_t(50 + (i * 13 + week * 7) % 300));
            block[6] = std::uint8_t((i + week) % 3 == 0 ? 25 : 0);
            bytes::putI16(block + 16, std::int16_t((i * 3 + week) % 120));
        }
    }
    write(folder + "/PLYR_98.DB", players);

    constexpr int kTeamRecord = 3136;
    std::vector<std::uint8_t> franchises = header(1998, kTeamRecord, size.franchises);
    franchises.resize(std::size_t(kHeader + size.franchises * kTeamRecord), 0);
    for (int f = 0; f < size.franchises; ++f) {
        std::uint8_t* r = &franchises[std::size_t(kHeader + f * kTeamRecord)];
        std::snprintf(reinterpret_cast<char*>(r), 41, "Franchise %02d", f + 1);
        bytes::putI16(r + 186, std::int16_t(f + 2));
        // Stores the same code as division d = f % divisions at 808; f = 5 with 4 divisions gives
        // code 5.
        bytes::putI16(r + 188, std::int16_t(3 + 2 * (f % size.divisions)));
        bytes::putI16(r + 190, 0);
        for (int week = 0; week < 20; ++week) {
            // Twenty weekly rosters of 96 bytes from byte 192: 32 two-byte player ids (-1 for
            // empty), then 32 flag bytes, set only for the first 12 filled entries. A rosterSize
            // of 0 leaves every roster empty.
            std::uint8_t* roster = r + 192 + 96 * week;
            for (int e = 0; e < 32; ++e) {
                const bool filled = week < size.rosterWeeks && e < size.rosterSize;
                bytes::putI16(roster + 2 * e, std::int16_t(filled ? 300 + f * size.rosterSize + e : -1));
                roster[64 + e] = filled && e < 12 ? 1 : 0;
            }
        }
    }
    write(folder + "/TEAM_98.DB", franchises);

    constexpr int kDivRecord = 82;
    std::vector<std::uint8_t> divisions = header(1998, kDivRecord, size.divisions);
    divisions.resize(std::size_t(kHeader + size.divisions * kDivRecord), 0);
    for (int d = 0; d < size.divisions; ++d) {
        std::uint8_t* r = &divisions[std::size_t(kHeader + d * kDivRecord)];
        bytes::putI16(r, std::int16_t(3 + 2 * d));
        std::snprintf(reinterpret_cast<char*>(r + 4), 40, "Division %d", d + 1);
        std::snprintf(reinterpret_cast<char*>(r + 44), 6, "DV%d", (d + 1) % 1000);
        for (int m = 0; m < 16; ++m)
            bytes::putI16(r + 50 + 2 * m, -1);
    }
    write(folder + "/DIV_98.DB", divisions);

    // The schedule comes with the season's data: the NFL weeks in slot 0,
    // the league's own games in slot 1, empty until generated.
    std::vector<std::uint8_t> schedule = header(1998, 81920, 2);
    schedule.resize(std::size_t(kHeader + 2 * 81920), 0);
    write(folder + "/SCHED_98.DB", schedule);
}

// 750 records of week 1 for players the season knows, each with the
// position code the statistics file uses for the player's position.
void writeWeekFile(const std::string& path)
{
    constexpr int kRecords = 750;
    constexpr int kStride = 92;
    const int fileCodeOf[7] = {0, 1, 2, 12, 3, 4, 5};
    const int teams1998[] = {0,  1,  2,  3,  5,  6,  7,  8,  10, 11, 14, 15, 16, 17, 18,
                             19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
    // This file's header is only 92 bytes; it holds the stride, then the year, then the record
    // count twice.
    std::vector<std::uint8_t> image(92 + kRecords * kStride, 0);
    bytes::putI16(&image[80], kStride);
    bytes::putI16(&image[82], 1998);
    bytes::putI16(&image[84], kRecords);
    bytes::putI16(&image[86], kRecords);
    for (int n = 0; n < kRecords; ++n) {
        // n = 0 is player record 210: name "Player 0210" and id 211, the same id i + 1 given in
        // the players file.
        const int i = 30 * 7 + n; // the individuals follow the teams' units
        // Records start one byte past their stride boundary; the offsets below count from there.
        std::uint8_t* r = &image[std::size_t(92 + n * kStride + 1)];
        std::snprintf(reinterpret_cast<char*>(r), 30, "Player %04d", i);
        r[30] = std::uint8_t(teams1998[i % 30]);
        r[31] = std::uint8_t(fileCodeOf[i % 7]);
        bytes::putI16(r + 32, std::int16_t(i + 1));
        r[34] = 0;
        r[35] = std::uint8_t(20 + n % 15);
        bytes::putI16(r + 39, std::int16_t(100 + n % 250));
        // Every fourth record gets 35 at record byte 42.
        r[41] = n % 4 == 0 ? 35 : 0;
        bytes::putI16(r + 51, std::int16_t(n % 90));
        bytes::putI16(r + 63, std::int16_t(n % 70));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                std::streamsize(image.size()));
}

OpenedLeague::OpenedLeague(const std::string& name, const LeagueSize& size)
{
    // The process id keeps separate runs in separate folders.
    m_path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_path);
    // Made current before the files are written and before the season is opened by its year alone.
    std::filesystem::current_path(m_path);
    writeLeagueFiles(m_path.string(), size);
    Singleton& registry = Singleton::instance();
    registry.preferences().load();
    // When the season fails to open, opened() is false, but the schedule is still generated and
    // its note dropped.
    m_opened = openThisSeason(registry, 1998).opened;
    std::string note;
    registry.schedule().generateSchedule(note);
}

OpenedLeague::~OpenedLeague()
{
    Singleton::teardown();
    std::error_code ec;
    // Failures to remove are ignored.
    std::filesystem::remove_all(m_path, ec);
}
