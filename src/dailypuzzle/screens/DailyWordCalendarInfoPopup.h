#pragma once

// The calendar's info popup ("dailyword_calendar_info_pupup", 105): opened by the calendar's info button and on
// the first visit; when it hides, the calendar it names goes on with its first-time tutorial (the pointer at the
// first day up to today without a guessed puzzle, or the tutorial completed when there is none). Main thread
// only.

#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/engine/Object.h"

#include <utility>

namespace Corvella::Tillora::Presentation {

class DailyWordCalendarPopup;

class DailyWordCalendarInfoPopupInData : public Popups::PopupData {
public:
    DailyWordCalendarInfoPopupInData() = default;
    DailyWordCalendarInfoPopupInData(Engine::ObjectPtr<DailyWordCalendarPopup> calendarPopup, Popups::FunnelPtr funnel)
        : PopupData(std::move(funnel)), CalendarPopup(std::move(calendarPopup)) {}

    Engine::ObjectPtr<DailyWordCalendarPopup> CalendarPopup;
};

class DailyWordCalendarInfoPopup final
    : public Popups::GenericPopup<DailyWordCalendarInfoPopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* OpenState = "WCI_open";
    static constexpr const char* CloseState = "WCI_close";

    DailyWordCalendarInfoPopup() = default;
    DailyWordCalendarInfoPopup(const DailyWordCalendarInfoPopup& other) : GenericPopup(other) {}

    void OnHiding() override;
    const std::string& PlayingState() const noexcept { return state_; }

protected:
    void OnShowing(std::shared_ptr<DailyWordCalendarInfoPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    std::string state_;
};

} // namespace Corvella::Tillora::Presentation
