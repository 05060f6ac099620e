#pragma once

// The game's only purchase service, between the store's billing service (Billing::IStoreService) and the game:
// the popups' and item views' IPurchasingApi, the features' IPurchaseManager and IPurchaseProvider, and the
// store's listener. It registers the product catalogue, starts the purchase of a payment-page option, receives
// the store's transactions, hands each to the consumer of its payment page (the game's, then the framework's;
// else it adds the option's bundle to the inventory as a "Payment"), survives interruptions (a restart in the
// middle of a purchase, payments the store defers) through its records in the preferences, restores
// transactions on the Apple platforms and reports every step to analytics. Its log lines go under
// "Purchasing". Main thread only; held in a std::shared_ptr.
//
// Start (InitializeAsync): the products are registered and the store started; the segments and the payment
// pages are initialized meanwhile; once the store is ready its products price the pages, the saved records are
// read back and the transactions the store delivered meanwhile (answered Pending) are handled; then the
// callback, InitializeCompleted, "Initialize completed", and only then IsInitialized.
//
// Granted exactly once, also across a kill at any moment. A purchase goes through these steps in this order:
//   (1) "_cv_iap_purchase_data" written and the preferences flushed (the purchase is refused with a
//       PurchaseException when the flush fails); (2) the store asked; (3) the store records the charge before
//       it delivers the transaction; (4) the consumer grants and the payment, with its transaction id, joins
//       the player's payment history, as one change of the player; (5) the save file written; (6) the pending
//       record removed and the preferences flushed; (7) only then the store is answered Complete (the
//       transaction confirmed); (8) the caller's task and callback, then PurchaseCompleted.
// A framework consumer that cannot grant yet (a feature still initializing) gets nothing before (4): no record
// is changed, the store is answered Pending and the transaction is held until the consumer calls back
// (IPurchaseConsumer::WhenCanConsume); it is then handled again from the top, (4) to (8), and the caller hears
// of it then. A kill meanwhile leaves the pending or parked record and the open transaction: the next start
// handles it again.
// A game whose consumers register after the manager's start (its features are composed later) starts it waiting
// for them (EnginePurchaseManagerServices::WaitForConsumers): every transaction the store delivers is held the same
// way, nothing written and the store answered Pending, until the game calls ConsumersReady once every consumer is
// registered and initialized; a purchase the store delivered again at the start would otherwise go to the
// fallback (its option's bundle) and its payment be recorded without the consumer's grant.
// A transaction whose id the player's payment history holds (its grant reached the save, its confirmation did
// not reach the store) is answered Complete without a grant. When the save file cannot be written, the
// transaction stays open in the store (answered Pending): it comes again at the next start, and is granted
// then only when the save does not hold it.
//
// Kept on purpose where the store's own rules would lose or misdeliver: a record read back at start is parked
// with the deferred ones (not dropped) when a new purchase starts; a parked record meeting its transaction
// while another purchase is in flight leaves that purchase untouched; a transaction of another product is
// never delivered against the pending option (an unexpected consumable stays open in the store); a transaction
// the Google Play store still reports as deferred is never granted. Purchase with a callback answers the
// caller's own purchase.

#include "store/IPurchaseManager.h"
#include "store/IPurchasingApi.h"
#include "store/engine/PurchaseEvents.h"
#include "store/engine/PurchaseOptions.h"
#include "store/engine/PurchaseRecords.h"

#include "platform/billing/IStoreService.h"

#include "analytics/IAnalyticsProvider.h"
#include "backend/config/IAppInfo.h"

#include "framework/core/Clock.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvella::Segments {
class SegmentCollection;
} // namespace Corvella::Segments

namespace Corvella::Tillora {
class INetworkReachability;
class PaymentPageCollection;
class Player2;
} // namespace Corvella::Tillora

