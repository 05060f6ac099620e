#pragma once

// One analytics event as a logger receives it: its name, a random id made when it was created, the UTC time
// of its creation and a view of its parameters. The view borrows the sender's storage: it is valid only while
// the LogEvent call that receives the event runs. A receiver that keeps an event past that call keeps its
// copy, ToDto(), and rebuilds the event from it later with the same id and time.
//
//   void LogEvent(const AnalyticsEvent& eventData) override {
//       queue_.push_back(eventData.ToDto());              // kept: a copy
//   }
//   ...
//   inner.LogEvent(AnalyticsEvent(dto));                  // the same name, id, time and parameters
//
// New events take their time from the machine's UTC clock unless an application clock is installed
// (SetClock), and their id from Guid::NewGuid.

#include "analytics/AnalyticsEventParameter.h"

#include "framework/common/Guid.h"

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Corvella {
class IClock;
}

namespace Corvella::Analytics {

struct AnalyticsEventDto;

class AnalyticsEvent {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // A new id, UTC now. The name is borrowed like the parameters: a temporary text is refused.
    AnalyticsEvent(const std::string& name, std::span<const AnalyticsEventParameter> parameters);
    AnalyticsEvent(std::string&&, std::span<const AnalyticsEventParameter>) = delete;
    // The stored event: its name, id, time and parameters (borrowed from the copy).
    explicit AnalyticsEvent(const AnalyticsEventDto& dto);
    AnalyticsEvent(AnalyticsEventDto&&) = delete;

    const std::string& Name() const noexcept { return *name_; }
    const Guid& Xguid() const noexcept { return xguid_; }
    TimePoint Timestamp() const noexcept { return timestamp_; }
    std::span<const AnalyticsEventParameter> Parameters() const noexcept { return parameters_; }

    AnalyticsEventDto ToDto() const;
    // The name, one blank and the parameters as GetParametersAsString writes them: "level_up [level=3]".
    std::string ToString() const;

    // The clock new events read; none: the machine's UTC clock. An installed clock is kept for the rest of the
    // process (a sender on another thread may still be reading it). Any thread.
    static void SetClock(std::shared_ptr<const IClock> clock);

    // Events live on the stack of their sender only.
    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;

private:
    const std::string* name_;
    Guid xguid_;
    TimePoint timestamp_;
    std::span<const AnalyticsEventParameter> parameters_;
};

// The storable copy of an event: it owns its parameters.
struct AnalyticsEventDto {
    AnalyticsEventDto(std::string eventName, Guid xguid, AnalyticsEvent::TimePoint timestamp,
                      std::vector<AnalyticsEventParameter> parameters = {})
        : Name(std::move(eventName)), Xguid(xguid), Timestamp(timestamp), Parameters(std::move(parameters)) {}

    std::string Name;
    Guid Xguid;
    AnalyticsEvent::TimePoint Timestamp;
    std::vector<AnalyticsEventParameter> Parameters;
};

} // namespace Corvella::Analytics
