// The timed rewards' states saved in the player's feature states: any text restores the feature without an error
// escaping. "HourlyBonus": a campaign whose next collect time is at most one period ahead of the clock, and what the
// feature saves restores the same next collect time again. "PiggyBank" (also in an older save's form): a current
// piggy whose coins are within [start coins, capacity], a saved state that restores the same piggy, and a break
// that pays its coins once. The same text as the "hourly_bonus" record (a countdown within its period, paid once) and
// as the "piggy_bank" record (coins within the capacity, a break that pays and counts once). The day calendars'
// "SevenDaysBonus", "WeeklyRewards" and "DormantCalendar" (a day index never negative, a collection paid once, the
// state the feature saves restoring the same calendar) and their "daily_bonus", "monthly_rewards" and
// "dormant_calendar" records (whatever campaign they select pays a day once).
// "StampCard": a restored card holds only stamp SKUs, saves and restores the same stamps, and a full card pays once;
// the same text as the "stampCard" record (whatever card it chooses takes stamps and pays once). "WeeklyBonus": the
// saved letters of the running campaign restore as saved (ids received once each), and its reward is paid at most
// once, never after a saved claim; its "weeklyBonus" record: a level reward's letter is one still to collect, and a
// completed campaign pays once. "DesignPoints" and its "designPoints" record: the points within the bar, the saved
// points and paid milestones restoring as saved, and every milestone reached paid once.

#include "FuzzSupport.h"

#include "tests/features/framework/FrameworkTestSupport.h"
#include "tests/features/framework/product/ProductFeatureTestSupport.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuTestCatalog.h"
#include "player/skus/SkusExtensions.h"
#include "rewards/features/DailyBonusFeature.h"
#include "rewards/features/DormantCalendarFeature.h"
#include "rewards/features/HourlyBonusFeature.h"
#include "rewards/features/LiveDesignPointsFeature.h"
#include "rewards/features/MonthlyRewardsFeature.h"
#include "rewards/features/PiggyBankFeature.h"
#include "rewards/features/StampCardFeature.h"
#include "rewards/features/WeeklyBonusFeature.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <algorithm>
#include <limits>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// The record and the saved text must be in the fixture before this call, since initialization is
// pumped to its end here. It does not drop the fixture's context: a caller that wants a restart
// resets the context first, unlike with StartPiggyBank.
std::shared_ptr<HourlyBonusFeature> StartHourlyBonus(Features::Testing::FrameworkFixture& fixture) {
    Features::FeatureOptions options;
    options.AnalyticsTag = "hourly_bonus";
    auto feature = Features::AbstractFeature::Create<HourlyBonusFeature>(fixture.Context(), options);
    fixture.Pump(feature->InitializeAsync({}));
    return feature;
}

// Runs the saved text against one known campaign, notes what came out of it, restarts on the state
// the feature wrote and expects the same. The collection is tried on the restarted feature, so it
// also proves that the restored campaign works.
void HourlyBonus(const std::string& text) {
    Features::Testing::FrameworkFixture fixture;
    HourlyBonusConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    HourlyBonusCampaignDto campaign;
    campaign.id = 1;
    campaign.sg = Segments::LogicGate::And;
    campaign.d = 900;
    // A flat list in which a SKU is followed by its amount: 50 coins, the figure the payment check
    // below relies on.
    campaign.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), 50};
    config.c->push_back(campaign);
    fixture.records->Set("hourly_bonus", config);
    fixture.player->Features().SetValue("HourlyBonus", text);

    auto feature = StartHourlyBonus(fixture);
    std::shared_ptr<HourlyBonusCampaign> running;
    Fuzz::Check(feature->TryGetCampaign(running) && running, "no campaign");
    Fuzz::Check(running->NextCollectTime().has_value(), "no next collect time");
    const UtcTime now = fixture.clock->UtcNow();
    // The text may hold any time at all, even one far in the future; after the restore it must be
    // pulled in to one period from the clock, or the player could wait without end.
    Fuzz::Check(*running->NextCollectTime() <= now + running->GetPeriod(), "a next collect time beyond one period");
    Fuzz::Check(running->CountdownTimer() <= running->GetPeriod(), "a countdown longer than the period");
    // Both values are copied before the update and the restart, so they remain the yardstick
    // whatever the campaign does later.
    const std::optional<UtcTime> next = running->NextCollectTime();
    const bool ready = running->CanCollectReward();
    feature->Update();

    std::string saved;
    // An empty input also has to end in a non-empty state here, so the feature must have written
    // one of its own.
    Fuzz::Check(fixture.player->Features().TryGetValue("HourlyBonus", saved) && !saved.empty(), "nothing saved");
    // Dropping the context makes the second start use a new one, while the player, with the saved
    // state, stays in the fixture. That is what stands for a restart.
    fixture.context.reset();
    auto again = StartHourlyBonus(fixture);
    std::shared_ptr<HourlyBonusCampaign> restored;
    Fuzz::Check(again->TryGetCampaign(restored) && restored, "no campaign after the restart");
    // Compared in whole seconds, so a fraction lost in saving is no difference: 12:00:05.7 and
    // 12:00:05.0 both floor to 12:00:05.
    Fuzz::Check(restored->NextCollectTime().has_value() &&
                    std::chrono::floor<std::chrono::seconds>(*restored->NextCollectTime()) ==
                        std::chrono::floor<std::chrono::seconds>(*next),
                "the saved next collect time did not restore");
    // The test does not move the clock between the two readings, so a bonus that was ready must
    // still be ready and one that was not must still wait.
    Fuzz::Check(restored->CanCollectReward() == ready, "ready changed across the restart");

    // Whether the bonus is ready depends on the text. A waiting one has nothing to pay, so the
    // payment is checked just for a ready one.
    if (ready) {
        const std::int64_t coins = fixture.player->Inventory().GetAmount(SkuId::Coins);
        std::shared_ptr<const SkuBundle> reward;
        Fuzz::Check(restored->TryCollectReward(nullptr, reward), "a ready bonus could not be collected");
        Fuzz::Check(fixture.player->Inventory().GetAmount(SkuId::Coins) == coins + 50, "not 50 coins paid");
        Fuzz::Check(!restored->TryCollectReward(nullptr, reward), "collected twice");
    }
}

