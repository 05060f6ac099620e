#pragma once

// The calendar's screens as layout components, for the popup manager's layout loader. The shipped templates are
// resources/layouts/dailyword_calendar.json, dailyword_calendar_tooltip.json, dailyword_calendar_purchase.json,
// dailyword_calendar_info_pupup.json and dailyword_calendar_whiz_popup.json.
//
// "DailyWordCalendarPopup" (besides the shared popup members) adds the popup and its view: the paths of the
// view's members named as in DailyWordCalendarPopupView.h, "_rowsParent" (the object whose children with a
// "DailyWordCalendarRow" are the rows, in order), the texts _goldStarSprite and _greenStarSprite, the number
// _pageSwitchSeconds. "DailyWordCalendarRow": "_daysParent" (whose children with a "DailyWordCalendarDay" are
// its days), _giftContainer, _giftContainerLabel, _giftContainerChecker, _closedGiftBox, _openedGiftBox.
// "DailyWordCalendarDay": _dayNumber, _star_one, _star_two, _dayLock, _dayShadow, the two sprite texts.
// "DailyWordCalendarSharedAnimator": LockToolTip, LockToolTipCenter, TutorialGroup, the number _clipSeconds.
// "DailyWordTooltipPopup", "DailyWordPurchasePopup", "DailyWordCalendarInfoPopup" and "DailyWordWhizPopup": the
// paths of their members as named in their headers (a tooltip's letters "_wordOneLetter0" to "_wordTwoLetter4").

#include "dailypuzzle/screens/DailyWordCalendarScreenServices.h"

#include "platform/ui/UILayoutLoader.h"

#include <functional>

namespace Corvella::Tillora::Presentation {

struct DailyWordCalendarLayouts {
    // `services` is asked once for every calendar popup built from a template.
    static void Register(Engine::UI::UILayoutLoader& loader, std::function<DailyWordCalendarScreenServices()> services);
};

} // namespace Corvella::Tillora::Presentation
