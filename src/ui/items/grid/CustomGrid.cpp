/*
 * Keeps a running index into the cell list: a successful Add parents the item to the cell at that
 * index and moves the index on, while a refused item is logged and leaves it unchanged.
 * UpdateGAEView belongs after the last Add, since it derives the visible rows from that index and
 * the visible cells from their children.
 */
#include "ui/items/grid/CustomGrid.h"

#include "platform/engine/Debug.h"

#include <string>

namespace Corvella::Tillora {

void CustomGrid::OnCloned(const Engine::CloneMap& map) {
    for (auto& group : _horizontalGroups) {
        group.Reset(map.Remap(group.Get()));
    }
    for (auto& cell : _cells) {
        cell.Reset(map.Remap(cell.Get()));
    }
}

void CustomGrid::Add(Engine::Transform* item) {
    if (!item) {
        Engine::Debug::LogError("CustomGrid: cannot add null item!", this);
        return;
    }
    if (_currentIndex < static_cast<std::int32_t>(_cells.size())) {
        Engine::GameObject* cell = _cells[static_cast<std::size_t>(_currentIndex)].Get();
        if (!cell) {
            Engine::Debug::LogError("CustomGrid: cell at the index '" + std::to_string(_currentIndex) +
                                        "' is null! Skipping this item...",
                                    this);
            return;
        }
        item->SetParent(cell->GetTransform(), false);
        // Whatever offset or scale the item had before, it now sits at the cell's origin at normal
        // size.
        item->SetLocalPosition(Engine::Vector3(0, 0, 0));
        item->SetLocalScale(Engine::Vector3(1, 1, 1));
        ++_currentIndex;
        return;
    }
    Engine::Debug::LogError("CustomGrid: cannot add more than " + std::to_string(_cells.size()) + " items!", this);
}

void CustomGrid::UpdateGAEView() {
    // With 4 items placed, 4 / 3 = 1, so rows 0 and 1 are on and row 2 is off.
    const std::int32_t usedRows = _currentIndex / CellsPerRow;
    for (std::size_t r = 0; r < _horizontalGroups.size(); ++r) {
        if (_horizontalGroups[r]) {
            _horizontalGroups[r]->SetActive(usedRows >= static_cast<std::int32_t>(r));
        }
    }
    for (auto& cell : _cells) {
        if (cell) {
            cell->SetActive(cell->ChildCount() > 0);
        }
    }
}

} // namespace Corvella::Tillora
