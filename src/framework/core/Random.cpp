/*
 * Turns raw 64-bit draws into bounded integers and fractions, and supplies a seeded generator to
 * make those draws. The mapping helpers reach the source through the virtual NextUInt64, so it is
 * the same for every IRandom. A helper call uses up one draw, except for an empty range, which
 * uses none and leaves the sequence where it was.
 */
#include "framework/core/Random.h"

#include <random>

namespace Corvella {

namespace {
// The 128-bit product is a compiler extension; marked so that pedantic builds accept it.
__extension__ using UInt128 = unsigned __int128;
} // namespace

std::int32_t IRandom::Next(std::int32_t maxExclusive) {
    return Next(0, maxExclusive);
}

std::int32_t IRandom::Next(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widening before the subtraction avoids signed overflow. The product's high half then scales
    // the draw: range 10 with a draw of 2^63 gives 5.
    const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the mapping unbiased enough for game use and identical on every platform.
    const auto scaled = static_cast<std::uint64_t>((static_cast<UInt128>(NextUInt64()) * range) >> 64);
    return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(scaled));
}

double IRandom::NextDouble() {
    return static_cast<double>(NextUInt64() >> 11) * (1.0 / 9007199254740992.0);
}

float IRandom::NextFloat() {
    return static_cast<float>(NextUInt64() >> 40) * (1.0f / 16777216.0f);
}

namespace {
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
    // SplitMix64 advances the local seed on each pass, so the four words differ and even seed 0
    // avoids the all-zero state, which xoshiro could never leave.
    for (auto& s : s_) {
        s = SplitMix64(seed);
    }
}

std::uint64_t SeededRandom::NextUInt64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

std::shared_ptr<IRandom> CreateEntropySeededRandom() {
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return std::make_shared<SeededRandom>(seed);
}

} // namespace Corvella
