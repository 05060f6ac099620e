/*
 * Takes a purchase from the buyer's request through the store's answer to the grant, and finds it
 * again after a restart. Start writes a pending record and asks the store; the answer comes back
 * through ProcessPurchase, and Handle matches it to the record in purchaseData_ or in
 * deferredPurchases_, holds it until its consumer can grant it, or passes it to Deliver. Failures
 * go through StoreFailure and Fail. While purchaseProduct_ is set a purchase of this run is in
 * flight; purchaseData_ without it is a record kept from before. InitializeAsync must finish
 * before anything can be bought or delivered.
 */
#include "store/engine/EnginePurchaseManager.h"

#include "store/engine/PurchaseException.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/pages/PaymentPageOption.h"

#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "features/segments/app/SegmentCollection.h"
#include "platform/engine/EngineRuntime.h"
#include "player/state/Player2.h"
#include "puzzle/plugins/FeatureServices.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <algorithm>

namespace Corvella::Store {

namespace {

using Billing::ProcessingResult;
using Billing::PurchaseFailureReason;
using Tillora::PaymentPageOption;

std::string IdOrNull(const std::string& id) {
    return id.empty() ? std::string("<null>") : id;
}

// A value outside the listed kinds ends at the last return too and counts as consumable.
ProductType ToProductType(Billing::ProductType type) {
    switch (type) {
    case Billing::ProductType::NonConsumable:
        return ProductType::NonConsumable;
    case Billing::ProductType::Subscription:
        return ProductType::Subscription;
    case Billing::ProductType::Consumable:
        break;
    }
    return ProductType::Consumable;
}

// The subscription state of the store's receipts, as the payment pages read it.
class StoreSubscriptions final : public ISubscriptionManager {
public:
    StoreSubscriptions(std::shared_ptr<Billing::IStoreService> store, std::shared_ptr<IClock> clock)
        : store_(std::move(store)), clock_(std::move(clock)) {}

