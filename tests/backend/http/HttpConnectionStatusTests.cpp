// The connection status from real requests and from the probe, on an injected clock.

#include "FakeHandler.h"
#include "LoopbackServer.h"

#include "backend/http/EngineWebRequestConnectionStatusHandler.h"
#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpConnectionStatusHandler.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

namespace Corvella::Http {
namespace {

using namespace std::chrono_literals;
using Testing::FakeHandler;

// Builds handlers whose clock, timers and network state are all set by the test. Advancing timers_
// moves clock_ and runs the probes that fall due, so a test can check the status on the next line
// without sleeping.
class ConnectionStatusTest : public ::testing::Test {
protected:
    // Without a pingUri the status can come only from requests sent through the handler. Each call
    // overwrites subscription_, so it holds the newest handler's subscription, while events_ goes
    // on counting until a test resets it.
    std::shared_ptr<HttpConnectionStatusHandler> Make(std::shared_ptr<HttpMessageHandler> inner,
                                                      std::optional<Uri> pingUri = std::nullopt) {
        HttpConnectionStatusOptions options;
        options.SetPingInterval(15s);
        options.SetPingUri(std::move(pingUri));
        options.Clock = clock_;
        // Reads network_ at each call, so a test can go offline after the handler was built. The
        // lambda holds a bare this, so the handler must not be used after the fixture is gone.
        options.IsNetworkAvailable = [this] { return network_.load(); };
        auto handler = std::make_shared<HttpConnectionStatusHandler>(std::move(inner), nullptr, options);
        subscription_ =
            handler->ConnectionStatusChanged().Subscribe([this](IHttpConnectionStatusProvider&) { ++events_; });
        return handler;
    }
    // A probe target that answers 204 and counts what it was sent.
    static std::shared_ptr<FakeHandler> Answering204(std::atomic<int>& count) {
        // The responder keeps a reference to the caller's counter, which therefore has to outlive
        // the handler.
        return std::make_shared<FakeHandler>([&count](HttpRequestPtr request, CancellationToken) {
            ++count;
            return FakeHandler::Status(204)(request, {});
        });
    }
    // Turns any failure into -1, so a case whose responder throws still reaches its assertions.
    // The tests ignore the result and look at the status the handler drew from the request.
    HttpStatusCode Send(HttpMessageHandler& handler) {
        try {
            return GetResult(handler.SendAsync(std::make_shared<HttpRequestMessage>("GET", "http://127.0.0.1:9/"), {}))
                ->StatusCode();
        } catch (...) {
            return -1;
        }
    }

