#pragma once

// The one line format of the log files and the console:
//
//   [HH:mm:ss.ffff][I][Category] message: exception text
//
// The time is the entry's UTC time. Lengths (the cut) count UTF-16 units, as the files have always been
// measured; a cut never splits a character. The cut applies to the message and the exception text
// together and adds no marker.

#include "framework/logging/ILoggerFormatter.h"

#include <cstdint>

namespace Corvella::Logging {

class SimpleTextFormatter final : public ILoggerFormatter {
public:
    // 0 or less: no cut.
    SimpleTextFormatter& SetMaxMessageLength(std::int32_t value) {
        maxMessageLength_ = value;
        return *this;
    }
    SimpleTextFormatter& SetAppendLogLevel(bool value) {
        appendLogLevel_ = value;
        return *this;
    }
    SimpleTextFormatter& SetAppendTimestamp(bool value) {
        appendTimestamp_ = value;
        return *this;
    }
    SimpleTextFormatter& SetAppendProperties(bool value) {
        appendProperties_ = value;
        return *this;
    }
    std::int32_t MaxMessageLength() const noexcept { return maxMessageLength_; }

    void Format(const LoggerMessage& message, std::string& writer) const override;

    // Appends the longest prefix of `text` of at most `maxUnits` UTF-16 units; returns the units written.
    static std::int64_t AppendCut(std::string& out, std::string_view text, std::int64_t maxUnits);

private:
    std::int32_t maxMessageLength_ = 0;
    bool appendLogLevel_ = true;
    bool appendTimestamp_ = true;
    bool appendProperties_ = false;
};

} // namespace Corvella::Logging
