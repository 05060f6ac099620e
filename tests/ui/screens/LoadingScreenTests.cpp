/*
 * Runs the loading screen on a simulated clock, usually in frames of 0.1 s, and checks its
 * progress bar, hiding, input, tips and analytics. Outside fake mode the bar follows the larger of
 * the highest report and the time shown divided by 90 s, moving at most 3 per second. Several
 * tests start from a hidden screen, show it, run time forward and compare. The effect names run
 * against the visibility: the one tagged fadeIn plays when the screen hides, fadeOut when it is
 * shown from hidden.
 */
#include "ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace Corvella::Screens {
namespace {

using Engine::LogType;
using Testing::ScreenTest;

class LoadingScreenTest : public ScreenTest {
protected:
    // A screen that has started (shown) and then been hidden, ready for a new showing.
    LoadingScreen* HiddenScreen(bool withFadeIn = true) {
        // The zero-length frame starts the screen, and 2 s is more than the hide takes. Clearing
        // the journal drops the plays of this preparation, so Plays counts from zero.
        MakeScreen(withFadeIn);
        Frame(0.0f);
        screen->ChangeStatus(false);
        Run(2);
        EXPECT_FALSE(Active());
        journal.clear();
        return screen;
    }
    // Hides and waits for the hide delay to pass.
    void Hide() {
        screen->ChangeStatus(false);
        Run(1.1);
        // Inside a helper this assertion ends Hide alone; the calling test goes on.
        ASSERT_FALSE(Active());
    }
    std::size_t Plays(const std::string& tag) const {
        const auto calls = Calls(tag);
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), "Play"));
    }
    void Show(bool fake = false) {
        // The bar is already in the scene, so the task is complete on return with no frame in
        // between.
        auto task = screen->ShowLoadingScreenAsync(fake);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
};

TEST_F(LoadingScreenTest, ReportsOnlyEverRaiseTheTarget) {
    MakeScreen();
    // 0.3 comes first, so the lower value, the NaN and the negative one that follow must all leave
    // the target alone.
    for (float report : {0.3f, 0.2f, std::nanf(""), -1.0f}) {
        screen->Report(report);
    }
    EXPECT_FLOAT_EQ(screen->TargetProgress(), 0.3f);
    screen->Report(0.7f);
    EXPECT_FLOAT_EQ(screen->TargetProgress(), 0.7f);
}

TEST_F(LoadingScreenTest, WithoutReportsTheBarFillsInNinetySecondsAndAJumpIsDrawnWithinAThirdOfASecond) {
    HiddenScreen();
    Show();
    Run(45);
    EXPECT_NEAR(bar->Value(), 0.5f, 0.002f);
    Run(45);
    EXPECT_NEAR(bar->Value(), 1, 0.002f);

    Hide();
    Show();
    Run(10);
    EXPECT_NEAR(bar->Value(), 10.0f / 90, 0.002f);
    // At 10 s the time part stands at 0.111. In 0.2 s the bar climbs by 0.6 to 0.711, and another
    // 0.1 s would take it to 1.011, so it stops at 1.
    screen->Report(1);
    Run(0.2);
    EXPECT_NEAR(bar->Value(), 10.0f / 90 + 0.6f, 0.002f); // 3 per second
    Run(0.1);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
}

TEST_F(LoadingScreenTest, TheTargetNeverGoesBackWhileTheTimeCatchesUp) {
    HiddenScreen();
    Show();
    Run(5);
    screen->Report(0.8f);
    Run(1);
    EXPECT_FLOAT_EQ(bar->Value(), 0.8f);
    screen->Report(0.4f);
    Run(30);
    EXPECT_FLOAT_EQ(bar->Value(), 0.8f); // the time part (36 / 90) is still below
    // After these 44 s the showing is 80 s old, and 80 / 90 = 0.889 exceeds the report of 0.8, so
    // time moves the bar again.
    Run(44);
    EXPECT_NEAR(bar->Value(), 80.0f / 90, 0.002f);
}

TEST_F(LoadingScreenTest, ASlowShowingSendsPoorConnectionOnceAtTheFirstCheckAfterNinetyFiveSeconds) {
    HiddenScreen();
    Show();
    const double shownAt = Now();
    Run(100);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "poor_connection");
    // The check runs about every 3 seconds: the event comes at the first one after the 95-second mark.
    EXPECT_GT(analytics->events[0].at - shownAt, 95);
    EXPECT_LE(analytics->events[0].at - shownAt, 95 + 3.2);
    EXPECT_TRUE(screen->SlowConnectionEventSent());
    Run(50);
    EXPECT_EQ(analytics->events.size(), 1u);

    Hide();
    Show();
    // 94 s is short of the mark; 6 more make 100 s, past the latest expected check at about 98.2
    // s.
    Run(94);
    EXPECT_EQ(analytics->events.size(), 1u);
    Run(6);
    EXPECT_EQ(analytics->events.size(), 2u); // a new showing can send it again
}

