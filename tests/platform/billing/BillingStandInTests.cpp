// The billing stand-in as a store: its start over its ledger, each scripted answer, the player's sheet,
// deferred payments, interruptions, products and subscriptions, restoring; every answer later than the call,
// and the ledger on the disk before the game hears of a charge.

#include "platform/billing/BillingStandIn.h"

#include "support/ScratchFolder.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Billing {
namespace {

using namespace std::chrono_literals;

// Pack is sold as a consumable and Week as a subscription; both have a price in the fixture's
// price list. The third product registered there has none.
constexpr const char* Pack = "com.pellimoremp.5";
constexpr const char* Week = "com.pellimorevipsub.w5";

// Notes every call of the store, and answers deliveries with `answer`; `onDelivery` runs first.
class RecordingListener final : public IStoreListener {
public:
    void OnInitialized() override { calls.push_back("ready"); }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override {
        calls.push_back("start failed " + ToString(reason) + " " + message);
    }
    // The hook runs before the call is noted and before the answer is returned, so it sees the
    // ledger as it stands while the store still waits for the game's decision.
    ProcessingResult ProcessPurchase(const StoreProduct& product) override {
        if (onDelivery) {
            onDelivery(product);
        }
        // Transaction ids differ from run to run, so only the presence of one is noted; the
        // expected strings stay fixed.
        calls.push_back("delivered " + product.Id + (product.TransactionId.empty() ? "" : " with a transaction"));
        delivered.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override {
        calls.push_back("failed " + product.Id + " " + ToString(reason));
    }
    // Unlike the overload above, this one adds the message. The expected failures all end in a
    // message, so they also show that the store reports through this overload.
    void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) override {
        calls.push_back("failed " + product.Id + " " + ToString(description.Reason) + " " + description.Message);
    }

    // Complete lets the store finish the transaction; a test sets Pending to keep it open.
    ProcessingResult answer = ProcessingResult::Complete;
    std::function<void(const StoreProduct&)> onDelivery;
    std::vector<std::string> calls;
    // Copies of the products as delivered, for checks on receipts and for confirming a purchase
    // later.
    std::vector<StoreProduct> delivered;
};

// Stands in for the player's sheet: it keeps the two callbacks from Show until a test presses one,
// and notes what was shown in order.
class FakeSheet final : public IStoreSheet {
public:
    void Show(const std::string& title, const std::string& price, std::function<void()> buy,
              std::function<void()> cancel) override {
        shown.push_back(title + " " + price);
        buy_ = std::move(buy);
        cancel_ = std::move(cancel);
    }
    void ShowProcessing() override { shown.push_back("processing"); }
    void Close() override { shown.push_back("closed"); }
    // The callback is taken out before it runs, so one that opens the sheet again does not lose
    // its new callbacks. A second press without another Show calls an empty function, which throws
    // std::bad_function_call.
    void Buy() { std::exchange(buy_, nullptr)(); }
    void Cancel() { std::exchange(cancel_, nullptr)(); }
    std::vector<std::string> shown;

private:
    std::function<void()> buy_;
    std::function<void()> cancel_;
};

// A store on a hand-driven clock and scheduler. Clock, scheduler, sheet, listener and ledger file
// outlive each store, so calling Start again acts as a restart of the game over what the last one
// left.
class BillingStandInTest : public ::testing::Test {
protected:
    // The members below are already initialized when this body runs, so Start can use them. The
    // calls of this first start are cleared so that tests see only their own.
    BillingStandInTest() {
        Start();
        listener->calls.clear();
    }

