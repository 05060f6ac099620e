/*
 * Imitates a phone's store in-process: purchases are charged to a ledger kept in a file, and their
 * outcomes reach the listener from work posted on the scheduler. Initialize posts Start, which
 * loads the ledger, settles what an earlier run left and sets ready_; until then purchases are
 * refused. A purchase reserves inFlight_, gets its answer from the script or the sheet, and comes
 * back through Answer, which branches to Charge, Defer or Fail. Charge, Defer and ClearDeferred
 * change ledger_ in memory, save it, and put the earlier copy back if the write fails, so the
 * listener is told only of recorded transactions. Deliver and Finish then move a transaction from
 * open to finished.
 */
#include "platform/billing/BillingStandIn.h"

#include "platform/engine/Debug.h"

#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <utility>

namespace Corvella::Billing {

namespace {

// Written into the Store field of each receipt. Subscriptions keep their receipt as text in the
// ledger, so a changed value reaches only receipts built afterwards.
constexpr const char* ReceiptStore = "StandInStore";

// Builds the receipt as JSON text. The same transaction id appears twice, as TransactionID and as
// purchaseData.orderId, so a reader of either field finds the same transaction.
std::string ReceiptOf(const LedgerTransaction& transaction, std::int64_t expiresAt) {
    nlohmann::json receipt{{"Store", ReceiptStore},
                           {"TransactionID", transaction.Id},
                           {"Product", transaction.ProductId},
                           {"purchaseData", {{"orderId", transaction.Id}}}};
    // Zero means no expiry, and the Expires key is then left out rather than written as 0. A
    // subscription charged at 1000 with the default week gets 1000 + 604800, so Expires is 605800.
    if (expiresAt > 0) {
        receipt["Expires"] = expiresAt;
    }
    return receipt.dump();
}

} // namespace

// The options are moved into options_ first, so the checks must read the member and not the
// emptied parameter. Later cannot be used here: weak_from_this yields nothing until a shared_ptr
// owns the object.
BillingStandIn::BillingStandIn(BillingStandInOptions options) : options_(std::move(options)) {
    if (!options_.Clock) {
        throw ArgumentNullException("Clock");
    }
    if (!options_.Scheduler) {
        throw ArgumentNullException("Scheduler");
    }
    // SIGKILL cannot be caught, so no destructor runs and no buffer is flushed. Whatever must
    // survive has to be on the disk before this is called.
    interruption_ = [] { std::raise(SIGKILL); };
}

bool BillingStandIn::IsApple() const noexcept {
    return options_.Platform == Engine::RuntimePlatform::IPhonePlayer ||
           options_.Platform == Engine::RuntimePlatform::OSXPlayer;
}

// The queue is shared by the start and by purchases. An Unavailable answer at its head when Start
// runs is used up by the start; any other answer there stays for the first purchase.
void BillingStandIn::AddAnswers(const std::deque<BillingAnswer>& answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

StoreConfiguration BillingStandIn::CreateConfiguration() const {
    StoreConfiguration configuration;
    // The caller may fill in the empty Google Play part with a deferred-purchase callback. On the
    // Apple platforms that callback is registered through RegisterPurchaseDeferredListener
    // instead.
    if (!IsApple()) {
        configuration.GooglePlay = GooglePlayConfiguration{};
    }
    return configuration;
}

// Every delayed step goes through here. The task holds only a weak pointer, so a pending answer
// does not keep the store alive and is dropped once the store is gone. While the work runs, the
// locked pointer keeps the store alive, even if a callback releases the last outside owner.
void BillingStandIn::Later(std::chrono::milliseconds delay, std::function<void(BillingStandIn&)> work) {
    const std::weak_ptr<BillingStandIn> weak = weak_from_this();
    options_.Scheduler->Post(delay, [weak, work = std::move(work)] {
        if (const auto self = weak.lock()) {
            work(*self);
        }
    });
}

void BillingStandIn::Initialize(StoreConfiguration configuration, std::weak_ptr<IStoreListener> listener) {
    if (initializeCalled_) {
        Engine::Debug::LogWarning("The billing stand-in was started twice; the second start is ignored.");
        return;
    }
    // Set before the start has succeeded and not cleared on failure, so a store whose start failed
    // cannot be started again; a new object is needed.
    initializeCalled_ = true;
    configuration_ = std::move(configuration);
    listener_ = std::move(listener);
    // Posted even with no delay, so the listener is not called from inside Initialize. Answers
    // added and a price list set before that turn still count for the start.
    Later(std::chrono::milliseconds{0}, [](BillingStandIn& self) { self.Start(); });
}

// The order matters: both refusals come before the deferred payments are touched, so a start that
// fails there leaves them deferred in the ledger.
void BillingStandIn::Start() {
    ledger_ = StoreLedger::Load(options_.LedgerFile);
    // A ledger without a prefix gets one from the current time, for example SI1700000000 at second
    // 1700000000. It is set before ready_, hence before a purchase can take an id.
    if (ledger_.IdPrefix.empty()) {
        ledger_.IdPrefix = "SI" + std::to_string(Now());
    }
    if (!answers_.empty() && answers_.front().Kind == BillingAnswerKind::Unavailable) {
        answers_.pop_front();
        if (const auto listener = listener_.lock()) {
            listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                         "The store is unavailable.");
        }
        return;
    }
    if (configuration_.Products.empty()) {
        if (const auto listener = listener_.lock()) {
            listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "No product is registered.");
        }
        return;
    }
    // Payments deferred before this start have cleared: they are charged now.
    bool cleared = false;
    // All deferred transactions change state in memory first and are then saved in a single write.
    // ClearsAt is not consulted, so one whose deferral time has not yet passed clears here too.
    for (LedgerTransaction& transaction : ledger_.Transactions) {
        if (transaction.State == LedgerState::Deferred) {
            transaction.State = LedgerState::Open;
            transaction.Time = Now();
            transaction.ClearsAt = 0;
            cleared = true;
        }
    }
    // Without a successful write nothing is delivered and ready_ stays false, so the game does not
    // receive goods for a payment the disk still shows as deferred.
    if (cleared && !SaveLedger()) {
        Engine::Debug::LogError("The billing stand-in could not record the cleared payments; it cannot start.");
        if (const auto listener = listener_.lock()) {
            listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                         "The store could not record its payments.");
        }
        return;
    }
    // Must precede the deliveries: while ready_ is false, Products and WithId return nothing, and
    // a listener that looks up the product inside ProcessPurchase would not find it.
    ready_ = true;
    // The ids are copied first because Deliver runs listener code and changes transaction states.
    // The second loop therefore holds no reference into the ledger, and Deliver looks each
    // transaction up afresh.
    std::vector<std::string> open;
    for (const LedgerTransaction& transaction : ledger_.Transactions) {
        if (transaction.State == LedgerState::Open) {
            open.push_back(transaction.Id);
        }
    }
    for (const std::string& id : open) {
        Deliver(id);
    }
    if (const auto listener = listener_.lock()) {
        listener->OnInitialized();
    }
}