TEST_F(LoadingScreenTest, FakeModeRunsTheBarToTheEndOnlyAsTheWallClockMoves) {
    HiddenScreen();
    Show(true);
    EXPECT_TRUE(screen->IsFakeIt());
    screen->Report(0.9f);
    Frame(0.2f);
    EXPECT_NEAR(bar->Value(), 0.6f, 1e-5f); // 3 x frame time, reports ignored
    runtime->RunFrame(0.2f);                // game time passes, the wall clock does not
    EXPECT_NEAR(bar->Value(), 0.6f, 1e-5f);
    Frame(0.05f);
    EXPECT_NEAR(bar->Value(), 0.6f, 1e-5f); // 0.05 s of wall clock since the last step: not yet
    // Wall-clock time adds up across frames to allow the step, but the step's size uses the last
    // frame alone: 0.6 + 3 x 0.06 = 0.78, where the whole 0.11 s would give 0.93.
    Frame(0.06f);
    EXPECT_NEAR(bar->Value(), 0.78f, 1e-5f); // 0.11 s: a step of 3 x this frame's time
    Run(1);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
}

TEST_F(LoadingScreenTest, AShowRequestWhileVisibleKeepsTheRunningShowing) {
    HiddenScreen();
    Show(true);
    Run(2);
    const float timer = screen->Timer();
    const float value = bar->Value();
    // The report still raises the target although the fake bar ignores it, and the show that
    // follows must leave that target, the timer and the mode as they are.
    screen->Report(0.5f);
    Show(false);
    EXPECT_FLOAT_EQ(screen->Timer(), timer);
    EXPECT_FLOAT_EQ(bar->Value(), value);
    EXPECT_FLOAT_EQ(screen->TargetProgress(), 0.5f);
    EXPECT_TRUE(screen->IsFakeIt());
    EXPECT_EQ(Plays("fadeOut"), 1u); // only the show from hidden played it
}

TEST_F(LoadingScreenTest, HidingPlaysTheFadeAndDeactivatesAfterTheDelayUnlessAShowComesFirst) {
    MakeScreen();
    Frame(0.0f);
    screen->ChangeStatus(false);
    EXPECT_TRUE(screen->IsFading());
    screen->ChangeStatus(false); // a second hide during the delay does nothing
    EXPECT_EQ(Plays("fadeIn"), 1u);
    Run(0.5);
    EXPECT_TRUE(Active());
    // Coming back during the delay cancels the deactivation without playing fadeOut, so the count
    // at the end is 1, from the one show out of hidden.
    Show();
    EXPECT_FALSE(screen->IsFading());
    Run(2);
    EXPECT_TRUE(Active()); // the pending deactivation was cancelled
    screen->ChangeStatus(false);
    Run(0.9);
    EXPECT_TRUE(Active());
    Run(0.2);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(screen->IsFading());
    EXPECT_EQ(Plays("fadeIn"), 2u);

    Show();
    EXPECT_TRUE(Active());
    EXPECT_EQ(Plays("fadeOut"), 1u);
}

TEST_F(LoadingScreenTest, AHideBeforeTheMinimumShowingTimeWaitsForIt_AndAShowMeanwhileCallsItOff) {
    MakeScreen();
    // At 0.5 s and 1.8 s the screen is below its minimum; by 2.1 s the waiting hide has started,
    // and it takes its usual second on top.
    screen->minimumShowSeconds = 2;
    Frame(0.0f);
    Run(0.5);
    screen->ChangeStatus(false);
    EXPECT_TRUE(screen->IsHidePending());
    EXPECT_FALSE(screen->IsFading());
    screen->ChangeStatus(false); // asked again while it waits: still one hide
    Run(1.3);
    EXPECT_EQ(Plays("fadeIn"), 0u) << "shown for 1.8 s: the hide still waits";
    Run(0.3);
    EXPECT_EQ(Plays("fadeIn"), 1u);
    EXPECT_FALSE(screen->IsHidePending());
    Run(1.1);
    EXPECT_FALSE(Active());

    Show();
    Run(0.5);
    screen->ChangeStatus(false);
    EXPECT_TRUE(screen->IsHidePending());
    screen->ChangeStatus(true);
    EXPECT_FALSE(screen->IsHidePending());
    Run(3);
    EXPECT_TRUE(Active()) << "the hide called off never comes";
    EXPECT_EQ(Plays("fadeIn"), 1u);

    Run(0.5);
    screen->ChangeStatus(false);
    EXPECT_FALSE(screen->IsHidePending()) << "shown long enough: the hide starts at once";
    EXPECT_TRUE(screen->IsFading());
}

