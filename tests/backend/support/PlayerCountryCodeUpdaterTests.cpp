// The country updater over a fake transport and a manual clock: confirmation, caching for an hour, the
// request in flight, failures and disposal.

#include "SupportTestSupport.h"
#include "backend/http/FakeHandler.h"

#include "backend/http/HttpClientFactory.h"
#include "backend/support/PlayerCountryCodeUpdater.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Support {

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using Testing::FakeHandler;
using Testing::MapConfiguration;
using Testing::MemoryPlayerCountry;

// Links the response to its request and labels the body as JSON whatever it holds, so a malformed
// body gets as far as the parser.
Http::HttpResponsePtr Answer(Http::HttpRequestPtr request, Http::HttpStatusCode status, std::string body) {
    auto response = std::make_shared<Http::HttpResponseMessage>(status);
    response->SetContent(std::make_shared<Http::StringContent>(std::move(body), "application/json"));
    response->SetRequestMessage(std::move(request));
    return response;
}

// Answers with an already completed task, so Update can run through without waiting and tests
// check the result right after the call. The body is copied for each request, which lets one
// responder serve several.
FakeHandler::Responder Body(std::string body, Http::HttpStatusCode status = 200) {
    return [body = std::move(body), status](Http::HttpRequestPtr request, CancellationToken) {
        return Task<Http::HttpResponsePtr>::FromResult(Answer(std::move(request), status, body));
    };
}

// handler_, clock_ and logs_ are shared by all updaters of a test, while Make replaces player_.
// After a second Make, player_ therefore belongs to the newest updater, with its write count
// starting afresh.
class PlayerCountryCodeUpdaterTest : public ::testing::Test {
protected:
    std::shared_ptr<PlayerCountryCodeUpdater> Make(std::optional<std::string> country,
                                                   MapConfiguration configuration = {}) {
        player_ = std::make_shared<MemoryPlayerCountry>(std::move(country));
        // The null logger keeps the HTTP client's own messages out of logs_, so Messages can be
        // compared as a complete list.
        auto factory = std::make_shared<Http::HttpClientFactory>(Logging::NullLoggerFactory::Instance(), handler_);
        return std::make_shared<PlayerCountryCodeUpdater>(player_, factory, logs_.first, configuration,
                                                          std::make_shared<JsonObjectSerializer>(),
                                                          "https://services.test/api/", clock_);
    }
    std::vector<std::string> Messages() const { return logs_.second->Messages(); }
    // Returns whole entries, not just texts, because the cause of a failure is in the attached
    // exception.
    std::vector<Logging::RecordedLogEntry> Warnings() const {
        std::vector<Logging::RecordedLogEntry> warnings;
        for (auto& entry : logs_.second->Entries()) {
            if (entry.Level == Logging::LogLevel::Warning) {
                warnings.push_back(entry);
            }
        }
        return warnings;
    }

    // The default answer: result 1 confirms the code in cc. Tests replace the responder for
    // anything else.
    std::shared_ptr<FakeHandler> handler_ = std::make_shared<FakeHandler>(Body(R"({"result":1,"cc":"US"})"));
    // Time moves just when a test calls Advance, which makes the one-hour limit exact.
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs_ =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<MemoryPlayerCountry> player_;
};

TEST_F(PlayerCountryCodeUpdaterTest, ConfirmsTheSameCodeWithoutWritingAndAsksTheConfiguredAddress) {
    auto updater = Make("US");
    updater->Update();

    ASSERT_EQ(handler_->Count(), 1u);
    EXPECT_EQ(handler_->Requests()[0]->RequestUri()->ToString(), "https://services.test/api/authenticator/cc/");
    EXPECT_EQ(handler_->Requests()[0]->Method(), "GET");
    // Counts writes instead of comparing the country, since writing US over US would leave the
    // same value.
    EXPECT_EQ(player_->Writes(), 0);
    EXPECT_THAT(Messages(), ElementsAre("Country code is confirmed to be US."));
}

TEST_F(PlayerCountryCodeUpdaterTest, WritesADifferentConfirmedCodeAndHonoursTheEndpointSetting) {
    auto updater = Make(
        "DE", MapConfiguration(std::map<std::string, std::string, std::less<>>{{"CountryCodeEndpoint", "geo/cc"}}));
    updater->Update();

    EXPECT_EQ(handler_->Requests()[0]->RequestUri()->ToString(), "https://services.test/api/geo/cc");
    EXPECT_EQ(player_->Country(), "US");
    EXPECT_THAT(Messages(), ElementsAre("Updated country code value from DE to confirmed US."));
}

