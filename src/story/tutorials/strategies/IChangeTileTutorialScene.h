#pragma once

// What the tile-change tutorial works on in the level: the grid's cells (revealed or not, raised above the
// dimming on a canvas of their own), the board's word and tile-style notices, and its own text, pointer and
// hint views on two canvases. The level screen implements it.

#include "framework/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Story {

class IChangeTileTutorialScene {
public:
    virtual ~IChangeTileTutorialScene() = default;

    virtual std::int32_t CellCount() const = 0;
    virtual bool IsCellRevealed(std::int32_t index) const = 0;
    // The board cell of that grid cell exists and has its own canvas.
    virtual bool HasCellCanvas(std::int32_t index) const = 0;
    // Puts the cell's canvas on `layer` with `order`; `previousLayer` and `previousOrder` get what it had.
    virtual void SetCellSorting(std::int32_t index, const std::string& layer, std::int32_t order,
                                std::string& previousLayer, std::int32_t& previousOrder) = 0;
    // Places the pointer at the cell's world position; returns the pointer's anchored horizontal position.
    virtual float PlacePointerAtCell(std::int32_t index) = 0;
    virtual void MirrorPointer() = 0;
    // Places the hint box at the cell's vertical position plus `verticalOffset` (its own horizontal position
    // and depth kept).
    virtual void PlaceHintBelowCell(std::int32_t index, float verticalOffset) = 0;

    // The board revealed a word; the argument tells whether that word ends the game.
    virtual EventSubscription SubscribeWordRevealed(std::function<void(bool endsGame)> handler) = 0;
    virtual EventSubscription SubscribeTileStylePopupOpen(std::function<void()> handler) = 0;

    // The tutorial's own views: both canvases on layer "Tutorial", the main one enabled or not, the canvas
    // groups faded to `alpha` over `duration` after `delay` seconds (at once for zero).
    virtual void SetCanvasesLayer(const std::string& layer) = 0;
    virtual void EnableMainCanvas(bool enabled) = 0;
    virtual void EnablePointerCanvas(bool enabled) = 0;
    virtual void FadeCanvases(float alpha, float delay, float duration) = 0;
    virtual void SetText(const std::string& text) = 0;

    // Sends an analytics event with one text parameter.
    virtual void SendEvent(const std::string& name, const std::string& parameter, const std::string& value) = 0;
    // Records the tutorial as watched (a run: "tutorial_ended" is sent when it was not watched yet).
    virtual void MarkTutorialCompleted(const std::string& name) = 0;
};

} // namespace Corvella::Story
