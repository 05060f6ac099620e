/*
 * Places reward items on the cells of a word level, moves or removes them during play, and awards
 * the cached rewards on completion. A level starts on one of two paths: with a restored state,
 * game creation attaches the saved items and board setup only draws them; without one, board setup
 * asks the rewards feature for items and places them. The components on the cells are the record
 * of where items sit, and the board views are updated beside them, so a change to one needs the
 * matching change to the other.
 */
#include "puzzle/plugins/WordPuzzleInGameRewardsPlugin.h"

#include "player/skus/SkuBundleExtensions.h"
#include "player/skus/SkusExtensions.h"
#include "puzzle/plugins/InGameRewardComponent.h"
#include "puzzle/plugins/LiveOpsMessages.h"
#include "puzzle/plugins/PluginCellItems.h"
#include "puzzle/plugins/WordPuzzleGameInGameRewardsExtensions.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include "puzzle/engine/SaturatingArithmetic.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Corvella::Tillora {

using Items = PluginCellItems;
using Rewards = WordPuzzleGameInGameRewardsExtensions;
using Corvella::WordPuzzle::SaturatingArithmetic;
using States::ServiceProviderExtensions;

namespace {

std::string SkuName(const SkuItem& item) {
    return ToString(static_cast<SkuId>(item.Sku));
}

// The value within [minimum, maximum]; an empty range (minimum above maximum) is an argument error.
std::int32_t Clamp(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
    // std::clamp has undefined behaviour for such a range, so it is turned into an error here.
    // SetupWeeklyBonus also relies on this for an empty list of days.
    if (minimum > maximum) {
        throw ArgumentException(
            "The minimum " + std::to_string(minimum) + " is above the maximum " + std::to_string(maximum) + ".", "min");
    }
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}

// Halves to even (the default rounding mode); values beyond the 32-bit range stop at its limits.
std::int32_t RoundToInt32(float value) {
    // 12.5 becomes 12 and 13.5 becomes 14. The limits are compared as doubles before the cast,
    // because casting a value outside the 32-bit range is undefined.
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::string> IconOf(const InGameRewardItem& item) {
    return item.IconUrl().empty() ? std::nullopt : std::optional<std::string>(item.IconUrl());
}

} // namespace

// logger_ is initialised from inGameRewardsFeature_, so the class must declare the feature member
// first; members are initialised in declaration order, not in the order of this list.
WordPuzzleInGameRewardsPlugin::WordPuzzleInGameRewardsPlugin(States::IServiceProvider& serviceProvider,
                                                             std::optional<StateDto> state)
    : TilloraPuzzlePlugin(PluginId),
      inGameRewardsFeature_(ServiceProviderExtensions::GetRequiredService<IInGameRewardsFeature>(serviceProvider)),
      weeklyBonusFeature_(ServiceProviderExtensions::GetRequiredService<IWeeklyBonusFeature>(serviceProvider)),
      sagaFeature_(ServiceProviderExtensions::GetRequiredService<ISagaFeature>(serviceProvider)),
      player_(ServiceProviderExtensions::GetRequiredService<IPlayer>(serviceProvider)),
      appInfo_(ServiceProviderExtensions::GetRequiredService<IAppInfo>(serviceProvider)),
      messenger_(ServiceProviderExtensions::GetRequiredService<IMessenger>(serviceProvider)),
      logger_(inGameRewardsFeature_->Logger()), cachedRewards_(std::make_shared<SkuBundle>()),
      restoredState_(std::move(state)) {
    // With the stand-by logger in place, the other methods can log without testing for null.
    if (!logger_) {
        logger_ = Logging::NullLogger::Instance();
    }
}

// --- cells ---

void WordPuzzleInGameRewardsPlugin::Attach(Cell& cell, const ItemPtr& item) {
    // Each cell gets its own component, but all cells of one item share the same item object.
    // GetCellsWithItem finds them by that identity.
    Items::AddItem(cell, std::make_shared<InGameRewardComponent>(item));
    // The level is tested first so that the name text isn't built when tracing is off.
    if (logger_->IsEnabled(Logging::LogLevel::Trace)) {
        logger_->LogTrace("AddComponent {0} at (x = {1}, y = {2})", SkuName(item->FirstReward()), cell.X(), cell.Y());
    }
}

void WordPuzzleInGameRewardsPlugin::Detach(Cell& cell) {
    // This pointer keeps the component, and through it the item, alive after the removal for the
    // trace below.
    std::shared_ptr<InGameRewardComponent> component;
    if (!cell.TryGetComponent(component)) {
        logger_->LogWarning("There is no in game reward component at cell (x = {0}, y = {1})", cell.X(), cell.Y());
        return;
    }
    Items::RemoveItem<InGameRewardComponent>(cell);
    if (logger_->IsEnabled(Logging::LogLevel::Trace)) {
        logger_->LogTrace("RemoveComponent {0} from (x = {1}, y = {2})", SkuName(component->Item()->FirstReward()),
                          cell.X(), cell.Y());
    }
}

void WordPuzzleInGameRewardsPlugin::Show(IWordBoardGrid* board, const Cell& cell, const InGameRewardItem& item) {
    if (logger_->IsEnabled(Logging::LogLevel::Trace)) {
        logger_->LogTrace("UI Place item {0} at (x = {1}, y = {2})", SkuName(item.FirstReward()), cell.X(), cell.Y());
    }
    if (auto* view = Items::RewardViewOf(board, cell)) {
        view->SetCollectableSkuItem(item.FirstReward(), IconOf(item));
    }
}

void WordPuzzleInGameRewardsPlugin::Lift(WordPuzzleGame& game, IWordBoardGrid* board, const InGameRewardItem& item) {
    // The cell list is complete before the loop starts, so detaching cells doesn't disturb the
    // walk. The caller must hold the item by its own pointer, since the components let go of it
    // here.
    for (auto* cell : Rewards::GetCellsWithItem(game, item)) {
        if (auto* view = Items::RewardViewOf(board, *cell)) {
            view->HideCollectableSku();
        }
        Detach(*cell);
    }
}

void WordPuzzleInGameRewardsPlugin::RemoveAllItems(WordPuzzleGame& game, IWordBoardGrid* board) {
    for (auto* cell : Rewards::GetCellsWithInGameRewardsItems(game)) {
        logger_->LogTrace("Remove item from (x = {1}, y = {2})", cell->X(), cell->Y());
        if (auto* view = Items::RewardViewOf(board, *cell)) {
            view->HideCollectableSku();
        }
        Items::RemoveItem<InGameRewardComponent>(*cell);
    }
}

// --- moments ---

void WordPuzzleInGameRewardsPlugin::OnGameCreated(WordPuzzleGame& game) {
    if (!restoredState_) {
        return;
    }
    const auto wordCount = game.Words().Count();
    for (const auto& entry : restoredState_->items) {
        // One object per saved entry, shared by all its cells, so that a group of cells is again
        // recognised as one item.
        auto item = std::make_shared<InGameRewardItem>(entry.item, entry.campaignId);
        if (item->UseJump()) {
            // The counter is worked out anew by the same rule as in SetupRewardItems: a maximum of
            // 4 gives 5.
            item->SetJumpsLeft(
                SaturatingArithmetic::Add(inGameRewardsFeature_->GetMaxMoves(item->JumpsRulesGroupId(), wordCount), 1));
        }
        for (const auto& position : entry.cells) {
            // A position that yields no cell is skipped, and the entry's other positions are still
            // restored.
            if (auto* cell = Items::TryGetRestoredCell(game, position, *logger_)) {
                Attach(*cell, item);
            }
        }
    }
    // Brings back what was collected before the save, so that it can still be awarded on
    // completion.
    cachedRewards_ = SkuBundleExtensions::ToBundle(restoredState_->rewards, false);
}

void WordPuzzleInGameRewardsPlugin::OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) {
    // A restored level returns before any campaign is asked, so resuming doesn't draw new items or
    // lower their capacities again.
    if (restoredState_) {
        for (auto* cell : Rewards::GetCellsWithInGameRewardsItems(game)) {
            std::shared_ptr<InGameRewardComponent> component;
            // The result needs no test, because the list contains only cells with this component.
            cell->TryGetComponent(component);
            Show(board, *cell, *component->Item());
        }
        return;
    }
    if (!inGameRewardsFeature_->IsInitializedAndEnabled()) {
        return;
    }
    // The letter campaign has to exist before SetupRewardItems asks the feature for the campaigns'
    // items.
    SetupWeeklyBonus();
    SetupRewardItems(game, board);
}