// The first match wins if an id is registered twice. The pointer refers into
// configuration_.Products, which is assigned only in Initialize, and it is null for an id the
// ledger knows but this configuration does not.
const ProductDefinition* BillingStandIn::Definition(const std::string& productId) const {
    const auto found = std::find_if(configuration_.Products.begin(), configuration_.Products.end(),
                                    [&](const ProductDefinition& d) { return d.Id == productId; });
    return found == configuration_.Products.end() ? nullptr : &*found;
}

// Builds a snapshot by value. With a transaction it describes that transaction; with null it
// describes the product alone, and only a subscription then carries a transaction id and receipt.
StoreProduct BillingStandIn::ProductOf(const ProductDefinition& definition,
                                       const LedgerTransaction* transaction) const {
    StoreProduct product;
    product.Id = definition.Id;
    product.StoreSpecificId = definition.Id;
    product.Type = definition.Type;
    // The price list is asked on each call, so a changed price shows at once. With no list, or no
    // price for this id, the product is still returned but is not marked available, and
    // InitiatePurchase refuses it.
    if (const std::optional<CataloguePrice> price = prices_ ? prices_(definition.Id) : std::nullopt) {
        product.AvailableToPurchase = true;
        product.LocalizedTitle = price->Title;
        product.LocalizedPriceString = price->PriceString;
        product.LocalizedPriceMicros = price->PriceMicros;
        product.IsoCurrencyCode = price->CurrencyCode;
    }
    if (transaction == nullptr && definition.Type == ProductType::Subscription) {
        // A subscription's last transaction is that of its latest subscription.
        if (const LedgerSubscription* subscription = ledger_.SubscriptionOf(definition.Id)) {
            product.TransactionId = subscription->TransactionId;
            product.Receipt = subscription->Receipt;
        }
        return product;
    }
    if (transaction != nullptr) {
        product.TransactionId = transaction->Id;
        const LedgerSubscription* subscription = ledger_.SubscriptionOf(definition.Id);
        // The stored receipt, which holds the expiry, is used only if the subscription found
        // belongs to this very transaction. A deferred renewal has no subscription entry yet, so
        // it gets a fresh receipt without Expires rather than the receipt of the previous period.
        product.Receipt = subscription != nullptr && subscription->TransactionId == transaction->Id
                              ? subscription->Receipt
                              : ReceiptOf(*transaction, 0);
    }
    return product;
}

