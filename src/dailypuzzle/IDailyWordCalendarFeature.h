#pragma once

// The monthly calendar of the daily word puzzle as the lobby's button reads it: whether it runs, and the
// icon-click report. Changed is raised when its state may have changed. Main thread only.

#include "framework/app/INotifyChanged.h"
#include "framework/common/Funnel.h"
#include "framework/core/Event.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class IDailyWordCalendarFeature : public INotifyChanged {
public:
    // The icon name of its icon-click analytics event ("icon_clicked").
    static constexpr const char* IconName = "dailyword_calendar";

    virtual ~IDailyWordCalendarFeature() = default;

    virtual bool IsInitializedAndEnabled() const = 0;
    // Sends the icon-click analytics event (of the info button when `isInfo` is not 0) and returns its funnel.
    virtual std::shared_ptr<const Funnel> SendIconClicked(std::int32_t isInfo) = 0;
};

} // namespace Corvella::Tillora
