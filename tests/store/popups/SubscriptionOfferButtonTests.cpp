// A plan of the VIP offer over payment options read from a small VIP page, each priced by the store.

#include "store/popups/SubscriptionOfferButton.h"

#include "store/pages/PaymentPagesTestSupport.h"

#include "store/pages/Product.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Prices the three options of one VIP page the way a store would, so that a button can be fed
// without a popup. The options are found by id, and the price a test gives replaces nothing in the
// page record: the page says 9.99 for the month while a case may price it at 10.00.
class SubscriptionPlanWorld {
public:
    SubscriptionPlanWorld() {
        auto provider = std::make_shared<PaymentDataProvider>();
        provider->record = ReadPaymentConfig(R"({"pages":[
  {"id":114,"pt":14,"n":"VIP","ppo":[
     {"id":11401,"gid":1,"s":0,"n":"Week","pandroid":"vip.week","up":2.99,"pt":1,"bp":0},
     {"id":11402,"gid":2,"s":0,"n":"Month","pandroid":"vip.month","up":9.99,"pt":1,"bp":1},
     {"id":11403,"gid":3,"s":0,"n":"Year","pandroid":"vip.year","up":52.0,"pt":1,"bp":2}]}]})");
        pages = std::make_shared<PaymentPageCollection>(std::make_shared<MapConfiguration>(), provider,
                                                        MakeTestPlayer(std::make_shared<ManualClock>(TestNow())));
        pages->Reset(provider->record.get());
    }
    // The option with the store's price.
    std::shared_ptr<const PaymentPageOption> Priced(std::int32_t id, const std::string& text, double price) {
        auto option = pages->GetPaymentOption(PaymentPageTypes::VIPSubscription, id);
        // The product takes both of its ids from the option, so the option must exist and must
        // have a product id, as both are dereferenced unchecked.
        auto product = std::make_shared<Store::Product>(
            Store::ProductDefinition{*option->ProductId(), *option->ProductId(), Store::ProductType::Subscription},
            Store::ProductMetadata{text, Decimal::FromDouble(price), "USD"});
        // SetProducts gets a raw pointer, which passes on no ownership, so the world keeps each
        // product alive until the test ends.
        products.push_back(product);
        option->SetProducts(product.get(), nullptr);
        return option;
    }
    std::shared_ptr<PaymentPageCollection> pages;
    std::vector<std::shared_ptr<Store::Product>> products;
};

TEST(SubscriptionOfferButtonTest, EachPlanShowsItsPriceItsPeriodAndWhatAWeekCosts) {
    // A saving of 0 hides the badge, and the weekly plan has no price per week because its own
    // price already says it. The year gives 52.00 / 52 = 1.00.
    const struct {
        std::int32_t option;
        std::string priceText;
        double price;
        std::int32_t save;
        std::string period;
        std::optional<std::string> perWeek;
        std::optional<std::string> badge;
    } cases[] = {
        {11401, "$2.99", 2.99, 0, "Per Week", std::nullopt, std::nullopt},
        // A month is 52 / 12 weeks: 10.00 x 12 / 52 = 2.3077, not 10.00 x 0.25 = 2.50.
        {11402, "$10.00", 10.00, 25, "Per Month", "2.31 USD/week", "25%"},
        {11403, "$52.00", 52.00, 40, "Per Year", "1.00 USD/week", "40%"},
    };
    SubscriptionPlanWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        SubscriptionOfferButton button;
        button.SetPriceText(world.Priced(c.option, c.priceText, c.price), c.save);
        EXPECT_EQ(button.Option()->Id(), c.option);
        EXPECT_EQ(button.PriceText(), c.priceText);
        EXPECT_EQ(button.PeriodText(), c.period);
        EXPECT_EQ(button.PricePerPeriodText(), c.perWeek);
        EXPECT_EQ(button.BadgeVisible(), c.badge.has_value());
        if (c.badge) {
            EXPECT_EQ(button.BadgeText(), *c.badge);
        }
    }
}

TEST(SubscriptionOfferButtonTest, RightToLeftTheWordComesFirstAndSelectionScalesThePlan) {
    EXPECT_EQ(SubscriptionOfferButton::PerWeekText(1.0, "ILS", true), "week/1.00 ILS");
    EXPECT_EQ(SubscriptionOfferButton::PerWeekText(2.3077, "USD", false), "2.31 USD/week");
    // The page above uses the periods 0, 1 and 2; a value outside them gives an empty label and no
    // error.
    EXPECT_EQ(SubscriptionOfferButton::PeriodLabel(static_cast<SubscriptionBillingPeriod>(7)), "");
    SubscriptionOfferButton button;
    EXPECT_EQ(button.Scale(), 1.0F);
    // Selection needs no option: this button was never given a plan, and its scale still changes.
    button.SetSelected(true);
    EXPECT_EQ(button.Scale(), SubscriptionOfferButton::SelectedScale);
}

} // namespace
} // namespace Corvella::Tillora::Testing
