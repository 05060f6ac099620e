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
std::optional<WebExceptionStatus> FailureOf(HttpMessageHandler& handler, const std::string& url, std::string& message) {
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

// The status handler of a device with no interface up over the refusing transport, started.
class NetworkDownHandlerTest : public ::testing::Test {
protected:
    std::shared_ptr<HttpConnectionStatusHandler> Start(std::optional<Uri> pingUri = std::nullopt) {
        HttpConnectionStatusOptions options;
        options.SetPingInterval(15s);
        options.SetPingUri(std::move(pingUri));
        options.Clock = clock_;
        options.IsNetworkAvailable = [] { return false; };
        status_ = std::make_shared<HttpConnectionStatusHandler>(down_, nullptr, options);
        status_->Start();
        return status_;
    }
    ~NetworkDownHandlerTest() override {
        if (status_) {
            status_->Dispose();
        }
    }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    ManualTimerQueue timers_{clock_};
    TimerQueueScope scope_{timers_};
    std::shared_ptr<NetworkDownHandler> down_ = std::make_shared<NetworkDownHandler>();
    std::shared_ptr<HttpConnectionStatusHandler> status_;
};

TEST_F(NetworkDownHandlerTest, EveryRequestFailsAsAnUnresolvableAddressAndTheStatusReadsNoNetwork) {
    const auto status = Start();
    std::string message;
    EXPECT_EQ(FailureOf(*status, "https://content.example.org/chunk_1.zip", message),
              WebExceptionStatus::NameResolutionFailure);
    EXPECT_EQ(message, "Could not resolve host: content.example.org");
    EXPECT_EQ(status->ConnectionStatus(), HttpConnectionStatus::NoNetwork);
    EXPECT_EQ(FailureOf(*status, "http://127.0.0.1:8080/", message), WebExceptionStatus::NameResolutionFailure);
    EXPECT_EQ(down_->Refused(), 2);
}

TEST_F(NetworkDownHandlerTest, TheProbeLoopReportsNoNetworkAtOnceAndNeverSendsItsProbe) {
    const auto status = Start(Uri("http://127.0.0.1/generate_204"));
    EXPECT_EQ(status->ConnectionStatus(), HttpConnectionStatus::NoNetwork);
    timers_.Advance(15s + 30s + 45s);
    EXPECT_EQ(status->ConnectionStatus(), HttpConnectionStatus::NoNetwork);
    EXPECT_EQ(down_->Refused(), 0) << "with no interface up the probe is not sent";
    status->Stop();
}

} // namespace
} // namespace Corvella::Http
