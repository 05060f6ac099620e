// The segment service against a loopback backend: the request, the answer kept for offline starts, and the
// fallbacks.

#include "SegmentAppTestSupport.h"

#include "features/segments/app/SegmentService.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/LoopbackServer.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace Corvella::Segments {
namespace {

using Testing::FakeAppInfo;
using Testing::FakePlayer;

// The tests compare this text byte for byte with the stored "ServerSegments" preference. It
// carries both a segments list and an aq_source, so one answer exercises what is kept and what is
// written to the player's variables.
constexpr const char* AnswerWithSource =
    R"({"segments":[{"id":31,"p":4,"ex":4102444800}],"properties":[{"n":"install_campaign","v":"ua"}],)"
    R"("aq_source":"ads"})";

// mutex_ guards status_, body_, requests_ and params_, which the route handler and the test body
// share. A test that reads params_ has to take the lock itself.
class SegmentServiceTest : public Engine::Testing::EngineTest {
protected:
    SegmentServiceTest() {
        server_.Routes().Get("/cfgs/api/segments/v1/", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++requests_;
            // Cleared on each request, so params_ describes the latest request and not a sum of
            // several.
            params_.clear();
            for (const auto& [key, value] : req.params) {
                params_.emplace(key, value);
            }
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        server_.Start();
        // The address is taken from the started server, and the service gets this same appInfo_
        // object, so its requests reach the loopback route.
        appInfo_->servicesUrl = server_.Url("/");
        factory_ = Http::EngineWebRequestUtility::CreateHttpClientFactory(Logging::NullLoggerFactory::Instance());
        service_ =
            std::make_shared<SegmentService>(player_, appInfo_, Logging::NullLoggerFactory::Instance(), factory_);
    }
    ~SegmentServiceTest() override {
        // Stopped first because the handler uses mutex_, body_ and params_. They are declared
        // after server_ and so are destroyed before it. The tests that play offline have already
        // called Stop, so it must accept a second call.
        server_.Stop();
        factory_->Dispose();
    }

    // Sets the reply for every later request until the next call.
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }

    // Drives the main-thread context until the task ends, for at most ten seconds. An error of the
    // task is thrown here, which the test with a body that is not JSON relies on.
    std::shared_ptr<BiSegmentInfoDto> Fetch(AsyncActionPriority priority = AsyncActionPriority::Foreground) {
        const auto task = service_->GetPlayerSegmentsAsync(priority, {});
        return RunUntilComplete(task, runtime->MainThreadContext(), std::chrono::seconds{10});
    }

    // A new runtime over the same data folder, as after the application was closed and started again.
    void Restart() {
        // Without this reset the new runtime would be built while the old one still exists, since
        // the right side of the assignment below is evaluated first.
        runtime.reset();
        runtime = std::make_unique<Engine::EngineRuntime>(Options());
    }

