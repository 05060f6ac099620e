/*
 * Hands out ready-made slots for reward items. The count picks a small, medium or big set of rows;
 * slots are switched on in row order, the rows are laid out, and PlaceItems passes the slots to
 * the caller's function. Taking slots never switches others off, so ResetGrids or CleanLayouts has
 * to run before a new set, or old slots stay visible.
 */
#include "ui/items/rewards/DynamicGridLayout.h"

#include "platform/engine/Debug.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

namespace Corvella::Tillora {

using Engine::UI::RectTransform;

namespace {

// With keepOwnLayouts, a child that has a HorizontalLayoutGroup of its own stays on, since
// switching it off would hide everything beneath it too.
void DeactivateChildren(RectTransform* row, bool keepOwnLayouts) {
    if (row == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < row->ChildCount(); ++i) {
        Engine::GameObject* child = row->GetChild(i)->GetGameObject();
        if (keepOwnLayouts && child->GetComponent<Engine::UI::HorizontalLayoutGroup>() != nullptr) {
            continue;
        }
        child->SetActive(false);
    }
}

} // namespace

void DynamicGridLayout::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    // The loop goes over the addresses of the members, so Reset changes the members themselves. A
    // row added to the class has to be added here, in ResetGrids and in CleanLayouts.
    for (auto* row : {&smallLayout, &mediumLayoutLineOne, &mediumLayoutLineTwo, &bigLayoutLineOne, &bigLayoutLineTwo,
                      &bigLayoutLineThree, &bigLayoutLineFour}) {
        row->Reset(map.Remap(row->Get()));
    }
}

// Switches on up to `take` children starting at index `first` and appends them to `out`. A zero or
// negative `take`, or a short row, just yields fewer slots. A child without a RectTransform still
// uses up one of the count.
void DynamicGridLayout::Take(RectTransform* row, std::size_t first, int take, Slots& out) {
    if (row == nullptr) {
        return;
    }
    for (std::size_t i = first; take > 0 && i < row->ChildCount(); ++i, --take) {
        Engine::Transform* child = row->GetChild(i);
        child->GetGameObject()->SetActive(true);
        if (auto* slot = child->GetGameObject()->GetComponent<RectTransform>()) {
            out.push_back(slot);
        }
    }
}

// Forces the layout now instead of at the engine's next layout pass, so slot positions are already
// right when the caller reads them.
void DynamicGridLayout::Rebuild(RectTransform* row) {
    if (row != nullptr) {
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    }
}

// Both limits are inclusive: a count equal to SmallMax stays small, and one more moves to the
// medium rows.
DynamicGridLayout::Slots DynamicGridLayout::GetBundlePositions(int count) {
    if (count <= 0) {
        return {};
    }
    if (count <= SmallMax) {
        return GetSmallGridPositions(count);
    }
    if (count <= MediumMax) {
        return GetMediumGridPostions(count);
    }
    return GetBigGridPositions(count);
}

DynamicGridLayout::Slots DynamicGridLayout::GetSmallGridPositions(int count) {
    Slots slots;
    Take(smallLayout.Get(), 0, count, slots);
    Rebuild(smallLayout.Get());
    return slots;
}

DynamicGridLayout::Slots DynamicGridLayout::GetMediumGridPostions(int count) {
    Slots slots;
    // Index 0 of line one is passed over and never handed out as a slot, while line two is used
    // from its first child.
    Take(mediumLayoutLineOne.Get(), 1, std::min(count, SlotsPerRow), slots);
    // A count no larger than SlotsPerRow makes this zero or negative, and Take then adds nothing.
    Take(mediumLayoutLineTwo.Get(), 0, count - SlotsPerRow, slots);
    Rebuild(mediumLayoutLineOne.Get());
    Rebuild(mediumLayoutLineTwo.Get());
    return slots;
}

DynamicGridLayout::Slots DynamicGridLayout::GetBigGridPositions(int count) {
    Slots slots;
    RectTransform* rows[] = {bigLayoutLineOne.Get(), bigLayoutLineTwo.Get(), bigLayoutLineThree.Get()};
    int left = count;
    for (RectTransform* row : rows) {
        Take(row, 1, std::min(left, SlotsPerRow), slots);
        // `left` may drop below zero. With R slots per row and a count of 2R + 1, the rows get R,
        // R and 1, leaving 1 - R for line four, which takes nothing.
        left -= SlotsPerRow;
    }
    // The cap makes four full rows the most this set gives; PlaceItems reports what is left over.
    Take(bigLayoutLineFour.Get(), 0, std::min(left, SlotsPerRow), slots);
    for (RectTransform* row : rows) {
        Rebuild(row);
    }
    Rebuild(bigLayoutLineFour.Get());
    return slots;
}

// Goes further than CleanLayouts alone, as children with their own horizontal layout are switched
// off too.
void DynamicGridLayout::ResetGrids() {
    for (RectTransform* row :
         {smallLayout.Get(), mediumLayoutLineOne.Get(), mediumLayoutLineTwo.Get(), bigLayoutLineOne.Get(),
          bigLayoutLineTwo.Get(), bigLayoutLineThree.Get(), bigLayoutLineFour.Get()}) {
        DeactivateChildren(row, false);
    }
    CleanLayouts();
}

// The rows cleared with true are the ones whose slots start at index 1; there, children with their
// own layout stay on.
void DynamicGridLayout::CleanLayouts() {
    DeactivateChildren(smallLayout.Get(), false);
    DeactivateChildren(mediumLayoutLineTwo.Get(), false);
    DeactivateChildren(bigLayoutLineFour.Get(), false);
    DeactivateChildren(mediumLayoutLineOne.Get(), true);
    DeactivateChildren(bigLayoutLineOne.Get(), true);
    DeactivateChildren(bigLayoutLineTwo.Get(), true);
    DeactivateChildren(bigLayoutLineThree.Get(), true);
}

std::size_t DynamicGridLayout::PlaceItems(int count, const std::string& caller,
                                          const std::function<void(std::size_t, RectTransform&)>& place) {
    const Slots slots = GetBundlePositions(count);
    // Slot i belongs to item i, so the caller's items fill the rows from first to last.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        place(i, *slots[i]);
    }
    // A negative count becomes 0 here, because casting it straight to size_t would give a huge
    // number and a false warning.
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    // With 5 items and 3 slots, `place` runs for 0, 1 and 2, the log says 2 of 5 have no slot, and
    // 3 is returned.
    if (wanted > slots.size()) {
        Engine::Debug::LogWarning(caller + ": " + std::to_string(wanted - slots.size()) + " of " +
                                      std::to_string(wanted) + " reward items have no slot and are not shown",
                                  this);
    }
    return slots.size();
}

} // namespace Corvella::Tillora
