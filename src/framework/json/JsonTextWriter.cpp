/*
 * Appends JSON scalars and ready-made trees to the caller's string, in the same form the tree
 * writer gives. Strings are checked as UTF-8 while they are escaped, in a single pass. A string
 * that fails the check raises TreeWriteNeeded with part of its text already appended, so the
 * caller has to cut the output back, as TryAppendText does.
 */
#include "framework/json/JsonTextWriter.h"

#include <charconv>

namespace Corvella::Json::Detail {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence that starts at `at` (its first byte is 0x80 or above), or 0 when
// it is ill-formed: a stray or overlong lead, a surrogate, a code point above U+10FFFF or a cut sequence.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only encode ASCII in two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range is narrowed for two leads: E0 A0 80 is U+0800, the first code
        // point that needs three bytes, and ED 9F BF is U+D7FF, the last before the surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Likewise F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Must precede the reads below, which would otherwise run past the end of a cut sequence.
    if (text.size() - at < length) {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    std::size_t run = 0; // start of the bytes not yet copied
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            const std::size_t length = SequenceLength(text, i);
            if (length == 0) {
                throw TreeWriteNeeded{};
            }
            i += length;
            continue;
        }
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            ++i;
            continue;
        }
        // Flushes the plain bytes before the escape. For a"b this copies a, the escape follows,
        // run moves to 2, and the final append copies b.
        out.append(text.data() + run, i - run);
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
            break;
        }
        ++i;
        run = i;
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

void AppendJsonInteger(std::string& out, std::int64_t value) {
    char digits[24];
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    out.append(digits, std::to_chars(digits, digits + sizeof(digits), value).ptr);
}

void AppendJsonInteger(std::string& out, std::uint64_t value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof(digits), value).ptr);
}

void AppendJsonDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The tree writer's own shortest round-trip form ("1.0", "0.1", "1e+20", "-0.0").
    char digits[64];
    out.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof(digits), value));
}

void AppendJsonValue(std::string& out, const JsonValue& value) {
    try {
        // dump finishes before anything is appended, so a refusal leaves the output unchanged.
        out += value.dump();
    } catch (const nlohmann::json::exception&) {
        throw TreeWriteNeeded{};
    }
}

} // namespace Corvella::Json::Detail
