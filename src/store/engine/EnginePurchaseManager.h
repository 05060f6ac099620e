#pragma once

// The game's purchase manager over the platform's billing service (IPurchaseProvider): the popups' and item
// views' purchasing service and the features' purchase manager. Its initialization offers the store products
// and ends once the provider answers: InitializeCompleted is raised once, with the provider's success or error
// (the stand-in's "purchasing unavailable"), and a failed initialization leaves the manager uninitialized, so
// that the store shows its error. A purchase while another runs, or before a successful initialization, is
// refused at once and raises nothing. A purchase that passes those checks raises PurchaseInitiated before the
// store is asked, PurchaseDeferred when the store defers its payment, and PurchaseCompleted once when it ends
// (after the caller's task or callback has its answer); a delivered purchase first reaches the consumer of its
// payment page. A handler's exception is logged and changes nothing. Main thread only.

#include "store/IPurchaseManager.h"
#include "store/engine/IPurchaseProvider.h"
#include "store/engine/PurchaseEvents.h"

#include "ui/popups/framework/PopupServices.h"

#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Store {

class EnginePurchaseManager final : public Popups::IPurchasingApi,
                                    public IPurchaseManager,
                                    public std::enable_shared_from_this<EnginePurchaseManager> {
public:
    static constexpr const char* BusyError = "busy";
    static constexpr const char* NotInitializedError = "not initialized";
    static constexpr const char* NoProductError = "no product";

    // ArgumentNullException "provider" / "logger".
    EnginePurchaseManager(std::shared_ptr<IPurchaseProvider> provider, std::vector<std::string> consumables,
                          std::vector<std::string> subscriptions, std::shared_ptr<Logging::ILogger> logger);

    // Starts the initialization once; the task ends when the provider answered (a failure is not an error of
    // the task: IsInitialized and InitializeCompleted tell it).
    Task<> InitializeAsync();

    bool IsInitialized() const override { return initialized_; }
    bool IsBusy() const override { return busy_; }
    void SetStoreSource(const std::string& source) override { storeSource_ = source; }
    std::string StoreSource() const override { return storeSource_; }
    const ProductMetadata* GetProductInfo(const std::string& productId) const override;
    Event<const Popups::PurchasingInitializeResult&>& InitializeCompleted() override { return initializeCompleted_; }
    void Purchase(const Tillora::PaymentPageOption& option, std::shared_ptr<const Funnel> funnel, std::any payload,
                  std::function<void(const Popups::PurchaseCompletedEventArgs&)> callback) override;

    void SetConsumer(std::int32_t paymentPageId, std::weak_ptr<IPurchaseConsumer> consumer) override;
    // Fails with InvalidOperationException carrying the refusal's error.
    Task<PurchaseResult> PurchaseAsync(std::int32_t paymentPageId, std::string productId,
                                       CancellationToken cancellationToken) override;

    Event<const PurchaseInitiatedEventArgs&>& PurchaseInitiated() { return purchaseInitiated_; }
    Event<const PurchaseDeferredEventArgs&>& PurchaseDeferred() { return purchaseDeferred_; }
    Event<const PurchaseCompletedEventArgs&>& PurchaseCompleted() { return purchaseCompleted_; }

    const std::vector<std::string>& ConsumableProducts() const noexcept { return consumables_; }
    const std::vector<std::string>& SubscriptionProducts() const noexcept { return subscriptions_; }

private:
    struct Order {
        std::shared_ptr<const Tillora::PaymentPageOption> Option;
        std::int32_t PaymentPageId = 0;
        std::string ProductId;
        std::shared_ptr<const Corvella::Funnel> PurchaseFunnel;
        std::any Payload;
    };

    // Refuses (through `done`) while busy or not initialized; otherwise asks the store and reports its answer,
    // a deferral as a failure with the reason "Unknown".
    void Buy(Order order, std::function<void(const PurchaseProviderResult&)> done);
    void Finish(const Order& order, const PurchaseProviderResult& answer,
                const std::function<void(const PurchaseProviderResult&)>& done);
    void Consume(const Order& order, const PurchaseResult& purchase);
    template <typename TArgs> void RaiseLogged(const Event<const TArgs&>& event, const TArgs& args, const char* name);

    std::shared_ptr<IPurchaseProvider> provider_;
    std::vector<std::string> consumables_;
    std::vector<std::string> subscriptions_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::optional<TaskCompletionSource<>> initialization_;
    Event<const Popups::PurchasingInitializeResult&> initializeCompleted_;
    Event<const PurchaseInitiatedEventArgs&> purchaseInitiated_;
    Event<const PurchaseDeferredEventArgs&> purchaseDeferred_;
    Event<const PurchaseCompletedEventArgs&> purchaseCompleted_;
    std::unordered_map<std::int32_t, std::weak_ptr<IPurchaseConsumer>> consumers_;
    std::string storeSource_;
    bool initialized_ = false;
    bool busy_ = false;
};

} // namespace Corvella::Store