// Each call is a restart: it drops the context and builds a new feature over the same player and
// records. State that should survive must therefore be written before calling it again.
std::shared_ptr<PiggyBankFeature> StartPiggyBank(Features::Testing::FrameworkFixture& fixture) {
    PiggyBankOptions options;
    // Both names are set to the key under which PiggyBankSaved stores its text; with another key
    // the feature would start without that text.
    options.Tag = options.SerializationKey = "PiggyBank";
    options.PaymentPageId = 12;
    options.CoinsSku = static_cast<std::int32_t>(SkuId::Coins);
    options.PiggySku = static_cast<std::int32_t>(SkuId::Piggy);
    fixture.context.reset();
    auto feature = Features::AbstractFeature::Create<PiggyBankFeature>(fixture.Context(), options);
    fixture.Pump(feature->InitializeAsync({}));
    return feature;
}

// Restores a piggy from the text, saves, restarts, compares, then breaks the restored piggy.
// Breaking last keeps the comparison free of its effects.
void PiggyBankSaved(const std::string& text) {
    Features::Testing::FrameworkFixture fixture;
    PiggyBankConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    PiggyBankCampaignDto campaign;
    campaign.id = 1;
    campaign.sg = Segments::LogicGate::And;
    campaign.p.emplace();
    // Two different piggies give the text more than one to make current. The checks below
    // therefore ask the current piggy for its own start coins and capacity and do not assume
    // either set of numbers.
    for (const auto& [cap, sc] : {std::pair{500, 0}, std::pair{2000, 100}}) {
        PiggyBankDto piggy;
        piggy.cap = cap;
        piggy.cl = 100;
        piggy.sc = sc;
        campaign.p->push_back(piggy);
    }
    config.c->push_back(campaign);
    fixture.records->Set("piggy_bank", config);
    fixture.player->Features().SetValue("PiggyBank", text);

    auto feature = StartPiggyBank(fixture);
    std::shared_ptr<PiggyBank> piggy;
    Fuzz::Check(feature->TryGetPiggy(piggy) && piggy, "no piggy");
    Fuzz::Check(feature->NumberOfPurchases() >= 0, "a negative number of breaks");
    // Saved coins outside the range must have been brought into it by now. A piggy with start
    // coins 100 and capacity 2000 may hold 100 or 2000, but not 99 or 2001.
    Fuzz::Check(piggy->Capacity() >= 1 && piggy->Coins() >= piggy->StartCoins() && piggy->Coins() <= piggy->Capacity(),
                "coins outside [start coins, capacity]");
    // Plain copies, taken before the second start, so the comparison does not depend on the first
    // feature.
    const std::int32_t coins = piggy->Coins();
    const std::int32_t capacity = piggy->Capacity();
    const std::int32_t breaks = feature->NumberOfPurchases();
    // Writes at once; the restart that follows reads this state and no longer the input text.
    feature->WriteStateNow();

    auto again = StartPiggyBank(fixture);
    std::shared_ptr<PiggyBank> restored;
    Fuzz::Check(again->TryGetPiggy(restored) && restored, "no piggy after the restart");
    Fuzz::Check(again->NumberOfPurchases() == breaks, "the number of breaks did not restore");
    Fuzz::Check(restored->Coins() == coins && restored->Capacity() == capacity, "the balance did not restore");

    // With a piggy SKU in the inventory the break needs no payment. It is added before the coins
    // are counted, so the difference measured is the break's alone.
    fixture.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Piggy), 1),
                                    SkuTransactionContext("Fuzz", "Fuzz", nullptr));
    const std::int64_t held = fixture.player->Inventory().GetAmount(SkuId::Coins);
    fixture.Pump(restored->PurchaseAsync(nullptr));
    Fuzz::Check(fixture.player->Inventory().GetAmount(SkuId::Coins) == held + coins, "the break did not pay its coins");
    // The count stops at the top of its range: 4 breaks become 5, but 2147483647 stays as it is.
    // Adding 1 there would overflow a signed integer in the check itself.
    Fuzz::Check(again->NumberOfPurchases() == breaks + (breaks < std::numeric_limits<std::int32_t>::max() ? 1 : 0),
                "the break was not counted once");
}

