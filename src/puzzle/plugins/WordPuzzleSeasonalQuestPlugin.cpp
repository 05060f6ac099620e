/*
 * Takes one quest item through a level, from its cell to being collected or lost. OnGameCreated
 * restores or draws it as a component on a model cell, and OnBoardSetup shows it. When its cell is
 * revealed, OnMove reports the progress and swaps the component for a run component, which
 * OnCanCollect later removes to finish the pickup. OnShuffleItems moves an item that is still
 * unfound, or loses it. GetState works out the stage from isCollected_, the cell components and
 * lost_, in that order.
 */
#include "puzzle/plugins/WordPuzzleSeasonalQuestPlugin.h"

#include "puzzle/plugins/PluginCellItems.h"
#include "puzzle/plugins/SeasonalQuestRunAnimationComponent.h"

#include "puzzle/engine/SaturatingArithmetic.h"

#include "framework/logging/NullLogger.h"

namespace Corvella::Tillora {

using Items = PluginCellItems;
using Corvella::WordPuzzle::SaturatingArithmetic;
using Corvella::WordPuzzle::WordPuzzleCell;
using Corvella::WordPuzzle::WordPuzzleMoveResultStatus;
using States::ServiceProviderExtensions;

bool WordPuzzleGameSeasonalQuestExtensions::TryGetSeasonalQuestCell(
    WordPuzzleGame& game, Cell*& cell, std::shared_ptr<SeasonalQuestCollectableComponent>& component) {
    return Items::TryGetFirstCellWith(game, cell, component);
}

WordPuzzleSeasonalQuestPlugin::WordPuzzleSeasonalQuestPlugin(States::IServiceProvider& serviceProvider,
                                                             std::optional<State> state)
    : TilloraPuzzlePlugin(PluginId),
      collectablesFeature_(
          ServiceProviderExtensions::GetRequiredService<IInGameCollectableItemsFeature>(serviceProvider)),
      questFeature_(ServiceProviderExtensions::GetRequiredService<ISeasonalQuestFeature>(serviceProvider)),
      logger_(questFeature_->Logger()), state_(std::move(state)) {
    // The null logger stands in here so that the log calls below need no check.
    if (!logger_) {
        logger_ = Logging::NullLogger::Instance();
    }
}

bool WordPuzzleSeasonalQuestPlugin::TryGetRequiredItem(SeasonalQuestRequiredItemDto& required,
                                                       std::shared_ptr<const CollectableItem>& item) const {
    if (!collectablesFeature_->IsInitializedAndEnabled() || !questFeature_->IsInitializedAndEnabled() ||
        questFeature_->IsPaused()) {
        return false;
    }
    const auto quest = questFeature_->CurrentQuest();
    if (!quest || quest->CurrentState() != CurrentSeasonalQuestState::Active) {
        return false;
    }
    const auto named = quest->RequiredItem();
    if (!named) {
        return false;
    }
    // On failure item may already be overwritten with null while required is untouched, so callers
    // may use the two outputs only after a true result.
    item = collectablesFeature_->GetItem(named->item_id);
    if (!item) {
        return false;
    }
    required = *named;
    return true;
}

void WordPuzzleSeasonalQuestPlugin::Collect(std::int32_t id) {
    isCollected_ = true;
    collectedId_ = id;
}

void WordPuzzleSeasonalQuestPlugin::OnGameCreated(WordPuzzleGame& game) {
    std::shared_ptr<ISeasonalQuest> quest;
    if (questFeature_->IsInitializedAndEnabled()) {
        quest = questFeature_->CurrentQuest();
        if (quest && quest->CurrentState() == CurrentSeasonalQuestState::Active) {
            // Pickups cached before this game must not mix with its own. A restored level that had
            // already collected its item puts the id back further down.
            quest->CachedCollectableIds().clear();
        }
    }

    SeasonalQuestRequiredItemDto required;
    std::shared_ptr<const CollectableItem> item;
    if (state_) {
        if (!TryGetRequiredItem(required, item)) {
            logger_->LogWarning("Player lost their progress.");
            return;
        }
        auto id = state_->id;
        // The quest may ask for another item than at the time of the save. A saved id 4 with a
        // required id 7 comes back as 7, keeping the saved cell and move count.
        if (id != required.item_id) {
            logger_->LogWarning("Saved item id {0} != {1}. Replacing with a new one.", id, required.item_id);
            id = required.item_id;
        }
        if (state_->ic) {
            Collect(id);
            // The quest pointer is set here: TryGetRequiredItem succeeds only with the feature
            // enabled and an active quest, the same conditions as the lookup at the top.
            quest->CachedCollectableIds().push_back(id);
            return;
        }
        isCollected_ = false;
        collectedId_ = 0;
        WordPuzzleCell* cell = state_->ip ? Items::TryGetRestoredCell(game, *state_->ip, *logger_) : nullptr;
        // The id and moves are kept in lost_ so that GetState still returns a state. On the next
        // restore that state leads here again instead of to the random draw.
        if (cell == nullptr) {
            lost_ = State{std::nullopt, id, false, state_->sc};
            return;
        }
        Items::AddItem(*cell, std::make_shared<SeasonalQuestCollectableComponent>(item, state_->sc));
        return;
    }

    // A whole number from 0 to 100, both inclusive, against the item's chance in percent.
    if (!TryGetRequiredItem(required, item) || !(required.weight >= static_cast<float>(game.Random()->Next(0, 101)))) {
        return;
    }
    WordPuzzleCell* cell = nullptr;
    if (!Items::TryGetRandomEmptyCell(game, cell)) {
        logger_->LogWarning("No room for a seasonal quest collectable.");
        return;
    }
    Items::AddItem(*cell, std::make_shared<SeasonalQuestCollectableComponent>(item, 0));
}

void WordPuzzleSeasonalQuestPlugin::OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) {
    WordPuzzleCell* cell = nullptr;
    std::shared_ptr<SeasonalQuestCollectableComponent> component;
    if (!WordPuzzleGameSeasonalQuestExtensions::TryGetSeasonalQuestCell(game, cell, component)) {
        return;
    }
    if (auto* view = Items::ViewOf(board, *cell)) {
        view->SetCollectableItem(component->CollectableItem(), false);
    }
}

