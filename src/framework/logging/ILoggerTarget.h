#pragma once

// Where a factory's entries go (a file, the engine console, crash reporting, a test recorder).

#include "framework/core/IDisposable.h"
#include "framework/logging/LogLevel.h"
#include "framework/logging/LoggerMessage.h"

namespace Corvella::Logging {

class ILoggerTarget : public IDisposable {
public:
    // Whether the target would write an entry of this level.
    virtual bool IsEnabled(LogLevel level) const = 0;
    // Receives the entry with one reference that the target owns: it calls message.Release() exactly once on
    // every path (written, dropped, failed, or later on a background writer). May be called from any thread.
    virtual void Log(LoggerMessage& message) = 0;
};

} // namespace Corvella::Logging
