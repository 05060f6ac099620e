/*
 * Checks how the provider turns game events into SDK calls, by comparing the texts the SDK
 * recorded. Make sets up the app info and player, constructs the provider and remembers the calls
 * made so far; Sent returns what came after them. Providers from Make share the fixture's SDK, so
 * each Make moves the starting point of Sent to the current end of the record. This lets a test
 * loop over cases with a new provider for each.
 */
#include "analytics/app/AnalyticsAppTestSupport.h"
#include "analytics/app/SingularAnalyticsImpl.h"

#include "player/state/PlayerTestSupport.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"
#include "platform/attribution/AttributionSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Infrastructure::SingularAnalyticsImpl;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SingularAnalyticsImplTest : public ::testing::Test {
protected:
    // The provider of a release build (unless told otherwise), started, its construction's calls forgotten.
    std::shared_ptr<SingularAnalyticsImpl> Make(bool release = true, std::int32_t daysInARow = 1) {
        // Set before construction, because the constructor already receives the app info.
        // Providers made by one fixture share this object.
        appInfo->release = release;
        // Each call replaces the player, so a test that changes player state has to do so after
        // Make.
        player = MakeAnalyticsPlayer(clock, daysInARow);
        auto provider =
            std::make_shared<SingularAnalyticsImpl>(Logging::NullLoggerFactory::Instance(), appInfo, player, &sdk);
        // Taken between construction and InitializeAsync, so a call made while starting would show
        // up in Sent. It holds the whole record, including the calls of earlier providers.
        constructionCalls = sdk.CallTexts();
        EXPECT_TRUE(provider->InitializeAsync({}).IsCompletedSuccessfully());
        return provider;
    }

    // The SDK's calls since the construction.
    std::vector<std::string> Sent() const {
        const auto all = sdk.CallTexts();
        // Skips by count, which relies on the SDK appending new calls and keeping the old ones.
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(constructionCalls.size()), all.end());
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(TestNow());
    std::shared_ptr<FakeAppInfo> appInfo = std::make_shared<FakeAppInfo>();
    std::shared_ptr<Player2> player;
    Attribution::AttributionSdk sdk;
    std::vector<std::string> constructionCalls;
};

TEST_F(SingularAnalyticsImplTest, ADevelopmentBuildSendsOnlyWhatTheConstructionSends) {
    auto provider = Make(false, 5);
    // The continuous play event comes from the constructor, which sends it in a development build
    // too.
    EXPECT_THAT(constructionCalls,
                ElementsAre("global_property app_version=1.40.2 override=True", "continuous_play_5d"));
    for (const char* name : {"session", "ads_rewarded", "first_purchase", "task_ended"}) {
        Analytics::AnalyticsExtensions::LogEvent(*provider, name);
    }
    provider->LogPurchaseEvent("purchase_successful", {"com.x.coins", "t-1"}, {{"transaction_id", "t-1"}}, false,
                               "2.99");
    // Two levels are needed: in a release build the first sends nothing and the second sends
    // 2_levels_completed, so a single call would prove nothing.
    provider->LevelsInSessionCompletedEvent();
    provider->LevelsInSessionCompletedEvent();
    // The user id is the one call here that a development build lets through; it becomes the SDK's
    // custom user id.
    provider->SetUserProperty("uid", std::string("u-2"));
    EXPECT_THAT(Sent(), ElementsAre("custom_user_id u-2"));

    // The second Make moves the starting point, so custom_user_id no longer appears in Sent. Of
    // the three events, session is renamed, ads_rewarded keeps its name and level_started is
    // dropped.
    auto release = Make(true);
    Analytics::AnalyticsExtensions::LogEvent(*release, "session");
    Analytics::AnalyticsExtensions::LogEvent(*release, "ads_rewarded");
    Analytics::AnalyticsExtensions::LogEvent(*release, "level_started");
    EXPECT_THAT(Sent(), ElementsAre("session_started", "ads_rewarded"));
}

