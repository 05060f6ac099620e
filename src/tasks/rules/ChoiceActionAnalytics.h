#pragma once

// The analytics event "choice_selected", sent once after a first choice and after a re-choice that changed
// the look.

#include "tasks/rules/ChoiceSelectionMode.h"

#include "analytics/IAnalyticsProvider.h"
#include "tasks/model/ChoiceInfo.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// What the event reads of the farm at the time of the choice.
struct ChoiceAnalyticsContext {
    Analytics::IAnalyticsProvider* Analytics = nullptr;
    // The farm's current selection mode.
    ChoiceSelectionMode Mode = ChoiceSelectionMode::None;
    // The game mode is SeasonRoom; then "seasonal_name" carries the room's farm type (empty without one).
    bool InSeasonRoom = false;
    std::optional<std::string> SeasonalRoomFarm = std::nullopt;
    // The choice's design points while the design points feature runs a campaign; none otherwise.
    std::optional<std::int32_t> DesignPoints = std::nullopt;
};

struct ChoiceActionAnalytics {
    static constexpr const char* EventName = "choice_selected";
    // A coin cost of this value means none is given: the choice's own initial or change cost is sent.
    static constexpr std::int32_t NoCost = std::numeric_limits<std::int32_t>::min();

    // Nothing without an analytics provider. `previous` is the choice replaced (none for a first choice).
    static void Send(const ChoiceAnalyticsContext& context, const ChoiceInfo& info, const ChoiceInfo* previous,
                     std::int32_t coinCost, bool isVideo);
};

} // namespace Corvella::Tillora