    // Only the id, the transaction and the receipt are filled in for the question, with empty
    // strings for those the product lacks.
    std::optional<SubscriptionInfo> GetSubscriptionInfo(const Product& product) const override {
        Billing::StoreProduct asked;
        asked.Id = std::string(product.Id());
        asked.TransactionId = product.TransactionId().value_or("");
        asked.Receipt = product.Receipt().value_or("");
        const std::optional<Billing::SubscriptionInfo> info = store_->GetSubscriptionInfo(asked);
        if (!info) {
            return std::nullopt;
        }
        const std::int64_t now = clock_->UnixSecondsNow();
        // An expiry at 1000 with the clock at 400 leaves 600 seconds; an expiry at 300 leaves 0,
        // never a negative time.
        const std::int64_t remaining = info->ExpireUnixSeconds > now ? info->ExpireUnixSeconds - now : 0;
        return SubscriptionInfo{.isSubscribed = info->IsSubscribed,
                                .isAutoRenewing = info->IsAutoRenewing,
                                .remainingTime = std::chrono::seconds{remaining},
                                .expireDate = PurchaseRecords::TimeOf(info->ExpireUnixSeconds)};
    }

private:
    std::shared_ptr<Billing::IStoreService> store_;
    std::shared_ptr<IClock> clock_;
};

// The type inside an exception_ptr can be learnt only by rethrowing it. Null, the mark of success,
// is no cancellation, and other exceptions are swallowed here because the caller still holds the
// pointer.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace

EnginePurchaseManager::EnginePurchaseManager(
    std::shared_ptr<Tillora::Player2> player, std::shared_ptr<Segments::SegmentCollection> segments,
    std::shared_ptr<Tillora::PaymentPageCollection> payments, std::optional<Tillora::PurchaseOptions> options,
    std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<const IAppInfo> appInfo,
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics, EnginePurchaseManagerServices services)
    : logger_(std::move(logger)), appInfo_(std::move(appInfo)), eventManager_(std::move(analytics)),
      player_(std::move(player)), segments_(std::move(segments)), payments_(std::move(payments)),
      store_(std::move(services.Store)), preferences_(std::move(services.Preferences)),
      clock_(std::move(services.Clock)), network_(std::move(services.Network)),
      saveWriter_(std::move(services.SaveWriter)), initTcs_(std::in_place),
      consumersReady_(!services.WaitForConsumers) {
    // The arguments have been moved into the members by now, so the members are tested.
    // Preferences, clock, network and save writer are not required: the first two get defaults
    // below, and the code that uses the other two tests for null.
    if (!player_) {
        throw ArgumentNullException("player");
    }
    if (!segments_) {
        throw ArgumentNullException("segments");
    }
    if (!payments_) {
        throw ArgumentNullException("payments");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!appInfo_) {
        throw ArgumentNullException("appInfo");
    }
    if (!eventManager_) {
        throw ArgumentNullException("analytics");
    }
    if (!store_) {
        throw ArgumentNullException("store");
    }
    if (options) {
        consumableProducts_ = std::move(options->ConsumableProducts);
        subscriptionProducts_ = std::move(options->SubscriptionProducts);
        // Remembers that options were given at all, even with empty lists; without them the start
        // fails with an exception that reaches its callback, not here.
        hasOptions_ = true;
    }
    if (!preferences_) {
        preferences_ = std::make_shared<EnginePurchasePreferences>();
    }
    if (!clock_) {
        Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current();
        // The running engine's clock is preferred over the system clock, so that the purchase
        // times agree with the rest of the program.
        clock_ = runtime && runtime->Options().clock ? runtime->Options().clock
                                                     : std::static_pointer_cast<IClock>(SystemClock::Shared());
    }
}

template <typename TArgs>
void EnginePurchaseManager::RaiseLogged(const Event<const TArgs&>& event, const TArgs& args, const char* name) {
    // A throwing listener must not stop a purchase halfway, with the grant made and the store not
    // yet told, so its exception ends here in the log.
    try {
        event.Raise(args);
    } catch (...) {
        logger_->LogError(std::current_exception(), "A handler of {Event} failed", std::string(name));
    }
}

void EnginePurchaseManager::Step(PurchaseStep step) {
    if (stepHook_) {
        stepHook_(step);
    }
}

// --- initialization ---

Task<> EnginePurchaseManager::InitializeAsync(CancellationToken cancellationToken) {
    // The callback holds a copy of the completion source, which shares its state with the task
    // returned below. A second call throws straight from InitializeInternal instead of returning a
    // failed task.
    TaskCompletionSource<> completion;
    InitializeInternal(
        [completion](const Tillora::AsyncCompletedEventArgs& args) {
            if (args.Cancelled) {
                completion.TrySetCanceled();
            } else if (args.Error) {
                completion.TrySetException(args.Error);
            } else {
                completion.TrySetResult();
            }
        },
        std::move(cancellationToken));
    return completion.Task();
}

void EnginePurchaseManager::InitializeInternal(InitCallback callback, CancellationToken cancellationToken) {
    // Marks that a start was requested, not that it succeeded: a call made while the first one is
    // still running throws as well.
    if (initCalled_) {
        throw InvalidOperationException();
    }
    logger_->LogInformation("Initialize");
    initCallback_ = std::move(callback);
    initCalled_ = true;
    // The coroutine gets a shared pointer to the manager and so keeps it alive until the start has
    // ended. The manager must therefore already be owned by a shared_ptr.
    Forget(RunInitialization(shared_from_this(), std::move(cancellationToken)),
           [logger = logger_](std::exception_ptr error) { logger->LogError(error, "The initialization failed"); });
}

Task<> EnginePurchaseManager::RunInitialization(std::shared_ptr<EnginePurchaseManager> self,
                                                CancellationToken cancellationToken) {
    std::exception_ptr error;
    try {
        if (!self->hasOptions_) {
            throw InvalidOperationException("No purchase options: no product to register.");
        }
        Billing::StoreConfiguration configuration = self->store_->CreateConfiguration();
        for (const std::string& id : self->consumableProducts_) {
            configuration.Products.push_back(
                Billing::ProductDefinition{.Id = id, .Type = Billing::ProductType::Consumable});
        }
        for (const std::string& id : self->subscriptionProducts_) {
            configuration.Products.push_back(
                Billing::ProductDefinition{.Id = id, .Type = Billing::ProductType::Subscription});
        }
        // The manager owns the store service, so a strong pointer in the store's callback would
        // make a cycle in which neither is released.
        const std::weak_ptr<EnginePurchaseManager> weak = self;
        if (configuration.GooglePlay) {
            configuration.GooglePlay->DeferredPurchase = [weak](const Billing::StoreProduct& product) {
                if (const auto manager = weak.lock()) {
                    manager->OnDeferredPurchase(product);
                }
            };
        }
        self->logger_->LogInformation("Products: {Count}", static_cast<std::int64_t>(configuration.Products.size()));
        // The store is started before the segments and pages are awaited, so the waits overlap. It
        // may answer before the co_await further down: initTcs_ has existed since the constructor
        // and keeps the result until then.
        self->store_->Initialize(std::move(configuration), std::weak_ptr<Billing::IStoreListener>(self));

        // The segments and the payment pages load meanwhile.
        Task<> segments = self->segments_->InitializeAsync(cancellationToken);
        Task<> pages = self->payments_->InitializeAsync(cancellationToken);
        co_await segments;
        co_await pages;

        const Task<> ready = self->initTcs_->Task();
        co_await ready;
        // Comes after both waits, since it hands the store's products to the loaded payment pages.
        self->RefreshProductInfo();
        self->initTcs_.reset();

        // The records are read back before the queued deliveries are handled. The other way round,
        // Handle would find no record for a consumable bought in an earlier run and would leave it
        // pending as unexpected.
        self->RestoreState();
        self->ProcessRestoredProducts();
    } catch (...) {
        error = std::current_exception();
    }
    self->ReportInitialized(error);
}

void EnginePurchaseManager::ReportInitialized(std::exception_ptr error) {
    if (error) {
        logger_->LogError(error, "Initialize failed");
    }
    Tillora::AsyncCompletedEventArgs args{.Error = error, .Cancelled = IsCancellation(error), .UserState = {}};
    // The callback is taken out of its member before it runs, so it is called at most once.
    if (InitCallback callback = std::exchange(initCallback_, nullptr)) {
        try {
            callback(args);
        } catch (...) {
            logger_->LogError(std::current_exception(), "The initialization's callback failed");
        }
    }
    // The callback above is told of a cancellation as such; listeners of the event see a cancelled
    // start as one with an error.
    args.Cancelled = false;
    RaiseLogged(initializeCompleted_, args, "InitializeCompleted");
    if (!error) {
        logger_->LogInformation("Initialize completed");
        initialized_ = true;
    }
}

void EnginePurchaseManager::OnInitialized() {
    logger_->LogInformation("OnInitialized");
    // Set as soon as the store answers, before the start as a whole has ended, so GetProductInfo
    // can already look products up while buying is still refused.
    storeReady_ = true;
    if (Billing::IAppleExtensions* apple = store_->Apple()) {
        const std::weak_ptr<EnginePurchaseManager> weak = weak_from_this();
        apple->RegisterPurchaseDeferredListener([weak](const Billing::StoreProduct& product) {
            if (const auto self = weak.lock()) {
                self->OnDeferredPurchase(product);
            }
        });
    }
    // The start drops the source once it has succeeded, so a later call of this listener has
    // nothing left to complete.
    if (initTcs_) {
        initTcs_->TrySetResult();
    }
}

void EnginePurchaseManager::OnInitializeFailed(Billing::InitializationFailureReason reason,
                                               const std::string& message) {
    logger_->LogError("OnInitializeFailed(reason={Reason}, message={Message})", Billing::ToString(reason), message);
    if (initTcs_) {
        // Ends the wait in RunInitialization with an exception that carries the reason; the
        // store's message goes only to the log.
        initTcs_->TrySetException(std::make_exception_ptr(Tillora::PurchaseException(Billing::ToString(reason))));
    }
}

void EnginePurchaseManager::RefreshProductInfo() {
    ProductCollection products(std::make_shared<StoreSubscriptions>(store_, clock_));
    for (const Billing::StoreProduct& product : store_->Products()) {
        products.Add(ToProduct(product));
    }
    // An empty list from the store is not passed on, so the payment pages keep the product
    // information they have.
    if (!products.All().empty()) {
        payments_->SetProductInfo(&products);
    }
}

std::shared_ptr<const Product> EnginePurchaseManager::ToProduct(const Billing::StoreProduct& product) const {
    std::optional<ProductMetadata> metadata;
    // A product that cannot be bought now still keeps its price data when the store sent a price
    // text. Only one that is both unavailable and without a price text goes without metadata.
    if (product.AvailableToPurchase || !product.LocalizedPriceString.empty()) {
        metadata = ProductMetadata{.localizedPriceString = product.LocalizedPriceString,
                                   .localizedPrice = Tillora::Decimal::FromUnits(product.LocalizedPriceMicros),
                                   .isoCurrencyCode = product.IsoCurrencyCode};
    }
    auto converted = std::make_shared<Product>(ProductDefinition{.id = product.Id,
                                                                 .storeSpecificId = product.StoreSpecificId,
                                                                 .type = ToProductType(product.Type)},
                                               std::move(metadata));
    // Receipt and transaction id are set only when present, so readers can tell a missing value
    // from an empty string.
    if (!product.Receipt.empty()) {
        converted->SetReceipt(product.Receipt);
    }
    if (!product.TransactionId.empty()) {
        converted->SetTransactionId(product.TransactionId);
    }
    return converted;
}

std::shared_ptr<const Product> EnginePurchaseManager::GetProductInfo(const std::string& productId) const {
    if (productId.empty() || !storeReady_) {
        return nullptr;
    }
    const std::optional<Billing::StoreProduct> product = store_->WithId(productId);
    return product ? ToProduct(*product) : nullptr;
}

// --- consumers ---

void EnginePurchaseManager::SetConsumer(Tillora::PaymentPageTypes paymentPageType,
                                        std::weak_ptr<Tillora::IPurchaseConsumer> consumer) {
    const auto page = static_cast<std::int32_t>(paymentPageType);
    // An empty or expired pointer is the way to unregister a page. Otherwise a living consumer
    // keeps its place and a second one throws, while one that has died without unregistering is
    // simply replaced.
    if (consumer.expired()) {
        consumers_.erase(page);
        return;
    }
    if (const auto found = consumers_.find(page); found != consumers_.end() && !found->second.expired()) {
        throw InvalidOperationException();
    }
    consumers_[page] = std::move(consumer);
}

void EnginePurchaseManager::SetConsumer(std::int32_t paymentPage, std::weak_ptr<IPurchaseConsumer> consumer) {
    if (consumer.expired()) {
        consumers2_.erase(paymentPage);
        return;
    }
    if (const auto found = consumers2_.find(paymentPage); found != consumers2_.end() && !found->second.expired()) {
        throw InvalidOperationException();
    }
    consumers2_[paymentPage] = std::move(consumer);
}

// --- buying ---

bool EnginePurchaseManager::IsNetworkReachable() const {
    // Without a network service the purchase is not blocked: the network counts as reachable.
    return !network_ || network_->IsInternetReachable();
}

void EnginePurchaseManager::Purchase(std::shared_ptr<const PaymentPageOption> option, FunnelPtr funnel,
                                     std::any userData, CompletionCallback callback) {
    Task<Tillora::PurchaseResult> started =
        Start(std::move(option), std::move(funnel), std::move(userData), std::move(callback));
    // The task may be dropped because the callback and the PurchaseCompleted event report the
    // outcome. Start is no coroutine, so its refusals are thrown straight at the caller and do not
    // go through the callback.
    static_cast<void>(started);
}

Task<Tillora::PurchaseResult> EnginePurchaseManager::PurchaseAsync(std::shared_ptr<const PaymentPageOption> option,
                                                                   FunnelPtr funnel, std::any payload) {
    return Start(std::move(option), std::move(funnel), std::move(payload), nullptr);
}

Task<Tillora::PurchaseResult> EnginePurchaseManager::Start(std::shared_ptr<const PaymentPageOption> option,
                                                           FunnelPtr funnel, std::any payload,
                                                           CompletionCallback callback) {
    // The refusals come before anything is stored: a purchase turned down here leaves no record,
    // raises no event and does not make the manager busy.
    if (!option) {
        throw ArgumentNullException("paymentOption");
    }
    if (!IsInitialized()) {
        throw InvalidOperationException(StoreNotInitializedMessage);
    }
    if (IsBusy()) {
        throw InvalidOperationException(StoreBusyMessage);
    }
    const std::string productId = option->ProductId().value_or("");
    const std::optional<Billing::StoreProduct> product = store_->WithId(productId);
    if (!product) {
        throw Tillora::PurchaseException(productId, "Product " + productId + " does not exist.");
    }
    if (!product->AvailableToPurchase) {
        throw Tillora::PurchaseException(productId, "Product " + productId + " is not available for purchase.");
    }
    if (!IsNetworkReachable()) {
        throw Tillora::PurchaseException(productId, OfflineReason);
    }
    Tillora::PaymentPageCollection::PagePtr page;
    if (product->Type == Billing::ProductType::Subscription && payments_->TryGetPaymentPage(option->PpId(), page)) {
        // The id up to its last dot is taken as the family: "app.vip.month" gives "app.vip", so an
        // active "app.vip.year" on the same page refuses the purchase. An id without a dot is
        // compared whole, and case does not matter.
        const auto dot = productId.rfind('.');
        const std::string family = dot == std::string::npos ? productId : productId.substr(0, dot);
        for (const auto& other : *page) {
            const std::string otherId = other->ProductId().value_or("");
            if (other->IsSubscription() && other->IsSubscriptionActive() &&
                AsciiText::StartsWithIgnoreCase(otherId, family)) {
                throw Tillora::PurchaseException(productId, "Product " + productId +
                                                                " is not available for purchase. Active "
                                                                "subscription found: " +
                                                                otherId);
            }
        }
    }

    // A record can be left without a purchase in flight, for instance when Deliver could not write
    // the save and kept it. A non-empty result from Park means that it could not be kept.
    if (purchaseData_) {
        logger_->LogWarning("Inconsistent purchasing state: overriding pending purchase for {Product}",
                            purchaseData_->ProductId);
        // It may still have been paid: it waits with the parked ones instead of being forgotten.
        if (Park(purchaseData_->ProductId)) {
            logger_->LogWarning("The pending purchase of {Product} is dropped", purchaseData_->ProductId);
        }
        purchaseData_.reset();
    }
    if (!funnel) {
        funnel = Funnel::CreateDefault();
    }
    TaskCompletionSource<Tillora::PurchaseResult> completion;
    PurchaseData record;
    record.ProductId = productId;
    record.Product = product;
    record.PaymentPageId = option->PpId();
    record.Option = option;
    record.PurchaseFunnel = funnel;
    record.Timestamp = clock_->UtcNow();
    record.Payload = payload;
    // The record's copy and the task returned at the end share one state, so completing the record
    // later ends the caller's wait.
    record.Tcs = completion;
    record.Callback = std::move(callback);
    logger_->LogInformation("Purchase {Option}", option->ToString());

    // (1) On the disk before anyone hears of the purchase: a restart while the store decides finds it again.
    preferences_->SetString(PurchaseRecords::PurchaseDataKey, PurchaseRecords::Write(record.ToDto()));
    // If the write fails, the purchase ends before the store is asked. The members are assigned
    // only afterwards, so the manager is not left busy and another attempt can be made.
    if (!preferences_->Flush()) {
        preferences_->DeleteKey(PurchaseRecords::PurchaseDataKey);
        throw Tillora::PurchaseException(productId, "The purchase could not be recorded.");
    }
    // Both members are set before the store is asked, so an answer that arrives inside
    // InitiatePurchase already finds its record and counts as in flight.
    purchaseProduct_ = product;
    purchaseData_ = std::move(record);
    Step(PurchaseStep::PendingWritten);

    RaiseLogged(purchaseInitiated_,
                Tillora::PurchaseInitiatedEventArgs{
                    .PpOption = option, .Product = ToProduct(*product), .Funnel = funnel, .Payload = payload},
                "PurchaseInitiated");

    // (2)
    logger_->LogInformation("InitiatePurchase(productId={Product})", productId);
    store_->InitiatePurchase(productId);
    Step(PurchaseStep::StoreAsked);
    return completion.Task();
}

Task<Store::PurchaseResult> EnginePurchaseManager::PurchaseAsync(std::int32_t optionId, FunnelPtr funnel,
                                                                 std::optional<std::string> payload,
                                                                 CancellationToken) {
    return PurchaseByOptionId(shared_from_this(), optionId, std::move(funnel), std::move(payload));
}

// The coroutine takes the manager as a shared pointer parameter, which its frame keeps across the
// wait, so the manager outlives the caller's own pointer if need be.
Task<Store::PurchaseResult> EnginePurchaseManager::PurchaseByOptionId(std::shared_ptr<EnginePurchaseManager> self,
                                                                      std::int32_t optionId, FunnelPtr funnel,
                                                                      std::optional<std::string> payload) {
    const std::shared_ptr<const PaymentPageOption> option = self->payments_->GetPaymentOption(optionId);
    if (!option) {
        throw ArgumentNullException("paymentOption");
    }
    std::any carried;
    if (payload) {
        carried = *payload;
    }
    // The task is held in a variable: no temporary lives across the suspension.
    Task<Tillora::PurchaseResult> purchase = self->PurchaseAsync(option, std::move(funnel), std::move(carried));
    const Tillora::PurchaseResult result = co_await purchase;
    co_return Store::PurchaseResult(result);
}

// --- transactions ---

Billing::ProcessingResult EnginePurchaseManager::ProcessPurchase(const Billing::StoreProduct& product) {
    logger_->LogInformation("ProcessPurchase(product={Product})", IdOrNull(product.Id));
    Step(PurchaseStep::Delivered);
    // A delivery during the start is only queued. The answer Pending keeps the transaction open at
    // the store until ProcessRestoredProducts has handled it.
    if (!initialized_) {
        // Handled once the start has read back what was pending.
        if (!restoredProducts_) {
            restoredProducts_.emplace();
        }
        restoredProducts_->push_back(product);
        return ProcessingResult::Pending;
    }
    return Handle(product);
}

// Decides by the first match: a transaction already paid out is closed, consumers not yet ready
// put it aside, then the pending record is tried, then the parked ones, and what is left is
// unexpected. Complete comes back only for a transaction that has been confirmed to the store
// here; Pending leaves it open.
Billing::ProcessingResult EnginePurchaseManager::Handle(const Billing::StoreProduct& product) {
    const std::string& productId = product.Id;
    // The probe carries only the product and transaction ids, with empty values for the rest. A
    // delivery without a transaction id cannot be recognised as a repeat, so it skips the test.
    if (!product.TransactionId.empty() &&
        player_->Payments().Contains(Tillora::PlayerPayment(UtcTime{}, productId, product.TransactionId,
                                                            Tillora::Decimal(), 0, 0, std::string(), 0))) {
        EndGranted(product);
        return ProcessingResult::Complete;
    }
    if (!consumersReady_) {
        // Its consumer may not be registered yet: nothing is granted or recorded before it is.
        logger_->LogInformation("The consumers are not ready: the transaction of {Product} stays open", productId);
        KeepHeld(product);
        return ProcessingResult::Pending;
    }
    const UtcTime now = clock_->UtcNow();
    Billing::IGooglePlayExtensions* google = store_->GooglePlay();
    if (purchaseData_ && purchaseData_->ProductId == productId) {
        if (google && google->IsPurchasedProductDeferred(product)) {
            logger_->LogInformation("GooglePlay deferred purchase. Leaving the transaction incomplete.");
            // The record is parked before Fail, which clears the pending one, so the later paid
            // delivery can still be matched to its option. The buyer's wait ends now, although the
            // payment may still come.
            std::optional<std::string> text = Park(productId);
            Fail(product, PurchaseFailureReason::Unknown, text.value_or(std::string()));
            return ProcessingResult::Pending;
        }
        if (Hold(product, purchaseData_->Option)) {
            return ProcessingResult::Pending;
        }
        logger_->LogInformation("Purchase completed: {Purchase}", purchaseData_->ToString(now));
        // No product in flight means that the record comes from before this request, so the
        // purchase is reported as restored.
        if (!purchaseProduct_) {
            SendRestored(*purchaseData_, false);
        }
        return Deliver(product, purchaseData_, false, true);
    }
    if (google && google->IsPurchasedProductDeferred(product)) {
        // Its payment has not cleared: nothing is granted until the store delivers it paid.
        logger_->LogWarning("The payment of {Product} is still pending. Leaving the transaction incomplete.",
                            productId);
        return ProcessingResult::Pending;
    }
    const auto parked = std::find_if(deferredPurchases_.begin(), deferredPurchases_.end(),
                                     [&](const auto& entry) { return entry.first == productId; });
    if (parked != deferredPurchases_.end()) {
        if (Hold(product, parked->second.Option)) {
            // Its parked record stays on the disk until the grant.
            return ProcessingResult::Pending;
        }
        logger_->LogInformation("Deferred purchase has been restored: {Purchase}", parked->second.ToString(now));
        // Copied first, because RemoveDeferred drops the entry that the iterator points to.
        PurchaseData record = parked->second;
        RemoveDeferred(productId);
        SendRestored(record, true);
        // A purchase in flight stays as it is: it still waits for its own answer.
        return Deliver(product, std::move(record), true, false);
    }
    logger_->LogError("Unexpected product {Product}", IdOrNull(productId));
    if (IsConsumable(product)) {
        // Nothing tells what it is for: the store keeps it open (and delivers it again).
        return ProcessingResult::Pending;
    }
    // A subscription or a lasting product is delivered even without a record. There is then no
    // option, hence no page consumer and no funnel, and a purchase in flight is left alone.
    return Deliver(product, std::nullopt, false, false);
}

void EnginePurchaseManager::EndGranted(const Billing::StoreProduct& product) {
    logger_->LogWarning("Transaction {Transaction} of {Product} was granted already", product.TransactionId,
                        product.Id);
    // Only a record without a purchase in flight is cleared. A buyer who is just now buying the
    // same product waits for another transaction, which this repeated one must not end.
    if (purchaseData_ && !purchaseProduct_ && purchaseData_->ProductId == product.Id) {
        ResetBusy();
    }
    RemoveDeferred(product.Id);
    // As in Deliver, the removed records reach the disk before the store is told. After a crash
    // between the two the store delivers once more, and the payment check ends it here again.
    FlushPreferences("The end of the granted transaction");
    store_->ConfirmPendingPurchase(product);
}

Billing::ProcessingResult EnginePurchaseManager::Deliver(const Billing::StoreProduct& product,
                                                         std::optional<PurchaseData> pending, bool deferred,
                                                         bool fromPending) {
    // Read now, because ResetBusy ends the in-flight state before the completion is reported; its
    // opposite is what the listeners get as the restored flag.
    const bool inFlight = fromPending && purchaseProduct_.has_value();
    // Points into this call's own copy of the record, so the task and the callback are still there
    // at the end after the pending member has been cleared.
    const PurchaseData* record = pending ? &*pending : nullptr;
    std::shared_ptr<Tillora::PurchaseResult> result;
    try {
        SendSuccessful(record, product);
        result = std::make_shared<Tillora::PurchaseResult>(ToProduct(product), record ? record->Option : nullptr,
                                                           record ? record->PurchaseFunnel : nullptr,
                                                           record ? record->Payload : std::any(), deferred);
    } catch (...) {
        logger_->LogError(std::current_exception(), "The delivery of {Product} failed", product.Id);
    }
    if (!result) {
        // If reporting or converting the product failed, the delivery goes on with a result that
        // lacks the product but keeps the option and the funnel, which the choice of the consumer
        // depends on.
        result =
            std::make_shared<Tillora::PurchaseResult>(nullptr, record ? record->Option : nullptr,
                                                      record ? record->PurchaseFunnel : nullptr, std::any(), deferred);
    }
    // The records, in the order they are written: the grant and the payment (4) in the player before the save
    // (5); the save before the pending and parked records are removed (6); those on the disk before the store's
    // confirmation (7); the confirmation before the caller hears (8). A consumer that could not grant now never
    // got here (Hold): nothing of it is written until it can.
    // (4) The grant and the payment that marks it granted, as one change of the player. A page's consumer that
    // grants nothing (it answers false or fails) leaves nothing written: see KeepRefused.
    const bool hasGameConsumer = result->PpOption() && GameConsumerOf(*result->PpOption());
    bool consumed = false;
    bool delivered = true;
    {
        Tillora::Player2::ChangedGuard change(*player_);
        try {
            consumed = Consume(*result);
        } catch (...) {
            delivered = false;
            logger_->LogError(std::current_exception(), "The delivery of {Product} failed", product.Id);
        }
        if (hasGameConsumer && !(consumed && delivered)) {
            return KeepRefused(product, std::move(pending), fromPending);
        }
        try {
            RecordPayment(*result);
        } catch (...) {
            logger_->LogError(std::current_exception(), "The payment of {Product} could not be recorded", product.Id);
        }
    }
    Step(PurchaseStep::Granted);
    if (delivered) {
        try {
            // A purchase that granted nothing is still paid and saved, but no consumption is
            // reported for it.
            if (consumed) {
                SendConsumed(record, product);
            }
            if (product.Type != Billing::ProductType::Consumable) {
                // Subscription states change with it.
                RefreshProductInfo();
            }
        } catch (...) {
            logger_->LogError(std::current_exception(), "The delivery of {Product} failed", product.Id);
        }
    }

    // (5)
    bool saved = true;
    // Without a writer the grant counts as saved. A writer that throws is treated like one that
    // answers false, so both take the branch that keeps the transaction open.
    if (saveWriter_) {
        try {
            saved = saveWriter_->SaveNow();
        } catch (...) {
            logger_->LogError(std::current_exception(), "The save file could not be written");
            saved = false;
        }
    }
    ProcessingResult answer = ProcessingResult::Complete;
    if (saved) {
        Step(PurchaseStep::Saved);
        // (6)
        RemoveDeferred(product.Id);
        if (fromPending) {
            ResetBusy();
        }
        FlushPreferences("The end of the purchase");
        Step(PurchaseStep::PendingRemoved);
        // (7)
        store_->ConfirmPendingPurchase(product);
        Step(PurchaseStep::StoreAnswered);
    } else {
        // The grant is not on the disk: the store keeps the transaction open and delivers it again at the next
        // start, where the records kept here find it (granted then unless the save holds it by then).
        logger_->LogWarning("The save file could not be written: the transaction of {Product} stays open", product.Id);
        if (fromPending) {
            // Clearing the product ends the in-flight state, while the record stays to match the
            // next delivery. The stored record loses its task and callback because this call
            // answers them itself at the end; otherwise a later delivery would answer them again.
            purchaseProduct_.reset();
            if (purchaseData_) {
                purchaseData_->Tcs.reset();
                purchaseData_->Callback = nullptr;
            }
        } else if (deferred && pending) {
            // Handle took the parked record out before calling Deliver, so it has to be put back
            // here for the next delivery to find its option.
            pending->Tcs.reset();
            pending->Callback = nullptr;
            AddDeferred(product.Id, *pending);
        }
        FlushPreferences("The records of the open transaction");
        answer = ProcessingResult::Pending;
    }
    // (8)
    Complete(result, record, !inFlight);
    Step(PurchaseStep::Completed);
    return answer;
}

Billing::ProcessingResult EnginePurchaseManager::KeepRefused(const Billing::StoreProduct& product,
                                                             std::optional<PurchaseData> pending, bool fromPending) {
    // The player paid and got nothing: the payment is not recorded and the store is not told the transaction is
    // done, so that it is delivered again at the next start (to a consumer that may grant it by then) instead of
    // being charged for nothing. The record that names its option waits with the parked ones, on the disk before
    // the store hears; the buyer hears of a failure.
    logger_->LogWarning("The purchase of {Product} was not granted by its page's consumer: the transaction stays "
                        "open and is delivered again at the next start",
                        product.Id);
    if (fromPending) {
        // Parking reads the pending record, which Fail clears, and the flush puts the parked copy
        // on the disk before the buyer hears, so the order of these three calls matters.
        const std::optional<std::string> text = Park(product.Id);
        FlushPreferences("The records of the transaction not granted");
        Fail(product, PurchaseFailureReason::Unknown,
             text.value_or("The purchase was not granted; it is delivered again at the next start"));
    } else {
        if (pending) {
            // A record that was parked before has nobody waiting for it in this call: it goes back
            // without its task and callback, and no failure is raised.
            pending->Tcs.reset();
            pending->Callback = nullptr;
            AddDeferred(product.Id, std::move(*pending));
        }
        FlushPreferences("The records of the transaction not granted");
    }
    return ProcessingResult::Pending;
}

std::shared_ptr<Tillora::IPurchaseConsumer>
EnginePurchaseManager::GameConsumerOf(const Tillora::PaymentPageOption& option) const {
    // Both kinds register under the page's type (the pages' ids are 100 + their type here).
    const auto found = consumers_.find(static_cast<std::int32_t>(option.PpType()));
    // A consumer destroyed without unregistering gives null here and is treated like a page
    // without one.
    return found == consumers_.end() ? nullptr : found->second.lock();
}

std::shared_ptr<IPurchaseConsumer> EnginePurchaseManager::FrameworkConsumerOf(const PaymentPageOption& option) const {
    // A page's game consumer has precedence: the framework one is used only when no living game
    // consumer is registered for the same type.
    if (GameConsumerOf(option)) {
        return nullptr;
    }
    const auto found = consumers2_.find(static_cast<std::int32_t>(option.PpType()));
    return found == consumers2_.end() ? nullptr : found->second.lock();
}

bool EnginePurchaseManager::Hold(const Billing::StoreProduct& product,
                                 const std::shared_ptr<const PaymentPageOption>& option) {
    const std::shared_ptr<IPurchaseConsumer> consumer = option ? FrameworkConsumerOf(*option) : nullptr;
    // Only framework consumers can ask for a delay. With no option, no such consumer or one that
    // is ready, the delivery goes on at once.
    if (!consumer || consumer->CanConsumeNow()) {
        return false;
    }
    logger_->LogInformation("The consumer of {Product} cannot grant it yet: its transaction stays open", product.Id);
    // Put aside before the consumer is given the callback: one that calls back immediately makes
    // HandleHeld run inside this call, and the product must already be in the list.
    KeepHeld(product);
    const std::weak_ptr<EnginePurchaseManager> weak = weak_from_this();
    consumer->WhenCanConsume([weak] {
        if (const auto self = weak.lock()) {
            self->HandleHeld();
        }
    });
    return true;
}

void EnginePurchaseManager::KeepHeld(const Billing::StoreProduct& product) {
    // The store may deliver an open transaction several times, so a repeat is not added again. Two
    // transactions of the same product differ in their transaction id and both stay.
    if (std::none_of(held_.begin(), held_.end(), [&](const Billing::StoreProduct& other) {
            return other.Id == product.Id && other.TransactionId == product.TransactionId;
        })) {
        held_.push_back(product);
    }
}

void EnginePurchaseManager::ConsumersReady() {
    // The flag only ever goes up here, and a repeated call does nothing.
    if (std::exchange(consumersReady_, true)) {
        return;
    }
    logger_->LogInformation("The consumers are ready");
    // Before the start has read back its records the store's deliveries wait with it, which handles them then;
    // the held ones came after.
    if (!held_.empty()) {
        HandleHeld();
    }
}

void EnginePurchaseManager::HandleHeld() {
    if (handlingHeld_) {
        // A consumer became ready while another one's grant ran: one more pass once this one ends.
        heldAgain_ = true;
        return;
    }
    handlingHeld_ = true;
    bool progressed = false;
    // With three held and two put back, 2 is less than 3, so another pass runs if one was asked
    // for meanwhile. With two held and both put back there is no progress, and the loop ends even
    // though a pass was asked for.
    do {
        heldAgain_ = false;
        // The list is emptied before the pass, because Handle may add to it through KeepHeld;
        // looping over the member itself would then use invalid iterators.
        const std::vector<Billing::StoreProduct> products = std::exchange(held_, {});
        for (const Billing::StoreProduct& product : products) {
            try {
                // Answered Complete, it is confirmed to the store as it is handled; else it stays open.
                static_cast<void>(Handle(product));
            } catch (...) {
                logger_->LogError(std::current_exception(), "The transaction of {Product} failed", product.Id);
            }
        }
        // A consumer that calls back at once while it still cannot grant ends the passes here.
        progressed = held_.size() < products.size();
    } while (heldAgain_ && progressed);
    handlingHeld_ = false;
}

std::vector<std::string> EnginePurchaseManager::HeldTransactionIds() const {
    std::vector<std::string> ids;
    ids.reserve(held_.size());
    for (const Billing::StoreProduct& product : held_) {
        ids.push_back(product.TransactionId);
    }
    return ids;
}

bool EnginePurchaseManager::Consume(const Tillora::PurchaseResult& result) {
    // The page's game consumer comes first and its answer counts, then the framework consumer,
    // whose return without an exception counts as granted. Only a page with neither has the
    // option's own reward put into the inventory.
    if (const auto& option = result.PpOption()) {
        if (const auto consumer = GameConsumerOf(*option)) {
            return consumer->Consume(result);
        }
        if (const auto consumer = FrameworkConsumerOf(*option)) {
            consumer->Consume(result);
            return true;
        }
    }
    const std::shared_ptr<Tillora::SkuBundle>& reward = result.Reward();
    // Nothing to give is not an error: the answer false only keeps the consumption from being
    // reported, and the payment is recorded all the same.
    if (Tillora::SkuBundle::IsNullOrEmpty(reward.get())) {
        return false;
    }
    return player_->Inventory().Add(*reward, PaymentBonusType, SenderName, result.Funnel(),
                                    Tillora::SkuTransactionFlags::None, 0);
}

void EnginePurchaseManager::RecordPayment(const Tillora::PurchaseResult& result) {
    const auto& option = result.PpOption();
    // Handle looks for this entry when a transaction is delivered again, so it is what prevents a
    // second grant. Without an option the price and the ids are zero, while product and
    // transaction still identify the payment.
    player_->Payments().Add(Tillora::PlayerPayment(
        clock_->UtcNow(), result.ProductId(), result.TransactionId(), option ? option->PriceUsd() : Tillora::Decimal(),
        option ? option->PpId() : 0, option ? option->Id() : 0, option ? option->MarketingCode().value_or("") : "",
        player_->Level()));
}

void EnginePurchaseManager::Complete(const std::shared_ptr<const Tillora::PurchaseResult>& result,
                                     const PurchaseData* record, bool restored) {
    // The waiting task, the callback and the event are served in this order, and an exception from
    // one is logged so that the next still hears. A record read back from an earlier run has no
    // one waiting, so only the event remains.
    if (record && record->Tcs) {
        try {
            record->Tcs->TrySetResult(*result);
        } catch (...) {
            logger_->LogError(std::current_exception(), "The purchase's task failed");
        }
    }
    const Tillora::PurchaseCompletedEventArgs args(result, restored);
    if (record && record->Callback) {
        try {
            record->Callback(args);
        } catch (...) {
            logger_->LogError(std::current_exception(), "The purchase's callback failed");
        }
    }
    RaiseLogged(purchaseCompleted_, args, "PurchaseCompleted");
}

void EnginePurchaseManager::Fail(const std::optional<Billing::StoreProduct>& product, PurchaseFailureReason reason,
                                 std::string text) {
    // The state and a copy of the record are taken before ResetBusy clears them. The copy also
    // keeps the callback, which is removed from the member just below and is still called once
    // from here.
    const bool inFlight = purchaseProduct_.has_value();
    std::optional<PurchaseData> record = purchaseData_;
    if (purchaseData_) {
        // The caller hears of it once, whatever comes later.
        purchaseData_->Callback = nullptr;
    }
    // After these two reasons the store still has a transaction for the product, so the record is
    // kept and a later delivery can be matched to it.
    if (reason != PurchaseFailureReason::ExistingPurchasePending &&
        reason != PurchaseFailureReason::DuplicateTransaction) {
        ResetBusy();
    }
    if (text.empty()) {
        text = Billing::ToString(reason);
    }
    // The store's product names the failure when there is one; otherwise the id comes from the
    // record, and it is empty when both are missing.
    const std::string productId = product ? product->Id : (record ? record->ProductId : std::string());
    if (record && record->Tcs) {
        try {
            // A buyer who backs out gets a cancelled task, so awaiting code can tell this from a
            // real failure, which arrives as a PurchaseException with the text.
            if (reason == PurchaseFailureReason::UserCancelled) {
                record->Tcs->TrySetCanceled();
            } else {
                record->Tcs->TrySetException(std::make_exception_ptr(Tillora::PurchaseException(productId, text)));
            }
        } catch (...) {
            logger_->LogError(std::current_exception(), "The purchase's task failed");
        }
    }
    const Tillora::PurchaseCompletedEventArgs args(product ? ToProduct(*product) : nullptr,
                                                   record ? record->Option : nullptr,
                                                   record ? record->PurchaseFunnel : nullptr, !inFlight, reason, text);
    if (record && record->Callback) {
        try {
            record->Callback(args);
        } catch (...) {
            logger_->LogError(std::current_exception(), "The purchase's callback failed");
        }
    }
    RaiseLogged(purchaseCompleted_, args, "PurchaseCompleted");
}

void EnginePurchaseManager::OnPurchaseFailed(const Billing::StoreProduct& product, PurchaseFailureReason reason) {
    StoreFailure(product, reason, Billing::ToString(reason));
}

void EnginePurchaseManager::OnPurchaseFailed(const Billing::StoreProduct& product,
                                             const Billing::PurchaseFailureDescription& description) {
    Billing::StoreProduct failed = product;
    // The store may report a failure without a product id. The one from the description is filled
    // in, because StoreFailure finds the pending or parked record by id.
    if (failed.Id.empty()) {
        failed.Id = description.ProductId;
    }
    StoreFailure(failed, description.Reason, description.Message);
}

void EnginePurchaseManager::StoreFailure(const Billing::StoreProduct& product, PurchaseFailureReason reason,
                                         const std::string& message) {
    // Not every store has a transaction history; without one the code is taken as unknown.
    const Billing::ITransactionHistoryExtensions* history = store_->TransactionHistory();
    const std::int32_t nativeCode =
        history ? history->LastStoreSpecificPurchaseErrorCode() : Billing::NativeErrorCodes::Unknown;
    logger_->LogError("OnPurchaseFailed(product={Product}, reason={Reason}, message={Message}, nativeError={Native})",
                      IdOrNull(product.Id), Billing::ToString(reason), message,
                      Billing::NativeErrorCodes::NameOf(nativeCode));
    const UtcTime now = clock_->UtcNow();
    try {
        bool sendCancelled = true;
        if (purchaseData_ && purchaseData_->ProductId == product.Id) {
            logger_->LogInformation("Purchase failed: {Purchase}", purchaseData_->ToString(now));
            // Both the reason and the native code must be unspecific. A cancellation, or a failure
            // with a definite code, will not be paid later and so is not parked.
            if (reason == PurchaseFailureReason::Unknown && Billing::NativeErrorCodes::IsUnspecified(nativeCode)) {
                // Interrupted: the payment may still go through, so the record waits with the deferred ones.
                try {
                    Park(product.Id);
                } catch (...) {
                    logger_->LogError(std::current_exception(), "The interrupted purchase could not be parked");
                    // The cancelled report is left out when parking failed, but Fail below still
                    // tells the buyer.
                    sendCancelled = false;
                }
            }
        } else if (const auto parked = std::find_if(deferredPurchases_.begin(), deferredPurchases_.end(),
                                                    [&](const auto& entry) { return entry.first == product.Id; });
                   parked != deferredPurchases_.end()) {
            logger_->LogInformation("Deferred purchase has been restored: {Purchase}", parked->second.ToString(now));
            PurchaseData record = parked->second;
            RemoveDeferred(product.Id);
            if (purchaseProduct_) {
                // Another purchase is in flight: it stays as it is; the parked one ends here.
                SendCancelled(&record, product, reason, nativeCode);
                // The event is raised directly because Fail works on the pending record and would
                // end the purchase in flight instead of the parked one.
                RaiseLogged(purchaseCompleted_,
                            Tillora::PurchaseCompletedEventArgs(ToProduct(product), record.Option,
                                                                record.PurchaseFunnel, true, reason,
                                                                Billing::NativeErrorCodes::NameOf(nativeCode)),
                            "PurchaseCompleted");
                return;
            }
            // With nothing in flight the parked record takes the pending place, so Fail reports
            // the failure with its option and funnel, clears it and marks it as restored.
            purchaseData_ = std::move(record);
        } else {
            logger_->LogError("Unexpected product {Product}", IdOrNull(product.Id));
        }
        if (sendCancelled) {
            SendCancelled(purchaseData_ ? &*purchaseData_ : nullptr, product, reason, nativeCode);
        }
    } catch (...) {
        logger_->LogError(std::current_exception(), "The failed purchase could not be handled");
    }
    // Runs even when the handling above threw, so the buyer's wait does not stay open. The text
    // passed on names the native code; the store's own message is only logged.
    Fail(product, reason, Billing::NativeErrorCodes::NameOf(nativeCode));
}

void EnginePurchaseManager::OnDeferredPurchase(const Billing::StoreProduct& product) {
    logger_->LogInformation("OnDeferredPurchase(product={Product})", IdOrNull(product.Id));
    // Without a purchase in flight nobody is waiting, so a deferral that the store repeats later
    // changes nothing.
    if (!purchaseProduct_) {
        return;
    }
    // Raised while the pending record is still in place, since the option and the funnel are read
    // from it and the two calls below take it away.
    RaiseLogged(purchaseDeferred_,
                Tillora::PurchaseDeferredEventArgs{.PpOption = purchaseData_ ? purchaseData_->Option : nullptr,
                                                   .Product = ToProduct(product),
                                                   .Funnel = purchaseData_ ? purchaseData_->PurchaseFunnel : nullptr},
                "PurchaseDeferred");
    // Parking keeps the record for the day the payment clears, and Fail then frees the manager for
    // the next purchase. When Park gives no text, Fail uses the name of the reason.
    const std::optional<std::string> text = Park(product.Id);
    Fail(product, PurchaseFailureReason::Unknown, text.value_or(std::string()));
}

} // namespace Corvella::Store
