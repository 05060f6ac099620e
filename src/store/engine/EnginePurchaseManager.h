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
//
// Interruptions: the purchase in flight is written to the preferences ("_cv_iap_purchase_data", flushed)
// before the store is asked and removed when it ends. A deferred purchase (or one that failed with the
// store's "Unknown") is parked under "_cv_iap_deferred_data" until the store delivers it; records parked for
// more than two days are dropped at start. At start, after the store is ready, both are read back (a record
// that cannot be read is logged and skipped, never the others), then the transactions the store delivered
// meanwhile are handled and confirmed. A transaction the store delivers on its own is matched to the pending
// record (a purchase interrupted by a restart), else to a parked one (delivered marked deferred), else it is
// unexpected: a consumable stays open in the store, anything else is delivered without option. Each is
// reported as PurchaseCompleted restored. Every granted transaction id is kept (flushed), so that one the
// store delivers again is confirmed without being granted twice.

#include "store/IPurchaseManager.h"
#include "store/engine/IPurchaseProvider.h"
#include "store/engine/PurchaseEvents.h"
#include "store/engine/PurchaseRecords.h"

#include "ui/popups/framework/PopupServices.h"

#include "analytics/IAnalyticsProvider.h"
#include "backend/config/IAppInfo.h"

#include "framework/core/Clock.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvella::Store {

// Where the manager keeps its records and how it reads them back. Without preferences it uses those of the
// engine's current runtime; without a clock the runtime's clock, else the machine's; without FindOption a
// reloaded record keeps its page but no option. With an event manager, "purchase_restored" (a pending or
// parked purchase met its transaction: game funnel, payment info, "interrupted_purchase", "purchase_funnel_id")
// and "purchase_restore_transactions" (the store's answer to a restore: game funnel, "result", "message").
struct PurchaseManagerStorage {
    std::shared_ptr<IPurchasePreferences> Preferences;
    std::shared_ptr<IClock> Clock;
    // The payment option of (page id, option id); null when there is none.
    std::function<std::shared_ptr<const Tillora::PaymentPageOption>(std::int32_t, std::int32_t)> FindOption;
    std::shared_ptr<Analytics::IAnalyticsProvider> EventManager = nullptr;
    std::shared_ptr<const IAppInfo> AppInfo = nullptr;
};

class EnginePurchaseManager final : public Popups::IPurchasingApi,
                                    public IPurchaseManager,
                                    public std::enable_shared_from_this<EnginePurchaseManager> {
public:
    static constexpr const char* BusyError = "busy";
    static constexpr const char* NotInitializedError = "not initialized";
    static constexpr const char* NoProductError = "no product";
    static constexpr const char* StoreNotInitializedMessage = "Store is not initialized.";
    static constexpr const char* StoreBusyMessage = "Store is busy.";
    // A parked record older than this is dropped at start.
    static constexpr std::chrono::hours DeferredLifetime{48};

    // ArgumentNullException "provider" / "logger".
    EnginePurchaseManager(std::shared_ptr<IPurchaseProvider> provider, std::vector<std::string> consumables,
                          std::vector<std::string> subscriptions, std::shared_ptr<Logging::ILogger> logger,
                          PurchaseManagerStorage storage = {});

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

    // Asks the store to deliver the player's earlier purchases again (each comes as a restored
    // PurchaseCompleted). Fails with InvalidOperationException before a successful start or while a purchase
    // runs, and with "Failed to restore transactions: <message>" when the store refuses; a store that cannot
    // restore completes at once.
    Task<> RestoreTransactionsAsync();

    // The parked purchases' product ids, in the order they were parked.
    std::vector<std::string> DeferredProductIds() const;

    Event<const PurchaseInitiatedEventArgs&>& PurchaseInitiated() { return purchaseInitiated_; }
    Event<const PurchaseDeferredEventArgs&>& PurchaseDeferred() { return purchaseDeferred_; }
    Event<const PurchaseCompletedEventArgs&>& PurchaseCompleted() { return purchaseCompleted_; }

    const std::vector<std::string>& ConsumableProducts() const noexcept { return consumables_; }
    const std::vector<std::string>& SubscriptionProducts() const noexcept { return subscriptions_; }

private:
    using Done = std::function<void(const PurchaseProviderResult&)>;
    // The purchase in flight (busy_, with the caller's answer) or the one read back at start (no answer).
    struct Pending {
        PurchaseData Data;
        Done Answer;
    };

    // Refuses (through `done`) while busy or not initialized; otherwise asks the store and reports its answer,
    // a deferral as a failure with the reason "Unknown".
    void Buy(PurchaseData order, Done done);
    void Finish(const std::string& productId, const PurchaseProviderResult& answer);
    // Grants a delivered transaction and reports it; `fromPending`: it is the pending purchase's.
    void Deliver(const PurchaseData& record, const StoreTransaction& transaction, bool deferred, bool fromPending);
    void Fail(PurchaseFailureReason reason, std::string text, bool deferred);
    void Consume(const PurchaseData& record, const PurchaseResult& purchase);
    TransactionAnswer OnTransaction(const StoreTransaction& transaction);
    TransactionAnswer Handle(const StoreTransaction& transaction);
    void RestoreState();
    std::optional<PurchaseData> Convert(const PurchaseDataDto& dto, bool checkAge, UtcTime now) const;
    void ProcessQueuedTransactions();
    // Moves the pending purchase of the product to the parked ones; the failure's text when it could not.
    std::optional<std::string> Park(const std::string& productId);
    void AddDeferred(const std::string& productId, PurchaseData record);
    bool RemoveDeferred(const std::string& productId);
    void SaveDeferred();
    void ResetBusy();
    void SendRestored(const PurchaseData& record, bool interrupted);
    bool WasDelivered(const std::string& transactionId) const;
    void RememberDelivered(const std::string& transactionId);
    bool IsConsumable(const std::string& productId) const;
    template <typename TArgs> void RaiseLogged(const Event<const TArgs&>& event, const TArgs& args, const char* name);

    std::shared_ptr<IPurchaseProvider> provider_;
    std::vector<std::string> consumables_;
    std::vector<std::string> subscriptions_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IPurchasePreferences> preferences_;
    std::shared_ptr<IClock> clock_;
    std::function<std::shared_ptr<const Tillora::PaymentPageOption>(std::int32_t, std::int32_t)> findOption_;
    std::shared_ptr<Analytics::IAnalyticsProvider> eventManager_;
    std::shared_ptr<const IAppInfo> appInfo_;
    std::optional<TaskCompletionSource<>> initialization_;
    Event<const Popups::PurchasingInitializeResult&> initializeCompleted_;
    Event<const PurchaseInitiatedEventArgs&> purchaseInitiated_;
    Event<const PurchaseDeferredEventArgs&> purchaseDeferred_;
    Event<const PurchaseCompletedEventArgs&> purchaseCompleted_;
    std::unordered_map<std::int32_t, std::weak_ptr<IPurchaseConsumer>> consumers_;
    std::string storeSource_;
    std::optional<Pending> pending_;
    // In the order they were parked.
    std::vector<std::pair<std::string, PurchaseData>> deferred_;
    // The store's transactions delivered before the start was done.
    std::optional<std::vector<StoreTransaction>> queued_;
    std::vector<std::string> delivered_;
    bool initialized_ = false;
    bool busy_ = false;
};

} // namespace Corvella::Store
