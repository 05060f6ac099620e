/*
 * Runs the monthly calendar of the daily word puzzle: which page stands for each month, which
 * rewards are claimed and which puzzles have a bought retry. Initialization builds every
 * configured page, then a fetch reads the saved state, chooses one page per month, joins the rows
 * that two months share, gives each day its puzzles and drops months that fail. Reward claims,
 * purchases and finished plays then change the active pages or the list of bought tries, and each
 * such change is written back as feature state. A month is looked up by one running number, and a
 * week's row may be the same object in two pages.
 */
#include "dailypuzzle/model/DailyWordCalendarFeature.h"

#include "dailypuzzle/model/DailyWordDates.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/config/IAppInfo.h"
#include "features/config/schema/StoreConfigs.h"
#include "features/segments/ISegmentQuery.h"
#include "player/record/IPlayerInventory.h"
#include "store/engine/PurchaseResult.h"
#include "store/pages/PaymentPageOption.h"

#include "features/segments/SegmentExtensions.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace Corvella::Tillora {

namespace {

FeatureAttribute CalendarAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = DailyWordCalendarFeature::FeatureTag;
    attribute.ContentKey = DailyWordCalendarFeature::ContentKey;
    attribute.Segment = DailyWordCalendarFeature::Segment;
    return attribute;
}

// The month of a date as one number (year * 12 + month - 1).
std::int64_t MonthKey(std::int64_t date) {
    const DailyWordDates::CivilDate civil = DailyWordDates::CivilOf(date);
    // Neighbouring months differ by one even across a year's end: December 2024 is 24299 and
    // January 2025 is 24300. The fetch relies on this when it looks up month - 1.
    return civil.year * 12 + static_cast<std::int64_t>(civil.month) - 1;
}

// The puzzle id a retry's payload names: its decimal text, nothing else.
std::optional<std::int32_t> ParseRetryPayload(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::int32_t id = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, id);
    // Both checks are needed: an id too large for 32 bits sets the error, while "12a" parses as 12
    // and is refused only because the end was not reached.
    if (error != std::errc() || at != end) {
        return std::nullopt;
    }
    return id;
}

// The store's answer to a retry purchase, awaited only to be observed: its result reaches the feature through
// Consume (also after a restart); a failure is logged, a cancellation (the player's) is not.
Task<> AwaitRetryPurchase(Task<PurchaseResult> purchase) {
    co_await purchase;
}

