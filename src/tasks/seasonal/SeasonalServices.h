#pragma once

// What the seasonal room screens reach of the game, besides the lobby's services: the seasonal rooms feature,
// the game manager's room moves and mode switch, the switch controller's room farm and room scene, the room
// icons, the timer text and the clock, the in-app messages, the HUD around a screenshot, the screen capture
// and the share sheet. The game composes one; tests fill it with fakes. Each hook may be empty, which reads as
// "none", "false" or "nothing happens". Main thread only.

#include "tasks/lobby/LobbyServices.h"

#include "account/IShareApi.h"
#include "analytics/AnalyticsParameter.h"
#include "backend/images/ISpriteReference.h"
#include "farm/scene/switching/FarmTransitionIconsDataSet_SO.h"
#include "platform/graphics/FrameCapture.h"
#include "puzzle/plugins/GameMode.h"
#include "rewards/SeasonalRoomsFeature.h"
#include "ui/popups/IPopupData.h"

#include "framework/app/IUpdateProvider.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct SeasonalServices {
    using EventParams = std::vector<Analytics::AnalyticsParameter>;
    using SpriteRef = std::shared_ptr<Assets::ISpriteReference>;

    LobbyServices Lobby;

    std::function<std::shared_ptr<SeasonalRoomsFeature>()> Feature;
    // The farm data set's seasonal rooms (`Seasonals`), in their order.
    std::function<std::vector<FarmDataPtr>()> SeasonalFarms;

    // --- the game manager ---
    // GameManager.MoveToSeasonalRoom(farm id, open the navigation map on return, parameters for the load).
    std::function<void(const std::string& farmId, bool openNavigationOnReturn, const EventParams& eventParams)>
        MoveToSeasonalRoom;
    // GameManager.GameModeTransition(mode, force on, no parameters, runInApps).
    std::function<void(GameMode mode, bool runInApps)> GameModeTransition;
    std::function<bool()> IsNeedToOpenFarmNavigation;
    std::function<GameMode()> CurrentGameMode;

    // --- the switch controller and the room scene ---
    // The farm id of the switch controller's seasonal room farm; none without one.
    std::function<std::optional<std::string>()> SeasonalRoomFarm;
    // The room scene's IsSeasonalView (false without a room scene).
    std::function<bool()> IsSeasonalView;
    // The room scene's ActivateSeasonalUI: its world buttons shown or hidden.
    std::function<void(bool active)> ActivateSeasonalUI;
    // The active farm's TaskSelectedEvent and TaskCompletedEvent (empty subscription without an active farm).
    std::function<EventSubscription(std::function<void()> selected)> SubscribeTaskSelected;
    std::function<EventSubscription(std::function<void()> completed)> SubscribeTaskCompleted;

    // --- the lobby HUD ---
    std::function<void()> HideHUD;
    std::function<void()> ShowHUD;
    // UIVistaraHUD.SetPlayButtonVisibility(visible): the lobby's play button shown or hidden.
    std::function<void(bool visible)> SetPlayButtonVisible;
    // UIVistaraHUD.SetTaskTabLobbyIconsState(on): the lobby's task-tab panels faded in or out.
    std::function<void(bool on)> SetTaskTabLobbyIconsState;

    // --- popups beyond the lobby's ---
    // Shows a popup with in-data, closable, with its analytics description.
    std::function<bool(Popups::PopupID id, Popups::PopupDataPtr inData, Popups::PopupEventDataPtr eventData)>
        ShowPopupWithData;
    // Shows `farm_navigation` and opens its seasonal tab once it shows.
    std::function<void()> ShowFarmNavigationSeasonalTab;
    // The no-internet message popup.
    std::function<void()> ShowNoInternet;
    // InAppMessageAction.CreateAndRun(in-app id, default funnel, closable).
    std::function<void(const std::string& inAppId)> RunInAppMessage;

    // --- pictures, texts, time ---
    // GetSpriteOrDefault(image id, url) at the background priority without time-out; null when none.
    std::function<Task<SpriteRef>(const std::string& imageId, const std::string& url, CancellationToken token)>
        LoadSprite;
    // The localized timer text of a span.
    std::function<std::string(std::chrono::seconds left)> TimerText;
    // Unix seconds, UTC.
    std::function<std::int64_t()> UtcNow;

    // Loads the farm transition icon set (the application's asset reference); null or failing: none.
    std::function<Task<std::shared_ptr<const FarmTransitionIconsDataSet_SO>>(CancellationToken token)>
        FarmTransitionIcons;

    // --- sharing ---
    std::shared_ptr<Engine::IFrameCapture> FrameCapture;
    std::shared_ptr<IShareApi> Share;
    // The application's update provider, which measures the share sheet's time-out.
    std::shared_ptr<IUpdateProvider> UpdateProvider;

    // --- helpers over the hooks ---
    std::shared_ptr<SeasonalRoomsFeature> FeatureOrNull() const { return Feature ? Feature() : nullptr; }
    std::vector<FarmDataPtr> SeasonalFarmList() const {
        return SeasonalFarms ? SeasonalFarms() : std::vector<FarmDataPtr>{};
    }
    Player* PlayerOrNull() const { return Lobby.PlayerProfile ? Lobby.PlayerProfile() : nullptr; }
    GameMode Mode() const { return CurrentGameMode ? CurrentGameMode() : GameMode::None; }
    std::int64_t Now() const { return UtcNow ? UtcNow() : 0; }
    std::string Text(const std::string& key, const std::string& fallback) const {
        return Lobby.Localize ? Lobby.Localize(key, fallback) : fallback;
    }
    // The switch controller's seasonal room farm id; empty without one.
    std::string RoomFarmId() const {
        const std::optional<std::string> farm = SeasonalRoomFarm ? SeasonalRoomFarm() : std::nullopt;
        return farm.value_or(std::string());
    }
    // The player has marked the farm completed (false for an empty id or without a player).
    bool IsFarmCompleted(const std::string& farm) const;
    std::int32_t LastLevelWon() const;
    // Sends the event with "source" = "seasonal_room" (when `withSource`), "seasonal_name" = the farm id and
    // "is_completed" = whether the player marked it completed.
    void LogRoomEvent(const std::string& name, const std::string& farm, bool withSource) const;
    void LogEvent(const std::string& name, const EventParams& parameters) const;
    // The rule before entering a room: a player who has neither watched the tutorial named by the room's farm
    // id nor any task status of that farm gets that tutorial marked watched ("tutorial_ended").
    void ApplyRoomTutorialRule(const std::string& farm) const;
    // "seasonal_room_opened" with {"trigger" = "icon_button", "seasonal_name" = farm}, after the tutorial
    // rule; the list is returned for the game manager's own event once the room has loaded.
    EventParams OpenRoomFromButton(const std::string& farm) const;
};

} // namespace Corvella::Tillora
