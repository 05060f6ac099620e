#pragma once

// The application's analytics service: every send site's event logger and the IAnalyticsProvider the service
// lookup hands out. It fans each event out, in this order, to the event log of the maker's backend, the cloud
// backend's analytics and the attribution provider (SingularAnalyticsImpl); each destination on its own: one
// that fails is written to the engine's exception log and the next still gets the event. Each event is also
// written to the log at Debug ("Analytics <name> <name=value>...", category "Analytics").
//
// User properties go to the cloud analytics, the event log and the attribution provider (which acts on "uid"
// only), in that order (each guarded on its own too), and into the crash reporter's user metadata when the value is not
// null (a property cleared keeps its last text there). UpdatePlayerData sends the user id every time and, each only
// when it changed since it was last sent (held in memory: after a restart everything is sent again; a text that is
// still empty is never sent), "ouid", "dgroup", "farm_name", "location" (event log only), "task", "isPass" and
// "storySkip" (event log only) and "level". It runs on every change notice of the player, from Initialize and
// after a successful sign-in.
//
// Milestones from the messenger, sent "everywhere" (the event log and the cloud analytics as parameterless
// events, then the attribution SDK as a plain event, in every build):
//   PlayerLevelUpMessage        "level_ended_<level>" at the table's levels, then the level-and-task check
//   VistaraTaskCompletedMessage "tasks_completed" (player's "Vars") + 1, then the level-and-task check
//   RewardedVideoCompletedMessage "rv_watched_<n>" at 10, 20, ... 100 videos
//   InterstitialCompletedMessage  "inter_watched_<n>" at 10, 20, ... 60, to the attribution SDK only
//   VistaraFarmCompletedMessage "complete_location_farm" (Venice), "_fair" (AmusementPark), "_villa" (Villa),
//                               "_mall" (Mall)
// The level-and-task check sends "level_and_task_ended_<n>" for each n of 2, 4, 6, 8, 10, lowest first, that
// the smaller of the levels and the completed tasks has reached and the player's "level_and_task_ended_sent"
// has not; the marker keeps the highest sent.
//
// The sign-in results (Initialize's interface): "signin_success" with "fire_id" and "provider" after the player
// data and the user id, or "signin_failed" with "trigger" (the error's message, left out without an error) and
// "provider". Dispose ends all of it: the fan-out and the user properties do nothing, the messenger
// registrations and the subscriptions are dropped, the event log is disposed. Main thread.
//
// The event log is the slot Options::EventLog; when it is empty and Options::AnalyticsAppInfo is given, the manager
// builds the event-log client (analytics/eventlog) with the conversion events and the conversion-only mode above,
// over the application's data folder, with uploads to Options::EventLogUrl (none: uploads off).

#include "analytics/app/SingularAnalyticsImpl.h"

#include "analytics/AnalyticsOptions.h"
#include "analytics/IAnalyticsProvider.h"
#include "analytics/eventlog/IAnalyticsAppInfo.h"

#include "backend/cloud/IAnalyticsInfo.h"
#include "backend/cloud/ISignInApi.h"
#include "backend/config/IAppInfo.h"
#include "framework/app/IHttpClientFactory.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/Event.h"
#include "framework/logging/ICrashlyticsApi.h"
#include "framework/logging/ILoggerFactory.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora {
class Player2;
class PlayerLevelUpMessage;
class RewardedVideoCompletedMessage;
class VistaraFarmCompletedMessage;
class InterstitialCompletedMessage;
class VistaraTaskCompletedMessage;
} // namespace Corvella::Tillora

namespace Corvella::Tillora::Infrastructure {

class CVEventManager final : public Analytics::IAnalyticsProvider {
public:
    static constexpr const char* LogTag = "Analytics";
    static constexpr const char* PlayerCompletedTasksSaveKey = "tasks_completed";
    static constexpr const char* LevelAndTaskEndedSentKey = "level_and_task_ended_sent";

    // A milestone table: the count and the event of that count, in ascending order.
    struct Milestone {
        std::int32_t Count;
        std::string_view EventName;
    };

    struct Options {
        // The event log of the maker's backend; none: the manager builds the event-log client when
        // AnalyticsAppInfo is given, else there is no event log.
        std::shared_ptr<Analytics::IAnalyticsProvider> EventLog;
        // The device and app facts the event-log client's records carry.
        std::shared_ptr<const Analytics::EventLog::IAnalyticsAppInfo> AnalyticsAppInfo;
        // The folder under which the batch folders lie; AppUtility::GetExternalDataDirectory() when none.
        std::optional<std::filesystem::path> EventLogDirectory;
        // The base address batches are uploaded to; none: uploads are off (batches are written and stay on
        // disk, and the services address of IAppInfo is kept as the client's address).
        std::optional<std::string> EventLogUrl;
        // The crash reporter whose user metadata mirrors the user properties; none: no metadata.
        std::shared_ptr<Logging::ICrashlyticsApi> CrashReporter;
        // Where the milestone messages come from; Messenger::Default() when none.
        std::shared_ptr<IMessenger> Messenger;
        // The attribution SDK; SingularInitializer's when none.
        Attribution::IAttributionSdk* AttributionSdk = nullptr;
    };

