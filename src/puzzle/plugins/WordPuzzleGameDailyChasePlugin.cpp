/*
 * Runs the bees of a level: it puts them on cells, collects a bee into the campaign when its cell
 * is collected, and moves it on to another cell. A saved State enters through the constructor,
 * OnGameCreated turns it into components on cells and words, and OnBoardSetup then shows those
 * bees or, without a saved State, deals the first one. From there the components and the campaign
 * hold the truth, and GetState builds a new State from them while state_ keeps its restored value.
 * The controller is display alone and may be null, so the model changes are made outside its null
 * checks.
 */
#include "puzzle/plugins/WordPuzzleGameDailyChasePlugin.h"

#include "puzzle/plugins/DailyChaseItemComponent.h"
#include "puzzle/plugins/LiveOpsMessages.h"
#include "puzzle/plugins/PluginCellItems.h"
#include "puzzle/plugins/UsedByDailyChaseWordComponent.h"
#include "puzzle/plugins/WordPuzzleGameDailyChaseExtensions.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

using Chase = WordPuzzleGameDailyChaseExtensions;
using Items = PluginCellItems;
using Corvella::WordPuzzle::WordPuzzleCell;
using Corvella::WordPuzzle::WordPuzzleGameWord;

namespace {

std::int32_t WordCount(const WordPuzzleGame& game) {
    return game.Words().Count();
}

// The flag stays with the bee and decides its next hop: the chasing bee (false) needs a word it
// has not used, a free bee (true) takes any empty cell.
void PutBee(WordPuzzleCell& cell, bool isFree) {
    Items::AddItem(cell, std::make_shared<DailyChaseItemComponent>(isFree));
}

} // namespace

WordPuzzleGameDailyChasePlugin::WordPuzzleGameDailyChasePlugin(
    std::shared_ptr<IDailyChaseController> controller, std::shared_ptr<IDailyChaseCampaign> campaign,
    std::shared_ptr<IMessenger> messenger, const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
    std::optional<State> state)
    : TilloraPuzzlePlugin(PluginId), controller_(std::move(controller)), campaign_(std::move(campaign)),
      messenger_(std::move(messenger)), state_(std::move(state)) {
    // The checks read the members because the initializer list has already moved the parameters
    // away.
    if (!campaign_) {
        throw ArgumentNullException("campaign");
    }
    if (!messenger_) {
        throw ArgumentNullException("messenger");
    }
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    logger_ = loggerFactory->CreateLogger("WordPuzzleGameDailyChasePlugin");
}

bool WordPuzzleGameDailyChasePlugin::IsRestoredCampaignActive() const {
    // The order of the tests matters: state_ is checked before fn is read, and fn before it is
    // dereferenced.
    return !state_ || !state_->fn || *state_->fn == campaign_->LevelFileName();
}

void WordPuzzleGameDailyChasePlugin::OnGameCreated(WordPuzzleGame& game) {
    if (!state_) {
        // No bee is placed here for a fresh level; OnBoardSetup does that, because the first bee
        // comes with a move whose result has to be shown on the board.
        campaign_->ResetCollectedItems(0, WordCount(game));
        return;
    }
    campaign_->ResetCollectedItems(state_->ic, WordCount(game));
    if (state_->ip) {
        // A position that yields no cell is skipped, and the rest of the save is still restored.
        if (auto* cell = Items::TryGetRestoredCell(game, *state_->ip, *logger_)) {
            PutBee(*cell, false);
        }
    }
    if (controller_) {
        // Free bees in the save mean the extra bees were already unlocked, so the button is active
        // just when there are none.
        controller_->SetButtonViewActive(state_->fip.empty());
    }
    for (const auto& position : state_->fip) {
        if (auto* cell = Items::TryGetRestoredCell(game, position, *logger_)) {
            PutBee(*cell, true);
        }
    }
    for (const auto& text : state_->uw) {
        WordPuzzleGameWord* word = nullptr;
        // Words are found again by their text. A text the level does not have is ignored, and one
        // listed twice marks its word once.
        if (game.Words().TryGetValue(text, word) && !word->ContainsComponent<UsedByDailyChaseWordComponent>()) {
            word->AddComponent(std::make_shared<UsedByDailyChaseWordComponent>());
        }
    }
}

