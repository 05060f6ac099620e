// The purchase manager across interruptions: a restart while the store decides, deferred payments that clear
// later (also after a restart), damaged saved records, restored transactions, and transactions the store
// delivers again. A restart is a new manager over the same preferences, the same player and the same simulated
// store (the in-memory one: every answer at once).

#include "store/engine/PurchaseTestSupport.h"
#include "store/engine/ScriptedPurchaseProvider.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Corvella::Store::Testing {
namespace {

using ScriptedStep = ScriptedPurchaseProvider::Step;
using ScriptedAnswer = ScriptedPurchaseProvider::Answer;

// Notes each grant: "<option id>/<product>/<transaction>", " deferred" when so flagged.
class GrantConsumer final : public Tillora::IPurchaseConsumer {
public:
    // An option missing from the result prints as 0. A coin pack whose payment cleared late reads
    // "10001/com.pellimoremp.5/scripted-1 deferred".
    bool Consume(const Tillora::PurchaseResult& result) override {
        granted.push_back(std::to_string(result.PpOption() ? result.PpOption()->Id() : 0) + "/" + result.ProductId() +
                          "/" + result.TransactionId() + (result.IsDeferred() ? " deferred" : ""));
        return true;
    }
    // Grows across restarts, since Start hands the same consumer to each new manager; a second
    // grant therefore shows as an extra entry.
    std::vector<std::string> granted;
};

// Keeps the world, the store and the consumer while Start and Crash replace the manager. Neither
// of them touches the player, so its payment history carries over as if it had been saved.
class PurchaseInterruptionTest : public ::testing::Test {
protected:
    // A start of the game: a new manager over the same store and preferences, its consumers set.
    std::shared_ptr<EnginePurchaseManager> Start() {
        // Emptied at each start, so the list holds what this start and the steps after it brought,
        // unlike the consumer's list.
        completions.clear();
        subscription.Dispose();
        world.manager = world.Make(store);
        world.manager->SetConsumer(Tillora::PaymentPageTypes::Store, consumer);
        world.manager->SetConsumer(Tillora::PaymentPageTypes::VIPSubscription, consumer);
        // Consumers and handler are in place before InitializeAsync, because the store delivers
        // its open transactions during that call; set later, they would miss the restored
        // purchases.
        subscription =
            world.manager->PurchaseCompleted().Subscribe([this](const Tillora::PurchaseCompletedEventArgs& e) {
                const bool deferred = e.Result() && e.Result()->IsDeferred();
                // Optional parts appear only when set: a restored coin pack reads
                // "com.pellimoremp.5 succeeded restored option 10001 funnel f-9".
                completions.push_back(e.ProductId().value_or("") + (e.Succeeded() ? " succeeded" : " failed") +
                                      (e.IsRestored() ? " restored" : "") + (deferred ? " deferred" : "") +
                                      (e.PpOption() ? " option " + std::to_string(e.PpOption()->Id()) : "") +
                                      (e.Funnel() ? " funnel " + e.Funnel()->ToString() : ""));
            });
        world.started = world.manager->InitializeAsync();
        EXPECT_TRUE(world.manager->IsInitialized());
        return world.manager;
    }

    // The game stops: its manager is gone, and only what was flushed is on the disk.
    void Crash() {
        subscription.Dispose();
        // Released before the preferences are rolled back, so the fixture holds no manager whose
        // values change beneath it.
        world.manager.reset();
        world.preferences->Crash();
    }

    // Carries the funnel f-9 and the payload "gift", so a test can tell whether a saved record
    // brought them back after a restart.
    Task<Tillora::PurchaseResult> Buy(std::int32_t option = CoinsOption) {
        return world.manager->PurchaseAsync(
            world.Option(option), Funnel::CreateExplicit("f-9", "store", "buy", "coins"), std::string("gift"));
    }

    EnginePurchaseManager& Manager() { return *world.manager; }

