/*
 * Checks how EnginePurchaseManager takes a purchase from the caller to the billing provider and
 * back, in all but the first test with a provider that holds each callback until the test calls
 * it. The start comes first: InitializeAsync hands over the product lists, and purchases are
 * refused until the provider has answered. A purchase then raises its initiated event, waits for
 * the answer, completes the caller's task and ends with a completed event, while the page's
 * consumer receives a successful one. The later tests share a fixture that writes these events to
 * one journal, so their order can be compared as a list of strings.
 */
#include "store/engine/EnginePurchaseManager.h"

#include "store/pages/PaymentPagesTestSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>

namespace Corvella::Store {
namespace {

// A billing service that answers when the test says so.
class ScriptedProvider final : public IPurchaseProvider {
public:
    // Calls nothing back: done is kept in initialized, so the manager's InitializeAsync stays
    // incomplete until the test invokes it. InitializeAsync therefore has to run before a test
    // uses initialized.
    void Initialize(const std::vector<std::string>& c, const std::vector<std::string>& s, Callback done) override {
        consumables = c;
        subscriptions = s;
        initialized = std::move(done);
    }
    const ProductMetadata* GetProductInfo(const std::string&) const override { return nullptr; }
    // There is room for one callback, so another call would overwrite the one still waiting. That
    // is enough here, since the manager refuses a purchase while it is busy; purchased therefore
    // lists accepted purchases only.
    void Purchase(const std::string& productId, Callback done) override {
        purchased.push_back(productId);
        pending = std::move(done);
    }

    std::vector<std::string> consumables, subscriptions, purchased;
    Callback initialized, pending;
};

class RecordingConsumer final : public IPurchaseConsumer {
public:
    // Stores the text form, which reads page, product and transaction: page 4 buying com.a.1 with
    // t-1 gives PurchaseResult(4/com.a.1/t-1).
    void Consume(const PurchaseResult& result) override { results.push_back(result.ToString()); }
    std::vector<std::string> results;
};

std::shared_ptr<EnginePurchaseManager> Make(std::shared_ptr<IPurchaseProvider> provider) {
    return std::make_shared<EnginePurchaseManager>(std::move(provider), std::vector<std::string>{"com.a.1"},
                                                   std::vector<std::string>{"com.s.w5"},
                                                   Logging::NullLogger::Instance());
}

// A provider that cannot sell does not fault the start: the task completes successfully while
// IsInitialized stays false, and the reason travels in the InitializeCompleted event. Callers have
// to look at the event or the flag, not at the task.
TEST(EnginePurchaseManagerTest, TheStandInBillingEndsTheInitializationWithPurchasingUnavailable) {
    auto manager = Make(std::make_shared<StandInPurchaseProvider>());
    std::vector<Popups::PurchasingInitializeResult> results;
    auto subscription = manager->InitializeCompleted().Subscribe(
        [&](const Popups::PurchasingInitializeResult& result) { results.push_back(result); });
    Task<> initialized = manager->InitializeAsync();
    EXPECT_TRUE(initialized.IsCompletedSuccessfully());
    EXPECT_FALSE(manager->IsInitialized());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].success);
    EXPECT_EQ(results[0].error, "purchasing unavailable");
    EXPECT_TRUE(manager->InitializeAsync().IsCompleted()) << "a second start adds nothing";
    EXPECT_EQ(results.size(), 1u);

    // The refusal comes back as a faulted task, not as an exception from the call; the exception
    // surfaces when Result is read.
    Task<PurchaseResult> purchase = manager->PurchaseAsync(3, "com.a.1", {});
    ASSERT_TRUE(purchase.IsFaulted());
    EXPECT_THROW(purchase.Result(), InvalidOperationException);
}

