#pragma once

// The in-app messages' saved state under "InApps" in the player's feature store: one usage per message shown
// (`u`). It is outside input: a usage older than the keeping time is dropped when it is read.

#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonInstantiation.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

struct InAppMessageUsage {
    std::int32_t id = 0;
    // The player's level at the last use.
    std::int32_t l = 0;
    // Unix seconds (UTC) of the last use.
    std::int64_t ts = 0;
    // The message's reward was collected.
    bool c = false;

    bool operator==(const InAppMessageUsage&) const = default;
};
CORVELLA_JSON_FIELDS(InAppMessageUsage, id, l, ts, c)

struct InAppMessagesFeatureState {
    std::optional<std::vector<InAppMessageUsage>> u;
};
CORVELLA_JSON_FIELDS(InAppMessagesFeatureState, u)

} // namespace Corvella::Tillora

CORVELLA_JSON_EXTERN(Corvella::Tillora::InAppMessagesFeatureState);
