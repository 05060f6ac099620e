#pragma once

// The reward fly system: a handful of icons (coins as a rule) that fly one after another on arcs from a start
// point to a target when a reward is collected. Setup(count) builds the icons for one flight from a template
// (a compositor carrying an arc move) under a delay compositor, which starts icon k k x `rowDelay` after icon
// 0; Play() flies them. Owners set the end anchor (the Target) and the effect's delay before playing, and put
// their handler into the completion callback, which runs when the flight ends: the effect's delay plus its
// duration after Play.
//
// The icon copies belong to the delay compositor's list and are destroyed by the next Setup. Main thread only.

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/CompositorDelayEffect.h"
#include "ui/effects/CompositorEffect.h"
#include "ui/effects/IBaseEffectTarget.h"

#include <cstdint>

namespace Corvella::Widgets {

class DefaultFlySystem : public Effects::BaseEffect, public Effects::IBaseEffectTarget {
public:
    DefaultFlySystem() = default;
    DefaultFlySystem(const DefaultFlySystem& other);

    // Scene settings.
    Engine::ObjectPtr<Engine::Transform> startAnchor;
    Engine::ObjectPtr<Engine::Transform> endAnchor;
    Engine::ObjectPtr<Effects::BaseEffect> startEffect;
    Engine::ObjectPtr<Effects::BaseEffect> completeEffect;
    // The template of one icon; it carries an arc move (on its object or below it).
    Engine::ObjectPtr<Effects::CompositorEffect> flyItem;
    // The parent of the icon copies, which plays them one after another.
    Engine::ObjectPtr<Effects::CompositorDelayEffect> compositorDelayEffect;
    Engine::Vector3 middleMovePoint{};
    // Per-icon random spread of the middle point on x and y (z is not used).
    Engine::Vector3 middleRandomMovePoint{};
    // Kept with the settings; the icons keep the ease or curve of the template.
    bool easyOrCurve = true;
    Engine::Ease easeType = Engine::Ease::Unset;
    bool isScaled = true;
    bool isMiddleScaled = true;
    bool useMiddle = true;
    Engine::Vector3 startScale{1, 1, 1};
    Engine::Vector3 middleScale{0, 0, 0};
    Engine::Vector3 endScale{1, 1, 1};
    Engine::Vector3 startEulerAngle{};
    Engine::Vector3 endEulerAngle{};
    // Per-icon random spread of the start rotation, per axis.
    Engine::Vector3 randomEulerAngle{};
    float rowDelay = 0.1f;
    std::int32_t maxItemsCount = 5;

    // Builds the icons of one flight: `count` limited to 0 .. maxItemsCount, named "ItemToMove_<i>".
    void Setup(std::int32_t count);
    void SetStart(Engine::Transform* start) { startAnchor.Reset(start); }
    void SetTarget(Engine::Transform* target) override { endAnchor.Reset(target); }
    Engine::Transform* Target() const { return endAnchor.Get(); }

    using BaseEffect::Play;
    // After the delay (unscaled time), the delay compositor plays the icons; the completion callback runs
    // when the flight ends, Delay() + Duration() after this call.
    void Play() override;
    using BaseEffect::Interrupting;
    // Interrupts the icon template.
    void Interrupting() override;

    // Editor commands.
    void DebugSetup() { Setup(maxItemsCount); }
    void DebugPlay() { Play(); }

protected:
    // With autostart the icons are built (Setup(maxItemsCount)); nothing plays.
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void PlayIcons();

    Engine::Tween delayedPlay_;
};

} // namespace Corvella::Widgets
