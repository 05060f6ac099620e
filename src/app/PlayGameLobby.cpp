// The lobby over the farm: the HUD and its bottom bar, the farm UI controller with the shovel counter and the
// tasks badge, the coin counter, the farm's name sign, the map button, all put on the parts of the lobby layout and
// handed the game's services; and the farm navigation popup (`farm_navigation`) on the game's popup manager, with its
// farms tab and the seasonal tab.

#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/RootEventManager.h"
#include "features/segments/app/SegmentCollection.h"

#include "app/LobbyStates.h"
#include "app/LobbyTasks.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/GameModesDebugConsole.h"
#include "app/LevelPopups.h"
#include "app/SeasonalScreens.h"
#include "story/tutorials/TutorialController.h"
#include "tasks/rules/TaskRules.h"

#include "account/GiftsFeature.h"
#include "account/SettingsScreen.h"
#include "farm/camera/PinchZoom.h"
#include "farm/data/VistaraContentAvailabilityFeature.h"
#include "farm/popups/FarmNavigationPopup.h"
#include "farm/scene/containers/Highlightable.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/location/LocationFakes.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "tasks/lobby/BaseBottomButton.h"
#include "tasks/lobby/FarmsTabController.h"
#include "tasks/lobby/OpenFarmNavigationPopupButtonComponent.h"
#include "tasks/lobby/UISkuCounter.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "tasks/model/TasksUtility.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/lives/LivesManagerLayout.h"
#include "wordgame/lobby/ChangeVistaraHighlightChecker.h"
#include "wordgame/lobby/IndicatorText.h"
#include "wordgame/lobby/LobbyHudGroups.h"

#include "framework/core/TaskUtilities.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayoutLoader.h"

#include <charconv>
#include <vector>

namespace Corvella::App {

using namespace Tillora;

// CreateLobby wires components onto an existing LobbyScreen and keeps handles to them in
// PlayGame::Lobby. The components reach the game through the bundle from MakeLobbyServices, whose
// callbacks hold it weakly and look members up when called, so they can be handed out before a
// farm is loaded. RefreshLobby, ConnectLobbyTasks and the accessors work on those handles and do
// nothing, or return null, until CreateLobby has run. The farm map is not part of the lobby's
// objects: WithFarmNavigationPopup registers its template, and OpenFarmMap shows it through the
// shared popup manager.
struct PlayGame::Lobby {
    Engine::ObjectPtr<UIVistaraHUD> hud;
    Engine::ObjectPtr<VistaraUIController> farmUi;
    Engine::ObjectPtr<UISkuCounter> coins;
    // The farm's name on the lobby's sign, written by the farm on screen.
    Engine::ObjectPtr<FarmChangableText> farmName;
    EventSubscription farmLoaded;
    std::shared_ptr<ISettingsScreen> settings;
    // Where the seasonal tab's template is read when the map's popup is built.
    std::filesystem::path layouts;

