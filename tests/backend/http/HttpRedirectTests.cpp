// Redirects followed by the transport: across two loopback servers (two ports), with the authorization
// handler's token in a header, and what the caller learns when they end.

#include "FixedTokenProvider.h"
#include "LoopbackServer.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/HttpAuthorizationHandler.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/WebRequest.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace Corvella::Http {
namespace {

using Testing::FixedTokenProvider;
using Testing::LoopbackServer;

// What a landing page was sent.
struct Landing {
    std::string method;
    std::string body;
    // Optional, so that a header that was not sent differs from one sent with an empty value.
    std::optional<std::string> token;         // "X-Token"
    std::optional<std::string> authorization; // "Authorization"
    std::optional<std::string> trace;         // "X-Trace", a header that is no credential
};

// Runs two servers that differ only in port. The routes on a_ redirect within a_ or over to b_,
// and the landing page on either one records what reached it, so a test can compare what was sent
// with what survived the redirect.
class HttpRedirectTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto* server : {&a_, &b_}) {
            auto land = [this](const httplib::Request& req, httplib::Response& res) {
                auto header = [&](const char* name) {
                    return req.has_header(name) ? std::optional<std::string>(req.get_header_value(name)) : std::nullopt;
                };
                // Requests are handled on server threads while the test reads from its own. The
                // entry is added before the answer goes out, so a client that has its response
                // will find the landing in the list.
                std::lock_guard lock(mutex_);
                landings_.push_back(
                    {req.method, req.body, header("X-Token"), header("Authorization"), header("X-Trace")});
                res.set_content("landed", "text/plain");
            };
            server->Routes().Get("/landing", land);
            server->Routes().Post("/landing", land);
        }
        a_.Routes().Get("/away", [this](const httplib::Request&, httplib::Response& res) {
            // The target is built per request, when b_ is already running and its port is known.
            // The "/home" route gives a relative target instead, which stays on a_.
            res.set_redirect(b_.Url("/landing"), 302);
        });
        a_.Routes().Get("/home",
                        [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/landing", 302); });
        // The path picks the redirect status: "/moved/307" answers with 307.
        a_.Routes().Post("/moved/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect("/landing", std::stoi(req.matches[1]));
        });
        a_.Routes().Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
            ++loops_;
            res.set_redirect("/loop", 302);
        });
        a_.Routes().Get("/file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(b_.Url("/file"), 301);
        });
        b_.Routes().Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("file body", "application/octet-stream");
        });
        a_.Start();
        b_.Start();
        // The credential cases rest on the two servers being different origins, and the port is
        // all that separates them.
        ASSERT_NE(a_.Port(), b_.Port());
    }
    void TearDown() override {
        // Both servers stop before the members their routes use are destroyed.
        a_.Stop();
        b_.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(downloads_, ignored);
    }

    // A client whose requests carry the token "secret" the way the authorization handler is set up to put it.
    std::shared_ptr<HttpClient> AuthorizedClient(const std::string& parameterName) {
        auto handler = std::make_shared<HttpAuthorizationHandler>(EngineWebRequestUtility::CreateHttpMessageHandler(),
                                                                  std::make_shared<FixedTokenProvider>("secret"),
                                                                  parameterName, false);
        factory_ = std::make_shared<HttpClientFactory>(Logging::NullLoggerFactory::Instance(), handler);
        return factory_->CreateClient("Authorized");
    }
    // Returns a copy made under the lock, so callers can inspect it without holding mutex_.
    std::vector<Landing> Landings() {
        std::lock_guard lock(mutex_);
        return landings_;
    }

    LoopbackServer a_;
    LoopbackServer b_;
    std::mutex mutex_;
    std::vector<Landing> landings_;
    std::atomic<int> loops_{0};
    std::shared_ptr<HttpClientFactory> factory_;
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown removes.
    std::filesystem::path downloads_ =
        std::filesystem::temp_directory_path() / ("tillora_redirect_" + std::to_string(::getpid()));
};

struct CredentialCase {
    const char* name;
    const char* parameterName; // "" puts the token into Authorization as a bearer token
    const char* path;          // on server a
    const char* landed;        // the credential the landing page got, or null
};

TEST_F(HttpRedirectTest, TheTokenHeaderStaysWithItsHost_OtherHeadersFollow) {
    // Each way of sending the token is tried once across ports and once within a_. Only the second
    // may deliver it, although the host is the same in both.
    const CredentialCase cases[] = {
        {"NamedHeaderToOtherPort", "X-Token", "/away", nullptr},
        {"NamedHeaderOnSameServer", "X-Token", "/home", "secret"},
        {"BearerToOtherPort", "", "/away", nullptr},
        {"BearerOnSameServer", "", "/home", "Bearer secret"},
    };
    for (const auto& c : cases) {
        {
            std::lock_guard lock(mutex_);
            // Emptied for each case, so that exactly one landing is expected and index 0 belongs
            // to the current request.
            landings_.clear();
        }
        auto client = AuthorizedClient(c.parameterName);
        auto request = std::make_shared<HttpRequestMessage>("GET", a_.Url(c.path));
        request->Headers().Add("X-Trace", "t-1");
        auto response = GetResult(client->SendAsync(request, {}));
        EXPECT_EQ(response->StatusCode(), 200) << c.name;
        const auto landings = Landings();
        ASSERT_EQ(landings.size(), 1u) << c.name;
        const auto& sent = std::string(c.parameterName).empty() ? landings[0].authorization : landings[0].token;
        EXPECT_EQ(sent, c.landed ? std::optional<std::string>(c.landed) : std::nullopt) << c.name;
        // The trace header has to arrive in every case. This shows that a missing token was held
        // back on purpose and not lost with all the other headers.
        EXPECT_EQ(landings[0].trace, "t-1") << c.name;
        client->Dispose();
        factory_->Dispose();
    }
}

