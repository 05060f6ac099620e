// The farm popups of the game: their services over the farm and the game's parts, their layouts on the popup
// manager's loader, and their placement actions.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/compose/FarmSceneParts.h"

#include "app/PlayGame.h"
#include "app/compose/ILobby.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"

#include "app/GameApplicationInfo.h"
#include "app/GamePlacements.h"
#include "app/RootEventManager.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "features/segments/app/SegmentCollection.h"
#include "player/profile/OwedTaskCompletion.h"
#include "puzzle/game/WordGameFeature.h"
#include "save/SaveManager.h"
#include "wordgame/level/WordGameLevelController.h"

#include "app/LevelPopups.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include "app/FarmRechoice.h"
#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/FarmView.h"
#include "app/GameFarmPopups.h"
#include "app/PlayGameStartLevel.h"
#include "farm/popups/OpenSeasonalViewAction.h"
#include "farm/scene/choices/ChoicePopupAction.h"
#include "farm/scene/rechoice/RechoiceServices.h"
#include "tasks/rules/TaskRules.h"
#include "ui/screens/LoadingScreen.h"

#include "farm/scene/controller/FarmController.h"
#include "farm/scene/switching/VistaraSwitchController.h"

#include "account/LocalizationFeature.h"
#include "puzzle/plugins/LevelType.h"
#include "rewards/LocationRewardFeature.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/app/UpdateDispatcher.h"
#include "framework/common/Funnel.h"
#include "framework/core/AsciiText.h"
#include "framework/core/TaskUtilities.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/Time.h"
#include "platform/ui/ScreenText.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/compose/IFeatureSeams.h"
#include "app/compose/IGameFarmTasks.h"

