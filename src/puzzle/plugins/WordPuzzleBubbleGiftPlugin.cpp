/*
 * Places one gift component on a board cell, moves it, and turns it into a collected gift when its
 * cell can be collected. The component on the cell is the truth about where the gift is; the cell
 * views and the button follow it. Board setup chooses between placing the gift and showing the
 * button, depending on whether the feature reports it as collected. The saved state is just the
 * position of the cell that holds the component.
 */
#include "puzzle/plugins/WordPuzzleBubbleGiftPlugin.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "puzzle/plugins/BubbleGiftComponent.h"
#include "puzzle/plugins/PluginCellItems.h"

#include "puzzle/engine/WordPuzzleInputTrigger.h"

#include "framework/logging/NullLogger.h"

#include <algorithm>

namespace Corvella::Tillora {

using Items = PluginCellItems;
using Corvella::WordPuzzle::WordPuzzleBoosterTrigger;
using Corvella::WordPuzzle::WordPuzzleCell;
using States::ServiceProviderExtensions;

bool WordPuzzleGameBubbleGiftExtensions::TryGetCellWithBubbleGift(WordPuzzleGame& game, Cell*& cell,
                                                                  std::shared_ptr<BubbleGiftComponent>& component) {
    return Items::TryGetFirstCellWith(game, cell, component);
}

bool WordPuzzleGameBubbleGiftExtensions::IsCellWasPlayedWithBooster(const WordPuzzleGame& game, const Cell& cell) {
    const auto& history = game.History();
    // The history is walked from newest to oldest and cells are matched by address. If moves 2 and
    // 5 both list the cell, move 5 decides.
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        const auto& cells = (*it)->Result().CellsRevealed();
        if (std::find(cells.begin(), cells.end(), &cell) != cells.end()) {
            // The cast gives null for a trigger of another type and for a null trigger, so both
            // count as no booster.
            return dynamic_cast<const WordPuzzleBoosterTrigger*>((*it)->Input().Trigger().get()) != nullptr;
        }
    }
    return false;
}

WordPuzzleBubbleGiftPlugin::WordPuzzleBubbleGiftPlugin(States::IServiceProvider& serviceProvider,
                                                       std::shared_ptr<IBubbleGiftButtonController> buttonController,
                                                       std::optional<State> state)
    : TilloraPuzzlePlugin(PluginId),
      feature_(ServiceProviderExtensions::GetRequiredService<IBubbleGiftFeature>(serviceProvider)),
      buttonController_(std::move(buttonController)),
      player_(ServiceProviderExtensions::GetRequiredService<IPlayer>(serviceProvider)),
      analytics_(ServiceProviderExtensions::GetRequiredService<Analytics::IAnalyticsProvider>(serviceProvider)),
      logger_(feature_->Logger()), state_(std::move(state)) {
    if (!logger_) {
        logger_ = Logging::NullLogger::Instance();
    }
}

void WordPuzzleBubbleGiftPlugin::OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) {
    std::shared_ptr<const BubbleGiftItem> gift;
    if (!feature_->IsInitializedAndEnabled() || !feature_->TryGetCurrentBubbleGift(gift) || !gift) {
        return;
    }
    // Records the start at the player's current level, and just while the reward level is 0 and no
    // start is recorded, so later board setups leave it alone.
    if (feature_->GetRewardLevel() == 0 && !feature_->IsCampaignStarted()) {
        feature_->SetCampaignStarted(player_->Level());
    }
    const bool collected = feature_->IsButterflyCollected();
    // No gift is placed on the level that equals the reward level, nor once the gift is collected.
    if (!collected && feature_->IsImpressionAvailable() && feature_->GetRewardLevel() != player_->Level()) {
        std::int64_t secondsLeft = 0;
        if (feature_->IsButterflyHasDelay(secondsLeft)) {
            logger_->LogTrace("Butterfly has delay {0} seconds", secondsLeft);
        } else {
            WordPuzzleCell* cell = nullptr;
            // The saved position is tried first. If it is absent or yields no cell, a random empty
            // cell is drawn; if that fails too, the level goes on without a gift.
            if (state_ && state_->ip) {
                cell = Items::TryGetRestoredCell(game, *state_->ip, *logger_);
            }
            if (cell != nullptr || Items::TryGetRandomEmptyCell(game, cell)) {
                Items::AddItem(*cell, std::make_shared<BubbleGiftComponent>(gift));
                if (auto* view = Items::ViewOf(board, *cell); view != nullptr && view->BubbleGiftItemView()) {
                    view->BubbleGiftItemView()->EnableView();
                }
            }
        }
    }
    // A gift collected earlier has no cell to show, so the button stands for it from the start of
    // the level.
    if (collected && buttonController_) {
        buttonController_->EnableView(true);
    }
}

