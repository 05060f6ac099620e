// The root's purchase reactions fed by the purchase manager's events: the manager made as the service
// composition makes it, over a billing service that answers each purchase as the test says, and the root's
// reaction steps recorded in one journal.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/root/AMEventLines.h"
#include "app/root/AMTestSupport.h"

#include "app/GamePurchaseReactions.h"
#include "app/StandInSingularAnalytics.h"
#include "app/infrastructure/InfrastructurePublicApi.h"

#include "analytics/FakeSingularAnalytics.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "placements/PlacementCollection.h"
#include "player/skus/SkuTestCatalog.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/engine/FakePurchasePreferences.h"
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

// A billing service that starts at once and answers each purchase when the test says.
class AnsweringProvider final : public Store::IPurchaseProvider {
public:
    void Initialize(const std::vector<std::string>&, const std::vector<std::string>&, Callback done) override {
        done(Store::PurchaseProviderResult{.Success = true, .Error = {}, .TransactionId = {}});
    }
    const Store::ProductMetadata* GetProductInfo(const std::string&) const override { return nullptr; }
    void Purchase(const std::string&, Callback done) override { pending = std::move(done); }
    Callback pending;
};

Store::PurchaseProviderResult Answer(bool success, std::optional<Store::PurchaseFailureReason> reason, bool deferred) {
    return Store::PurchaseProviderResult{
        .Success = success, .Error = {}, .TransactionId = success ? "t-3" : "", .Reason = reason, .Deferred = deferred};
}

class GamePurchaseReactionsTest : public AMTest {
protected:
    GamePurchaseReactionsTest() {
        CreateRoot();
        ConnectPurchaseReactions(*root, purchasing, provider, Sources());
    }

    AMPurchaseSources Sources() {
        AMPurchaseSources sources;
        sources.EventManager = events;
        sources.StartLoadingCircle = [this] { journal.push_back("circle on"); };
        sources.StopLoadingCircle = [this] { journal.push_back("circle off"); };
        sources.ShowMessagePopup = [this](const std::string& header, const std::string&, const std::string& button) {
            journal.push_back(header + " " + button);
        };
        sources.IsPayingUser = [] { return true; };
        sources.AddPayment = [this](const AMPlayerPayment& payment) {
            journal.push_back("payment " + payment.ProductId + " " + payment.TransactionId + " " + payment.PriceUsd);
        };
        sources.SaveAndPushToFirebase = [this] { journal.push_back("save"); };
        sources.QueueRestoredReward = [this](const AMPurchase&) { journal.push_back("reward"); };
        sources.PlayPurchaseSound = [this] { journal.push_back("sound"); };
        sources.InvalidateSegments = [this] { journal.push_back("segments"); };
        sources.InvokePurchasePlacement = [this](const AMPurchase& purchase) {
            journal.push_back(std::string("Purchase") + (purchase.Source.has_value() ? " with the event" : ""));
        };
        sources.SendPurchaseCompleted = [this](const AMPurchase&) { journal.push_back("message"); };
        return sources;
    }

    std::shared_ptr<EventLines> events = std::make_shared<EventLines>();
    std::shared_ptr<AnsweringProvider> provider = std::make_shared<AnsweringProvider>();
    std::shared_ptr<Store::EnginePurchaseManager> purchasing =
        Tillora::InfrastructurePublicApi::CreatePurchasingApi(provider, Logging::NullLogger::Instance());
    std::vector<std::string> journal;
};

