/*
 * Runs a cloud client against a local server and a temporary folder, with fakes for the player,
 * the configuration and the sign-in providers. The fixture starts the server and the HTTP factory
 * once per test, then builds the client in Start, which a test may repeat after Stop to play a
 * restart. The fakes for player, configuration and app info, along with the log, outlive such a
 * restart, while the client, its providers and its publisher are made anew. Requests reach the
 * credentials route on a server thread, so the recorded list is shared under a mutex. Tests call
 * Initialize themselves, which leaves room to act before the start-up.
 */
#pragma once

// The cloud client over the real pieces it meets in the game: the SQLite-backed cloud stand-in in a fresh
// folder, a credentials service on a loopback server that issues tokens signed with the stand-in's secret,
// the engine transport, and the engine's preferences file. Identity providers are scripted per test.

#include "backend/http/LoopbackServer.h"
#include "platform/cloud/CloudTestFolder.h"

#include "backend/cloud/FirebaseController.h"
#include "backend/config/IAppInfo.h"
#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/signin/AuthenticateException.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CustomTokens.h"
#include "platform/cloud/DependencyCheck.h"
#include "platform/engine/PreferenceStore.h"

#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace Corvella::Cloud::Testing {

using namespace Corvella::Testing;

// Player state held in public fields, so a test can set it directly and read back what the client
// changed through the setters.
class FakeCloudPlayer final : public ICloudPlayer {
public:
    std::string UserId() const override { return userId; }
    std::string OriginalUserId() const override { return originalUserId; }
    std::int32_t Level() const override { return level; }
    UtcTime InstallTime() const override { return installTime; }
    std::string DiffGroup() const override { return "b"; }
    std::string Language() const override { return "en"; }
    bool IsPayer() const override { return false; }
    bool IsConnectedWithAppleId() const override { return false; }
    bool IsConnectedWithGoogle() const override { return connectedWithGoogle; }
    // An item that was not set counts as 0, and the lookup does not insert it into the map.
    std::int64_t GetItemAmount(std::int32_t skuId) const override {
        const auto it = items.find(skuId);
        return it == items.end() ? 0 : it->second;
    }
    void SetConnectedAnonimously() override { ++anonymousConnections; }
    // An empty id changes nothing, not even the original id. An empty original replaces the user
    // id alone: SetUserId("u-9", "") leaves userId at "u-9" and originalUserId at "first-user".
    void SetUserId(const std::string& id, const std::string& original) override {
        if (id.empty()) {
            return;
        }
        userId = id;
        if (!original.empty()) {
            originalUserId = original;
        }
    }
    void SetDatabaseVersion(std::int32_t version) override { databaseVersion = version; }

