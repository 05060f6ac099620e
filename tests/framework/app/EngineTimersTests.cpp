/*
 * Drives a stopwatch and a timeout source by hand, without waiting for real time. The fixture
 * supplies a clock that moves when a test advances it and a runtime whose focus a test switches. A
 * test first advances the clock and then, for the timeout source, calls Update on the dispatcher,
 * because the elapsed time is checked inside a frame.
 */
#include "framework/app/EngineCancellationTokenSource.h"
#include "framework/app/EngineStopwatch.h"
#include "framework/app/UpdateDispatcher.h"
#include "framework/app/UpdateExtensions.h"
#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Corvella {
namespace {

using namespace std::chrono_literals;

class EngineTimersTest : public Engine::Testing::EngineTest {};

TEST_F(EngineTimersTest, Stopwatch_CountsFocusedTimeBetweenStartAndStopOnly) {
    runtime->SetFocus(false);
    EngineStopwatch stopwatch;
    stopwatch.Start(); // without focus: waits for it
    clock->Advance(5s);
    runtime->SetFocus(true);
    clock->Advance(2s);
    runtime->SetFocus(false);
    clock->Advance(7s);
    runtime->SetFocus(true);
    clock->Advance(1s);
    stopwatch.Stop();
    runtime->SetFocus(false);
    runtime->SetFocus(true); // stopped: focus no longer starts it
    clock->Advance(4s);
    // Counted are the focused spans while started, 2 s and 1 s. The 5 s and 7 s passed without
    // focus, and the last 4 s came after Stop.
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 3000);

    stopwatch.Dispose();
    EXPECT_THROW(stopwatch.Start(), ObjectDisposedException);
}

TEST_F(EngineTimersTest, TimeoutSource_FiresOnTheFirstFrameAtTheTimeout_AndSurvivesDisposalWithinAFrame) {
    UpdateDispatcher dispatcher(clock);
    auto source = std::make_unique<EngineCancellationTokenSource>(1.5f, dispatcher);
    EXPECT_EQ(source->TimeoutMilliseconds(), 1500);
    for (int i = 0; i < 2; ++i) {
        clock->Advance(600ms);
        dispatcher.Update();
    }
    // Two frames of 600 ms make 1200 ms, short of 1500. The next 300 ms reach the timeout exactly,
    // which already fires it.
    EXPECT_FALSE(source->IsCancellationRequested());
    clock->Advance(300ms);
    dispatcher.Update();
    EXPECT_TRUE(source->IsCancellationRequested());
    EXPECT_FLOAT_EQ(source->ElapsedSeconds(), 1.5f);

    // A frame that destroys a source before its own check runs: the check finds it ended and does nothing.
    std::unique_ptr<EngineCancellationTokenSource> doomed;
    auto destroyer = UpdateExtensions::Subscribe(dispatcher, [&] { doomed.reset(); });
    // Created after the destroyer subscribed, so the destroyer runs first in the coming frame.
    doomed = std::make_unique<EngineCancellationTokenSource>(0ms, dispatcher);
    const auto token = doomed->Token();
    dispatcher.Update();
    EXPECT_EQ(doomed, nullptr);
    EXPECT_FALSE(token.IsCancellationRequested());
    dispatcher.Update();
    EXPECT_EQ(dispatcher.Count(), 2); // the first source's check and the destroyer
}

} // namespace
} // namespace Corvella
