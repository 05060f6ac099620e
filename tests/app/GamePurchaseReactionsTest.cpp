// The root's purchase reactions fed by the purchase manager's events: the manager made as the service
// composition makes it, over a billing service that answers each purchase as the test says, and the root's
// reaction steps recorded in one journal.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/root/AMEventLines.h"
#include "app/root/AMTestSupport.h"

#include "app/GamePurchaseReactions.h"
#include "app/infrastructure/InfrastructurePublicApi.h"

#include "analytics/FakeSingularAnalytics.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"
#include "placements/PlacementCollection.h"
#include "player/skus/SkuTestCatalog.h"
#include "rewards/WelcomeBackGiftPopupInData.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/engine/PurchaseTestSupport.h"
#include "store/engine/ScriptedPurchaseProvider.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::App::Testing {
namespace {

using Store::Testing::CoinsOption;
using Store::Testing::CoinsProduct;

// The purchase manager as the composition makes it, over a store the test answers.
std::shared_ptr<Store::EnginePurchaseManager> MakePurchasing(Store::Testing::PurchaseWorld& world,
                                                             std::shared_ptr<Billing::IStoreService> store) {
    // The world's own preferences, clock and save writer go into the manager, so a test that
    // changes them through the world acts on the manager it built. No network service is given,
    // and log output goes to a null logger. The store pointer is moved in because the parameter is
    // already the function's own copy; the fixtures keep theirs to answer through.
    return Tillora::InfrastructurePublicApi::CreatePurchasingApi(
        world.players.player, world.segments, world.pages, world.players.appInfo, world.analytics,
        Logging::NullLogger::Instance(),
        Store::EnginePurchaseManagerServices{.Store = std::move(store),
                                             .Preferences = world.preferences,
                                             .Clock = world.clock,
                                             .Network = nullptr,
                                             .SaveWriter = world.saves});
}

// How the store ends a purchase of the pack.
enum class StoreAnswer { Delivered, Deferred, Declined, Cancelled, SignatureInvalid };

// Ends an open purchase of the coins product from the store's side. Only Delivered uses the
// transaction id; the other answers ignore it, so callers may pass any text there.
void Answer(Store::Testing::ManualStore& store, StoreAnswer answer, const std::string& transactionId) {
    switch (answer) {
    case StoreAnswer::Delivered:
        store.Deliver(CoinsProduct, transactionId);
        return;
    case StoreAnswer::Deferred:
        store.Defer(CoinsProduct);
        return;
    case StoreAnswer::Declined:
        store.Fail(CoinsProduct, Billing::PurchaseFailureReason::PaymentDeclined);
        return;
    case StoreAnswer::Cancelled:
        store.Fail(CoinsProduct, Billing::PurchaseFailureReason::UserCancelled);
        return;
    case StoreAnswer::SignatureInvalid:
        store.Fail(CoinsProduct, Billing::PurchaseFailureReason::SignatureInvalid);
        return;
    }
}

// The members are initialized in the order they are declared, before the constructor's body runs:
// purchasing needs world and provider, and the body needs all of them. Every recorded step adds
// one line to the same journal, so the order of its lines is the order in which the root ran its
// steps.
class GamePurchaseReactionsTest : public AMTest {
protected:
    GamePurchaseReactionsTest() {
        // Comes before connecting, because the next line dereferences root.
        CreateRoot();
        ConnectPurchaseReactions(*root, purchasing, Sources());
    }

