#pragma once

// Type keys of components. Every dynamic type of component gets a small number, its type key, the first time the
// engine meets one (AddComponent gives it at once; a copy made by a Clone of its own finds it on its first lookup),
// and each component keeps its own. Whether a type key's type is a T, and where the T sits in a component of that
// type, is then one entry of a table per T, filled by one dynamic_cast the first time a component of that type is
// asked for a T, and read without any type comparison after that: a lookup over an object's components reads one
// number per component and one table entry per number, and allocates nothing. The entries are relaxed atomics
// (whoever fills an entry writes the same answer), so threads may share the tables.

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Corvella::Engine::ComponentTypeKeys {

// Type keys below this have table entries; a component of a later one is answered by a dynamic_cast each time.
inline constexpr std::uint32_t Capacity = 2048;

// The type key of a dynamic type of component (from 1; the same number for every component of that type).
std::uint32_t Of(const std::type_info& type);
template <class T> std::uint32_t Of() {
    static const std::uint32_t key = Of(typeid(T));
    return key;
}

namespace detail {

// Per type key: 0 while not asked; otherwise bit 0 set, bit 1 when the type is a T, and above them the distance in
// bytes from the component to its T (negative for an interface listed before the component's base).
template <class T> struct Answers { static inline std::array<std::atomic<std::int32_t>, Capacity> table{}; };

// A type key not asked about yet: one dynamic_cast, whose answer fills the entry (past the tables, it is the answer).
template <class T, class C> [[gnu::noinline]] T* Learn(C* component, std::uint32_t key) noexcept {
    T* found = dynamic_cast<T*>(component);
    if (key < Capacity) {
        std::int32_t answer = 1;
        if (found != nullptr) {
            const auto* at = reinterpret_cast<const char*>(found);
            const auto* from = reinterpret_cast<const char*>(component);
            answer = static_cast<std::int32_t>((at - from) * 4) | 3;
        }
        Answers<std::remove_cv_t<T>>::table[key].store(answer, std::memory_order_relaxed);
    }
    return found;
}

} // namespace detail

// What dynamic_cast<T*>(component) gives, for a component whose type key is `key`.
template <class T, class C> [[gnu::always_inline]] inline T* Cast(C* component, std::uint32_t key) noexcept {
    static_assert(!std::is_const_v<C>, "a component is looked up through a pointer to a mutable component");
    const std::int32_t answer =
        key < Capacity ? detail::Answers<std::remove_cv_t<T>>::table[key].load(std::memory_order_relaxed) : 0;
    if (answer == 0) {
        return detail::Learn<T>(component, key);
    }
    if ((answer & 2) == 0) {
        return nullptr;
    }
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + (answer >> 2));
}

} // namespace Corvella::Engine::ComponentTypeKeys
