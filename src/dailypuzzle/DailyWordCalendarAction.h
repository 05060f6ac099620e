#pragma once

// The registration of the daily word calendar popup. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class DailyWordCalendarAction final : public PlacementStandIn<DailyWordCalendarAction> {
public:
    static constexpr std::array Placements{"DailyWordCalendar"};
};

} // namespace Corvella::Tillora
