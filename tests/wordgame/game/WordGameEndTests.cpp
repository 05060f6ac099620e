// Ending a level on the level screen: the rewards and result of a won or failed main level, the player
// record, the placements and the way back to the farm; leaving a level; the daily chase's and the saga's own
// endings.

#include "WordGameTestSupport.h"

namespace Corvella::Tillora::Testing {
namespace {

// Shared by the plain, reward and quit tests; Win plays the two words that make up the whole
// board.
class WordGameEnd : public WordGameTest {
protected:
    // Starts the main level and fills its board.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> Win(const LevelSetup& setup = {}) {
        auto puzzle = Start(setup);
        game->PlayWord("cat");
        game->PlayWord("top");
        // Completion follows the last word after a short delay, so the frames have to run before
        // rewards, messages or placements can be checked.
        StepFor(0.6f);
        return puzzle;
    }
};

// The configured values come from the level, the default from the screen, and the paid values are
// what the player must end up receiving.
struct CoinCase {
    const char* name;
    std::int32_t configuredCoins;
    std::int32_t defaultScreenCoins;
    bool coinRewardEnabled;
    std::int32_t configuredShovels;
    std::int32_t paidCoins;
    std::int32_t paidShovels;
};

class WordGameCoinRules : public WordGameEnd, public ::testing::WithParamInterface<CoinCase> {};

// A configured amount of 0 is replaced by the screen's default, and the result is raised to at
// least 5: 3 pays 5, 0 with default 12 pays 12, and 0 with default 2 pays 5. Switching the coin
// reward off overrides all of this and pays 0, while the shovels are still paid.
TEST_P(WordGameCoinRules, AWonLevelPaysItsCoinsAndShovels) {
    const CoinCase& c = GetParam();
    // These settings have to be in place before Win, which starts the level and runs its payout.
    game->defaultScreenCoins = c.defaultScreenCoins;
    flow->coinsEnabled = c.coinRewardEnabled;
    // The 100 coins make the payout visible as a difference and must appear in the result as the
    // balance from before the reward.
    profile.record->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 100), "Test", "test", nullptr,
                                    SkuTransactionFlags::None, 0);
    Win({.configId = 3, .coins = c.configuredCoins, .shovels = c.configuredShovels});

    EXPECT_EQ(Balance(SkuId::Coins), 100 + c.paidCoins);
    EXPECT_EQ(Balance(SkuId::Shovel), c.paidShovels);
    EXPECT_EQ(game->LevelCoinsReward(), c.paidCoins);
    ASSERT_TRUE(game->GetWordGameResult());
    const WordGameResult& result = *game->GetWordGameResult();
    EXPECT_EQ(result.levelCoinsAmount, c.paidCoins);
    // No multiplier is applied at this point, so the multiplied amount equals the plain one.
    EXPECT_EQ(result.multipliedLevelCoinReward, c.paidCoins);
    EXPECT_EQ(result.shovelsReward, c.paidShovels);
    EXPECT_EQ(result.orininalCoinsAmount, 100);
    EXPECT_TRUE(result.wasLevelCompleted);
    EXPECT_FALSE(result.failed);
    // The word was played in lower case, but the result holds it in upper case.
    EXPECT_EQ(result.lastFoundWord, "TOP");
    // The award in this message lists just the shovels; the coins are not part of its bundle.
    EXPECT_TRUE(Contains(messages->sent,
                         "LevelRewardCollectedMessage(Award = " +
                             SkuBundle(SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), c.paidShovels)).ToString() +
                             ")"));
}

