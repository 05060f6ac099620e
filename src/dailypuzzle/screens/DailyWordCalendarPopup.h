#pragma once

// The daily puzzle calendar popup ("dailyword_calendar", 101): one month of the calendar feature's pages on its
// view. It opens on the page last chosen from (LastOpenPageId), else the page it kept, else the current
// month's; pages through the months the feature offers; hands out the achieved, unclaimed weeks and month one
// after the other through the reward popup (the month at once, a week when its gift box has opened; a period
// already waiting is not queued twice); opens a day's tooltip on a tap (a locked day plays its lock); runs the
// first visit's tutorial (the info popup, then a pointer at the first day up to today without a guessed
// puzzle). A puzzle chosen in the tooltip or purchase popup leaves through the out-data (DailyWordToPlay).
// Main thread only.

#include "dailypuzzle/screens/DailyWordCalendarPopupView.h"
#include "dailypuzzle/screens/DailyWordCalendarScreenServices.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"

#include <memory>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Presentation {

class DailyWordCalendarPopupInData : public Popups::PopupData {
public:
    DailyWordCalendarPopupInData() = default;
    explicit DailyWordCalendarPopupInData(Popups::FunnelPtr funnel) : PopupData(std::move(funnel)) {}
};

class DailyWordCalendarPopupOutData : public Popups::IPopupData {
public:
    std::shared_ptr<DailyWordItem> DailyWordToPlay;
};

class DailyWordCalendarPopup final
    : public Popups::GenericPopup<DailyWordCalendarPopupInData, DailyWordCalendarPopupOutData> {
public:
    static constexpr const char* TriggerPlace = "DailyWordCalendar";
    using Period = std::shared_ptr<DailyWordCalendarRewardedPeriod>;

    DailyWordCalendarPopup() = default;
    DailyWordCalendarPopup(const DailyWordCalendarPopup& other) : GenericPopup(other), services_(other.services_) {}

    void SetServices(DailyWordCalendarScreenServices services) { services_ = std::move(services); }
    const DailyWordCalendarScreenServices& Services() const noexcept { return services_; }

    // Closes cancelled without out-data and clears the feature's last page.
    void OnHideButton() override;
    void OnHiding() override;

    // Hands the puzzle out to be played (a lost one's progress cleared first), remembers the page, completes the
    // tutorial and hides with the out-data.
    void PlaySelectedDailyWord(const std::shared_ptr<DailyWordItem>& puzzle);
    void UpdateRowsData();
    void UpdateDaysData(std::int32_t row);
    // Queues an achieved period for its reward popup, unless it already waits.
    void AddAvailableReword(const Period& period);
    void ShowNextRewardPopup();
    void OnInfoClick();
    void InfoPopupClosed();
    // (row, day) of the first day up to today without a guessed puzzle; (-1, -1) when none.
    std::pair<std::int32_t, std::int32_t> GetFirstIncompleteDayCoord() const;
    void OnDayClick(DailyWordCalendarDayContainer* day);
    void OnRowWinned(std::int32_t row);
    void OnScrollUpdateMonth();
    void GoToNeighbourPage(std::int32_t direction);
    // Makes the page the one shown and looks up its neighbours again (the page switch clip then redraws it).
    void ShowPage(DailyWordCalendarFeature::Page page);
    void OnScrollNextPage() { GoToNeighbourPage(1); }
    void OnScrollPreviusPage() { GoToNeighbourPage(-1); }

    DailyWordCalendarPopupView* View() const { return view_.Get(); }
    const DailyWordCalendarFeature::Page& CurrentPage() const noexcept { return currentPage_; }
    bool HaveNextMonth() const noexcept { return haveNextMonth_; }
    bool HavePreviosMonth() const noexcept { return havePreviosMonth_; }
    const std::vector<Period>& PendingRewards() const noexcept { return pendingRewards_; }
    const std::shared_ptr<DailyWordCalendarPopupOutData>& OutData() const noexcept { return outData_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnShowing(std::shared_ptr<DailyWordCalendarPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    Popups::FunnelPtr Funnel() const;
    Popups::PopupEventDataPtr EventDataFor(Popups::PopupID id) const;
    void RefreshNeighbours();
    void ShowHeader();
    std::int64_t Today() const;

    Engine::ObjectPtr<DailyWordCalendarPopupView> view_;
    DailyWordCalendarScreenServices services_;
    DailyWordCalendarFeature::Page currentPage_;
    bool haveNextMonth_ = false;
    bool havePreviosMonth_ = false;
    std::shared_ptr<DailyWordCalendarPopupOutData> outData_;
    std::vector<Period> pendingRewards_;
    std::vector<EventSubscription> subscriptions_;
};

} // namespace Corvella::Tillora::Presentation
