// One writer per league folder: a second holder is refused and told who
// holds the folder, inside one process as between two, and a holder that
// dies however it dies leaves the folder free.

#include "TestSupport.h"

#include "records/LeagueLock.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

class LeagueLockTest : public TempDirTest {
protected:
    // The folder as every message names it.
    static std::string here() { return std::filesystem::current_path().string(); }

    static std::string heldBy(const std::string& program, long pid)
    {
        return "The league in " + here() + " is open in " + program + " (process " + std::to_string(pid) + ").";
    }
};

// A child that must not outlive a failed test.
struct Child {
    pid_t pid = -1;
    ~Child()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

} // namespace

TEST_F(LeagueLockTest, ASecondHolderInTheSameProcessIsRefusedAndToldWhoHoldsIt)
{
    LeagueLock window;
    ASSERT_EQ(window.acquire(".", LeagueLock::kWindowProgram), LeagueLock::kTaken);
    EXPECT_TRUE(window.held());
    const std::string text = std::to_string(::getpid()) + " Gridmark\n";
    EXPECT_EQ(readFileText("gridmark.lock"), text);

    // Any spelling of the folder is the same folder, and the message names
    // it whole.
    const std::string spelling = "../" + std::filesystem::current_path().filename().string() + "/./";
    LeagueLock second;
    EXPECT_EQ(second.acquire(spelling, LeagueLock::kCommandLineProgram), LeagueLock::kHeld);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.message(), heldBy("Gridmark", ::getpid()));
    EXPECT_EQ(second.holderProcess(), long(::getpid()));
    EXPECT_EQ(second.holderProgram(), "Gridmark");
    EXPECT_EQ(readFileText("gridmark.lock"), text);
    // Asking again while held changes nothing.
    EXPECT_EQ(window.acquire(".", LeagueLock::kWindowProgram), LeagueLock::kTaken);

    // Released, the folder is the next one's; the window is then refused
    // with the command line's name.
    window.release();
    EXPECT_FALSE(window.held());
    ASSERT_EQ(second.acquire(".", LeagueLock::kCommandLineProgram), LeagueLock::kTaken);
    EXPECT_EQ(window.acquire(".", LeagueLock::kWindowProgram), LeagueLock::kHeld);
    EXPECT_EQ(window.message(), heldBy("gridmark-cli", ::getpid()));
}

TEST_F(LeagueLockTest, AHolderTextWithoutALockIsFree)
{
    // What a crashed holder leaves behind.
    writeFileBytes("gridmark.lock", {'7', '7', ' ', 'G', 'r', 'i', 'd', 'm', 'a', 'r', 'k', '\n'});
    LeagueLock lock;
    ASSERT_EQ(lock.acquire(".", LeagueLock::kCommandLineProgram), LeagueLock::kTaken);
    EXPECT_EQ(readFileText("gridmark.lock"), std::to_string(::getpid()) + " gridmark-cli\n");
    // The file stays when released, emptied.
    lock.release();
    EXPECT_EQ(readFileText("gridmark.lock"), "");
}

TEST_F(LeagueLockTest, AKilledHolderLeavesTheFolderFree)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    Child child;
    child.pid = ::fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        ::close(ready[0]);
        LeagueLock lock;
        const char taken = lock.acquire(".", LeagueLock::kCommandLineProgram) == LeagueLock::kTaken ? 'y' : 'n';
        if (::write(ready[1], &taken, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(taken, 'y');

    LeagueLock mine;
    EXPECT_EQ(mine.acquire(".", LeagueLock::kWindowProgram), LeagueLock::kHeld);
    EXPECT_EQ(mine.message(), heldBy("gridmark-cli", child.pid));

    ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    const pid_t dead = std::exchange(child.pid, -1);
    EXPECT_TRUE(WIFSIGNALED(status));
    // Its text is still there; its lock went with it.
    EXPECT_EQ(readFileText("gridmark.lock"), std::to_string(dead) + " gridmark-cli\n");
    EXPECT_EQ(mine.acquire(".", LeagueLock::kWindowProgram), LeagueLock::kTaken);
}

TEST_F(LeagueLockTest, RefusalsThatCannotNameTheHolderOrTheLock)
{
    // A holder caught between taking the lock and writing its text.
    const int fd = ::open("gridmark.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    LeagueLock lock;
    EXPECT_EQ(lock.acquire(".", LeagueLock::kWindowProgram), LeagueLock::kHeld);
    EXPECT_EQ(lock.message(), "The league in " + here() + " is open in another program.");
    EXPECT_EQ(lock.holderProcess(), 0);
    ::close(fd);

    // A folder that is not there cannot be locked, and says why.
    EXPECT_EQ(lock.acquire("gone", LeagueLock::kWindowProgram), LeagueLock::kCannotLock);
    EXPECT_EQ(lock.message(),
              "The league in " + here() + "/gone cannot be locked for changes: No such file or directory.");
    EXPECT_FALSE(std::filesystem::exists("gone"));
}
