/*
 * Spends beetles from the player's inventory to reveal cells in words and puts rewards on other
 * cells of those words. A play starts from board setup on a fresh level or from a booster message,
 * and both run through PlayBeetle, which checks asset, campaign, balance and screen before it
 * touches the game. The model move comes first, then the charges, the reward components and the
 * animation. Rewards are paid later, when their cells are collected. Game and board are kept as
 * raw pointers from board setup for use by messages.
 */
#include "puzzle/plugins/WordPuzzleGameBeetlePlugin.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "player/skus/SkuBundleExtensions.h"
#include "puzzle/plugins/BeetleRewardComponent.h"
#include "puzzle/plugins/PluginCellItems.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <unordered_set>

namespace Corvella::Tillora {

using Beetles = WordPuzzleGameBeetleExtensions;
using Items = PluginCellItems;
using Corvella::WordPuzzle::WordPuzzleCell;
using Corvella::WordPuzzle::WordPuzzleGameStatus;
using Corvella::WordPuzzle::WordPuzzleMoveResultStatus;

namespace {

// Lets the constructor's initializer list reject a null dependency by name before it is stored or
// used. The asset handle and the word game are not passed through it; they are checked when a
// beetle is played.
template <class T> std::shared_ptr<T> Require(std::shared_ptr<T> value, const char* name) {
    if (!value) {
        throw ArgumentNullException(name);
    }
    return value;
}

} // namespace

WordPuzzleGameBeetlePlugin::WordPuzzleGameBeetlePlugin(
    std::shared_ptr<IBeetleAssetHandle> assetHandle, std::shared_ptr<IPlayerInventory> inventory,
    std::shared_ptr<IWordGameFeature> wordGameFeature, std::shared_ptr<IWordGame> wordGame,
    const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory, std::shared_ptr<IMessenger> messenger,
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics, std::optional<State> state)
    : TilloraPuzzlePlugin(PluginId), assetHandle_(std::move(assetHandle)),
      inventory_(Require(std::move(inventory), "inventory")),
      wordGameFeature_(Require(std::move(wordGameFeature), "wordGameFeature")), wordGame_(wordGame),
      logger_(Require(loggerFactory, "loggerFactory")->CreateLogger("WordPuzzleGameBeetlePlugin")),
      messenger_(Require(std::move(messenger), "messenger")), analytics_(Require(std::move(analytics), "analytics")),
      state_(state.value_or(State{})) {}

WordPuzzleGameBeetlePlugin::~WordPuzzleGameBeetlePlugin() {
    Unregister();
}

// Clearing the flag in the same step makes repeated calls harmless: quit, complete and the
// destructor all come here, and one of them unregisters. The destructor's call matters because the
// messenger was given a reference to this object.
void WordPuzzleGameBeetlePlugin::Unregister() {
    if (std::exchange(registered_, false)) {
        MessengerExtensions::Unregister<BeetleBoosterPlayMessage>(*messenger_, *this);
    }
}

void WordPuzzleGameBeetlePlugin::OnGameCreated(WordPuzzleGame& game) {
    if (state_.cc.empty()) {
        return;
    }
    // The save holds a single bundle, so all restored cells share one reward object.
    const std::shared_ptr<const SkuBundle> reward = SkuBundleExtensions::ToBundle(state_.r, true);
    for (const auto& position : state_.cc) {
        if (auto* cell = Items::TryGetRestoredCell(game, position, *logger_)) {
            Items::AddItem(*cell, std::make_shared<BeetleRewardComponent>(reward));
        }
    }
}

void WordPuzzleGameBeetlePlugin::OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) {
    // Set before registering, so a message that arrives finds the game and board to play on.
    game_ = &game;
    board_ = board;
    // The flag keeps a repeated board setup from registering a second time.
    if (!registered_) {
        MessengerExtensions::Register<BeetleBoosterPlayMessage>(*messenger_, *this);
        registered_ = true;
    }
    // The free start of a play is limited to a level with no beetles used in its saved state and a
    // save generation below 1, so reopening a saved level does not spend beetles again. Otherwise
    // the rewards already on the cells are drawn.
    if (state_.bu == 0 && WordPuzzleGameSaveExtensions::GetSaveGeneration(game) < 1) {
        PlayBeetle(game, board, 0, false);
        return;
    }
    for (auto* cell : Beetles::GetCellsWithBeetleReward(game)) {
        std::shared_ptr<BeetleRewardComponent> reward;
        cell->TryGetComponent(reward);
        if (auto* view = Items::RewardViewOf(board, *cell)) {
            view->SetCollectableSkuItem(reward->Reward()->FirstOrDefault(), std::nullopt);
        }
    }
}

void WordPuzzleGameBeetlePlugin::Receive(BeetleBoosterPlayMessage& message) {
    // Stored before the play, because PlayBeetle may need to run it when the model finds no room.
    rewardAction_ = message.RewardAction();
    if (game_ != nullptr) {
        PlayBeetle(*game_, board_, message.BeetleCount(), true);
    }
}