TEST(EnginePurchaseManagerTest, APurchaseReachesItsPagesConsumerAndASecondOneWhileBusyIsRefused) {
    auto provider = std::make_shared<ScriptedProvider>();
    auto manager = Make(provider);
    Task<> initialized = manager->InitializeAsync();
    EXPECT_EQ(provider->consumables, std::vector<std::string>{"com.a.1"});
    EXPECT_EQ(provider->subscriptions, std::vector<std::string>{"com.s.w5"});
    EXPECT_FALSE(initialized.IsCompleted());
    // Refused by the manager itself, so the provider does not see it. Of the three PurchaseAsync
    // calls in this test one gets through, which the single entry in purchased confirms at the
    // end.
    EXPECT_TRUE(manager->PurchaseAsync(1, "com.a.1", {}).IsFaulted()) << "not initialized yet";
    // Runs the rest of the manager's start synchronously, so the task and the flag can be checked
    // right after it without waiting.
    provider->initialized(PurchaseProviderResult{.Success = true, .Error = {}, .TransactionId = {}});
    EXPECT_TRUE(initialized.IsCompletedSuccessfully());
    EXPECT_TRUE(manager->IsInitialized());

    auto consumer = std::make_shared<RecordingConsumer>();
    // The consumer is found by the number that PurchaseAsync gets as its first argument, so both
    // have to be 4 for the result to arrive.
    manager->SetConsumer(4, consumer);
    Task<PurchaseResult> first = manager->PurchaseAsync(4, "com.a.1", {});
    EXPECT_TRUE(manager->IsBusy());
    EXPECT_TRUE(manager->PurchaseAsync(4, "com.a.1", {}).IsFaulted());
    provider->pending(PurchaseProviderResult{.Success = true, .Error = {}, .TransactionId = "t-1"});
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(first.Result().TransactionId, "t-1");
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_EQ(consumer->results, std::vector<std::string>{"PurchaseResult(4/com.a.1/t-1)"});
    EXPECT_EQ(provider->purchased, std::vector<std::string>{"com.a.1"});
}

// The transaction id follows from success: true gives t-7, false gives an empty id, which the
// journal shows as []. A deferral is passed as success false with deferred true.
PurchaseProviderResult Answer(bool success, std::string error, std::optional<PurchaseFailureReason> reason,
                              bool deferred) {
    return PurchaseProviderResult{.Success = success,
                                  .Error = std::move(error),
                                  .TransactionId = success ? "t-7" : "",
                                  .Reason = reason,
                                  .Deferred = deferred};
}

// A manager over a scripted billing service, its start answered, with every purchase event written to one
// journal beside the caller's answer.
class PurchaseEventsTest : public ::testing::Test {
protected:
    // Members are initialized before this body, so the journal handlers are already subscribed.
    // InitializeAsync has to run first because it is what fills provider->initialized.
    PurchaseEventsTest() {
        Task<> started = manager->InitializeAsync();
        provider->initialized(Answer(true, "", std::nullopt, false));
        EXPECT_TRUE(manager->IsInitialized());
    }

    // Tells only whether a funnel is there. The purchases made by page number pass none, yet their
    // events are expected to carry one.
    static std::string Text(const std::shared_ptr<const Funnel>& funnel) { return funnel ? "funnel" : "no funnel"; }

    // Result is read only after success is known, because on a faulted task it throws.
    // Cancellation is told apart from a fault, as the two end the caller's task differently.
    std::string Status(const Task<PurchaseResult>& task) const {
        if (!task.IsCompleted())
            return "task running";
        if (task.IsCompletedSuccessfully())
            return "task " + task.Result().TransactionId;
        return task.IsCanceled() ? "task cancelled" : "task faulted";
    }

    // The order of these members matters: the manager's initializer uses provider and logs, and
    // the subscriptions use manager. Destruction runs in reverse, so the subscriptions go before
    // the journal their handlers write to.
    std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<EnginePurchaseManager> manager =
        std::make_shared<EnginePurchaseManager>(provider, std::vector<std::string>{"com.a.1"},
                                                std::vector<std::string>{}, logs.first->CreateLogger("Purchasing"));
    std::vector<std::string> journal;
    EventSubscription initiated = manager->PurchaseInitiated().Subscribe([this](const PurchaseInitiatedEventArgs& e) {
        journal.push_back("initiated " + e.ProductId + " " + Text(e.Funnel) + (e.PpOption ? " option" : ""));
    });
    EventSubscription deferred = manager->PurchaseDeferred().Subscribe([this](const PurchaseDeferredEventArgs& e) {
        journal.push_back("deferred " + e.ProductId + " " + Text(e.Funnel));
    });
    EventSubscription completed = manager->PurchaseCompleted().Subscribe([this](const PurchaseCompletedEventArgs& e) {
        // Absent parts leave their mark: a missing reason prints as a dash, and an empty reason
        // text leaves two spaces in a row. A success with t-7 thus reads "completed com.a.1
        // succeeded [t-7] -  funnel".
        journal.push_back(std::string("completed ") + e.ProductId + (e.Succeeded ? " succeeded" : " failed") +
                          (e.Cancelled ? " cancelled" : "") + (e.IsRestored ? " restored" : "") + " [" +
                          e.TransactionId + "] " + (e.FailReason ? ToString(*e.FailReason) : "-") + " " +
                          e.FailReasonText + " " + Text(e.Funnel));
    });
};

