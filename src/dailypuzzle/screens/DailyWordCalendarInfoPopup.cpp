/*
 * Keeps the name of the popup's current clip and, on hiding, tells the calendar that opened it.
 */
#include "dailypuzzle/screens/DailyWordCalendarInfoPopup.h"

#include "dailypuzzle/screens/DailyWordCalendarPopup.h"

namespace Corvella::Tillora::Presentation {

void DailyWordCalendarInfoPopup::OnShowing(std::shared_ptr<DailyWordCalendarInfoPopupInData> inData,
                                           std::shared_ptr<ICompletionAware> completionAware) {
    state_ = OpenState;
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
}

void DailyWordCalendarInfoPopup::OnHiding() {
    state_ = CloseState;
    // Runs before the base class hides the popup, while the data is still in use. Without data or
    // a live calendar, nobody is told.
    if (Data()) {
        if (DailyWordCalendarPopup* calendar = Data()->CalendarPopup.Get()) {
            calendar->InfoPopupClosed();
        }
    }
    GenericPopup::OnHiding();
}

} // namespace Corvella::Tillora::Presentation