// Shovels have their own fallback: a configured 0 pays 1, with no minimum of 5 as for the coins.
INSTANTIATE_TEST_SUITE_P(Rewards, WordGameCoinRules,
                         ::testing::Values(CoinCase{"BelowFiveRisesToFive", 3, 5, true, 2, 5, 2},
                                           CoinCase{"ZeroPaysTheScreenDefault", 0, 12, true, 2, 12, 2},
                                           CoinCase{"ScreenDefaultBelowFiveRisesToFive", 0, 2, true, 2, 5, 2},
                                           CoinCase{"ConfiguredCoinsArePaid", 20, 5, true, 2, 20, 2},
                                           CoinCase{"DisabledCoinRewardPaysNothing", 20, 5, false, 2, 0, 2},
                                           CoinCase{"ZeroShovelsPayTheScreenDefault", 10, 5, true, 0, 10, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A win moves the last won level to the level's config ID, 3, and adds one to the run, 4 to 5. The
// cloud save happens once.
TEST_F(WordGameEnd, AWonMainLevelUpdatesThePlayerAndRaisesLevelCompleted) {
    profile.profile->SetLevelsPassedInARow(4);
    Win({.configId = 3});
    EXPECT_EQ(profile.profile->LastLevelWon(), 3);
    EXPECT_EQ(profile.profile->LevelsPassedInARow(), 5);
    EXPECT_TRUE(game->LastLevelCompleted());
    EXPECT_EQ(application->cloudSaves, 1);
    EXPECT_TRUE(moves->disabled);
    EXPECT_TRUE(Contains(messages->sent, "LevelCompletedMessage(test/3)"));
    EXPECT_TRUE(Contains(messages->sent, "LevelCompletedWithoutMistakesMessage"));
    // The attribution hears of the level right after the message.
    EXPECT_EQ(IndexOf(*journal, "levels in session completed"), IndexOf(*journal, "LevelCompletedMessage(test/3)") + 1);
    EXPECT_TRUE(Contains(*journal, "first.OnLevelComplete:LevelCompleted"));
    EXPECT_TRUE(Contains(*journal, "second.OnLevelComplete:LevelCompleted"));
    EXPECT_TRUE(Contains(*journal, "seasonal commit"));

    const RaisedPlacement* completed = Last("LevelCompleted");
    // The pointer is null when the placement was never raised, so it is asserted before its result
    // and funnel are read.
    ASSERT_NE(completed, nullptr);
    ASSERT_NE(completed->result, nullptr);
    EXPECT_EQ(completed->result->levelConfigId, 3);
    EXPECT_EQ(completed->funnel->Trigger(), "auto_opened");
    EXPECT_EQ(completed->funnel->Type(), "WordGame");
    // The popup sequence comes after the plugins' hooks and the save.
    EXPECT_LT(IndexOf(*journal, "second.OnLevelComplete:LevelCompleted"),
              IndexOf(*journal, "placement LevelCompleted"));
    EXPECT_EQ(Last("LevelFailed"), nullptr);
}

TEST_F(WordGameEnd, AfterTheLevelCompletedActionsTheScreenReturnsToTheFarm) {
    Win({.configId = 3});
    StepFor(0.2f);
    // Comparing the whole list also rules out a second switch.
    EXPECT_EQ(gameManager->switches, std::vector<GameMode>{GameMode::Vistara});
}

// The return to the farm depends on the game funnel being the one the level ended with. A changed
// funnel ID means another level is already running, and switching modes would close it.
TEST_F(WordGameEnd, ANextLevelStartedFromTheCompletedPopupKeepsTheScreen) {
    // The level-completed popup starts the next level, which takes a new game funnel, before its action ends.
    placements->operator[]("LevelCompleted")->AddListener([this](IUiActionQueue&, PlacementArgs&) {
        application->funnelId = "next-game";
    });
    // The listener above has to be registered before this call, because Win already raises the
    // placement.
    Win({.configId = 3});
    StepFor(0.2f);
    EXPECT_NE(Last("LevelCompleted"), nullptr);
    EXPECT_TRUE(gameManager->switches.empty());
}

// The mode is no longer the word game when the popups finish, so the callback must not request a
// switch.
TEST_F(WordGameEnd, OutsideTheWordModeTheCompletionCallbackStaysPut) {
    gameManager->mode = GameMode::Vistara;
    Win({.configId = 3});
    StepFor(0.2f);
    EXPECT_TRUE(gameManager->switches.empty());
}

// A failure clears the run of wins, 4 to 0, but keeps the last won level at 2. The level's own
// coins and shovels are 0, while the separate end-of-level reward of 7 coins is still paid and is
// listed in the additional bundle.
TEST_F(WordGameEnd, AFailedLevelPaysNothingResetsTheRunAndRaisesLevelFailed) {
    profile.profile->SetLevelsPassedInARow(4);
    profile.profile->SetLastLevelWon(2);
    features->endLevelReward = SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 7);
    // Having no life left to play with is what makes the out_of_lives event part of this ending.
    lives->canPlay = false;
    Start({.configId = 3, .moves = 1}, false);
    // "cot" is not on the board and uses up the single move, hence remaining_moves=0 in the event.
    game->PlayWord("cot");
    game->FailLevel();
    StepFor(0.2f);

    EXPECT_EQ(profile.profile->LevelsPassedInARow(), 0);
    EXPECT_EQ(profile.profile->LastLevelWon(), 2);
    EXPECT_FALSE(game->LastLevelCompleted());
    EXPECT_EQ(Balance(SkuId::Shovel), 0);
    EXPECT_EQ(Balance(SkuId::Coins), 7);
    const RaisedPlacement* failed = Last("LevelFailed");
    ASSERT_NE(failed, nullptr);
    ASSERT_NE(failed->result, nullptr);
    EXPECT_TRUE(failed->result->failed);
    EXPECT_EQ(failed->result->levelCoinsAmount, 0);
    EXPECT_EQ(failed->result->shovelsReward, 0);
    ASSERT_NE(failed->result->additionalRewardBundle, nullptr);
    EXPECT_EQ(failed->result->additionalRewardBundle->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 7);
    EXPECT_EQ(Last("LevelCompleted"), nullptr);
    EXPECT_TRUE(Contains(*journal, "force close popups"));
    EXPECT_TRUE(Contains(*journal, "first.OnLevelComplete:LevelFailed"));
    EXPECT_TRUE(Contains(analytics->EventTexts(), "out_of_lives(sku_id=RefillLives, sku_cost=900, sku_amount=1, "
                                                  "level_config_id=3, level_id=test, remaining_moves=0, "
                                                  "game_funnel_id=game-1)"));
}

// An exception from a plugin hook must not stop the completion: the other plugin is still called,
// the save and popups still happen, and the screen still returns to the farm.
TEST_F(WordGameEnd, AThrowingLevelCompleteHookIsLoggedAndTheCompletionStillSavesAndShowsItsPopups) {
    failingHook = "OnLevelComplete";
    Win({.configId = 3});
    StepFor(0.2f);
    EXPECT_TRUE(Contains(*journal, "second.OnLevelComplete:LevelCompleted"));
    EXPECT_TRUE(
        Contains(Logged(Logging::LogLevel::Error), "Error occurred during execution of OnLevelComplete of plugins."));
    EXPECT_EQ(application->cloudSaves, 1);
    EXPECT_EQ(game->OutOfMovesCounter(), 0);
    EXPECT_NE(Last("LevelCompleted"), nullptr);
    EXPECT_EQ(gameManager->switches, std::vector<GameMode>{GameMode::Vistara});
}

// Once a level has completed, CompleteLevel and FailLevel both stop at the same guard, so neither
// pays again nor calls the plugins again.
TEST_F(WordGameEnd, ASecondCompletionOnlyLogs) {
    Win({.configId = 3});
    const auto coins = Balance(SkuId::Coins);
    // The first completion has already written the plugin entry, so the journal is emptied before
    // the repeated calls.
    journal->clear();
    game->CompleteLevel(false);
    game->FailLevel();
    EXPECT_EQ(Balance(SkuId::Coins), coins);
    EXPECT_FALSE(Contains(*journal, "first.OnLevelComplete:LevelCompleted"));
    std::size_t warnings = 0;
    for (const auto& line : log->Lines()) {
        // The conditional applies to the whole `&&` expression, so a line adds 1 when both its
        // type and its text match.
        warnings += line.type == Engine::LogType::Warning && line.text == "Level already completed" ? 1 : 0;
    }
    EXPECT_EQ(warnings, 2u);
}

// `mode` is the mode the player must land in after quitting.
struct QuitCase {
    const char* name;
    LevelType type;
    bool seasonalTransition;
    GameMode mode;
};

class WordGameQuit : public WordGameEnd, public ::testing::WithParamInterface<QuitCase> {};

// The quit hook fails in all cases, so these also show that both plugins are reached, the error is
// logged and the player still leaves.
TEST_P(WordGameQuit, QuittingRunsTheQuitHooksAndLeavesWithoutReward) {
    const QuitCase& c = GetParam();
    // The game manager's mode flag is set separately from the level type, and the two have to
    // agree.
    gameManager->dailyChase = c.type == LevelType::DailyChase;
    failingHook = "OnLevelQuit";
    profile.profile->SetLastLevelWon(2);
    Start({.configId = 3, .type = c.type, .saved = true});
    game->PlayWord("cat");
    game->QuitLevel(c.seasonalTransition);

    EXPECT_EQ(gameManager->switches, std::vector<GameMode>{c.mode});
    EXPECT_TRUE(Contains(messages->sent, "LevelQuitMessage"));
    // With "cat" found, the next word still open is "top", and quitting hands that one to the
    // application.
    EXPECT_EQ(application->wordGameWord, "top");
    EXPECT_TRUE(Contains(*journal, "first.OnLevelQuit:LevelFailed"));
    EXPECT_TRUE(Contains(*journal, "second.OnLevelQuit:LevelFailed"));
    EXPECT_TRUE(Contains(*journal, "save " + std::to_string(static_cast<int>(c.type))));
    EXPECT_TRUE(
        Contains(Logged(Logging::LogLevel::Error), "Error occurred during execution of OnLevelQuit of plugins."));
    // Quitting is neither a win nor a loss to the record: the last won level stays at 2 and the
    // level does not count as completed.
    EXPECT_EQ(profile.profile->LastLevelWon(), 2);
    EXPECT_EQ(Balance(SkuId::Coins), 0);
    EXPECT_FALSE(game->IsLevelCompleted());
}

// The seasonal transition leads back to the season room for a main level, but a daily chase
// ignores it and goes to the farm.
INSTANTIATE_TEST_SUITE_P(
    Modes, WordGameQuit,
    ::testing::Values(QuitCase{"ToTheFarm", LevelType::Main, false, GameMode::Vistara},
                      QuitCase{"BackToTheSeasonalRoom", LevelType::Main, true, GameMode::SeasonRoom},
                      QuitCase{"DailyChaseAlwaysToTheFarm", LevelType::DailyChase, true, GameMode::Vistara}),
    [](const auto& info) { return std::string(info.param.name); });

// A daily chase completes with the usual message but leaves the main progress alone: no coins, no
// last won level and no LevelCompleted placement.
TEST_F(WordGameEnd, ADailyChaseLevelWithoutRewardDeletesItsSaveAndReturnsToTheFarm) {
    gameManager->dailyChase = true;
    Start({.configId = 3, .type = LevelType::DailyChase, .saved = true});
    game->PlayWord("cat");
    game->PlayWord("top");
    StepFor(0.6f);

    EXPECT_TRUE(game->IsLevelCompleted());
    EXPECT_TRUE(Contains(messages->sent, "LevelCompletedMessage(test/3)"));
    const auto deleted = IndexOf(*journal, "delete save 1");
    // An index below the journal's size shows that the entry exists, so the comparison after it
    // really tests the order: the save is deleted before the mode changes.
    ASSERT_LT(deleted, journal->size());
    EXPECT_LT(deleted, IndexOf(*journal, "switch 1"));
    EXPECT_EQ(gameManager->switches, std::vector<GameMode>{GameMode::Vistara});
    EXPECT_EQ(Balance(SkuId::Coins), 0);
    EXPECT_EQ(profile.profile->LastLevelWon(), 0);
    EXPECT_EQ(Last("LevelCompleted"), nullptr);
}

// With a reward to show, the popup is queued in place of the immediate switch, while the finished
// level's save is deleted all the same.
TEST_F(WordGameEnd, ADailyChaseLevelWithARewardQueuesTheRewardPopupAndStays) {
    gameManager->dailyChase = true;
    dailyChase->reward = SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 30);
    Start({.configId = 3, .type = LevelType::DailyChase, .saved = true});
    game->PlayWord("cat");
    game->PlayWord("top");
    FramesFor(0.6f);

    const auto queued = Queued<DailyChasePopupAction>();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->PopupId(), Popups::PopupID::daily_chase_reward);
    // The cast gives null if the popup carries another kind of data, which the assertion catches
    // before the reward is read.
    auto* inData = dynamic_cast<DailyChaseInGameRewardInData*>(queued[0]->PopupInData().get());
    ASSERT_NE(inData, nullptr);
    EXPECT_EQ(inData->Reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 30);
    EXPECT_TRUE(Contains(*journal, "delete save 1"));
    EXPECT_TRUE(gameManager->switches.empty());
}

