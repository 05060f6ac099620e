#pragma once

// An element that slides with the scrolling of a list: while the list moves up (its content's velocity
// points up) the element rises by up to `additionalPositionY` x the upward share of the velocity; when the
// list moves down or rests it returns to where it started. The scroll view of this layer reports positions
// only, so the velocity is the content's movement since the previous change.

#include "framework/core/Event.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ScrollRect.h"

#include <cstdint>

namespace Corvella::Widgets {

class ScrollToMove : public Engine::UI::UIBehaviour {
public:
    ScrollToMove() = default;
    ScrollToMove(const ScrollToMove& other)
        : UIBehaviour(other), scrollRect(other.scrollRect), rectTransform(other.rectTransform),
          additionalPositionY(other.additionalPositionY), duration(other.duration), mutiplier(other.mutiplier) {}

    Engine::ObjectPtr<Engine::UI::ScrollRect> scrollRect;
    Engine::ObjectPtr<Engine::UI::RectTransform> rectTransform;
    std::int32_t additionalPositionY = 100;
    float duration = 0.5f;
    float mutiplier = 1;

    // Both references exist; otherwise logs "_scrollRect or _rectTransform is NULL in: " and the name.
    bool IsValid() const;
    // The scroll view's value-change listener (the value itself is not used).
    void SetHeight(Engine::Vector2 value);
    float StartPosY() const noexcept { return startPosY_; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Vector2 Velocity();

    float startPosY_ = 0;
    Engine::Tween moveTween_;
    EventSubscription valueChanged_;
    Engine::Vector2 lastContentPosition_{};
    bool hasLast_ = false;
};

} // namespace Corvella::Widgets
