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
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include <gtest/gtest.h>

#include <any>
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
    std::shared_ptr<const Tillora::PaymentPageOption> Option() {
        Tillora::PaymentPageCollection::PagePtr page;
        if (!pages.pages->TryGetPaymentPage(100, page)) {
            return nullptr;
        }
        for (const auto& candidate : *page) {
            if (candidate->Id() == 2) {
                return candidate;
            }
        }
        return nullptr;
    }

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
    Tillora::PaymentPageCollection::PagePtr page;
    ASSERT_TRUE(pages.pages->TryGetPaymentPage(100, page));
    std::shared_ptr<const Tillora::PaymentPageOption> option;
    for (const auto& candidate : *page) {
        if (candidate->Id() == 2)
            option = candidate;
    }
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
