// The authorization handler and the logging handler, over a fake transport.

#include "FakeHandler.h"
#include "FixedTokenProvider.h"

#include "backend/http/HttpAuthorizationHandler.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpLoggerHandler.h"
#include "backend/http/HttpRequestException.h"
#include "framework/app/AsyncActionQueue.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Http {
namespace {

using Testing::FakeHandler;
using Testing::FixedTokenProvider;
using ::testing::HasSubstr;
using ::testing::Not;

// One row of the authorization table. An empty parameterName lets the handler choose: access_token
// in the query, or the Authorization header with a Bearer prefix. A name of its own carries the
// bare token. Rows that use the query leave header null, and headerValue is then not read.
struct AuthCase {
    const char* name;
    const char* parameterName;
    bool sendWithQuery;
    const char* uri;
    const char* expectedUri;
    const char* header; // header that must carry the token, or null
    const char* headerValue;
};

class AuthorizationModes : public ::testing::TestWithParam<AuthCase> {};

// Sends one request through the handler and inspects what the fake transport received, so the
// check covers the address and headers as they would leave the process.
TEST_P(AuthorizationModes, TheTokenGoesWhereTheHandlerIsSetUpToPutIt) {
    const auto& c = GetParam();
    auto inner = std::make_shared<FakeHandler>();
    // The token holds a space, an ampersand and an equals sign on purpose. Put into a query
    // unescaped, it would read as a second parameter named token; in a header it has to arrive
    // unchanged.
    auto handler = std::make_shared<HttpAuthorizationHandler>(
        inner, std::make_shared<FixedTokenProvider>("a b&token=x"), c.parameterName, c.sendWithQuery);
    GetResult(handler->SendAsync(std::make_shared<HttpRequestMessage>("GET", c.uri), {}));
    // If the handler passed nothing on, at(0) throws and the test fails here instead of reading a
    // missing request.
    const auto sent = inner->Requests().at(0);
    EXPECT_EQ(sent->RequestUri()->ToString(), c.expectedUri);
    if (c.header) {
        EXPECT_EQ(sent->Headers().GetJoined(c.header), c.headerValue);
    } else {
        // A token sent in the query must not be repeated in the Authorization header.
        EXPECT_FALSE(sent->Headers().Contains("Authorization"));
    }
}

// The second row already has a query, so the token is joined with an ampersand instead of a
// question mark. The last argument turns the name field into the test name, which GoogleTest
// requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, AuthorizationModes,
    ::testing::Values(
        // The token is percent-encoded, so it can never add parameters of its own.
        AuthCase{"QueryDefaultName", "", true, "http://h/p", "http://h/p?access_token=a%20b%26token%3Dx", nullptr, ""},
        AuthCase{"QueryAfterExistingQuery", "token", true, "http://h/p?v=2", "http://h/p?v=2&token=a%20b%26token%3Dx",
                 nullptr, ""},
        AuthCase{"BearerHeader", "", false, "http://h/p", "http://h/p", "Authorization", "Bearer a b&token=x"},
        AuthCase{"NamedHeader", "X-Token", false, "http://h/p", "http://h/p", "X-Token", "a b&token=x"}),
    [](const auto& info) { return std::string(info.param.name); });

// One handler goes through three failures in turn, steered by what the provider's Override holds.
// The count at the end covers all three: none of these requests may reach the transport.
TEST(HttpAuthorizationHandler, TokenFailuresAndMissingAddresses) {
    auto inner = std::make_shared<FakeHandler>();
    auto provider = std::make_shared<FixedTokenProvider>("t");
    auto handler = std::make_shared<HttpAuthorizationHandler>(inner, provider, "token", true);

    // The failure comes back inside the task, not as a throw from the provider call itself.
    provider->Override = [](bool, CancellationToken) {
        return Task<std::string>::FromException(std::make_exception_ptr(IOException("no sign-in")));
    };
    // FAIL returns from the test at once, so the later steps only run when the expected exception
    // was thrown.
    try {
        GetResult(handler->SendAsync(std::make_shared<HttpRequestMessage>("GET", "http://h/"), {}));
        FAIL();
    } catch (const HttpRequestException& e) {
        // The caller sees a request error with a fixed message, while the provider's own exception
        // stays reachable as the inner one.
        EXPECT_EQ(e.Message(), "Failed to get the token.");
        EXPECT_EQ(ExceptionMessage(e.InnerException()), "no sign-in");
    }

    // The provider hands back the caller's token, which is already canceled. The result must stay
    // a cancellation and not be wrapped as a failure to get the token.
    provider->Override = [](bool, CancellationToken token) { return Task<std::string>::FromCanceled(token); };
    auto canceled =
        handler->SendAsync(std::make_shared<HttpRequestMessage>("GET", "http://h/"), CancellationToken(true));
    EXPECT_TRUE(canceled.IsCanceled());

    // With Override empty the provider answers its fixed token again, so the next failure can only
    // come from the missing address.
    provider->Override = nullptr;
    try {
        GetResult(handler->SendAsync(std::make_shared<HttpRequestMessage>("GET", std::optional<Uri>{}), {}));
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "The request URI is not set.");
    }
    EXPECT_EQ(inner->Count(), 0u);
    // A missing provider is refused at construction, not at the first request.
    EXPECT_THROW(HttpAuthorizationHandler(inner, nullptr, "", true), ArgumentNullException);
}

