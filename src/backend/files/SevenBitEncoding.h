#pragma once

// Unsigned 32-bit numbers in groups of 7 bits, least significant group first, the high bit set on every byte
// but the last (1 to 5 bytes): the length prefix of the strings in the settings file and the archive index.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Corvella {

struct SevenBitEncoding {
    static void Write(std::string& output, std::uint32_t value);

    // Reads one number at `offset` and moves past it. False when the bytes end inside it, or when it does not
    // fit in 32 bits (a fifth byte above 0x0F, or a sixth byte); `offset` is then unspecified.
    static bool TryRead(std::span<const std::uint8_t> bytes, std::size_t& offset, std::uint32_t& value) noexcept;
};

} // namespace Corvella
