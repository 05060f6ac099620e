/*
 * Ends a level along one of three paths picked by CompleteLevel: daily chase, saga or ordinary.
 * For an ordinary level, and for a saga level that is new to the saga, IsCompletedLevelWon decides
 * the outcome, pays the reward and stores wordGameResult_. The popup methods read that result
 * later from delayed calls, so it has to be stored before they are scheduled. levelCompleted_
 * keeps a level from completing twice, and the plugin hooks run on all three paths. Quitting is
 * separate: QuitLevel leaves levelCompleted_ alone and ends with a switch of game mode.
 */
#include "wordgame/game/WordGame.h"
#include "wordgame/game/WordGameDetail.h"
#include "wordgame/screen/WordBoardGrid.h"
#include "wordgame/screen/WordGameCoinsCounter.h"

#include "events/saga/actions/SagaPopupActions.h"
#include "wordgame/game/LevelPopupData.h"
#include "wordgame/game/WordGameLevelFlow.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/ScreenText.h"
#include "player/profile/Player.h"
#include "player/skus/SkuId.h"
#include "puzzle/engine/WordPuzzleGameStatus.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "puzzle/engine/WordPuzzlePlayer.h"
#include "puzzle/game/WordGameMessages.h"
#include "puzzle/plugins/WordGameAnalyticsPlugin.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "ui/popups/actions/GameTooltipOrderInData.h"

#include <algorithm>
#include <charconv>
#include <exception>

// WordGame: the level's end: failing, completing (rewards, the popups and the saga), quitting, the settings.

