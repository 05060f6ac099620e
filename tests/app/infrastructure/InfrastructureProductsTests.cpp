#include "app/infrastructure/InfrastructurePublicApi.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/core/Clock.h"
#include "framework/logging/NullLogger.h"
#include "store/engine/FakePurchasePreferences.h"
#include "store/engine/PurchaseRecords.h"
#include "store/engine/ScriptedPurchaseProvider.h"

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

// The storage the game gives reaches the manager: a parked purchase read back at the start asks the game's option
// lookup for its option, and the store's answer to a restore goes to the game's event manager.
TEST(InfrastructureProductsTest, ThePurchasingFactoryKeepsItsRecordsAsTheGivenStorageSays) {
    auto store = std::make_shared<Store::ScriptedPurchaseProvider>();
    store->SetCanRestore(true);
    auto preferences = std::make_shared<Store::Testing::FakePurchasePreferences>();
    auto clock = std::make_shared<ManualClock>();
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(clock->UtcNow().time_since_epoch()).count();
    preferences->values[Store::PurchaseRecords::DeferredDataKey] =
        Store::PurchaseRecords::Write(Store::PurchaseDataArrayDto{
            {Store::PurchaseDataDto{.p = "coins_b", .ts = now, .ppo = 2, .pp = 100, .d = {}, .f = {}}}});
    auto events = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    Store::PurchaseManagerStorage storage;
    storage.Preferences = preferences;
    storage.Clock = clock;
    storage.EventManager = events;
    storage.FindOption = [&asked](std::int32_t page, std::int32_t option) {
        asked.emplace_back(page, option);
        return std::shared_ptr<const PaymentPageOption>();
    };
    auto manager =
        InfrastructurePublicApi::CreatePurchasingApi(store, Logging::NullLogger::Instance(), std::move(storage));
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ(asked, (std::vector<std::pair<std::int32_t, std::int32_t>>{{100, 2}}));
    EXPECT_EQ(manager->DeferredProductIds(), std::vector<std::string>{"coins_b"}) << "kept without its option";
    EXPECT_TRUE(manager->RestoreTransactionsAsync().IsCompletedSuccessfully());
    const auto sent = events->Events();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const auto& event) { return event.Name == "purchase_restore_transactions"; }));
}

} // namespace
} // namespace Corvella::Tillora