    PurchaseWorld world;
    std::shared_ptr<ScriptedPurchaseProvider> store = std::make_shared<ScriptedPurchaseProvider>();
    std::shared_ptr<GrantConsumer> consumer = std::make_shared<GrantConsumer>();
    EventSubscription subscription;
    std::vector<std::string> completions;
};

TEST_F(PurchaseInterruptionTest, APurchaseIsOnTheDiskBeforeTheStoreIsAskedAndGoneWhenItEnds) {
    Start();
    // Interrupt takes the purchase but leaves the manager without an answer: the task stays open,
    // and so does the transaction in the store.
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt});
    Task<Tillora::PurchaseResult> running = Buy();
    // An ASSERT, because the lookup by [] below would otherwise insert an empty entry and read
    // that.
    ASSERT_TRUE(world.preferences->onDisk.count(PurchaseRecords::PurchaseDataKey))
        << "flushed before the store answers";
    const PurchaseDataDto saved =
        PurchaseRecords::ReadData(world.preferences->onDisk[PurchaseRecords::PurchaseDataKey]);
    EXPECT_EQ(saved.p, CoinsProduct);
    EXPECT_EQ(saved.pp, StorePage);
    EXPECT_EQ(saved.ppo, CoinsOption);
    EXPECT_EQ(saved.d, "gift");
    EXPECT_EQ(saved.ts, world.clock->UnixSecondsNow());
    EXPECT_FALSE(running.IsCompleted());

    Crash();
    Start();
    // The restart has already settled the interrupted purchase, so this one can start at once and
    // takes its own record away when it ends.
    EXPECT_TRUE(Buy(EmptyOption).IsCompletedSuccessfully()) << "the next purchase";
    EXPECT_FALSE(world.preferences->values.count(PurchaseRecords::PurchaseDataKey));
}

// Without a record on the disk, a payment arriving after a restart would have nothing to tell its
// option, funnel or payload. The manager therefore refuses early, by throwing from the call
// instead of returning a faulted task.
TEST_F(PurchaseInterruptionTest, APendingRecordThatCannotBeFlushedRefusesThePurchaseBeforeTheStoreIsAsked) {
    Start();
    // Set after the start, so that only the purchase meets the failing flush.
    world.preferences->failFlush = true;
    std::vector<std::string> initiated;
    auto started = Manager().PurchaseInitiated().Subscribe(
        [&](const Tillora::PurchaseInitiatedEventArgs&) { initiated.push_back("initiated"); });
    EXPECT_THROW(static_cast<void>(Buy()), Tillora::PurchaseException);
    EXPECT_TRUE(store->Purchases().empty()) << "the store is not asked";
    EXPECT_TRUE(initiated.empty());
    EXPECT_FALSE(Manager().IsBusy());
    // The record is taken back from memory too; left there, a later flush would write a purchase
    // the store was never asked for.
    EXPECT_FALSE(world.preferences->values.count(PurchaseRecords::PurchaseDataKey));
}

TEST_F(PurchaseInterruptionTest, APurchasePaidWhileTheGameStoppedIsGrantedOnceAtTheNextStartWithItsOption) {
    Start();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt});
    Task<Tillora::PurchaseResult> running = Buy();
    // Held by the store and not yet known to the game: this open transaction is what the next
    // start has to settle.
    ASSERT_EQ(store->Open().size(), 1u);
    Crash();

    Start();
    EXPECT_EQ(consumer->granted, std::vector<std::string>{"10001/com.pellimoremp.5/scripted-1"});
    // Option 10001 and funnel f-9 come from the flushed record, as the new manager never saw the
    // purchase call.
    EXPECT_EQ(completions, std::vector<std::string>{"com.pellimoremp.5 succeeded restored option 10001 funnel f-9"});
    EXPECT_TRUE(store->Open().empty()) << "confirmed to the store once handled";
    EXPECT_FALSE(Manager().IsBusy());
    EXPECT_FALSE(world.preferences->values.count(PurchaseRecords::PurchaseDataKey));
    EXPECT_TRUE(world.Logged("Processing restored purchases"));

    Crash();
    Start();
    // Still one entry in a list that runs on across starts, while completions, emptied by Start,
    // shows no further event.
    EXPECT_EQ(consumer->granted.size(), 1u) << "nothing more at the start after";
    EXPECT_TRUE(completions.empty());
}