namespace Corvella::Tillora {

using namespace WordGameDetail;

// On the ordinary path the true is passed on to IsCompletedLevelWon, which then counts the level
// as lost even if the model has not finished. Without a game there is nothing to fail and the call
// does nothing.
void WordGame::FailLevel() {
    if (wordPuzzleGame_) {
        CompleteLevel(true);
    }
}

// Only shows the out-of-moves popup after delayToFailScreen. levelCompleted_ stays false, so the
// level can still be continued with AddMoves or ended for good with FailLevel.
void WordGame::RunLevelFailed() {
    const std::shared_ptr<IWordGamePopups> popups = services_.PopupShower;
    // The lambda holds the popup service by shared pointer and not the screen, so it touches no
    // member of this object when the delay is over.
    DelayedCall(delayToFailScreen, [popups] {
        if (!popups) {
            return;
        }
        auto eventData = std::make_shared<Popups::PopupEventData>();
        eventData->Name = "out_of_moves";
        eventData->IsInapp = false;
        eventData->TriggerPlace = "WordGame::CheckLevelFailed";
        popups->Show(Popups::PopupID::out_of_moves, nullptr, std::move(eventData));
    });
}

// Completes the level at most once: a second call logs a warning and returns, and a call without a
// game returns silently. Daily chase is tested before the saga, so it wins if both are active, and
// each of the two returns before the ordinary path below.
void WordGame::CompleteLevel(bool forceFail) {
    if (levelCompleted_) {
        Engine::Debug::LogWarning("Level already completed", this);
        return;
    }
    if (!wordPuzzleGame_) {
        return;
    }
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    // A finished model with hidden cells is a loss, one with a fully revealed grid is not. An
    // unfinished model without forceFail also gives false here, so it goes on as a win.
    // IsCompletedLevelWon repeats this test, and the two must stay in step or the funnel name
    // would disagree with the outcome.
    const bool failed = forceFail || (game.IsCompleted() && !game.Grid().IsRevealed());
    const FunnelPtr funnel = CreateFunnel(failed ? "LevelFailed" : "LevelCompleted");

    if (IsDailyChaseActive()) {
        SendLevelCompletedMessage(funnel);
        levelCompleted_ = true;
        SkuBundle reward;
        std::shared_ptr<IDailyChaseCampaign> campaign;
        // The chain stops at the first part that is absent or refuses, so TryCollectReward runs
        // only with a campaign in hand. A collected but empty bundle counts as no reward, which
        // keeps an empty reward popup from being shown.
        const bool rewarded = services_.DailyChaseFeature && services_.DailyChaseFeature->TryGetCampaign(campaign) &&
                              campaign && services_.DailyChaseRewards &&
                              services_.DailyChaseRewards->TryCollectReward(*campaign, reward) && !reward.IsEmpty();
        if (rewarded && services_.Placements) {
            services_.Placements->Invoke(std::make_shared<DailyChasePopupAction>(
                                             Popups::PopupID::daily_chase_reward,
                                             std::make_shared<DailyChaseInGameRewardInData>(reward), nullptr, funnel),
                                         0);
        }
        // Every completion reaches the plugins, so that the save plugin deletes the finished game's save.
        RunLevelCompleteHooks(funnel);
        // With no reward there is no popup to follow the level, so the screen is left from here at
        // once.
        if (!rewarded) {
            SwitchGameMode(GameMode::Vistara);
        }
        return;
    }

    if (IsSagaActive()) {
        CompleteSagaLevel(funnel);
        return;
    }

    // The counter is paused before IsCompletedLevelWon adds the coins to the inventory.
    if (Presentation::WordGameCoinsCounter* coins = _coinsCounter.Get()) {
        coins->SetPauseUpdate(true);
    }
    // Set before any reward is paid, so that a call arriving while the rest runs is stopped by the
    // guard at the top and cannot pay a second time.
    levelCompleted_ = true;
    bool lost = false;
    std::int32_t coinsEarned = 0;
    std::int32_t shovelsEarned = 0;
    // Besides returning the outcome, this pays the reward and fills wordGameResult_. Everything
    // below depends on it, the delayed popup included.
    isCompletedLevelWon_ = IsCompletedLevelWon(lost, forceFail, funnel, coinsEarned, shovelsEarned);

    Engine::Debug::Log("<color=green>LevelComplete: Start Show LevelCompletePopup!</color>", this);
    // The delayed call holds the screen through an ObjectPtr and asks for it again when it fires,
    // so a screen destroyed in the meantime is skipped and not dereferenced.
    Engine::ObjectPtr<WordGame> self(this);
    CallAfterOnApplication(0.05f, [self] {
        if (WordGame* screen = self.Get()) {
            screen->ShowLevelCompletePopup();
        }
    });

    // A win raises the streak by one, for example from 3 to 4. The reset to 0 on a loss happens in
    // IsCompletedLevelWon, so both must be kept in mind when the streak changes.
    if (isCompletedLevelWon_ && services_.PlayerProfile) {
        services_.PlayerProfile->SetLastLevelWon(LevelNumber());
        services_.PlayerProfile->SetLevelsPassedInARow(services_.PlayerProfile->LevelsPassedInARow() + 1);
    }
    if (isCompletedLevelWon_) {
        CommitWordGameRelatedFeaturesTransactions(funnel);
    }
    if (Presentation::LetterWheel* wheel = letterWheel.Get()) {
        wheel->SetLevelCompleted();
    }
    InvokeLevelComplete(funnel, coinsEarned, shovelsEarned);
    outOfMovesCounter_ = 0;
    // Saved after the inventory, the streak, the feature progress and the plugin hooks have been
    // updated, so that one save carries all of them.
    if (services_.Application) {
        services_.Application->SaveAndPushToCloud();
    }
    // The Brilliance Points level is closed here for a loss and in
    // CommitWordGameRelatedFeaturesTransactions for a win. The outcome is one or the other, so
    // this path closes it once.
    if (lost) {
        CompletedLevelFailed();
        if (services_.Features->HasBrilliancePointsCampaign()) {
            services_.Features->BrilliancePointsEndLevel(false, funnel);
        }
    }
    // This can happen when CompleteLevel(false) is called on an unfinished model, which counts as
    // a win. The mismatch is only logged: the reward has been paid and the popup scheduled by
    // then.
    if (isCompletedLevelWon_ && !game.IsCompleted()) {
        Engine::Debug::LogException(
            std::make_exception_ptr(InvalidOperationException("The new model state is not completed on level won.")),
            this);
    }
}

// Decides the outcome and also carries it out: it resets the streak on a loss, pays on a win and
// replaces wordGameResult_. It must therefore run once per completion. The out values are the
// amounts paid and are 0 on a loss. Without a game it reports a loss and leaves the stored result
// as it was.
bool WordGame::IsCompletedLevelWon(bool& failed, bool forceFail, const FunnelPtr& funnel, std::int32_t& coinsEarned,
                                   std::int32_t& shovelsEarned) {
    coinsEarned = 0;
    shovelsEarned = 0;
    if (!wordPuzzleGame_) {
        failed = true;
        return false;
    }
    WordPuzzle::WordPuzzleGame& game = *wordPuzzleGame_;
    failed = forceFail || (game.IsCompleted() && !game.Grid().IsRevealed());
    const bool won = !failed;
    levelCoinsReward_ = 0;
    multipliedLevelCoinsReward_ = 0;
    if (failed && services_.PlayerProfile) {
        services_.PlayerProfile->SetLevelsPassedInARow(0);
    }
    const std::string sender = GetGameObject() ? GetGameObject()->Name() : std::string();
    // The inventory is credited only if there is a profile, but the collected message goes out
    // either way. Each call handles one sku, so a win sends one message for shovels and another
    // for coins.
    const auto pay = [&](SkuId sku, std::int32_t amount) {
        const SkuItem item(static_cast<std::uint16_t>(sku), amount);
        if (services_.PlayerProfile) {
            services_.PlayerProfile->UserInventory().Add(item, "EarnedInGame", sender, funnel,
                                                         SkuTransactionFlags::None, 0);
        }
        SendMessage(LevelRewardCollectedMessage(std::make_shared<const SkuBundle>(item), funnel));
    };
    if (won) {
        // A configured amount of 0 means the level sets none, and the screen's default is used in
        // its place.
        const std::int32_t shovels = WordPuzzleGameConfigExtensions::GetConfigShovels(game);
        shovelsEarned = shovels != 0 ? shovels : defaultScreenShovels;
        pay(SkuId::Shovel, shovelsEarned);

        const std::int32_t configured = WordPuzzleGameConfigExtensions::GetConfigLevelCoins(game);
        // The floor of 5 applies to the configured amount and to the default alike: a configured 3
        // pays 5, a configured 12 pays 12, and 0 pays the default or 5, whichever is larger.
        coinsEarned = std::max(configured != 0 ? configured : defaultScreenCoins, 5);
        // Checked after the floor, otherwise the disabled reward would be raised from 0 back to 5.
        // The payment below still runs with 0 coins, so the collected message is sent in this case
        // too.
        if (services_.LevelFlow && !services_.LevelFlow->LevelCoinsRewardEnabled()) {
            coinsEarned = 0;
        }
        levelCoinsReward_ = coinsEarned;
        multipliedLevelCoinsReward_ = coinsEarned;
        pay(SkuId::Coins, coinsEarned);
    }

    WordGameResult result;
    result.levelConfigId = LevelNumber();
    result.wasLevelCompleted = won;
    result.failed = failed;
    // The balance is read after the payment, so the reward is taken off again to get the amount
    // from before the level. With 100 coins and a reward of 12 the balance reads 112, and 112 - 12
    // gives 100.
    const std::int64_t balance =
        services_.PlayerProfile ? services_.PlayerProfile->UserInventory().GetSkuAmount(SkuId::Coins) : 0;
    result.orininalCoinsAmount = static_cast<std::int32_t>(balance - multipliedLevelCoinsReward_);
    result.levelCoinsAmount = levelCoinsReward_;
    result.multipliedLevelCoinReward = multipliedLevelCoinsReward_;
    result.shovelsReward = shovelsEarned;
    WordPuzzleGameWord* lastWord = nullptr;
    // The found word is stored in upper case by the rules of the game's culture, while its
    // definition is looked up with the word as the model spells it. The definition is left unset
    // if the lookup finds none.
    if (WordPuzzleGameExtensions::TryGetLastPlayedWord(game, lastWord) && lastWord) {
        result.lastFoundWord = game.Culture()->ToUpper(lastWord->WordStr());
        WordDefinitionDto definition;
        if (services_.WordDefinitions->TryGetWordDefinition(lastWord->WordStr(), definition)) {
            result.lastFoundWordDefinition = definition.def;
        }
    }
    // The bonus is worked out from the whole level reward, shovels and coins together.
    // additionalRewardBundle stays null when there is none, and readers have to test for that.
    if (won) {
        const SkuBundle levelReward{SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), shovelsEarned),
                                    SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coinsEarned)};
        SkuBundle extra;
        if (services_.Features->TryGetVipExtraReward(levelReward, funnel, extra)) {
            result.additionalRewardBundle = std::make_shared<SkuBundle>(extra);
        }
    }
    wordGameResult_ = std::move(result);
    lastLevelCompleted_ = won;
    return won;
}

