#pragma once

// UIAnimation: a small tween component that animates one property of one UI object (anchored position,
// scale, z rotation, size, graphic colour or group opacity) from a start value to an end value over a
// duration, with one of four easing styles, optional looping, an optional start delay and a callback at
// the end of a run without loop. It advances with the game's frame time in its Update; the popup fades and
// zooms, the screen swipe and the level screen's moves and shakes are built on it.
//
// Placed on objects in the editor (started at start or by id) or made in code through the factories, which
// reuse a running animation of the same property on the same object (its style stays unless the caller
// sets one) and mark it to remove itself when its run ends. Factories never start playing: the caller
// adjusts the animation and calls Play. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Effects {

class UIAnimation : public Engine::Behaviour {
public:
    enum class Type : std::int32_t {
        PositionX = 0,
        PositionY = 1,
        ScaleX = 2,
        ScaleY = 3,
        RotationZ = 4,
        Width = 5,
        Height = 6,
        Color = 7,
        Alpha = 8
    };
    enum class LoopType : std::int32_t { None = 0, Repeat = 1, Reverse = 2 };
    enum class Style : std::int32_t { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

    UIAnimation() = default;
    // A copy starts idle, with the settings of the original.
    UIAnimation(const UIAnimation& other);

    // Settings (scene or caller).
    std::string id;
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 0;
    float startDelay = 0;
    bool startOnFirstFrame = false;
    bool useCurrentFrom = false;
    bool playOnStart = false;
    Engine::AnimationCurve animationCurve;
    float fromValue = 0;
    float toValue = 0;
    Engine::Color fromColor = Engine::Color::White();
    Engine::Color toColor = Engine::Color::White();
    bool destroyOnFinish = false;

    // Sets up the target and starts a run (after `startDelay` of game time when above 0). A missing target
    // part logs an error and leaves the animation idle.
    void Play();
    // Restarts the clock and runs, without the set-up of Play.
    void PlayAnimation();
    // Waits `seconds` of game time, then PlayAnimation.
    void PlayAnimationAfterDelay(float seconds);
    // Stops where it is.
    void Stop() { isPlaying_ = false; }
    bool IsPlaying() const noexcept { return isPlaying_; }
    float ElapsedTime() const noexcept { return elapsedTime_; }
    bool IsDestroyed() const noexcept { return isDestroyed_; }
    bool CanvasGroupAdded() const noexcept { return canvasGroupAdded_; }
    void SetOnAnimationFinished(std::function<void(Engine::GameObject*)> callback) {
        onAnimationFinished_ = std::move(callback);
    }
    const std::function<void(Engine::GameObject*)>& OnAnimationFinished() const noexcept {
        return onAnimationFinished_;
    }
    // Marks the animation removed and removes it (and the group opacity component it added).
    void DestroyAnimation();

    // The value of the animated property at `time` seconds into a run, applied to the target.
    void ApplyValueAt(float time);
    // Progress after easing at `time` (numbers are not clamped; a custom curve may overshoot).
    float EasedProgress(float time) const;

    // The first animation of `type` on `go` that is not being removed; a new one of that type when none.
    static UIAnimation& GetUIAnimation(Engine::GameObject& go, Type type);
    static UIAnimation& CreateUIAnimation(Engine::GameObject& go, Type type, float duration, bool useCurrentFrom);
    static UIAnimation& CreateAnimation(Type type, Engine::GameObject& go, bool useCurrentFrom, float from, float to,
                                        float duration);
    static void PlayAllById(Engine::GameObject& go, const std::string& id);
    static void StopAllById(Engine::GameObject& go, const std::string& id);
    static std::vector<UIAnimation*> GetAnimationsById(Engine::GameObject& go, const std::string& id);
    // The first animation of `type` (also one being removed), or null.
    static UIAnimation* GetAnimation(Engine::GameObject& go, Type type);
    static void DestroyAllAnimations(Engine::GameObject& go);
    // Fades the label out over half the duration, sets the text, and fades it back in.
    static void SwapText(Engine::UI::TextLabel& label, std::string text, float duration);

    // Factories: from a given start value, or (without `from`) from the current value.
    static UIAnimation& PositionX(Engine::UI::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& PositionX(Engine::UI::RectTransform& rect, float to, float duration);
    static UIAnimation& PositionY(Engine::UI::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& PositionY(Engine::UI::RectTransform& rect, float to, float duration);
    static UIAnimation& ScaleX(Engine::UI::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& ScaleX(Engine::UI::RectTransform& rect, float to, float duration);
    static UIAnimation& ScaleY(Engine::UI::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& ScaleY(Engine::UI::RectTransform& rect, float to, float duration);
    static UIAnimation& RotationZ(Engine::UI::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& RotationZ(Engine::UI::RectTransform& rect, float to, float duration);
    static UIAnimation& Width(Engine::UI::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& Width(Engine::UI::RectTransform& rect, float to, float duration);
    static UIAnimation& Height(Engine::UI::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& Height(Engine::UI::RectTransform& rect, float to, float duration);
    static UIAnimation& Alpha(Engine::GameObject& go, float from, float to, float duration);
    static UIAnimation& Alpha(Engine::GameObject& go, float to, float duration);
    static UIAnimation& Color(Engine::UI::Graphic& graphic, Engine::Color to, float duration);
    static UIAnimation& Color(Engine::UI::Graphic& graphic, Engine::Color from, Engine::Color to, float duration);

    static const char* TypeName(Type type) noexcept;

protected:
    void Start() override;
    void Update() override;

private:
    bool Init();
    void ReadCurrentValue();

    float elapsedTime_ = 0;
    bool isPlaying_ = false;
    bool isDestroyed_ = false;
    bool canvasGroupAdded_ = false;
    Engine::ObjectPtr<Engine::UI::RectTransform> rectT_;
    Engine::ObjectPtr<Engine::UI::Graphic> graphic_;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> canvasGroup_;
    std::function<void(Engine::GameObject*)> onAnimationFinished_;
};

} // namespace Corvella::Effects
