#pragma once

// The design points records the choices popup passes around: the running campaign as it stood when the popup
// was asked for (DesignPointsData, made by ChoicePopupAction), and what one option of a choice grants
// (DesignPointsInfo, given to an option from the campaign's design item at its position).
//
// The campaign type itself belongs to the design points feature (rewards); the popup and its views read it.

#include "player/skus/SkuBundle.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct DesignPointsCampaign;

class DesignPointsData {
public:
    DesignPointsData() = default;
    DesignPointsData(std::int32_t count, std::chrono::seconds timer, std::shared_ptr<const DesignPointsCampaign> data)
        : count(count), timer(timer), data(std::move(data)) {}

    // The player's design points when the popup was asked for.
    std::int32_t count = 0;
    // The time left of the offer period then.
    std::chrono::seconds timer{0};
    // The running campaign; never null in a record the action made.
    std::shared_ptr<const DesignPointsCampaign> data;
};

struct DesignPointsInfo {
    DesignPointsInfo() = default;
    DesignPointsInfo(std::string id, std::int32_t points, SkuBundle bundle)
        : Id(std::move(id)), Points(points), Bundle(std::move(bundle)) {}

    // The design item's id, its points and its bundle.
    std::string Id;
    std::int32_t Points = 0;
    SkuBundle Bundle;
    // The option is paid (its tile's price is above 0): only then are its points awarded.
    bool IsActive = false;
};

} // namespace Corvella::Tillora
