// Starting a level on the level screen: the start guard, the life charge, the order of the start's steps and
// the return to the farm when the puzzle cannot be had.

#include "WordGameTestSupport.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/TouchInput.h"
#include "ui/popups/actions/GameTooltipOrderInData.h"

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::WordPuzzleGameStatus;
using WordPuzzle::Testing::Texts;

class WordGameStart : public WordGameTest {};

TEST_F(WordGameStart, MainLevelStartsWithBoardWheelAndMessages) {
    // These three switches are set before the start, because each stands for a condition whose
    // reaction is then expected: the closed popup, the session event and the brilliance line.
    popupShower->active = true;
    flow->startedWithSession = true;
    features->brilliance = true;
    auto puzzle = Start({.configId = 3});
    EXPECT_TRUE(Contains(*journal, "close popup"));
    EXPECT_TRUE(Contains(*journal, "brilliance begins"));
    EXPECT_TRUE(Contains(*journal, "seasonal reset"));
    EXPECT_TRUE(Contains(analytics->EventTexts(), "start_from_level(session_id=session, game_funnel_id=game-1)"));
    EXPECT_TRUE(game->IsLevelInProgress());
    EXPECT_EQ(game->CurrentPuzzleGame(), puzzle.get());
    EXPECT_EQ(puzzle->State(), WordPuzzleGameStatus::Started);
    // One for each of the letters c, a, t, o and p that MakeGame gives to the wheel plugin.
    EXPECT_EQ(wheel->LetterUIs().size(), 5u);
    EXPECT_EQ(flow->starts, 1);
    EXPECT_EQ(application->wordGameWord, std::nullopt);
    EXPECT_TRUE(Contains(messages->sent, "LevelStartedMessage(test/1)"));
    EXPECT_TRUE(Contains(analytics->EventTexts(), "level_x_dialog_ok(level_config_id=3)"));
    // The whole list is compared, so both entries must be there once and in this order. A start
    // that fails leaves only the first one.
    EXPECT_EQ(crashLog->Texts(), (std::vector<std::string>{"WordGame.StartLevel starting - t=Main l=3",
                                                           "WordGame.StartLevel done - t=Main l=3"}));
}

// "charged" is the expected outcome of the three fields before it: the type, the level and the
// caller's wish must all allow the charge.
struct LifeCase {
    const char* name;
    LevelType type;
    std::int32_t level;
    bool doesCostLife;
    bool charged;
};

class WordGameLifeCharge : public WordGameTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(WordGameLifeCharge, ChargesALifeFromLevelTwoOnExceptForSaga) {
    const LifeCase& c = GetParam();
    // The mode flags of the game manager have to agree with the level type passed to Start, so
    // both are derived from the same row.
    gameManager->saga = c.type == LevelType::Saga;
    gameManager->dailyChase = c.type == LevelType::DailyChase;
    Start({.configId = c.level, .type = c.type}, c.doesCostLife);
    EXPECT_TRUE(game->IsLevelInProgress());
    // Taking the life and choosing the level settings go together: either both lines are in the
    // journal or neither is.
    EXPECT_EQ(Contains(*journal, "life taken"), c.charged);
    EXPECT_EQ(Contains(*journal, "ChooseLevelSettings"), c.charged);
}

