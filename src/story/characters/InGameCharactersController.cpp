/*
 * Holds one event for valid words and one for wrong words, and raises them. Each is a
 * function-local static created on first use, so subscribers and raisers may come in either order.
 */
#include "story/characters/InGameCharactersController.h"

namespace Corvella::Story {

Event<>& InGameCharactersController::ValidWordEnteredVisualReactionEvent() {
    static Event<> event;
    return event;
}

Event<>& InGameCharactersController::NonValidWordEnteredVisualReactionEvent() {
    static Event<> event;
    return event;
}

void InGameCharactersController::ValidWordEnteredHandler() {
    ValidWordEnteredVisualReactionEvent().Raise();
}

void InGameCharactersController::NonValidWordEnteredHandler() {
    NonValidWordEnteredVisualReactionEvent().Raise();
}

} // namespace Corvella::Story
