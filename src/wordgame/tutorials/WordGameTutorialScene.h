#pragma once

// The level screen as its tutorials reach it (ILevelTutorialScene), and the lifting of its pieces above a
// tutorial's dimming (Story::ITutorialSorting): the board's cells, the wheel's letters and the booster bar's
// buttons are lifted through their sorting override (UISortingChangeble), given one (with a canvas of their own)
// on first use when the screen's layout has none, under a name of their kind and place ("board_cell_2_3",
// "wheel_letter_1", "booster_Hammer"), and put on the named sorting layer with their canvas. Restore puts back
// every piece lifted, with the layer it had. Main thread only.

#include "wordgame/tutorials/ILevelTutorialScene.h"

#include "platform/engine/Object.h"
#include "story/tutorials/ITutorialSorting.h"

#include <map>
#include <string>
#include <vector>

namespace Corvella::Engine {
class GameObject;
namespace UI {
class Canvas;
}
} // namespace Corvella::Engine

namespace Corvella::Tillora {

class WordGame;
namespace Presentation {
class UISortingChangeble;
}

class WordGameTutorialScene final : public ILevelTutorialScene, public Story::ITutorialSorting {
public:
    // `boosterBarRoot` holds the booster buttons (the level screen's root will do); may be null.
    WordGameTutorialScene(WordGame* game, Engine::GameObject* boosterBarRoot);

    bool IsWordMode() const override;
    std::vector<TutorialTarget> BoardCells() const override;
    std::vector<TutorialTarget> IslandWordCells() const override;
    bool TryGetFirstHiddenCell(TutorialTarget& cell) const override;
    void SetBoardCellsHighlight(bool on) override;
    std::vector<TutorialTarget> WheelTiles() const override;
    std::vector<std::string> WheelTileTexts() const override;
    bool TryGetRandomUnrevealedWord(std::string& word, std::vector<std::string>& letters) override;
    bool TryGetBoosterButton(SkuId sku, BoosterTutorialButton& button) const override;

    void SetLayer(const std::string& layerName, std::int32_t order, const std::string& objectName) override;
    void Restore() override;

private:
    TutorialTarget Target(Engine::GameObject& object, const std::string& name) const;

    Engine::ObjectPtr<WordGame> game_;
    Engine::ObjectPtr<Engine::GameObject> boosterBarRoot_;
    // A piece lifted now, with its canvas and the sorting layer the canvas had before.
    struct Lifted {
        Engine::ObjectPtr<Presentation::UISortingChangeble> sorting;
        Engine::ObjectPtr<Engine::UI::Canvas> canvas;
        std::string layerName;
    };

    // The pieces handed out by name, and the ones lifted now.
    mutable std::map<std::string, Engine::ObjectPtr<Presentation::UISortingChangeble>> named_;
    std::vector<Lifted> lifted_;
};

} // namespace Corvella::Tillora