    AMPurchaseSources Sources() {
        AMPurchaseSources sources;
        sources.EventManager = events;
        sources.StartLoadingCircle = [this] { journal.push_back("circle on"); };
        sources.StopLoadingCircle = [this] { journal.push_back("circle off"); };
        // The body text is left out of the journal; a popup reads as its header and button, such
        // as "Thank you! Ok".
        sources.ShowMessagePopup = [this](const std::string& header, const std::string&, const std::string& button) {
            journal.push_back(header + " " + button);
        };
        // The player counts as paying from the start, which is why the first test can expect no
        // event at all in the event manager.
        sources.IsPayingUser = [] { return true; };
        sources.AddPayment = [this](const AMPlayerPayment& payment) {
            journal.push_back("payment " + payment.ProductId + " " + payment.TransactionId + " " + payment.PriceUsd);
        };
        sources.SaveAndPushToFirebase = [this] { journal.push_back("save"); };
        // No list in this fixture's tests expects "reward", so a bought pack wrongly taken for a
        // restored one would show up as an extra line and a missing "sound".
        sources.QueueRestoredReward = [this](const AMPurchase&) { journal.push_back("reward"); };
        sources.PlayPurchaseSound = [this] { journal.push_back("sound"); };
        sources.InvalidateSegments = [this] { journal.push_back("segments"); };
        // The suffix is added only when the purchase carries its source event, so the expected
        // "Purchase with the event" also checks that the event is passed along to the placement.
        sources.InvokePurchasePlacement = [this](const AMPurchase& purchase) {
            journal.push_back(std::string("Purchase") + (purchase.Source.has_value() ? " with the event" : ""));
        };
        sources.SendPurchaseCompleted = [this](const AMPurchase&) { journal.push_back("message"); };
        return sources;
    }

    // The returned task stays open until the test calls Answer, which lets a test look at the
    // journal in between.
    Task<Tillora::PurchaseResult> Buy() { return purchasing->PurchaseAsync(world.Option(CoinsOption), nullptr, {}); }

    std::shared_ptr<EventLines> events = std::make_shared<EventLines>();
    Store::Testing::PurchaseWorld world;
    std::shared_ptr<Store::Testing::ManualStore> provider = std::make_shared<Store::Testing::ManualStore>();
    std::shared_ptr<Store::EnginePurchaseManager> purchasing = MakePurchasing(world, provider);
    std::vector<std::string> journal;
};

TEST_F(GamePurchaseReactionsTest, EachEndOfAPurchaseRunsTheRootsStepsForIt) {
    // Nothing here starts the manager explicitly; it has to be ready from its construction, or the
    // purchases below would test something else.
    ASSERT_TRUE(purchasing->IsInitialized());
    const std::vector<std::string> circleOnly{"circle on", "circle off"};
    const struct {
        const char* name;
        StoreAnswer answer;
        std::vector<std::string> expected;
    } cases[] = {
        {"delivered",
         StoreAnswer::Delivered,
         {"circle on", "circle off", "payment com.pellimoremp.5 t-3 4.99", "save", "sound", "segments",
          "Purchase with the event", "message"}},
        {"deferred", StoreAnswer::Deferred, {"circle on", "circle off", "Thank you! Ok", "circle off"}},
        {"declined", StoreAnswer::Declined, circleOnly},
        {"cancelled", StoreAnswer::Cancelled, circleOnly},
    };
    // All rows share one manager, so each row must end its purchase before the next one begins: a
    // second purchase during an open one throws, as the next test shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Task<Tillora::PurchaseResult> purchase = Buy();
        EXPECT_EQ(journal, std::vector<std::string>{"circle on"}) << "while the store decides";
        ASSERT_EQ(provider->purchases.size(), 1u);
        // Emptied so that the next row again finds exactly one request in the store.
        provider->purchases.clear();
        Answer(*provider, c.answer, "t-3");
        // Compares the whole list, so order and repeats count too: the deferred row needs its
        // second "circle off" after the popup.
        EXPECT_EQ(journal, c.expected);
    }
    EXPECT_TRUE(events->sent.empty()) << "a paying player's purchase sends no first-purchase event here";
}

TEST_F(GamePurchaseReactionsTest, ARefusedPurchaseShowsNoCircleAndTheDisposedRootHearsNothing) {
    Task<Tillora::PurchaseResult> first = Buy();
    // The refusal is thrown out of the call itself, not stored in a returned task. The journal
    // still holds one "circle on" afterwards, so a refused purchase must be turned away before the
    // root is told that one started.
    EXPECT_THROW(static_cast<void>(Buy()), InvalidOperationException);
    EXPECT_EQ(journal, std::vector<std::string>{"circle on"});
    // Disposed while the first purchase is still open. The delivery after it completes the
    // manager's task, but adds no "circle off" or payment to the journal, so disposing must cut
    // the reactions without stopping the manager.
    root->Dispose();
    Answer(*provider, StoreAnswer::Delivered, "t-3");
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(journal, std::vector<std::string>{"circle on"});
}