// Hands the earnings to the analytics plugin before the hooks run, so that they are in place when
// the plugins hear of the completion. The daily chase path calls RunLevelCompleteHooks directly
// and sets no earnings.
void WordGame::InvokeLevelComplete(const FunnelPtr& funnel, std::int32_t coinsEarned, std::int32_t shovelsEarned) {
    if (!wordPuzzleGame_) {
        return;
    }
    std::shared_ptr<WordGameAnalyticsPlugin> analytics;
    if (WordPuzzle::Extensions::WordPuzzleGameExtensions::TryGetPlugin(*wordPuzzleGame_, analytics) && analytics) {
        analytics->SetEarnings(coinsEarned, shovelsEarned);
    }
    RunLevelCompleteHooks(funnel);
}

// Dereferences wordPuzzleGame_ without a test, so callers must have checked that there is a game,
// as CompleteLevel and InvokeLevelComplete do.
void WordGame::RunLevelCompleteHooks(const FunnelPtr& funnel) {
    // Every plugin is called; a failing one must not keep the rest of the completion (the save above all) from
    // running.
    try {
        TilloraPuzzlePluginHooks::OnLevelComplete(*wordPuzzleGame_, wordBoardGrid.Get(), funnel);
    } catch (...) {
        if (Logger()) {
            Logger()->LogError(std::current_exception(),
                               "Error occurred during execution of OnLevelComplete of plugins.");
        }
    }
}

