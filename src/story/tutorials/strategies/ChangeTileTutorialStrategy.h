#pragma once

// The tile-change tutorial of the level where tile looks unlock: it points at the last revealed cell (waiting
// for a revealed word when none is), raised above the dimming with its text and hint; opening the tile-style
// popup ends it and records it as watched. The level's action notices do not move it. Main thread only.

#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/strategies/IChangeTileTutorialScene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Story {

class ChangeTileTutorialStrategy final : public AInGameTutorialStrategy {
public:
    static constexpr const char* SORTING_LAYER = "Tutorial";
    static constexpr float POINTER_MAX_RIGHT_POS = 150.0f;
    static constexpr float HINT_VERTICAL_OFFSET = -1.75f;
    static constexpr const char* TextFallback = "Long-press to give the tile a new look";

    explicit ChangeTileTutorialStrategy(std::shared_ptr<IChangeTileTutorialScene> scene);

    float _showDelay = 0.5f;
    float _showDuration = 1.0f;

    void StartTutorial() override;
    void NextStep(std::int32_t newStep) override;
    // The level's action notices do not move this tutorial.
    void TutorialActionDoneHandler() override {}

    // The grid cell lifted, while one is.
    std::optional<std::int32_t> RaisedCell() const noexcept { return raisedCell_; }

private:
    void PointAtRevealedCell();
    void OnTileStylePopupOpen();

    std::shared_ptr<IChangeTileTutorialScene> scene_;
    std::optional<std::int32_t> raisedCell_;
    std::string _cellCanvasSoritngLayer;
    std::int32_t _cellCanvasSoritngOrder = 0;
    EventSubscription wordRevealed_;
    EventSubscription tileStylePopupOpen_;
};

} // namespace Corvella::Story
