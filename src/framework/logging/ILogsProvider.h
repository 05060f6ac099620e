#pragma once

#include <istream>
#include <memory>

namespace Corvella::Logging {

// Readable copies of the log files. The caller owns each stream; destroying it removes any temporary copy.
class ILogsProvider {
public:
    virtual ~ILogsProvider() = default;
    virtual std::unique_ptr<std::istream> GetCurrentLogForRead() = 0;
    virtual std::unique_ptr<std::istream> GetPreviousLogForRead() = 0;
};

} // namespace Corvella::Logging
