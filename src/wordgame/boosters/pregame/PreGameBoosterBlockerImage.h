#pragma once

// A press-catching blocker over the pre-game boosters: a click of its button or a press on the blocker itself
// raises the static BlockerClicked.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace Corvella::Lexiweave {

class PreGameBoosterBlockerImage : public Engine::Behaviour, public Engine::UI::IPointerDownHandler {
public:
    PreGameBoosterBlockerImage() = default;
    PreGameBoosterBlockerImage(const PreGameBoosterBlockerImage& other)
        : Engine::Behaviour(other), button(other.button) {}

    static Event<>& BlockerClicked();

    Engine::ObjectPtr<Engine::UI::Button> button;

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override { button.Reset(map.Remap(button.Get())); }
    void Awake() override;

private:
    EventSubscription click_;
};

} // namespace Corvella::Lexiweave