// Level 5 is one past the stored 4, so it counts as progress: the store moves to 5 and the level
// pays.
TEST_F(WordGameEnd, ANewSagaLevelPaysAndShowsTheSagaPopupAfterItsDelay) {
    gameManager->saga = true;
    saga->stored = 4;
    saga->reward = SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), 3);
    Start({.configId = 5, .type = LevelType::Saga, .coins = 10, .shovels = 2});
    game->PlayWord("cat");
    game->PlayWord("top");
    FramesFor(0.6f);
    EXPECT_EQ(saga->stored, 5);
    EXPECT_EQ(Balance(SkuId::Coins), 10);
    EXPECT_TRUE(Contains(*journal, "hud hidden"));
    EXPECT_TRUE(Contains(*journal, "first.OnLevelComplete:LevelCompleted"));
    // The payout and the plugin hooks are done by 0.6 s, but the popup is not queued yet; it has
    // to be there after 3 s in total.
    EXPECT_TRUE(Queued<SagaMainPopupAction>().empty());
    // Saga progress has its own store and leaves the main record of won levels untouched.
    EXPECT_EQ(profile.profile->LastLevelWon(), 0);

    FramesFor(2.4f);
    const auto queued = Queued<SagaMainPopupAction>();
    ASSERT_EQ(queued.size(), 1u);
    auto* inData = dynamic_cast<SagaMainPopupInData*>(queued[0]->PopupInData().get());
    ASSERT_NE(inData, nullptr);
    EXPECT_TRUE(inData->ProgressedInSaga);
    EXPECT_EQ(inData->CompletedLevel, 5);
    EXPECT_EQ(inData->LevelReward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 10);
    // The level's 2 shovels and the saga's extra 3 are handed to the popup separately, not summed
    // to 5.
    EXPECT_EQ(inData->LevelReward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Shovel)), 2);
    ASSERT_NE(inData->ExtraReward, nullptr);
    EXPECT_EQ(inData->ExtraReward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Shovel)), 3);
    EXPECT_TRUE(Contains(messages->sent, "LevelCompletedMessage(test/5)"));
}

