/*
 * Runs EnsureSagaLevelAsync against a fake bank and a timer queue moved by hand, so no case waits
 * in real time. Each case starts the call, then changes the bank or advances the timers, and
 * expects the task to have ended with whether the level can be played.
 */
#include "events/saga/screens/SagaLevelDownload.h"

#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TimerQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace Corvella::Tillora {
namespace {

// A bank whose update ends when the test says; it holds the levels in `held`.
class SlowSagaBank final : public LevelBank::ILevelBank {
public:
    Task<> ReadChunk(std::string, std::int32_t, ChunkReadOperation<void>, CancellationToken) override {
        return Task<>::CompletedTask();
    }
    // Hands out the one task of `update`, so the caller stays waiting until the case settles it or
    // the timeout passes.
    Task<> EnsureLevelIsUpToDate(std::string, std::int32_t level, CancellationToken) override {
        ++updates;
        asked = level;
        return update.Task();
    }
    // Looks at `held` at the moment of the call, so a level added during the wait counts.
    bool HasDownloadedLevel(const std::string&, std::int32_t level) override {
        return std::find(held.begin(), held.end(), level) != held.end();
    }
    bool IsNecessaryChunksLoaded(const std::string&, std::int32_t) override { return false; }
    bool ChunksDownloadInProgress() const override { return false; }
    LevelBank::LevelBankDownloadProgress DownloadProgress() const override { return {}; }

    // A source can be completed only once, which is why the loop makes a new bank for each case.
    TaskCompletionSource<> update;
    std::vector<std::int32_t> held;
    int updates = 0;
    std::int32_t asked = 0;
};

TEST(SagaLevelDownloadTest, TheMapWaitsForTheUpdateOrFiveSecondsWhicheverEndsFirst) {
    struct Case {
        const char* name;
        bool heldAtStart;
        std::function<void(SlowSagaBank&, ManualTimerQueue&)> meanwhile;
        bool playable;
        int updates;
    };
    const std::vector<Case> cases = {
        {"held already", true, [](SlowSagaBank&, ManualTimerQueue&) {}, true, 0},
        {"downloaded in 2 s", false,
         [](SlowSagaBank& bank, ManualTimerQueue& timers) {
             timers.Advance(std::chrono::seconds(2));
             // The level is put in before the update ends, because ending it may resume the
             // waiting code at once, and that code then looks for the level.
             bank.held = {4};
             bank.update.TrySetResult();
         },
         true, 1},
        {"still missing after 5 s", false,
         [](SlowSagaBank&, ManualTimerQueue& timers) { timers.Advance(std::chrono::seconds(5)); }, false, 1},
        {"update failed", false,
         [](SlowSagaBank& bank, ManualTimerQueue&) {
             // The error must not reach the caller: the result is false, as after the timeout.
             bank.update.TrySetException(std::make_exception_ptr(InvalidOperationException("The UpdateChunk failed.")));
         },
         false, 1},
    };
    for (const auto& c : cases) {
        ManualTimerQueue timers;
        // Has to be in place before the call below, so that its five seconds are counted on the
        // manual queue.
        TimerQueueScope scope(timers);
        auto bank = std::make_shared<SlowSagaBank>();
        if (c.heldAtStart) {
            bank->held = {4};
        }
        Task<bool> ready = EnsureSagaLevelAsync(bank, "en", 4, {});
        EXPECT_EQ(ready.IsCompleted(), c.heldAtStart) << c.name;
        c.meanwhile(*bank, timers);
        // Stops here if the task is still pending, since Result is meant for a completed one.
        ASSERT_TRUE(ready.IsCompleted()) << c.name;
        EXPECT_EQ(ready.Result(), c.playable) << c.name;
        EXPECT_EQ(bank->updates, c.updates) << c.name;
    }
    const auto message = LevelDownloadFailedMessage(nullptr, nullptr);
    EXPECT_EQ(message->PopupId(), Popups::PopupID::message);
}

} // namespace
} // namespace Corvella::Tillora
