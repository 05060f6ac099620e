// The bonus-words button beside the board: its counter and states, the press routing, the found and failed
// words (tooltip, first-word effect, tutorial mark) and its visibility with the level.

#include "BonusWordsTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation::Testing {
namespace {

// Drives the bonus-words button from outside, by direct updates, clicks and sent messages, and
// reads the outcome from its view, the tooltip, the popups and the tutorial fake. The tests share
// the fixture's campaign, level and watched state, which they change before the update or message
// that makes the button look at it. Animations and delays advance only when a test runs time
// forward, so checks placed right after a call see the immediate effect and later ones the end
// state.
TEST_F(BonusWordsTest, TheCounterShowsTheCollectedWordsAndTheFramesFromTheFirstOne) {
    BonusWordsButtonController* button = MakeButton();
    EXPECT_FALSE(view->_counterFrames[0]->ActiveSelf());
    EXPECT_FALSE(view->_collectIndicator->ActiveSelf());
    EXPECT_EQ(view->_coinCounters[1]->Text(), "0");

    // Three words and a bar value of 10 are set apart on purpose: the counters must read 3, so a
    // counter fed from the bar would fail.
    campaign->words = {"ART", "TAR", "RAT"};
    campaign->bar->value = 10;
    button->OnUpdateState();
    EXPECT_TRUE(view->_counterFrames[0]->ActiveSelf());
    EXPECT_EQ(view->_coinCounters[0]->Text(), "3");
    EXPECT_EQ(view->_coinCounters[1]->Text(), "3");
    EXPECT_TRUE(view->_collectIndicator->ActiveSelf());
    EXPECT_TRUE(view->Enabled());

    // Words and bar stay filled, so expiry alone has to disable the view.
    campaign->expired = true;
    button->OnUpdateState();
    EXPECT_FALSE(view->Enabled());
    // The view is already disabled here; this step checks that an update copes with having no
    // campaign and doesn't enable it again.
    campaign.reset();
    button->OnUpdateState();
    EXPECT_FALSE(view->Enabled());
}

TEST_F(BonusWordsTest, APressOpensThePopupOnlyDuringALevel) {
    MakeButton();
    struct Case {
        const char* name;
        bool hasScreen;
        bool inProgress;
    };
    // Each case breaks just one of the two conditions, which shows that a level screen alone or a
    // level in progress alone is not enough.
    for (const Case c : {Case{"no level screen", false, true}, Case{"between levels", true, false}}) {
        level->hasScreen = c.hasScreen;
        level->inProgress = c.inProgress;
        view->_ctaButton->OnClick().Invoke();
        Step(0.5);
        // An empty queue rules out a popup that is merely waiting to open later.
        EXPECT_EQ(placements->DefaultQueue()->Count(), 0) << c.name;
        EXPECT_FALSE(PopupShowing()) << c.name;
    }

    // The successful press comes last because its popup stays open and would spoil the checks of
    // the refused ones.
    level->hasScreen = true;
    level->inProgress = true;
    view->_ctaButton->OnClick().Invoke();
    Step(0.5);
    EXPECT_TRUE(PopupShowing());
}

TEST_F(BonusWordsTest, AFailedWordShowsItsLetterCountForAWhileButNotWhenFoundBefore) {
    MakeButton();
    EXPECT_FALSE(tooltip->IsShown());
    Send(BonusWordFailedMessage(campaign, "STAR", true));
    EXPECT_FALSE(tooltip->IsShown());

    // The escapes are the two UTF-8 bytes of one accented letter, so the word has 7 bytes but 6
    // letters, and the tooltip must say 6. The second escape ends at the T because T is no hex
    // digit; a letter from A to F there would be read as part of it.
    Send(BonusWordFailedMessage(campaign, "\xC3\x89TOILE", false));
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->_mainText->Text(), "6");
    EXPECT_EQ(tooltip->_mainGroup->Alpha(), 1);
    // The two runs bracket the display time: still shown after 1.2 s, gone with its alpha at 0 by
    // 1.4 s.
    RunFor(1.2);
    EXPECT_TRUE(tooltip->IsShown());
    RunFor(0.2);
    EXPECT_FALSE(tooltip->IsShown());
    EXPECT_EQ(tooltip->_mainGroup->Alpha(), 0);

    // The same word again: failed and already found, so no tooltip.
    Send(BonusWordFailedMessage(campaign, "\xC3\x89TOILE", true));
    EXPECT_FALSE(tooltip->IsShown());
}

TEST_F(BonusWordsTest, TheFirstWordFlashesTheEffectAndCountsAtOnce) {
    MakeButton();
    // The list is filled before the message is sent, since the counter shows the campaign's words
    // and not the number of messages.
    campaign->words = {"ART"};
    Send(BonusWordFoundMessage(campaign, "ART", true));
    Engine::GameObject* effect = view->_firstWordFoundEffects[0].Get();
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(view->_coinCounters[0]->Text(), "1");
    RunFor(1.5);
    EXPECT_FALSE(effect->ActiveSelf());

    // With the first-word flag false the counter still moves on to 2, but the effect stays off.
    campaign->words.push_back("TAR");
    Send(BonusWordFoundMessage(campaign, "TAR", false));
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(view->_coinCounters[0]->Text(), "2");
}

