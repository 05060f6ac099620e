// The purchase manager over the billing stand-in and two payment pages: the checks of a purchase, each answer
// of the store, the consumption of a delivered purchase, and the events it raises and sends.

#include "store/engine/PurchaseTestSupport.h"

#include "store/engine/PaymentPagePrices.h"
#include "store/engine/PurchaseException.h"
#include "store/engine/ScriptedPurchaseProvider.h"

#include "player/skus/SkuId.h"
#include "support/ScratchFolder.h"

#include "framework/core/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvella::Store::Testing {
namespace {

using ::testing::HasSubstr;

// "succeeded <transaction>", "cancelled", "faulted <type>: <message>" or "running".
std::string Outcome(const Task<Tillora::PurchaseResult>& task) {
    // The order of the checks matters: a task still running must be ruled out first, since only a
    // completed one can be asked how it ended. Success returns the bare word, so the tests compare
    // with "succeeded" and look for the transaction elsewhere.
    if (!task.IsCompleted()) {
        return "running";
    }
    if (task.IsCompletedSuccessfully()) {
        return "succeeded";
    }
    if (task.IsCanceled()) {
        return "cancelled";
    }
    try {
        // A faulted task hands out its exception by raising it again from Result(), so the value
        // is dropped and the catch builds the text. An error outside the Exception family has no
        // TypeName() to show and ends as plain "faulted".
        static_cast<void>(task.Result());
    } catch (const Exception& error) {
        return std::string("faulted ") + error.TypeName() + ": " + error.Message();
    } catch (...) {
    }
    return "faulted";
}

// How the callers raise: "<type>: <message>", or "nothing".
template <typename Action> std::string Refusal(Action action) {
    // This sees what is raised before the call returns. An error that ends up inside a returned
    // task does not count as a refusal and gives "nothing", which is how the tests tell a check
    // that raises at once from a purchase that faults.
    try {
        action();
    } catch (const Exception& error) {
        return std::string(error.TypeName()) + ": " + error.Message();
    }
    return "nothing";
}

// Fixture with one game already started. Manager() reads world.manager anew on each call, so a
// test that starts the game again in its body goes on with the manager the world holds then. Tests
// that need a separate game for each table row use OwnGame instead.
class PurchaseManagerTest : public ::testing::Test {
protected:
    PurchaseManagerTest() {
        // The start comes before the subscriptions because they are made on world.manager, which
        // must be there by then.
        game.Start();
        completed = world.manager->PurchaseCompleted().Subscribe([this](const Tillora::PurchaseCompletedEventArgs& e) {
            events.push_back(std::string(e.Succeeded() ? "succeeded" : "failed") + (e.Cancelled ? " cancelled" : "") +
                             (e.IsRestored() ? " restored" : "") + " " + e.ProductId().value_or("<none>") +
                             (e.PpOption() ? " option " + std::to_string(e.PpOption()->Id()) : ""));
        });
        initiated = world.manager->PurchaseInitiated().Subscribe(
            [this](const Tillora::PurchaseInitiatedEventArgs&) { events.push_back("initiated"); });
        deferred = world.manager->PurchaseDeferred().Subscribe(
            [this](const Tillora::PurchaseDeferredEventArgs&) { events.push_back("deferred"); });
    }

    EnginePurchaseManager& Manager() { return *world.manager; }

