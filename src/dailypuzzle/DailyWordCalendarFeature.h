#pragma once

// The monthly calendar of the daily word puzzle as the lobby's button reads it. Changed is raised when its
// state may have changed. Main thread only.

#include "framework/app/INotifyChanged.h"
#include "framework/common/Funnel.h"
#include "framework/core/Event.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class DailyWordCalendarFeature : public INotifyChanged {
public:
    // The icon name of its icon-click analytics event ("icon_clicked").
    static constexpr const char* IconName = "dailyword_calendar";

    virtual ~DailyWordCalendarFeature() = default;

    virtual bool IsInitializedAndEnabled() const = 0;
    // Sends the icon-click analytics event and returns its funnel.
    virtual std::shared_ptr<const Funnel> SendIconClicked(std::int32_t index) = 0;
};

// The game's stand-in until the calendar is built: no calendar runs.
class NoDailyWordCalendarFeature final : public DailyWordCalendarFeature {
public:
    bool IsInitializedAndEnabled() const override { return false; }
    std::shared_ptr<const Funnel> SendIconClicked(std::int32_t) override { return nullptr; }
    Event<>& Changed() override { return changed_; }

private:
    Event<> changed_;
};

} // namespace Corvella::Tillora