// A store that delivers one transaction at every start and never hears its confirmation.
class RedeliveringStore final : public Billing::IStoreService {
public:
    Engine::RuntimePlatform Platform() const override { return Engine::RuntimePlatform::Android; }
    Billing::StoreConfiguration CreateConfiguration() const override { return {}; }
    // Delivers before it reports OnInitialized, so the manager has to handle a transaction while
    // its start is still running. The listener is held weakly: if it is gone, lock gives null and
    // nothing is delivered.
    void Initialize(Billing::StoreConfiguration configuration, std::weak_ptr<Billing::IStoreListener> l) override {
        products = configuration.Products;
        listener = std::move(l);
        if (const auto held = listener.lock()) {
            Billing::StoreProduct product;
            product.Id = WeekProduct;
            product.StoreSpecificId = WeekProduct;
            product.Type = Billing::ProductType::Subscription;
            // The id is the same at each start, which is what lets the payment history recognise
            // the transaction.
            product.TransactionId = "t-1";
            held->ProcessPurchase(product);
            held->OnInitialized();
        }
    }
    std::vector<Billing::StoreProduct> Products() const override { return {}; }
    std::optional<Billing::StoreProduct> WithId(const std::string&) const override { return std::nullopt; }
    void InitiatePurchase(const std::string&) override {}
    void ConfirmPendingPurchase(const Billing::StoreProduct& product) override {
        confirmed.push_back(product.TransactionId);
    }
    std::optional<Billing::SubscriptionInfo> GetSubscriptionInfo(const Billing::StoreProduct&) const override {
        return std::nullopt;
    }
    Billing::IAppleExtensions* Apple() override { return nullptr; }
    Billing::IGooglePlayExtensions* GooglePlay() override { return nullptr; }
    Billing::ITransactionHistoryExtensions* TransactionHistory() override { return nullptr; }

    std::vector<Billing::ProductDefinition> products;
    std::weak_ptr<Billing::IStoreListener> listener;
    std::vector<std::string> confirmed;
};

TEST_F(PurchaseInterruptionTest, ATransactionThePaymentHistoryHoldsIsConfirmedWithoutASecondGrant) {
    auto redelivering = std::make_shared<RedeliveringStore>();
    // The first start records the payment; the next two find t-1 in the history and only confirm
    // it. Confirmations therefore count 1, 2 and 3 while the history keeps one entry.
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        world.Start(redelivering);
        world.manager->SetConsumer(Tillora::PaymentPageTypes::VIPSubscription, consumer);
        EXPECT_EQ(redelivering->confirmed.size(), static_cast<std::size_t>(start + 1));
        // Rolls back the preferences only. The player stays the same, and its payments are what
        // identify the repeated transaction.
        world.preferences->Crash();
    }
    EXPECT_EQ(consumer->granted.size(), 0u) << "a subscription without option reaches no consumer";
    EXPECT_EQ(world.PaymentIds(), std::vector<std::string>{"t-1"}) << "recorded once";
    EXPECT_TRUE(world.Logged("Transaction t-1 of com.pellimorevipsub.w5 was granted already"));
}

// The purchase moves from the pending record to the deferred list, which frees the manager: the
// caller's task faults now, and the payment is granted later as a restored purchase.
TEST_F(PurchaseInterruptionTest, ADeferredPaymentEndsThePurchaseAndIsGrantedWhenItClearsMarkedDeferred) {
    Start();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Defer});
    std::vector<std::string> deferrals;
    EventSubscription deferred = Manager().PurchaseDeferred().Subscribe(
        [&](const Tillora::PurchaseDeferredEventArgs& e) { deferrals.push_back(std::string(e.Product->Id())); });
    Task<Tillora::PurchaseResult> purchase = Buy();
    ASSERT_TRUE(purchase.IsFaulted());
    EXPECT_THROW(purchase.Result(), Tillora::PurchaseException);
    EXPECT_FALSE(Manager().IsBusy());
    EXPECT_EQ(deferrals, std::vector<std::string>{CoinsProduct});
    EXPECT_EQ(Manager().DeferredProductIds(), std::vector<std::string>{CoinsProduct});
    const auto parked = PurchaseRecords::ReadArray(world.preferences->values[PurchaseRecords::DeferredDataKey]);
    ASSERT_EQ(parked.Records.size(), 1u);
    EXPECT_EQ(parked.Records[0].ppo, CoinsOption);
    EXPECT_EQ(parked.Records[0].d, "gift");
    EXPECT_EQ(completions, std::vector<std::string>{"com.pellimoremp.5 failed option 10001 funnel f-9"});

    completions.clear();
    // The payment clears with no purchase in flight, so the parked record is what supplies the
    // option and the funnel.
    store->ClearDeferredPayments();
    EXPECT_EQ(consumer->granted, std::vector<std::string>{"10001/com.pellimoremp.5/scripted-1 deferred"});
    EXPECT_EQ(completions,
              std::vector<std::string>{"com.pellimoremp.5 succeeded restored deferred option 10001 funnel f-9"});
    EXPECT_TRUE(Manager().DeferredProductIds().empty());
    // Removing the last entry deletes the key; no empty list is left behind.
    EXPECT_FALSE(world.preferences->values.count(PurchaseRecords::DeferredDataKey));
    EXPECT_EQ(store->Finished().size(), 1u);
}

