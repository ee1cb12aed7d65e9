// A read-only session changes nothing in the league folder: the league's
// files open for reading only, what a writer would make is made in the
// session's scratch folder and found there, no leak report is written, and
// the scratch folder goes when the session ends.

#include "LeagueFixture.h"
#include "TestSupport.h"

#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/DBFile.h"
#include "records/ReadOnlySession.h"
#include "records/RecordFiles.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "scoring/ScoringSystem.h"

#include <array>

namespace {

class ReadOnlySessionTest : public TempDirTest {
protected:
    void TearDown() override
    {
        if (Singleton::exists())
            Singleton::teardown();
        ReadOnlySession::end();
        TempDirTest::TearDown();
    }

    // The season opened, its settings changed and saved, and the registry
    // torn down: what a command or a window does from start to end.
    static SeasonOpenResult openChangeAndClose()
    {
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        const SeasonOpenResult opened = openThisSeason(registry, league::kYear);
        registry.preferences().setNumber(Preferences::kSelectedWeek, 3);
        registry.preferences().save();
        registry.sticky().setNumber(Sticky::kOptionsPage, 2);
        registry.seasonState().value(SeasonState::kNextTeamIdCode);
        Singleton::teardown();
        return opened;
    }
};

} // namespace

TEST_F(ReadOnlySessionTest, ASeasonNoWriterHasOpenedOpensAsAWritersWouldAndTheFolderStaysAsItWas)
{
    league::writeEmptyPlayersAndSchedule();
    const FolderSnapshot before = folderSnapshot(".");
    std::string scratch;
    {
        ReadOnlySession::Scope session;
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        const SeasonOpenResult opened = openThisSeason(registry, league::kYear);
        EXPECT_TRUE(opened.opened);
        EXPECT_TRUE(opened.messages.empty());
        // The stock report definitions and the default scoring, as a
        // writer's first opening makes them.
        EXPECT_TRUE(opened.load.reportsLoaded);
        EXPECT_EQ(opened.load.reportCount, 31);
        ASSERT_TRUE(registry.scoring().isOpen());
        ScoringSystem defaults;
        defaults.resetToDefaults();
        for (const ScoringSystem::SettingInfo& info : ScoringSystem::settings()) {
            if (info.kind != ScoringSystem::SettingKind::Table) {
                EXPECT_EQ(registry.scoring().setting(info.code), defaults.setting(info.code)) << info.code;
            }
        }
        scratch = ReadOnlySession::scratchFolder();
        EXPECT_TRUE(std::filesystem::is_directory(scratch));
        Singleton::teardown();

        // Made once, found again: a second opening in the session reads them.
        EXPECT_TRUE(openChangeAndClose().opened);
    }
    EXPECT_EQ(folderSnapshot("."), before);
    EXPECT_FALSE(std::filesystem::exists(scratch));
    EXPECT_FALSE(ReadOnlySession::active());
}

TEST_F(ReadOnlySessionTest, TheLeaguesOwnFilesAreOnlyRead)
{
    league::writeEmptyPlayersAndSchedule();
    ASSERT_TRUE(openChangeAndClose().opened);
    const FolderSnapshot written = folderSnapshot(".");
    for (const char* made : {"Prefs.db", "sticky.db", "State_98.DB", "SCORE_98.DB", "REPORTS.DB", "mem_log.txt"})
        ASSERT_EQ(written.count(made), 1u) << made;

    {
        ReadOnlySession::Scope session;
        Singleton& registry = Singleton::instance();
        registry.preferences().load();
        ASSERT_TRUE(openThisSeason(registry, league::kYear).opened);
        EXPECT_EQ(registry.preferences().value(Preferences::kSelectedWeek), 3);
        registry.preferences().setNumber(Preferences::kSelectedWeek, 5);
        EXPECT_NE(registry.preferences().save(), 0);
        EXPECT_NE(registry.scoring().save(), 0);
        EXPECT_NE(registry.schedule().reset(), 0);
        registry.sticky().setNumber(Sticky::kOptionsPage, 1);
        Singleton::teardown();
    }
    EXPECT_EQ(folderSnapshot("."), written);
}

TEST_F(ReadOnlySessionTest, RecordFilesInASession)
{
    constexpr int kSize = 16;
    const std::vector<std::uint8_t> image = recordFileImage(1998, kSize, {0}, 1);
    writeFileBytes("OLD.DB", image);
    // Of another layout: a writer sets it aside and starts anew.
    const std::vector<std::uint8_t> other = recordFileImage(1998, kSize + 4, {0}, 1);
    writeFileBytes("OTHER.DB", other);
    std::array<std::uint8_t, kSize> area{};

    ReadOnlySession::Scope session;
    DBFile file;
    ASSERT_EQ(file.open("OLD.DB", area.data(), kSize), 0);
    area[1] = 9;
    EXPECT_NE(file.update(), 0);
    EXPECT_NE(file.add(), 0);
    EXPECT_NE(file.remove(), 0);
    file.close();
    EXPECT_EQ(readFileBytes("OLD.DB"), image);

    // A file made in the session is the session's to change.
    ASSERT_EQ(file.create("NEW.DB", 1998, kSize), 0);
    EXPECT_FALSE(std::filesystem::exists("NEW.DB"));
    ASSERT_EQ(file.open("./NEW.DB", area.data(), kSize), 0);
    EXPECT_EQ(file.add(), 0);
    file.close();
    ASSERT_EQ(file.open("NEW.DB", area.data(), kSize), 0);
    EXPECT_EQ(file.count(), 1);
    file.close();

    // A league file that cannot be read is reported, not replaced.
    EXPECT_NE(openOrCreateRecordFile(file, "OTHER.DB", area.data(), kSize, 1998), 0);
    EXPECT_EQ(readFileBytes("OTHER.DB"), other);
    EXPECT_FALSE(std::filesystem::exists("OTHER.DB.bak"));
    EXPECT_EQ(openOrCreateRecordFile(file, "MISSING.DB", area.data(), kSize, 1998), 0);
    file.close();
    EXPECT_EQ(folderSnapshot(".").size(), 2u);
}
