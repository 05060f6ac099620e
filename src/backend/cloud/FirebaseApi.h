#pragma once

// The cloud backend client without the backend SDK: its state, the initialization order, the sign-in flows
// with their fallbacks, the rule that decides whether cloud user data may be trusted and overwritten, the two
// token providers, the guards and JSON conversions of the data operations, the events and notices. The SDK
// binding (FirebaseController) implements the backend operations declared here.
//
// State: _signInMode None (signed out) until a sign-in succeeds; a later successful sign-in replaces user id
// and state; a failed one keeps them, except where the cloud-data rule signed the SDK out, which clears them
// too. Database writes are refused from a failed sign-in or a failed cloud-data read until the next sign-in
// step starts. "signinError" (an integer of the engine's preferences, kept across starts) is 1 after a manual
// sign-in whose data read failed: the next automatic sign-in then fails on a failing read as well.
//
// Tokens: GetTokenAsync (the player's backend token, for the authorization handler) waits, 100 ms at a time,
// while nobody is signed in or a sign-in runs, at most TokenWaitLimit (5 s by default), and then fails
// clearly instead of holding a request queue slot (the handler runs inside one); it gives the SDK's token of
// the current user, empty when the SDK has none. CvTokenProvider gives the server token of the first
// credentials answer of the process.
//
// Main thread; GetTokenAsync may be called from any thread. A shared object: make it with std::make_shared
// (its coroutines keep it alive while they run).

#include "backend/cloud/CorvellaTokenProvider.h"
#include "backend/cloud/FirebaseException.h"
#include "backend/cloud/GetCustomTokenResponseDto.h"
#include "backend/cloud/ICloudConfig.h"
#include "backend/cloud/ICloudMessagePublisher.h"
#include "backend/cloud/ICloudPlayer.h"
#include "backend/cloud/IFirebaseApi.h"
#include "backend/cloud/UserType.h"
#include "backend/config/IAppInfo.h"
#include "backend/http/HttpClient.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/signin/IAuthProvider.h"

#include "platform/engine/PreferenceStore.h"

#include "framework/common/Disposable.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Cloud {

struct FirebaseApiOptions {
    // The engine's preferences ("udid", "signinError"). Required; must outlive the client.
    Engine::PreferenceStore* Preferences = nullptr;
    // The device's unique identifier, taken (and kept as "udid") when "udid" is empty. Required.
    std::function<std::string()> DeviceUniqueIdentifier;
    // Where sign-in, push-token and inbox notices go; none: nowhere.
    std::shared_ptr<ICloudMessagePublisher> Messages;
    // How long GetTokenAsync waits for a sign-in before it fails.
    std::chrono::milliseconds TokenWaitLimit{5000};
};

class FirebaseApi : public Disposable, public IFirebaseApi, public std::enable_shared_from_this<FirebaseApi> {
public:
    static constexpr const char* Tag = "Firebase";
    static constexpr std::chrono::milliseconds TokenPollInterval{100};
    static constexpr std::chrono::seconds HttpTimeout{10};
    static constexpr std::int32_t ShardCount = 20;
    // The request header that carries the identity provider's token to the credentials endpoint.
    static constexpr const char* IdentityTokenHeader = "X-Identity-Token";

    ~FirebaseApi() override;

    // --- IFirebaseApi ---
    Event<IFirebaseApi&, const FirebaseMessageReceivedEventArgs&>& MessageReceived() override {
        return messageReceived_;
    }
    std::shared_ptr<ITokenProvider> CvTokenProvider() const override { return cvTokenProvider_; }
    Task<> InitializeAsync(CancellationToken cancellationToken) override;

