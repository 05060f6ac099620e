// The inventory's awards and consumptions as the analytics receive them.

#include "app/root/AMInventoryAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::App {

namespace {

using Analytics::AnalyticsParameter;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Tillora::SkuId;
using Tillora::SkuTransactionFlags;

// A copy of one event that can be examined after the sender has finished with the original. Names
// shows the order of the parameters, and Text puts the whole event on one line, such as
// "coins_spent amount=150".
struct SentEvent {
    std::string Name;
    std::vector<AnalyticsParameter> Parameters;
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& parameter : Parameters) {
            names.push_back(parameter.Name());
        }
        return names;
    }
    std::string Text() const {
        std::string text = Name;
        for (const auto& parameter : Parameters) {
            text += " " + parameter.Name() + "=" + parameter.ToString();
        }
        return text;
    }
};

class InventoryEventLog final : public Analytics::IAnalyticsProvider {
public:
    using Analytics::IAnalyticsEventLogger::LogEvent;
    // Overriding one LogEvent would hide the base's other overloads of that name, hence the
    // using-declaration above. The parameters are copied out because the event is only a reference
    // for the length of the call.
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override {
        sent.push_back({eventData.Name(), {eventData.Parameters().begin(), eventData.Parameters().end()}});
    }
    void SetUserPropertyValue(const AnalyticsParameter&) override {}
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& event : sent) {
            texts.push_back(event.Text());
        }
        return texts;
    }
    std::vector<SentEvent> sent;
};

// Supplies the values that come back in the expected texts: level_reward as bonus_type, end_level
// as sender and f00d as transaction_id. Tests vary only the flags and the popup id, where 0 stands
// for no popup.
Tillora::InventoryEventArgs Context(SkuTransactionFlags flags = SkuTransactionFlags::None, std::int32_t popupId = 0) {
    return Tillora::InventoryEventArgs(
        "level_reward", "end_level", popupId,
        Funnel::CreateExplicit(std::string("f00d"), std::nullopt, std::nullopt, std::nullopt), flags);
}

class AMInventoryAnalyticsTest : public ::testing::Test {
protected:
    // Counters and log belong to the fixture and are reached through this, so two objects made in
    // one test add to the same totals. The level is captured by value and stays fixed for the
    // object made with it.
    AMInventoryAnalytics Make(std::optional<AMWordLevelParameters> level = std::nullopt) {
        return AMInventoryAnalytics(AMInventoryAnalyticsSources{
            .EventManager = events,
            .AppInfo = nullptr,
            .Profile = {.SetChanged = [this] { ++changes; },
                        .CoinsSpent = [this] { return spent; },
                        .SetCoinsSpent = [this](std::int64_t value) { spent = value; }},
            .WordLevel = [level] { return level; },
        });
    }

    std::shared_ptr<InventoryEventLog> events = std::make_shared<InventoryEventLog>();
    int changes = 0;
    std::int64_t spent = 0;
    Tillora::SkuBundle bundle;
};

TEST_F(AMInventoryAnalyticsTest, AwardsSendTheirParametersInOrderAndBrillianceOnlyItsBundle) {
    auto reactions = Make();
    reactions.OnBundleAwarded(
        Tillora::SkuBundleAwardedEventArgs(bundle, "b-1", 40, Context(SkuTransactionFlags::Purchase)));
    // Sent between the two others to show that it leaves no event of its own: the log goes
    // straight from the bundle to the coins.
    reactions.OnSkuAwarded(Tillora::SkuItemAwardedEventArgs(SkuId::Brilliance, 5, 0, "b-1", Context()));
    reactions.OnSkuAwarded(Tillora::SkuItemAwardedEventArgs(SkuId::Coins, 25, 40, "b-1", Context()));

    // Whole lines are compared, so the order of parameters counts as well as their values. The two
    // events differ in it: coin_cost follows isPurchase in the bundle's event but precedes
    // bonus_type in the item's.
    EXPECT_THAT(events->Texts(),
                ElementsAre("bundle_awarded transaction_id=f00d sender=end_level bonus_type=level_reward "
                            "isPurchase=True coin_cost=40 bundle_ser=b-1",
                            "inventory_awarded transaction_id=f00d sku_id=Coins sku_amount=25 sender=end_level "
                            "coin_cost=40 bonus_type=level_reward isPurchase=False bundle_ser=b-1"));
    // Three awards went in, but the profile's change callback ran once.
    EXPECT_EQ(changes, 1);
}

