// The lobby's services over the game: the player, the farm's tasks and tutorials, the configuration and
// segments, the farm's camera, switch and loader, the popups (the farm map and the settings are the lobby's own),
// the gifts and the texts. Every hook holds the game and the lobby weakly.

#include "app/compose/LobbyParts.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/LevelPopups.h"
#include "app/PlayGame.h"
#include "app/compose/IGamePopups.h"
#include "features/segments/app/SegmentCollection.h"
#include "tasks/rules/TaskRules.h"

#include "account/GiftsFeature.h"
#include "account/SettingsScreen.h"
#include "farm/camera/PinchZoom.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "story/tutorials/TutorialController.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/core/TaskUtilities.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "app/compose/IFeatureSeams.h"
#include "app/compose/IGameFarm.h"
#include "app/compose/IGameFarmTasks.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// Reads a comma-separated list of ids, with spaces allowed around each one, and keeps their order
// and duplicates. For "3, 7,,x" the parts are "3", " 7", an empty one and "x": the second is
// trimmed to "7", the last two add nothing, and the result is {3, 7}. An empty text gives an empty
// list.
std::vector<std::int32_t> LobbySegmentIds(const std::string& text) {
    std::vector<std::int32_t> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        // After the last comma find returns npos, and min turns that into the text's length.
        // Without it the step to end + 1 would wrap round to 0 and the loop would start again from
        // the first part.
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::string_view part(text.data() + start, end - start);
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        while (!part.empty() && part.back() == ' ') {
            part.remove_suffix(1);
        }
        std::int32_t id = 0;
        // A part that does not begin with a number, or whose number does not fit 32 bits, is
        // dropped without a message, and the other ids still count.
        if (!part.empty() && std::from_chars(part.data(), part.data() + part.size(), id).ec == std::errc()) {
            ids.push_back(id);
        }
        start = end + 1;
    }
    return ids;
}

} // namespace

