/*
 * Checks a payment page option against the JSON record it is read from: its sale window, sort
 * order, stored values, bundle, image paths, texts and subscription state. OptionFixture wraps a
 * record in a one-page configuration, loads it through the page collection and hands back the
 * resulting option. The expected values also depend on state outside the record: the clock, the
 * player's language, the configured image folders and the shared localization provider. Store
 * products are attached by hand where a test needs them.
 */
#include "store/pages/PaymentPagesTestSupport.h"

#include "backend/localization/DictionaryLocalizationProvider.h"
#include "backend/localization/LocalizationProvider.h"
#include "framework/globalization/Culture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

// One option built from its record on a page of type StorePO (id 13).
struct OptionFixture : PaymentPagesFixture {
    // Resets the collection with a new one-option page, so pages then holds just the latest
    // record. Options from earlier calls stay usable through their shared pointers, which lets a
    // test compare several of them. Returns null when the page is missing or took no option from
    // the record.
    std::shared_ptr<PaymentPageOption> Make(const std::string& optionJson) {
        const auto config =
            ReadPaymentConfig(R"({"pages":[{"id":13,"pt":13,"t1":"one","t2":"two","ppo":[)" + optionJson + "]}]}");
        pages->Reset(config.get());
        PaymentPageCollection::PagePtr page;
        // begin() may be dereferenced only on a page that has options, so the count is checked
        // first.
        if (!pages->TryGetPaymentPage(13, page) || page->Count() == 0)
            return nullptr;
        return *page->begin();
    }
};

class LocalizedTexts : public ::testing::Test {
protected:
    // f is a member, so the player, configuration and pages exist before this body runs. The
    // provider is shared state, so the destructor resets it; otherwise later tests would see these
    // two texts.
    LocalizedTexts() {
        auto provider =
            std::make_shared<Localization::DictionaryLocalizationProvider>(Globalization::Culture::Get("en"));
        provider->TryAdd("badge.more", "+{0}%");
        provider->TryAdd("name.pile", "Pile of coins");
        Localization::LocalizationProvider::SetShared(provider);
    }
    ~LocalizedTexts() override { Localization::LocalizationProvider::ResetShared(); }
    OptionFixture f;
};

TEST(PaymentPageOption, SaleWindowNeedsAnEndAfterItsStart) {
    OptionFixture f;
    const std::int64_t now = NowSeconds();
    // Times are in seconds. IsSale tells whether the record has a usable window, IsSaleOpen
    // whether the clock is inside it: now + 10 to now + 20 is a sale that is not open yet.
    const struct {
        std::int64_t st, et;
        bool isSale, openNow;
    } cases[] = {
        {0, 0, false, false},
        {now + 10, now - 10, false, false},
        {now - 10, now + 10, true, true},
        {now + 10, now + 20, true, false},
        {0, now + 10, true, true},                   // no start: open since the earliest date
        {now - 10, 9'999'999'999'999, false, false}, // an end the time type cannot hold is none
    };
    for (const auto& c : cases) {
        const auto option =
            f.Make(R"({"id":1,"st":)" + std::to_string(c.st) + R"(,"et":)" + std::to_string(c.et) + "}");
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->IsSale(), c.isSale) << c.st << ".." << c.et;
        EXPECT_EQ(option->IsSaleOpen(f.clock->UtcNow()), c.openNow) << c.st << ".." << c.et;
    }
}

TEST(PaymentPageOption, SaleOptionsSortFirstThenByOrdinal) {
    OptionFixture f;
    // The end, 2, is after the start, 1, which is enough to make a sale. With it ordinal 9 still
    // sorts before the plain option with ordinal 1.
    const std::string window = R"(,"st":1,"et":2)";
    const auto saleLate = f.Make(R"({"id":1,"o":9)" + window + "}");
    const auto plainEarly = f.Make(R"({"id":2,"o":1})");
    const auto plainLate = f.Make(R"({"id":3,"o":5})");
    // Same ordinal as plainLate but another id: the result 0 below shows that the id does not
    // break a tie.
    const auto plainSame = f.Make(R"({"id":4,"o":5})");
    EXPECT_LT(saleLate->CompareTo(plainEarly.get()), 0);
    EXPECT_GT(plainEarly->CompareTo(saleLate.get()), 0);
    EXPECT_LT(plainEarly->CompareTo(plainLate.get()), 0);
    EXPECT_EQ(plainLate->CompareTo(plainSame.get()), 0);
    EXPECT_EQ(plainLate->CompareTo(nullptr), 1);
}

