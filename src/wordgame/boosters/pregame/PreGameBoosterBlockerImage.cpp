/*
 * Funnels presses from every blocker instance into one shared event, built on first use, so
 * listeners need no blocker at hand to subscribe.
 */
#include "wordgame/boosters/pregame/PreGameBoosterBlockerImage.h"

namespace Corvella::Lexiweave {

Event<>& PreGameBoosterBlockerImage::BlockerClicked() {
    static Event<> clicked;
    return clicked;
}

void PreGameBoosterBlockerImage::Awake() {
    if (Engine::UI::Button* b = button.Get()) {
        click_ = b->OnClick().Subscribe([] { BlockerClicked().Raise(); });
    }
}

void PreGameBoosterBlockerImage::OnPointerDown(Engine::UI::PointerEventData&) {
    BlockerClicked().Raise();
}

} // namespace Corvella::Lexiweave