// With 9 stored, level 5 is a replay: the stored level must not fall back to 5. The popup still
// appears, but with no progress and an empty reward.
TEST_F(WordGameEnd, AReplayedSagaLevelPaysNothing) {
    gameManager->saga = true;
    saga->stored = 9;
    Start({.configId = 5, .type = LevelType::Saga});
    game->PlayWord("cat");
    game->PlayWord("top");
    FramesFor(3.0f);
    EXPECT_EQ(saga->stored, 9);
    EXPECT_EQ(Balance(SkuId::Coins), 0);
    const auto queued = Queued<SagaMainPopupAction>();
    ASSERT_EQ(queued.size(), 1u);
    auto* inData = dynamic_cast<SagaMainPopupInData*>(queued[0]->PopupInData().get());
    ASSERT_NE(inData, nullptr);
    EXPECT_FALSE(inData->ProgressedInSaga);
    EXPECT_TRUE(inData->LevelReward.IsEmpty());
}

// A saved level can be resumed, so the back button leaves at once; without a save a confirmation
// popup is queued and the mode stays as it is.
TEST_F(WordGameEnd, TheBackButtonLeavesASavedLevelAndAsksFirstWithoutSaves) {
    Start({.configId = 3, .saved = true});
    game->BackButtonDailyChase();
    EXPECT_EQ(gameManager->switches, std::vector<GameMode>{GameMode::Vistara});

    // Clearing the switches from the first half lets the empty check below speak for the unsaved
    // level alone.
    gameManager->switches.clear();
    Start({.configId = 4});
    game->BackButtonDailyChase();
    EXPECT_TRUE(gameManager->switches.empty());
    const auto queued = Queued<DailyChasePopupAction>();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->PopupId(), Popups::PopupID::are_you_sure_popup);
}

