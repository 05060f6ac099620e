#pragma once

#include <exception>
#include <string_view>

namespace Corvella::Logging {

// Crash reporting: one text line into the crash log, or one non-fatal exception report. Any thread.
class ICrashlyticsApi {
public:
    virtual ~ICrashlyticsApi() = default;
    virtual void Log(std::string_view message) = 0;
    virtual void LogException(const std::exception_ptr& exception) = 0;
};

} // namespace Corvella::Logging
