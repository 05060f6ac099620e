/*
 * Each Instance creates its object on the first call, even when threads race, and returns that
 * same one from then on.
 */
#include "framework/logging/NullLogger.h"

namespace Corvella::Logging {

std::shared_ptr<NullLogger> NullLogger::Instance() {
    static const auto instance = std::make_shared<NullLogger>();
    return instance;
}

std::shared_ptr<NullLoggerFactory> NullLoggerFactory::Instance() {
    static const auto instance = std::make_shared<NullLoggerFactory>();
    return instance;
}

} // namespace Corvella::Logging
