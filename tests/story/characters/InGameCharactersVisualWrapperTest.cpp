/*
 * Checks how an in-level figure reacts to words: it plays an emotion and goes back to its idle
 * when a timer fires. The static handlers of InGameCharactersController reach the wrapper without
 * a direct call, so a test raises an event there and reads the result from FakeFigure. Time moves
 * only through the manual timer queue, which makes the moment of return exact. The last test
 * covers the random choice of an emotion name on its own.
 */
#include "story/characters/InGameCharactersVisualWrapperComponent.h"

#include "FakeFigure.h"
#include "story/characters/InGameCharactersController.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Corvella::Story {
namespace {

using namespace std::chrono_literals;
using Testing::FakeFigure;

class VisualWrapperTest : public ::testing::Test {
protected:
    // The emotion names must be set before Start, because Start already plays an idle.
    VisualWrapperTest() {
        wrapper =
            std::make_shared<InGameCharactersVisualWrapperComponent>(figure, std::make_shared<SeededRandom>(3), timers);
        wrapper->Idles.Emotions = {"idle"};
        wrapper->Idles.looped_ = true;
        wrapper->Happy.Emotions = {"happy"};
        wrapper->Sad.Emotions = {"sad"};
        wrapper->Surprised.Emotions = {"surprised"};
        wrapper->OnEnable();
        wrapper->Start();
    }

    // "surprised" has no duration here on purpose:
    // AnEmotionTheSkeletonLacksPlaysAndSchedulesNothing depends on it.
    std::shared_ptr<FakeFigure> figure =
        std::make_shared<FakeFigure>(std::map<std::string, float>{{"idle", 2.0f}, {"happy", 1.0f}, {"sad", 0.5f}});
    // Declared before wrapper and so destroyed after it, which keeps the queue alive while the
    // wrapper drops its pending timer.
    ManualTimerQueue timers;
    std::shared_ptr<InGameCharactersVisualWrapperComponent> wrapper;
};

TEST_F(VisualWrapperTest, StartIdlesLoopedWithoutAReturnPending) {
    EXPECT_EQ(figure->played, std::vector<std::string>{"idle"});
    EXPECT_TRUE(figure->lastLooped);
    EXPECT_FALSE(wrapper->IsReturnToIdlePending());
}

TEST_F(VisualWrapperTest, WordReactionsReturnToIdleAfterOnePointThreeTimesTheClip) {
    struct Case {
        const char* what;
        void (*raise)();
        const char* emotion;
        std::chrono::milliseconds clip;
    };
    const Case cases[] = {
        {"valid word", &InGameCharactersController::ValidWordEnteredHandler, "happy", 1000ms},
        {"wrong word", &InGameCharactersController::NonValidWordEnteredHandler, "sad", 500ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.raise();
        EXPECT_EQ(figure->Current(), c.emotion);
        // Stops 10 ms short of the return: 1000 ms gives 1300, so this advances 1290, and 500 ms
        // gives 650, so 640. Multiplying first matters, since 13 / 10 alone is 1 in integers.
        timers.Advance(c.clip * 13 / 10 - 10ms);
        EXPECT_EQ(figure->Current(), c.emotion);
        timers.Advance(10ms);
        EXPECT_EQ(figure->Current(), "idle");
        EXPECT_FALSE(wrapper->IsReturnToIdlePending());
    }
}

// The first word would return to idle at 1300 ms. The second, at 1000 ms, moves that to 2300, so
// the figure is still happy at 2000 and idle at 2300.
TEST_F(VisualWrapperTest, ASecondValidWordPushesTheReturnToIdleBack) {
    InGameCharactersController::ValidWordEnteredHandler();
    timers.Advance(1000ms);
    InGameCharactersController::ValidWordEnteredHandler();
    timers.Advance(1000ms);
    EXPECT_EQ(figure->Current(), "happy");
    timers.Advance(300ms);
    EXPECT_EQ(figure->Current(), "idle");
}

TEST_F(VisualWrapperTest, AnInactiveFigureIgnoresAWrongWord) {
    figure->active = false;
    InGameCharactersController::NonValidWordEnteredHandler();
    EXPECT_EQ(figure->played, std::vector<std::string>{"idle"});
    EXPECT_FALSE(wrapper->IsReturnToIdlePending());
}

TEST_F(VisualWrapperTest, AnEmotionTheSkeletonLacksPlaysAndSchedulesNothing) {
    wrapper->ValidWordEnteredForPiggyHandler();
    EXPECT_EQ(figure->played, std::vector<std::string>{"idle"});
    EXPECT_FALSE(wrapper->IsReturnToIdlePending());
}

TEST_F(VisualWrapperTest, DisabledOrDestroyedFiguresStopReacting) {
    InGameCharactersController::ValidWordEnteredHandler();
    wrapper->OnDestroy();
    EXPECT_FALSE(wrapper->IsReturnToIdlePending());
    // Five seconds is well past the 1.3 s return, so a timer that survived OnDestroy would add
    // another "idle" to played. The direct handler call below must be ignored as well, not just
    // the raised event.
    timers.Advance(5s);
    InGameCharactersController::NonValidWordEnteredHandler();
    wrapper->ValidWordEnteredHandler();
    EXPECT_EQ(figure->played, (std::vector<std::string>{"idle", "happy"}));
}

TEST_F(VisualWrapperTest, AFigureGoneBeforeItsReturnToIdleLeavesNothingBehind) {
    InGameCharactersController::ValidWordEnteredHandler();
    // Drops the wrapper without OnDisable or OnDestroy, so its destruction alone must cancel the
    // timer and stop the controller from reaching it.
    wrapper.reset();
    EXPECT_EQ(timers.PendingCount(), 0u);
    InGameCharactersController::ValidWordEnteredHandler();
    EXPECT_EQ(figure->played, (std::vector<std::string>{"idle", "happy"}));
}

TEST(EmotionsVariantsTest, DrawsOnlyNamesOfTheSetAndRemembersTheLast) {
    EmotionsVariants set;
    SeededRandom random(11);
    // An empty set gives an empty name instead of failing.
    EXPECT_EQ(set.Emotion(random), "");
    set.Emotions = {"idle_a", "idle_b", "idle_c"};
    set.Init();
    std::map<std::string, int> seen;
    for (int i = 0; i < 60; ++i) {
        const std::string name = set.Emotion(random);
        EXPECT_EQ(set.previes_Emotion, name);
        ++seen[name];
    }
    EXPECT_EQ(seen.size(), 3u);
}

} // namespace
} // namespace Corvella::Story