TEST_F(AMInventoryAnalyticsTest, ThePopupIdIsSentOnlyFromOneOn) {
    auto reactions = Make();
    // Covers both sides of the limit. For -1 and 0 the event ends with bundle_ser, while 1 and 12
    // add popup_id as the last parameter.
    for (const std::int32_t popupId : {-1, 0, 1, 12}) {
        reactions.OnSkuAwarded(
            Tillora::SkuItemAwardedEventArgs(SkuId::Coins, 1, 0, "", Context(SkuTransactionFlags::None, popupId)));
    }
    // Has to stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(events->sent.size(), 4u);
    EXPECT_EQ(events->sent[0].Names().back(), "bundle_ser");
    EXPECT_EQ(events->sent[1].Names().back(), "bundle_ser");
    EXPECT_EQ(events->sent[2].Parameters.back(), (AnalyticsParameter{"popup_id", std::int64_t{1}}));
    EXPECT_EQ(events->sent[3].Parameters.back(), (AnalyticsParameter{"popup_id", std::int64_t{12}}));
}

TEST_F(AMInventoryAnalyticsTest, CheatTransactionsAreIgnored) {
    auto reactions = Make();
    // The flag travels in the context shared by the three calls. The consumption of 10 coins would
    // otherwise raise spent, so the zero below shows that the profile is passed over as well as
    // the events.
    const auto cheat = Context(SkuTransactionFlags::Cheat);
    reactions.OnBundleAwarded(Tillora::SkuBundleAwardedEventArgs(bundle, "b", 0, cheat));
    reactions.OnSkuAwarded(Tillora::SkuItemAwardedEventArgs(SkuId::Coins, 1, 0, "b", cheat));
    reactions.OnSkuConsumed(Tillora::SkuItemConsumedEventArgs(SkuId::Coins, 10, 0, cheat));
    EXPECT_THAT(events->sent, IsEmpty());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(spent, 0);
}

TEST_F(AMInventoryAnalyticsTest, SpentCoinsAddUpAndALevelConsumptionCarriesTheLevel) {
    // Starts above zero to tell the total from the single amount: 100 + 50 = 150 is stored, and
    // coins_spent reports 150 rather than 50. It goes out after inventory_consumed.
    spent = 100;
    auto reactions = Make(AMWordLevelParameters{.ConfigId = 12, .LevelId = "L-3", .RemainingMoves = 4});
    reactions.OnSkuConsumed(Tillora::SkuItemConsumedEventArgs(SkuId::Coins, 50, 50, Context()));
    EXPECT_EQ(spent, 150);
    EXPECT_THAT(events->Texts(),
                ElementsAre("inventory_consumed transaction_id=f00d sku_id=Coins sku_amount=50 sender=end_level "
                            "bonus_type=level_reward coin_cost=50 level_config_id=12 level_id=L-3 remaining_moves=4",
                            "coins_spent amount=150"));

    // Outside a level, and for another item, no level parameters and no spent coins.
    events->sent.clear();
    auto lobby = Make();
    // A hammer is not coins, so exactly one event is expected, without a coins_spent behind it,
    // and the total stays at 150.
    lobby.OnSkuConsumed(Tillora::SkuItemConsumedEventArgs(SkuId::Hammer, 1, 0, Context()));
    ASSERT_EQ(events->sent.size(), 1u);
    // The level parameters come after coin_cost when there is a level, so coin_cost in last place
    // means that none were added.
    EXPECT_EQ(events->sent[0].Names().back(), "coin_cost");
    EXPECT_EQ(spent, 150);
}

TEST_F(AMInventoryAnalyticsTest, WithoutAnEventManagerTheProfileStillCounts) {
    // Built by hand because Make passes the event log each time. The profile callbacks work as
    // usual while the event manager and the level source are null.
    AMInventoryAnalytics reactions(AMInventoryAnalyticsSources{
        .EventManager = nullptr,
        .AppInfo = nullptr,
        .Profile = {.SetChanged = [this] { ++changes; },
                    .CoinsSpent = [this] { return spent; },
                    .SetCoinsSpent = [this](std::int64_t value) { spent = value; }},
        .WordLevel = nullptr,
    });
    reactions.OnBundleAwarded(Tillora::SkuBundleAwardedEventArgs(bundle, "b", 0, Context()));
    // The profile is updated independently of sending: 7 coins are added to 0 although there is
    // nowhere to log them.
    reactions.OnSkuConsumed(Tillora::SkuItemConsumedEventArgs(SkuId::Coins, 7, 0, Context()));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(spent, 7);
}

} // namespace

} // namespace Corvella::App
