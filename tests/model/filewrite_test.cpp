// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/filewrite.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>

#include "model/sundial.h"
#include "model/sundialfile.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;
using test::FolderNames;
using test::MessageRecorder;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// For each errno, the text must start with the French heading in both languages and give the
// reason and the "Save as" advice in the chosen language.
TEST(SaveFailureTextTest, GivesTheReasonAndWhatToDoInBothLanguages) {
    struct Case {
        int error;
        const char* french;
        const char* english;
    };
    const Case cases[] = {
        {ENOSPC, "Le disque est plein.", "The disk is full."},
        {EACCES, "L'accès est refusé", "Access is denied"},
        {EROFS, "Le système de fichiers est en lecture seule.", "The file system is read-only."},
        {ENOENT, "Le dossier n'existe pas.", "The folder does not exist."},
        {EISDIR, "Ce nom est celui d'un dossier.", "This name is that of a folder."},
    };
    for (const Case& c : cases) {
        // The errno picks the reason; the message carries the path and the system's own words,
        // which only an errno without a reason of ours shows.
        const Status failure = Status::Fail("/x/dial.sol: system words", c.error);
        for (const bool english : {false, true}) {
            const ScopedEnglishUI language(english);
            const std::string text = SaveFailureText(failure);
            // An rfind from position 0 can only match at the start, so this is a prefix test; the
            // heading stays French even in the English interface.
            EXPECT_EQ(text.rfind("ENREGISTREMENT IMPOSSIBLE\r\n", 0), 0u) << text;
            EXPECT_NE(text.find(english ? c.english : c.french), std::string::npos) << text;
            EXPECT_NE(text.find(english ? "\"Save as...\"" : "\"Enregistrer sous...\""),
                      std::string::npos)
                << text;
        }
    }
    // A failure without a reason of ours keeps the system's words.
    EXPECT_NE(SaveFailureText(Status::Fail("/x/dial.sol: Stale file handle", ESTALE))
                  .find("Stale file handle"),
              std::string::npos);
}

// A process that holds the lock of `path`, as a writer does, until it is killed.
pid_t HoldLockInChild(const std::string& path) {
    // The pipe makes the parent wait until the child holds the lock; without it, the save below
    // could run before the lock exists and the test would race.
    int ready[2];
    if (::pipe(ready) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // An exclusive flock on a read-only descriptor; it is held as long as the child lives, and
        // the kernel drops it when the child dies.
        const int fd = ::open(path.c_str(), O_RDONLY);
        ::flock(fd, LOCK_EX);
        const char byte = 1;
        (void)::write(ready[1], &byte, 1);
        for (;;) {
            ::pause();
        }
    }
    // This read blocks until the child writes its byte, which happens only after flock has
    // returned.
    char byte = 0;
    (void)::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    return child;
}

