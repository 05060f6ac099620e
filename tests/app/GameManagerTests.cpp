// The game manager's switch between the start screen and a level, over fake screens: the level start's order,
// its guard against a second start, and the way back.

#include "app/GameManager.h"
#include "features/framework/product/FlowMessages.h"
#include "player/tools/ProductMessages.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

using ::testing::ElementsAre;

// Every call into the screens and the loaded level screen, in order, as one journal.
struct Journal {
    std::vector<std::string> calls;
};

// Writes into the journal it is given, the same one FakeScreens writes to, so calls on the
// manager's screens and calls on the loaded level come out in a single order that ElementsAre can
// check.
class FakeLevelScreen final : public ILoadedWordGameScreen {
public:
    explicit FakeLevelScreen(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void RegisterControllers() override { journal_->calls.push_back("register controllers"); }
    void Activate() override { journal_->calls.push_back("activate"); }
    void InitializeUIController() override { journal_->calls.push_back("init ui controller"); }
    void StartSagaLevel(std::int32_t level) override {
        journal_->calls.push_back("start saga " + std::to_string(level));
    }
    bool OnMainScreenPlayClicked() override {
        journal_->calls.push_back("play clicked");
        return livesAllowPlay;
    }
    void ShowHud() override { journal_->calls.push_back("show hud"); }

    bool livesAllowPlay = true;

private:
    std::shared_ptr<Journal> journal_;
};

// The enum arguments are written as their numbers, so expectations read as numbers too:
// GameMode::Vistara is 1, Word is 2 and SeasonRoom is 16, with 0 for a manager that has not
// switched yet; level types are 0 for a plain level, 1 for the daily chase and 2 for a saga.
class FakeScreens final : public IGameModeScreens {
public:
    void PlayLevelLoadingSound() override { journal->calls.push_back("sound level_loading"); }
    void PreparePopupsForMode(GameMode mode) override {
        journal->calls.push_back("prepare popups " + std::to_string(static_cast<int>(mode)));
    }
    void ShowVistara() override { journal->calls.push_back("show start screen"); }
    void HideVistara() override { journal->calls.push_back("hide start screen"); }
    // The returned task ends when the test completes the interstitial source. Left open, it holds
    // the level start at this step; completed beforehand, it lets the whole start run inside the
    // GameModeTransition call.
    Task<> ShowPreLevelInterstitialsAsync(Tillora::LevelType levelType) override {
        journal->calls.push_back("interstitial " + std::to_string(static_cast<int>(levelType)));
        return interstitial.Task();
    }
    std::shared_ptr<ILoadedWordGameScreen> LoadWordGameScreen() override {
        journal->calls.push_back("load screen");
        // The journal entry is written before the throw and the count is raised after it, so a
        // failed load shows up as "load screen" but does not count in loads.
        if (failLoad) {
            throw InvalidDataException("The layout is damaged.");
        }
        ++loads;
        return screen;
    }
    void ReleaseWordGameScreen() override { journal->calls.push_back("release screen"); }
    std::int32_t SelectedSagaLevel() const override { return 7; }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // Takes the journal declared just above. Members are initialised in declaration order, so
    // moving this line before the journal would copy a pointer that has not been constructed yet.
    std::shared_ptr<FakeLevelScreen> screen = std::make_shared<FakeLevelScreen>(journal);
    TaskCompletionSource<> interstitial;
    bool failLoad = false;
    int loads = 0;
};

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        logs = recorder;
        manager = std::make_shared<GameManager>(screens, messenger, factory->CreateLogger("GameManager"));
        MessengerExtensions::Register<Tillora::WordModeChangedMessage>(
            *messenger, *this,
            [](GameManagerTest& test, Tillora::WordModeChangedMessage&) { ++test.wordModeMessages; });
        // The mode change event goes into the same journal as the screen calls, written as
        // "changed previous->new", so a test can pin where in the sequence it is raised.
        changed = manager->GameModeChanged().Subscribe([this](GameMode previous, GameMode mode) {
            screens->journal->calls.push_back("changed " + std::to_string(static_cast<int>(previous)) + "->" +
                                              std::to_string(static_cast<int>(mode)));
        });
    }
    ~GameManagerTest() override {
        // A level start still waiting for its interstitial ends with the test.
        screens->interstitial.TrySetCanceled();
        MessengerExtensions::UnregisterAll(*messenger, *this);
    }

    std::vector<std::string>& Calls() { return screens->journal->calls; }
    std::vector<std::string> Messages(Logging::LogLevel level) const {
        std::vector<std::string> found;
        for (const auto& entry : logs->Entries()) {
            if (entry.Level == level) {
                found.push_back(entry.Message);
            }
        }
        return found;
    }

    std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>();
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<GameManager> manager;
    EventSubscription changed;
    int wordModeMessages = 0;
};

