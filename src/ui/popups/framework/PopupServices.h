#pragma once

// What the popup framework uses of the application and of other subsystems, as small interfaces that their
// owners implement, and the set of them the application installs once it has built them (the popups are
// scene components and reach the services through PopupEnvironment, as the game's code reaches the
// application root's accessors). A service that is missing is skipped where the popups would use it.
// Main thread only.

#include "ui/audio/AudioIndex.h"
#include "ui/audio/IGameManager.h"

#include "store/IPurchasingApi.h"

#include "analytics/IAnalyticsProvider.h"
#include "backend/localization/ILocalizationProvider.h"
#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/engine/Object.h"
#include "puzzle/plugins/FeatureServices.h"
#include "puzzle/plugins/IVistaraSwitchController.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Popups {

class PopupManager;
using Tillora::GameMode;

// The application shell's game manager: the current game mode (and the previous one) and the loading
// circle it shows while a slow popup loads.
class IGameManager : public Audio::IGameManager {
public:
    // Plays the loading circle's hide variant when it is shown; otherwise nothing.
    virtual void StopLoadingCircle() = 0;
};

// The sounds of the popups, played through the audio controller.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // Once, at full volume, with the default limit of the same sound.
    virtual void PlaySound(Audio::AudioIndex id) = 0;
};

// The application's error events ("app_errors" {code, message}).
class IErrorEvents {
public:
    virtual ~IErrorEvents() = default;
    virtual void LogErrorEvent(std::int32_t code, const std::string& message) = 0;
};

// Delayed calls that outlive their caller: the callback runs once after `seconds` of game time as a frame
// routine of the application root, also when the object that asked for it is gone.
class ICoroutinesUtil {
public:
    virtual ~ICoroutinesUtil() = default;
    virtual void CallAfter(float seconds, std::function<void()> callback) = 0;
};

// The advertising feature's banner.
class IAdsFeature {
public:
    virtual ~IAdsFeature() = default;
    // Presents the banner ad when one may be shown; otherwise nothing.
    virtual void ShowBanner() = 0;
};

// The local save file.
class ISaveManager {
public:
    virtual ~ISaveManager() = default;
    // Deletes the local save file.
    virtual void DeleteSave() = 0;
};

struct PopupServices {
    Engine::ObjectPtr<PopupManager> popupManager;
    std::shared_ptr<IGameManager> gameManager;
    std::shared_ptr<ISoundPlayer> audio;
    // The analytics event manager.
    std::shared_ptr<Analytics::IAnalyticsProvider> eventManager;
    std::shared_ptr<IErrorEvents> errorEvents;
    std::shared_ptr<ICoroutinesUtil> coroutines;
    std::shared_ptr<Tillora::INetworkReachability> network;
    std::shared_ptr<Tillora::IPurchasingApi> purchasing;
    std::shared_ptr<IAdsFeature> ads;
    std::shared_ptr<const Localization::ILocalizationProvider> localization;
    std::shared_ptr<Tillora::IVistaraSwitchController> switchController;
    std::shared_ptr<ISaveManager> saveManager;
    // Where popup templates are loaded from; the engine's addressable system when none is set.
    Engine::AddressableAssets* addressables = nullptr;

    // Without a reachability service the device counts as connected.
    bool IsInternetReachable() const { return !network || network->IsInternetReachable(); }
    GameMode CurrentGameMode() const { return gameManager ? gameManager->CurrentGameMode() : GameMode::None; }
    void PlaySound(Audio::AudioIndex id) const {
        if (audio) {
            audio->PlaySound(id);
        }
    }
    void StopLoadingCircle() const {
        if (gameManager) {
            gameManager->StopLoadingCircle();
        }
    }
    // The key's localized text, or `defaultValue`.
    std::string Localized(const std::string& key, const std::string& defaultValue) const;
};

class PopupEnvironment {
public:
    // Replaces the installed services (null uninstalls them).
    static void Install(std::shared_ptr<const PopupServices> services);
    // The installed services; an empty set (every service missing) when none are installed.
    static const PopupServices& Current() noexcept;
    // The popup manager of the installed services, or null.
    static PopupManager* Manager() noexcept;
    // Runs `callback` after `seconds` of game time through the installed delayed calls; without them through
    // the engine's tween layer when it is installed, else at once.
    static void CallAfter(float seconds, std::function<void()> callback);
};

// Installs services for the lifetime of the scope and restores the previous ones afterwards.
class PopupEnvironmentScope {
public:
    explicit PopupEnvironmentScope(std::shared_ptr<const PopupServices> services);
    ~PopupEnvironmentScope();
    PopupEnvironmentScope(const PopupEnvironmentScope&) = delete;
    PopupEnvironmentScope& operator=(const PopupEnvironmentScope&) = delete;

private:
    std::shared_ptr<const PopupServices> previous_;
};

} // namespace Corvella::Popups
