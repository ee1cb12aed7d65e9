// gridmark-cli end to end: the program is run as a user would run it, in a
// fresh league folder, and its output, messages, exit status and files are
// checked.

#include "Bytes.h"
#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

CliRun runCli(const std::vector<std::string>& args)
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

// A weekly statistics file: 92-byte header, then records of `stride` bytes
// each behind their lead byte.
std::vector<std::uint8_t> statsImage(int stride, int year, int records, int first)
{
    std::vector<std::uint8_t> image(92 + std::size_t(records) * std::size_t(stride), 0);
    bytes::putI16(image.data() + 80, std::int16_t(stride));
    bytes::putI16(image.data() + 82, std::int16_t(year));
    bytes::putI16(image.data() + 84, std::int16_t(records));
    bytes::putI16(image.data() + 86, std::int16_t(records));
    bytes::putI16(image.data() + 88, std::int16_t(first));
    for (int i = 0; i < records; ++i)
        image[92 + std::size_t(i) * std::size_t(stride) + 1] = std::uint8_t(0xA0 + i);
    return image;
}

} // namespace

TEST_F(CliTest, VersionAndUsage)
{
    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "gridmark-cli " GRIDMARK_VERSION "\n");

    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"frobnicate"}, {"dump"}, {"dump", "x.DB", "--slot"}, {"dump", "x.DB", "--slot", "-1"},
             {"--season", "abc", "open"}, {"--bogus"}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args.front());
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

TEST_F(CliTest, DumpSummarisesARecordFileWrittenFromTheLayout)
{
    // Slots 0 and 2 in use, three slots on disk, 20-byte records.
    writeFileBytes("TEAM_98.DB", recordFileImage(1998, 20, {0, 2}, 3));
    const std::vector<std::uint8_t> before = readFileBytes("TEAM_98.DB");

    const CliRun r = runCli({"dump", "TEAM_98.DB"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "mode: record\n"
                     "year: 1998\n"
                     "record size: 20\n"
                     "records: 2\n"
                     "slots: 3\n"
                     "used: 0 2\n");
    EXPECT_EQ(r.err, "");

    const CliRun slot = runCli({"dump", "TEAM_98.DB", "--slot", "2"});
    EXPECT_EQ(slot.status, 0) << slot.err;
    EXPECT_EQ(slot.out.substr(slot.out.find("used: 0 2\n") + 10),
              "0000: 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
              "0010: 00 00 00 00\n");
    EXPECT_EQ(readFileBytes("TEAM_98.DB"), before);
}

TEST_F(CliTest, DumpReadsAStatisticsFile)
{
    writeFileBytes("1998_WK3.PTS", statsImage(9, 1998, 3, 0));
    const CliRun r = runCli({"dump", "1998_WK3.PTS", "--slot", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "mode: statistics\n"
                     "year: 1998\n"
                     "record size: 8\n"
                     "records: 3\n"
                     "slots: 3\n"
                     "first: 0\n"
                     "0000: a1 00 00 00 00 00 00 00\n");
}

TEST_F(CliTest, DumpWorksOnAReadOnlyFile)
{
    writeFileBytes("DIV_98.DB", recordFileImage(1998, 8, {0}, 1));
    std::filesystem::permissions("DIV_98.DB", std::filesystem::perms::owner_read);
    const CliRun r = runCli({"dump", "DIV_98.DB"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("used: 0\n"), std::string::npos);
}

TEST_F(CliTest, DumpRefusesWhatIsNotARecordFile)
{
    std::vector<std::uint8_t> badInUse = recordFileImage(1998, 16, {0}, 1);
    badInUse[88 + 5] = 7;
    std::vector<std::uint8_t> zeroSize = recordFileImage(1998, 16, {}, 0);
    bytes::putI32(zeroSize.data() + 84, 0);
    const struct {
        const char* name;
        std::vector<std::uint8_t> image;
        const char* reason;
    } cases[] = {
        {"short.DB", std::vector<std::uint8_t>(100, 0), "too short"},
        {"zero.DB", zeroSize, "record size 0"},
        {"inuse.DB", badInUse, "slot 5"},
        {"cut.DB", recordFileImage(1998, 16, {0}, 0), "first record"},
        {"stride.pts", statsImage(1, 1998, 0, 0), "stride 1"},
    };
    for (const auto& c : cases) {
        writeFileBytes(c.name, c.image);
        const CliRun r = runCli({"dump", c.name});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(r.err.find(std::string(c.name) + ": "), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(readFileBytes(c.name), c.image) << c.name;
    }

    const CliRun missing = runCli({"dump", "PLYR_98.DB"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "PLYR_98.DB: no such file\n");

    writeFileBytes("TEAM_98.DB", recordFileImage(1998, 20, {0}, 1));
    const CliRun freeSlot = runCli({"dump", "TEAM_98.DB", "--slot", "1"});
    EXPECT_EQ(freeSlot.status, 1);
    EXPECT_EQ(freeSlot.err, "TEAM_98.DB: slot 1 holds no record\n");
}

TEST_F(CliTest, OpenCreatesTheSeasonStateAndClosesCleanly)
{
    std::filesystem::create_directory("league");
    const CliRun r = runCli({"--home", "league", "--season", "1998", "open"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFileBytes("league/State_98.DB").size(), 2136u + 356u);
    EXPECT_EQ(readFileBytes("league/sticky.db").size(), 2136u + 31u * 128u);
    const std::string log = readFileText("league/mem_log.txt");
    EXPECT_NE(log.find(" NONE: All allocated memory was properly cleaned up!!!\n"), std::string::npos) << log;

    const CliRun early = runCli({"--home", "league", "--season", "1993", "open"});
    EXPECT_EQ(early.status, 1);
    EXPECT_FALSE(std::filesystem::exists("league/State_93.DB"));

    const CliRun nowhere = runCli({"--home", "no-such-folder", "--season", "1998", "open"});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.err.find("no-such-folder"), std::string::npos);
}