// The text as the "hourly_bonus" record: a campaign it selects counts down at most one period and pays once when
// ready.
void HourlyBonusRecord(const std::string& text) {
    // Text that does not read as the record is a normal outcome when it is refused with a
    // framework exception; another exception type escapes and fails the run.
    HourlyBonusConfig config;
    try {
        config = Json::FieldBased::FromJson<HourlyBonusConfig>(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return;
    }
    Features::Testing::FrameworkFixture fixture;
    fixture.records->Set("hourly_bonus", config);
    auto feature = StartHourlyBonus(fixture);
    std::shared_ptr<HourlyBonusCampaign> running;
    // Unlike in HourlyBonus the record is arbitrary, so having no campaign is a valid result and
    // ends the check.
    if (!feature->TryGetCampaign(running) || !running) {
        return;
    }
    Fuzz::Check(running->CountdownTimer() <= running->GetPeriod(), "a countdown longer than the period");
    // The countdown was just found to be at most one period, so moving the clock by a full period
    // runs it out. The update then lets the feature see the new time.
    fixture.clock->Advance(running->GetPeriod());
    feature->Update();
    std::shared_ptr<const SkuBundle> reward;
    // A refusal is accepted, as the configured campaign may have ended or may have nothing to pay.
    // What must not happen is a second success at the same moment.
    if (running->TryCollectReward(nullptr, reward)) {
        Fuzz::Check(!running->TryCollectReward(nullptr, reward), "collected twice");
    }
}

// The text as the "piggy_bank" record: the piggies it lists take coins up to their capacity (never more than the
// larger of capacity and start coins), a free break pays the current piggy's coins and counts once.
void PiggyBankRecord(const std::string& text) {
    PiggyBankConfig config;
    try {
        config = Json::FieldBased::FromJson<PiggyBankConfig>(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return;
    }
    // The fixture is made after the text has been read, so refused inputs skip the cost of
    // building it.
    Features::Testing::FrameworkFixture fixture;
    fixture.records->Set("piggy_bank", config);
    auto feature = StartPiggyBank(fixture);
    std::shared_ptr<PiggyBank> piggy;
    if (!feature->TryGetPiggy(piggy)) {
        return;
    }
    // Three levels in a row test both the growth and the stop at the bound. The bound is the
    // larger value because a record may start a piggy above its capacity: capacity 100 with 150
    // start coins must stay at or below 150.
    for (int level = 0; level < 3; ++level) {
        const std::int32_t before = piggy->Coins();
        piggy->AddCoins(piggy->CoinsPerLevel(), nullptr);
        Fuzz::Check(piggy->Coins() >= before, "a level took coins away");
        Fuzz::Check(piggy->Coins() <= std::max(piggy->Capacity(), piggy->StartCoins()), "coins above the capacity");
    }
    fixture.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Piggy), 1),
                                    SkuTransactionContext("Fuzz", "Fuzz", nullptr));
    // Counted after the piggy SKU is added and before the break, like the piggy's own coins, which
    // the break may change.
    const std::int64_t held = fixture.player->Inventory().GetAmount(SkuId::Coins);
    const std::int32_t coins = piggy->Coins();
    // A configured reward may itself contain coins. The inventory would then grow by more than the
    // piggy held, so the exact amount is compared just when the reward has none.
    const bool paysCoins = piggy->Reward().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)) == 0;
    try {
        // A break the feature refuses with a framework exception ends the check, since neither the
        // payment nor the count can be judged after it.
        fixture.Pump(piggy->PurchaseAsync(nullptr));
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return;
    }
    // The player has no saved breaks here, so a count of 1 means that this break went through. A
    // record can give a piggy negative coins, and such a break must pay nothing: -20 coins count
    // as 0.
    if (feature->NumberOfPurchases() == 1 && paysCoins) {
        Fuzz::Check(fixture.player->Inventory().GetAmount(SkuId::Coins) == held + std::max(coins, 0),
                    "the break did not pay the piggy's coins");
    }
    // The count must also survive a restart, whether it is 0 or 1.
    feature->WriteStateNow();
    auto again = StartPiggyBank(fixture);
    Fuzz::Check(again->NumberOfPurchases() == feature->NumberOfPurchases(), "the breaks did not restore");
}

// --- the day calendars

template <typename TConfig, typename TCampaignDto, typename TAdd>
void SetCalendarRecord(Features::Testing::FrameworkFixture& fixture, const char* tag, TAdd add) {
    // Holds what the three calendar records have in common and leaves the days to the caller's
    // function.
    TConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    TCampaignDto campaign;
    campaign.id = 1;
    campaign.sg = Segments::LogicGate::And;
    // The caller's function must run before push_back, which copies the campaign; days added later
    // would not reach the record.
    add(campaign);
    config.c->push_back(campaign);
    fixture.records->Set(tag, config);
}

// The calendars below pay as many coins as the number of the day or target, so the amount paid
// tells which one was collected.
SkuBundleDto CalendarCoins(std::int64_t amount) {
    SkuBundleDto dto;
    dto.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), amount};
    return dto;
}

// Gives the three calendars known records, so that in CalendarStates the saved text is the one
// unknown. Daily day 3 pays 3 coins, and the monthly target of 14 days pays 14.
void DailyCalendarRecords(Features::Testing::FrameworkFixture& fixture) {
    SetCalendarRecord<DailyBonusConfig, DailyBonusCampaignDto>(fixture, "daily_bonus", [](DailyBonusCampaignDto& c) {
        c.r.emplace();
        for (int day = 1; day <= 7; ++day) {
            c.r->push_back(DailyBonusRewardDto{CalendarCoins(day), std::nullopt});
        }
    });
    SetCalendarRecord<MonthlyRewardsConfig, MonthlyRewardsCampaignDto>(
        fixture, "monthly_rewards", [](MonthlyRewardsCampaignDto& c) {
            c.dur = 28;
            c.r.emplace();
            // The last target equals the duration of 28, so the final reward comes due on the last
            // day and not past it.
            for (int target : {2, 7, 14, 28}) {
                c.r->push_back(MonthlyRewardDto{target, CalendarCoins(target), std::nullopt});
            }
        });
    SetCalendarRecord<DormantCalendarConfig, DormantCalendarCampaignDto>(fixture, "dormant_calendar",
                                                                         [](DormantCalendarCampaignDto& c) {
                                                                             c.xid = 0;
                                                                             c.r.emplace();
                                                                             for (int day = 1; day <= 5; ++day) {
                                                                                 c.r->push_back({CalendarCoins(day)});
                                                                             }
                                                                         });
}

