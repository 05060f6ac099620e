#pragma once

// The calendar's reward popup ("dailyword_whiz_popup", 104): hands out one achieved week ("Wonderful!", the
// gift) or month ("Marvelous!", the chest) of the calendar. Its claim grants the period through the calendar
// feature (the grant and its claimed flag one change, in the save file before anything shows), then shows the
// game's reward popup over the calendar and, when that has gone, the calendar's next pending reward; a period
// that cannot be granted (already claimed) closes without the rest. Main thread only.

#include "dailypuzzle/model/DailyWordCalendarPeriods.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <utility>

namespace Corvella::Tillora::Presentation {

class DailyWordCalendarPopup;

class DailyWordWhizPopupInData : public Popups::IPopupData {
public:
    DailyWordWhizPopupInData() = default;
    DailyWordWhizPopupInData(std::shared_ptr<DailyWordCalendarRewardedPeriod> reward,
                             Engine::ObjectPtr<DailyWordCalendarPopup> calendarPopup, Popups::FunnelPtr funnel)
        : RewardData(std::move(reward)), CalendarPopup(std::move(calendarPopup)), Funnel(std::move(funnel)) {}

    std::shared_ptr<DailyWordCalendarRewardedPeriod> RewardData;
    Engine::ObjectPtr<DailyWordCalendarPopup> CalendarPopup;
    Popups::FunnelPtr Funnel;
};

class DailyWordWhizPopup final : public Popups::GenericPopup<DailyWordWhizPopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* MonthText = "Marvelous!";
    static constexpr const char* WeekText = "Wonderful!";

    DailyWordWhizPopup() = default;
    DailyWordWhizPopup(const DailyWordWhizPopup& other);

    // --- editor links
    Engine::ObjectPtr<Engine::UI::TextLabel> _giftText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _chestText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _commonText;
    Engine::ObjectPtr<Engine::GameObject> _weeklyText;
    Engine::ObjectPtr<Engine::GameObject> _monthlyText;
    Engine::ObjectPtr<Engine::GameObject> _gift;
    Engine::ObjectPtr<Engine::GameObject> _chest;
    Engine::ObjectPtr<Engine::UI::Button> _claimButton;

    void OnClaimClick();
    void OnHiding() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<DailyWordWhizPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void OpenView(bool month);
};

} // namespace Corvella::Tillora::Presentation