    // The order of the members counts. `game` is built from `world` and a path in `folder`, so
    // both stand above it. The subscriptions come last and are therefore destroyed first, while
    // the `events` list their handlers write to and the world still exist.
    Corvella::Testing::ScratchFolder folder;
    PurchaseWorld world;
    StandInGame game{world, folder / Billing::StoreLedger::FileName};
    std::vector<std::string> events;
    EventSubscription completed, initiated, deferred;
};

// A game of its own for each case of a table.
struct OwnGame {
    // Same member order as in the fixture, for the same reason: the folder and the world exist
    // before the game built over them. Each object starts with its own ledger, so the charges and
    // subscriptions of one table row cannot change the next.
    OwnGame() { game.Start(); }
    Corvella::Testing::ScratchFolder folder;
    PurchaseWorld world;
    StandInGame game{world, folder / Billing::StoreLedger::FileName};
};

// Each row brings a started game into a state that one check refuses, then tries the purchase in
// both forms, the one returning a task and the one with a callback. Both must raise the same text
// on the spot and leave the events, the busy state and the charges as they were.
TEST(PurchaseChecks, TheChecksRaiseAtOnceInTheirOrderAndAskTheStoreNothing) {
    const struct {
        const char* name;
        // Runs after the start and may be null, when the option alone brings the refusal.
        std::function<void(OwnGame&)> arrange;
        // An option id, where 0 stands for passing a null option to the manager.
        std::int32_t option;
        std::string refusal;
    } cases[] = {
        {"no option", nullptr, 0, "ArgumentNullException: Value cannot be null. (Parameter 'paymentOption')"},
        {"not started", [](OwnGame& g) { g.world.manager = g.world.Make(g.game.store); }, CoinsOption,
         "InvalidOperationException: Store is not initialized."},
        {"busy",
         [](OwnGame& g) {
             // The answer is queued but time is not advanced, so this purchase is still waiting
             // for the store when the checked one is tried.
             g.game.store->AddAnswers(Billing::BillingAnswers::Parse("buy"));
             static_cast<void>(g.world.manager->PurchaseAsync(g.world.Option(CoinsOption), nullptr, {}));
         },
         CoinsOption, "InvalidOperationException: Store is busy."},
        {"a product the store does not know", nullptr, LostOption,
         "PurchaseException: Product com.pellimoremp.99 does not exist.: com.pellimoremp.99"},
        {"a product the store does not sell",
         [](OwnGame& g) { g.game.store->SetPriceList([](const std::string&) { return std::nullopt; }); }, CoinsOption,
         "PurchaseException: Product com.pellimoremp.5 is not available for purchase.: com.pellimoremp.5"},
        {"offline", [](OwnGame& g) { g.world.network->reachable = false; }, CoinsOption,
         "PurchaseException: Internet connection is unavailable.: com.pellimoremp.5"},
        {"w10 while w5 is active", [](OwnGame& g) { static_cast<void>(g.game.Buy(WeekOption, "buy")); }, WeekPlusOption,
         "PurchaseException: Product com.pellimorevipsub.w10 is not available for purchase. Active subscription "
         "found: com.pellimorevipsub.w5: com.pellimorevipsub.w10"},
        {"w5 again", [](OwnGame& g) { static_cast<void>(g.game.Buy(WeekOption, "buy")); }, WeekOption,
         "PurchaseException: Product com.pellimorevipsub.w5 is not available for purchase. Active subscription "
         "found: com.pellimorevipsub.w5: com.pellimorevipsub.w5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnGame g;
        ASSERT_TRUE(g.world.manager->IsInitialized());
        if (c.arrange) {
            c.arrange(g);
        }
        // Taken after `arrange`, because the "not started" row puts another manager into the
        // world; a reference taken earlier would not be to the manager under test.
        EnginePurchaseManager& manager = *g.world.manager;
        std::vector<std::string> raised;
        // Subscribed after `arrange` too, so the events of purchases made while arranging, such as
        // the first w5, do not land in `raised`.
        auto initiated = manager.PurchaseInitiated().Subscribe(
            [&](const Tillora::PurchaseInitiatedEventArgs&) { raised.push_back("initiated"); });
        auto completed = manager.PurchaseCompleted().Subscribe(
            [&](const Tillora::PurchaseCompletedEventArgs&) { raised.push_back("completed"); });
        // Counted after `arrange`: a subscription bought there is part of the starting number,
        // while the purchase of the "busy" row is still unanswered and not yet in it.
        const std::size_t charges = g.game.Charges();
        const bool busy = manager.IsBusy();
        const auto option = c.option == 0 ? nullptr : g.world.Option(c.option);
        EXPECT_EQ(Refusal([&] { static_cast<void>(manager.PurchaseAsync(option, g.game.funnel, {})); }), c.refusal);
        EXPECT_EQ(Refusal([&] { manager.Purchase(option, g.game.funnel, {}, nullptr); }), c.refusal)
            << "the callback form raises the same";
        // Looked at before time moves on. In the "busy" row the purchase in flight completes
        // during the Advance below and would then add "completed" to the list.
        EXPECT_TRUE(raised.empty()) << "nothing raised";
        EXPECT_EQ(manager.IsBusy(), busy);
        // Gives the store the time it needs to answer, so a purchase that had slipped past the
        // checks would show as a charge. With the "busy" row the number grows by 1, with the other
        // rows by 0.
        g.game.Advance(StandInGame::AnswerDelay);
        EXPECT_EQ(g.game.Charges(), charges + (busy ? 1 : 0)) << "only the purchase already in flight is charged";
    }
}

// One purchase of the same pack for each answer the store can give. The row holds everything that
// must follow: how the task ends, which products are listed as deferred, the coins gained and the
// events in their order.
TEST(PurchaseAnswers, EachAnswerOfTheStoreEndsThePurchaseItsWay) {
    const struct {
        const char* name;
        std::string answers;
        std::string outcome;
        // A deferred payment and the unknown reason both leave the product listed here, but only
        // the deferred one also raises the "deferred" event. In both rows the task faults and no
        // coins are given.
        std::vector<std::string> deferredIds;
        std::int64_t coins;
        std::vector<std::string> events;
    } cases[] = {
        {"bought", "buy", "succeeded", {}, CoinsOfThePack, {"initiated", "succeeded com.pellimoremp.5 option 10001"}},
        {"cancelled", "cancel", "cancelled", {}, 0, {"initiated", "failed cancelled com.pellimoremp.5 option 10001"}},
        {"declined with the store's code",
         "decline",
         "faulted PurchaseException: BILLING_RESPONSE_RESULT_ERROR: com.pellimoremp.5",
         {},
         0,
         {"initiated", "failed com.pellimoremp.5 option 10001"}},
        {"declined with a given code",
         "decline:4",
         "faulted PurchaseException: SKErrorPaymentNotAllowed: com.pellimoremp.5",
         {},
         0,
         {"initiated", "failed com.pellimoremp.5 option 10001"}},
        {"the store went away",
         "unavailable",
         "faulted PurchaseException: BILLING_RESPONSE_RESULT_SERVICE_UNAVAILABLE: com.pellimoremp.5",
         {},
         0,
         {"initiated", "failed com.pellimoremp.5 option 10001"}},
        {"deferred",
         "defer",
         "faulted PurchaseException: Unknown: com.pellimoremp.5",
         {CoinsProduct},
         0,
         {"initiated", "deferred", "failed com.pellimoremp.5 option 10001"}},
        {"a reason the store cannot tell, code 0",
         "unknown",
         "faulted PurchaseException: SKErrorUnknown: com.pellimoremp.5",
         {CoinsProduct},
         0,
         {"initiated", "failed com.pellimoremp.5 option 10001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnGame g;
        EnginePurchaseManager& manager = *g.world.manager;
        std::vector<std::string> events;
        auto initiated = manager.PurchaseInitiated().Subscribe(
            [&](const Tillora::PurchaseInitiatedEventArgs&) { events.push_back("initiated"); });
        auto deferred = manager.PurchaseDeferred().Subscribe(
            [&](const Tillora::PurchaseDeferredEventArgs&) { events.push_back("deferred"); });
        // The text is built from the event's own fields, so a cancel reads "failed cancelled
        // com.pellimoremp.5 option 10001": it did not succeed, and the cancelled flag sets it
        // apart from a decline, which reads "failed" without it.
        auto completed = manager.PurchaseCompleted().Subscribe([&](const Tillora::PurchaseCompletedEventArgs& e) {
            events.push_back(std::string(e.Succeeded() ? "succeeded" : "failed") + (e.Cancelled ? " cancelled" : "") +
                             " " + e.ProductId().value_or("<none>") +
                             (e.PpOption() ? " option " + std::to_string(e.PpOption()->Id()) : ""));
        });
        // Buy also lets the store's answer arrive, so the task has ended here and its outcome can
        // be read without advancing the time.
        const Task<Tillora::PurchaseResult> purchase = g.game.Buy(CoinsOption, c.answers);
        EXPECT_EQ(Outcome(purchase), c.outcome);
        // Holds for the deferred row too: a payment that may clear later does not block the next
        // purchase.
        EXPECT_FALSE(manager.IsBusy());
        EXPECT_EQ(manager.DeferredProductIds(), c.deferredIds);
        EXPECT_EQ(g.world.Coins(), c.coins);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(g.world.preferences->values.count(PurchaseRecords::PurchaseDataKey)) << "the pending record ends";
    }
}

// These two reasons fault the buyer's task but do not end the purchase: the manager stays busy and
// keeps its pending record, unlike the failures in the table above. A later delivery then ends it.
TEST_F(PurchaseManagerTest, WithReasonsOneAndSixThePurchaseStaysInFlightUntilTheStoreDeliversIt) {
    for (const auto reason : {Billing::PurchaseFailureReason::ExistingPurchasePending,
                              Billing::PurchaseFailureReason::DuplicateTransaction}) {
        SCOPED_TRACE(Billing::ToString(reason));
        auto store = std::make_shared<ScriptedPurchaseProvider>();
        // A store made anew numbers its transactions anew.
        world.players.player->Payments().Clear();
        world.Start(store);
        std::vector<std::string> ends;
        auto ended = Manager().PurchaseCompleted().Subscribe([&](const Tillora::PurchaseCompletedEventArgs& e) {
            ends.push_back(std::string(e.Succeeded() ? "succeeded" : "failed") + (e.IsRestored() ? " restored" : ""));
        });
        // The answer must be set before the purchase is asked for. This provider gives it during
        // the call, so the task is already faulted when it returns and no time is advanced.
        store->AnswerNext({.Kind = ScriptedPurchaseProvider::Answer::Fail, .Reason = reason, .NativeCode = 15});
        const Task<Tillora::PurchaseResult> purchase =
            Manager().PurchaseAsync(world.Option(CoinsOption), game.funnel, {});
        EXPECT_EQ(Outcome(purchase), "faulted PurchaseException: BILLING_RESPONSE_RESULT_ERROR: com.pellimoremp.5");
        // The task has ended but the purchase has not: the record stays in the preferences and a
        // second purchase is refused as busy until the delivery below.
        EXPECT_TRUE(Manager().IsBusy());
        EXPECT_TRUE(world.preferences->values.count(PurchaseRecords::PurchaseDataKey));
        EXPECT_EQ(Refusal([&] { static_cast<void>(Manager().PurchaseAsync(world.Option(CoinsOption), nullptr, {})); }),
                  "InvalidOperationException: Store is busy.");
        // The store delivers it later after all: the purchase in flight completes with it.
        const std::int64_t before = world.Coins();
        store->Deliver(CoinsProduct);
        EXPECT_FALSE(Manager().IsBusy());
        // The gain is compared, not the total, because the same player goes through both rounds
        // and already holds the first round's pack in the second.
        EXPECT_EQ(world.Coins() - before, CoinsOfThePack);
        EXPECT_EQ(ends, (std::vector<std::string>{"failed", "succeeded"})) << "its end is raised again, not restored";
        // The delivered transaction must be closed at the store as well; one left open could be
        // delivered again.
        EXPECT_TRUE(store->Open().empty());
    }
}

class Consumer final : public Tillora::IPurchaseConsumer {
public:
    explicit Consumer(bool answer) : answer_(answer) {}
    bool Consume(const Tillora::PurchaseResult& result) override {
        received.push_back(result.ToString());
        return answer_;
    }
    std::vector<std::string> received;

private:
    bool answer_;
};

// The framework's consumer interface returns nothing, so unlike the one above it has no answer
// with which to turn a purchase down. It notes the option id and the product, for example
// "10001/com.pellimoremp.5".
class FrameworkConsumer final : public IPurchaseConsumer {
public:
    void Consume(const Store::PurchaseResult& result) override {
        received.push_back(std::to_string(result.PpOption()) + "/" + result.ProductId());
    }
    std::vector<std::string> received;
};

// Four ways for a bought option to reach the player. With a consumer on the page the inventory
// gets nothing from the manager; without one the option's bundle is awarded, and an empty bundle
// awards nothing and sends no purchase_consumed.
TEST_F(PurchaseManagerTest, ADeliveredPurchaseGoesToItsPagesConsumerElseItsBundleToTheInventory) {
    const struct {
        const char* name;
        // At most one of the two consumers is set in a row; null means that kind is not registered
        // for the page. The table owns them, so they live until their `received` lists are read.
        std::shared_ptr<Consumer> game;
        std::shared_ptr<FrameworkConsumer> framework;
        std::int32_t option;
        std::int64_t coins;
        bool consumedEvent;
    } cases[] = {
        {"the game's consumer delivers", std::make_shared<Consumer>(true), nullptr, CoinsOption, 0, true},
        {"a framework consumer", nullptr, std::make_shared<FrameworkConsumer>(), CoinsOption, 0, true},
        {"no consumer: the option's bundle", nullptr, nullptr, CoinsOption, CoinsOfThePack, true},
        {"no consumer and an empty bundle", nullptr, nullptr, EmptyOption, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets an empty ledger. The path has to be set before the start, and the
        // consumers after it, since they are registered on the manager of that start. The rows
        // without a consumer rely on the earlier registrations being gone.
        Corvella::Testing::ScratchFolder ledger;
        game.ledgerFile = ledger / Billing::StoreLedger::FileName;
        game.Start();
        if (c.game) {
            Manager().SetConsumer(Tillora::PaymentPageTypes::Store, c.game);
        }
        if (c.framework) {
            // The framework's registration takes the page as a number, so the enum is cast to
            // reach that overload and its separate map.
            Manager().SetConsumer(static_cast<std::int32_t>(Tillora::PaymentPageTypes::Store), c.framework);
        }
        std::vector<std::string> awards;
        auto awarded = world.players.player->Inventory().ItemAwarded().Subscribe(
            [&](Tillora::PlayerInventory&, const Tillora::SkuItemAwardedEventArgs& e) {
                awards.push_back(e.BonusType() + "/" + e.Sender());
            });
        // Drops what the start and the earlier rows have sent, so that the count of
        // purchase_consumed below is this purchase's alone.
        world.analytics->Clear();
        const std::int64_t before = world.Coins();
        const Task<Tillora::PurchaseResult> purchase = game.Buy(c.option, "buy");
        ASSERT_EQ(Outcome(purchase), "succeeded");
        EXPECT_EQ(world.Coins() - before, c.coins);
        // An award is expected just where the manager itself hands out a bundle. Its bonus type
        // and sender must be "Payment" and "EnginePurchaseManager".
        EXPECT_EQ(awards,
                  c.coins > 0 ? std::vector<std::string>{"Payment/EnginePurchaseManager"} : std::vector<std::string>{});
        const auto names = world.EventNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "purchase_consumed"), c.consumedEvent ? 1 : 0);
        if (c.game) {
            EXPECT_EQ(c.game->received, std::vector<std::string>{"com.pellimoremp.5 ($4.99)"});
        }
        if (c.framework) {
            EXPECT_EQ(c.framework->received, std::vector<std::string>{"10001/com.pellimoremp.5"});
        }
        EXPECT_EQ(world.PaymentIds().size(), 1u) << "the payment is recorded whoever consumes it";
        // The player outlives the row. Without this the next one would find two payments where it
        // expects one, and its new ledger may use the same transaction numbers again.
        world.players.player->Payments().Clear();
    }
}

// A page's consumer that grants nothing: it answers false, or it fails.
class RefusingConsumer final : public Tillora::IPurchaseConsumer {
public:
    explicit RefusingConsumer(bool fails) : fails_(fails) {}
    bool Consume(const Tillora::PurchaseResult&) override {
        // Counted before the throw, so both kinds of refusal show that the consumer was asked.
        ++received;
        if (fails_) {
            throw InvalidOperationException("The gift is gone");
        }
        return false;
    }
    int received = 0;

private:
    bool fails_;
};

// Three starts over one ledger: the first consumer refuses, the second start's consumer grants,
// the third start has nothing left to grant. Throughout, a payment may be recorded and the
// transaction closed only after a grant, and the store charges once.
TEST_F(PurchaseManagerTest, APurchaseItsConsumerDoesNotGrantStaysOpenUnpaidAndIsGrantedOnceWhenItsConsumerCan) {
    const struct {
        const char* name;
        bool fails;
    } cases[] = {{"the consumer answers false", false}, {"the consumer fails", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Corvella::Testing::ScratchFolder ledger;
        game.ledgerFile = ledger / Billing::StoreLedger::FileName;
        // The first start does not wait for consumers; the purchase is made after the refusing one
        // is registered, so it still goes to it.
        world.waitForConsumers = false;
        game.Start();
        // The row before has left a payment with the player, which would break the check below
        // that none is recorded.
        world.players.player->Payments().Clear();
        const auto refusing = std::make_shared<RefusingConsumer>(c.fails);
        Manager().SetConsumer(Tillora::PaymentPageTypes::Store, refusing);
        world.analytics->Clear();
        const Task<Tillora::PurchaseResult> purchase = game.Buy(CoinsOption, "buy");
        EXPECT_THAT(Outcome(purchase), HasSubstr("faulted PurchaseException")) << "the buyer hears nothing was granted";
        EXPECT_EQ(refusing->received, 1);
        EXPECT_TRUE(world.PaymentIds().empty()) << "no payment is recorded for a grant that did not happen";
        EXPECT_EQ(game.OpenTransactions(), 1u) << "the store keeps the transaction open";
        EXPECT_FALSE(Manager().IsBusy());
        const auto names = world.EventNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "purchase_consumed"), 0);

        // The next start: the store delivers it again to a consumer that grants it, with its option.
        world.waitForConsumers = true;
        // The ledger file is the same as before, so the transaction the refusal left open is found
        // again.
        game.Start();
        const auto granting = std::make_shared<Consumer>(true);
        Manager().SetConsumer(Tillora::PaymentPageTypes::Store, granting);
        Manager().ConsumersReady();
        EXPECT_EQ(granting->received, std::vector<std::string>{"com.pellimoremp.5 ($4.99)"});
        EXPECT_EQ(world.PaymentIds().size(), 1u);
        EXPECT_EQ(game.OpenTransactions(), 0u) << "confirmed once granted";
        // Still 1 after two deliveries: handing the purchase out again is not a new charge.
        EXPECT_EQ(game.Charges(), 1u);

        // And a start after that grants nothing again.
        game.Start();
        // The same consumer object is used again, so its list of one entry would grow to two if
        // the closed transaction were delivered once more.
        Manager().SetConsumer(Tillora::PaymentPageTypes::Store, granting);
        Manager().ConsumersReady();
        EXPECT_EQ(granting->received.size(), 1u);
        EXPECT_EQ(world.PaymentIds().size(), 1u);
        world.waitForConsumers = false;
    }
}

TEST_F(PurchaseManagerTest, AConsumerRegisteredTwiceIsRefusedUntilTheFirstIsRemoved) {
    auto first = std::make_shared<Consumer>(true);
    auto second = std::make_shared<Consumer>(true);
    Manager().SetConsumer(Tillora::PaymentPageTypes::VIPSubscription, first);
    EXPECT_THROW(Manager().SetConsumer(Tillora::PaymentPageTypes::VIPSubscription, second), InvalidOperationException);
    // An empty pointer takes the registration away and frees the page for the next consumer.
    Manager().SetConsumer(Tillora::PaymentPageTypes::VIPSubscription, std::weak_ptr<Tillora::IPurchaseConsumer>());
    EXPECT_NO_THROW(Manager().SetConsumer(Tillora::PaymentPageTypes::VIPSubscription, second));

    auto framework = std::make_shared<FrameworkConsumer>();
    Manager().SetConsumer(13, framework);
    EXPECT_THROW(Manager().SetConsumer(13, std::make_shared<FrameworkConsumer>()), InvalidOperationException);
    // The same object already serves page 13. The refusal goes by page, not by consumer, so one
    // consumer can take several pages.
    EXPECT_NO_THROW(Manager().SetConsumer(14, framework)) << "the two maps are apart";
}

TEST_F(PurchaseManagerTest, TheCallbackHearsItsOwnPurchaseOnceEvenWhenAnotherPaymentClearsMeanwhile) {
    // A deferred payment of the empty box waits; it clears while the pack is being bought.
    static_cast<void>(game.Buy(EmptyOption, "defer"));
    std::vector<std::string> heard;
    // This answer is for the pack; the box bought above already has its "defer".
    game.store->AddAnswers(Billing::BillingAnswers::Parse("buy"));
    Manager().Purchase(world.Option(CoinsOption), game.funnel, std::string("payload"),
                       [&](const Tillora::PurchaseCompletedEventArgs& e) {
                           heard.push_back(e.ProductId().value_or("") + (e.Succeeded() ? " succeeded" : " failed"));
                       });
    // Long enough for both the pack's answer and the deferred payment of the box to arrive. The
    // two payments checked below show that both did, so the single entry in `heard` means the
    // box's completion was not passed to this callback.
    game.Advance(std::chrono::seconds{30});
    EXPECT_EQ(heard, std::vector<std::string>{"com.pellimoremp.5 succeeded"});
    // The box has an empty bundle, so the coins are the pack's alone.
    EXPECT_EQ(world.Coins(), CoinsOfThePack);
    EXPECT_EQ(world.PaymentIds().size(), 2u) << "both payments are recorded";
}

TEST_F(PurchaseManagerTest, TheFrameworkPurchaseFindsTheOptionByItsIdAndFaultsInsteadOfRaising) {
    game.store->AddAnswers(Billing::BillingAnswers::Parse("buy"));
    Task<Store::PurchaseResult> bought = Manager().PurchaseAsync(CoinsOption, game.funnel, std::string("gift"), {});
    game.Advance(StandInGame::AnswerDelay);
    ASSERT_TRUE(bought.IsCompletedSuccessfully());
    EXPECT_EQ(bought.Result().PpOption(), CoinsOption);
    EXPECT_EQ(bought.Result().Payload(), "gift");
    EXPECT_FALSE(bought.Result().TransactionId().empty());

    // No option has the id 77. The other form raises ArgumentNullException at the call for a
    // missing option; this one returns a task that is already faulted, and the error comes out
    // when its result is read.
    Task<Store::PurchaseResult> missing = Manager().PurchaseAsync(77, nullptr, std::nullopt, {});
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), ArgumentNullException);
    // Switched off after the first purchase has finished, so that only the last one meets the
    // missing connection.
    world.network->reachable = false;
    Task<Store::PurchaseResult> offline = Manager().PurchaseAsync(CoinsOption, nullptr, std::nullopt, {});
    ASSERT_TRUE(offline.IsFaulted());
    EXPECT_THROW(offline.Result(), Tillora::PurchaseException);
}

