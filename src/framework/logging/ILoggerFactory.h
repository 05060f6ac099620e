#pragma once

#include "framework/core/IDisposable.h"
#include "framework/logging/ILogger.h"

#include <exception>
#include <functional>
#include <memory>
#include <string_view>

namespace Corvella::Logging {

// Receives failures the pipeline cannot pass to a caller (failing targets, writer errors).
using LogExceptionHandler = std::function<void(const std::exception_ptr&)>;

// Hands out loggers by category name.
class ILoggerFactory : public IDisposable {
public:
    virtual std::shared_ptr<ILogger> CreateLogger(std::string_view category) = 0;
};

} // namespace Corvella::Logging
