#pragma once

// Random ids and digest texts.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella {

struct HashUtility {
    // A new random (version 4) GUID written as 32 lowercase hexadecimal digits without separators. When the
    // system's secure random source fails, the GUID's bytes come from a pseudo-random fallback generator.
    static std::string GenerateHash32();

    // The MD5 digest of the UTF-8 bytes of `str` as 32 lowercase hexadecimal digits; none for none.
    static std::optional<std::string> GetMd5Hash(const std::optional<std::string>& str);
    static std::string GetMd5Hash(std::string_view str);
    static std::string GetMd5Hash(const std::string& str) { return GetMd5Hash(std::string_view(str)); }

    // Lowercase hexadecimal digits of the bytes, high nibble first.
    static std::string ToHex(const std::uint8_t* bytes, std::size_t count);

    // 16 bytes of a random version 4 GUID from the system's secure random source; false when it fails.
    static bool TryNewGuidBytes(std::array<std::uint8_t, 16>& bytes);
};

} // namespace Corvella
