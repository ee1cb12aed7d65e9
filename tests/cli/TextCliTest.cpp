// Texts past ASCII from the command line: what is typed (UTF-8) lands in the
// record files in their code page, what is printed comes back as UTF-8, and
// paths are left as the system gives them.

#include "CliHarness.h"

#include <filesystem>

namespace {

bool fileHolds(const std::string& path, const std::string& bytes)
{
    return readFileText(path).find(bytes) != std::string::npos;
}

class TextCliTest : public CliLeagueTest {
protected:
    // The standard output of a command that must succeed.
    std::string out(const std::vector<std::string>& args)
    {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 0) << args.front() << ": " << r.err;
        return r.out;
    }
};

const std::string kEclairUtf8 = "\xC3\x89" "clair Elks";
const std::string kEclair1252 = "\xC9" "clair Elks";

TEST_F(TextCliTest, NamesAreStoredInTheCodePageAndPrintedAsUtf8)
{
    // Zoë Łukasz, Malmö.
    EXPECT_EQ(out({"franchise", "add", kEclairUtf8, "--owner", "Zo\xC3\xAB \xC5\x81ukasz", "--city",
                   "Malm\xC3\xB6"}),
              "4\n");
    EXPECT_TRUE(fileHolds("TEAM_98.DB", kEclair1252));
    EXPECT_FALSE(fileHolds("TEAM_98.DB", kEclairUtf8));
    // The code page has no Ł: its plain letter stands in.
    EXPECT_TRUE(fileHolds("TEAM_98.DB", "Zo\xEB Lukasz"));
    EXPECT_TRUE(fileHolds("TEAM_98.DB", "Malm\xF6"));

    EXPECT_EQ(out({"list", "franchises", "--show", "2003,2005,2007"}),
              "2\tAlpha\t\t\n3\tBeta\t\t\n4\t" + kEclairUtf8 + "\tZo\xC3\xAB Lukasz\tMalm\xC3\xB6\n");
    EXPECT_EQ(out({"list", "franchises", "--match", "2003=" + kEclairUtf8}), "4\n");
    EXPECT_EQ(out({"roster", "show", kEclairUtf8}), "");

    // Looked up by the name as typed; renamed to letters from 0x80 to 0x9F.
    const std::string renamed = "\xE2\x80\x9C\xC5\x92uvre\xE2\x80\x9D \xE2\x82\xAC"; // “Œuvre” €
    EXPECT_EQ(out({"franchise", "edit", kEclairUtf8, "--name", renamed}), "");
    EXPECT_TRUE(fileHolds("TEAM_98.DB", "\x93\x8Cuvre\x94 \x80"));
    EXPECT_EQ(out({"value", "franchise", "4", "2003"}), renamed + "\n");

    EXPECT_EQ(out({"division", "add", "\xC3\x8Ele-de-France", "\xC3\x8E" "DF"}), "5\n");
    EXPECT_TRUE(fileHolds("DIV_98.DB", "\xCEle-de-France"));
    EXPECT_EQ(out({"list", "divisions", "--show", "3002,3003"}),
              "3\tNFC West\tNFCW\n5\t\xC3\x8Ele-de-France\t\xC3\x8E" "DF\n");
}

TEST_F(TextCliTest, AMessageQuotingANameIsPrintedAsUtf8)
{
    const CliRun missing = run({"franchise", "delete", "\xC3\x91" "and\xC3\xBA"}); // Ñandú
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "No franchise named \"\xC3\x91" "and\xC3\xBA\".\n");

    const CliRun added = run({"franchise", "add", kEclairUtf8});
    ASSERT_EQ(added.status, 0);
    EXPECT_EQ(added.err, "Franchise \"" + kEclairUtf8 + "\" created.\n");
    const CliRun duplicate = run({"franchise", "edit", "Alpha", "--name", kEclairUtf8});
    EXPECT_EQ(duplicate.status, 1);
    EXPECT_NE(duplicate.err.find("Duplicate team names"), std::string::npos) << duplicate.err;
}

