/*
 * Checks how timed items in the inventory become a no-ads status, a countdown and status messages,
 * and how the feature sells its payment page's options. The fixture prepares one campaign, and
 * Start stores the record, builds the pages and initializes a feature over the current player and
 * clock. Changes to `config` or to the player's registration therefore belong before Start. Items
 * and time may change afterwards; the tests then call Update to have the change announced.
 */
#include "ads/rules/NoAdsFeature.h"

#include "ads/NoAdsStatusChangedMessage.h"
#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "features/framework/product/FeatureContext.h"
#include "player/skus/SkuId.h"
#include "store/engine/PurchaseResult.h"
#include "store/pages/PaymentPageCollection.h"

#include "framework/app/MessengerExtensions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;
using Days = std::chrono::days;

// Serves as the recipient the fixture registers with the messenger: handlers get it by reference,
// and the destructor unregisters by it.
struct StatusLog {
    std::vector<std::string> texts;
};

class NoAdsFeatureTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    NoAdsFeatureTest() {
        services->Add<Analytics::IAnalyticsProvider>(analytics).Add<Data::IDataProvider>(records);
        MessengerExtensions::Register<NoAdsStatusChangedMessage>(
            *Messenger::Default(), log,
            [](StatusLog& l, NoAdsStatusChangedMessage& m) { l.texts.push_back(m.ToString()); });
        NoAdsDirectPurchaseCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        // A payment option group, not an option id: group 2 is option 1002 on the default page.
        campaign.ppo = 2;
        campaign.vm = AppModes::Level;
        campaign.icb = true;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
    }
    // The default messenger is not owned by the fixture, so a handler left registered could be
    // called with a log that no longer exists.
    ~NoAdsFeatureTest() override { MessengerExtensions::UnregisterAll(*Messenger::Default(), log); }

    // Stores `config` anew each time, so a test can change it and start a second feature. The
    // fixture keeps no feature, so the caller has to hold the returned pointer.
    std::shared_ptr<NoAdsFeature> Start(const std::string& pagesText = DefaultPages()) {
        records->Set("noAds", config);
        auto pages =
            std::make_shared<PaymentPageCollection>(std::make_shared<MapConfiguration>(), records, player, clock);
        pages->Reset(ReadPaymentConfig(pagesText).get());
        NoAdsServices parts;
        parts.Pages = pages;
        auto feature = std::make_shared<NoAdsFeature>(std::make_shared<FeatureContext>(services), 0, 1.0, parts);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // One page with two options in groups 1 and 2. Option 1001 comes first and is the one sold
    // when a group has no match.
    static std::string DefaultPages() {
        return R"({"pages":[{"id":110,"pt":10,"ppo":[
            {"id":1001,"gid":1,"s":0,"o":1,"n":"first","pandroid":"no_ads_a","up":2.99},
            {"id":1002,"gid":2,"s":0,"o":2,"n":"second","pandroid":"no_ads_b","up":4.99}]}]})";
    }
    void Own(SkuId sku, SkuDuration span) {
        // The inventory counts timed items in whole minutes, so 30 days and 1 hour become 43260
        // and a part of a minute would be cut off.
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(span).count();
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(sku), minutes), {});
    }

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    NoAdsConfig config;
    StatusLog log;
};

TEST_F(NoAdsFeatureTest, TheStatusDurationAndTimerComeFromTheTwoTimedItems) {
    // `left` is the longer of the two times, while `span` is the no-ads time if there is any and
    // else the no-interstitials time: 3 and 40 days give 40 left and a span of 3. The timer goes
    // by the span, so it shows in that row, and its limit lies between 29 days 23 hours and 30
    // days 1 hour.
    const struct {
        const char* name;
        SkuDuration noAds;
        SkuDuration noInterstitials;
        bool active;
        SkuDuration left;
        SkuDuration span;
        bool timer;
    } cases[] = {
        {"none", {}, {}, false, {}, {}, false},
        {"only no-interstitials", {}, Days(5), true, Days(5), Days(5), true},
        {"3 and 40 days", Days(3), Days(40), true, Days(40), Days(3), true},
        {"30 days 1 hour", Days(30) + 1h, {}, true, Days(30) + 1h, Days(30) + 1h, false},
        {"29 days 23 hours", Days(29) + 23h, {}, true, Days(29) + 23h, Days(29) + 23h, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Timed items of earlier rows must not count here, so each row gets an empty player. It is
        // registered before Start, whose context and pages are built over it.
        player = Tillora::Testing::MakeTestPlayer(clock);
        services->Add<IPlayer>(player);
        if (c.noAds != SkuDuration::zero()) {
            Own(SkuId::NoAds, c.noAds);
        }
        if (c.noInterstitials != SkuDuration::zero()) {
            Own(SkuId::NoInterstitials, c.noInterstitials);
        }
        const auto feature = Start();
        EXPECT_EQ(feature->IsNoAdsActive(), c.active);
        EXPECT_EQ(feature->NoAdsDurationLeft(), c.left);
        EXPECT_EQ(feature->GetTimeSpan(), c.span);
        EXPECT_EQ(feature->IsTimerAvailable(), c.timer);
        // The text depends on the span alone: 30 days 1 hour has a text although its timer is not
        // available.
        EXPECT_EQ(feature->GetTimerText().empty(), c.span == SkuDuration::zero());
    }
}

TEST_F(NoAdsFeatureTest, TheStatusMessageComesOnTheFirstUpdateAfterEachChangeOnly) {
    const auto feature = Start();
    // The status found at the start is not a change, so the first update sends nothing.
    feature->Update();
    EXPECT_TRUE(log.texts.empty());
    Own(SkuId::NoInterstitials, 2h);
    clock->Advance(1100ms);
    feature->Update();
    clock->Advance(1100ms);
    // The second update finds the same status, so the log still holds a single message.
    feature->Update();
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "NoAdsStatusChangedMessage(HaveNoAds=False HaveNoInterstitials=True)");
    // The item lasted 2 hours and the clock has moved 2.2 seconds since it was added, so this step
    // takes it past its end. Expiry is announced like any other change, though nothing touched the
    // inventory.
    clock->Advance(2h);
    feature->Update();
    ASSERT_EQ(log.texts.size(), 2u);
    EXPECT_EQ(log.texts[1], "NoAdsStatusChangedMessage(HaveNoAds=False HaveNoInterstitials=False)");
}

