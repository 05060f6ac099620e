#include "ads/core/AdEnums.h"

#include <array>
#include <string_view>

namespace Corvella::Ads {
namespace {

template <std::size_t N> std::string NameOf(const std::array<std::string_view, N>& names, std::int32_t value) {
    if (value >= 0 && static_cast<std::size_t>(value) < N) {
        return std::string(names[static_cast<std::size_t>(value)]);
    }
    return std::to_string(value);
}

constexpr std::array<std::string_view, 10> PositionNames{"Default",      "TopLeft",    "TopCenter",   "TopRight",
                                                         "Centered",     "CenterLeft", "CenterRight", "BottomLeft",
                                                         "BottomCenter", "BottomRight"};
constexpr std::array<std::string_view, 10> CategoryNames{
    "Unknown",        "NoFill",     "NetworkError", "TimeoutError", "InternalError",
    "AdProviderBusy", "AdNotReady", "AdExpired",    "SetupError",   "UnhandledException"};
constexpr std::array<std::string_view, 11> ReasonNames{
    "Unknown",  "NotRegistered",   "NotInitialized", "NotLoaded",        "Expired",     "Disabled",
    "Disposed", "PlacementCapped", "AdProviderBusy", "AlreadyPresented", "InvalidValue"};
constexpr std::array<std::string_view, 12> StateNames{"Initial",
                                                      "Auto",
                                                      "Idle",
                                                      "Paused",
                                                      "Scheduled",
                                                      "Queued",
                                                      "Loading",
                                                      "Loaded",
                                                      "RefreshCooldown",
                                                      "RetryCooldown",
                                                      "RetryLimitReached",
                                                      "Stopped"};
constexpr std::array<std::string_view, 4> FlagNames{"Fullscreen", "Rewarded", "Refreshable", "Dismissible"};

} // namespace

std::string ToString(AdUnitFlags flags) {
    const auto value = static_cast<std::uint32_t>(flags);
    if (value == 0) {
        return "None";
    }
    if (value >= (1u << FlagNames.size())) {
        return std::to_string(static_cast<std::int32_t>(flags));
    }
    std::string text;
    for (std::size_t bit = 0; bit < FlagNames.size(); ++bit) {
        if ((value & (1u << bit)) != 0) {
            if (!text.empty()) {
                text += ", ";
            }
            text += FlagNames[bit];
        }
    }
    return text;
}

std::string ToString(AdViewPosition position) {
    return NameOf(PositionNames, static_cast<std::int32_t>(position));
}

std::string ToString(AdErrorCategories category) {
    return NameOf(CategoryNames, static_cast<std::int32_t>(category));
}

std::string ToString(AdUnavailableReason reason) {
    return NameOf(ReasonNames, static_cast<std::int32_t>(reason));
}

std::string ToString(AdLoadStates state) {
    return NameOf(StateNames, static_cast<std::int32_t>(state));
}

} // namespace Corvella::Ads
