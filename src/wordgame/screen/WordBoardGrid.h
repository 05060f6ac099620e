#pragma once

// The crossword board of the word level: one cell view for every lettered cell of the puzzle, laid out in a
// grid that fits the board's rectangle. Each set-up is a routine over six frames (so that the layout of one
// step is settled before the next one measures it): fit the grid, make the placements, make the cells, show
// the found words, then the special layout of levels with only horizontal words. Placements and cells come
// from pools and are reused across levels. A long press on a cell opens the tile-style popup while the
// tile-styles feature is on. The text front end reads the board as rows of cells. The level plugins see the
// board through IWordBoardGrid. Main thread only.

#include "framework/core/Event.h"
#include "platform/engine/Routine.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/plugins/WordGameServices.h"
#include "wordgame/screen/ObjectPool.h"
#include "wordgame/screen/WordBoard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// The cell side and the margins that fit a grid into a rectangle.
struct WordBoardGridFit {
    float cellSize = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;

    // Cells of side min(maxCellSize, (H - (cy - 1) s) / cy, (W - (cx - 1) s) / cx) (0 when negative), centred
    // by whole-unit margins.
    static WordBoardGridFit Fit(float width, float height, std::int32_t cx, std::int32_t cy, float maxCellSize,
                                float spacing);
};

class WordBoardGrid : public WordBoard, public Engine::UI::ITextPresentable, public IWordBoardGrid {
public:
    static constexpr std::int32_t MaxAmountOfOneLinerWords = 5;
    static constexpr std::int32_t PooledInAdvance = 9;

    WordBoardGrid();
    WordBoardGrid(const WordBoardGrid& other);

    // Scene settings.
    float maxCellSize = 200;
    Engine::ObjectPtr<WordBoardCell> wordBoardCellPrefab;
    Engine::ObjectPtr<Engine::UI::GridLayoutGroup> _grid;
    float _cellYSpacing = 0.2f;
    float _cellXSpacing = 0.1f;

    void Initialize() override;
    void SetWordGame(std::shared_ptr<WordPuzzle::WordPuzzleGame> game) { _wordGame = std::move(game); }
    const std::shared_ptr<WordPuzzle::WordPuzzleGame>& WordGame() const noexcept { return _wordGame; }
    void OnSetup(std::function<void()> onSetup) override;
    void SetupDEBUG() { OnSetup(nullptr); }
    void Clear() override;
    bool TryGetCellAt(std::int32_t x, std::int32_t y, WordBoardCell*& cell) const override;
    // The const lookups throw where the board has no cell; the plugins' lookup gives null there.
    using WordBoard::GetWordBoardCell;
    WordBoardCell* GetWordBoardCell(const WordPuzzleCell& modelCell) override;

    const std::vector<std::vector<Engine::ObjectPtr<WordBoardCell>>>& WordBoardCells() const noexcept {
        return wordBoardCells;
    }
    const std::vector<std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>>>& CellPlacements() const noexcept {
        return cellPlacements;
    }
    // The cell view of every non-empty model cell, in the model grid's order.
    std::vector<WordBoardCell*> GetWordBoardCells() const;
    float CellSizeY() const;
    Engine::Vector3 GetWordCenter(const WordPuzzle::WordPuzzleGameWord& word) const;
    void HighlightWord(const WordPuzzle::WordPuzzleGameWord& word);
    void HighlightAnyNotFoundWord(const WordPuzzle::WordPuzzleGameWord& word);
    void ShuffleCollectableItems();
    void SendBoardCompletedMessage();
    void BoardLettersRestoreSortings();

    bool IsReadyToUse() const noexcept { return isReadyToUse_; }
    Event<>& BoardSetupStarted() noexcept { return boardSetupStarted_; }
    Event<>& BoardSetupFinished() noexcept { return boardSetupFinished_; }
    Event<>& TileStylePopupOpen() noexcept { return tileStylePopupOpen_; }

    // Rows of cells: the letter once shown, "_" while hidden ("*" when it holds an item), "." without a cell;
    // then "Butterfly" while the bubble gift's butterfly is shown on a cell, and "Bee" while a cell shows the
    // daily chase's bee.
    static constexpr const char* ButterflyLine = "Butterfly";
    static constexpr const char* BeeLine = "Bee";
    std::vector<std::string> PresentText() const override;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Routine SetupRoutine(std::function<void()> onSetup);
    void FitGrid();
    void CreatePlacements();
    void CreateCells();
    WordBoardCell* CreateCell(std::int32_t row, std::int32_t column);
    void ApplyHorizontalWordsLayout();
    void OnCellLongPressed(std::int32_t row, std::int32_t col);
    void OnCanCollect(WordBoardCell* cell);

    std::unique_ptr<Lexiweave::ObjectPool> cellPlacementPool;
    std::unique_ptr<Lexiweave::ObjectPool> wordBoardCellPool;
    Engine::ObjectPtr<Engine::UI::RectTransform> _gridRect;
    std::vector<std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>>> cellPlacements;
    std::vector<std::vector<Engine::ObjectPtr<WordBoardCell>>> wordBoardCells;
    std::shared_ptr<WordPuzzle::WordPuzzleGame> _wordGame;
    Engine::Coroutine _setupCoroutine;
    std::vector<EventSubscription> cellSubscriptions_;
    bool isReadyToUse_ = false;
    bool initialized_ = false;
    Event<> boardSetupStarted_;
    Event<> boardSetupFinished_;
    Event<> tileStylePopupOpen_;
};

} // namespace Corvella::Tillora

namespace Corvella::Lexiweave {
using Tillora::WordBoardGrid;
} // namespace Corvella::Lexiweave
