#pragma once

// The first-use booster tutorial's view as its controller drives it: the tip beside the lifted booster button
// with its button (pressing it raises FirstTutorialStepPassed), the second step's central tip with the finger on
// a cell, and the fade out. BoostersTutorialView implements it over the level screen's UI. Main thread only.

#include "wordgame/tutorials/ILevelTutorialScene.h"

#include "framework/core/Event.h"

namespace Corvella::Tillora {

class IBoostersTutorialView {
public:
    virtual ~IBoostersTutorialView() = default;
    // The view has played once (it is never cleared).
    virtual bool IsTutorialActive() const = 0;
    // Shows the tip for the button after `delay` seconds (0: at once).
    virtual void ShowBoosterTutorial(const BoosterTutorialButton& hint, float delay) = 0;
    // The second step: the central tip and the finger at `target`.
    virtual void EnableSecondStep(const Engine::Vector3& target) = 0;
    virtual void Hide() = 0;
    // Hides without the fade: the lifted button is back in its place at once (the level has ended).
    virtual void HideNow() { Hide(); }
    virtual Event<>& FirstTutorialStepPassed() = 0;
};

} // namespace Corvella::Tillora
