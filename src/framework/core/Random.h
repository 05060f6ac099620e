#pragma once

// Random sources. Everything that draws random numbers takes an IRandom, so that tests are deterministic.

#include <cstdint>
#include <memory>

namespace Corvella {

class IRandom {
public:
    virtual ~IRandom() = default;
    // A uniformly distributed 64-bit value.
    virtual std::uint64_t NextUInt64() = 0;

    // A value in [0, maxExclusive); 0 when maxExclusive <= 0.
    std::int32_t Next(std::int32_t maxExclusive);
    // A value in [minInclusive, maxExclusive); minInclusive when the range is empty.
    std::int32_t Next(std::int32_t minInclusive, std::int32_t maxExclusive);
    // A value in [0, 1).
    double NextDouble();
    // A value in [0, 1).
    float NextFloat();
};

// xoshiro256** seeded through splitmix64: fast, well distributed, the same sequence on every platform.
class SeededRandom final : public IRandom {
public:
    explicit SeededRandom(std::uint64_t seed);
    std::uint64_t NextUInt64() override;

private:
    std::uint64_t s_[4];
};

// A generator seeded from the operating system's entropy, for production use.
std::shared_ptr<IRandom> CreateEntropySeededRandom();

} // namespace Corvella
