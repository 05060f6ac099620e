/*
 * Keeps a script of a purchasing service for tests: purchases are written down and stay unanswered
 * until the test acts. Purchase raises the refusal when one is set and otherwise appends to three
 * lists in step. PurchaseAsync goes through Purchase and then adds a task source, which
 * CancelPending ends. The event accessors return the very objects the test raises, so whoever
 * subscribed through the interface hears them.
 */
#include "store/engine/PurchasingApiTestSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"

namespace Corvella::Tillora::Testing {

FakePurchasingApi::FakePurchasingApi() = default;
FakePurchasingApi::~FakePurchasingApi() = default;

Event<const AsyncCompletedEventArgs&>& FakePurchasingApi::InitializeCompleted() {
    return initializeCompleted;
}
Event<const PurchaseInitiatedEventArgs&>& FakePurchasingApi::PurchaseInitiated() {
    return purchaseInitiated;
}
Event<const PurchaseDeferredEventArgs&>& FakePurchasingApi::PurchaseDeferred() {
    return purchaseDeferred;
}
Event<const PurchaseCompletedEventArgs&>& FakePurchasingApi::PurchaseCompleted() {
    return purchaseCompleted;
}
bool FakePurchasingApi::IsInitialized() const {
    return initialized;
}
bool FakePurchasingApi::IsBusy() const {
    return busy;
}
std::string FakePurchasingApi::StoreSource() const {
    return source;
}
void FakePurchasingApi::SetStoreSource(const std::string& value) {
    source = value;
}
void FakePurchasingApi::SetIsWithTeamGift(bool value) {
    teamGift = value;
}

std::shared_ptr<const Store::Product> FakePurchasingApi::GetProductInfo(const std::string& productId) const {
    const auto found = known.find(productId);
    return found == known.end() ? nullptr : found->second;
}

// The consumer is held weakly, so registering it does not keep it alive, and a second one for the
// same page type replaces the first.
void FakePurchasingApi::SetConsumer(PaymentPageTypes type, std::weak_ptr<IPurchaseConsumer> consumer) {
    consumers[static_cast<std::int32_t>(type)] = std::move(consumer);
}

void FakePurchasingApi::Purchase(std::shared_ptr<const PaymentPageOption> option, FunnelPtr funnel, std::any userData,
                                 CompletionCallback callback) {
    // Checked before the lists are touched, so a refused purchase leaves no entry. Through
    // PurchaseAsync the exception leaves the call itself and no task is made.
    if (refusal) {
        std::rethrow_exception(refusal);
    }
    // The option has to be read before it is moved below. A null option or one without a product
    // id adds an empty text, which keeps the indexes of the three lists aligned.
    purchases.push_back(option ? option->ProductId().value_or("") : std::string());
    payloads.push_back(userData);
    requests.push_back(Request{.option = std::move(option),
                               .funnel = std::move(funnel),
                               .payload = std::move(userData),
                               .callback = std::move(callback)});
}

Task<PurchaseResult> FakePurchasingApi::PurchaseAsync(std::shared_ptr<const PaymentPageOption> option, FunnelPtr funnel,
                                                      std::any payload) {
    Purchase(std::move(option), std::move(funnel), std::move(payload), nullptr);
    // Plain Purchase calls add nothing to pending, so its indexes can differ from those of
    // requests.
    return pending.emplace_back().Task();
}

void FakePurchasingApi::CancelPending() {
    // Taken out first: a purchase ended here may start another.
    std::vector<TaskCompletionSource<PurchaseResult>> ended;
    ended.swap(pending);
    for (const auto& purchase : ended) {
        purchase.TrySetCanceled();
    }
}

Task<> FakePurchasingApi::RestoreTransactionsAsync() {
    return Task<>::CompletedTask();
}

void FakePurchasingApi::Know(const std::string& productId, const std::string& price) {
    known[productId] = std::make_shared<const Store::Product>(
        Store::ProductDefinition{.id = productId, .storeSpecificId = productId, .type = Store::ProductType::Consumable},
        Store::ProductMetadata{.localizedPriceString = price, .localizedPrice = Decimal(), .isoCurrencyCode = "USD"});
}

// The initialized flag stays as it is; a test that needs it changed sets it separately.
void FakePurchasingApi::RaiseInitialized(const std::string& error) {
    initializeCompleted.Raise(AsyncCompletedEventArgs{
        .Error = error.empty() ? nullptr : std::make_exception_ptr(InvalidOperationException(error)),
        .Cancelled = false,
        .UserState = {}});
}

} // namespace Corvella::Tillora::Testing
