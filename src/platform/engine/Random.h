#pragma once

// The engine's random source (the runtime's injected IRandom) for game code.

#include "platform/engine/EngineRuntime.h"

namespace Corvella::Engine {

struct Random {
    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
        return EngineRuntime::Require().Random().Next(minInclusive, maxExclusive);
    }
    // [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) {
            return minInclusive;
        }
        const double t = static_cast<double>(EngineRuntime::Require().Random().NextUInt64() >> 11) /
                         static_cast<double>((std::uint64_t{1} << 53) - 1);
        return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
    }
    // [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }
};

} // namespace Corvella::Engine
