// The promotion popups' and button's analytics: each event's parameters in order, the per-offer list texts, and
// the numbers written the same under any locale.

#include "MultiplePromotionTestSupport.h"

#include "promotions/MultiplePromotionAnalytics.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <locale>

namespace Corvella::Tillora::Testing {
namespace {

using OfferType = MultiPromotionOfferType;

// The order of the items matters: it decides which becomes reward_1, reward_2 and so on in the
// event texts.
std::shared_ptr<const SkuBundle> Reward(std::initializer_list<SkuItem> items) {
    return std::make_shared<SkuBundle>(items);
}

SkuItem Item(SkuId sku, std::int64_t amount) {
    return SkuItem(static_cast<std::uint16_t>(sku), amount);
}

// Each panel rewards 50 coins, which is why the expected texts repeat reward_1:Coins; and
// reward_1:50;. The payment fields are left unset, so an offer without a ProductId reports its
// product as null. Tests of paid offers fill them in afterwards.
PromotionOfferReport Panel(const MultiplePromotionOfferData& offer, OfferType kind, float cost, bool claimed = false) {
    PromotionOfferReport panel;
    panel.Offer = offer;
    panel.Kind = kind;
    panel.Cost = cost;
    panel.Claimed = claimed;
    panel.Reward = Reward({Item(SkuId::Coins, 50)});
    return panel;
}

// A feature over a five-offer promotion, the first offer claimed, opened from the lobby on the way back.
struct AnalyticsWorld {
    // Offers 1 to 4 are configured as Free and offer 5 as Hard. Passing nullopt builds the same
    // promotion without a campaign name.
    explicit AnalyticsWorld(std::optional<std::string> campaign = std::string("spring")) {
        std::vector<MultiplePromotionOfferData> offers;
        for (int id = 1; id <= 5; ++id) {
            offers.push_back(PromotionOffer(id, id == 5 ? OfferType::Hard : OfferType::Free));
        }
        auto promotion = Promotion(7, offers, {0});
        promotion.cn = std::move(campaign);
        fixture.Configure({promotion});
        feature = fixture.Start();
        // This claim is behind offers_claimed=1 in the expected events, and leaves offer 2 as the
        // first one open.
        feature->SaveOffer(*feature->FindOffer(1));
        // Set by hand because no popup opens here; the events take their source and trigger from
        // the feature.
        feature->SetSource("lobby");
        feature->SetTrigger("auto_opened_btl");
        // Built last, as it needs the started feature. The recorder already exists, since member
        // initializers run before the constructor's body.
        analytics = std::make_unique<MultiplePromotionAnalytics>(
            recorder, PromotionPopupKind::Multi, feature, "game-1", "event-1",
            Funnel::CreateExplicit("purchase-1", std::nullopt, std::nullopt, std::nullopt));
    }
    std::vector<std::string> Events() const { return recorder->EventTexts(); }