void WordPuzzleBubbleGiftPlugin::OnCanCollect(WordPuzzleGame& game, IWordBoardCell* view, IWordBoardGrid*) {
    WordPuzzleCell* cell = Items::ModelCellOf(game, view);
    std::shared_ptr<BubbleGiftComponent> gift;
    if (cell == nullptr || !cell->TryGetComponent(gift)) {
        return;
    }
    // Removing the component first makes a second call for the same cell return early, so the gift
    // is collected and reported once. The local pointer keeps the component alive for the event
    // below.
    Items::RemoveItem<BubbleGiftComponent>(*cell);
    feature_->SetButterflyCollected();
    Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, "bubble_gift_started")
        .AddParameter("timer", gift->Item() ? gift->Item()->GiftDuration() : 0)
        .AddParameter("did_use_booster", WordPuzzleGameBubbleGiftExtensions::IsCellWasPlayedWithBooster(game, *cell))
        .Send();
    // The feature and analytics are already updated here, so a cell without a gift view loses just
    // the visuals.
    auto* giftView = view->BubbleGiftItemView();
    if (giftView == nullptr) {
        return;
    }
    if (buttonController_) {
        // On a completed board the button is not enabled, yet the fly animation still plays.
        if (!game.IsCompleted()) {
            buttonController_->EnableView(true);
        }
        // The animation is handed the gift view before that view is disabled below.
        buttonController_->PlayFlyAnimation(*giftView);
    }
    giftView->DisableView();
}

void WordPuzzleBubbleGiftPlugin::OnShuffleItems(WordPuzzleGame& game, IWordBoardGrid* board) {
    WordPuzzleCell* from = nullptr;
    std::shared_ptr<BubbleGiftComponent> gift;
    // A gift without an item, or whose item does not jump, stays where it is.
    if (!WordPuzzleGameBubbleGiftExtensions::TryGetCellWithBubbleGift(game, from, gift) || !gift->Item() ||
        !gift->Item()->UseJump()) {
        return;
    }
    // The gift's own cell carries the item marker, so it is never drawn.
    WordPuzzleCell* to = nullptr;
    // The target is found before anything is removed, so a full board leaves the gift in its old
    // cell.
    if (!Items::TryGetRandomEmptyCell(game, to)) {
        return;
    }
    Items::RemoveItem<BubbleGiftComponent>(*from);
    // The same component object moves, so the gift keeps its item; the two views are then switched
    // to match.
    Items::AddItem(*to, gift);
    if (auto* view = Items::ViewOf(board, *from); view != nullptr && view->BubbleGiftItemView()) {
        view->BubbleGiftItemView()->DisableView();
    }
    if (auto* view = Items::ViewOf(board, *to); view != nullptr && view->BubbleGiftItemView()) {
        view->BubbleGiftItemView()->EnableView();
    }
}

// Reads the board and not the state given to the constructor, so a jump since the restore is
// reflected and a collected gift yields no state.
std::optional<WordPuzzleBubbleGiftPlugin::State> WordPuzzleBubbleGiftPlugin::GetState(WordPuzzleGame& game) const {
    WordPuzzleCell* cell = nullptr;
    std::shared_ptr<BubbleGiftComponent> gift;
    if (!WordPuzzleGameBubbleGiftExtensions::TryGetCellWithBubbleGift(game, cell, gift)) {
        return std::nullopt;
    }
    return State{Items::ToPosition(*cell)};
}

} // namespace Corvella::Tillora
