#pragma once

// Running gridmark-cli as a user would, in a fresh league folder, and a
// small 1998 league written from the record layouts for the commands that
// need a season.

#include "records/Bytes.h"
#include "TestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>


struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline CliRun runCli(const std::vector<std::string>& args)
{
    std::string command = quoted(GRIDMARK_CLI);
    for (const std::string& a : args)
        command += " " + quoted(a);
    command += " >cli.out 2>cli.err </dev/null";
    CliRun r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFileText("cli.out");
    r.err = readFileText("cli.err");
    std::filesystem::remove("cli.out");
    std::filesystem::remove("cli.err");
    return r;
}

class CliTest : public TempDirTest {};

// Printed lines split at their tabs.
inline std::vector<std::vector<std::string>> tabRows(const std::string& out)
{
    std::vector<std::vector<std::string>> table;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(line.substr(from, tab - from));
        fields.push_back(line.substr(from));
        table.push_back(fields);
    }
    return table;
}

// The sample league made in "league", each command run on it.
class SampleCliTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        ASSERT_EQ(runCli({"sample", "league"}).status, 0);
    }

    static CliRun run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--home", "league"});
        return runCli(args);
    }
};

// The schedule file comes with the season's data: the NFL schedule in slot
// 0, the league's own schedule in slot 1 (empty here).
inline void writeEmptySchedule(const std::string& path, int year)
{
    std::vector<std::uint8_t> image = recordFileImage(year, 81920, {0, 1}, 2);
    std::fill(image.begin() + 2136, image.end(), 0);
    writeFileBytes(path, image);
}


// A small 1998 league written from the record layouts: Dallas's quarterback
// Smith (id 1) and running back Jones (id 2), Dallas's quarterback unit, two
// franchises and one division.
class CliLeagueTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        constexpr int kPlayer = 1314;
        std::vector<std::uint8_t> players = recordFileImage(1998, kPlayer, {0, 1, 2}, 3);
        auto player = [&](int slot, const char* name, int team, int position, int id) {
            std::uint8_t* r = &players[2136 + std::size_t(slot) * kPlayer];
            std::fill(r, r + kPlayer, 0);
            bytes::putText(r, 30, name);
            r[30] = std::uint8_t(team);
            r[31] = std::uint8_t(position);
            bytes::putI16(r + 32, std::int16_t(id));
            return r + 34; // the first weekly block
        };
        std::uint8_t* smith = player(0, "Smith", 5, 0, 1);
        bytes::putI16(smith + 4, 300);      // week 1 passing yards
        bytes::putI16(smith + 64 + 4, 100); // week 2
        player(1, "Jones", 5, 1, 2);
        std::uint8_t* unit = player(2, "Dallas QBs", 5, 10, 10050);
        bytes::putI16(unit + 4, 300);
        bytes::putI16(unit + 64 + 4, 100);
        writeFileBytes("PLYR_98.DB", players);

        constexpr int kTeam = 3136;
        std::vector<std::uint8_t> teams = recordFileImage(1998, kTeam, {0, 1}, 2);
        auto team = [&](int slot, const char* name, int id, int division) {
            std::uint8_t* r = &teams[2136 + std::size_t(slot) * kTeam];
            std::fill(r, r + kTeam, 0);
            bytes::putText(r, 41, name);
            bytes::putI16(r + 186, std::int16_t(id));
            bytes::putI16(r + 188, std::int16_t(division));
            for (int week = 0; week < 20; ++week)
                for (int e = 0; e < 32; ++e)
                    bytes::putI16(r + 192 + 96 * week + 2 * e, -1);
            return r + 192;
        };
        // Beta first on disk, so name order differs from file order.
        team(0, "Beta", 3, -1);
        std::uint8_t* alpha = team(1, "Alpha", 2, 3);
        for (int week = 0; week < 2; ++week) {
            std::uint8_t* roster = alpha + 96 * week;
            bytes::putI16(roster, 1);
            roster[64] = 1; // Smith active, Jones benched
            bytes::putI16(roster + 2, 2);
        }
        writeFileBytes("TEAM_98.DB", teams);

        std::vector<std::uint8_t> divisions = recordFileImage(1998, 82, {0}, 1);
        std::uint8_t* d = &divisions[2136];
        std::fill(d, d + 82, 0);
        bytes::putI16(d, 3);
        bytes::putText(d + 4, 40, "NFC West");
        bytes::putText(d + 44, 6, "NFCW");
        for (int m = 0; m < 16; ++m)
            bytes::putI16(d + 50 + 2 * m, -1);
        writeFileBytes("DIV_98.DB", divisions);
        writeEmptySchedule("SCHED_98.DB", 1998);
    }

    CliRun run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--season", "1998"});
        return runCli(args);
    }
};

