// gridmark-cli in a folder a program never opened: a command that only reads
// answers from what a first opening would make, changing nothing in the
// folder, or names the file it misses; and the settings saved at the end say
// so when they cannot be written.

#include "CliHarness.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

std::set<std::string> folderNames()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

// TMPDIR for the commands run in a scope; gone, it leaves a reader nowhere
// to build the files a first opening makes.
class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const char* folder)
    {
        if (const char* old = std::getenv("TMPDIR"))
            m_old = old;
        ::setenv("TMPDIR", folder, 1);
    }
    ~ScopedTmpDir()
    {
        if (m_old)
            ::setenv("TMPDIR", m_old->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    ScopedTmpDir(const ScopedTmpDir&) = delete;
    ScopedTmpDir& operator=(const ScopedTmpDir&) = delete;

private:
    std::optional<std::string> m_old;
};

// The season's own files only: no report definitions, scoring system,
// preferences or sticky settings yet.
using FirstRunCliTest = CliLeagueTest;

} // namespace

TEST_F(FirstRunCliTest, ReadingCommandsAnswerFromTheDefaultsAndWriteNothing)
{
    const std::set<std::string> before = folderNames();
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
    };
    const std::vector<Case> cases = {
        {{"list", "reports", "--show", "6003"}, "2\tQuarterbacks"},
        {{"tree"}, "Welcome!"},
        {{"scoring", "show"}, "5000 3"},
        {{"scoring", "table", "5001"}, "1-9: 3"},
        {{"prefs", "show"}, "8000 1997"},
        {{"value", "report", "2", "6003"}, "Quarterbacks"},
        {{"list", "franchises", "--show", "2003"}, "2\tAlpha"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.args.front() << ": " << r.err;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.firstLine) << c.args.front();
        EXPECT_EQ(r.err, "") << c.args.front();
        EXPECT_EQ(folderNames(), before) << c.args.front();
    }
}

TEST_F(FirstRunCliTest, AReaderThatCannotBuildTheDefaultsNamesTheMissingFile)
{
    const std::set<std::string> before = folderNames();
    {
        const ScopedTmpDir nowhere("/nonexistent/gridmark");
        for (const std::vector<std::string>& args :
             std::vector<std::vector<std::string>>{{"list", "reports"}, {"tree"}, {"scoring", "show"}}) {
            const CliRun r = run(args);
            EXPECT_EQ(r.status, 1) << args.front();
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "REPORTS.DB is missing in this folder, and a command that only reads makes no file: "
                             "run `gridmark-cli --season 1998 open` first.\n")
                << args.front();
        }
        // The preferences need no season: their defaults are in memory.
        const CliRun prefs = run({"prefs", "show"});
        EXPECT_EQ(prefs.status, 0) << prefs.err;
        EXPECT_EQ(prefs.out.substr(0, prefs.out.find('\n')), "8000 1997");
        EXPECT_EQ(folderNames(), before);
    }

    // Once the league is opened by a program that may write, they answer.
    ASSERT_EQ(run({"open"}).status, 0);
    const ScopedTmpDir nowhere("/nonexistent/gridmark");
    const CliRun later = run({"list", "reports"});
    EXPECT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(std::count(later.out.begin(), later.out.end(), '\n'), 31);
}

// Without --season a command opens the season the preferences name, 1997
// before any was opened: a folder of another season says which it holds.
TEST_F(FirstRunCliTest, ASeasonTheFolderLacksIsNamedWithTheOnesItHolds)
{
    const CliRun other = runCli({"list", "franchises"});
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.err, "There is no 1997 season in this folder: PLYR_97.DB is missing. The seasons here: 1998; "
                         "choose one with --season YEAR.\n");

    std::filesystem::create_directory("empty");
    const CliRun none = runCli({"--home", "empty", "--season", "2025", "tree"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "There is no 2025 season in this folder: PLYR_25.DB is missing. Make one with "
                        "`gridmark-cli season new YEAR`, or the sample league with `gridmark-cli sample DIR`.\n");
    EXPECT_TRUE(std::filesystem::is_empty("empty"));
}

// The sticky settings hold what the dialogs offer first next time, never the
// change a command was run for: one that cannot be saved is said, and the
// command's own outcome stands.
TEST_F(FirstRunCliTest, StickySettingsThatCannotBeSavedAreSaid)
{
    std::filesystem::create_directory("sticky.db");
    const CliRun added = run({"franchise", "add", "Gamma"});
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "4\n");
    EXPECT_EQ(added.err, "Franchise \"Gamma\" created.\n"
                         "The choices the dialogs remember between runs could not be written to sticky.db: "
                         "no such file.\n");

    const CliRun listed = run({"list", "franchises", "--show", "2003"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("Gamma"), std::string::npos);
    EXPECT_EQ(listed.err, "") << "a reader saves nothing, so it has nothing to say";
}