void WordPuzzleGameBeetlePlugin::GiveBackReward(bool isBonusWord) {
    if (isBonusWord) {
        // The action is taken out before it is called, so one message's reward is given back at
        // most once. Plays that are not for a bonus word leave it untouched.
        if (auto action = std::exchange(rewardAction_, nullptr)) {
            action();
        }
    }
}

void WordPuzzleGameBeetlePlugin::PlayBeetle(WordPuzzleGame& game, IWordBoardGrid* board,
                                            std::int64_t awardInLevelAmount, bool isBonusWord) {
    IBeetleHint* hint = assetHandle_ ? assetHandle_->Asset() : nullptr;
    if (hint == nullptr) {
        // A null asset has two meanings. Before loading ends it means wait; with no handle, or
        // after loading, it is final and is reported as an error. The flag therefore has to be set
        // before the waiting play is run again, or a failed load would wait once more.
        if (assetLoaded_ || !assetHandle_) {
            logger_->LogWarning("OnGameStarted. No beetle UI. Exiting.");
            Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, "app_errors")
                .AddParameter("code", NoBeetleUiErrorCode)
                .AddParameter("message", NoBeetleUiErrorText)
                .Send();
            return;
        }
        // One play waits for the asset, however often it was asked for meanwhile.
        auto* gamePointer = &game;
        assetSubscription_ = assetHandle_->Initialized().Subscribe([this, gamePointer, board] {
            assetLoaded_ = true;
            assetSubscription_.Dispose();
            PlayBeetle(*gamePointer, board, 0, false);
        });
        return;
    }

    std::shared_ptr<const IBeetleBoosterCampaign> campaign;
    if (!wordGameFeature_->TryGetBeetleBoosterCampaign(campaign) || !campaign) {
        logger_->LogInformation("OnGameStarted. No campaign. Exiting.");
        return;
    }
    // Read before any beetle is charged, so the animation below receives the balance from before
    // this play.
    const std::int64_t balance = inventory_->GetAmount(SkuId::Beetle);
    std::int64_t maxWords = std::min<std::int64_t>(campaign->BeetlesInLevelCount(), balance);
    // An award can lower the limit but not raise it. With 3 per level in the campaign and a
    // balance of 5, an award of 2 gives 2, while awards of 0 or 4 leave 3.
    if (awardInLevelAmount > 0 && awardInLevelAmount < maxWords) {
        maxWords = awardInLevelAmount;
    }
    if (maxWords < 1) {
        logger_->LogInformation("OnGameStarted. No beetles on balance ({0}) or no beetles in campaign ({1}). Exiting",
                                balance, campaign->BeetlesInLevelCount());
        return;
    }
    // The screen is held weakly by the plugin. It is locked before the model move because the
    // charges go through it: without a screen no cell may be revealed.
    const auto screen = wordGame_.lock();
    if (!screen) {
        logger_->LogWarning("OnGameStarted. No word game. Exiting.");
        return;
    }

    // maxWords is at most the campaign's 32-bit count here.
    const auto result = Beetles::PlayBeetle(game, static_cast<std::int32_t>(maxWords));
    if (logger_->IsEnabled(Logging::LogLevel::Trace)) {
        logger_->LogTrace("Model result {0}", result.ToString());
    }
    const auto status = result.Status();
    if (status == WordPuzzleMoveResultStatus::None || status == WordPuzzleMoveResultStatus::InvalidInput) {
        // No word left without a revealed letter or an item: nothing was charged and no move was made.
        logger_->LogInformation("OnGameStarted. The is no room for beetle. Exiting.");
        GiveBackReward(isBonusWord);
        return;
    }
    // Past this check the result holds revealed cells; charging starts below it, so a play the
    // model turned down costs nothing.
    if (status != WordPuzzleMoveResultStatus::CellsRevealed) {
        GiveBackReward(isBonusWord);
        logger_->LogWarning("OnGameStarted. Result ({0}) is not revealed cells. Exiting.", ToString(status));
        return;
    }

    // A campaign without a bundle falls back to the empty one, so the reward pointer can be
    // dereferenced below.
    const auto reward =
        campaign->RewardBundle() ? campaign->RewardBundle() : std::shared_ptr<const SkuBundle>(SkuBundle::Empty());
    std::vector<BeetleTargetWordData> targets;
    std::unordered_set<const WordPuzzleCell*> rewarded;
    for (auto* first : result.CellsRevealed()) {
        // One beetle is charged for each cell the move revealed, not for the limit asked for: a
        // limit of 3 that reveals 2 cells costs 2.
        screen->ChargePlayerUnsafe(SkuId::Beetle);
        if (auto* view = Items::ViewOf(board, *first)) {
            view->SetCurrentState(WordBoardCellState::HintLetterTarget);
        }
        const auto& word = Beetles::GetBeetleWord(*first);
        BeetleTargetWordData target;
        const auto& cells = word.Cells();
        // Chooses the animated and the rewarded cells of one word. In a five-cell word without
        // items where cells 0 and 3 are revealed, the target gets all five views, but cells 1, 2
        // and 4 get rewards.
        for (std::size_t index = 0; index < cells.size(); ++index) {
            WordPuzzleCell& cell = *cells[index];
            // Another item keeps its cell: it gets no reward and is left out of the animation's
            // target.
            if (WordPuzzleGameCellExtensions::HasItem(cell)) {
                logger_->LogTrace("The cell (x = {0}, y = {1}) contains an item. Skipping.", cell.X(), cell.Y());
                continue;
            }
            auto* view = Items::ViewOf(board, cell);
            // Without a view the cell is missing from the animation but can still get its reward
            // in the model.
            if (view != nullptr) {
                target.Cells.push_back(view);
            }
            if (index == 0) {
                continue;
            }
            // A revealed cell stays in the target but gets no reward.
            if (cell.IsRevealed()) {
                logger_->LogTrace("The cell (x = {0}, y = {1}) is revealed. Skipping.", cell.X(), cell.Y());
                continue;
            }
            // Words can share a cell, and the set keeps that cell to one reward per play.
            if (!rewarded.insert(&cell).second) {
                continue;
            }
            Items::AddItem(cell, std::make_shared<BeetleRewardComponent>(reward));
            if (auto* rewardView = view != nullptr ? view->RewardItemView() : nullptr) {
                rewardView->SetCollectableSkuItem(reward->FirstOrDefault(), std::nullopt);
                rewardView->HideRewardItem();
            }
        }
        targets.push_back(std::move(target));
    }

    // The beetle's move can itself finish the game. The level is then completed from the
    // animation's callback after a delay, so the animation is not cut off.
    const bool completedLevel = result.GameStatus() == WordPuzzleGameStatus::Completed;
    // The callbacks hold the screen weakly and lock it when they run, so a pending animation
    // neither keeps a closed screen alive nor calls into it.
    std::weak_ptr<IWordGame> weakScreen = screen;
    hint->PlayBeetleAnimation(
        targets, balance,
        [completedLevel, weakScreen] {
            if (!completedLevel) {
                return;
            }
            if (auto wordGame = weakScreen.lock()) {
                wordGame->CallAfter(CompleteLevelDelay, [weakScreen] {
                    if (auto later = weakScreen.lock()) {
                        later->CompleteLevel(false, std::chrono::duration<float>(0), false);
                    }
                });
            }
        },
        isBonusWord);
}

