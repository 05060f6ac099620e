// The profile updates as the tournament service receives them: a loopback server stands in for it, a manual
// clock for real time and a test-driven frame source for the per-frame updates.

#include "backend/http/LoopbackServer.h"

#include "app/infrastructure/UpdateProfileService.h"
#include "backend/http/EngineWebRequestUtility.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvella::Tillora {

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Keeps a single subscriber: a second Subscribe replaces the first, and the interval is ignored
// because a test decides when a frame happens. The ended flag belongs to the provider, not to one
// subscription, so after any handle is disposed Frame stays silent, even for a later subscriber.
class ManualFrames final : public IUpdateProvider {
public:
    std::shared_ptr<IDisposable> Subscribe(std::shared_ptr<IUpdatable> updatable, std::chrono::nanoseconds) override {
        updatable_ = std::move(updatable);
        // The handle gets its own shared pointer to the flag rather than a pointer to this
        // provider, so it may be disposed after the provider is gone.
        auto ended = ended_;
        return std::make_shared<ActionDisposable>([ended] { *ended = true; });
    }
    void Frame() {
        // A frame before Subscribe or after Dispose is a no-op, which lets tests drive frames
        // without tracking the subscription.
        if (updatable_ && !*ended_) {
            updatable_->Update();
        }
    }
    bool Ended() const { return *ended_; }

private:
    class ActionDisposable final : public IDisposable {
    public:
        explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}
        void Dispose() override { action_(); }

    private:
        std::function<void()> action_;
    };
    std::shared_ptr<IUpdatable> updatable_;
    std::shared_ptr<bool> ended_ = std::make_shared<bool>(false);
};

struct Received {
    std::string Path;
    std::string Query;
    std::string Xquid;
    std::string ContentType;
    std::string Body;
};

class UpdateProfileServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Routes().Post(
            "/api/tournaments/update-profile", [this](const httplib::Request& req, httplib::Response& res) {
                // The values are copied before the gate, but the entry is stored only after it. A
                // held request is therefore absent from received_ until the gate opens.
                Received received{.Path = req.path,
                                  .Query = "v=" + req.get_param_value("v") + "&p=" + req.get_param_value("p"),
                                  .Xquid = req.get_header_value("xquid"),
                                  .ContentType = req.get_header_value("Content-Type"),
                                  .Body = req.body};
                if (hold_) {
                    gate_.Enter();
                    gate_.WaitOpen();
                }
                // The handler runs on a thread of the server while the test reads received_ on its
                // own, so both sides take the mutex.
                std::lock_guard lock(mutex_);
                received_.push_back(std::move(received));
                res.status = status_.load();
            });
        server_.Start();
    }

    void TearDown() override {
        // A handler still waiting at the gate could never answer, so the gate opens first. The
        // service then goes while the server, the clock and the flag read by its callback still
        // exist.
        gate_.Open();
        service_.reset();
    }

    void Make() {
        // Reachability is passed as a callback on online_, so a test can flip the network after
        // the service was made. The URL is taken here, which is why the server must already be
        // started.
        UpdateProfileServiceOptions options{.ServiceUrl = server_.Url("/api/"),
                                            .Version = "1.42.3",
                                            .PlatformName = "Android",
                                            .IsInternetReachable = [this] { return online_.load(); }};
        service_ = UpdateProfileService::Create(logs_.first->CreateLogger("App"), factory_, frames_, messenger_, clock_,
                                                std::move(options));
    }

    // One frame, then waits (bounded) until the request it may have started has been answered.
    void FrameAndSettle() {
        frames_->Frame();
        // At most 500 waits of 10 ms, about five seconds, so a request that never ends fails the
        // test instead of hanging it.
        for (int i = 0; i < 500 && service_->IsBusy(); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        // A failed ASSERT leaves only this helper; the calling test still goes on.
        ASSERT_FALSE(service_->IsBusy());
    }

    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> bodies;
        for (const auto& received : received_) {
            bodies.push_back(received.Body);
        }
        return bodies;
    }

    void SendName(std::string name) { MessengerExtensions::Send(*messenger_, UsernameChangedMessage(std::move(name))); }
    void SendAvatar(std::int32_t index) { MessengerExtensions::Send(*messenger_, AvatarChangedMessage(index)); }

    Corvella::Testing::LoopbackServer server_;
    Corvella::Testing::Gate gate_;
    // A plain bool, unlike the atomics below, so it has to be set before the first request can
    // reach the handler.
    bool hold_ = false;
    std::mutex mutex_;
    std::vector<Received> received_;
    std::atomic<int> status_{200};
    std::atomic<bool> online_{true};
    std::shared_ptr<ManualFrames> frames_ = std::make_shared<ManualFrames>();
    std::shared_ptr<StrongReferenceMessenger> messenger_ = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::shared_ptr<Http::HttpClientFactory> factory_ = std::make_shared<Http::HttpClientFactory>(
        Logging::NullLoggerFactory::Instance(), Http::EngineWebRequestUtility::CreateHttpMessageHandler());
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs_ =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<UpdateProfileService> service_;
};