TEST_F(PurchaseInterruptionTest, AGooglePlayPaymentStillPendingIsParkedAndGrantedOnlyOnceItClears) {
    Start();
    // Unlike Defer, this answer delivers the transaction itself with its payment still pending.
    // The manager leaves it unconfirmed, so it stays among the store's open ones until the payment
    // clears.
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::DeliverPending});
    Task<Tillora::PurchaseResult> purchase = Buy();
    ASSERT_TRUE(purchase.IsFaulted());
    EXPECT_TRUE(world.Logged("GooglePlay deferred purchase. Leaving the transaction incomplete."));
    EXPECT_EQ(Manager().DeferredProductIds(), std::vector<std::string>{CoinsProduct});
    EXPECT_EQ(store->Open().size(), 1u) << "answered pending";

    // The store delivers it again at the next start, its payment still pending: it waits, granted nothing.
    world.preferences->Flush();
    Crash();
    // The transaction meets a record that is already parked, and the product has to stay listed
    // one time, not two.
    Start();
    EXPECT_TRUE(consumer->granted.empty()) << "nothing is granted before the payment clears";
    EXPECT_EQ(Manager().DeferredProductIds(), std::vector<std::string>{CoinsProduct});
    EXPECT_EQ(store->Open().size(), 1u);

    store->ClearDeferredPayments();
    EXPECT_EQ(consumer->granted, std::vector<std::string>{"10001/com.pellimoremp.5/scripted-1 deferred"});
    EXPECT_TRUE(store->Open().empty());
}

TEST_F(PurchaseInterruptionTest, AParkedPurchaseSurvivesARestartForTwoDaysAndIsDroppedAfter) {
    // 47 and 49 hours lie on either side of the 48-hour limit, so a change of the limit by more
    // than an hour shows up here.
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
        // Each case begins with a new store, so a transaction an earlier case left open cannot be
        // delivered to this one.
        store = std::make_shared<ScriptedPurchaseProvider>();
        world.preferences->values.clear();
        world.preferences->onDisk.clear();
        // A store made anew numbers its transactions anew.
        world.players.player->Payments().Clear();
        consumer->granted.clear();
        Start();
        store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Defer});
        Task<Tillora::PurchaseResult> purchase = Buy();
        // The parked list is not flushed by itself: it reaches the disk with the preferences' next save.
        world.preferences->Flush();
        Crash();
        // Time passes while the fixture holds no manager: the age is judged when the next start
        // reads the list back.
        world.clock->Advance(c.later);

        Start();
        EXPECT_EQ(Manager().DeferredProductIds().size(), c.granted ? 1u : 0u);
        store->ClearDeferredPayments();
        if (c.granted) {
            EXPECT_EQ(consumer->granted, std::vector<std::string>{"10001/com.pellimoremp.5/scripted-1 deferred"});
        } else {
            EXPECT_TRUE(consumer->granted.empty());
            EXPECT_TRUE(world.Logged("Removing com.pellimoremp.5 from deferred list as outdated"));
            // Left unconfirmed because nothing was granted for it; confirming would close a paid
            // transaction with nothing given.
            EXPECT_EQ(store->Open().size(), 1u) << "an unexpected consumable stays open in the store";
            EXPECT_FALSE(world.preferences->values.count(PurchaseRecords::DeferredDataKey)) << "the list is rewritten";
        }
    }
}

