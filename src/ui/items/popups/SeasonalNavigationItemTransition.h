#pragma once

// The seasonal-room item of the lobby map's navigation: as the carousel moves, its glow plays with the
// closeness to the centre and scales to storedScale x clamp(value, scaleMinClamp, 1), the blocker fades out
// (opacity 1 - value) and the gift skeleton brightens (grey clamp(value, 0.3, 1)). Centred (with the gift
// button on) plays the centre effect, removes the blocker button and lets the gift toggle be used; off
// centre tells the view, plays the off-centre effect and brings the blocker back. Start takes the blocker's
// object and the glow's scale and skeleton, and switches the gift toggle off and not interactable.

#include "ui/items/SeasonalNavigationItemUI.h"
#include "ui/items/popups/NavigationItemTransitionBase.h"

#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "ui/effects/BaseEffect.h"

#include <memory>

namespace Corvella::Tillora {

class SeasonalNavigationItemTransition : public NavigationItemTransitionBase {
public:
    static constexpr float GiftMinBrightness = 0.3f;

    SeasonalNavigationItemTransition() = default;
    SeasonalNavigationItemTransition(const SeasonalNavigationItemTransition&) = default;

    float scaleMinClamp = 0.7f;
    Engine::ObjectPtr<Engine::Transform> glowItem;
    Engine::ObjectPtr<Engine::UI::Image> blockerButton;
    Engine::ObjectPtr<Engine::UI::Toggle> giftIconButton;
    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> giftAnim;
    Engine::ObjectPtr<Effects::BaseEffect> playGlowEffect;
    Engine::ObjectPtr<Effects::BaseEffect> centerEffect;
    Engine::ObjectPtr<Effects::BaseEffect> offCenterEffect;
    // The seasonal item's view (none: the gift button counts as off).
    std::shared_ptr<SeasonalNavigationItemUI> view;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> blockerButtonCanvas;

    bool Enabled() const override;
    void SetCentred(float value) override;
    void Centred() override;
    void NotCentred() override;

    float Value() const noexcept { return value_; }
    float StoredScale() const noexcept { return storedScale_; }

protected:
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    float value_ = 0;
    float storedScale_ = 1;
    Engine::ObjectPtr<Engine::GameObject> buttonObject_;
    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> skeleton_;
};

} // namespace Corvella::Tillora