TEST(UpdateProfileServiceBody, WritesOnlyTheWaitingMembers) {
    // The marker for "no avatar" has to differ from 0 and -1, because the cases below expect both
    // to be written as real values. A name has no such marker: the empty string means that none
    // waits.
    constexpr auto none = UpdateProfileService::NoAvatar;
    struct Case {
        std::int32_t Avatar;
        std::string Name;
        std::string Body;
    };
    const std::vector<Case> cases{
        {5, "", R"({"avatar" : 5})"},
        {none, "Ann", R"({"name" : "Ann"})"},
        {3, "Ann", R"({"avatar" : 3,"name" : "Ann"})"},
        {0, "", R"({"avatar" : 0})"},
        {-1, "", R"({"avatar" : -1})"},
        {none, "say \"hi\"\\\n\t\x01", R"({"name" : "say \"hi\"\\\n\t\u0001"})"},
        {none, "J\xC3\xB6rg", "{\"name\" : \"J\xC3\xB6rg\"}"},
        // Bytes that are not UTF-8 never make the body invalid JSON.
        {none, "a\xFF", "{\"name\" : \"a\xEF\xBF\xBD\"}"},
        {none, "", "{}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateProfileService::Body(c.Avatar, c.Name), c.Body) << c.Name;
    }
}

TEST_F(UpdateProfileServiceTest, PostsTheWaitingValuesWithTheQueryAndAFreshId) {
    Make();
    frames_->Frame();
    EXPECT_FALSE(service_->IsBusy()) << "nothing waits";

    SendAvatar(3);
    SendName("Ann \"the\" first");
    FrameAndSettle();
    SendAvatar(4);
    clock_->Advance(10s);
    FrameAndSettle();

    // This lock stays until the end of the test because received_ is read directly. Bodies() takes
    // the same non-recursive mutex and must not be called from here on.
    std::lock_guard lock(mutex_);
    ASSERT_THAT(received_, SizeIs(2));
    EXPECT_EQ(received_[0].Path, "/api/tournaments/update-profile");
    EXPECT_EQ(received_[0].Query, "v=1.42.3&p=Android");
    EXPECT_THAT(received_[0].ContentType, HasSubstr("application/json"));
    EXPECT_EQ(received_[0].Body, R"({"avatar" : 3,"name" : "Ann \"the\" first"})");
    // The settled name is not sent again.
    EXPECT_EQ(received_[1].Body, R"({"avatar" : 4})");
    for (const auto& received : received_) {
        // The id is 32 lowercase hex digits without hyphens, and the two requests must not share
        // one.
        EXPECT_EQ(received.Xquid.size(), 32u);
        EXPECT_EQ(received.Xquid.find_first_not_of("0123456789abcdef"), std::string::npos) << received.Xquid;
    }
    EXPECT_NE(received_[0].Xquid, received_[1].Xquid);
}

