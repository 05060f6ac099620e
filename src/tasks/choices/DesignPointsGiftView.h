#pragma once

// One milestone marker of the design points bar: a blue gift, a red gift or a tick (claimed), the points the
// milestone needs, and its effects (idle, tap, done, claim). A tap on its button plays the tap effect while
// the marker is enabled. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/BaseEffect.h"

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

class ImageStateSwitcher;

enum class ProgressGiftState : std::int32_t { None = 0, Blue = 1, Red = 2, Claimed = 3 };

class DesignPointsGiftView : public Engine::Behaviour {
public:
    static constexpr float CLAIM_ANIMATION_TIME = 0.75f;

    DesignPointsGiftView() = default;
    DesignPointsGiftView(const DesignPointsGiftView& other);

    Engine::ObjectPtr<Engine::GameObject> _blueGift;
    Engine::ObjectPtr<Engine::GameObject> _redGift;
    Engine::ObjectPtr<Engine::GameObject> _checkmark;
    Engine::ObjectPtr<Engine::UI::TextLabel> _pointsTMP;
    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Effects::BaseEffect> _idleEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _tapEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _doneEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _claimEffect;

    // The anchored x inside the bar.
    void SetPositionX(float x);
    // Shown as a decimal number.
    void SetPoints(std::int32_t points);
    void SetState(ProgressGiftState state);
    // Plays the claim effect and takes the claimed look.
    void SetClaimedState();
    void SetActiveState(bool active);
    // Hides all three looks.
    void DisableAll();
    ProgressGiftState State() const noexcept { return state_; }
    float PositionX() const;
    // The points text as shown.
    std::string PointsText() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnTap();

    std::vector<Engine::ObjectPtr<ImageStateSwitcher>> imageStateSwitchers_;
    Engine::ObjectPtr<Engine::UI::RectTransform> rectTransform_;
    ProgressGiftState state_ = ProgressGiftState::None;
    bool tapWired_ = false;
};

} // namespace Corvella::Tillora