// Clears and hides the selected letters even if there is no game, and only then leaves. With a
// game it announces the completion, counts it for the session and the features, and adds a second
// message if the model holds no wrong words. The ordinary path calls it only for a level that was
// not failed.
void WordGame::SendLevelCompletedMessage(const FunnelPtr& funnel) {
    if (Presentation::SelectedLetters* letters = selectedLetters.Get()) {
        letters->ClearSelectedLetters();
        letters->GetGameObject()->SetActive(false);
    }
    if (!wordPuzzleGame_) {
        return;
    }
    SendMessage(LevelCompletedMessage(LevelNumber(), wordPuzzleGame_->Level().LevelId(), funnel));
    if (services_.LevelsInSessionCompleted) {
        services_.LevelsInSessionCompleted();
    }
    services_.Features->CountCompletedLevel();
    if (WordPuzzleGameExtensions::GetCountOfWrongWords(*wordPuzzleGame_) == 0) {
        SendMessage(LevelCompletedWithoutMistakesMessage());
    }
}

// The lobby updates are switched off before the Brilliance Points level is ended as won. The
// seasonal quest progress is committed whether or not that campaign is running.
void WordGame::CommitWordGameRelatedFeaturesTransactions(const FunnelPtr& funnel) {
    if (services_.Features->HasBrilliancePointsCampaign()) {
        services_.Features->DisableBrilliancePointsLobbyUpdates();
        services_.Features->BrilliancePointsEndLevel(true, funnel);
    }
    services_.Features->CommitSeasonalQuestProgress();
}