    // --- ISignInApi ---
    Event<ISignInApi&, const SignInCompletedEventArgs&>& SignInCompleted() override { return signInCompleted_; }
    bool IsAppleUser() const override { return signInMode_.load() == UserType::Apple; }
    bool IsGoogleUser() const override { return signInMode_.load() == UserType::Google; }
    bool IsSignedIn() const override { return signInMode_.load() != UserType::None; }
    // The automatic sign-in.
    Task<SignInResultPtr> AuthenticateAsync(CancellationToken cancellationToken) override;
    // The manual sign-ins; InvalidOperationException while a sign-in runs or when already in that state.
    Task<SignInResultPtr> SignInAppleAsync(CancellationToken cancellationToken) override;
    Task<SignInResultPtr> SignInGoogleAsync(CancellationToken cancellationToken) override;

    // --- IUserDataAccess ---
    Task<std::vector<InboxMessageDto>> GetUserInboxMessagesAsync(CancellationToken cancellationToken) override;
    Task<> RemoveInboxMessageAsync(std::string id, CancellationToken cancellationToken) override;
    Task<> PushUserDataAsync(std::shared_ptr<const DatabaseUserDataDto> record,
                             CancellationToken cancellationToken) override;
    Task<std::vector<GiftDto>> GetGiftsAsync(CancellationToken cancellationToken) override;
    Task<> RemoveGiftAsync(std::string giftId, CancellationToken cancellationToken) override;
    Task<std::optional<UserProfileDto>> GetUserProfileAsync(std::string userId,
                                                            CancellationToken cancellationToken) override;

    // --- ITokenProvider: the player's backend ID token, waiting (bounded) for a sign-in ---
    Task<std::string> GetTokenAsync(bool forceRefresh, CancellationToken cancellationToken) override;

    // The ID token without waiting: InvalidOperationException "Firebase is not initialized." or "This
    // operation requires Firebase sign-in.", ObjectDisposedException; none when the SDK has no user.
    Task<std::optional<std::string>> GetIdTokenAsync(bool forceRefresh, CancellationToken cancellationToken);
    // Writes users/<uid>/<tag>[/<group>] when signed in and writes are allowed; otherwise does nothing.
    Task<> PushUserDataAsync(std::string tag, std::optional<std::string> group, std::string data, bool patch,
                             CancellationToken cancellationToken);

    Event<FirebaseApi&, const FirebaseInitializeCompletedEventArgs&>& InitializeCompleted() {
        return initializeCompleted_;
    }
    std::optional<std::string> UserId() const;
    UserType SignInState() const noexcept { return signInMode_.load(); }
    bool IsInitialized() const noexcept { return initialized_.load(); }
    bool IsInitializeFailed() const noexcept { return initializeFailed_.load(); }
    bool IsBusy() const noexcept { return busy_.load(); }
    bool AreDatabaseWritesDisabled() const noexcept { return disableDatabaseWrites_.load(); }

    // The users shard of a user id: the sum of its UTF-16 code units modulo 20.
    static std::int32_t GetShardIndex(std::string_view userId);
    // The format with "{0}" replaced by the shard index.
    static std::string FormatShardUrl(std::string_view format, std::int32_t shard);

    // Raises MessageReceived for a push message; a handler's error is logged.
    void InvokeMessageReceived(const PushMessage& message);

    void Dispose() override { Disposable::Dispose(); }

protected:
    // ArgumentNullException naming "player", "appInfo", "appleSignInApi", "googleSignInApi",
    // "gameCenterSignInApi", "configuration", then "loggerFactory", "httpClientFactory", "Preferences" or
    // "DeviceUniqueIdentifier" for a missing one.
    FirebaseApi(std::shared_ptr<ICloudPlayer> player, std::shared_ptr<IAppInfo> appInfo,
                std::shared_ptr<SignIn::IAuthProvider> appleSignInApi,
                std::shared_ptr<SignIn::IAuthProvider> googleSignInApi,
                std::shared_ptr<SignIn::IAuthProvider> gameCenterSignInApi, std::shared_ptr<ICloudConfig> configuration,
                std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                std::shared_ptr<Http::IHttpClientFactory> httpClientFactory, FirebaseApiOptions options);

    // Raises SignInCompleted, then publishes the sign-in notice. The binding adds its own work first.
    virtual void OnSignInCompleted(const SignInCompletedEventArgs& e);

