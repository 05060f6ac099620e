#pragma once

// What the running game knows about itself (IAppInfo over the deployment settings, the session and the game
// manager's mode) and the application root's game funnel and error events (IWordGameApplication).

#include "analytics/IAnalyticsProvider.h"
#include "backend/config/FixedAppConfig.h"
#include "backend/config/IAppInfo.h"
#include "puzzle/plugins/GameMode.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/level/ApplicationShellServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::App {

class PlayAppInfo final : public IAppInfo, public Tillora::IWordGameApplication, public Popups::IErrorEvents {
public:
    struct Values {
        FixedAppConfig::Settings Config;
        std::string SessionId;
        std::string VersionStr;
        std::int32_t VersionCode = 0;
    };

    PlayAppInfo(Values values, std::shared_ptr<Analytics::IAnalyticsProvider> analytics);

    // The game manager's current mode; none until one is set.
    void SetGameModeSource(std::function<Tillora::GameMode()> source) { gameMode_ = std::move(source); }
    void SetInitialized() { initialized_ = true; }

    // "in_level" for Word, Bonus and Pvp, "lobby" for the start screen (the farm's place), "seasonal" for the
    // seasonal room, none otherwise.
    static std::optional<std::string> GameModeIdOf(Tillora::GameMode mode);

    std::string UserTag() const override { return config_.UserTag(); }
    std::string VersionTag() const override { return config_.VersionTag(); }
    std::string PlatformTag() const override { return config_.PlatformTag(); }
    std::string WordDefinitionsUrl() const override { return config_.WordDefinitionsUrl(); }
    std::string AssetsUrl() const override { return config_.AssetsUrl(); }
    std::string CredentialsUrl() const override { return config_.CredentialsUrl(); }
    std::string ServicesUrl() const override { return config_.ServicesUrl(); }
    std::string FirebaseUsersDatabaseUrl() const override { return config_.FirebaseUsersDatabaseUrl(); }
    std::string FirebaseUsersShardDatabaseUrl() const override { return config_.FirebaseUsersShardDatabaseUrl(); }
    std::string FirebaseGiftsDatabaseUrl() const override { return config_.FirebaseGiftsDatabaseUrl(); }
    std::string FirebaseInternalDatabaseUrl() const override { return config_.FirebaseInternalDatabaseUrl(); }

    std::string LoadingFunnelId() const override { return loadingFunnelId_; }
    std::string GameFunnelId() const override { return gameFunnelId_; }
    std::optional<std::string> GameModeId() const override;
    std::string SessionId() const override { return sessionId_; }
    std::string PlatformName() const override { return "Linux"; }
    std::optional<std::string> Idfa() const override { return std::nullopt; }
    std::string VersionStr() const override { return versionStr_; }
    std::int32_t VersionCode() const override { return versionCode_; }
    bool IsInitialized() const override { return initialized_; }
    bool IsRelease() const override { return false; }
    bool IsDegradedMode() const override { return false; }
    bool IsAdvertisingTrackingEnabled() const override { return false; }
    bool IsInLevel() const override;

    // IWordGameApplication
    void SetGameFunnelId(std::string id) override { gameFunnelId_ = std::move(id); }
    bool ExternalGameFunnelId() const override { return externalGameFunnelId_; }
    void SetExternalGameFunnelId(bool value) override { externalGameFunnelId_ = value; }
    // The analytics event "app_errors" with "code" and "message".
    void LogErrorEvent(std::int32_t code, const std::string& message) override;
    // The first word left in the level last quit (the exit reminder's tip); none clears it.
    void SetWordGameWord(std::optional<std::string> word) override { wordGameWord_ = std::move(word); }
    const std::optional<std::string>& WordGameWord() const { return wordGameWord_; }
    // "game" while a level is shown, "lobby" on the start screen.
    std::string CurrentScreenId() const override;
    // Runs the save the application set (SetSave); failures reach the caller.
    void SaveAndPushToCloud() override;
    void SetSave(std::function<void()> save) { save_ = std::move(save); }

private:
    FixedAppConfig config_;
    std::string sessionId_;
    std::string versionStr_;
    std::int32_t versionCode_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    std::function<Tillora::GameMode()> gameMode_;
    std::string loadingFunnelId_;
    std::string gameFunnelId_;
    bool externalGameFunnelId_ = false;
    std::optional<std::string> wordGameWord_;
    std::function<void()> save_;
    bool initialized_ = false;
};

} // namespace Corvella::App