TEST_F(SingularAnalyticsImplTest, TheDaysInARowChooseTheContinuousPlayEvent) {
    struct Case {
        std::int32_t days;
        std::vector<std::string> sent;
    };
    // The highest band reached wins and sends a single event: 5 days send the 5d event without the
    // 3d one, 4 days fall back to 3d, and 2 days send nothing.
    for (const Case& c : {Case{5, {"continuous_play_5d"}}, Case{4, {"continuous_play_3d"}},
                          Case{3, {"continuous_play_3d"}}, Case{2, {}}}) {
        // A separate SDK for each case keeps the calls of one provider out of the next comparison.
        Attribution::AttributionSdk fresh;
        auto days = MakeAnalyticsPlayer(clock, c.days);
        SingularAnalyticsImpl provider(Logging::NullLoggerFactory::Instance(), appInfo, days, &fresh);
        const auto calls = fresh.CallTexts();
        // The first call is the app_version property, which does not depend on the days, so it is
        // skipped.
        EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()), c.sent) << c.days;
    }
    EXPECT_THROW(SingularAnalyticsImpl(Logging::NullLoggerFactory::Instance(), nullptr, player, &sdk),
                 ArgumentNullException);
    EXPECT_THROW(SingularAnalyticsImpl(Logging::NullLoggerFactory::Instance(), appInfo, nullptr, &sdk),
                 ArgumentNullException);
}

TEST_F(SingularAnalyticsImplTest, APriceRoundedHalfToEvenChoosesThePriceEventAndThePurchaseGoesOutAlways) {
    struct Case {
        const char* price;
        std::vector<std::string> sent;
    };
    const std::string purchase = "purchase purchase_successful com.x.coins {transaction_id=t-1} restored=False";
    // 2.99 rounds to 3 and sends $3_purchase ahead of the purchase itself. 4.50 is a tie and goes
    // to the even 4, which has no price event, while 4.5000001 lies just above the tie and gives
    // 5. Text that is not a number costs the price event but not the purchase.
    for (const Case& c : {Case{"2.99", {"$3_purchase", purchase}}, Case{"4.50", {purchase}}, Case{"5.50", {purchase}},
                          Case{"9.99", {"$10_purchase", purchase}}, Case{"4.5000001", {"$5_purchase", purchase}},
                          Case{"0", {purchase}}, Case{"not a price", {purchase}}}) {
        auto provider = Make();
        provider->LogPurchaseEvent("purchase_successful", {"com.x.coins", "t-1"}, {{"transaction_id", "t-1"}}, false,
                                   c.price);
        EXPECT_EQ(Sent(), c.sent) << c.price;
    }
    // This is the telling case: rounding half up would give 5 here, while 5.50 becomes 6 under
    // either rule.
    EXPECT_EQ(SingularAnalyticsImpl::RoundToWholeDollars("4.50"), 4);
    EXPECT_EQ(SingularAnalyticsImpl::RoundToWholeDollars("5.50"), 6);
    EXPECT_EQ(SingularAnalyticsImpl::RoundToWholeDollars("12"), 12);
    // A comma is not taken as a decimal separator; the whole text is refused instead of being read
    // as 1.
    EXPECT_EQ(SingularAnalyticsImpl::RoundToWholeDollars("1,99"), std::nullopt);
    EXPECT_EQ(SingularAnalyticsImpl::RoundToWholeDollars(""), std::nullopt);
}

TEST_F(SingularAnalyticsImplTest, EveryEvenLevelCountUpToSixteenInOneRunIsSent) {
    auto provider = Make();
    std::vector<std::string> expected;
    // One provider serves the whole loop because it holds the count. Odd counts send nothing, so
    // 17 levels give eight events, from 2 to 16, while the counter itself runs on to 17.
    for (int count = 1; count <= 17; ++count) {
        provider->LevelsInSessionCompletedEvent();
        if (count % 2 == 0 && count <= 16) {
            expected.push_back(std::to_string(count) + "_levels_completed");
        }
    }
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(provider->LevelCompletedInSessionCount(), 17);
}

// One event with one integer parameter, and the exact calls it must cause, in order. An empty list
// means that the event is dropped.
struct TranslationCase {
    const char* what;
    const char* event;
    const char* parameter;
    std::int64_t value;
    std::vector<std::string> sent;
};

