// The factory, the per-client chain and the routing of requests to the shared queues.

#include "FakeHandler.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpMessageHandlerProxy.h"
#include "framework/app/AsyncActionQueue.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Http {
namespace {

using Testing::FakeHandler;

// Three small queues published as the shared ones, not started, so that a routed request stays waiting and
// shows where it went.
class RoutingTest : public ::testing::Test {
protected:
    // Publishes the queues before any request is made. The 2 passed to each is its capacity, which
    // the overflow test fills exactly. The request queue is switched on before the client is
    // created.
    void SetUp() override {
        auto logger = Logging::NullLogger::Instance();
        background_ = AsyncActionQueue::Create(logger, "BackgroundQueue", 1, 2, nullptr);
        foreground_ = AsyncActionQueue::Create(logger, "ForegroundQueue", 1, 2, nullptr);
        largeContent_ = AsyncActionQueue::Create(logger, "LargeContentQueue", 1, 2, nullptr);
        AsyncActionQueue::SetBackgroundQueue(background_);
        AsyncActionQueue::SetForegroundQueue(foreground_);
        AsyncActionQueue::SetLargeContentQueue(largeContent_);
        factory_ = std::make_shared<HttpClientFactory>(Logging::NullLoggerFactory::Instance(), inner_);
        factory_->SetUseRequestQueue(true);
        client_ = factory_->CreateClient("Routing");
    }
    // The queues are withdrawn from the global slots before they are disposed, so that nothing can
    // route a request to a disposed queue.
    void TearDown() override {
        AsyncActionQueue::SetBackgroundQueue(nullptr);
        AsyncActionQueue::SetForegroundQueue(nullptr);
        AsyncActionQueue::SetLargeContentQueue(nullptr);
        for (auto& queue : {background_, foreground_, largeContent_}) {
            queue->Dispose();
        }
    }

    // Without a priority the request is of the plain type, which has no place for one. With a
    // priority it is the type with metadata.
    static HttpRequestPtr Request(std::optional<HttpRequestPriority> priority) {
        if (!priority) {
            return std::make_shared<HttpRequestMessage>("GET", "http://127.0.0.1:1/plain");
        }
        auto request = std::make_shared<HttpRequestMessageWithMetadata>("GET", "http://127.0.0.1:1/meta");
        request->SetPriority(*priority);
        return request;
    }

    // Stands in for the transport; its count tells whether a request has been sent or is still
    // waiting.
    std::shared_ptr<FakeHandler> inner_ = std::make_shared<FakeHandler>();
    std::shared_ptr<AsyncActionQueue> background_, foreground_, largeContent_;
    std::shared_ptr<HttpClientFactory> factory_;
    std::shared_ptr<HttpClient> client_;
};

// One priority and the queue it must reach. An empty optional stands for a plain request.
struct RouteCase {
    const char* name;
    std::optional<HttpRequestPriority> priority;
    const char* queue; // null: sent at once
};

// RoutingTest already derives from the GoogleTest base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in that base a second time.
class Route : public RoutingTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Route, APriorityPicksItsQueue) {
    auto task = client_->SendAsync(Request(GetParam().priority), {});
    // The counts are taken before the queues are started, because a running queue would take the
    // request out again.
    const std::map<std::string, std::size_t> waiting{{"BackgroundQueue", background_->WaitingCount()},
                                                     {"ForegroundQueue", foreground_->WaitingCount()},
                                                     {"LargeContentQueue", largeContent_->WaitingCount()}};
    for (const auto& [tag, count] : waiting) {
        // Checks all three queues, so a request that landed in the wrong one, or in two, is
        // caught. The null test comes first because a string must not be compared with a null
        // pointer.
        EXPECT_EQ(count, GetParam().queue && tag == GetParam().queue ? 1u : 0u) << tag;
    }
    EXPECT_EQ(inner_->Count(), GetParam().queue ? 0u : 1u);
    // A waiting request can only finish once its queue runs. With a null queue the request has
    // already been sent and nothing needs starting.
    if (GetParam().queue) {
        background_->Start();
        foreground_->Start();
        largeContent_->Start();
    }
    EXPECT_EQ(GetResult(task)->StatusCode(), 200);
}

