#pragma once

// The gift a screen offers for a rewarded video: a button ("gift") that crosses its parent from the right edge to
// the left on a wave, with a countdown under it and a look by kind (a balloon, an install gift, the popup's gift
// box: a labelled shape here). The view sits beside its controller; what it shows and moves is the gift object,
// so hiding the gift never stops the controller. The flight runs on the view's frames (scaled game time). Main
// thread only.

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

enum class FlyGiftType : std::int32_t { Balloon = 0, Install = 1, Popup = 2 };

class InGameRVGiftView : public Engine::Behaviour {
public:
    // Scene references: the gift (shown, hidden and moved), its button, its animator with the clip "explode", the
    // countdown's object and text, the label that shows the gift's kind (any may be missing but the gift).
    Engine::ObjectPtr<Engine::GameObject> gift;
    Engine::ObjectPtr<Engine::UI::Button> button;
    Engine::ObjectPtr<Engine::AnimatorComponent> mainAnimator;
    Engine::ObjectPtr<Engine::GameObject> timer;
    Engine::ObjectPtr<Engine::UI::TextLabel> timerText;
    Engine::ObjectPtr<Engine::UI::TextLabel> kindText;
    // The wave's height (parent units) and its number of crests over the crossing.
    float waveHeight = 40.0f;
    float waves = 2.0f;
    // Out and back: the gift crosses, then crosses again the other way to its start, `duration` seconds each way
    // (the level's gift); false: one crossing (the farm's).
    bool flyBack = false;

    void SetActive(bool active);
    void SetTimerActive(bool active);
    void SetGiftType(FlyGiftType type);
    FlyGiftType GiftType() const noexcept { return type_; }
    static constexpr float FlyTestSeconds = 30.0f;

    // A hook for trying the flight by hand (nothing in the game calls it): shows the gift and flies it for
    // FlyTestSeconds.
    void FlyTest();
    // Crosses the parent in `duration` seconds, from just beyond its right edge to just beyond its left one (and back
    // again with `flyBack`).
    void MoveInWave(float duration);
    // The flight has not ended (it has turned and is on its way back, too).
    bool IsMoving() const noexcept { return moving_; }
    void SetTimerText(const std::string& text);
    // Stops the flight and puts the gift back at its start; hidden when asked.
    void ResetView(bool hide = true);
    // Whether any of the gift's rectangle is inside its parent's (false while hidden).
    bool IsGiftOnScreen() const;

protected:
    void Update() override;

private:
    void Place(float progress);

    FlyGiftType type_ = FlyGiftType::Balloon;
    bool moving_ = false;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool returning_ = false;
};

} // namespace Corvella::Tillora