// Level 1 is free even when a cost is asked for, and level 2 is the first to charge. Level 7 is
// spared only because the caller asks for no cost, and the saga level 9 is spared by its type.
INSTANTIATE_TEST_SUITE_P(Levels, WordGameLifeCharge,
                         ::testing::Values(LifeCase{"FirstMainLevel", LevelType::Main, 1, true, false},
                                           LifeCase{"SecondMainLevel", LevelType::Main, 2, true, true},
                                           LifeCase{"LaterMainLevelWithoutCost", LevelType::Main, 7, false, false},
                                           LifeCase{"SagaLevel", LevelType::Saga, 9, true, false},
                                           LifeCase{"DailyChaseLevel", LevelType::DailyChase, 4, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordGameStart, SagaLevelAlwaysShowsTheHudAndMainLevelOnlyWhenAsked) {
    // Start() passes false as the last argument of StartLevelAsync, so a main level shows no HUD
    // here. The saga level gets the same false and still shows it.
    Start({.configId = 4});
    EXPECT_FALSE(Contains(*journal, "hud shown"));
    gameManager->saga = true;
    Start({.configId = 5, .type = LevelType::Saga});
    EXPECT_TRUE(Contains(*journal, "hud shown"));
}

TEST_F(WordGameStart, WithoutLivesTheOutOfLivesPopupOpensAndTheLevelIsNotStarted) {
    lives->canPlay = false;
    // Level 2 is the lowest main level that takes a life, so the missing lives matter here. On
    // level 1 no life is charged.
    auto puzzle = Start({.configId = 2});
    // The puzzle was fetched but its model never started, which is why it stays in the state it
    // had after creation.
    EXPECT_EQ(puzzle->State(), WordPuzzleGameStatus::Created);
    ASSERT_EQ(popupShower->shown.size(), 1u);
    const auto& shown = popupShower->shown.front();
    EXPECT_EQ(shown.id, Popups::PopupID::out_of_lives);
    // The cast gives null if the popup received data of another type, and the assertion then ends
    // the test before the pointer is used.
    auto* inData = dynamic_cast<OutOfLivesPopupInData*>(shown.inData.get());
    ASSERT_NE(inData, nullptr);
    EXPECT_EQ(inData->Source, ScreenSource::Game);
    EXPECT_EQ(shown.eventData->Name, "out_of_lives");
    EXPECT_FALSE(shown.eventData->IsInapp);
    EXPECT_EQ(shown.eventData->TriggerPlace, "WordGame::StartLevel");
    EXPECT_FALSE(Contains(*journal, "life taken"));
    EXPECT_FALSE(Contains(messages->sent, "LevelStartedMessage(test/1)"));
    // Longer than the two seconds after which a started level raises this placement, so an empty
    // list means that it is not merely late.
    StepFor(3);
    EXPECT_TRUE(Raised("LevelStarted").empty());
}

TEST_F(WordGameStart, ASecondStartDuringARunningOneFailsAndChangesNothing) {
    // With a pending source set, GetLevelData hands out a task that is not finished, which holds
    // the first start in the middle.
    flow->pending.emplace();
    Task<> first = game->StartLevelAsync(LevelType::Main, 3, true, false);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(game->IsStartLevelInProgress());

    // The refusal arrives as a faulted task and not as an exception from the call, so it has to be
    // rethrown to read its text.
    Task<> second = game->StartLevelAsync(LevelType::Main, 4, true, false);
    ASSERT_TRUE(second.IsFaulted());
    try {
        std::rethrow_exception(second.Exception());
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "StartLevelAsync is already running.");
    }
    // 0 is the number of LevelType::Main in the journal line. No such line for level 4 means that
    // the guard acts before any puzzle is requested.
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "GetLevelData 0 4"), 0);

    // The result is set before the source is dropped, since the first start waits on its task.
    // Once it is dropped, later requests use the queue again.
    flow->pending->TrySetResult(MakeGame({.configId = 3}));
    flow->pending.reset();
    // Gives the waiting start a frame to go on with its puzzle. The level number must then be 3,
    // untouched by the refused start for level 4.
    Step();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_FALSE(game->IsStartLevelInProgress());
    EXPECT_EQ(game->LevelNumber(), 3);
}

TEST_F(WordGameStart, StepsRunInOrderAndTheLevelStartedPlacementFollowsTwoSecondsLater) {
    // Both events write into the journal that the fakes also use, so that steps from different
    // sources can be compared in one order.
    auto setupStarted = game->BoardSetupStarted().Subscribe([this] { journal->push_back("BoardSetupStarted"); });
    auto levelStarted = game->LevelStarted().Subscribe(
        [this](std::int32_t level) { journal->push_back("LevelStarted " + std::to_string(level)); });
    // Taken before Start(), which itself steps up to 0.1 s while the board is set up. The delays
    // below are measured from this moment with a tolerance of 0.06 s.
    const double started = Now();
    Start({.configId = 3});
    StepFor(2.5f);

    const std::vector<std::string> order{"BoardSetupStarted",  "CheckTutorials",        "LevelStarted 3",
                                         "first.OnBoardSetup", "second.OnBoardSetup",   "pre-game boosters",
                                         "flying gift",        "placement LevelStarted"};
    // Drops the journal lines that are not among the expected steps but keeps repeats, so a step
    // that runs twice fails the comparison just as a wrong order does.
    std::vector<std::string> seen;
    for (const auto& line : *journal) {
        if (Contains(order, line)) {
            seen.push_back(line);
        }
    }
    EXPECT_EQ(seen, order);
    // "times" keeps the first moment of each note, and at() throws if the gift never came.
    EXPECT_NEAR(hud->times.at("flying gift") - started, 0.5, 0.06);
    ASSERT_EQ(Raised("LevelStarted").size(), 1u);
    // front() is the first placement raised of any kind, so this also requires that no other
    // recorded placement came before LevelStarted.
    EXPECT_NEAR(raised.front().time - started, 2.0, 0.06);
}