    // A start of the store (a restart: a new one over the same ledger file), its start run.
    void Start(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android) {
        store = std::make_shared<BillingStandIn>(BillingStandInOptions{.LedgerFile = ledgerFile,
                                                                       .Platform = platform,
                                                                       .Clock = clock,
                                                                       .Scheduler = scheduler,
                                                                       .Sheet = sheet,
                                                                       .AnswerDelay = 1s,
                                                                       .DeferralTime = 30s});
        // Set before Initialize, so prices are there when the start runs. An id without a price
        // gives nullopt, which makes a registered product unavailable to buy.
        store->SetPriceList([](const std::string& id) -> std::optional<CataloguePrice> {
            if (id == Pack) {
                // Prices count in millionths of the currency unit: 4.99 x 1,000,000 = 4,990,000.
                return CataloguePrice{.Title = "Bag of coins", .PriceMicros = 4'990'000, .PriceString = "$4.99"};
            }
            if (id == Week) {
                return CataloguePrice{.Title = "VIP week", .PriceMicros = 4'990'000, .PriceString = "$4.99"};
            }
            return std::nullopt;
        });
        store->SetInterruption([this] { ++interruptions; });
        StoreConfiguration configuration = store->CreateConfiguration();
        // Deferrals reach the game in two ways: through the configuration before the start on
        // Google Play, and through the extension after the start on Apple platforms. Both note the
        // same text, so tests can expect one string on either.
        if (configuration.GooglePlay) {
            configuration.GooglePlay->DeferredPurchase = [this](const StoreProduct& p) {
                listener->calls.push_back("deferred " + p.Id);
            };
        }
        configuration.Products = {{Pack, ProductType::Consumable},
                                  {"com.pellimorepob.10", ProductType::Consumable},
                                  {Week, ProductType::Subscription}};
        // Cleared before Initialize, so that the list afterwards holds exactly this start: any
        // redelivered purchases, then the ready or failed call.
        listener->calls.clear();
        store->Initialize(std::move(configuration), listener);
        // Initialize only posts its work; this runs it without moving time.
        scheduler->RunDue();
        if (Apple* apple = store->Apple()) {
            apple->RegisterPurchaseDeferredListener(
                [this](const StoreProduct& p) { listener->calls.push_back("deferred " + p.Id); });
        }
    }
    using Apple = IAppleExtensions;

    // A purchase answered as scripted, its answer delay run out.
    void Buy(const std::string& answers, const std::string& product = Pack) {
        store->AddAnswers(BillingAnswers::Parse(answers));
        store->InitiatePurchase(product);
        Advance(1s);
    }
    // The clock moves first, so work run by the scheduler already reads the new time. In the other
    // order a purchase answered after 1 s would be stamped one second early.
    void Advance(std::chrono::milliseconds delay) {
        clock->Advance(delay);
        scheduler->Advance(delay);
    }
    // Reads the file afresh on each call, so checks on it show what was really saved and not what
    // the store holds in memory.
    StoreLedger OnDisk() const { return StoreLedger::Load(ledgerFile); }
    // Every option given, the sheet none.
    BillingStandInOptions Plain(std::filesystem::path file) const {
        return BillingStandInOptions{.LedgerFile = std::move(file),
                                     .Platform = Engine::RuntimePlatform::Android,
                                     .Clock = clock,
                                     .Scheduler = scheduler,
                                     .Sheet = nullptr,
                                     .AnswerDelay = 1s,
                                     .DeferralTime = 30s};
    }

    // Order matters here: ledgerFile is built from folder, so folder must be declared first.
    // Members are destroyed in reverse, so the store's pointer is let go before those of the
    // listener and scheduler.
    Corvella::Testing::ScratchFolder folder;
    std::filesystem::path ledgerFile = folder / StoreLedger::FileName;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<ManualBillingScheduler> scheduler = std::make_shared<ManualBillingScheduler>();
    std::shared_ptr<FakeSheet> sheet = std::make_shared<FakeSheet>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<BillingStandIn> store;
    int interruptions = 0;
};

TEST_F(BillingStandInTest, ItStartsOnALaterTurnAndSellsWhatThePriceListPrices) {
    // A second store with its own ledger file, so the fixture's store, already started, is left as
    // it was.
    auto later = std::make_shared<BillingStandIn>(Plain(folder / "other.json"));
    later->Initialize(StoreConfiguration{.Products = {{Pack, ProductType::Consumable}}, .GooglePlay = std::nullopt},
                      listener);
    listener->calls.clear();
    EXPECT_FALSE(later->IsReady()) << "never inside the call";
    EXPECT_EQ(later->WithId(Pack), std::nullopt) << "nothing before it is ready";
    scheduler->RunDue();
    EXPECT_EQ(listener->calls, std::vector<std::string>{"ready"});

    const std::optional<StoreProduct> pack = store->WithId(Pack);
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->AvailableToPurchase);
    EXPECT_EQ(pack->LocalizedTitle + " " + pack->LocalizedPriceString, "Bag of coins $4.99");
    EXPECT_EQ(pack->LocalizedPriceMicros, 4'990'000);
    EXPECT_EQ(pack->IsoCurrencyCode, "USD");
    EXPECT_FALSE(store->WithId("com.pellimorepob.10")->AvailableToPurchase) << "registered, not priced";
    EXPECT_EQ(store->WithId("com.unknown"), std::nullopt);
    // The product without a price still counts among the three; the unknown id does not.
    EXPECT_EQ(store->Products().size(), 3u);
}