TEST_F(GameManagerTest, SwitchingToWordWaitsForTheInterstitialThenLoadsTheScreenAndStartsTheNextLevel) {
    // Starting from Vistara makes the previous mode 1 instead of the initial 0, which the "changed
    // 1->2" below relies on. The calls of this first switch are then cleared away.
    manager->GameModeTransition(GameMode::Vistara);
    Calls().clear();

    manager->GameModeTransition(GameMode::Word);
    EXPECT_THAT(Calls(), ElementsAre("hide start screen", "sound level_loading", "prepare popups 2", "interstitial 0"));
    EXPECT_TRUE(manager->IsStartingLevel());
    EXPECT_EQ(manager->WordGame(), nullptr) << "nothing is loaded before the interstitial has ended";
    EXPECT_EQ(wordModeMessages, 0);

    // The rest of the start runs inside this call: there is no pump or wait before the next
    // expectation. The journal was not cleared, so the list repeats the four earlier entries and
    // goes on with the load.
    screens->interstitial.TrySetResult();
    EXPECT_THAT(Calls(), ElementsAre("hide start screen", "sound level_loading", "prepare popups 2", "interstitial 0",
                                     "load screen", "register controllers", "activate", "init ui controller",
                                     "play clicked", "show hud", "changed 1->2"));
    EXPECT_FALSE(manager->IsStartingLevel());
    EXPECT_EQ(manager->WordGame(), screens->screen);
    EXPECT_EQ(manager->CurrentGameMode(), GameMode::Word);
    EXPECT_EQ(manager->PreviousGameMode(), GameMode::Vistara);
    EXPECT_EQ(wordModeMessages, 1);
}

TEST_F(GameManagerTest, ASecondSwitchToWordWhileALevelStartRunsIsRefusedAndLogged) {
    manager->GameModeTransition(GameMode::Vistara);
    manager->GameModeTransition(GameMode::Word);
    manager->GameModeTransition(GameMode::Word);
    EXPECT_THAT(Messages(Logging::LogLevel::Error), ElementsAre(GameManager::StartInProgressError));

    screens->interstitial.TrySetResult();
    EXPECT_EQ(screens->loads, 1) << "only one level screen is loaded";
    EXPECT_EQ(wordModeMessages, 1);
    EXPECT_EQ(manager->PreviousGameMode(), GameMode::Vistara) << "the refused switch recorded nothing";

    // Once the start has ended the next one is accepted.
    screens->interstitial = TaskCompletionSource<>();
    screens->interstitial.TrySetResult();
    manager->GameModeTransition(GameMode::Word);
    EXPECT_EQ(screens->loads, 2);
}

TEST_F(GameManagerTest, WhenLivesForbidPlayTheHudStaysHidden) {
    screens->screen->livesAllowPlay = false;
    screens->interstitial.TrySetResult();
    manager->GameModeTransition(GameMode::Word);
    EXPECT_THAT(Calls(), ::testing::Contains("play clicked"));
    EXPECT_THAT(Calls(), ::testing::Not(::testing::Contains("show hud")));
    EXPECT_EQ(wordModeMessages, 1) << "the mode has switched all the same";
}

TEST_F(GameManagerTest, ASagaSwitchStartsTheSelectedSagaLevelWithTheHudAndSkipsTheLivesCheck) {
    screens->interstitial.TrySetResult();
    // The last two arguments are the daily chase and saga flags, in that order; the daily chase
    // test below sets the other one.
    manager->GameModeTransition(GameMode::Word, false, nullptr, true, false, true);
    // "start saga 7" takes the place of "play clicked", so lives are not asked and the HUD is
    // shown without that answer. The event starts from 0 because no earlier switch set a mode.
    EXPECT_THAT(Calls(), ElementsAre("hide start screen", "sound level_loading", "prepare popups 2", "interstitial 2",
                                     "load screen", "register controllers", "activate", "init ui controller",
                                     "start saga 7", "show hud", "changed 0->2"));
    EXPECT_TRUE(manager->IsSagaActive());
    EXPECT_FALSE(manager->IsDailyChaseActive());
}

