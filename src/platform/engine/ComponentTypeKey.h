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

// The tables have this many entries. Types met after the first Capacity - 1 all get the key 0, whose entry is never
// filled: a component of such a type is answered by a dynamic_cast each time.
inline constexpr std::uint32_t Capacity = 2048;

// The type key of a dynamic type of component (the same number for every component of that type).
std::uint32_t Of(const std::type_info& type);
template <class T> std::uint32_t Of() {
    static const std::uint32_t key = Of(typeid(T));
    return key;
}

namespace detail {

// Per type key: 0 while not asked; otherwise bit 0 set, bit 1 when the type is a T, and above them the distance in
// bytes from the component to its T (negative for an interface listed before the component's base).
template <class T> struct Answers { static inline std::array<std::atomic<std::int32_t>, Capacity> table{}; };

} // namespace detail

// The entry of a type that is not a T.
inline constexpr std::int32_t NotOne = 1;

// The table entry of a type key for T (see above).
template <class T> [[gnu::always_inline]] inline std::int32_t Entry(std::uint32_t key) noexcept {
    return detail::Answers<std::remove_cv_t<T>>::table[key].load(std::memory_order_relaxed);
}

// The T of a component whose type's entry says it is one.
template <class T, class C> [[gnu::always_inline]] inline T* At(C* component, std::int32_t entry) noexcept {
    static_assert(!std::is_const_v<C>, "a component is looked up through a pointer to a mutable component");
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + (entry >> 2));
}

// An entry not filled yet: one dynamic_cast, whose answer fills it (the key 0's stays empty).
template <class T, class C> [[gnu::noinline]] T* Learn(C* component, std::uint32_t key) noexcept {
    T* found = dynamic_cast<T*>(component);
    if (key != 0) {
        std::int32_t entry = NotOne;
        if (found != nullptr) {
            const auto* at = reinterpret_cast<const char*>(found);
            const auto* from = reinterpret_cast<const char*>(component);
            entry = static_cast<std::int32_t>((at - from) * 4) | 3;
        }
        detail::Answers<std::remove_cv_t<T>>::table[key].store(entry, std::memory_order_relaxed);
    }
    return found;
}

// What dynamic_cast<T*>(component) gives, for a component whose type key is `key`.
template <class T, class C> [[gnu::always_inline]] inline T* Cast(C* component, std::uint32_t key) noexcept {
    const std::int32_t entry = Entry<T>(key);
    if (entry == NotOne) {
        return nullptr;
    }
    return entry != 0 ? At<T>(component, entry) : Learn<T>(component, key);
}

} // namespace Corvella::Engine::ComponentTypeKeys
