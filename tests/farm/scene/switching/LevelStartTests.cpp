// The level start from the lobby: which popup PlayGame opens (or that the level starts at once), the play
// message, the level that is not on the device, and the single switch into the word game.

#include "SwitchTestSupport.h"

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

// Checks PlayGame and SwitchToWordGame by comparing the journal, the one list of lines that the
// fakes and callbacks write in call order. The constructor adds the callbacks a level start needs
// to the base fixture's services. They read the fields below at the moment they are called, so a
// test can change an answer after the controller exists. One table test walks through the PlayGame
// decisions with a new controller for each case, and two others use background to hold open or
// fail a switch into the word game.
class LevelStartTest : public SwitchTest {
protected:
    LevelStartTest() {
        // Three answers are possible: true, false for a player without lives, and no value when
        // there is no lives logic, where PlayGame has to leave the journal empty.
        services.CanPlay = [this]() -> std::optional<bool> { return canPlay; };
        services.HasSavedMainLevel = [this] { return hasSave; };
        services.IsPreGameBoostersReady = [this] { return boostersReady; };
        services.ActivateUnlimitedPregameBoosters = [this] { journal->push_back("boosters"); };
        services.IsNextLevelLoaded = [this] { return levelLoaded; };
        services.RetryNextLevelDownloading = [this] { journal->push_back("retry download"); };
        services.NewGameFunnel = [this] { journal->push_back("funnel"); };
        services.LogErrorEvent = [this](std::int32_t code, const std::string& message) {
            journal->push_back("error " + std::to_string(code) + " " + message);
        };
        // The line is written before the task is handed back, so it shows that the change was
        // asked for even when the task later fails.
        services.LevelBackgroundChangeAsync = [this](IGameManager&) {
            journal->push_back("background");
            return background;
        };
        popups->registered = {Popups::PopupID::start_game, Popups::PopupID::play_game_pboosters,
                              Popups::PopupID::out_of_lives};
    }

    std::optional<bool> canPlay = true;
    bool hasSave = false;
    bool boostersReady = false;
    bool levelLoaded = true;
    Task<> background = Task<>::CompletedTask();
};

// The complete start without a popup, in order. The last line is SwitchGameMode with mode value 2,
// runInApps set and force not set; it stands last because the mode switch has to wait for the
// background task.
const std::vector<std::string> StartsAtOnce{"PlayButtonMessage", "funnel", "boosters", "background", "mode 2 inapps"};

// What differs from a playing player with the default configuration.
struct PlayCase {
    const char* name = "";
    std::optional<bool> canPlay = true;
    bool hasSave = false;
    bool boostersReady = false;
    bool levelLoaded = true;
    bool hasManager = true;
    // 5 is a player past the first level; the cases for a new player set 0.
    std::int32_t lastLevelWon = 5;
    // No value leaves the key out of config, so ConfigValue returns the controller's fallback. A
    // set value is returned as it is, even when it is empty.
    std::optional<std::string> popupSegments;
    std::string ftueSegments;
    // Puts the player into segment 5 as well as 0, which is the segment the cases name in
    // ftueSegments.
    bool inFtueSegment = false;
    bool popupsRegistered = true;
    std::vector<std::string> expected;
};