// The three are kept together because they start as one: the monthly rewards are built on the
// daily bonus and need it alive.
struct CalendarFeatures {
    std::shared_ptr<DailyBonusFeature> daily;
    std::shared_ptr<MonthlyRewardsFeature> monthly;
    std::shared_ptr<DormantCalendarFeature> dormant;
};

// Starts the three calendars over the fixture's current player; a second call stands for a
// restart, since the context is dropped first. The daily bonus must be created and initialized
// before the monthly rewards, which take it as an argument. The dormant calendar depends on
// neither.
CalendarFeatures StartCalendars(Features::Testing::FrameworkFixture& fixture) {
    fixture.context.reset();
    CalendarFeatures started;
    Features::FeatureOptions daily;
    // The keys set here must match those under which CalendarStates stores the text, or a calendar
    // would start without it.
    daily.SerializationKey = "SevenDaysBonus";
    started.daily = Features::AbstractFeature::Create<DailyBonusFeature>(fixture.Context(), daily);
    fixture.Pump(started.daily->InitializeAsync({}));
    Features::FeatureOptions monthly;
    monthly.SerializationKey = "WeeklyRewards";
    started.monthly =
        Features::AbstractFeature::Create<MonthlyRewardsFeature>(fixture.Context(), started.daily, monthly);
    fixture.Pump(started.monthly->InitializeAsync({}));
    Features::FeatureOptions dormant;
    dormant.Tag = "DormantCalendar";
    started.dormant = Features::AbstractFeature::Create<DormantCalendarFeature>(fixture.Context(), dormant);
    fixture.Pump(started.dormant->InitializeAsync({}));
    return started;
}

// Collects once when it can and checks that a second collection pays nothing.
template <typename TCampaign> void CollectOnce(Features::Testing::FrameworkFixture& fixture, TCampaign& campaign) {
    // Works for any of the calendars, as they share TryCollectReward. The balance is read first so
    // that a refusal can be shown to have paid nothing.
    const std::int64_t coins = fixture.player->Inventory().GetAmount(SkuId::Coins);
    std::shared_ptr<const SkuBundle> reward;
    if (!campaign.TryCollectReward(nullptr, reward)) {
        Fuzz::Check(fixture.player->Inventory().GetAmount(SkuId::Coins) == coins, "a refused collection paid");
        return;
    }
    // Measured before the second attempt, so a double payment within the first one shows up as a
    // wrong amount: for a reward of 3 coins, 6 paid fails.
    const std::int64_t paid = fixture.player->Inventory().GetAmount(SkuId::Coins) - coins;
    Fuzz::Check(reward && paid == reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)),
                "the collection paid another amount than its reward");
    // The clock does not move between the two attempts, so no new day can open and excuse a second
    // success.
    Fuzz::Check(!campaign.TryCollectReward(nullptr, reward), "collected twice");
}

// The text saved as each calendar's state.
void CalendarStates(const std::string& text) {
    // The same text goes to all three calendars, which each have to cope with a state that may
    // have been meant for another. Whatever it says, the known records must still give a daily and
    // a monthly campaign.
    Features::Testing::FrameworkFixture fixture;
    DailyCalendarRecords(fixture);
    for (const char* key : {"SevenDaysBonus", "WeeklyRewards", "DormantCalendar"}) {
        fixture.player->Features().SetValue(key, text);
    }
    CalendarFeatures features = StartCalendars(fixture);
    std::shared_ptr<DailyBonusCampaign> daily;
    Fuzz::Check(features.daily->TryGetCampaign(daily) && daily, "no daily campaign");
    Fuzz::Check(daily->DayIndex() >= 0, "a negative day index");
    std::shared_ptr<MonthlyRewardsCampaign> monthly;
    Fuzz::Check(features.monthly->TryGetCampaign(monthly) && monthly, "no monthly campaign");
    // The day of the restore counts as active, so the number starts at 1 even if the text gives
    // none or a negative one, and it stops at the campaign's length.
    Fuzz::Check(monthly->ActiveDaysCount() >= 1 && monthly->ActiveDaysCount() <= monthly->MaxProgress(),
                "active days outside [1, duration]");
    std::shared_ptr<DormantCalendarCampaign> dormant;
    // Whether the dormant calendar runs depends on more than its record, so it is checked just
    // when it offers a campaign. The upper bound of its day index is inclusive.
    if (features.dormant->TryGetCampaign(dormant) && dormant) {
        Fuzz::Check(dormant->DayIndex() >= 0 && dormant->DayIndex() <= DormantCalendarCampaign::CalendarDays,
                    "a calendar day outside the calendar");
        CollectOnce(fixture, *dormant);
    }
    CollectOnce(fixture, *daily);
    CollectOnce(fixture, *monthly);
    // Read after the collections, so what is saved and compared includes the claims just made.
    const std::int32_t day = daily->DayIndex();
    const std::int32_t days = monthly->ActiveDaysCount();
    const std::int32_t collected = monthly->LastCollectedRewardIndex();
    features.daily->WriteStateNow();
    features.monthly->WriteStateNow();

    CalendarFeatures again = StartCalendars(fixture);
    std::shared_ptr<DailyBonusCampaign> restoredDaily;
    Fuzz::Check(again.daily->TryGetCampaign(restoredDaily) && restoredDaily->DayIndex() == day,
                "the daily calendar did not restore");
    std::shared_ptr<const SkuBundle> reward;
    // The claim has to be part of the saved state. Without it a player could restart the game and
    // take the same day twice.
    Fuzz::Check(!restoredDaily->TryCollectReward(nullptr, reward), "a day collected again after the restart");
    std::shared_ptr<MonthlyRewardsCampaign> restoredMonthly;
    // Both numbers matter: the active days decide which targets are reached, the last collected
    // index which of them are already paid.
    Fuzz::Check(again.monthly->TryGetCampaign(restoredMonthly) && restoredMonthly->ActiveDaysCount() == days &&
                    restoredMonthly->LastCollectedRewardIndex() == collected,
                "the monthly campaign did not restore");
}