// SIGKILL cannot be caught; waitpid reaps the child, so once Kill returns the process is gone and
// its lock is released.
void Kill(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// Only hidden names of the form ".umbrak-" plus six characters count as ours; too long, too short,
// not hidden, or a folder are all left. A locked one is left too.
TEST(StaleTemporariesTest, OnlyOurTemporariesThatNobodyHoldsAreRemoved) {
    const ScratchDir dir;
    WriteBytes(dir / ".umbrak-Ab12cD", "left by a writer killed mid-way");
    WriteBytes(dir / ".umbrak-held01", "being written by a live writer");
    WriteBytes(dir / ".umbrak-toolongname", "not a name of ours");
    WriteBytes(dir / ".umbrak-ab", "not a name of ours");
    WriteBytes(dir / "umbrak-Ab12cD", "not hidden: the user's");
    fs::create_directory(dir / ".umbrak-folder");
    const pid_t writer = HoldLockInChild(dir / ".umbrak-held01");
    ASSERT_GT(writer, 0);

    // The next save in that folder cleans it.
    Sundial dial;
    InitSundial(dial);
    const MessageRecorder messages;
    ASSERT_TRUE(SaveSundial(dial, dir / "dial.sol"));
    // The sorted listing lacks only ".umbrak-Ab12cD": the save removed the unheld temporary and
    // kept the held one.
    EXPECT_EQ(FolderNames(dir.path()),
              (std::vector<std::string>{".umbrak-ab", ".umbrak-folder", ".umbrak-held01",
                                        ".umbrak-toolongname", "dial.sol", "umbrak-Ab12cD"}));
    Kill(writer);
    // With its writer killed and the lock gone, ".umbrak-held01" is now stale; the return value
    // counts the one file removed.
    EXPECT_EQ(RemoveStaleTemporaries(dir.path().string()), 1); // its writer is gone now
}

// Writers killed at random moments of their saves leave nothing behind once the next save in
// the folder is done, and the dial file is always whole: the old content or the new.
TEST(StaleTemporariesTest, WritersKilledDuringASaveLeaveNothingBehind) {
    const ScratchDir dir;
    fs::create_directory(dir / "pictures");
    // A large file makes the copy long enough to be killed in the middle of it.
    WriteBytes(dir / "pictures/big.bin", std::string(std::size_t{4} << 20, 'x'));
    Sundial dial;
    InitSundial(dial);
    {
        const MessageRecorder messages;
        ASSERT_TRUE(SaveSundial(dial, dir / "dial.sol"));
    }
    const std::string whole = ReadBytes(dir / "dial.sol");
    // A fixed seed makes the kill moments the same on every run.
    std::mt19937 random(20261217);
    for (int round = 0; round < 20; ++round) {
        // The child alternates a picture copy and a rewrite of the dial until it is killed. It
        // rotates three copy names and removes each old copy before copying it again.
        const pid_t child = ::fork();
        if (child == 0) {
            for (int i = 0;; ++i) {
                const std::string copy = (dir.path() / ("copy-" + std::to_string(i % 3))).string();
                std::error_code ec;
                fs::remove(copy, ec);
                (void)PlaceCopyInFolder(dir / "pictures/big.bin", dir.path().string(),
                                        "copy-" + std::to_string(i % 3));
                (void)ReplaceFileContent(dir / "dial.sol", whole.data(), whole.size());
            }
        }
        ::usleep(static_cast<useconds_t>(1000 + random() % 20000));
        // The child is killed 1 to about 21 ms after the fork (1000 plus 0 to 19999 µs).
        Kill(child);
        // The child rewrites the same bytes, so any partial write left by the kill would show as a
        // difference here.
        EXPECT_EQ(ReadBytes(dir / "dial.sol"), whole);
    }
    // One cleanup pass must remove every temporary left by the twenty killed writers.
    RemoveStaleTemporaries(dir.path().string());
    for (const std::string& name : FolderNames(dir.path())) {
        EXPECT_NE(name.rfind(".umbrak-", 0), 0u) << name;
    }
}

// Each writer reads the dial, changes its own field and writes it back, under the lock: no
// writer's change is lost, however their turns fall.
TEST(FileLockTest, ConcurrentReadModifyWritesLoseNoChange) {
    const ScratchDir dir;
    const std::string path = dir / "dial.sol";
    Sundial dial;
    InitSundial(dial);
    // Both counters start at 0, so each must end exactly at kRounds if no increment was lost.
    dial.Width = 0;
    dial.Height = 0;
    {
        const MessageRecorder messages;
        ASSERT_TRUE(SaveSundial(dial, path));
    }
    constexpr int kRounds = 40;
    // Each failing step returns its own code (1, 2 or 3), so the child's exit status shows where
    // it failed.
    const auto writer = [&](bool width) {
        const MessageRecorder messages;
        for (int i = 0; i < kRounds; ++i) {
            // The lock is declared inside the loop, so it is taken anew each round and the other
            // writer gets its turns between rounds.
            FileLock lock;
            if (!lock.Acquire(path)) {
                return 1;
            }
            Sundial d;
            if (!LoadSundial(d, path)) {
                return 2;
            }
            (width ? d.Width : d.Height) =
                static_cast<std::int16_t>((width ? d.Width : d.Height) + 1);
            if (!SaveSundial(d, path)) {
                return 3;
            }
        }
        return 0;
    };
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        // The child leaves through _exit, which skips atexit handlers and static destructors, so
        // it does not run the parent's test teardown.
        children[i] = ::fork();
        if (children[i] == 0) {
            ::_exit(writer(i == 0));
        }
    }
    for (const pid_t child : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const MessageRecorder messages;
    Sundial back;
    ASSERT_TRUE(LoadSundial(back, path));
    // Each writer added 1 forty times; an unlocked read-modify-write race would leave a smaller
    // count.
    EXPECT_EQ(back.Width, kRounds);
    EXPECT_EQ(back.Height, kRounds);
}

TEST(FileStampTest, ChangesWithTheBytesAndMatchesWhatWasReadAndWritten) {
    const ScratchDir dir;
    const MessageRecorder messages;
    // A missing file gives a stamp whose exists flag is false.
    EXPECT_FALSE(StampOfFile(dir / "none.sol").exists);
    Sundial dial;
    InitSundial(dial);
    SaveGuard guard;
    // The guard receives the stamp of what was written, and it must match both a fresh stamp and
    // what a load reports.
    ASSERT_TRUE(SaveSundial(dial, dir / "dial.sol", &guard));
    EXPECT_TRUE(guard.written.exists);
    EXPECT_EQ(guard.written, StampOfFile(dir / "dial.sol"));
    FileStamp read;
    ASSERT_TRUE(LoadSundial(dial, dir / "dial.sol", &read));
    EXPECT_EQ(read, guard.written);

    // The same size and time, other bytes: still a different file.
    std::string bytes = ReadBytes(dir / "dial.sol");
    const FileStamp before = StampOfFile(dir / "dial.sol");
    // Flipping one bit at byte 100 keeps the size; utimensat then restores the old modification
    // time. UTIME_OMIT leaves the access time alone.
    bytes[100] = static_cast<char>(bytes[100] ^ 1);
    WriteBytes(dir / "dial.sol", bytes);
    const timespec times[2] = {{0, UTIME_OMIT},
                               {before.modifiedNs / 1000000000, before.modifiedNs % 1000000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "dial.sol").c_str(), times, 0), 0);
    const FileStamp after = StampOfFile(dir / "dial.sol");
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.modifiedNs, before.modifiedNs);
    // Size and time are equal, yet the stamps differ, so a stamp also reflects the content.
    EXPECT_NE(after, before);
}

} // namespace
} // namespace umbrak
