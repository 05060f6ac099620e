#pragma once

// KindCast<To>(from): the result of dynamic_cast<To*>(from), answered for a dynamic type seen before from a
// table instead of walking the type hierarchy again (which compares type names). The answer depends only on the
// object's dynamic type, so a table entry holds for every object of that type. A component is answered from its
// type key (ComponentTypeKey.h); any other object from a small table of the calling thread, whose entry is made
// (or replaced) by one dynamic_cast. To must derive from From without a virtual base, so that a yes is a plain
// static_cast. For the hot walks over the scene (activation, layout, rectangle refresh).

#include "platform/engine/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Corvella::Engine {

// A yes-or-no answer about a dynamic type, computed once per type and kept in a small table of the calling
// thread (one table per Tag); an entry is made, or replaced by another type sharing its slot, by one compute().
template <class Tag, class Compute> bool PerTypeAnswer(const std::type_info& type, Compute&& compute) {
    struct Slot {
        const std::type_info* type = nullptr;
        bool answer = false;
    };
    // Room for the component types of a whole scene; the type's address is mixed so that neighbouring type
    // records spread over the table.
    static constexpr unsigned SlotBits = 9;
    thread_local std::array<Slot, std::size_t{1} << SlotBits> table{};
    const std::uint64_t mixed =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type)) * std::uint64_t{0x9E3779B97F4A7C15};
    Slot& slot = table[static_cast<std::size_t>(mixed >> (64 - SlotBits))];
    if (slot.type != &type) {
        slot.answer = compute();
        slot.type = &type;
    }
    return slot.answer;
}

template <class To, class From> To* KindCast(From* from) noexcept {
    static_assert(std::is_base_of_v<std::remove_cv_t<From>, std::remove_cv_t<To>>, "To must derive from From");
    static_assert(std::is_polymorphic_v<From>, "From must be polymorphic");
    if (from == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Component, std::remove_cv_t<From>>) {
        return ComponentAs<To>(const_cast<std::remove_cv_t<From>*>(from));
    } else {
        struct Tag {};
        const bool is = PerTypeAnswer<Tag>(typeid(*from), [from] { return dynamic_cast<To*>(from) != nullptr; });
        return is ? static_cast<To*>(from) : nullptr;
    }
}

// The first component of the object that is a T: GameObject::GetComponent<T>.
template <class T, class Object> T* FirstComponentOfKind(const Object& go) noexcept {
    return go.template GetComponent<T>();
}

// The same on the object and then its parents, inactive ones included (GetComponentInParent<T>(true)).
template <class T, class Object> T* FirstComponentOfKindInParent(const Object& go) noexcept {
    for (const Object* at = &go; at != nullptr; at = at->Parent()) {
        if (T* found = FirstComponentOfKind<T>(*at)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace Corvella::Engine