void WordPuzzleSeasonalQuestPlugin::OnMove(WordPuzzleGame&, const WordPuzzleMove& move, WordPuzzlePlayer&) {
    // Moves that reveal no cells leave the item where it is.
    if (move.Result().Status() != WordPuzzleMoveResultStatus::CellsRevealed) {
        return;
    }
    for (auto* cell : move.Result().CellsRevealed()) {
        std::shared_ptr<SeasonalQuestCollectableComponent> component;
        if (!cell->TryGetComponent(component)) {
            continue;
        }
        // The item marker stays until the cell shows its letter.
        cell->RemoveComponent<SeasonalQuestCollectableComponent>();
        const std::int32_t id = component->CollectableItem() ? component->CollectableItem()->id : 0;
        // From here on OnShuffleItems no longer finds the item, so a found item can neither move
        // nor be lost. The run component carries the id until OnCanCollect.
        cell->AddComponent(std::make_shared<SeasonalQuestRunAnimationComponent>(id));
        // Found is collected (a save says so too): the quest caches the pickup until the level is won, however soon
        // the level ends after its last word.
        if (questFeature_->IsInitializedAndEnabled()) {
            if (const auto quest = questFeature_->CurrentQuest();
                quest && quest->CurrentState() == CurrentSeasonalQuestState::Active) {
                quest->AddProgress(id, 1);
            }
        }
    }
}

void WordPuzzleSeasonalQuestPlugin::OnCanCollect(WordPuzzleGame& game, IWordBoardCell* view, IWordBoardGrid*) {
    WordPuzzleCell* cell = Items::ModelCellOf(game, view);
    std::shared_ptr<SeasonalQuestRunAnimationComponent> run;
    if (cell == nullptr || !cell->TryGetComponent(run)) {
        return;
    }
    Items::RemoveItem<SeasonalQuestRunAnimationComponent>(*cell);
    // Only the plugin's own flag and id change here. OnMove has already reported the progress, and
    // adding it again would count the item twice.
    Collect(run->Id());
    view->CollectItem();
}

