#pragma once

// A thin wrapper over the unlimited-scroll package's vertical list that raises a typed event for every row
// bound to its data index (a team's member list, the team search and join lists). T is the row view
// component on the row template.

#include "framework/core/Event.h"
#include "platform/ui/UnlimitedScroller.h"
#include "ui/widgets/lists/UnlimitedScrollRows.h"

#include <cstdint>
#include <vector>

namespace Corvella::Widgets {

template <typename T> class SimpleUnlimitedScroll : public Engine::UI::UIBehaviour {
public:
    SimpleUnlimitedScroll() = default;
    SimpleUnlimitedScroll(const SimpleUnlimitedScroll& other)
        : UIBehaviour(other), verticalScroll_(other.verticalScroll_), itemPrefab_(other.itemPrefab_) {}

    void SetScroller(Engine::UI::VerticalUnlimitedScroller* scroller) { verticalScroll_.Reset(scroller); }
    void SetItemPrefab(const Engine::GameObject* prefab) { itemPrefab_ = prefab; }
    // The package list's scroll view, or null without a list.
    Engine::UI::ScrollRect* Scroll() const { return verticalScroll_ ? verticalScroll_->Scroll() : nullptr; }

    Event<std::int32_t, T&> ItemGenerated;

    void Initialize(std::int32_t totalCount) {
        if (itemPrefab_ == nullptr || !verticalScroll_) {
            return;
        }
        UnlimitedScrollRows<T>::Generate(*verticalScroll_, *itemPrefab_, totalCount, *this,
                                         &SimpleUnlimitedScroll::ItemGenerated);
    }

    void Clear() {
        if (verticalScroll_) {
            verticalScroll_->Clear();
        }
    }

    // The row view of every displayed cell, in display order.
    std::vector<T*> GetAllDisplayedUsers() const { return UnlimitedScrollRows<T>::Displayed(verticalScroll_.Get()); }

protected:
    void OnCloned(const Engine::CloneMap& map) override { verticalScroll_.Reset(map.Remap(verticalScroll_.Get())); }

private:
    Engine::ObjectPtr<Engine::UI::VerticalUnlimitedScroller> verticalScroll_;
    const Engine::GameObject* itemPrefab_ = nullptr;
};

} // namespace Corvella::Widgets