TEST_F(WordGameStart, AThrowingBoardSetupHookIsLoggedAndTheStartGoesOn) {
    // MakeGame gives this name only to the recorder "first". The recorder "second" comes after it
    // in the plugin list and must still be called.
    failingHook = "OnBoardSetup";
    Start({.configId = 3});
    EXPECT_TRUE(Contains(*journal, "second.OnBoardSetup"));
    EXPECT_TRUE(Contains(*journal, "pre-game boosters"));
    EXPECT_TRUE(
        Contains(Logged(Logging::LogLevel::Error), "Error occurred during execution of OnBoardSetup of plugins."));
}

TEST_F(WordGameStart, AStartThatCannotGetItsPuzzleReturnsToTheFarm) {
    // GetLevelData now returns a faulted task. The start handles the error itself: its own task
    // ends without a fault, and the screen switches mode instead.
    flow->failWith = std::make_exception_ptr(InvalidOperationException("The chunk is not here."));
    Task<> start = game->StartLevelAsync(LevelType::Main, 8, true, false);
    ASSERT_TRUE(start.IsCompleted());
    EXPECT_FALSE(start.IsFaulted());
    EXPECT_EQ(gameManager->switches, std::vector<GameMode>{GameMode::Vistara});
    EXPECT_EQ(application->errors, std::vector<std::string>{"14 Level not loaded yet"});
    EXPECT_TRUE(Contains(*journal, "popup loading error"));
    EXPECT_TRUE(Contains(Logged(Logging::LogLevel::Error),
                         "Unable to create word puzzle game for t=Main, l=8. Exiting to Vistara."));
    // Only the "starting" entry is there, because the "done" entry belongs to a start that ran
    // through.
    EXPECT_EQ(crashLog->Texts(), std::vector<std::string>{"WordGame.StartLevel starting - t=Main l=8"});

    // The running mark must be cleared on the failing path too, or the next start would be refused
    // as already running.
    EXPECT_FALSE(game->IsStartLevelInProgress());
    // GetLevelData looks at this error before the queue, so it has to be cleared or the puzzle
    // queued by Start() would never be handed out.
    flow->failWith = nullptr;
    Start({.configId = 8});
    EXPECT_TRUE(game->IsLevelInProgress());
}

TEST_F(WordGameStart, WithoutAHudTheLevelStartsAndAWarningIsLogged) {
    hud->hasHud = false;
    // A saga level is used because it shows the HUD without being asked, so the missing HUD is
    // sure to be noticed.
    Start({.configId = 3, .type = LevelType::Saga});
    EXPECT_TRUE(game->IsLevelInProgress());
    EXPECT_FALSE(Contains(*journal, "hud shown"));
    EXPECT_TRUE(Contains(Logged(Logging::LogLevel::Warning), "uIGameplayHUD is null"));
}

TEST_F(WordGameStart, ADailyChaseLevelInitialisesTheDailyChaseView) {
    gameManager->dailyChase = true;
    Start({.configId = 3, .type = LevelType::DailyChase});
    EXPECT_TRUE(Contains(*journal, "daily chase view init"));
    EXPECT_TRUE(Contains(*journal, "daily chase tutorial init"));
}

TEST_F(WordGameStart, ARestoredDailyChaseLevelShowsItsBarBeforeTheCampaignsLevelDataHasArrived) {
    // A saved chase level resumes from its save before the campaign's level data is checked.
    gameManager->dailyChase = true;
    // The only difference from the test before: the same two lines are expected although the level
    // data is not there.
    dailyChase->levelDataLoaded = false;
    Start({.configId = 3, .type = LevelType::DailyChase});
    EXPECT_TRUE(Contains(*journal, "daily chase view init"));
    EXPECT_TRUE(Contains(*journal, "daily chase tutorial init"));
}

