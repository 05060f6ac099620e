#pragma once

// The game's side of the purchase manager, as its tests build it: a player record on a manual clock (the
// application's SKU catalog), two payment pages read the way the game reads them, the segments over an offline
// segment service, the analytics it sends, its preferences in memory, a save writer that counts (and fails when
// told), the network, and the manager made over any store. The bodies are in PurchaseTestSupport.cpp
// (test_store_engine_support), compiled once.
//
// Page 100 (Store, type 0): 10001 "Bag of coins" com.pellimoremp.5 at 4.99 granting 1,400 coins; 10002
// "Empty box" com.pellimoremp.2 at 1.99 granting nothing; 10003 "Lost pack" com.pellimoremp.99, a product the
// store does not register. Page 114 (VIPSubscription, type 14): 11401 "VIP week"
// com.pellimorevipsub.w5 at 4.99 and 11402 "VIP week plus" com.pellimorevipsub.w10 at 9.99, weekly
// subscriptions granting nothing. The store registers com.pellimoremp.5, com.pellimoremp.2 and
// com.pellimorepob.10 (a consumable no page names) and the two subscriptions.

#include "store/engine/EnginePurchaseManager.h"
#include "store/engine/FakePurchasePreferences.h"
#include "store/engine/PurchaseException.h"
#include "store/engine/PurchaseResult.h"

#include "platform/billing/BillingStandIn.h"

#include "player/state/PlayerTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "features/segments/app/ISegmentApi.h"
#include "features/segments/app/SegmentCollection.h"
#include "puzzle/plugins/FeatureServices.h"

#include "framework/core/TimerQueue.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Store::Testing {

inline constexpr std::int32_t StorePage = 100;
inline constexpr std::int32_t CoinsOption = 10001;
inline constexpr std::int32_t EmptyOption = 10002;
inline constexpr std::int32_t LostOption = 10003;
inline constexpr std::int32_t VipPage = 114;
inline constexpr std::int32_t WeekOption = 11401;
inline constexpr std::int32_t WeekPlusOption = 11402;
inline constexpr const char* CoinsProduct = "com.pellimoremp.5";
inline constexpr const char* EmptyProduct = "com.pellimoremp.2";
inline constexpr const char* UnpricedProduct = "com.pellimorepob.10";
inline constexpr const char* WeekProduct = "com.pellimorevipsub.w5";
inline constexpr const char* WeekPlusProduct = "com.pellimorevipsub.w10";
inline constexpr std::int64_t CoinsOfThePack = 1400;

std::string PurchasePagesText();
Tillora::PurchaseOptions PurchaseTestOptions();

// Answers "pp" with the pages it holds and "segments" with no segment.
class PurchaseDataProvider final : public Data::IDataProvider {
public:
    PurchaseDataProvider();
    ~PurchaseDataProvider() override;
    using IDataProvider::GetDataAsync;
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType& type, CancellationToken token) override;

    std::shared_ptr<Tillora::PaymentConfig> pages;
};

// The segment service of a device that has no connection to it: no answer.
class OfflineSegmentApi final : public Segments::ISegmentApi {
public:
    ~OfflineSegmentApi() override;
    Task<std::shared_ptr<Segments::BiSegmentInfoDto>> GetPlayerSegmentsAsync(AsyncActionPriority,
                                                                             CancellationToken) override;
};

class SwitchableNetwork final : public Tillora::INetworkReachability {
public:
    ~SwitchableNetwork() override;
    bool IsInternetReachable() const override;
    bool reachable = true;
};

// Counts the saves; `fail` makes them fail; `onSave` runs before each one answers.
class CountingSaveWriter final : public IPurchaseSaveWriter {
public:
    ~CountingSaveWriter() override;
    bool SaveNow() override;
    int saves = 0;
    bool fail = false;
    std::function<void()> onSave;
};

class PurchaseWorld {
public:
    PurchaseWorld();
    ~PurchaseWorld();
    PurchaseWorld(const PurchaseWorld&) = delete;
    PurchaseWorld& operator=(const PurchaseWorld&) = delete;

    // A manager over the store and this world's services (not started).
    std::shared_ptr<EnginePurchaseManager> Make(std::shared_ptr<Billing::IStoreService> store);
    // Made and started; the start's task is kept in `started`.
    std::shared_ptr<EnginePurchaseManager> Start(std::shared_ptr<Billing::IStoreService> store);

    std::shared_ptr<const Tillora::PaymentPageOption> Option(std::int32_t id) const;
    std::int64_t Coins() const;
    // The transaction ids of the player's payment history, in order.
    std::vector<std::string> PaymentIds() const;
    // The names of the analytics events sent, in order.
    std::vector<std::string> EventNames() const { return analytics->EventNames(); }
    // The text of the first event of that name that was sent; empty when none was.
    std::string EventText(const std::string& name) const;
    // A log line holding `part` was written.
    bool Logged(const std::string& part) const;