// No level has been started at this point, so both calls return early, and both log the same text
// even though just one of them opens the settings.
TEST_F(WordGameEnd, TheBackButtonAndSettingsAreBlockedOutsideARunningLevel) {
    game->BackButtonDailyChase();
    game->ShowLevelSettings();
    EXPECT_TRUE(gameManager->switches.empty());
    EXPECT_TRUE(popupShower->shown.empty());
    EXPECT_EQ(Logged(Logging::LogLevel::Information),
              (std::vector<std::string>{"The game is not active. Settings is blocked. Exiting.",
                                        "The game is not active. Settings is blocked. Exiting."}));
    Start({.configId = 3});
    game->ShowLevelSettings();
    ASSERT_EQ(popupShower->shown.size(), 1u);
    EXPECT_EQ(popupShower->shown[0].id, Popups::PopupID::settings_game);
    EXPECT_EQ(popupShower->shown[0].eventData->TriggerPlace, "WordGame::LevelSettings");
    EXPECT_EQ(popupShower->shown[0].eventData->Trigger, "icon_clicked");
}

// Entries are split at commas and trimmed, and those that are not whole integers are skipped: "x"
// does not spoil the 12 after it, and "12x" is not read as 12. An empty list matches nobody.
TEST_F(WordGameEnd, TheSegmentListMatchesAnyIntegerEntryThePlayerBelongsTo) {
    EXPECT_FALSE(WordGame::IsPlayerSegmentAny("7, x,12", *segments->Query()));
    segments->members = {{12, 0}};
    EXPECT_TRUE(WordGame::IsPlayerSegmentAny("7, x,12", *segments->Query()));
    EXPECT_TRUE(WordGame::IsPlayerSegmentAny(" 12 ", *segments->Query()));
    EXPECT_FALSE(WordGame::IsPlayerSegmentAny("", *segments->Query()));
    EXPECT_FALSE(WordGame::IsPlayerSegmentAny("12x,", *segments->Query()));
}

