#pragma once

// What the running game tells about itself, as the level screens and the popups around a level reach it: the
// root's application information (IAppInfo, answered by the application root), and the word game's side of
// the application (IWordGameApplication: the game funnel, the word left in the level last quit, the screen on
// show, the save and push) with the error events (IErrorEvents: "app_errors").

#include "analytics/IAnalyticsProvider.h"
#include "backend/config/IAppInfo.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/level/ApplicationShellServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::App {

class GameApplicationInfo final : public IAppInfo, public Tillora::IWordGameApplication, public Popups::IErrorEvents {
public:
    // `root` answers the application information (the application root); `setGameFunnelId` keeps a new game
    // funnel id with it.
    GameApplicationInfo(std::shared_ptr<IAppInfo> root, std::function<void(std::string)> setGameFunnelId,
                        std::shared_ptr<Analytics::IAnalyticsProvider> analytics);

    // IAppConfig
    std::string UserTag() const override { return root_->UserTag(); }
    std::string VersionTag() const override { return root_->VersionTag(); }
    std::string PlatformTag() const override { return root_->PlatformTag(); }
    std::string WordDefinitionsUrl() const override { return root_->WordDefinitionsUrl(); }
    std::string AssetsUrl() const override { return root_->AssetsUrl(); }
    std::string CredentialsUrl() const override { return root_->CredentialsUrl(); }
    std::string ServicesUrl() const override { return root_->ServicesUrl(); }
    std::string FirebaseUsersDatabaseUrl() const override { return root_->FirebaseUsersDatabaseUrl(); }
    std::string FirebaseUsersShardDatabaseUrl() const override { return root_->FirebaseUsersShardDatabaseUrl(); }
    std::string FirebaseGiftsDatabaseUrl() const override { return root_->FirebaseGiftsDatabaseUrl(); }
    std::string FirebaseInternalDatabaseUrl() const override { return root_->FirebaseInternalDatabaseUrl(); }

    // IAppInfo
    std::string LoadingFunnelId() const override { return root_->LoadingFunnelId(); }
    std::string GameFunnelId() const override { return root_->GameFunnelId(); }
    std::optional<std::string> GameModeId() const override { return root_->GameModeId(); }
    std::string SessionId() const override { return root_->SessionId(); }
    std::string PlatformName() const override { return root_->PlatformName(); }
    std::optional<std::string> Idfa() const override { return root_->Idfa(); }
    std::string VersionStr() const override { return root_->VersionStr(); }
    std::int32_t VersionCode() const override { return root_->VersionCode(); }
    bool IsInitialized() const override { return root_->IsInitialized(); }
    bool IsRelease() const override { return root_->IsRelease(); }
    bool IsDegradedMode() const override { return root_->IsDegradedMode(); }
    bool IsAdvertisingTrackingEnabled() const override { return root_->IsAdvertisingTrackingEnabled(); }
    bool IsInLevel() const override { return root_->IsInLevel(); }

    // IWordGameApplication
    void SetGameFunnelId(std::string id) override;
    bool ExternalGameFunnelId() const override { return externalGameFunnelId_; }
    void SetExternalGameFunnelId(bool value) override { externalGameFunnelId_ = value; }
    // The analytics event "app_errors" with "code" and "message".
    void LogErrorEvent(std::int32_t code, const std::string& message) override;
    // The first word left in the level last quit (the exit reminder's tip); none clears it. The word is the
    // application root's (AM.WordGameWord, with its "wordpuzzle" reminder), which the exit reminder reads too;
    // without a root's reactions it goes nowhere.
    void SetWordGameWord(std::optional<std::string> word) override;
    // "game" while a level is shown, "lobby" otherwise.
    std::string CurrentScreenId() const override { return IsInLevel() ? "game" : "lobby"; }
    // Runs the save the game set (SetSave); failures reach the caller.
    void SaveAndPushToCloud() override;
    void SetSave(std::function<void()> save) { save_ = std::move(save); }

private:
    std::shared_ptr<IAppInfo> root_;
    std::function<void(std::string)> setGameFunnelId_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    bool externalGameFunnelId_ = false;
    std::function<void()> save_;
};

} // namespace Corvella::App
