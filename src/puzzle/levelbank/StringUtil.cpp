/*
 * Scrambles level text by exclusive or with a repeating key. The UTF-8 overload converts to
 * UTF-16, runs the other overload and converts back, so key positions count UTF-16 units, not
 * bytes.
 */
#include "puzzle/levelbank/StringUtil.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

namespace Corvella::LevelBank {

const std::array<std::int32_t, 29> StringUtil::DefaultKey = {
    0x2A, 0x5C, 0x13, 0x71, 0x0E, 0x66, 0x39, 0x47, 0x1D, 0x62, 0x08, 0x55, 0x33, 0x7A, 0x21,
    0x4E, 0x17, 0x6B, 0x02, 0x58, 0x3F, 0x74, 0x0B, 0x69, 0x26, 0x51, 0x1A, 0x7D, 0x44,
};

std::u16string StringUtil::EncryptDecrypt(std::u16string_view text, std::span<const std::int32_t> key) {
    // An empty key would make the modulo below divide by zero.
    if (key.empty()) {
        throw ArgumentException("The key table must not be empty.", "key");
    }
    std::u16string result(text);
    for (std::size_t i = 0; i < result.size(); ++i) {
        const auto mask = static_cast<std::uint32_t>(key[i % key.size()]);
        // With mask 0x03, 0x41 becomes 0x42, and a second pass restores 0x41.
        result[i] = static_cast<char16_t>((static_cast<std::uint32_t>(result[i]) ^ mask) & 0xFFFFu);
    }
    return result;
}

std::string StringUtil::EncryptDecrypt(std::string_view text, std::span<const std::int32_t> key) {
    return Globalization::Unicode::FromUtf16(EncryptDecrypt(Globalization::Unicode::ToUtf16(text), key));
}

} // namespace Corvella::LevelBank