TEST_F(SingularAnalyticsImplTest, LevelsBoostersAndCoinsAreTranslatedByTheirBands) {
    // Coins take the name of the highest threshold reached but carry the real amount: 799 goes out
    // as coins_spent_300 with 799, and 1999 still belongs to 1400. Boosters 2 and 6 have events of
    // their own, while 3 has none and does not fall back to 2. The last row shows that a value
    // under another parameter name is not used.
    const TranslationCase cases[] = {
        {"the first level",
         "level_ended_a",
         "level_config_id",
         1,
         {"first_level_passed [level, 1]", "level_up [level, 1]"}},
        {"a later level", "level_ended_a", "level_config_id", 7, {"level_up [level, 7]"}},
        {"booster 2", "booster_used", "amount", 2, {"booster_used_2 [amount, 2]"}},
        {"booster 3", "booster_used", "amount", 3, {}},
        {"booster 6", "booster_used", "amount", 6, {"booster_used_6 [amount, 6]"}},
        {"coins 299", "coins_spent", "amount", 299, {}},
        {"coins 300", "coins_spent", "amount", 300, {"coins_spent_300 [amount, 300]"}},
        {"coins 799", "coins_spent", "amount", 799, {"coins_spent_300 [amount, 799]"}},
        {"coins 1999", "coins_spent", "amount", 1999, {"coins_spent_1400 [amount, 1999]"}},
        {"coins 5000", "coins_spent", "amount", 5000, {"coins_spent_2000 [amount, 5000]"}},
        {"another parameter", "coins_spent", "price", 5000, {}},
    };
    for (const TranslationCase& c : cases) {
        auto provider = Make();
        Analytics::AnalyticsExtensions::GetEventBuilder(*provider, c.event).AddParameter(c.parameter, c.value).Send();
        EXPECT_EQ(Sent(), c.sent) << c.what;
    }
    auto provider = Make();
    // The level is passed as text here, and the text is not parsed, so "12" becomes level 0. Level
    // 0 also counts as a first level, which is why both calls go out.
    Analytics::AnalyticsExtensions::GetEventBuilder(*provider, "level_ended_a")
        .AddParameter("level_config_id", "12")
        .Send();
    EXPECT_THAT(Sent(), ElementsAre("first_level_passed [level, 0]", "level_up [level, 0]"))
        << "a level that is not an integer counts as 0";
}

TEST_F(SingularAnalyticsImplTest, AFinishedTaskSendsItsMilestoneAndTheTaskCount) {
    // Only the first element names its type; the bare braces after it are converted to the type
    // deduced from it. A count of 12 has no milestone, while 1 and 16 send theirs before the
    // count.
    for (const auto& [tasks, sent] :
         {std::pair<std::int32_t, std::vector<std::string>>{1, {"first_task_passed", "task_up [task, 1]"}},
          {12, {"task_up [task, 12]"}},
          {16, {"task_ended_16", "task_up [task, 16]"}}}) {
        auto provider = Make();
        // The event carries no parameters: the count is read from the player's "tasks" variable.
        // It is set after Make, which has just replaced the player.
        KeyValueStorageExtensions::SetInt(player->Vars(), "tasks", tasks);
        Analytics::AnalyticsExtensions::LogEvent(*provider, "task_ended");
        EXPECT_EQ(Sent(), sent) << tasks;
    }
}

TEST_F(SingularAnalyticsImplTest, TheFirstPurchaseKeepsTheFirstValueOfARepeatedName) {
    auto provider = Make();
    Analytics::AnalyticsExtensions::GetEventBuilder(*provider, "first_purchase")
        .AddParameter("first_purchace_price", "4.99")
        .AddParameter("first_purchace_price", "0")
        .AddParameter("paid", true)
        .Send();
    // The later "0" is dropped and does not overwrite 4.99. The boolean is written as 1.
    EXPECT_THAT(Sent(), ElementsAre("first_purchase {first_purchace_price=4.99, paid=1}"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