TEST_F(PurchaseInterruptionTest, AFailureTheStoreCannotExplainParksThePurchaseAndOthersDoNot) {
    // Reason and code decide together. Unknown parks the purchase with code 33 or 0 but not with
    // 15, and a named reason does not park it even with 33. The last two reasons keep the manager
    // busy and the pending record in place.
    const struct {
        const char* name;
        Billing::PurchaseFailureReason reason;
        std::int32_t nativeCode;
        bool parked;
        bool busyAfter;
    } cases[] = {
        {"unknown, no code", Billing::PurchaseFailureReason::Unknown, 33, true, false},
        {"unknown, code 0", Billing::PurchaseFailureReason::Unknown, 0, true, false},
        {"unknown with a code", Billing::PurchaseFailureReason::Unknown, 15, false, false},
        {"declined", Billing::PurchaseFailureReason::PaymentDeclined, 33, false, false},
        {"cancelled", Billing::PurchaseFailureReason::UserCancelled, 10, false, false},
        {"existing purchase pending", Billing::PurchaseFailureReason::ExistingPurchasePending, 33, false, true},
        {"duplicate transaction", Billing::PurchaseFailureReason::DuplicateTransaction, 33, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases that stay busy leave a pending record, which the next start would otherwise
        // read back.
        world.preferences->values.clear();
        Start();
        store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Fail, .Reason = c.reason, .NativeCode = c.nativeCode});
        Task<Tillora::PurchaseResult> purchase = Buy(EmptyOption);
        // The caller's task ends in all seven cases, also in the two where the manager stays busy.
        EXPECT_TRUE(purchase.IsCompleted());
        EXPECT_EQ(Manager().DeferredProductIds().size(), c.parked ? 1u : 0u);
        EXPECT_EQ(Manager().IsBusy(), c.busyAfter) << "the store still holds those two";
        EXPECT_EQ(world.preferences->values.count(PurchaseRecords::PurchaseDataKey), c.busyAfter ? 1u : 0u);
    }
}

TEST_F(PurchaseInterruptionTest, DamagedSavedRecordsAreLoggedAndTheReadableOnesStillDelivered) {
    // kept counts the entries that survive reading. The third case lists four: one with a number
    // where text belongs and one with an empty text are dropped, which leaves 2. In the fourth,
    // option 99 cannot be found, yet the record is kept.
    const struct {
        const char* name;
        const char* pending;
        const char* deferred;
        std::size_t kept;
    } cases[] = {
        {"both unreadable", "{\"p\":", "not json", 0},
        {"wrong types", R"({"p":7})", R"({"data":"x"})", 0},
        {"one bad entry among good ones", R"({"p":""})",
         R"({"data":[{"p":"com.pellimoremp.5","ts":1710072000,"ppo":10001,"pp":100},{"p":5},{"p":"","ppo":1},)"
         R"({"p":"com.pellimoremp.2","ts":1710072000,"pp":100}]})",
         2},
        {"an option that is gone", "null", R"({"data":[{"p":"com.pellimoremp.5","ts":1710072000,"ppo":99,"pp":100}]})",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.preferences->values.clear();
        // Written straight into the values the manager reads, past its own code for saving
        // records.
        world.preferences->values[PurchaseRecords::PurchaseDataKey] = c.pending;
        world.preferences->values[PurchaseRecords::DeferredDataKey] = c.deferred;
        ASSERT_NO_THROW(Start());
        EXPECT_EQ(Manager().DeferredProductIds().size(), c.kept);
        // A pending record that cannot be used must not block purchases as though one were in
        // flight.
        EXPECT_FALSE(Manager().IsBusy());
    }
    // The last case's record lost its option but not its page: the payment is still recorded when it clears.
    store->Deliver(CoinsProduct);
    EXPECT_EQ(world.PaymentIds(), std::vector<std::string>{"scripted-1"});
    EXPECT_TRUE(Manager().DeferredProductIds().empty());
}

TEST_F(PurchaseInterruptionTest, RestoringDeliversTheOwnedProductsOnceOnTheApplePlatformsAndRefusesBeforeTheStart) {
    store->SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    // Made but not initialized; the refusal is thrown by the call itself, not returned in the
    // task.
    auto idle = world.Make(store);
    EXPECT_THROW(static_cast<void>(idle->RestoreTransactionsAsync()), InvalidOperationException) << "not started";

    store->AddOwned(WeekProduct);
    Start();
    Task<> restored = Manager().RestoreTransactionsAsync();
    EXPECT_TRUE(restored.IsCompletedSuccessfully());
    EXPECT_EQ(world.PaymentIds(), std::vector<std::string>{"scripted-1"});
    EXPECT_EQ(completions, std::vector<std::string>{"com.pellimorevipsub.w5 succeeded restored"});
    completions.clear();
    // The subscription's payment is in the history by now, so the second restore completes without
    // raising an event.
    EXPECT_TRUE(Manager().RestoreTransactionsAsync().IsCompletedSuccessfully());
    EXPECT_EQ(world.PaymentIds().size(), 1u) << "restoring again grants nothing twice";
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(world.Logged("RestoreTransactions completed: True"));

    // Leaves a purchase in flight, during which restoring is refused.
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt});
    Task<Tillora::PurchaseResult> running = Buy();
    EXPECT_THROW(static_cast<void>(Manager().RestoreTransactionsAsync()), InvalidOperationException) << "busy";

    store->SetPlatform(Engine::RuntimePlatform::Android);
    Crash();
    Start();
    // The restart settles the interrupted purchase and reports it, so the list and the analytics
    // are emptied to leave only what the restore call adds.
    completions.clear();
    world.analytics->Clear();
    EXPECT_TRUE(Manager().RestoreTransactionsAsync().IsCompletedSuccessfully()) << "a store without restoring";
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(world.analytics->EventNames().empty());
}