// The text as each calendar's record.
template <typename TConfig>
bool CalendarRecord(Features::Testing::FrameworkFixture& fixture, const std::string& text, const char* tag) {
    // Reading comes before Set, so a refused text leaves the fixture without that record and the
    // caller learns it from the false answer.
    try {
        fixture.records->Set(tag, Json::FieldBased::FromJson<TConfig>(text));
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return false;
    }
    return true;
}

void CalendarRecords(const std::string& text) {
    Features::Testing::FrameworkFixture fixture;
    // The text must read as all three records. The first refusal stops the chain, and no feature
    // is started.
    if (!CalendarRecord<DailyBonusConfig>(fixture, text, "daily_bonus") ||
        !CalendarRecord<MonthlyRewardsConfig>(fixture, text, "monthly_rewards") ||
        !CalendarRecord<DormantCalendarConfig>(fixture, text, "dormant_calendar")) {
        return;
    }
    CalendarFeatures features = StartCalendars(fixture);
    std::shared_ptr<DailyBonusCampaign> daily;
    if (features.daily->TryGetCampaign(daily) && daily) {
        CollectOnce(fixture, *daily);
        // A day later the daily bonus may pay again. Both features are updated because the monthly
        // rewards rest on the daily bonus.
        fixture.clock->Advance(std::chrono::hours(24));
        features.daily->Update();
        features.monthly->Update();
        // The campaign is asked for again, since a day later the record may select another one or
        // none.
        if (features.daily->TryGetCampaign(daily) && daily) {
            CollectOnce(fixture, *daily);
        }
    }
    // Collected after the clock may have moved, so a target that takes a second active day can be
    // due as well.
    std::shared_ptr<MonthlyRewardsCampaign> monthly;
    if (features.monthly->TryGetCampaign(monthly) && monthly) {
        CollectOnce(fixture, *monthly);
    }
    std::shared_ptr<DormantCalendarCampaign> dormant;
    if (features.dormant->TryGetCampaign(dormant) && dormant) {
        CollectOnce(fixture, *dormant);
    }
}

// A world with one player, one clock and one record. Start may be called repeatedly, and what the
// player has saved lasts between calls.
struct StampCardFuzzWorld : Testing::FeatureTestWorld {
    StampCardFuzzWorld() {
        // The player belongs to the two listed segments; a campaign in a record that asks for
        // others will not run.
        Serve(std::make_shared<Testing::ListedSegments>(std::vector<std::int32_t>{0, 509}), records);
    }
    // A new feature and a new context over the same services make this a restart. The record's
    // config has to be set before the call.
    std::shared_ptr<StampCardFeature> Start() {
        auto feature = std::make_shared<StampCardFeature>(std::make_shared<FeatureContext>(services), nullptr);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // Coins and stamps arrive in one bundle, as one transaction, so the feature sees them
    // together.
    void Award(std::int64_t coins, std::int64_t stamps) {
        player->Inventory().Add(SkuBundle({SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins),
                                           SkuItem(static_cast<std::uint16_t>(SkuId::StampCard), stamps)}),
                                SkuTransactionContext("Fuzz", "Fuzz", nullptr));
    }
    // Initialized here because member initializers run before the constructor's body, which
    // already passes this pointer to Serve.
    std::shared_ptr<Testing::TaggedRecords<StampCardConfig>> records =
        std::make_shared<Testing::TaggedRecords<StampCardConfig>>("stampCard");
};

// A card that fills pays once: the coins grow by what the card promised (its coins and the coins of its bundle),
// and the card after it is empty.
void FillAndCollectStampCard(StampCardFuzzWorld& world, StampCardFeature& feature) {
    // Having no card is fine for a record made from arbitrary text, so the function just returns.
    std::shared_ptr<StampCardCampaign> card;
    if (!feature.TryGetCampaign(card)) {
        return;
    }
    // A card is filled just when 50 stamps or fewer are missing: a need of 30 with 12 held awards
    // 18, while a need of a million is left alone. The cast to a signed type matters, since a card
    // holding more than it needs would otherwise give a huge unsigned difference.
    if (!card->IsCompleted() && card->CardsNeed() - static_cast<std::int64_t>(card->StampCards().size()) <= 50) {
        world.Award(100, card->CardsNeed() - static_cast<std::int64_t>(card->StampCards().size()));
        // Asked for again after the award, because the feature may by then run another card or
        // none.
        if (!feature.TryGetCampaign(card)) {
            return;
        }
    }
    if (!card->IsCompleted()) {
        return;
    }
    // The promise is read before collecting, as the feature may move on to the next card once this
    // one is paid.
    const std::int64_t multiplied = card->RewardCoinsWithMultiplier();
    Fuzz::Check(multiplied >= 0, "a negative reward");
    const std::int64_t inBundle = card->RewardBundle().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins));
    // Bundles with a negative amount or more than 2^40 coins (about 1.1 trillion) are left out, so
    // that the bundle's share cannot push the sums below towards the limit of 64 bits.
    if (inBundle < 0 || inBundle > (std::int64_t{1} << 40)) {
        return;
    }
    const std::int64_t promised = multiplied + inBundle;
    const std::int64_t coins = world.Coins();
    std::shared_ptr<SkuBundle> reward;
    // The result of the call is not used; the balance of the inventory decides whether the reward
    // was paid, and how often.
    card->CollectReward(nullptr, reward);
    Fuzz::Check(world.Coins() == coins + promised, "the reward was not paid once");
    std::shared_ptr<StampCardCampaign> next;
    // There may be no next card. If there is one, it must not inherit stamps, or the same stamps
    // would count towards two rewards.
    Fuzz::Check(!feature.TryGetCampaign(next) || next->StampCards().empty(), "the paid card kept its stamps");
}

