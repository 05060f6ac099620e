/*
 * Gives tutorials named, positioned pieces of the level screen and lifts them by name. The getters
 * pass pieces through Target, which prepares the sorting component and records it in named_;
 * SetLayer can lift only what was recorded there, so a getter has to run before the lift. SetLayer
 * notes each piece's original layer in lifted_, and Restore plays that list backwards and empties
 * it. The game, the button root and the recorded pieces are looked up through object pointers and
 * tested for null at each use.
 */
#include "wordgame/tutorials/WordGameTutorialScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameWordExtensions.h"
#include "puzzle/plugins/GameMode.h"
#include "wordgame/boosters/UIHint.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/LetterUI.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/UISortingChangeble.h"
#include "wordgame/screen/WordBoardCell.h"
#include "wordgame/screen/WordBoardGrid.h"
#include "wordgame/tutorials/BoostersTutorialView.h"

#include <algorithm>

namespace Corvella::Tillora {

WordGameTutorialScene::WordGameTutorialScene(WordGame* game, Engine::GameObject* boosterBarRoot)
    : game_(game), boosterBarRoot_(boosterBarRoot) {}

// Const for callers, yet it may add components to the object and it writes to the mutable named_
// map.
TutorialTarget WordGameTutorialScene::Target(Engine::GameObject& object, const std::string& name) const {
    auto* sorting = object.GetComponent<Presentation::UISortingChangeble>();
    if (sorting == nullptr) {
        // A canvas of its own, drawn with its parent's until it is lifted, so that a lift moves the piece alone.
        if (object.GetComponent<Engine::UI::Canvas>() == nullptr) {
            object.AddComponent<Engine::UI::Canvas>();
        }
        sorting = object.AddComponent<Presentation::UISortingChangeble>();
    }
    // A name already present stays. If BoardCells named a cell "board_cell_0_1" and
    // IslandWordCells later passes "island_cell_0" for it, the field keeps "board_cell_0_1".
    if (sorting->dynamicObjectName.empty()) {
        sorting->dynamicObjectName = name;
    }
    // The map key and the returned SortingName come from the same call, so SetLayer finds the
    // piece by the name the caller was given. A piece registered under a name already in use
    // replaces the earlier one.
    named_[sorting->DynamicObjectName()] = Engine::ObjectPtr<Presentation::UISortingChangeble>(sorting);
    return TutorialTarget{.SortingName = sorting->DynamicObjectName(), .Position = object.GetTransform()->Position()};
}

bool WordGameTutorialScene::IsWordMode() const {
    const WordGame* game = game_.Get();
    return game && game->Services().GameManager && game->Services().GameManager->CurrentGameMode() == GameMode::Word;
}

std::vector<TutorialTarget> WordGameTutorialScene::BoardCells() const {
    std::vector<TutorialTarget> cells;
    const WordGame* game = game_.Get();
    WordBoardGrid* board = game ? game->GetWordBoardGrid() : nullptr;
    if (board == nullptr) {
        return cells;
    }
    const auto& rows = board->WordBoardCells();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Empty places are skipped but still counted in the name: with nothing at column 1,
            // row 0 gives "board_cell_0_0" and then "board_cell_0_2".
            if (WordBoardCell* cell = rows[r][c].Get()) {
                cells.push_back(
                    Target(*cell->GetGameObject(), "board_cell_" + std::to_string(r) + "_" + std::to_string(c)));
            }
        }
    }
    return cells;
}

std::vector<TutorialTarget> WordGameTutorialScene::IslandWordCells() const {
    std::vector<TutorialTarget> cells;
    const WordGame* game = game_.Get();
    WordBoardGrid* board = game ? game->GetWordBoardGrid() : nullptr;
    if (board == nullptr || !game->GetWordPuzzleGame()) {
        return cells;
    }
    for (const WordPuzzle::WordPuzzleGameWord& word : game->GetWordPuzzleGame()->Words()) {
        if (!WordPuzzle::WordPuzzleGameWordExtensions::IsIsland(word)) {
            continue;
        }
        for (const WordPuzzle::WordPuzzleCell* cell : word.Cells()) {
            if (WordBoardCell* view = board->GetWordBoardCell(*cell)) {
                // Numbered by the cells collected so far, so a cell without a view leaves no gap
                // in the names.
                cells.push_back(Target(*view->GetGameObject(), "island_cell_" + std::to_string(cells.size())));
            }
        }
        // Only the first island word is returned, even if none of its cells had a view.
        break;
    }
    return cells;
}

bool WordGameTutorialScene::TryGetFirstHiddenCell(TutorialTarget& cell) const {
    const WordGame* game = game_.Get();
    WordBoardGrid* board = game ? game->GetWordBoardGrid() : nullptr;
    if (board == nullptr || !game->GetWordPuzzleGame()) {
        return false;
    }
    for (WordPuzzle::WordPuzzleCell* hidden : game->GetWordPuzzleGame()->Grid().GetUnrevealedCells()) {
        if (WordBoardCell* view = board->GetWordBoardCell(*hidden)) {
            // Built without Target, so the cell gets no sorting component and no name to lift it
            // by; only the position is of use. When no hidden cell has a view, `cell` is left as
            // the caller passed it.
            cell = TutorialTarget{.SortingName = {}, .Position = view->GetGameObject()->GetTransform()->Position()};
            return true;
        }
    }
    return false;
}