TEST_F(GameManagerTest, ADailyChaseSwitchAsksForTheDailyChaseInterstitial) {
    // The interstitial stays open here, so the flag checked below is set before any level has
    // loaded; the fixture's destructor cancels the waiting start.
    manager->GameModeTransition(GameMode::Word, false, nullptr, true, true, false);
    EXPECT_THAT(Calls(), ::testing::Contains("interstitial 1"));
    EXPECT_TRUE(manager->IsDailyChaseActive());
}

TEST_F(GameManagerTest, SwitchingBackToVistaraReleasesTheLevelScreenAndShowsTheStartScreen) {
    screens->interstitial.TrySetResult();
    manager->GameModeTransition(GameMode::Vistara);
    manager->GameModeTransition(GameMode::Word);
    Calls().clear();

    manager->GameModeTransition(GameMode::Vistara);
    EXPECT_THAT(Calls(), ElementsAre("release screen", "show start screen", "changed 2->1"));
    EXPECT_EQ(manager->WordGame(), nullptr);
    EXPECT_EQ(manager->CurrentGameMode(), GameMode::Vistara);
    EXPECT_EQ(manager->PreviousGameMode(), GameMode::Word);
}

TEST_F(GameManagerTest, AForcedSwitchToWordStartsNoLevel) {
    // The second argument forces the switch. The mode changes and the event is raised at once, but
    // sound, popups, interstitial and load are left out.
    manager->GameModeTransition(GameMode::Word, true);
    EXPECT_THAT(Calls(), ElementsAre("hide start screen", "changed 0->2"));
    EXPECT_FALSE(manager->IsStartingLevel());
}

TEST_F(GameManagerTest, AScreenThatFailsToLoadIsLoggedAndTheStartScreenComesBack) {
    screens->failLoad = true;
    screens->interstitial.TrySetResult();
    manager->GameModeTransition(GameMode::Vistara);
    manager->GameModeTransition(GameMode::Word);

    EXPECT_FALSE(manager->IsStartingLevel()) << "a failed start leaves the guard cleared";
    EXPECT_EQ(manager->CurrentGameMode(), GameMode::Vistara);
    // The last event runs from 2 to 1: the mode had already become Word when the load failed, and
    // the manager came back by a further mode change. The word mode message belongs to a start
    // that gets past the load, so it was not sent.
    EXPECT_EQ(Calls().back(), "changed 2->1");
    EXPECT_EQ(wordModeMessages, 0);
    EXPECT_THAT(Messages(Logging::LogLevel::Error),
                ElementsAre("Unable to load the level screen. Exiting to Vistara."));

    // The interstitial source is still completed, so a retry needs just a load that works; it
    // would be refused if the failed start had left the guard set.
    screens->failLoad = false;
    manager->GameModeTransition(GameMode::Word);
    EXPECT_EQ(manager->WordGame(), screens->screen);
}

// The room leg over a room entry the test completes.
class SeasonRoomLegTest : public GameManagerTest {
protected:
    // Each function of the leg writes to the shared journal or answers from this fixture's
    // members, and they capture this, so the manager must not call them once the fixture is gone.
    SeasonRoomLegTest() {
        MessengerExtensions::Register<Tillora::BackToSeasonRoomMessage>(
            *messenger, *this, [](SeasonRoomLegTest& test, Tillora::BackToSeasonRoomMessage& message) {
                test.Calls().push_back(message.ToString());
            });
        SeasonRoomLeg leg;
        leg.EnterRoomAsync = [this](const std::string& farmId) {
            Calls().push_back("enter " + farmId);
            return entered.Task();
        };
        leg.ReturnFromRoom = [this] { Calls().push_back("back to the held farm"); };
        leg.ActiveRoomFarm = [this] { return activeRoom; };
        leg.InvokePlacement = [this](const std::string& placement) { Calls().push_back("placement " + placement); };
        leg.LogEvent = [this](const std::string& name, const std::vector<Analytics::AnalyticsParameter>& parameters) {
            Calls().push_back("event " + name + " " + std::to_string(parameters.size()));
        };
        leg.ForceEnableTaskIcons = [this] { Calls().push_back("task icons"); };
        manager->SetSeasonRoomLeg(std::move(leg));
        manager->GameModeTransition(GameMode::Vistara);
        Calls().clear();
    }
    // Runs before the base destructor, so a room entry that is still waiting ends while entered,
    // activeRoom and the leg's captured this are still valid.
    ~SeasonRoomLegTest() override {
        entered.TrySetCanceled();
        MessengerExtensions::UnregisterAll(*messenger, *this);
    }

    TaskCompletionSource<bool> entered;
    std::string activeRoom = "ActiveRoom";
};