TEST_F(PurchaseManagerTest, TheEventsCarryTheirParametersInOrder) {
    // Both values are set before the purchase because its events carry them. They differ in how
    // long they last: the gift flag is cleared once sent, while the store source is still in the
    // cancelled purchase's event further down.
    Manager().SetStoreSource("lobby_button");
    Manager().SetIsWithTeamGift(true);
    static_cast<void>(game.Buy(CoinsOption, "buy"));
    const std::string payment = "payment_page_ID=100, payment_page_TYPE=Store, payment_option_ID=10001, "
                                "payment_code=coins_m, option_ID=1, price_usd=4.99";
    // Each HasSubstr holds several parameters in a row, so their order is checked along with their
    // values. What stands between the two pieces is left open.
    EXPECT_THAT(world.EventText("purchase_successful"),
                AllOf(HasSubstr("purchase_successful(game_funnel_id=game, " + payment),
                      HasSubstr("purchase_funnel_id=f-1, payment_page_SOURCE=lobby_button, value=4.99, "
                                "is_with_team_gift=True)")));
    EXPECT_THAT(world.EventText("purchase_consumed"),
                AllOf(HasSubstr("purchase_consumed(" + payment),
                      HasSubstr("purchase_funnel_id=f-1, type=coins, payment_page_SOURCE=lobby_button, "
                                "extra_params=coins_before:1400;hammers_before:0;)")));
    EXPECT_FALSE(Manager().IsWithTeamGift()) << "cleared once sent";

    // Clears the successful purchase's events, so the list at the end can show that a decline
    // sends purchase_cancelled and nothing else.
    world.analytics->Clear();
    static_cast<void>(game.Buy(CoinsOption, "decline:5"));
    EXPECT_THAT(world.EventText("purchase_cancelled"),
                AllOf(HasSubstr("purchase_cancelled(game_funnel_id=game, " + payment),
                      HasSubstr("purchase_funnel_id=f-1, payment_page_SOURCE=lobby_button, "
                                "fail_reason=PaymentDeclined, native_error=SKErrorStoreProductNotAvailable)")));
    EXPECT_EQ(world.EventNames(), std::vector<std::string>{"purchase_cancelled"});
}