    // --- the backend operations of the SDK binding ---
    virtual Task<> InitializeAsync(std::shared_ptr<ICloudPlayer> player, CancellationToken cancellationToken) = 0;
    // The current SDK user's ID token (refreshed with forceRefresh); none without a user.
    virtual Task<std::optional<std::string>> GetTokenAsync(std::optional<std::string> userId, bool forceRefresh,
                                                           CancellationToken cancellationToken) = 0;
    // The signed-in user's id.
    virtual Task<std::string> SignInWithCustomTokenAsync(std::string userId, std::optional<std::string> token,
                                                         CancellationToken cancellationToken) = 0;
    virtual Task<std::string> SignInWithGoogleAsync(std::optional<std::string> idToken,
                                                    CancellationToken cancellationToken) = 0;
    virtual Task<std::string> SignInWithPlayGamesAsync(std::optional<std::string> authCode,
                                                       CancellationToken cancellationToken) = 0;
    // Raw node texts (ReadNodeText); none when the node holds nothing.
    virtual Task<std::optional<std::string>> GetUserDataAsync(std::string userId, std::string tag,
                                                              CancellationToken cancellationToken) = 0;
    virtual Task<std::optional<std::string>> GetUserInboxMessagesAsync(std::string userId,
                                                                       CancellationToken cancellationToken) = 0;
    virtual Task<std::optional<std::string>> GetUserProfileRawAsync(std::string userId,
                                                                    CancellationToken cancellationToken) = 0;
    virtual Task<> RemoveInboxMessageAsync(std::string userId, std::string id, CancellationToken cancellationToken) = 0;
    virtual Task<> PushUserDataAsync(std::string userId, std::string tag, std::optional<std::string> group,
                                     std::string data, bool patch, CancellationToken cancellationToken) = 0;
    virtual Task<std::optional<std::string>> GetGiftsAsync(std::string userId, CancellationToken cancellationToken) = 0;
    virtual Task<> RemoveGiftAsync(std::string userId, std::string giftId, CancellationToken cancellationToken) = 0;
    virtual void SignOut(const std::optional<std::string>& userId) = 0;

    // Whether somebody is signed in; warns "[Firebase] User is not signed-in. Operation will be cancelled."
    // when not.
    bool IsInitializedAndSignedIn() const;
    // Whether user-data writes are allowed; warns "[Firebase] PushUserDataAsync cancelled because of incomplete
    // sign-in" when not.
    bool AllowDatabaseWrites() const;

    ICloudPlayer& Player() const noexcept { return *player_; }
    const std::shared_ptr<ICloudPlayer>& PlayerPtr() const noexcept { return player_; }
    IAppInfo& AppInfo() const noexcept { return *appInfo_; }
    ICloudConfig& Configuration() const noexcept { return *configuration_; }
    Logging::ILogger& Logger() const noexcept { return *logger_; }
    const std::shared_ptr<Logging::ILogger>& LoggerPtr() const noexcept { return logger_; }
    // Logs the text as it is (braces in it are not placeholders).
    void LogText(Logging::LogLevel level, const std::string& text, const std::exception_ptr& error = nullptr) const;
    // Runs a handler; an error is logged as "Unexpected exception at <memberName>" and dropped.
    void Guard(const char* memberName, const std::function<void()>& action) const noexcept;

