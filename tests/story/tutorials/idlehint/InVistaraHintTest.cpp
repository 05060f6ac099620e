/*
 * Runs the idle hint through simulated frames: a hand appears after 3 s without a touch, for
 * players within a range of levels, and goes away when something else takes the screen. A fake
 * farm screen answers the hint's questions from plain fields, which the tests change between
 * frames. Time passes only in Update, and OnEnable has to come first, since it decides whether the
 * hint waits at all.
 */
#include "story/tutorials/idlehint/InVistaraHint.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Corvella::Story {
namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<float>;

class FakeFarmScreen final : public IInVistaraHintHost {
public:
    std::optional<std::int32_t> LastLevelWon() const override { return lastLevelWon; }
    std::int32_t HintMaxLevel() const override { return maxLevel; }
    bool IsTouching() const override { return touching; }
    bool IsNovelEnabled() const override { return novel; }
    bool HasActivePopups() const override { return popup; }

    std::optional<std::int32_t> lastLevelWon = 3;
    std::int32_t maxLevel = InVistaraHint::DefaultMaxLevel;
    bool touching = false;
    bool novel = false;
    bool popup = false;
};

class InVistaraHintTest : public ::testing::Test {
protected:
    InVistaraHintTest() {
        hint.PlayHand.ShowEffect = [this] { ++shows; };
        hint.PlayHand.HideEffect = [this] { ++hides; };
    }

    // Runs frames of 125 ms (exact in binary, so that the idle time adds up exactly) for `time`.
    void Run(Seconds time) {
        // Stops half a frame early, so that a small rounding error cannot add or drop a frame: 3 s
        // gives 3 / 0.125 = 24 updates.
        for (Seconds done{0}; done < time - Frame / 2; done += Frame) {
            hint.Update(Frame);
        }
    }

    static constexpr Seconds Frame{0.125f};
    std::shared_ptr<FakeFarmScreen> screen = std::make_shared<FakeFarmScreen>();
    // Built from screen, which therefore has to be declared above it.
    InVistaraHint hint{screen, Seconds{3.0f}};
    int shows = 0;
    int hides = 0;
};

// The last level won has to be at least 1 and below the limit: 9 of 10 shows the hint, 10 of 10
// does not. No level won at all counts like 0.
TEST_F(InVistaraHintTest, ShownAfterTheIdleTimeOnlyForLevelsOneUpToTheLimit) {
    struct Case {
        std::optional<std::int32_t> lastLevelWon;
        std::int32_t maxLevel;
        bool shown;
    };
    const Case cases[] = {
        {1, 10, true}, {9, 10, true}, {10, 10, false}, {12, 10, false}, {0, 10, false}, {std::nullopt, 10, false},
        {4, 5, true},  {5, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.lastLevelWon.value_or(-1) << ", limit " << c.maxLevel);
        auto farm = std::make_shared<FakeFarmScreen>();
        farm->lastLevelWon = c.lastLevelWon;
        farm->maxLevel = c.maxLevel;
        InVistaraHint subject(farm, Seconds{3.0f});
        subject.OnEnable();
        // 23 frames are 2.875 s, one frame short of the idle time. The 100 frames after them leave
        // a wrongly shown hint ample time to appear.
        for (int frame = 0; frame < 23; ++frame) {
            subject.Update(Frame);
        }
        EXPECT_FALSE(subject.PlayHand.Enabled());
        for (int frame = 0; frame < 100; ++frame) {
            subject.Update(Frame);
        }
        EXPECT_EQ(subject.PlayHand.Enabled(), c.shown);
    }
}

TEST_F(InVistaraHintTest, ATouchWhileWaitingRestartsTheIdleTime) {
    hint.OnEnable();
    Run(2.5s);
    screen->touching = true;
    hint.Update(Frame);
    screen->touching = false;
    // Without the restart, 2.5 s twice would be well past 3 s. Counted from the touch it is only
    // 2.5 s, and the next 0.5 s completes the wait.
    Run(2.5s);
    EXPECT_FALSE(hint.PlayHand.Enabled());
    Run(0.5s);
    EXPECT_TRUE(hint.PlayHand.Enabled());
    EXPECT_EQ(shows, 1);
}

// One Update is enough to hide the hand, clear the idle time and go back to waiting, so the same
// hint serves all three cases, each after a fresh 3 s.
TEST_F(InVistaraHintTest, HiddenInTheFrameAfterATouchAStoryOrAPopupThenWaitingAgain) {
    struct Case {
        const char* what;
        bool FakeFarmScreen::*flag;
    };
    const Case cases[] = {
        {"touch", &FakeFarmScreen::touching},
        {"story scene", &FakeFarmScreen::novel},
        {"popup", &FakeFarmScreen::popup},
    };
    hint.OnEnable();
    int expectedHides = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(3s);
        ASSERT_TRUE(hint.PlayHand.Enabled());
        (*screen).*c.flag = true;
        hint.Update(Frame);
        EXPECT_FALSE(hint.PlayHand.Enabled());
        EXPECT_EQ(hides, ++expectedHides);
        EXPECT_EQ(hint.RunningRoutine(), InVistaraHint::Routine::Waiting);
        EXPECT_EQ(hint.IdleTime(), Seconds{0});
        (*screen).*c.flag = false;
    }
}

TEST_F(InVistaraHintTest, NotShownWhileAPopupIsOpenWhenTheIdleTimeRunsOut) {
    hint.OnEnable();
    screen->popup = true;
    Run(3s);
    EXPECT_FALSE(hint.PlayHand.Enabled());
    // The wait ran out under the popup and starts over from zero, so closing the popup does not
    // show the hand at once; another full 3 s must pass.
    EXPECT_EQ(hint.IdleTime(), Seconds{0});
    screen->popup = false;
    Run(3s);
    EXPECT_TRUE(hint.PlayHand.Enabled());
}

TEST_F(InVistaraHintTest, DisablingStopsTheRoutinesAndTheLimitIsOnlyReadOnEnable) {
    hint.OnEnable();
    Run(3s);
    // Reaching level 10 while the hand is up changes nothing yet; the next OnEnable reads the
    // level and then starts no routine.
    screen->lastLevelWon = 10;
    hint.Update(Frame);
    EXPECT_TRUE(hint.PlayHand.Enabled());

    // Disabling stops the routine but leaves the hand as it is, so not even a touch hides it now.
    hint.OnDisable();
    screen->touching = true;
    hint.Update(Frame);
    EXPECT_TRUE(hint.PlayHand.Enabled());
    EXPECT_EQ(hint.RunningRoutine(), InVistaraHint::Routine::None);

    hint.OnEnable();
    EXPECT_EQ(hint.RunningRoutine(), InVistaraHint::Routine::None);
}

} // namespace
} // namespace Corvella::Story
