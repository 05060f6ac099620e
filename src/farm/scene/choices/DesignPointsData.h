#pragma once

// The running design points campaign as it stood when the choices popup was asked for (made by
// ChoicePopupAction). The campaign type belongs to the design points feature (rewards); what one option grants
// (DesignPointsInfo) is the popup's (tasks/choices).

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>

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

} // namespace Corvella::Tillora
