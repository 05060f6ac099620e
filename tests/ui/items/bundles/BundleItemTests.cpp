/*
 * Sets up bundle cards from JSON option records and checks the amount, prices, badges, height and
 * buy button they then show. Each test makes its card with MakeCard, reads an option with Option
 * and passes it to SetupItem, which is also how a card gets new content, so several tests call it
 * again on the same card. The fixture's fake store and analytics record what a click causes.
 * Prices have two sources to prepare: products attached to the option and products the store
 * knows. The last test replaces the fixture's services with a copy that also has rewarded videos,
 * a configuration and an award callback.
 */
#include "ui/items/bundles/BundleItemTestSupport.h"

#include "ui/items/bundles/StoreBundleItem.h"
#include "ui/items/bundles/UIAdsBundleItem.h"
#include "ui/items/bundles/UIBigBundleItem.h"
#include "ui/items/bundles/UIPassBundleItem.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

class BundleCardTest : public BundleItemTest {};

// SKU ids: Coins 1, Hammer 6, Fireworks 10, NoAds 37, NoInterstitials 41.
TEST_F(BundleCardTest, AmountTextShowsTheNoAdsDurationOrTheCoins) {
    // The skus list is flat, an id followed by its amount. NoAds amounts are minutes: 43200 / 1440
    // = 30, hence "30d", and -1 means no end. With coins in the bundle, NoAds alone leaves the
    // coins on the label ("x100"), while NoAds together with NoInterstitials puts the duration
    // there ("1d").
    const struct {
        std::string skus;
        std::string expected;
    } cases[] = {
        {"[37,43200]", "30d"},          {"[37,-1]", "Unlimited"},    {"[1,100,37,1440,41,1440]", "1d"},
        {"[1,5000,6,2,10,1]", "x5000"}, {"[1,100,37,1440]", "x100"},
    };
    auto* card = MakeCard<UIBundleItem>();
    // One card takes all the rows in turn, so each setup also has to replace the text that the row
    // before it left behind.
    for (const auto& c : cases) {
        card->SetupItem(Option(R"({"id":1,"gid":1,"pandroid":"p1","b":{"skus":)" + c.skus + "}}"), nullptr, false, {});
        EXPECT_EQ(card->countText->Text(), c.expected) << c.skus;
    }
}

TEST_F(BundleCardTest, PricesWaitForTheStoresInitialisationAndStayEmptyOnItsError) {
    const std::string record =
        R"({"id":1,"gid":1,"pandroid":"p1","pandroid0":"p0","sm":1,"st":1,"et":4000000000,"b":{"skus":[1,10]}})";
    // Both outcomes go through the same steps, and only the error text given to RaiseInitialized
    // differs. An empty text means success.
    for (const bool success : {true, false}) {
        auto* card = MakeCard<UIBundleItem>();
        // No prices are passed, so the option has no products attached and the card has nothing to
        // show yet.
        auto option = Option(record);
        card->SetupItem(option, nullptr, false, {});
        EXPECT_EQ(card->buyButtonPriceText->Text(), "");
        EXPECT_TRUE(card->IsWaitingForPrices());
        // The store loads its products, then reports the end of its initialisation.
        Attach(*option, {{"p1", "$4.99"}, {"p0", "$9.99"}});
        store->Know("p1", "$4.99");
        store->Know("p0", "$9.99");
        store->RaiseInitialized(success ? "" : "billing unavailable");
        EXPECT_EQ(card->buyButtonPriceText->Text(), success ? "$4.99" : "") << success;
        EXPECT_EQ(card->oldPriceText->Text(), success ? "$9.99" : "") << success;
        EXPECT_FALSE(card->IsWaitingForPrices());
        // The card has to drop its subscription after either outcome. A handler left behind would
        // also be counted in the next round.
        EXPECT_EQ(store->initializeCompleted.HandlerCount(), 0u);
        // The store is shared by both rounds. Without this the second card would find p1 and p0
        // known and would not start out waiting.
        store->known.clear();
        Engine::Object::DestroyImmediate(card->GetGameObject());
    }
}

