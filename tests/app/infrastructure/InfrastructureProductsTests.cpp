#include "app/infrastructure/InfrastructurePublicApi.h"

#include "framework/logging/NullLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace Corvella::Tillora {
namespace {

TEST(InfrastructureProductsTest, TheStoreListsHoldTheirProductsOnceEachAndInOrder) {
    const PurchaseOptions options = InfrastructurePublicApi::CreatePurchaseOptions();
    ASSERT_EQ(options.ConsumableProducts.size(), 67u);
    ASSERT_EQ(options.SubscriptionProducts.size(), 6u);
    EXPECT_EQ(options.ConsumableProducts.front(), "com.pellimorepob.1");
    EXPECT_EQ(options.ConsumableProducts.back(), "com.pellimoremp.26");
    EXPECT_EQ(options.SubscriptionProducts.front(), "com.pellimorevipsub.w5");
    EXPECT_EQ(options.SubscriptionProducts.back(), "com.pellimorevipsub.w50");

    std::set<std::string> all(options.ConsumableProducts.begin(), options.ConsumableProducts.end());
    all.insert(options.SubscriptionProducts.begin(), options.SubscriptionProducts.end());
    EXPECT_EQ(all.size(), 73u);

    std::vector<std::string> lettered;
    for (const std::string& id : options.ConsumableProducts) {
        ASSERT_EQ(id.rfind("com.pellimore", 0), 0u) << id;
        const std::string number = id.substr(id.rfind('.') + 1);
        if (!std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(c) != 0; })) {
            lettered.push_back(id);
        }
    }
    EXPECT_EQ(lettered, std::vector<std::string>{"com.pellimoremp.23b"});
}

TEST(InfrastructureProductsTest, ThePurchasingFactoryOffersTheProductsAndStartsTheStandInBilling) {
    auto manager = InfrastructurePublicApi::CreatePurchasingApi(nullptr, Logging::NullLogger::Instance());
    EXPECT_EQ(manager->ConsumableProducts(), InfrastructurePublicApi::ConsumableProducts());
    EXPECT_EQ(manager->SubscriptionProducts(), InfrastructurePublicApi::SubscriptionProducts());
    EXPECT_TRUE(manager->InitializeAsync().IsCompleted()) << "started by the factory";
    EXPECT_FALSE(manager->IsInitialized()) << "purchasing unavailable";
}

} // namespace
} // namespace Corvella::Tillora
