#pragma once

// The level screen as its tutorials reach it: the board's cells, the first hidden cell, the island word, the
// wheel's tiles and a hidden word to teach, and the booster buttons. Each object a tutorial may lift above its
// dimming is named by the sorting name it is registered under (empty when it carries no sorting override).
// WordGameTutorialScene implements it over the level screen; tests hand in fakes. Main thread only.

#include "platform/engine/Vector3.h"
#include "player/skus/SkuId.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

struct TutorialTarget {
    // The name the object is lifted under; empty: it carries no sorting override.
    std::string SortingName;
    Engine::Vector3 Position;
};

// A booster button of the booster bar.
struct BoosterTutorialButton {
    SkuId Sku = SkuId::None;
    TutorialTarget Target;
    // The button stands in the right half of the screen.
    bool RightSide = false;
};

class ILevelTutorialScene {
public:
    virtual ~ILevelTutorialScene() = default;

    // The level screen plays a board level (not the farm, not another mode).
    virtual bool IsWordMode() const = 0;

    // Every cell of the board, in the board's rows; empty before the board is laid out.
    virtual std::vector<TutorialTarget> BoardCells() const = 0;
    // The board cells of the first island word of the puzzle (in the word's letter order); empty without one.
    virtual std::vector<TutorialTarget> IslandWordCells() const = 0;
    // The board cell of the puzzle's first hidden cell in grid order; false when none is hidden.
    virtual bool TryGetFirstHiddenCell(TutorialTarget& cell) const = 0;
    // Switches the tutorial highlight of every board cell.
    virtual void SetBoardCellsHighlight(bool on) = 0;

    // The wheel's letter tiles in wheel order, and their texts.
    virtual std::vector<TutorialTarget> WheelTiles() const = 0;
    virtual std::vector<std::string> WheelTileTexts() const = 0;
    // A random hidden board word: its text and its letters; false when every word is found.
    virtual bool TryGetRandomUnrevealedWord(std::string& word, std::vector<std::string>& letters) = 0;

    // The first booster button of that booster; false when the bar has none.
    virtual bool TryGetBoosterButton(SkuId sku, BoosterTutorialButton& button) const = 0;
};

} // namespace Corvella::Tillora
