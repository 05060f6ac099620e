// The purchase manager across interruptions: a restart while the store decides, deferred payments that clear
// later (also after a restart), damaged saved records, restored transactions, and transactions the store
// delivers again. A restart is a new manager over the same preferences and the same simulated store.

#include "store/engine/EnginePurchaseManager.h"
#include "store/engine/FakePurchasePreferences.h"
#include "store/engine/ScriptedPurchaseProvider.h"

#include "store/pages/PaymentPagesTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Corvella::Store {
namespace {

using Testing::FakePurchasePreferences;
using ScriptedStep = ScriptedPurchaseProvider::Step;
using ScriptedAnswer = ScriptedPurchaseProvider::Answer;

class InterruptionConsumer final : public IPurchaseConsumer {
public:
    void Consume(const PurchaseResult& result) override {
        granted.push_back(result.ToString() + (result.IsDeferred ? " deferred" : ""));
    }
    std::vector<std::string> granted;
};

class PurchaseInterruptionTest : public ::testing::Test {
protected:
    // A start of the game: a new manager over the same store and preferences, its page-100 consumer set.
    std::shared_ptr<EnginePurchaseManager> Start() {
        completions.clear();
        subscription.Dispose();
        manager = std::make_shared<EnginePurchaseManager>(
            store, std::vector<std::string>{"coins_b", "com.a.1"}, std::vector<std::string>{"com.s.w5"},
            logs.first->CreateLogger("Purchasing"),
            PurchaseManagerStorage{
                .Preferences = preferences,
                .Clock = clock,
                .FindOption = [this](std::int32_t page,
                                     std::int32_t id) { return page == 100 && id == 2 ? Option() : nullptr; },
                .EventManager = events,
                .AppInfo = nullptr});
        manager->SetConsumer(100, consumer);
        manager->SetConsumer(4, consumer);
        subscription = manager->PurchaseCompleted().Subscribe([this](const PurchaseCompletedEventArgs& e) {
            completions.push_back(e.ProductId + (e.Succeeded ? " succeeded" : " failed") +
                                  (e.IsRestored ? " restored" : "") + (e.IsDeferred ? " deferred" : "") +
                                  (e.PpOption ? " option " + std::to_string(e.PpOption->Id()) : "") +
                                  (e.Funnel ? " funnel " + e.Funnel->ToString() : ""));
        });
        Task<> started = manager->InitializeAsync();
        EXPECT_TRUE(manager->IsInitialized());
        return manager;
    }

    // The game stops: its manager is gone, and only what was flushed is on the disk.
    void Crash() {
        subscription.Dispose();
        manager.reset();
        preferences->Crash();
    }

    std::shared_ptr<const Tillora::PaymentPageOption> Option() const { return pages.Option(100, 2); }

    Task<PurchaseResult> BuyOption() {
        TaskCompletionSource<PurchaseResult> answer;
        manager->Purchase(*Option(), Funnel::CreateExplicit("f-9", "store", "buy", "coins"), std::string("gift"),
                          [answer](const Popups::PurchaseCompletedEventArgs& e) {
                              if (e.success) {
                                  answer.TrySetResult(PurchaseResult{});
                              } else {
                                  answer.TrySetException(std::make_exception_ptr(InvalidOperationException(e.error)));
                              }
                          });
        return answer.Task();
    }