void WordPuzzleGameBeetlePlugin::OnCanCollect(WordPuzzleGame& game, IWordBoardCell* view, IWordBoardGrid*) {
    WordPuzzleCell* cell = Items::ModelCellOf(game, view);
    std::shared_ptr<BeetleRewardComponent> reward;
    if (cell == nullptr || !cell->TryGetComponent(reward)) {
        return;
    }
    // Removed before the payout, so a second call for this cell returns early and the reward is
    // added once. The local pointer keeps the bundle readable.
    Items::RemoveItem<BeetleRewardComponent>(*cell);
    // An empty bundle adds nothing to the inventory, but the cell's reward view is still told to
    // collect.
    if (!SkuBundle::IsNullOrEmpty(reward->Reward().get())) {
        inventory_->Add(*reward->Reward(),
                        SkuTransactionContext("InGameReward", "Beetle",
                                              wordGameFeature_->CreateFunnel(std::nullopt, std::nullopt)));
    }
    if (auto* rewardView = view->RewardItemView()) {
        rewardView->CollectSkuItem(SkuItem(), false);
    }
}

void WordPuzzleGameBeetlePlugin::OnLevelQuit(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr&) {
    // Stops booster messages from starting a play on a level that has ended.
    Unregister();
}

void WordPuzzleGameBeetlePlugin::OnLevelComplete(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr&) {
    Unregister();
}

std::optional<WordPuzzleGameBeetlePlugin::State> WordPuzzleGameBeetlePlugin::GetState(WordPuzzleGame& game) const {
    State state;
    // The count comes from the game itself, so it includes beetles played since the restore. A
    // positive count is saved even when no rewards remain, which keeps board setup from starting a
    // new play.
    state.bu = Beetles::GetBeetlesUsedCount(game);
    if (state.bu < 1) {
        return std::nullopt;
    }
    const auto cells = Beetles::GetCellsWithBeetleReward(game);
    state.cc = Items::ToPositions(cells);
    if (!cells.empty()) {
        std::shared_ptr<BeetleRewardComponent> reward;
        // The first cell's bundle is saved for all positions, matching the restore, which gives
        // every restored cell the same one.
        cells.front()->TryGetComponent(reward);
        if (reward->Reward()) {
            state.r = SkuBundleExtensions::ToDto(*reward->Reward());
        }
    }
    return state;
}

} // namespace Corvella::Tillora