TEST(PaymentPageOption, PricesAndStoredValuesComeFromTheRecord) {
    OptionFixture f;
    const auto option =
        f.Make(R"({"id":3,"gid":8,"mc":"mkt","up":4.99,"up0":9.99,"pandroid":"p","pandroid0":"p0","mcp":25,"pl":true,)"
               R"("bv":true,"slr":true,"sm":2,"bp":1,"pt":1,"n":"Pile"})");
    EXPECT_EQ(option->PriceUsd(), Decimal::FromDouble(4.99));
    EXPECT_EQ(option->PrevPriceUsd(), Decimal::FromDouble(9.99));
    EXPECT_EQ(option->MarketingCode(), "mkt");
    EXPECT_EQ(option->MoreCoinsPercent(), 25);
    EXPECT_TRUE(option->IsPopular() && option->IsBestValue() && option->NeedToIndicateAtLobby());
    EXPECT_EQ(option->SaleMode(), PaymentSaleModes::Percent);
    EXPECT_EQ(option->SubscriptionBillingPeriod(), SubscriptionBillingPeriod::Monthly);
    EXPECT_TRUE(option->IsSubscription());
    // This value and the three after it come from the page that Make writes around the record, not
    // from the record.
    EXPECT_EQ(option->PpId(), 13);
    EXPECT_EQ(option->PpType(), PaymentPageTypes::StorePO);
    EXPECT_EQ(option->PpDynamicText1(), "one");
    EXPECT_EQ(option->PpDynamicText2(), "two");
    // The group id stands in parentheses after the id. The sale is False although sm is set, since
    // the record has no st and et.
    EXPECT_EQ(option->ToString(),
              "PaymentPageOption(id=3 (8), product=p, price=4.99, sale=False, name=Pile, pp=StorePO)");
    EXPECT_FALSE(f.Make(R"({"id":3,"pt":2})")->IsSubscription());
    EXPECT_EQ(f.Make(R"({"id":3,"up":1e30})")->PriceUsd(), Decimal()); // beyond the decimal's range
}

TEST(PaymentPageOption, BundleIsANewCopyOnEveryCall) {
    OptionFixture f;
    AppCatalog();
    const auto option = f.Make(R"({"id":1,"b":{"skus":[1,100,14,2]}})");
    const auto first = option->Bundle();
    const auto second = option->Bundle();
    // Pointers are compared here and contents on the next line: two separate objects with equal
    // amounts.
    ASSERT_NE(first, second);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(first->GetSkuAmount(1), 100);
    first->SetSkuAmount(1, 5);
    EXPECT_EQ(option->Bundle()->GetSkuAmount(1), 100);
    // A record without b gives an empty bundle rather than null, so the result can be dereferenced
    // here.
    EXPECT_TRUE(f.Make(R"({"id":1})")->Bundle()->IsEmpty());
}

TEST(PaymentPageOption, ImagesAreUnderTheArtFoldersAndTheLocalizedOneFollowsTheLanguage) {
    OptionFixture f;
    f.player->SetLanguage("de");
    // bg, ii and bgpp name a picture without its extension and get .png added. lbg is a path with
    // its own extension and gets the language folder in front, giving de/offers/header.png.
    const auto option = f.Make(R"({"id":1,"bg":"back","ii":"icon","bgpp":"head","lbg":"offers/header.png"})");
    EXPECT_EQ(option->BackgroundImage(), std::string(ArtFolder) + "back.png");
    EXPECT_EQ(option->IconImage(), std::string(ArtFolder) + "icon.png");
    EXPECT_EQ(option->PpHeaderImageUrl(), std::string(ArtFolder) + "head.png");
    EXPECT_EQ(option->PpLocalizedHeaderImageUrl(), std::string(LocalizedArtFolder) + "de/offers/header.png");
    const auto bare = f.Make(R"({"id":1,"bg":""})");
    EXPECT_EQ(bare->BackgroundImage(), std::nullopt);
    EXPECT_EQ(bare->PpLocalizedHeaderImageUrl(), std::nullopt);
    f.configuration->values.clear(); // the built-in folder is read at every request
    EXPECT_TRUE(option->IconImage()->ends_with("payment/Art/icon.png"));
}

