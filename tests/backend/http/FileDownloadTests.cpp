// Download results as values: entity tags, status errors and failures while the file is written.

#include "FakeHandler.h"
#include "FixedTokenProvider.h"

#include "backend/http/HttpAuthorizationHandler.h"
#include "backend/http/HttpClientExtensions.h"
#include "framework/core/TaskUtilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Corvella::Http {
namespace {

using Testing::FakeHandler;

// A body that writes part of itself and then fails, as a broken download would.
class FailingContent final : public HttpContent {
public:
    // Writes seven bytes before failing, so the download breaks after output has begun and not
    // before.
    Task<> CopyToAsync(std::ostream& stream, CancellationToken) override {
        stream << "partial";
        return Task<>::FromException(std::make_exception_ptr(IOException("disk went away")));
    }
    bool TryComputeLength(std::int64_t& length) const override {
        // Claims a length of 100 that the copy never reaches.
        length = 100;
        return true;
    }

protected:
    std::span<const char> Data() const override { return {}; }
};

class FileDownloadTest : public ::testing::Test {
protected:
    // The error code overload does not throw, and a folder that was never created is no error, so
    // tests that write nothing need no special case.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    // Runs one download against a fake 200 response that the callback may change. The callback
    // runs inside the handler, and GetResult waits for the download before the local client goes
    // away, so callbacks may capture the test's variables by reference.
    FileDownloadResult Download(std::function<void(HttpResponseMessage&)> shape) {
        auto inner = std::make_shared<FakeHandler>([shape](HttpRequestPtr request, CancellationToken) {
            auto response = std::make_shared<HttpResponseMessage>(200);
            // Attached before the callback runs, because a callback may read the request through
            // the response.
            response->SetRequestMessage(std::move(request));
            shape(*response);
            return Task<HttpResponsePtr>::FromResult(response);
        });
        HttpClient client(inner);
        // The fake handler answers, so nothing has to listen at this address. The tag "abc" goes
        // with every download made here.
        return GetResult(HttpClientExtensions::GetFileAsync(client, Uri("http://127.0.0.1:9/f"), directory_, "abc"));
    }
    std::size_t Files() const {
        // Iterating over a missing folder would throw; a download that never created it counts as
        // zero files.
        if (!std::filesystem::exists(directory_)) {
            return 0;
        }
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(directory_), std::filesystem::directory_iterator{}));
    }

    // The process id keeps test processes running side by side apart. Tests within one process use
    // the same folder, which TearDown removes after each.
    std::filesystem::path directory_ =
        std::filesystem::temp_directory_path() / ("tillora_dl_" + std::to_string(::getpid()));
};

TEST_F(FileDownloadTest, AFailedBodyCopyLeavesNoFileAndIsRaisedByEnsure) {
    const auto result = Download([](HttpResponseMessage& r) { r.SetContent(std::make_shared<FailingContent>()); });
    EXPECT_EQ(Files(), 0u);
    EXPECT_FALSE(result.File());
    // Status and file are separate outcomes: the server answered 200, yet no file exists. The copy
    // error is kept in the result and raised with its own type only by the call below.
    EXPECT_TRUE(result.IsSuccessStatusCode());
    try {
        result.EnsureFileAndSuccessStatusCode();
        FAIL();
    } catch (const IOException& e) {
        EXPECT_EQ(e.Message(), "disk went away");
    }
}

TEST_F(FileDownloadTest, ASuccessWithoutContentIsACapturedDeserializeError) {
    // The empty callback leaves a 200 response whose content was never set.
    const auto result = Download([](HttpResponseMessage&) {});
    EXPECT_EQ(Files(), 0u);
    try {
        result.EnsureFileAndSuccessStatusCode();
        FAIL();
    } catch (const HttpRequestException& e) {
        EXPECT_EQ(e.Message(), "An error occurred while deserializing response content.");
        // The outer message is the general one; the actual cause is found only in the inner
        // exception.
        EXPECT_EQ(ExceptionMessage(e.InnerException()), "Response has no content.");
    }
}

TEST_F(FileDownloadTest, TheRequestCarriesTheQuotedTagAndStatusErrorsUseTheStatusName) {
    std::string sent;
    const auto result = Download([&](HttpResponseMessage& r) {
        // The tag is passed as abc without quotes, and the header must carry it with them. The
        // empty fallback makes a missing header fail the comparison below.
        sent = r.RequestMessage()->Headers().GetJoined("If-None-Match").value_or("");
        r.SetStatusCode(404);
    });
    EXPECT_EQ(sent, "\"abc\"");
    EXPECT_EQ(result.ToString(), "http://127.0.0.1:9/f (NotFound)");
    try {
        result.EnsureFileAndSuccessStatusCode();
        FAIL();
    } catch (const HttpRequestException& e) {
        EXPECT_EQ(e.Message(), "Download request failed with status code 'NotFound'.");
    }
    // 299 is in the success range, but this result has neither a file nor a captured error, so
    // there is no request failure to report and the exception type differs. 599 below fails by its
    // status alone.
    FileDownloadResult odd(Uri("http://h/"), 299);
    EXPECT_THROW(odd.EnsureFileAndSuccessStatusCode(), InvalidOperationException);
    EXPECT_THROW(FileDownloadResult(Uri("http://h/"), 599).EnsureSuccessStatusCode(), HttpRequestException);
}