TEST_F(PurchaseInterruptionTest, AnUnexpectedConsumableStaysOpenAndATransactionForAnotherProductLeavesTheOneInFlight) {
    Start();
    // A consumable nobody waits for: the store keeps it.
    store->Deliver(EmptyProduct);
    // Without a record for this product nothing is granted. The delivery still uses up the number
    // scripted-1, which is why the coin pack below gets scripted-2.
    EXPECT_TRUE(consumer->granted.empty());
    EXPECT_EQ(store->Open().size(), 1u);
    EXPECT_TRUE(world.Logged("Unexpected product com.pellimoremp.2"));

    // A parked purchase clearing while another one is in flight: the one in flight still gets its own answer.
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Defer});
    Task<Tillora::PurchaseResult> first = Buy();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt});
    Task<Tillora::PurchaseResult> second = Buy(EmptyOption);
    store->ClearDeferredPayments();
    EXPECT_EQ(consumer->granted, std::vector<std::string>{"10001/com.pellimoremp.5/scripted-2 deferred"});
    // The transaction is matched by its product, so the coin pack's payment settles the parked
    // entry and not the running purchase.
    EXPECT_TRUE(Manager().IsBusy()) << "com.pellimoremp.2 still waits for the store";
    EXPECT_FALSE(second.IsCompleted());
}

TEST(PurchaseParkedFailure, AParkedPurchaseFailingWhileAnotherIsInFlightEndsAloneAndLeavesTheOtherWaiting) {
    PurchaseWorld world;
    auto store = std::make_shared<ManualStore>();
    world.Start(store);
    // The caller's task is dropped, since the test follows the parked record and not this answer.
    // No funnel is passed, so none can appear in the events.
    static_cast<void>(world.manager->PurchaseAsync(world.Option(CoinsOption), nullptr, {}));
    store->Defer(CoinsProduct);
    ASSERT_EQ(world.manager->DeferredProductIds(), std::vector<std::string>{CoinsProduct});

    const Task<Tillora::PurchaseResult> other = world.manager->PurchaseAsync(world.Option(EmptyOption), nullptr, {});
    std::vector<std::string> ends;
    // Subscribed after the deferral, so the failed end of the first purchase call is not in the
    // list.
    auto completed = world.manager->PurchaseCompleted().Subscribe([&](const Tillora::PurchaseCompletedEventArgs& e) {
        ends.push_back(e.ProductId().value_or("") + (e.IsRestored() ? " restored" : "") +
                       (e.PpOption() ? " option " + std::to_string(e.PpOption()->Id()) : ""));
    });
    // The parent declines the deferred payment while the empty box is being bought.
    store->Fail(CoinsProduct, Billing::PurchaseFailureReason::PaymentDeclined);
    // Marked restored because it ends a parked record and not a purchase call that is still
    // waiting; the option comes from that record.
    EXPECT_EQ(ends, std::vector<std::string>{"com.pellimoremp.5 restored option 10001"});
    EXPECT_TRUE(world.manager->DeferredProductIds().empty());
    EXPECT_TRUE(world.manager->IsBusy()) << "the empty box still waits for the store";
    EXPECT_FALSE(other.IsCompleted());
    // This is the empty box's record. Dropping it along with the parked one would leave a later
    // payment without its option after a restart.
    EXPECT_TRUE(world.preferences->values.count(PurchaseRecords::PurchaseDataKey));

    store->Deliver(EmptyProduct, "t-2");
    EXPECT_TRUE(other.IsCompletedSuccessfully()) << "its own answer still comes";
    EXPECT_FALSE(world.manager->IsBusy());
}