// Each row gives the platform, the script, the calls the listener must see, the last native error
// code and the charges on disk. Where nothing failed the code reads 33, for a deferral and an
// interruption too.
TEST_F(BillingStandInTest, EachScriptedAnswerEndsThePurchaseItsWayAfterTheAnswerDelay) {
    const struct {
        const char* name;
        Engine::RuntimePlatform platform;
        std::string answers;
        std::vector<std::string> calls;
        std::int32_t nativeCode;
        std::size_t charges;
    } cases[] = {
        {"bought", Engine::RuntimePlatform::Android, "buy", {"delivered com.pellimoremp.5 with a transaction"}, 33, 1},
        {"cancelled",
         Engine::RuntimePlatform::Android,
         "cancel",
         {"failed com.pellimoremp.5 UserCancelled BILLING_RESPONSE_RESULT_USER_CANCELED"},
         10,
         0},
        {"cancelled on the iPhone",
         Engine::RuntimePlatform::IPhonePlayer,
         "cancel",
         {"failed com.pellimoremp.5 UserCancelled SKErrorPaymentCancelled"},
         2,
         0},
        {"declined",
         Engine::RuntimePlatform::Android,
         "decline",
         {"failed com.pellimoremp.5 PaymentDeclined BILLING_RESPONSE_RESULT_ERROR"},
         15,
         0},
        {"declined on macOS",
         Engine::RuntimePlatform::OSXPlayer,
         "decline",
         {"failed com.pellimoremp.5 PaymentDeclined SKErrorPaymentInvalid"},
         3,
         0},
        {"declined with a code",
         Engine::RuntimePlatform::Android,
         "decline:29",
         {"failed com.pellimoremp.5 PaymentDeclined Amazon_ALREADY_PURCHASED"},
         29,
         0},
        {"gone away",
         Engine::RuntimePlatform::Android,
         "unavailable",
         {"failed com.pellimoremp.5 PurchasingUnavailable BILLING_RESPONSE_RESULT_SERVICE_UNAVAILABLE"},
         11,
         0},
        {"unknown",
         Engine::RuntimePlatform::Android,
         "unknown",
         {"failed com.pellimoremp.5 Unknown SKErrorUnknown"},
         0,
         0},
        {"deferred on Google Play", Engine::RuntimePlatform::Android, "defer", {"deferred com.pellimoremp.5"}, 33, 0},
        {"deferred on the iPhone",
         Engine::RuntimePlatform::IPhonePlayer,
         "defer",
         {"deferred com.pellimoremp.5"},
         33,
         0},
        {"interrupted", Engine::RuntimePlatform::Android, "interrupt", {}, 33, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A ledger of its own for each row, so charges are counted from zero and no open purchase
        // of an earlier row is delivered at this start.
        ledgerFile = folder / c.name / StoreLedger::FileName;
        Start(c.platform);
        listener->calls.clear();
        store->AddAnswers(BillingAnswers::Parse(c.answers));
        store->InitiatePurchase(Pack);
        // 999 ms is still too early and one more completes the 1 s delay, so the two steps pin the
        // answer to its exact moment.
        Advance(999ms);
        EXPECT_TRUE(listener->calls.empty()) << "answered after the answer delay";
        Advance(1ms);
        EXPECT_EQ(listener->calls, c.calls);
        EXPECT_EQ(store->LastStoreSpecificPurchaseErrorCode(), c.nativeCode);
        EXPECT_EQ(OnDisk().Charges(), c.charges);
        EXPECT_EQ(interruptions, c.answers == "interrupt" ? 1 : 0);
        // The counter belongs to the fixture and is not reset by Start, so it is cleared for the
        // next row.
        interruptions = 0;
    }
}

TEST_F(BillingStandInTest, AChargeIsOnTheDiskBeforeTheGameHearsOfItAndCompleteFinishesIt) {
    std::vector<std::string> seen;
    // Runs inside ProcessPurchase, before Complete is returned, so the entry must already be on
    // disk and still be open.
    listener->onDelivery = [&](const StoreProduct& product) {
        const StoreLedger ledger = OnDisk();
        // A failed ASSERT leaves only this lambda, not the test. The seen list then stays empty
        // and the check after Buy fails too.
        ASSERT_EQ(ledger.Transactions.size(), 1u);
        seen.push_back(std::string(ledger.Transactions[0].State == LedgerState::Open ? "open" : "not open") + " " +
                       (ledger.Transactions[0].Id == product.TransactionId ? "its id" : "another id"));
    };
    Buy("buy");
    EXPECT_EQ(seen, std::vector<std::string>{"open its id"});
    ASSERT_EQ(OnDisk().Transactions.size(), 1u);
    EXPECT_EQ(OnDisk().Transactions[0].State, LedgerState::Finished);
    EXPECT_NE(listener->delivered[0].Receipt.find(listener->delivered[0].TransactionId), std::string::npos)
        << "the receipt names its transaction";
}

TEST_F(BillingStandInTest, AnOpenTransactionComesAgainAtEachStartBeforeReadyUntilConfirmed) {
    // Pending leaves the transaction open in the ledger, so each restart below delivers it once
    // more.
    listener->answer = ProcessingResult::Pending;
    Buy("buy");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        Start();
        EXPECT_EQ(listener->calls,
                  (std::vector<std::string>{"delivered com.pellimoremp.5 with a transaction", "ready"}));
    }
    // A copy, since the delivered list belongs to the listener. Confirming it twice must do no
    // more than confirming it once.
    const StoreProduct held = listener->delivered.back();
    store->ConfirmPendingPurchase(held);
    store->ConfirmPendingPurchase(held);
    Start();
    EXPECT_EQ(listener->calls, std::vector<std::string>{"ready"});
    // Three deliveries were made of one purchase, yet there is a single charge: delivering again
    // does not charge again.
    EXPECT_EQ(OnDisk().Charges(), 1u);
}