// A factory with tracing over the authorization handler, recording every log entry.
class HttpLoggingTest : public ::testing::Test {
protected:
    // Builds a fresh authorization handler and factory over the shared inner_ on each call. The
    // flag query decides whether the token travels as a query parameter or in the X-Key header.
    // The factory is kept in factory_ so that a test can change its settings and create another
    // client.
    std::shared_ptr<HttpClient> Client(HttpLoggerHandler::Flags flags, bool query = true) {
        auto auth = std::make_shared<HttpAuthorizationHandler>(inner_, std::make_shared<FixedTokenProvider>("S3CR3T"),
                                                               query ? "token" : "X-Key", query);
        factory_ = std::make_shared<HttpClientFactory>(logging_.first, auth);
        factory_->SetTraceFlags(flags);
        return factory_->CreateClient("Traced");
    }
    // Every message and every property text of the log.
    std::string AllLogText() const {
        std::string text;
        for (const auto& entry : logging_.second->Entries()) {
            text += entry.Message + "\n";
            for (const auto& [name, value] : entry.Properties) {
                // Only properties that hold a string are added; for any other type get_if gives
                // null and the property is skipped.
                if (const auto* textValue = std::get_if<std::string>(&value)) {
                    text += name + "=" + *textValue + "\n";
                }
            }
        }
        return text;
    }

    // Trace is the lowest level, so no entry is filtered out, and properties are included because
    // a token could leak through a property as well as through a message.
    static std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>>
    RecordingWithProperties() {
        auto recorder = std::make_shared<Logging::RecordingLoggerTarget>();
        auto factory = Logging::LoggerFactoryBuilder()
                           .AddTarget(recorder)
                           .SetMinLogLevel(Logging::LogLevel::Trace)
                           .SetIncludeProperties(true)
                           .Build();
        return {factory, recorder};
    }

    // The first half goes to the code under test, the second is the recorder that the tests read.
    // Both belong to the same logger setup.
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logging_ =
        RecordingWithProperties();
    // Answers each request with status 200, an 11-byte JSON body and one header of its own. The
    // expected log lines below depend on these values, such as the 11 in the line for the
    // completed request.
    std::shared_ptr<FakeHandler> inner_ = std::make_shared<FakeHandler>([](HttpRequestPtr request, CancellationToken) {
        auto response = std::make_shared<HttpResponseMessage>(200);
        auto content = std::make_shared<StringContent>("{\"ok\":true}", "application/json");
        response->SetContent(content);
        response->Headers().Add("X-Reply", "1");
        response->SetRequestMessage(std::move(request));
        return Task<HttpResponsePtr>::FromResult(response);
    });
    std::shared_ptr<HttpClientFactory> factory_;
};

// Runs the same traced request twice, with the token in the query and then in a header, and
// searches the whole log for it. The request goes through a running queue, since the queue logs
// the address too.
TEST_F(HttpLoggingTest, TracesStartAndEndWithoutTheTokenAnywhere) {
    // The queue traces every action at Trace level as well.
    auto queue = AsyncActionQueue::Create(*logging_.first, "BackgroundQueue", 1, nullptr);
    queue->Start();
    AsyncActionQueue::SetBackgroundQueue(queue);
    for (const bool query : {true, false}) {
        // Without this, lines from the first round could satisfy the checks of the second.
        logging_.second->Clear();
        // This call is made for the factory it builds. Its client is replaced two lines below,
        // once the request queue has been switched on.
        auto client = Client(HttpLoggerHandler::Flags::TraceRequest | HttpLoggerHandler::Flags::TraceResponse, query);
        factory_->SetUseRequestQueue(true);
        client = factory_->CreateClient("Traced");
        auto request = std::make_shared<HttpRequestMessage>("GET", "http://127.0.0.1:9/scores?season=4");
        GetResult(client->SendAsync(request, {}));
        // Shows that the token really reached the transport; otherwise its absence from the log
        // would prove nothing.
        if (query) {
            EXPECT_THAT(inner_->Requests().back()->RequestUri()->ToString(), HasSubstr("token=S3CR3T"));
        }
        // The logged address is the caller's, without the token parameter. Both rounds expect
        // number 1, as each has a factory of its own.
        EXPECT_THAT(AllLogText(), HasSubstr("GET (1) http://127.0.0.1:9/scores?season=4 HTTP/1.1\n"));
        EXPECT_THAT(AllLogText(), HasSubstr("GET (1) completed: HTTP/1.1 200 OK (application/json, 11)\n"));
        EXPECT_THAT(AllLogText(), HasSubstr("Uri=http://127.0.0.1:9/scores?season=4\n"));
        EXPECT_THAT(AllLogText(), HasSubstr("response content: {\"ok\":true}"));
        EXPECT_THAT(AllLogText(), HasSubstr("Action completed: GET http://127.0.0.1:9/scores?season=4"));
        EXPECT_THAT(AllLogText(), Not(HasSubstr("S3CR3T"))) << AllLogText();
    }
    // The shared queue is global state, so it is withdrawn before it is disposed and later tests
    // do not find a dead queue.
    AsyncActionQueue::SetBackgroundQueue(nullptr);
    queue->Dispose();
}