    bool Logged(const std::string& part) const {
        for (const auto& entry : logs.second->Entries()) {
            if (entry.Message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    Tillora::Testing::PaymentPagesFixture pages;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<ScriptedPurchaseProvider> store = std::make_shared<ScriptedPurchaseProvider>();
    std::shared_ptr<FakePurchasePreferences> preferences = std::make_shared<FakePurchasePreferences>();
    std::shared_ptr<InterruptionConsumer> consumer = std::make_shared<InterruptionConsumer>();
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> events =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<EnginePurchaseManager> manager;
    EventSubscription subscription;
    std::vector<std::string> completions;
};

TEST_F(PurchaseInterruptionTest, APurchaseIsOnTheDiskBeforeTheStoreIsAskedAndGoneWhenItEnds) {
    Start();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt, .Reason = {}});
    Task<PurchaseResult> running = manager->PurchaseAsync(4, "com.a.1", {});
    ASSERT_TRUE(preferences->onDisk.count(PurchaseRecords::PurchaseDataKey)) << "flushed before the store answers";
    const PurchaseDataDto saved = PurchaseRecords::ReadData(preferences->onDisk[PurchaseRecords::PurchaseDataKey]);
    EXPECT_EQ(saved.p, "com.a.1");
    EXPECT_EQ(saved.pp, 4);
    EXPECT_EQ(saved.ts, clock->UnixSecondsNow());
    EXPECT_FALSE(running.IsCompleted());

    Crash();
    Start();
    EXPECT_TRUE(manager->PurchaseAsync(4, "com.a.1", {}).IsCompletedSuccessfully()) << "the next purchase";
    EXPECT_FALSE(preferences->values.count(PurchaseRecords::PurchaseDataKey));
}

TEST_F(PurchaseInterruptionTest, APurchasePaidWhileTheGameStoppedIsGrantedOnceAtTheNextStartWithItsOption) {
    Start();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt, .Reason = {}});
    Task<PurchaseResult> running = BuyOption();
    ASSERT_EQ(store->Open().size(), 1u);
    Crash();

    Start();
    EXPECT_EQ(consumer->granted, std::vector<std::string>{"PurchaseResult(100/coins_b/scripted-1)"});
    EXPECT_EQ(completions, std::vector<std::string>{"coins_b succeeded restored option 2 funnel f-9"});
    EXPECT_TRUE(store->Open().empty()) << "confirmed to the store once handled";
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_FALSE(preferences->values.count(PurchaseRecords::PurchaseDataKey));
    EXPECT_TRUE(Logged("Processing restored purchases"));

    Crash();
    Start();
    EXPECT_EQ(consumer->granted.size(), 1u) << "nothing more at the start after";
    EXPECT_TRUE(completions.empty());
}

// The store delivers what it holds again until it hears the confirmation: a transaction whose confirmation a
// restart cut off is confirmed again but never granted twice.
class RedeliveringStore final : public IPurchaseProvider {
public:
    void Initialize(const std::vector<std::string>&, const std::vector<std::string>&, Callback done) override {
        for (const StoreTransaction& transaction : held) {
            listener(transaction);
        }
        done(PurchaseProviderResult{.Success = true, .Error = {}, .TransactionId = {}});
    }
    const ProductMetadata* GetProductInfo(const std::string&) const override { return nullptr; }
    void Purchase(const std::string&, Callback) override {}
    void SetTransactionListener(TransactionListener l) override { listener = std::move(l); }
    void ConfirmPendingTransaction(const StoreTransaction& transaction) override { confirmed.push_back(transaction); }

    std::vector<StoreTransaction> held;
    std::vector<StoreTransaction> confirmed;
    TransactionListener listener;
};

TEST_F(PurchaseInterruptionTest, ATransactionTheStoreDeliversAgainIsConfirmedWithoutASecondGrant) {
    auto redelivering = std::make_shared<RedeliveringStore>();
    redelivering->held.push_back(StoreTransaction{.ProductId = "com.s.w5", .TransactionId = "t-1"});
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        auto restarted = std::make_shared<EnginePurchaseManager>(
            redelivering, std::vector<std::string>{"coins_b"}, std::vector<std::string>{"com.s.w5"},
            logs.first->CreateLogger("Purchasing"),
            PurchaseManagerStorage{.Preferences = preferences, .Clock = clock, .FindOption = nullptr});
        restarted->SetConsumer(0, consumer);
        Task<> started = restarted->InitializeAsync();
        EXPECT_EQ(redelivering->confirmed.size(), static_cast<std::size_t>(start + 1));
        preferences->Crash();
    }
    EXPECT_EQ(consumer->granted, std::vector<std::string>{"PurchaseResult(0/com.s.w5/t-1)"});
    EXPECT_TRUE(Logged("was delivered already"));
}