// Only logs the out_of_lives event, and only when no lives are left. The cost stays 0 if there is
// no cost service or it finds no price. The level's own parameters are added only while the
// current screen is "game" and a game exists.
void WordGame::CompletedLevelFailed() {
    if (HasMoreLives()) {
        return;
    }
    std::int64_t cost = 0;
    if (services_.SkuCosts) {
        services_.SkuCosts->TryGetCost(SkuItem(static_cast<std::uint16_t>(SkuId::RefillLives), 1), cost);
    }
    std::vector<Analytics::AnalyticsParameter> parameters{Text("sku_id", "RefillLives"), Int("sku_cost", cost),
                                                          Int("sku_amount", 1)};
    if (services_.Application && services_.Application->CurrentScreenId() == "game" && wordPuzzleGame_) {
        parameters.push_back(Int("level_config_id", LevelNumber()));
        parameters.push_back(Text("level_id", wordPuzzleGame_->Level().LevelId()));
        parameters.push_back(Int("remaining_moves", wordPuzzleGame_->TurnsLeft()));
        parameters.push_back(Text("game_funnel_id", services_.Application->GameFunnelId()));
    }
    LogEvent("out_of_lives", std::move(parameters));
}

// Runs from the delayed call in CompleteLevel, so it tests again for the game and the stored
// result. It finishes the result with any end-of-level reward, then closes popups and raises the
// placement for a win or a loss.
void WordGame::ShowLevelCompletePopup() {
    if (!wordPuzzleGame_ || !wordGameResult_) {
        return;
    }
    const std::string gameFunnel = wordPuzzleGame_->Id();
    const FunnelPtr funnel = CreateFunnel("auto_opened");
    // A reference, so the rewards added below also stay in the stored result. The placement gets a
    // copy made after these changes.
    WordGameResult& result = *wordGameResult_;

    SkuBundle reward;
    if (services_.Features->TryTakeEndLevelReward(reward) && !reward.IsEmpty()) {
        const std::string sender = GetGameObject() ? GetGameObject()->Name() : std::string();
        if (services_.PlayerProfile) {
            services_.PlayerProfile->UserInventory().Add(reward, "EndLevelReward", sender, funnel,
                                                         SkuTransactionFlags::None, 0);
        }
        SendMessage(LevelRewardCollectedMessage(std::make_shared<const SkuBundle>(reward), funnel));
        // The bundle may already hold the bonus set by IsCompletedLevelWon, and then the new
        // reward is added to it. After this branch the pointer is not null, which the line adding
        // the second bonus relies on.
        if (result.additionalRewardBundle) {
            result.additionalRewardBundle->Add(reward);
        } else {
            result.additionalRewardBundle = std::make_shared<SkuBundle>(reward);
        }
        SkuBundle extra;
        if (services_.Features->TryGetVipExtraReward(reward, funnel, extra)) {
            result.additionalRewardBundle->Add(extra);
        }
    }

    if (services_.Tutorials) {
        services_.Tutorials->OnLevelEnded();
    }
    std::string placement;
    // A loss closes all popups without condition and sends no completion message. A win closes
    // them only while the placements are not busy.
    if (result.failed) {
        if (services_.PopupShower) {
            services_.PopupShower->ForceCloseAllPopups();
        }
        placement = "LevelFailed";
    } else {
        if (movesController_) {
            movesController_->DisableMoves();
        }
        // A win gives back one life, if there is room for it.
        if (services_.Lives && services_.Lives->CanAddLives()) {
            services_.Lives->RefillOneLife(true, false);
        }
        if (services_.PopupShower && !(services_.Placements && services_.Placements->IsBusy())) {
            services_.PopupShower->ForceCloseAllPopups();
        }
        SendLevelCompletedMessage(funnel);
        placement = "LevelCompleted";
    }
    // The callback waits in the placement's queue, which the game owns; the game manager owns the game, so the
    // callback holds it weakly (a queue still running when the game ends would otherwise keep it alive).
    const std::weak_ptr<IGameManager> weakManager = services_.GameManager;
    const std::weak_ptr<IWordGameApplication> weakApplication = services_.Application;
    // When the placement is done the screen is left only if the player is still in the level it
    // belongs to. The mode is tested as bit flags, so a combined mode that includes Word also
    // passes. The application's funnel id must equal the id copied before the wait: if another
    // level has begun since, the ids differ and that level is not interrupted.
    RaisePlacement(placement, std::make_shared<PlacementArgs>(std::make_shared<WordGameResult>(result), funnel),
                   [weakManager, weakApplication, gameFunnel](bool) {
                       const std::shared_ptr<IGameManager> gameManager = weakManager.lock();
                       if (!gameManager) {
                           return;
                       }
                       const std::shared_ptr<IWordGameApplication> application = weakApplication.lock();
                       const auto mode = static_cast<std::int32_t>(gameManager->CurrentGameMode());
                       const bool inWord = (mode & static_cast<std::int32_t>(GameMode::Word)) != 0;
                       if (inWord && application && application->GameFunnelId() == gameFunnel) {
                           gameManager->SwitchGameMode(GameMode::Vistara, GameModeSwitch{});
                       }
                   });
}