TEST_F(SeasonRoomLegTest, MovingToARoomShowsItAndOnceItIsShownLogsTheOpeningAndRaisesEnteredSeasonal) {
    const std::vector<Analytics::AnalyticsParameter> parameters{
        Analytics::AnalyticsParameter{"trigger", std::string("icon_button")},
        Analytics::AnalyticsParameter{"seasonal_name", std::string("SpringGarden")}};
    manager->MoveToSeasonalRoom("SpringGarden", true, &parameters);
    // The entry is asked for before the start screen is shown, but the manager does not wait for
    // it: the message and the mode change come while entered is still open. The opening event and
    // the placement are held back until it ends.
    EXPECT_THAT(Calls(), ElementsAre("prepare popups 16", "release screen", "enter SpringGarden", "show start screen",
                                     "BackToSeasonRoomMessage(RunInApps=True)", "changed 1->16"));
    EXPECT_EQ(manager->CurrentGameMode(), GameMode::SeasonRoom);
    EXPECT_TRUE(manager->IsNeedToOpenFarmNavigation());
    Calls().clear();

    entered.TrySetResult(true);
    EXPECT_THAT(Calls(), ElementsAre("event seasonal_room_opened 2", "placement EnteredSeasonal"));
}

TEST_F(SeasonRoomLegTest, WithoutParametersOrARememberedRoomTheActiveRoomOpensWithoutTheEvent) {
    // Unlike a forced switch to Word, a forced switch to the room still runs its steps. No room
    // name and no parameters are given, so ActiveRoom is entered and the opening event is left
    // out.
    manager->GameModeTransition(GameMode::SeasonRoom, true);
    entered.TrySetResult(true);
    EXPECT_THAT(Calls(),
                ElementsAre("prepare popups 16", "release screen", "enter ActiveRoom", "show start screen",
                            "BackToSeasonRoomMessage(RunInApps=True)", "changed 1->16", "placement EnteredSeasonal"));
    EXPECT_FALSE(manager->IsNeedToOpenFarmNavigation());
}

TEST_F(SeasonRoomLegTest, ARoomThatFailsToShowRaisesNothing) {
    manager->MoveToSeasonalRoom("SpringGarden", false, nullptr);
    Calls().clear();
    // No parameters were passed, so the opening event would be missing in either case; what the
    // false result holds back is the EnteredSeasonal placement, which a true result raises even
    // without parameters.
    entered.TrySetResult(false);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SeasonRoomLegTest, WithoutARoomToEnterNothingLoadsAndItIsLogged) {
    activeRoom.clear();
    // The fourth argument turns the in-app messages off, which drops the BackToSeasonRoomMessage.
    // The mode still becomes SeasonRoom although no room was entered.
    manager->GameModeTransition(GameMode::SeasonRoom, true, nullptr, false);
    EXPECT_THAT(Calls(), ElementsAre("prepare popups 16", "release screen", "show start screen", "changed 1->16"))
        << "no message without in-app messages, no entry without a room";
    EXPECT_THAT(Messages(Logging::LogLevel::Warning), ElementsAre("No seasonal room to enter"));
}

TEST_F(SeasonRoomLegTest, LeavingTheRoomGoesBackToTheHeldFarmOnlyWhenComingFromTheRoom) {
    manager->MoveToSeasonalRoom("SpringGarden", false, nullptr);
    entered.TrySetResult(true);
    manager->PrepareGameForPVPInvitation();
    Calls().clear();
    manager->GameModeTransition(GameMode::Vistara, true, nullptr, false);
    EXPECT_THAT(Calls(), ElementsAre("release screen", "back to the held farm", "show start screen", "changed 16->1"));
    Calls().clear();
    // The manager is already in Vistara now. The switch is not skipped: it raises "changed 1->1",
    // but the return to the held farm is missing because the mode being left is not the room.
    manager->GameModeTransition(GameMode::Vistara);
    EXPECT_THAT(Calls(), ElementsAre("release screen", "show start screen", "changed 1->1"));
    manager->PrepareGameForPVPInvitation();
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "task icons"), 0) << "only in a room";
}

TEST(GameManager, RequiresItsServices) {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    auto messenger = std::make_shared<StrongReferenceMessenger>();
    // Each call passes one null and valid values for the rest, so the exception can come from that
    // argument alone.
    EXPECT_THROW(GameManager(nullptr, messenger, factory->CreateLogger("G")), ArgumentNullException);
    EXPECT_THROW(GameManager(std::make_shared<FakeScreens>(), nullptr, factory->CreateLogger("G")),
                 ArgumentNullException);
}

} // namespace
} // namespace Corvella::App