TEST_F(PurchaseInterruptionTest, ADeferredPaymentEndsThePurchaseAndIsGrantedWhenItClearsMarkedDeferred) {
    Start();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Defer, .Reason = {}});
    std::vector<std::string> deferrals;
    EventSubscription deferred = manager->PurchaseDeferred().Subscribe(
        [&](const PurchaseDeferredEventArgs& e) { deferrals.push_back(e.ProductId); });
    Task<PurchaseResult> purchase = BuyOption();
    ASSERT_TRUE(purchase.IsFaulted());
    EXPECT_THROW(purchase.Result(), InvalidOperationException);
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_EQ(deferrals, std::vector<std::string>{"coins_b"});
    EXPECT_EQ(manager->DeferredProductIds(), std::vector<std::string>{"coins_b"});
    const auto parked = PurchaseRecords::ReadArray(preferences->values[PurchaseRecords::DeferredDataKey]);
    ASSERT_EQ(parked.Records.size(), 1u);
    EXPECT_EQ(parked.Records[0].ppo, 2);
    EXPECT_EQ(parked.Records[0].d, "gift");
    EXPECT_EQ(completions, std::vector<std::string>{"coins_b failed option 2 funnel f-9"});

    completions.clear();
    store->ClearDeferredPayments();
    EXPECT_EQ(consumer->granted, std::vector<std::string>{"PurchaseResult(100/coins_b/scripted-1) deferred"});
    EXPECT_EQ(completions, std::vector<std::string>{"coins_b succeeded restored deferred option 2 funnel f-9"});
    EXPECT_TRUE(manager->DeferredProductIds().empty());
    EXPECT_FALSE(preferences->values.count(PurchaseRecords::DeferredDataKey));
    EXPECT_EQ(store->Finished().size(), 1u);
}

TEST_F(PurchaseInterruptionTest, AParkedPurchaseSurvivesARestartForTwoDaysAndIsDroppedAfter) {
    const struct {
        const char* name;
        std::chrono::hours later;
        bool granted;
    } cases[] = {
        {"the next day", std::chrono::hours{24}, true},
        {"just under two days", std::chrono::hours{47}, true},
        {"after two days", std::chrono::hours{49}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store = std::make_shared<ScriptedPurchaseProvider>();
        preferences = std::make_shared<FakePurchasePreferences>();
        consumer->granted.clear();
        Start();
        store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Defer, .Reason = {}});
        Task<PurchaseResult> purchase = BuyOption();
        // The parked list is not flushed by itself: it reaches the disk with the preferences' next save.
        preferences->Flush();
        Crash();
        clock->Advance(c.later);

        Start();
        EXPECT_EQ(manager->DeferredProductIds().size(), c.granted ? 1u : 0u);
        store->ClearDeferredPayments();
        if (c.granted) {
            EXPECT_EQ(consumer->granted, std::vector<std::string>{"PurchaseResult(100/coins_b/scripted-1) deferred"});
            EXPECT_EQ(completions, std::vector<std::string>{"coins_b succeeded restored deferred option 2 funnel f-9"});
        } else {
            EXPECT_TRUE(consumer->granted.empty());
            EXPECT_TRUE(Logged("Removing coins_b from deferred list as outdated"));
            EXPECT_EQ(store->Open().size(), 1u) << "an unexpected consumable stays open in the store";
            EXPECT_FALSE(preferences->values.count(PurchaseRecords::DeferredDataKey)) << "the list is rewritten";
        }
    }
}