std::vector<StoreProduct> BillingStandIn::Products() const {
    std::vector<StoreProduct> products;
    if (!ready_) {
        return products;
    }
    for (const ProductDefinition& definition : configuration_.Products) {
        products.push_back(ProductOf(definition, nullptr));
    }
    return products;
}

std::optional<StoreProduct> BillingStandIn::WithId(const std::string& productId) const {
    const ProductDefinition* definition = ready_ ? Definition(productId) : nullptr;
    if (definition == nullptr) {
        return std::nullopt;
    }
    return ProductOf(*definition, nullptr);
}

// Translates an answer into the error number of the platform being imitated: Cancel gives
// SKErrorPaymentCancelled on Apple and BillingUserCanceled elsewhere. Buy, Defer and Interrupt are
// not failures and fall to the default.
std::int32_t BillingStandIn::CodeFor(BillingAnswerKind kind) const {
    const bool apple = IsApple();
    switch (kind) {
    case BillingAnswerKind::Cancel:
        return apple ? NativeErrorCodes::SKErrorPaymentCancelled : NativeErrorCodes::BillingUserCanceled;
    case BillingAnswerKind::Decline:
        return apple ? NativeErrorCodes::SKErrorPaymentInvalid : NativeErrorCodes::BillingError;
    case BillingAnswerKind::Unavailable:
        return apple ? NativeErrorCodes::SKErrorCloudServiceNetworkConnectionFailed
                     : NativeErrorCodes::BillingServiceUnavailable;
    case BillingAnswerKind::Unknown:
        return NativeErrorCodes::SKErrorUnknown;
    default:
        return NativeErrorCodes::Unknown;
    }
}

