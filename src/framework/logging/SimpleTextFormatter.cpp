/*
 * Writes one log entry as text: optional time and level, category, message, exception text and, if
 * wanted, properties on lines of their own. With a maximum length, message and exception draw on
 * one budget, which AppendCut spends and reports back; the prefix and the properties are not
 * counted. NextCharacter gives AppendCut whole characters to step over, so the cut falls between
 * them.
 */
#include "framework/logging/SimpleTextFormatter.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/InvariantFormat.h"

#include <chrono>

namespace Corvella::Logging {

namespace {

// Bytes and UTF-16 units of the UTF-8 sequence starting at text[i]; a stray byte counts as one unit.
void NextCharacter(std::string_view text, std::size_t i, std::size_t& bytes, std::int64_t& units) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 to 0xC1 cannot lead a valid sequence and keep this length.
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
    }
    // A sequence broken off by the end of the text falls back to one byte, which also keeps the
    // next loop inside the text.
    if (i + length > text.size()) {
        length = 1;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            length = 1;
            break;
        }
    }
    bytes = length;
    // Four-byte sequences lie above U+FFFF and need a surrogate pair in UTF-16.
    units = length == 4 ? 2 : 1;
}

} // namespace

std::int64_t SimpleTextFormatter::AppendCut(std::string& out, std::string_view text, std::int64_t maxUnits) {
    std::int64_t written = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t bytes = 0;
        std::int64_t units = 0;
        NextCharacter(text, i, bytes, units);
        // A pair is not halved: with one unit left, a four-byte character ends the prefix.
        if (written + units > maxUnits) {
            break;
        }
        written += units;
        i += bytes;
    }
    out.append(text.substr(0, i));
    return written;
}

void SimpleTextFormatter::Format(const LoggerMessage& message, std::string& writer) const {
    if (appendTimestamp_) {
        const auto ticks = std::chrono::floor<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                               message.Timestamp().time_since_epoch())
                               .count();
        writer += '[';
        InvariantFormat::AppendTimeOfDay(writer, ticks);
        writer += ']';
    }
    if (appendLogLevel_) {
        writer += LogLevelTag(message.Level());
    }
    if (!message.Category().empty()) {
        writer += '[';
        writer += message.Category();
        writer += ']';
    }
    writer += ' ';

    const std::string& text = message.Message();
    const bool hasException = static_cast<bool>(message.Exception());
    if (maxMessageLength_ < 1) {
        writer += text;
        if (hasException) {
            if (!text.empty()) {
                writer += ": ";
            }
            writer += ExceptionToString(message.Exception());
        }
    } else {
        std::int64_t remaining = maxMessageLength_;
        remaining -= AppendCut(writer, text, remaining);
        if (hasException) {
            bool write = true;
            // Three units are the separator and at least one of the exception text: with a maximum
            // of 10 and a message of 6, 4 remain, ": " takes 2 and the exception text gets 2.
            if (remaining >= 3 && !text.empty()) {
                writer += ": ";
                remaining -= 2;
            } else if (remaining < 1) {
                write = false;
            }
            if (write) {
                AppendCut(writer, ExceptionToString(message.Exception()), remaining);
            }
        }
    }

    if (appendProperties_) {
        for (const auto& [name, value] : message.PropertiesMap()) {
            writer += "\n\t";
            writer += name;
            writer += '=';
            AppendFormatted(writer, value);
        }
    }
    writer += '\n';
}

} // namespace Corvella::Logging