// Completes a saga level, with rewards only if the level is new to the saga. The feature commit,
// the popup and the plugin hooks follow for a replay too, with earnings of 0.
void WordGame::CompleteSagaLevel(const FunnelPtr& funnel) {
    levelCompleted_ = true;
    if (Presentation::WordGameCoinsCounter* coins = _coinsCounter.Get()) {
        coins->SetPauseUpdate(true);
    }
    if (Presentation::LetterWheel* wheel = letterWheel.Get()) {
        wheel->SetLevelCompleted();
    }
    const std::int32_t level = LevelNumber();
    // With level 11 stored, level 12 is new and pays, while a replay of level 5 does not. Without
    // a saga service this is false, so the block below can use services_.Saga without another
    // test.
    const bool isLastSagaLevel = services_.Saga && services_.Saga->StoredLevel() < level;
    std::int32_t coinsEarned = 0;
    std::int32_t shovelsEarned = 0;
    std::shared_ptr<const SkuBundle> extraReward;
    if (isLastSagaLevel) {
        bool failed = false;
        // Called for what it pays and for the wordGameResult_ that the popup reads. The returned
        // outcome and the failed flag are not used.
        IsCompletedLevelWon(failed, false, funnel, coinsEarned, shovelsEarned);
        // The level and its reward are stored together by the saga (one write, so one save holds both).
        SkuBundle reward;
        if (services_.Saga->CompleteLevel(level, funnel, reward) && !reward.IsEmpty()) {
            extraReward = std::make_shared<const SkuBundle>(reward);
        }
    }
    CommitWordGameRelatedFeaturesTransactions(funnel);
    HideGameHUD();

    Engine::ObjectPtr<WordGame> self(this);
    // The popup is started only while the object is active, and the screen is looked up again
    // after the 2.3 seconds. The hooks below do not wait for it: they run in either case.
    if (GetGameObject()->ActiveInHierarchy()) {
        StartCoroutine([self, isLastSagaLevel, extraReward, funnel]() -> Engine::Routine {
            Engine::WaitForSeconds beforePopup(2.3f);
            co_await beforePopup;
            if (WordGame* screen = self.Get()) {
                screen->ShowSagaLevelCompletedPopup(isLastSagaLevel, extraReward, funnel);
            }
        });
    }
    InvokeLevelComplete(funnel, coinsEarned, shovelsEarned);
}

// Announces the completion and shows the saga popup, closing other popups first. The message is
// sent even if there is no placement service to show the popup.
void WordGame::ShowSagaLevelCompletedPopup(bool isLastSagaLevel, std::shared_ptr<const SkuBundle> extraReward,
                                           const FunnelPtr& funnel) {
    if (services_.PopupShower) {
        services_.PopupShower->ForceCloseAllPopups();
    }
    SendLevelCompletedMessage(funnel);
    SkuBundle levelReward;
    // A replay stores no result of its own, so wordGameResult_ could be that of an earlier level.
    // Testing isLastSagaLevel keeps such amounts out, and a replay shows an empty level reward.
    if (isLastSagaLevel && wordGameResult_) {
        levelReward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), wordGameResult_->multipliedLevelCoinReward));
        levelReward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), wordGameResult_->shovelsReward));
        if (wordGameResult_->additionalRewardBundle) {
            levelReward.Add(*wordGameResult_->additionalRewardBundle);
        }
    }
    if (services_.Placements) {
        // Progressed: the level was new to the saga; its id is the completed level.
        auto inData = std::make_shared<SagaMainPopupInData>(std::move(levelReward), std::move(extraReward),
                                                            isLastSagaLevel, LevelNumber(), funnel);
        services_.Placements->Invoke(std::make_shared<SagaMainPopupAction>(std::move(inData), nullptr, funnel),
                                     std::numeric_limits<std::int32_t>::min());
    }
}

