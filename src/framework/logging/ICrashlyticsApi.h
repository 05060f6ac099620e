#pragma once

#include <exception>
#include <string_view>

namespace Corvella::Logging {

// Crash reporting: one text line into the crash log, or one non-fatal exception report; and the user metadata
// (key and text) that every later report carries, a key set again taking the new text. Any thread.
class ICrashlyticsApi {
public:
    virtual ~ICrashlyticsApi() = default;
    virtual void Log(std::string_view message) = 0;
    virtual void LogException(const std::exception_ptr& exception) = 0;
    virtual void SetUserMetadata(std::string_view key, std::string_view value) = 0;
};

} // namespace Corvella::Logging
