/*
 * Launches pooled trails towards random points and shows a pooled explosion where each one lands.
 * Enabling builds the pools and schedules the delayed steps; the launch routine then calls Launch,
 * whose tween calls Explode on completion. Flights and explosion switch-offs live in two fixed
 * arrays of records used in rotation, and the tween closures hold raw pointers into them. Those
 * arrays must therefore not be resized while a tween runs, and an old tween must end before its
 * record is refilled.
 */
#include "ui/effects/FireworksSystemFX.h"

#include "framework/platform/ComponentUtility.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

#include <algorithm>

namespace Corvella::Effects {

using Engine::GameObject;
using Engine::ObjectPtr;
using Engine::Vector3;

void FireworksSystemFX::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, poolContainer, targetRectZone, startPoint, confettiFX, trailPrefab);
    for (auto& prefab : explosionPrefabs) {
        Support::Remap(map, prefab);
    }
}

// An unset or destroyed template adds nothing, so either pool may end up shorter than
// `instancesCount`, or empty. A negative count is treated as 0.
void FireworksSystemFX::BuildPools() {
    GameObject* container = poolContainer ? poolContainer->GetGameObject() : GetGameObject();
    const std::int32_t count = std::max(instancesCount, 0);
    for (std::int32_t i = 0; i < count; ++i) {
        if (GameObject* prefab = trailPrefab.Get()) {
            GameObject* trail = GameObject::Instantiate(*prefab, container);
            trail->SetActive(false);
            trailPool_.emplace_back(trail);
        }
        if (!explosionPrefabs.empty()) {
            const auto index = Engine::Random::Range(0, static_cast<std::int32_t>(explosionPrefabs.size()));
            if (GameObject* prefab = explosionPrefabs[static_cast<std::size_t>(index)].Get()) {
                GameObject* explosion = GameObject::Instantiate(*prefab, container);
                explosion->SetActive(false);
                explosionPool_.emplace_back(explosion);
            }
        }
    }
    // At least one record exists even for a count of 0, so the modulo that advances the index
    // never divides by zero.
    flights_.assign(static_cast<std::size_t>(std::max(count, 1)), Flight{});
    for (Flight& flight : flights_) {
        flight.owner = this;
    }
    explosionsOff_.assign(static_cast<std::size_t>(std::max(count, 1)), ExplosionOff{});
}

void FireworksSystemFX::OnEnable() {
    if (!poolContainer) {
        poolContainer.Reset(GetTransform());
    }
    // Pools outlive a disable, so enabling again reuses them. They are built only while both are
    // empty.
    if (trailPool_.empty() && explosionPool_.empty()) {
        BuildPools();
    }
    if (Engine::UI::CanvasGroup* confetti = confettiFX.Get()) {
        confetti->SetAlpha(1);
    }
    // The delayed steps go through this pointer, so a step that falls due after the component is
    // gone does nothing.
    ObjectPtr<FireworksSystemFX> self(this);
    const auto later = [this, self](float seconds, void (FireworksSystemFX::*step)()) {
        ComponentUtility::DelayedCall(*this, seconds, [self, step] {
            if (FireworksSystemFX* fx = self.Get()) {
                (fx->*step)();
            }
        });
    };
    later(startDelay, &FireworksSystemFX::Play);
    // The stop is counted from the start of the launches: with `startDelay` 2 and `stopDelay` 5 it
    // comes 7 seconds after enabling. The two confetti delays count from enabling itself. A delay
    // of 0 leaves its step unscheduled.
    if (stopDelay > 0) {
        later(stopDelay + startDelay, &FireworksSystemFX::Stop);
    }
    if (confettiDelay > 0) {
        later(confettiDelay, &FireworksSystemFX::StopConfetti);
    }
    if (confettiFadeDelay > 0) {
        later(confettiFadeDelay, &FireworksSystemFX::FadeConfetti);
    }
}

void FireworksSystemFX::OnDisable() {
    // The engine has ended the launch routine (and the explosions' switch-off) with the object: forget it, so
    // that the next enabling launches again.
    fireworkCoroutine_ = Engine::Coroutine{};
    KillFlights(true);
}

void FireworksSystemFX::OnDestroy() {
    KillFlights(false);
    TweenerExtensions::KillAndClear(confettiFade_);
}

// With true, trails in the air keep flying and only the switch-off timers end. With false the
// moves end too, which destruction needs because their closures point into `flights_`.
void FireworksSystemFX::KillFlights(bool explosionsOnly) {
    for (ExplosionOff& off : explosionsOff_) {
        TweenerExtensions::KillAndClear(off.timer);
    }
    if (!explosionsOnly) {
        for (Flight& flight : flights_) {
            TweenerExtensions::KillAndClear(flight.move);
        }
    }
}

void FireworksSystemFX::Play() {
    // The running check keeps a second call from starting a parallel routine, which would double
    // the launch rate.
    if (!fireworkCoroutine_.IsRunning() && GetGameObject()->ActiveInHierarchy()) {
        fireworkCoroutine_ = StartCoroutine(LaunchRoutine());
    }
    if (Engine::UI::CanvasGroup* confetti = confettiFX.Get()) {
        confetti->GetGameObject()->SetActive(true);
    }
}

void FireworksSystemFX::Stop() {
    if (fireworkCoroutine_) {
        StopCoroutine(fireworkCoroutine_);
        fireworkCoroutine_ = Engine::Coroutine{};
    }
}

void FireworksSystemFX::StopConfetti() {
    if (Engine::UI::CanvasGroup* confetti = confettiFX.Get()) {
        confetti->GetGameObject()->SetActive(false);
    }
}