TEST_F(TextCliTest, TheLengthOfANameCountsCharactersNotBytes)
{
    // Thirty-nine two-byte letters fill the name's thirty-nine characters.
    std::string typed;
    for (int i = 0; i < 39; ++i)
        typed += "\xC3\x89";
    ASSERT_EQ(out({"franchise", "add", typed}), "4\n");
    EXPECT_TRUE(fileHolds("TEAM_98.DB", std::string(39, '\xC9') + '\0'));
    EXPECT_EQ(out({"value", "franchise", "4", "2003"}), typed + "\n");

    const CliRun longer = run({"franchise", "add", typed + "\xC3\x89"});
    EXPECT_EQ(longer.status, 1);
    EXPECT_EQ(longer.err, "The team name may be at most 39 characters long.\n");
}

TEST_F(TextCliTest, FindPlayerMatchesAccentedLettersInAnyCase)
{
    // Jones becomes JÖNES in the player file.
    std::vector<std::uint8_t> players = readFileBytes("PLYR_98.DB");
    bytes::putText(&players[2136 + 1314], 30, "J\xD6NES");
    writeFileBytes("PLYR_98.DB", players);
    EXPECT_EQ(out({"find-player", "j\xC3\xB6n"}), "2\tJ\xC3\x96NES\tRB\tDal\t0\t0\t0\t0\t0\t0\t0\t0\n");
    EXPECT_EQ(out({"find-player", "jon"}), "");
}

class TextReportCliTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        const CliRun made = runCli({"sample", "league"});
        ASSERT_EQ(made.status, 0) << made.err;
        // The sample's first franchise takes a name past ASCII.
        const CliRun first = inLeague({"list", "franchises", "--show", "2003"});
        ASSERT_EQ(first.status, 0) << first.err;
        const std::string line = first.out.substr(0, first.out.find('\n'));
        const std::string name = line.substr(line.find('\t') + 1);
        ASSERT_EQ(inLeague({"franchise", "edit", name, "--name", kEclairUtf8}).status, 0);
    }

    CliRun inLeague(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--home", "league"});
        return runCli(args);
    }
};

TEST_F(TextReportCliTest, APageIsFiledUnderTheUtf8NameAndHoldsTheCodePage)
{
    const CliRun tree = inLeague({"tree"});
    EXPECT_NE(tree.out.find("\n  " + kEclairUtf8 + "\n"), std::string::npos);

    const CliRun report = inLeague({"report", "Franchise Overview", kEclairUtf8, "--all"});
    ASSERT_EQ(report.status, 0) << report.err;
    const std::string file = "Franchise Overview/" + kEclairUtf8 + " - All Weeks.HTM";
    EXPECT_EQ(report.out, file + "\n");
    ASSERT_TRUE(std::filesystem::exists("league/" + file));
    EXPECT_TRUE(fileHolds("league/" + file, kEclair1252));
    EXPECT_FALSE(fileHolds("league/" + file, kEclairUtf8));

    // The site map links to the page as a browser reading it in the code
    // page asks for the file: by its UTF-8 name.
    ASSERT_EQ(inLeague({"sitemap"}).status, 0);
    const std::string link = "<A HREF=\"Franchise Overview/" + kEclair1252 + " - All Weeks.HTM\"> \n" +
                             kEclair1252 + "\n</A>";
    EXPECT_TRUE(fileHolds("league/Report Site Map.htm", link));

    const CliRun unknown = inLeague({"report", "Franchise Overview", "\xC3\x89" "clair"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "No report \"Franchise Overview / \xC3\x89" "clair\" in the report tree "
                           "(see gridmark-cli tree).\n");
}

TEST_F(CliTest, PathsStayAsTheSystemGivesThem)
{
    const std::string folder = "l\xC3\xAFgue"; // lïgue
    const CliRun made = runCli({"sample", folder});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(runCli({"--home", folder, "open"}).status, 0);
}

} // namespace