TEST_F(LoadingScreenTest, TheScreenTakesInputWhileShownAndWaitingForItsMinimum_NotFromTheStartOfItsFade) {
    MakeScreen();
    screen->minimumShowSeconds = 1;
    Frame(0.0f);
    EXPECT_TRUE(screen->IsTakingInput());
    screen->ChangeStatus(false);
    ASSERT_TRUE(screen->IsHidePending());
    EXPECT_TRUE(screen->IsTakingInput()) << "still fully up while the hide waits";
    Run(1.1);
    ASSERT_TRUE(screen->IsFading());
    EXPECT_FALSE(screen->IsTakingInput());
    Show(); // called back while fading: the fade that has started is not reversed, nor is its input given back
    EXPECT_FALSE(screen->IsTakingInput());
    // The Show above kept the running showing, so the minimum of 1 s is already met. The hide
    // starts at once and 1.1 s is enough; a renewed wait would need about 2 s.
    screen->ChangeStatus(false);
    Run(1.1);
    ASSERT_FALSE(Active());
    EXPECT_FALSE(screen->IsTakingInput());
    Show();
    EXPECT_TRUE(screen->IsTakingInput()) << "shown again from hidden";
}

TEST_F(LoadingScreenTest, WithoutAHideEffectTheErrorIsLoggedAndTheScreenHidesAtOnce) {
    MakeScreen(false);
    Frame(0.0f);
    screen->ChangeStatus(false);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(screen->IsFading());
    EXPECT_TRUE(log->Contains(LogType::Error, "[LoadingScreen] FadeIn Effect is NULL!"));
}

TEST_F(LoadingScreenTest, TheTipFollowsTheLanguageAndIsHiddenForTheLanguagesItCannotShow) {
    struct Case {
        bool firstRun;
        const char* player;
        const char* system;
        const char* tip; // null: the label keeps its text
        bool shown;
    };
    // On a first run the system language decides, otherwise the player's. HE is hidden like he but
    // gets no text: hiding ignores case, the lookup of tips does not. For fr and it there is no
    // tip to offer, so the label keeps its old text and stays visible.
    const Case cases[] = {
        {false, "en", "de", "Tap words", true},
        {true, "en", "de", "Wort tippen", true},
        {false, "he", "en", "shalom", false},
        {false, "HE", "en", nullptr, false},
        {false, "zh-latn-PINYIN", "en", nullptr, false},
        {false, "ar", "en", nullptr, false},
        {false, "fr", "en", nullptr, true},
        {false, "it", "en", nullptr, true}, // a record without tips
    };
    MakeScreen();
    screen->loadingTipsJson = Testing::Tips(R"({"Tips": [
        {"LanguageCode": "en", "Txt": ["Tap words"], "BadTxt": ["Slow"]},
        {"LanguageCode": "de", "Txt": ["Wort tippen"]},
        {"LanguageCode": "he", "Txt": ["shalom"]},
        {"LanguageCode": "it", "Txt": []}]})");
    Frame(0.0f);
    for (const Case& c : cases) {
        player->firstRun = c.firstRun;
        player->languageCode = c.player;
        localization->systemLanguage = c.system;
        tip->SetText("before");
        screen->UpdateTooltip();
        EXPECT_EQ(tip->Text(), c.tip ? c.tip : "before") << c.player;
        EXPECT_EQ(tip->GetGameObject()->ActiveSelf(), c.shown) << c.player;
    }
    screen->SetPlayer(nullptr); // not loaded yet: the system language
    localization->systemLanguage = "de";
    screen->UpdateTooltip();
    EXPECT_EQ(tip->Text(), "Wort tippen");
}

TEST_F(LoadingScreenTest, ATipIsPickedFromTheWholeListAtEachShow) {
    MakeScreen();
    screen->loadingTipsJson = Testing::Tips(R"({"Tips": [{"LanguageCode": "en", "Txt": ["a", "b", "c"]}]})");
    Frame(0.0f);
    std::set<std::string> seen;
    // With even picks among three tips, the chance that 60 shows miss one is below one in a
    // billion.
    for (int i = 0; i < 60; ++i) {
        Hide();
        Show();
        seen.insert(tip->Text());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(LoadingScreenTest, ADamagedTipsFileCostsOnlyTheTips) {
    // One text is cut off, one has a number in place of the list, and one has a good record
    // followed by a record without Txt. The last shows that a single bad record discards the whole
    // set.
    for (const char* json : {R"({"Tips": [)", R"({"Tips": 5})",
                             R"({"Tips": [{"LanguageCode": "en", "Txt": ["a"]}, {"LanguageCode": "en"}]})"}) {
        const std::size_t errors = log->Count(LogType::Error);
        MakeScreen();
        screen->loadingTipsJson = Testing::Tips(json);
        Frame(0.0f);
        EXPECT_EQ(log->Count(LogType::Error), errors + 1) << json;
        EXPECT_TRUE(log->Contains(LogType::Error, "[LoadingScreen] The loading tips cannot be read")) << json;
        EXPECT_FALSE(screen->Tooltips().has_value()) << json;
        EXPECT_TRUE(Active()) << json;
        Run(1);
        EXPECT_GT(bar->Value(), 0) << json; // the showing runs
        // Deactivated so that this screen doesn't go on running beside the next case's.
        screen->GetGameObject()->SetActive(false);
    }
}

} // namespace
} // namespace Corvella::Screens