void WordPuzzleGameDailyChasePlugin::OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) {
    if (state_) {
        WordPuzzleCell* bee = nullptr;
        // The bee is already on its cell from OnGameCreated, so without a controller there is
        // nothing left to do for it here.
        if (Chase::TryGetDailyChaseItemCell(game, bee) && controller_) {
            controller_->ShowCurrentItem(Items::ViewOf(board, *bee));
            WordPuzzleGameWord* word = nullptr;
            if (Chase::TryGetDailyChaseWord(*bee, word)) {
                controller_->SetTutorialWord(word->WordStr());
            }
        }
        std::vector<WordPuzzleCell*> freeBees;
        if (Chase::TryGetDailyChaseFreeItemCell(game, freeBees)) {
            // State has no field for the unlocked reward, so it is inferred from the free bees on
            // the board and unlocked again, with or without a controller.
            campaign_->UnlockMilestonesExtraReward();
            if (controller_) {
                controller_->UnlockAdditionalReward();
                for (auto* cell : freeBees) {
                    controller_->ShowCurrentItem(Items::ViewOf(board, *cell));
                }
            }
        }
    } else {
        WordPuzzleGameWord* word = nullptr;
        if (!Chase::TryGetDailyChaseFirstWord(game, word)) {
            // The level goes on without a chasing bee; the missing word is not treated as an
            // error.
            logger_->LogWarning("Unable to find word for a daily chase item.");
        } else {
            if (controller_) {
                controller_->SetTutorialWord(word->WordStr());
            }
            // Marked at once, so that the bee's next hop cannot choose this word again.
            word->AddComponent(std::make_shared<UsedByDailyChaseWordComponent>());
            // TryGetDailyChaseFirstWord has checked that the word has two cells and that both are
            // unrevealed and without items.
            WordPuzzleCell& second = *word->Cells()[1];
            PutBee(second, false);
            if (controller_) {
                controller_->ShowCurrentItem(Items::ViewOf(board, second));
            }
            const auto result = Chase::PlayDailyChase(game, word->Cells()[0]);
            // The views follow the cells the move reports as revealed, not the cell that was asked
            // for. A cell without a view is skipped.
            for (const auto* cell : result.CellsRevealed()) {
                if (auto* view = Items::ViewOf(board, *cell)) {
                    view->SetState(WordBoardCellState::Found, false, std::chrono::duration<float>(0));
                }
            }
        }
    }
    // Applies to restored and fresh levels alike; with nothing collected the progress display is
    // left alone.
    if (campaign_->CollectedItemsCount() > 0 && controller_) {
        controller_->ResetProgress(campaign_->CollectedItemsCount(), campaign_->MaxItemsToCollect());
    }
}

void WordPuzzleGameDailyChasePlugin::OnCanCollect(WordPuzzleGame& game, IWordBoardCell* view, IWordBoardGrid* board) {
    WordPuzzleCell* cell = Items::ModelCellOf(game, view);
    std::shared_ptr<DailyChaseItemComponent> bee;
    if (cell == nullptr || !cell->TryGetComponent(bee)) {
        return;
    }
    // Read before CollectItem so that the controller gets both ends of the change, for example 4
    // and 5 when the count goes from 4 to 5.
    const auto previous = campaign_->CollectedItemsCount();
    campaign_->CollectItem();
    // The local shared pointer keeps the component alive after its removal, so IsFree can still be
    // read below.
    Items::RemoveItem<DailyChaseItemComponent>(*cell);
    if (controller_) {
        controller_->CollectItem(view, campaign_->MaxItemsToCollect(), previous, campaign_->CollectedItemsCount());
    }

    WordPuzzleCell* next = nullptr;
    if (bee->IsFree()) {
        Chase::TryGetCellForAdditionalBee(game, next);
    } else {
        WordPuzzleGameWord* word = nullptr;
        if (Chase::TryGetNextDailyChaseCell(game, next, word)) {
            // The query leaves the word unmarked; without this step the bee could return to a word
            // it has used.
            word->AddComponent(std::make_shared<UsedByDailyChaseWordComponent>());
        }
    }
    // With no cell left the bee leaves the board for good, but its collection has already been
    // counted.
    if (next == nullptr) {
        return;
    }
    PutBee(*next, bee->IsFree());
    if (controller_) {
        controller_->ShowNextItem(Items::ViewOf(board, *next));
    }
}

void WordPuzzleGameDailyChasePlugin::UnlockAdditionalBees(WordPuzzleGame& game, IWordBoardGrid* board) {
    campaign_->UnlockMilestonesExtraReward();
    std::vector<IWordBoardCell*> views;
    for (std::int32_t i = 0; i < campaign_->FreeBeesAmount(); ++i) {
        WordPuzzleCell* cell = nullptr;
        // Fewer bees than the campaign grants may land: with 3 granted and 2 empty cells, the loop
        // ends after 2.
        if (!Chase::TryGetCellForAdditionalBee(game, cell)) {
            break;
        }
        // Placed inside the loop so that the cell counts as taken in the next draw and two bees
        // never share it.
        PutBee(*cell, true);
        views.push_back(Items::ViewOf(board, *cell));
    }
    if (controller_) {
        controller_->ShowAdditionalItems(views);
        controller_->UnlockAdditionalReward();
    }
}

void WordPuzzleGameDailyChasePlugin::OnGameCompleted(WordPuzzleGame& game) {
    // Both messages go out on each completion, whether or not a bee is still on the board.
    MessengerExtensions::Send(*messenger_, DailyChaseLevelCompletedMessage(game.Funnel()));
    MessengerExtensions::Send(*messenger_, TriggerSkuCounterUpdateMessage(SkuId::Coins, CoinsCounterSender));
}

WordPuzzleGameDailyChasePlugin::State WordPuzzleGameDailyChasePlugin::GetState(WordPuzzleGame& game) const {
    State state;
    WordPuzzleCell* bee = nullptr;
    // ip stays empty when no chasing bee is left, and OnGameCreated then restores none.
    if (Chase::TryGetDailyChaseItemCell(game, bee)) {
        state.ip = Items::ToPosition(*bee);
    }
    std::vector<WordPuzzleCell*> freeBees;
    Chase::TryGetDailyChaseFreeItemCell(game, freeBees);
    state.fip = Items::ToPositions(freeBees);
    state.ic = campaign_->CollectedItemsCount();
    for (const auto& word : game.Words()) {
        if (word.ContainsComponent<UsedByDailyChaseWordComponent>()) {
            state.uw.push_back(word.WordStr());
        }
    }
    // Ties the save to the campaign's level file, which IsRestoredCampaignActive compares after a
    // restore.
    state.fn = campaign_->LevelFileName();
    return state;
}

} // namespace Corvella::Tillora