void WordPuzzleInGameRewardsPlugin::SetupWeeklyBonus() {
    if (!weeklyBonusFeature_->IsInitializedAndEnabled()) {
        return;
    }
    const auto campaign = weeklyBonusFeature_->CurrentCampaign();
    if (!campaign || campaign->IsCompleted()) {
        return;
    }
    const auto& percentages = campaign->DayLetterPercentages();
    const auto lastDay = static_cast<std::int32_t>(percentages.size()) - 1;
    // A day past the end stays on the last entry and a negative one on the first. With no entries
    // lastDay is -1, and Clamp throws before the list is indexed.
    const auto day = Clamp(campaign->CurrentDay(), 0, lastDay);
    // Single precision, rounded to the nearest integer with halves to even.
    const float share = static_cast<float>(percentages[static_cast<std::size_t>(day)]) / 100.0f *
                        static_cast<float>(campaign->LettersToCollect());
    // With 50 percent of 25 letters the share is 12.5 and the target 12; if 4 letters are already
    // available, the count is 8.
    const auto target = RoundToInt32(share);
    const auto count = SaturatingArithmetic::Add(target, -weeklyBonusFeature_->AvailableLettersCount());
    // More letters than today's share (a capacity below zero) offers none, as a met share does.
    if (count <= 0) {
        return;
    }
    // Whole levels per letter, cut toward zero (in 64 bits: the one quotient beyond 32 bits is clamped anyway).
    const auto perLetter = static_cast<std::int64_t>(campaign->AverageLevelsPlayed()) / count;
    // Continuing with 20 levels on average and a count of 8, the quotient is 2; campaign bounds of
    // 3 and 10 raise the period to 3. Bounds in the wrong order make Clamp throw.
    const auto period =
        Clamp(static_cast<std::int32_t>(std::clamp<std::int64_t>(perLetter, std::numeric_limits<std::int32_t>::min(),
                                                                 std::numeric_limits<std::int32_t>::max())),
              campaign->MinLetterFrequency(), campaign->MaxLetterFrequency());
    // The count is positive here, but the bounds come from the campaign and can still pull the
    // period below zero.
    if (period < 0) {
        logger_->LogWarning("[WeeklyBonus] No letters offered: the impression period {0} is negative", period);
        return;
    }
    logger_->LogInformation(
        "[WeeklyBonus] Day in campaign {0}, letters capacity for current day = {1}, impression = {2}", day + 1, count,
        period);

    InGameRewardItem::CustomValues letter;
    letter.CampaignId = WeeklyBonusCampaignId;
    // The last day uses the fixed capacity instead of the count, though a count of zero or less
    // has already returned on that day too.
    letter.Capacity = day == lastDay ? WeeklyBonusLastDayCapacity : count;
    letter.ImpressionsPeriod = period;
    letter.JumpsRulesGroupId = WeeklyBonusJumpRulesGroupId;
    letter.UseJump = false;
    letter.StickyCap = 0;
    letter.ItemsCount = 1;
    // Makes OnCanCollect put the letter into the cached bundle, which is paid out only when the
    // level is completed.
    letter.CacheRewards = true;
    letter.Reward = std::make_shared<const SkuBundle>(
        SkusExtensions::WithAmount(SkuId::WeeklyBonusLetter, SkuItem::UndefinedAmount), true);
    inGameRewardsFeature_->CreateCustomCampaign(letter);
}

