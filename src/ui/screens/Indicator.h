#pragma once

// Indicator: the scene component on a new-content badge. Whenever it is enabled, when it starts and on
// every change of the controller, it waits (checking once per frame) until the controller can answer for
// its type and then shows its view exactly when the badge is enabled; until then the view keeps its
// visibility. While its object is inactive it does nothing (it looks again when it is enabled).
//
// IndicatorAnimator: bobs a badge: its anchored y goes down by `distance` and back, each half in half of
// `duration`, shaped by the curve, without end while the object lives.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/IndicatorsController.h"

#include <memory>

namespace Corvella::Screens {

class Indicator : public Engine::Behaviour {
public:
    Indicator() = default;
    Indicator(const Indicator& other)
        : Behaviour(other), indicatorView(other.indicatorView), currentIndicatorType(other.currentIndicatorType),
          controller_(other.controller_) {}

    // Scene settings.
    Engine::ObjectPtr<Engine::GameObject> indicatorView;
    IndicatorType currentIndicatorType = IndicatorType::None;

    // The application's controller (the badge does nothing without one).
    void SetController(const std::shared_ptr<IndicatorsController>& controller) { controller_ = controller; }

    void UpdateIndicator();

protected:
    void OnEnable() override { UpdateIndicator(); }
    void Start() override;
    void OnDestroy() override { changed_.Dispose(); }

private:
    Engine::Routine WaitAndApply(std::weak_ptr<IndicatorsController> controller);

    std::weak_ptr<IndicatorsController> controller_;
    EventSubscription changed_;
    Engine::Coroutine pending_;
};

class IndicatorAnimator : public Engine::Behaviour {
public:
    IndicatorAnimator() = default;
    IndicatorAnimator(const IndicatorAnimator& other)
        : Behaviour(other), indicator(other.indicator), animationCurve(other.animationCurve),
          playOnAwake(other.playOnAwake), duration_(other.duration_), distance_(other.distance_) {}

    // Scene settings.
    Engine::ObjectPtr<Engine::UI::RectTransform> indicator;
    Engine::AnimationCurve animationCurve;
    bool playOnAwake = true;

    float Duration() const noexcept { return duration_; }
    void SetDuration(float value) noexcept { duration_ = value; }
    float Distance() const noexcept { return distance_; }
    void SetDistance(float value) noexcept { distance_ = value; }
    Engine::Vector2 InitialPosition() const noexcept { return initialPosition_; }

    // One bob down and back, then the next.
    void PlayAnimation();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Tween MoveY(float y, float seconds);

    float duration_ = 1;
    float distance_ = 30;
    Engine::Vector2 initialPosition_{};
    Engine::Sequence bob_;
};

} // namespace Corvella::Screens