// The attribution of the purchases the manager completes, for a player who pays from their first payment on.
class GamePurchaseAttributionTest : public AMTest {
protected:
    GamePurchaseAttributionTest() {
        CreateRoot();
        AMPurchaseSources sources;
        sources.Attribution = attribution;
        // Follows the payment count, so the root must ask this before it adds the payment: asked
        // afterwards, the first purchase would already see payments at 1 and no first_purchase
        // would be sent.
        sources.IsPayingUser = [this] { return payments > 0; };
        sources.AddPayment = [this](const AMPlayerPayment&) { ++payments; };
        ConnectPurchaseReactions(*root, purchasing, std::move(sources));
    }

    // One purchase the store delivers: of the pack's option (4.99 USD), or a subscription the store delivers on
    // its own, without option.
    void Deliver(bool withOption) {
        // Raised before use, so the ids run t-1, t-2, t-3 across both kinds of delivery, and the
        // expected texts rely on that.
        const std::string transaction = "t-" + std::to_string(++transactions);
        if (withOption) {
            purchasing->Purchase(world.Option(CoinsOption), nullptr, {}, nullptr);
            Answer(*provider, StoreAnswer::Delivered, transaction);
        } else {
            // No purchase was requested, so the manager has no option to attach. The tests expect
            // such a delivery to be reported as restored and with the price 0.
            provider->Deliver(Store::Testing::WeekProduct, transaction);
        }
    }

    std::shared_ptr<Analytics::Testing::FakeSingularAnalytics> attribution =
        std::make_shared<Analytics::Testing::FakeSingularAnalytics>();
    Store::Testing::PurchaseWorld world;
    std::shared_ptr<Store::Testing::ManualStore> provider = std::make_shared<Store::Testing::ManualStore>();
    std::shared_ptr<Store::EnginePurchaseManager> purchasing = MakePurchasing(world, provider);
    int payments = 0;
    int transactions = 0;
};

TEST_F(GamePurchaseAttributionTest, APurchaseThatDidNotGoThroughSendsNothing) {
    for (const StoreAnswer answer :
         {StoreAnswer::Declined, StoreAnswer::Cancelled, StoreAnswer::SignatureInvalid, StoreAnswer::Deferred}) {
        // The trace shows the enumerator's number: 1 is Deferred, 2 Declined, 3 Cancelled and 4
        // SignatureInvalid.
        SCOPED_TRACE(static_cast<int>(answer));
        purchasing->Purchase(world.Option(CoinsOption), nullptr, {}, nullptr);
        Answer(*provider, answer, "t-0");
        // The recorded calls are not cleared between passes, so an unwanted call fails the pass
        // that made it and those after it.
        EXPECT_EQ(attribution->calls, std::vector<std::string>{});
    }
    EXPECT_EQ(payments, 0);
}

TEST_F(GamePurchaseAttributionTest, TheFirstPurchaseAlsoSendsItsPriceAndLaterOnesOnlyThePurchase) {
    Deliver(true);
    Deliver(false);
    Deliver(true);
    // The first delivery makes two calls, the later ones a single call each. The third has an
    // option and a price again but sends no first_purchase, since two payments are already
    // counted.
    EXPECT_EQ(attribution->calls,
              (std::vector<std::string>{"purchase_successful com.pellimoremp.5/t-1 transaction_id=t-1 new 4.99",
                                        "first_purchase first_purchace_price=4.99",
                                        "purchase_successful com.pellimorevipsub.w5/t-2 transaction_id=t-2 restored 0",
                                        "purchase_successful com.pellimoremp.5/t-3 transaction_id=t-3 new 4.99"}));
    // Checked before the element is read. Only first_purchase lands in events; the three
    // purchase_successful calls appear in calls alone.
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].Parameters,
              (std::vector<Analytics::AnalyticsParameter>{{"first_purchace_price", std::string("4.99")}}));
}

