#pragma once

// Something whose drawing order can be raised by name and put back: a UI element's canvas, or the sorting
// controller that raises every element registered under a name.

#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class BaseSortingChangeble : public Engine::Behaviour {
public:
    virtual void SetLayer(const std::string& sortingLayerName, std::int32_t layer, const std::string& name) = 0;
    virtual void Restore() = 0;
    virtual void Restore(const std::string& name) = 0;
    virtual bool IsPossible() = 0;

protected:
    BaseSortingChangeble() = default;
    BaseSortingChangeble(const BaseSortingChangeble&) = default;
};

} // namespace Corvella::Tillora
