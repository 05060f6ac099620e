#include "backend/files/SevenBitEncoding.h"

namespace Corvella {

void SevenBitEncoding::Write(std::string& output, std::uint32_t value) {
    while (value >= 0x80) {
        output.push_back(static_cast<char>(static_cast<std::uint8_t>(value | 0x80)));
        value >>= 7;
    }
    output.push_back(static_cast<char>(static_cast<std::uint8_t>(value)));
}

bool SevenBitEncoding::TryRead(std::span<const std::uint8_t> bytes, std::size_t& offset,
                               std::uint32_t& value) noexcept {
    value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (offset >= bytes.size()) {
            return false;
        }
        const std::uint8_t byte = bytes[offset++];
        if (shift == 28 && byte > 0x0F) {
            return false;
        }
        value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace Corvella
