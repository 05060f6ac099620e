#pragma once

// A drag gesture read at its end: the way from the press to the release, when it runs more sideways than
// up or down, raises SwipedLeft or SwipedRight (a drag of no length counts as neither). Drag events
// themselves do nothing.

#include "framework/core/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Tillora::Presentation {

class HorizontalSwipeDetector : public Engine::UI::UIBehaviour,
                                public Engine::UI::IDragHandler,
                                public Engine::UI::IEndDragHandler {
public:
    enum class Direction { Left, Right, Up, Down };
    struct SwipeEventArgs {};
    using SwipeEvent = Event<HorizontalSwipeDetector*, const SwipeEventArgs&>;

    HorizontalSwipeDetector() = default;
    HorizontalSwipeDetector(const HorizontalSwipeDetector& other) : UIBehaviour(other) {}

    SwipeEvent& SwipedLeft() noexcept { return swipedLeft_; }
    SwipeEvent& SwipedRight() noexcept { return swipedRight_; }

    void OnDrag(Engine::UI::PointerEventData& data) override { (void)data; }
    void OnEndDrag(Engine::UI::PointerEventData& data) override;

    // The direction of a drag by `delta`: sideways wins only when it is strictly larger.
    static Direction GetDirection(Engine::Vector2 delta);

private:
    SwipeEvent swipedLeft_;
    SwipeEvent swipedRight_;
};

} // namespace Corvella::Tillora::Presentation
