#pragma once

// What the level screen's side widgets use of features and services that live elsewhere: the seasonal
// quest, its dropdown element (the dropdown's handle, events/dropdown), the localization feature
// (account/LocalizationFeature), the language selection action, the game manager's mode switch and the level screen's
// surroundings (game mode, funnels, placements). Their owners implement these; tests give fakes.

#include "account/LocalizationFeature.h"
#include "analytics/IAnalyticsProvider.h"
#include "events/dropdown/WordGameFeatureElement.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "placements/PlacementStandIn.h"
#include "puzzle/plugins/GameMode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

using FunnelPtr = std::shared_ptr<const Funnel>;

enum class SeasonalQuestState : std::int32_t { None = 0, Active = 1, Done = 2, Expired = 3 };

class ICurrentSeasonalQuest {
public:
    virtual ~ICurrentSeasonalQuest() = default;
    virtual SeasonalQuestState CurrentState() const = 0;
    // The id of the item the quest asks for.
    virtual std::string RequiredItemId() const = 0;
    // Items collected so far, by item id.
    virtual const std::map<std::string, std::int32_t>& ItemsCollected() const = 0;
    // The current quest level's items_required; none without a current level.
    virtual std::optional<std::int32_t> CurrentLevelItemsRequired() const = 0;
    // Collectables picked up in the running level and not saved yet.
    virtual const std::vector<std::string>& CachedCollectableIds() const = 0;
    Event<const std::string&, std::int32_t>& ItemCollected() noexcept { return itemCollected_; }

protected:
    Event<const std::string&, std::int32_t> itemCollected_;
};

class SeasonalQuestFeature {
public:
    virtual ~SeasonalQuestFeature() = default;
    virtual bool IsInitialized() const = 0;
    virtual bool IsEnabled() const = 0;
    bool IsInitializedAndEnabled() const { return IsInitialized() && IsEnabled(); }
    virtual bool IsPaused() const = 0;
    virtual std::shared_ptr<ICurrentSeasonalQuest> CurrentSeasonalQuest() const = 0;
    // The collectable's picture; "" when it has none.
    virtual std::string CollectableIcon() const = 0;
    Event<>& SeasonalQuestStarted() noexcept { return seasonalQuestStarted_; }
    // Raised when the running quest's window ends.
    Event<>& SeasonalQuestExpired() noexcept { return seasonalQuestExpired_; }

protected:
    Event<> seasonalQuestStarted_;
    Event<> seasonalQuestExpired_;
};

using Tillora::LocalizationFeature;

struct LanguageSettingsInData {
    std::string languageCode;
    bool flag = false;
};

// Queues the language selection on the placements' default queue (priority 0, no placement). At start-up it
// registers a listener on "AppLoaded" that does nothing (RegisterPlacements).
class SelectLanguageAction : public PlacementStandIn<SelectLanguageAction> {
public:
    static constexpr std::array Placements{"AppLoaded"};

    virtual ~SelectLanguageAction() = default;
    virtual void Invoke(const LanguageSettingsInData& inData, FunnelPtr funnel) = 0;
};

// The game manager's switch between the farm and the word game.
class IGameModeTransition {
public:
    virtual ~IGameModeTransition() = default;
    virtual GameMode CurrentGameMode() const = 0;
    virtual void GameModeTransition(GameMode mode, bool force, bool runInApps) = 0;
};

// What around the level screen the widgets read and call.
class ISideWidgetsEnvironment {
public:
    virtual ~ISideWidgetsEnvironment() = default;
    // The application's game mode id ("in_level", "lobby", "seasonal").
    virtual std::string GameModeId() const = 0;
    virtual std::string GameFunnelId() const = 0;
    virtual bool GameManagerExists() const = 0;
    virtual bool IsDailyChaseActive() const = 0;
    virtual std::int32_t LastLevelWon() const = 0;
    // The running level's puzzle is completed.
    virtual bool IsLevelCompleted() const = 0;
    virtual bool InGameCollectableItemsEnabled() const = 0;
    // Invokes the placement when no queue is busy.
    virtual void InvokePlacementIfNotBusy(const std::string& placementId, FunnelPtr funnel) = 0;
    // Queues the no-connection popup with the click's funnel when the placements are idle.
    virtual void ShowNoInternetIfNotBusy(FunnelPtr funnel) = 0;
};

} // namespace Corvella::Tillora::Presentation
