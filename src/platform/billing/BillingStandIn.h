#pragma once

// The billing stand-in: a store of our own that answers as a phone's store does, later and on the main thread,
// with failures, cancellations and deferred payments, and that keeps its ledger (StoreLedger) in its own file
// of the data folder, written durably before each answer.
//
// - Products: the registered ones; a product is available to purchase when the price list prices it (the
//   game's payment pages do). Subscriptions last one period of their price from the charge.
// - Start (Initialize, answered on a later turn): the ledger is read; deferred payments clear now (charged);
//   every open transaction (charged, not yet confirmed) is delivered again, before the store reports ready.
//   An `unavailable` answer at the head of the answers makes the start fail instead (PurchasingUnavailable);
//   a start without products fails with NoProductsAvailable.
// - A purchase is answered by the next scripted answer (BillingAnswers) after the answer delay, or, while none
//   is left, by the player on the store's sheet: the product's title and price with Buy and Cancel; Buy shows
//   "Processing…" and answers after the answer delay, Cancel answers UserCancelled. A charge is recorded
//   (open) before the transaction is delivered; the answer Complete or a confirmation finishes it. A deferred
//   payment is told to the deferred-purchase listener (the Apple extension's on the iPhone and on macOS, the
//   Google Play configuration's elsewhere) and clears at the next start or after the deferral time, when it
//   is charged and delivered. `interrupt` charges and then ends the process at once (SIGKILL, unless the
//   owner gives another interruption).
// - Platform: as given (the Android store by default): the Apple extension (restoring the subscriptions, the
//   deferred-purchase listener) on the iPhone and on macOS, the Google Play one elsewhere; the transaction
//   history (the last failure's store-specific code) everywhere.
// Main thread only. Held in a std::shared_ptr (its later answers hold it weakly).

#include "platform/billing/BillingAnswers.h"
#include "platform/billing/BillingScheduler.h"
#include "platform/billing/IStoreService.h"
#include "platform/billing/StoreLedger.h"

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Billing {

// The sheet on which the player answers a purchase.
class IStoreSheet {
public:
    virtual ~IStoreSheet() = default;
    // Shows the product's title and price with Buy and Cancel; one of the two is called, once.
    virtual void Show(const std::string& title, const std::string& price, std::function<void()> buy,
                      std::function<void()> cancel) = 0;
    // After Buy: "Processing…" until Close.
    virtual void ShowProcessing() = 0;
    virtual void Close() = 0;
};

// The price of a product, as the store sells it.
struct CataloguePrice {
    // "Bag of coins".
    std::string Title;
    std::int64_t PriceMicros = 0;
    // "$4.99".
    std::string PriceString;
    std::string CurrencyCode = "USD";
    // A subscription's period.
    std::chrono::seconds SubscriptionPeriod{std::chrono::hours{24 * 7}};
};

struct BillingStandInOptions {
    // The ledger's file (StoreLedger::FileName in the data folder).
    std::filesystem::path LedgerFile;
    Engine::RuntimePlatform Platform = Engine::RuntimePlatform::Android;
    // Required: the time of charges, deferrals and subscriptions.
    std::shared_ptr<IClock> Clock;
    // Required: where the answers run.
    std::shared_ptr<IBillingScheduler> Scheduler;
    // The player's sheet; without one a purchase that no scripted answer answers is cancelled.
    std::shared_ptr<IStoreSheet> Sheet;
    std::chrono::milliseconds AnswerDelay{1000};
    std::chrono::seconds DeferralTime{30};
};

class BillingStandIn final : public IStoreService,
                             public IAppleExtensions,
                             public IGooglePlayExtensions,
                             public ITransactionHistoryExtensions,
                             public std::enable_shared_from_this<BillingStandIn> {
public:
    using PriceList = std::function<std::optional<CataloguePrice>(const std::string& productId)>;

    // ArgumentNullException "Clock" or "Scheduler".
    explicit BillingStandIn(BillingStandInOptions options);

    // Answers for the purchases to come, after those still queued.
    void AddAnswers(const std::deque<BillingAnswer>& answers);
    std::size_t AnswersLeft() const noexcept { return answers_.size(); }
    void SetPriceList(PriceList prices) { prices_ = std::move(prices); }
    // What `interrupt` does once the charge is on the disk (by default the process is killed).
    void SetInterruption(std::function<void()> interruption) { interruption_ = std::move(interruption); }
    // The ledger as the store holds it now (read at the start).
    const StoreLedger& Ledger() const noexcept { return ledger_; }
    bool IsReady() const noexcept { return ready_; }

    Engine::RuntimePlatform Platform() const override { return options_.Platform; }
    StoreConfiguration CreateConfiguration() const override;
    void Initialize(StoreConfiguration configuration, std::weak_ptr<IStoreListener> listener) override;
    std::vector<StoreProduct> Products() const override;
    std::optional<StoreProduct> WithId(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;
    std::optional<SubscriptionInfo> GetSubscriptionInfo(const StoreProduct& product) const override;
    IAppleExtensions* Apple() override { return IsApple() ? this : nullptr; }
    IGooglePlayExtensions* GooglePlay() override { return IsApple() ? nullptr : this; }
    ITransactionHistoryExtensions* TransactionHistory() override { return this; }

    void RegisterPurchaseDeferredListener(DeferredPurchaseListener listener) override;
    void RestoreTransactions(std::function<void(bool success, const std::string& message)> done) override;
    bool IsPurchasedProductDeferred(const StoreProduct& product) const override;
    std::int32_t LastStoreSpecificPurchaseErrorCode() const override { return lastErrorCode_; }

private:
    bool IsApple() const noexcept;
    void Start();
    // Posts `work` to run later with this store still alive.
    void Later(std::chrono::milliseconds delay, std::function<void(BillingStandIn&)> work);
    const ProductDefinition* Definition(const std::string& productId) const;
    StoreProduct ProductOf(const ProductDefinition& definition, const LedgerTransaction* transaction) const;
    void Answer(const std::string& productId, const BillingAnswer& answer);
    void AskThePlayer(const StoreProduct& product);
    // Records the charge, then delivers it. False when the ledger could not be written (nothing charged).
    bool Charge(const std::string& productId, bool deliver);
    void Defer(const std::string& productId);
    void ClearDeferred(const std::string& transactionId);
    void Deliver(const std::string& transactionId);
    void Fail(const std::string& productId, PurchaseFailureReason reason, std::int32_t nativeCode);
    void Finish(const std::string& transactionId);
    bool SaveLedger();
    std::int32_t CodeFor(BillingAnswerKind kind) const;
    std::int64_t Now() const { return options_.Clock->UnixSecondsNow(); }

    BillingStandInOptions options_;
    PriceList prices_;
    std::function<void()> interruption_;
    std::deque<BillingAnswer> answers_;
    StoreConfiguration configuration_;
    std::weak_ptr<IStoreListener> listener_;
    DeferredPurchaseListener appleDeferred_;
    StoreLedger ledger_;
    // The product whose purchase the store is answering.
    std::optional<std::string> inFlight_;
    std::int32_t lastErrorCode_ = NativeErrorCodes::Unknown;
    bool initializeCalled_ = false;
    bool ready_ = false;
};

} // namespace Corvella::Billing
