#pragma once

// The timings of the pre-game boosters' scene pieces, from resources/boosters/pregame_hints.json:
//   { "wand": { "moveToWheelDelay", "magicDelay", "moveToHolderDelay", "rotateWheelDelay", "starFlyDuration",
//               "starFlyDelay" },
//     "woodpecker": { "startDelay" },
//     "beetle": { "flightSeconds", "walkSecondsPerPixel", "coinRevealSeconds" } }
// in seconds. Every member is optional (absent ones keep the defaults below); a member that is present must be
// a finite number from 0 to 60. Other members are ignored.

#include "framework/logging/ILogger.h"

#include <filesystem>
#include <string_view>

namespace Corvella::Lexiweave {

struct PreGameHintsTuning {
    static constexpr float MaxSeconds = 60.0f;

    float moveToWheelDelay = 0.0f;
    float magicDelay = 0.0f;
    float moveToHolderDelay = 0.0f;
    float rotateWheelDelay = 0.0f;
    float starFlyDuration = 0.5f;
    float starFlyDelay = 3.0f;
    float peckerStartDelay = 0.0f;
    float beetleFlightSeconds = 0.5f;
    float beetleWalkSecondsPerPixel = 0.004f;
    float coinRevealSeconds = 0.44f;

    // InvalidDataException naming the member (or the text) that does not read.
    static PreGameHintsTuning FromText(std::string_view text);
    // The file's tuning; a file that is missing or does not read is logged as a warning and gives the defaults.
    static PreGameHintsTuning Load(const std::filesystem::path& file, Logging::ILogger* logger);
};

} // namespace Corvella::Lexiweave