TEST_F(LevelStartTest, PlayGame_DecidesBetweenPopupsAndAnImmediateStart) {
    const std::vector<std::string> startPopup{"popup start_game closable", "PlayButtonMessage"};
    std::vector<PlayCase> cases;
    // A case: its name, what the journal shows, and what differs from the default.
    const auto add = [&cases](const char* name, std::vector<std::string> expected, auto change) {
        PlayCase c;
        c.name = name;
        c.expected = std::move(expected);
        change(c);
        cases.push_back(std::move(c));
    };
    add("default configuration: every player gets the level-start popup", startPopup, [](PlayCase&) {});
    add("the pre-game boosters are ready",
        std::vector<std::string>{"popup play_game_pboosters closable", "PlayButtonMessage"},
        [](PlayCase& c) { c.boostersReady = true; });
    add("a saved in-progress level starts at once", StartsAtOnce, [](PlayCase& c) { c.hasSave = true; });
    // All three conditions are needed: level 0, the list "5" and a player whose segments are 0 and
    // 5. The next two cases each take one of them away and get the popup again.
    add("a new player of the ftue segments gets no popup", StartsAtOnce, [](PlayCase& c) {
        c.lastLevelWon = 0;
        c.ftueSegments = "5";
        c.inFtueSegment = true;
    });
    add("a new player outside the ftue segments gets the popup", startPopup, [](PlayCase& c) {
        c.lastLevelWon = 0;
        c.ftueSegments = "5";
    });
    add("a player past the first level ignores the ftue segments", startPopup, [](PlayCase& c) {
        c.ftueSegments = "5";
        c.inFtueSegment = true;
    });
    add("an empty popup segment list starts at once", StartsAtOnce, [](PlayCase& c) { c.popupSegments = ""; });
    add("without a game manager the popup opens even when the segments say none", startPopup, [](PlayCase& c) {
        c.hasManager = false;
        c.popupSegments = "";
    });
    add("while no level-start popup is registered the level starts at once", StartsAtOnce,
        [](PlayCase& c) { c.popupsRegistered = false; });
    // The saved level takes the run past the popup, so that it reaches the check for the level.
    // The play message is already sent by then, but neither the funnel nor the background line may
    // appear.
    add("a level that is not on the device is not started",
        std::vector<std::string>{"PlayButtonMessage", "error 14 Level not loaded yet", "message levels downloading",
                                 "retry download"},
        [](PlayCase& c) {
            c.hasSave = true;
            c.levelLoaded = false;
        });
    add("no life left: the out-of-lives popup and no play message",
        std::vector<std::string>{"popup out_of_lives closable"}, [](PlayCase& c) { c.canPlay = false; });
    // Clearing the registered popups also removes out_of_lives, so the text goes through
    // ShowMessagePopup, which joins header, text and button with slashes.
    add("no life left and no out-of-lives popup: the message popup",
        std::vector<std::string>{
            "message Out of Lives / You have no lives left. Come back when a life has refilled. / Ok"},
        [](PlayCase& c) {
            c.canPlay = false;
            c.popupsRegistered = false;
        });
    add("no lives logic: nothing", std::vector<std::string>{}, [](PlayCase& c) { c.canPlay = std::nullopt; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all cases, so every input is assigned again here; a field left out
        // would carry its value over from the case before.
        canPlay = c.canPlay;
        hasSave = c.hasSave;
        boostersReady = c.boostersReady;
        levelLoaded = c.levelLoaded;
        hasManager = c.hasManager;
        lastLevelWon = c.lastLevelWon;
        config.clear();
        if (c.popupSegments) {
            config[VistaraSwitchController::StartGamePopupSegmentsKey] = *c.popupSegments;
        }
        config[VistaraSwitchController::FtueStartFromLevelSegmentsKey] = c.ftueSegments;
        // Replaces the whole set, because an earlier case may have inserted 5.
        segments->ids = {0};
        if (c.inFtueSegment) {
            segments->ids.insert(5);
        }
        popups->registered.clear();
        if (c.popupsRegistered) {
            popups->registered = {Popups::PopupID::start_game, Popups::PopupID::play_game_pboosters,
                                  Popups::PopupID::out_of_lives};
        }
        journal->clear();
        // No frame is run before the comparison: background is a completed task here, so an
        // immediate start has to reach the mode switch within this call.
        Make()->PlayGame(true);
        EXPECT_EQ(Journal(), c.expected);
    }
}

// The table passes true throughout; false has to arrive in the request as AllowClosure, which the
// fake popups write as "fixed".
TEST_F(LevelStartTest, PlayGame_PassesAllowClosureToTheLevelStartPopup) {
    Make()->PlayGame(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup start_game fixed", "PlayButtonMessage"}));
}

// The background task stays open until change.SetResult, which keeps the first switch running
// while the second is requested. The refusal must come back as a faulted task, not as an exception
// from the call itself.
TEST_F(LevelStartTest, SwitchToWordGame_RefusesASecondRequestWhileOneRuns) {
    TaskCompletionSource<> change;
    background = change.Task();
    Make();
    auto first = controller->SwitchToWordGame(&manager);
    auto second = controller->SwitchToWordGame(&manager);
    ASSERT_TRUE(second.IsFaulted());
    try {
        // Result rethrows the stored exception, which gives access to its message.
        second.Result();
        FAIL() << "no failure";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "SwitchToWordGame is already in progress");
    }
    // Refusing the second request must not clear the flag that belongs to the first.
    EXPECT_TRUE(controller->IsSwitchToWordGameInProgress());
    change.SetResult();
    RunUntil(first);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(controller->IsSwitchToWordGameInProgress());
    EXPECT_EQ(Count("mode 2 inapps"), 1) << "one switch into the word game, not forced, with in-apps";
}

// A failed background change must end the switch before the mode changes and still clear the flag,
// as a flag left set would refuse every later request.
TEST_F(LevelStartTest, SwitchToWordGame_ClearsTheFlagWhenTheBackgroundChangeFails) {
    background = Task<>::FromException(std::make_exception_ptr(InvalidOperationException("no background")));
    Make();
    auto task = controller->SwitchToWordGame(&manager);
    RunUntil(task);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(controller->IsSwitchToWordGameInProgress());
    EXPECT_EQ(Count("mode 2 inapps"), 0);
    // The same controller is used again; its callback returns whatever background holds at the
    // next call.
    background = Task<>::CompletedTask();
    auto again = controller->SwitchToWordGame(&manager);
    RunUntil(again);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

// The task is already complete when the call returns, and the empty journal shows that not even
// the background change was asked for.
TEST_F(LevelStartTest, SwitchToWordGame_WithoutAGameManagerSwitchesNothing) {
    Make();
    auto task = controller->SwitchToWordGame(nullptr);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(Journal().empty());
}

} // namespace
