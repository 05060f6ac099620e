#include "store/engine/EnginePurchaseManager.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <gtest/gtest.h>

namespace Corvella::Store {
namespace {

// A billing service that answers when the test says so.
class ScriptedProvider final : public IPurchaseProvider {
public:
    void Initialize(const std::vector<std::string>& c, const std::vector<std::string>& s, Callback done) override {
        consumables = c;
        subscriptions = s;
        initialized = std::move(done);
    }
    const ProductMetadata* GetProductInfo(const std::string&) const override { return nullptr; }
    void Purchase(const std::string& productId, Callback done) override {
        purchased.push_back(productId);
        pending = std::move(done);
    }

    std::vector<std::string> consumables, subscriptions, purchased;
    Callback initialized, pending;
};

class RecordingConsumer final : public IPurchaseConsumer {
public:
    void Consume(const PurchaseResult& result) override { results.push_back(result.ToString()); }
    std::vector<std::string> results;
};

std::shared_ptr<EnginePurchaseManager> Make(std::shared_ptr<IPurchaseProvider> provider) {
    return std::make_shared<EnginePurchaseManager>(std::move(provider), std::vector<std::string>{"com.a.1"},
                                                   std::vector<std::string>{"com.s.w5"},
                                                   Logging::NullLogger::Instance());
}

TEST(EnginePurchaseManagerTest, TheStandInBillingEndsTheInitializationWithPurchasingUnavailable) {
    auto manager = Make(std::make_shared<StandInPurchaseProvider>());
    std::vector<Popups::PurchasingInitializeResult> results;
    auto subscription = manager->InitializeCompleted().Subscribe(
        [&](const Popups::PurchasingInitializeResult& result) { results.push_back(result); });
    Task<> initialized = manager->InitializeAsync();
    EXPECT_TRUE(initialized.IsCompletedSuccessfully());
    EXPECT_FALSE(manager->IsInitialized());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].success);
    EXPECT_EQ(results[0].error, "purchasing unavailable");
    EXPECT_TRUE(manager->InitializeAsync().IsCompleted()) << "a second start adds nothing";
    EXPECT_EQ(results.size(), 1u);

    Task<PurchaseResult> purchase = manager->PurchaseAsync(3, "com.a.1", {});
    ASSERT_TRUE(purchase.IsFaulted());
    EXPECT_THROW(purchase.Result(), InvalidOperationException);
}

TEST(EnginePurchaseManagerTest, APurchaseReachesItsPagesConsumerAndASecondOneWhileBusyIsRefused) {
    auto provider = std::make_shared<ScriptedProvider>();
    auto manager = Make(provider);
    Task<> initialized = manager->InitializeAsync();
    EXPECT_EQ(provider->consumables, std::vector<std::string>{"com.a.1"});
    EXPECT_EQ(provider->subscriptions, std::vector<std::string>{"com.s.w5"});
    EXPECT_FALSE(initialized.IsCompleted());
    EXPECT_TRUE(manager->PurchaseAsync(1, "com.a.1", {}).IsFaulted()) << "not initialized yet";
    provider->initialized(PurchaseProviderResult{.Success = true, .Error = {}, .TransactionId = {}});
    EXPECT_TRUE(initialized.IsCompletedSuccessfully());
    EXPECT_TRUE(manager->IsInitialized());

    auto consumer = std::make_shared<RecordingConsumer>();
    manager->SetConsumer(4, consumer);
    Task<PurchaseResult> first = manager->PurchaseAsync(4, "com.a.1", {});
    EXPECT_TRUE(manager->IsBusy());
    EXPECT_TRUE(manager->PurchaseAsync(4, "com.a.1", {}).IsFaulted());
    provider->pending(PurchaseProviderResult{.Success = true, .Error = {}, .TransactionId = "t-1"});
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(first.Result().TransactionId, "t-1");
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_EQ(consumer->results, std::vector<std::string>{"PurchaseResult(4/com.a.1/t-1)"});
    EXPECT_EQ(provider->purchased, std::vector<std::string>{"com.a.1"});
}

} // namespace
} // namespace Corvella::Store