void WordGameTutorialScene::SetBoardCellsHighlight(bool) {
    // The board's cells carry no tutorial highlight image in this screen's layout: the lifted cells stand out
    // above the dimming.
}

std::vector<TutorialTarget> WordGameTutorialScene::WheelTiles() const {
    std::vector<TutorialTarget> tiles;
    const WordGame* game = game_.Get();
    const Presentation::LetterWheel* wheel = game ? game->GetLetterWheel() : nullptr;
    if (wheel == nullptr) {
        return tiles;
    }
    for (const auto& letter : wheel->LetterUIs()) {
        // Must skip the same letters as WheelTileTexts, because the tutorial uses an index found
        // in the texts on these tiles. For letters A, a missing one and C, both lists have two
        // entries and index 1 is C in each.
        if (Presentation::LetterUI* ui = letter.Get()) {
            tiles.push_back(Target(*ui->GetGameObject(), "wheel_letter_" + std::to_string(tiles.size())));
        }
    }
    return tiles;
}

std::vector<std::string> WordGameTutorialScene::WheelTileTexts() const {
    std::vector<std::string> texts;
    const WordGame* game = game_.Get();
    const Presentation::LetterWheel* wheel = game ? game->GetLetterWheel() : nullptr;
    if (wheel == nullptr) {
        return texts;
    }
    for (const auto& letter : wheel->LetterUIs()) {
        if (const Presentation::LetterUI* ui = letter.Get()) {
            texts.push_back(ui->Text());
        }
    }
    return texts;
}

bool WordGameTutorialScene::TryGetRandomUnrevealedWord(std::string& word, std::vector<std::string>& letters) {
    const WordGame* game = game_.Get();
    if (!game || !game->GetWordPuzzleGame()) {
        return false;
    }
    // Both outputs are filled from this one word, and they stay untouched on the paths that return
    // false.
    const WordPuzzle::WordPuzzleGameWord* hidden = game->GetWordPuzzleGame()->Words().GetRandomUnrevealedWord();
    if (hidden == nullptr) {
        return false;
    }
    word = hidden->WordStr();
    letters = hidden->LettersStr();
    return true;
}

bool WordGameTutorialScene::TryGetBoosterButton(SkuId sku, BoosterTutorialButton& button) const {
    Engine::GameObject* root = boosterBarRoot_.Get();
    if (root == nullptr) {
        return false;
    }
    for (Lexiweave::UIHint* hint : root->GetComponentsInChildren<Lexiweave::UIHint>()) {
        if (hint->HintType() != sku) {
            continue;
        }
        Engine::GameObject& object = *hint->GetGameObject();
        const Engine::Transform* parent = object.GetTransform()->Parent();
        button =
            BoosterTutorialButton{.Sku = sku,
                                  .Target = Target(object, "booster_" + ToString(sku)),
                                  .RightSide = parent != nullptr && BoostersTutorialView::LiesOnTheRightHalf(*parent)};
        return true;
    }
    return false;
}

void WordGameTutorialScene::SetLayer(const std::string& layerName, std::int32_t order, const std::string& objectName) {
    const auto it = named_.find(objectName);
    Presentation::UISortingChangeble* sorting = it == named_.end() ? nullptr : it->second.Get();
    // A name no getter has handed out, or a piece that is gone since, is ignored without an error.
    if (sorting == nullptr) {
        return;
    }
    // The override keeps the order; the canvas is put on the named sorting layer here, so that a piece lifted
    // onto "Tutorial" draws (and takes touches) above the overlay of the layer below. The first lift of a piece
    // keeps the layer it came from.
    Engine::UI::Canvas* canvas = sorting->GetGameObject()->GetComponentInParent<Engine::UI::Canvas>(true);
    // Checked and recorded before the layer changes below, since afterwards the canvas would
    // report the new layer. A piece lifted from "Default" to "Tutorial" and then to another layer
    // keeps its single entry with "Default".
    const bool first = std::none_of(lifted_.begin(), lifted_.end(),
                                    [sorting](const Lifted& piece) { return piece.sorting.Get() == sorting; });
    if (first) {
        lifted_.push_back(Lifted{.sorting = Engine::ObjectPtr<Presentation::UISortingChangeble>(sorting),
                                 .canvas = Engine::ObjectPtr<Engine::UI::Canvas>(canvas),
                                 .layerName = canvas ? canvas->SortingLayerName() : std::string()});
    }
    sorting->SetLayer(layerName, order, objectName);
    if (canvas != nullptr) {
        canvas->SetSortingLayerName(layerName);
    }
}

void WordGameTutorialScene::Restore() {
    // Put back in the reverse order of the lifts, so that a canvas shared by two pieces ends on its first layer.
    for (auto piece = lifted_.rbegin(); piece != lifted_.rend(); ++piece) {
        if (Presentation::UISortingChangeble* sorting = piece->sorting.Get()) {
            sorting->Restore();
        }
        // Tested apart from the sorting component, as one of the two may be gone while the other
        // still needs putting back.
        if (Engine::UI::Canvas* canvas = piece->canvas.Get()) {
            canvas->SetSortingLayerName(piece->layerName);
        }
    }
    // The next lift of a piece counts as its first again, and a second Restore in a row finds
    // nothing to do. The names in named_ are kept, so pieces can be lifted again without a new
    // getter call.
    lifted_.clear();
}

} // namespace Corvella::Tillora