// Leaves the level without completing it. The Brilliance Points level is closed as not won, the
// quit message and the plugins' quit hooks follow, and the mode switch comes last because the
// steps before it still use the level's game.
void WordGame::QuitLevel(bool isSeasonalTransition) {
    ++levelSession_;
    const FunnelPtr funnel = CreateFunnel("LevelFailed");
    if (services_.Features->HasBrilliancePointsCampaign()) {
        services_.Features->BrilliancePointsEndLevel(false, funnel);
    }
    SendMessage(LevelQuitMessage());
    bool dailyChaseLevel = false;
    if (wordPuzzleGame_) {
        const std::vector<WordPuzzleGameWord*> unrevealed = wordPuzzleGame_->Words().GetUnrevealedWords();
        // Passes on the first word still hidden, or no value once all words are revealed.
        if (services_.Application) {
            services_.Application->SetWordGameWord(
                unrevealed.empty() ? std::nullopt : std::optional<std::string>(unrevealed.front()->WordStr()));
        }
        // The hook takes the logger by reference and needs an object even if logging is not set
        // up, which the null logger provides.
        const std::shared_ptr<Logging::ILogger> logger =
            services_.Logger ? services_.Logger : Logging::NullLogger::Instance();
        TilloraPuzzlePluginHooks::OnLevelQuit(*wordPuzzleGame_, wordBoardGrid.Get(), funnel, *logger);
        dailyChaseLevel = WordPuzzleGameConfigExtensions::GetLevelType(*wordPuzzleGame_) == LevelType::DailyChase;
    }
    // The season room is chosen only for a seasonal transition out of a level that is not a daily
    // chase level. All other cases, a missing game included, go to Vistara.
    SwitchGameMode(isSeasonalTransition && !dailyChaseLevel ? GameMode::SeasonRoom : GameMode::Vistara);
}

// Tries the ways out in order: an interstitial followed by the quit, a direct quit if the game is
// being saved, and last a popup asking for confirmation. With the interstitial the player is not
// asked, whether saving is enabled or not.
void WordGame::BackButtonDailyChase() {
    if (!IsLevelInProgress()) {
        if (Logger()) {
            Logger()->LogInformation(SettingsBlockedText);
        }
        return;
    }
    // Read before the placement is raised, so the callback quits to the mode that held when the
    // button was pressed.
    const bool seasonal = services_.GameManager && services_.GameManager->PreviousGameMode() == GameMode::SeasonRoom;
    if (SegmentGateOpen(LevelQuitSegmentsKey) && services_.Ads->CanShowInterstitial(LevelQuitPlacement)) {
        Engine::ObjectPtr<WordGame> self(this);
        // The callback ignores the placement's result, so the level is quit whichever value it
        // reports.
        RaisePlacement(LevelQuitPlacement, nullptr, [self, seasonal](bool) {
            if (WordGame* screen = self.Get()) {
                screen->QuitLevel(seasonal);
            }
        });
        return;
    }
    if (WordPuzzleGameSaveExtensions::IsSavingEnabled(*wordPuzzleGame_)) {
        QuitLevel(seasonal);
        return;
    }
    if (services_.Placements) {
        services_.Placements->Invoke(std::make_shared<DailyChasePopupAction>(Popups::PopupID::are_you_sure_popup,
                                                                             nullptr, nullptr, Funnel::CreateDefault()),
                                     0);
    }
}

// Opens the settings only during a running level. Otherwise the request is logged and dropped.
void WordGame::ShowLevelSettings() {
    if (!IsLevelInProgress()) {
        if (Logger()) {
            Logger()->LogInformation(SettingsBlockedText);
        }
        return;
    }
    ShowPopup(Popups::PopupID::settings_game, nullptr, "WordGame::LevelSettings", "icon_clicked");
}

// False without a game, so a screen that has not loaded its level is not taken for the first one.
bool WordGame::IsFirstLevel() const {
    return wordPuzzleGame_ && LevelNumber() == 1;
}

} // namespace Corvella::Tillora
