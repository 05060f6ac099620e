#include "store/engine/PurchaseTestSupport.h"

#include "features/segments/BiPropertyCollection.h"
#include "features/segments/SegmentConfig.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "player/skus/SkuId.h"
#include "store/engine/PaymentPagePrices.h"

namespace Corvella::Store::Testing {

// Page 100 holds three options with pt 0 and page 114 two with pt 1. Only option 10001 lists skus,
// so it is the one whose purchase can add coins from its own content. The product ids must match
// the constants used in PurchaseTestOptions.
std::string PurchasePagesText() {
    return R"({"pages":[
  {"id":100,"pt":0,"n":"Store","ppo":[
     {"id":10001,"gid":1,"s":0,"o":1,"n":"Bag of coins","mc":"coins_m","up":4.99,"pandroid":"com.pellimoremp.5",
      "pt":0,"b":{"skus":[1,1400]}},
     {"id":10002,"gid":2,"s":0,"o":2,"n":"Empty box","up":1.99,"pandroid":"com.pellimoremp.2","pt":0},
     {"id":10003,"gid":3,"s":0,"o":3,"n":"Lost pack","up":0.99,"pandroid":"com.pellimoremp.99","pt":0}]},
  {"id":114,"pt":14,"n":"VIP","ppo":[
     {"id":11401,"gid":1,"s":0,"o":1,"n":"VIP week","up":4.99,"pandroid":"com.pellimorevipsub.w5","pt":1},
     {"id":11402,"gid":2,"s":0,"o":2,"n":"VIP week plus","up":9.99,"pandroid":"com.pellimorevipsub.w10","pt":1}]}
]})";
}

// Splits the products the way the options above do: those with pt 0 are consumables and those with
// pt 1 subscriptions.
Tillora::PurchaseOptions PurchaseTestOptions() {
    return Tillora::PurchaseOptions{.ConsumableProducts = {CoinsProduct, EmptyProduct, UnpricedProduct},
                                    .SubscriptionProducts = {WeekProduct, WeekPlusProduct}};
}

PurchaseDataProvider::PurchaseDataProvider() : pages(Tillora::Testing::ReadPaymentConfig(PurchasePagesText())) {}
PurchaseDataProvider::~PurchaseDataProvider() = default;

// Answers every request with a finished task, so nothing in the setup waits. The pages are parsed
// once and shared by every answer, and an unknown tag gives an empty value, not an error.
Task<std::any> PurchaseDataProvider::GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) {
    if (tag == "pp") {
        return Task<std::any>::FromResult(std::any(pages));
    }
    if (tag == "segments") {
        auto none = std::make_shared<Segments::SegmentConfig>();
        // Makes the list present but empty, which differs from a configuration whose list is
        // absent.
        none->segments.emplace();
        return Task<std::any>::FromResult(std::any(none));
    }
    return Task<std::any>::FromResult(std::any());
}

OfflineSegmentApi::~OfflineSegmentApi() = default;

// Finishes at once without any segment information, as when the server cannot be asked.
Task<std::shared_ptr<Segments::BiSegmentInfoDto>> OfflineSegmentApi::GetPlayerSegmentsAsync(AsyncActionPriority,
                                                                                            CancellationToken) {
    return Task<std::shared_ptr<Segments::BiSegmentInfoDto>>::FromResult(nullptr);
}

SwitchableNetwork::~SwitchableNetwork() = default;
bool SwitchableNetwork::IsInternetReachable() const {
    return reachable;
}

CountingSaveWriter::~CountingSaveWriter() = default;
// The call is counted first, then onSave runs, so a test can look at the state at the moment of
// saving. A save set to fail is counted too and differs only in returning false.
bool CountingSaveWriter::SaveNow() {
    ++saves;
    if (onSave) {
        onSave();
    }
    return !fail;
}

// managerPreferences and managerSaves begin as the same fakes as preferences and saves. Make hands
// out the manager's pair, so a test can replace those while the original fakes stay at hand.
PurchaseWorld::PurchaseWorld()
    : clock(players.clock), timerScope(timers), configuration(std::make_shared<Tillora::Testing::MapConfiguration>()),
      data(std::make_shared<PurchaseDataProvider>()),
      pages(std::make_shared<Tillora::PaymentPageCollection>(configuration, data, players.player, clock)),
      analytics(std::make_shared<Analytics::RecordingAnalyticsProvider>()),
      preferences(std::make_shared<FakePurchasePreferences>()), saves(std::make_shared<CountingSaveWriter>()),
      network(std::make_shared<SwitchableNetwork>()), managerPreferences(preferences), managerSaves(saves) {
    // The pages are filled in here, so options can be looked up without an asynchronous load
    // first.
    pages->Reset(data->pages.get());
    segments = std::make_shared<Segments::SegmentCollection>(
        players.appInfo, data, std::make_shared<OfflineSegmentApi>(),
        std::make_shared<Segments::SegmentPropertyExpressionFactory>(64, 4096),
        std::make_shared<Segments::BiPropertyCollection>(), false, clock, players.loggerFactory);
    segments->Initialize(nullptr, CancellationToken());
}