void WordPuzzleSeasonalQuestPlugin::OnShuffleItems(WordPuzzleGame& game, IWordBoardGrid* board) {
    WordPuzzleCell* from = nullptr;
    std::shared_ptr<SeasonalQuestCollectableComponent> component;
    if (!WordPuzzleGameSeasonalQuestExtensions::TryGetSeasonalQuestCell(game, from, component) ||
        !collectablesFeature_->IsInitializedAndEnabled() || !questFeature_->IsInitializedAndEnabled()) {
        return;
    }
    const auto& rules = collectablesFeature_->Rules();
    if (rules.empty()) {
        return;
    }
    // Without a rule of the quest's group for this word count the item has no moves.
    const ItemSpawnRule* rule = nullptr;
    if (const auto group = rules.find(SpawnRulesGroup); group != rules.end()) {
        for (const auto& candidate : group->second) {
            if (candidate.level_words == game.Words().Count()) {
                rule = &candidate;
                break;
            }
        }
    }
    auto* fromView = Items::ViewOf(board, *from);
    // With a change_pos_count of 2, the shuffles at counts 0 and 1 move the item and the third one
    // loses it. A missing rule loses it at the first shuffle.
    if (rule != nullptr && component->ShufflesCount() < rule->change_pos_count) {
        // An item whose view is not showing it yet stays put, and the move is not used up. The
        // same holds below when no empty cell is left.
        if (fromView != nullptr && !fromView->IsCollectableItemShown()) {
            return;
        }
        WordPuzzleCell* to = nullptr;
        if (!Items::TryGetRandomEmptyCell(game, to)) {
            return;
        }
        // The same component object goes to the new cell before it leaves the old one, so its move
        // count travels with it.
        Items::AddItem(*to, component);
        if (auto* toView = Items::ViewOf(board, *to)) {
            toView->SetCollectableItem(component->CollectableItem(), false);
        }
        Items::RemoveItem<SeasonalQuestCollectableComponent>(*from);
        if (fromView != nullptr) {
            fromView->SetCollectableItem(nullptr, false);
        }
        // Counted only once the move is done. Saturating keeps the count from wrapping to a
        // negative number, which would pass the limit test again.
        component->SetShufflesCount(SaturatingArithmetic::Add(component->ShufflesCount(), 1));
        return;
    }
    if (fromView != nullptr) {
        // The lost item is the one case that passes true; placing and moving pass false.
        fromView->SetCollectableItem(nullptr, true);
    }
    Items::RemoveItem<SeasonalQuestCollectableComponent>(*from);
    // With the component gone from the board, lost_ is the only record of the item that GetState
    // can still find.
    lost_ = State{std::nullopt, component->CollectableItem() ? component->CollectableItem()->id : 0, false,
                  component->ShufflesCount()};
}

std::optional<WordPuzzleSeasonalQuestPlugin::State>
WordPuzzleSeasonalQuestPlugin::GetState(WordPuzzleGame& game) const {
    // This test comes first because OnCanCollect has removed the run component by then. The move
    // count is saved as 0, since a restore of a collected item never reads it.
    if (isCollected_) {
        return State{std::nullopt, collectedId_, true, 0};
    }
    WordPuzzleCell* cell = nullptr;
    std::shared_ptr<SeasonalQuestCollectableComponent> component;
    if (WordPuzzleGameSeasonalQuestExtensions::TryGetSeasonalQuestCell(game, cell, component)) {
        return State{Items::ToPosition(*cell), component->CollectableItem() ? component->CollectableItem()->id : 0,
                     false, component->ShufflesCount()};
    }
    // The word was found but OnCanCollect has not run for the cell, so isCollected_ is still false
    // and the run component supplies the id.
    std::shared_ptr<SeasonalQuestRunAnimationComponent> run;
    if (Items::TryGetFirstCellWith(game, cell, run)) {
        return State{std::nullopt, run->Id(), true, 0};
    }
    return lost_;
}

} // namespace Corvella::Tillora
