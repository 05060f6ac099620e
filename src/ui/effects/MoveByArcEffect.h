#pragma once

// Carries an object from a start anchor to an end anchor along a quadratic curve through a control point
// with a random spread (so that icons launched together fan out), scaling and turning it on the way.
// Owners set the anchors (or the target), optionally the control point, scales and angles, assign the
// completion callback and play. The callback runs on arrival (after `delayDissable`), never on
// interruption. Rotation is about the z axis (the only axis of the engine's transforms); the x and y of the
// angles are kept but not applied.

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "ui/effects/IBaseEffectTarget.h"
#include "ui/effects/TweenBaseEffect.h"

#include <vector>

namespace Corvella::Effects {

class MoveByArcEffect : public TweenBaseEffect, public IBaseEffectTarget {
public:
    MoveByArcEffect() = default;
    MoveByArcEffect(const MoveByArcEffect& other);

    // Scene settings.
    float delayDissable = 0;
    bool disableOnComplete = false;
    bool disableOnStart = true;
    bool isScaled = true;
    Engine::Vector3 middleRandom{};
    Engine::Vector3 startScale{1, 1, 1};
    Engine::Vector3 middleScale{1, 1, 1};
    Engine::Vector3 endScale{1, 1, 1};
    Engine::Vector3 startEulerAngle{};
    Engine::Vector3 endEulerAngle{};

    // The moved object; the effect's own transform when missing at play.
    Engine::Transform* AnimatedTransform() const { return transform_.Get(); }
    void SetAnimatedTransform(Engine::Transform* value) { transform_.Reset(value); }
    bool UseMiddle() const noexcept { return useMiddle_; }
    void SetUseMiddle(bool value) noexcept { useMiddle_ = value; }
    bool IsMiddleScale() const noexcept { return isMiddleScale_; }
    // The control point in world coordinates (x and y are used).
    Engine::Vector3 Middle() const noexcept { return middle_; }
    void SetMiddle(Engine::Vector3 value) noexcept { middle_ = value; }
    void SetOnStartEffect(BaseEffect* effect) { onStartEffect_.Reset(effect); }
    void SetOnCompleteEffect(BaseEffect* effect) { onCompleteEffect_.Reset(effect); }

    // Sets the anchor and remembers its world position now.
    Engine::Transform* StartAnchor() const { return origin_.Get(); }
    void SetStartAnchor(Engine::Transform* anchor);
    Engine::Transform* EndAnchor() const { return target_.Get(); }
    void SetEndAnchor(Engine::Transform* anchor);
    // The end anchor without remembering its position.
    void SetTarget(Engine::Transform* target) override { target_.Reset(target); }
    Engine::Transform* Target() const { return target_.Get(); }

    // The ease arguments are accepted for the callers and have no effect.
    void SetScale(Engine::Vector3 start, Engine::Vector3 middle, Engine::Vector3 end, bool easyOrCurve,
                  Engine::Ease ease, bool isscaled, bool isMiddleScale);
    // The start angle gets, per axis, a random offset from [-r, r] of `randomStartEulerAngle`.
    void SetRotationAngles(Engine::Vector3 startAngle, Engine::Vector3 endAngle, Engine::Vector3 randomStartEulerAngle);
    // The moved object at the start anchor, switched on, at the start scale.
    void SetStartState();

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void ResetState() override;
    void Play() override;
    void Play(float delay, float duration) override;
    // As Play(), from the remembered start position.
    void Play(Engine::Vector3 vector, bool forced) override;
    void Interrupting() override;

    // The position, scale and rotation of the moved object at progress `p` (limited to [0, 1]).
    void ApplyProgress(float p);
    // The control point of the current flight.
    Engine::Vector3 CurrentMiddle() const noexcept { return middleRand_; }

    const Engine::Tween& TweenMove() const noexcept { return tweenMove_; }

protected:
    // Replaces the base start: `autostart` has no effect here.
    void Start() override;
    void OnDestroy() override { AllKillAndCleaR(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void PlayFrom(bool rememberedStart);
    void StartMove();
    void Arrival();
    void CompletionEvents();
    void AllKillAndCleaR();
    void SetMovedActive(bool active);

    Engine::ObjectPtr<Engine::Transform> transform_;
    Engine::ObjectPtr<Engine::Transform> target_;
    Engine::ObjectPtr<Engine::Transform> origin_;
    bool useMiddle_ = true;
    bool isMiddleScale_ = false;
    Engine::Vector3 middle_{};
    Engine::ObjectPtr<BaseEffect> onStartEffect_;
    Engine::ObjectPtr<BaseEffect> onCompleteEffect_;
    Engine::Tween tweenMove_;
    Engine::Tween tweenDelay_;
    Engine::Tween tweenDelayDissable_;
    Engine::Vector3 middleRand_{};
    Engine::Vector3 endPos_{};
    Engine::Vector3 initPos_{};
};

// Plays a list of moves in rows: move i after `delayRow` x i seconds, each lasting `durationRow`.
class MoveByArcSetupListEffect : public BaseEffect {
public:
    MoveByArcSetupListEffect() = default;
    MoveByArcSetupListEffect(const MoveByArcSetupListEffect& other);

    std::vector<Engine::ObjectPtr<MoveByArcEffect>> moveByArcEffects;
    float delayRow = 0.1f;
    float durationRow = 0.4f;
    bool setOnlyEnabled = false;

    void SetStartAnchor(Engine::Transform* anchor);
    void SetEndAnchor(Engine::Transform* anchor);
    // Writes the row delays and durations into the moves (all, or only those whose object is on).
    void SetupRowDelays();

    using BaseEffect::Play;
    void Play() override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Effects