TEST_F(WordGameStart, AMainLevelBuildsNoDailyChaseBarWhileTheChaseLevelDataIsMissing) {
    // The chase mode without a chase level (and without its level data) leaves the chase views alone.
    gameManager->dailyChase = true;
    dailyChase->levelDataLoaded = false;
    Start({.configId = 3});
    EXPECT_FALSE(Contains(*journal, "daily chase view init"));
}

TEST_F(WordGameStart, PlayLevelStartsTheNextMainLevelOnlyFromAMainLevel) {
    gameManager->saga = true;
    Start({.configId = 6, .type = LevelType::Saga});
    Task<> refused = game->PlayLevel();
    ASSERT_TRUE(refused.IsFaulted());
    try {
        std::rethrow_exception(refused.Exception());
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "The next level functionality is available only in main levels.");
    }

    gameManager->saga = false;
    // Level 1 is on the screen, yet the next level is 4 + 1 = 5: it follows from the last level
    // won, not from the level being played.
    profile.profile->SetLastLevelWon(4);
    Start({.configId = 1});
    EXPECT_TRUE(game->IsFirstLevel());
    // The puzzle must be queued before PlayLevel, which requests it at once. An empty queue would
    // give a faulted task.
    flow->games.push_back(MakeGame({.configId = 5}));
    Task<> next = game->PlayLevel();
    EXPECT_TRUE(next.IsCompleted() && !next.IsFaulted());
    EXPECT_TRUE(Contains(*journal, "GetLevelData 0 5"));
    EXPECT_TRUE(Contains(*journal, "hud shown"));
    EXPECT_EQ(game->LevelNumber(), 5);
    EXPECT_FALSE(game->IsFirstLevel());
}

TEST_F(WordGameStart, ARestoredFinishedGameCompletesHalfASecondAfterTheBoardIsSet) {
    auto puzzle = MakeGame({.configId = 3});
    // The model is played to its end before the screen sees it, like a game read back from a save
    // that was already finished.
    puzzle->Start(0);
    puzzle->PlayWord("cat");
    puzzle->PlayWord("top");
    ASSERT_TRUE(puzzle->IsCompleted());
    flow->games.push_back(puzzle);
    // Called directly, since Start() would build and queue a fresh puzzle of its own.
    Task<> start = game->StartLevelAsync(LevelType::Main, 3, true, false);
    // Small frames, at most 0.1 s in all, stop as soon as the board is ready, so that the half
    // second before completion has not yet passed.
    for (int i = 0; i < 10 && !board->IsReadyToUse(); ++i) {
        Step(0.01f);
    }
    EXPECT_FALSE(Contains(*journal, "CheckTutorials"));
    EXPECT_FALSE(game->IsLevelCompleted());
    StepFor(0.6f);
    EXPECT_TRUE(game->IsLevelCompleted());
    EXPECT_TRUE(game->LastLevelCompleted());
}

TEST_F(WordGameStart, PreLevelAdvertIsSkippedWithoutAdsDataBeforeTheChaseTutorialAndOnceWhenAsked) {
    // Has data only for the one placement name and only when "has" is set, and counts the adverts
    // shown.
    struct Ads final : IWordGameAds {
        bool HasAdsData(const std::string& placement) const override { return placement == "PreLevelStarted" && has; }
        Task<> ShowInterstitialAsync(const std::string&) override {
            ++shown;
            return Task<>::CompletedTask();
        }
        bool CanShowInterstitial(const std::string&) const override { return false; }
        bool has = false;
        int shown = 0;
    };
    auto ads = std::make_shared<Ads>();
    // A copy of the screen's services: the fake adverts are put into this copy, while the other
    // services stay shared with the fixture.
    WordGameServices s = game->Services();
    s.Ads = ads;
    Task<> none = WordGame::ShowPreLevelInterstitialsAsync(LevelType::Main, s);
    EXPECT_TRUE(none.IsCompleted());
    // From here adverts are available, so each further skip must have its own reason: first the
    // unfinished chase tutorial, then the request to skip.
    ads->has = true;
    dailyChase->tutorialDone = false;
    WordGame::ShowPreLevelInterstitialsAsync(LevelType::DailyChase, s);
    flow->skipPreLevelAds = true;
    WordGame::ShowPreLevelInterstitialsAsync(LevelType::Main, s);
    EXPECT_EQ(ads->shown, 0);
    // Same call as before without setting the flag again. It was used up by the skip, so this time
    // the advert is shown. The chase tutorial is still unfinished, but that holds back only chase
    // levels.
    WordGame::ShowPreLevelInterstitialsAsync(LevelType::Main, s);
    EXPECT_EQ(ads->shown, 1);
    const auto trace = Logged(Logging::LogLevel::Trace);
    EXPECT_TRUE(Contains(trace, "No ads data for a PreLevelStarted. Skipping."));
    EXPECT_TRUE(Contains(trace, "The tutorial for a DailyChase is not finished. Skipping the PreLevelStarted ads."));
    EXPECT_TRUE(Contains(trace, "Start from word game action. Skipping the PreLevelStarted ads."));
}