TEST_F(HttpLoggingTest, HeaderListsNameEveryHeaderAndEndWithASeparator) {
    auto client = Client(HttpLoggerHandler::Flags::TraceResponseHeaders);
    GetResult(client->SendAsync(std::make_shared<HttpRequestMessage>("GET", "http://127.0.0.1:9/h"), {}));
    const auto messages = logging_.second->Messages();
    // The header of the content comes before the header of the response, and the last one is
    // followed by a separator as well.
    EXPECT_EQ(messages.back(), "GET (1) response headers: Content-Type: application/json; charset=utf-8; X-Reply: 1; ");
    // A second send on the same client gets the next number, which keeps the lines of different
    // requests apart.
    GetResult(client->SendAsync(std::make_shared<HttpRequestMessage>("GET", "http://127.0.0.1:9/h"), {}));
    EXPECT_THAT(logging_.second->Messages().back(), HasSubstr("GET (2)"));
}

TEST_F(HttpLoggingTest, ACancelledSendIsTracedAndPassedOn) {
    // The task is faulted with a cancellation exception instead of being canceled. The log must
    // still call it canceled, and the caller must still get that exception type.
    inner_->SetResponder([](HttpRequestPtr, CancellationToken) {
        return Task<HttpResponsePtr>::FromException(
            std::make_exception_ptr(OperationCanceledException("gave up", CancellationToken(true))));
    });
    auto client = Client(HttpLoggerHandler::Flags::TraceMetrics);
    auto task = client->SendAsync(std::make_shared<HttpRequestMessage>("GET", "http://127.0.0.1:9/c"), {});
    EXPECT_THROW(GetResult(task), OperationCanceledException);
    EXPECT_EQ(logging_.second->Messages().back(), "GET (1) canceled: gave up");
}

// One response to judge: its content type, whether the request declared its answer to be text, the
// status, and whether the body may be logged.
struct MediaCase {
    const char* mediaType; // null: no content type
    bool isText;
    int status;
    bool traced;
};

// The rows show the rules: a +json suffix counts as text, the comparison is case-sensitive
// (Text/plain is refused), a request marked as text makes up for a missing type, and status 500
// rules out even text/plain.
TEST(HttpLoggerHandler, OnlyTextBodiesOfSuccessfulResponsesAreTraced) {
    const MediaCase cases[] = {
        {"application/problem+json", false, 200, true},
        {"application/octet-stream", false, 200, false},
        {"Text/plain", false, 200, false},
        {"text/plain", false, 200, true},
        {"application/xml", false, 200, true},
        {nullptr, false, 200, false},
        {nullptr, true, 200, true},
        {"text/plain", false, 500, false},
    };
    for (const auto& c : cases) {
        auto request = std::make_shared<HttpRequestMessageWithMetadata>("GET", "http://h/");
        request->SetIsText(c.isText);
        HttpResponseMessage response(c.status);
        // CanTraceResponseContent is given the response alone, so it can learn of the text mark
        // only through the request linked here.
        response.SetRequestMessage(request);
        auto content = std::make_shared<ByteArrayContent>("x");
        if (c.mediaType) {
            content->Headers().Add("Content-Type", c.mediaType);
        }
        response.SetContent(content);
        EXPECT_EQ(HttpLoggerHandler::CanTraceResponseContent(response), c.traced)
            << (c.mediaType ? c.mediaType : "(none)") << " " << c.status;
    }
}

} // namespace
} // namespace Corvella::Http