TEST_F(LocalizedTexts, NameAndBadgeTextUseTheirKeys) {
    // The text under lh replaces n where the provider knows the key, else n stays. An unknown blk
    // is itself used as the format, so "no text {0}" with bsv "x" gives "no text x".
    const struct {
        const char* json;
        std::optional<std::string> name, badge;
    } cases[] = {
        {R"({"id":1,"n":"Pile"})", "Pile", std::nullopt},
        {R"({"id":1,"n":"Pile","lh":"name.pile"})", "Pile of coins", std::nullopt},
        {R"({"id":1,"n":"Pile","lh":"name.unknown"})", "Pile", std::nullopt},
        {R"({"id":1,"blk":"badge.more","bsv":"20"})", std::nullopt, "+20%"},
        {R"({"id":1,"blk":"","bsv":"20"})", std::nullopt, ""},
        {R"({"id":1,"blk":"no text {0}","bsv":"x"})", std::nullopt, "no text x"},
    };
    for (const auto& c : cases) {
        const auto option = f.Make(c.json);
        EXPECT_EQ(option->Name(), c.name) << c.json;
        EXPECT_EQ(option->BadgeText(), c.badge) << c.json;
    }
}

TEST(PaymentPageOption, DecoratePriceStringDropsRightToLeftMarks) {
    EXPECT_EQ(PaymentPageOption::DecoratePriceString(std::nullopt), std::nullopt);
    // The literal is split because a hex escape takes in the hex digits that follow it: joined up,
    // \x8F and 12 would be read as one escape. The marks go from the start, middle and end, while
    // the space and the currency sign stay.
    EXPECT_EQ(PaymentPageOption::DecoratePriceString("\xE2\x80\x8F"
                                                     "12.00 \xE2\x80\x8F"
                                                     "\xE2\x82\xAA"
                                                     "\xE2\x80\x8F"),
              "12.00 \xE2\x82\xAA");
    EXPECT_EQ(PaymentPageOption::DecoratePriceString("$1.99"), "$1.99");
}

class FakeSubscriptions final : public Store::ISubscriptionManager {
public:
    // Gives info whatever product is asked about, so a missing SubscriptionData in the test comes
    // from the option's own receipt check.
    std::optional<Store::SubscriptionInfo> GetSubscriptionInfo(const Store::Product&) const override { return info; }
    Store::SubscriptionInfo info;
};

TEST(PaymentPageOption, SubscriptionStateComesFromTheStoreForAProductWithAReceipt) {
    OptionFixture f;
    const auto option = f.Make(R"({"id":1,"pt":1,"pandroid":"vip"})");
    Store::Product product(Store::ProductDefinition{"vip", "vip", Store::ProductType::Subscription},
                           Store::ProductMetadata{"$9.99", Decimal::FromDouble(9.99), "USD"});
    FakeSubscriptions subscriptions;
    EXPECT_FALSE(option->IsSubscriptionActive());
    EXPECT_EQ(option->SubscriptionExpireTime(), UtcTime::min());

    option->SetProducts(&product, nullptr, &subscriptions); // no receipt: no subscription data
    EXPECT_EQ(option->SubscriptionData(), std::nullopt);
    // The receipt has to be set before the loop, or SetProducts would attach no subscription data
    // and the checks there would fail.
    product.SetReceipt("{}");

    // The cases fit one rule: with auto-renewal on, subscribed decides; with it off, the time
    // remaining decides. So three days left without a subscription is active, and a subscription
    // with neither renewal nor time left is not.
    const struct {
        bool subscribed, autoRenewing;
        std::chrono::seconds remaining;
        bool active;
    } cases[] = {
        {false, false, std::chrono::seconds(3 * 86400), true},
        {true, false, std::chrono::seconds(0), false},
        {true, true, std::chrono::seconds(0), true},
        {false, true, std::chrono::seconds(86400), false},
    };
    for (const auto& c : cases) {
        subscriptions.info = Store::SubscriptionInfo{c.subscribed, c.autoRenewing, c.remaining, TestNow() + 72h};
        // Attached again after info changes, so that the option takes up the new state; the
        // product and its receipt stay the same.
        option->SetProducts(&product, nullptr, &subscriptions);
        EXPECT_EQ(option->IsSubscriptionActive(), c.active) << c.subscribed << c.autoRenewing << c.remaining.count();
        EXPECT_EQ(option->SubscriptionExpireTime(), TestNow() + 72h);
    }
    option->SetProducts(nullptr, nullptr, &subscriptions); // nothing given: what was attached stays
    EXPECT_EQ(option->PriceString(), "$9.99");
}

} // namespace
} // namespace Corvella::Tillora::Testing
