// What the game answers the game manager about its player, over the game booted in process on a fresh data
// folder: whether the farm's "Tasks" tutorial is still due, the last level won and the farm tasks completed,
// and the lobby's bottom bar the manager sets from them once the application has loaded; the terms version the
// privacy acceptance records (it reaches the save and never falls); the next-level button of a first run,
// which only difficulty group "A" gets, and the first run's deletion of the save (a damaged one set aside); the
// user properties AppLoaded sends, only those that changed; the merge question a sign-in queues. Without the game every
// answer is the empty one.

#include "RecordedGameSteps.h"
#include "SessionScreens.h"

#include "app/GameModes.h"
#include "app/GameReactions.h"
#include "app/PlayGame.h"
#include "app/root/AM.h"
#include "app/root/AMSignInReaction.h"

#include "account/MergeAccountsAction.h"
#include "backend/cloud/SignInCompletedEventArgs.h"
#include "placements/PlacementCollection.h"
#include "ui/popups/actions/PopupAction.h"

#include "player/profile/Player.h"
#include "tasks/lobby/UIVistaraHUD.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/compose/IGameFarmTasks.h"

namespace Corvella::App {
namespace {

namespace fs = std::filesystem;

// One start of the game on a data folder of its own, up until its start-up has ended.
class ModeAnswersGameTest : public ::testing::Test {
protected:
    // The process id and the test name keep runs side by side from sharing a save, and the folder
    // is emptied first because several tests rely on a fresh folder being a first run. The state
    // comes before the steps and the boot, which are both built on it, and the shipped path is
    // filled in before the boot starts the game.
    ModeAnswersGameTest()
        : folder_(fs::temp_directory_path() / ("tillora_mode_answers_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder_);
        state_ = std::make_shared<PlayState>();
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
        steps_ = std::make_shared<Testing::RecordedGameSteps>(state_);
        boot_ = std::make_unique<Testing::RecordedGameBoot>(folder_, steps_, state_);
    }
    // The boot is destroyed before its folder goes, so nothing the game writes on the way out can
    // bring the folder back. The error code overload keeps a failed removal from throwing out of
    // the destructor.
    ~ModeAnswersGameTest() override {
        boot_.reset();
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    // Fatal assertions need a void function, so the start is checked here and not in the
    // constructor. A failure skips the test body, which is what lets Game() and Profile()
    // dereference their pointers without checks.
    void SetUp() override {
        ASSERT_TRUE(state_->InitializationEnded && AM::Instance() != nullptr) << "the game did not start";
        ASSERT_NE(Game(), nullptr);
        ASSERT_NE(Game()->Data()->Profile(), nullptr);
        ASSERT_NE(Game()->ManagerSide()->Manager(), nullptr);
    }

    const std::shared_ptr<PlayGame>& Game() const { return steps_->Steps()->Game(); }
    Tillora::Player& Profile() const { return *Game()->Data()->Profile(); }
    fs::path SaveFile() const { return folder_ / "data" / "save.json"; }

    fs::path folder_;
    std::shared_ptr<PlayState> state_;
    std::shared_ptr<Testing::RecordedGameSteps> steps_;
    std::unique_ptr<Testing::RecordedGameBoot> boot_;
};

struct ModeAnswersPlayerCase {
    const char* name;
    bool tasksTutorialWatched;
    std::int32_t lastWonLevel;
    std::int32_t completedTasks;
    bool tutorialRequired;
    bool barShown;
};

TEST_F(ModeAnswersGameTest, TheAnswersFollowThePlayerAndSetTheLobbyBottomBarWhenTheApplicationHasLoaded) {
    Tillora::UIVistaraHUD* hud = AM::UIVistaraHUD();
    ASSERT_NE(hud, nullptr) << "the lobby HUD is registered with the root";
    ASSERT_NE(FoundFarmTasks(), nullptr);
    const GameModes modes(Game());
    const char* tasks = "Tasks";
    ASSERT_FALSE(Profile().DidUserWatchTutorial(tasks)) << "a new player has not seen the task tutorial";

    // Each row sets the whole state, so rows do not lean on each other.
    for (const ModeAnswersPlayerCase& c : {
             // Levels 4 and 5 sit on both sides of the limit: with level 4 won the bar stays
             // hidden, with level 5 it shows. One completed task or the watched tutorial shows it
             // as well, even at level 0, while tutorialRequired follows the watched flag alone.
             ModeAnswersPlayerCase{"a new player", false, 0, 0, true, false},
             ModeAnswersPlayerCase{"level 4 won", false, 4, 0, true, false},
             ModeAnswersPlayerCase{"level 5 won", false, 5, 0, true, true},
             ModeAnswersPlayerCase{"one task completed", false, 0, 1, true, true},
             ModeAnswersPlayerCase{"three tasks completed after level 2", false, 2, 3, true, true},
             ModeAnswersPlayerCase{"the task tutorial watched", true, 0, 0, false, true},
             ModeAnswersPlayerCase{"back to a new player's progress", false, 0, 0, true, false},
         }) {
        SCOPED_TRACE(c.name);
        if (c.tasksTutorialWatched) {
            Profile().SetUserWatchedTutorial(tasks);
        } else {
            // Needed by the last row, which follows the one that watched the tutorial: without the
            // removal it would still count as watched.
            Profile().Record().Tutorials().Remove(tasks);
        }
        Profile().SetLastLevelWon(c.lastWonLevel);
        Profile().SetVarIntSafe("tasks", c.completedTasks);

        EXPECT_EQ(modes.IsTaskTutorialRequired(), c.tutorialRequired);
        EXPECT_EQ(modes.LastWonLevel(), c.lastWonLevel);
        EXPECT_EQ(modes.CompletedTaskCount(), c.completedTasks);

        // The bar starts the other way, so only the manager's rule can put it where it ends.
        hud->ShowBottomBar(!c.barShown);
        Game()->ManagerSide()->Manager()->AppLoaded();
        EXPECT_EQ(hud->BottomBarVisible(), c.barShown);
    }
}

TEST_F(ModeAnswersGameTest, TheTermsVersionOnlyRisesAndTheAcceptanceReachesTheSave) {
    GameModes modes(Game());
    ASSERT_FALSE(Profile().WasToSVersionAccepted(1)) << "a new player has accepted no terms";

    struct Step {
        std::int32_t accepted;
        std::int32_t highest;
    };
    // Asking for the highest version and the one after it pins the recorded number exactly. After
    // 2, accepting 1 or 0 must still give yes for 2 and no for 3; accepting 3 then moves it up.
    for (const Step& step : {Step{2, 2}, Step{1, 2}, Step{0, 2}, Step{3, 3}}) {
        SCOPED_TRACE(step.accepted);
        modes.AcceptToSVersion(step.accepted);
        EXPECT_TRUE(Profile().WasToSVersionAccepted(step.highest));
        EXPECT_FALSE(Profile().WasToSVersionAccepted(step.highest + 1));
    }
    Game()->Data()->SaveNow();
    const Json::JsonValue save = Testing::ReadSave(SaveFile());
    ASSERT_TRUE(save.is_object() && save.contains("player")) << SaveFile();
    // A missing key reads as -1, which no step accepts, so the comparison also fails when the
    // version was never written.
    EXPECT_EQ(save.at("player").value("accepted_tos_ver", -1), 3) << save.at("player").dump();
}

TEST_F(ModeAnswersGameTest, ThePrivacyAcceptanceOfTheManagerRecordsTermsVersionOne) {
    Game()->ManagerSide()->Manager()->AcceptPrivacyPolicy();
    EXPECT_TRUE(Profile().WasToSVersionAccepted(1));
    EXPECT_FALSE(Profile().WasToSVersionAccepted(2));
}

TEST_F(ModeAnswersGameTest, AFirstRunGivesTheNextLevelButtonToDifficultyGroupAOnly) {
    ASSERT_TRUE(Profile().FirstRun()) << "a fresh data folder is a first run";
    ASSERT_NE(Game()->Shell()->SwitchController(), nullptr) << "the first run is prepared only with the farm switch";
    struct GroupCase {
        const char* group;
        bool button;
    };
    // The lower-case "a" gets the button too, so the group's letter case must not decide.
    for (const GroupCase& c :
         {GroupCase{"A", true}, GroupCase{"B", false}, GroupCase{"C", false}, GroupCase{"a", true}}) {
        SCOPED_TRACE(c.group);
        ASSERT_TRUE(Profile().SetDiffGroup(c.group));
        // Starting from the opposite value means the expected one has to be set by the first run:
        // for "B" the button is on here and must be taken away, not merely left alone.
        Profile().SetHasNextLevelButton(!c.button);
        // The game is booted once for all rows, so each one goes through Reinit and
        // StartGameManager to make the manager's first entry again.
        Game()->ManagerSide()->Manager()->Reinit();
        Game()->ManagerSide()->Manager()->StartGameManager();
        EXPECT_EQ(Profile().HasNextLevelButton(), c.button);
    }
}

// What the root's analytics information reads of the player (its farm, task category, last task and pass).
TEST_F(ModeAnswersGameTest, ThePlayersAnalyticsDataIsTheProfilesAndNoneWithoutTheGame) {
    // Picks a group other than the present one, so a value that is merely left from the boot
    // cannot pass: "B" becomes "C", and any other group becomes "B".
    const std::string group = Profile().DiffGroup() == "B" ? "C" : "B";
    ASSERT_TRUE(Profile().SetDiffGroup(group));
    Profile().SetLastLevelWon(7);
    const Analytics::AnalyticsPlayerData data = AnalyticsPlayerDataOf(Game());
    EXPECT_EQ(data.DifficultyGroup, group);
    EXPECT_EQ(data.FarmName, Profile().CurrentFarm());
    EXPECT_EQ(data.Level, 7);
    EXPECT_FALSE(AnalyticsPlayerDataOf(std::weak_ptr<PlayGame>()).DifficultyGroup) << "without the game: none";
}

// Gives the cloud level of each queued merge question and passes over other actions, for which the
// pointer cast yields null. The size of the result therefore tells how many questions are waiting.
std::vector<std::int32_t> ModeAnswersQueuedMergeLevels(PlayGame& game) {
    std::vector<std::int32_t> levels;
    for (const auto& action : game.Data()->Placements()->DefaultQueue()->ToArray()) {
        if (const auto* merge = dynamic_cast<const Tillora::MergeAccountsAction*>(action.get())) {
            levels.push_back(merge->CloudLevel());
        }
    }
    return levels;
}

TEST_F(ModeAnswersGameTest, ASignInThatNeedsThePlayersDecisionQueuesTheMergeQuestionOnceInTheGame) {
    // The game's own sources are used except for the comparison, whose answer is set here so that
    // no real player data has to produce it. They are checked before the move into the reaction,
    // after which this variable must not be relied on.
    AMSignInSources sources = GameSignInSources(Game());
    ASSERT_TRUE(sources.CreateMergeAction && sources.MergeActionType);
    // The cloud copy is one the player must choose.
    sources.Compare = [](const Cloud::DatabaseUserDataDto&, Cloud::PlayerSignInMode, bool) {
        return Tillora::PlayerCompareResult::NeedUserDecision;
    };
    AMSignInReaction reaction(AM::Instance()->Logger(), std::move(sources));
    // The second sign-in finds the question of the first still queued. The list must then be {12},
    // not {9, 12}, while the same check on the first pass expects {9}.
    for (const std::int32_t cloudLevel : {9, 12}) {
        auto record = std::make_shared<Cloud::DatabaseUserDataDto>();
        record->level = cloudLevel;
        reaction.OnSignInCompleted(Cloud::SignInCompletedEventArgs(std::string("cloud-1"), std::move(record),
                                                                   Cloud::PlayerSignInMode::Google, false));
        EXPECT_EQ(ModeAnswersQueuedMergeLevels(*Game()), std::vector<std::int32_t>{cloudLevel})
            << "a later answer replaces the queued question";
    }
}

TEST_F(ModeAnswersGameTest, ASignInWhoseCloudCopyIsNewerQueuesTheUpdateMessageInTheGame) {
    AMSignInSources sources = GameSignInSources(Game());
    ASSERT_TRUE(sources.CreateMessageAction);
    sources.Compare = [](const Cloud::DatabaseUserDataDto&, Cloud::PlayerSignInMode, bool) {
        return Tillora::PlayerCompareResult::VersionMismatch;
    };
    const auto countMessages = [this] {
        const auto actions = Game()->Data()->Placements()->DefaultQueue()->ToArray();
        return std::count_if(actions.begin(), actions.end(), [](const Tillora::UiActionPtr& action) {
            return dynamic_cast<const Popups::MessageAction*>(action.get()) != nullptr;
        });
    };
    // The queue may already hold messages from the start-up, so the test compares with the count
    // before the sign-in.
    const auto before = countMessages();
    AMSignInReaction reaction(AM::Instance()->Logger(), std::move(sources));
    auto record = std::make_shared<Cloud::DatabaseUserDataDto>();
    record->level = 30;
    reaction.OnSignInCompleted(Cloud::SignInCompletedEventArgs(std::string("cloud-1"), std::move(record),
                                                               Cloud::PlayerSignInMode::Google, false));
    EXPECT_EQ(countMessages(), before + 1) << "the game's sources give the reaction its \"Update Now!\" popup";
}

TEST_F(ModeAnswersGameTest, APlacementIsInvokedWithOrWithoutItsParameterAndFunnel) {
    GameModes modes(Game());
    const auto funnel = Funnel::Create(std::nullopt, "auto_opened_btl", std::nullopt);
    struct InvokeCase {
        std::optional<std::int32_t> parameter;
        std::shared_ptr<const Funnel> funnel;
        const char* started;
    };
    // A missing parameter is logged as 0, and the funnel leaves this text unchanged, so the first
    // and third rows expect the same line.
    for (const InvokeCase& c : {InvokeCase{std::nullopt, nullptr, "[Placements] EnteredSeasonal(0) started"},
                                InvokeCase{16, nullptr, "[Placements] EnteredSeasonal(16) started"},
                                InvokeCase{std::nullopt, funnel, "[Placements] EnteredSeasonal(0) started"},
                                InvokeCase{2, funnel, "[Placements] EnteredSeasonal(2) started"}}) {
        SCOPED_TRACE(c.started);
        // Because rows share their expected text, an entry left from the first row would satisfy
        // the third; clearing makes each row prove its own call.
        steps_->Log()->Clear();
        EXPECT_NO_THROW(modes.InvokePlacement(Modes::GameManager::EnteredSeasonalPlacement, c.parameter, c.funnel));
        const auto messages = steps_->Log()->Messages();
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&c](const std::string& message) {
            return message.rfind(c.started, 0) == 0;
        })) << ::testing::PrintToString(messages);
    }
}

// Binary mode keeps the bytes as written for the comparison. A file that cannot be opened gives an
// empty string.
std::string ModeAnswersFileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(ModeAnswersGameTest, TheFirstEntryOfAFirstRunDeletesAReadableSaveAndSetsADamagedOneAside) {
    ASSERT_TRUE(Profile().FirstRun()) << "a fresh data folder is a first run";
    const fs::path corrupt = fs::path(SaveFile().string() + ".corrupt");
    struct SaveCase {
        const char* name;
        // None: the game's own save of the moment.
        std::optional<std::string> written;
    };
    // The second text breaks off inside an array, so no JSON reader can parse it as a whole.
    for (const SaveCase& c : {SaveCase{"the game's readable save", std::nullopt},
                              SaveCase{"a damaged save", std::string("{\"player\": [1, 2")}}) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove(corrupt, ignored);
        // The first row ends with the save deleted, so each row writes a new one; the damaged row
        // then overwrites it.
        Game()->Data()->SaveNow();
        ASSERT_TRUE(fs::exists(SaveFile()));
        if (c.written) {
            // The temporary stream closes at the end of this statement, so the damaged text is on
            // disk before the manager starts again.
            std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << *c.written;
        }

        Game()->ManagerSide()->Manager()->Reinit();
        Game()->ManagerSide()->Manager()->StartGameManager();
        EXPECT_FALSE(fs::exists(SaveFile())) << "the first entry removed the save";
        if (c.written) {
            ASSERT_TRUE(fs::exists(corrupt)) << "a damaged save is kept aside, not lost";
            EXPECT_EQ(ModeAnswersFileText(corrupt), *c.written);
        } else {
            EXPECT_FALSE(fs::exists(corrupt)) << "a readable save is deleted, not set aside";
        }
    }
}

TEST(GameModesWithoutTheGame, EveryAnswerIsEmptyAndNothingIsRecorded) {
    // An empty weak pointer can never be locked, so each answer has to be given without a game.
    GameModes modes{std::weak_ptr<PlayGame>()};
    EXPECT_FALSE(modes.IsTaskTutorialRequired());
    EXPECT_EQ(modes.LastWonLevel(), 0);
    EXPECT_EQ(modes.CompletedTaskCount(), 0);
    EXPECT_FALSE(modes.IsFirstRun());
    EXPECT_EQ(modes.DifficultyGroup(), "");
    // These calls have nothing to answer; they only have to return although there is no game
    // behind them.
    modes.AcceptToSVersion(1);
    modes.ShowBottomBar(true);
    modes.UpdateAnalyticsPlayerData();
}

} // namespace
} // namespace Corvella::App