TEST_F(PurchaseInterruptionTest, AFailureTheStoreCannotExplainParksThePurchaseAndOthersDoNot) {
    const struct {
        const char* name;
        PurchaseFailureReason reason;
        bool parked;
        bool busyAfter;
    } cases[] = {
        {"unknown", PurchaseFailureReason::Unknown, true, false},
        {"declined", PurchaseFailureReason::PaymentDeclined, false, false},
        {"cancelled", PurchaseFailureReason::UserCancelled, false, false},
        {"existing purchase pending", PurchaseFailureReason::ExistingPurchasePending, false, true},
        {"duplicate transaction", PurchaseFailureReason::DuplicateTransaction, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preferences = std::make_shared<FakePurchasePreferences>();
        Start();
        store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Fail, .Reason = c.reason});
        Task<PurchaseResult> purchase = manager->PurchaseAsync(4, "com.a.1", {});
        EXPECT_TRUE(purchase.IsCompleted());
        EXPECT_EQ(manager->DeferredProductIds().size(), c.parked ? 1u : 0u);
        EXPECT_EQ(manager->IsBusy(), c.busyAfter) << "the store still holds those two";
        EXPECT_EQ(preferences->values.count(PurchaseRecords::PurchaseDataKey), c.busyAfter ? 1u : 0u);
    }
}

TEST_F(PurchaseInterruptionTest, DamagedSavedRecordsAreLoggedAndTheReadableOnesStillDelivered) {
    const struct {
        const char* name;
        const char* pending;
        const char* deferred;
        std::size_t kept;
    } cases[] = {
        {"both unreadable", "{\"p\":", "not json", 0},
        {"wrong types", R"({"p":7})", R"({"data":"x"})", 0},
        {"one bad entry among good ones", R"({"p":""})",
         R"({"data":[{"p":"coins_b","ts":1700000000,"ppo":2,"pp":100},{"p":5},{"p":"","ppo":1},)"
         R"({"p":"com.a.1","ts":1700000000,"pp":4}]})",
         2},
        {"an option that is gone", "null", R"({"data":[{"p":"coins_b","ts":1700000000,"ppo":99,"pp":100}]})", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preferences = std::make_shared<FakePurchasePreferences>();
        preferences->values[PurchaseRecords::PurchaseDataKey] = c.pending;
        preferences->values[PurchaseRecords::DeferredDataKey] = c.deferred;
        ASSERT_NO_THROW(Start());
        EXPECT_EQ(manager->DeferredProductIds().size(), c.kept);
        EXPECT_FALSE(manager->IsBusy());
    }
    // The last case's record lost its option but not its page: it is still granted there.
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Defer, .Reason = {}});
    store->Purchase("coins_b", nullptr);
    consumer->granted.clear();
    store->ClearDeferredPayments();
    EXPECT_EQ(consumer->granted, std::vector<std::string>{"PurchaseResult(100/coins_b/scripted-1) deferred"});
}

TEST_F(PurchaseInterruptionTest, RestoringDeliversTheOwnedProductsOnceAndRefusesBeforeTheStartOrWhileBusy) {
    auto idle = std::make_shared<EnginePurchaseManager>(
        store, std::vector<std::string>{}, std::vector<std::string>{}, logs.first->CreateLogger("P"),
        PurchaseManagerStorage{.Preferences = preferences, .Clock = clock, .FindOption = nullptr});
    EXPECT_TRUE(idle->RestoreTransactionsAsync().IsFaulted()) << "not started";

    store->AddOwned("com.s.w5");
    Start();
    manager->SetConsumer(0, consumer);
    Task<> restored = manager->RestoreTransactionsAsync();
    EXPECT_TRUE(restored.IsCompletedSuccessfully());
    EXPECT_EQ(consumer->granted, std::vector<std::string>{"PurchaseResult(0/com.s.w5/scripted-1)"});
    EXPECT_EQ(completions, std::vector<std::string>{"com.s.w5 succeeded restored"});
    EXPECT_TRUE(manager->RestoreTransactionsAsync().IsCompletedSuccessfully());
    EXPECT_EQ(consumer->granted.size(), 1u) << "restoring again grants nothing twice";
    EXPECT_TRUE(Logged("RestoreTransactions completed: True"));

    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt, .Reason = {}});
    Task<PurchaseResult> running = manager->PurchaseAsync(4, "com.a.1", {});
    Task<> busy = manager->RestoreTransactionsAsync();
    ASSERT_TRUE(busy.IsFaulted());
    EXPECT_THROW(busy.Result(), InvalidOperationException);

    store->SetCanRestore(false);
    Start();
    completions.clear();
    EXPECT_TRUE(manager->RestoreTransactionsAsync().IsCompletedSuccessfully()) << "a store without restoring";
    EXPECT_TRUE(completions.empty());
}