TEST_F(BillingStandInTest, APurchaseTheInterruptionCutOffIsDeliveredAtTheNextStart) {
    Buy("interrupt");
    EXPECT_EQ(listener->calls, std::vector<std::string>{});
    // The interrupted charge was left open on disk, so this start finds it. The listener answers
    // Complete by default, which finishes it.
    Start();
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"delivered com.pellimoremp.5 with a transaction", "ready"}));
    EXPECT_EQ(OnDisk().Transactions[0].State, LedgerState::Finished);
}

TEST_F(BillingStandInTest, ADeferredPaymentClearsAfterTheDeferralTimeOrAtTheNextStart) {
    Buy("defer");
    EXPECT_EQ(OnDisk().Charges(), 0u) << "nothing charged while deferred";
    listener->calls.clear();
    // Buy has used up the answer delay, so 29 s + 1 s is exactly the deferral time of 30 s.
    Advance(29s);
    EXPECT_TRUE(listener->calls.empty());
    Advance(1s);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"delivered com.pellimoremp.5 with a transaction"});
    EXPECT_EQ(OnDisk().Charges(), 1u);

    Buy("defer");
    // No time passes before this restart: the start itself clears the payment, though its 30 s are
    // not over.
    Start();
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"delivered com.pellimoremp.5 with a transaction", "ready"}))
        << "cleared at the next start";
    EXPECT_EQ(OnDisk().Charges(), 2u);
    // Both starts share one scheduler, so the timer of the replaced store can still come due here.
    // The count stays at the two calls of the restart.
    Advance(30s);
    EXPECT_EQ(listener->calls.size(), 2u) << "its timer of the earlier start delivers nothing again";
}

TEST_F(BillingStandInTest, ThePlayerAnswersOnTheSheetWhenNoScriptedAnswerIsLeft) {
    // No answers were added, so the purchase goes to the sheet, which opens within the call
    // itself.
    store->InitiatePurchase(Pack);
    EXPECT_EQ(sheet->shown, std::vector<std::string>{"Bag of coins $4.99"});
    sheet->Buy();
    EXPECT_EQ(sheet->shown, (std::vector<std::string>{"Bag of coins $4.99", "processing"}));
    // The answer delay counts from the press of Buy: nothing at 999 ms, the delivery at 1 s.
    Advance(999ms);
    EXPECT_TRUE(listener->calls.empty());
    Advance(1ms);
    EXPECT_EQ(sheet->shown.back(), "closed");
    EXPECT_EQ(listener->calls, std::vector<std::string>{"delivered com.pellimoremp.5 with a transaction"});

    listener->calls.clear();
    store->InitiatePurchase(Pack);
    sheet->Cancel();
    // No time is moved, so a cancel on the sheet comes without the answer delay.
    scheduler->RunDue();
    EXPECT_EQ(listener->calls,
              std::vector<std::string>{"failed com.pellimoremp.5 UserCancelled BILLING_RESPONSE_RESULT_USER_CANCELED"});
}

