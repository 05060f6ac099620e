/*
 * Drives the month view from the calendar feature: OnShowing picks a page, RefreshNeighbours finds
 * out whether months lie on either side, and UpdateRowsData pushes header and rows into the view.
 * The view answers with events that Awake subscribes to; an arrow tap swaps currentPage_ at once,
 * while header and rows are redrawn later, as the view's page switch clip raises its steps.
 * Drawing a row also collects achieved rewards in pendingRewards_, which ShowNextRewardPopup
 * empties from the front, one period a call. Because currentPage_ and the neighbour flags feed the
 * drawing, they must be set before a redraw.
 */
#include "dailypuzzle/screens/DailyWordCalendarPopup.h"

#include "dailypuzzle/DailyWordCalendarMessages.h"
#include "dailypuzzle/model/DailyWordDates.h"
#include "dailypuzzle/screens/DailyWordCalendarInfoPopup.h"
#include "dailypuzzle/screens/DailyWordCalendarPrizeText.h"
#include "dailypuzzle/screens/DailyWordTooltipPopup.h"
#include "dailypuzzle/screens/DailyWordWhizPopup.h"

#include "ui/popups/PopupEventData.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/app/Messenger.h"
#include "platform/engine/Debug.h"

#include <algorithm>

namespace Corvella::Tillora::Presentation {

namespace Dates = DailyWordDates;

// outData_ is created before the view check, so PlaySelectedDailyWord has an object to fill even
// when the view component is absent. In that case no event is subscribed, and the other methods
// skip their view work through null checks.
void DailyWordCalendarPopup::Awake() {
    GenericPopup::Awake();
    view_.Reset(GetGameObject()->GetComponent<DailyWordCalendarPopupView>());
    outData_ = std::make_shared<DailyWordCalendarPopupOutData>();
    DailyWordCalendarPopupView* view = view_.Get();
    if (view == nullptr) {
        Engine::Debug::LogWarning("DailyWordCalendarView not assigned as component!", this);
        return;
    }
    view->SetLocalize(services_.Localize);
    Engine::ObjectPtr<DailyWordCalendarPopup> self(this);
    // Wraps a step so that the popup is looked up through the ObjectPtr at the moment the event
    // comes; when that gives null, the event is dropped. The steps capture nothing and get the
    // popup as first argument, followed by what the event carries, such as the row number for
    // RowWinned.
    const auto with = [self](auto step) {
        return [self, step](auto&&... args) {
            if (DailyWordCalendarPopup* popup = self.Get()) {
                step(*popup, args...);
            }
        };
    };
    subscriptions_.push_back(view->NextPage().Subscribe(with([](DailyWordCalendarPopup& p) { p.OnScrollNextPage(); })));
    subscriptions_.push_back(
        view->PreviusPage().Subscribe(with([](DailyWordCalendarPopup& p) { p.OnScrollPreviusPage(); })));
    subscriptions_.push_back(view->DayClick().Subscribe(
        with([](DailyWordCalendarPopup& p, DailyWordCalendarDayContainer* day) { p.OnDayClick(day); })));
    subscriptions_.push_back(
        view->RowWinned().Subscribe(with([](DailyWordCalendarPopup& p, std::int32_t row) { p.OnRowWinned(row); })));
    subscriptions_.push_back(view->InfoClick().Subscribe(with([](DailyWordCalendarPopup& p) { p.OnInfoClick(); })));
    subscriptions_.push_back(
        view->ScrollUpdateMonth().Subscribe(with([](DailyWordCalendarPopup& p) { p.OnScrollUpdateMonth(); })));
    subscriptions_.push_back(view->ScrollUpdateRow().Subscribe(
        with([](DailyWordCalendarPopup& p, std::int32_t row) { p.UpdateDaysData(row); })));
    if (Engine::UI::Button* close = view->_closeButton.Get()) {
        close->OnClick().AddListener([self] {
            if (DailyWordCalendarPopup* popup = self.Get()) {
                popup->OnHideButton();
            }
        });
    }
}

// Subscriptions go first, so no view event reaches the popup while the base class is torn down.
// RemoveAllListeners empties the close button completely, not just of the listener added in Awake.
void DailyWordCalendarPopup::OnDestroy() {
    subscriptions_.clear();
    if (DailyWordCalendarPopupView* view = view_.Get()) {
        if (Engine::UI::Button* close = view->_closeButton.Get()) {
            close->OnClick().RemoveAllListeners();
        }
    }
    GenericPopup::OnDestroy();
}

Popups::FunnelPtr DailyWordCalendarPopup::Funnel() const {
    return Data() ? Data()->Funnel : nullptr;
}

Popups::PopupEventDataPtr DailyWordCalendarPopup::EventDataFor(Popups::PopupID id) const {
    auto data = std::make_shared<Popups::PopupEventData>();
    data->Name = Popups::PopupIDs::ToString(id);
    data->IsInapp = false;
    data->TriggerPlace = TriggerPlace;
    return data;
}

// Midnight of the current day, the form in which cell dates are compared. Without a calendar the
// clock counts as 0.
std::int64_t DailyWordCalendarPopup::Today() const {
    return Dates::MidnightOf(services_.Calendar ? services_.Calendar->NowSeconds() : 0);
}

void DailyWordCalendarPopup::OnShowing(std::shared_ptr<DailyWordCalendarPopupInData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    const auto& calendar = services_.Calendar;
    if (calendar) {
        // OnHideButton stores 0 to mean that no page is to be reopened, while
        // PlaySelectedDailyWord stores the current page's id. An id whose page is not found leaves
        // currentPage_ as it was, so the next test can still fall back to today's month.
        if (calendar->LastOpenPageId() >= 1) {
            if (auto page = calendar->GetMonthPageById(calendar->LastOpenPageId())) {
                currentPage_ = std::move(page);
            }
        }
        if (!currentPage_) {
            currentPage_ = calendar->GetMonthPage(Today());
        }
    }
    // Neighbours come before the rows because ShowHeader, called from UpdateRowsData, turns the
    // flags into arrow states. The reward queue is emptied before the rows too, since drawing them
    // fills it again.
    RefreshNeighbours();
    pendingRewards_.clear();
    UpdateRowsData();
    if (DailyWordCalendarPopupView* view = view_.Get()) {
        view->OpenPopup();
    }
    if (calendar && !calendar->IsTutorialComplete()) {
        OnInfoClick();
    }
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
}

void DailyWordCalendarPopup::OnHiding() {
    if (DailyWordCalendarPopupView* view = view_.Get()) {
        view->ClosePopup();
    }
    GenericPopup::OnHiding();
}

// Hide gets a null out-data pointer, so the action that opened the calendar finds no puzzle to
// play. The stored id 0 fails the test in OnShowing, which then keeps currentPage_ if this object
// still has one.
void DailyWordCalendarPopup::OnHideButton() {
    Hide(true, std::shared_ptr<DailyWordCalendarPopupOutData>(), Popups::PopupCloseCompleted());
    if (services_.Calendar) {
        services_.Calendar->SetLastOpenedPageId(0);
    }
}

// Both flags drop to false first, so a missing page or calendar reads as having no neighbour. For
// a June page it asks for the May and July pages and keeps just whether they exist.
void DailyWordCalendarPopup::RefreshNeighbours() {
    haveNextMonth_ = false;
    havePreviosMonth_ = false;
    if (!currentPage_ || !services_.Calendar) {
        return;
    }
    havePreviosMonth_ = services_.Calendar->GetMonthPage(Dates::AddMonths(currentPage_->MonthDate(), -1)) != nullptr;
    haveNextMonth_ = services_.Calendar->GetMonthPage(Dates::AddMonths(currentPage_->MonthDate(), 1)) != nullptr;
}

// The lost puzzle is reset and saved before it is handed out, so the reset is stored by the time
// play begins. A null puzzle still completes the tutorial and hides the popup, but DailyWordToPlay
// is then null and no puzzle action follows.
void DailyWordCalendarPopup::PlaySelectedDailyWord(const std::shared_ptr<DailyWordItem>& puzzle) {
    const auto& calendar = services_.Calendar;
    if (puzzle && puzzle->IsLost() && calendar && calendar->DailyWord()) {
        puzzle->ClearState();
        calendar->DailyWord()->SaveDailyWordItemChanges(*puzzle);
    }
    outData_->DailyWordToPlay = puzzle;
    if (calendar) {
        calendar->SetLastOpenedPageId(currentPage_ ? currentPage_->Id() : 0);
        calendar->SetTutorialComplete();
    }
    Hide(true, outData_, Popups::PopupCloseCompleted());
}

// Passes the neighbour flags inverted, because the view asks whether this is the last or the first
// month. A month without a reward sends an empty prize text, which replaces the one of the month
// shown before.
void DailyWordCalendarPopup::ShowHeader() {
    DailyWordCalendarPopupView* view = view_.Get();
    if (view == nullptr || !currentPage_) {
        return;
    }
    const Dates::CivilDate month = Dates::CivilOf(currentPage_->MonthDate());
    view->UpdateMonthData(static_cast<std::int32_t>(month.year), static_cast<std::int32_t>(month.month),
                          static_cast<float>(Dates::DaysInMonth(month.year, month.month)),
                          static_cast<float>(currentPage_->GetProgress()), !haveNextMonth_, !havePreviosMonth_);
    view->SetPrizeText(currentPage_->Reward() ? DailyWordCalendarPrizeText(currentPage_->Reward()->Filtered())
                                              : std::string());
}

void DailyWordCalendarPopup::UpdateRowsData() {
    if (!currentPage_) {
        return;
    }
    ShowHeader();
    if (DailyWordCalendarPopupView* view = view_.Get()) {
        for (std::size_t i = 0; i < view->RowsLinked(); ++i) {
            UpdateDaysData(static_cast<std::int32_t>(i));
        }
    }
    // Counted after the rows: a week waiting for its gift box keeps the month behind it.
    const std::size_t before = pendingRewards_.size();
    if (!currentPage_->RewardClaimed() && currentPage_->RewardAchieved()) {
        AddAvailableReword(currentPage_);
    }
    // With no week waiting, before is 0 and an achieved month opens its popup at once. With one
    // week queued, before is 1, the month joins as second and nothing opens here; OnRowWinned
    // later shows the week.
    if (before == 0 && !pendingRewards_.empty()) {
        ShowNextRewardPopup();
    }
}

// Draws one week row and queues its reward if that is achieved and unclaimed. UpdateRowsData and
// the view's row steps both come through here, so it must bear repeated calls for the same row.
void DailyWordCalendarPopup::UpdateDaysData(std::int32_t rowIndex) {
    DailyWordCalendarPopupView* view = view_.Get();
    // The index is raised to 0 before the cast because a negative value would become a huge
    // size_t; the test below still rejects it.
    DailyWordCalendarRowContainer* row = view ? view->Row(static_cast<std::size_t>(std::max(rowIndex, 0))) : nullptr;
    if (row == nullptr || rowIndex < 0 || !currentPage_) {
        return;
    }
    const auto& weeks = currentPage_->Weeks();
    const bool shown = static_cast<std::size_t>(rowIndex) < weeks.size();
    // Rows past the month's last week are switched off, and on again for a longer month. With five
    // weeks, row 5 is hidden and rows 0 to 4 are drawn.
    row->GetGameObject()->SetActive(shown);
    if (!shown) {
        return;
    }
    const auto& week = weeks[static_cast<std::size_t>(rowIndex)];
    row->AssignRowFullness(week->RewardClaimed() ? DailyWordCalendarRowContainer::Claimed : week->GetProgress());
    if (!week->RewardClaimed() && week->RewardAchieved()) {
        AddAvailableReword(week);
    }
    const auto& calendar = services_.Calendar;
    const std::int64_t today = Today();
    const Dates::CivilDate pageMonth = Dates::CivilOf(currentPage_->MonthDate());
    for (std::size_t i = 0; i < row->DayCount() && i < static_cast<std::size_t>(DailyWordCalendarWeekRow::DaysPerWeek);
         ++i) {
        DailyWordCalendarDayContainer* cell = row->Day(i);
        if (cell == nullptr) {
            continue;
        }
        // Cells count from the week's start, so cell 3 is WeekStart plus three days. The equality
        // test with today needs both values to be midnights.
        const std::int64_t date = Dates::AddDays(week->WeekStart(), static_cast<std::int64_t>(i));
        const DailyWordCalendarDay& day = week->Days()[i];
        // Counts the green stars, a puzzle at most once: a purchased try is enough, otherwise it
        // must be active and neither lost nor guessed. With one such puzzle and one completed, the
        // cell gets 2 stars, the first flagged green and the second not.
        std::int32_t green = 0;
        for (const auto& puzzle : day.DailyWords()) {
            if ((calendar && calendar->HasPurchasedDailyWordTry(puzzle->Id())) ||
                (puzzle->IsActive() && !puzzle->IsLost() && !puzzle->IsGuessed())) {
                ++green;
            }
        }
        // The star animation is requested for the day just completed and held back while the
        // tutorial is unfinished.
        const bool starUpdate = calendar && Dates::MidnightOf(calendar->JustCompleteDailyWordDate()) == date &&
                                calendar->IsTutorialComplete();
        const Dates::CivilDate civil = Dates::CivilOf(date);
        // The first and last week can hold days of the neighbouring months, which the cell has to
        // draw differently.
        const bool currentMonth = civil.month == pageMonth.month && civil.year == pageMonth.year;
        cell->DrawCalendarDay(static_cast<std::int32_t>(civil.year), static_cast<std::int32_t>(civil.month),
                              currentMonth, date == today, date > today, std::to_string(civil.day), starUpdate,
                              green + day.GetCompleteDailyWordsCount(), green > 0, green > 1);
        // Reported after the cell has been drawn with the flag; an animation that was held back is
        // not reported.
        if (starUpdate) {
            calendar->JustCompletedDailyWordAnimationShown();
        }
    }
}

// Duplicates are told by pointer, not by date, so the same period object is refused while it
// waits. The order of insertion is the order in which the reward popups appear.
void DailyWordCalendarPopup::AddAvailableReword(const Period& period) {
    if (!period || std::find(pendingRewards_.begin(), pendingRewards_.end(), period) != pendingRewards_.end()) {
        return;
    }
    pendingRewards_.push_back(period);
}

// The local pointer keeps the period alive once its queue entry is erased. Erasing before Show
// means that a call made from within Show would find the following period. The entry is gone even
// when there is no popup manager.
void DailyWordCalendarPopup::ShowNextRewardPopup() {
    if (pendingRewards_.empty()) {
        return;
    }
    Period reward = pendingRewards_.front();
    // A month is announced here, just before its popup; a week is announced by OnRowWinned
    // instead.
    if (std::dynamic_pointer_cast<DailyWordCalendarMonthPage>(reward)) {
        if (const auto messenger = Messenger::Default()) {
            Messenger::Send(DailyWordMonthlyCompletedMessage());
        }
    }
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    pendingRewards_.erase(pendingRewards_.begin());
    if (manager != nullptr) {
        manager->Show(Popups::PopupID::dailyword_whiz_popup,
                      std::make_shared<DailyWordWhizPopupInData>(std::move(reward), Engine::ObjectPtr(this), Funnel()),
                      nullptr, nullptr, nullptr, nullptr, true, EventDataFor(Popups::PopupID::dailyword_whiz_popup));
    }
}

// The row number goes into the message alone; the popup takes the period at the front of the
// queue.
void DailyWordCalendarPopup::OnRowWinned(std::int32_t row) {
    if (Messenger::Default()) {
        Messenger::Send(DailyWordWeeklyRowCompletedMessage(row));
    }
    ShowNextRewardPopup();
}

void DailyWordCalendarPopup::OnInfoClick() {
    if (services_.Calendar) {
        (void)services_.Calendar->SendIconClicked(1);
    }
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        manager->Show(Popups::PopupID::dailyword_calendar_info_pupup,
                      std::make_shared<DailyWordCalendarInfoPopupInData>(Engine::ObjectPtr(this), Funnel()), nullptr,
                      nullptr, nullptr, nullptr, true, EventDataFor(Popups::PopupID::dailyword_calendar_info_pupup));
    }
}