TEST_F(GamePurchaseAttributionTest, AFirstPurchaseWithoutAnOptionSendsNoPriceAndAnEmptyPriceText) {
    Deliver(false);
    EXPECT_EQ(attribution->calls,
              (std::vector<std::string>{"purchase_successful com.pellimorevipsub.w5/t-1 transaction_id=t-1 restored 0",
                                        "first_purchase first_purchace_price="}));
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].Parameters,
              (std::vector<Analytics::AnalyticsParameter>{{"first_purchace_price", std::string()}}))
        << "an empty text, not a missing parameter";
}

// A restored purchase's reward, end to end: the real purchase manager over the simulated store, the root's
// reactions and the reward popup's action they make, as the popup reads it.
std::string RestoredRewardShown(const Tillora::Presentation::SkuBundleRewardAction& action) {
    // The cast gives null both for missing data and for data of another type; either way the text
    // differs from the expected one and the test fails without a null access.
    const auto inData = std::dynamic_pointer_cast<const Tillora::WelcomeBackGiftPopupInData>(action.PopupInData());
    if (!inData) {
        return "no popup data";
    }
    // Joins the fields with bars, for example "1 items|Thank you for your purchase,
    // enjoy!||auto|0.000000", where the two bars side by side are an empty body.
    return std::to_string(inData->Bundle.Count()) + " items|" + inData->HeaderText + "|" + inData->BodyText + "|" +
           (inData->AutoCollect ? "auto" : "manual") + "|" + std::to_string(inData->DelayBeforeAutocollect);
}

// The members are public because the lambdas in the test's table reach them through a reference to
// this class, which protected access would not allow from the derived test class.
class GamePurchaseRestoredRewardTest : public AMTest {
public:
    GamePurchaseRestoredRewardTest() { CreateRoot(); }

    // A start of the game: a manager over the same store and preferences, with the root's reactions.
    void StartGame() {
        // Replaces the previous manager, while the store and the world with its preferences live
        // on, as they would across a restart. The row that restarts the game calls this twice and
        // still expects a single reward.
        manager = world.Make(store);
        AMPurchaseSources sources;
        sources.ShowMessagePopup = [this](const std::string& header, const std::string&, const std::string&) {
            journal.push_back(header);
        };
        sources.QueueRestoredReward = [this](const AMPurchase& purchase) {
            journal.push_back("reward queued");
            shown.push_back(RestoredRewardShown(*RestoredPurchaseReward(purchase)));
        };
        sources.PlayPurchaseSound = [this] { journal.push_back("sound"); };
        // Must come before InitializeAsync: a purchase left over from the last run is delivered
        // during the start, and its event would find no listener otherwise.
        ConnectPurchaseReactions(*root, manager, std::move(sources));
        // The task is not awaited. The restart row reads the journal right after this method
        // returns, so the start has to deliver within the call.
        Task<> started = manager->InitializeAsync();
    }
    void Buy() { manager->Purchase(Option(), Funnel::CreateDefault(), {}, nullptr); }
    std::shared_ptr<const Tillora::PaymentPageOption> Option() const { return world.Option(CoinsOption); }

    Store::Testing::PurchaseWorld world;
    std::shared_ptr<Store::ScriptedPurchaseProvider> store = std::make_shared<Store::ScriptedPurchaseProvider>();
    std::shared_ptr<Store::EnginePurchaseManager> manager;
    std::vector<std::string> journal;
    std::vector<std::string> shown;
};

