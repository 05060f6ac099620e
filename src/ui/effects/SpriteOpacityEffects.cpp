/*
 * Fades sprite alphas with tweens built by SpriteAlphaTo, for one sprite or for a list of them.
 * The single effect starts its tween in Play and lets the tween itself wait out the delay; the
 * group effect waits with a delayed call and then starts one tween per sprite in Fade. Both keep
 * their tween handles, so that a new fade can first kill the old ones and destruction can stop
 * what still runs.
 */
#include "ui/effects/SpriteOpacityEffects.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

namespace {

using Engine::ObjectPtr;
using Engine::SpriteRenderer;

// A fade of the sprite's alpha to `alpha` over `seconds`.
Engine::Tween SpriteAlphaTo(const ObjectPtr<SpriteRenderer>& sprite, float alpha, float seconds) {
    // Both callbacks hold their own copy of the pointer and test it on each use, so a sprite that
    // is gone reads as alpha 0 and is not written to.
    return BaseEffect::Tweens()
        .To<float>([sprite] { return sprite ? sprite->Alpha() : 0.0f; },
                   [sprite](float value) {
                       if (sprite) {
                           sprite->SetAlpha(value);
                       }
                   },
                   alpha, seconds)
        .SetTarget(sprite.Get());
}

} // namespace

// --- SpriteOpacityTweenEffect -----------------------------------------------------------------------------

void SpriteOpacityTweenEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, renderer);
}

void SpriteOpacityTweenEffect::Play() {
    BaseEffect::Play();
    // An earlier fade has to end first, or two tweens would write the same alpha.
    TweenerExtensions::KillAndClear(fadeTween_);
    SpriteRenderer* sprite = renderer.Get();
    if (sprite == nullptr) {
        Engine::Debug::LogError("GetRenderer is Empty", this);
        return;
    }
    // The start value shows at once, before the delay: with `startValue` 0.2 and a delay of 3 the
    // sprite stands at 0.2 for three seconds and then fades.
    if (!useOriginalOpacity) {
        sprite->SetAlpha(startValue);
    }
    // This path does not wait for the delay either, unlike the group effect, which reaches its own
    // duration check after the delay.
    if (duration <= 0) {
        sprite->SetAlpha(endValue);
        return;
    }
    fadeTween_ = SpriteAlphaTo(renderer, endValue, Duration());
    fadeTween_.SetDelay(Delay()).SetUpdate(ignoreUpdate);
}

bool SpriteOpacityTweenEffect::IsValid(const std::string& sender) {
    (void)sender;
    if (!renderer) {
        Engine::Debug::LogError(std::string(EffectLog::Error) + ClassName() + " GetRenderer is NULL", this);
        return false;
    }
    return true;
}

void SpriteOpacityTweenEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(fadeTween_);
}

// --- SpriteOpacityTweenGroupEffect ------------------------------------------------------------------------

void SpriteOpacityTweenGroupEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, Root);
    // The copied list holds the pointers of the original, so its entries are remapped one by one.
    for (auto& sprite : renderers) {
        Support::Remap(map, sprite);
    }
}

void SpriteOpacityTweenGroupEffect::GetRenderersList() {
    // Emptied first, so that gathering again replaces the list instead of adding to it.
    renderers.clear();
    if (Engine::Transform* root = Root.Get(); root != nullptr && root->ChildCount() > 0) {
        for (SpriteRenderer* sprite : root->GetGameObject()->GetComponentsInChildren<SpriteRenderer>(true)) {
            renderers.emplace_back(sprite);
        }
    }
    if (SpriteRenderer* own = GetGameObject()->GetComponent<SpriteRenderer>()) {
        renderers.emplace_back(own);
    }
}

void SpriteOpacityTweenGroupEffect::Play() {
    BaseEffect::Play();
    // Fades of an earlier play run on during this delay; Fade kills them when it starts.
    if (Delay() > 0) {
        tweenDelay_ = Support::CallLater(*this, Delay(), [](SpriteOpacityTweenGroupEffect& e) { e.Fade(); });
        return;
    }
    Fade();
}

void SpriteOpacityTweenGroupEffect::KillFades() {
    // Killed before the list is emptied, as afterwards no handle is left to stop them with.
    for (Engine::Tween& fade : tweenGroup_) {
        TweenerExtensions::KillAndClear(fade);
    }
    tweenGroup_.clear();
}

void SpriteOpacityTweenGroupEffect::Fade() {
    if (renderers.empty()) {
        return;
    }
    KillFades();
    for (const auto& sprite : renderers) {
        if (!sprite) {
            continue;
        }
        // Comes before the start value, which would be overwritten in the same pass anyway; such a
        // sprite adds no tween to the list.
        if (duration <= 0) {
            sprite->SetAlpha(End);
            continue;
        }
        if (!useOriginalValue) {
            sprite->SetAlpha(StartValue);
        }
        // No SetDelay here, because Play has already waited; setting it would count the delay
        // twice.
        Engine::Tween fade = SpriteAlphaTo(sprite, End, Duration());
        fade.SetUpdate(ignoreUpdate);
        tweenGroup_.push_back(fade);
    }
}

// Ended fades stay in the list until the next KillFades, so the list's size is not the answer:
// three fades of which one has ended give 2.
std::size_t SpriteOpacityTweenGroupEffect::RunningFades() const {
    std::size_t running = 0;
    for (const Engine::Tween& fade : tweenGroup_) {
        running += fade.IsActive() ? 1 : 0;
    }
    return running;
}

// Goes through all three checks so that one call reports the different problems together, but
// stops at the first null sprite to log that warning once.
bool SpriteOpacityTweenGroupEffect::IsValid(const std::string& sender) {
    (void)sender;
    const std::string head = std::string(EffectLog::Error) + ClassName() + " " + ObjectName();
    bool valid = true;
    if (renderers.empty()) {
        Engine::Debug::LogWarning(head + " GetRenderers container is empty", this);
        valid = false;
    }
    if (!Root) {
        Engine::Debug::LogWarning(head + " Root is null", this);
        valid = false;
    }
    for (const auto& sprite : renderers) {
        if (!sprite) {
            Engine::Debug::LogWarning(head + " has NULL renderers", this);
            valid = false;
            break;
        }
    }
    return valid;
}

void SpriteOpacityTweenGroupEffect::OnDestroy() {
    KillFades();
    TweenerExtensions::KillAndClear(tweenDelay_);
}

} // namespace Corvella::Effects