TEST_F(WordGameStart, OnTheTooltipLevelTheFirstAndLastWordsAreSolvedAndTheTooltipShowsUpToItsCount) {
    // Configuration values are texts. The level number matches the level started below, and the
    // show count allows the tooltip a single time.
    configuration->values["game_tooltip_level"] = "1";
    configuration->values["game_tooltip_show_count"] = "1";
    auto puzzle = Start({.configId = 1, .withPot = true});
    EXPECT_EQ(Texts(puzzle->Words().GetRevealedWords()), (std::vector<std::string>{"cat", "pot"}));
    EXPECT_FALSE(puzzle->IsCompleted());
    // "cat" fills the top row and "pot" the bottom one. They cross "top" at its "t" and "p", so
    // its "o" is the only letter hidden and the game is not finished.
    EXPECT_EQ(board->PresentText(), (std::vector<std::string>{"c a t . .", ". . _ . .", ". . p o t"}));
    ASSERT_EQ(popupShower->shown.size(), 1u);
    EXPECT_EQ(popupShower->shown[0].id, Popups::PopupID::game_tooltip_popup);
    auto* words = dynamic_cast<Popups::GameTooltipOrderInData*>(popupShower->shown[0].inData.get());
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->Words, (std::vector<std::string>{"cat", "top", "pot"}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(WordGame::GAME_TOOLTIP_SHOW_COUNTER_KEY), 1);
    // The highlight of the last word comes about a second after the reveal. The cell checked is
    // that hidden "o".
    StepFor(1.1f);
    EXPECT_TRUE(CellAt(2, 1)->IsLastWordPulsing());

    // The stored count has reached the limit.
    auto again = Start({.configId = 1, .withPot = true});
    // With the count used up the words are not solved either, and the number of popups stays at
    // the 1 from the first start.
    EXPECT_TRUE(again->Words().GetRevealedWords().empty());
    EXPECT_EQ(popupShower->shown.size(), 1u);
}

TEST_F(WordGameStart, WithTheDefaultTooltipLevelNoWordIsSolvedAtTheStart) {
    // Same level and board as in the test above. Only the configuration values are missing, so
    // they alone bring the solved words and the popup.
    auto puzzle = Start({.configId = 1, .withPot = true});
    EXPECT_TRUE(puzzle->Words().GetRevealedWords().empty());
    EXPECT_TRUE(popupShower->shown.empty());
}

TEST_F(WordGameStart, TheTouchTrackerKeepsTheTimeOfTheLastTouchOrMousePress) {
    // Lets the clock move away from zero first, so that the time of activation can be told from a
    // field that was never set.
    Frames(3);
    auto* tracker = Rect("Touch", nullptr, {0, 0}, {1, 1})->GetGameObject()->AddComponent<TouchTimeTracker>();
    const float activated = tracker->LastTouchTime;
    EXPECT_NEAR(activated, Now(), 0.01);
    Frames(3);
    EXPECT_EQ(tracker->LastTouchTime, activated);

    Engine::UI::TouchInput::SetTouches({Engine::UI::Touch{}});
    Frame();
    const float touched = tracker->LastTouchTime;
    EXPECT_GT(touched, activated);
    // The touch has to be gone before the mouse is tested, or it would keep renewing the time
    // itself.
    Engine::UI::TouchInput::Reset();

    // A held button counts once, when it goes down.
    Engine::UI::TouchInput::SetMouse({true, {1, 1}, true});
    Frame();
    const float pressed = tracker->LastTouchTime;
    EXPECT_GT(pressed, touched);
    Frames(3);
    EXPECT_EQ(tracker->LastTouchTime, pressed);
    // The input is set through static calls and belongs to no fixture, so the held button would
    // otherwise carry over into later tests.
    Engine::UI::TouchInput::Reset();
}

} // namespace
} // namespace Corvella::Tillora::Testing