PurchaseWorld::~PurchaseWorld() {
    // The manager was built with the segments, so the world lets go of it before disposing them.
    manager.reset();
    segments->Dispose();
}

// Reads the world's fields at the moment of the call, so a changed service or waitForConsumers
// affects only managers made afterwards. The result is neither stored in the world nor started.
std::shared_ptr<EnginePurchaseManager> PurchaseWorld::Make(std::shared_ptr<Billing::IStoreService> store) {
    return std::make_shared<EnginePurchaseManager>(players.player, segments, pages, PurchaseTestOptions(),
                                                   players.loggerFactory->CreateLogger(EnginePurchaseManager::Tag),
                                                   players.appInfo, analytics,
                                                   EnginePurchaseManagerServices{.Store = std::move(store),
                                                                                 .Preferences = managerPreferences,
                                                                                 .Clock = clock,
                                                                                 .Network = network,
                                                                                 .SaveWriter = managerSaves,
                                                                                 .WaitForConsumers = waitForConsumers});
}

std::shared_ptr<EnginePurchaseManager> PurchaseWorld::Start(std::shared_ptr<Billing::IStoreService> store) {
    manager = Make(std::move(store));
    // The one moment when the manager exists but has not begun its start, so handlers added here
    // also see events raised during InitializeAsync.
    if (beforeInitialize) {
        beforeInitialize(*manager);
    }
    started = manager->InitializeAsync();
    return manager;
}

std::shared_ptr<const Tillora::PaymentPageOption> PurchaseWorld::Option(std::int32_t id) const {
    return pages->GetPaymentOption(id);
}

std::int64_t PurchaseWorld::Coins() const {
    return players.player->Inventory().GetSkuAmount(Tillora::SkuId::Coins);
}

std::vector<std::string> PurchaseWorld::PaymentIds() const {
    std::vector<std::string> ids;
    for (const Tillora::PlayerPayment& payment : players.player->Payments().Items()) {
        ids.push_back(payment.TransactionId());
    }
    return ids;
}

// Gives the first event of that name, or empty text when there is none. A test that looks for a
// later one clears the analytics beforehand.
std::string PurchaseWorld::EventText(const std::string& name) const {
    for (const std::string& text : analytics->EventTexts()) {
        // The bracket ends the name, so asking for "purchase" does not match
        // "purchase_restored(...)".
        if (text.rfind(name + "(", 0) == 0) {
            return text;
        }
    }
    return std::string();
}

