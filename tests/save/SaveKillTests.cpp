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

// The child saves ever larger values and reports each one once SaveLocal has returned.
[[noreturn]] void SaveForever(SaveManager& manager, FakeSaveable& saveable, std::int64_t from, int reportFd) {
    for (std::int64_t value = from;; ++value) {
        saveable.value = value;
        manager.SaveLocal();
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

TEST_F(SaveManagerTest, KilledWhileSaving_EveryReopenYieldsTheLastCompletedSaveOrTheNextOne) {
    // Kill points come from a fixed seed; where exactly they land depends on the machine, which is the point.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> delayMicros(0, 4000);

    playerSaveable->value = 0;
    manager->SaveLocal();
    std::int64_t committed = 0;

    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(*manager, *playerSaveable, committed + 1, fds[1]);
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
        ASSERT_LE(*loaded, reported + 1) << "a save that was never started came back";
        committed = *loaded;
        manager->Register(playerSaveable);
    }
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
