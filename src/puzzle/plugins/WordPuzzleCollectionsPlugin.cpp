/*
 * Spreads collection items over a level's cells, counts those whose cells are revealed, and books
 * them in a campaign transaction. A restored level rebuilds items and count from the saved state,
 * while a started level asks the campaign how many to place. Collecting takes two steps: the move
 * books the item at once and leaves an animation component, which the later collect call consumes.
 * The count is kept beside the transaction because it is what gets saved.
 */
#include "puzzle/plugins/WordPuzzleCollectionsPlugin.h"

#include "player/skus/SkusExtensions.h"
#include "puzzle/plugins/CollectionItemComponent.h"
#include "puzzle/plugins/PluginCellItems.h"
#include "puzzle/plugins/RunCollectableAnimationComponent.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include "puzzle/engine/SaturatingArithmetic.h"

#include "framework/logging/NullLogger.h"

namespace Corvella::Tillora {

using Items = PluginCellItems;
using Corvella::WordPuzzle::SaturatingArithmetic;
using Corvella::WordPuzzle::WordPuzzleCell;

std::vector<WordPuzzleCell*> WordPuzzleGameCollectionsExtensions::GetCellsWithCollectionItems(WordPuzzleGame& game) {
    return Items::CellsWith<CollectionItemComponent>(game);
}

WordPuzzleCollectionsPlugin::WordPuzzleCollectionsPlugin(States::IServiceProvider& serviceProvider,
                                                         std::optional<State> state)
    : TilloraPuzzlePlugin(PluginId),
      feature_(States::ServiceProviderExtensions::GetRequiredService<ITilloraCollectionEventsFeature>(serviceProvider)),
      logger_(feature_->Logger()), state_(std::move(state)) {
    if (!logger_) {
        logger_ = Logging::NullLogger::Instance();
    }
}

// A missing icon is stored as an empty string, which board setup turns back into no value. Each
// cell carries an amount of 1.
void WordPuzzleCollectionsPlugin::PutItem(WordPuzzleCell& cell, const std::optional<std::string>& iconUrl) {
    Items::AddItem(
        cell, std::make_shared<CollectionItemComponent>(iconUrl.value_or(std::string()),
                                                        SkusExtensions::WithAmount(SkuId::CollectionMilestoneItem, 1)));
}

void WordPuzzleCollectionsPlugin::OpenTransaction(ICollectionEventsCampaign& campaign) {
    transaction_ =
        campaign.Transactions().BeginTransaction(TransactionTag, feature_->CreateFunnel(FunnelSource, "LevelStarted"));
}

// Books into the transaction named by the tag, so the callers' paths open it first. The local
// count grows even when no campaign is found, and it saturates instead of overflowing.
void WordPuzzleCollectionsPlugin::AddItems(std::int32_t count) {
    auto funnel = feature_->CreateFunnel(FunnelSource, "ingame_reward_item_collected");
    std::shared_ptr<ICollectionEventsCampaign> campaign;
    if (feature_->TryGetCampaign(campaign) && campaign) {
        campaign->AddItems(count, TransactionTag, std::move(funnel));
    }
    collectedItems_ = SaturatingArithmetic::Add(collectedItems_, count);
}

void WordPuzzleCollectionsPlugin::OnGameCreated(WordPuzzleGame& game) {
    collectedItems_ = 0;
    if (!state_) {
        return;
    }
    std::shared_ptr<ICollectionEventsCampaign> campaign;
    // Without an active campaign neither cells nor count are restored, so the next save has no
    // state for this plugin. The warning is limited to saves that had collected items; unfound
    // ones are dropped without it.
    if (!feature_->TryGetActiveCampaign(campaign) || !campaign) {
        if (state_->cc > 0) {
            logger_->LogWarning("The collections save is lost as campaign is not active.");
        }
        return;
    }
    const auto iconUrl = campaign->IconUrl();
    // A different icon is merely logged: saved positions and count carry over, and the items take
    // the current campaign's icon.
    if (state_->iu != iconUrl) {
        logger_->LogInformation("The collection is different. Migrate the current one.");
    }
    for (const auto& position : state_->cs) {
        if (auto* cell = Items::TryGetRestoredCell(game, position, *logger_)) {
            PutItem(*cell, iconUrl);
        }
    }
    OpenTransaction(*campaign);
    // The saved count goes through AddItems, so it enters both the new transaction and the counter
    // reset above. With 2 saved and 1 found later, the next save holds 3.
    if (state_->cc > 0) {
        AddItems(state_->cc);
    }
}

void WordPuzzleCollectionsPlugin::OnGameStarted(WordPuzzleGame& game) {
    collectedItems_ = 0;
    std::shared_ptr<ICollectionEventsCampaign> campaign;
    // The checks short-circuit, so the trigger is updated just when there is an active campaign. A
    // refused trigger leaves the level without items or a transaction.
    if (!feature_->TryGetActiveCampaign(campaign) || !campaign || !campaign->TryUpdateTrigger(CampaignTrigger)) {
        return;
    }
    const auto count = CollectionsExtensions::GetItemsCountInLevel(*campaign);
    if (count < 1) {
        return;
    }
    const auto iconUrl = campaign->IconUrl();
    for (auto* cell : WordPuzzleGameExtensions::GetEmptyWordCellsInDifferentWords(game, count)) {
        PutItem(*cell, iconUrl);
    }
    OpenTransaction(*campaign);
}

void WordPuzzleCollectionsPlugin::OnMove(WordPuzzleGame&, const WordPuzzleMove& move, WordPuzzlePlayer&) {
    for (auto* cell : move.Result().CellsRevealed()) {
        std::shared_ptr<CollectionItemComponent> item;
        if (!cell->TryGetComponent(item)) {
            continue;
        }
        // The marker stays until the cell shows its letter and the item flies.
        cell->RemoveComponent<CollectionItemComponent>();
        // Hands the cell over to OnCanCollect, which looks for this component. The item pointer
        // taken above stays valid after the removal, so its amount can still be read.
        cell->AddComponent(std::make_shared<RunCollectableAnimationComponent>());
        AddItems(item->SkuItem().Count());
    }
}

void WordPuzzleCollectionsPlugin::OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) {
    for (auto* cell : WordPuzzleGameCollectionsExtensions::GetCellsWithCollectionItems(game)) {
        std::shared_ptr<CollectionItemComponent> item;
        cell->TryGetComponent(item);
        if (auto* view = Items::RewardViewOf(board, *cell)) {
            // Views exist apart from the model, so items placed at creation or start are drawn
            // here from their components.
            view->SetCollectableSkuItem(
                item->SkuItem(), item->IconUrl().empty() ? std::nullopt : std::optional<std::string>(item->IconUrl()));
        }
    }
}

