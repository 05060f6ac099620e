#pragma once

// Glides a UI element towards `ToMove` (its x and y as the anchored position): a progress runs 0 to 1 over
// the duration after the delay (the library's default ease, game time), and every update moves the element by
// that fraction of the distance left, so it starts slowly, speeds up and lands exactly on the target at the
// end (the path depends on the frame rate). `onStartEffect` plays when the glide starts, `onCompleteEffect`
// when it ends. Play(vector, forced) takes a new target (a zero vector keeps the stored one) and, forced,
// jumps there at once.

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/RunTime.h"
#include "ui/effects/TweenBaseEffect.h"

namespace Corvella::Effects {

class TranslateCurved : public TweenBaseEffect {
public:
    TranslateCurved() = default;
    TranslateCurved(const TranslateCurved&) = default;

    Engine::Vector3 ToMove;
    Engine::ObjectPtr<Engine::Transform> GetTransform;
    Engine::ObjectPtr<BaseEffect> onCompleteEffect;
    Engine::ObjectPtr<BaseEffect> onStartEffect;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Play(Engine::Vector3 value, bool forced) override;
    void Complete() override;
    void Interrupting() override;
    void Flow();

    float Progress() const noexcept { return progress_; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::UI::RectTransform* Rect() const;

    float progress_ = 0;
    RunTime<Engine::Tween> tweenDo_;
};

} // namespace Corvella::Effects
