/*
 * Drives GameManager through its mode switches, level starts, back key and startup, with fakes in
 * place of the scene, popups, farms and app. The fakes write their calls as short texts into one
 * shared journal, and the fixture adds the mode event and three messages to it, so order can be
 * checked across all of them. Tests usually enter with StartGameManager, remember the journal's
 * length and look at what a further switch appends. With the fakes' default settings a switch runs
 * to its end inside the call, so results are checked without waiting.
 */
#include "app/modes/GameManager.h"

#include "GameModeFakes.h"

#include "farm/loading/FarmLoadResult.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::App::Modes {
namespace {

using namespace Testing;
using ::testing::Contains;
using ::testing::Not;

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        // The recorder is kept so that Logged can read what the manager wrote through the
        // factory's logger.
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        logs = recorder;
        GameManager::Services services{.scene = scene,
                                       .popups = popups,
                                       .farms = farms,
                                       .app = app,
                                       .messenger = messenger,
                                       .logger = factory->CreateLogger("GameManager")};
        manager = std::make_shared<GameManager>(services, GameManagerSettings{.webHost = "https://site.test"});
        // The event is static and not tied to this manager. The subscription is the last member
        // and is therefore destroyed first, before the journal its handler writes to.
        switched = GameManager::GameModSwitched().Subscribe([this](GameMode previous, GameMode mode) {
            journal.Add("switched " + ModeText(previous) + "->" + ModeText(mode));
        });
        // The recipients are registered before Init, so messages sent from then on are all in the
        // journal.
        MessengerExtensions::Register<Tillora::WordModeChangedMessage>(
            *messenger, *this, [](GameManagerTest& test, auto&) { test.journal.Add("msg WordModeChanged"); });
        MessengerExtensions::Register<Tillora::BackToLobbyMessage>(
            *messenger, *this, [](GameManagerTest& test, auto&) { test.journal.Add("msg BackToLobby"); });
        MessengerExtensions::Register<Tillora::LoginMessage>(
            *messenger, *this, [](GameManagerTest& test, auto&) { test.journal.Add("msg Login"); });
        manager->Init();
    }
    ~GameManagerTest() override {
        // Ends a level start that is still waiting for held interstitials; if they have already
        // finished, the call changes nothing.
        scene->interstitials.TrySetCanceled();
        // The handlers receive the fixture by reference, so they must be gone before its members
        // are destroyed.
        MessengerExtensions::UnregisterAll(*messenger, *this);
    }

    // The calls after the given one.
    std::vector<std::string> CallsAfter(std::size_t from) const {
        // The position is usually the size remembered before an action. If nothing was added
        // since, the result is empty.
        return {journal.calls.begin() + static_cast<std::ptrdiff_t>(from), journal.calls.end()};
    }
    // Searches the message and the text of an attached exception together, because the telling
    // part, such as "farm files missing", may stand only in the exception. An entry of another
    // level does not count, even if its text matches.
    bool Logged(Logging::LogLevel level, const std::string& part) const {
        for (const auto& entry : logs->Entries()) {
            if (entry.Level != level) {
                continue;
            }
            std::string text = entry.Message;
            if (entry.Exception) {
                try {
                    // The text of a stored exception can be read only by throwing it again. Types
                    // not derived from std::exception are not caught here.
                    std::rethrow_exception(entry.Exception);
                } catch (const std::exception& error) {
                    text += error.what();
                }
            }
            if (text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declared before the fakes, which hold a reference to it: it is built before them and
    // destroyed after them.
    Journal journal;
    std::shared_ptr<FakeScene> scene = std::make_shared<FakeScene>(journal);
    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>(journal);
    std::shared_ptr<FakeFarms> farms = std::make_shared<FakeFarms>(journal);
    std::shared_ptr<FakeApp> app = std::make_shared<FakeApp>(journal);
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<GameManager> manager;
    // Has to remain the last member, so that the handler is gone before anything it uses.
    EventSubscription switched;
};

// One row of the transition table. The switches run after the first entry into the farm, and both
// modes are compared once they are done.
struct TransitionCase {
    const char* name;
    // The switches after the first entry (StartGameManager).
    std::function<void(GameManager&)> switches;
    std::vector<std::string> expected;  // in this order, among the calls of the last switch
    std::vector<std::string> forbidden; // none of these among the calls after the first entry
    GameMode current;
    GameMode previous;
};

class GameModeTransitionTest : public GameManagerTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(GameModeTransitionTest, FollowsTheTransitionTable) {
    const auto& param = GetParam();
    manager->StartGameManager();
    // Modes appear as numbers in the journal: 0 is None, 1 is Vistara, 2 is Word and 16 is
    // SeasonRoom. The first entry is thus 0->1, and it must not reload the farm.
    EXPECT_THAT(journal.calls, Contains("switched 0->1"));
    EXPECT_THAT(journal.calls, Not(Contains("farms.switch")));
    const std::size_t afterStart = journal.calls.size();
    param.switches(*manager);
    // Takes in the calls of all switches in the row, not just those of the last one.
    const auto calls = CallsAfter(afterStart);
    auto at = calls.begin();
    for (const auto& call : param.expected) {
        // Other calls may lie between the expected ones, but the order must hold. The search
        // resumes at the match itself, so two equal neighbours in the list would be met by one
        // call, while a repeat with another call in between needs a second occurrence.
        at = std::find(at, calls.end(), call);
        ASSERT_NE(at, calls.end()) << "missing or out of order: " << call << "\n" << ::testing::PrintToString(calls);
    }
    for (const auto& call : param.forbidden) {
        EXPECT_THAT(calls, Not(Contains(call)));
    }
    // Checked apart from the journal, because a saga start changes the modes without raising the
    // event.
    EXPECT_EQ(manager->CurrentGameMode(), param.current);
    EXPECT_EQ(manager->PreviousGameMode(), param.previous);
}

// A list that is not empty is what makes the room switch send "seasonal_room_opened"; the row
// without parameters forbids that event.
const std::vector<Analytics::AnalyticsParameter> RoomButton{{"source", std::string("button")}};

// After the mode, the arguments of GameModeTransition are force, event parameters, whether in-apps
// run, daily chase and saga. The level type shows in the interstitials entry: 0 for a plain level,
// 1 for the daily chase, 2 for a saga. Right after the start a second switch to the farm still
// reports 0->1, so its previous mode is None. An empty room id resolves to the fake's active room,
// "room_active".
INSTANTIATE_TEST_SUITE_P(
    Table, GameModeTransitionTest,
    ::testing::Values(
        TransitionCase{"VistaraAgainRightAfterStartReloadsWithNone",
                       [](GameManager& m) { m.GameModeTransition(GameMode::Vistara); },
                       {"vistara.hide", "screen.release", "popups.prepare 1", "unload", "vistara.show", "farms.switch",
                        "switched 0->1", "placement BackToLobby 0 auto_opened_btl", "msg BackToLobby",
                        "farm.returnToPlay", "tasks.indicator"},
                       {},
                       GameMode::Vistara,
                       GameMode::None},
        TransitionCase{"LevelAndBackGivesWord",
                       [](GameManager& m) {
                           // With the fake's interstitials finishing at once, the level is fully
                           // started when this returns, so the next switch does not meet a start
                           // in progress.
                           m.GameModeTransition(GameMode::Word);
                           // The placement carries the mode that was left, here 2, and follows the
                           // mode event.
                           m.GameModeTransition(GameMode::Vistara);
                       },
                       {"sound level_loading", "popups.prepare 2", "interstitials 0", "screen.load", "word.register",
                        "word.hints", "word.activate", "word.ui", "word.play", "word.hud", "switched 1->2",
                        "msg WordModeChanged", "screen.release", "farms.switch", "switched 2->1",
                        "placement BackToLobby 2 auto_opened_btl", "msg BackToLobby"},
                       {},
                       GameMode::Vistara,
                       GameMode::Word},
        TransitionCase{"RoomAndBackGivesSeasonRoom",
                       [](GameManager& m) {
                           // The room's load comes before the opened event, and the mode event
                           // comes after the farm is shown.
                           m.MoveToSeasonalRoom("room_7", true, RoomButton);
                           // Leaving a room clears it by loading an empty room id instead of
                           // switching the farm, which is why "farms.switch" is forbidden in this
                           // row.
                           m.GameModeTransition(GameMode::Vistara, true);
                       },
                       {"popups.prepare 16", "screen.release", "farms.room 'room_7'", "event seasonal_room_opened",
                        "placement EnteredSeasonal", "vistara.show", "switched 1->16", "farms.room ''",
                        "switched 16->1", "placement BackToLobby 16 auto_opened_btl", "msg BackToLobby"},
                       {"farms.switch"},
                       GameMode::Vistara,
                       GameMode::SeasonRoom},
        TransitionCase{"RoomWithoutParametersSendsNoOpenedEvent",
                       [](GameManager& m) { m.MoveToSeasonalRoom("", false, {}); },
                       {"farms.room 'room_active'", "placement EnteredSeasonal", "switched 1->16"},
                       {"event seasonal_room_opened"},
                       GameMode::SeasonRoom,
                       GameMode::Vistara},
        TransitionCase{"SagaRaisesNeitherEvent",
                       [](GameManager& m) { m.GameModeTransition(GameMode::Word, false, {}, true, false, true); },
                       {"interstitials 2", "word.saga 9", "word.hud"},
                       {"switched 1->2", "msg WordModeChanged", "word.play"},
                       GameMode::Word,
                       GameMode::Vistara},
        TransitionCase{"DailyChaseStartsItsLevelType",
                       [](GameManager& m) { m.GameModeTransition(GameMode::Word, false, {}, true, true); },
                       {"interstitials 1", "word.play", "switched 1->2"},
                       {},
                       GameMode::Word,
                       GameMode::Vistara},
        TransitionCase{"WordFromWordKeepsTheScreenAndThePreviousMode",
                       [](GameManager& m) {
                           m.GameModeTransition(GameMode::Word);
                           // Word to Word raises 1->2 again instead of 2->2: the previous mode
                           // stays Vistara. As the event is searched after the second "word.play",
                           // the one from the first start cannot satisfy the row.
                           m.GameModeTransition(GameMode::Word);
                       },
                       {"screen.load", "word.play", "screen.load", "word.play", "switched 1->2"},
                       {"screen.release"},
                       GameMode::Word,
                       GameMode::Vistara},
        TransitionCase{"ForcedWordOnlyHidesTheFarm",
                       [](GameManager& m) { m.GameModeTransition(GameMode::Word, true); },
                       {"vistara.hide", "banner"},
                       {"screen.load", "sound level_loading"},
                       GameMode::Word,
                       GameMode::Vistara},
        TransitionCase{"WithoutInAppsNoBackToLobbyPlacement",
                       [](GameManager& m) {
                           m.GameModeTransition(GameMode::Word);
                           // The false turns off the in-apps, which drops the placement only. The
                           // BackToLobby message is still sent.
                           m.GameModeTransition(GameMode::Vistara, false, {}, false);
                       },
                       {"farms.switch", "switched 2->1", "msg BackToLobby"},
                       {"placement BackToLobby 2 auto_opened_btl"},
                       GameMode::Vistara,
                       GameMode::Word}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, ASecondLevelStartIsRefusedWhileOneRuns) {
    manager->StartGameManager();
    // The first start now stops at the interstitials and remains in progress, which is the state
    // the second request has to meet.
    scene->holdInterstitials = true;
    manager->GameModeTransition(GameMode::Word);
    EXPECT_TRUE(manager->IsStartingLevel());
    manager->GameModeTransition(GameMode::Word);
    EXPECT_TRUE(Logged(Logging::LogLevel::Error, GameManager::StartInProgressError));
    // Completing the interstitials resumes the first start inside this call. The refused request
    // was not queued, so the screen loads exactly once.
    scene->interstitials.TrySetResult();
    EXPECT_EQ(std::count(journal.calls.begin(), journal.calls.end(), "screen.load"), 1);
    EXPECT_FALSE(manager->IsStartingLevel());
    EXPECT_TRUE(manager->WordGame() != nullptr);
}

TEST_F(GameManagerTest, AFailedScreenLoadReturnsToTheFarmAndTheNextPlayStartsALevel) {
    manager->StartGameManager();
    scene->failLoad = true;
    manager->GameModeTransition(GameMode::Word);
    EXPECT_FALSE(manager->IsStartingLevel());
    EXPECT_EQ(manager->CurrentGameMode(), GameMode::Vistara);
    EXPECT_TRUE(scene->vistaraActive);
    EXPECT_TRUE(Logged(Logging::LogLevel::Error, "no screen"));
    // The 2->1 shows that the mode had already become Word when the load failed, so the way back
    // is a real switch and not just a reset of the field.
    EXPECT_THAT(journal.calls, Contains("switched 2->1"));

    // The failed start must leave nothing behind that makes the manager refuse this one.
    scene->failLoad = false;
    manager->GameModeTransition(GameMode::Word);
    EXPECT_THAT(journal.calls, Contains("word.play"));
    EXPECT_EQ(manager->CurrentGameMode(), GameMode::Word);
}

// A start that fails before its screen could load (the interstitials, the screen's backgrounds) shows the farm
// again as a failed screen load does, and the next Play starts a level.
TEST_F(GameManagerTest, AStartFailingBeforeItsScreenReturnsToTheFarm) {
    manager->StartGameManager();
    for (const bool interstitials : {true, false}) {
        SCOPED_TRACE(interstitials ? "interstitials" : "backgrounds");
        scene->failInterstitials = interstitials;
        scene->throwOnLoad = !interstitials;
        // Emptied for each round, so "word.play" below cannot come from the round before. The log
        // is not emptied, but the two rounds look for different texts.
        journal.calls.clear();
        manager->GameModeTransition(GameMode::Word);
        EXPECT_FALSE(manager->IsStartingLevel());
        EXPECT_EQ(manager->CurrentGameMode(), GameMode::Vistara);
        EXPECT_TRUE(scene->vistaraActive);
        EXPECT_TRUE(Logged(Logging::LogLevel::Error, interstitials ? "no interstitial" : "no backgrounds"));

        // Both switches are cleared so that the second start in this round can succeed.
        scene->failInterstitials = scene->throwOnLoad = false;
        manager->GameModeTransition(GameMode::Word);
        EXPECT_EQ(manager->CurrentGameMode(), GameMode::Word);
        EXPECT_THAT(journal.calls, Contains("word.play"));
        // Back to the farm, so that the second round begins from the same mode as the first.
        manager->GameModeTransition(GameMode::Vistara);
    }
}

TEST_F(GameManagerTest, FailuresOfTheLoadsAreLoggedAndTheModeStays) {
    manager->StartGameManager();
    // Set after the start, so only the next farm load fails.
    farms->farmError = std::make_exception_ptr(Tillora::LoadFarmException("farm files missing"));
    manager->GameModeTransition(GameMode::Vistara);
    EXPECT_TRUE(Logged(Logging::LogLevel::Error, "farm files missing"));
    // The whole journal is searched, so this also shows that the first entry sends no BackToLobby
    // message.
    EXPECT_THAT(journal.calls, Not(Contains("msg BackToLobby")));
    farms->roomLoads = false;
    // The parameters would normally produce the opened event, so its absence is due to the failed
    // load. The mode is SeasonRoom all the same.
    manager->MoveToSeasonalRoom("room_7", false, RoomButton);
    EXPECT_THAT(journal.calls, Not(Contains("event seasonal_room_opened")));
    EXPECT_EQ(manager->CurrentGameMode(), GameMode::SeasonRoom);
}

TEST_F(GameManagerTest, PlayWordGameSendsLevelRestartedFromALevel) {
    manager->StartGameManager();
    manager->PlayWordGame();
    // The first play comes from the farm and is a plain start; only the second, made from within a
    // level, counts as a restart.
    EXPECT_TRUE(app->events.empty());
    manager->PlayWordGame();
    ASSERT_EQ(app->events.size(), 1u);
    EXPECT_EQ(app->events[0].name, "level_restarted");
    // The names, the value types and the order of the parameters are all part of the comparison.
    const std::vector<Analytics::AnalyticsParameter> expected{{"level_config_id", std::int64_t{77}},
                                                              {"level_id", std::string("L12")},
                                                              {"game_funnel_id", std::string("funnel-1")}};
    EXPECT_EQ(app->events[0].parameters, expected);
}

TEST_F(GameManagerTest, SwitchToSeasonalRoomAsyncRaisesOnceLoaded) {
    manager->StartGameManager();
    auto switching = manager->SwitchToSeasonalRoomAsync("room_3", true);
    // The fake room loads at once, so the task is already complete when it is returned.
    EXPECT_TRUE(switching.IsCompleted());
    EXPECT_THAT(journal.calls, Contains("farms.room 'room_3'"));
    // Unlike MoveToSeasonalRoom, which reports 1->16 in the table above, this way does not record
    // the farm as the previous mode, so None from the first entry remains.
    EXPECT_THAT(journal.calls, Contains("switched 0->16"));
    EXPECT_EQ(manager->PreviousGameMode(), GameMode::None);
    const std::size_t before = journal.calls.size();
    auto again = manager->SwitchToSeasonalRoomAsync("room_3", true);
    // Asking for the room that is already shown adds nothing to the journal: no load, no event, no
    // placement.
    EXPECT_EQ(journal.calls.size(), before);
}

struct BottomBarCase {
    bool tutorialRequired;
    std::int32_t lastWonLevel;
    std::int32_t completedTasks;
    bool shown;
};

class AppLoadedTest : public GameManagerTest, public ::testing::WithParamInterface<BottomBarCase> {};

// Runs without StartGameManager, so the journal holds only the calls of AppLoaded. The whole list
// is compared, which fixes the order and fails on an extra call.
TEST_P(AppLoadedTest, GrantsLivesRunsThePlacementAndSetsTheBottomBar) {
    app->taskTutorialRequired = GetParam().tutorialRequired;
    app->lastWonLevel = GetParam().lastWonLevel;
    app->completedTasks = GetParam().completedTasks;
    manager->AppLoaded();
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"analytics.playerData", "lives.unlimited", "msg Login",
                                                       "placement AppLoaded auto_opened_upload",
                                                       GetParam().shown ? "bottombar.show" : "bottombar.hide"}));
}