void StampCardSaved(const std::string& text) {
    StampCardFuzzWorld world;
    world.records->config = std::make_shared<StampCardConfig>();
    world.records->config->sg = Segments::LogicGate::And;
    world.records->config->c.emplace();
    // Two campaigns that differ in nothing but their id, so a text naming either of them meets the
    // same terms.
    for (const std::int32_t id : {1, 2}) {
        StampCardCampaignDto campaign;
        campaign.id = id;
        campaign.sg = Segments::LogicGate::And;
        campaign.ci = 3;
        campaign.mp = 0.5F;
        campaign.dc = 30;
        campaign.d = 604800;
        world.records->config->c->push_back(campaign);
    }
    world.player->Features().SetValue("StampCard", text);
    auto feature = world.Start();
    std::shared_ptr<StampCardCampaign> card;
    Fuzz::Check(feature->TryGetCampaign(card) && card, "no card");
    // A copy, since the first feature is gone by the time the restored card is compared with it.
    std::vector<SkuItem> stamps = card->StampCards();
    for (const SkuItem stamp : stamps) {
        // The text could name any SKU as a stamp; the restore has to drop those that are not one
        // of these two.
        Fuzz::Check(stamp.Sku == static_cast<std::uint16_t>(SkuId::StampCard) ||
                        stamp.Sku == static_cast<std::uint16_t>(SkuId::StampCardFree),
                    "a card holding another SKU");
    }
    feature->SaveFeatureState();
    // The first feature is released before the second one starts, so that later awards are not
    // handled twice.
    feature.reset();
    auto again = world.Start();
    std::shared_ptr<StampCardCampaign> restored;
    Fuzz::Check(again->TryGetCampaign(restored) && restored, "no card after the restart");
    Fuzz::Check(restored->StampCards() == stamps || (stamps.empty() && restored->StampCards().empty()),
                "the saved card did not restore");
    // Run on the restarted feature, so a card restored from a saved state is shown to fill and pay
    // like a new one.
    FillAndCollectStampCard(world, *again);
}

void StampCardRecord(const std::string& text) {
    StampCardFuzzWorld world;
    try {
        world.records->config = std::make_shared<StampCardConfig>(Json::FieldBased::FromJson<StampCardConfig>(text));
    } catch (const Exception&) {
        return;
    }
    auto feature = world.Start();
    // Awarded before the card is filled, so the filling starts from a card that has already seen
    // coins and a stamp.
    world.Award(250, 1);
    FillAndCollectStampCard(world, *feature);
}

// --- the weekly bonus

std::shared_ptr<WeeklyBonusFeature> StartWeeklyBonus(Features::Testing::FrameworkFixture& fixture) {
    // The data provider and the segments are set before the feature is made, because
    // initialization picks the campaign from them. The player is put in segment 0 and in the
    // feature's own segment.
    fixture.services->Add<Data::IDataProvider>(fixture.records);
    fixture.segments->members = {{0, 0}, {WeeklyBonusFeature::FeatureSegment, 0}};
    auto feature = std::make_shared<WeeklyBonusFeature>(std::make_shared<FeatureContext>(fixture.services),
                                                        SkuCatalog::Default(), "https://img.test/");
    fixture.Pump(feature->InitializeAsync({}));
    return feature;
}

// The amount of the SKU carries the id of the letter and is not a count: awarding letter 4 adds an
// item with the amount 4.
void AwardLetter(Features::Testing::FrameworkFixture& fixture, std::int64_t id) {
    fixture.player->Inventory().Add(SkusExtensions::WithAmount(SkuId::WeeklyBonusLetter, id),
                                    SkuTransactionContext("Fuzz", "Fuzz", nullptr));
}

