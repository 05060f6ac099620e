/*
 * Animates one property of a UI object, frame by frame and without the tween library. Play finds
 * the component to animate, fixes the start value and begins at once or after a delay; Update then
 * advances the time, writes the eased value and at the end loops or finishes. The static functions
 * find or add animations on an object and fill in their settings, and the factories leave the call
 * to Play to their caller. Finished animations may destroy themselves, and a flag keeps them from
 * being picked for reuse.
 */
#include "ui/effects/UIAnimation.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <utility>

namespace Corvella::Effects {

using Engine::GameObject;
using Engine::UI::CanvasGroup;
using Engine::UI::Graphic;
using Engine::UI::RectTransform;

// Copies the settings only. The elapsed time, the playing and destroyed flags, the finish callback
// and the found components are left out, so a copy looks up its own components in Init instead of
// driving those of the original.
UIAnimation::UIAnimation(const UIAnimation& other)
    : Behaviour(other), id(other.id), type(other.type), loopType(other.loopType), style(other.style),
      duration(other.duration), startDelay(other.startDelay), startOnFirstFrame(other.startOnFirstFrame),
      useCurrentFrom(other.useCurrentFrom), playOnStart(other.playOnStart), animationCurve(other.animationCurve),
      fromValue(other.fromValue), toValue(other.toValue), fromColor(other.fromColor), toColor(other.toColor),
      destroyOnFinish(other.destroyOnFinish) {}

const char* UIAnimation::TypeName(Type value) noexcept {
    switch (value) {
    case Type::PositionX:
        return "PositionX";
    case Type::PositionY:
        return "PositionY";
    case Type::ScaleX:
        return "ScaleX";
    case Type::ScaleY:
        return "ScaleY";
    case Type::RotationZ:
        return "RotationZ";
    case Type::Width:
        return "Width";
    case Type::Height:
        return "Height";
    case Type::Color:
        return "Color";
    case Type::Alpha:
        return "Alpha";
    }
    return "Unknown";
}

void UIAnimation::Start() {
    if (playOnStart) {
        Play();
    }
}

// Runs at every play and must succeed before anything is read or written. Scale and rotation need
// no lookup, as they work on the object's own transform.
bool UIAnimation::Init() {
    GameObject* go = GetGameObject();
    const char* missing = nullptr;
    switch (type) {
    case Type::PositionX:
    case Type::PositionY:
    case Type::Width:
    case Type::Height:
        rectT_.Reset(dynamic_cast<RectTransform*>(GetTransform()));
        missing = rectT_ ? nullptr : "RectTransform";
        break;
    case Type::Color:
        graphic_.Reset(go->GetComponent<Graphic>());
        missing = graphic_ ? nullptr : "Graphic";
        break;
    case Type::Alpha:
        // Looked up only while the handle is empty. An added group is remembered in
        // `canvasGroupAdded_`, so that DestroyAnimation removes it but leaves a group that was
        // there before.
        if (!canvasGroup_) {
            canvasGroup_.Reset(go->GetComponent<CanvasGroup>());
            if (!canvasGroup_) {
                auto* added = go->AddComponent<CanvasGroup>();
                // An added group is there only to fade, so it is told not to block raycasts.
                added->SetBlocksRaycasts(false);
                canvasGroup_.Reset(added);
                canvasGroupAdded_ = true;
            }
        }
        missing = canvasGroup_ ? nullptr : "CanvasGroup";
        break;
    case Type::ScaleX:
    case Type::ScaleY:
    case Type::RotationZ:
        break;
    }
    if (missing != nullptr) {
        Engine::Debug::LogError(std::string("UIAnimation ") + TypeName(type) + " on " + go->Name() + " has no " +
                                    missing + " to animate",
                                this);
        return false;
    }
    return true;
}

// Relies on the components found by Init; where one is missing, the stored start value is kept.
void UIAnimation::ReadCurrentValue() {
    Engine::Transform* t = GetTransform();
    switch (type) {
    case Type::PositionX:
        fromValue = rectT_ ? rectT_->AnchoredPosition().x : fromValue;
        break;
    case Type::PositionY:
        fromValue = rectT_ ? rectT_->AnchoredPosition().y : fromValue;
        break;
    case Type::ScaleX:
        fromValue = t->LocalScale().x;
        break;
    case Type::ScaleY:
        fromValue = t->LocalScale().y;
        break;
    case Type::RotationZ:
        fromValue = t->LocalRotationZ();
        break;
    case Type::Width:
        fromValue = rectT_ ? rectT_->SizeDelta().x : fromValue;
        break;
    case Type::Height:
        fromValue = rectT_ ? rectT_->SizeDelta().y : fromValue;
        break;
    case Type::Color:
        fromColor = graphic_ ? graphic_->GetColor() : fromColor;
        break;
    case Type::Alpha:
        fromValue = canvasGroup_ ? canvasGroup_->Alpha() : fromValue;
        break;
    }
}

void UIAnimation::Play() {
    if (!Init()) {
        return;
    }
    // The current value is taken at the play, before any delay, so changes made to the object
    // during the delay do not move the starting point.
    if (useCurrentFrom) {
        ReadCurrentValue();
    }
    if (startOnFirstFrame) {
        // Shows the start state during the delay too; without it the object keeps its old look
        // until the first Update after the delay. With a duration of 0 this already applies the
        // end of the animation.
        ApplyValueAt(0);
    }
    if (startDelay > 0) {
        PlayAnimationAfterDelay(startDelay);
    } else {
        PlayAnimation();
    }
}

void UIAnimation::PlayAnimation() {
    elapsedTime_ = 0;
    isPlaying_ = true;
}

void UIAnimation::PlayAnimationAfterDelay(float seconds) {
    Engine::ObjectPtr<UIAnimation> self(this);
    StartCoroutine([self, seconds]() -> Engine::Routine {
        {
            Engine::WaitForSeconds wait{seconds};
            co_await wait;
        }
        // The animation may be gone when the wait ends, so it is reached through a pointer that is
        // tested first.
        if (UIAnimation* animation = self.Get()) {
            animation->PlayAnimation();
        }
    });
}

float UIAnimation::EasedProgress(float time) const {
    // A duration of 0 counts as finished, which avoids a division by zero; the minimum holds late
    // frames at 1. With duration 2 and time 1, t is 0.5: EaseIn gives 0.125 and EaseOut 0.875.
    const float t = duration == 0 ? 1.0f : std::min(duration, time) / duration;
    switch (style) {
    case Style::Linear:
        return t;
    case Style::EaseIn:
        return t * t * t;
    case Style::EaseOut: {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    case Style::Custom:
        return animationCurve.Evaluate(t);
    }
    return t;
}

void UIAnimation::ApplyValueAt(float time) {
    const float eased = EasedProgress(time);
    // From 100 to 300 with an eased progress of 0.125 the value is 125. A custom curve may leave
    // the range 0 to 1, and numbers then go past their ends.
    const float value = fromValue + (toValue - fromValue) * eased;
    Engine::Transform* t = GetTransform();
    switch (type) {
    case Type::PositionX:
    case Type::PositionY:
        if (RectTransform* rect = rectT_.Get()) {
            // The whole position is read back and one axis replaced, so animations of x and y can
            // run on the same object together. Scale and size work the same way.
            Engine::Vector2 p = rect->AnchoredPosition();
            (type == Type::PositionX ? p.x : p.y) = value;
            rect->SetAnchoredPosition(p);
        }
        break;
    case Type::ScaleX:
    case Type::ScaleY: {
        Engine::Vector3 s = t->LocalScale();
        (type == Type::ScaleX ? s.x : s.y) = value;
        t->SetLocalScale(s);
        break;
    }
    case Type::RotationZ:
        t->SetLocalRotationZ(value);
        break;
    case Type::Width:
    case Type::Height:
        if (RectTransform* rect = rectT_.Get()) {
            Engine::Vector2 size = rect->SizeDelta();
            (type == Type::Width ? size.x : size.y) = value;
            rect->SetSizeDelta(size);
        }
        break;
    case Type::Color:
        if (Graphic* g = graphic_.Get()) {
            // Unlike the numbers, a colour stays between its two ends even when a custom curve
            // overshoots.
            g->SetColor(Engine::Color::Lerp(fromColor, toColor, std::clamp(eased, 0.0f, 1.0f)));
        }
        break;
    case Type::Alpha:
        if (CanvasGroup* group = canvasGroup_.Get()) {
            group->SetAlpha(value);
        }
        break;
    }
}

void UIAnimation::Update() {
    if (!isPlaying_) {
        return;
    }
    elapsedTime_ += Engine::Time::DeltaTime();
    // Applied before the end check, so the last frame lands on the end value: EasedProgress limits
    // an elapsed 1.02 of duration 1 to exactly 1.
    ApplyValueAt(elapsedTime_);
    if (elapsedTime_ < duration) {
        return;
    }
    // Cleared before a loop plays again: with a start delay the next pass begins later, and a flag
    // still set would make Update finish anew in every frame of the wait.
    isPlaying_ = false;
    switch (loopType) {
    case LoopType::Reverse:
        // Turned off so that Play does not overwrite the swapped start value. A pass from 0 to 100
        // is followed by one from 100 to 0, then by 0 to 100 again.
        useCurrentFrom = false;
        std::swap(fromValue, toValue);
        std::swap(fromColor, toColor);
        Play();
        return;
    case LoopType::Repeat:
        // Each pass goes through Play, so the start delay applies again and time beyond the
        // duration is not carried over.
        Play();
        return;
    case LoopType::None:
        break;
    }
    // Reached only without a loop. Destroying comes before the callback, so a callback that asks
    // for an animation of the same type gets a fresh one; SwapText depends on this for its fade
    // in.
    if (destroyOnFinish) {
        DestroyAnimation();
    }
    GameObject* go = GetGameObject();
    if (onAnimationFinished_ && go != nullptr && go->IsAlive()) {
        // Called through a copy, so the callback may set another one on this animation while it is
        // running.
        auto callback = onAnimationFinished_;
        callback(go);
    }
}

void UIAnimation::DestroyAnimation() {
    // Marks the animation at once, so GetUIAnimation passes it over even if the object still lists
    // it.
    isDestroyed_ = true;
    Engine::Object::Destroy(this);
    if (canvasGroupAdded_ && canvasGroup_) {
        Engine::Object::Destroy(canvasGroup_.Get());
    }
}

// Lookups on an object.

UIAnimation& UIAnimation::GetUIAnimation(GameObject& go, Type type) {
    for (UIAnimation* animation : go.GetComponents<UIAnimation>()) {
        // Reusing a live animation keeps two of them from writing the same property. A reused one
        // keeps what the caller does not set, such as its style, loop type, start delay and finish
        // callback.
        if (animation->type == type && !animation->isDestroyed_) {
            return *animation;
        }
    }
    auto* added = go.AddComponent<UIAnimation>();
    added->type = type;
    return *added;
}

UIAnimation& UIAnimation::CreateUIAnimation(GameObject& go, Type type, float duration, bool useCurrentFrom) {
    UIAnimation& animation = GetUIAnimation(go, type);
    animation.duration = duration;
    animation.useCurrentFrom = useCurrentFrom;
    // Applies to a reused animation as well: after its last pass it removes itself.
    animation.destroyOnFinish = true;
    return animation;
}

UIAnimation& UIAnimation::CreateAnimation(Type type, GameObject& go, bool useCurrentFrom, float from, float to,
                                          float duration) {
    UIAnimation& animation = CreateUIAnimation(go, type, duration, useCurrentFrom);
    // With `useCurrentFrom` the `from` argument is ignored, and Play reads the real start value.
    if (!useCurrentFrom) {
        animation.fromValue = from;
    }
    animation.toValue = to;
    return animation;
}

void UIAnimation::PlayAllById(GameObject& go, const std::string& id) {
    for (UIAnimation* animation : GetAnimationsById(go, id)) {
        animation->Play();
    }
}

void UIAnimation::StopAllById(GameObject& go, const std::string& id) {
    for (UIAnimation* animation : GetAnimationsById(go, id)) {
        animation->Stop();
    }
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(GameObject& go, const std::string& id) {
    std::vector<UIAnimation*> found;
    for (UIAnimation* animation : go.GetComponents<UIAnimation>()) {
        if (animation->id == id) {
            found.push_back(animation);
        }
    }
    return found;
}

// Unlike GetUIAnimation this adds nothing; the result is null when the object has no animation of
// the type.
UIAnimation* UIAnimation::GetAnimation(GameObject& go, Type type) {
    for (UIAnimation* animation : go.GetComponents<UIAnimation>()) {
        if (animation->type == type) {
            return animation;
        }
    }
    return nullptr;
}

// Ends animations without running their finish callbacks.
void UIAnimation::DestroyAllAnimations(GameObject& go) {
    for (UIAnimation* animation : go.GetComponents<UIAnimation>()) {
        animation->DestroyAnimation();
    }
}

void UIAnimation::SwapText(Engine::UI::TextLabel& label, std::string text, float duration) {
    const Engine::Color c = label.GetColor();
    // Both ends take the label's red, green and blue but a fixed alpha, so a swap begun in the
    // middle of a fade still ends fully opaque.
    const Engine::Color opaque{c.r, c.g, c.b, 1};
    const Engine::Color clear{c.r, c.g, c.b, 0};
    // Half of the time goes to each fade: a duration of 0.4 gives 0.2 out and 0.2 in. A swap
    // during a running fade reuses that animation and replaces its callback, so the newer text
    // wins.
    UIAnimation& fadeOut = Color(label, opaque, clear, duration / 2);
    fadeOut.style = Style::EaseOut;
    Engine::ObjectPtr<Engine::UI::TextLabel> target(&label);
    fadeOut.SetOnAnimationFinished([target, text = std::move(text), opaque, clear, duration](GameObject*) {
        Engine::UI::TextLabel* l = target.Get();
        // The label can be destroyed during the fade out; the swap then ends here.
        if (l == nullptr) {
            return;
        }
        l->SetText(text);
        UIAnimation& fadeIn = Color(*l, clear, opaque, duration / 2);
        fadeIn.style = Style::EaseOut;
        fadeIn.Play();
    });
    fadeOut.Play();
}

// Factories.

#define TILLORA_UIANIMATION_RECT_FACTORY(Name)                                                                         \
    UIAnimation& UIAnimation::Name(RectTransform& rect, float from, float to, float duration) {                        \
        return CreateAnimation(Type::Name, *rect.GetGameObject(), false, from, to, duration);                          \
    }                                                                                                                  \
    UIAnimation& UIAnimation::Name(RectTransform& rect, float to, float duration) {                                    \
        return CreateAnimation(Type::Name, *rect.GetGameObject(), true, 0, to, duration);                              \
    }

// Each use defines two overloads: one with a given start, and one that starts from the value found
// at Play, where the 0 passed as `from` is not used.
TILLORA_UIANIMATION_RECT_FACTORY(PositionX)
TILLORA_UIANIMATION_RECT_FACTORY(PositionY)
TILLORA_UIANIMATION_RECT_FACTORY(ScaleX)
TILLORA_UIANIMATION_RECT_FACTORY(ScaleY)
TILLORA_UIANIMATION_RECT_FACTORY(RotationZ)
TILLORA_UIANIMATION_RECT_FACTORY(Width)
TILLORA_UIANIMATION_RECT_FACTORY(Height)

#undef TILLORA_UIANIMATION_RECT_FACTORY

UIAnimation& UIAnimation::Alpha(GameObject& go, float from, float to, float duration) {
    return CreateAnimation(Type::Alpha, go, false, from, to, duration);
}

UIAnimation& UIAnimation::Alpha(GameObject& go, float to, float duration) {
    return CreateAnimation(Type::Alpha, go, true, 0, to, duration);
}

UIAnimation& UIAnimation::Color(Graphic& graphic, Engine::Color to, float duration) {
    // Goes past CreateAnimation, which fills in only the numeric ends; colours have their own pair
    // of fields.
    UIAnimation& animation = CreateUIAnimation(*graphic.GetGameObject(), Type::Color, duration, true);
    animation.toColor = to;
    return animation;
}

UIAnimation& UIAnimation::Color(Graphic& graphic, Engine::Color from, Engine::Color to, float duration) {
    UIAnimation& animation = CreateUIAnimation(*graphic.GetGameObject(), Type::Color, duration, false);
    animation.fromColor = from;
    animation.toColor = to;
    return animation;
}

} // namespace Corvella::Effects