TEST_F(NoAdsFeatureTest, TheOptionOfTheCampaignsGroupIsSoldElseThePagesFirst) {
    const auto feature = Start();
    ASSERT_NE(feature->GetPaymentOption(2), nullptr);
    EXPECT_EQ(feature->GetPaymentOption(2)->Id(), 1002);
    ASSERT_NE(feature->GetPaymentOption(9), nullptr);
    // No option is in group 9, so the page's first option is returned, not null.
    EXPECT_EQ(feature->GetPaymentOption(9)->Id(), 1001);
    const auto withoutPage = Start(R"({"pages":[]})");
    EXPECT_EQ(withoutPage->GetPaymentOption(2), nullptr);
    // With no page there is no option to fall back on. The purchase still completes, with an empty
    // result and not an exception.
    const auto result = withoutPage->PurchaseAsync(2, nullptr);
    Pump(result);
    EXPECT_FALSE(result.Result().has_value()) << "nothing bought without an option";
}

TEST_F(NoAdsFeatureTest, ACampaignIsActiveWhileTheFeatureRunsAndBuyClickedNamesItsOption) {
    const auto feature = Start();
    std::shared_ptr<NoAdsDirectPurchaseCampaign> campaign;
    ASSERT_TRUE(feature->TryGetActiveDirectPurchaseCampaign(campaign));
    EXPECT_TRUE(campaign->IsVisibleInWordGame());
    EXPECT_FALSE(campaign->IsVisibleInVistara()) << "Level (12) holds WordGame (4) and PvpGame (8), not Vistara";
    EXPECT_TRUE(campaign->IsCloseBannerButtonVisible());
    feature->SendBuyClicked(Funnel::Create("lobby", "button_clicked", "NoAds"));

    // Disabled, with no campaign parameters.
    config.f = Features::FeatureFlags::Disabled;
    // A second feature over the same analytics provider; the first one stays alive but gets no
    // more calls.
    const auto disabled = Start();
    EXPECT_FALSE(disabled->TryGetActiveDirectPurchaseCampaign(campaign));
    disabled->SendBuyClicked(Funnel::Create("lobby", "button_clicked", "NoAds"));

    const auto events = analytics->Events();
    // Both clicks are recorded, also the one of the disabled feature. They come in the order sent:
    // the first names page and option, the second only a plain source.
    ASSERT_EQ(events.size(), 2u);
    const auto has = [](const Analytics::RecordedAnalyticsEvent& event, const std::string& name) {
        for (const auto& parameter : event.Parameters) {
            if (parameter.Name() == name) {
                return true;
            }
        }
        return false;
    };
    EXPECT_EQ(events[0].Name, "buy_clicked");
    EXPECT_TRUE(has(events[0], "payment_page_SOURCE"));
    EXPECT_TRUE(has(events[0], "payment_option_ID"));
    EXPECT_TRUE(has(events[1], "source"));
    EXPECT_FALSE(has(events[1], "payment_option_ID"));
}

TEST_F(NoAdsFeatureTest, APurchaseOfThePageGrantsItsRewardAndRaisesTheChange) {
    const auto feature = Start();
    int changes = 0;
    auto subscription = feature->Changed().Subscribe([&] { ++changes; });
    PurchaseResult result(nullptr, feature->GetPaymentOption(1), nullptr, std::any(), false);
    // The amount is in minutes: 7 * 24 * 60 = 10080, which is the span of 7 days and the text "7d"
    // expected below.
    result.Reward()->Add(SkuItem(static_cast<std::uint16_t>(SkuId::NoAds), 7 * 24 * 60));
    EXPECT_TRUE(feature->Consume(result));
    // Granting the reward and consuming the purchase together raise the change once.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(feature->IsNoAdsActive());
    EXPECT_EQ(feature->GetTimeSpan(), Days(7));
    EXPECT_EQ(feature->GetTimerText(), "7d");
}

} // namespace
} // namespace Corvella::Tillora::Testing