// Searches every entry the log still holds, so a line from an earlier start counts as well.
bool PurchaseWorld::Logged(const std::string& part) const {
    for (const auto& entry : players.logs->Entries()) {
        if (entry.Message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class ManualStore::History final : public Billing::ITransactionHistoryExtensions {
public:
    explicit History(const std::int32_t& code) : code_(code) {}
    std::int32_t LastStoreSpecificPurchaseErrorCode() const override { return code_; }

private:
    // A reference and not a copy, so a history object handed out earlier still reports the code of
    // the latest Fail. It must not outlive the store that owns the number.
    const std::int32_t& code_;
};

ManualStore::~ManualStore() = default;

void ManualStore::Ready() {
    // Set before the listener is told, because Products and WithId return nothing until then and
    // the listener may ask for them inside OnInitialized.
    ready = true;
    if (const auto held = listener.lock()) {
        held->OnInitialized();
    }
}

void ManualStore::FailStart(Billing::InitializationFailureReason reason, const std::string& message) {
    if (const auto held = listener.lock()) {
        held->OnInitializeFailed(reason, message);
    }
}

// An id outside the configuration still gives a product with a price, but without being marked as
// available. This lets a test deliver or fail a product the manager never asked for. The price is
// the same for all: 1'990'000 micros are 1.99.
Billing::StoreProduct ManualStore::ProductOf(const std::string& productId) const {
    Billing::StoreProduct product;
    product.Id = productId;
    product.StoreSpecificId = productId;
    for (const Billing::ProductDefinition& definition : configuration.Products) {
        if (definition.Id == productId) {
            product.Type = definition.Type;
            product.AvailableToPurchase = true;
        }
    }
    product.LocalizedPriceString = "$1.99";
    product.LocalizedPriceMicros = 1'990'000;
    product.IsoCurrencyCode = "USD";
    return product;
}

// Returns the manager's own answer, so a test can tell a confirmed delivery from a pending one.
// With the listener gone nobody handled the purchase, and the answer is Pending.
Billing::ProcessingResult ManualStore::Deliver(const std::string& productId, const std::string& transactionId) {
    Billing::StoreProduct product = ProductOf(productId);
    product.TransactionId = transactionId;
    const auto held = listener.lock();
    return held ? held->ProcessPurchase(product) : Billing::ProcessingResult::Pending;
}

void ManualStore::Fail(const std::string& productId, Billing::PurchaseFailureReason reason, std::int32_t nativeCode) {
    // Stored before the callback, so a listener that asks the transaction history while handling
    // the failure finds the code of this failure.
    lastCode_ = nativeCode;
    if (const auto held = listener.lock()) {
        held->OnPurchaseFailed(ProductOf(productId),
                               Billing::PurchaseFailureDescription{
                                   .ProductId = productId, .Reason = reason, .Message = Billing::ToString(reason)});
    }
}

// A deferral goes through the callback in the Google Play configuration and not through the
// listener. Without that callback the call does nothing.
void ManualStore::Defer(const std::string& productId) {
    if (configuration.GooglePlay && configuration.GooglePlay->DeferredPurchase) {
        configuration.GooglePlay->DeferredPurchase(ProductOf(productId));
    }
}

Engine::RuntimePlatform ManualStore::Platform() const {
    return Engine::RuntimePlatform::Android;
}

Billing::StoreConfiguration ManualStore::CreateConfiguration() const {
    Billing::StoreConfiguration created;
    // The section must be present in the configuration, since Defer looks there for the callback
    // that is set before Initialize.
    created.GooglePlay = Billing::GooglePlayConfiguration{};
    return created;
}

void ManualStore::Initialize(Billing::StoreConfiguration given, std::weak_ptr<Billing::IStoreListener> l) {
    configuration = std::move(given);
    listener = std::move(l);
    // With readyAtOnce the listener hears OnInitialized inside this call, so the configuration and
    // the listener have to be stored first.
    if (readyAtOnce) {
        Ready();
    }
}

std::vector<Billing::StoreProduct> ManualStore::Products() const {
    std::vector<Billing::StoreProduct> products;
    for (const Billing::ProductDefinition& definition : configuration.Products) {
        products.push_back(ProductOf(definition.Id));
    }
    return ready ? products : std::vector<Billing::StoreProduct>{};
}

std::optional<Billing::StoreProduct> ManualStore::WithId(const std::string& productId) const {
    for (const Billing::ProductDefinition& definition : configuration.Products) {
        if (ready && definition.Id == productId) {
            return ProductOf(productId);
        }
    }
    return std::nullopt;
}

// Only notes the request. The purchase stays unanswered until the test calls Deliver, Fail or
// Defer.
void ManualStore::InitiatePurchase(const std::string& productId) {
    purchases.push_back(productId);
}

void ManualStore::ConfirmPendingPurchase(const Billing::StoreProduct& product) {
    confirmed.push_back(product.TransactionId);
}

std::optional<Billing::SubscriptionInfo> ManualStore::GetSubscriptionInfo(const Billing::StoreProduct&) const {
    return std::nullopt;
}

Billing::IAppleExtensions* ManualStore::Apple() {
    return nullptr;
}

Billing::IGooglePlayExtensions* ManualStore::GooglePlay() {
    return nullptr;
}

Billing::ITransactionHistoryExtensions* ManualStore::TransactionHistory() {
    // Made on first use and then kept, so the raw pointer returned stays valid as long as the
    // store does.
    if (!history_) {
        history_ = std::make_shared<History>(lastCode_);
    }
    return history_.get();
}

StandInGame::StandInGame(PurchaseWorld& world, std::filesystem::path ledgerFile)
    : world(world), ledgerFile(std::move(ledgerFile)) {}

// Calling it again plays a restart: the new store reads the same ledger file, so charges and open
// transactions carry over. RunDue then delivers the answers already due, without moving the clock.
void StandInGame::Start(Engine::RuntimePlatform platform) {
    store = std::make_shared<Billing::BillingStandIn>(
        Billing::BillingStandInOptions{.LedgerFile = ledgerFile,
                                       .Platform = platform,
                                       .Clock = world.clock,
                                       .Scheduler = scheduler,
                                       .Sheet = nullptr,
                                       .AnswerDelay = AnswerDelay,
                                       .DeferralTime = std::chrono::seconds{30}});
    store->SetPriceList(PaymentPagePrices::Of(world.pages));
    store->SetInterruption([this] { ++interruptions; });
    world.Start(store);
    scheduler->RunDue();
}

// The answers are queued before the purchase asks for them, and the delay then passes so that the
// store can reply. The task is returned as it stands, finished or not.
Task<Tillora::PurchaseResult> StandInGame::Buy(std::int32_t optionId, const std::string& answers) {
    store->AddAnswers(Billing::BillingAnswers::Parse(answers));
    Task<Tillora::PurchaseResult> purchase = world.manager->PurchaseAsync(world.Option(optionId), funnel, std::any());
    Advance(AnswerDelay);
    return purchase;
}

void StandInGame::Advance(std::chrono::milliseconds delay) {
    // The clock moves first, so work that the scheduler runs in the next line already sees the new
    // time.
    world.clock->Advance(delay);
    scheduler->Advance(delay);
}

std::size_t StandInGame::Charges() const {
    // Loads the ledger from disk and not from the running store, so it counts what a restart would
    // find.
    return Billing::StoreLedger::Load(ledgerFile).Charges();
}

std::size_t StandInGame::OpenTransactions() const {
    std::size_t open = 0;
    for (const Billing::LedgerTransaction& transaction : Billing::StoreLedger::Load(ledgerFile).Transactions) {
        open += transaction.State == Billing::LedgerState::Open ? 1 : 0;
    }
    return open;
}

} // namespace Corvella::Store::Testing
