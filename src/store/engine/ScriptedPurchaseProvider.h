#pragma once

// A store simulated in memory, for the purchase manager's tests and for trying its flows: every answer is given
// at once, inside the call. It sells every registered product (at $1.99 unless priced otherwise, SetPrice),
// except those made unavailable, and answers each purchase as scripted (AnswerNext; by default the purchase
// goes through). What a real store does on its own is there too:
// - a deferred payment (Answer::Defer) is told to the deferred-purchase listener and kept;
//   ClearDeferredPayments delivers it later;
// - a purchase paid while the game stops (Answer::Interrupt) gets no answer; the store keeps it open;
// - Answer::DeliverPending delivers a transaction whose payment is still pending (Google Play), kept open;
// - every transaction still open is delivered again at the next start, before the start is answered, until
//   it is confirmed;
// - RestoreTransactions (Apple platforms) delivers the owned products (AddOwned), then answers.
// One instance stands for the store across restarts of the game: give the same instance to the next manager.
// Main thread only.

#include "platform/billing/IStoreService.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Store {

struct StoreTransaction {
    std::string ProductId;
    std::string TransactionId;

    bool operator==(const StoreTransaction&) const = default;
};

class ScriptedPurchaseProvider final : public Billing::IStoreService,
                                       public Billing::IAppleExtensions,
                                       public Billing::IGooglePlayExtensions,
                                       public Billing::ITransactionHistoryExtensions {
public:
    enum class Answer { Deliver, Defer, Interrupt, Fail, DeliverPending };
    struct Step {
        Answer Kind = Answer::Deliver;
        // The failure's reason and store-specific code (Answer::Fail).
        Billing::PurchaseFailureReason Reason = Billing::PurchaseFailureReason::UserCancelled;
        std::int32_t NativeCode = Billing::NativeErrorCodes::Unknown;
    };

    void AnswerNext(Step step) { script_.push_back(step); }
    void SetPlatform(Engine::RuntimePlatform platform) noexcept { platform_ = platform; }
    void SetPrice(const std::string& productId, std::int64_t priceMicros) { prices_[productId] = priceMicros; }
    void SetUnavailable(const std::string& productId) { unavailable_.insert(productId); }
    // The next start fails with the reason.
    void FailNextStart(Billing::InitializationFailureReason reason) { startFailure_ = reason; }
    // A product the player owns from before (a subscription bought on another device), delivered on each
    // restore with the transaction it was bought with.
    void AddOwned(const std::string& productId);
    // Delivers every deferred payment (none before a start); each answered Pending stays open.
    void ClearDeferredPayments();
    // Delivers a new transaction of the product on the store's own (answered Pending: kept open).
    void Deliver(const std::string& productId);

    // The products the manager asked to buy, in order.
    const std::vector<std::string>& Purchases() const noexcept { return purchases_; }
    const std::vector<Billing::ProductDefinition>& Registered() const noexcept { return configuration_.Products; }
    // The transactions the store has finished, those it still holds open, and the deferred payments.
    const std::vector<StoreTransaction>& Finished() const noexcept { return finished_; }
    const std::vector<StoreTransaction>& Open() const noexcept { return open_; }
    const std::vector<StoreTransaction>& Deferred() const noexcept { return deferred_; }

    Engine::RuntimePlatform Platform() const override { return platform_; }
    Billing::StoreConfiguration CreateConfiguration() const override;
    void Initialize(Billing::StoreConfiguration configuration,
                    std::weak_ptr<Billing::IStoreListener> listener) override;
    std::vector<Billing::StoreProduct> Products() const override;
    std::optional<Billing::StoreProduct> WithId(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Billing::StoreProduct& product) override;
    std::optional<Billing::SubscriptionInfo> GetSubscriptionInfo(const Billing::StoreProduct& product) const override;
    IAppleExtensions* Apple() override { return IsApple() ? this : nullptr; }
    IGooglePlayExtensions* GooglePlay() override { return IsApple() ? nullptr : this; }
    ITransactionHistoryExtensions* TransactionHistory() override { return this; }

    void RegisterPurchaseDeferredListener(Billing::DeferredPurchaseListener listener) override {
        appleDeferred_ = std::move(listener);
    }
    void RestoreTransactions(std::function<void(bool success, const std::string& message)> done) override;
    bool IsPurchasedProductDeferred(const Billing::StoreProduct& product) const override;
    std::int32_t LastStoreSpecificPurchaseErrorCode() const override { return lastErrorCode_; }

private:
    bool IsApple() const noexcept {
        return platform_ == Engine::RuntimePlatform::IPhonePlayer || platform_ == Engine::RuntimePlatform::OSXPlayer;
    }
    StoreTransaction NewTransaction(const std::string& productId);
    Billing::StoreProduct ProductOf(const std::string& productId, const StoreTransaction* transaction) const;
    // Hands the transaction to the listener: finished when it answers Complete, kept open otherwise.
    void Offer(const StoreTransaction& transaction);
    void Finish(const StoreTransaction& transaction);

    Engine::RuntimePlatform platform_ = Engine::RuntimePlatform::Android;
    std::deque<Step> script_;
    std::map<std::string, std::int64_t> prices_;
    std::set<std::string> unavailable_;
    std::optional<Billing::InitializationFailureReason> startFailure_;
    Billing::StoreConfiguration configuration_;
    std::weak_ptr<Billing::IStoreListener> listener_;
    Billing::DeferredPurchaseListener appleDeferred_;
    std::vector<std::string> purchases_;
    std::vector<StoreTransaction> owned_;
    std::vector<StoreTransaction> finished_;
    std::vector<StoreTransaction> open_;
    std::vector<StoreTransaction> deferred_;
    // Delivered while their payment is still pending.
    std::vector<StoreTransaction> pendingPayments_;
    std::int64_t nextTransaction_ = 1;
    std::int32_t lastErrorCode_ = Billing::NativeErrorCodes::Unknown;
    bool ready_ = false;
};

} // namespace Corvella::Store
