/*
 * Tests Preferences, which loads and saves one fixed-size record in Prefs.db inside a temporary
 * directory and reads and writes its fields by numeric code. A first start or a file of another
 * layout yields the default record, and a file of another layout is first copied to Prefs.db.bak.
 * Numbers are cut to their field's width and text to its field's length. Each test ends the
 * object's life in an inner scope before reading the file back, and the fixture checks on
 * tear-down that no tracked block is still live.
 */
#include "TestSupport.h"

#include "records/Bytes.h"
#include "records/MyMemory.h"
#include "league/Preferences.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Byte sizes of the file header and of the single record, so a well-formed file is 2136 + 848 =
// 2984 bytes.
constexpr int kHeader = 2136;
constexpr int kRecord = 848;

class PreferencesTest : public TempDirTest {
protected:
    // The temporary directory comes first, then the allocator that makeTracked needs.
    void SetUp() override
    {
        TempDirTest::SetUp();
        MyMemory::ensureAllocator();
    }
    // The leak check reads the allocator's live blocks, so it must run before destroyAllocator; a
    // Preferences still alive here fails it.
    void TearDown() override
    {
        EXPECT_TRUE(MyMemory::global()->liveBlocksBySerial().empty());
        MyMemory::destroyAllocator();
        TempDirTest::TearDown();
    }
};

// Byte image of a freshly defaulted record: all zero except the offsets below, with 32-bit values
// stored through putI32. The first test reads 1997, 25 and 0x00CCFFCC back by code, matching
// offsets 0, 556 and 564.
std::vector<std::uint8_t> defaultRecord()
{
    std::vector<std::uint8_t> r(kRecord, 0);
    bytes::putI32(&r[0], 1997);
    r[12] = 1;
    bytes::putI32(&r[32], 200);
    bytes::putI32(&r[556], 25);
    r[560] = 1;
    r[561] = 1;
    bytes::putI32(&r[564], 0x00CCFFCC);
    bytes::putI32(&r[568], 0x00CCFFFF);
    bytes::putI32(&r[572], 0x00FFFFCC);
    r[576] = 1;
    // Seven one-byte values at offsets 585 to 591.
    const std::uint8_t limits[] = {2, 6, 4, 2, 2, 2, 2};
    for (int i = 0; i < 7; ++i)
        r[std::size_t(585 + i)] = limits[i];
    return r;
}

} // namespace

TEST_F(PreferencesTest, FirstStartCreatesTheFileWithTheDefaults)
{
    {
        // The inner scope destroys prefs before the file is read below, so only the file's
        // contents are checked.
        auto prefs = makeTracked<Preferences>(GM_HERE);
        prefs->load();
        EXPECT_EQ(prefs->value(Preferences::kSeasonYear), 1997);
        EXPECT_EQ(prefs->value(Preferences::kTopPlayerCount), 25);
        EXPECT_EQ(prefs->value(Preferences::kHeaderColour), 0x00CCFFCC);
    }
    const std::vector<std::uint8_t> file = readFileBytes("Prefs.db");
    ASSERT_EQ(file.size(), std::size_t(kHeader + kRecord));
    // Header fields the test expects: the 32-bit value 1999 at byte 80, the record size at 84 and
    // a 1 at 88. The record follows the header directly.
    EXPECT_EQ(bytes::getI32(&file[80]), 1999);
    EXPECT_EQ(bytes::getI32(&file[84]), kRecord);
    EXPECT_EQ(file[88], 1);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + kHeader, file.end()), defaultRecord());
}

TEST_F(PreferencesTest, ValuesAreSavedAndReadBack)
{
    {
        auto prefs = makeTracked<Preferences>(GM_HERE);
        prefs->load();
        // 256 does not fit in one byte, so kReportWeek must round-trip wider than a byte through
        // save and a fresh load.
        prefs->setNumber(Preferences::kSeasonYear, 1998);
        prefs->setNumber(Preferences::kReportWeek, 256);
        prefs->setNumber(Preferences::kMostQB, 99);
        prefs->setText(Preferences::kBackgroundImage, "images/field.jpg");
        EXPECT_EQ(prefs->save(), 0);
    }
    auto prefs = makeTracked<Preferences>(GM_HERE);
    prefs->load();
    EXPECT_EQ(prefs->value(Preferences::kSeasonYear), 1998);
    EXPECT_EQ(prefs->value(Preferences::kReportWeek), 256);
    EXPECT_EQ(prefs->value(Preferences::kMostQB), 99);
    EXPECT_EQ(prefs->text(Preferences::kBackgroundImage), "images/field.jpg");
}

