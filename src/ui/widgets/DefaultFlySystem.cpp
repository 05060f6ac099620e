/*
 * Builds a set of flying icons from a template and plays them through a delay compositor. Setup
 * replaces the previous icons and copies the current anchors, scales, angles and duration into
 * each new one, so these settings must be in place before it runs. Play does not build anything:
 * it waits out the delay, then starts whatever icons the last Setup left in the compositor. The
 * one piece of running state kept here is the pending delayed start, which is dropped on a new
 * Play and on destruction.
 */
#include "ui/widgets/DefaultFlySystem.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/effects/TweenerExtensions.h"

#include <algorithm>

namespace Corvella::Widgets {

using Effects::CompositorEffect;
using Effects::MoveByArcEffect;
using Engine::Vector3;

// delayedPlay_ is left out on purpose of ownership: a pending start belongs to the original, and a
// copy that held it could kill it from its own Play or OnDestroy.
DefaultFlySystem::DefaultFlySystem(const DefaultFlySystem& other)
    : BaseEffect(other), startAnchor(other.startAnchor), endAnchor(other.endAnchor), startEffect(other.startEffect),
      completeEffect(other.completeEffect), flyItem(other.flyItem), compositorDelayEffect(other.compositorDelayEffect),
      middleMovePoint(other.middleMovePoint), middleRandomMovePoint(other.middleRandomMovePoint),
      easyOrCurve(other.easyOrCurve), easeType(other.easeType), isScaled(other.isScaled),
      isMiddleScaled(other.isMiddleScaled), useMiddle(other.useMiddle), startScale(other.startScale),
      middleScale(other.middleScale), endScale(other.endScale), startEulerAngle(other.startEulerAngle),
      endEulerAngle(other.endEulerAngle), randomEulerAngle(other.randomEulerAngle), rowDelay(other.rowDelay),
      maxItemsCount(other.maxItemsCount) {}

void DefaultFlySystem::OnCloned(const Engine::CloneMap& map) {
    startAnchor.Reset(map.Remap(startAnchor.Get()));
    endAnchor.Reset(map.Remap(endAnchor.Get()));
    startEffect.Reset(map.Remap(startEffect.Get()));
    completeEffect.Reset(map.Remap(completeEffect.Get()));
    flyItem.Reset(map.Remap(flyItem.Get()));
    compositorDelayEffect.Reset(map.Remap(compositorDelayEffect.Get()));
}

void DefaultFlySystem::Start() {
    if (autostart) {
        Setup(maxItemsCount);
    }
}

void DefaultFlySystem::Setup(std::int32_t count) {
    // With maxItemsCount 5, a count of 8 becomes 5 and -2 becomes 0. The inner max turns a
    // negative maximum into 0, so that the bounds stay in order for std::clamp.
    count = std::clamp(count, 0, std::max(maxItemsCount, 0));
    if (isDebug) {
        Engine::Debug::LogError("Items to setup for " + std::to_string(count) + " object " + ObjectName() +
                                    " min - 0 max - " + std::to_string(maxItemsCount),
                                this);
    }
    Effects::CompositorDelayEffect* compositor = compositorDelayEffect.Get();
    if (compositor == nullptr) {
        Engine::Debug::LogError(ClassName() + " " + ObjectName() + " has no delay compositor for its icons", this);
        return;
    }
    // The old icons go at once, before the new ones are created under the same compositor object.
    for (const auto& icon : compositor->EffectsList()) {
        if (CompositorEffect* old = icon.Get()) {
            Engine::Object::DestroyImmediate(old->GetGameObject());
        }
    }
    // Emptied before the template check, so that an early return does not leave the destroyed
    // icons in the list. A missing template is reported as an error only if icons were asked for.
    compositor->SetEffectsList({});
    compositor->SetRowDelay(rowDelay);
    compositor->SetDuration(Duration());
    const CompositorEffect* item = flyItem.Get();
    if (item == nullptr) {
        if (count > 0) {
            Engine::Debug::LogError(ClassName() + " " + ObjectName() + " has no icon to fly", this);
        }
        return;
    }
    std::vector<Engine::ObjectPtr<CompositorEffect>> icons;
    icons.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        CompositorEffect* copy = Engine::GameObject::Instantiate(*item, compositor->GetGameObject());
        Engine::GameObject* go = copy->GetGameObject();
        go->SetName("ItemToMove_" + std::to_string(i));
        // The copy's root scale is reset to 1, whatever the template had; the scale settings of
        // the flight go to the arc move below.
        go->GetTransform()->SetLocalScale({1, 1, 1});
        if (MoveByArcEffect* move = go->GetComponentInChildren<MoveByArcEffect>(true)) {
            move->SetOnStartEffect(startEffect.Get());
            move->SetOnCompleteEffect(completeEffect.Get());
            // Drawn anew for each icon, so that the arcs spread out: a middle x of 5 with a spread
            // of 2 lands between 3 and 7.
            const float x = Engine::Random::Range(-middleRandomMovePoint.x, middleRandomMovePoint.x);
            const float y = Engine::Random::Range(-middleRandomMovePoint.y, middleRandomMovePoint.y);
            move->SetMiddle(middleMovePoint + Vector3{x, y, 0});
            move->SetUseMiddle(useMiddle);
            // Anchors are handed over here, so a later SetStart or SetTarget does not reach these
            // icons until Setup runs again.
            move->SetStartAnchor(startAnchor.Get());
            move->SetEndAnchor(endAnchor.Get());
            move->SetDuration(Duration());
            move->SetRotationAngles(startEulerAngle, endEulerAngle, randomEulerAngle);
            move->SetScale(startScale, middleScale, endScale, easyOrCurve, easeType, isScaled, isMiddleScaled);
        } else {
            Engine::Debug::LogError(
                ClassName() + " " + ObjectName() + ": the icon " + item->ObjectName() + " has no arc move", this);
        }
        // An icon without an arc move is reported but still joins the list and takes its turn in
        // the row.
        icons.emplace_back(copy);
    }
    compositor->SetEffectsList(std::move(icons));
}

void DefaultFlySystem::Play() {
    // The completion falls due when the flight ends: Delay() + Duration() from now.
    BaseEffect::Play();
    // A second Play during the delay replaces the pending start, so the icons are not started
    // twice.
    Effects::TweenerExtensions::KillAndClear(delayedPlay_);
    // Without the tween engine there is nothing to time the delay, so the icons start at once even
    // if a delay is set.
    if (Delay() > 0 && Engine::EngineTweens::IsInstalled()) {
        Engine::ObjectPtr<DefaultFlySystem> self(this);
        delayedPlay_ = Tweens().DelayedCall(
            Delay(),
            [self] {
                // The system may be gone by the time the delay ends, so the callback looks it up
                // again instead of using a raw this.
                if (DefaultFlySystem* system = self.Get()) {
                    system->PlayIcons();
                }
            },
            true);
    } else {
        PlayIcons();
    }
}

void DefaultFlySystem::PlayIcons() {
    if (Effects::CompositorDelayEffect* compositor = compositorDelayEffect.Get()) {
        compositor->Play();
    }
}

void DefaultFlySystem::Interrupting() {
    BaseEffect::Interrupting();
    if (CompositorEffect* item = flyItem.Get()) {
        item->Interrupting();
    }
}

void DefaultFlySystem::OnDestroy() {
    // Drops a start that is still waiting; the icons themselves are not touched here.
    Effects::TweenerExtensions::KillAndClear(delayedPlay_);
}

} // namespace Corvella::Widgets
