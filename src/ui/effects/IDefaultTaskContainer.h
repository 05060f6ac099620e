#pragma once

// A farm task container as a location effect reads it: the index of its current state object (0 before a
// state was set, -1 when the current state object is not in its list). The farm scene's task containers
// implement it on their scene component.

#include <cstdint>

namespace Corvella::Effects {

class IDefaultTaskContainer {
public:
    virtual ~IDefaultTaskContainer() = default;
    virtual std::int32_t CurStateIndex() const = 0;
};

} // namespace Corvella::Effects
