#pragma once

// The desktop game's billing service until a billing stand-in is wired in. Main thread only.

#include "platform/billing/IStoreService.h"
#include "store/pages/ProductCollection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::App {

// No billing service on the desktop yet: its start fails with "purchasing unavailable", so the purchase manager
// stays uninitialized and a buy shows the store's error. The payment pages keep their own prices
// (SetProducts: the products are kept while the pages may read them).
class GamePurchaseProvider final : public Billing::IStoreService {
public:
    static constexpr const char* UnavailableError = "purchasing unavailable";

    void SetProducts(Store::ProductCollection products) { products_ = std::move(products); }
    // The start's error once it came (it comes before anyone could subscribe to the purchase manager's
    // event), for the reactions connected later.
    const std::optional<std::string>& InitializeResult() const noexcept { return initialized_; }

    Engine::RuntimePlatform Platform() const override { return Engine::RuntimePlatform::LinuxPlayer; }
    Billing::StoreConfiguration CreateConfiguration() const override { return {}; }
    void Initialize(Billing::StoreConfiguration configuration,
                    std::weak_ptr<Billing::IStoreListener> listener) override;
    std::vector<Billing::StoreProduct> Products() const override { return {}; }
    std::optional<Billing::StoreProduct> WithId(const std::string&) const override { return std::nullopt; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Billing::StoreProduct&) override {}
    std::optional<Billing::SubscriptionInfo> GetSubscriptionInfo(const Billing::StoreProduct&) const override {
        return std::nullopt;
    }
    Billing::IAppleExtensions* Apple() override { return nullptr; }
    Billing::IGooglePlayExtensions* GooglePlay() override { return nullptr; }
    Billing::ITransactionHistoryExtensions* TransactionHistory() override { return nullptr; }

private:
    Store::ProductCollection products_;
    std::weak_ptr<Billing::IStoreListener> listener_;
    std::optional<std::string> initialized_;
};

} // namespace Corvella::App