    // Asks the popup manager instead of keeping a flag, so a map closed by any route is reported
    // as closed. With no manager the answer is false.
    static bool IsMapOpen() {
        const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager && manager->HasActivePopup(Popups::PopupID::farm_navigation);
    }
};

namespace {

// Reads a comma-separated list and skips what is not a number, keeping order and duplicates. For "
// 12, ,7x" the parts are " 12", " " and "7x": the first gives 12, the second is empty after
// trimming, and the third gives 7 because parsing stops at the x without an error.
std::vector<std::int32_t> SegmentIds(const std::string& text) {
    std::vector<std::int32_t> ids;
    std::size_t start = 0;
    // The comparison includes the end so that empty text and a trailing comma yield one last,
    // empty part, which is skipped. For "12,7" (size 4) start goes 0, 3, 5 and the loop ends.
    while (start <= text.size()) {
        // find returns npos for the last part; the minimum turns that into the text's size, so the
        // length below stays in range and end + 1 cannot wrap round to zero.
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::string_view part(text.data() + start, end - start);
        // from_chars does not skip leading whitespace, so a blank left in front would make the
        // number fail. Spaces are the one kind trimmed; a part starting with a tab is dropped.
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        while (!part.empty() && part.back() == ' ') {
            part.remove_suffix(1);
        }
        std::int32_t id = 0;
        // Besides text that is no number, this rejects values outside 32 bits: 3000000000 gives
        // result_out_of_range and is left out, not clamped.
        if (!part.empty() && std::from_chars(part.data(), part.data() + part.size(), id).ec == std::errc()) {
            ids.push_back(id);
        }
        start = end + 1;
    }
    return ids;
}

// A missing part and a part without the component both come back as null, so the caller cannot
// tell a wrong path from a wrong type.
template <typename T> T* PartOf(LobbyScreen& lobby, const char* path) {
    Engine::GameObject* go = lobby.FindPart(path);
    return go ? go->GetComponent<T>() : nullptr;
}

} // namespace

// Called by CreateLobby and again whenever the farms tab asks for its services, so each user may
// hold its own bundle. Weak captures matter because the lobby's components, which the game holds
// on to, store these callbacks.
LobbyServices PlayGame::MakeLobbyServices() {
    std::weak_ptr<PlayGame> weak = weak_from_this();
    LobbyServices services;
    services.Messenger = context_.Messenger;
    services.Analytics = analytics_;
    services.Logger = context_.LoggerFactory->CreateLogger("Lobby");
    services.PlayerProfile = [weak]() -> Player* {
        const auto self = weak.lock();
        // The lock ends as this returns, so the raw pointer is kept alive by the game alone. Use
        // it within the call at hand and ask again later; the other callbacks returning raw
        // pointers work the same way.
        return self ? self->player_.get() : nullptr;
    };
    services.Tutorials = [weak]() -> Story::ITutorialController* {
        const auto self = weak.lock();
        return self && self->farmTasks_ ? &self->farmTasks_->Tutorials() : nullptr;
    };
    // A missing key and a key with an empty value look the same to the lobby: both give an empty
    // string.
    services.ConfigValue = [weak](const std::string& key) {
        const auto self = weak.lock();
        const auto value = self ? self->ConfigurationValue(key) : std::nullopt;
        return value.value_or(std::string());
    };
    services.InSegments = [weak](const std::string& ids) {
        const auto self = weak.lock();
        const std::vector<std::int32_t> list = SegmentIds(ids);
        // An empty list answers false before the collection is asked, so blank or wholly
        // unreadable text puts the player in no segment.
        return self && self->segments_ && !list.empty() && self->segments_->IsPlayerSegmentAny(list);
    };
    services.Camera = [weak]() -> PinchZoom* {
        // Searched for on each call, because the camera sits under the farm scene's root and there
        // is none until that scene exists.
        const auto self = weak.lock();
        Engine::GameObject* root = self && self->farmScene_ ? self->farmScene_->Root() : nullptr;
        return root ? root->GetComponentInChildren<PinchZoom>() : nullptr;
    };
    services.PlacementsBusy = [weak] {
        const auto self = weak.lock();
        return self && self->placements_ && self->placements_->IsBusy();
    };
    services.Popups.Show = [weak](Popups::PopupID id, Popups::PopupEventDataPtr) {
        const auto self = weak.lock();
        if (!self) {
            return false;
        }
        // The map has to go through OpenFarmMap, which supplies the callback that adds the
        // seasonal tab; a plain Show by id would open it without that step.
        if (id == Popups::PopupID::farm_navigation) {
            return self->OpenFarmMap();
        }
        // Settings are a screen owned by the lobby, not a popup on the manager. Before the lobby
        // is made, the request falls through to the general popups below.
        if (id == Popups::PopupID::settings && self->lobby_ && self->lobby_->settings) {
            self->lobby_->settings->Open();
            return true;
        }
        return self->popups_ && self->popups_->Show(id);
    };
    services.Popups.ActiveCount = [weak] {
        const auto self = weak.lock();
        if (!self) {
            return 0;
        }
        // This is a yes or no in the form of a count: three open popups still give 1. Compare it
        // with zero, and do not use it to number them.
        return self->popups_ && self->popups_->HasActivePopups() ? 1 : 0;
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
        // that continues from it is not left waiting. It is called as soon as the hide request
        // returns.
        if (closed) {
            closed();
        }
    };
    services.Popups.ForceCloseAll = [weak] {
        if (const auto self = weak.lock()) {
            self->CloseFarmMap();
        }
    };
    // The headless game has no network state: gifts and new tile styles are not counted.
    services.IsOnline = [] { return false; };
    services.SwitchController = [weak]() -> VistaraSwitchController* {
        const auto self = weak.lock();
        return self ? self->switchController_.get() : nullptr;
    };
    // Unlike the callbacks around it, this pointer is read once, now. A bundle made before
    // farmTasks_ exists keeps a null here even after the farm tasks are created.
    services.Costs = farmTasks_ ? farmTasks_->Costs().get() : nullptr;
    // The composition's gifts feature (the one the root's collection holds).
    services.Gifts = [weak]() -> GiftsFeature* {
        const auto self = weak.lock();
        return self ? self->Gifts().get() : nullptr;
    };
    services.Localize = [weak](const std::string& key, const std::string& fallback) {
        const auto self = weak.lock();
        std::string value;
        // An existing but empty translation counts as missing, so a label shows the fallback and
        // not a blank.
        if (self && self->localization_ && self->localization_->TryGetString(key, value) && !value.empty()) {
            return value;
        }
        return fallback;
    };

    LobbyFarms& farms = services.Farms;
    farms.CurrentFarm = [weak] {
        const auto self = weak.lock();
        return self && self->player_ ? self->player_->CurrentFarm() : std::string();
    };
    farms.ActiveFarmData = [weak]() -> FarmDataPtr {
        const auto self = weak.lock();
        if (!self || !self->switchController_) {
            return nullptr;
        }
        return self->switchController_->GetFarmData(self->switchController_->CurrentFarmType());
    };
    farms.TaskInfos = [weak](const std::vector<Tillora::TaskStatus>& statuses) {
        // Without a farm on screen the list is empty, so the caller cannot tell "no tasks in these
        // states" from "no farm loaded".
        const auto self = weak.lock();
        FarmController* controller = self && self->farmScene_ ? self->farmScene_->Controller() : nullptr;
        return controller ? controller->GetTaskInfos(statuses, false) : std::vector<std::shared_ptr<TaskInfo>>{};
    };
    farms.TrackProgress = [weak] {
        const auto self = weak.lock();
        FarmController* controller = self && self->farmScene_ ? self->farmScene_->Controller() : nullptr;
        // TrackProgress reports through its argument. The flag starts as false so that the answer
        // is defined when there is no controller to set it.
        bool startTutorial = false;
        if (controller) {
            controller->TrackProgress(startTutorial);
        }
        return startTutorial;
    };
    farms.IsFarmCompleteStory = [weak](const std::string& farm) {
        if (const auto self = weak.lock(); self && self->switchController_) {
            self->switchController_->IsFarmCompleteStory(farm);
        }
    };
    farms.Farms = [weak] {
        const auto self = weak.lock();
        return self && self->farmData_ ? self->farmData_->CombinedData() : std::vector<FarmDataPtr>{};
    };
    farms.ContentLimitFarm = [weak] {
        const auto self = weak.lock();
        return self && self->farmTasks_ ? self->farmTasks_->ContentLimit().ContentState().FarmId() : std::string();
    };
    farms.CheckFarmReady = [weak](const std::string& condition) {
        const auto self = weak.lock();
        return self && self->switchController_ && self->switchController_->CheckFarmReady(condition);
    };
    farms.FarmTasksProgress = [weak](const std::string& farm) {
        const auto self = weak.lock();
        return self && self->switchController_ ? self->switchController_->FarmTasksProgress(farm) : 0.0f;
    };
    farms.CompletedTasksCount = [weak](const std::string& farm) {
        const auto self = weak.lock();
        if (!self || !self->farmTasks_) {
            return 0;
        }
        // The temporary returned by TaskData lives to the end of this full expression, so the raw
        // pointer is valid while the rules count. Splitting the line and keeping just the raw
        // pointer would lose that guarantee.
        return self->farmTasks_->Rules().GetCompletedTasksCountForFarm(farm, self->farmTasks_->TaskData(farm).get());
    };
    farms.TasksCount = [weak](const std::string& farm) {
        const auto self = weak.lock();
        const FarmDataPtr data = self && self->switchController_ ? self->switchController_->GetFarmData(farm) : nullptr;
        return data ? data->FarmTasks() : 0;
    };
    farms.PrevFarm = [weak](const std::string& farm) {
        const auto self = weak.lock();
        return self && self->switchController_ ? self->switchController_->GetPrevFarmName(farm) : std::nullopt;
    };
    farms.NextFarm = [weak](const std::string& farm) {
        const auto self = weak.lock();
        return self && self->switchController_ ? self->switchController_->GetNextFarmName(farm) : std::nullopt;
    };
    farms.IsNextFarmAvailableInConfig = [weak](const std::string& farm) {
        const auto self = weak.lock();
        return self && self->switchController_ && self->switchController_->IsNextFarmAvailableInConfig(farm);
    };
    farms.SwitchFarm = [weak](const std::string& farm) {
        const auto self = weak.lock();
        if (!self || !self->switchController_) {
            return;
        }
        // The map is closed before the switch starts, so it does not stay open over a farm that is
        // being replaced.
        self->CloseFarmMap();
        // The game's farm switch attaches the new farm's controller to the task rules and refreshes its view.
        const std::shared_ptr<Logging::ILogger> logger = self->logger_;
        Forget(self->SwitchToFarm(farm),
               [logger](std::exception_ptr error) { logger->LogError(error, "The switch to another farm failed"); });
    };
    // With no scene or loader the result is an empty subscription and loaded is never called. The
    // callback is not queued for a loader created later, so subscribe once the farm scene exists.
    farms.SubscribeFarmLoaded = [weak](std::function<void()> loaded) {
        const auto self = weak.lock();
        if (!self || !self->farmScene_ || !self->farmScene_->Loader()) {
            return EventSubscription();
        }
        return self->farmScene_->Loader()->LoadFarmCompleted.Subscribe(
            [loaded = std::move(loaded)](const LoadFarmCompletedEventArgs&) { loaded(); });
    };
    return services;
}

// Without a lobby screen it returns before lobby_ is set, and the later lobby calls then treat the
// lobby as absent. The order inside matters: the root is switched off, the parts are wired, the
// root gets its state back, and the opening screen goes on top.
void PlayGame::CreateLobby(Engine::GameObject* root, const std::filesystem::path& layouts) {
    LobbyScreen* screen = lobbyScreen_.Get();
    if (!screen) {
        return;
    }
    lobby_ = std::make_shared<Lobby>();
    lobby_->settings = std::make_shared<LoggingSettingsScreen>(logger_);
    const LobbyServices services = MakeLobbyServices();
    Engine::GameObject* lobbyGo = screen->GetGameObject();

    // The HUD on the lobby's root, woken once its parts and services are set.
    const bool wasActive = lobbyGo->ActiveSelf();
    lobbyGo->SetActive(false);
    auto* hud = lobbyGo->AddComponent<UIVistaraHUD>();
    hud->buttonsCanvas.Reset(lobbyGo->GetComponent<Engine::UI::CanvasGroup>());
    // The same top panel joins both lists, so it is hidden with the task tab and also while tasks
    // are being chosen.
    if (auto* top = PartOf<Engine::UI::CanvasGroup>(*screen, "Top")) {
        hud->taskTabHidePanelsGroup.emplace_back(top);
        hud->chooseTasksHidePanelsGroup.emplace_back(top);
    }
    hud->bottomBarRoot.Reset(PartOf<Engine::UI::RectTransform>(*screen, "BottomBar"));
    hud->coinCanvas.Reset(PartOf<Engine::UI::Canvas>(*screen, "Top/CoinsPanel"));
    hud->starsPanel.Reset(PartOf<Engine::UI::RectTransform>(*screen, "Top/StarsPanel"));
    hud->playButton.Reset(screen->FindPart("PlayButton"));
    CreateLobbyPlayButton(*screen);
    hud->levelButton.Reset(PartOf<Engine::UI::RectTransform>(*screen, "LevelText"));
    hud->SetServices(services);
    lobby_->hud.Reset(hud);

    // The coin counter follows the inventory, holding back what flies to it.
    if (Engine::GameObject* coinsGo = screen->FindPart("Top/CoinsPanel/CoinsValue")) {
        auto* coins = coinsGo->AddComponent<UISkuCounter>();
        coins->skuType = SkuId::Coins;
        coins->mainCounter = true;
        coins->text.Reset(coinsGo->GetComponent<Engine::UI::TextLabel>());
        coins->SetServices(context_.Messenger,
                           std::shared_ptr<Tillora::PlayerInventory>(player2_, &player2_->Inventory()),
                           services.Logger);
        lobby_->coins.Reset(coins);
    }

    // The lives counter between the coins and the shovels, over the game's lives logic.
    if (Engine::GameObject* top = screen->FindPart("Top")) {
        try {
            std::weak_ptr<PlayGame> weak = weak_from_this();
            // The logic is looked up on each call, so the counter follows the game's current lives
            // logic. One lookup serves both the GameManager and the Application field.
            const auto lives = [weak]() -> ::Assets::Heartwell::Scripts::LivesManagerLogic* {
                const auto self = weak.lock();
                return self ? self->LivesLogic() : nullptr;
            };
            auto* view = ::Assets::Heartwell::Scripts::LivesManagerLayout::Build(
                Engine::UI::UILayoutLoader::ReadLayout(layouts /
                                                       ::Assets::Heartwell::Scripts::LivesManagerLayout::LayoutFile),
                top, {.GameManager = lives, .Application = lives});
            if (auto* rect = view->GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
                // The anchors span 35 to 65 percent of the width and 20 to 80 percent of the
                // height. With a zero size delta the rect is exactly that area: a top panel of
                // 1000 by 100 gives a counter of 300 by 60, at any screen size.
                rect->SetAnchorMin({0.35f, 0.2f});
                rect->SetAnchorMax({0.65f, 0.8f});
                rect->SetPivot({0.5f, 0.5f});
                rect->SetAnchoredPosition({0, 0});
                rect->SetSizeDelta({0, 0});
            }
        } catch (const std::exception& error) {
            // A missing or damaged layout costs just this counter: the failure is logged and the
            // rest of the lobby is still built.
            logger_->LogWarning("The lobby's lives counter is not available: {Error}", error.what());
        }
    }

    // The farm UI controller: the shovel counter and the tasks badge.
    auto* farmUi = lobbyGo->AddComponent<VistaraUIController>();
    if (Engine::GameObject* shovelsGo = screen->FindPart("Top/StarsPanel/ShovelsValue")) {
        auto* counter = shovelsGo->AddComponent<Effects::UITextCounterEffect>();
        counter->labelText.Reset(shovelsGo->GetComponent<Engine::UI::TextLabel>());
        counter->duration = 1;
        farmUi->shovelTextAnimated.Reset(counter);
        // The same label shows a spend at once (a task bought), not only the count after a level.
        farmUi->starsText.Reset(counter->labelText.Get());
    }
    if (Engine::GameObject* badgeGo = screen->FindPart("BottomBar/TasksBadge")) {
        // One badge component serves the farm UI and the HUD, so both drive the same label and
        // cannot show different counts.
        auto* badge = badgeGo->AddComponent<Presentation::IndicatorText>();
        badge->text.Reset(badgeGo->GetComponent<Engine::UI::TextLabel>());
        farmUi->tasksButtonIndicator.Reset(badge);
        hud->tasksIndicator.Reset(badge);
    }
    farmUi->SetServices(services);
    lobby_->farmUi.Reset(farmUi);

    // The sign over the farm: its label goes to the farm on screen, which writes the player's name for the farm
    // (or its own) into it; again whenever a farm has loaded.
    if (Engine::GameObject* title = screen->FindPart("FarmSign/Title")) {
        auto* sign = title->AddComponent<FarmChangableText>();
        sign->_farmTextMesh.Reset(title->GetComponent<Engine::UI::TextLabel>());
        lobby_->farmName.Reset(sign);
        if (services.Farms.SubscribeFarmLoaded) {
            // The subscription captures an object handle, not the raw component: if the label is
            // gone when a farm loads, Get returns null and the event is ignored.
            const Engine::ObjectPtr<FarmChangableText> held(sign);
            lobby_->farmLoaded = services.Farms.SubscribeFarmLoaded([held] {
                if (FarmChangableText* label = held.Get()) {
                    label->SetTexReference();
                }
            });
        }
    }
    AttachLobbyIdleHint(lobbyGo);

    // The bottom bar's buttons: the task tab's (its controller comes with the task tab) and the farms map.
    auto bottomButton = [&](const char* path) -> BaseBottomButton* {
        Engine::GameObject* go = screen->FindPart(path);
        if (!go) {
            return nullptr;
        }
        auto* button = go->AddComponent<BaseBottomButton>();
        button->button.Reset(go->GetComponent<Engine::UI::Button>());
        button->icon.Reset(go->GetComponent<Engine::UI::Image>());
        button->canvas.Reset(go->GetComponent<Engine::UI::Canvas>());
        button->SetServices(services);
        return button;
    };
    // The result is not needed here. ConnectLobbyTasks finds this button again by its path and
    // gives it its click action once the task view exists.
    bottomButton("BottomBar/TasksButton");
    if (BaseBottomButton* farms = bottomButton("BottomBar/FarmsButton")) {
        auto* controller = farms->GetGameObject()->AddComponent<FarmsBottomButtonController>();
        controller->baseButton.Reset(farms);
        controller->SetServices(services);
    }

    // The lobby's map button, with its remembered glow.
    if (Engine::GameObject* mapGo = screen->FindPart("MapButton")) {
        auto* highlight = mapGo->AddComponent<Highlightable>();
        highlight->_image.Reset(mapGo->GetComponent<Engine::UI::Image>());
        mapGo->AddComponent<Presentation::ChangeVistaraHighlightChecker>()->highlightable.Reset(highlight);
        mapGo->AddComponent<OpenFarmNavigationPopupButtonComponent>()->SetServices(services);
    }
    // The lobby HUD's button groups (wordgame/lobby): the side buttons away while the lobby HUD is hidden, the
    // bottom group while a popup is open.
    Presentation::LobbyHudGroups::Attach(*lobbyGo, context_.Messenger, [] {
        const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager && manager->HasActivePopups();
    });
    // Test builds: the debug console with its save tools.
    if (context_.Debug) {
        // The console's callbacks sit on the lobby's objects, so they hold the game weakly like
        // the lobby services do.
        const std::weak_ptr<PlayGame> held = weak_from_this();
        Modes::SaveBackupDebugServices saves;
        saves.SaveManager = [held]() -> Tillora::Save::SaveManager* {
            const auto self = held.lock();
            // A game can be disposed while something still holds it, so a successful lock is not
            // enough: disposed_ is checked too, and the save tools get null from then on.
            return self && !self->disposed_ ? self->saveManager_.get() : nullptr;
        };
        saves.IsFarmLoading = [held] {
            const auto self = held.lock();
            const auto loader = self && self->farmScene_ ? self->farmScene_->Loader() : nullptr;
            return loader && loader->IsBusy();
        };
        GameDebugConsole::Build(*lobbyGo, std::move(saves));
    }
    // The components wired above get their parts and services before this point. A new one that
    // reads its fields as it wakes belongs above this line.
    lobbyGo->SetActive(wasActive);

    // Kept for OpenFarmMap, whose callback reads the seasonal tab's template from here long after
    // this call's argument is gone.
    lobby_->layouts = layouts;
    (void)root;

    // The opening screen over the lobby until the first farm is shown.
    try {
        // If the layout fails to load, the error is logged and farmUi is left without an opening
        // canvas; the LobbyOpeningScreen component is added below either way.
        Engine::UI::UILayoutLoader loader;
        Engine::GameObject* opening =
            loader.Build(Engine::UI::UILayoutLoader::ReadLayout(layouts / "opening_screen.json"), lobbyGo);
        // Built switched off, so it does not show by itself before Cover is called at the end.
        opening->SetActive(false);
        farmUi->openingImageCanvas.Reset(opening->GetComponent<Engine::UI::CanvasGroup>());
        if (Engine::GameObject* text = opening->FindChild("Text")) {
            farmUi->openingImageText.Reset(text->GetComponent<Engine::UI::TextLabel>());
        }
    } catch (const Exception& error) {
        logger_->LogError("The opening screen could not be built: {Error}", std::string(error.what()));
    }
    auto* openingScreen = lobbyGo->AddComponent<LobbyOpeningScreen>();
    openingScreen->farmUi.Reset(farmUi);
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    // A loaded farm is not enough: its game object must exist as well, since until then there is
    // nothing to see behind the cover.
    openingScreen->farmPresented = [weak] {
        const auto self = weak.lock();
        const auto farm = self && self->farmScene_ ? self->farmScene_->Farm() : nullptr;
        return farm && farm->FarmGo() != nullptr;
    };
    // Comes last because the cover relies on farmUi and farmPresented, both set just above.
    openingScreen->Cover();
}

// False means the request could not be made, for want of a lobby or a popup manager; otherwise the
// answer is the manager's own.
bool PlayGame::OpenFarmMap() {
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (!lobby_ || !manager) {
        return false;
    }
    // The seasonal tab joins the map's popup once it is built (the popup manager may build it again later).
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    const auto showing = [weak](Popups::APopup* popup, Popups::PopupDataPtr) {
        const auto self = weak.lock();
        // The search for an existing tab passes true to include inactive children: a seasonal tab
        // that is present but not selected would otherwise be missed, and showing the map again
        // would add a second one.
        if (!self || !popup || !self->seasonalScreens_ || !self->lobby_ ||
            popup->GetGameObject()->GetComponentInChildren<SeasonalTabController>(true) != nullptr) {
            return;
        }
        self->seasonalScreens_->AttachToFarmMap(popup->GetGameObject(), self->lobby_->layouts);
    };
    return manager->Show(Popups::PopupID::farm_navigation, nullptr, nullptr, nullptr, showing);
}

void PlayGame::CloseFarmMap() {
    // Does nothing when the map is not up, so callers such as SwitchFarm need not check first. The
    // true marks the close as a cancel.
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        manager && manager->HasActivePopup(Popups::PopupID::farm_navigation)) {
        manager->HidePopupByID(Popups::PopupID::farm_navigation, true);
    }
}