TEST_F(BillingStandInTest, WhatTheStoreCannotSellFailsAndASecondPurchaseWaitsForTheFirst) {
    const struct {
        const char* product;
        std::string failure;
    } cases[] = {
        {"com.pellimorepob.10",
         "failed com.pellimorepob.10 ProductUnavailable BILLING_RESPONSE_RESULT_ITEM_UNAVAILABLE"},
        {"com.unknown", "failed com.unknown ProductUnavailable BILLING_RESPONSE_RESULT_ITEM_UNAVAILABLE"},
    };
    // A product without a price and an id never registered fail alike. RunDue is enough, so
    // neither waits for the answer delay.
    for (const auto& c : cases) {
        listener->calls.clear();
        store->InitiatePurchase(c.product);
        EXPECT_TRUE(listener->calls.empty()) << "never inside the call";
        scheduler->RunDue();
        EXPECT_EQ(listener->calls, std::vector<std::string>{c.failure});
    }
    listener->calls.clear();
    // One answer for two purchases: the first takes it, and the second is refused because the
    // first is still under way. The refusal is heard before the delivery.
    store->AddAnswers(BillingAnswers::Parse("buy"));
    store->InitiatePurchase(Pack);
    store->InitiatePurchase(Pack);
    Advance(1s);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"failed com.pellimoremp.5 ExistingPurchasePending Unknown",
                                                         "delivered com.pellimoremp.5 with a transaction"}));
}

TEST_F(BillingStandInTest, AStartWithUnavailableFirstOrWithoutProductsFails) {
    store = std::make_shared<BillingStandIn>(Plain(ledgerFile));
    // The start looks at the first answer and takes it when it is "unavailable". Two were queued,
    // so "buy" is left for a purchase.
    store->AddAnswers(BillingAnswers::Parse("unavailable,buy"));
    listener->calls.clear();
    store->Initialize(StoreConfiguration{.Products = {{Pack, ProductType::Consumable}}, .GooglePlay = std::nullopt},
                      listener);
    scheduler->RunDue();
    EXPECT_EQ(listener->calls,
              std::vector<std::string>{"start failed PurchasingUnavailable The store is unavailable."});
    EXPECT_EQ(store->AnswersLeft(), 1u) << "the start took its answer";

    auto empty = std::make_shared<BillingStandIn>(Plain(folder / "empty.json"));
    listener->calls.clear();
    empty->Initialize(StoreConfiguration{}, listener);
    scheduler->RunDue();
    EXPECT_EQ(listener->calls, std::vector<std::string>{"start failed NoProductsAvailable No product is registered."});
    BillingStandInOptions noClock = Plain(folder / "x.json");
    // A missing clock is refused by the constructor, before any Initialize.
    noClock.Clock = nullptr;
    EXPECT_THROW(BillingStandIn{noClock}, ArgumentNullException);
}

TEST_F(BillingStandInTest, ASubscriptionRunsItsPeriodAndTheApplePlatformsRestoreIt) {
    Buy("buy", Week);
    const std::optional<StoreProduct> week = store->WithId(Week);
    ASSERT_TRUE(week);
    EXPECT_FALSE(week->Receipt.empty()) << "its last transaction's receipt";
    const std::optional<SubscriptionInfo> running = store->GetSubscriptionInfo(*week);
    ASSERT_TRUE(running);
    EXPECT_TRUE(running->IsSubscribed);
    // Seven days are 604,800 s, counted from the moment of the answer. Buy ends at that moment, so
    // the clock's present time is the start of the period.
    EXPECT_EQ(running->ExpireUnixSeconds, clock->UnixSecondsNow() + 7 * 24 * 3600);
    EXPECT_EQ(store->Apple(), nullptr) << "no restoring on Google Play";

    // The same ledger file under another platform: the subscription bought on Android is read back
    // from it and can be restored here.
    Start(Engine::RuntimePlatform::IPhonePlayer);
    ASSERT_NE(store->Apple(), nullptr);
    EXPECT_EQ(store->GooglePlay(), nullptr);
    listener->calls.clear();
    std::vector<std::string> answers;
    store->Apple()->RestoreTransactions([&](bool success, const std::string& message) {
        answers.push_back((success ? "restored " : "failed ") + message);
    });
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    Advance(1s);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"delivered com.pellimorevipsub.w5 with a transaction"});
    // The text ends after "restored " because success comes with an empty message.
    EXPECT_EQ(answers, std::vector<std::string>{"restored "});

    // One second has passed since the purchase, so seven more days put the clock just beyond the
    // end of the period.
    Advance(7 * 24h);
    EXPECT_FALSE(store->GetSubscriptionInfo(*store->WithId(Week))->IsSubscribed) << "its period has run out";
    listener->calls.clear();
    // A null callback is accepted; the listener alone shows that nothing was delivered.
    store->Apple()->RestoreTransactions(nullptr);
    Advance(1s);
    EXPECT_TRUE(listener->calls.empty()) << "nothing running to restore";
}

} // namespace
} // namespace Corvella::Billing