void WordPuzzleInGameRewardsPlugin::SetupRewardItems(WordPuzzleGame& game, IWordBoardGrid* board) {
    RemoveAllItems(game, board);
    std::vector<ItemPtr> items;
    if (!inGameRewardsFeature_->TryGetInGameRewardsCampaignsItems(Rewards::IsLevelContainsIslandWords(game), items)) {
        return;
    }
    // The loops below dereference the entries without a test.
    std::erase(items, nullptr);
    cachedRewards_->Clear();
    const auto wordCount = game.Words().Count();
    for (const auto& item : items) {
        if (item->UseJump()) {
            item->SetJumpsLeft(
                SaturatingArithmetic::Add(inGameRewardsFeature_->GetMaxMoves(item->JumpsRulesGroupId(), wordCount), 1));
        } else {
            item->ResetStickyCap();
        }
        item->DecreaseCapacity();
        const auto reward = item->FirstReward();
        logger_->LogInformation("Spawned {0} item on grid [{1}-{2}].", item->UseJump() ? "jumping" : "sticky",
                                SkuName(reward), reward.Amount);
    }
    // The lowered capacities are stored even for items that find no room.
    inGameRewardsFeature_->UpdateSaveState();
    // Each item is attached before the next one's targets are drawn. Targets are chosen among free
    // cells, so attaching later could give two items the same cell.
    for (const auto& item : items) {
        for (auto* cell : Rewards::GetTargetCellsForItem(game, *item)) {
            Attach(*cell, item);
            Show(board, *cell, *item);
        }
    }
}