bool PlayGame::IsFarmMapOpen() const {
    return Lobby::IsMapOpen();
}

// Returns a registration step that wraps the caller's own. The wrapped step may be empty; if
// present it runs first, so its templates are listed ahead of the map's.
std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>
PlayGame::WithFarmNavigationPopup(std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)> more) {
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    return [weak, more = std::move(more)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
        if (more) {
            more(loader, listed);
        }
        // The farms tab takes the lobby's services when the map's template is built, after the lobby is made.
        FarmNavigationPopup::RegisterFarmsTab(loader, [weak] {
            // The tab asks for services through this callback, and a game already gone yields an
            // empty bundle whose callbacks are unset, so its users must test them before calling.
            const auto self = weak.lock();
            return self ? self->MakeLobbyServices() : LobbyServices();
        });
        listed.push_back({Popups::PopupID::farm_navigation, "farm_navigation"});
    };
}

// Safe to call before CreateLobby, when it does nothing. afterLevel is passed on as the animate
// flag: true lets the shovel count run to its new value, false sets it without animation.
void PlayGame::RefreshLobby(bool afterLevel) {
    if (!lobby_) {
        return;
    }
    if (VistaraUIController* farmUi = lobby_->farmUi.Get()) {
        farmUi->Init();
        farmUi->UpdateShovelText(afterLevel);
        farmUi->UpdateTasksButtonIndicator();
    }
    if (FarmChangableText* sign = lobby_->farmName.Get()) {
        sign->SetTexReference();
    }
}

