#pragma once

// The letter wheel's two remote-configuration values.

#include "framework/app/IReadOnlyKeyValueStorage.h"

#include <cstdint>

namespace Corvella::Tillora::Presentation {

struct LetterWheelRemoteConfig {
    static constexpr const char* SelectThresholdKey = "letterwheel_select_threshold";
    static constexpr const char* UnselectThresholdEnabledKey = "letterwheel_unselect_threshold_enabled";
    static constexpr std::int32_t DefaultSelectThreshold = 120;
    static constexpr bool DefaultUnselectThresholdEnabled = false;

    // The back-track and line-tail distance of the wheel: "letterwheel_select_threshold" read as an integer,
    // 120 when it is missing or does not read, and also when there is no configuration at all (a distance
    // of 0 would make stepping back impossible).
    static std::int32_t GetLetterWheelSelectThreshold(const IReadOnlyKeyValueStorage* configuration);
    // "letterwheel_unselect_threshold_enabled" read as a boolean, false when missing.
    static bool GetLetterWheelUnselectThresholdEnabled(const IReadOnlyKeyValueStorage* configuration);
};

} // namespace Corvella::Tillora::Presentation