    Tillora::Testing::PlayerFixture players;
    std::shared_ptr<ManualClock> clock;
    ManualTimerQueue timers;
    TimerQueueScope timerScope;
    std::shared_ptr<Tillora::Testing::MapConfiguration> configuration;
    std::shared_ptr<PurchaseDataProvider> data;
    std::shared_ptr<Tillora::PaymentPageCollection> pages;
    std::shared_ptr<Segments::SegmentCollection> segments;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics;
    std::shared_ptr<FakePurchasePreferences> preferences;
    std::shared_ptr<CountingSaveWriter> saves;
    std::shared_ptr<SwitchableNetwork> network;
    // What Make gives the manager: the two above unless replaced (real files).
    std::shared_ptr<IPurchasePreferences> managerPreferences;
    std::shared_ptr<IPurchaseSaveWriter> managerSaves;
    // Made as the game makes it: every delivery waits for ConsumersReady.
    bool waitForConsumers = false;
    std::shared_ptr<EnginePurchaseManager> manager;
    Task<> started;
    // Runs in Start between the manager's making and its start (the game registers its consumers there).
    std::function<void(EnginePurchaseManager&)> beforeInitialize;
};

// A store the test answers: its start (at once, unless `readyAtOnce` is false), each purchase (delivered with a
// transaction id, failed, deferred); it sells every registered product at $1.99 and keeps nothing open.
class ManualStore final : public Billing::IStoreService {
public:
    ~ManualStore() override;

    void Ready();
    void FailStart(Billing::InitializationFailureReason reason, const std::string& message);
    Billing::ProcessingResult Deliver(const std::string& productId, const std::string& transactionId);
    void Fail(const std::string& productId, Billing::PurchaseFailureReason reason,
              std::int32_t nativeCode = Billing::NativeErrorCodes::Unknown);
    // Through the Google Play configuration's deferred-purchase listener.
    void Defer(const std::string& productId);

    Engine::RuntimePlatform Platform() const override;
    Billing::StoreConfiguration CreateConfiguration() const override;
    void Initialize(Billing::StoreConfiguration configuration, std::weak_ptr<Billing::IStoreListener> l) override;
    std::vector<Billing::StoreProduct> Products() const override;
    std::optional<Billing::StoreProduct> WithId(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Billing::StoreProduct& product) override;
    std::optional<Billing::SubscriptionInfo> GetSubscriptionInfo(const Billing::StoreProduct&) const override;
    Billing::IAppleExtensions* Apple() override;
    Billing::IGooglePlayExtensions* GooglePlay() override;
    Billing::ITransactionHistoryExtensions* TransactionHistory() override;

    bool readyAtOnce = true;
    bool ready = false;
    Billing::StoreConfiguration configuration;
    std::weak_ptr<Billing::IStoreListener> listener;
    std::vector<std::string> purchases;
    std::vector<std::string> confirmed;

private:
    Billing::StoreProduct ProductOf(const std::string& productId) const;
    std::int32_t lastCode_ = Billing::NativeErrorCodes::Unknown;
    class History;
    std::shared_ptr<History> history_;
};

// The billing stand-in of a world: its ledger in `ledgerFile`, its answers run by a manual scheduler (the
// answer delay is one second), priced from the world's pages, its interruption only noted.
class StandInGame {
public:
    static constexpr std::chrono::seconds AnswerDelay{1};

    StandInGame(PurchaseWorld& world, std::filesystem::path ledgerFile);

    // A start of the game: a new stand-in over the same ledger and a new manager, the store's start run.
    void Start(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android);
    // The answers added, the option bought with `funnel`, then the answer delay run out.
    Task<Tillora::PurchaseResult> Buy(std::int32_t optionId, const std::string& answers);
    // Runs out `delay` on the scheduler and on the world's clock.
    void Advance(std::chrono::milliseconds delay);
    // What the store charged (from its ledger file) and what it still holds open.
    std::size_t Charges() const;
    std::size_t OpenTransactions() const;

    PurchaseWorld& world;
    std::filesystem::path ledgerFile;
    std::shared_ptr<Billing::ManualBillingScheduler> scheduler = std::make_shared<Billing::ManualBillingScheduler>();
    std::shared_ptr<Billing::BillingStandIn> store;
    std::shared_ptr<const Funnel> funnel = Funnel::CreateExplicit("f-1", "store", "buy", "coins");
    int interruptions = 0;
};

} // namespace Corvella::Store::Testing
