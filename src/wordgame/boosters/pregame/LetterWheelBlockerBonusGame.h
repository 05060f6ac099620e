#pragma once

// The scene's holder of the blocker image over the letter wheel; it has no behaviour of its own.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"

namespace Corvella::Lexiweave {

class LetterWheelBlockerBonusGame : public Engine::Behaviour {
public:
    LetterWheelBlockerBonusGame() = default;
    LetterWheelBlockerBonusGame(const LetterWheelBlockerBonusGame&) = default;

    Engine::ObjectPtr<Engine::UI::Image> blockerImage;

protected:
    void OnCloned(const Engine::CloneMap& map) override { blockerImage.Reset(map.Remap(blockerImage.Get())); }
};

} // namespace Corvella::Lexiweave
