#pragma once

// Centres the incomplete last row of a grid: the grid is laid out at once, and 0.1 seconds later each child
// of the last row moves right by half the missing cells' width (its z goes to 0, its pivot to (0.45, 0.5)).
// The children counted are those of this component's own object, which carries the grid. The shift is part
// of the layout from then on (this component places after the grid in every layout pass), so that the grid
// placing its cells again does not undo it.

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Widgets {

class CenteredGridLayout : public Engine::UI::UIBehaviour, public Engine::UI::ILayoutController {
public:
    static constexpr float ShiftDelay = 0.1f;

    CenteredGridLayout() = default;
    CenteredGridLayout(const CenteredGridLayout& other) : UIBehaviour(other), _grid(other._grid) {}

    Engine::ObjectPtr<Engine::UI::GridLayoutGroup> _grid;

    Engine::UI::GridLayoutGroup* GridLayout() const { return _grid.Get(); }
    void CenterLastRow();
    // What runs after the delay: the last row's pivots, then the grid laid out again with the shift.
    void ShiftLastRow();

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;

protected:
    void OnCloned(const Engine::CloneMap& map) override { _grid.Reset(map.Remap(_grid.Get())); }

private:
    // The children of the incomplete last row: [first, count); empty when the rows are full.
    std::pair<std::size_t, std::size_t> LastRow() const;

    bool shifting_ = false;
};

} // namespace Corvella::Widgets
