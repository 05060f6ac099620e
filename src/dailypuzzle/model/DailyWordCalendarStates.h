#pragma once

// The calendar's saved form, stored as JSON in the player's "Features" store under "DailyWordCalendar": the
// claimed month pages and week rows, the bought retries (puzzle ids), the last page opened, the tutorial's end
// and the page each month started with.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

struct DailyWordCalendarFeatureState {
    std::optional<std::vector<std::int32_t>> m;
    std::optional<std::vector<std::int32_t>> w;
    std::optional<std::vector<std::int32_t>> b;
    std::int32_t lp = 0;
    bool ip = false;
    std::optional<std::vector<std::int32_t>> sc;

    bool operator==(const DailyWordCalendarFeatureState&) const = default;
};
CORVELLA_JSON_FIELDS(DailyWordCalendarFeatureState, m, w, b, lp, ip, sc)

} // namespace Corvella::Tillora
