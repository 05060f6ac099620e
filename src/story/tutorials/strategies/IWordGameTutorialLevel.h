#pragma once

// The word level as its tutorials see it: its words, the wheel's letters and the board's cells by their
// registered sorting names, its own tutorial view, the letter selection and the revealed words' cells. The
// level screen implements it.

#include "framework/core/Event.h"
#include "platform/engine/Vector3.h"
#include "story/tutorials/ITutorialOverlay.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Story {

// A letter view of the wheel, or a cell of the board.
struct TutorialLetterTarget {
    // The letter as the view shows it.
    std::string letter;
    Engine::Vector3 position;
    // The name the sorting registry knows it by; empty when the view has no sorting component.
    std::string sortingName;
    // Fades the target's highlight in or out; missing when it has none.
    std::function<void(bool isOn)> setHighlight;
};

class IWordGameTutorialLevel {
public:
    virtual ~IWordGameTutorialLevel() = default;

    // How many words the level has.
    virtual std::int32_t WordsCount() const = 0;
    // The words not revealed yet, as the level stores them, in the level's order.
    virtual std::vector<std::string> UnrevealedWords() const = 0;
    // The wheel's letter views in wheel order.
    virtual std::vector<TutorialLetterTarget> WheelLetters() const = 0;
    // The board's cells.
    virtual std::vector<TutorialLetterTarget> BoardCells() const = 0;
    // The cells of a revealed word picked at random; none when no word is revealed.
    virtual std::optional<std::vector<TutorialLetterTarget>> RandomRevealedWordCells() const = 0;
    // The level's own tutorial view; null when the screen has none.
    virtual IWordGameLockalTutorialView* TutorialView() const = 0;
    // Calls `handler` with true when the player starts selecting letters and false when the selection ends.
    virtual EventSubscription SubscribeSelectedLetters(std::function<void(bool isActive)> handler) = 0;
};

} // namespace Corvella::Story
