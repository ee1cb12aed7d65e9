// Making the sample league on a disk that fails part way: the failure is
// reported with its reason, and the folder is left as it was found.

#include "TestSupport.h"

#include "records/FileOps.h"
#include "sample/SampleLeague.h"

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

namespace {

std::set<std::string> entriesOf(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

} // namespace

class SampleLeagueTest : public TempDirTest {};

TEST_F(SampleLeagueTest, AFailedWriteAnywhereLeavesTheFolderAsItWas)
{
    int writes = 0;
    {
        fileops::CallCounter counter;
        ASSERT_TRUE(createSampleLeague("counted").created);
        writes = counter.calls(fileops::Op::Write);
    }
    ASSERT_GT(writes, 10);

    // Early, in the middle and late: the player file, the league being
    // built, the merges. (The last writes are the sticky settings saved when
    // the registry closes, which nobody is told about.)
    for (const int nth : {1, writes / 3, writes * 2 / 3}) {
        SCOPED_TRACE(nth);
        const std::string folder = "league" + std::to_string(nth);
        std::filesystem::create_directories(folder + "/mine");
        writeFileBytes(folder + "/notes.txt", {'n'});
        const std::set<std::string> before = entriesOf(folder);
        SampleLeagueResult result;
        {
            fileops::ScopedFault fault({fileops::Op::Write, nth, ENOSPC, true, true});
            result = createSampleLeague(folder);
            EXPECT_TRUE(fault.struck());
        }
        EXPECT_FALSE(result.created);
        EXPECT_NE(result.message.find("No space left on device"), std::string::npos) << result.message;
        EXPECT_EQ(entriesOf(folder), before);
        // And the folder takes a sample league once the disk has room.
        EXPECT_TRUE(createSampleLeague(folder).created);
    }
}