    // The order of these members matters: timers_ is built from clock_ and scope_ from timers_.
    // Destruction runs backwards, so subscription_ goes before the counter its callback
    // increments, and scope_ before the queue it refers to.
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    ManualTimerQueue timers_{clock_};
    TimerQueueScope scope_{timers_};
    std::atomic<bool> network_{true};
    std::atomic<int> events_{0};
    EventSubscription subscription_;
};

struct ReportCase {
    const char* name;
    FakeHandler::Responder responder;
    bool network;
    HttpConnectionStatus expected;
};

TEST_F(ConnectionStatusTest, EveryFinishedRequestReportsWhatItLearned) {
    // Any answer below the server errors counts as a connection, even a 404, while a 503 or a
    // cancellation leaves the status undecided. The same "refused" error becomes NotAvailable or
    // NoNetwork depending only on the network flag.
    const ReportCase cases[] = {
        {"200", FakeHandler::Status(200), true, HttpConnectionStatus::Available},
        {"404", FakeHandler::Status(404), true, HttpConnectionStatus::Available},
        {"503", FakeHandler::Status(503), true, HttpConnectionStatus::Unknown},
        {"RequestError", FakeHandler::Throw(HttpRequestException("refused")), true, HttpConnectionStatus::NotAvailable},
        {"RequestErrorOffline", FakeHandler::Throw(HttpRequestException("refused")), false,
         HttpConnectionStatus::NoNetwork},
        {"Cancelled", FakeHandler::Throw(OperationCanceledException()), true, HttpConnectionStatus::Unknown},
    };
    for (const auto& c : cases) {
        network_ = c.network;
        events_ = 0;
        auto handler = Make(std::make_shared<FakeHandler>(c.responder));
        // This request goes out before Start and must leave no trace. An event raised here would
        // also spoil the count checked after the second request.
        Send(*handler);
        EXPECT_EQ(handler->ConnectionStatus(), HttpConnectionStatus::Unknown) << c.name << ": reported before Start";
        handler->Start();
        Send(*handler);
        EXPECT_EQ(handler->ConnectionStatus(), c.expected) << c.name;
        // The event marks a change, not a report. A handler begins at Unknown, so a case that ends
        // at Unknown raises nothing and the others raise exactly one.
        EXPECT_EQ(events_.load(), c.expected == HttpConnectionStatus::Unknown ? 0 : 1) << c.name;
        handler->Dispose();
    }
}

TEST_F(ConnectionStatusTest, RepeatedReportsChangeOnceAndStopFreezesTheStatus) {
    auto inner = std::make_shared<FakeHandler>();
    auto handler = Make(inner);
    handler->Start();
    Send(*handler);
    // The second success finds the status already Available, so the count stays at 1.
    Send(*handler);
    EXPECT_EQ(events_.load(), 1);
    EXPECT_TRUE(HttpClientExtensions::IsConnectionAvailable(*handler));
    handler->Stop();
    // On a running handler this error would give NotAvailable, as network_ is still true. Because
    // the handler is stopped, the request still passes through but the old status stays.
    inner->SetResponder(FakeHandler::Throw(HttpRequestException("down")));
    Send(*handler);
    EXPECT_EQ(handler->ConnectionStatus(), HttpConnectionStatus::Available);
    handler->Dispose();
    // Stop can be undone by another Start, but Dispose is final: both calls throw from then on.
    EXPECT_THROW(handler->Start(), ObjectDisposedException);
    EXPECT_THROW(handler->Stop(), ObjectDisposedException);
}

TEST_F(ConnectionStatusTest, TheProbeWaitsAWholeQuietIntervalAndBacksOffAfterFailures) {
    std::vector<std::int64_t> pings; // seconds on the clock
    auto inner = std::make_shared<FakeHandler>([&](HttpRequestPtr request, CancellationToken) {
        EXPECT_EQ(request->Method(), "HEAD");
        // Records the time of each probe on the manual clock, which lets the test compare the
        // whole schedule and not just the number of probes.
        pings.push_back(
            std::chrono::duration_cast<std::chrono::seconds>(clock_->Monotonic().time_since_epoch()).count());
        return Task<HttpResponsePtr>::FromException(std::make_exception_ptr(HttpRequestException("down")));
    });
    auto handler = Make(inner, Uri("http://127.0.0.1:9/ping"));
    handler->Start();
    // One second short of the 15 s interval, so nothing may be sent yet. The next advance reaches
    // 15 s exactly, and that is enough for the first probe.
    timers_.Advance(14s);
    EXPECT_TRUE(pings.empty());
    EXPECT_EQ(handler->ConnectionStatus(), HttpConnectionStatus::Unknown);
    timers_.Advance(1s);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(handler->ConnectionStatus(), HttpConnectionStatus::NotAvailable);
    // One advance covers 210 s, and the clock stops at each due time on the way, so the list holds
    // the real moments. The wait grows by one interval per failure and stays at 60 s from the
    // fourth on: 15 + 210 = 225.
    timers_.Advance(15s + 30s + 45s + 60s + 60s);
    // 15 s after the start, then 15, 30, 45, 60 and 60 s apart.
    EXPECT_EQ(pings, (std::vector<std::int64_t>{15, 30, 60, 105, 165, 225}));

    // A probe that answers resets the back-off.
    inner->SetResponder(FakeHandler::Status(204));
    // The last failure was at 225 s with a wait of 60 s, so this reaches the next probe at 285 s,
    // which now succeeds.
    timers_.Advance(60s);
    EXPECT_EQ(handler->ConnectionStatus(), HttpConnectionStatus::Available);
    const auto count = inner->Count();
    // With the back-off reset, the next probe comes at 300 s. Had the 60 s wait survived, the
    // count would not move here.
    timers_.Advance(15s);
    EXPECT_EQ(inner->Count(), count + 1);
    handler->Dispose();
}

TEST_F(ConnectionStatusTest, RealTrafficPushesTheProbeBack) {
    std::atomic<int> probes{0};
    auto inner = std::make_shared<FakeHandler>([&](HttpRequestPtr request, CancellationToken) {
        // Probes and real requests share this responder and are told apart by method: the probe
        // sends HEAD, Send uses GET.
        if (request->Method() == "HEAD") {
            ++probes;
        }
        return FakeHandler::Status(200)(request, {});
    });
    auto handler = Make(inner, Uri("http://127.0.0.1:9/ping"));
    handler->Start();
    // Ten rounds cover 140 s, more than nine intervals, yet no quiet stretch exceeds 14 s. Each
    // request has to restart the wait, or a probe would fire in the second round.
    for (int i = 0; i < 10; ++i) {
        timers_.Advance(14s);
        Send(*handler);
    }
    EXPECT_EQ(probes.load(), 0);
    // The last request was at 140 s, so a full quiet interval ends at 155 s and brings exactly one
    // probe.
    timers_.Advance(15s);
    EXPECT_EQ(probes.load(), 1);
    handler->Dispose();
}

TEST_F(ConnectionStatusTest, StopDuringAProbeReportsNothingAndStartBeginsAFreshLoop) {
    // Keeps the probe unanswered until the test completes it, so that Stop can fall between
    // sending and answer.
    TaskCompletionSource<HttpResponsePtr> hanging;
    std::atomic<int> probes{0};
    auto inner = std::make_shared<FakeHandler>([&](HttpRequestPtr, CancellationToken) {
        ++probes;
        return hanging.Task();
    });
    auto handler = Make(inner, Uri("http://127.0.0.1:9/ping"));
    handler->Start();
    timers_.Advance(15s);
    ASSERT_EQ(probes.load(), 1);
    handler->Stop();
    auto response = std::make_shared<HttpResponseMessage>(204);
    // The answer arrives after Stop. A 204 would otherwise make the status Available, so Unknown
    // shows that the result of the stopped loop is dropped.
    hanging.TrySetResult(response);
    EXPECT_EQ(handler->ConnectionStatus(), HttpConnectionStatus::Unknown);

    // Stopped for longer than an interval: the new loop probes at once.
    timers_.Advance(20s);
    inner->SetResponder(FakeHandler::Status(204));
    handler->Start();
    EXPECT_EQ(handler->ConnectionStatus(), HttpConnectionStatus::Available);
    handler->Dispose();
}

TEST_F(ConnectionStatusTest, StopRacingStartNeverLeavesAProbeLoopBehind) {
    std::atomic<int> probes{0};
    auto inner = Answering204(probes);
    auto handler = Make(inner, Uri("http://127.0.0.1:9/ping"));

    // Each round a Start on one thread meets a Stop on another; afterwards the handler is stopped for sure.
    // The clock stands still meanwhile, so no loop can probe before the test moves it.
    constexpr int rounds = 3000;
    // Each round passes the barrier three times: first to release Start and Stop together, then
    // once both have returned, and last to hold back the next Start until the second Stop and the
    // IsRunning check are done.
    std::barrier sync(2);
    std::thread starter([&] {
        for (int i = 0; i < rounds; ++i) {
            sync.arrive_and_wait();
            handler->Start();
            sync.arrive_and_wait();
            sync.arrive_and_wait();
        }
    });
    std::thread stopper([&] {
        for (int i = 0; i < rounds; ++i) {
            sync.arrive_and_wait();
            handler->Stop();
            sync.arrive_and_wait();
            handler->Stop(); // both calls of the round have returned
            EXPECT_FALSE(handler->IsRunning());
            sync.arrive_and_wait();
        }
    });
    starter.join();
    stopper.join();

    // Ten minutes hold 40 intervals, so a loop left over from any round would have probed by now.
    // The pending count also catches a timer that was left queued.
    timers_.Advance(10min);
    EXPECT_EQ(probes.load(), 0) << "a probe loop survived its Stop";
    EXPECT_EQ(timers_.PendingCount(), 0u);

    // One Start afterwards runs exactly one loop: quiet for longer than an interval, it probes at once and
    // then once per interval.
    handler->Start();
    EXPECT_EQ(probes.load(), 1);
    // Two intervals add two probes to the one sent by Start. A second loop running alongside would
    // push the count past 3.
    timers_.Advance(30s);
    EXPECT_EQ(probes.load(), 3);
    handler->Dispose();
    timers_.Advance(1min);
    EXPECT_EQ(probes.load(), 3);
}

TEST_F(ConnectionStatusTest, DisposeRacingStartNeverLeavesAProbeLoopBehind) {
    std::atomic<int> probes{0};
    auto inner = Answering204(probes);
    constexpr int rounds = 3000;
    std::vector<std::shared_ptr<HttpConnectionStatusHandler>> handlers;
    for (int i = 0; i < rounds; ++i) {
        // All handlers are built beforehand, so each round races only Start against Dispose. A
        // round uses its own handler, because a disposed one cannot be started again.
        handlers.push_back(Make(inner, Uri("http://127.0.0.1:9/ping")));
    }
    std::barrier sync(2);
    std::thread starter([&] {
        for (int i = 0; i < rounds; ++i) {
            sync.arrive_and_wait();
            try {
                // Both orders are valid. If Start wins, Dispose has to end the loop it began; if
                // Dispose wins, Start throws and the thread goes on to the next round.
                handlers[i]->Start();
            } catch (const ObjectDisposedException&) {
                // disposed first: nothing starts
            }
        }
    });
    for (int i = 0; i < rounds; ++i) {
        sync.arrive_and_wait();
        handlers[i]->Dispose();
    }
    starter.join();
    timers_.Advance(10min);
    EXPECT_EQ(probes.load(), 0) << "a probe loop survived the disposal";
    EXPECT_EQ(timers_.PendingCount(), 0u);
}

TEST_F(ConnectionStatusTest, AHandlerDroppedWithoutStopIsFreedAndProbesNoMore) {
    std::atomic<int> probes{0};
    auto inner = Answering204(probes);
    auto handler = Make(inner, Uri("http://127.0.0.1:9/ping"));
    handler->Start();
    timers_.Advance(15s);
    ASSERT_EQ(probes.load(), 1);
    std::weak_ptr<HttpConnectionStatusHandler> weak = handler;
    // Drops the test's only strong reference while the loop waits for its next probe. The weak
    // pointer expires only if neither the loop nor its queued timer owns the handler.
    handler.reset();
    EXPECT_TRUE(weak.expired()) << "the probe loop keeps its handler alive";
    timers_.Advance(10min);
    EXPECT_EQ(probes.load(), 1);
    EXPECT_EQ(timers_.PendingCount(), 0u);
}

TEST_F(ConnectionStatusTest, ChangesReportedOffTheContextAreDeliveredThere) {
    MainThreadQueue mainThread;
    HttpConnectionStatusOptions options;
    options.Clock = clock_;
    // With a context given, change events go through mainThread. It is declared before the handler
    // and so outlives it.
    auto handler = std::make_shared<HttpConnectionStatusHandler>(std::make_shared<FakeHandler>(), &mainThread, options);
    int delivered = 0;
    HttpConnectionStatus seen = HttpConnectionStatus::Unknown;
    auto subscription = handler->ConnectionStatusChanged().Subscribe([&](IHttpConnectionStatusProvider& provider) {
        ++delivered;
        seen = provider.ConnectionStatus();
    });
    handler->Start();
    Send(*handler); // this thread is not on the context: the event is posted
    EXPECT_EQ(delivered, 0);
    mainThread.Pump();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(seen, HttpConnectionStatus::Available);
    handler->Dispose();
}

TEST(HttpConnectionStatusOptions, PingIntervalIsBounded) {
    HttpConnectionStatusOptions options;
    EXPECT_EQ(options.PingIntervalMs(), 10000);
    EXPECT_EQ(options.PingTimeoutMs(), 5000);
    // One value just below the lower limit of 1000 ms and one just above the upper limit of 600 s.
    // The two calls after the loop show that the limits themselves are accepted.
    for (const auto bad : {999ms, std::chrono::milliseconds{601s}}) {
        try {
            options.SetPingInterval(bad);
            FAIL();
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "PingInterval");
        }
    }
    options.SetPingInterval(1000ms);
    options.SetPingInterval(600s);
    EXPECT_EQ(options.PingIntervalMs(), 600000);
}

TEST(EngineWebRequestConnectionStatusHandler, ProbesALoopbackAddressThatAnswers204) {
    Testing::LoopbackServer server;
    std::atomic<int> heads{0};
    // The server library passes HEAD requests to GET routes too, so the method is checked here to
    // count only probes.
    server.Routes().Get("/ping", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "HEAD") {
            ++heads;
        }
        res.status = 204;
    });
    server.Start();
    auto clock = std::make_shared<ManualClock>();
    ManualTimerQueue timers(clock);
    TimerQueueScope scope(timers);
    HttpConnectionStatusOptions options;
    options.SetPingInterval(15s);
    options.SetPingUri(Uri(server.Url("/ping")));
    options.Clock = clock;
    options.IsNetworkAvailable = [] { return true; };
    auto handler = std::make_shared<EngineWebRequestConnectionStatusHandler>(
        EngineWebRequestUtility::CreateHttpMessageHandler(), nullptr, options);
    handler->Start();
    timers.Advance(15s);
    // The manual clock decides when the probe is sent, but the answer crosses a real socket. The
    // wait for it therefore runs on real time, with a limit of 5 s.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (handler->ConnectionStatus() != HttpConnectionStatus::Available && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(handler->ConnectionStatus(), HttpConnectionStatus::Available);
    // The manual clock has stood still since the first probe, so no second one can fall due
    // however long the wait took.
    EXPECT_EQ(heads.load(), 1);
    handler->Dispose();
}

} // namespace
} // namespace Corvella::Http
