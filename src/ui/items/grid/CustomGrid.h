#pragma once

// Places arbitrary items into fixed cells of rows of three, in order. Clear starts again at the first cell
// (items already placed stay); UpdateGAEView shows the rows in use and only the cells that hold something.
// Main thread only.

#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

class CustomGrid : public Engine::Behaviour {
public:
    static constexpr std::int32_t CellsPerRow = 3;

    CustomGrid() = default;
    CustomGrid(const CustomGrid&) = default;

    std::vector<Engine::ObjectPtr<Engine::GameObject>> _horizontalGroups;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _cells;

    void Add(Engine::Transform* item);
    void Clear() { _currentIndex = 0; }
    void UpdateGAEView();

    std::int32_t CurrentIndex() const noexcept { return _currentIndex; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::int32_t _currentIndex = 0;
};

} // namespace Corvella::Tillora
