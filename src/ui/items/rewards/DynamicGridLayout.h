#pragma once

// Prepared rows of slots from which a reward popup takes one slot per reward item: the small layout (one
// row of 3 slots) for 1 to 3 items, the medium one (4 slots after a non-slot first child, then a row of 4)
// for 4 to 8, the big one (three rows of a non-slot first child and 4 slots, then a row of 4) for 9 or more.
// A non-slot first child is the child that carries a horizontal layout group of its own. Each slot taken is
// activated and the rows are rebuilt at once, so the rectangles handed out are already where they show.
// Taking slots leaves earlier slots active: a popup that shows rewards again calls ResetGrids first.
//
// The big layout has 16 slots: a bundle of more items gets 16 positions, and callers place items through
// PlaceItems, which places only the items that have a slot and logs how many were left out.
//
// Layout component "DynamicGridLayout": paths smallLayout, mediumLayoutLineOne, mediumLayoutLineTwo,
// bigLayoutLineOne, bigLayoutLineTwo, bigLayoutLineThree, bigLayoutLineFour (rectangles).

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class DynamicGridLayout : public Engine::Behaviour {
public:
    static constexpr int SmallMax = 3;
    static constexpr int MediumMax = 8;
    static constexpr int SlotsPerRow = 4;

    using Slots = std::vector<Engine::UI::RectTransform*>;

    DynamicGridLayout() = default;
    DynamicGridLayout(const DynamicGridLayout&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> smallLayout;
    Engine::ObjectPtr<Engine::UI::RectTransform> mediumLayoutLineOne;
    Engine::ObjectPtr<Engine::UI::RectTransform> mediumLayoutLineTwo;
    Engine::ObjectPtr<Engine::UI::RectTransform> bigLayoutLineOne;
    Engine::ObjectPtr<Engine::UI::RectTransform> bigLayoutLineTwo;
    Engine::ObjectPtr<Engine::UI::RectTransform> bigLayoutLineThree;
    Engine::ObjectPtr<Engine::UI::RectTransform> bigLayoutLineFour;

    // Empty for a count of 0 or less.
    Slots GetBundlePositions(int count);
    Slots GetSmallGridPositions(int count);
    Slots GetMediumGridPostions(int count);
    Slots GetBigGridPositions(int count);
    void ResetGrids();
    void CleanLayouts();

    // Takes slots for `count` items and calls place(i, slot) for each item that has one, in order; logs how
    // many items were left out (naming `caller`). Answers how many were placed.
    std::size_t PlaceItems(int count, const std::string& caller,
                           const std::function<void(std::size_t, Engine::UI::RectTransform&)>& place);

protected:
    void Awake() override { CleanLayouts(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    // Takes `take` slots of `row` from child `first` on, appending them to `out`.
    static void Take(Engine::UI::RectTransform* row, std::size_t first, int take, Slots& out);
    static void Rebuild(Engine::UI::RectTransform* row);
};

} // namespace Corvella::Tillora