    void Dispose(bool disposing) override;

private:
    // --- the sign-in flows ---
    void ThrowIfCannotSignIn(const CancellationToken& cancellationToken) const;
    Task<SignInResultPtr> SignInAnonimousInternal(bool autoSignin, CancellationToken cancellationToken);
    Task<SignInResultPtr> SignInAppleInternal(SignIn::AuthResultPtr signInResult, bool autoSignin,
                                              CancellationToken cancellationToken);
    Task<SignInResultPtr> SignInGoogleInternal(SignIn::AuthResultPtr signInResult, bool autoSignin,
                                               CancellationToken cancellationToken);
    Task<SignInResultPtr> SignInPlayGamesInternal(SignIn::AuthResultPtr signInResult, bool autoSignin,
                                                  CancellationToken cancellationToken);
    // The frame of the four steps: writes allowed again, busy, the backend user id, the cloud data, the
    // completion; any error reported and passed on (wrapped in wrapMessage unless a cancellation or a
    // FirebaseException).
    Task<SignInResultPtr> RunSignInStep(PlayerSignInMode mode, bool autoSignin, const char* stepName,
                                        const char* wrapMessage, std::optional<std::string> identityToken,
                                        std::function<Task<std::string>()> signInToBackend,
                                        CancellationToken cancellationToken);
    Task<std::string> SignInAnonymousToBackendAsync(std::string deviceId, CancellationToken cancellationToken);
    Task<std::string> SignInAppleToBackendAsync(std::string userId, std::optional<std::string> identityToken,
                                                CancellationToken cancellationToken);
    // The cloud-data rule.
    Task<std::shared_ptr<const DatabaseUserDataDto>> GetUserDataAfterSignInAsync(std::string userId, bool autoSignin,
                                                                                 CancellationToken cancellationToken);
    SignInResultPtr SetSignedIn(const std::string& userId, std::shared_ptr<const DatabaseUserDataDto> userData,
                                PlayerSignInMode mode, bool autoSignin,
                                const std::optional<std::string>& identityToken);
    void SetSignInFailed(const std::exception_ptr& error, PlayerSignInMode mode, bool autoSignin,
                         const char* memberName);
    // The SDK was signed out: nobody counts as signed in any more.
    void SignOutAndForget(const std::string& userId);

    // --- credentials ---
    std::string GetDeviceId();
    Task<std::optional<GetCustomTokenResponseDto>> GetCustomTokensAsync(CancellationToken cancellationToken);
    // The custom token for a user id; the provider's identity token, where there is one, goes in a header.
    Task<std::optional<std::string>> GetCustomTokenAsync(std::string uid, std::optional<std::string> identityToken,
                                                         CancellationToken cancellationToken);
    Task<std::optional<GetCustomTokenResponseDto>> RequestCredentialsAsync(std::string uid,
                                                                           std::optional<std::string> identityToken,
                                                                           CancellationToken cancellationToken);
    static Task<> CompleteServerTokenAsync(Task<std::optional<GetCustomTokenResponseDto>> request,
                                           std::shared_ptr<CorvellaTokenProvider> provider);

    void SetSignInError(bool failed);
    std::int32_t SignInError() const;
    void SetUserIdState(std::optional<std::string> userId);
    std::string CurrentUserId() const;

    std::shared_ptr<CorvellaTokenProvider> cvTokenProvider_;
    std::shared_ptr<ICloudPlayer> player_;
    std::shared_ptr<Http::HttpClient> httpClient_;
    std::shared_ptr<IAppInfo> appInfo_;
    std::shared_ptr<SignIn::IAuthProvider> appleSignInApi_;
    std::shared_ptr<SignIn::IAuthProvider> googleSignInApi_;
    std::shared_ptr<SignIn::IAuthProvider> gameCenter_;
    std::shared_ptr<ICloudConfig> configuration_;
    std::shared_ptr<Logging::ILogger> logger_;
    FirebaseApiOptions options_;
    Task<std::optional<GetCustomTokenResponseDto>> defaultSigninTask_;
    mutable std::mutex userIdMutex_;
    std::optional<std::string> userId_;
    std::atomic<UserType> signInMode_{UserType::None};
    std::atomic<bool> busy_{false};
    std::atomic<bool> initialized_{false};
    std::atomic<bool> initializeFailed_{false};
    std::atomic<bool> disableDatabaseWrites_{false};
    Event<FirebaseApi&, const FirebaseInitializeCompletedEventArgs&> initializeCompleted_;
    Event<IFirebaseApi&, const FirebaseMessageReceivedEventArgs&> messageReceived_;
    Event<ISignInApi&, const SignInCompletedEventArgs&> signInCompleted_;
};

} // namespace Corvella::Cloud