TEST_F(WordGameEnd, PlayersOfTheQuitAdvertSegmentsSeeTheBadgeAndLeaveThroughLevelQuit) {
    struct QuitAds final : IWordGameAds {
        bool HasAdsData(const std::string&) const override { return true; }
        Task<> ShowInterstitialAsync(const std::string&) override { return Task<>::CompletedTask(); }
        bool CanShowInterstitial(const std::string& placement) const override { return placement == "LevelQuit"; }
    };
    // The current services are taken, one is replaced and the set is handed back, so the fixture's
    // other services stay in use.
    WordGameServices s = game->Services();
    s.Ads = std::make_shared<QuitAds>();
    game->SetServices(std::move(s));
    auto* badge = Rect("QuitAdsBadge", nullptr, {0, 0}, {10, 10})->GetGameObject()->AddComponent<Engine::UI::Image>();
    game->_quitAdsBadge.Reset(badge);
    configuration->values["level_quit_inter_segments"] = "3,12";
    // The player belongs to no segment yet, so the badge must be hidden. Joining 12, which is in
    // the list "3,12", shows it at the next update.
    game->UpdateQuitAdsBadge();
    EXPECT_FALSE(badge->GetGameObject()->ActiveSelf());
    segments->members = {{12, 0}};
    game->UpdateQuitAdsBadge();
    EXPECT_TRUE(badge->GetGameObject()->ActiveSelf());

    // On this path the player returns to the mode they came from, so a previous mode other than
    // the farm tells the two apart.
    gameManager->previous = GameMode::SeasonRoom;
    Start({.configId = 3});
    game->BackButtonDailyChase();
    EXPECT_NE(Last("LevelQuit"), nullptr);
    // The LevelQuit placement is raised first, and the mode changes after its actions have had
    // frames to finish.
    StepFor(0.2f);
    EXPECT_EQ(gameManager->switches, std::vector<GameMode>{GameMode::SeasonRoom});
    EXPECT_TRUE(Contains(messages->sent, "LevelQuitMessage"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
