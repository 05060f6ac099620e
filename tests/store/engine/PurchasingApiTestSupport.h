#pragma once

// The purchasing service as the tests of its users script it: initialized and not busy unless told, the store
// source, the products it knows with their price texts, every purchase asked for (option, funnel, payload,
// callback), a refusal it raises instead, the consumers registered, and its four events, raised by the test.

#include "framework/core/TaskCompletionSource.h"
#include "store/IPurchasingApi.h"
#include "store/engine/PurchaseEvents.h"
#include "store/pages/Product.h"

#include <any>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class FakePurchasingApi : public IPurchasingApi {
public:
    struct Request {
        std::shared_ptr<const PaymentPageOption> option;
        FunnelPtr funnel;
        std::any payload;
        CompletionCallback callback;
    };

    FakePurchasingApi();
    ~FakePurchasingApi() override;

    Event<const AsyncCompletedEventArgs&>& InitializeCompleted() override;
    Event<const PurchaseInitiatedEventArgs&>& PurchaseInitiated() override;
    Event<const PurchaseDeferredEventArgs&>& PurchaseDeferred() override;
    Event<const PurchaseCompletedEventArgs&>& PurchaseCompleted() override;
    bool IsInitialized() const override;
    bool IsBusy() const override;
    std::string StoreSource() const override;
    void SetStoreSource(const std::string& value) override;
    void SetIsWithTeamGift(bool value) override;
    std::shared_ptr<const Store::Product> GetProductInfo(const std::string& productId) const override;
    void SetConsumer(PaymentPageTypes type, std::weak_ptr<IPurchaseConsumer> consumer) override;
    // Records the request (its option's product id in `purchases`); raises `refusal` when one is set.
    void Purchase(std::shared_ptr<const PaymentPageOption> option, FunnelPtr funnel, std::any userData,
                  CompletionCallback callback) override;
    // Records the request; a task that never ends (or raises `refusal`).
    Task<PurchaseResult> PurchaseAsync(std::shared_ptr<const PaymentPageOption> option, FunnelPtr funnel,
                                       std::any payload) override;
    Task<> RestoreTransactionsAsync() override;

    // The store learns a product and its price text.
    void Know(const std::string& productId, const std::string& price);
    // Raises InitializeCompleted: with an error (its message) or without.
    void RaiseInitialized(const std::string& error = {});
    // Ends every purchase still waiting for the store's answer as cancelled, so that what awaits one (a coroutine
    // holding its feature) ends too before the test's world goes.
    void CancelPending();

    bool initialized = true;
    bool busy = false;
    bool teamGift = false;
    std::string source;
    std::map<std::string, std::shared_ptr<const Store::Product>> known;
    std::vector<Request> requests;
    std::vector<std::string> purchases;
    // The purchases started through PurchaseAsync, unanswered.
    std::vector<TaskCompletionSource<PurchaseResult>> pending;
    std::vector<std::any> payloads;
    std::exception_ptr refusal;
    std::map<std::int32_t, std::weak_ptr<IPurchaseConsumer>> consumers;
    Event<const AsyncCompletedEventArgs&> initializeCompleted;
    Event<const PurchaseInitiatedEventArgs&> purchaseInitiated;
    Event<const PurchaseDeferredEventArgs&> purchaseDeferred;
    Event<const PurchaseCompletedEventArgs&> purchaseCompleted;
};

} // namespace Corvella::Tillora::Testing
