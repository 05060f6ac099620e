#pragma once

// One card of the end-level task area: a task row, scaled and shaded by how far it is from the focused card.
// The default look is full size without shade, the shaded look `_minScale` with a shade of `_baseAlpha` that
// catches touches; both are reached over 0.33 s. During a drag UpdateTableVisuals sets the look at once from
// the card's share of the focus. The row's shovel press is raised as MainButtonClick, its completed videos as
// WatchButtonClick. Main thread only.

#include "tasks/lobby/TodoItemController.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class TaskScrollerTable {
public:
    using TaskPtr = LobbyServices::TaskPtr;
    static constexpr float LookSeconds = 0.33f;

    TaskScrollerTable(std::shared_ptr<const LobbyServices> services, float baseAlpha = 0.33f, float minScale = 0.4f);

    void SetTableOrderID(std::int32_t orderId, bool containLoader);
    void UpdateToDefault();
    void UpdateToShaded();
    void UpdateTableVisuals(float value);

    std::int32_t TableID() const noexcept { return id_; }
    TodoItemController& TodoItem() noexcept { return *todoItem_; }
    const TodoItemController& TodoItem() const noexcept { return *todoItem_; }

    // The card's object is shown.
    bool Active() const noexcept { return active_; }
    void SetActive(bool active) { active_ = active; }

    // The look the card has, or is tweening to, and the tween's length (0 when set at once).
    float Scale() const noexcept { return scale_; }
    float ShadowAlpha() const noexcept { return shadowAlpha_; }
    bool ShadowBlocksTouches() const noexcept { return shadowBlocksTouches_; }
    float LookDuration() const noexcept { return lookDuration_; }
    float BaseAlpha() const noexcept { return baseAlpha_; }
    float MinScale() const noexcept { return minScale_; }

    Event<const TaskPtr&> MainButtonClick;
    Event<const TaskPtr&> WatchButtonClick;

private:
    std::shared_ptr<TodoItemController> todoItem_;
    float baseAlpha_;
    float minScale_;
    std::int32_t id_ = 0;
    bool active_ = true;
    float scale_ = 1;
    float shadowAlpha_ = 0;
    bool shadowBlocksTouches_ = false;
    float lookDuration_ = 0;
    EventSubscription shovelSubscription_;
    EventSubscription videoSubscription_;
};

} // namespace Corvella::Tillora
