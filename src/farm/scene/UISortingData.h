#pragma once

// Sorting prepared in a scene: a list of (element name, sorting layer, order) raised together through the
// current sorting controller, and each put back by its name.

#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct SortingConst {
    std::string ObjectName;
    std::string sortingLayerName;
    std::int32_t layer = 0;

    void RestoreSelf() const;
};

class UISortingData : public Engine::Behaviour {
public:
    UISortingData() = default;
    explicit UISortingData(std::vector<SortingConst> sortingConsts) : sortingConsts_(std::move(sortingConsts)) {}
    UISortingData(const UISortingData&) = default;

    const std::vector<SortingConst>& SortingConsts() const noexcept { return sortingConsts_; }
    void SetSortings() const;

private:
    std::vector<SortingConst> sortingConsts_;
};

} // namespace Corvella::Tillora