void WordPuzzleInGameRewardsPlugin::OnCanCollect(WordPuzzleGame& game, IWordBoardCell* view, IWordBoardGrid* board) {
    Cell* cell = Items::ModelCellOf(game, view);
    std::shared_ptr<InGameRewardComponent> component;
    if (cell == nullptr || !cell->TryGetComponent(component)) {
        return;
    }
    // An own pointer keeps the item valid after Detach, for the new placement and for the message.
    const ItemPtr item = component->Item();
    auto* rewardView = view->RewardItemView();
    // What the view shows takes precedence; the item's first reward is used when there is no view
    // or it shows nothing.
    SkuItem collected = rewardView != nullptr ? rewardView->ShownSkuItem() : SkuItem();
    if (collected.IsNull()) {
        collected = item->FirstReward();
    }
    if (item->CacheRewards()) {
        cachedRewards_->Add(collected);
    }
    if (rewardView != nullptr) {
        rewardView->CollectSkuItem(collected, SkusExtensions::GetSku(collected) == SkuId::WeeklyBonusLetter);
    }
    // Must come before the count below, which has to leave out the cell just collected. A multiple
    // item on three cells then passes the test only with the third.
    Detach(*cell);
    if (!item->UseJump() && (!item->IsMultiple() || Rewards::GetCountOfCellsWithItem(game, *item) == 0)) {
        item->DecreaseStickyCapacity();
        // While some cap is left the item is placed again. An item with several cells that isn't
        // multiple is lifted from its remaining cells first.
        if (item->StickyCap() > 0) {
            ShuffleItem(game, board, item);
        }
    }
    MessengerExtensions::Send(*messenger_, InGameRewardItemCollectedMessage(item, inGameRewardsFeature_->CreateFunnel(
                                                                                      "WordPuzzleInGameRewardsPlugin",
                                                                                      "ingame_reward_item_collected")));
}

void WordPuzzleInGameRewardsPlugin::OnShuffleItems(WordPuzzleGame& game, IWordBoardGrid* board) {
    // The list is taken before anything moves, so each item is handled once even if it lands
    // further along the grid.
    for (const auto& item : Rewards::GetJumpingItems(game)) {
        ShuffleItem(game, board, item);
    }
}

void WordPuzzleInGameRewardsPlugin::ShuffleItem(WordPuzzleGame& game, IWordBoardGrid* board, const ItemPtr& item) {
    if (!item->UseJump()) {
        // Lifted before the targets are drawn, unlike a jumping item, so its old cells count as
        // free again.
        Lift(game, board, *item);
        for (auto* cell : Rewards::GetTargetCellsForItem(game, *item)) {
            Attach(*cell, item);
            Show(board, *cell, *item);
        }
        return;
    }
    // An item with no jumps left is lost: it leaves the model, and its views play the loss instead
    // of just hiding it.
    if (item->JumpsLeft() <= 0) {
        for (auto* cell : Rewards::GetCellsWithItem(game, *item)) {
            Detach(*cell);
            if (auto* view = Items::RewardViewOf(board, *cell)) {
                view->PlayLoseItemAnimation();
            }
        }
        return;
    }
    // Taken off before the search, so a jump is used up even when the item finds no room and
    // stays.
    item->DecreaseJumps();
    // The targets are taken while the item still sits on its cells, so it never lands where it was.
    const auto targets = Rewards::GetTargetCellsForItem(game, *item);
    if (targets.empty()) {
        for (auto* cell : Rewards::GetCellsWithItem(game, *item)) {
            if (auto* view = Items::RewardViewOf(board, *cell)) {
                view->UpdateJumps(item->JumpsLeft());
            }
        }
        return;
    }
    // Has to run before the targets are filled: Lift finds cells by the item they hold, so
    // afterwards it would clear the new ones as well.
    Lift(game, board, *item);
    for (auto* cell : targets) {
        Attach(*cell, item);
        Show(board, *cell, *item);
        if (auto* view = Items::RewardViewOf(board, *cell)) {
            view->UpdateJumps(item->JumpsLeft());
        }
    }
}

void WordPuzzleInGameRewardsPlugin::OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr&) {
    const auto configId = WordPuzzleGameConfigExtensions::GetConfigId(game);
    const auto wonLevel = WordPuzzleGameConfigExtensions::GetLevelType(game) == LevelType::Saga
                              ? sagaFeature_->CurrentLevel()
                              : player_->Level();
    // Only the level the player currently stands on pays out. For any other level the items are
    // removed and nothing is awarded.
    if (configId != wonLevel) {
        RemoveAllItems(game, board);
        return;
    }
    inGameRewardsFeature_->Award(configId, *cachedRewards_,
                                 Funnel::Create(appInfo_->GameFunnelId(), std::nullopt, inGameRewardsFeature_->Tag()));
    // Emptied after the award, so a second completion call has nothing left to hand over.
    cachedRewards_->Clear();
}

WordPuzzleInGameRewardsPlugin::StateDto WordPuzzleInGameRewardsPlugin::GetState(WordPuzzleGame& game) const {
    StateDto state;
    // Items are found through their cells, so one that got no room or was lost isn't saved. Each
    // item is written once with all its positions, the form OnGameCreated reads back.
    for (const auto& item : Rewards::GetInGameRewardItems(game)) {
        state.items.push_back(RewardItemDto{item->GetSerializedState(), item->CampaignId(),
                                            Items::ToPositions(Rewards::GetCellsWithItem(game, *item))});
    }
    state.rewards = SkuBundleExtensions::ToDto(*cachedRewards_);
    return state;
}

} // namespace Corvella::Tillora