namespace Corvella::App {

using namespace Tillora;

// Builds the callback sets that the farm popups and the two placement actions work through. The
// callbacks hold the game and the farm weakly and lock them when called, so stored services keep
// neither alive, and a lost owner gives a neutral answer such as false, zero or an empty string;
// LoadAndInstantiateFarm throws instead. PopupsListing hands out factories, so a popup's services
// are put together when they are asked for. RegisterPopupPlacements adds the actions to the
// registrations. The scene, the switch and the player's data are read at call time, which lets
// callbacks follow a later change of farm.
Tillora::FarmPopupsServices GameFarm::PopupsServicesOf(const std::weak_ptr<GameFarm>& weak) {
    FarmPopupsServices services;
    const auto farm = weak.lock();
    const std::weak_ptr<PlayGame> game = farm ? farm->game_ : std::weak_ptr<PlayGame>();
    services.IsNextLevelLoaded = [] { return true; };
    services.PlayLevelFromFarm = [game] {
        if (const auto self = game.lock()) {
            self->ManagerSide()->PlayFromLobby();
        }
    };
    services.AssetsAddress = [] { return std::string(); };
    services.CurrentFarmId = [game] {
        const auto self = game.lock();
        return self && self->Data()->Profile() ? self->Data()->Profile()->CurrentFarm() : std::string();
    };
    // Taken once, while the services are built, unlike the callbacks around it. If the farm has no
    // scene at that moment the field keeps its default, and these services do not pick up a scene
    // made afterwards.
    if (farm && farm->scene_) {
        services.BackgroundLoader = farm->scene_->BackgroundLoader();
    }
    // The locked game serves only as a sign that it still lives; the lobby's UI is looked up anew
    // on each call, because it can be absent while the game is there. With either missing the call
    // does nothing.
    services.DropOpeningScreen = [game] {
        const auto self = game.lock();
        if (IVistaraUIController* ui = self ? FoundLobbyFarmUi() : nullptr) {
            ui->DisableOpeningScreen();
        }
    };
    services.SetLobbyHudShown = [game](bool shown) {
        const auto self = game.lock();
        if (IUIVistaraHUD* hud = self ? FoundLobbyHud() : nullptr) {
            shown ? hud->ForceShowHUD() : hud->HideHUD();
        }
    };
    // The one service here that reports failure by exception: a missing game, profile or farm
    // throws before any switch starts, and a switch that answers false throws afterwards. The
    // captures are read before the wait only; what follows it works from the locals of the
    // coroutine.
    services.LoadAndInstantiateFarm = [weak, game]() -> Task<> {
        auto self = game.lock();
        auto switcher = weak.lock();
        if (!self || !self->Data()->Profile() || !switcher) {
            throw InvalidOperationException("No game to set the farm up in");
        }
        // A strong reference of its own, because the game is let go below while the player is
        // still needed after the wait for the error text.
        const std::shared_ptr<Player> player = self->Data()->Profile();
        // The switch has to be started before the two resets, since the call needs the farm and
        // its argument comes from the game's player.
        auto move = switcher->SwitchToFarmAsync(player->CurrentFarm());
        // The switch holds neither the game nor the farm while it runs.
        self.reset();
        switcher.reset();
        const bool shown = co_await move;
        if (!shown) {
            throw InvalidOperationException("The farm " + player->CurrentFarm() + " could not be shown");
        }
    };
    // Gives the types in the order of the farm data and leaves out null entries, so the list can
    // be shorter than the data: three entries with the second null give two names. Without a game
    // or farm data the list is empty.
    services.FarmTypes = [game] {
        std::vector<std::string> farms;
        const auto self = game.lock();
        if (self && self->Data()->FarmData()) {
            for (const auto& farm : self->Data()->FarmData()->Farms()) {
                if (farm) {
                    farms.push_back(farm->FarmStringType());
                }
            }
        }
        return farms;
    };
    services.ActiveFarmType = [weak] {
        const auto self = weak.lock();
        return self && self->switch_ ? self->switch_->ActiveFarmType() : std::string();
    };
    // Starts the switch and does not wait for it. The caller learns no result: SwitchToFarmAsync
    // logs a failed switch itself and ends with false, and the empty handler drops an exception
    // that still gets out.
    services.SwitchFarms = [weak](const std::string& farmType) {
        if (const auto self = weak.lock()) {
            Forget(self->SwitchToFarmAsync(farmType), [](std::exception_ptr) {});
        }
    };
    services.Logger = farm ? farm->facts_.LoggerFactory->CreateLogger("FarmPopups") : nullptr;
    return services;
}

// The returned function may run later than this call, so it carries weak handles and the shared
// choices services instead of this object. Both service factories inside it build a fresh set on
// each call, from the state of the game at that time.
std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>
GameFarm::PopupsListing(std::shared_ptr<const Tillora::ChoicesPopupServices> choices) {
    const std::weak_ptr<GameFarm> weak = weak_from_this();
    const std::weak_ptr<PlayGame> game = game_;
    return [weak, game, choices](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
        GameFarmPopups::Register(
            loader, listed, [weak] { return PopupsServicesOf(weak); }, choices,
            [weak, game] {
                // With the game gone the set goes back as constructed, without a manager or
                // callbacks, so a reader has to be ready for unset fields.
                LocationRewardPopupServices services;
                const auto self = game.lock();
                if (!self) {
                    return services;
                }
                services.gameManager = self->ManagerSide()->Manager();
                // An empty optional means that no farm controller is active, or that the
                // controller itself has no group to name. The controller is fetched on each call,
                // so after a switch the answer comes from the new farm.
                services.currentLocationName = [weak]() -> std::optional<std::string> {
                    const auto held = weak.lock();
                    FarmController* farm = held && held->scene_ ? held->scene_->Controller() : nullptr;
                    return farm ? farm->CurrentTaskGroupName() : std::nullopt;
                };
                services.balance = [game](SkuId sku) -> std::int64_t {
                    const auto held = game.lock();
                    return held && held->Data()->Record() ? held->Data()->Record()->Inventory().GetSkuAmount(sku) : 0;
                };
                return services;
            });
    };
}

// Does nothing for a game without placements. The game reference is used for that check only; the
// callbacks keep game_ and this farm weakly, because the registrations store them beyond this
// call. Needs this object to be owned by a shared_ptr, for weak_from_this.
void GameFarm::RegisterPopupPlacements(PlayGame& game, GamePlacementRegistrations& registrations) {
    if (!game.Data()->Placements()) {
        return;
    }
    const std::weak_ptr<GameFarm> weak = weak_from_this();
    const std::weak_ptr<PlayGame> held = game_;
    auto restored = std::make_shared<LocationRestoredServices>();
    // Looked up once, at registration, so the feature has to be there by now. The task rules and
    // the farm switch are instead looked up inside their callbacks.
    restored->Feature = FoundLocationReward();
    restored->IsLocationLastInFarm = [held](const std::string& location) {
        const auto self = held.lock();
        return self && FoundFarmTasks() && FoundFarmTasks()->Rules().IsLocationLastInFarm(location);
    };
    restored->NextFarmName = [weak]() -> std::optional<std::string> {
        const auto self = weak.lock();
        return self && self->switch_ ? self->switch_->GetNextFarmName() : std::nullopt;
    };
    restored->PreInstantiateFarm = [weak](const std::string& farm) {
        if (const auto self = weak.lock(); self && self->switch_) {
            self->switch_->PreInstantiateFarm(farm);
        }
    };
    restored->SetTaskTabLobbyIconsState = [weak](bool shown) {
        (void)weak;
        (void)shown;
    };
    const std::shared_ptr<Logging::ILogger> logger = logger_;
    // False covers three cases: no game or record, a grant that was already claimed, and a refusal
    // by the inventory; the log tells the last two apart. The record is tested before ClaimGrant
    // is asked, so a call that could not add anything never reaches the claim. Without a profile
    // the claim is skipped and the reward goes straight to the inventory.
    restored->AddReward = [held, logger](const SkuBundle& reward) {
        const auto self = held.lock();
        if (!self || !self->Data()->Record()) {
            return false;
        }
        // The completion of a task bought before the game stopped, run again: a location reward granted then
        // is not granted twice.
        if (self->Data()->Profile() &&
            !Tillora::OwedTaskCompletion::ClaimGrant(*self->Data()->Profile(), "location_reward")) {
            logger->LogInformation("The location reward was granted before the game stopped: not again");
            return false;
        }
        const bool added = self->Data()->Record()->Inventory().Add(
            reward, "LocationReward", "Localization", nullptr, SkuTransactionFlags::None,
            static_cast<std::int32_t>(Popups::PopupID::location_restored_popup));
        if (!added) {
            logger->LogWarning("The location reward was refused by the inventory");
        }
        return added;
    };
    // Falls back to the key, so a text that is not found shows up as its own key and not as a
    // blank: a key "title" without a text gives "title".
    restored->Localize = [held](const std::string& key) {
        const auto self = held.lock();
        std::string text;
        if (self && self->Data()->Texts() && self->Data()->Texts()->TryGetString(key, text)) {
            return text;
        }
        return key;
    };
    restored->CallAfter = [](float seconds, std::function<void()> callback) {
        Popups::PopupEnvironment::CallAfter(seconds, std::move(callback));
    };
    // The registration captures the shared services, which keeps them alive after this method
    // returns, for as long as the registration is stored.
    registrations.Add("LocationRestoredAction", [restored](Tillora::PlacementCollection& placements) {
        LocationRestoredAction::RegisterPlacements(placements, restored);
    });

    // The first visit of a newly opened seasonal room (the game's switch shows the room like a farm).
    auto seasonal = std::make_shared<OpenSeasonalViewServices>();
    seasonal->ActiveSeasonalRoomId = [held] {
        const auto self = held.lock();
        return self && self->Data()->Profile() ? self->Data()->Profile()->ActiveSeasonalInVistaraId() : std::string();
    };
    seasonal->IsFarmMarkedCompleted = [held](const std::string& farm) {
        const auto self = held.lock();
        return self && self->Data()->Profile() && self->Data()->Profile()->DidFarmMarkedCompleted(farm);
    };
    seasonal->DidUserWatchTutorial = [held](const std::string& room) {
        const auto self = held.lock();
        return self && self->Data()->Profile() && self->Data()->Profile()->DidUserWatchTutorial(room);
    };
    seasonal->SetTutorialWatched = [held](const std::string& room) {
        if (const auto self = held.lock(); self && self->Data()->Profile()) {
            self->Data()->Profile()->SetTutorialWatched(room, true);
        }
    };
    seasonal->HasFarmTaskStatuses = [held](const std::string& farm) {
        const auto self = held.lock();
        return self && FoundFarmTasks() && FoundFarmTasks()->Rules().CheckIfUserHaveFarmTasksStatuses(farm);
    };
    // The room's id is passed as a farm type, so a room goes through the same switch as a farm,
    // with the same logging of failures and no result for the caller.
    seasonal->MoveToSeasonalRoom = [weak](const std::string& room) {
        if (const auto self = weak.lock()) {
            Forget(self->SwitchToFarmAsync(room), [](std::exception_ptr) {});
        }
    };
    registrations.Add("OpenSeasonalViewAction", [seasonal](Tillora::PlacementCollection& placements) {
        OpenSeasonalViewAction::RegisterPlacements(placements, seasonal);
    });
}

} // namespace Corvella::App