// With the tutorial required, level 4 and no finished task keep the bar hidden, while level 5 or a
// single finished task shows it. Without the requirement the bar is shown even at zero.
INSTANTIATE_TEST_SUITE_P(BottomBar, AppLoadedTest,
                         ::testing::Values(BottomBarCase{true, 0, 0, false}, BottomBarCase{true, 4, 0, false},
                                           BottomBarCase{true, 5, 0, true}, BottomBarCase{true, 0, 1, true},
                                           BottomBarCase{false, 0, 0, true}));

TEST_F(GameManagerTest, FirstEntryPreparesAFirstRun) {
    struct Case {
        bool firstRun;
        const char* group;
        std::vector<std::string> expected;
    };
    // A first run deletes the save and sets the next button by group, A with it and B without. A
    // later run does neither.
    for (const Case& c :
         {Case{true, "A", {"switched 0->1", "nextButton yes", "save.delete", "firstRun.started", "novel"}},
          Case{true, "B", {"switched 0->1", "nextButton no", "save.delete", "firstRun.started", "novel"}},
          Case{false, "A", {"switched 0->1", "novel"}}}) {
        journal.calls.clear();
        app->firstRun = c.firstRun;
        app->group = c.group;
        // Lets the same manager treat the next StartGameManager as a first entry again, so one
        // test can go through all the cases.
        manager->Reinit();
        manager->StartGameManager();
        std::vector<std::string> seen;
        for (const auto& call : journal.calls) {
            // Keeps the expected calls and also any next button or save entry. In the third case,
            // where neither is expected, such a call would turn up in the list and fail the
            // comparison.
            if (std::find(c.expected.begin(), c.expected.end(), call) != c.expected.end() ||
                call.rfind("nextButton", 0) == 0 || call == "save.delete") {
                seen.push_back(call);
            }
        }
        EXPECT_EQ(seen, c.expected) << c.group << c.firstRun;
    }
}

