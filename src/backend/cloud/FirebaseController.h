#pragma once

// The cloud backend client over the cloud SDK (the stand-in in platform/cloud): the SDK start-up, the
// database records and their paths, the sign-in operations, push messaging, and analytics forwarding.
//
// Databases: user data and the inbox in one of 20 users shards (FirebaseUsersShardDatabaseUrl with the
// user id's shard), read from the legacy users database when the shard holds nothing; the profile in a
// user-profile shard ("user_profile_database_url"); gifts in the gifts database; push tokens in the internal
// database. The references of the current user are cached; every operation brings the cache to its user.
// Ids from outside (user, message, gift ids, push tokens) are always single keys: one that the database
// would read as a path, or refuses, fails the operation.
//
// Analytics: events are dropped when nameless or blacklisted (29 built-in names plus "analytics_blacklist");
// queued while the start-up runs and replayed, once and in order, at its end; dropped after a failed
// start-up. Each forwarded event carries the player and device snapshot, gzip + Base64, cut into text
// parameters "chunk_0", "chunk_1", ... of 99 characters (except the ad events), then its own parameters;
// more than 25 in all is logged as an error and sent all the same; only a release build sends.
//
// Main thread.

#include "backend/cloud/CVEventData.h"
#include "backend/cloud/FirebaseApi.h"
#include "backend/cloud/IAnalyticsInfo.h"
#include "backend/cloud/IGdprConsentInfo.h"

#include "analytics/IAnalyticsProvider.h"
#include "platform/cloud/CloudApp.h"
#include "platform/engine/NetworkReachability.h"

#include "framework/core/Clock.h"
#include "framework/logging/FirebaseInitializer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvella::Cloud {

// What the device tells about itself for the analytics snapshot.
struct FirebaseDeviceInfo {
    std::string DeviceModel;
    std::string OperatingSystem;
    // The first of the device's supported screen resolutions; none when the list is empty.
    std::optional<std::pair<std::int32_t, std::int32_t>> ScreenResolution;
    // Two-letter ISO code.
    std::string SystemLanguage;
    std::int32_t SystemMemorySize = 0;
    std::int32_t GraphicsMemorySize = 0;
    std::string GraphicsDeviceName;
};

struct FirebaseControllerOptions : FirebaseApiOptions {
    // The SDK's app; CloudApp::DefaultInstance() when none.
    std::shared_ptr<CloudApp> App;
    // The SDK's start-up check; the process's initializer when none.
    std::shared_ptr<Logging::FirebaseInitializer> Initializer;
    // UTC now for the timer items of the snapshot. Required.
    std::shared_ptr<IClock> Clock;
    FirebaseDeviceInfo Device;
    // The engine's internet reachability; NotReachable when none.
    std::function<Engine::NetworkReachability()> Reachability;
    // The text's UTF-8 bytes gzip-compressed and written as Base64 (the application's shared packer).
    // Required.
    std::function<std::string(std::string_view)> ZipToStr;
    // The privacy consent; none: GDPR does not apply and everything is granted.
    std::shared_ptr<IGdprConsentInfo> ConsentInfo;
};

class FirebaseController final : public FirebaseApi, public Analytics::IAnalyticsProvider {
public:
    // Events never forwarded, whatever the configuration says.
    static const std::vector<std::string>& BuiltInEventBlackList();
    // Parameters whose integer values are sent as text.
    static const std::vector<std::string>& LongAsStringParameters();
    // Events sent without the snapshot.
    static const std::vector<std::string>& NoChunkEvents();
    static constexpr std::size_t ChunkLength = 99;
    static constexpr std::size_t MaxParameterCount = 25;

    // ArgumentNullException for a missing dependency ("analyticsInfo", "Clock", "ZipToStr", or one of the base).
    FirebaseController(std::shared_ptr<ICloudPlayer> player, std::shared_ptr<IAppInfo> appInfo,
                       std::shared_ptr<IAnalyticsInfo> analyticsInfo,
                       std::shared_ptr<SignIn::IAuthProvider> appleSignInApi,
                       std::shared_ptr<SignIn::IAuthProvider> googleSignInApi,
                       std::shared_ptr<SignIn::IAuthProvider> gameCenter,
                       std::shared_ptr<ICloudConfig> gameConfigLoader,
                       std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                       std::shared_ptr<Http::IHttpClientFactory> httpClientFactory, FirebaseControllerOptions options);
    ~FirebaseController() override;

    void Dispose() override { FirebaseApi::Dispose(); }

    using FirebaseApi::GetGiftsAsync;
    using FirebaseApi::GetTokenAsync;
    using FirebaseApi::GetUserInboxMessagesAsync;
    using FirebaseApi::InitializeAsync;
    using FirebaseApi::PushUserDataAsync;
    using FirebaseApi::RemoveGiftAsync;
    using FirebaseApi::RemoveInboxMessageAsync;

