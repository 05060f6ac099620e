// The farm popups of the game: their services over the game's parts, their layouts on the popup manager's loader,
// and their placement actions.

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

namespace Corvella::App {

using namespace Tillora;

// Builds the table of calls that the farm popups make into the game. The callbacks that need the
// game hold a weak pointer and lock it at each call, so the table neither keeps the game alive nor
// dangles after it. With the game gone they return an empty value or do nothing, except
// LoadAndInstantiateFarm, which throws.
Tillora::FarmPopupsServices PlayGame::FarmPopupsServicesOf(const std::weak_ptr<PlayGame>& weak) {
    FarmPopupsServices services;
    services.IsNextLevelLoaded = [] { return true; };
    services.PlayLevelFromFarm = [weak] {
        if (const auto self = weak.lock()) {
            self->PlayFromLobby();
        }
    };
    services.AssetsAddress = [] { return std::string(); };
    services.CurrentFarmId = [weak] {
        const auto self = weak.lock();
        return self && self->player_ ? self->player_->CurrentFarm() : std::string();
    };
    // BackgroundLoader and Logger are read once, from this lock, while the callbacks look their
    // parts up again on each call. A farm scene set later is therefore seen only by a table built
    // later.
    const auto self = weak.lock();
    if (self && self->farmScene_) {
        services.BackgroundLoader = self->farmScene_->BackgroundLoader();
    }
    services.DropOpeningScreen = [weak] {
        const auto self = weak.lock();
        // The lookup is made only while the game is alive, and afresh on each call, so a replaced
        // or absent UI is handled here.
        if (IVistaraUIController* ui = self ? FoundLobbyFarmUi() : nullptr) {
            ui->DisableOpeningScreen();
        }
    };
    services.SetLobbyHudShown = [weak](bool shown) {
        const auto self = weak.lock();
        if (IUIVistaraHUD* hud = self ? FoundLobbyHud() : nullptr) {
            shown ? hud->ForceShowHUD() : hud->HideHUD();
        }
    };
    // The strong pointer is a local of the coroutine and so lives in its frame: the game stays
    // alive across the co_await. The capture lives in the lambda object instead, which is why
    // nothing after the await touches it.
    services.LoadAndInstantiateFarm = [weak]() -> Task<> {
        const auto self = weak.lock();
        if (!self || !self->player_) {
            throw InvalidOperationException("No game to set the farm up in");
        }
        const bool shown = co_await self->SwitchToFarm(self->player_->CurrentFarm());
        // SwitchToFarm reports a missing farm as false, and a Task without a value cannot carry
        // that, so it becomes an exception the awaiting caller sees.
        if (!shown) {
            throw InvalidOperationException("The farm " + self->player_->CurrentFarm() + " could not be shown");
        }
    };
    services.FarmTypes = [weak] {
        std::vector<std::string> farms;
        const auto self = weak.lock();
        if (self && self->farmData_) {
            // Null entries are skipped and the order is kept: three entries with a null in the
            // middle give two names.
            for (const auto& farm : self->farmData_->Farms()) {
                if (farm) {
                    farms.push_back(farm->FarmStringType());
                }
            }
        }
        return farms;
    };
    // Asks the switch controller, whereas CurrentFarmId asks the player, so the two answers come
    // from different sources.
    services.ActiveFarmType = [weak] {
        const auto self = weak.lock();
        return self && self->switchController_ ? self->switchController_->ActiveFarmType() : std::string();
    };
    services.SwitchFarms = [weak](const std::string& farmType) {
        if (const auto self = weak.lock()) {
            // The switch is started and not awaited. The handler drops an exception, and a false
            // result reaches nobody, so the popup gets no word of a failed switch.
            Forget(self->SwitchToFarm(farmType), [](std::exception_ptr) {});
        }
    };
    services.Logger = self ? self->context_.LoggerFactory->CreateLogger("FarmPopups") : nullptr;
    return services;
}

// Hands the loader factories instead of finished services, so each call of a factory reads the
// game as it is then. The returned function can be stored and run later, as it owns copies of the
// weak pointer and of choices.
std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>
PlayGame::FarmPopupsRegistration(std::shared_ptr<const Tillora::ChoicesPopupServices> choices) {
    std::weak_ptr<PlayGame> weak = weak_from_this();
    return [weak, choices](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
        GameFarmPopups::Register(
            loader, listed, [weak] { return FarmPopupsServicesOf(weak); }, choices,
            [weak] {
                LocationRewardPopupServices services;
                const auto self = weak.lock();
                // With the game gone the popup gets default-made services, with none of the fields
                // below filled in.
                if (!self) {
                    return services;
                }
                // Taken when the table is built, unlike the two callbacks below, which look up the
                // farm and the inventory on each call.
                services.gameManager = self->gameManager_;
                services.currentLocationName = [weak]() -> std::optional<std::string> {
                    const auto game = weak.lock();
                    // The chain stops at the first missing link, game, farm scene or controller,
                    // and the answer is then no name.
                    FarmController* farm = game && game->farmScene_ ? game->farmScene_->Controller() : nullptr;
                    return farm ? farm->CurrentTaskGroupName() : std::nullopt;
                };
                services.balance = [weak](SkuId sku) -> std::int64_t {
                    const auto game = weak.lock();
                    return game && game->player2_ ? game->player2_->Inventory().GetSkuAmount(sku) : 0;
                };
                return services;
            });
    };
}

// Registers two placement actions, each over its own table of services. A table is held by a
// shared pointer inside its registration lambda, so it outlives this method for as long as the
// lambda is kept. Without placements nothing is built or registered.
void PlayGame::RegisterFarmPopupPlacements() {
    if (!placements_) {
        return;
    }
    std::weak_ptr<PlayGame> weak = weak_from_this();
    auto restored = std::make_shared<LocationRestoredServices>();
    restored->Feature = LocationReward();
    restored->IsLocationLastInFarm = [weak](const std::string& location) {
        const auto self = weak.lock();
        // Answers false when the game or its farm tasks are missing, so an unknown location is not
        // taken for the last one.
        return self && self->farmTasks_ && self->farmTasks_->Rules().IsLocationLastInFarm(location);
    };
    restored->NextFarmName = [weak]() -> std::optional<std::string> {
        const auto self = weak.lock();
        return self && self->switchController_ ? self->switchController_->GetNextFarmName() : std::nullopt;
    };
    restored->PreInstantiateFarm = [weak](const std::string& farm) {
        if (const auto self = weak.lock(); self && self->switchController_) {
            self->switchController_->PreInstantiateFarm(farm);
        }
    };
    restored->SetTaskTabLobbyIconsState = [weak](bool shown) {
        (void)weak;
        (void)shown;
    };
    // True means that the inventory accepted the reward in this call. A missing game, an earlier
    // grant and a refusal all give false, and only the last two are logged.
    restored->AddReward = [weak](const SkuBundle& reward) {
        const auto self = weak.lock();
        if (!self || !self->player2_) {
            return false;
        }
        // The completion of a task bought before the game stopped, run again: a location reward granted then
        // is not granted twice.
        if (self->player_ && !Tillora::OwedTaskCompletion::ClaimGrant(*self->player_, "location_reward")) {
            self->logger_->LogInformation("The location reward was granted before the game stopped: not again");
            return false;
        }
        const bool added = self->player2_->Inventory().Add(
            reward, "LocationReward", "Localization", nullptr, SkuTransactionFlags::None,
            static_cast<std::int32_t>(Popups::PopupID::location_restored_popup));
        if (!added) {
            self->logger_->LogWarning("The location reward was refused by the inventory");
        }
        return added;
    };
    restored->Localize = [weak](const std::string& key) {
        const auto self = weak.lock();
        std::string text;
        // A key without a translation comes back unchanged, so the popup shows the key itself and
        // not a blank.
        if (self && self->localization_ && self->localization_->TryGetString(key, text)) {
            return text;
        }
        return key;
    };
    // Captures nothing of the game, so the delay works whether or not the game is still alive; the
    // callback must guard its own state.
    restored->CallAfter = [](float seconds, std::function<void()> callback) {
        Popups::PopupEnvironment::CallAfter(seconds, std::move(callback));
    };
    placementRegistrations_->Add("LocationRestoredAction", [restored](Tillora::PlacementCollection& placements) {
        LocationRestoredAction::RegisterPlacements(placements, restored);
    });

    // The first visit of a newly opened seasonal room (the game's switch shows the room like a farm).
    auto seasonal = std::make_shared<OpenSeasonalViewServices>();
    // The callbacks below read and write the player's record at the moment of the call, so a
    // tutorial marked as watched is put to the same player that DidUserWatchTutorial asks.
    seasonal->ActiveSeasonalRoomId = [weak] {
        const auto self = weak.lock();
        return self && self->player_ ? self->player_->ActiveSeasonalInVistaraId() : std::string();
    };
    seasonal->IsFarmMarkedCompleted = [weak](const std::string& farm) {
        const auto self = weak.lock();
        return self && self->player_ && self->player_->DidFarmMarkedCompleted(farm);
    };
    seasonal->DidUserWatchTutorial = [weak](const std::string& room) {
        const auto self = weak.lock();
        return self && self->player_ && self->player_->DidUserWatchTutorial(room);
    };
    seasonal->SetTutorialWatched = [weak](const std::string& room) {
        if (const auto self = weak.lock(); self && self->player_) {
            self->player_->SetTutorialWatched(room, true);
        }
    };
    // Asks the task rules and not the player, so it is also false while the farm tasks do not
    // exist.
    seasonal->HasFarmTaskStatuses = [weak](const std::string& farm) {
        const auto self = weak.lock();
        return self && self->farmTasks_ && self->farmTasks_->Rules().CheckIfUserHaveFarmTasksStatuses(farm);
    };
    seasonal->MoveToSeasonalRoom = [weak](const std::string& room) {
        if (const auto self = weak.lock()) {
            // The room's id goes through the same switch as a farm type. As with SwitchFarms, the
            // outcome is not awaited and an exception is dropped.
            Forget(self->SwitchToFarm(room), [](std::exception_ptr) {});
        }
    };
    placementRegistrations_->Add("OpenSeasonalViewAction", [seasonal](Tillora::PlacementCollection& placements) {
        OpenSeasonalViewAction::RegisterPlacements(placements, seasonal);
    });
}

} // namespace Corvella::App