// The checks run in order: store ready, product on sale, no other purchase under way. Each refusal
// is posted rather than reported directly, so a caller can finish its own bookkeeping before
// OnPurchaseFailed arrives.
void BillingStandIn::InitiatePurchase(const std::string& productId) {
    const std::optional<StoreProduct> product = WithId(productId);
    if (!ready_) {
        Later(std::chrono::milliseconds{0}, [productId](BillingStandIn& self) {
            self.Fail(productId, PurchaseFailureReason::PurchasingUnavailable,
                      self.CodeFor(BillingAnswerKind::Unavailable));
        });
        return;
    }
    if (!product || !product->AvailableToPurchase) {
        const std::int32_t code =
            IsApple() ? NativeErrorCodes::SKErrorStoreProductNotAvailable : NativeErrorCodes::BillingItemUnavailable;
        Later(std::chrono::milliseconds{0}, [productId, code](BillingStandIn& self) {
            self.Fail(productId, PurchaseFailureReason::ProductUnavailable, code);
        });
        return;
    }
    // One purchase at a time for the whole store, not one per product. This refusal goes straight
    // to Fail and not to Answer, so the purchase already under way keeps its reservation.
    if (inFlight_) {
        Later(std::chrono::milliseconds{0}, [productId](BillingStandIn& self) {
            self.Fail(productId, PurchaseFailureReason::ExistingPurchasePending, NativeErrorCodes::Unknown);
        });
        return;
    }
    // Only Answer releases this reservation, so every path from here on has to end there. A path
    // that does not would make all later purchases fail with ExistingPurchasePending.
    inFlight_ = productId;
    if (!answers_.empty()) {
        // The answer is taken from the queue now and carried by the task. AnswersLeft therefore
        // drops as soon as the purchase begins, not when its outcome is reported.
        const BillingAnswer answer = answers_.front();
        answers_.pop_front();
        Later(options_.AnswerDelay, [productId, answer](BillingStandIn& self) { self.Answer(productId, answer); });
        return;
    }
    AskThePlayer(*product);
}

void BillingStandIn::AskThePlayer(const StoreProduct& product) {
    const std::string productId = product.Id;
    // Without a sheet nobody could answer, and the reservation would stay. A Cancel is sent
    // through the same delayed route as a scripted one.
    if (!options_.Sheet) {
        Engine::Debug::LogWarning("The billing stand-in has no sheet and no answer for " + productId +
                                  ": the purchase is cancelled.");
        Later(options_.AnswerDelay, [productId](BillingStandIn& self) {
            self.Answer(productId, BillingAnswer{.Kind = BillingAnswerKind::Cancel, .NativeCode = std::nullopt});
        });
        return;
    }
    // The sheet keeps these callbacks for as long as the player hesitates. A weak pointer avoids a
    // cycle, since the store owns the sheet, and makes a late press harmless once the store is
    // gone.
    const std::weak_ptr<BillingStandIn> weak = weak_from_this();
    options_.Sheet->Show(
        product.LocalizedTitle, product.LocalizedPriceString,
        [weak, productId] {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            self->options_.Sheet->ShowProcessing();
            self->Later(self->options_.AnswerDelay, [productId](BillingStandIn& store) {
                store.options_.Sheet->Close();
                store.Answer(productId, BillingAnswer{.Kind = BillingAnswerKind::Buy, .NativeCode = std::nullopt});
            });
        },
        [weak, productId] {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            self->options_.Sheet->Close();
            self->Later(std::chrono::milliseconds{0}, [productId](BillingStandIn& store) {
                store.Answer(productId, BillingAnswer{.Kind = BillingAnswerKind::Cancel, .NativeCode = std::nullopt});
            });
        });
}

void BillingStandIn::Answer(const std::string& productId, const BillingAnswer& answer) {
    // Released before the outcome is reported, so a listener may start the next purchase from
    // inside its callback without meeting ExistingPurchasePending.
    inFlight_.reset();
    switch (answer.Kind) {
    case BillingAnswerKind::Buy:
        // Charge returns false when the product is not registered or the ledger could not be
        // written. In both cases no transaction is kept, so the player is told the store is
        // unavailable.
        if (!Charge(productId, true)) {
            Fail(productId, PurchaseFailureReason::PurchasingUnavailable, CodeFor(BillingAnswerKind::Unavailable));
        }
        return;
    case BillingAnswerKind::Defer:
        Defer(productId);
        return;
    case BillingAnswerKind::Interrupt:
        // Charged, and the game never hears of it: the charge comes again at the next start.
        if (Charge(productId, false) && interruption_) {
            interruption_();
        }
        return;
    case BillingAnswerKind::Cancel:
        Fail(productId, PurchaseFailureReason::UserCancelled, CodeFor(answer.Kind));
        return;
    case BillingAnswerKind::Decline:
        // A scripted Decline may carry its own native code, which then replaces the platform's
        // usual one. With none, Android reports BillingError.
        Fail(productId, PurchaseFailureReason::PaymentDeclined, answer.NativeCode.value_or(CodeFor(answer.Kind)));
        return;
    case BillingAnswerKind::Unavailable:
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, CodeFor(answer.Kind));
        return;
    case BillingAnswerKind::Unknown:
        Fail(productId, PurchaseFailureReason::Unknown, CodeFor(answer.Kind));
        return;
    }
}