TEST_F(HttpRedirectTest, ARedirectLoopIsAProtocolErrorAndLeavesTheServerReachable) {
    HttpConnectionStatusOptions options;
    options.IsNetworkAvailable = [] { return true; };
    auto status = std::make_shared<HttpConnectionStatusHandler>(EngineWebRequestUtility::CreateHttpMessageHandler(),
                                                                nullptr, options);
    // The status handler ignores requests until it is started, and the check for Available below
    // depends on this one being reported.
    status->Start();
    HttpClientFactory factory(Logging::NullLoggerFactory::Instance(), status);
    auto client = factory.CreateClient("Loop");
    try {
        GetResult(HttpClientExtensions::GetStringAsync(*client, a_.Url("/loop")));
        FAIL();
    } catch (const HttpRequestException& e) {
        // The error carries the status of the last redirect received. Since a server did answer,
        // it does not count as a connection error and the status becomes Available.
        EXPECT_EQ(e.StatusCode(), 302);
        EXPECT_FALSE(HttpClientExtensions::IsConnectionError(e));
    }
    EXPECT_EQ(status->ConnectionStatus(), HttpConnectionStatus::Available);
    // The server sees the first request plus one for each redirect followed. The answer to the
    // last of these is again a redirect, and that one ends the request.
    EXPECT_EQ(loops_.load(), 1 + WebRequest::MaxRedirects);
    client->Dispose();
    factory.Dispose();
}

struct MethodCase {
    int status;
    const char* method; // what the landing page receives after a POST
    const char* body;
};

TEST_F(HttpRedirectTest, APostContinuesAsGetOnlyWhereTheStatusSaysSo) {
    // After 301, 302 and 303 the POST turns into a GET without a body. 307 and 308 repeat the
    // method, so the payload has to be sent a second time.
    const MethodCase cases[] = {
        {301, "GET", ""}, {302, "GET", ""}, {303, "GET", ""}, {307, "POST", "payload"}, {308, "POST", "payload"},
    };
    HttpClient client(EngineWebRequestUtility::CreateHttpMessageHandler());
    for (const auto& c : cases) {
        {
            std::lock_guard lock(mutex_);
            landings_.clear();
        }
        auto request = std::make_shared<HttpRequestMessage>("POST", a_.Url("/moved/" + std::to_string(c.status)));
        request->SetContent(std::make_shared<StringContent>("payload"));
        EXPECT_EQ(GetResult(client.SendAsync(request, {}))->StatusCode(), 200) << c.status;
        const auto landings = Landings();
        ASSERT_EQ(landings.size(), 1u) << c.status;
        EXPECT_EQ(landings[0].method, c.method) << c.status;
        EXPECT_EQ(landings[0].body, c.body) << c.status;
    }
}

TEST_F(HttpRedirectTest, ADownloadNamesTheAddressItLandedOn) {
    HttpClient client(EngineWebRequestUtility::CreateHttpMessageHandler());
    const auto result =
        GetResult(HttpClientExtensions::GetFileAsync(client, Uri(a_.Url("/file")), downloads_, std::nullopt));
    // The request named a_, but the result reports the address on b_ that delivered the file, both
    // in Uri and in its text form.
    EXPECT_EQ(result.Uri().ToString(), b_.Url("/file"));
    EXPECT_EQ(result.ToString(), b_.Url("/file") + " (OK)");
    std::ifstream in(result.EnsureFileAndSuccessStatusCode(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "file body");
}

struct RedirectCase {
    const char* from;
    const char* to;
    bool follow;
    bool keepCredentials;
};

TEST(WebRequest, ARedirectIsFollowedOnlyToHttpOrHttps_NeverDowngraded_CredentialsOnlyToTheSameHostAndPort) {
    const RedirectCase cases[] = {
        {"http://a.test/x", "http://a.test/y", true, true},
        {"http://a.test/x", "http://b.test/y", true, false},
        {"http://a.test:8080/x", "http://a.test:8081/x", true, false},
        {"http://a.test/x", "https://a.test/x", true, false}, // the port changes from 80 to 443
        {"https://a.test/x", "https://a.test:443/y", true, true},
        {"https://a.test/x", "https://b.test/x", true, false},
        {"https://a.test/x", "http://a.test/x", false, false},
        {"https://a.test/x", "HTTP://a.test/x", false, false},
        {"http://a.test/x", "ftp://a.test/x", false, false},
        {"http://a.test/x", "file:///etc/passwd", false, false},
    };
    for (const auto& c : cases) {
        // The decision is made from the two addresses alone. No request is sent, so the hosts need
        // not exist.
        const auto decision = WebRequest::DecideRedirect(c.from, c.to);
        EXPECT_EQ(decision.Follow, c.follow) << c.from << " -> " << c.to;
        EXPECT_EQ(decision.KeepCredentials, c.keepCredentials) << c.from << " -> " << c.to;
    }
}

} // namespace
} // namespace Corvella::Http
