#pragma once

// The game's own event manager while the game still builds one of its own before its services (the root's
// event manager of analytics/app, Tillora::Infrastructure::CVEventManager, is the one to keep; this one goes
// with the game's second manager). Once the root's manager exists the events go through it (SendThrough). It is handed
// to every part of the game as its analytics provider. An event is written to the log when logging is on (the line
// "Analytics <name> <name=value>..." at debug level, in the "Analytics" category) and handed to the analytics
// implementation (the cloud backend's analytics) when sending is on; a failure of the implementation is logged, never
// thrown to the caller. Main thread only.
//
// The player's user properties go the same ways: UpdatePlayerData reads the player through its source and sends
// the user id every time and each property only when it differs from the value last sent (the line "Analytics
// user property <name>=<value>" when logging is on; the implementation's user properties when sending is on).
// "location", "isPass" and "storySkip" belong to the event log of the analytics service, which this game does not have:
// they are only logged.
//
//   auto events = std::make_shared<CVEventManager>(nullptr, loggerFactory, true, false);   // the log only

#include "analytics/AnalyticsPlayerData.h"
#include "analytics/IAnalyticsProvider.h"

#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Analytics {

class CVEventManager final : public IAnalyticsProvider {
public:
    static constexpr const char* TagName = "Analytics";

    // ArgumentNullException "loggerFactory". The implementation may be absent (nothing is sent).
    CVEventManager(std::shared_ptr<IAnalyticsProvider> analyticsImpl,
                   std::shared_ptr<Logging::ILoggerFactory> loggerFactory, bool logEvents, bool sendEvents);

    using IAnalyticsEventLogger::LogEvent;
    void LogEvent(const AnalyticsEvent& eventData) override;
    // To the implementation when sending is on (the manager keeps no properties of its own).
    void SetUserPropertyValue(const AnalyticsEventParameter& property) override;

    // The sign-in of the cloud backend is known from now on (the user ids of later events come from it).
    void Initialize();
    // From now on every event and every user property of the send sites goes to `manager` alone (the root's
    // event manager, which logs the event's line and sends it to its destinations); none: back to this one's
    // own log and implementation. UpdatePlayerData keeps writing its lines: the root's manager sends the
    // player's properties itself.
    void SendThrough(std::shared_ptr<IAnalyticsProvider> manager) { through_ = std::move(manager); }
    const std::shared_ptr<IAnalyticsProvider>& Through() const noexcept { return through_; }
    bool IsInitialized() const noexcept { return initialized_; }
    bool LogsEvents() const noexcept { return logEvents_; }
    bool SendsEvents() const noexcept { return sendEvents_; }

    // Where UpdatePlayerData reads the player; without one it sends nothing.
    void SetPlayerDataSource(std::function<AnalyticsPlayerData()> source) { playerData_ = std::move(source); }
    // The user id, then, in this order and each only when changed: "ouid", "dgroup", "farm_name", "location",
    // "task", "isPass", "storySkip", "level". A text is changed when it differs from the last one sent (so one
    // that is still none is never sent, and one that becomes none is sent as none); a flag or the level also
    // when it was never sent. A property whose send failed (logged) counts as not sent.
    void UpdatePlayerData();
    // A sign-in that gave a user id: the player data, then that id as the user id.
    void OnSignedIn(const std::string& userId);

private:
    void SendUserId(const std::optional<std::string>& userId);
    // False when the implementation failed (logged).
    bool SendUserProperty(const std::string& name, const std::optional<std::string>& value, bool toImplementation);
    void SendIfChanged(const std::string& name, const std::optional<std::string>& value,
                       std::optional<std::string>& last, bool toImplementation);

    // What was last sent of each property; none before the first send.
    struct SentPlayerData {
        std::optional<std::string> OriginalUserId;
        std::optional<std::string> DifficultyGroup;
        std::optional<std::string> FarmName;
        std::optional<std::string> Location;
        std::optional<std::string> Task;
        std::optional<std::string> IsPass;
        std::optional<std::string> StorySkip;
        std::optional<std::string> Level;
    };

    std::shared_ptr<IAnalyticsProvider> analyticsImpl_;
    std::shared_ptr<IAnalyticsProvider> through_;
    std::function<AnalyticsPlayerData()> playerData_;
    SentPlayerData sent_;
    std::shared_ptr<Logging::ILogger> logger_;
    bool logEvents_;
    bool sendEvents_;
    bool initialized_ = false;
};

} // namespace Corvella::Analytics
