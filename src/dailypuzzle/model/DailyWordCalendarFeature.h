#pragma once

// The daily word calendar: the daily puzzles as one page per month of week rows. It picks each month's page for
// the player's segments (a month keeps the page it started with), shares the row that spans the turn of two
// months between both pages, checks that the current month can be played (else the feature is off), fills every
// day with its two puzzles, grants the weekly and monthly rewards once, sells retries of past days' puzzles
// (a store purchase on the payment page type DailyWordCalendar, or a rewarded video) and records the calendar's
// tutorial and last page.
//
// Exactly once: a retry bought in the store carries the puzzle's id as text; Consume writes it into the player's
// "Features" store before it returns, inside the purchase manager's change, whose save holds the charge and the
// retry together. A grant and its claimed flag are one change of the player record, then the state-written hook
// runs (the game writes its save file there) before the grant's result is shown. Main thread only.

#include "dailypuzzle/IDailyWordCalendarFeature.h"
#include "dailypuzzle/model/DailyWordCalendarPeriods.h"
#include "dailypuzzle/model/DailyWordCalendarStates.h"
#include "dailypuzzle/model/DailyWordFeature.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/product/AbstractFeature.h"
#include "store/IPurchasingApi.h"

#include "framework/core/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct DailyWordCalendarServices {
    // The store; none: the context's, if it has one.
    std::shared_ptr<IPurchasingApi> Purchasing;
    // The retry's payment option once the payment pages have started: the first option of the page type
    // DailyWordCalendar for the player's segments; none: no retry can be bought.
    std::function<Task<std::shared_ptr<const PaymentPageOption>>(CancellationToken)> RetryOption;
    // The option's store price text (none: the option's own).
    std::function<std::string(const PaymentPageOption&)> PriceText;
};

class DailyWordCalendarFeature final : public AbstractFeatureOf<DailyWordCalendarConfig, DailyWordCalendarFeatureState>,
                                       public IDailyWordCalendarFeature,
                                       public IPurchaseConsumer {
public:
    static constexpr std::int32_t Segment = 593;
    static constexpr const char* FeatureTag = "DailyWordCalendar";
    static constexpr const char* ContentKey = "DailyWord";
    static constexpr const char* MonthlyBonusType = "dailyword_calendar_monthly_reward";
    static constexpr const char* WeeklyBonusType = "dailyword_calendar_weekly_reward";

    using Page = std::shared_ptr<DailyWordCalendarMonthPage>;

    DailyWordCalendarFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<DailyWordFeature> dailyWord,
                             DailyWordCalendarServices services = {});
    ~DailyWordCalendarFeature() override;

    // --- what the lobby reads
    // The base's test and a valid setup.
    bool IsInitializedAndEnabled() const override;
    std::shared_ptr<const Corvella::Funnel> SendIconClicked(std::int32_t isInfo) override;
    Event<>& Changed() override { return AbstractFeature::Changed(); }

    // --- pages
    // The active page of the date's month; else, for a date after today and less than 365 days ahead, a page
    // without reward (sharing the last row of the month before when both start the same day); else none.
    Page GetMonthPage(std::int64_t date);
    // The first active page with that id, or none.
    Page GetMonthPageById(std::int32_t id) const;
    // The active pages by month, earliest first.
    std::vector<Page> ActivePages() const;
    bool IsSetupValid() const noexcept { return setupValid_; }

    // --- rewards: grants a month's or a row's reward once (a claimed period is never granted again); false and
    // nothing changed when the inventory refuses it or no active period has its id.
    bool TryGiveReward(const std::shared_ptr<const Corvella::Funnel>& funnel,
                       const DailyWordCalendarRewardedPeriod& period, std::shared_ptr<SkuBundle>& reward);

    // --- retries
    bool HasPurchasedDailyWordTry(std::int32_t id) const;
    const std::vector<std::int32_t>& BoughtRetries() const noexcept { return bought_; }
    // Starts the store purchase of a retry of the puzzle (its id as the payload) and returns at once; the result
    // comes through Consume. An already bought retry only logs. ArgumentNullException "_ppOption" without an
    // option, "funnel" without a funnel.
    void BuyRetry(const DailyWordItem& item, const std::shared_ptr<const Corvella::Funnel>& funnel);
    // A retry paid in the store: the payload's puzzle id becomes a bought retry, written before it returns.
    bool Consume(const PurchaseResult& result) override;
    // A retry earned by a video (or the tutorial's free one): recorded and written, Changed not raised.
    void ReceivedDailyWordRetryForRV(const DailyWordItem& item);
    // The option's store price; "$0.00" without an option.
    std::string GetRetryPurchasePrice() const;
    bool HasRetryOption() const noexcept { return option_ != nullptr; }

    // --- the calendar's own records
    std::int32_t LastOpenPageId() const noexcept { return lastOpenPageId_; }
    void SetLastOpenedPageId(std::int32_t id);
    bool IsTutorialComplete() const noexcept { return tutorialComplete_; }
    void SetTutorialComplete();
    // The UTC date of the last guessed puzzle not yet animated; the earliest date when none.
    std::int64_t JustCompleteDailyWordDate() const noexcept { return justCompleteDate_; }
    void JustCompletedDailyWordAnimationShown();
    // Sends "icon_clicked" for a day of the calendar.
    void SendDateClicked(std::int64_t date, const std::shared_ptr<const Corvella::Funnel>& funnel);

    const std::shared_ptr<DailyWordFeature>& DailyWord() const noexcept { return dailyWord_; }
    std::int64_t NowSeconds() const;

    // Runs after every write of the state that the game must keep at once (a grant with its claimed flag, a
    // video's retry): the game writes its save file there.
    void SetStateWritten(std::function<void()> written) { stateWritten_ = std::move(written); }

    // The base's typed operations, open for tests and the fuzz target.
    Task<> InitializeWithConfigAsync(std::shared_ptr<DailyWordCalendarConfig> config,
                                     CancellationToken cancellation) override;
    Task<> FetchWithStateAsync(std::shared_ptr<DailyWordCalendarFeatureState> state,
                               CancellationToken cancellation) override;
    const DailyWordCalendarFeatureState* GetFeatureState(DailyWordCalendarFeatureState& state) override;

private:
    void SelfCheckupSetup(const std::string& reason);
    void OnDailyWordPlayFinished(const DailyWordItem& item);
    void UseDailyWordTry(std::int32_t id);
    void WriteState(bool toDisk);
    bool AddBought(std::int32_t id);
    bool IsInSegments(const std::vector<std::int32_t>& ids) const;

    std::shared_ptr<DailyWordFeature> dailyWord_;
    DailyWordCalendarServices services_;
    std::shared_ptr<const PaymentPageOption> option_;
    // Active pages by month (year * 12 + month - 1).
    std::map<std::int64_t, Page> active_;
    std::map<std::int32_t, Page> configured_;
    std::vector<std::int32_t> bought_;
    // The state last read, kept for a write while no page is active (an invalid setup): else that write would
    // drop the claimed periods, the started pages and the retries bought meanwhile.
    std::optional<DailyWordCalendarFeatureState> read_;
    std::int32_t lastOpenPageId_ = 0;
    bool tutorialComplete_ = false;
    bool setupValid_ = false;
    std::int64_t justCompleteDate_;
    EventSubscription played_;
    std::function<void()> stateWritten_;
};

} // namespace Corvella::Tillora