// Fills a new record on each call. Most entries are hooks that lock the game and look the farm,
// switch or popups up again when called, so they follow parts made later and give a neutral answer
// (null, false, zero or empty) while a part is absent. The messenger, analytics, logger and costs
// are plain values taken now, and stay as they were at this call.
LobbyServices GameLobby::Services() {
    const std::weak_ptr<PlayGame> weak = game_;
    // This works only for a lobby owned by a shared_ptr. Otherwise the weak pointer is empty, and
    // the hooks that need the lobby (opening or closing the map, switching farms) do nothing.
    const std::weak_ptr<GameLobby> lobby = weak_from_this();
    const auto game = game_.lock();
    LobbyServices services;
    services.Messenger = facts_.Messenger;
    services.Analytics = game ? game->Data()->Analytics() : nullptr;
    services.Logger = facts_.LoggerFactory->CreateLogger("Lobby");
    // The game is locked only while the hook runs, so the raw pointer it returns is for use at
    // once and keeps nothing alive. The same holds for the other hooks that return raw pointers.
    services.PlayerProfile = [weak]() -> Player* {
        const auto self = weak.lock();
        return self ? self->Data()->Profile().get() : nullptr;
    };
    services.Tutorials = [weak]() -> Story::ITutorialController* {
        const auto self = weak.lock();
        return self && FoundFarmTasks() ? &FoundFarmTasks()->Tutorials() : nullptr;
    };
    // A key without a value answers an empty string, so a caller cannot tell it from a key whose
    // value is empty.
    services.ConfigValue = [weak](const std::string& key) {
        const auto self = weak.lock();
        const auto value = self ? self->Data()->ConfigurationValue(key) : std::nullopt;
        return value.value_or(std::string());
    };
    services.InSegments = [weak](const std::string& ids) {
        const auto self = weak.lock();
        const std::vector<std::int32_t> list = LobbySegmentIds(ids);
        // A list without one readable id answers false before the segment collection is asked.
        return self && self->Data()->Segments() && !list.empty() && self->Data()->Segments()->IsPlayerSegmentAny(list);
    };
    services.Camera = [weak]() -> PinchZoom* {
        const auto self = weak.lock();
        Engine::GameObject* root = self && FoundFarmScene() ? FoundFarmScene()->Root() : nullptr;
        return root ? root->GetComponentInChildren<PinchZoom>() : nullptr;
    };
    services.PlacementsBusy = [weak] {
        const auto self = weak.lock();
        return self && self->Data()->Placements() && self->Data()->Placements()->IsBusy();
    };
    services.Popups.Show = [weak, lobby](Popups::PopupID id, Popups::PopupEventDataPtr eventData) {
        const auto self = weak.lock();
        if (!self) {
            return false;
        }
        const auto own = lobby.lock();
        // The map is handled before the other popups and never falls through to them: once the
        // lobby is gone the answer is false. It is also the branch that passes the event data on.
        if (id == Popups::PopupID::farm_navigation) {
            return own && own->OpenFarmMap(std::move(eventData));
        }
        // Without a lobby or its settings screen this case is not taken, and the request goes on
        // to the game's popups below.
        if (id == Popups::PopupID::settings && own && own->Settings()) {
            own->Settings()->Open();
            return true;
        }
        return FoundGamePopups() && FoundGamePopups()->Show(id);
    };
    // The answer is 1 however many popups are active, so it serves to test for zero and not to
    // count them.
    services.Popups.ActiveCount = [weak] {
        const auto self = weak.lock();
        if (!self) {
            return 0;
        }
        return FoundGamePopups() && FoundGamePopups()->HasActivePopups() ? 1 : 0;
    };
    services.Popups.IsActive = [](Popups::PopupID id) {
        const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager && manager->HasActivePopup(id);
    };
    services.Popups.IsLoaded = [](Popups::PopupID id) { return id == Popups::PopupID::farm_navigation; };
    services.Popups.Hide = [](Popups::PopupID id, bool cancelled, std::function<void()> closed) {
        // Every lobby popup, the map too, is on the one popup manager.
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
            manager && manager->HasActivePopup(id)) {
            manager->HidePopupByID(id, cancelled);
        }
        // The callback runs even when the popup was not active or there is no manager, so a caller
        // that continues from it is not left waiting. It is called directly after the hide request
        // returns.
        if (closed) {
            closed();
        }
    };
    services.Popups.ForceCloseAll = [weak, lobby] {
        const auto own = lobby.lock();
        if (weak.lock() && own) {
            own->CloseFarmMap();
        }
    };
    // The headless game has no network state: gifts and new tile styles are not counted.
    services.IsOnline = [] { return false; };
    services.SwitchController = [weak]() -> VistaraSwitchController* {
        const auto self = weak.lock();
        return self ? FoundFarmSwitch().get() : nullptr;
    };
    // This is read once, not through a hook: a record filled before the farm's task services exist
    // keeps a null here, so whoever needs the costs must ask for the services after that.
    services.Costs = game && FoundFarmTasks() ? FoundFarmTasks()->Costs().get() : nullptr;
    // The composition's gifts feature (the one the root's collection holds).
    services.Gifts = [weak]() -> GiftsFeature* {
        const auto self = weak.lock();
        return self ? FoundGifts().get() : nullptr;
    };
    services.Localize = [weak](const std::string& key, const std::string& fallback) {
        const auto self = weak.lock();
        std::string value;
        // A text that is found but empty counts as missing, so the caller gets the fallback and
        // not a blank label.
        if (self && self->Data()->Texts() && self->Data()->Texts()->TryGetString(key, value) && !value.empty()) {
            return value;
        }
        return fallback;
    };

    LobbyFarms& farms = services.Farms;
    farms.CurrentFarm = [weak] {
        const auto self = weak.lock();
        return self && self->Data()->Profile() ? self->Data()->Profile()->CurrentFarm() : std::string();
    };
    // The active farm is the switch controller's current one, while CurrentFarm above reads the
    // name kept in the player's profile. These are two sources.
    farms.ActiveFarmData = [weak]() -> FarmDataPtr {
        const auto self = weak.lock();
        Tillora::VistaraSwitchController* farmSwitch = self ? FoundFarmSwitch().get() : nullptr;
        if (!farmSwitch) {
            return nullptr;
        }
        return farmSwitch->GetFarmData(farmSwitch->CurrentFarmType());
    };
    farms.TaskInfos = [weak](const std::vector<Tillora::TaskStatus>& statuses) {
        const auto self = weak.lock();
        FarmController* controller = self && FoundFarmScene() ? FoundFarmScene()->Controller() : nullptr;
        // The false leaves out the controller's option to show that there are no more tasks. The
        // task views' own GetTaskInfos hook lets its caller choose.
        return controller ? controller->GetTaskInfos(statuses, false) : std::vector<std::shared_ptr<TaskInfo>>{};
    };
    // The controller reports through the reference argument whether a tutorial should start.
    // Without a controller the flag keeps its initial false.
    farms.TrackProgress = [weak] {
        const auto self = weak.lock();
        FarmController* controller = self && FoundFarmScene() ? FoundFarmScene()->Controller() : nullptr;
        bool startTutorial = false;
        if (controller) {
            controller->TrackProgress(startTutorial);
        }
        return startTutorial;
    };
    farms.IsFarmCompleteStory = [weak](const std::string& farm) {
        if (const auto self = weak.lock(); self && FoundFarmSwitch()) {
            FoundFarmSwitch()->IsFarmCompleteStory(farm);
        }
    };
    farms.Farms = [weak] {
        const auto self = weak.lock();
        return self && self->Data()->FarmData() ? self->Data()->FarmData()->CombinedData() : std::vector<FarmDataPtr>{};
    };
    farms.ContentLimitFarm = [weak] {
        const auto self = weak.lock();
        return self && FoundFarmTasks() ? FoundFarmTasks()->ContentLimit().ContentState().FarmId() : std::string();
    };
    farms.CheckFarmReady = [weak](const std::string& condition) {
        const auto self = weak.lock();
        return self && FoundFarmSwitch() && FoundFarmSwitch()->CheckFarmReady(condition);
    };
    farms.FarmTasksProgress = [weak](const std::string& farm) {
        const auto self = weak.lock();
        return self && FoundFarmSwitch() ? FoundFarmSwitch()->FarmTasksProgress(farm) : 0.0f;
    };
    farms.CompletedTasksCount = [weak](const std::string& farm) {
        const auto self = weak.lock();
        FarmTaskServices* tasks = self ? FoundFarmTasks() : nullptr;
        if (!tasks) {
            return 0;
        }
        return tasks->Rules().GetCompletedTasksCountForFarm(farm, tasks->TaskData(farm).get());
    };
    farms.TasksCount = [weak](const std::string& farm) {
        const auto self = weak.lock();
        const FarmDataPtr data = self && FoundFarmSwitch() ? FoundFarmSwitch()->GetFarmData(farm) : nullptr;
        return data ? data->FarmTasks() : 0;
    };
    farms.PrevFarm = [weak](const std::string& farm) {
        const auto self = weak.lock();
        return self && FoundFarmSwitch() ? FoundFarmSwitch()->GetPrevFarmName(farm) : std::nullopt;
    };
    farms.NextFarm = [weak](const std::string& farm) {
        const auto self = weak.lock();
        return self && FoundFarmSwitch() ? FoundFarmSwitch()->GetNextFarmName(farm) : std::nullopt;
    };
    farms.IsNextFarmAvailableInConfig = [weak](const std::string& farm) {
        const auto self = weak.lock();
        return self && FoundFarmSwitch() && FoundFarmSwitch()->IsNextFarmAvailableInConfig(farm);
    };
    // Needs the game, the farm switch and the lobby together. If one is absent it returns before
    // the map is closed, so the player keeps the screen as it was.
    farms.SwitchFarm = [weak, lobby](const std::string& farm) {
        const auto self = weak.lock();
        const auto own = lobby.lock();
        if (!self || !FoundFarmSwitch() || !own) {
            return;
        }
        own->CloseFarmMap();
        // The game's farm switch attaches the new farm's controller to the task rules and refreshes its view.
        const std::shared_ptr<Logging::ILogger> logger = own->Logger();
        // The switch runs on after this hook returns. The error handler therefore holds the logger
        // by its own shared pointer and not through the lobby, which may be gone by the time it
        // fails.
        Forget(self->ManagerSide()->SwitchToFarm(farm),
               [logger](std::exception_ptr error) { logger->LogError(error, "The switch to another farm failed"); });
    };
    // The loader is looked up once, at the moment of subscribing. If there is none yet, the caller
    // gets an empty subscription and is not connected when a loader appears later, so it has to
    // subscribe again.
    farms.SubscribeFarmLoaded = [weak](std::function<void()> loaded) {
        const auto self = weak.lock();
        if (!self || !FoundFarmScene() || !FoundFarmScene()->Loader()) {
            return EventSubscription();
        }
        return FoundFarmScene()->Loader()->LoadFarmCompleted.Subscribe(
            [loaded = std::move(loaded)](const LoadFarmCompletedEventArgs&) { loaded(); });
    };
    return services;
}

} // namespace Corvella::App