    PromotionFixture fixture;
    std::shared_ptr<MultiplePromotionFeature> feature;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> recorder =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::unique_ptr<MultiplePromotionAnalytics> analytics;
};

TEST(MultiplePromotionAnalytics, TheRewardTextsLabelEveryItemInBundleOrder) {
    PromotionOfferReport panel;
    // Labels count from 1 and each pair ends with a semicolon, the last one too, so three items
    // give three terminated pairs.
    panel.Reward = Reward({Item(SkuId::Coins, 500), Item(SkuId::Hammer, 1), Item(SkuId::Hose, 2)});
    std::string types, amounts;
    MultiplePromotionAnalytics::SetOfferItemEventParams(panel, types, amounts);
    EXPECT_EQ(types, "reward_1:Coins;reward_2:Hammer;reward_3:Hose;");
    EXPECT_EQ(amounts, "reward_1:500;reward_2:1;reward_3:2;");
    // The two strings still hold the texts from the first call. Passing them again shows that a
    // panel without a reward empties them, where appending would leave the old labels.
    panel.Reward.reset();
    MultiplePromotionAnalytics::SetOfferItemEventParams(panel, types, amounts);
    EXPECT_EQ(types + amounts, "");
}

TEST(MultiplePromotionAnalytics, TheOpeningEventsDescribeThePromotionAndTheOffersShown) {
    AnalyticsWorld world;
    const auto& offers = world.feature->GetPromotionOfferData();
    // Index 3 is offer 4, which the promotion configures as Free although the panel says Hard. The
    // expected currency is therefore offer_3:Free, from the configuration, while the cost of 4.99
    // comes from the panel.
    auto paid = Panel(offers[3], OfferType::Hard, 4.99f);
    paid.HasPaymentOption = true;
    paid.ProductId = "com.example.5";
    // In this event the labels follow the position in the list, not the offer's id: offers 2, 3
    // and 4 are written as offer_1:2;offer_2:3;offer_3:4;. The first of them is reported unlocked
    // and the other two locked.
    world.analytics->SendPopupOpenedB(
        {Panel(offers[1], OfferType::Free, 0), Panel(offers[2], OfferType::Soft, 150), paid});
    world.analytics->SendPopupOpenedA();
    world.analytics->SendOfferOpened();
    // The order is that of the calls above, which send the "b" event before the "a" one.
    // Parameters are compared as one text, so moving a parameter fails the test just as changing
    // its value does.
    const std::vector<std::string> expected{
        "promotion_popup_opened_b(offer_1_type=reward_1:Coins;, offer_1_amount=reward_1:50;, "
        "offer_2_type=reward_1:Coins;, offer_2_amount=reward_1:50;, offer_3_type=reward_1:Coins;, "
        "offer_3_amount=reward_1:50;, event_id=event-1, offer_id=offer_1:2;offer_2:3;offer_3:4;, "
        "currency=offer_1:Free;offer_2:Free;offer_3:Free;, cost=offer_1:0;offer_2:150;offer_3:4.99;, "
        "available=offer_1:1;offer_2:1;offer_3:1;, purchased=offer_1:0;offer_2:0;offer_3:0;, "
        "status=offer_1:unlocked;offer_2:locked;offer_3:locked;, "
        "product_id=offer_1:null;offer_2:null;offer_3:com.example.5;, campaign_name=spring)",
        "promotion_popup_opened_a(type=multi_promotion, trigger=auto_opened_btl, promotion_id=7, "
        "campaign_name=spring, segments=[128, 0], segment=0, source=lobby, timer=86400, game_funnel_id=game-1, "
        "purchase_funnel_id=purchase-1, event_id=event-1, offers_config=5, offers_claimed=1, is_completed=0)",
        "offer_opened(promotion_id=7, campaign_name=spring, type=multi_promotion, subtype=multi_promotion, "
        "trigger=auto_opened_btl, segment=0, segments=[128, 0], source=lobby, purchase_funnel_id=purchase-1, "
        "ordinal=2)",
    };
    EXPECT_EQ(world.Events(), expected);
}

TEST(MultiplePromotionAnalytics, AVideoOfferPaidWithCoinsReportsItsConfiguredCurrencyAndItsAction) {
    AnalyticsWorld world;
    auto video = PromotionOffer(2, OfferType::VideoReward);
    // The configured type and the way of paying differ on purpose: currency has to stay
    // VideoReward, from the offer, while cost=150 and action=sc_coins follow the panel's Soft
    // kind.
    auto panel = Panel(video, OfferType::Soft, 150);
    // The second argument counts from 0, so 1 is reported as ordinal=2. This one call sends two
    // events, promotion_offer_clicked and offer_clicked, both of which label the lone panel
    // offer_1.
    world.analytics->SendOfferClicked(panel, 1);
    // Takes no position, so ordinal and label come from the offer itself: offer 2 gives ordinal=2
    // and product_id=offer_2:null;, unlike the click's offer_1.
    world.analytics->SendOfferCompleted(panel);
    const std::vector<std::string> expected{
        "promotion_offer_clicked(type=multi_promotion, trigger=auto_opened_btl, promotion_id=7, campaign_name=spring, "
        "segments=[128, 0], segment=0, source=lobby, timer=86400, game_funnel_id=game-1, "
        "purchase_funnel_id=purchase-1, offer_1_type=reward_1:Coins;, offer_1_amount=reward_1:50;, "
        "offer_id=offer_1:2;, currency=offer_1:VideoReward;, cost=offer_1:150;, product_id=offer_1:null;, ordinal=2)",
        "offer_clicked(promotion_id=7, campaign_name=spring, ordinal=2, type=multi_promotion, subtype=multi_promotion, "
        "trigger=auto_opened_btl, segment=0, segments=[128, 0], source=lobby, purchase_funnel_id=purchase-1, "
        "product_id=offer_1:null;, action=sc_coins, purchase_funnel_id=purchase-1)",
        "offer_completed(promotion_id=7, campaign_name=spring, ordinal=2, type=multi_promotion, "
        "subtype=multi_promotion, trigger=auto_opened_btl, segment=0, segments=[128, 0], source=lobby, "
        "purchase_funnel_id=purchase-1, product_id=offer_2:null;, action=sc_coins, purchase_funnel_id=purchase-1)",
    };
    EXPECT_EQ(world.Events(), expected);
}

TEST(MultiplePromotionAnalytics, APurchaseAndTheCloseOfThePuzzlePopup) {
    AnalyticsWorld world;
    // Shares the world's recorder and feature but has its own kind and funnel. The world's own
    // analytics object sends nothing in this test, so the recorder holds just the puzzle popup's
    // events, marked puzzle_promotion and purchase-2.
    auto puzzle = MultiplePromotionAnalytics(world.recorder, PromotionPopupKind::Puzzle, world.feature, "game-1",
                                             "event-1", Funnel::CreateExplicit("purchase-2", {}, {}, {}));
    // Index 4 is offer 5, the one configured as Hard. The purchase labels by id, hence offer_5 and
    // ordinal=5 for a single panel.
    auto paid = Panel(world.feature->GetPromotionOfferData()[4], OfferType::Hard, 4.99f);
    paid.HasPaymentOption = true;
    paid.ProductId = "com.example.5";
    paid.PaymentCode = "promo";
    // The price is a double and the cost a float, yet both must read 4.99. The nearest float is
    // about 4.98999977, so widening the cost and printing it with all its digits would break the
    // expected text.
    paid.PriceUsd = 4.99;
    puzzle.SendPromotionPurchased(paid);
    // Sending a purchase reports it without claiming the offer, so the close still counts one
    // claimed offer, the one saved by the world.
    puzzle.SendPopupClosed();
    const std::vector<std::string> expected{
        "promotion_purchased(type=puzzle_promotion, trigger=auto_opened_btl, promotion_id=7, campaign_name=spring, "
        "segments=[128, 0], segment=0, source=lobby, timer=86400, game_funnel_id=game-1, "
        "purchase_funnel_id=purchase-2, offer_5_type=reward_1:Coins;, offer_5_amount=reward_1:50;, "
        "offer_id=offer_5:5;, currency=offer_5:Hard;, cost=offer_5:4.99;, product_id=offer_5:com.example.5;, "
        "payment_code=promo, price_usd=4.99, ordinal=5)",
        "promotion_popup_closed(promotion_id=7, campaign_name=spring, type=puzzle_promotion, source=lobby, "
        "segments=[128, 0], segment=0, timer=86400, game_funnel_id=game-1, purchase_funnel_id=purchase-2, "
        "is_completed=0, offers_claimed=1)",
    };
    EXPECT_EQ(world.Events(), expected);
}

TEST(MultiplePromotionAnalytics, APromotionWithoutCampaignNameSendsNone) {
    // Calls the senders one after another, since each builds its own parameter list. The parameter
    // has to be absent altogether: the search below would also find it with an empty value.
    AnalyticsWorld world(std::nullopt);
    const auto panel = Panel(world.feature->GetPromotionOfferData()[1], OfferType::Free, 0);
    world.analytics->SendPopupOpenedA();
    world.analytics->SendPopupOpenedB({panel});
    world.analytics->SendOfferOpened();
    world.analytics->SendOfferClicked(panel, 1);
    world.analytics->SendOfferCompleted(panel);
    world.analytics->SendPromotionPurchased(panel);
    world.analytics->SendPopupClosed();
    MultiplePromotionAnalytics::SendIconClicked(*world.recorder, *world.feature, *Funnel::CreateDefault(), "game-1");
    for (const auto& event : world.Events()) {
        EXPECT_EQ(event.find("campaign_name"), std::string::npos) << event;
    }
}

TEST(MultiplePromotionAnalytics, TheButtonsPressCarriesItsOwnFunnel) {
    AnalyticsWorld world;
    // The press reports this funnel's id, source and trigger (icon-1, 1, icon_clicked), not the
    // lobby and auto_opened_btl set on the feature, nor the world's purchase-1.
    const auto funnel = Funnel::CreateExplicit("icon-1", "1", "icon_clicked", "multi_promotion");
    MultiplePromotionAnalytics::SendIconClicked(*world.recorder, *world.feature, *funnel, "game-1");
    EXPECT_EQ(world.Events(),
              std::vector<std::string>{"icon_clicked(purchase_funnel_id=icon-1, source=1, trigger=icon_clicked, "
                                       "type=multi_promotion, game_funnel_id=game-1, timer=86400, promotion_id=7, "
                                       "campaign_name=spring, segments=[128, 0], segment=0)"});
}

// A locale that writes decimals with a comma, as many devices do.
struct CommaDecimals final : std::numpunct<char> {
    // Replaces the decimal sign alone; the other number rules are inherited from the standard
    // facet.
    char do_decimal_point() const override { return ','; }
};

TEST(MultiplePromotionAnalytics, CostsAreWrittenWithAPointUnderACommaLocale) {
    // The locale takes ownership of the facet, so nothing deletes it here. The call returns the
    // former global locale, which is kept for restoring. The world is built afterwards, so that
    // streams it creates pick up the comma.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    AnalyticsWorld world;
    world.analytics->SendPopupOpenedB({Panel(world.feature->GetPromotionOfferData()[4], OfferType::Hard, 4.99f)});
    // Restored before the checks, because a failing ASSERT leaves the function at once and would
    // pass the comma locale on to the tests that follow.
    std::locale::global(previous);
    ASSERT_EQ(world.Events().size(), 1u);
    EXPECT_NE(world.Events()[0].find("cost=offer_1:4.99;"), std::string::npos) << world.Events()[0];
}

} // namespace
} // namespace Corvella::Tillora::Testing
