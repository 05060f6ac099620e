/*
 * Shrinks a popup's part while it hides and brings it back to full size when it is shown again,
 * keeping no state of its own between calls. Play and Reset work on the part passed in or else on
 * the popup's animation container, Stop on the container alone. Each ends the tweens on that
 * transform first, so that an earlier one does not compete for the same scale.
 */
#include "challenges/center/views/ChallengePopupOutState.h"

#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"

namespace Corvella::Tillora {

// A hide time of 0 with a show time of 0.3 gives 0.3; when both are 0 the result is 0 and Play
// starts nothing.
float ChallengePopupOutState::Seconds(const Popups::APopup& popup) noexcept {
    return popup.reverseAnimDuration > 0 ? popup.reverseAnimDuration : popup.animDuration;
}

void ChallengePopupOutState::Play(Popups::APopup& popup, Engine::UI::RectTransform* part) {
    Engine::UI::RectTransform* container = part != nullptr ? part : popup.animContainer.Get();
    const float seconds = Seconds(popup);
    if (container == nullptr || !Engine::EngineTweens::IsInstalled() || seconds <= 0) {
        return;
    }
    Engine::Transform& transform = *container->GetGameObject()->GetTransform();
    Engine::TransformTweens::Kill(transform);
    // Read after the kill, and the target is relative to it: a part at 1.2 goes to 1.08 in x and
    // y, while z keeps its value.
    const Engine::Vector3 scale = transform.LocalScale();
    Engine::TransformTweens::ScaleTo(transform, {scale.x * Scale, scale.y * Scale, scale.z}, seconds)
        .SetEase(Engine::Ease::InQuad);
}

void ChallengePopupOutState::Reset(Popups::APopup& popup, Engine::UI::RectTransform* part) {
    Engine::UI::RectTransform* container = part != nullptr ? part : popup.animContainer.Get();
    if (container == nullptr) {
        return;
    }
    Engine::Transform& transform = *container->GetGameObject()->GetTransform();
    if (Engine::EngineTweens::IsInstalled()) {
        Engine::TransformTweens::Kill(transform);
    }
    // Comes after the kill, since a shrink still running would write over this scale.
    transform.SetLocalScale({1, 1, 1});
}

void ChallengePopupOutState::Stop(Popups::APopup& popup) {
    Engine::UI::RectTransform* container = popup.animContainer.Get();
    if (container != nullptr && Engine::EngineTweens::IsInstalled()) {
        Engine::TransformTweens::Kill(*container->GetGameObject()->GetTransform());
    }
}

} // namespace Corvella::Tillora