TEST_F(GamePurchaseReactionsTest, EachEndOfAPurchaseRunsTheRootsStepsForIt) {
    ASSERT_TRUE(purchasing->IsInitialized());
    const std::vector<std::string> circleOnly{"circle on", "circle off"};
    const struct {
        const char* name;
        Store::PurchaseProviderResult answer;
        std::vector<std::string> expected;
    } cases[] = {
        {"delivered",
         Answer(true, std::nullopt, false),
         {"circle on", "circle off", "payment com.pellimoremp.5 t-3 0", "save", "sound", "segments",
          "Purchase with the event", "message"}},
        {"deferred", Answer(false, std::nullopt, true), {"circle on", "circle off", "Thank you! Ok", "circle off"}},
        {"declined", Answer(false, Store::PurchaseFailureReason::PaymentDeclined, false), circleOnly},
        {"cancelled", Answer(false, Store::PurchaseFailureReason::UserCancelled, false), circleOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Task<Store::PurchaseResult> purchase = purchasing->PurchaseAsync(5, "com.pellimoremp.5", {});
        EXPECT_EQ(journal, std::vector<std::string>{"circle on"}) << "while the store decides";
        ASSERT_TRUE(provider->pending);
        provider->pending(c.answer);
        EXPECT_EQ(journal, c.expected);
    }
    EXPECT_TRUE(events->sent.empty()) << "a paying player's purchase sends no first-purchase event here";
}

TEST_F(GamePurchaseReactionsTest, ARefusedPurchaseShowsNoCircleAndTheDisposedRootHearsNothing) {
    Task<Store::PurchaseResult> first = purchasing->PurchaseAsync(5, "com.pellimoremp.5", {});
    Task<Store::PurchaseResult> refused = purchasing->PurchaseAsync(5, "com.pellimoremp.5", {});
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_EQ(journal, std::vector<std::string>{"circle on"});
    root->Dispose();
    provider->pending(Answer(true, std::nullopt, false));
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
        sources.IsPayingUser = [this] { return payments > 0; };
        sources.AddPayment = [this](const AMPlayerPayment&) { ++payments; };
        ConnectPurchaseReactions(*root, purchasing, provider, std::move(sources));
    }

    // One purchase the store delivers: through the payment page's option (4.99 USD) or by product id alone.
    void Deliver(bool withOption) {
        if (withOption) {
            purchasing->Purchase(*Option(), nullptr, {}, nullptr);
        } else {
            running.push_back(purchasing->PurchaseAsync(5, "com.pellimoremp.5", {}));
        }
        ASSERT_TRUE(provider->pending);
        std::exchange(provider->pending, nullptr)(Answer(true, std::nullopt, false));
    }
    std::shared_ptr<const Tillora::PaymentPageOption> Option() const { return pages.Option(100, 2); }

    Tillora::Testing::PaymentPagesFixture pages;
    std::shared_ptr<Analytics::Testing::FakeSingularAnalytics> attribution =
        std::make_shared<Analytics::Testing::FakeSingularAnalytics>();
    std::shared_ptr<AnsweringProvider> provider = std::make_shared<AnsweringProvider>();
    std::shared_ptr<Store::EnginePurchaseManager> purchasing =
        Tillora::InfrastructurePublicApi::CreatePurchasingApi(provider, Logging::NullLogger::Instance());
    std::vector<Task<Store::PurchaseResult>> running;
    int payments = 0;
};

TEST_F(GamePurchaseAttributionTest, APurchaseThatDidNotGoThroughSendsNothing) {
    ASSERT_TRUE(Option());
    const struct {
        const char* name;
        Store::PurchaseProviderResult answer;
    } cases[] = {
        {"declined", Answer(false, Store::PurchaseFailureReason::PaymentDeclined, false)},
        {"cancelled", Answer(false, Store::PurchaseFailureReason::UserCancelled, false)},
        {"refused by the store's check", Answer(false, Store::PurchaseFailureReason::SignatureInvalid, false)},
        {"deferred", Answer(false, std::nullopt, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        purchasing->Purchase(*Option(), nullptr, {}, nullptr);
        ASSERT_TRUE(provider->pending);
        std::exchange(provider->pending, nullptr)(c.answer);
        EXPECT_EQ(attribution->calls, std::vector<std::string>{});
    }
    EXPECT_EQ(payments, 0);
}

TEST_F(GamePurchaseAttributionTest, TheFirstPurchaseAlsoSendsItsPriceAndLaterOnesOnlyThePurchase) {
    ASSERT_TRUE(Option());
    Deliver(true);
    Deliver(false);
    Deliver(true);
    EXPECT_EQ(attribution->calls,
              (std::vector<std::string>{"purchase_successful coins_b/t-3 transaction_id=t-3 new 4.99",
                                        "first_purchase first_purchace_price=4.99",
                                        "purchase_successful com.pellimoremp.5/t-3 transaction_id=t-3 new 0",
                                        "purchase_successful coins_b/t-3 transaction_id=t-3 new 4.99"}));
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].Parameters,
              (std::vector<Analytics::AnalyticsParameter>{{"first_purchace_price", std::string("4.99")}}));
}

