// The account service's client against a loopback service: the deletion request, its answers and refusals.

#include "account/UserAccountRestService.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/LoopbackServer.h"
#include "backend/settings/DictionaryKeyValueStorage.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/EngineTestSupport.h"
#include "player/state/PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace Corvella::Tillora {
namespace {

// Each test talks HTTP to a server in the same process. Answer sets the next reply, Delete runs
// one request to its end, and the handler keeps the parameters it received. The mutex guards the
// reply and the recorded values, since the handler does not run on the test's thread.
class UserAccountRestServiceTest : public Engine::Testing::EngineTest {
protected:
    UserAccountRestServiceTest() {
        server_.Routes().Get("/api/", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            ++requests_;
            // These are the parameters after the server has decoded them, so comparing them with
            // the plain values proves the encoding round trip.
            params_ = std::multimap<std::string, std::string>(request.params.begin(), request.params.end());
            response.status = status_;
            response.set_content(body_, "text/plain");
        });
        server_.Start();
        // The configured address already ends with the question mark; the service only appends its
        // parameters to it.
        config_->SetValue("general_account_url", server_.Url("/api/?"));
        auto [loggers, log] = Logging::RecordingLoggerTarget::CreateFactory();
        loggers_ = loggers;
        log_ = log;
        factory_ = Http::EngineWebRequestUtility::CreateHttpClientFactory(loggers_);
        // The id holds a space, an ampersand and an equals sign. Sent unencoded, it would be cut
        // at the ampersand and its tail would arrive as a second "l" parameter.
        player_->SetUserId("u 1&l=x", "u 1&l=x");
        player_->SetLanguage("pt-BR");
        service_ =
            std::make_shared<UserAccountRestService>(player_, appInfo_, config_, loggers_, factory_, "0123456789");
    }
    ~UserAccountRestServiceTest() override {
        // The handler uses this fixture's mutex and fields, so the server has to stop before they
        // are destroyed.
        server_.Stop();
        factory_->Dispose();
    }

    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    std::optional<std::string> Delete() {
        // Pumps the main thread's context while waiting, so continuations posted there can run;
        // ten seconds is the limit for a request that never ends.
        return RunUntilComplete(service_->DeleteAsync({}), runtime->MainThreadContext(), std::chrono::seconds{10});
    }

    Corvella::Testing::LoopbackServer server_;
    std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    int requests_ = 0;
    std::multimap<std::string, std::string> params_;
    std::shared_ptr<DictionaryKeyValueStorage> config_ = std::make_shared<DictionaryKeyValueStorage>();
    std::shared_ptr<Testing::FakeAppInfo> appInfo_ = std::make_shared<Testing::FakeAppInfo>();
    std::shared_ptr<Player2> player_ = Testing::MakeTestPlayer(std::make_shared<ManualClock>(Testing::TestNow()));
    std::shared_ptr<Logging::ILoggerFactory> loggers_;
    std::shared_ptr<Logging::RecordingLoggerTarget> log_;
    std::shared_ptr<Http::HttpClientFactory> factory_;
    std::shared_ptr<UserAccountRestService> service_;
};

TEST_F(UserAccountRestServiceTest, TheRequestSignsTheUserIdAndEncodesEveryValue) {
    // MD5 of "0123456789" followed by the user id "u 1&l=x".
    const std::string signature = "3d1c0aaf0edabea77ca40730eed7025d";
    // The signature is made from the raw id, while the address carries the encoded one: "u 1&l=x"
    // becomes "u%201%26l%3Dx".
    EXPECT_EQ(service_->GetDeleteRequestUrl(),
              server_.Url("/api/?") + "game=tra&uid=u%201%26l%3Dx&sig=" + signature + "&v=1.40.2&p=android&l=pt-BR");
    Answer(200, "ok");
    EXPECT_EQ(Delete(), std::optional<std::string>("ok"));
    std::lock_guard lock(mutex_);
    // Comparing the whole multimap also catches a parameter sent twice or one too many, which
    // looking up single names would miss.
    EXPECT_EQ(params_, (std::multimap<std::string, std::string>{{"game", "tra"},
                                                                {"uid", "u 1&l=x"},
                                                                {"sig", signature},
                                                                {"v", "1.40.2"},
                                                                {"p", "android"},
                                                                {"l", "pt-BR"}}));
}

TEST_F(UserAccountRestServiceTest, TheBodyIsReturnedAsItIsAndAnErrorStatusGivesNoneAndAWarning) {
    struct Case {
        int status;
        std::string body;
        std::optional<std::string> result;
    };
    // An empty body with status 200 is still an answer, an empty string and not a missing one.
    // With status 500 even the body "ok" must not come through, so a caller cannot take it for
    // success.
    const Case cases[] = {
        {200, "OK", "OK"},         {200, "ok\n", "ok\n"},          {200, "", ""},
        {500, "ok", std::nullopt}, {404, "missing", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(c.body);
        Answer(c.status, c.body);
        const std::size_t lines = log_->Count();
        EXPECT_EQ(Delete(), c.result);
        const auto entries = log_->Entries();
        // The log keeps the entries of earlier rows, so a warning counts only if the log has grown
        // during this row. A row after a failed one would otherwise see the old warning.
        const bool warned = entries.size() > lines && entries.back().Level == Logging::LogLevel::Warning;
        EXPECT_EQ(warned, !c.result.has_value());
        if (warned) {
            // Neither the request's address (the user id, the signature) nor the key goes to the log.
            EXPECT_EQ(entries.back().Message.find("uid="), std::string::npos) << entries.back().Message;
            EXPECT_EQ(entries.back().Message.find("0123456789"), std::string::npos);
        }
    }
}

TEST_F(UserAccountRestServiceTest, WithoutConfigurationNothingIsSentAndACancellationEndsTheTask) {
    // Only the configuration is missing; the player, the key and the client factory are the
    // working ones.
    auto unconfigured =
        std::make_shared<UserAccountRestService>(player_, appInfo_, nullptr, loggers_, factory_, "0123456789");
    EXPECT_EQ(unconfigured->GetDeleteRequestUrl(), std::nullopt);
    EXPECT_EQ(RunUntilComplete(unconfigured->DeleteAsync({}), runtime->MainThreadContext(), std::chrono::seconds{10}),
              std::nullopt);
    {
        std::lock_guard lock(mutex_);
        // The fixture is built anew for each test, so this count covers just the call above.
        EXPECT_EQ(requests_, 0);
    }
    // The token is cancelled before the call, and the cancellation surfaces as an exception,
    // unlike an error status, which gives an empty result.
    EXPECT_THROW(RunUntilComplete(service_->DeleteAsync(CancellationToken(true)), runtime->MainThreadContext(),
                                  std::chrono::seconds{10}),
                 OperationCanceledException);
    EXPECT_THROW(UserAccountRestService(nullptr, appInfo_, config_, loggers_, factory_, "k"), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Tillora
