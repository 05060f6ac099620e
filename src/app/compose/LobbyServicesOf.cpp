/*
 * Gathers the callbacks through which the lobby's parts reach the player, farm, tasks, popups and
 * settings. Nearly every callback looks its part up with FindPart when it is called, so it works
 * with whatever is composed at that moment and falls back to null, zero, false or an empty value
 * when the part is absent. The messenger, analytics, loggers and task costs are instead taken
 * once, while the struct is being filled. Callbacks that need the lobby hold it weakly and do
 * less, or nothing, once it is gone.
 */
#include "app/compose/LobbyServicesOf.h"

#include "app/compose/GameFarmSwitch.h"
#include "app/compose/GameFeatureSeams.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/GameLobby.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/GamePlacements.h"
#include "app/LevelPopups.h"

#include "account/GiftsFeature.h"
#include "account/SettingsScreen.h"
#include "backend/localization/ILocalizationProvider.h"
#include "farm/camera/PinchZoom.h"
#include "farm/data/VistaraContentAvailabilityFeature.h"
#include "farm/loading/FarmLoader.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/core/TaskUtilities.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "story/tutorials/TutorialController.h"
#include "tasks/model/TasksUtility.h"
#include "tasks/rules/TaskRules.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <charconv>
#include <vector>

namespace Corvella::App {

namespace {

using namespace Tillora;

// Splits on commas, trims spaces and keeps the parts that parse as numbers, in their order with
// duplicates. For "12, 7 ,x" the parts are "12", " 7 " and "x": the first two give 12 and 7, the
// last fails to parse and is dropped, so the result is {12, 7}.
std::vector<std::int32_t> LobbySegmentIds(const std::string& text) {
    std::vector<std::int32_t> ids;
    std::size_t start = 0;
    // The equal case gives empty text, or text ending in a comma, one last empty part, which the
    // check below skips.
    while (start <= text.size()) {
        // With no comma left, find returns npos, the largest size_t, so min turns it into the end
        // of the text.
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::string_view part(text.data() + start, end - start);
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        while (!part.empty() && part.back() == ' ') {
            part.remove_suffix(1);
        }
        std::int32_t id = 0;
        // from_chars skips no leading spaces, hence the trimming above, and it reports failure
        // through ec instead of throwing. A number too large for int32, such as 3000000000, is
        // dropped like any other unreadable part.
        if (!part.empty() && std::from_chars(part.data(), part.data() + part.size(), id).ec == std::errc()) {
            ids.push_back(id);
        }
        // After the last part this becomes size + 1, which ends the loop.
        start = end + 1;
    }
    return ids;
}

// Returns a shared pointer so that a caller keeps the controller alive while using it; null
// without a farm switch.
std::shared_ptr<VistaraSwitchController> SwitchController() {
    const auto farms = FindPart<GameFarmSwitch>();
    return farms ? farms->Controller() : nullptr;
}

// The pointer is borrowed from the farm scene and null when there is none: look it up for each use
// and don't store it.
FarmController* ActiveFarmController() {
    const auto farm = FindPart<FarmScene>();
    return farm ? farm->Controller() : nullptr;
}

} // namespace

// `facts` is read only during this call and no callback captures it, so it need not outlive the
// returned struct. `settings` is captured by value in Popups.Show, which keeps that screen alive
// as long as a copy of the callback exists.
LobbyServices LobbyServicesOf(const GameFacts& facts, std::weak_ptr<GameLobby> lobby,
                              std::shared_ptr<ISettingsScreen> settings) {
    LobbyServices services;
    services.Messenger = facts.Messenger;
    services.Analytics = FindPart<Analytics::CVEventManager>();
    services.Logger = facts.LoggerFactory->CreateLogger("Lobby");
    services.PlayerProfile = []() -> Player* { return FindPart<Player>().get(); };
    services.Tutorials = []() -> Story::ITutorialController* {
        const auto tasks = FindPart<FarmTaskServices>();
        return tasks ? &tasks->Tutorials() : nullptr;
    };
    // A missing settings part and an unknown key both come back as an empty string, so the caller
    // cannot tell them apart.
    services.ConfigValue = [](const std::string& key) {
        const auto held = FindPart<GameSettings>();
        const auto value = held ? held->Value(key) : std::nullopt;
        return value.value_or(std::string());
    };
    services.InSegments = [](const std::string& ids) {
        const auto segments = FindPart<Segments::SegmentCollection>();
        const std::vector<std::int32_t> list = LobbySegmentIds(ids);
        // An empty or unreadable id list counts as no match, without asking the collection.
        return segments && !list.empty() && segments->IsPlayerSegmentAny(list);
    };
    services.Camera = []() -> PinchZoom* {
        const auto farm = FindPart<FarmScene>();
        Engine::GameObject* root = farm ? farm->Root() : nullptr;
        return root ? root->GetComponentInChildren<PinchZoom>() : nullptr;
    };
    services.PlacementsBusy = [] {
        const auto registrations = FindPart<GamePlacementRegistrations>();
        return registrations && registrations->Placements() && registrations->Placements()->IsBusy();
    };
    // The farm map and the settings screen are opened directly; every other id goes to
    // LevelPopups, as does the settings id when no settings screen was given. The result is false
    // once the lobby is gone.
    services.Popups.Show = [lobby, settings](Popups::PopupID id, Popups::PopupEventDataPtr) {
        const auto held = lobby.lock();
        if (!held) {
            return false;
        }
        if (id == Popups::PopupID::farm_navigation) {
            return held->OpenFarmMap();
        }
        if (id == Popups::PopupID::settings && settings) {
            settings->Open();
            return true;
        }
        const auto popups = FindPart<LevelPopups>();
        return popups && popups->Show(id);
    };
    // This is 0 or 1, not a real count: with three popups open it still returns 1, so compare it
    // with zero only.
    services.Popups.ActiveCount = [lobby] {
        if (!lobby.lock()) {
            return 0;
        }
        const auto popups = FindPart<LevelPopups>();
        return popups && popups->HasActivePopups() ? 1 : 0;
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
        // Runs even when the popup was not active, so a caller can continue its flow from `closed`
        // in either case.
        if (closed) {
            closed();
        }
    };
    services.Popups.ForceCloseAll = [lobby] {
        if (const auto held = lobby.lock()) {
            held->CloseFarmMap();
        }
    };
    // The headless game has no network state: gifts and new tile styles are not counted.
    services.IsOnline = [] { return false; };
    services.SwitchController = []() -> VistaraSwitchController* { return SwitchController().get(); };
    // Read once here, unlike the lookups inside callbacks: the task services must already be
    // composed, or Costs stays null in this struct.
    const auto tasks = FindPart<FarmTaskServices>();
    services.Costs = tasks ? tasks->Costs().get() : nullptr;
    // The composition's gifts feature (the one the root's collection holds).
    services.Gifts = []() -> GiftsFeature* {
        const auto seams = FindPart<GameFeatureSeams>();
        return seams ? seams->Gifts().get() : nullptr;
    };
    services.Localize = [](const std::string& key, const std::string& fallback) {
        const auto held = FindPart<GameSettings>();
        const auto texts = held ? held->Texts() : nullptr;
        std::string value;
        // An absent text table, an unknown key and an empty translation all lead to the caller's
        // fallback.
        if (texts && texts->TryGetString(key, value) && !value.empty()) {
            return value;
        }
        return fallback;
    };

    LobbyFarms& farms = services.Farms;
    farms.CurrentFarm = [] {
        const auto player = FindPart<Player>();
        return player ? player->CurrentFarm() : std::string();
    };
    farms.ActiveFarmData = []() -> FarmDataPtr {
        const auto switcher = SwitchController();
        if (!switcher) {
            return nullptr;
        }
        return switcher->GetFarmData(switcher->CurrentFarmType());
    };
    farms.TaskInfos = [](const std::vector<TaskStatus>& statuses) {
        FarmController* controller = ActiveFarmController();
        return controller ? controller->GetTaskInfos(statuses, false) : std::vector<std::shared_ptr<TaskInfo>>{};
    };
    farms.TrackProgress = [] {
        FarmController* controller = ActiveFarmController();
        // Stays false when no farm is on screen, so the caller then starts no tutorial.
        bool startTutorial = false;
        if (controller) {
            controller->TrackProgress(startTutorial);
        }
        return startTutorial;
    };
    farms.IsFarmCompleteStory = [](const std::string& farm) {
        if (const auto switcher = SwitchController()) {
            switcher->IsFarmCompleteStory(farm);
        }
    };
    farms.Farms = [] {
        const auto data = FindPart<FarmDataCollection_SO>();
        return data ? data->CombinedData() : std::vector<FarmDataPtr>{};
    };
    farms.ContentLimitFarm = [] {
        const auto held = FindPart<FarmTaskServices>();
        return held ? held->ContentLimit().ContentState().FarmId() : std::string();
    };
    farms.CheckFarmReady = [](const std::string& condition) {
        const auto switcher = SwitchController();
        return switcher && switcher->CheckFarmReady(condition);
    };
    farms.FarmTasksProgress = [](const std::string& farm) {
        const auto switcher = SwitchController();
        return switcher ? switcher->FarmTasksProgress(farm) : 0.0f;
    };
    farms.CompletedTasksCount = [](const std::string& farm) {
        const auto held = FindPart<FarmTaskServices>();
        if (!held) {
            return 0;
        }
        // The task data is held until the end of this statement, so the raw pointer stays valid
        // throughout the call.
        return held->Rules().GetCompletedTasksCountForFarm(farm, held->TaskData(farm).get());
    };
    farms.TasksCount = [](const std::string& farm) {
        const auto switcher = SwitchController();
        const FarmDataPtr data = switcher ? switcher->GetFarmData(farm) : nullptr;
        return data ? data->FarmTasks() : 0;
    };
    farms.PrevFarm = [](const std::string& farm) {
        const auto switcher = SwitchController();
        return switcher ? switcher->GetPrevFarmName(farm) : std::nullopt;
    };
    farms.NextFarm = [](const std::string& farm) {
        const auto switcher = SwitchController();
        return switcher ? switcher->GetNextFarmName(farm) : std::nullopt;
    };
    farms.IsNextFarmAvailableInConfig = [](const std::string& farm) {
        const auto switcher = SwitchController();
        return switcher && switcher->IsNextFarmAvailableInConfig(farm);
    };
    const std::shared_ptr<Logging::ILogger> logger = facts.LoggerFactory->CreateLogger("Game");
    farms.SwitchFarm = [lobby, logger](const std::string& farm) {
        const auto switches = FindPart<GameFarmSwitch>();
        // Checked before the map is closed, so without a farm switch the request leaves the map
        // open.
        if (!switches || !switches->Controller()) {
            return;
        }
        if (const auto held = lobby.lock()) {
            held->CloseFarmMap();
        }
        // The game's farm switch attaches the new farm's controller to the task rules and refreshes its view.
        Forget(switches->SwitchToFarmAsync(farm),
               [logger](std::exception_ptr error) { logger->LogError(error, "The switch to another farm failed"); });
    };
    // Follows the loader present at the time of the call. Without one the subscription is empty
    // and `loaded` is never called, so subscribe after the farm scene has its loader.
    farms.SubscribeFarmLoaded = [](std::function<void()> loaded) {
        const auto farm = FindPart<FarmScene>();
        if (!farm || !farm->Loader()) {
            return EventSubscription();
        }
        return farm->Loader()->LoadFarmCompleted.Subscribe(
            [loaded = std::move(loaded)](const LoadFarmCompletedEventArgs&) { loaded(); });
    };
    return services;
}

} // namespace Corvella::App