TEST_F(GamePurchaseAttributionTest, AFirstPurchaseWithoutAnOptionSendsNoPriceAndAnEmptyPriceText) {
    Deliver(false);
    EXPECT_EQ(attribution->calls,
              (std::vector<std::string>{"purchase_successful com.pellimoremp.5/t-3 transaction_id=t-3 new 0",
                                        "first_purchase first_purchace_price="}));
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].Parameters,
              (std::vector<Analytics::AnalyticsParameter>{{"first_purchace_price", std::string()}}))
        << "an empty text, not a missing parameter";
}

// A restored purchase's reward, end to end: the real purchase manager over the simulated store, the root's
// reactions, the bundle reward action on the placements' queue and the reward it shows.
class RestoredRewardPresentation final : public Tillora::IRewardPresentation {
public:
    void ShowReward(const Tillora::SkuBundle& reward, const std::string& headerText, const std::string& bodyText,
                    bool autoCollect, float delayBeforeAutocollect, std::function<void()> closed) override {
        shown.push_back(std::to_string(reward.Count()) + " items|" + headerText + "|" + bodyText + "|" +
                        (autoCollect ? "auto" : "manual") + "|" + std::to_string(delayBeforeAutocollect));
        closed();
    }
    std::vector<std::string> shown;
};

class GamePurchaseRestoredRewardTest : public AMTest {
public:
    GamePurchaseRestoredRewardTest() {
        CreateRoot();
        // Option B of the pages grants 100 coins here, so that its reward shows.
        Tillora::Testing::AppCatalog();
        std::string text = Tillora::Testing::FixtureText();
        const std::string optionB = R"("up":4.99,"bgpp":"b_head")";
        const auto at = text.find(optionB);
        if (at != std::string::npos) {
            text.insert(at + optionB.size(), R"(,"b":{"skus":[1,100]})");
        }
        pages.provider->record = Tillora::Testing::ReadPaymentConfig(text);
        pages.pages->Reset(pages.provider->record.get());
    }

    // A start of the game: a manager over the same store and preferences, with the root's reactions.
    void StartGame() {
        manager = std::make_shared<Store::EnginePurchaseManager>(
            store, std::vector<std::string>{"coins_b"}, std::vector<std::string>{}, Logging::NullLogger::Instance(),
            Store::PurchaseManagerStorage{.Preferences = preferences,
                                          .Clock = std::make_shared<ManualClock>(),
                                          .FindOption = [this](std::int32_t page, std::int32_t id) {
                                              return page == 100 && id == 2 ? Option() : nullptr;
                                          }});
        AMPurchaseSources sources;
        sources.ShowMessagePopup = [this](const std::string& header, const std::string&, const std::string&) {
            journal.push_back(header);
        };
        sources.QueueRestoredReward = [this](const AMPurchase& purchase) {
            journal.push_back("reward queued");
            QueueRestoredPurchaseReward(*placements, presentation, purchase);
        };
        sources.PlayPurchaseSound = [this] { journal.push_back("sound"); };
        ConnectPurchaseReactions(*root, manager, store, std::move(sources));
        Task<> started = manager->InitializeAsync();
    }
    void Buy() { manager->Purchase(*Option(), Funnel::CreateDefault(), {}, nullptr); }
    // The default queue runs its actions, a frame each (no placement was raised yet to start the collection).
    void RunQueue() {
        if (!placements->DefaultQueue()->IsStarted()) {
            placements->DefaultQueue()->Start(CancellationToken(), nullptr);
        }
        for (int frame = 0; frame < 3; ++frame) {
            placements->DefaultQueue()->Update();
        }
    }
    std::shared_ptr<const Tillora::PaymentPageOption> Option() const { return pages.Option(100, 2); }

    Tillora::Testing::PaymentPagesFixture pages;
    std::shared_ptr<Store::ScriptedPurchaseProvider> store = std::make_shared<Store::ScriptedPurchaseProvider>();
    std::shared_ptr<Store::Testing::FakePurchasePreferences> preferences =
        std::make_shared<Store::Testing::FakePurchasePreferences>();
    std::shared_ptr<Tillora::PlacementCollection> placements = std::make_shared<Tillora::PlacementCollection>();
    std::shared_ptr<RestoredRewardPresentation> presentation = std::make_shared<RestoredRewardPresentation>();
    std::shared_ptr<Store::EnginePurchaseManager> manager;
    std::vector<std::string> journal;
};