// The cases run in sequence on one manager, so each also depends on the state the ones before it
// left. A deferral faults the caller's task just as a failure does, while a user's cancellation
// cancels it.
TEST_F(PurchaseEventsTest, EachAnswerOfTheStoreRaisesItsEventsOnceInOrderAfterTheCallersAnswer) {
    const struct {
        const char* name;
        PurchaseProviderResult answer;
        std::vector<std::string> expected;
    } cases[] = {
        {"success",
         Answer(true, "", std::nullopt, false),
         {"initiated com.a.1 funnel", "task t-7", "completed com.a.1 succeeded [t-7] -  funnel"}},
        {"deferral",
         Answer(false, "", std::nullopt, true),
         {"initiated com.a.1 funnel", "deferred com.a.1 funnel", "task faulted",
          "completed com.a.1 failed [] Unknown Unknown funnel"}},
        {"failure",
         Answer(false, "card refused", PurchaseFailureReason::PaymentDeclined, false),
         {"initiated com.a.1 funnel", "task faulted",
          "completed com.a.1 failed [] PaymentDeclined card refused funnel"}},
        // The store could not tell: the purchase is parked, but the deferral above parked this product already.
        {"failure without a reason",
         Answer(false, "", std::nullopt, false),
         {"initiated com.a.1 funnel", "task faulted",
          "completed com.a.1 failed [] Unknown DeferredPurchasePending funnel"}},
        {"cancellation",
         Answer(false, "", PurchaseFailureReason::UserCancelled, false),
         {"initiated com.a.1 funnel", "task cancelled",
          "completed com.a.1 failed cancelled [] UserCancelled UserCancelled funnel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Task<PurchaseResult> purchase = manager->PurchaseAsync(4, "com.a.1", {});
        EXPECT_TRUE(manager->IsBusy());
        EXPECT_EQ(journal, std::vector<std::string>{"initiated com.a.1 funnel"}) << "before the store answers";
        // The caller's answer is read by the first handler of the end, so it shows where it came.
        EventSubscription status = manager->PurchaseCompleted().Subscribe(
            [&](const PurchaseCompletedEventArgs&) { journal.insert(journal.end() - 1, Status(purchase)); });
        // The fixture's handler was subscribed first and has appended its completed line when the
        // status handler runs, so inserting at end minus one puts the task state just before it.
        // For a success the journal goes from "initiated, completed" to "initiated, task t-7,
        // completed". Had the event come before the caller's answer, the inserted line would read
        // "task running".
        provider->pending(c.answer);
        // A handler left over from an earlier case would insert a second status line and read a
        // purchase that has gone out of scope.
        status.Dispose();
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(manager->IsBusy()) << "the next purchase may start";
    }
    // Five cases, five requests: the parked product did not keep later purchases of it from
    // reaching the store.
    EXPECT_EQ(provider->purchased.size(), std::size(cases));
}

TEST_F(PurchaseEventsTest, ARefusedPurchaseRaisesNothing) {
    Task<PurchaseResult> first = manager->PurchaseAsync(4, "com.a.1", {});
    Task<PurchaseResult> second = manager->PurchaseAsync(4, "com.a.1", {});
    EXPECT_TRUE(second.IsFaulted()) << "busy";
    EXPECT_EQ(journal, std::vector<std::string>{"initiated com.a.1 funnel"});
    provider->pending(Answer(true, "", std::nullopt, false));

    // Shares the provider but is not started, so the refusal comes from the manager's own state.
    auto idle = std::make_shared<EnginePurchaseManager>(provider, std::vector<std::string>{},
                                                        std::vector<std::string>{}, Logging::NullLogger::Instance());
    bool raised = false;
    EventSubscription any =
        idle->PurchaseInitiated().Subscribe([&](const PurchaseInitiatedEventArgs&) { raised = true; });
    EXPECT_TRUE(idle->PurchaseAsync(4, "com.a.1", {}).IsFaulted()) << "not initialized";
    EXPECT_FALSE(raised);
}

TEST_F(PurchaseEventsTest, AThrowingHandlerIsLoggedAndTheConsumerStillReceivesThePurchase) {
    auto consumer = std::make_shared<RecordingConsumer>();
    manager->SetConsumer(4, consumer);
    // The exception has to stay inside the raising of the event and not reach the caller of
    // PurchaseAsync below, or the purchase would break off before the store is asked.
    EventSubscription throwing = manager->PurchaseInitiated().Subscribe(
        [](const PurchaseInitiatedEventArgs&) { throw InvalidOperationException("handler"); });
    Task<PurchaseResult> purchase = manager->PurchaseAsync(4, "com.a.1", {});
    provider->pending(Answer(true, "", std::nullopt, false));
    ASSERT_TRUE(purchase.IsCompletedSuccessfully());
    EXPECT_EQ(consumer->results, std::vector<std::string>{"PurchaseResult(4/com.a.1/t-7)"});
    EXPECT_EQ(journal.back(), "completed com.a.1 succeeded [t-7] -  funnel");
    bool logged = false;
    for (const auto& entry : logs.second->Entries()) {
        // Looks for the event's name only, so the log text around it may change.
        logged = logged || entry.Message.find("PurchaseInitiated") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// A purchase of a payment-page option carries the option, the caller's funnel and payload to the events, and
// the option's page consumer receives it.
TEST_F(PurchaseEventsTest, AnOptionsPurchaseCarriesItsOptionFunnelAndPayload) {
    Tillora::Testing::PaymentPagesFixture pages;
    // Page 100, option 2, which sells coins_b. The manager was made with com.a.1 alone; the
    // scripted provider takes whatever product it is given.
    const auto option = pages.Option(100, 2);
    ASSERT_TRUE(option);
    auto consumer = std::make_shared<RecordingConsumer>();
    manager->SetConsumer(option->PpId(), consumer);
    std::shared_ptr<const Tillora::PaymentPageOption> seen;
    std::any payload;
    EventSubscription initiated2 =
        manager->PurchaseInitiated().Subscribe([&](const PurchaseInitiatedEventArgs& e) { payload = e.Payload; });
    EventSubscription completed2 =
        manager->PurchaseCompleted().Subscribe([&](const PurchaseCompletedEventArgs& e) { seen = e.PpOption; });
    const auto funnel = Funnel::CreateExplicit("f-1", "store", "buy", "coins");
    std::vector<std::string> answers;
    // This overload answers through a callback whose argument is the Popups type, a different one
    // from what the PurchaseCompleted event passes.
    manager->Purchase(*option, funnel, std::string("gift"), [&](const Popups::PurchaseCompletedEventArgs& e) {
        answers.push_back(e.productId + (e.success ? " ok" : " " + e.error));
    });
    EXPECT_EQ(journal, std::vector<std::string>{"initiated coins_b funnel option"});
    ASSERT_TRUE(payload.has_value());
    // any_cast needs the exact type: the payload has to arrive as the std::string passed in, or
    // this throws.
    EXPECT_EQ(std::any_cast<std::string>(payload), "gift");
    provider->pending(Answer(true, "", std::nullopt, false));
    EXPECT_EQ(answers, std::vector<std::string>{"coins_b ok"});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Id(), 2);
    EXPECT_EQ(seen->PriceUsd(), option->PriceUsd());
    EXPECT_EQ(consumer->results, std::vector<std::string>{"PurchaseResult(100/coins_b/t-7)"});
}

} // namespace
} // namespace Corvella::Store