TEST_F(PurchaseInterruptionTest, AnUnexpectedConsumableStaysOpenAndATransactionForAnotherProductLeavesTheOneInFlight) {
    Start();
    // A consumable nobody waits for: the store keeps it.
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Defer, .Reason = {}});
    store->Purchase("com.a.1", nullptr);
    store->ClearDeferredPayments();
    EXPECT_TRUE(consumer->granted.empty());
    EXPECT_EQ(store->Open().size(), 1u);

    // A parked purchase clearing while another one is in flight: the one in flight still gets its own answer.
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Defer, .Reason = {}});
    Task<PurchaseResult> first = BuyOption();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt, .Reason = {}});
    Task<PurchaseResult> second = manager->PurchaseAsync(4, "com.a.1", {});
    store->ClearDeferredPayments();
    EXPECT_EQ(consumer->granted, std::vector<std::string>{"PurchaseResult(100/coins_b/scripted-2) deferred"});
    EXPECT_TRUE(manager->IsBusy()) << "com.a.1 still waits for the store";
    EXPECT_FALSE(second.IsCompleted());
}

TEST_F(PurchaseInterruptionTest, ANewPurchaseParksTheOneReadBackAtStartSoThatItsLatePaymentIsStillGranted) {
    Start();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt, .Reason = {}});
    Task<PurchaseResult> interrupted = BuyOption();
    // The store has not delivered it at the next start (its payment is still on its way).
    const std::vector<StoreTransaction> late = store->Open();
    ASSERT_EQ(late.size(), 1u);
    auto slow = std::make_shared<ScriptedPurchaseProvider>();
    std::swap(store, slow);
    Crash();
    Start();
    EXPECT_TRUE(completions.empty());

    Task<PurchaseResult> next = manager->PurchaseAsync(4, "com.a.1", {});
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_TRUE(Logged("Inconsistent purchasing state: overriding pending purchase for coins_b"));
    EXPECT_EQ(manager->DeferredProductIds(), std::vector<std::string>{"coins_b"});

    // The late payment arrives through the store's listener.
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Defer, .Reason = {}});
    store->Purchase("coins_b", nullptr);
    store->ClearDeferredPayments();
    EXPECT_EQ(consumer->granted, (std::vector<std::string>{"PurchaseResult(4/com.a.1/scripted-1)",
                                                           "PurchaseResult(100/coins_b/scripted-2) deferred"}));
}

TEST_F(PurchaseInterruptionTest, ARecordMeetingItsTransactionAndARestoreAreSentAsEvents) {
    Start();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Defer, .Reason = {}});
    Task<PurchaseResult> deferred = BuyOption();
    store->ClearDeferredPayments();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt, .Reason = {}});
    Task<PurchaseResult> interrupted = manager->PurchaseAsync(4, "com.a.1", {});
    Crash();
    Start();
    Task<> restored = manager->RestoreTransactionsAsync();

    const auto sent = events->EventTexts();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].rfind("purchase_restored(", 0), 0u);
    EXPECT_NE(sent[0].find("payment_option_ID=2"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("interrupted_purchase=True, purchase_funnel_id=f-9)"), std::string::npos) << sent[0];
    EXPECT_EQ(sent[1].rfind("purchase_restored(", 0), 0u);
    EXPECT_NE(sent[1].find("interrupted_purchase=False, purchase_funnel_id="), std::string::npos) << sent[1];
    EXPECT_EQ(sent[2], "purchase_restore_transactions(result=True, message=)");
}

} // namespace
} // namespace Corvella::Store