// Needs the task view, the lobby screen and CreateLobby's result together, and returns silently if
// one is missing. Call it after all three exist; nothing here retries.
void PlayGame::ConnectLobbyTasks() {
    LobbyTasksView* tasks = lobbyTasks_.Get();
    LobbyScreen* screen = lobbyScreen_.Get();
    if (!tasks || !screen || !lobby_) {
        return;
    }
    if (Engine::GameObject* go = screen->FindPart("BottomBar/TasksButton")) {
        if (auto* button = go->GetComponent<BaseBottomButton>()) {
            const Engine::ObjectPtr<LobbyTasksView> view(tasks);
            // Replaces the button's click action and holds the task view by handle, so a press
            // after the view is gone does nothing.
            button->ClickAction = [view] {
                if (LobbyTasksView* rows = view.Get()) {
                    rows->PressTasks();
                }
            };
        }
    }
    // The handle is copied so that the callback does not depend on lobby_. It answers true only
    // while the HUD exists and its bottom bar is visible, which makes the task view responsible
    // again whenever the bar is away.
    const Engine::ObjectPtr<UIVistaraHUD> hud = lobby_->hud;
    tasks->SetTasksShownElsewhere([hud] {
        const UIVistaraHUD* shown = hud.Get();
        return shown != nullptr && shown->BottomBarVisible();
    });
}

// Null before CreateLobby or once the component is gone. The level screen's shovel counter relies
// on that null to skip its updates, so keep it as the answer for "no lobby".
Tillora::IVistaraUIController* PlayGame::LobbyUIController() const {
    return lobby_ ? lobby_->farmUi.Get() : nullptr;
}

Tillora::IUIVistaraHUD* PlayGame::LobbyHud() const {
    return lobby_ ? lobby_->hud.Get() : nullptr;
}

// The same object as LobbyHud, but as the concrete class, for callers that need more than the
// interface offers.
Tillora::UIVistaraHUD* PlayGame::LobbyHudView() const {
    return lobby_ ? lobby_->hud.Get() : nullptr;
}

void PlayGame::ApplyLobbyBottomBarRule() {
    if (lobby_ && lobby_->hud) {
        lobby_->hud->ApplyBottomBarRule();
    }
}

} // namespace Corvella::App