// The two level flags matter only outside the farm; rows with inFarm set leave them false and they
// are not applied.
struct BackKeyCase {
    const char* name;
    bool inFarm;
    bool popupOpen;
    bool firstLevel;
    bool levelInProgress;
    std::vector<std::string> expected;
};

class BackKeyTest : public GameManagerTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, OpensOrClosesThePopupOfTheMode) {
    const auto& c = GetParam();
    manager->StartGameManager();
    if (!c.inFarm) {
        manager->GameModeTransition(GameMode::Word);
        // Set after the switch, because the level state belongs to the word game that the manager
        // now uses.
        scene->wordGame->firstLevel = c.firstLevel;
        scene->wordGame->inProgress = c.levelInProgress;
    }
    // Set last, so that the switches above cannot affect it before the key is pressed.
    popups->activePopup = c.popupOpen;
    const std::size_t before = journal.calls.size();
    manager->OnBackKey();
    // An exact comparison, so an empty list means that the key caused no recorded call at all.
    EXPECT_EQ(CallsAfter(before), c.expected);
}

// An open popup wins in both modes and is closed. With none open, the farm opens popup 34 and a
// running level popup 43. The first level ignores the key even while in progress, and so does the
// time between levels.
INSTANTIATE_TEST_SUITE_P(Table, BackKeyTest,
                         ::testing::Values(BackKeyCase{"FarmOpensExit", true, false, false, false, {"popup.open 34"}},
                                           BackKeyCase{"FarmClosesTopmost", true, true, false, false, {"popup.close"}},
                                           BackKeyCase{
                                               "LevelOpensSettings", false, false, false, true, {"popup.open 43"}},
                                           BackKeyCase{"LevelClosesTopmost", false, true, false, true, {"popup.close"}},
                                           BackKeyCase{"FirstLevelDoesNothing", false, false, true, true, {}},
                                           BackKeyCase{"BetweenLevelsDoesNothing", false, false, false, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, TheLevelFlowAndTheAudioReachItThroughTheirInterfaces) {
    manager->StartGameManager();
    // The manager is used through three different interfaces that share the name IGameManager, one
    // each for the level flow, the audio and the popups.
    Tillora::IGameManager& levelFlow = *manager;
    // Gives the manager the same switch as the saga row of the table, only with named fields
    // instead of positional arguments.
    levelFlow.SwitchGameMode(
        GameMode::Word,
        Tillora::GameModeSwitch{.force = false, .runInApps = true, .isDailyChase = false, .isSaga = true});
    EXPECT_TRUE(levelFlow.IsSagaActive());
    EXPECT_THAT(journal.calls, Contains("word.saga 9"));
    // Without backgrounds nothing is prepared and there is no picture.
    EXPECT_TRUE(levelFlow.ChangeBackgroundsAsync({}).IsCompletedSuccessfully());
    EXPECT_EQ(manager->WordGameBackground(), nullptr);

    const Audio::IGameManager& audio = *manager;
    EXPECT_EQ(audio.CurrentGameMode(), GameMode::Word);
    // The previous mode is kept up to date here although a saga start raises no mode event, so the
    // audio can rely on reading it.
    EXPECT_EQ(audio.PreviousGameMode(), GameMode::Vistara);
    Popups::IGameManager& popupsView = *manager;
    popupsView.StopLoadingCircle();
    EXPECT_EQ(journal.calls.back(), "circle off");
    EXPECT_EQ(manager->LivesLogic(), nullptr);
}

TEST_F(GameManagerTest, LinksLoadingCircleAndPrivacy) {
    manager->OpenPrivacyPolicy();
    manager->OpenToS();
    manager->StartLoadingCircle();
    manager->StopLoadingCircle();
    manager->AcceptPrivacyPolicy();
    manager->PrepareGameForPVPInvitation();
    // None of these calls needs StartGameManager first. The two links join the webHost setting
    // with a fixed path, and since the full journal is compared, both the order of the calls and
    // the lack of others are checked.
    EXPECT_EQ(journal.calls,
              (std::vector<std::string>{"browser https://site.test/privacy-policy/",
                                        "browser https://site.test/terms-of-service/", "circle on", "circle off",
                                        "tos 1", "event GDPR_accepted", "farm.tutorialCheck", "farm.endscript",
                                        "choices.cancel", "rechoice.cancel", "popups.closeall"}));
}

} // namespace
} // namespace Corvella::App::Modes
