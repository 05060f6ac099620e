#pragma once

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Corvella {

struct Base64 {
    static std::string Encode(std::string_view bytes);
    static std::string Encode(std::span<const std::uint8_t> bytes) {
        return Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // Strict decoding of one complete text: only alphabet characters, a length that is a multiple of 4 and
    // at most two "=" at the very end. False (bytes untouched) otherwise.
    static bool TryDecode(std::string_view text, std::string& bytes);

    // Decoding that skips blanks, tabs and line breaks first and otherwise follows TryDecode; FormatException
    // for anything else.
    static std::string Decode(std::string_view text);

    // The largest number of bytes a text of that length can decode to.
    static constexpr std::size_t MaxDecodedLength(std::size_t textLength) noexcept { return textLength / 4 * 3; }
};

} // namespace Corvella
