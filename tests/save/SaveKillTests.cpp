// A process killed while it saves leaves the last completed save or the one in progress, never less.

#include "save/SaveTestSupport.h"

#include <chrono>
#include <random>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvella::Tillora::Save::Testing {
namespace {

// The child saves ever larger values and reports each one once SaveLocal has written it (the player's changes
// are accepted only then). With `failEvery` above 0, every failEvery-th write finds the disk full.
[[noreturn]] void SaveForever(SaveManager& manager, FakeSaveable& saveable, const FakePlayer& player,
                              const std::filesystem::path& savePath, std::int64_t from, int failEvery, int reportFd) {
    for (std::int64_t value = from;; ++value) {
        saveable.value = value;
        if (failEvery > 0 && value % failEvery == 0) {
            FailNextWrite(savePath, true);
        }
        const std::int32_t accepted = player.acceptedChanges;
        manager.SaveLocal();
        if (player.acceptedChanges == accepted) {
            continue; // not written: nothing to report
        }
        if (::write(reportFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) {
            ::_exit(2);
        }
    }
}

// The last value the child reported; `none` when it reported nothing.
std::int64_t LastReported(int readFd, std::int64_t none) {
    std::int64_t last = none;
    std::int64_t value = 0;
    while (::read(readFd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        last = value;
    }
    return last;
}

constexpr const char* DamagedBytes = "{\"player\":{\"val";

TEST_F(SaveManagerTest, KilledWhileSaving_EveryReopenYieldsTheLastCompletedSaveOrTheNextOne) {
    // How each round starts: save.json as the last child left it, damaged, or deleted (the last good bytes in
    // save.json.bak for the last two).
    enum class Start { Good, Damaged, Deleted };
    const struct {
        const char* name;
        Start start;
        int failEvery; // every n-th write fails for a full disk (0: none)
    } cases[] = {
        {"from a good save", Start::Good, 0},
        {"from a damaged save", Start::Damaged, 0},
        {"from a deleted save", Start::Deleted, 0},
        {"with writes that fail", Start::Good, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(shell->privateDataPath);
        std::filesystem::create_directories(shell->privateDataPath);
        // Kill points come from a fixed seed; where exactly they land depends on the machine, which is the point.
        std::mt19937 random(20261227);
        std::uniform_int_distribution<int> delayMicros(0, 4000);

        playerSaveable->value = 0;
        manager->SaveLocal();
        std::int64_t committed = 0;

        for (int round = 0; round < 200; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            if (c.start != Start::Good) {
                // The last good save becomes the previous file (it is there already when the last child wrote
                // nothing over the damaged or missing file).
                // Both are written anew: the backup may be a second name of the save file's bytes.
                if (const std::string good = ReadBytes(SavePath()); !good.empty() && good != DamagedBytes) {
                    std::filesystem::remove(WithSuffix(SavePath(), ".bak"));
                    WriteBytes(WithSuffix(SavePath(), ".bak"), good);
                }
                std::filesystem::remove(SavePath());
                if (c.start == Start::Damaged) {
                    WriteBytes(SavePath(), DamagedBytes);
                }
                ASSERT_EQ(ReopenedPlayerValue(), committed);
                manager->Register(playerSaveable);
            }
            // A link to the full disk that the last kill left would fail a write the child does not mean to fail.
            std::filesystem::remove(WithSuffix(SavePath(), ".tmp"));
            int fds[2];
            ASSERT_EQ(::pipe(fds), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(fds[0]);
                SaveForever(*manager, *playerSaveable, *player, SavePath(), committed + 1, c.failEvery, fds[1]);
            }
            ::close(fds[1]);
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
            const std::int64_t reported = LastReported(fds[0], committed);
            ::close(fds[0]);

            const std::optional<std::int64_t> loaded = ReopenedPlayerValue();
            ASSERT_TRUE(loaded.has_value()) << manager->LastLoadError();
            ASSERT_GE(*loaded, reported) << "a completed save was lost";
            // The save in progress: the next value, or the one after it when the next one's write failed.
            std::int64_t inProgress = reported + 1;
            if (c.failEvery > 0 && inProgress % c.failEvery == 0) {
                ++inProgress;
            }
            ASSERT_LE(*loaded, inProgress) << "a save that was never started came back";
            if (std::filesystem::exists(WithSuffix(SavePath(), ".bak"))) {
                ASSERT_NE(ReadBytes(WithSuffix(SavePath(), ".bak")), DamagedBytes) << "damaged bytes became the backup";
            }
            committed = *loaded;
            manager->Register(playerSaveable);
        }
        std::filesystem::remove(WithSuffix(SavePath(), ".tmp")); // a link to the full disk the last kill left
    }
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
