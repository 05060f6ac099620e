/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time. Both
 * directions share one alphabet: Encode indexes it, and TryDecode uses a reverse table built from
 * it at compile time. Decode strips blanks, hands the rest to TryDecode and turns a false result
 * into an exception.
 */
#include "framework/common/Base64.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <array>

namespace Corvella {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers are negative, so they cannot collide with the alphabet values 0 to 63.
constexpr std::int8_t Invalid = -1;
constexpr std::int8_t Padding = -2;

constexpr std::array<std::int8_t, 256> DecodeTable = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(Invalid);
    for (std::size_t i = 0; i < Alphabet.size(); ++i) {
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    }
    table[static_cast<unsigned char>('=')] = Padding;
    return table;
}();

constexpr bool IsBlank(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups, padding included: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.resize((bytes.size() + 2) / 3 * 4);
    std::size_t out = 0;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        const auto b2 = static_cast<unsigned char>(bytes[i + 2]);
        text[out++] = Alphabet[b0 >> 2];
        text[out++] = Alphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
        text[out++] = Alphabet[((b1 & 0x0F) << 2) | (b2 >> 6)];
        text[out++] = Alphabet[b2 & 0x3F];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        // A missing second byte counts as zero bits: the single byte "M" (0x4D) becomes "TQ==".
        const auto b1 = rest > 1 ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        text[out++] = Alphabet[b0 >> 2];
        text[out++] = Alphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
        text[out++] = rest > 1 ? Alphabet[(b1 & 0x0F) << 2] : '=';
        text[out++] = '=';
    }
    return text;
}

bool Base64::TryDecode(std::string_view text, std::string& bytes) {
    if (text.size() % 4 != 0) {
        return false;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::string decoded;
    // Sized exactly up front: "TWE=" has one padding character and yields 3 - 1 = 2 bytes.
    decoded.resize(MaxDecodedLength(text.size()) - padding);
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t quad = 0;
        const bool last = i + 4 == text.size();
        for (std::size_t k = 0; k < 4; ++k) {
            const std::int8_t value = DecodeTable[static_cast<unsigned char>(text[i + k])];
            if (value == Padding) {
                // Padding belongs only to the last one or two places of the text.
                if (!last || k < 4 - padding) {
                    return false;
                }
                // Padding still shifts in six zero bits, so the real bytes keep their places in
                // the 24-bit quad.
                quad <<= 6;
                continue;
            }
            if (value == Invalid) {
                return false;
            }
            quad = (quad << 6) | static_cast<std::uint32_t>(value);
        }
        const std::size_t produced = last ? 3 - padding : 3;
        for (std::size_t k = 0; k < produced; ++k) {
            decoded[out++] = static_cast<char>((quad >> (16 - 8 * k)) & 0xFF);
        }
    }
    // Assigned only after the whole text has passed, which is why a failure leaves the caller's
    // string alone.
    bytes = std::move(decoded);
    return true;
}

std::string Base64::Decode(std::string_view text) {
    std::string compact;
    std::string_view decodable = text;
    // The text is copied only if it holds a blank. The view may then point into compact, so
    // compact has to live until TryDecode returns.
    if (std::any_of(text.begin(), text.end(), IsBlank)) {
        compact.reserve(text.size());
        for (const char c : text) {
            if (!IsBlank(c)) {
                compact += c;
            }
        }
        decodable = compact;
    }
    std::string bytes;
    if (!TryDecode(decodable, bytes)) {
        throw FormatException("The input is not a valid Base-64 string as it contains a non-base 64 character, more "
                              "than two padding characters, or an illegal character among the padding characters.");
    }
    return bytes;
}

} // namespace Corvella