// With no unsolved day up to today there is nothing to point at, so the tutorial counts as
// complete at once. Otherwise it stays unfinished while the pointer is shown.
void DailyWordCalendarPopup::InfoPopupClosed() {
    const auto& calendar = services_.Calendar;
    if (!calendar || calendar->IsTutorialComplete()) {
        return;
    }
    const auto [row, day] = GetFirstIncompleteDayCoord();
    if (row < 0) {
        calendar->SetTutorialComplete();
    } else if (DailyWordCalendarPopupView* view = view_.Get()) {
        view->AssignTutorialState(true, row, day);
    }
}

// Starts at the first week's first cell, so days of the previous month shown there count as well.
// If cells 0 and 1 of row 0 have a completed puzzle and cell 2 is today without one, the result is
// (0, 2).
std::pair<std::int32_t, std::int32_t> DailyWordCalendarPopup::GetFirstIncompleteDayCoord() const {
    if (!currentPage_) {
        return {-1, -1};
    }
    const std::int64_t today = Today();
    const auto& weeks = currentPage_->Weeks();
    for (std::size_t r = 0; r < weeks.size(); ++r) {
        for (std::size_t d = 0; d < weeks[r]->Days().size(); ++d) {
            // The break leaves this week alone. With weeks in date order, later ones are still
            // entered, but their first day already lies past today and ends them at once.
            if (Dates::AddDays(weeks[r]->WeekStart(), static_cast<std::int64_t>(d)) > today) {
                break;
            }
            if (weeks[r]->Days()[d].GetCompleteDailyWordsCount() == 0) {
                return {static_cast<std::int32_t>(r), static_cast<std::int32_t>(d)};
            }
        }
    }
    return {-1, -1};
}

