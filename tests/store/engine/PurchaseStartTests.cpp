// The purchase manager's start over the billing stand-in: transactions the store delivers before it is ready,
// parked purchases across a restart, restoring on the platforms that restore, and a start that fails.

#include "store/engine/PurchaseTestSupport.h"

#include "store/engine/PaymentPagePrices.h"
#include "store/engine/ScriptedPurchaseProvider.h"
#include "store/pages/PaymentPageOption.h"

#include "support/ScratchFolder.h"

#include "framework/core/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Store::Testing {
namespace {

using ::testing::HasSubstr;

// Starts the manager step by step instead of through StandInGame::Start, because the journal's
// handlers must be subscribed before InitializeAsync and a test may need to act before the store
// answers. Calling Start again plays a restart: store and manager are new, while the ledger file,
// the player and the preferences object stay.
class PurchaseStartTest : public ::testing::Test {
public:
    // A start of the game whose handlers note what they see, in one journal.
    void Start(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android) {
        // The handlers of the previous start hold their manager through a captured shared pointer,
        // so they are dropped before the next manager is made.
        subscriptions.clear();
        // Plays a process that ends without saving its preferences, which is why the parked
        // purchase test flushes them itself before it restarts.
        world.preferences->Crash();
        // The new store opens the same ledger file as the one before it, and that is how an open
        // transaction reaches the next start.
        game.store = std::make_shared<Billing::BillingStandIn>(
            Billing::BillingStandInOptions{.LedgerFile = game.ledgerFile,
                                           .Platform = platform,
                                           .Clock = world.clock,
                                           .Scheduler = game.scheduler,
                                           .Sheet = nullptr,
                                           .AnswerDelay = StandInGame::AnswerDelay,
                                           .DeferralTime = std::chrono::seconds{30}});
        game.store->SetPriceList(PaymentPagePrices::Of(world.pages));
        game.store->SetInterruption([this] { ++game.interruptions; });
        world.manager = world.Make(game.store);
        // The handlers capture this copy and not world.manager, so they ask the manager that
        // raised the event even after a later start has replaced the field.
        const auto manager = world.manager;
        subscriptions.push_back(
            manager->PurchaseCompleted().Subscribe([this, manager](const Tillora::PurchaseCompletedEventArgs& e) {
                // A completion may come without a result, so the result is tested before its
                // deferral is read.
                const bool deferred = e.Result() && e.Result()->IsDeferred();
                // Builds one line from the flags in a fixed order, for example "completed
                // succeeded restored deferred not initialized". The last part is read while the
                // handler runs, so it tells whether the start had already ended at that moment.
                journal.push_back(std::string("completed ") + (e.Succeeded() ? "succeeded" : "failed") +
                                  (e.IsRestored() ? " restored" : "") + (deferred ? " deferred" : "") +
                                  (manager->IsInitialized() ? " initialized" : " not initialized"));
            }));
        subscriptions.push_back(
            manager->InitializeCompleted().Subscribe([this, manager](const Tillora::AsyncCompletedEventArgs& e) {
                journal.push_back(std::string("initialize ") + (e.Error ? ExceptionMessage(e.Error) : "done") +
                                  (manager->IsInitialized() ? " initialized" : " not initialized"));
            }));
        world.started = manager->InitializeAsync();
        // Written once InitializeAsync has returned. An entry ahead of it would mean that a
        // handler ran inside that call.
        journal.push_back("started");
        if (beforeStoreReady) {
            beforeStoreReady(*manager);
        }
        // Runs the store answers that are already due, without moving the clock. Until this call
        // the manager is started but has heard nothing from the store.
        game.scheduler->RunDue();
    }