namespace Corvella::Store {

// Writes the player's save file now (the inventory and the payment history with it); false when it could not.
class IPurchaseSaveWriter {
public:
    virtual ~IPurchaseSaveWriter() = default;
    virtual bool SaveNow() = 0;
};

// The steps of a delivered purchase, in their order (see the header comment).
enum class PurchaseStep : std::int32_t {
    PendingWritten = 1,
    StoreAsked = 2,
    Delivered = 3,
    Granted = 4,
    Saved = 5,
    PendingRemoved = 6,
    StoreAnswered = 7,
    Completed = 8,
};

// What the platform gives the manager besides the game's services.
struct EnginePurchaseManagerServices {
    // Required.
    std::shared_ptr<Billing::IStoreService> Store;
    // Without one, the engine runtime's stored preferences.
    std::shared_ptr<IPurchasePreferences> Preferences;
    // Without one, the engine runtime's clock, else the machine's.
    std::shared_ptr<IClock> Clock;
    // Without one, the network counts as reachable.
    std::shared_ptr<const Tillora::INetworkReachability> Network;
    // Step (5); without one it is skipped (nothing makes the grant durable before the store is answered).
    std::shared_ptr<IPurchaseSaveWriter> SaveWriter;
    // The consumers register after the start: no transaction is handled before ConsumersReady.
    bool WaitForConsumers = false;
};

class EnginePurchaseManager final : public Tillora::IPurchasingApi,
                                    public IPurchaseManager,
                                    public Billing::IStoreListener,
                                    public std::enable_shared_from_this<EnginePurchaseManager> {
public:
    static constexpr const char* Tag = "Purchasing";
    // The sender and bonus type of the inventory's fallback add.
    static constexpr const char* SenderName = "EnginePurchaseManager";
    static constexpr const char* PaymentBonusType = "Payment";
    static constexpr const char* StoreNotInitializedMessage = "Store is not initialized.";
    static constexpr const char* StoreBusyMessage = "Store is busy.";
    static constexpr const char* OfflineReason = "Internet connection is unavailable.";
    // A parked record older than this is dropped at start.
    static constexpr std::chrono::hours DeferredLifetime{48};

    // ArgumentNullException "player", "segments", "payments", "logger", "appInfo", "analytics" or "store" (the
    // first one missing). Without options no product is registered, and the start ends with an error.
    EnginePurchaseManager(std::shared_ptr<Tillora::Player2> player,
                          std::shared_ptr<Segments::SegmentCollection> segments,
                          std::shared_ptr<Tillora::PaymentPageCollection> payments,
                          std::optional<Tillora::PurchaseOptions> options, std::shared_ptr<Logging::ILogger> logger,
                          std::shared_ptr<const IAppInfo> appInfo,
                          std::shared_ptr<Analytics::IAnalyticsProvider> analytics,
                          EnginePurchaseManagerServices services);

    // Starts the initialization and returns its task at once: it completes, faults with the failure (a
    // PurchaseException naming the store's reason) or is cancelled. A second start raises
    // InvalidOperationException.
    Task<> InitializeAsync(CancellationToken cancellationToken = {});

    // --- IPurchasingApi ---
    Event<const Tillora::AsyncCompletedEventArgs&>& InitializeCompleted() override { return initializeCompleted_; }
    Event<const Tillora::PurchaseInitiatedEventArgs&>& PurchaseInitiated() override { return purchaseInitiated_; }
    Event<const Tillora::PurchaseDeferredEventArgs&>& PurchaseDeferred() override { return purchaseDeferred_; }
    Event<const Tillora::PurchaseCompletedEventArgs&>& PurchaseCompleted() override { return purchaseCompleted_; }
    bool IsInitialized() const override { return initialized_ && storeReady_; }
    bool IsBusy() const override { return purchaseProduct_.has_value(); }
    std::string StoreSource() const override { return storeSource_; }
    void SetStoreSource(const std::string& source) override { storeSource_ = source; }
    void SetIsWithTeamGift(bool value) override { isWithTeamGift_ = value; }
    bool IsWithTeamGift() const noexcept { return isWithTeamGift_; }
    std::shared_ptr<const Store::Product> GetProductInfo(const std::string& productId) const override;
    void SetConsumer(Tillora::PaymentPageTypes paymentPageType,
                     std::weak_ptr<Tillora::IPurchaseConsumer> consumer) override;
    void Purchase(std::shared_ptr<const Tillora::PaymentPageOption> option, FunnelPtr funnel, std::any userData,
                  CompletionCallback callback) override;
    Task<Tillora::PurchaseResult> PurchaseAsync(std::shared_ptr<const Tillora::PaymentPageOption> option,
                                                FunnelPtr funnel, std::any payload) override;
    Task<> RestoreTransactionsAsync() override;

    // --- IPurchaseManager ---
    void SetConsumer(std::int32_t paymentPage, std::weak_ptr<IPurchaseConsumer> consumer) override;
    // The option by its id across all pages; every failure faults the task.
    Task<Store::PurchaseResult> PurchaseAsync(std::int32_t optionId, FunnelPtr funnel,
                                              std::optional<std::string> payload,
                                              CancellationToken cancellationToken) override;

    // --- the store's listener ---
    void OnInitialized() override;
    void OnInitializeFailed(Billing::InitializationFailureReason reason, const std::string& message) override;
    Billing::ProcessingResult ProcessPurchase(const Billing::StoreProduct& product) override;
    void OnPurchaseFailed(const Billing::StoreProduct& product, Billing::PurchaseFailureReason reason) override;
    void OnPurchaseFailed(const Billing::StoreProduct& product,
                          const Billing::PurchaseFailureDescription& description) override;
    // The deferred-purchase listener given to the Google Play configuration and to the Apple extension.
    void OnDeferredPurchase(const Billing::StoreProduct& product);

    // Every consumer is registered and initialized: the transactions held for them are handled now (or by the
    // start, when it has not ended yet). Without WaitForConsumers it changes nothing; a second call neither.
    void ConsumersReady();
    bool AreConsumersReady() const noexcept { return consumersReady_; }

    // Called after each step of a delivered purchase (tests that stop the process there).
    void SetStepHook(std::function<void(PurchaseStep)> hook) { stepHook_ = std::move(hook); }
    // The parked purchases' product ids, in map order.
    std::vector<std::string> DeferredProductIds() const;
    // The transaction ids held for a consumer that could not grant yet, in the order they came.
    std::vector<std::string> HeldTransactionIds() const;
    const std::vector<std::string>& ConsumableProducts() const noexcept { return consumableProducts_; }
    const std::vector<std::string>& SubscriptionProducts() const noexcept { return subscriptionProducts_; }

private:
    using InitCallback = std::function<void(const Tillora::AsyncCompletedEventArgs&)>;

    static Task<> RunInitialization(std::shared_ptr<EnginePurchaseManager> self, CancellationToken cancellationToken);
    static Task<Store::PurchaseResult> PurchaseByOptionId(std::shared_ptr<EnginePurchaseManager> self,
                                                          std::int32_t optionId, FunnelPtr funnel,
                                                          std::optional<std::string> payload);
    Task<Tillora::PurchaseResult> Start(std::shared_ptr<const Tillora::PaymentPageOption> option, FunnelPtr funnel,
                                        std::any payload, CompletionCallback callback);
    void InitializeInternal(InitCallback callback, CancellationToken cancellationToken);
    void ReportInitialized(std::exception_ptr error);
    void Step(PurchaseStep step);

    // Handles a transaction once initialized; the answer to give the store.
    Billing::ProcessingResult Handle(const Billing::StoreProduct& product);
    // The transaction was granted before (its id is in the payment history): its records end, nothing else.
    void EndGranted(const Billing::StoreProduct& product);
    Billing::ProcessingResult Deliver(const Billing::StoreProduct& product, std::optional<PurchaseData> pending,
                                      bool deferred, bool fromPending);
    // A transaction its page's consumer did not grant: nothing recorded, the store's transaction left open.
    Billing::ProcessingResult KeepRefused(const Billing::StoreProduct& product, std::optional<PurchaseData> pending,
                                          bool fromPending);
    // The consumers that receive the option's purchases (the game's first; the framework's only without one).
    std::shared_ptr<Tillora::IPurchaseConsumer> GameConsumerOf(const Tillora::PaymentPageOption& option) const;
    std::shared_ptr<IPurchaseConsumer> FrameworkConsumerOf(const Tillora::PaymentPageOption& option) const;
    // True when the option's consumer cannot grant now: the transaction is held (nothing is written) until the
    // consumer calls back.
    bool Hold(const Billing::StoreProduct& product, const std::shared_ptr<const Tillora::PaymentPageOption>& option);
    // Keeps the transaction with the held ones (once).
    void KeepHeld(const Billing::StoreProduct& product);
    // Handles the held transactions again.
    void HandleHeld();
    bool Consume(const Tillora::PurchaseResult& result);
    void RecordPayment(const Tillora::PurchaseResult& result);
    void Complete(const std::shared_ptr<const Tillora::PurchaseResult>& result, const PurchaseData* record,
                  bool restored);
    void Fail(const std::optional<Billing::StoreProduct>& product, Billing::PurchaseFailureReason reason,
              std::string text);
    void StoreFailure(const Billing::StoreProduct& product, Billing::PurchaseFailureReason reason,
                      const std::string& message);
    std::optional<std::string> Park(const std::string& productId);
    void AddDeferred(const std::string& productId, PurchaseData record);
    bool RemoveDeferred(const std::string& productId);
    void SaveDeferred();
    void ResetBusy();
    bool FlushPreferences(const char* what);
    void RestoreState();
    std::optional<PurchaseData> Convert(const PurchaseDataDto& dto, bool checkAge, UtcTime now) const;
    void ProcessRestoredProducts();
    void RefreshProductInfo();
    std::shared_ptr<const Store::Product> ToProduct(const Billing::StoreProduct& product) const;
    bool IsConsumable(const Billing::StoreProduct& product) const;
    bool IsNetworkReachable() const;

    void SendSuccessful(const PurchaseData* pending, const Billing::StoreProduct& product);
    void SendConsumed(const PurchaseData* pending, const Billing::StoreProduct& product);
    void SendCancelled(const PurchaseData* pending, const Billing::StoreProduct& product,
                       Billing::PurchaseFailureReason reason, std::int32_t nativeCode);
    void SendRestored(const PurchaseData& record, bool interrupted);
    template <typename TArgs> void RaiseLogged(const Event<const TArgs&>& event, const TArgs& args, const char* name);

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<const IAppInfo> appInfo_;
    std::shared_ptr<Analytics::IAnalyticsProvider> eventManager_;
    std::shared_ptr<Tillora::Player2> player_;
    std::shared_ptr<Segments::SegmentCollection> segments_;
    std::shared_ptr<Tillora::PaymentPageCollection> payments_;
    std::vector<std::string> consumableProducts_;
    std::vector<std::string> subscriptionProducts_;
    bool hasOptions_ = false;
    std::shared_ptr<Billing::IStoreService> store_;
    std::shared_ptr<IPurchasePreferences> preferences_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<const Tillora::INetworkReachability> network_;
    std::shared_ptr<IPurchaseSaveWriter> saveWriter_;

    bool storeReady_ = false;
    bool initCalled_ = false;
    bool initialized_ = false;
    InitCallback initCallback_;
    std::optional<TaskCompletionSource<>> initTcs_;
    std::optional<std::vector<Billing::StoreProduct>> restoredProducts_;
    std::unordered_map<std::int32_t, std::weak_ptr<Tillora::IPurchaseConsumer>> consumers_;
    std::unordered_map<std::int32_t, std::weak_ptr<IPurchaseConsumer>> consumers2_;
    // In the order they were added.
    std::vector<std::pair<std::string, PurchaseData>> deferredPurchases_;
    std::optional<PurchaseData> purchaseData_;
    std::optional<Billing::StoreProduct> purchaseProduct_;
    // Transactions answered Pending because their consumer could not grant yet, in the order they came.
    std::vector<Billing::StoreProduct> held_;
    bool handlingHeld_ = false;
    // False from the start of a manager that waits for its consumers until ConsumersReady.
    bool consumersReady_ = true;
    bool heldAgain_ = false;

    Event<const Tillora::AsyncCompletedEventArgs&> initializeCompleted_;
    Event<const Tillora::PurchaseInitiatedEventArgs&> purchaseInitiated_;
    Event<const Tillora::PurchaseDeferredEventArgs&> purchaseDeferred_;
    Event<const Tillora::PurchaseCompletedEventArgs&> purchaseCompleted_;
    std::string storeSource_;
    bool isWithTeamGift_ = false;
    std::function<void(PurchaseStep)> stepHook_;
};

} // namespace Corvella::Store
