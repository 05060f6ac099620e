// A device whose network is down: nothing is sent, every request fails as an unresolvable address does, and the
// connection status over it reads no network, from the first failed request and from the probe loop's start.

#include "backend/http/HttpConnectionStatusHandler.h"
#include "backend/http/HttpRequestException.h"
#include "backend/http/NetworkDownHandler.h"
#include "framework/core/TaskUtilities.h"
#include "framework/core/TimerQueue.h"

#include <gtest/gtest.h>

namespace Corvella::Http {
namespace {

using namespace std::chrono_literals;

// The transport failure a request over the handler ends with, rethrown; none when it did not fail so.
std::optional<WebExceptionStatus> FailureOf(HttpMessageHandler& handler, const std::string& url,
                                            std::string& message) {
    try {
        GetResult(handler.SendAsync(std::make_shared<HttpRequestMessage>("GET", url), {}));
    } catch (const HttpRequestException& error) {
        message = error.what();
        try {
            if (error.InnerException()) {
                std::rethrow_exception(error.InnerException());
            }
        } catch (const WebException& inner) {
            return inner.Status();
        } catch (...) {
        }
    } catch (...) {
    }
    return std::nullopt;
}

TEST(NetworkDownHandlerTest, EveryRequestFailsAsAnUnresolvableAddressAndTheStatusReadsNoNetwork) {
    auto clock = std::make_shared<ManualClock>();
    ManualTimerQueue timers{clock};
    TimerQueueScope scope{timers};
    auto down = std::make_shared<NetworkDownHandler>();
    HttpConnectionStatusOptions options;
    options.SetPingInterval(15s);
    options.Clock = clock;
    options.IsNetworkAvailable = [] { return false; };
    auto status = std::make_shared<HttpConnectionStatusHandler>(down, nullptr, options);
    status->Start();

    std::string message;
    EXPECT_EQ(FailureOf(*status, "https://content.example.org/chunk_1.zip", message),
              WebExceptionStatus::NameResolutionFailure);
    EXPECT_EQ(message, "Could not resolve host: content.example.org");
    EXPECT_EQ(status->ConnectionStatus(), HttpConnectionStatus::NoNetwork);
    EXPECT_EQ(FailureOf(*status, "http://127.0.0.1:8080/", message), WebExceptionStatus::NameResolutionFailure);
    EXPECT_EQ(down->Refused(), 2);
    status->Dispose();
}

TEST(NetworkDownHandlerTest, TheProbeLoopReportsNoNetworkAtOnceAndNeverSendsItsProbe) {
    auto clock = std::make_shared<ManualClock>();
    ManualTimerQueue timers{clock};
    TimerQueueScope scope{timers};
    auto down = std::make_shared<NetworkDownHandler>();
    HttpConnectionStatusOptions options;
    options.SetPingInterval(15s);
    options.SetPingUri(Uri("http://127.0.0.1/generate_204"));
    options.Clock = clock;
    options.IsNetworkAvailable = [] { return false; };
    auto status = std::make_shared<HttpConnectionStatusHandler>(down, nullptr, options);
    status->Start();
    EXPECT_EQ(status->ConnectionStatus(), HttpConnectionStatus::NoNetwork);
    timers.Advance(15s + 30s + 45s);
    EXPECT_EQ(status->ConnectionStatus(), HttpConnectionStatus::NoNetwork);
    EXPECT_EQ(down->Refused(), 0) << "with no interface up the probe is not sent";
    status->Stop();
    status->Dispose();
}

} // namespace
} // namespace Corvella::Http