TEST_F(BundleCardTest, KnownProductsShowTheirPricesAtOnce) {
    store->Know("p1", "$4.99");
    store->Know("p0", "$9.99");
    auto* card = MakeCard<UIBundleItem>();
    // The products are both known to the store and attached to the option, so the setup itself
    // writes the prices and no initialisation event is needed.
    card->SetupItem(Option(R"({"id":1,"gid":1,"pandroid":"p1","pandroid0":"p0","sm":1,"st":1,"et":4000000000})",
                           {{"p1", "$4.99"}, {"p0", "$9.99"}}),
                    nullptr, false, {});
    EXPECT_EQ(card->buyButtonPriceText->Text(), "$4.99");
    EXPECT_TRUE(card->oldPriceGO->ActiveSelf());
    EXPECT_EQ(card->oldPriceText->Text(), "$9.99");
    EXPECT_FALSE(card->IsWaitingForPrices());
    // Without a sale, the "was" group is hidden.
    card->SetupItem(Option(R"({"id":1,"gid":1,"pandroid":"p1"})", {{"p1", "$4.99"}}), nullptr, false, {});
    // The first setup switched this group on, so the second has to switch it off, not merely leave
    // it alone.
    EXPECT_FALSE(card->oldPriceGO->ActiveSelf());
}

// AttachProducts gives each product the number 1 in USD whatever its price text is. "9,99 €" can
// therefore come only from a price text, and a card that formatted the number itself would fail
// here.
TEST_F(BundleCardTest, StoreCardKeepsTheFormattedWasPriceAndNeverShowsZero) {
    auto* card = MakeCard<StoreBundleItem>();
    const std::string record = R"({"id":1,"gid":1,"pandroid":"p1","pandroid0":"p0","sm":1,"st":1,"et":4000000000})";
    // The store does not know the products yet: the "was" text waits for it.
    card->SetupItem(Option(record), nullptr, false, {});
    // An unknown price has to leave the label empty. A zero would read as a real former price.
    EXPECT_EQ(card->oldPriceText->Text(), "");
    // It knows them: the store's text, not the bare number.
    store->Know("p1", "$4.99");
    store->Know("p0", "9,99 €");
    card->SetupItem(Option(record, {{"p1", "$4.99"}, {"p0", "9,99 €"}}), nullptr, false, {});
    EXPECT_EQ(card->oldPriceText->Text(), "9,99 €");
}