TEST_F(GamePurchaseRestoredRewardTest, RestoredOrNotADeliveredPurchaseShowsItsRewardOrPlaysTheSound) {
    ASSERT_TRUE(Option());
    ASSERT_EQ(Option()->Bundle()->GetSkuAmount(1), 100) << "the option grants something to show";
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
             t.store->AnswerNext({.Kind = Store::ScriptedPurchaseProvider::Answer::Defer, .Reason = {}});
             t.Buy();
             t.store->ClearDeferredPayments();
         },
         {"Thank you!", "reward queued"},
         true},
        {"paid while the game stopped, delivered at the next start",
         [](GamePurchaseRestoredRewardTest& t) {
             t.store->AnswerNext({.Kind = Store::ScriptedPurchaseProvider::Answer::Interrupt, .Reason = {}});
             t.Buy();
             t.preferences->Crash();
             t.StartGame();
         },
         {"reward queued"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        journal.clear();
        presentation->shown.clear();
        c.run(*this);
        RunQueue();
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(presentation->shown, c.rewardShown ? std::vector<std::string>{reward} : std::vector<std::string>{});
    }
    EXPECT_TRUE(store->Open().empty()) << "every transaction was finished in the store";
}

TEST(StandInSingularAnalytics, EachCallIsOneLineOfItsLog) {
    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    StandInSingularAnalytics attribution(factory->CreateLogger(StandInSingularAnalytics::LoggerCategory));
    attribution.LogPurchaseEvent("purchase_successful",
                                 Analytics::SingularPurchaseProduct{.ProductId = "coins_b", .TransactionId = "t-3"},
                                 OrderedMap<std::string, std::string>{{"transaction_id", "t-3"}}, true, "4.99");
    attribution.LogEvent("first_purchase", {{"first_purchace_price", std::string()}});
    EXPECT_EQ(log->Messages(),
              (std::vector<std::string>{
                  "LogPurchaseEvent purchase_successful coins_b [transaction_id=t-3] restored=True price_usd=4.99",
                  "LogEvent first_purchase [first_purchace_price=]"}));
    EXPECT_THROW((void)StandInSingularAnalytics(nullptr), ArgumentNullException);
}

TEST(GamePurchaseReactions, ACompletedPurchaseReadsAsTheRootsPurchaseWithItsOption) {
    Tillora::Testing::PaymentPagesFixture pages;
    const auto option = pages.Option(100, 2);
    ASSERT_TRUE(option);
    const auto funnel = Funnel::CreateExplicit("f-1", "store", "buy", "coins");
    const Store::PurchaseCompletedEventArgs bought{.Succeeded = true,
                                                   .Cancelled = false,
                                                   .IsRestored = true,
                                                   .ProductId = "coins_b",
                                                   .TransactionId = "t-3",
                                                   .PpOption = option,
                                                   .Funnel = funnel,
                                                   .FailReason = std::nullopt,
                                                   .FailReasonText = {}};
    const AMPurchase purchase = ToAMPurchase(bought);
    EXPECT_TRUE(purchase.Success && purchase.Restored);
    EXPECT_EQ(purchase.ProductId, "coins_b");
    EXPECT_EQ(purchase.TransactionId, "t-3");
    ASSERT_TRUE(purchase.Option);
    EXPECT_EQ(purchase.Option->PriceUsd, "4.99");
    EXPECT_EQ(purchase.Option->PpId, 100);
    EXPECT_EQ(purchase.Option->Id, 2);
    EXPECT_EQ(purchase.Funnel, funnel);
    ASSERT_NE(std::any_cast<Store::PurchaseCompletedEventArgs>(&purchase.Source), nullptr);

    const AMPurchase failed = ToAMPurchase(Store::PurchaseCompletedEventArgs{.Succeeded = false,
                                                                             .Cancelled = true,
                                                                             .IsRestored = false,
                                                                             .ProductId = {},
                                                                             .TransactionId = {},
                                                                             .PpOption = nullptr,
                                                                             .Funnel = nullptr,
                                                                             .FailReason = std::nullopt,
                                                                             .FailReasonText = {}});
    EXPECT_FALSE(failed.Success);
    EXPECT_EQ(failed.ProductId, std::nullopt) << "no product: the reaction stops after the circle";
    EXPECT_EQ(failed.Option, std::nullopt);
}

} // namespace
} // namespace Corvella::App::Testing
