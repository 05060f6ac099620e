#pragma once

#include "framework/logging/LoggerMessage.h"

#include <string>

namespace Corvella::Logging {

// Writes one entry as text, appending to the writer.
class ILoggerFormatter {
public:
    virtual ~ILoggerFormatter() = default;
    virtual void Format(const LoggerMessage& message, std::string& writer) const = 0;
};

} // namespace Corvella::Logging
