#include "framework/common/Guid.h"

#include "framework/common/HashUtility.h"
#include "framework/core/Random.h"

#include <cstring>

namespace Corvella {

namespace {

std::uint64_t GuidSeed() {
    std::array<std::uint8_t, 16> bytes{};
    if (!HashUtility::TryNewGuidBytes(bytes)) {
        return CreateEntropySeededRandom()->NextUInt64();
    }
    std::uint64_t seed = 0;
    std::memcpy(&seed, bytes.data(), sizeof(seed));
    return seed;
}

} // namespace

Guid Guid::NewGuid() {
    thread_local SeededRandom random(GuidSeed());
    Bytes bytes{};
    const std::uint64_t high = random.NextUInt64();
    const std::uint64_t low = random.NextUInt64();
    std::memcpy(bytes.data(), &high, sizeof(high));
    std::memcpy(bytes.data() + sizeof(high), &low, sizeof(low));
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

std::string Guid::ToHex() const {
    return HashUtility::ToHex(bytes_.data(), bytes_.size());
}

std::string Guid::ToString() const {
    const std::string hex = ToHex();
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

} // namespace Corvella
