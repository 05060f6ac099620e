// The funnel, payment option and store product parameters of the product's purchase events.

#include "analytics/product/TilloraAnalyticsExtensions.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Analytics::AnalyticsParameter;
using Analytics::RecordingAnalyticsProvider;
using Parameters = std::vector<AnalyticsParameter>;

// Checks which parameters the purchase helpers append to an event, and in which order, since the
// lists are compared as ordered vectors. Each check passes a lambda to a shared helper that builds
// one event, sends it and returns the recorded parameters. The payment and receipt tests share a
// fixture with two configured options and a store product; the funnel test needs just app
// information and a funnel.
AnalyticsParameter Text(const char* name, const char* value) {
    return {name, std::string(value)};
}
AnalyticsParameter Number(const char* name, std::int64_t value) {
    return {name, value};
}

// The event is sent even when the callback adds nothing, so an empty result means an event without
// parameters; had none been recorded, at(0) would throw. The list is returned by value and
// outlives the local provider.
template <typename Add> Parameters Sent(Add add) {
    RecordingAnalyticsProvider provider;
    Analytics::AnalyticsEventBuilder builder(provider, "purchase");
    add(builder);
    builder.Send();
    return provider.Events().at(0).Parameters;
}

// Option 2 of the store page (marketing code "mkt", group 2, $4.99), with and without the store's product.
struct PurchaseFixture : PaymentPagesFixture {
    // Option 3 has neither "mc" nor "pandroid", which makes it the case for left-out texts. The
    // product's price text has a decimal comma while its number is 4.99; the tests expect "4.99",
    // so the number is what gets reported.
    PurchaseFixture() {
        pages->Reset(
            ReadPaymentConfig(
                R"({"pages":[{"id":13,"pt":13,"ppo":[{"id":2,"gid":2,"mc":"mkt","up":4.99,"pandroid":"coins_b"},)"
                R"({"id":3,"gid":3,"up":1}]}]})")
                .get());
        option = pages->GetPaymentOption(2);
        bare = pages->GetPaymentOption(3);
        product = std::make_shared<Store::Product>(
            Store::ProductDefinition{"coins_b", "store.coins_b", Store::ProductType::Consumable},
            Store::ProductMetadata{"4,99 \xE2\x82\xAC", Decimal::FromDouble(4.99), "EUR"});
        product->SetTransactionId("T-1");
    }
    std::shared_ptr<PaymentPageOption> option;
    std::shared_ptr<PaymentPageOption> bare;
    std::shared_ptr<Store::Product> product;
};

const Parameters OptionParameters = {Number("payment_page_ID", 13),  Text("payment_page_TYPE", "StorePO"),
                                     Number("payment_option_ID", 2), Text("payment_code", "mkt"),
                                     Number("option_ID", 2),         Text("price_usd", "4.99")};

TEST(TilloraPurchaseParameters, PaymentInfoTakesTheProductFromTheOptionOrFromTheStore) {
    PurchaseFixture f;
    Store::ProductCollection products;
    products.Add(f.product);
    // Gives the pages the store's products, so option 2 can find its own through "coins_b". That
    // is how the first check below gets a price and EUR although it passes a null product.
    f.pages->SetProductInfo(&products);

    Parameters withoutProduct = OptionParameters;
    withoutProduct.insert(withoutProduct.end(),
                          {Text("mobile_product", "coins_b"), Text("price", "4.99"), Text("currency", "EUR")});
    EXPECT_EQ(Sent([&](auto& b) { AnalyticsExtensions::AddPaymentInfo(b, f.option.get(), nullptr); }), withoutProduct);

    // With the product passed in, its store id replaces the option's "coins_b", and the product
    // type and transaction id are added.
    Parameters withProduct = OptionParameters;
    withProduct.insert(withProduct.end(), {Text("mobile_product", "store.coins_b"), Text("product_type", "Consumable"),
                                           Text("price", "4.99"), Text("currency", "EUR"), Text("tran_id", "T-1")});
    EXPECT_EQ(Sent([&](auto& b) { AnalyticsExtensions::AddPaymentInfo(b, f.option.get(), f.product.get()); }),
              withProduct);

    // No marketing code, no product id and no attached product: those texts are left out.
    EXPECT_EQ(
        Sent([&](auto& b) { AnalyticsExtensions::AddPaymentOption(b, f.bare.get(), true); }),
        (Parameters{Number("payment_page_ID", 13), Text("payment_page_TYPE", "StorePO"), Number("payment_option_ID", 3),
                    Number("option_ID", 3), Text("price_usd", "1"), Text("price", "0")}));
    EXPECT_TRUE(Sent([](auto& b) { AnalyticsExtensions::AddPaymentInfo(b, nullptr, nullptr); }).empty());
}

