#pragma once

// The saga info view's drag: read at its end, the way from the press to the release as one of four directions
// (the numbers are the log's), raised as Dragged. Main thread only.

#include "framework/core/Event.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>

namespace Corvella::Tillora {

enum class DraggedDirection : std::int32_t { Up = 0, Down = 1, Right = 2, Left = 3 };

class SagaInfoDrag : public Engine::UI::UIBehaviour,
                     public Engine::UI::IDragHandler,
                     public Engine::UI::IEndDragHandler {
public:
    SagaInfoDrag() = default;
    SagaInfoDrag(const SagaInfoDrag& other) : UIBehaviour(other) {}

    // The normalized way (zero when shorter than 0.00001): sideways when it runs more sideways than up or down.
    static DraggedDirection DirectionOf(Engine::Vector2 press, Engine::Vector2 release);

    void OnDrag(Engine::UI::PointerEventData& data) override { (void)data; }
    void OnEndDrag(Engine::UI::PointerEventData& data) override;

    Event<DraggedDirection>& Dragged() noexcept { return dragged_; }

private:
    Event<DraggedDirection> dragged_;
};

} // namespace Corvella::Tillora