TEST_F(FileDownloadTest, TheResultNamesTheAddressWithoutTheTokenTheChainAdded) {
    auto inner = std::make_shared<FakeHandler>(FakeHandler::Status(404));
    // The authorization handler wraps the fake one, so the fake sees the request after the token
    // was added, while the caller's address stays as it was passed in.
    HttpClient client(std::make_shared<HttpAuthorizationHandler>(
        inner, std::make_shared<Testing::FixedTokenProvider>("s3cret"), "token", true));
    const auto result =
        GetResult(HttpClientExtensions::GetFileAsync(client, Uri("http://127.0.0.1:9/f?v=2"), directory_, {}));
    // Stops the test here if nothing was sent, since the next line reads the first element.
    ASSERT_EQ(inner->Count(), 1u);
    EXPECT_EQ(inner->Requests()[0]->RequestUri()->ToString(), "http://127.0.0.1:9/f?v=2&token=s3cret");
    EXPECT_EQ(result.Uri().ToString(), "http://127.0.0.1:9/f?v=2");
    EXPECT_EQ(result.ToString(), "http://127.0.0.1:9/f?v=2 (NotFound)");
}

// The name is the form without spaces used in error texts; the phrase is the wording of a
// response. They can differ beyond spacing, as for 414, and 306 has a name but an empty phrase.
struct StatusCase {
    HttpStatusCode code;
    const char* name;
    const char* phrase;
};

TEST(HttpStatusCodes, StandardCodesHaveTheirNameAndReasonPhrase) {
    const StatusCase cases[] = {
        {100, "Continue", "Continue"},
        {102, "Processing", "Processing"},
        {103, "EarlyHints", "Early Hints"},
        {200, "OK", "OK"},
        {207, "MultiStatus", "Multi-Status"},
        {208, "AlreadyReported", "Already Reported"},
        {226, "IMUsed", "IM Used"},
        {304, "NotModified", "Not Modified"},
        {305, "UseProxy", "Use Proxy"},
        {306, "Unused", ""},
        {404, "NotFound", "Not Found"},
        {407, "ProxyAuthenticationRequired", "Proxy Authentication Required"},
        {414, "RequestUriTooLong", "URI Too Long"},
        {417, "ExpectationFailed", "Expectation Failed"},
        {421, "MisdirectedRequest", "Misdirected Request"},
        {422, "UnprocessableEntity", "Unprocessable Entity"},
        {423, "Locked", "Locked"},
        {424, "FailedDependency", "Failed Dependency"},
        {426, "UpgradeRequired", "Upgrade Required"},
        {428, "PreconditionRequired", "Precondition Required"},
        {431, "RequestHeaderFieldsTooLarge", "Request Header Fields Too Large"},
        {451, "UnavailableForLegalReasons", "Unavailable For Legal Reasons"},
        {503, "ServiceUnavailable", "Service Unavailable"},
        {506, "VariantAlsoNegotiates", "Variant Also Negotiates"},
        {507, "InsufficientStorage", "Insufficient Storage"},
        {508, "LoopDetected", "Loop Detected"},
        {510, "NotExtended", "Not Extended"},
        {511, "NetworkAuthenticationRequired", "Network Authentication Required"},
        // Without a standard name: the number, and no phrase.
        {299, "299", ""},
        {418, "418", ""},
        {599, "599", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HttpStatusCodes::Name(c.code), c.name) << c.code;
        EXPECT_EQ(HttpStatusCodes::ReasonPhrase(c.code), c.phrase) << c.code;
        // A response made from the code alone must report the same phrase as the table lookup.
        EXPECT_EQ(HttpResponseMessage(c.code).ReasonPhrase(), c.phrase) << c.code;
        // Success codes are left out because the check below would not throw for them, which
        // includes 299 although it has no name.
        if (!HttpStatusCodes::IsSuccess(c.code)) {
            try {
                FileDownloadResult(Uri("http://h/"), c.code).EnsureSuccessStatusCode();
                ADD_FAILURE() << c.code;
            } catch (const HttpRequestException& e) {
                // The message uses the name and not the phrase: 404 gives 'NotFound', and 418,
                // having no name, gives '418'.
                EXPECT_EQ(e.Message(), std::string("Download request failed with status code '") + c.name + "'.");
            }
        }
    }
}

TEST(HttpClientExtensions, EntityTagsLoseTheirWeakMarkAndQuotes) {
    // A missing and an empty tag both give no value. W/"rev" loses the mark first and then its
    // quotes, doubled quotes go entirely, and text without quotes is returned unchanged.
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {std::nullopt, std::nullopt}, {"", std::nullopt}, {"\"rev\"", "rev"},
        {"W/\"rev\"", "rev"},         {"\"\"x\"\"", "x"}, {"plain", "plain"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(HttpClientExtensions::GetETag(input), expected) << input.value_or("(none)");
    }
    // The parser is stricter than GetETag: it refuses a tag without quotes, and it keeps the weak
    // mark as a flag where GetETag drops it.
    EXPECT_FALSE(EntityTagHeaderValue::TryParse("rev"));
    EXPECT_TRUE(EntityTagHeaderValue::TryParse("W/\"rev\"")->IsWeak);
}

} // namespace
} // namespace Corvella::Http
