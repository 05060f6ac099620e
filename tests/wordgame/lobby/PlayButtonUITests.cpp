// The lobby's play button: its number and ribbon, the number change after a won level, and a tap.

#include "PlayButtonTestSupport.h"

#include "wordgame/lobby/LobbyPlayButtonAction.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation::Testing {
namespace {

using State = WordGameLevelDifficultyStates;

// The start frame and nine steps make about 0.91 seconds, too early for the refresh; three more
// make 1.21 and the number has followed.
TEST_F(PlayButtonTest, ShowsTheNextLevelAndFollowsTheProgressWithinASecond) {
    MakeButton();
    EXPECT_EQ(counter->Text(), "Level 12");
    lastLevelWon = 12;
    Frames(9, 0.1f);
    EXPECT_EQ(counter->Text(), "Level 12") << "refreshed once a second";
    Frames(3, 0.1f);
    EXPECT_EQ(counter->Text(), "Level 13");
}

// No frame runs after the activation, so the number must change during it and not at the next
// refresh.
TEST_F(PlayButtonTest, TheLobbyComingBackShowsTheNextLevelAtOnce) {
    PlayButtonUI* button = MakeButton();
    button->GetGameObject()->SetActive(false);
    lastLevelWon = 12;
    button->GetGameObject()->SetActive(true);
    EXPECT_EQ(counter->Text(), "Level 13");
}

TEST_F(PlayButtonTest, TheRibbonShowsHardAndExtremeLevelsOnly) {
    struct Case {
        State state;
        bool shown;
        const char* sprite;
        const char* text;
    };
    // The ribbon text is not always the state's name: Extreme reads "Tough". For Normal the ribbon
    // is hidden and keeps an empty sprite and text.
    const Case cases[] = {
        {State::Normal, false, "", ""},
        {State::Hard, true, "ribbon_hard", "Hard"},
        {State::Extreme, true, "ribbon_extreme", "Tough"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        // Each case adds another button and leaves the earlier ones in the scene. The newest query
        // and the label pointers belong to the button made here.
        MakeButton();
        ASSERT_FALSE(queries.empty());
        EXPECT_EQ(queries.back()->level, 12) << "the next level is asked";
        Answer(c.state);
        EXPECT_EQ(RibbonShown(), c.shown);
        EXPECT_EQ(badge->Sprite(), c.sprite);
        EXPECT_EQ(type->Text(), c.text);
    }
}

TEST_F(PlayButtonTest, RibbonTextsComeLocalized) {
    PlayButtonUI* button = MakeButton();
    PlayButtonServices services = Services();
    // Two keys are translated and any other gets its fallback, so a text that asked for the wrong
    // key would stay in English.
    services.Localize = [](const std::string& key, const std::string& fallback) {
        return key == PlayButtonUI::ToughKey   ? std::string("Extrem")
               : key == PlayButtonUI::LevelKey ? "Stufe"
                                               : fallback;
    };
    button->SetServices(services);
    // The button has already started with the services that lack a localizer, so the number and
    // the ribbon are asked for once more. The refresh opens a new query, and that is the one
    // answered below.
    button->UpdateNextLevelNumber();
    button->RefreshDifficultyIndicator(12, false);
    Answer(State::Extreme);
    EXPECT_EQ(counter->Text(), "Stufe 12");
    EXPECT_EQ(type->Text(), "Extrem");
}

TEST_F(PlayButtonTest, ANewQueryCancelsTheRunningOneWhichChangesNothingAndIsLogged) {
    MakeButton();
    // Set before the message, since a mock has to know its expectation before the call. The single
    // error comes from the cancelled query; the one that is answered normally logs nothing.
    EXPECT_CALL(*logger, Log(Logging::LogLevel::Error, ::testing::_, ::testing::_, ::testing::_)).Times(1);
    std::shared_ptr<Query> first = queries.back();
    MessengerExtensions::Send(*messenger, PlayerLevelChangedMessage(12, 11));
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_TRUE(first->token.IsCancellationRequested());
    EXPECT_FALSE(queries.back()->token.IsCancellationRequested());

    Answer(*queries.back(), State::Normal);
    // The answers arrive in reverse order on purpose. If the old one still counted, its Hard would
    // bring up the ribbon that the new Normal keeps hidden.
    Answer(*first, State::Hard);
    EXPECT_FALSE(RibbonShown()) << "the late answer of the cancelled query is dropped";
}

// The ribbon is at Hard when a login starts a new query, and that query ends in an exception. The
// failure has to leave the last known sprite and text alone, so a lost answer does not clear the
// ribbon.
TEST_F(PlayButtonTest, AFailingQueryIsLoggedAndKeepsTheRibbon) {
    MakeButton();
    Answer(State::Hard);
    EXPECT_CALL(*logger, Log(Logging::LogLevel::Error, ::testing::_, ::testing::_, ::testing::_)).Times(1);
    MessengerExtensions::Send(*messenger, LoginMessage());
    queries.back()->answer.TrySetException(std::make_exception_ptr(InvalidOperationException("no rules")));
    Frame(0.01f);
    EXPECT_TRUE(RibbonShown());
    EXPECT_EQ(type->Text(), "Hard");
}

// The ribbon text depends on the language, so the change opens a second query for the same level
// 12 and its answer is applied like the first.
TEST_F(PlayButtonTest, ALanguageChangeAsksTheNextLevelsRibbonAgain) {
    MakeButton();
    Answer(State::Normal);
    MessengerExtensions::Send(*messenger, LanguageChangedMessage("de"));
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries.back()->level, 12);
    Answer(State::Hard);
    EXPECT_TRUE(RibbonShown());
}

TEST_F(PlayButtonTest, ATapRoutesByTheBlockerAndTheNextLevelsDownload) {
    struct Case {
        const char* name;
        bool blocked;
        bool loaded;
        std::vector<std::string> seen;
        bool playMessage;
    };
    // The blocker is checked before the download: with the level loaded but the blocker up,
    // nothing happens. Without the download the order is fixed, first the error, then the popup,
    // then the retry, and only this path sends the play message.
    const Case cases[] = {
        {"loaded", false, true, {"play (closing allowed)"}, false},
        {"re-choice blocker up", true, true, {}, false},
        {"not downloaded",
         false,
         false,
         {"error 14 Level not loaded yet", "loading error popup", "retry download"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayButtonUI* button = MakeButton();
        std::int32_t playMessages = 0;
        struct Listener {};
        // The listener is just an identity for the registration. It lives in this loop pass while
        // the messenger outlives it, so it has to be unregistered before the pass ends.
        Listener listener;
        MessengerExtensions::Register<PlayButtonMessage>(
            *messenger, listener, [&playMessages](Listener&, PlayButtonMessage&) { ++playMessages; });
        seen.clear();
        rechoiceBlocked = c.blocked;
        nextLevelLoaded = c.loaded;
        // The tap goes through the button component's click event, so the button's own
        // subscription to it is covered as well.
        button->GetGameObject()->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(playMessages, c.playMessage ? 1 : 0);
        MessengerExtensions::UnregisterAll(*messenger, listener);
        // Removed so that the next case has one button in the scene, not several that react to the
        // same messenger.
        Engine::Object::DestroyImmediate(button->GetGameObject());
    }
}

TEST_F(PlayButtonTest, WithoutALobbySwitchControllerATapDoesNothing) {
    PlayButtonUI* button = MakeButton();
    // With the level not downloaded, a tap that got past the first check would leave three lines
    // in the list. The empty list therefore proves that the handler stopped early.
    nextLevelLoaded = false;
    PlayButtonServices services = Services();
    services.HasLobbySwitchController = [] { return false; };
    button->SetServices(services);
    button->OnClickPlayHandler();
    // Second variant: the controller check is unset and there is no play function. This too ends
    // the tap before the download is looked at.
    services.HasLobbySwitchController = nullptr;
    services.PlayGame = nullptr;
    button->SetServices(services);
    button->OnClickPlayHandler();
    EXPECT_TRUE(seen.empty()) << "neither the download error nor the retry";
}

// After a won level whose popup was skipped, the lobby's number changes only once the lobby is back.
class WonLevelSwitchTest : public PlayButtonTest {
protected:
    WonLevelSwitchTest() : queueScope(timers) {}

    // The progress already says 12, so an ordinary refresh would show 13. The skipped popup makes
    // the button hold 12 until the switch plays.
    void WinLevel12() {
        lastLevelWon = 12;
        button->OnLevelCompletedPopupSkipped();
    }

    // The order of these three fields matters. The queue is built first, the scope then installs
    // it, and the button is made last, so that its timers already land in the manual queue.
    ManualTimerQueue timers{clock};
    TimerQueueScope queueScope;
    PlayButtonUI* button = MakeButton();
};

TEST_F(WonLevelSwitchTest, TheWonLevelStaysUntilTheSwitchThenTheNextShowsAQuarterSecondAfterLevelSwitch) {
    Answer(State::Normal);
    WinLevel12();
    ASSERT_EQ(queries.back()->level, 12) << "the won level's ribbon";
    Answer(State::Hard);
    // 2.5 seconds cover at least two of the refreshes that come once a second, and neither may
    // move the number to 13.
    Frames(25, 0.1f);
    EXPECT_EQ(counter->Text(), "Level 12") << "the refresh leaves the won level";
    EXPECT_TRUE(RibbonShown());
    const std::size_t asked = queries.size();
    MessengerExtensions::Send(*messenger, PlayerLevelChangedMessage(12, 11));
    EXPECT_EQ(queries.size(), asked) << "no query while the switch waits";

    ASSERT_TRUE(button->TryShowSwitchLevelAnimation());
    EXPECT_FALSE(animator->GetAnimator().IsInState("LevelSwitch")) << "it starts on the next frame";
    Frame(0.01f);
    EXPECT_TRUE(animator->GetAnimator().IsInState("LevelSwitch"));
    // The animation state began with the frame above. 0.2 seconds later the number is still the
    // old one, and the next 0.05 reach the quarter second at which it changes.
    Frames(2, 0.1f);
    EXPECT_EQ(counter->Text(), "Level 12");
    Frame(0.05f);
    EXPECT_EQ(counter->Text(), "Level 13");
    EXPECT_FALSE(button->PendingLevelUpAnimation());
    // The number and the query change together: the ribbon of 13 is asked for only once 13 is
    // shown.
    ASSERT_EQ(queries.back()->level, 13);
    Answer(State::Normal);
    EXPECT_FALSE(RibbonShown());
    EXPECT_FALSE(button->TryShowSwitchLevelAnimation()) << "nothing waits any more";
}

// Deactivation gives up the held number for good. Coming back, the button has no switch left to
// play and shows 13 without the animation.
TEST_F(WonLevelSwitchTest, BecomingInactiveDropsTheWaitingSwitch) {
    WinLevel12();
    button->GetGameObject()->SetActive(false);
    button->GetGameObject()->SetActive(true);
    EXPECT_FALSE(button->TryShowSwitchLevelAnimation());
    Frames(11, 0.1f);
    EXPECT_EQ(counter->Text(), "Level 13");
}

// The "BackToLobby" action holds the queue while the number changes.
class BackToLobbyActionTest : public WonLevelSwitchTest {
protected:
    BackToLobbyActionTest() { LobbyPlayButtonAction::RegisterPlacements(placements); }

    // An action after the switch: what the queue runs next.
    class Next final : public PlacementAction {
    public:
        // Does its work at once and returns a finished task, so the flag tells exactly when the
        // queue got past the action before it.
        explicit Next(bool* ran) : PlacementAction(nullptr, nullptr), ran_(ran) {}
        Task<> InvokeAsync(CancellationToken) override {
            *ran_ = true;
            return Task<>::CompletedTask();
        }

    private:
        // Borrowed from the fixture, which must outlive the queued action.
        bool* ran_;
    };

    void BackToLobbyThenNext() {
        placements.Invoke(LobbyPlayButtonAction::BackToLobbyPlacement);
        placements.Invoke(std::make_shared<Next>(&nextRan));
    }
    void Run(float seconds) {
        // The time is cut into three steps because one pass is not enough: an update lets the
        // queue start an action, the timer step ends its wait, and the frame of length zero runs
        // continuations without adding time. The update after the loop lets the queue go on to the
        // next action.
        for (int i = 0; i < 3; ++i) {
            placements.Update();
            timers.Advance(
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(seconds / 3)));
            Frame(0);
        }
        placements.Update();
    }

    PlacementCollection placements;
    bool nextRan = false;
};

TEST_F(BackToLobbyActionTest, TheSwitchHoldsTheNextActionFor250Milliseconds) {
    WinLevel12();
    BackToLobbyThenNext();
    Run(0.2f);
    EXPECT_FALSE(nextRan);
    // 0.2 and 0.06 make 0.26 seconds, just past the 250 milliseconds of the switch.
    Run(0.06f);
    EXPECT_TRUE(nextRan);
}

TEST_F(BackToLobbyActionTest, NothingWaitingOrNoAnimatorCompletesAtOnce) {
    struct Case {
        const char* name;
        bool withAnimator;
        bool won;
    };
    for (const Case c : {Case{"nothing waits", true, false}, Case{"no animator", false, true}}) {
        SCOPED_TRACE(c.name);
        // The button made by the fixture goes first, so that it can no longer be the one the
        // action refers to.
        Engine::Object::DestroyImmediate(button->GetGameObject());
        button = MakeButton(c.withAnimator);
        if (c.won) {
            WinLevel12();
        }
        // A button registers itself with the action only when it has an animator. Without one the
        // reference is empty, and the action has nothing to wait for although a level was won.
        EXPECT_EQ(LobbyPlayButtonAction::PlayButton.Get(), c.withAnimator ? button : nullptr);
        nextRan = false;
        BackToLobbyThenNext();
        // No time passes, so an action that waited on a timer, however short, would keep the next
        // one from running.
        Run(0);
        EXPECT_TRUE(nextRan);
    }
}

} // namespace
} // namespace Corvella::Tillora::Presentation::Testing