void FireworksSystemFX::FadeConfetti() {
    // The closures hold this pointer rather than the component. If the canvas group goes during
    // the fade, the getter gives 0 and the setter does nothing.
    ObjectPtr<Engine::UI::CanvasGroup> confetti = confettiFX;
    if (!confetti) {
        return;
    }
    confettiFade_ = BaseEffect::Tweens()
                        .To<float>([confetti] { return confetti ? confetti->Alpha() : 0.0f; },
                                   [confetti](float value) {
                                       if (confetti) {
                                           confetti->SetAlpha(value);
                                       }
                                   },
                                   0.0f, confettiFadeTime)
                        .SetTarget(confetti.Get());
}

void FireworksSystemFX::StopAll() {
    Stop();
    StopConfetti();
}

// The first launch comes at once and a new random pause is drawn after each one. The loop has no
// end of its own: it runs until the coroutine is stopped or the object is deactivated.
Engine::Routine FireworksSystemFX::LaunchRoutine() {
    for (;;) {
        Launch();
        Engine::WaitForSeconds pause{Engine::Random::Range(fireworkDelay, fireworkDelayMax)};
        co_await pause;
    }
}

GameObject* FireworksSystemFX::Take(std::deque<ObjectPtr<GameObject>>& pool) {
    // Used in turn: the front goes to the back, rotated in place so that a launch allocates nothing (popping
    // and pushing makes the deque take a new block now and then). An object destroyed from outside leaves.
    while (!pool.empty()) {
        if (GameObject* go = pool.front().Get()) {
            // With the pool A, B, C this returns A and leaves B, C, A, so an object comes round
            // again only after all the others.
            std::rotate(pool.begin(), pool.begin() + 1, pool.end());
            return go;
        }
        pool.pop_front();
    }
    return nullptr;
}

void FireworksSystemFX::Launch() {
    Engine::UI::RectTransform* zone = targetRectZone.Get();
    Engine::Transform* start = startPoint.Get();
    // Without a zone, a start point or built records, the launch is skipped and the routine simply
    // tries again after its next pause.
    if (zone == nullptr || start == nullptr || flights_.empty()) {
        return;
    }
    const Engine::Rect area = zone->GetRect();
    // The point is picked in the zone's local space and then turned into a world position. A zone
    // with XMin -50 and width 100 gives x between -50 and 50.
    const float x = Engine::Random::Range(area.XMin(), area.XMin() + area.width);
    const float y = Engine::Random::Range(area.YMin(), area.YMin() + area.height);
    const Vector3 target = zone->TransformPoint({x, y, 0});
    GameObject* trail = Take(trailPool_);
    GameObject* explosion = Take(explosionPool_);
    // A trail is required, an explosion is not: without one the trail still flies and is just
    // hidden on landing.
    if (trail == nullptr) {
        return;
    }

    Flight& flight = flights_[nextFlight_];
    nextFlight_ = (nextFlight_ + 1) % flights_.size();
    // More launches in the air than pooled trails: the oldest one lands now.
    TweenerExtensions::KillAndClear(flight.move, true);
    // Filled only after the old move has ended, because its completion runs Explode on this same
    // record and needs the old trail and target.
    flight.trail.Reset(trail);
    flight.explosion.Reset(explosion);
    flight.from = start->Position();
    flight.to = target;
    // The tween reads its starting value from here, so a reused record must go back from 1 to 0.
    flight.progress = 0;
    trail->GetTransform()->SetPosition(flight.from);
    // Must follow the landing above: with equal numbers of trails and records, the landed flight
    // may have used this same trail and just switched it off.
    trail->SetActive(true);

    const float distance = Vector3::Distance(flight.from, target);
    // Flight time follows distance: 10 units at speed 5 take 2 seconds. A speed of 0 or less gives
    // a zero-length move instead of a division by zero.
    const float seconds = trailSpeed > 0 ? distance / trailSpeed : 0.0f;
    Flight* f = &flight;
    flight.move = BaseEffect::Tweens()
                      .To<float>([f] { return f->progress; },
                                 [f](float value) {
                                     f->progress = value;
                                     if (GameObject* t = f->trail.Get()) {
                                         t->GetTransform()->SetPosition(Vector3::Lerp(f->from, f->to, value));
                                     }
                                 },
                                 1.0f, seconds)
                      .SetTarget(this)
                      .OnComplete([f] { f->owner->Explode(*f); });
}

void FireworksSystemFX::Explode(Flight& flight) {
    if (GameObject* trail = flight.trail.Get()) {
        trail->SetActive(false);
    }
    GameObject* explosion = flight.explosion.Get();
    if (explosion == nullptr) {
        return;
    }
    explosion->GetTransform()->SetPosition(flight.to);
    // One random factor is used on all three axes, so the explosion keeps its proportions.
    const float size = Engine::Random::Range(explosionSizeMin, explosionSizeMax);
    explosion->GetTransform()->SetLocalScale({size, size, size});
    explosion->SetActive(true);
    if (!GetGameObject()->ActiveInHierarchy() || explosionsOff_.empty()) {
        return;
    }
    ExplosionOff& off = explosionsOff_[nextExplosionOff_];
    nextExplosionOff_ = (nextExplosionOff_ + 1) % explosionsOff_.size();
    TweenerExtensions::KillAndClear(off.timer, true);
    // Set after the previous timer has ended, since that timer's closure reads this field to find
    // the explosion to switch off.
    off.explosion.Reset(explosion);
    ExplosionOff* o = &off;
    off.timer = BaseEffect::Tweens().DelayedCall(
        ExplosionSeconds,
        [o] {
            if (GameObject* e = o->explosion.Get()) {
                e->SetActive(false);
            }
        },
        false);
}

} // namespace Corvella::Effects
