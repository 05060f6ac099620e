// Where the billing stand-in's answers run: later, never inside the call, in the order of their times.

#include "platform/billing/BillingScheduler.h"

#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Billing {
namespace {

using namespace std::chrono_literals;

TEST(ManualBillingScheduler, RunsWhatIsDueInTheOrderOfItsTimesAndWhatThatPostsWhenDueToo) {
    ManualBillingScheduler scheduler;
    std::vector<std::string> ran;
    // Posted out of order on purpose: two seconds, now, one second. The run order below must come
    // from the times, not from the order of posting.
    scheduler.Post(2s, [&] { ran.push_back("two seconds"); });
    scheduler.Post(0ms, [&] {
        ran.push_back("now");
        // Already due when posted, so the same RunDue runs it as well, which is why that call
        // counts 2.
        scheduler.Post(0ms, [&] { ran.push_back("posted now by now"); });
        scheduler.Post(5s, [&] { ran.push_back("five seconds"); });
    });
    scheduler.Post(1s, [&] { ran.push_back("one second"); });
    EXPECT_TRUE(ran.empty()) << "never inside the call";
    EXPECT_EQ(scheduler.RunDue(), 2u);
    EXPECT_EQ(scheduler.Advance(2s), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "posted now by now", "one second", "two seconds"}));
    EXPECT_EQ(scheduler.Pending(), 1u);
    // The five-second work was posted at time 0, so it is due after 2 s + 3 s.
    EXPECT_EQ(scheduler.Advance(3s), 1u);
}

class EngineBillingSchedulerTest : public Engine::Testing::EngineTest {};

TEST_F(EngineBillingSchedulerTest, RunsItsWorkInTheFrameWhoseClockHasReachedItsTime) {
    EngineBillingScheduler scheduler(*runtime);
    std::vector<std::string> ran;
    scheduler.Post(0ms, [&] { ran.push_back("next frame"); });
    scheduler.Post(1000ms, [&] { ran.push_back("a second later"); });
    EXPECT_TRUE(ran.empty()) << "never inside the call";
    // The frames bring the clock to 0.5, 0.9 and 1.1 s. Work due at 1 s is still held at 0.9 and
    // runs in the frame that reaches 1.1, not at the exact moment.
    Frame(0.5f);
    EXPECT_EQ(ran, std::vector<std::string>{"next frame"});
    Frame(0.4f);
    EXPECT_EQ(ran.size(), 1u);
    Frame(0.2f);
    EXPECT_EQ(ran, (std::vector<std::string>{"next frame", "a second later"}));
    // Both are due in the same frame, the throwing one posted first, so the second runs only if
    // the exception is caught for each piece of work by itself.
    scheduler.Post(0ms, [] { throw std::runtime_error("a failing answer"); });
    scheduler.Post(0ms, [&] { ran.push_back("after a failure"); });
    Frame();
    EXPECT_EQ(ran.back(), "after a failure") << "a failure is written to the console and the rest still runs";
    EXPECT_TRUE(log->Contains(Engine::LogType::Exception, "a failing answer"));
}

} // namespace
} // namespace Corvella::Billing