    // --- analytics ---
    using Analytics::IAnalyticsEventLogger::LogEvent;
    // The snapshot's "xguid" is the event's id.
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override;
    // "uid" is the analytics' user id; a null text removes a property.
    void SetUserPropertyValue(const Analytics::AnalyticsEventParameter& property) override;
    using Analytics::IAnalyticsProvider::SetUserProperty;
    // Ignored while the name is empty or the client is not initialized.
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value);
    // The analytics' user id; ignored while the client is not initialized.
    void SetUserId(const std::optional<std::string>& userId);
    void SetUserProperty(const std::string& name, std::int64_t value) { SetUserProperty(name, std::to_string(value)); }
    // The snapshot JSON an event of that name and GUID would carry (before compression).
    std::string BuildEventDataJson(const std::string& eventName, const std::string& guid);
    std::size_t QueuedEventCount() const;

    // --- push messaging ---
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const PushMessage& message);
    // Writes users/<uid>/fcmTokens/<token> = the device model into the internal database, without waiting.
    void PushFcmToken(const std::string& token);

    // --- paths ---
    std::string GetUsersDatabaseUrl(const std::string& userId) const;
    std::string GetUserProfileDatabaseUrl(const std::string& userId) const;
    const std::optional<std::string>& CachedUserId() const noexcept { return cachedUserId_; }

protected:
    Task<> InitializeAsync(std::shared_ptr<ICloudPlayer> player, CancellationToken cancellationToken) override;
    Task<std::optional<std::string>> GetTokenAsync(std::optional<std::string> userId, bool forceRefresh,
                                                   CancellationToken cancellationToken) override;
    Task<std::string> SignInWithCustomTokenAsync(std::string userId, std::optional<std::string> token,
                                                 CancellationToken cancellationToken) override;
    Task<std::string> SignInWithGoogleAsync(std::optional<std::string> idToken,
                                            CancellationToken cancellationToken) override;
    Task<std::string> SignInWithPlayGamesAsync(std::optional<std::string> authCode,
                                               CancellationToken cancellationToken) override;
    Task<std::optional<std::string>> GetUserDataAsync(std::string userId, std::string tag,
                                                      CancellationToken cancellationToken) override;
    Task<std::optional<std::string>> GetUserInboxMessagesAsync(std::string userId,
                                                               CancellationToken cancellationToken) override;
    Task<std::optional<std::string>> GetUserProfileRawAsync(std::string userId,
                                                            CancellationToken cancellationToken) override;
    Task<> RemoveInboxMessageAsync(std::string userId, std::string id, CancellationToken cancellationToken) override;
    Task<> PushUserDataAsync(std::string userId, std::string tag, std::optional<std::string> group, std::string data,
                             bool patch, CancellationToken cancellationToken) override;
    Task<std::optional<std::string>> GetGiftsAsync(std::string userId, CancellationToken cancellationToken) override;
    Task<> RemoveGiftAsync(std::string userId, std::string giftId, CancellationToken cancellationToken) override;
    void SignOut(const std::optional<std::string>& userId) override;

    void OnSignInCompleted(const SignInCompletedEventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    CloudApp& App() const;
    CloudAuth& Auth() const;
    // Brings the reference cache to the user id (empty: forgets it).
    void ResetUserId(const std::string& userId);
    std::optional<DatabaseReference> UserReference(const std::string& databaseUrl, const std::string& root,
                                                   const std::string& userId) const;
    void ForwardEvent(const Analytics::AnalyticsEvent& eventData);
    void RefreshStaticData();
    void FillUserData(CVEventUserData& user);
    void ApplyConsent();

    std::shared_ptr<IAnalyticsInfo> analyticsInfo_;
    FirebaseControllerOptions options_;
    std::shared_ptr<CloudApp> app_;
    CloudAuth* auth_ = nullptr;
    std::optional<std::string> cachedUserId_;
    std::optional<DatabaseReference> usersDatabaseReference_;
    std::optional<DatabaseReference> inboxMessagesDatabaseReference_;
    std::optional<DatabaseReference> userProfileDatabaseReference_;
    std::optional<DatabaseReference> giftsDatabaseReference_;
    std::optional<DatabaseReference> pushTokensDatabaseReference_;
    mutable std::recursive_mutex analyticsMutex_;
    std::optional<CVEventData> eventData_;
    std::optional<std::vector<Analytics::AnalyticsEventDto>> eventQueue_{std::vector<Analytics::AnalyticsEventDto>{}};
    std::set<std::string, std::less<>> eventBlackList_;
    std::set<std::string, std::less<>> longAsStringList_;
    std::set<std::string, std::less<>> noChunkEvents_;
    std::string fcmToken_;
    EventSubscription tokenSubscription_;
    EventSubscription messageSubscription_;
};

} // namespace Corvella::Cloud