// The names do not line up one to one: Background goes to the queue for large content, while
// Normal, plain requests and the undefined value 9 share the background queue.
INSTANTIATE_TEST_SUITE_P(
    Priorities, Route,
    ::testing::Values(RouteCase{"Plain", std::nullopt, "BackgroundQueue"},
                      RouteCase{"Normal", HttpRequestPriority::Normal, "BackgroundQueue"},
                      RouteCase{"Undefined", static_cast<HttpRequestPriority>(9), "BackgroundQueue"},
                      RouteCase{"Background", HttpRequestPriority::Background, "LargeContentQueue"},
                      RouteCase{"Foreground", HttpRequestPriority::Foreground, "ForegroundQueue"},
                      RouteCase{"Realtime", HttpRequestPriority::Realtime, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutingTest, AMissingQueueSendsAtOnce) {
    // Only the published slot is cleared. The fixture still holds the queue, so TearDown can
    // dispose it.
    AsyncActionQueue::SetLargeContentQueue(nullptr);
    auto task = client_->SendAsync(Request(HttpRequestPriority::Background), {});
    // The request goes straight to the transport and is not moved to one of the two queues that
    // remain.
    EXPECT_EQ(inner_->Count(), 1u);
    EXPECT_EQ(GetResult(task)->StatusCode(), 200);
}

// Nothing drains the queue, so the first two requests fill its capacity of 2 and the third is
// refused.
TEST_F(RoutingTest, AFullQueueCancelsTheRequestWithTheOverflowMessage_WhileRealtimeStillGoes) {
    auto first = client_->SendAsync(Request(HttpRequestPriority::Normal), {});
    auto second = client_->SendAsync(Request(HttpRequestPriority::Normal), {});
    auto overflow = client_->SendAsync(Request(HttpRequestPriority::Normal), {});
    // The refusal is visible as soon as SendAsync returns, without the queue having been started.
    ASSERT_TRUE(overflow.IsCanceled());
    try {
        overflow.Result();
        FAIL();
    } catch (const OperationCanceledException& e) {
        EXPECT_EQ(e.Message(), "The operation was canceled because of the request queue overflow.");
        // The inner message reports 0 canceled items: the newcomer is turned away and the requests
        // already waiting are kept, as their results below confirm.
        EXPECT_EQ(ExceptionMessage(e.InnerException()),
                  "The action queue is at maximum capacity. Queue length is 2, 0 items cancelled.");
    }
    // Realtime requests do not enter a queue, so a full one cannot hold them up.
    auto realtime = client_->SendAsync(Request(HttpRequestPriority::Realtime), {});
    EXPECT_EQ(GetResult(realtime)->StatusCode(), 200);
    background_->Start();
    EXPECT_EQ(GetResult(first)->StatusCode(), 200);
    EXPECT_EQ(GetResult(second)->StatusCode(), 200);
}

// The token is canceled while the request waits, and only then is the queue started. In the other
// order the request could be sent before the cancellation.
TEST_F(RoutingTest, ACallerTokenCancelsAWaitingRequestBeforeItIsSent) {
    CancellationTokenSource source;
    auto waiting = client_->SendAsync(Request(HttpRequestPriority::Normal), source.Token());
    source.Cancel();
    background_->Start();
    EXPECT_THROW(GetResult(waiting), OperationCanceledException);
    EXPECT_EQ(inner_->Count(), 0u);
}

TEST(HttpClientFactory, ClientsShareTheHandlerAndOnlyTheOwningFactoryDisposesIt) {
    auto inner = std::make_shared<FakeHandler>();
    auto factory = std::make_shared<HttpClientFactory>(Logging::NullLoggerFactory::Instance(), inner);
    factory->SetUseRequestQueue(true);
    auto a = factory->CreateClient("A");
    auto b = factory->CreateClient("B");
    EXPECT_NE(a, b);
    EXPECT_EQ(std::dynamic_pointer_cast<HttpClientProxy>(a)->Name, "A");
    // Disposing one client must leave the shared handler usable, which the request through the
    // other client then shows.
    a->Dispose();
    EXPECT_FALSE(inner->Disposed());
    EXPECT_EQ(
        GetResult(b->SendAsync(std::make_shared<HttpRequestMessage>("GET", "http://127.0.0.1:1/"), {}))->StatusCode(),
        200);

    auto other = std::make_shared<FakeHandler>();
    // The derived factory takes over the queue setting but not the ownership of the handler it is
    // given.
    auto derived = factory->WithMessageHandler(other);
    EXPECT_TRUE(derived->UseRequestQueue());
    derived->Dispose();
    // A clone shares the handler of the original, and disposing the clone leaves that handler
    // alive.
    factory->Clone()->Dispose();
    EXPECT_FALSE(other->Disposed());
    EXPECT_FALSE(inner->Disposed());

    // Only the factory that was constructed with the handler disposes it.
    factory->Dispose();
    EXPECT_TRUE(inner->Disposed());
    EXPECT_THROW(factory->CreateClient("C"), ObjectDisposedException);
    // The factory is already disposed here, yet the null argument is what gets reported.
    EXPECT_THROW(factory->WithMessageHandler(nullptr), ArgumentNullException);
    EXPECT_THROW(HttpClientFactory(nullptr, inner), ArgumentNullException);
    EXPECT_THROW(HttpClientFactory(Logging::NullLoggerFactory::Instance(), nullptr), ArgumentNullException);
    EXPECT_THROW(EngineWebRequestUtility::CreateHttpClientFactory(nullptr), ArgumentNullException);
}

TEST(HttpClientFactory, RelativeAddressesResolveAgainstTheBaseAddress) {
    auto inner = std::make_shared<FakeHandler>();
    HttpClientFactory factory(Logging::NullLoggerFactory::Instance(), inner);
    auto client = factory.CreateClient("Base");
    // The slash at the end matters: levels is placed below v1. Without it, the usual rules for
    // relative addresses would replace v1 with levels.
    client->SetBaseAddress(Uri("http://127.0.0.1:9/api/v1/"));
    client->DefaultRequestHeaders().Add("X-App", "tillora");
    GetResult(client->SendAsync(std::make_shared<HttpRequestMessage>("GET", "levels?x=1"), {}));
    // A path with a leading slash replaces the whole base path and keeps only the host and port.
    GetResult(client->SendAsync(std::make_shared<HttpRequestMessage>("GET", "/root"), {}));
    const auto requests = inner->Requests();
    EXPECT_EQ(requests[0]->RequestUri()->ToString(), "http://127.0.0.1:9/api/v1/levels?x=1");
    EXPECT_EQ(requests[1]->RequestUri()->ToString(), "http://127.0.0.1:9/root");
    EXPECT_EQ(requests[0]->Headers().GetJoined("X-App"), "tillora");
    // This client has no base address, so a relative one cannot be completed and the send must
    // fail.
    HttpClient bare(inner, false);
    EXPECT_THROW(GetResult(bare.SendAsync(std::make_shared<HttpRequestMessage>("GET", "relative"), {})),
                 InvalidOperationException);
}

// The fake transport moves a manual clock by 80 ms instead of sleeping, so the figures are exact.
// The server claims 30 ms of them, which leaves 50 ms on the way and a latency of half that, 25
// ms.
TEST(HttpClientFactory, MetricsAreCollectedOnTheRequest) {
    auto clock = std::make_shared<ManualClock>();
    auto inner = std::make_shared<FakeHandler>([clock](HttpRequestPtr request, CancellationToken) {
        clock->Advance(std::chrono::milliseconds{80});
        auto response = std::make_shared<HttpResponseMessage>(200);
        response->Headers().Add("Server-Timing", "db;dur=30");
        response->SetRequestMessage(request);
        return Task<HttpResponsePtr>::FromResult(response);
    });
    HttpClientFactory factory(Logging::NullLoggerFactory::Instance(), inner);
    factory.SetCollectRequestMetrics(true);
    factory.SetClock(clock);
    // The metrics are stored on the request, so the test keeps hold of it to read them afterwards.
    auto request = std::make_shared<HttpRequestMessage>("GET", "http://127.0.0.1:9/m");
    GetResult(factory.CreateClient("M")->SendAsync(request, {}));
    std::shared_ptr<HttpRequestMetrics> metrics;
    ASSERT_TRUE(HttpClientExtensions::TryGetMetrics(*request, metrics));
    EXPECT_EQ(metrics->RequestTime, std::chrono::milliseconds{80});
    EXPECT_EQ(metrics->RoundTripTime, std::chrono::milliseconds{80});
    EXPECT_EQ(metrics->ServerProcessingTime, std::chrono::milliseconds{30});
    EXPECT_EQ(metrics->Latency(), std::chrono::milliseconds{25});
}

// A header value and the time expected from it; 0 also stands for a value with nothing usable in
// it.
struct TimingCase {
    const char* header;
    double milliseconds;
};

// Tokens are separated by semicolons alone. In the third row the middle token is "dur=53, app",
// which is not a number, so only 47.2 counts. The name may be in capitals and blanks around the
// number are accepted, but a blank before the name, a minus sign, an exponent or a thousands comma
// voids the token.
TEST(HttpClientExtensions, ServerTimingSumsTheDurTokensOfEachValue) {
    const TimingCase cases[] = {
        {"db;dur=53;desc=x", 53}, {"db; dur=53", 0}, {"db;dur=53, app;dur=47.2", 47.2},
        {"DUR=1.5", 1.5},         {"dur=-5", 0},     {"dur= 7 ", 7},
        {"dur=1e3", 0},           {"dur=1,000", 0},  {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(HttpClientExtensions::ParseTimingMetricValue(c.header), c.milliseconds) << c.header;
    }
    HttpResponseMessage response;
    HttpRequestMetrics::Duration duration{};
    // Without the header there is no server time at all. That differs from the case below, where
    // the header exists but gives 0 and the call still succeeds.
    EXPECT_FALSE(HttpClientExtensions::TryGetServerProcessingTime(response, duration));
    response.Headers().Add("Server-Timing", "db; dur=53");
    EXPECT_TRUE(HttpClientExtensions::TryGetServerProcessingTime(response, duration));
    EXPECT_EQ(duration, HttpRequestMetrics::Duration{0});
}

TEST(HttpClientExtensions, ServerTimesTooLargeForADurationAreIgnoredOrClamped) {
    // 9.2e12 ms (about 291 years) and more do not fit a duration in nanoseconds.
    const TimingCase cases[] = {
        {"dur=9199999999999", 9199999999999.0},
        {"dur=9999999999999", 0},
        {"dur=99999999999999999999999999", 0},
        {"dur=1;dur=9999999999999999", 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(HttpClientExtensions::ParseTimingMetricValue(c.header), c.milliseconds) << c.header;
    }
    // Values that fit one by one may not fit as a sum: the sum is clamped.
    HttpResponseMessage response;
    // Each value of 9e12 ms fits by itself, but their sum of 1.8e13 ms does not.
    response.Headers().Add("Server-Timing", "a;dur=9000000000000");
    response.Headers().Add("Server-Timing", "b;dur=9000000000000");
    HttpRequestMetrics::Duration duration{};
    EXPECT_TRUE(HttpClientExtensions::TryGetServerProcessingTime(response, duration));
    EXPECT_EQ(duration, HttpRequestMetrics::Duration::max());
    HttpRequestMetrics metrics;
    metrics.RoundTripTime = std::chrono::milliseconds{100};
    metrics.ServerProcessingTime = duration;
    // A server time above the round trip is left out of the calculation, so the latency is half of
    // 100 ms.
    EXPECT_EQ(metrics.Latency(), std::chrono::milliseconds{50});
}

// Client time is the request time less the round trip: 80 - 100 is held at 0. Latency is half of
// what the server time leaves: (100 - 40) / 2 = 30. A server time of 120 exceeds the round trip
// and is ignored, giving 100 / 2 = 50.
TEST(HttpClientExtensions, DerivedMetricsNeverGoNegative) {
    using std::chrono::milliseconds;
    HttpRequestMetrics m;
    m.RequestTime = milliseconds{80};
    m.RoundTripTime = milliseconds{100};
    EXPECT_EQ(m.ClientProcessingTime(), milliseconds{0});
    m.ServerProcessingTime = milliseconds{120};
    EXPECT_EQ(m.Latency(), milliseconds{50});
    m.ServerProcessingTime = milliseconds{40};
    EXPECT_EQ(m.Latency(), milliseconds{30});
}

// The names shift by one step: the Background action becomes a Normal request, and BackgroundLf
// becomes a Background one. With the routing above, these end up in the background queue and the
// queue for large content.
TEST(HttpClientExtensions, ActionPrioritiesMapToRequestPriorities) {
    EXPECT_EQ(HttpClientExtensions::ToHttpRequestPriority(AsyncActionPriority::Background),
              HttpRequestPriority::Normal);
    EXPECT_EQ(HttpClientExtensions::ToHttpRequestPriority(AsyncActionPriority::Foreground),
              HttpRequestPriority::Foreground);
    EXPECT_EQ(HttpClientExtensions::ToHttpRequestPriority(AsyncActionPriority::BackgroundLf),
              HttpRequestPriority::Background);
    try {
        // The value 3 is none of the three mapped above. It is rejected here, whereas routing
        // accepts an undefined request priority and uses the background queue.
        HttpClientExtensions::ToHttpRequestPriority(static_cast<AsyncActionPriority>(3));
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "priority");
    }
}

} // namespace
} // namespace Corvella::Http
