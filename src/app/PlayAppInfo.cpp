/*
 * Derives mode and screen ids from a game mode asked for at each call, and forwards saves and
 * error events to whatever was supplied for them. Without a mode source there is no mode id and
 * the screen counts as the lobby.
 */
#include "app/PlayAppInfo.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "framework/common/Funnel.h"

namespace Corvella::App {

using Tillora::GameMode;

// The loading funnel id is created once here and stays the same for the object's life.
PlayAppInfo::PlayAppInfo(Values values, std::shared_ptr<Analytics::IAnalyticsProvider> analytics)
    : config_(std::move(values.Config)), sessionId_(std::move(values.SessionId)),
      versionStr_(std::move(values.VersionStr)), versionCode_(values.VersionCode), analytics_(std::move(analytics)),
      loadingFunnelId_(Funnel::CreateDefault()->ToString()) {}

std::optional<std::string> PlayAppInfo::GameModeIdOf(GameMode mode) {
    switch (mode) {
    case GameMode::Word:
    case GameMode::Bonus:
    case GameMode::Pvp:
        return "in_level";
    case GameMode::Vistara:
        return "lobby";
    case GameMode::SeasonRoom:
        return "seasonal";
    default:
        return std::nullopt;
    }
}

std::optional<std::string> PlayAppInfo::GameModeId() const {
    return gameMode_ ? GameModeIdOf(gameMode_()) : std::nullopt;
}

// Narrower than GameModeIdOf: Bonus and Pvp give "in_level" there but false here.
bool PlayAppInfo::IsInLevel() const {
    return gameMode_ && gameMode_() == GameMode::Word;
}

std::string PlayAppInfo::CurrentScreenId() const {
    return IsInLevel() ? "game" : "lobby";
}

// Does nothing until a save has been set.
void PlayAppInfo::SaveAndPushToCloud() {
    if (save_) {
        save_();
    }
}

void PlayAppInfo::LogErrorEvent(std::int32_t code, const std::string& message) {
    // Without an analytics provider the event is dropped silently.
    if (analytics_) {
        Analytics::AnalyticsEventBuilder(*analytics_, "app_errors")
            .AddParameter("code", code)
            .AddParameter("message", message)
            .Send();
    }
}

} // namespace Corvella::App