    // ArgumentNullException "player", "analyticsInfo", "analyticsImpl" (and "appInfo", "loggerFactory").
    // Registers with the messenger and subscribes to the player's change notice; the attribution provider's
    // construction already reaches the SDK ("app_version", continuous play).
    CVEventManager(std::shared_ptr<Player2> player, std::shared_ptr<IAppInfo> appInfo,
                   std::shared_ptr<Cloud::IAnalyticsInfo> analyticsInfo,
                   std::shared_ptr<const IReadOnlyKeyValueStorage> gameConfig,
                   std::shared_ptr<Analytics::IAnalyticsProvider> analyticsImpl,
                   std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                   std::shared_ptr<IHttpClientFactory> httpClientFactory, Options options);
    CVEventManager(std::shared_ptr<Player2> player, std::shared_ptr<IAppInfo> appInfo,
                   std::shared_ptr<Cloud::IAnalyticsInfo> analyticsInfo,
                   std::shared_ptr<const IReadOnlyKeyValueStorage> gameConfig,
                   std::shared_ptr<Analytics::IAnalyticsProvider> analyticsImpl,
                   std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                   std::shared_ptr<IHttpClientFactory> httpClientFactory)
        : CVEventManager(std::move(player), std::move(appInfo), std::move(analyticsInfo), std::move(gameConfig),
                         std::move(analyticsImpl), std::move(loggerFactory), std::move(httpClientFactory), Options{}) {}
    ~CVEventManager() override;
    CVEventManager(const CVEventManager&) = delete;
    CVEventManager& operator=(const CVEventManager&) = delete;

    // Starts the attribution provider (it delivers once the SDK exists), sends the player data and listens to
    // the sign-in results of the interface (none: no sign-in results).
    void Initialize(std::shared_ptr<Cloud::ISignInApi> signInApi);

    using IAnalyticsEventLogger::LogEvent;
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override;

    using IAnalyticsProvider::SetUserProperty;
    void SetUserPropertyValue(const Analytics::AnalyticsEventParameter& property) override;
    // The cloud analytics and the attribution provider receive the decimal text, the event log the integer.
    void SetUserProperty(const std::string& propName, std::int32_t value);
    void SetUserId(const std::optional<std::string>& userId);
    void UpdatePlayerData();

    void Receive(const PlayerLevelUpMessage& message);
    void Receive(const RewardedVideoCompletedMessage& message);
    void Receive(const VistaraFarmCompletedMessage& message);
    void Receive(const InterstitialCompletedMessage& message);
    void Receive(const VistaraTaskCompletedMessage& message);

    void Dispose();
    bool IsDisposed() const noexcept { return disposed_; }

    const std::string& Tag() const;
    const std::shared_ptr<SingularAnalyticsImpl>& SingularImpl() const noexcept { return singularImpl_; }
    // The event log's filters: the conversion events ("session", "level_started", "purchase_successful",
    // "purchase_consumed", "ad_impression" and the names of "analytics_events") and the conversion-only mode
    // ("analytics_send_conversion_only").
    const Analytics::AnalyticsOptions& EventLogOptions() const noexcept { return eventLogOptions_; }

    static const std::array<Milestone, 93>& LevelEndedEvents();
    static const std::array<Milestone, 10>& RvWatchedEvents();
    static const std::array<Milestone, 6>& IntersWatchedEvents();
    static const std::array<Milestone, 5>& LevelAndTaskEndedEvents();

private:
    std::shared_ptr<Analytics::IAnalyticsProvider>
    CreateEventLog(const Options& options, const std::shared_ptr<const IReadOnlyKeyValueStorage>& gameConfig,
                   const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                   const std::shared_ptr<IHttpClientFactory>& httpClientFactory);
    void Deliver(Analytics::IAnalyticsProvider* destination, const Analytics::AnalyticsEvent& eventData);
    void SetGuarded(Analytics::IAnalyticsProvider* destination, const Analytics::AnalyticsEventParameter& property);
    void SendEverywhere(std::string_view eventName);
    void SendToAttributionSdk(const std::string& eventName);
    void SendLevelAndTaskCompletedEvents(std::int32_t levelsCompleted, std::int32_t tasksCompleted);
    void MirrorToCrashReporter(const std::string& key, const std::string& value);
    void SendTextIfChanged(const std::string& name, const std::string& value, std::optional<std::string>& reported,
                           bool eventLogOnly);
    void SendFlagIfChanged(const std::string& name, bool value, std::optional<bool>& reported);
    void OnSignInCompleted(const Cloud::SignInCompletedEventArgs& args);
    std::int32_t PlayerVar(const char* key) const;
    void SetPlayerVar(const char* key, std::int32_t value);

    std::shared_ptr<Player2> player_;
    std::shared_ptr<IAppInfo> appInfo_;
    std::shared_ptr<Cloud::IAnalyticsInfo> analyticsInfo_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analyticsImpl_;
    std::shared_ptr<SingularAnalyticsImpl> singularImpl_;
    std::shared_ptr<Analytics::IAnalyticsProvider> cvAnalytics_;
    Analytics::AnalyticsOptions eventLogOptions_;
    std::shared_ptr<Logging::ICrashlyticsApi> crashReporter_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IHttpClientFactory> httpClientFactory_;
    EventSubscription playerChanged_;
    EventSubscription signInCompleted_;
    bool registered_ = false;
    bool disposed_ = false;

    std::optional<std::string> reportedOuid_;
    std::optional<std::string> reportedDGroup_;
    std::optional<std::string> reportedFarmName_;
    std::optional<std::string> reportedLocation_;
    std::optional<std::string> reportedTask_;
    std::optional<bool> reportedIsPass_;
    std::optional<bool> reportedStorySkip_;
    std::optional<std::int32_t> reportedLevel_;
};

} // namespace Corvella::Tillora::Infrastructure