TEST_F(PurchaseInterruptionTest, ANewPurchaseParksTheOneReadBackAtStartSoThatItsLatePaymentIsStillGranted) {
    Start();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt});
    Task<Tillora::PurchaseResult> interrupted = Buy();
    // The store has not delivered it at the next start (its payment is still on its way).
    auto slow = std::make_shared<ScriptedPurchaseProvider>();
    // Start uses store, so after the swap the new manager meets a store that knows nothing of the
    // purchase, while the old store keeps the open transaction in slow.
    std::swap(store, slow);
    Crash();
    Start();
    // The record read back raises no event by itself; it waits for its transaction.
    EXPECT_TRUE(completions.empty());

    // There is one pending record, and this purchase needs it. The older purchase is moved to the
    // deferred list instead of being overwritten, so option 10001 can still be found when its
    // payment arrives.
    Task<Tillora::PurchaseResult> next = Buy(EmptyOption);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_TRUE(world.Logged("Inconsistent purchasing state: overriding pending purchase for com.pellimoremp.5"));
    EXPECT_EQ(Manager().DeferredProductIds(), std::vector<std::string>{CoinsProduct});

    // The late payment arrives on the store's own.
    store->Deliver(CoinsProduct);
    // The new store numbers from one: the empty box took scripted-1, and the late coin pack gets
    // scripted-2, marked deferred because it came from the parked list.
    EXPECT_EQ(consumer->granted, (std::vector<std::string>{"10002/com.pellimoremp.2/scripted-1",
                                                           "10001/com.pellimoremp.5/scripted-2 deferred"}));
}

TEST_F(PurchaseInterruptionTest, ARecordMeetingItsTransactionAndARestoreAreSentAsEvents) {
    store->SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    Start();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Defer});
    Task<Tillora::PurchaseResult> deferred = Buy();
    store->ClearDeferredPayments();
    store->AnswerNext(ScriptedStep{.Kind = ScriptedAnswer::Interrupt});
    Task<Tillora::PurchaseResult> interrupted = Buy(EmptyOption);
    Crash();
    // Emptied after the crash, so the events of the first session, the cleared deferral among
    // them, are not counted.
    world.analytics->Clear();
    Start();
    Task<> restored = Manager().RestoreTransactionsAsync();

    const auto sent = world.analytics->EventTexts();
    std::vector<std::string> restoredEvents;
    for (const std::string& text : sent) {
        // rfind with position 0 tests for a prefix. It matches purchase_restore_transactions as
        // well, so two events are expected: one from the start and one from the restore call.
        if (text.rfind("purchase_restore", 0) == 0) {
            restoredEvents.push_back(text);
        }
    }
    ASSERT_EQ(restoredEvents.size(), 2u);
    // Option 10002 and funnel f-9 come from the flushed record, which the start matched with the
    // delivered transaction.
    EXPECT_NE(restoredEvents[0].find("payment_option_ID=10002"), std::string::npos) << restoredEvents[0];
    EXPECT_NE(restoredEvents[0].find("interrupted_purchase=False, purchase_funnel_id=f-9)"), std::string::npos)
        << restoredEvents[0];
    EXPECT_EQ(restoredEvents[1], "purchase_restore_transactions(game_funnel_id=game, result=True, message=)");
}

} // namespace
} // namespace Corvella::Store::Testing