TEST_F(PreferencesTest, CodesWidthsAndUnknownCodes)
{
    // No load here: setNumber, value and text work on the in-memory record without touching a
    // file.
    auto prefs = makeTracked<Preferences>(GM_HERE);
    // Byte fields keep the low byte and read back with its sign.
    EXPECT_EQ(prefs->setNumber(Preferences::kMultiDraft, 0x1FF), 0);
    EXPECT_EQ(prefs->value(Preferences::kMultiDraft), -1);
    // -70000 survives only in a 32-bit field.
    EXPECT_EQ(prefs->setNumber(Preferences::kTop, -70000), 0);
    EXPECT_EQ(prefs->value(Preferences::kTop), -70000);
    // Codes outside the known fields read 0 and their writes fail with -32767; 8010 is only read
    // here.
    for (int code : {7999, 8010, 8029, 0}) {
        EXPECT_EQ(prefs->value(code), 0) << code;
        if (code != 8010) {
            EXPECT_EQ(prefs->setNumber(code, 5), -32767) << code;
        }
    }
    // A text write to an unknown code fails the same way and leaves nothing to read back.
    EXPECT_EQ(prefs->setText(8009, "x"), -32767);
    EXPECT_EQ(prefs->text(8009), "");
    // The background path holds at most 511 characters and never spills into 8011.
    prefs->setNumber(Preferences::kOnlyPlayersWithPoints, 1);
    prefs->setText(Preferences::kBackgroundImage, std::string(600, 'p'));
    EXPECT_EQ(prefs->text(Preferences::kBackgroundImage), std::string(511, 'p'));
    EXPECT_EQ(prefs->value(Preferences::kOnlyPlayersWithPoints), 1);
}

TEST_F(PreferencesTest, AFileOfAnotherLayoutIsKeptAsBackupAndReplaced)
{
    // One image declares 840-byte records instead of 848; the other is shorter than the header.
    const std::vector<std::vector<std::uint8_t>> strangers = {
        recordFileImage(1999, 840, {0}, 1), // another record size
        std::vector<std::uint8_t>(100, 7),  // too short for a header
    };
    for (const auto& stranger : strangers) {
        writeFileBytes("Prefs.db", stranger);
        // Removing the old backup makes each pass prove that its own load wrote the backup.
        std::filesystem::remove("Prefs.db.bak");
        auto prefs = makeTracked<Preferences>(GM_HERE);
        prefs->load();
        EXPECT_EQ(prefs->value(Preferences::kSeasonYear), 1997);
        // The backup holds the foreign bytes unchanged, while Prefs.db is rewritten at full size
        // with the defaults.
        EXPECT_EQ(readFileBytes("Prefs.db.bak"), stranger);
        EXPECT_EQ(readFileBytes("Prefs.db").size(), std::size_t(kHeader + kRecord));
    }
}

TEST_F(PreferencesTest, AFileWithoutItsRecordGetsTheDefaults)
{
    // A header for 848-byte records with no record following it.
    writeFileBytes("Prefs.db", recordFileImage(1999, kRecord, {}, 0));
    {
        auto prefs = makeTracked<Preferences>(GM_HERE);
        prefs->load();
        // 1996 differs from the default, so the reload shows the saved record, and 200 shows the
        // untouched fields got their defaults.
        prefs->setNumber(Preferences::kSeasonYear, 1996);
        EXPECT_EQ(prefs->save(), 0);
    }
    auto prefs = makeTracked<Preferences>(GM_HERE);
    prefs->load();
    EXPECT_EQ(prefs->value(Preferences::kSeasonYear), 1996);
    EXPECT_EQ(prefs->value(Preferences::kSelectPanelWidth), 200);
}
