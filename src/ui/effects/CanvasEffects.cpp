/*
 * Forces a canvas update, or moves a canvas group to a chosen opacity and set of flags. The group
 * effect has a timed path through a tween and an immediate path, and both finish in ApplyFlags,
 * which also starts the chained effect. Interruption and destruction both kill the tween.
 */
#include "ui/effects/CanvasEffects.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

void CanvasUpdateEffect::Play() {
    BaseEffect::Play();
    Engine::UI::Canvas::ForceUpdateCanvases();
}

void CanvasGroupParams::OnCloned(const Engine::CloneMap& map) {
    canvasGroup.Reset(map.Remap(canvasGroup.Get()));
    completeEffect.Reset(map.Remap(completeEffect.Get()));
}

// Reads the fields when it runs, so a flag or chained effect changed during a fade counts at its
// end. A group that has gone by then does not hold back the chained effect.
void CanvasGroupParams::ApplyFlags() {
    if (Engine::UI::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(interactable);
        group->SetBlocksRaycasts(blockRaycast);
        group->SetIgnoreParentGroups(ignoreParentGroups);
    }
    if (BaseEffect* next = completeEffect.Get()) {
        next->Play();
    }
}

void CanvasGroupParams::Play() {
    BaseEffect::Play();
    // Without a group nothing is scheduled, and the chained effect does not start either.
    if (!canvasGroup) {
        return;
    }
    if (duration > 0 || delay > 0) {
        // The fade runs whether or not `useAlpha` is set.
        Engine::ObjectPtr<Engine::UI::CanvasGroup> group = canvasGroup;
        Engine::ObjectPtr<CanvasGroupParams> self(this);
        alphaTween_ = Tweens().To<float>([group] { return group ? group->Alpha() : 0.0f; },
                                         [group](float value) {
                                             if (group) {
                                                 group->SetAlpha(value);
                                             }
                                         },
                                         alpha, duration);
        alphaTween_.SetDelay(delay).SetTarget(group.Get()).OnComplete([self] {
            if (auto* effect = self.Get()) {
                effect->ApplyFlags();
            }
        });
        return;
    }
    if (useAlpha) {
        canvasGroup->SetAlpha(alpha);
    }
    ApplyFlags();
}

void CanvasGroupParams::Interrupting() {
    // Killing the fade first keeps it from overwriting the opposite state set below, where an
    // alpha of 0.8 becomes 0.2.
    TweenerExtensions::KillAndClear(alphaTween_);
    Engine::UI::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    if (useAlpha) {
        group->SetAlpha(1 - alpha);
    }
    group->SetInteractable(!interactable);
    group->SetBlocksRaycasts(!blockRaycast);
    group->SetIgnoreParentGroups(!ignoreParentGroups);
}

void CanvasGroupParams::OnDestroy() {
    TweenerExtensions::KillAndClear(alphaTween_);
}

} // namespace Corvella::Effects
