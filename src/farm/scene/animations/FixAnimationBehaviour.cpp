/*
 * Fades a set of sprites in on Play and schedules their fade-out and the switch-off from
 * SetDuration. Waking collects the sprites, and each fade or scheduled step is kept in one tween
 * list so that Stop and OnDestroy can kill whatever is left. A delayed start has its own tween
 * beside that list. The tween callbacks hold checked pointers, so one that fires after its
 * component or sprite has gone does nothing.
 */
#include "farm/scene/animations/FixAnimationBehaviour.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/TweenerExtensions.h"

#include <algorithm>

namespace Corvella::Tillora {

using Effects::BaseEffect;
using Effects::TweenerExtensions;
using Engine::ObjectPtr;
using Engine::SpriteRenderer;

void FixAnimationBehaviour::OnCloned(const Engine::CloneMap& map) {
    // Sprites set or collected before cloning belong to the source object, so each pointer is
    // swapped for its counterpart in the clone.
    if (_sprites) {
        for (auto& sprite : *_sprites) {
            sprite.Reset(map.Remap(sprite.Get()));
        }
    }
}

void FixAnimationBehaviour::Awake() {
    CollectSprites();
}

void FixAnimationBehaviour::CollectSprites() {
    std::vector<ObjectPtr<SpriteRenderer>> found;
    if (Engine::GameObject* go = GetGameObject()) {
        for (SpriteRenderer* sprite : go->GetComponentsInChildren<SpriteRenderer>(false)) {
            found.emplace_back(sprite);
        }
    }
    // Replaces the whole list, so the optional holds a value from here on, even when no sprite was
    // found.
    _sprites = std::move(found);
}

// Both steps count from this call, not from Play. With duration 2 and fadeOutTime 0.3 the fade-out
// starts at 1.7 and the stop comes at 2. At the default _tweenDuration of 1 the fade-out is then
// cut off after 0.3.
void FixAnimationBehaviour::SetDuration(float duration) {
    const ObjectPtr<FixAnimationBehaviour> self(this);
    tweens_.push_back(BaseEffect::Tweens().DelayedCall(
        duration - fadeOutTime,
        [self] {
            if (self) {
                self->FadeOut();
            }
        },
        false));
    tweens_.push_back(BaseEffect::Tweens().DelayedCall(
        duration,
        [self] {
            if (self) {
                self->Stop();
            }
        },
        false));
}

// The sprites fade in place, so the path is ignored.
void FixAnimationBehaviour::SetPoints(Engine::Vector3 start, Engine::Vector3 end) {
    (void)start;
    (void)end;
}

void FixAnimationBehaviour::Play(bool flipp) {
    (void)flipp;
    Play();
}

void FixAnimationBehaviour::Play() {
    // Absent means the sprites were never collected or set, which is reported. Present but empty
    // means a search found none, which is worth one more try below.
    if (!_sprites) {
        Engine::Debug::LogWarning("Sprites is null. Check the prefab " + GetGameObject()->Name(), this);
        return;
    }
    if (_sprites->empty()) {
        CollectSprites();
        if (_sprites->empty()) {
            Engine::Debug::LogWarning(
                "There is no Sprites in prefab " + GetGameObject()->Name() + ". Check the prefab.", this);
            return;
        }
    }
    // FadeAll starts from each sprite's current alpha, so the sprites must be transparent first or
    // there would be no visible fade-in.
    for (const auto& sprite : *_sprites) {
        if (sprite) {
            sprite->SetAlpha(0);
        }
    }
    FadeAll(1);
}

void FixAnimationBehaviour::FadeOut() {
    FadeAll(0);
}

void FixAnimationBehaviour::FadeAll(float alpha) {
    if (!_sprites) {
        return;
    }
    for (const auto& sprite : *_sprites) {
        if (!sprite) {
            continue;
        }
        // Each tween captures its own checked pointer, so it depends neither on the loop variable
        // nor on the list staying unchanged.
        ObjectPtr<SpriteRenderer> target = sprite;
        tweens_.push_back(BaseEffect::Tweens()
                              .To<float>([target] { return target ? target->Alpha() : 0.0f; },
                                         [target](float value) {
                                             if (target) {
                                                 target->SetAlpha(value);
                                             }
                                         },
                                         alpha, _tweenDuration)
                              .SetTarget(target.Get()));
    }
}

void FixAnimationBehaviour::PlayDelayed(float delay) {
    TweenerExtensions::KillAndClear(tweenDelay_);
    const ObjectPtr<FixAnimationBehaviour> self(this);
    tweenDelay_ = BaseEffect::Tweens().DelayedCall(
        delay,
        [self] {
            if (self) {
                self->Play();
            }
        },
        false);
}

// Killing the tweens also cancels the steps SetDuration scheduled, so an early stop leaves no
// later fade-out or second stop behind.
void FixAnimationBehaviour::Stop() {
    if (Engine::GameObject* go = GetGameObject()) {
        go->SetActive(false);
    }
    KillTweens();
}

void FixAnimationBehaviour::KillTweens() {
    TweenerExtensions::KillAndClear(tweenDelay_);
    // Killing may run callbacks that start nothing new here, but take the list first all the same.
    std::vector<Engine::Tween> running = std::move(tweens_);
    // A moved-from list has no promised content, so it is emptied explicitly.
    tweens_.clear();
    for (Engine::Tween& tween : running) {
        TweenerExtensions::KillAndClear(tween);
    }
}

// Counts the scheduled steps along with the fades, but not a pending PlayDelayed. With SetDuration
// called once and three sprites fading in, it gives 5 while all of them are active.
std::size_t FixAnimationBehaviour::RunningTweens() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Engine::Tween& t) { return t.IsActive(); }));
}

void FixAnimationBehaviour::OnDestroy() {
    KillTweens();
}

} // namespace Corvella::Tillora
