#pragma once

// What the lists over the unlimited-scroll package share: generating the rows so that every bound cell of
// the package's standard kind raises the owner's typed event, and reading the row views of the displayed
// cells.

#include "framework/core/Event.h"
#include "platform/ui/UnlimitedScroller.h"

#include <cstdint>
#include <vector>

namespace Corvella::Widgets {

template <typename T> struct UnlimitedScrollRows {
    // `owner` is a scene component; its `event` is raised while the owner lives.
    template <typename Owner>
    static void Generate(Engine::UI::VerticalUnlimitedScroller& list, const Engine::GameObject& prefab,
                         std::int32_t count, Owner& owner, Event<std::int32_t, T&> Owner::*event) {
        Engine::ObjectPtr<Owner> target(&owner);
        list.Generate(prefab, count, [target, event](std::int32_t index, Engine::GameObject& cell) {
            Owner* o = target.Get();
            if (o == nullptr || cell.GetComponent<Engine::UI::UnlimitedScrollCell>() == nullptr) {
                return;
            }
            if (T* view = cell.GetComponent<T>()) {
                (o->*event).Raise(index, *view);
            }
        });
    }

    // The row view of every displayed cell, in display order; empty without a list.
    static std::vector<T*> Displayed(const Engine::UI::VerticalUnlimitedScroller* list) {
        std::vector<T*> views;
        if (list == nullptr) {
            return views;
        }
        for (const auto& cell : list->DisplayedCells()) {
            if (T* view = cell.instance ? cell.instance->template GetComponent<T>() : nullptr) {
                views.push_back(view);
            }
        }
        return views;
    }
};

} // namespace Corvella::Widgets
