// The main thread's watchdog, driven one check at a time through its injected wait.

#include "platform/android/ANRSupervisor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

namespace Corvella::Android {
namespace {

using namespace std::chrono_literals;

// The supervisor's thread waits in Sleep until the test lets one check through; the clock moves by the wait.
class SteppedWatchdog {
public:
    SteppedWatchdog() {
        ANRSupervisor::Options options;
        options.Clock = clock;
        options.Sleep = [this](std::chrono::milliseconds wait) {
            if (stopping_) {
                return;
            }
            waiting_.release();
            gate_.acquire();
            clock->Advance(wait);
        };
        options.Log = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        };
        supervisor = std::make_unique<ANRSupervisor>(std::move(options), 4500ms, 500ms);
        supervisor->Start();
        waiting_.acquire();
    }
    ~SteppedWatchdog() {
        stopping_ = true;
        gate_.release();
        supervisor->Stop();
    }
    // Lets `count` checks run and waits until the thread waits again.
    void Checks(int count) {
        for (int i = 0; i < count; ++i) {
            gate_.release();
            waiting_.acquire();
        }
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<ANRSupervisor> supervisor;

private:
    std::atomic<bool> stopping_{false};
    std::counting_semaphore<> gate_{0};
    std::counting_semaphore<> waiting_{0};
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

TEST(ANRSupervisorTest, ReportsOnceWhenTheFrameLoopStallsForTheLimit) {
    SteppedWatchdog watchdog;
    watchdog.Checks(8); // 4000 ms without a tick
    EXPECT_TRUE(watchdog.Lines().empty());
    watchdog.Checks(1); // 4500 ms
    ASSERT_EQ(watchdog.Lines().size(), 1u);
    EXPECT_EQ(watchdog.Lines()[0], "ANRSupervisor: the main thread has not ticked for 4500 ms");
    watchdog.Checks(6); // the same stall goes on: no second line
    EXPECT_EQ(watchdog.supervisor->StallCount(), 1);
}

TEST(ANRSupervisorTest, TicksKeepItQuietAndAFreshStallIsReportedAgain) {
    SteppedWatchdog watchdog;
    for (int i = 0; i < 20; ++i) {
        watchdog.Checks(1);
        watchdog.supervisor->Tick();
    }
    EXPECT_EQ(watchdog.supervisor->StallCount(), 0);
    watchdog.Checks(9);
    EXPECT_EQ(watchdog.supervisor->StallCount(), 1);
    watchdog.supervisor->Tick();
    watchdog.Checks(9);
    EXPECT_EQ(watchdog.supervisor->StallCount(), 2);
}

TEST(ANRSupervisorTest, CreateAndStartMakeTheSharedOneWithTheGivenLimits) {
    ANRSupervisor::SetSharedOptions({});
    EXPECT_EQ(ANRSupervisor::Shared(), nullptr);
    ANRSupervisor::start(); // nothing to start yet
    ANRSupervisor::TickShared();
    ANRSupervisor::create(true, true, 4500, 500, true);
    const auto shared = ANRSupervisor::Shared();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Limit(), 4500ms);
    EXPECT_EQ(shared->Interval(), 500ms);
    EXPECT_FALSE(shared->IsRunning());
    ANRSupervisor::start();
    EXPECT_TRUE(shared->IsRunning());
    ANRSupervisor::ResetShared(); // the real wait ends at once on Stop
    EXPECT_FALSE(shared->IsRunning());
    EXPECT_EQ(ANRSupervisor::Shared(), nullptr);
}

} // namespace
} // namespace Corvella::Android