// Turns a failed write into false. It does not undo the change in memory; callers that need that
// keep a copy of the ledger and restore it.
bool BillingStandIn::SaveLedger() {
    try {
        ledger_.Save(options_.LedgerFile);
        return true;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The billing ledger could not be written: ") + error.what());
        return false;
    }
}

bool BillingStandIn::Charge(const std::string& productId, bool deliver) {
    const ProductDefinition* definition = Definition(productId);
    if (definition == nullptr) {
        return false;
    }
    // Copied before TakeId, so restoring it takes back the id as well as the new transaction and
    // subscription. Taken any later, a failed charge would leave part of itself in memory.
    const StoreLedger before = ledger_;
    LedgerTransaction transaction{.Id = ledger_.TakeId(),
                                  .ProductId = productId,
                                  .Type = definition->Type,
                                  .State = LedgerState::Open,
                                  .Time = Now(),
                                  .ClearsAt = 0};
    if (definition->Type == ProductType::Subscription) {
        const std::optional<CataloguePrice> price = prices_ ? prices_(productId) : std::nullopt;
        // A subscription bought without a price entry falls back to the default period of seven
        // days, 604800 seconds. The expiry is counted from the moment of the charge.
        const std::int64_t period = (price ? price->SubscriptionPeriod : CataloguePrice{}.SubscriptionPeriod).count();
        const std::int64_t expires = Now() + period;
        ledger_.Subscriptions.push_back(LedgerSubscription{.ProductId = productId,
                                                           .TransactionId = transaction.Id,
                                                           .ExpiresAt = expires,
                                                           .Receipt = ReceiptOf(transaction, expires)});
    }
    // The id is kept aside because the transaction is moved into the ledger on the next step, and
    // Deliver still needs it afterwards.
    const std::string id = transaction.Id;
    ledger_.Transactions.push_back(std::move(transaction));
    // On the disk before the game hears of it.
    if (!SaveLedger()) {
        ledger_ = before;
        return false;
    }
    if (deliver) {
        Deliver(id);
    }
    return true;
}

// Records a purchase without charging it. No subscription entry is made here, because its period
// starts only when the payment clears.
void BillingStandIn::Defer(const std::string& productId) {
    const ProductDefinition* definition = Definition(productId);
    if (definition == nullptr) {
        return;
    }
    const StoreLedger before = ledger_;
    const std::string id = ledger_.TakeId();
    // With the default deferral of 30 seconds, a purchase at 1000 is recorded with ClearsAt 1030,
    // and the timer below is posted for 30000 milliseconds.
    ledger_.Transactions.push_back(LedgerTransaction{.Id = id,
                                                     .ProductId = productId,
                                                     .Type = definition->Type,
                                                     .State = LedgerState::Deferred,
                                                     .Time = Now(),
                                                     .ClearsAt = Now() + options_.DeferralTime.count()});
    if (!SaveLedger()) {
        ledger_ = before;
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, CodeFor(BillingAnswerKind::Unavailable));
        return;
    }
    // Looked up by id in the ledger as it now stands, so the product told to the listener carries
    // the id that will be delivered once the payment clears.
    LedgerTransaction* deferred = ledger_.Find(id);
    const StoreProduct product = ProductOf(*definition, deferred);
    if (IsApple()) {
        if (appleDeferred_) {
            appleDeferred_(product);
        }
    } else if (configuration_.GooglePlay && configuration_.GooglePlay->DeferredPurchase) {
        configuration_.GooglePlay->DeferredPurchase(product);
    }
    // Posted whether or not a callback was registered, since the payment clears either way. The
    // task carries only the id, because pointers into the ledger may not stay valid until then.
    Later(std::chrono::duration_cast<std::chrono::milliseconds>(options_.DeferralTime),
          [id](BillingStandIn& self) { self.ClearDeferred(id); });
}

