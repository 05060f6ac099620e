// The shared libcurl engine under the web requests: what one request leaves behind for the next (the engine
// keeps the handles of finished transfers), what an engine with nothing to send costs, and that a start reaches
// it whether it polls or waits.

#include "LoopbackServer.h"
#include "support/ProcessCpu.h"

#include "backend/http/WebRequest.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvella::Http {

namespace {

using namespace std::chrono_literals;
using Testing::LoopbackServer;
using Testing::ProcessCpuSeconds;

// What the server was sent: method, body and the probe header ("-" when absent).
struct Seen {
    std::string Method;
    std::string Body;
    std::string Probe;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.Method << " body '" << seen.Body << "' probe " << seen.Probe;
}

class WebRequestEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto record = [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                seen_.push_back(
                    {req.method, req.body, req.has_header("X-Probe") ? req.get_header_value("X-Probe") : "-"});
            }
            res.set_content("answer", "text/plain");
        };
        server_.Routes().Get("/probe", record);
        server_.Routes().Post("/probe", record);
        server_.Routes().Put("/probe", record);
        server_.Start(true);
    }
    void TearDown() override { server_.Stop(); }

    Seen Last() {
        std::lock_guard lock(mutex_);
        return seen_.empty() ? Seen{} : seen_.back();
    }

    LoopbackServer server_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
};

struct Sent {
    const char* Method;
    const char* Body;   // nullptr: none
    const char* Probe;  // nullptr: not set
    const char* Answer; // the body the caller gets
};

// Each request runs alone, right after the one before it, so that it gets that request's handle again.
TEST_F(WebRequestEngineTest, EachRequestSendsOnlyWhatItSets_WhateverTheRequestBeforeIt) {
    const std::vector<Sent> sequence = {
        {"POST", "first body", "one", "answer"},
        {"GET", nullptr, nullptr, "answer"}, // no method, body or header of the POST
        {"HEAD", nullptr, "two", ""},
        {"GET", nullptr, nullptr, "answer"}, // a body again after HEAD
        {"PUT", "put body", nullptr, "answer"},
        {"POST", nullptr, nullptr, "answer"}, // an empty body, not the PUT's
        {"GET", nullptr, "three", "answer"},
    };
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const auto& sent = sequence[i];
        SCOPED_TRACE("request " + std::to_string(i) + ": " + sent.Method);
        WebRequest request(server_.Url("/probe"), sent.Method);
        request.SetDownloadHandler();
        auto body = std::make_shared<std::string>(sent.Body ? sent.Body : "");
        if (sent.Body) {
            request.SetUploadData(body, {body->data(), body->size()});
        }
        if (sent.Probe) {
            request.SetRequestHeader("X-Probe", sent.Probe);
        }
        GetResult(request.SendWebRequest());
        ASSERT_EQ(request.Result(), WebRequestResult::Success) << request.Error();
        EXPECT_EQ(request.ResponseCode(), 200);
        EXPECT_EQ(*request.DownloadData(), sent.Answer);
        EXPECT_EQ(Last(), (Seen{sent.Method, sent.Body ? sent.Body : "", sent.Probe ? sent.Probe : "-"}));
    }
}

// After a transfer the engine thread polls without sleeping for a moment; it must not go on doing so.
TEST_F(WebRequestEngineTest, AnEngineWithNothingToSendGoesQuiet) {
    for (int i = 0; i < 20; ++i) {
        WebRequest request(server_.Url("/probe"), "GET");
        GetResult(request.SendWebRequest());
        ASSERT_EQ(request.Result(), WebRequestResult::Success) << request.Error();
    }
    std::this_thread::sleep_for(50ms);
    // A thread that kept polling would burn the whole 300 ms.
    const double before = ProcessCpuSeconds();
    std::this_thread::sleep_for(300ms);
    EXPECT_LT(ProcessCpuSeconds() - before, 0.1);
}

// A start wakes the engine thread only when it may be waiting in libcurl: while it polls without waiting (its
// busy period after a transfer) it finds the start on its next round. A start it missed would wait for the end of
// that wait, a second. The pauses before the requests put their starts inside the busy period, around its end
// and well after it, when the engine waits.
TEST_F(WebRequestEngineTest, ARequestStartedWhileTheEngineWaitsOrStopsPollingIsSentAtOnce) {
    const std::chrono::microseconds pauses[] = {0us, 100us, 250us, 290us, 300us, 310us, 350us, 500us, 3ms};
    auto slowest = std::chrono::steady_clock::duration::zero();
    for (int round = 0; round < 8; ++round) {
        for (const auto pause : pauses) {
            std::this_thread::sleep_for(pause);
            const auto begun = std::chrono::steady_clock::now();
            WebRequest request(server_.Url("/probe"), "GET");
            GetResult(request.SendWebRequest());
            ASSERT_EQ(request.Result(), WebRequestResult::Success) << request.Error();
            slowest = std::max(slowest, std::chrono::steady_clock::now() - begun);
        }
    }
    EXPECT_LT(slowest, 500ms) << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms";
}

} // namespace
} // namespace Corvella::Http