void WordPuzzleCollectionsPlugin::OnCanCollect(WordPuzzleGame& game, IWordBoardCell* view, IWordBoardGrid*) {
    WordPuzzleCell* cell = Items::ModelCellOf(game, view);
    // The removal doubles as the test: it fails for a cell with no pending animation, so an item
    // flies once even if the call is repeated.
    if (cell == nullptr || !Items::RemoveItem<RunCollectableAnimationComponent>(*cell)) {
        return;
    }
    if (auto* rewardView = view->RewardItemView()) {
        rewardView->RunCollectSkuAnimation();
    }
}

void WordPuzzleCollectionsPlugin::OnLevelQuit(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr&) {
    // The member is emptied before the rollback, so a later quit or complete call finds no
    // transaction to close again.
    if (auto transaction = std::exchange(transaction_, nullptr)) {
        transaction->Rollback();
    }
}

void WordPuzzleCollectionsPlugin::OnLevelComplete(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr&) {
    if (auto transaction = std::exchange(transaction_, nullptr)) {
        transaction->Commit();
    }
}

std::optional<WordPuzzleCollectionsPlugin::State> WordPuzzleCollectionsPlugin::GetState(WordPuzzleGame& game) const {
    const auto cells = WordPuzzleGameCollectionsExtensions::GetCellsWithCollectionItems(game);
    // A level whose items are all found still has state: with 3 collected and no cells left, the
    // count of 3 is saved with an empty cell list.
    if (cells.empty() && collectedItems_ == 0) {
        return std::nullopt;
    }
    State state;
    state.cc = collectedItems_;
    state.cs = Items::ToPositions(cells);
    std::shared_ptr<ICollectionEventsCampaign> campaign;
    // The icon stays unset when the feature gives no campaign, while count and cells are saved
    // regardless.
    if (feature_->TryGetCampaign(campaign) && campaign) {
        state.iu = campaign->IconUrl();
    }
    return state;
}

} // namespace Corvella::Tillora