TEST_F(UpdateProfileServiceTest, AFailedRequestIsSentAgainTenSecondsAfterItBegan) {
    status_ = 500;
    Make();
    // Avatar 0 also shows that a falsy value still counts as waiting after the failure.
    SendAvatar(0);
    FrameAndSettle();
    EXPECT_THAT(logs_.second->Messages(),
                ElementsAre("Unable to send an update name and avatar request. Status code: 500"));

    status_ = 200;
    // Nine seconds after the start nothing is sent; one more makes exactly ten, and that is
    // already enough for the second attempt.
    clock_->Advance(9s);
    FrameAndSettle();
    EXPECT_THAT(Bodies(), SizeIs(1));
    clock_->Advance(1s);
    FrameAndSettle();
    EXPECT_THAT(Bodies(), ElementsAre(R"({"avatar" : 0})", R"({"avatar" : 0})"));

    // Settled: later frames send nothing.
    clock_->Advance(20s);
    FrameAndSettle();
    EXPECT_THAT(Bodies(), SizeIs(2));
}

TEST_F(UpdateProfileServiceTest, OfflineStopsTheAttemptsUntilTheNetworkIsBack) {
    online_ = false;
    Make();
    SendName("Ann");
    FrameAndSettle();
    clock_->Advance(30s);
    FrameAndSettle();
    EXPECT_THAT(Bodies(), IsEmpty());

    online_ = true;
    // The clock is not moved here: being offline costs no extra wait, and the first frame with a
    // network sends the name.
    FrameAndSettle();
    EXPECT_THAT(Bodies(), ElementsAre(R"({"name" : "Ann"})"));
}

TEST_F(UpdateProfileServiceTest, ANetworkFailureKeepsTheValuesAndIsLogged) {
    Make();
    // Stopped after Make, so the service holds a valid address that no longer answers.
    server_.Stop();
    SendName("Ann");
    FrameAndSettle();
    ASSERT_THAT(logs_.second->Messages(), SizeIs(1));
    EXPECT_THAT(logs_.second->Messages()[0], HasSubstr("Unable to send an update name and avatar request: "));
}

TEST_F(UpdateProfileServiceTest, AChangeDuringARequestWaitsForTheNextOne) {
    hold_ = true;
    Make();
    SendAvatar(1);
    SendName("Ann");
    frames_->Frame();
    // Waits until the handler holds the request. Without this the second frame might run before
    // the first request is really under way.
    ASSERT_TRUE(gate_.WaitEntered());
    // Only one request at a time, whatever the clock says.
    clock_->Advance(60s);
    frames_->Frame();
    // "Bea" arrives while "Ann" is on its way. The success of the first request must settle the
    // avatar and "Ann" but not the newer name, so the second body holds the name alone.
    SendName("Bea");
    gate_.Open();
    FrameAndSettle();

    clock_->Advance(10s);
    FrameAndSettle();
    EXPECT_THAT(Bodies(), ElementsAre(R"({"avatar" : 1,"name" : "Ann"})", R"({"name" : "Bea"})"));
}

TEST_F(UpdateProfileServiceTest, DisposeEndsTheFramesAndDestructionTheRegistrations) {
    Make();
    // Dispose stops the frames only; the message registrations last until the destructor.
    service_->Dispose();
    EXPECT_TRUE(frames_->Ended());
    EXPECT_TRUE(MessengerExtensions::IsRegistered<AvatarChangedMessage>(*messenger_, *service_));
    // Kept as a lookup key for the messenger and not dereferenced once the object is gone.
    auto* raw = service_.get();
    service_.reset();
    EXPECT_FALSE(messenger_->IsRegistered(std::type_index(typeid(AvatarChangedMessage)), raw, {}));
    // A message sent after the destruction must not reach the dead recipient.
    SendAvatar(2);
}

} // namespace

} // namespace Corvella::Tillora