void DailyWordCalendarPopup::OnDayClick(DailyWordCalendarDayContainer* day) {
    if (day == nullptr || !currentPage_) {
        return;
    }
    const auto [row, position] = day->RowDay();
    const auto& weeks = currentPage_->Weeks();
    // The coordinates are checked against the current page because it may have changed since the
    // cell was drawn: a cell of row 5 has no week on a page of five.
    if (row < 0 || static_cast<std::size_t>(row) >= weeks.size() || position < 0 ||
        position >= DailyWordCalendarWeekRow::DaysPerWeek) {
        return;
    }
    const auto& calendar = services_.Calendar;
    if (day->LockedState()) {
        day->LockedButtonAnim();
    } else {
        const auto& puzzles =
            weeks[static_cast<std::size_t>(row)]->Days()[static_cast<std::size_t>(position)].DailyWords();
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            manager->Show(
                Popups::PopupID::dailyword_calendar_tooltip,
                std::make_shared<DailyWordCalendarTooltipPopupInData>(puzzles, Engine::ObjectPtr(this), Funnel()),
                nullptr, nullptr, nullptr, nullptr, true, EventDataFor(Popups::PopupID::dailyword_calendar_tooltip));
        }
        // Opening a day ends the pointing but does not complete the tutorial; choosing a puzzle
        // does that, in PlaySelectedDailyWord.
        if (calendar && !calendar->IsTutorialComplete()) {
            if (DailyWordCalendarPopupView* view = view_.Get()) {
                view->AssignTutorialState(false, row, position);
            }
        }
    }
    // Sent for locked days too. The cell keeps its date as day, month, year while FromCivil takes
    // year, month, day, hence the reversed indices.
    if (calendar) {
        const auto date = day->Date();
        calendar->SendDateClicked(Dates::FromCivil(static_cast<std::int64_t>(date[2]), static_cast<unsigned>(date[1]),
                                                   static_cast<unsigned>(date[0])),
                                  Funnel());
    }
}

// ShowPage has swapped the page by the time a page switch raises this, so the header shows the new
// month while rows whose step is still to come show the old one.
void DailyWordCalendarPopup::OnScrollUpdateMonth() {
    Engine::Debug::Log("[WC] OnScrollUpdateMonth");
    ShowHeader();
}

// Direction is an offset in months from the page on show. When the calendar has no page there, the
// current one stays and the running clip simply redraws it.
void DailyWordCalendarPopup::GoToNeighbourPage(std::int32_t direction) {
    if (!currentPage_ || !services_.Calendar) {
        return;
    }
    auto page = services_.Calendar->GetMonthPage(Dates::AddMonths(currentPage_->MonthDate(), direction));
    if (page) {
        ShowPage(std::move(page));
    }
}

// The neighbours must be looked up after the swap, since they are worked out from currentPage_. A
// null page leaves both flags false.
void DailyWordCalendarPopup::ShowPage(DailyWordCalendarFeature::Page page) {
    currentPage_ = std::move(page);
    RefreshNeighbours();
}

} // namespace Corvella::Tillora::Presentation