void BillingStandIn::ClearDeferred(const std::string& transactionId) {
    LedgerTransaction* transaction = ledger_.Find(transactionId);
    // Only a transaction still deferred is charged, so a second call for the same id neither
    // charges nor delivers again.
    if (transaction == nullptr || transaction->State != LedgerState::Deferred) {
        return;
    }
    const StoreLedger before = ledger_;
    transaction->State = LedgerState::Open;
    transaction->Time = Now();
    transaction->ClearsAt = 0;
    if (transaction->Type == ProductType::Subscription) {
        const std::optional<CataloguePrice> price = prices_ ? prices_(transaction->ProductId) : std::nullopt;
        const std::int64_t expires =
            Now() + (price ? price->SubscriptionPeriod : CataloguePrice{}.SubscriptionPeriod).count();
        // The period runs from the clearing, not from the request: deferred at 1000 and cleared at
        // 1030, a weekly subscription expires at 605830. Adding here leaves the transaction
        // pointer valid, as it points into the other list.
        ledger_.Subscriptions.push_back(LedgerSubscription{.ProductId = transaction->ProductId,
                                                           .TransactionId = transaction->Id,
                                                           .ExpiresAt = expires,
                                                           .Receipt = ReceiptOf(*transaction, expires)});
    }
    if (!SaveLedger()) {
        // It clears at the next start instead.
        ledger_ = before;
        return;
    }
    Deliver(transactionId);
}

// Hands one transaction to the listener, which must already be saved. It changes no state itself
// unless the answer is Complete; a Pending one stays open until ConfirmPendingPurchase or another
// delivery at the next start.
void BillingStandIn::Deliver(const std::string& transactionId) {
    const LedgerTransaction* transaction = ledger_.Find(transactionId);
    if (transaction == nullptr) {
        return;
    }
    const ProductDefinition* definition = Definition(transaction->ProductId);
    // The ledger may hold a product that is no longer registered. A minimal definition made from
    // the recorded id and type lets the paid transaction reach the game all the same.
    const ProductDefinition unregistered{.Id = transaction->ProductId, .Type = transaction->Type};
    const StoreProduct product = ProductOf(definition ? *definition : unregistered, transaction);
    const auto listener = listener_.lock();
    // With no listener left the result counts as Pending, so the purchase is not finished without
    // anyone having received it.
    const ProcessingResult answer = listener ? listener->ProcessPurchase(product) : ProcessingResult::Pending;
    if (answer == ProcessingResult::Complete) {
        Finish(transactionId);
    }
}

void BillingStandIn::Finish(const std::string& transactionId) {
    LedgerTransaction* transaction = ledger_.Find(transactionId);
    // Makes finishing repeatable: if the listener confirms inside ProcessPurchase and then also
    // answers Complete, the second call finds the state Finished and returns without another
    // write. A deferred transaction cannot be finished either.
    if (transaction == nullptr || transaction->State != LedgerState::Open) {
        return;
    }
    transaction->State = LedgerState::Finished;
    // A write that fails leaves it open on the disk: it is delivered again at the next start.
    SaveLedger();
}