// Collects every letter still missing through level rewards, then claims twice: paid once, or not at all when
// the reward was claimed before.
void ClaimWeeklyOnce(Features::Testing::FrameworkFixture& fixture, WeeklyBonusFeature& feature) {
    const auto campaign = feature.CurrentCampaign();
    // The null test comes first, so a missing campaign is never read. The bound is inclusive to
    // leave one round beyond the letters: with five listed, rounds 0 to 4 can award them and round
    // 5 sees the campaign complete. The bound also ends the loop should a campaign never complete.
    for (std::size_t round = 0; campaign && round <= campaign->LettersToCollect().size(); ++round) {
        // A level reward names a placeholder, and filtering the bundle swaps it for a letter the
        // player still lacks.
        const SkuBundle reward(
            SkusExtensions::WithAmount(SkuId::WeeklyBonusLetter, WeeklyBonusFeature::PlaceholderLetter));
        const std::int64_t letter =
            reward.Filtered().GetSkuAmount(static_cast<std::uint16_t>(SkuId::WeeklyBonusLetter));
        // With nothing left to collect, the placeholder must come back unchanged instead of a
        // letter the player already has.
        if (campaign->IsCompleted()) {
            Fuzz::Check(letter == WeeklyBonusFeature::PlaceholderLetter, "a letter offered with every letter in");
            break;
        }
        // The offered letter must belong to the campaign and must not have been received;
        // otherwise a level would give a duplicate and the word could stay unfinished.
        const auto& wanted = campaign->LettersToCollect();
        Fuzz::Check(std::find(wanted.begin(), wanted.end(), letter) != wanted.end() &&
                        !feature.IsLetterItemAvailable(static_cast<std::int32_t>(letter)),
                    "the level reward is no missing letter");
        AwardLetter(fixture, letter);
    }
    if (!campaign || !campaign->IsCompleted()) {
        return;
    }
    // Read before the claim, which changes it. A saved state can restore a campaign that is
    // already claimed.
    const bool claimed = campaign->IsRewardCollected();
    const std::int64_t coins = fixture.player->Inventory().GetAmount(SkuId::Coins);
    const auto& reward = campaign->Reward();
    // A campaign may have no reward, and then there is nothing to claim and nothing counts as
    // paid.
    const bool paid = reward && feature.SetRewardClaimed(*reward, nullptr);
    Fuzz::Check(!(paid && claimed), "a claimed reward was paid again");
    if (paid) {
        Fuzz::Check(fixture.player->Inventory().GetAmount(SkuId::Coins) ==
                        coins + reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)),
                    "the claim paid another amount than its reward");
    }
    // Taken between the two claims, so that the second is judged alone: it must be refused and
    // also leave the balance as it was.
    const std::int64_t after = fixture.player->Inventory().GetAmount(SkuId::Coins);
    Fuzz::Check(!reward || !feature.SetRewardClaimed(*reward, nullptr), "claimed twice");
    Fuzz::Check(fixture.player->Inventory().GetAmount(SkuId::Coins) == after, "the second claim paid");
}

// Restores the text, saves it, restarts and compares letters, claim and language. The restarted
// feature then finishes the word and claims the reward.
void WeeklyBonusSaved(const std::string& text) {
    Features::Testing::FrameworkFixture fixture;
    WeeklyBonusConfig config;
    config.letters.emplace();
    std::int32_t id = 0;
    for (const char* letter : {"B", "O", "N", "U", "S"}) {
        // The id is raised before use, so B, O, N, U and S get 1 to 5.
        config.letters->push_back({++id, letter, ""});
    }
    config.c.emplace();
    WeeklyBonusCampaignDto campaign;
    campaign.id = 1;
    campaign.s = std::vector<std::int32_t>{0};
    campaign.ldp = std::vector<std::int32_t>{50, 100};
    // A flat list in which a language code is followed by its word. The two words need different
    // letters, BUS just those with ids 1, 4 and 5, so the restored language changes what completes
    // the campaign.
    campaign.set = std::vector<std::string>{"en", "BONUS", "de", "BUS"};
    campaign.r.skus = {static_cast<std::int64_t>(SkuId::Coins), 750};
    config.c->push_back(campaign);
    fixture.records->Set("weeklyBonus", config);
    fixture.player->Features().SetValue("WeeklyBonus", text);

    auto feature = StartWeeklyBonus(fixture);
    Fuzz::Check(feature->CurrentCampaign() != nullptr, "no campaign");
    // A copy is sorted, which leaves the feature's own order alone for the comparison after the
    // restart. Sorting brings equal ids together for adjacent_find: 4, 1, 4 becomes 1, 4, 4 and
    // fails.
    auto letters = feature->AvailableLetters();
    std::sort(letters.begin(), letters.end());
    Fuzz::Check(std::adjacent_find(letters.begin(), letters.end()) == letters.end(), "a letter received twice");
    const bool claimed = feature->CurrentCampaign()->IsRewardCollected();
    const std::string language = feature->CurrentCampaign()->LangCode();
    feature->SaveFeatureState();

    auto again = StartWeeklyBonus(fixture);
    Fuzz::Check(again->CurrentCampaign() != nullptr, "no campaign after the restart");
    // Compared in order with the first feature, which therefore has to live until this point.
    Fuzz::Check(again->AvailableLetters() == feature->AvailableLetters(), "the letters did not restore");
    Fuzz::Check(again->CurrentCampaign()->IsRewardCollected() == claimed, "the claim did not restore");
    Fuzz::Check(again->CurrentCampaign()->LangCode() == language, "the language did not restore");
    // Released before letters are awarded, so that the restarted feature is the one that handles
    // them.
    feature.reset();
    ClaimWeeklyOnce(fixture, *again);
}

void WeeklyBonusRecord(const std::string& text) {
    WeeklyBonusConfig config;
    try {
        config = Json::FieldBased::FromJson<WeeklyBonusConfig>(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return;
    }
    Features::Testing::FrameworkFixture fixture;
    fixture.records->Set("weeklyBonus", config);
    auto feature = StartWeeklyBonus(fixture);
    // A record from arbitrary text may leave the feature without a campaign to run; there is
    // nothing to claim then.
    if (!feature->IsInitializedAndEnabled()) {
        return;
    }
    ClaimWeeklyOnce(fixture, *feature);
}

} // namespace