    std::string userId = "local-user";
    std::string originalUserId = "first-user";
    std::int32_t level = 12;
    // The analytics tests expect this moment back as the install_ts property, written as the
    // seconds "1600000000".
    UtcTime installTime{std::chrono::seconds{1'600'000'000}};
    bool connectedWithGoogle = false;
    std::map<std::int32_t, std::int64_t> items;
    int anonymousConnections = 0;
    std::int32_t databaseVersion = 0;
};

// Settings a test may edit. The object is kept across Stop and Start, so a value set between the
// two is in place when the next client is built.
class FakeCloudConfig final : public ICloudConfig {
public:
    std::string UserProfileDatabaseUrl() const override { return profileUrl; }
    std::string AnalyticsBlacklist() const override { return blacklist; }
    bool InboxMessagesServiceEnabled() const override { return inboxEnabled; }

    std::string profileUrl = "https://profiles-{0}.cloud.test";
    std::string blacklist;
    bool inboxEnabled = true;
};

// Fixed answers that the snapshot test relies on: it expects 5 lives and sound switched on, so
// changing them here breaks it.
class FakeAnalyticsInfo final : public IAnalyticsInfo {
public:
    std::string CurrentFarm() const override { return "farm"; }
    std::string CurrentTaskCategory() const override { return "barn"; }
    std::string LastTask() const override { return "fence"; }
    bool IsPass() const override { return false; }
    bool StorySkip() const override { return false; }
    std::int32_t Lives() const override { return 5; }
    bool SoundEnabled() const override { return true; }
    bool MusicEnabled() const override { return false; }
};

// Fixed app data apart from two fields. credentialsUrl stays empty until SetUp has a running
// server to ask for its address, and release can be switched off to act as a debug build.
class TestAppInfo final : public IAppInfo {
public:
    std::string UserTag() const override { return {}; }
    std::string VersionTag() const override { return {}; }
    std::string PlatformTag() const override { return {}; }
    std::string WordDefinitionsUrl() const override { return {}; }
    std::string AssetsUrl() const override { return {}; }
    std::string CredentialsUrl() const override { return credentialsUrl; }
    std::string ServicesUrl() const override { return {}; }
    std::string FirebaseUsersDatabaseUrl() const override { return "https://users.cloud.test"; }
    // UsersShard fills the {0} with the shard index of a uid, so a test reads the same URL pattern
    // that the client is given.
    std::string FirebaseUsersShardDatabaseUrl() const override { return "https://users-{0}.cloud.test"; }
    std::string FirebaseGiftsDatabaseUrl() const override { return "https://gifts.cloud.test"; }
    std::string FirebaseInternalDatabaseUrl() const override { return "https://internal.cloud.test"; }
    std::string LoadingFunnelId() const override { return "loading"; }
    std::string GameFunnelId() const override { return "game"; }
    std::optional<std::string> GameModeId() const override { return std::nullopt; }
    std::string SessionId() const override { return "session-1"; }
    std::string PlatformName() const override { return "android"; }
    std::optional<std::string> Idfa() const override { return std::nullopt; }
    std::string VersionStr() const override { return "1.40.2"; }
    std::int32_t VersionCode() const override { return 14002; }
    bool IsInitialized() const override { return true; }
    bool IsRelease() const override { return release; }
    bool IsDegradedMode() const override { return false; }
    bool IsAdvertisingTrackingEnabled() const override { return true; }
    bool IsInLevel() const override { return false; }

    std::string credentialsUrl;
    bool release = true;
};

// Keeps what the client publishes in order of arrival. Inbox messages are reduced to their ids,
// and one without an id is kept as "?", so it still counts.
class RecordingPublisher final : public ICloudMessagePublisher {
public:
    void PublishSignInCompleted(PlayerSignInMode mode) override { signIns.push_back(mode); }
    void PublishPushTokenReceived(const std::string& token) override { pushTokens.push_back(token); }
    void PublishInboxMessage(const std::shared_ptr<const InboxMessage>& message) override {
        inbox.push_back(message->Id().value_or("?"));
    }

    std::vector<PlayerSignInMode> signIns;
    std::vector<std::string> pushTokens;
    std::vector<std::string> inbox;
};

// An identity provider that answers each call with the next scripted answer (a result or an error), and
// fails with "nothing scripted" when none is left.
class ScriptedAuthProvider final : public SignIn::IAuthProvider {
public:
    explicit ScriptedAuthProvider(std::string id) : id_(std::move(id)) {}

    const std::string& ProviderId() const override { return id_; }
    Task<SignIn::AuthResultPtr> AuthenticateAsync(SignIn::AuthFlags flags, SignIn::FunnelPtr,
                                                  CancellationToken) override {
        // The flags are recorded before the script is consulted, so Calls also shows the calls
        // that ended in an error or found no answer left.
        flags_.push_back(flags);
        if (answers_.empty()) {
            return Task<SignIn::AuthResultPtr>::FromException(
                std::make_exception_ptr(SignIn::AuthenticateException(id_, "nothing scripted")));
        }
        auto answer = std::move(answers_.front());
        answers_.pop_front();
        // An answer holds either an error or a result. Both come back as tasks that are already
        // finished, so a scripted sign-in does not wait on another thread.
        if (auto* error = std::get_if<std::exception_ptr>(&answer)) {
            return Task<SignIn::AuthResultPtr>::FromException(*error);
        }
        return Task<SignIn::AuthResultPtr>::FromResult(std::get<SignIn::AuthResultPtr>(answer));
    }
    std::vector<std::shared_ptr<SignIn::IAuthProviderPlugin>>& Plugins() override { return plugins_; }

    // Queues one successful sign-in. Answers are used up in the order they were queued, mixed with
    // those from Fail, so a test scripts them in the order of the expected calls.
    void Answer(std::string userId, std::optional<std::string> idToken, std::optional<std::string> authCode) {
        auto result = std::make_shared<SignIn::AuthResult>(id_);
        result->SetUserId(std::move(userId));
        result->SetIdToken(std::move(idToken));
        result->SetAuthCode(std::move(authCode));
        answers_.emplace_back(SignIn::AuthResultPtr(result));
    }
    // The exception is stored under the static type E, so pass the concrete type; passing a base
    // class reference would cut the error down to that base.
    template <typename E> void Fail(E error) { answers_.emplace_back(std::make_exception_ptr(std::move(error))); }

    const std::vector<SignIn::AuthFlags>& Calls() const { return flags_; }

private:
    std::string id_;
    std::deque<std::variant<SignIn::AuthResultPtr, std::exception_ptr>> answers_;
    std::vector<SignIn::AuthFlags> flags_;
    std::vector<std::shared_ptr<SignIn::IAuthProviderPlugin>> plugins_;
};

// Both uid and target are kept because uid is the decoded parameter, while target is the raw path
// and query, where the escaping can still be seen.
struct CredentialsRequest {
    std::string uid;
    std::string identityToken;
    std::string target;
};

// Goes both to the route that issues tokens and to CloudApp::Create in Start; the two must agree
// for the issued tokens to be accepted.
inline constexpr const char* ProjectSecret = "cloud-test-secret";
// The space and the ampersand force the client to escape the uid in a query. Sent as it stands,
// the parameter would end at the ampersand and the server would read "device 1".
inline constexpr const char* DeviceId = "device 1&x";

// One "start" of the game: the parts that are made anew at every start over the same folder.
class CloudClientTest : public ::testing::Test {
protected:
    // The order matters: the route is registered before the server starts, the URL is taken from
    // the running server, and the client comes last because it needs both the URL and the HTTP
    // factory.
    void SetUp() override {
        server_.Routes().Get("/credentials", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The handler runs on a server thread while the test may be reading the list. The
                // inner block frees the lock before the answer is made, and recording comes first
                // so that requests answered with 503 are seen too.
                std::lock_guard lock(mutex_);
                requests_.push_back({req.get_param_value("uid"), req.get_header_value("X-Identity-Token"), req.target});
            }
            if (failCredentials_) {
                res.status = 503;
                return;
            }
            const std::string uid = req.get_param_value("uid");
            // The server token is derived from the uid, so a test can tell whose it is: uid "u1"
            // gives "server-u1".
            res.set_content(R"({"token":")" + CustomTokens::Issue(ProjectSecret, uid) + R"(","serverToken":"server-)" +
                                uid + R"("})",
                            "application/json");
        });
        server_.Start();
        appInfo_->credentialsUrl = server_.Url("/credentials");
        auto transport = Http::EngineWebRequestUtility::CreateHttpMessageHandler();
        // Traced in full, so that tests can see what a trace would show.
        httpFactory_ = std::make_shared<Http::HttpClientFactory>(log_.first, transport);
        httpFactory_->SetTraceFlags(Http::HttpLoggerHandler::Flags::TraceRequest |
                                    Http::HttpLoggerHandler::Flags::TraceResponse);
        Start();
    }

    // The client is stopped first, while the HTTP factory and the server still exist, so that
    // requests in flight can finish instead of losing their transport.
    void TearDown() override {
        Stop();
        httpFactory_->Dispose();
        server_.Stop();
    }

    // A new start over the same folder: a new stand-in app, preferences read back from the file, a new client.
    void Start() {
        app_ = CloudApp::Create({folder_.Path(), ProjectSecret, nullptr});
        preferences_ = std::make_unique<Engine::PreferenceStore>(folder_.Path() / "prefs.json");
        dependencies_ = std::make_shared<DependencyCheck>();
        initializer_ = std::make_shared<Logging::FirebaseInitializer>(dependencies_);
        // The initializer is set going before the dependency check has a result, and the status is
        // delivered afterwards. A test that wants another status must set dependencyStatus_ before
        // calling Start, since it is read here once.
        initializer_->Initialize(Logging::FirebaseOptions{});
        dependencies_->Complete(dependencyStatus_);
        // Fresh providers have no scripted answers and no recorded calls, so a test that restarts
        // must script its sign-ins again after Start.
        google_ = std::make_shared<ScriptedAuthProvider>("Google");
        playGames_ = std::make_shared<ScriptedAuthProvider>("PlayGames");
        apple_ = std::make_shared<ScriptedAuthProvider>("Apple");
        publisher_ = std::make_shared<RecordingPublisher>();

        FirebaseControllerOptions options;
        // The client gets a plain pointer while the fixture keeps ownership, so the store must
        // outlive the client. Stop lets the client go before the next Start replaces the store.
        options.Preferences = preferences_.get();
        options.DeviceUniqueIdentifier = [] { return std::string(DeviceId); };
        options.Messages = publisher_;
        options.App = app_;
        options.Initializer = initializer_;
        options.Clock = clock_;
        options.Device.DeviceModel = "Pixel Test";
        // Stands in for the packing step: it keeps the JSON for inspection and returns packed_
        // whatever the input was. packed_ is read at the time of the call, so a test can change
        // the packed length without a restart.
        options.ZipToStr = [this](std::string_view json) {
            lastSnapshot_ = std::string(json);
            return packed_;
        };
        client_ = std::make_shared<FirebaseController>(player_, appInfo_, analyticsInfo_, apple_, google_, playGames_,
                                                       config_, log_.first, httpFactory_, std::move(options));
    }

    // Ends a start. A request the test never awaited (the device credentials of the start-up, a server token
    // after a sign-in) still holds the client: it ends first (bounded), so that no start leaves routines
    // suspended at exit or answering into the next start.
    void Stop() {
        // The null check allows a second Stop, as when a test ends with the client stopped and
        // TearDown calls this again.
        if (client_) {
            // The weak pointer watches for the end of the client without prolonging it. Once
            // client_ is reset, only work in flight can still own the client, and the loop gives
            // that 1000 waits of 5 ms, about 5 s.
            const std::weak_ptr<FirebaseController> stopped = client_;
            client_->Dispose();
            client_.reset();
            for (int attempt = 0; attempt < 1000 && !stopped.expired(); ++attempt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_TRUE(stopped.expired()) << "the stopped client still has work in flight after 5 s";
        }
        // Saved after the wait, so that preferences written by the last routines also reach the
        // file the next Start reads.
        if (preferences_) {
            preferences_->Save();
        }
        app_.reset();
    }

    // InitializeAsync is waited for here, so an error in the start-up surfaces in the calling
    // test.
    void Initialize() { GetResult(client_->InitializeAsync(CancellationToken::None())); }

    // ReadNode and WriteNode go to the database directly, past the client, so a test can check
    // what the client stored or plant data for it to find.
    std::optional<std::string> ReadNode(const std::string& url, const std::string& path) {
        return GetResult(app_->GetDatabase(url)->GetReference(path).GetValueAsync()).GetRawJsonValue();
    }
    void WriteNode(const std::string& url, const std::string& path, const std::string& json) {
        GetResult(app_->GetDatabase(url)->GetReference(path).SetRawJsonValueAsync(json));
    }
    std::string UsersShard(const std::string& uid) const {
        return FirebaseApi::FormatShardUrl(appInfo_->FirebaseUsersShardDatabaseUrl(), FirebaseApi::GetShardIndex(uid));
    }
    // Returns a copy made under the lock, so the caller can walk through it while the server goes
    // on adding requests.
    std::vector<CredentialsRequest> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // The credentials request for the uid, waiting (bounded) for it: requests that nobody awaits arrive in any
    // order.
    std::optional<CredentialsRequest> RequestFor(const std::string& uid) {
        // Polls up to 400 times with 5 ms between tries, about 2 s, and then returns no value. If
        // the uid was requested more than once, the earliest request is returned.
        for (int attempt = 0; attempt < 400; ++attempt) {
            for (const auto& request : Requests()) {
                if (request.uid == uid) {
                    return request;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }
    // Looks for the text anywhere inside a message. The log belongs to the fixture, so messages
    // from before a restart within the same test match as well.
    bool Logged(const std::string& text) const {
        for (const auto& message : log_.second->Messages()) {
            if (message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Members are destroyed in reverse order of declaration, so the folder, declared first,
    // outlives the app and the preferences that use it.
    CloudTestFolder folder_;
    LoopbackServer server_;
    std::mutex mutex_;
    std::vector<CredentialsRequest> requests_;
    bool failCredentials_ = false;
    DependencyStatus dependencyStatus_ = DependencyStatus::Available;

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> log_ =
        Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
    std::shared_ptr<Http::HttpClientFactory> httpFactory_;
    std::shared_ptr<FakeCloudPlayer> player_ = std::make_shared<FakeCloudPlayer>();
    std::shared_ptr<FakeCloudConfig> config_ = std::make_shared<FakeCloudConfig>();
    std::shared_ptr<FakeAnalyticsInfo> analyticsInfo_ = std::make_shared<FakeAnalyticsInfo>();
    std::shared_ptr<TestAppInfo> appInfo_ = std::make_shared<TestAppInfo>();
    // At 200 characters the default snapshot is cut into chunks of 99, 99 and 2, so events that
    // carry it have three chunk parameters unless a test changes this.
    std::string packed_ = std::string(200, 'z');
    std::string lastSnapshot_;

    std::shared_ptr<CloudApp> app_;
    std::unique_ptr<Engine::PreferenceStore> preferences_;
    std::shared_ptr<DependencyCheck> dependencies_;
    std::shared_ptr<Logging::FirebaseInitializer> initializer_;
    std::shared_ptr<ScriptedAuthProvider> google_;
    std::shared_ptr<ScriptedAuthProvider> playGames_;
    std::shared_ptr<ScriptedAuthProvider> apple_;
    std::shared_ptr<RecordingPublisher> publisher_;
    std::shared_ptr<FirebaseController> client_;
};

} // namespace Corvella::Cloud::Testing