TEST_F(PlayerCountryCodeUpdaterTest, RefusedOrMalformedAnswersWarnAndLeaveTheCountry) {
    struct Case {
        const char* Body;
        Http::HttpStatusCode Status;
    };
    // In turn: a refused result, an empty code, a JSON null, a body that does not parse, and a
    // good body under status 503. The last shows that a confirmed code is not taken from an error
    // answer.
    for (const Case& c : {Case{R"({"result":0,"cc":"FR"})", 200}, Case{R"({"result":1,"cc":""})", 200},
                          Case{R"(null)", 200}, Case{"not json", 200}, Case{R"({"result":1,"cc":"FR"})", 503}}) {
        SCOPED_TRACE(c.Body);
        // The recorder is shared by the cases, so it is emptied to let the count of one warning
        // apply to the current case.
        logs_.second->Clear();
        handler_->SetResponder(Body(c.Body, c.Status));
        auto updater = Make("US");
        updater->Update();

        EXPECT_EQ(player_->Country(), "US");
        const auto warnings = Warnings();
        // Stops here on a wrong count, before warnings[0] could reach past the end.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].Message, "Unable to get country code.");
        EXPECT_TRUE(warnings[0].Exception);
    }
    // The refusal names the body it got.
    logs_.second->Clear();
    handler_->SetResponder(Body(R"({"result":0,"cc":"FR"})"));
    auto updater = Make("US");
    updater->Update();
    EXPECT_THAT(ExceptionToString(Warnings().at(0).Exception),
                ::testing::HasSubstr(R"(Unable to get country code. Response {"result":0,"cc":"FR"})"));
}

TEST_F(PlayerCountryCodeUpdaterTest, WithinTheHourTheCachedCodeIsWrittenBackWithoutARequest) {
    auto updater = Make("US");
    updater->Update();
    // Stands for a change made elsewhere after the code was confirmed; the cached US has to
    // overrule it.
    player_->SetCountry("GB");
    clock_->Advance(10min);
    logs_.second->Clear();

    updater->Update();
    EXPECT_EQ(handler_->Count(), 1u);
    EXPECT_EQ(player_->Country(), "US");
    EXPECT_THAT(Messages(), ElementsAre("Updating country code from GB to US with cached value."));

    // Together with the first ten minutes this makes 59 since the answer, still inside the hour,
    // so the request count stays at one.
    clock_->Advance(49min);
    logs_.second->Clear();
    updater->Update();
    EXPECT_EQ(handler_->Count(), 1u);
    EXPECT_THAT(Messages(), ElementsAre("Cached country code is same as in player data US"));
}

TEST_F(PlayerCountryCodeUpdaterTest, AfterAnHourTheCachedCodeIsAppliedAndANewRequestSent) {
    auto updater = Make("US");
    updater->Update();
    // A different code makes the second answer distinguishable from the cached one.
    handler_->SetResponder(Body(R"({"result":1,"cc":"CA"})"));
    clock_->Advance(61min);
    logs_.second->Clear();

    updater->Update();
    EXPECT_EQ(handler_->Count(), 2u);
    EXPECT_EQ(player_->Country(), "CA");
    // The order matters: the cached US is applied first, so the player has a code during the
    // request, and the fresh CA replaces it afterwards.
    EXPECT_THAT(Messages(), ElementsAre("Cached country code is same as in player data US",
                                        "Updated country code value from US to confirmed CA."));
}

TEST_F(PlayerCountryCodeUpdaterTest, ASecondUpdateWhileTheRequestRunsIsIgnoredAndDisposeCancelsQuietly) {
    // Holds the request open until the test completes it. It and seen are captured by reference,
    // so both are declared before the responder.
    TaskCompletionSource<Http::HttpResponsePtr> pending;
    CancellationToken seen;
    handler_->SetResponder([&](Http::HttpRequestPtr, CancellationToken token) {
        seen = token;
        return pending.Task();
    });
    auto updater = Make("US");
    updater->Update();
    // The running request blocks this call: no second request goes out and just a message is
    // logged.
    updater->Update();
    EXPECT_EQ(handler_->Count(), 1u);
    EXPECT_THAT(Messages(), ElementsAre("Ignoring update call as current call is in progress."));

    updater->Dispose();
    EXPECT_TRUE(seen.IsCancellationRequested());
    // The fake transport does not react to the token by itself, so the test ends the request as a
    // cancelled one would end.
    pending.TrySetCanceled();
    // A cancellation is not reported as a failure, unlike the other ways a request can end without
    // a code.
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(player_->Country(), "US");

    // With the request gone a new update asks again.
    handler_->SetResponder(Body(R"({"result":1,"cc":"US"})"));
    // Dispose ends the running request but does not close the updater, so a later call goes out
    // normally.
    updater->Update();
    EXPECT_EQ(handler_->Count(), 2u);
}

TEST_F(PlayerCountryCodeUpdaterTest, APlainHttpServiceAddressIsRefusedBeforeAnythingIsSent) {
    // Assembled by hand because Make has the https address built in.
    player_ = std::make_shared<MemoryPlayerCountry>("US");
    auto factory = std::make_shared<Http::HttpClientFactory>(Logging::NullLoggerFactory::Instance(), handler_);
    auto updater = std::make_shared<PlayerCountryCodeUpdater>(player_, factory, logs_.first, MapConfiguration{},
                                                              std::make_shared<JsonObjectSerializer>(),
                                                              "http://services.test/api/", clock_);
    updater->Update();
    EXPECT_EQ(handler_->Count(), 0u);
    // The refusal does not leave Update as an exception; it is logged as one warning that carries
    // it.
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_THAT(ExceptionToString(Warnings()[0].Exception), ::testing::HasSubstr("https only"));
}

} // namespace

} // namespace Corvella::Support
