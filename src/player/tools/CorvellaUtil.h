#pragma once

// Link templates filled with the player's and the device's values, the device check for a camera cut-out in
// the screen, a random hash and colour alpha helpers.
//
// UpdateUrlParams replaces, in this order, "{uid}", "{level}", "{gaid}", "{asid}", "{idfa}", "{idfv}",
// "{task}", "{coins}", "{shovels}" and "{p}" with the values the caller read (a value that is not available
// gives nothing; "{task}" gives "none" without a task, "{p}" gives "True" or "False"). No URL gives none.

#include "platform/engine/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

// What UpdateUrlParams puts into a link, read from the player and the device identifiers.
struct CorvellaUrlValues {
    std::optional<std::string> userId;
    std::int32_t lastWonLevel = 0;
    std::optional<std::string> advertisingId;
    std::optional<std::string> appSetId;
    std::optional<std::string> iosAdvertisingId;
    std::optional<std::string> iosVendorId;
    // The task id of the player's last task status; none without one.
    std::optional<std::string> lastTaskId;
    std::int64_t coins = 0;
    std::int64_t shovels = 0;
    bool isPayingUser = false;
};

struct CorvellaUtil {
    static std::optional<std::string> UpdateUrlParams(const std::optional<std::string>& url,
                                                      const CorvellaUrlValues& values);
    // The device model (any letter case) names one of the Samsung models with a camera cut-out.
    static bool HasCameraInScreen(std::string_view deviceModel);
    // 32 random hexadecimal digits.
    static std::string GenerateHash();
    static constexpr Engine::Color Transparent(Engine::Color color) { return {color.r, color.g, color.b, 0.0f}; }
    static constexpr Engine::Color NonTransparent(Engine::Color color) { return {color.r, color.g, color.b, 1.0f}; }
};

} // namespace Corvella::Tillora