TEST(TilloraPurchaseParameters, OrderIdComesFromTheReceiptAndABadReceiptOnlyDropsIt) {
    PurchaseFixture f;
    auto [factory, logs] = Logging::RecordingLoggerTarget::CreateFactory();
    const auto logger = factory->CreateLogger("Purchases");
    const struct {
        const char* receipt;
        std::optional<std::string> orderId;
        bool logged;
    } cases[] = {
        {R"({"purchaseData":{"orderId":"GPA.1"}})", "GPA.1", false},
        {R"({"purchaseData":{}})", std::nullopt, false},
        {R"({"other":1})", std::nullopt, false},
        {"not json", std::nullopt, true},
    };
    // The cases reuse one product and replace its receipt each time; the transaction id stays T-1
    // throughout.
    for (const auto& c : cases) {
        f.product->SetReceipt(c.receipt);
        // Log entries pile up over the cases, so each one compares against the count taken just
        // before its own call.
        const std::size_t before = logs->Entries().size();
        const Parameters sent =
            Sent([&](auto& b) { AnalyticsExtensions::AddProduct(b, f.product.get(), logger.get()); });
        // Calling back() on an empty vector is undefined, so the test stops here first.
        ASSERT_FALSE(sent.empty());
        const AnalyticsParameter& last = sent.back();
        // The order id is appended after the transaction id, so without one "tran_id" is the last
        // parameter.
        if (c.orderId) {
            EXPECT_EQ(last, Text("order_id", c.orderId->c_str())) << c.receipt;
        } else {
            EXPECT_EQ(last, Text("tran_id", "T-1")) << c.receipt;
        }
        // Text that is not JSON gets logged; valid JSON that merely lacks the purchase data or the
        // order id passes silently.
        EXPECT_EQ(logs->Entries().size() > before, c.logged) << c.receipt;
    }
}

TEST(TilloraPurchaseParameters, FunnelsComeFromTheAppInformationAndTheFunnel) {
    FakeAppInfo appInfo;
    EXPECT_EQ(Sent([&](auto& b) {
                  // The inner call runs first and returns the builder for the outer one, which
                  // puts the loading funnel ahead of the game funnel.
                  AnalyticsExtensions::AddGameFunnel(AnalyticsExtensions::AddLoadingFunnel(b, &appInfo), &appInfo);
              }),
              (Parameters{Text("loading_funnel_id", "loading"), Text("game_funnel_id", "game")}));
    EXPECT_TRUE(Sent([](auto& b) { AnalyticsExtensions::AddLoadingFunnel(b, nullptr); }).empty());

    // The third argument is empty and adds no parameter: the expected list goes straight from the
    // source to the type.
    const auto funnel =
        Funnel::CreateExplicit(std::string("f-1"), std::string("store"), std::nullopt, std::string("coins"));
    EXPECT_EQ(Sent([&](auto& b) { AnalyticsExtensions::AddFunnel(b, funnel.get()); }),
              (Parameters{Text("purchase_funnel_id", "f-1"), Text("source", "store"), Text("type", "coins")}));
    EXPECT_TRUE(Sent([](auto& b) { AnalyticsExtensions::AddFunnel(b, nullptr); }).empty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
