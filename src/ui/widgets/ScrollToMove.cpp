/*
 * Slides a rectangle vertically in response to scrolling. Start subscribes to the scroll view and
 * records the resting height and the content's position; each change then measures how far the
 * content moved, turns its direction into a target height and tweens there. Targets are always
 * computed from the resting height, so successive scrolls don't drift.
 */
#include "ui/widgets/ScrollToMove.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "ui/effects/TweenerExtensions.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Widgets {

void ScrollToMove::OnCloned(const Engine::CloneMap& map) {
    scrollRect.Reset(map.Remap(scrollRect.Get()));
    rectTransform.Reset(map.Remap(rectTransform.Get()));
}

bool ScrollToMove::IsValid() const {
    if (scrollRect && rectTransform) {
        return true;
    }
    Engine::Debug::LogError("_scrollRect or _rectTransform is NULL in: " + GetGameObject()->Name(), this);
    return false;
}

void ScrollToMove::Start() {
    // An incomplete setup is logged and never subscribes.
    if (!IsValid()) {
        return;
    }
    Engine::ObjectPtr<ScrollToMove> self(this);
    valueChanged_ = scrollRect->OnValueChanged().Subscribe([self](Engine::Vector2 value) {
        if (auto* mover = self.Get()) {
            mover->SetHeight(value);
        }
    });
    startPosY_ = rectTransform->AnchoredPosition().y;
    if (const auto* content = scrollRect->Content()) {
        lastContentPosition_ = content->AnchoredPosition();
        hasLast_ = true;
    }
}

// Gives the content's displacement since the previous call, not a speed per second. Each call
// moves the reference point, so a second call within one change would return zero.
Engine::Vector2 ScrollToMove::Velocity() {
    const auto* content = scrollRect ? scrollRect->Content() : nullptr;
    if (content == nullptr) {
        return {};
    }
    const Engine::Vector2 now = content->AnchoredPosition();
    // With no earlier position recorded, the first call reports no movement and only stores the
    // current one.
    const Engine::Vector2 moved = hasLast_ ? now - lastContentPosition_ : Engine::Vector2{};
    lastContentPosition_ = now;
    hasLast_ = true;
    return moved;
}

void ScrollToMove::SetHeight(Engine::Vector2 value) {
    (void)value;
    if (!scrollRect || !rectTransform) {
        return;
    }
    const Engine::Vector2 v = Velocity();
    const float magnitude = v.Magnitude();
    // Only the direction counts, not the distance: a move of (3, 4) has length 5 and gives 0.8.
    // The threshold avoids dividing by zero when nothing moved.
    float ny = magnitude > 0.00001f ? v.y / magnitude : 0.0f;
    ny *= mutiplier;
    // With a multiplier of 1 and 100 additional units, 0.8 targets 80 above the resting height. A
    // negative direction clamps to 0, which sends the rectangle back to rest.
    const float target = startPosY_ + std::clamp(ny, 0.0f, 1.0f) * static_cast<float>(additionalPositionY);
    // The tween callbacks capture this pointer by value and test it on each use, so they depend on
    // neither this component nor the rectangle staying alive.
    Engine::ObjectPtr<Engine::UI::RectTransform> rect = rectTransform;
    moveTween_ =
        Engine::EngineTweens::Manager().To<float>([rect] { return rect ? rect->AnchoredPosition().y : 0.0f; },
                                                  [rect](float y) {
                                                      if (rect) {
                                                          // x is read afresh on each step, so horizontal moves
                                                          // made by others during the tween are kept.
                                                          rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
                                                      }
                                                  },
                                                  target, duration);
    moveTween_.SetTarget(rect.Get());
}

void ScrollToMove::OnDestroy() {
    valueChanged_.Dispose();
    // The tween is killed only while a tween engine is installed; the subscription is dropped
    // either way.
    if (Engine::EngineTweens::IsInstalled()) {
        Effects::TweenerExtensions::KillAndClear(moveTween_);
    }
}

} // namespace Corvella::Widgets