void BillingStandIn::Fail(const std::string& productId, PurchaseFailureReason reason, std::int32_t nativeCode) {
    // Stored before the listener is called, so that LastStoreSpecificPurchaseErrorCode already
    // gives this failure's code inside OnPurchaseFailed.
    lastErrorCode_ = nativeCode;
    const ProductDefinition* definition = Definition(productId);
    // An unknown id is still reported with a product. Consumable keeps ProductOf from looking for
    // a subscription under that id.
    const ProductDefinition unregistered{.Id = productId, .Type = ProductType::Consumable};
    const StoreProduct product = ProductOf(definition ? *definition : unregistered, nullptr);
    if (const auto listener = listener_.lock()) {
        listener->OnPurchaseFailed(
            product, PurchaseFailureDescription{
                         .ProductId = productId, .Reason = reason, .Message = NativeErrorCodes::NameOf(nativeCode)});
    }
}

void BillingStandIn::ConfirmPendingPurchase(const StoreProduct& product) {
    Finish(product.TransactionId);
}

std::optional<SubscriptionInfo> BillingStandIn::GetSubscriptionInfo(const StoreProduct& product) const {
    if (product.Receipt.empty()) {
        return std::nullopt;
    }
    // Searched from the newest entry back, by transaction rather than by product, so an older
    // product snapshot reports its own period and not that of a later renewal.
    const auto found =
        std::find_if(ledger_.Subscriptions.rbegin(), ledger_.Subscriptions.rend(),
                     [&](const LedgerSubscription& s) { return s.TransactionId == product.TransactionId; });
    if (found == ledger_.Subscriptions.rend()) {
        return std::nullopt;
    }
    // The expiry second itself no longer counts: with ExpiresAt 605800 the player is subscribed at
    // 605799 and not at 605800.
    return SubscriptionInfo{
        .IsSubscribed = found->ExpiresAt > Now(), .IsAutoRenewing = false, .ExpireUnixSeconds = found->ExpiresAt};
}

void BillingStandIn::RegisterPurchaseDeferredListener(DeferredPurchaseListener listener) {
    appleDeferred_ = std::move(listener);
}

void BillingStandIn::RestoreTransactions(std::function<void(bool success, const std::string& message)> done) {
    // Readiness is tested when the task runs, not when the restore is asked for, so a request made
    // shortly before the start completes can still succeed.
    Later(options_.AnswerDelay, [done = std::move(done)](BillingStandIn& self) {
        if (!self.ready_) {
            if (done) {
                done(false, "The store is not started.");
            }
            return;
        }
        // What a restore brings back: the subscriptions still running.
        std::vector<std::string> running;
        // Ids are gathered before any listener code runs, so the listener may act on the store
        // without disturbing this loop. Two overlapping periods of one product are both delivered,
        // the earlier entry first.
        for (const LedgerSubscription& subscription : self.ledger_.Subscriptions) {
            if (subscription.ExpiresAt > self.Now()) {
                running.push_back(subscription.TransactionId);
            }
        }
        for (const std::string& id : running) {
            if (const LedgerTransaction* transaction = self.ledger_.Find(id)) {
                const ProductDefinition* definition = self.Definition(transaction->ProductId);
                const ProductDefinition unregistered{.Id = transaction->ProductId, .Type = transaction->Type};
                if (const auto listener = self.listener_.lock()) {
                    // The listener's answer is not used here, so a restore by itself leaves the
                    // ledger states as they are.
                    listener->ProcessPurchase(self.ProductOf(definition ? *definition : unregistered, transaction));
                }
            }
        }
        // Called after the last delivery, so the game can take it as the end of the restore. It
        // also comes with true when no subscription was running.
        if (done) {
            done(true, "");
        }
    });
}

// Answers from the current ledger and not from the snapshot passed in: the same product gives true
// while its payment waits and false once it has cleared. An id not in the ledger gives false.
bool BillingStandIn::IsPurchasedProductDeferred(const StoreProduct& product) const {
    const auto found = std::find_if(ledger_.Transactions.begin(), ledger_.Transactions.end(),
                                    [&](const LedgerTransaction& t) { return t.Id == product.TransactionId; });
    return found != ledger_.Transactions.end() && found->State == LedgerState::Deferred;
}

} // namespace Corvella::Billing