TEST_F(GamePurchaseRestoredRewardTest, RestoredOrNotADeliveredPurchaseShowsItsRewardOrPlaysTheSound) {
    ASSERT_TRUE(Option());
    ASSERT_EQ(Option()->Bundle()->GetSkuAmount(1), Store::Testing::CoinsOfThePack) << "something to show";
    // The delay is written with to_string, as in RestoredRewardShown, so both sides format the
    // number alike.
    const std::string reward = "1 items|Thank you for your purchase, enjoy!||auto|" + std::to_string(0.0f);
    const struct {
        const char* name;
        // How the purchase reaches the player.
        std::function<void(GamePurchaseRestoredRewardTest&)> run;
        std::vector<std::string> expected;
        bool rewardShown;
    } cases[] = {
        {"bought and delivered at once: not restored",
         [](GamePurchaseRestoredRewardTest& t) { t.Buy(); },
         {"sound"},
         false},
        {"a deferred payment that cleared later",
         [](GamePurchaseRestoredRewardTest& t) {
             // Set before buying, since it scripts the next purchase. The first row scripts
             // nothing and gets its delivery at once.
             t.store->AnswerNext({.Kind = Store::ScriptedPurchaseProvider::Answer::Defer});
             t.Buy();
             // The thanks were already shown when the payment was deferred; clearing it now brings
             // the reward instead of the sound.
             t.store->ClearDeferredPayments();
         },
         {"Thank you!", "reward queued"},
         true},
        {"paid while the game stopped, delivered at the next start",
         [](GamePurchaseRestoredRewardTest& t) {
             t.store->AnswerNext({.Kind = Store::ScriptedPurchaseProvider::Answer::Interrupt});
             t.Buy();
             // Comes before the new start, so the second manager works from the preferences as the
             // crash left them, with the paid transaction still held by the store.
             t.world.preferences->Crash();
             t.StartGame();
         },
         {"reward queued"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        // Cleared after the start, so that whatever the start itself recorded does not count
        // towards the row.
        journal.clear();
        shown.clear();
        c.run(*this);
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(shown, c.rewardShown ? std::vector<std::string>{reward} : std::vector<std::string>{});
    }
    EXPECT_TRUE(store->Open().empty()) << "every transaction was finished in the store";
}

TEST(GamePurchaseReactions, ACompletedPurchaseReadsAsTheRootsPurchaseWithItsOption) {
    Tillora::Testing::PaymentPagesFixture pages;
    const auto option = pages.Option(100, 2);
    ASSERT_TRUE(option);
    const auto funnel = Funnel::CreateExplicit("f-1", "store", "buy", "coins");
    auto product = std::make_shared<Store::Product>(
        Store::ProductDefinition{.id = "coins_b", .storeSpecificId = "coins_b", .type = Store::ProductType::Consumable},
        std::nullopt);
    product->SetTransactionId("t-3");
    // Built by hand without a manager, so this test covers the conversion alone.
    const Tillora::PurchaseCompletedEventArgs bought(
        std::make_shared<Tillora::PurchaseResult>(product, option, funnel, std::any(), false), true);
    const AMPurchase purchase = ToAMPurchase(bought);
    EXPECT_TRUE(purchase.Success && purchase.Restored);
    EXPECT_EQ(purchase.ProductId, "coins_b");
    EXPECT_EQ(purchase.TransactionId, "t-3");
    ASSERT_TRUE(purchase.Option);
    EXPECT_EQ(purchase.Option->PriceUsd, "4.99");
    EXPECT_EQ(purchase.Option->PpId, 100);
    EXPECT_EQ(purchase.Option->Id, 2);
    EXPECT_EQ(purchase.Funnel, funnel);
    // The pointer form of any_cast returns null on another type instead of throwing, so this
    // checks that the source holds exactly the event's type.
    ASSERT_NE(std::any_cast<Tillora::PurchaseCompletedEventArgs>(&purchase.Source), nullptr);

    const AMPurchase failed = ToAMPurchase(Tillora::PurchaseCompletedEventArgs(
        nullptr, nullptr, nullptr, false, Billing::PurchaseFailureReason::UserCancelled, std::string()));
    EXPECT_FALSE(failed.Success);
    // An absent id is not the same as an empty one: nullopt would not equal an empty string here.
    EXPECT_EQ(failed.ProductId, std::nullopt) << "no product: the reaction stops after the circle";
    EXPECT_EQ(failed.Option, std::nullopt);
}

} // namespace
} // namespace Corvella::App::Testing