TEST_F(BundleCardTest, StoreAndPassCardsWriteTheirBadges) {
    // Both cards read the same record but rank the badges differently: in the third row a running
    // sale and the best value flag meet, and the store card writes "SALE" while the pass card
    // writes "BEST VALUE". The texts are compared exactly, so the trailing space in "SALE +20% "
    // counts.
    const struct {
        std::string record;
        std::string storeBadge;
        std::string passBadge;
    } cases[] = {
        {R"({"id":1,"gid":1,"sm":2,"mcp":20,"st":1,"et":4000000000})", "SALE +20% ", "SALE!20%"},
        {R"({"id":1,"gid":1,"sm":3,"st":1,"et":4000000000})", "SALE", "SALE!"},
        {R"({"id":1,"gid":1,"sm":1,"st":1,"et":4000000000,"bv":true})", "SALE", "BEST VALUE"},
        {R"({"id":1,"gid":1,"pl":true})", "MOST POPULAR", "MOST POPULAR"},
        {R"({"id":1,"gid":1,"bv":true})", "BEST VALUE", "BEST VALUE"},
    };
    // The store card has one badge object whose text changes, while the pass card has a separate
    // object for each of its three badges.
    auto* storeCard = MakeCard<StoreBundleItem>();
    storeCard->_saleBudgeHandler.Reset(Child(storeCard->GetGameObject(), "Badge"));
    storeCard->_saleText.Reset(ChildWith<Engine::UI::TextLabel>(storeCard->_saleBudgeHandler.Get(), "BadgeText"));
    auto* passCard = MakeCard<UIPassBundleItem>("Pass");
    // The text is made a child of its badge object, so switching the object off also makes the
    // text inactive in the hierarchy. The check below relies on this.
    const auto badge = [&](Engine::ObjectPtr<Engine::GameObject>& object,
                           Engine::ObjectPtr<Engine::UI::TextLabel>& text, const std::string& name) {
        object.Reset(Child(passCard->GetGameObject(), name));
        text.Reset(ChildWith<Engine::UI::TextLabel>(object.Get(), name + "Text"));
    };
    badge(passCard->saleBadgeObject, passCard->saleBadgeText, "Sale");
    badge(passCard->bestValueBadgeObject, passCard->bestValueBudgeText, "BestValue");
    badge(passCard->mostPopularBadgeObject, passCard->mostPopularBudgeText, "MostPopular");
    for (const auto& c : cases) {
        storeCard->SetupItem(Option(c.record), nullptr, false, {});
        EXPECT_TRUE(storeCard->_saleBudgeHandler->ActiveSelf()) << c.record;
        EXPECT_EQ(storeCard->_saleText->Text(), c.storeBadge) << c.record;
        passCard->SetupItem(Option(c.record), nullptr, false, {});
        std::vector<std::string> shown;
        for (const auto* text :
             {&passCard->saleBadgeText, &passCard->bestValueBudgeText, &passCard->mostPopularBudgeText}) {
            // ActiveSelf would stay true for a text whose badge object is off, so the state in the
            // hierarchy is asked for.
            if ((*text)->GetGameObject()->ActiveInHierarchy()) {
                shown.push_back((*text)->Text());
            }
        }
        // Comparing the whole list also proves that the other two badges are hidden, including one
        // that an earlier row had switched on.
        EXPECT_EQ(shown, std::vector<std::string>{c.passBadge}) << c.record;
    }
}

TEST_F(BundleCardTest, TallCardIsHigherWhileItShowsAWasPrice) {
    auto* card = MakeCard<UIBigBundleItem>("Big");
    card->SetupItem(Option(R"({"id":1,"gid":1,"sm":1,"st":1,"et":4000000000})"), nullptr, false, {});
    auto* rect = card->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    // MakeCard gives the rectangle 400 by 500. The setup replaces the height with 608 and leaves
    // the width alone, and the second setup has to bring the same card down to 542.
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, 608);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 400);
    card->SetupItem(Option(R"({"id":1,"gid":1,"sm":2,"mcp":10,"st":1,"et":4000000000})"), nullptr, false, {});
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, 542);
}

