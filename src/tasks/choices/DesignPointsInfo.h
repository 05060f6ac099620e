#pragma once

// The design item a choice tile carries while a design points campaign runs: the item's id, its points and
// its reward, and whether choosing the tile earns it (its coin price is above 0). Made by the choices popup
// from the campaign's item at the tile's position and kept on the choice (ChoiceInfo::designPointsInfo).

#include "rewards/DesignPointsFeature.h"

#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

struct DesignPointsInfo {
    DesignPointsInfo() = default;
    // Id, points and bundle from the item; not active.
    explicit DesignPointsInfo(const DesignPointsItem& item) : Id(item.ID), Points(item.Points), Bundle(item.Bundle) {}

    std::int32_t Id = 0;
    std::int32_t Points = 0;
    // Never null; may be empty.
    std::shared_ptr<const SkuBundle> Bundle = SkuBundle::Empty();
    bool IsActive = false;
};

} // namespace Corvella::Tillora
