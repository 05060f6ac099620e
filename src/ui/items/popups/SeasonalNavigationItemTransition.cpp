/*
 * Drives the item's visuals from one closeness value. SetCentred passes the value to the base
 * class, which calls Centred or NotCentred when the band is entered or left, and then updates
 * glow, blocker and gift colour on each call. Start has to run before the first SetCentred,
 * because it reads the glow scale that later calls multiply.
 */
#include "ui/items/popups/SeasonalNavigationItemTransition.h"

#include <algorithm>

namespace Corvella::Tillora {

void SeasonalNavigationItemTransition::OnCloned(const Engine::CloneMap& map) {
    NavigationItemTransitionBase::OnCloned(map);
    glowItem.Reset(map.Remap(glowItem.Get()));
    blockerButton.Reset(map.Remap(blockerButton.Get()));
    giftIconButton.Reset(map.Remap(giftIconButton.Get()));
    giftAnim.Reset(map.Remap(giftAnim.Get()));
    playGlowEffect.Reset(map.Remap(playGlowEffect.Get()));
    centerEffect.Reset(map.Remap(centerEffect.Get()));
    offCenterEffect.Reset(map.Remap(offCenterEffect.Get()));
    blockerButtonCanvas.Reset(map.Remap(blockerButtonCanvas.Get()));
    // These two are found by Start, not set by the layout. Clearing them keeps a clone from
    // switching the source's blocker object before its own Start has run.
    buttonObject_.Reset(nullptr);
    skeleton_.Reset(nullptr);
}

void SeasonalNavigationItemTransition::Start() {
    if (Engine::UI::Image* blocker = blockerButton.Get()) {
        buttonObject_.Reset(blocker->GetGameObject());
    }
    if (Engine::Transform* glow = glowItem.Get()) {
        // Only x is kept, and SetCentred writes it to both x and y, so the glow is expected to be
        // scaled evenly. A glow already shrunk by SetCentred would be stored at that smaller size.
        storedScale_ = glow->LocalScale().x;
        skeleton_.Reset(glow->GetGameObject()->GetComponent<Engine::SkeletonAnimationComponent>());
    }
    if (Engine::UI::Toggle* gift = giftIconButton.Get()) {
        gift->SetIsOn(false);
        gift->SetInteractable(false);
    }
}

bool SeasonalNavigationItemTransition::Enabled() const {
    return view && view->IsGiftButtonEnabled();
}

void SeasonalNavigationItemTransition::SetCentred(float value) {
    value_ = value;
    // The base runs first, so a Centred or NotCentred call triggered by this value comes before
    // the visuals below change.
    NavigationItemTransitionBase::SetCentred(value);
    if (Effects::BaseEffect* glowEffect = playGlowEffect.Get()) {
        glowEffect->Play(value);
    }
    if (Engine::Transform* glow = glowItem.Get()) {
        // With a stored scale of 2 and scaleMinClamp 0.7, a value of 0.5 gives 2 x 0.7 = 1.4 and a
        // value of 0.9 gives 1.8.
        const float scale = storedScale_ * std::clamp(value, scaleMinClamp, 1.0f);
        glow->SetLocalScale({scale, scale, 1.0f});
    }
    if (Engine::UI::CanvasGroup* blocker = blockerButtonCanvas.Get()) {
        blocker->SetAlpha(1.0f - value);
    }
    Engine::SkeletonAnimationComponent* gift = giftAnim.Get();
    if (Engine::Skeleton* skeleton = gift != nullptr ? gift->Skeleton().GetSkeleton() : nullptr) {
        // A value of 0.1 is raised to 0.3, so a far-off gift stays dim instead of turning black.
        const float v = std::clamp(value, GiftMinBrightness, 1.0f);
        skeleton->SetColor({v, v, v, 1.0f});
    }
}

void SeasonalNavigationItemTransition::Centred() {
    // The base has already asked Enabled() on its own path; this check covers a direct call, which
    // still removes the blocker and frees the toggle but plays no effect.
    if (Enabled()) {
        if (Effects::BaseEffect* effect = centerEffect.Get()) {
            effect->Play();
        }
    }
    if (Engine::GameObject* button = buttonObject_.Get()) {
        button->SetActive(false);
    }
    if (Engine::UI::Toggle* gift = giftIconButton.Get()) {
        gift->SetInteractable(true);
    }
}

void SeasonalNavigationItemTransition::NotCentred() {
    if (view) {
        view->OffCenter();
    }
    if (Effects::BaseEffect* effect = offCenterEffect.Get()) {
        effect->Play();
    }
    if (Engine::GameObject* button = buttonObject_.Get()) {
        button->SetActive(true);
    }
}

} // namespace Corvella::Tillora