bool Holds(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

DailyWordCalendarFeature::DailyWordCalendarFeature(std::shared_ptr<FeatureContext> context,
                                                   std::shared_ptr<DailyWordFeature> dailyWord,
                                                   DailyWordCalendarServices services)
    : AbstractFeatureOf(std::move(context), CalendarAttribute(), 0, -1), dailyWord_(std::move(dailyWord)),
      services_(std::move(services)), justCompleteDate_(DailyWordDates::MinDate) {
    // A store handed in by the caller wins; the service lookup is only the fallback. The pointer
    // may still be null afterwards, so its users check it.
    if (!services_.Purchasing) {
        services_.Purchasing = ServiceProviderExtensions::GetService<IPurchasingApi>(*Context());
    }
    if (dailyWord_) {
        // The feature outlives none of its subscriptions: the destructor removes this one.
        played_ = dailyWord_->DailyWordPlayed().Subscribe(
            [this](const DailyWordItem& item) { OnDailyWordPlayFinished(item); });
    }
}

DailyWordCalendarFeature::~DailyWordCalendarFeature() {
    // The handler holds a bare this pointer, so it must be gone before the members it uses are
    // destroyed.
    played_.Dispose();
}

bool DailyWordCalendarFeature::IsInitializedAndEnabled() const {
    // A failed setup check keeps the calendar off even when the base feature is enabled.
    return AbstractFeatureOf::IsInitializedAndEnabled() && setupValid_;
}

std::int64_t DailyWordCalendarFeature::NowSeconds() const {
    return Context()->Clock() ? Context()->Clock()->UnixSecondsNow() : 0;
}

bool DailyWordCalendarFeature::IsInSegments(const std::vector<std::int32_t>& ids) const {
    // An empty list puts no condition on the player, so it passes even when no segments are
    // available. A list with ids needs all of them.
    if (ids.empty()) {
        return true;
    }
    const auto& segments = Context()->Segments();
    if (!segments) {
        return false;
    }
    return Segments::SegmentExtensions::ContainsAll(*segments->Query(), ids);
}

// --- initialization and fetch

Task<> DailyWordCalendarFeature::InitializeWithConfigAsync(std::shared_ptr<DailyWordCalendarConfig> config,
                                                           CancellationToken cancellation) {
    // Awaited by the base, which holds the feature; the coroutine holds it too.
    const auto self = std::static_pointer_cast<DailyWordCalendarFeature>(
        std::static_pointer_cast<AbstractFeature>(AbstractFeature::shared_from_this()));
    // The store gets a weak pointer, so being its consumer does not keep the feature alive. If the
    // page type already has a consumer, the error is logged and the initialization goes on.
    if (self->services_.Purchasing) {
        try {
            self->services_.Purchasing->SetConsumer(PaymentPageTypes::DailyWordCalendar,
                                                    std::weak_ptr<IPurchaseConsumer>(self));
        } catch (const InvalidOperationException&) {
            self->Logger()->LogError("[{0}] The calendar page's purchases have another consumer", self->Tag());
        }
    }
    // Pages of an earlier initialization must go first, or their ids would count as repeated
    // below.
    self->configured_.clear();
    if (self->dailyWord_) {
        // The puzzles must be ready before the fetch, which asks the daily word feature for those
        // of each day.
        co_await self->dailyWord_->InitializeAsync(cancellation);
    }
    if (config && config->items) {
        for (const DailyWordCalendarMonthDto& record : *config->items) {
            auto page = std::make_shared<DailyWordCalendarMonthPage>(record);
            // The insertion fails when the id is already there. Saved claims and started months
            // are kept by page id, so two pages with one id could not be told apart.
            if (!self->configured_.emplace(record.id, page).second) {
                throw InvalidDataException("DailyWordCalendar: the page id " + std::to_string(record.id) +
                                           " is repeated");
            }
        }
    }
    // Without a source for the option it stays null: the price text then falls back to "$0.00" and
    // a purchase attempt throws.
    self->option_.reset();
    if (self->services_.RetryOption) {
        self->option_ = co_await self->services_.RetryOption(cancellation);
    }
}

Task<> DailyWordCalendarFeature::FetchWithStateAsync(std::shared_ptr<DailyWordCalendarFeatureState> state,
                                                     CancellationToken) {
    // 1.
    setupValid_ = true;
    bought_.clear();
    std::vector<std::int32_t> started;
    read_.reset();
    if (state) {
        // The whole saved state is kept, because GetFeatureState carries over records of
        // configured pages that are not active.
        read_ = *state;
        // Read at once, so that a write after a failed check keeps them.
        lastOpenPageId_ = state->lp;
        tutorialComplete_ = state->ip;
        started = state->sc.value_or(std::vector<std::int32_t>{});
        for (const std::int32_t id : state->b.value_or(std::vector<std::int32_t>{})) {
            // Going through AddBought drops repeated ids, so that using a try later removes it
            // completely.
            AddBought(id);
        }
    }
    // 2. A first row before the month date is the previous month's, inserted by an earlier fetch.
    for (auto& [id, page] : configured_) {
        // The page objects live on from fetch to fetch. If the previous month is no longer active,
        // its leftover row would still cover the month date and make step 6 accept a page that
        // lacks its own first row.
        if (!page->Weeks().empty() && page->Weeks().front()->WeekStart() < page->MonthDate()) {
            page->RemoveFirstWeekOfMonth();
        }
    }
    // 3.
    active_.clear();
    std::set<std::int64_t> invalid;
    // 4. A month keeps the page it started with.
    std::set<std::int32_t> startedIds;
    for (const std::int32_t id : started) {
        const auto found = configured_.find(id);
        if (found != configured_.end()) {
            // If two saved ids belong to the same month, the first in the saved list takes it,
            // since emplace leaves an existing entry alone. Ids no longer configured are skipped.
            active_.emplace(MonthKey(found->second->MonthDate()), found->second);
            startedIds.insert(id);
        }
    }
    // 5.
    const auto& segments = Context()->Segments();
    const std::shared_ptr<const Segments::ISegmentQuery> query = segments ? segments->Query() : nullptr;
    for (const auto& [id, page] : configured_) {
        // Only pages for the player's segments can take a month here. Pages taken over in step 4
        // stay whatever the player's segments are now.
        if (!query || !query->Contains(page->Segment())) {
            continue;
        }
        const std::int64_t month = MonthKey(page->MonthDate());
        const auto current = active_.find(month);
        if (current == active_.end()) {
            active_.emplace(month, page);
            continue;
        }
        if (current->second == page) {
            continue;
        }
        const Segments::Segment* mine = query->Find(page->Segment());
        const Segments::Segment* theirs = query->Find(current->second->Segment());
        // Only a strictly higher priority can take the month: with 5 against 5 the page already
        // there stays. It also stays when either segment cannot be found, as there is nothing to
        // compare.
        if (mine == nullptr || theirs == nullptr || mine->Priority() <= theirs->Priority()) {
            continue;
        }
        // A started page is not replaced, because its claims and progress belong to its own rows;
        // the better page is only logged.
        if (startedIds.count(current->second->Id()) != 0) {
            Logger()->LogWarning("[{0}] Ignore higher priority campaign with id {1} because already have started "
                                 "campaign ({2}) for this month",
                                 Tag(), page->Id(), current->second->Id());
        } else {
            current->second = page;
        }
    }
    // 6. The row spanning the turn of two months is one object in both pages.
    for (auto& [month, page] : active_) {
        const auto before = active_.find(month - 1);
        if (before != active_.end()) {
            const auto& weeks = before->second->Weeks();
            // A previous month's last row that runs from 29 April to 5 May ends in May, so the May
            // page gets that same object in front. A claim or a day's puzzles set through one page
            // then show in the other. The comparison with the front row prevents inserting it
            // twice.
            if (!weeks.empty() && MonthKey(weeks.back()->WeekEnd()) == month &&
                (page->Weeks().empty() || page->Weeks().front() != weeks.back())) {
                page->InsertFirstWeekOfMonth(weeks.back());
            }
            continue;
        }
        const auto& weeks = page->Weeks();
        // With no active month before it, the page has to bring a first row that covers the month
        // date itself.
        if (weeks.empty() || page->MonthDate() < weeks.front()->WeekStart() ||
            page->MonthDate() > weeks.front()->WeekEnd()) {
            invalid.insert(month);
        }
    }
    // 7.
    for (const std::int64_t month : invalid) {
        active_.erase(month);
    }
    invalid.clear();
    // The check throws if the current month was dropped, and then the remaining steps, the save
    // included, do not run. Losing another month is accepted.
    SelfCheckupSetup("required week rewards isn't set");
    // 8. Every day up to today holds two puzzles for the player.
    const std::int64_t today = DailyWordDates::MidnightOf(NowSeconds());
    std::vector<std::shared_ptr<DailyWordItem>> items;
    for (auto& [month, page] : active_) {
        bool valid = true;
        for (const auto& row : page->Weeks()) {
            for (DailyWordCalendarDay& day : row->Days()) {
                if (dailyWord_) {
                    dailyWord_->GetDailyWordsByDate(day.DayDate(), items);
                } else {
                    items.clear();
                }
                // Walks from the back because erasing moves only the entries behind i, which have
                // been seen already. With two items i takes the values 1 and 0, then the loop ends
                // without the unsigned index being used below zero.
                for (std::size_t i = items.size(); i-- > 0;) {
                    const auto& item = items[i];
                    // One reason is enough to keep a puzzle: the player's segments match, it was
                    // guessed, or a retry was bought for it. So a puzzle already won or paid for
                    // does not vanish when the player's segments change.
                    if (!IsInSegments(item->Segments()) && !item->IsGuessed() &&
                        !HasPurchasedDailyWordTry(item->Id())) {
                        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                    }
                }
                // Days after today may still be short of puzzles and take what there is. Today and
                // earlier days must have the full number.
                if (items.size() >= DailyWordCalendarDay::DailyWordsPerDay || day.DayDate() > today) {
                    day.SetDailyWords(items, query.get(), bought_);
                } else {
                    // One short day drops the whole month. A short day in a row shared by two
                    // months drops both, as each page checks that row itself.
                    invalid.insert(month);
                    valid = false;
                    break;
                }
            }
            if (!valid) {
                break;
            }
        }
    }
    // 9.
    SelfCheckupSetup("doesn't have rewards for current month");
    for (const std::int64_t month : invalid) {
        active_.erase(month);
    }
    // Now the months with short days are gone, so this is where a gap in the current month stops
    // the fetch.
    SelfCheckupSetup("doesn't have enough dailywords for every day of current month");
    // 10. Unknown or repeated ids of the saved state change nothing.
    if (state) {
        const std::vector<std::int32_t> months = state->m.value_or(std::vector<std::int32_t>{});
        const std::vector<std::int32_t> rows = state->w.value_or(std::vector<std::int32_t>{});
        for (auto& [month, page] : active_) {
            // The flag is set to false as well as true, so the saved state replaces whatever claim
            // the page object still had from an earlier fetch. Without a saved state the flags
            // stay as they are.
            page->SetRewardClaimed(Holds(months, page->Id()));
            for (const auto& row : page->Weeks()) {
                row->SetRewardClaimed(Holds(rows, row->Id()));
            }
        }
        lastOpenPageId_ = state->lp;
        tutorialComplete_ = state->ip;
    }
    // 11.
    SaveFeatureState();
    RaiseChanged();
    co_return;
}

void DailyWordCalendarFeature::SelfCheckupSetup(const std::string& reason) {
    const DailyWordDates::CivilDate now = DailyWordDates::CivilOf(NowSeconds());
    // Asks for the first day of the current month. That day is never after today, so GetMonthPage
    // can only answer with an active page and not with one made up for the future.
    if (!GetMonthPage(DailyWordDates::FromCivil(now.year, now.month, 1))) {
        setupValid_ = false;
        throw InvalidDataException("Not valid feature setup. Reason: " + reason);
    }
}

const DailyWordCalendarFeatureState* DailyWordCalendarFeature::GetFeatureState(DailyWordCalendarFeatureState& state) {
    // Null means there is nothing to save: no active month, no state read and no bought try.
    // Otherwise the caller's object is overwritten and its address returned.
    if (active_.empty() && !read_ && bought_.empty()) {
        return nullptr;
    }
    state = DailyWordCalendarFeatureState{};
    std::vector<std::int32_t> months;
    std::vector<std::int32_t> rows;
    std::vector<std::int32_t> started;
    std::set<std::int32_t> activeRows;
    for (const auto& [month, page] : active_) {
        if (page->RewardClaimed()) {
            months.push_back(page->Id());
        }
        for (const auto& row : page->Weeks()) {
            activeRows.insert(row->Id());
            // A row shared by two months is met once in each page, so its id is checked before it
            // is added.
            if (row->RewardClaimed() && !Holds(rows, row->Id())) {
                rows.push_back(row->Id());
            }
        }
        started.push_back(page->Id());
    }
    // The records of configured pages not active now (a month dropped by a failed check) are kept as they were
    // read: a claimed period stays claimed, and a month keeps the page it started with. Unknown ids go.
    if (read_) {
        // Saved row ids are kept only if some configured page still has the row; those of the
        // active pages were decided above from their current flags.
        std::set<std::int32_t> configuredRows;
        for (const auto& [id, page] : configured_) {
            for (const auto& row : page->Weeks()) {
                configuredRows.insert(row->Id());
            }
        }
        for (const std::int32_t id : read_->m.value_or(std::vector<std::int32_t>{})) {
            if (configured_.count(id) != 0 && !GetMonthPageById(id) && !Holds(months, id)) {
                months.push_back(id);
            }
        }
        for (const std::int32_t id : read_->w.value_or(std::vector<std::int32_t>{})) {
            if (configuredRows.count(id) != 0 && activeRows.count(id) == 0 && !Holds(rows, id)) {
                rows.push_back(id);
            }
        }
        for (const std::int32_t id : read_->sc.value_or(std::vector<std::int32_t>{})) {
            const auto configured = configured_.find(id);
            // The month must also be free. If another page is active for it, keeping the old id
            // would leave two started pages for one month, and the next fetch would take whichever
            // came first.
            if (configured != configured_.end() && !GetMonthPageById(id) && !Holds(started, id) &&
                active_.count(MonthKey(configured->second->MonthDate())) == 0) {
                started.push_back(id);
            }
        }
    }
    state.m = std::move(months);
    state.w = std::move(rows);
    state.b = bought_;
    state.lp = lastOpenPageId_;
    state.ip = tutorialComplete_;
    state.sc = std::move(started);
    return &state;
}

// --- pages

DailyWordCalendarFeature::Page DailyWordCalendarFeature::GetMonthPage(std::int64_t date) {
    date = DailyWordDates::Clamp(date);
    if (const auto found = active_.find(MonthKey(date)); found != active_.end()) {
        return found->second;
    }
    const std::int64_t today = DailyWordDates::MidnightOf(NowSeconds());
    // Outside the active months, a page is made only for dates from tomorrow up to 364 days ahead.
    // Past dates and today give null.
    if (date <= today || date >= DailyWordDates::AddDays(today, 365)) {
        return nullptr;
    }
    auto page = std::make_shared<DailyWordCalendarMonthPage>(date);
    const std::int64_t first = page->Weeks().front()->WeekStart();
    // A first row that starts today or later, or not before the asked date, needs nothing from the
    // month before, so the page can stand alone.
    if (first >= today || first >= date) {
        return page;
    }
    // The first row began before today, so it must be the row the previous month already shows. If
    // today is 30 April and May's first row starts on 29 April, a request for 10 May asks for 10
    // April. The recursion ends because each step goes back a month and dates up to today are
    // answered from the active pages alone.
    const Page before = GetMonthPage(DailyWordDates::AddMonths(date, -1));
    if (!before) {
        return nullptr;
    }
    // Swaps the newly made row for the existing object, so that both months show the same days and
    // claim. Comparing the start dates makes sure it is the same week.
    if (!before->Weeks().empty() && before->Weeks().back()->WeekStart() == first) {
        page->RemoveFirstWeekOfMonth();
        page->InsertFirstWeekOfMonth(before->Weeks().back());
    }
    return page;
}

DailyWordCalendarFeature::Page DailyWordCalendarFeature::GetMonthPageById(std::int32_t id) const {
    // The active pages are keyed by month, so an id has to be searched for; null when no active
    // page has it.
    for (const auto& [month, page] : active_) {
        if (page->Id() == id) {
            return page;
        }
    }
    return nullptr;
}

std::vector<DailyWordCalendarFeature::Page> DailyWordCalendarFeature::ActivePages() const {
    std::vector<Page> pages;
    for (const auto& [month, page] : active_) {
        pages.push_back(page);
    }
    return pages;
}

// --- rewards

bool DailyWordCalendarFeature::TryGiveReward(const std::shared_ptr<const Corvella::Funnel>& funnel,
                                             const DailyWordCalendarRewardedPeriod& period,
                                             std::shared_ptr<SkuBundle>& reward) {
    // Callers should go by the returned flag: the reward is null when the period is claimed or not
    // found, but it is already filled when the inventory refuses it.
    reward.reset();
    const auto grant = [&](DailyWordCalendarRewardedPeriod& candidate, const char* bonusType) {
        // Claimed once: a claimed period whose progress fell and came back is not paid again.
        if (candidate.RewardClaimed()) {
            return false;
        }
        // A period without a reward is handled as an empty bundle and can still be claimed.
        auto filtered = std::make_shared<SkuBundle>(candidate.Reward() ? candidate.Reward()->Filtered() : SkuBundle());
        reward = filtered;
        if (!Player()->Inventory().Add(*filtered, SkuTransactionContext(bonusType, Tag(), funnel))) {
            return false;
        }
        // Marked only after the inventory took the items, so a refused reward can be claimed
        // later.
        candidate.SetRewardClaimed(true);
        if (dynamic_cast<const DailyWordCalendarWeekRow*>(&candidate) != nullptr) {
            // The saved state keeps a row's claim by its id: rows a faulty page repeats an id in share the claim
            // now as they will after a restart.
            for (auto& [month, page] : active_) {
                for (const auto& row : page->Weeks()) {
                    if (row->Id() == candidate.Id()) {
                        row->SetRewardClaimed(true);
                    }
                }
            }
        }
        // Asks for the save file too, so that the claim does not wait for some later write while
        // the items are already given.
        WriteState(true);
        RaiseChanged();
        return true;
    };
    // Only the type and id of the caller's period are used. The claim is made on the object in the
    // active pages, so a period that matches none of them pays nothing.
    if (dynamic_cast<const DailyWordCalendarMonthPage*>(&period) != nullptr) {
        for (auto& [month, page] : active_) {
            if (page->Id() == period.Id()) {
                if (page->RewardClaimed()) {
                    return false;
                }
                if (grant(*page, MonthlyBonusType)) {
                    return true;
                }
            }
        }
        return false;
    }
    if (dynamic_cast<const DailyWordCalendarWeekRow*>(&period) != nullptr) {
        for (auto& [month, page] : active_) {
            for (const auto& row : page->Weeks()) {
                if (row->Id() == period.Id()) {
                    if (row->RewardClaimed()) {
                        return false;
                    }
                    if (grant(*row, WeeklyBonusType)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// --- retries

bool DailyWordCalendarFeature::HasPurchasedDailyWordTry(std::int32_t id) const {
    return Holds(bought_, id);
}

bool DailyWordCalendarFeature::AddBought(std::int32_t id) {
    // The list holds each id once. UseDailyWordTry erases a single entry, so a repeated id would
    // leave a second try behind.
    if (Holds(bought_, id)) {
        return false;
    }
    bought_.push_back(id);
    return true;
}

void DailyWordCalendarFeature::BuyRetry(const DailyWordItem& item,
                                        const std::shared_ptr<const Corvella::Funnel>& funnel) {
    // Comes before the other checks, so a second request for the same puzzle ends quietly and
    // starts no new purchase.
    if (HasPurchasedDailyWordTry(item.Id())) {
        Logger()->LogInformation("[" + Tag() + "] BuyRetry called for already purchased retry. Do nothig");
        return;
    }
    if (!option_) {
        throw ArgumentNullException("_ppOption");
    }
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    if (!services_.Purchasing) {
        throw InvalidOperationException("DailyWordCalendar: no store");
    }
    // Not awaited: the result arrives through Consume (also after a restart, from the text payload).
    Forget(
        AwaitRetryPurchase(services_.Purchasing->PurchaseAsync(option_, funnel, std::any(std::to_string(item.Id())))),
        [logger = Logger(), tag = Tag()](std::exception_ptr error) {
            logger->LogWarning(error, "[{0}] The retry purchase failed", tag);
        });
}

bool DailyWordCalendarFeature::Consume(const PurchaseResult& result) {
    const std::optional<std::int32_t> id =
        ParseRetryPayload(static_cast<const Store::PurchaseResult&>(result).Payload());
    // Nothing is recorded without a valid id, and the false result tells the caller that the
    // purchase was not used.
    if (!id) {
        Logger()->LogError("[{0}] The purchase {1} names no puzzle: no retry given", Tag(), result.ToString());
        return false;
    }
    // The result for a puzzle already in the list changes nothing and still returns true, so the
    // same purchase delivered twice gives one try.
    AddBought(*id);
    // Into the player's "Features" store before the purchase manager's save, which writes it with the charge.
    SaveFeatureState();
    RaiseChanged();
    return true;
}

void DailyWordCalendarFeature::ReceivedDailyWordRetryForRV(const DailyWordItem& item) {
    AddBought(item.Id());
    // Unlike in Consume, no purchase save follows here, so the save file is asked for directly.
    WriteState(true);
}

void DailyWordCalendarFeature::OnDailyWordPlayFinished(const DailyWordItem& item) {
    if (item.IsGuessed()) {
        // The day comes from the puzzle's start time and not from the clock: a puzzle of the 3rd
        // finished on the 5th marks the 3rd.
        justCompleteDate_ = DailyWordDates::MidnightOf(item.StartTime());
        RaiseChanged();
    }
    // The try is used up whether the puzzle was guessed or lost.
    UseDailyWordTry(item.Id());
}

void DailyWordCalendarFeature::UseDailyWordTry(std::int32_t id) {
    const auto found = std::find(bought_.begin(), bought_.end(), id);
    // Most finished puzzles may have no bought try; returning here spares them a state write.
    if (found == bought_.end()) {
        return;
    }
    bought_.erase(found);
    // The daily word feature writes the save file right after this (its play's end).
    WriteState(false);
}

std::string DailyWordCalendarFeature::GetRetryPurchasePrice() const {
    if (!option_) {
        Logger()->LogError("[" + Tag() + "] Payment Page Option is null, can't get price");
        return "$0.00";
    }
    // A price formatter handed in by the caller comes before the option's own text, and "$0.00" is
    // used only when that text is missing.
    if (services_.PriceText) {
        return services_.PriceText(*option_);
    }
    return option_->PriceString().value_or("$0.00");
}

// --- the calendar's own records

void DailyWordCalendarFeature::SetLastOpenedPageId(std::int32_t id) {
    lastOpenPageId_ = id;
    // Only the feature state is updated; the save file is not asked for, as with the tutorial flag
    // below.
    WriteState(false);
}

void DailyWordCalendarFeature::SetTutorialComplete() {
    if (tutorialComplete_) {
        return;
    }
    tutorialComplete_ = true;
    WriteState(false);
}

void DailyWordCalendarFeature::JustCompletedDailyWordAnimationShown() {
    // MinDate stands for no day, the same value the constructor sets. The date is not part of the
    // saved state, so a restart also forgets it.
    justCompleteDate_ = DailyWordDates::MinDate;
}

std::shared_ptr<const Corvella::Funnel> DailyWordCalendarFeature::SendIconClicked(std::int32_t isInfo) {
    // Made before the analytics check, so the caller gets a funnel to pass on even when no event
    // can be sent.
    auto funnel = Corvella::Funnel::Create(std::string("dailyword"), std::string("icon_clicked"),
                                           std::string(isInfo != 0 ? "dailyword_calendar_info" : "dailyword_calendar"));
    if (const auto& analytics = Context()->Analytics()) {
        const std::shared_ptr<IAppInfo> appInfo = ServiceProviderExtensions::GetService<IAppInfo>(*Context());
        Analytics::AnalyticsEventBuilder event(*analytics, "icon_clicked");
        AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
        AnalyticsExtensions::AddFunnel(event, funnel.get());
        event.Send();
    }
    return funnel;
}

void DailyWordCalendarFeature::SendDateClicked(std::int64_t date,
                                               const std::shared_ptr<const Corvella::Funnel>& funnel) {
    const auto& analytics = Context()->Analytics();
    if (!analytics) {
        return;
    }
    const std::shared_ptr<IAppInfo> appInfo = ServiceProviderExtensions::GetService<IAppInfo>(*Context());
    Analytics::AnalyticsEventBuilder event(*analytics, "icon_clicked");
    AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    // The event name is the same as for the icon, so the source parameter tells a date click
    // apart. The date is in Unix seconds.
    event.AddParameter("source", std::string("dailyword_calendar_date"))
        .AddParameter("calendar_date", UtcTime(std::chrono::seconds(date)))
        .Send();
}

void DailyWordCalendarFeature::WriteState(bool toDisk) {
    // The feature state is saved before the callback runs, so that a file written by the callback
    // can already contain it. Without a callback, a request for disk does no more than a plain
    // save.
    SaveFeatureState();
    if (toDisk && stateWritten_) {
        stateWritten_();
    }
}

} // namespace Corvella::Tillora