    Corvella::Testing::ScratchFolder folder;
    PurchaseWorld world;
    // Built from world and folder, so it has to stay declared after both of them.
    StandInGame game{world, folder / Billing::StoreLedger::FileName};
    std::vector<EventSubscription> subscriptions;
    std::vector<std::string> journal;
    // Runs in Start between the manager's start and the store's first answers.
    std::function<void(EnginePurchaseManager&)> beforeStoreReady;
};

// The store page's consumer of either kind: each purchase it receives is noted as "<option> <transaction>" (it
// grants nothing itself, so the option's coins would show the fallback).
class NotingStoreConsumer final : public Tillora::IPurchaseConsumer, public IPurchaseConsumer {
public:
    // The game's kind of result carries an option object that may be missing, which is noted as 0.
    // Returning true reports the purchase as consumed.
    bool Consume(const Tillora::PurchaseResult& result) override {
        received.push_back(std::to_string(result.PpOption() ? result.PpOption()->Id() : 0) + " " +
                           result.TransactionId());
        return true;
    }
    // The framework's kind of result already holds the option as a number. Both overloads write
    // the same form, so the test can compare either kind against one expected text.
    void Consume(const PurchaseResult& result) override {
        received.push_back(std::to_string(result.PpOption()) + " " + result.TransactionId());
    }
    std::vector<std::string> received;
};

// Chooses which SetConsumer overload a case uses, or that it registers nobody.
enum class LateConsumer { Game, Framework, None };

// The first start leaves a charged transaction open in the ledger, and the second finds it there.
// The purchase must be granted, recorded and confirmed before InitializeCompleted is raised.
TEST_F(PurchaseStartTest, ATransactionBeforeReadyIsAnsweredPendingAndConfirmedOnceHandledBeforeInitializeCompleted) {
    Start();
    static_cast<void>(game.Buy(CoinsOption, "interrupt"));
    ASSERT_EQ(game.OpenTransactions(), 1u) << "charged, the game never heard of it";
    EXPECT_EQ(world.Coins(), 0);

    journal.clear();
    Start();
    // Both events are raised while IsInitialized is still false. It turns true only after the
    // InitializeCompleted handlers have run, as the next check shows.
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "completed succeeded restored not initialized",
                                                 "initialize done not initialized"}));
    EXPECT_TRUE(world.manager->IsInitialized());
    EXPECT_TRUE(world.started.IsCompletedSuccessfully());
    EXPECT_EQ(world.Coins(), CoinsOfThePack);
    EXPECT_EQ(game.OpenTransactions(), 0u) << "confirmed to the store once handled";
    // The delivery at the second start is the same purchase again, so the number of charges must
    // not grow with it.
    EXPECT_EQ(game.Charges(), 1u);
    EXPECT_THAT(world.EventText("purchase_restored"), HasSubstr("interrupted_purchase=False"));
    EXPECT_TRUE(world.Logged("Processing restored purchases"));
}