TEST_F(PurchaseManagerTest, TheLogLinesNameEachStep) {
    // The log already holds the lines of the start made by the fixture, which is why the list
    // begins with the initialization. Each line is looked up by itself, so their order is not
    // checked.
    static_cast<void>(game.Buy(CoinsOption, "buy"));
    for (const char* line :
         {"Initialize", "OnInitialized", "Initialize completed", "Purchase PaymentPageOption(id=10001",
          "InitiatePurchase(productId=com.pellimoremp.5)", "ProcessPurchase(product=com.pellimoremp.5)",
          "Purchase completed: Ppo=PaymentPageOption"}) {
        EXPECT_TRUE(world.Logged(line)) << line;
    }
    static_cast<void>(game.Buy(CoinsOption, "cancel"));
    EXPECT_TRUE(world.Logged("OnPurchaseFailed(product=com.pellimoremp.5, reason=UserCancelled, "
                             "message=BILLING_RESPONSE_RESULT_USER_CANCELED, "
                             "nativeError=BILLING_RESPONSE_RESULT_USER_CANCELED)"));
    // Goes through the entries themselves, because the category is not part of the text looked up
    // above.
    for (const auto& entry : world.players.logs->Entries()) {
        if (entry.Message.find("ProcessPurchase") != std::string::npos) {
            EXPECT_EQ(entry.Category, "Purchasing");
        }
    }
}

} // namespace
} // namespace Corvella::Store::Testing
