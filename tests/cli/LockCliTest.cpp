// One writer per league folder, end to end. While another program holds the
// league, every command that changes it is refused with the holder named and
// leaves every file as it was; the commands that only read still run, and
// change no byte in the folder whether a writer holds it or not.

#include "CliHarness.h"

#include "records/LeagueLock.h"

#include <unistd.h>

namespace {

class LockCliTest : public CliLeagueTest {
protected:
    static std::string heldBy(const char* program)
    {
        return "The league in " + std::filesystem::current_path().string() + " is open in " + program +
               " (process " + std::to_string(::getpid()) + ").\n";
    }

    // Every command that only reads, each of which must succeed.
    void expectReadersChangeNothing(const char* when)
    {
        const std::vector<std::vector<std::string>> readers = {
            {"dump", "TEAM_98.DB"},
            {"seasons"},
            {"value", "player", "1", "12", "--week", "1"},
            {"list", "players", "--week", "2", "--show", "4"},
            {"list", "reports"},
            {"roster", "show", "Alpha", "--week", "1"},
            {"roster", "available", "Alpha"},
            {"find-player", "smi"},
            {"scoring", "show"},
            {"scoring", "table", "5001"},
            {"schedule", "show"},
            {"prefs", "show"},
            {"tree"},
        };
        const FolderSnapshot before = folderSnapshot(".");
        for (const std::vector<std::string>& args : readers) {
            const CliRun r = run(args);
            EXPECT_EQ(r.status, 0) << when << ": " << args.front() << ": " << r.err;
        }
        EXPECT_EQ(folderSnapshot("."), before) << when;
    }
};

} // namespace

TEST_F(LockCliTest, CommandsThatChangeTheLeagueAreRefusedWhileTheWindowHoldsIt)
{
    LeagueLock window;
    ASSERT_EQ(window.acquire(".", LeagueLock::kWindowProgram), LeagueLock::kTaken);
    const FolderSnapshot before = folderSnapshot(".");
    const std::vector<std::vector<std::string>> writers = {
        {"open"},
        {"prefs", "set", "8001", "3"},
        {"merge", "1998_WK1.PTS"},
        {"scoring", "set", "5000", "4"},
        {"scoring", "reset"},
        {"schedule", "generate"},
        {"schedule", "reset"},
        {"schedule", "set", "2", "Alpha", "Beta"},
        {"schedule", "clear", "1"},
        {"franchise", "add", "Gamma"},
        {"franchise", "edit", "Alpha", "--owner", "Pat"},
        {"franchise", "delete", "Beta"},
        {"division", "add", "AFC East", "AFCE"},
        {"division", "edit", "NFC West", "--abbr", "NW"},
        {"division", "delete", "NFC West"},
        {"roster", "draft", "Beta", "2", "--week", "3"},
        {"roster", "drop", "Alpha", "1"},
        {"roster", "bench", "Alpha", "1"},
        {"roster", "activate", "Alpha", "2"},
        {"bonus", "set", "Alpha", "5", "--week", "1"},
        {"stats", "set", "1", "12", "250", "--week", "3"},
        {"report", "Franchise Reports"},
        {"sitemap"},
        {"publish", "--all"},
        {"sample", "."},
        {"season", "new", "2024"},
        {"import", "schedule", "games.csv"},
        {"import", "players", "roster.csv"},
    };
    for (const std::vector<std::string>& args : writers) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 1) << args.front() << " " << args[std::min<std::size_t>(1, args.size() - 1)];
        EXPECT_EQ(r.err, heldBy("Gridmark")) << args.front();
        EXPECT_EQ(r.out, "") << args.front();
    }
    EXPECT_EQ(folderSnapshot("."), before);

    // The arguments are checked first: a typo reads as one.
    EXPECT_EQ(run({"franchise", "add"}).status, 2);

    window.release();
    const CliRun added = run({"franchise", "add", "Gamma"});
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "4\n");
}

TEST_F(LockCliTest, AnotherCommandLineIsNamedAsTheHolder)
{
    LeagueLock script;
    ASSERT_EQ(script.acquire(".", LeagueLock::kCommandLineProgram), LeagueLock::kTaken);
    const CliRun r = runCli({"--home", ".", "--season", "1998", "roster", "drop", "Alpha", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, heldBy("gridmark-cli"));
}

TEST_F(LockCliTest, CommandsThatOnlyReadRunBesideAWriterAndWriteNothing)
{
    // A season no writer has opened yet: the readers see what a first
    // opening would make (the report definitions, the default scoring), and
    // make none of it.
    {
        LeagueLock window;
        ASSERT_EQ(window.acquire(".", LeagueLock::kWindowProgram), LeagueLock::kTaken);
        expectReadersChangeNothing("beside the window");
        const std::string reports = run({"list", "reports"}).out;
        EXPECT_EQ(std::count(reports.begin(), reports.end(), '\n'), 31) << reports;
    }
    // Once a writer has made the season's files and left its preferences,
    // settings and leak report, the readers leave those alone too.
    ASSERT_EQ(run({"open"}).status, 0);
    for (const char* made : {"Prefs.db", "sticky.db", "State_98.DB", "SCORE_98.DB", "REPORTS.DB", "mem_log.txt"})
        ASSERT_TRUE(std::filesystem::exists(made)) << made;
    expectReadersChangeNothing("alone");
}
