/*
 * Takes one StandInPurchasing through its states in order. Before Initialize it knows no product;
 * afterwards it gives the price of a product taken from the payment pages, and a purchase ends in
 * a failed result. Callbacks gather the outcomes in vectors, so the test can count them as well as
 * read them.
 */
#include "app/StandInPurchasing.h"

#include "store/pages/PaymentPagesTestSupport.h"
#include "store/pages/StandInProducts.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::App {
namespace {

using Tillora::StandInProducts;
using Tillora::Testing::PaymentPagesFixture;

TEST(StandInPurchasing, KnowsThePagesDollarPricesOnceInitializedAndRefusesEveryPurchase) {
    PaymentPagesFixture f;
    const auto option = f.pages->GetPaymentOption(2);
    ASSERT_TRUE(option && option->ProductId());
    const std::string productId = *option->ProductId();

    StandInPurchasing purchasing;
    std::vector<Popups::PurchasingInitializeResult> ends;
    // The handler writes to ends by reference. Locals are destroyed in reverse order, so ends,
    // declared first, outlives the subscription.
    EventSubscription waiting = purchasing.InitializeCompleted().Subscribe(
        [&](const Popups::PurchasingInitializeResult& r) { ends.push_back(r); });
    EXPECT_FALSE(purchasing.IsInitialized());
    EXPECT_EQ(purchasing.GetProductInfo(productId), nullptr);

    purchasing.Initialize(StandInProducts::FromPages(*f.pages));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].success);
    EXPECT_TRUE(purchasing.IsInitialized());
    EXPECT_FALSE(purchasing.IsBusy());
    const Store::ProductMetadata* info = purchasing.GetProductInfo(productId);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->localizedPriceString, "$4.99");
    EXPECT_EQ(purchasing.GetProductInfo("not.a.product"), nullptr);

    // The initialisation ends once: a second one neither raises again nor forgets the products.
    purchasing.Initialize(Store::ProductCollection());
    EXPECT_EQ(ends.size(), 1u);
    // The second collection was empty, so the product found here comes from the first one.
    EXPECT_NE(purchasing.GetProductInfo(productId), nullptr);

    std::vector<Popups::PurchaseCompletedEventArgs> results;
    purchasing.SetStoreSource("lobby");
    purchasing.Purchase(*option, Funnel::CreateDefault(), std::string("payload"),
                        [&](const Popups::PurchaseCompletedEventArgs& r) { results.push_back(r); });
    // The callback has already run when Purchase returns, so its result is read here without
    // waiting.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].success);
    EXPECT_EQ(results[0].productId, productId);
    EXPECT_EQ(results[0].error, StandInPurchasing::RefusedError);
    EXPECT_EQ(purchasing.StoreSource(), "lobby");
    // No callback: nothing to tell, nothing breaks.
    purchasing.Purchase(*option, nullptr, {}, nullptr);
}

} // namespace
} // namespace Corvella::App
