#pragma once

// Run-time state of an effect (a tween handle, a routine, a subscription) that a copy of the effect does not
// share: copying a scene object (Instantiate) copies its effects' settings, and each copy starts with
// nothing running. Assigning a value of the wrapped type replaces the state.

#include <utility>

namespace Corvella::Effects {

template <typename T> class RunTime : public T {
public:
    RunTime() = default;
    RunTime(const RunTime&) : T() {}
    RunTime& operator=(const RunTime&) { return *this; }
    RunTime& operator=(T value) {
        T::operator=(std::move(value));
        return *this;
    }
};

} // namespace Corvella::Effects