    Corvella::Testing::LoopbackServer server_;
    std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    int requests_ = 0;
    std::multimap<std::string, std::string> params_;
    std::shared_ptr<FakePlayer> player_ = std::make_shared<FakePlayer>();
    std::shared_ptr<FakeAppInfo> appInfo_ = std::make_shared<FakeAppInfo>();
    std::shared_ptr<Http::HttpClientFactory> factory_;
    std::shared_ptr<SegmentService> service_;
};

TEST_F(SegmentServiceTest, EveryValueOfTheAddressIsPercentEncoded) {
    // Unescaped, "&l=xx" would read as a second l parameter. Here the space becomes %20, & becomes
    // %26, = becomes %3D, / becomes %2F, and é becomes its two UTF-8 bytes, %C3%A9.
    player_->userId = "a b&l=xx/é";
    player_->language = "pt-BR";
    // A bare + in a query is commonly read back as a space, so it has to travel as %2B.
    appInfo_->versionStr = "1.40.2+7";
    EXPECT_EQ(service_->GetSegmentsRequestUrl(),
              server_.Url("/") + "cfgs/api/segments/v1/?uid=a%20b%26l%3Dxx%2F%C3%A9&v=1.40.2%2B7&p=android&l=pt-BR");
    Answer(200, "{}");
    Fetch();
    std::lock_guard lock(mutex_);
    // Comparing the whole multimap also catches an extra or repeated parameter.
    EXPECT_EQ(params_, (std::multimap<std::string, std::string>{
                           {"uid", "a b&l=xx/é"}, {"v", "1.40.2+7"}, {"p", "android"}, {"l", "pt-BR"}}));
}

TEST_F(SegmentServiceTest, AnAnswerIsKeptAndServesTheNextStartWithoutNetwork) {
    Answer(200, AnswerWithSource);
    const auto online = Fetch();
    ASSERT_NE(online, nullptr);
    ASSERT_TRUE(online->segments);
    EXPECT_EQ((*online->segments)[0]->Id(), 31);
    EXPECT_EQ(player_->vars.values["acquisition_source"], "ads");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ServerSegments"), AnswerWithSource);

    server_.Stop();
    Restart();
    // Emptied so that the value checked below can come only from the offline fetch.
    player_->vars.values.clear();
    const auto offline = Fetch();
    ASSERT_NE(offline, nullptr);
    ASSERT_TRUE(offline->segments);
    EXPECT_EQ((*offline->segments)[0]->Id(), 31);
    EXPECT_EQ(offline->aq_source, "ads");
    EXPECT_EQ(player_->vars.values["acquisition_source"], "ads");
}

TEST_F(SegmentServiceTest, AFirstStartWithoutNetworkHasNoAnswer) {
    server_.Stop();
    // With nothing kept, the missing network ends in a null answer and not in an exception.
    EXPECT_EQ(Fetch(AsyncActionPriority::Background), nullptr);
    EXPECT_FALSE(player_->vars.values.contains("acquisition_source"));
}

TEST_F(SegmentServiceTest, AnErrorStatusFallsBackToTheKeptAnswer) {
    Answer(200, AnswerWithSource);
    Fetch();
    // The error body is valid JSON with an empty list. Had it been used, the size below would be 0
    // and the kept text would be replaced.
    Answer(503, R"({"segments":[]})");
    const auto answer = Fetch();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->segments->size(), 1u);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ServerSegments"), AnswerWithSource);
}

TEST_F(SegmentServiceTest, ABodyThatIsNotJsonFailsAndLeavesTheKeptAnswer) {
    Answer(200, AnswerWithSource);
    Fetch();
    // The status is 200, so the service does not fall back as it does for 503: the parse error
    // reaches the caller.
    Answer(200, "<html>gateway</html>");
    EXPECT_THROW(Fetch(), FormatException);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ServerSegments"), AnswerWithSource);
}

TEST_F(SegmentServiceTest, OnlyAnswersWithSegmentsReplaceTheKeptOne) {
    Answer(200, AnswerWithSource);
    Fetch();
    // Without a segments member the answer is still returned and its aq_source applied, but it is
    // not stored.
    Answer(200, R"({"aq_source":"organic"})");
    const auto answer = Fetch();
    ASSERT_NE(answer, nullptr);
    EXPECT_FALSE(answer->segments);
    EXPECT_EQ(player_->vars.values["acquisition_source"], "organic");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ServerSegments"), AnswerWithSource);

    // An empty list is still a list, so this answer does replace the kept one.
    Answer(200, R"({"segments":[]})");
    Fetch();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ServerSegments"), R"({"segments":[]})");
    // "null" is an answer of nothing.
    Answer(200, "null");
    // The result is null although a kept answer exists, so "null" does not trigger the fallback.
    EXPECT_EQ(Fetch(), nullptr);
}

TEST_F(SegmentServiceTest, RequiredPartsAreArgumentErrors) {
    const auto logger = Logging::NullLoggerFactory::Instance();
    EXPECT_THROW(SegmentService(nullptr, appInfo_, logger, factory_), ArgumentNullException);
    EXPECT_THROW(SegmentService(player_, nullptr, logger, factory_), ArgumentNullException);
    EXPECT_EQ(service_->Tag(), "Segments");
}

} // namespace
} // namespace Corvella::Segments