// --- design points

struct DesignPointsFuzzWorld : Testing::FeatureTestWorld {
    // The catalog call stands first and is made for its effect alone. The player's segments are 0
    // and 498.
    DesignPointsFuzzWorld() {
        Testing::AppCatalog();
        Serve(std::make_shared<Testing::ListedSegments>(std::vector<std::int32_t>{0, 498}), records);
    }
    // As with the stamp card, each call is a restart over the same player, and the config must be
    // set beforehand.
    std::shared_ptr<LiveDesignPointsFeature> Start() {
        auto feature = std::make_shared<LiveDesignPointsFeature>(std::make_shared<FeatureContext>(services));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    std::shared_ptr<Testing::TaggedRecords<DesignPointsConfig>> records =
        std::make_shared<Testing::TaggedRecords<DesignPointsConfig>>("designPoints");
};

// The feature's bar and gifts over whatever campaign it runs: the points within [0, MaxPoints], the state it saves
// restoring the same points and paid milestones, and each milestone reached paid once.
void CheckDesignPoints(DesignPointsFuzzWorld& world, std::shared_ptr<LiveDesignPointsFeature> feature) {
    // The pointer is taken by value, so the reset and the restart below act on this function's own
    // copy.
    const auto campaign = feature->CurrentCampaign();
    if (!campaign) {
        return;
    }
    // A record may give a negative maximum; the bar then has room for 0 points and nothing else.
    Fuzz::Check(feature->DesignPointsCount() >= 0 && feature->DesignPointsCount() <= std::max(campaign->MaxPoints, 0),
                "points outside the bar");
    feature->SaveFeatureState();
    const std::int32_t points = feature->DesignPointsCount();
    // The list is copied out through the pointer, because the feature that owns it is about to be
    // released.
    const std::vector<std::int32_t> paid = *feature->GrantedRewardPercents();
    // Worked out before the restart, while the first campaign and its points still belong
    // together.
    const bool full = campaign->IsReached(points, 100);
    feature.reset();
    feature = world.Start();
    if (feature->CurrentCampaign() == nullptr || full) {
        // A full bar may empty at the restart (no offer points, or its final gift paid).
        return;
    }
    Fuzz::Check(feature->DesignPointsCount() == points, "the saved points did not restore");
    Fuzz::Check(*feature->GrantedRewardPercents() == paid, "the paid milestones did not restore");
    // Paying what is pending must empty the list. A milestone that stayed in it could be paid a
    // second time.
    for (const std::int32_t percents : feature->RewardsToGrant()) {
        feature->GetReward(percents, nullptr);
    }
    Fuzz::Check(feature->RewardsToGrant().empty(), "a milestone paid stays to pay");
}

// The times are set from the caller's clock and not from the real one, so the campaign is running
// whenever the test is run.
DesignPointsCampaignDto DesignPointsFuzzCampaign(std::int64_t now) {
    DesignPointsCampaignDto campaign;
    campaign.id = 1;
    campaign.sg = Segments::LogicGate::And;
    campaign.st = now - 3600;
    campaign.d = 604800;
    campaign.mpc = 250;
    campaign.pr.emplace();
    for (const std::int32_t percents : {20, 50, 100}) {
        DesignPointsProgressRewardDto reward;
        reward.prid = percents;
        reward.pp = percents;
        // The milestones at 20, 50 and 100 percent pay 20, 50 and 100 coins, so their payments can
        // be told apart.
        reward.reward.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), percents};
        campaign.pr->push_back(reward);
    }
    return campaign;
}

// The text as the saved "DesignPoints" state of a running campaign.
void DesignPointsSaved(const std::string& text) {
    DesignPointsFuzzWorld world;
    world.records->config = std::make_shared<DesignPointsConfig>();
    world.records->config->sg = Segments::LogicGate::And;
    world.records->config->c.emplace();
    world.records->config->c->push_back(
        DesignPointsFuzzCampaign(DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow())));
    world.player->Features().SetValue("DesignPoints", text);
    // The feature is passed on without keeping a pointer here, so the reset in CheckDesignPoints
    // lets go of this caller's last one.
    CheckDesignPoints(world, world.Start());
}

// The text as the "designPoints" record.
void DesignPointsRecord(const std::string& text) {
    DesignPointsConfig config;
    try {
        config = Json::FieldBased::FromJson<DesignPointsConfig>(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return;
    }
    DesignPointsFuzzWorld world;
    world.records->config = std::make_shared<DesignPointsConfig>(std::move(config));
    auto feature = world.Start();
    // A new player has no saved state, so 60 points are awarded to give the save and the restart
    // something to carry. Without a campaign there is no bar to fill.
    if (feature->CurrentCampaign()) {
        world.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::DesignPoint), 60),
                                      SkuTransactionContext("Fuzz", "Fuzz", nullptr));
    }
    CheckDesignPoints(world, feature);
}

// Each function builds its own world or fixture, so none sees what another one saved or paid, and
// their order does not affect the results. An exception that leaves one of them ends the run as a
// failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    HourlyBonus(text);
    PiggyBankSaved(text);
    HourlyBonusRecord(text);
    PiggyBankRecord(text);
    CalendarStates(text);
    CalendarRecords(text);
    StampCardSaved(text);
    StampCardRecord(text);
    WeeklyBonusSaved(text);
    WeeklyBonusRecord(text);
    DesignPointsSaved(text);
    DesignPointsRecord(text);
    return 0;
}
