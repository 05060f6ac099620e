#pragma once

// Which copy of the player's progress wins when the player signs in and the cloud holds a copy.

#include <cstdint>

namespace Corvella::Tillora {

enum class PlayerCompareResult : std::int32_t {
    Undefined = 0,
    // The cloud copy was written by a newer application version: it must not be read or overwritten.
    VersionMismatch = 1,
    UseLocalData = 2,
    UseRemoteData = 3,
    NeedAutoMerge = 4,
    NeedUserDecision = 5,
};

} // namespace Corvella::Tillora