TEST_F(BonusWordsTest, TheTutorialRunsOnceAndInADailyChaseOnlyAfterBothWordTutorials) {
    struct Case {
        const char* name;
        bool dailyChase;
        std::set<std::string> watchedBefore;
        bool runs;
    };
    const Case cases[] = {
        {"main level", false, {}, true},
        {"already watched", false, {"bonus_words_tutorial"}, false},
        {"daily chase, no word tutorial", true, {}, false},
        {"daily chase, first word tutorial", true, {"first_word_tutorial"}, false},
        {"daily chase, second word tutorial", true, {"second_word_tutorial"}, false},
        {"daily chase, both word tutorials", true, {"first_word_tutorial", "second_word_tutorial"}, true},
    };
    for (const Case& c : cases) {
        BonusWordsButtonController* button = MakeButton();
        // The fixture's records outlive each button, so they are set anew for every case before
        // the message goes out.
        watched = c.watchedBefore;
        marks.clear();
        tutorial->calls.clear();
        level->dailyChase = c.dailyChase;
        Send(BonusWordFoundMessage(campaign, "ART", false));
        // One call with true is expected when the tutorial runs, and an empty list when it does
        // not.
        EXPECT_EQ(tutorial->calls, c.runs ? std::vector<bool>{true} : std::vector<bool>{}) << c.name;
        EXPECT_EQ(marks, c.runs ? std::vector<std::string>{"bonus_words_tutorial ran"} : std::vector<std::string>{})
            << c.name;
        // A second word must not start the tutorial again, so a case that ran stays at one call.
        Send(BonusWordFoundMessage(campaign, "TAR", false));
        EXPECT_LE(tutorial->calls.size(), 1u) << c.name;
        // A button left alive would also react to the next case's messages and add its own
        // tutorial calls.
        Engine::Object::DestroyImmediate(button->GetGameObject());
    }
}

TEST_F(BonusWordsTest, TheButtonScalesOutWhenALevelIsCompletedAndInWhenOneStarts) {
    MakeButton();
    Engine::Transform& cta = *view->_ctaButton->GetTransform();
    Send(LevelCompletedMessage(3, "3"));
    // Visible changes at once, while the scale needs time to reach 0, hence the run before the
    // next check.
    EXPECT_FALSE(view->Visible());
    RunFor(0.5);
    EXPECT_EQ(cta.LocalScale().x, 0);

    // This completion reaches a button that is already hidden; the level start after it must still
    // bring the button back.
    Send(DailyChaseLevelCompletedMessage(nullptr));
    Send(LevelStartedMessage(4, "4"));
    EXPECT_TRUE(view->Visible());
    RunFor(0.5);
    EXPECT_FLOAT_EQ(cta.LocalScale().x, 1);
}

TEST_F(BonusWordsTest, ADestroyedButtonNoLongerListens) {
    BonusWordsButtonController* button = MakeButton();
    // Only the component is destroyed, and at once. The tooltip lives on, so a handler that was
    // still registered would show it.
    Engine::Object::DestroyImmediate(button);
    Send(BonusWordFailedMessage(campaign, "STAR", false));
    EXPECT_FALSE(tooltip->IsShown());
}

TEST_F(BonusWordsTest, ACollectedBarsCoinsFlyToTheTargetWhileTheCounterCountsDownAndTheCallbackWaitsForTheLanding) {
    MakeButton();
    view->SetTextCounter(10);
    view->SetFramesActivated(true);
    auto* fly = Child("Fly", view->GetGameObject())->AddComponent<Widgets::DefaultFlySystem>();
    // The flight takes 1 s and the countdown 0.5 s, so at 0.3 s both are under way, and at 1.3 s
    // both are over.
    fly->duration = 1;
    view->_coinFlyItem.Reset(fly);
    auto* counter = view->_coinCounters[0]->GetGameObject()->AddComponent<Effects::UITextCounterEffect>();
    counter->labelText.Reset(view->_coinCounters[0].Get());
    counter->duration = 0.5f;
    view->_counterEffect.Reset(counter);
    Engine::Transform* coinsPanel = Child("CoinsPanel", canvasObject)->GetTransform();

    int landed = 0;
    view->ShowCollectedCoinsEffect(10, coinsPanel, [&landed] { ++landed; });
    EXPECT_EQ(fly->Target(), coinsPanel);
    EXPECT_EQ(landed, 0);
    RunFor(0.3);
    const std::string midway = view->_coinCounters[0]->Text();
    // Any text between the two ends will do, which keeps the test free of the exact counting
    // curve.
    EXPECT_NE(midway, "10");
    EXPECT_NE(midway, "0");
    EXPECT_EQ(landed, 0);
    RunFor(1);
    EXPECT_EQ(view->_coinCounters[0]->Text(), "0");
    EXPECT_EQ(landed, 1);
}

TEST_F(BonusWordsTest, WithoutAFlyItemOrCounterEffectTheCountersDropAtOnceAndTheCallbackRuns) {
    MakeButton();
    view->SetTextCounter(10);
    view->SetFramesActivated(true);
    int landed = 0;
    // No time is run after this call, so the callback has to come from within it. The null target
    // is allowed here because no fly item is set.
    view->ShowCollectedCoinsEffect(10, nullptr, [&landed] { ++landed; });
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(view->_coinCounters[1]->Text(), "0");
    EXPECT_FALSE(view->_counterFrames[0]->ActiveSelf());
}

} // namespace
} // namespace Corvella::Tillora::Presentation::Testing
