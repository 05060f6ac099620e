// The grid's booster item timer as a ticking countdown: a timer more than 365 days away (or none) shows no
// countdown, a near one counts down once a second in the timer look and switches it off when it runs out, and
// a timer set again after running out counts down again.

#include "ui/items/grid/BoosterItemTimer.h"
#include "ui/items/sku/SkuItemTestSupport.h"

#include "player/record/PlayerTime.h"

#include <gtest/gtest.h>

#include <map>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace std::chrono_literals;

namespace {

// An inventory that holds nothing but timers: amounts are zero and each change is refused. Tests
// write the timers map directly, and doing so does not raise Changed.
class TimerInventory final : public IPlayerInventory {
public:
    bool Add(const SkuBundle&, const SkuTransactionContext&) override { return false; }
    bool Add(SkuItem, const SkuTransactionContext&) override { return false; }
    bool Consume(SkuItem, const SkuTransactionContext&) override { return false; }
    bool Trade(SkuItem, const SkuBundle&, const SkuTransactionContext&) override { return false; }
    bool Contains(SkuId sku) const override { return timers.contains(sku); }
    std::int64_t GetAmount(SkuId) const override { return 0; }
    SkuDuration GetTimer(SkuId sku) const override {
        // A missing timer and one that has run out both give zero. Contains tells them apart,
        // since it is true for an entry of zero.
        const auto found = timers.find(sku);
        return found == timers.end() ? SkuDuration::zero() : found->second;
    }
    std::int32_t Count() const override { return static_cast<std::int32_t>(timers.size()); }
    std::vector<SkuItem> SkuItems() const override { return {}; }
    Event<>& Changed() override { return changed; }

    std::map<SkuId, SkuDuration> timers;
    Event<> changed;
};

class BoosterItemTimerTest : public Tillora::Testing::SkuItemTest {
protected:
    // Wires the timer's parts by hand and gives it the manual clock, so the time left changes only
    // when a test advances that clock. The two sprite names are made up to tell the looks apart:
    // green for the timer look, blue for the plain one.
    BoosterItemTimerTest() {
        timer = ChildWith<BoosterItemTimer>(canvasObject, "Timer");
        timer->_text.Reset(ChildWith<Engine::UI::TextLabel>(timer->GetGameObject(), "Text"));
        timer->_frame.Reset(Child(timer->GetGameObject(), "Frame"));
        timer->timerBack.Reset(ChildWith<Engine::UI::Image>(timer->GetGameObject(), "Back"));
        timer->blue = "back_blue";
        timer->green = "back_green";
        timer->SetCountdownServices(clock);
    }

    // Seconds of both the clock and the frames.
    void Wait(std::chrono::seconds seconds) {
        // Ten steps of 100 ms make a second. Clock and frames move together in small steps, so a
        // countdown that ticks once a second gets each of its ticks, which one long frame might
        // not give it.
        for (std::int64_t i = 0; i < seconds.count() * 10; ++i) {
            clock->Advance(100ms);
            Frame(0.1f);
        }
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    TimerInventory inventory;
    BoosterItemTimer* timer = nullptr;
};

TEST_F(BoosterItemTimerTest, ATimerBeyond365DaysOrNoneShowsNoCountdown) {
    // An empty left means that the inventory has no entry, which differs from an entry of zero.
    // The limit itself still counts down: 365 days does, 366 does not.
    const struct {
        const char* name;
        std::optional<SkuDuration> left;
        bool countdown;
    } cases[] = {
        {"none", std::nullopt, false},
        {"run out", SkuDuration::zero(), false},
        {"366 days", std::chrono::hours(24 * 366), false},
        {"365 days", std::chrono::hours(24 * 365), true},
        {"90 s", 90s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One timer serves all the rows. The countdown of the row before is stopped and given a
        // frame before the next setup, so that it does not carry over.
        timer->StopTimer();
        Frame(0.1f);
        inventory.timers.clear();
        if (c.left) {
            inventory.timers[SkuId::AntUnlimited] = *c.left;
        }
        timer->SetupCountdown(SkuId::AntUnlimited, inventory);
        EXPECT_EQ(timer->IsCountingDown(), c.countdown);
        EXPECT_EQ(timer->TimerLookOn(), c.countdown);
        EXPECT_EQ(timer->_frame->ActiveSelf(), c.countdown);
        EXPECT_EQ(timer->timerBack->Sprite(), c.countdown ? "back_green" : "back_blue");
    }
}

TEST_F(BoosterItemTimerTest, ANearTimerCountsDownEndsInThePlainLookAndCountsAgainWhenSetAgain) {
    inventory.timers[SkuId::AntUnlimited] = 3s;
    timer->SetupCountdown(SkuId::AntUnlimited, inventory);
    EXPECT_EQ(timer->_text->Text(), "3s");
    Wait(1s);
    EXPECT_EQ(timer->_text->Text(), "2s");
    // Four seconds have now passed for a timer of three, which leaves room for the tick that
    // notices the end.
    Wait(3s);
    EXPECT_FALSE(timer->IsCountingDown());
    EXPECT_FALSE(timer->TimerLookOn());
    EXPECT_FALSE(timer->_frame->ActiveSelf());

    // Running out switched the timer look off, so it is switched on again before the new end is
    // set.
    timer->ShowTimer(true);
    // SetTimer takes the moment of the end in ticks, not a duration, so the two seconds are added
    // to the clock's present time.
    timer->SetTimer(PlayerTime::ToTicks(clock->UtcNow()) + 2 * PlayerTime::TicksPerSecond);
    EXPECT_TRUE(timer->IsCountingDown());
    EXPECT_EQ(timer->_text->Text(), "2s");
}

TEST_F(BoosterItemTimerTest, AStoppedTimerEndsAtItsNextTick) {
    timer->SetTimer(PlayerTime::ToTicks(clock->UtcNow()) + 60 * PlayerTime::TicksPerSecond);
    ASSERT_TRUE(timer->IsCountingDown());
    timer->StopTimer();
    // Stopping does not end the countdown at once, so the wait is longer than one tick of a
    // second.
    Wait(2s);
    EXPECT_FALSE(timer->IsCountingDown());
    // The text is still the one written at the start. Had the last tick rewritten it, it would
    // show less than a minute.
    EXPECT_EQ(timer->_text->Text(), "1m");
}

TEST_F(BoosterItemTimerTest, AFixedTimeIsWrittenOnceInTheTimerLook) {
    // The look is switched off first, so that finding it on afterwards proves that SetupTimer did
    // it.
    timer->ShowTimer(false);
    timer->SetupTimer(125, 0);
    EXPECT_TRUE(timer->TimerLookOn());
    EXPECT_FALSE(timer->IsCountingDown());
    // 125 seconds are 2 * 60 + 5. The time is fixed, so no countdown runs and the text stays as
    // written.
    EXPECT_EQ(timer->_text->Text(), "2m 5s");
}

} // namespace
