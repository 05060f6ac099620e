/*
 * Shifts the children of a grid's incomplete last row towards the centre. CenterLastRow lays the
 * grid out and starts a delayed ShiftLastRow, which sets the pivots, raises shifting_ and forces
 * another layout; SetLayoutVertical then does the moving in that pass and in later ones.
 */
#include "ui/widgets/CenteredGridLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/LayoutUtility.h"

namespace Corvella::Widgets {

void CenteredGridLayout::CenterLastRow() {
    Engine::UI::GridLayoutGroup* grid = _grid.Get();
    if (grid == nullptr) {
        return;
    }
    if (Engine::UI::RectTransform* rect = grid->RectT()) {
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    // An inactive component gets the immediate rebuild but no coroutine, and so no shift.
    if (!IsActiveAndEnabled()) {
        return;
    }
    StartCoroutine([this]() -> Engine::Routine {
        Engine::WaitForSeconds wait{ShiftDelay};
        co_await wait;
        ShiftLastRow();
    });
}

std::pair<std::size_t, std::size_t> CenteredGridLayout::LastRow() const {
    const Engine::UI::GridLayoutGroup* grid = _grid.Get();
    const Engine::Transform* own = GetTransform();
    if (grid == nullptr || own == nullptr) {
        return {0, 0};
    }
    const std::size_t n = own->ChildCount();
    // With 4 per row, 11 children give r = 3 and the range {8, 11}; 8 children give r = 0 and the
    // empty range {8, 8}.
    const std::size_t r = n % static_cast<std::size_t>(grid->ConstraintCount());
    return {n - r, n};
}

void CenteredGridLayout::ShiftLastRow() {
    const auto [first, end] = LastRow();
    if (first == end) {
        return;
    }
    for (std::size_t i = first; i < end; ++i) {
        if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(GetTransform()->GetChild(i))) {
            rect->SetPivot({0.45f, 0.5f});
        }
    }
    // Has to be set before the rebuild, since SetLayoutVertical returns early without it.
    shifting_ = true;
    if (Engine::UI::RectTransform* rect = RectT()) {
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

void CenteredGridLayout::SetLayoutVertical() {
    if (!shifting_) {
        return;
    }
    const auto [first, end] = LastRow();
    if (first == end) {
        return;
    }
    const std::size_t c = static_cast<std::size_t>(_grid->ConstraintCount());
    // With 4 per row, 3 children in the last row and cells 100 wide, the shift is 100 x (4 - 3) x
    // 0.5 = 50.
    const float shift = _grid->CellSize().x * static_cast<float>(c - (end - first)) * 0.5f;
    for (std::size_t i = first; i < end; ++i) {
        Engine::Transform* child = GetTransform()->GetChild(i);
        Engine::Vector3 position = child->LocalPosition();
        // Added to the place the grid has just given the child in this pass; without that fresh
        // placement the shifts would pile up.
        position.x += shift;
        position.z = 0.0f;
        child->SetLocalPosition(position);
    }
}

} // namespace Corvella::Widgets