TEST_F(BundleCardTest, BuyButtonSendsBuyClickedAndStartsThePurchase) {
    store->Know("p1", "$4.99");
    auto* card = MakeCard<UIBundleItem>();
    int clicked = 0;
    // The callback is set before the click and counted, so a purchase that reports its click twice
    // would be noticed.
    card->PurchaseClicked = [&] { ++clicked; };
    const auto funnel = Funnel::CreateExplicit("f-1", "store", "icon_clicked", std::nullopt);
    card->SetupItem(Option(R"({"id":4,"gid":1,"pandroid":"p1","up":4.99,"mc":"m1"})", {{"p1", "$4.99"}}), funnel, false,
                    std::string("payload"));
    card->buyButton->OnClick().Invoke();
    // This has to stop the test on failure, because the next line takes the first event text and
    // an empty list has none.
    ASSERT_EQ(analytics->EventNames(), std::vector<std::string>{"buy_clicked"});
    const std::string text = analytics->EventTexts().front();
    // The parts come from different places: page 13 from the record that ReadOption wraps around
    // the option, "lobby" from FakeStore, USD from AttachProducts, f-1 from the funnel, and the
    // option id, code and product from the record itself. Each is searched for separately, so
    // their order in the event text is free.
    for (const char* part :
         {"payment_page_ID=13", "payment_option_ID=4", "payment_code=m1", "mobile_product=p1", "currency=USD",
          "purchase_funnel_id=f-1", "game_funnel_id=game", "payment_page_SOURCE=lobby"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
    EXPECT_EQ(store->purchases, std::vector<std::string>{"p1"});
    // The payload travels as std::any, and any_cast throws if the card passed on a type other than
    // std::string.
    EXPECT_EQ(std::any_cast<std::string>(store->payloads.front()), "payload");
    EXPECT_EQ(clicked, 1);
}

TEST_F(BundleCardTest, PurchaseNotPossibleBuysAndLogsNothing) {
    // With the store not initialised the click must have no effect at all: a buy_clicked event
    // without a purchase would count an attempt that never began.
    store->initialized = false;
    auto* card = MakeCard<UIBundleItem>();
    card->SetupItem(Option(R"({"id":4,"gid":1,"pandroid":"p1"})"), nullptr, false, {});
    card->buyButton->OnClick().Invoke();
    EXPECT_TRUE(analytics->EventNames().empty());
    EXPECT_TRUE(store->purchases.empty());
}

// Stands in for the rewarded video service, with one flag for both availability questions. The
// reward callback runs inside ShowRewardedVideo, so the award is already recorded when the click
// returns and the test needs no frame in between.
class FakeVideos final : public IRewardedVideoAds {
public:
    bool available = false;
    std::vector<std::string> shown;
    bool CanShowRewardedVideo(const std::string& placement) override {
        asked.push_back(placement);
        return available;
    }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return available ? 1 : 0; }
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override {
        shown.push_back(placement + "/" + source);
        onReward();
    }
    std::vector<std::string> asked;
};

TEST_F(BundleCardTest, FreeCardPaysItsCoinsForAVideoAndIsGoneWithoutOne) {
    auto videos = std::make_shared<FakeVideos>();
    auto config = std::make_shared<MapConfiguration>();
    config->values["reward_for_ads_store_item"] = "35";
    std::vector<std::string> awards;
    // Copying the fixture's services keeps its store, analytics and random source, and only the
    // three members set below differ.
    auto services = std::make_shared<BundleItemServices>(*MakeServices());
    services->rewardedAds = videos;
    services->gameConfig = config;
    // Each award is noted as sender and coin amount, so one string comparison covers both.
    services->awardBundle = [&](const SkuBundle& reward, const std::string& sender, std::shared_ptr<const Funnel>) {
        awards.push_back(sender + " " + std::to_string(SkusExtensions::GetSkuAmount(reward, SkuId::Coins)));
    };
    // The scope is opened before the card is made and set up, so that the card finds these
    // services and not the fixture's.
    BundleItemEnvironmentScope scope(services);

    auto* card = MakeCard<UIAdsBundleItem>("Free");
    // The free card gets no option. Its amount comes from the configuration value "35", which
    // appears both on the label and in the award.
    card->SetupItem(nullptr, nullptr, false, {});
    EXPECT_EQ(card->countText->Text(), "x35");
    videos->available = true;
    card->buyButton->OnClick().Invoke();
    EXPECT_EQ(videos->shown, std::vector<std::string>{"StoreItem/ads_store_item"});
    EXPECT_EQ(awards, std::vector<std::string>{"ads_store_item 35"});

    // The click below may destroy the card, after which the raw pointer must not be used. This
    // pointer tests false once its object is gone, and it has to be taken while the card still
    // exists.
    Engine::ObjectPtr<Engine::GameObject> cardObject(card->GetGameObject());
    videos->available = false;
    card->buyButton->OnClick().Invoke();
    // The card's removal is checked after a frame, not straight after the click.
    Frame();
    EXPECT_FALSE(cardObject);
    // The count is still the one award from the first click, so the card went away without paying.
    EXPECT_EQ(awards.size(), 1u);
}

} // namespace