// Each case buys once with an interrupted answer and then restarts. With waitForConsumers set, the
// manager has to hold the delivered purchase until ConsumersReady, and then give it to the
// registered consumer or, without one, grant the option's coins.
TEST_F(PurchaseStartTest, APurchaseDeliveredAtTheStartWaitsForItsConsumerWhoRegistersAfterTheStart) {
    const struct {
        const char* name;
        LateConsumer consumer;
        // The game says its consumers are ready before the store answers its start (else after the start's end).
        bool readyBeforeTheStore;
        std::int64_t coins;
    } cases[] = {
        {"the game's consumer, registered after the start", LateConsumer::Game, false, 0},
        {"a framework consumer, registered after the start", LateConsumer::Framework, false, 0},
        {"no consumer: the option's coins once the consumers are ready", LateConsumer::None, false, CoinsOfThePack},
        {"the game's consumer, ready before the store", LateConsumer::Game, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Corvella::Testing::ScratchFolder ledger;
        // Start and the ledger counters read this path, so it must point into the new folder
        // before the first Start of the case.
        game.ledgerFile = ledger / Billing::StoreLedger::FileName;
        world.preferences->values.clear();
        world.preferences->onDisk.clear();
        // The payments of the previous case go as well, because the check further down expects
        // exactly one.
        world.players.player->Payments().Clear();
        const std::int64_t before = world.Coins();
        // Make copies this flag into the manager's services, so it has to be set before Start.
        world.waitForConsumers = true;
        // A hook from an earlier case refers to locals of that loop pass, which no longer exist.
        // The first Start of a case must also run without one.
        beforeStoreReady = nullptr;
        Start();
        static_cast<void>(game.Buy(CoinsOption, "interrupt"));
        ASSERT_EQ(game.OpenTransactions(), 1u) << "charged, the game never heard of it";

        const auto consumer = std::make_shared<NotingStoreConsumer>();
        // The manager is handed only a weak pointer, so the local consumer keeps the object alive
        // until the case ends. The overload is chosen by the key: the enum goes with the game's
        // consumer, the plain number with the framework's.
        const auto registerConsumer = [&c, consumer](EnginePurchaseManager& manager) {
            if (c.consumer == LateConsumer::Game) {
                manager.SetConsumer(Tillora::PaymentPageTypes::Store,
                                    std::weak_ptr<Tillora::IPurchaseConsumer>(consumer));
            } else if (c.consumer == LateConsumer::Framework) {
                manager.SetConsumer(static_cast<std::int32_t>(Tillora::PaymentPageTypes::Store),
                                    std::weak_ptr<IPurchaseConsumer>(consumer));
            }
        };
        if (c.readyBeforeTheStore) {
            // Capturing by reference holds here because the hook runs inside the Start below,
            // while the locals of this case still exist.
            beforeStoreReady = [&](EnginePurchaseManager& manager) {
                registerConsumer(manager);
                manager.ConsumersReady();
            };
        }
        journal.clear();
        Start();
        ASSERT_TRUE(world.manager->IsInitialized());
        if (!c.readyBeforeTheStore) {
            // The start has ended; nothing of the purchase is granted or recorded, the store keeps it open.
            EXPECT_EQ(journal, (std::vector<std::string>{"started", "initialize done not initialized"}));
            EXPECT_EQ(world.manager->HeldTransactionIds().size(), 1u);
            EXPECT_EQ(world.Coins(), before);
            EXPECT_TRUE(world.PaymentIds().empty());
            EXPECT_EQ(game.OpenTransactions(), 1u);
            EXPECT_EQ(world.saves->saves, 0);
            // The consumer registers only now, after the start has ended with the purchase held.
            // Registering has to come before ConsumersReady, or the held purchase would be granted
            // as one without a consumer.
            registerConsumer(*world.manager);
            world.manager->ConsumersReady();
            // The second call must change nothing. A repeated grant would show as a second
            // payment, extra coins or a second completion in the checks below.
            world.manager->ConsumersReady();
        }
        const std::vector<std::string> payments = world.PaymentIds();
        ASSERT_EQ(payments.size(), 1u) << "the payment recorded once";
        if (c.consumer != LateConsumer::None) {
            EXPECT_EQ(consumer->received, std::vector<std::string>{std::to_string(CoinsOption) + " " + payments[0]});
        }
        // The noting consumer adds no coins, so any rise in its cases would mean that the fallback
        // ran on top of it. Without a consumer the rise is exactly the pack.
        EXPECT_EQ(world.Coins() - before, c.coins) << "the option's coins only without a consumer";
        EXPECT_EQ(game.OpenTransactions(), 0u) << "confirmed once granted";
        EXPECT_TRUE(world.manager->HeldTransactionIds().empty());
        // Only the beginning of the line is compared, because its end depends on whether the
        // purchase was handled before or after the start finished.
        const int completions = static_cast<int>(std::count_if(journal.begin(), journal.end(), [](const auto& line) {
            return line.rfind("completed succeeded restored", 0) == 0;
        }));
        EXPECT_EQ(completions, 1) << ::testing::PrintToString(journal);
        // The next case expects no save while its purchase is held, so the saves of this one must
        // not carry over.
        world.saves->saves = 0;
    }
}

// The deferred purchase is parked in the preferences and stays open in the ledger. After the
// restart, 24 hours lie within the two days and the purchase is granted; 49 hours lie one hour
// beyond, so the parked entry is dropped without a grant.
TEST_F(PurchaseStartTest, AParkedPurchaseClearsWithinTwoDaysOfARestartAndIsDroppedAfter) {
    const struct {
        const char* name;
        std::chrono::hours later;
        bool granted;
    } cases[] = {
        {"the next day", std::chrono::hours{24}, true},
        {"after two days", std::chrono::hours{49}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Corvella::Testing::ScratchFolder ledger;
        game.ledgerFile = ledger / Billing::StoreLedger::FileName;
        world.preferences->values.clear();
        world.preferences->onDisk.clear();
        // A ledger made anew numbers its transactions anew.
        world.players.player->Payments().Clear();
        const std::int64_t before = world.Coins();
        Start();
        static_cast<void>(game.Buy(CoinsOption, "defer"));
        ASSERT_EQ(world.manager->DeferredProductIds(), std::vector<std::string>{CoinsProduct});
        // Start crashes the preferences first, so without this flush the parked entry would be
        // missing after the restart.
        world.preferences->Flush();
        // Both waits are far longer than the 30 seconds of DeferralTime, so in either case the
        // payment has cleared by the next start and only the age of the parked entry decides.
        world.clock->Advance(c.later);
        world.analytics->Clear();
        journal.clear();

        // The payment clears at the store's next start.
        Start();
        EXPECT_EQ(world.Coins() - before, c.granted ? CoinsOfThePack : 0);
        if (c.granted) {
            EXPECT_EQ(journal,
                      (std::vector<std::string>{"started", "completed succeeded restored deferred not initialized",
                                                "initialize done not initialized"}));
            EXPECT_THAT(world.EventText("purchase_restored"), HasSubstr("interrupted_purchase=True"));
            EXPECT_EQ(game.OpenTransactions(), 0u);
        } else {
            EXPECT_TRUE(world.Logged("Removing com.pellimoremp.5 from deferred list as outdated"));
            EXPECT_EQ(game.OpenTransactions(), 1u) << "its late consumable stays open: the store refunds it";
        }
        EXPECT_TRUE(world.manager->DeferredProductIds().empty());
    }
}

// The journal is not needed here, so each case builds its own world and uses the plain
// StandInGame::Start. Off the Apple platforms the call still has to complete successfully, but
// without an event or a log line.
TEST(PurchaseRestore, RestoringRestoresOnTheApplePlatformsOnlyAndGrantsNothingTwice) {
    const struct {
        const char* name;
        Engine::RuntimePlatform platform;
        bool restores;
    } cases[] = {
        {"iPhone", Engine::RuntimePlatform::IPhonePlayer, true},
        {"macOS", Engine::RuntimePlatform::OSXPlayer, true},
        {"Android", Engine::RuntimePlatform::Android, false},
        {"Linux", Engine::RuntimePlatform::LinuxPlayer, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Corvella::Testing::ScratchFolder folder;
        PurchaseWorld world;
        StandInGame game{world, folder / Billing::StoreLedger::FileName};
        game.Start(c.platform);
        static_cast<void>(game.Buy(WeekOption, "buy"));
        ASSERT_EQ(world.PaymentIds().size(), 1u);
        // Drops the events of the purchase itself, so that the list compared below holds only what
        // restoring sends.
        world.analytics->Clear();
        Task<> restored = world.manager->RestoreTransactionsAsync();
        // The restore is answered only after the store's delay, so the task is checked once that
        // time has passed.
        game.Advance(StandInGame::AnswerDelay);
        ASSERT_TRUE(restored.IsCompletedSuccessfully());
        EXPECT_EQ(world.PaymentIds().size(), 1u) << "the running subscription is not recorded again";
        EXPECT_EQ(world.EventNames(),
                  c.restores ? std::vector<std::string>{"purchase_restore_transactions"} : std::vector<std::string>{});
        EXPECT_EQ(world.Logged("RestoreTransactions completed: True"), c.restores);
        EXPECT_EQ(game.OpenTransactions(), 0u);
    }
}

TEST_F(PurchaseStartTest, AStartThatFailsReportsItsReasonOnceAndRefusesEveryPurchase) {
    game.store = nullptr;
    const struct {
        const char* name;
        // A function and not a finished store, so that each store is made inside its own case,
        // from the fixture's current ledger, clock and scheduler.
        std::function<std::shared_ptr<Billing::IStoreService>(PurchaseStartTest&)> store;
        std::string error;
    } cases[] = {
        {"the stand-in is unavailable",
         [](PurchaseStartTest& t) {
             auto store = std::make_shared<Billing::BillingStandIn>(
                 Billing::BillingStandInOptions{.LedgerFile = t.game.ledgerFile,
                                                .Platform = Engine::RuntimePlatform::Android,
                                                .Clock = t.world.clock,
                                                .Scheduler = t.game.scheduler,
                                                .Sheet = nullptr,
                                                .AnswerDelay = StandInGame::AnswerDelay,
                                                .DeferralTime = std::chrono::seconds{30}});
             store->SetInterruption([] {});
             // The answers are queued before the manager starts, because it is the start itself
             // that has to meet the unavailable store.
             store->AddAnswers(Billing::BillingAnswers::Parse("unavailable,buy"));
             return store;
         },
         "PurchasingUnavailable"},
        {"the app is not known",
         [](PurchaseStartTest&) {
             auto store = std::make_shared<ScriptedPurchaseProvider>();
             store->FailNextStart(Billing::InitializationFailureReason::AppNotKnown);
             return store;
         },
         "AppNotKnown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Make only builds the manager, which leaves room to subscribe before InitializeAsync.
        // World.Start would already have begun the start.
        world.manager = world.Make(c.store(*this));
        subscriptions.push_back(world.manager->InitializeCompleted().Subscribe(
            [this](const Tillora::AsyncCompletedEventArgs& e) { journal.push_back(ExceptionMessage(e.Error)); }));
        Task<> started = world.manager->InitializeAsync();
        game.scheduler->RunDue();
        ASSERT_TRUE(started.IsFaulted());
        // Reading the result of the faulted task throws the stored error, which shows its type.
        // The journal then shows that the event was raised exactly once, with the reason as its
        // message.
        EXPECT_THROW(started.Result(), Tillora::PurchaseException);
        EXPECT_EQ(journal, std::vector<std::string>{c.error});
        EXPECT_FALSE(world.manager->IsInitialized());
        EXPECT_TRUE(world.Logged("OnInitializeFailed(reason=" + c.error));
        // The returned task is discarded, so the exception has to come from the call itself and
        // not from a task that fails later. The same holds for the second InitializeAsync.
        EXPECT_THROW(static_cast<void>(world.manager->PurchaseAsync(world.Option(CoinsOption), nullptr, {})),
                     InvalidOperationException);
        EXPECT_THROW(static_cast<void>(world.manager->InitializeAsync()), InvalidOperationException)
            << "nothing retries";
    }
}

// Make passes the test options every time, so this manager is built by hand with none. No
// scheduler runs here, which means the start must already have failed when InitializeAsync
// returns.
TEST_F(PurchaseStartTest, WithoutOptionsTheStartEndsWithAnError) {
    auto manager = std::make_shared<EnginePurchaseManager>(
        world.players.player, world.segments, world.pages, std::nullopt,
        world.players.loggerFactory->CreateLogger(EnginePurchaseManager::Tag), world.players.appInfo, world.analytics,
        EnginePurchaseManagerServices{.Store = std::make_shared<ScriptedPurchaseProvider>(),
                                      .Preferences = world.preferences,
                                      .Clock = world.clock,
                                      .Network = nullptr,
                                      .SaveWriter = nullptr});
    Task<> started = manager->InitializeAsync();
    EXPECT_TRUE(started.IsFaulted());
    EXPECT_FALSE(manager->IsInitialized());
}

TEST(PurchaseConstruction, EachMissingServiceIsNamed) {
    PurchaseWorld world;
    const auto store = std::make_shared<ScriptedPurchaseProvider>();
    const auto logger = world.players.loggerFactory->CreateLogger(EnginePurchaseManager::Tag);
    // The index selects the one required argument that is passed as null. Preferences, clock,
    // network and save writer are null in every call, so the name in the exception must be that of
    // the selected argument and not one of these.
    const auto make = [&](int missing) {
        return std::make_shared<EnginePurchaseManager>(
            missing == 0 ? nullptr : world.players.player, missing == 1 ? nullptr : world.segments,
            missing == 2 ? nullptr : world.pages, std::nullopt, missing == 3 ? nullptr : logger,
            missing == 4 ? nullptr : world.players.appInfo, missing == 5 ? nullptr : world.analytics,
            EnginePurchaseManagerServices{.Store = missing == 6 ? nullptr : store,
                                          .Preferences = nullptr,
                                          .Clock = nullptr,
                                          .Network = nullptr,
                                          .SaveWriter = nullptr});
    };
    // Listed in the order of the indexes in make, so the two must change together. The pages
    // argument is reported under the name "payments".
    const char* names[] = {"player", "segments", "payments", "logger", "appInfo", "analytics", "store"};
    for (int missing = 0; missing < 7; ++missing) {
        try {
            static_cast<void>(make(missing));
            // Reached only when the constructor accepted the null. The loop goes on, so one run
            // reports every argument that was let through.
            ADD_FAILURE() << names[missing] << " was not refused";
        } catch (const ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), names[missing]);
        }
    }
}

} // namespace
} // namespace Corvella::Store::Testing
