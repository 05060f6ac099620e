// The lobby over the farm: the lobby layout under the UI root, its HUD and bottom bar, the farm UI controller with
// the shovel counter and the tasks badge, the coin and lives counters, the farm's name sign, the map button, the
// opening screen, all handed the lobby's services; and the farm navigation popup (`farm_navigation`) on the game's
// popup manager, with its farms tab and the seasonal tab.

#include "app/compose/LobbyInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ISeasonalRooms.h"
#include "app/compose/LobbyParts.h"
#include "app/compose/PuzzleAdventureInstaller.h"

#include "app/FarmScene.h"
#include "app/GameModesDebugConsole.h"
#include "app/LobbyScreen.h"
#include "app/LobbyStates.h"
#include "app/LobbyTasks.h"
#include "app/PlayGame.h"
#include "app/SeasonalScreens.h"

#include "account/SettingsScreen.h"
#include "farm/popups/FarmNavigationPopup.h"
#include "farm/scene/containers/Highlightable.h"
#include "farm/scene/location/LocationFakes.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "player/state/Player2.h"
#include "save/SaveManager.h"
#include "tasks/lobby/BaseBottomButton.h"
#include "tasks/lobby/FarmsTabController.h"
#include "tasks/lobby/OpenFarmNavigationPopupButtonComponent.h"
#include "tasks/lobby/UISkuCounter.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/lives/LivesManagerLayout.h"
#include "wordgame/lives/LivesManagerLogic.h"
#include "wordgame/lobby/ChangeVistaraHighlightChecker.h"
#include "wordgame/lobby/IndicatorText.h"
#include "wordgame/lobby/LobbyHudGroups.h"

#include "framework/core/Exceptions.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayoutLoader.h"

#include "app/compose/IGameFarm.h"
#include "app/compose/ILobby.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// Null means that either the part or the component on it is missing; the two cases are not told
// apart.
template <typename T> T* LobbyPartOf(LobbyScreen& lobby, const char* path) {
    Engine::GameObject* go = lobby.FindPart(path);
    return go ? go->GetComponent<T>() : nullptr;
}

} // namespace

// Null when no root is alive or the root holds no lobby service, so callers have to check the
// result.
std::shared_ptr<ILobby> FindLobby() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<ILobby>() : nullptr;
}

// The shared pointer ends with this call, so the raw pointer returned keeps nothing alive.
Tillora::UIVistaraHUD* FoundLobbyHud() {
    const auto lobby = FindLobby();
    return lobby ? lobby->Hud() : nullptr;
}

Tillora::VistaraUIController* FoundLobbyFarmUi() {
    const auto lobby = FindLobby();
    return lobby ? lobby->FarmUi() : nullptr;
}

GameLobby::GameLobby(GameContext facts, std::weak_ptr<PlayGame> game, std::shared_ptr<Logging::ILogger> logger)
    : facts_(std::move(facts)), game_(std::move(game)), logger_(std::move(logger)) {}

// The order of steps matters: the screen has to exist before parts are looked up on it, and
// farmUi_ has to be set before BuildOpeningScreen reads it. Parts missing from the layout are
// mostly skipped one by one, so a reduced layout still gives a lobby.
void GameLobby::Build(Engine::GameObject& uiRoot, GamePlacementRegistrations* registrations) {
    layouts_ = facts_.Resources / "layouts";
    layout_ = Engine::UI::UILayoutLoader::ReadLayout(layouts_ / LobbyScreen::LayoutFile);
    screen_.Reset(LobbyScreen::Build(layout_, &uiRoot));
    settings_ = std::make_shared<LoggingSettingsScreen>(logger_);
    LobbyScreen& screen = *screen_;
    Engine::GameObject* lobbyGo = screen.GetGameObject();
    const LobbyServices services = Services();

    // The HUD on the lobby's root, woken once its parts and services are set.
    const bool wasActive = lobbyGo->ActiveSelf();
    // Components added from here on sit on an inactive object, so they are not woken half filled.
    // The earlier state is put back near the end of Build.
    lobbyGo->SetActive(false);
    auto* hud = lobbyGo->AddComponent<UIVistaraHUD>();
    hud->buttonsCanvas.Reset(lobbyGo->GetComponent<Engine::UI::CanvasGroup>());
    // One canvas group joins both hide lists, so the top panel is hidden in the task tab and while
    // tasks are chosen.
    if (auto* top = LobbyPartOf<Engine::UI::CanvasGroup>(screen, "Top")) {
        hud->taskTabHidePanelsGroup.emplace_back(top);
        hud->chooseTasksHidePanelsGroup.emplace_back(top);
    }
    hud->bottomBarRoot.Reset(LobbyPartOf<Engine::UI::RectTransform>(screen, "BottomBar"));
    hud->coinCanvas.Reset(LobbyPartOf<Engine::UI::Canvas>(screen, "Top/CoinsPanel"));
    hud->starsPanel.Reset(LobbyPartOf<Engine::UI::RectTransform>(screen, "Top/StarsPanel"));
    hud->playButton.Reset(screen.FindPart("PlayButton"));
    BuildPlayButton(screen, registrations);
    hud->levelButton.Reset(LobbyPartOf<Engine::UI::RectTransform>(screen, "LevelText"));
    hud->SetServices(services);
    hud_.Reset(hud);

    // The coin counter follows the inventory, holding back what flies to it.
    const auto game = game_.lock();
    const auto record = game ? game->Data()->Record() : nullptr;
    // The counter needs both the label and a player record; without either one no counter is added
    // and the label keeps its layout text.
    if (Engine::GameObject* coinsGo = screen.FindPart("Top/CoinsPanel/CoinsValue"); coinsGo && record) {
        auto* coins = coinsGo->AddComponent<UISkuCounter>();
        coins->skuType = SkuId::Coins;
        coins->mainCounter = true;
        coins->text.Reset(coinsGo->GetComponent<Engine::UI::TextLabel>());
        // This pointer shares ownership of the record while aiming at its inventory, so the
        // counter cannot be left with an inventory whose record is gone.
        coins->SetServices(facts_.Messenger, std::shared_ptr<Tillora::PlayerInventory>(record, &record->Inventory()),
                           services.Logger);
        coins_.Reset(coins);
    }

    // The lives counter between the coins and the shovels, over the game's lives logic.
    if (Engine::GameObject* top = screen.FindPart("Top")) {
        // The lives counter is optional: a layout that cannot be read or built costs a warning and
        // the rest of the lobby is still made.
        try {
            const std::weak_ptr<PlayGame> weak = game_;
            // The logic is looked up on the root at each call and not captured, so the view
            // follows whatever is registered at that moment and gets null once the game is gone.
            const auto lives = [weak]() -> ::Assets::Heartwell::Scripts::LivesManagerLogic* {
                const auto self = weak.lock();
                return self ? AM::LivesManagerLogic() : nullptr;
            };
            auto* view = ::Assets::Heartwell::Scripts::LivesManagerLayout::Build(
                Engine::UI::UILayoutLoader::ReadLayout(layouts_ /
                                                       ::Assets::Heartwell::Scripts::LivesManagerLayout::LayoutFile),
                top, {.GameManager = lives, .Application = lives});
            if (auto* rect = view->GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
                // With zero offset and zero size delta the rectangle is exactly its anchor box. In
                // a Top panel 1000 wide and 200 high it spans 350 to 650 across and 40 to 160 up,
                // so 300 by 120, and it scales with the panel.
                rect->SetAnchorMin({0.35f, 0.2f});
                rect->SetAnchorMax({0.65f, 0.8f});
                rect->SetPivot({0.5f, 0.5f});
                rect->SetAnchoredPosition({0, 0});
                rect->SetSizeDelta({0, 0});
            }
        } catch (const std::exception& error) {
            logger_->LogWarning("The lobby's lives counter is not available: {Error}", error.what());
        }
    }

    // The farm UI controller: the shovel counter and the tasks badge.
    auto* farmUi = lobbyGo->AddComponent<VistaraUIController>();
    if (Engine::GameObject* shovelsGo = screen.FindPart("Top/StarsPanel/ShovelsValue")) {
        auto* counter = shovelsGo->AddComponent<Effects::UITextCounterEffect>();
        counter->labelText.Reset(shovelsGo->GetComponent<Engine::UI::TextLabel>());
        counter->duration = 1;
        farmUi->shovelTextAnimated.Reset(counter);
        // The same label shows a spend at once (a task bought), not only the count after a level.
        farmUi->starsText.Reset(counter->labelText.Get());
    }
    if (Engine::GameObject* badgeGo = screen.FindPart("BottomBar/TasksBadge")) {
        auto* badge = badgeGo->AddComponent<Presentation::IndicatorText>();
        badge->text.Reset(badgeGo->GetComponent<Engine::UI::TextLabel>());
        farmUi->tasksButtonIndicator.Reset(badge);
        // The HUD and the farm UI share this one badge component, so a change made through either
        // shows on the same label.
        hud->tasksIndicator.Reset(badge);
    }
    farmUi->SetServices(services);
    farmUi_.Reset(farmUi);

    // The sign over the farm: its label goes to the farm on screen, which writes the player's name for the farm
    // (or its own) into it; again whenever a farm has loaded.
    if (Engine::GameObject* title = screen.FindPart("FarmSign/Title")) {
        auto* sign = title->AddComponent<FarmChangableText>();
        sign->_farmTextMesh.Reset(title->GetComponent<Engine::UI::TextLabel>());
        farmName_.Reset(sign);
        if (services.Farms.SubscribeFarmLoaded) {
            // A farm may load after the sign is destroyed, so the callback holds a checked pointer
            // and does nothing once it reads null.
            const Engine::ObjectPtr<FarmChangableText> held(sign);
            // The subscription lasts as long as its handle in farmLoaded_, which Release clears.
            // When no subscribe function is given, the sign is still written by Refresh.
            farmLoaded_ = services.Farms.SubscribeFarmLoaded([held] {
                if (FarmChangableText* label = held.Get()) {
                    label->SetTexReference();
                }
            });
        }
    }
    AttachIdleHint(*lobbyGo);
    BuildParts(screen, services);
    // Puts back the state found at the start instead of forcing the lobby on: one that was
    // inactive stays inactive, with its components ready for a later activation.
    lobbyGo->SetActive(wasActive);
    BuildOpeningScreen(*lobbyGo);
}

// Build calls this while the lobby object is still inactive, so buttons and their controllers are
// linked before they wake.
void GameLobby::BuildParts(LobbyScreen& screen, const LobbyServices& services) {
    Engine::GameObject* lobbyGo = screen.GetGameObject();
    // The bottom bar's buttons: the task tab's (its controller comes with the task tab) and the farms map.
    auto bottomButton = [&](const char* path) -> BaseBottomButton* {
        // A bar without this button yields null and adds nothing, which is why the farms button is
        // tested before its controller is attached.
        Engine::GameObject* go = screen.FindPart(path);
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
    // The result is not needed here: ConnectTasks later finds this component by the same path and
    // gives it its click action.
    bottomButton("BottomBar/TasksButton");
    if (BaseBottomButton* farms = bottomButton("BottomBar/FarmsButton")) {
        auto* controller = farms->GetGameObject()->AddComponent<FarmsBottomButtonController>();
        controller->baseButton.Reset(farms);
        controller->SetServices(services);
    }

    // The lobby's map button, with its remembered glow.
    if (Engine::GameObject* mapGo = screen.FindPart("MapButton")) {
        auto* highlight = mapGo->AddComponent<Highlightable>();
        highlight->_image.Reset(mapGo->GetComponent<Engine::UI::Image>());
        // The checker is pointed at the glow component made just above, so that one has to be
        // added first.
        mapGo->AddComponent<Presentation::ChangeVistaraHighlightChecker>()->highlightable.Reset(highlight);
        mapGo->AddComponent<OpenFarmNavigationPopupButtonComponent>()->SetServices(services);
    }
    // The lobby HUD's button groups (wordgame/lobby): the side buttons away while the lobby HUD is hidden, the
    // bottom group while a popup is open.
    Presentation::LobbyHudGroups::Attach(*lobbyGo, facts_.Messenger, [] {
        // Asked at each call, because popups open and close after this is attached; no manager
        // counts as no open popup.
        const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager && manager->HasActivePopups();
    });
    // Test builds: the debug console with its save tools.
    if (facts_.Debug) {
        const std::weak_ptr<PlayGame> held = game_;
        Modes::SaveBackupDebugServices saves;
        saves.SaveManager = [held]() -> Tillora::Save::SaveManager* {
            // The game lets go of its save manager once it is disposed.
            const auto self = held.lock();
            // The raw pointer is fetched anew for each use and is null without a game, so the
            // console never holds on to a save manager of its own.
            return self ? self->Data()->Saves().get() : nullptr;
        };
        saves.IsFarmLoading = [held] {
            const auto self = held.lock();
            // Without a game, a farm scene or a loader the answer is false, the same as for a
            // loader that has finished.
            const auto loader = self && FoundFarmScene() ? FoundFarmScene()->Loader() : nullptr;
            return loader && loader->IsBusy();
        };
        GameDebugConsole::Build(*lobbyGo, std::move(saves));
    }
}

// Runs after the lobby's active state is restored. If the image cannot be built, the error is
// logged and the LobbyOpeningScreen component is still added, without an image to show.
void GameLobby::BuildOpeningScreen(Engine::GameObject& lobbyGo) {
    VistaraUIController* farmUi = farmUi_.Get();
    // The opening screen over the lobby until the first farm is shown.
    try {
        Engine::UI::UILayoutLoader loader;
        Engine::GameObject* opening =
            loader.Build(Engine::UI::UILayoutLoader::ReadLayout(layouts_ / "opening_screen.json"), &lobbyGo);
        // Built switched off, so loading the layout does not show the image by itself.
        opening->SetActive(false);
        farmUi->openingImageCanvas.Reset(opening->GetComponent<Engine::UI::CanvasGroup>());
        if (Engine::GameObject* text = opening->FindChild("Text")) {
            farmUi->openingImageText.Reset(text->GetComponent<Engine::UI::TextLabel>());
        }
    } catch (const Exception& error) {
        logger_->LogError("The opening screen could not be built: {Error}", std::string(error.what()));
    }
    auto* openingScreen = lobbyGo.AddComponent<LobbyOpeningScreen>();
    openingScreen->farmUi.Reset(farmUi);
    const std::weak_ptr<PlayGame> weak = game_;
    // True only once the scene, its farm and the farm's own object all exist; a farm whose object
    // is not yet made still counts as not presented.
    openingScreen->farmPresented = [weak] {
        const auto self = weak.lock();
        const auto farm = self && FoundFarmScene() ? FoundFarmScene()->Farm() : nullptr;
        return farm && farm->FarmGo() != nullptr;
    };
    // Called last, after the farm UI and the farmPresented test are both set.
    openingScreen->Cover();
}

// Clears the handles of the farm-loaded and play-button subscriptions; the screen and its
// components are left as they are.
void GameLobby::Release() {
    farmLoaded_ = {};
    playButtonModeChanged_ = {};
}

// False means there is no popup manager or whatever false means to Show, whose result is passed on
// unchanged.
bool GameLobby::OpenFarmMap(Popups::PopupEventDataPtr eventData) {
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (!manager) {
        return false;
    }
    // The seasonal tab joins the map's popup once it is built (the popup manager may build it again later).
    const std::weak_ptr<PlayGame> weak = game_;
    const std::filesystem::path layouts = layouts_;
    // The callback captures a weak game and a copy of the path instead of this, so it does not
    // depend on the lobby still existing when the popup is shown.
    const auto showing = [weak, layouts](Popups::APopup* popup, Popups::PopupDataPtr) {
        const auto self = weak.lock();
        const auto rooms = self ? FindSeasonalRooms() : nullptr;
        SeasonalScreens* seasonal = rooms ? rooms->Screens() : nullptr;
        // Keeps the tab single: a popup shown again already has its SeasonalTabController and is
        // left alone, while a freshly built one has none and gets it. Without seasonal screens the
        // map opens with no such tab.
        if (!seasonal || !popup ||
            popup->GetGameObject()->GetComponentInChildren<SeasonalTabController>(true) != nullptr) {
            return;
        }
        seasonal->AttachToFarmMap(popup->GetGameObject(), layouts);
    };
    return manager->Show(Popups::PopupID::farm_navigation, nullptr, nullptr, nullptr, showing, nullptr,
                         std::move(eventData));
}

void GameLobby::CloseFarmMap() {
    // The hide request is sent only while the map is open, so closing a closed map does nothing.
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        manager && manager->HasActivePopup(Popups::PopupID::farm_navigation)) {
        manager->HidePopupByID(Popups::PopupID::farm_navigation, true);
    }
}

bool GameLobby::IsFarmMapOpen() const {
    const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    return manager && manager->HasActivePopup(Popups::PopupID::farm_navigation);
}

// Init comes before the two updates of the farm UI. afterLevel reaches only the shovel text; the
// badge and the sign are refreshed the same way in both cases. Each part is checked on its own, so
// a missing one does not stop the other.
void GameLobby::Refresh(bool afterLevel) {
    if (VistaraUIController* farmUi = farmUi_.Get()) {
        farmUi->Init();
        farmUi->UpdateShovelText(afterLevel);
        farmUi->UpdateTasksButtonIndicator();
    }
    if (FarmChangableText* sign = farmName_.Get()) {
        sign->SetTexReference();
    }
}

void GameLobby::ApplyBottomBarRule() {
    if (UIVistaraHUD* hud = hud_.Get()) {
        hud->ApplyBottomBarRule();
    }
}

// Needs a built screen: before Build it returns without connecting the button or the view's
// shown-elsewhere test.
void GameLobby::ConnectTasks(LobbyTasksView& tasks) {
    LobbyScreen* screen = screen_.Get();
    if (!screen) {
        return;
    }
    if (Engine::GameObject* go = screen->FindPart("BottomBar/TasksButton")) {
        if (auto* button = go->GetComponent<BaseBottomButton>()) {
            const Engine::ObjectPtr<LobbyTasksView> view(&tasks);
            // Assignment replaces any earlier action, so connecting a second view moves the button
            // to it. The checked pointer turns a press into nothing once the view is gone.
            button->ClickAction = [view] {
                if (LobbyTasksView* rows = view.Get()) {
                    rows->PressTasks();
                }
            };
        }
    }
    const Engine::ObjectPtr<UIVistaraHUD> hud = hud_;
    // The test follows the HUD known at this call and answers false once that HUD is destroyed; a
    // lobby built again needs its tasks connected again.
    tasks.SetTasksShownElsewhere([hud] {
        const UIVistaraHUD* shown = hud.Get();
        return shown != nullptr && shown->BottomBarVisible();
    });
}

namespace {

// Owns the lobby; the popup listing holds it only weakly, so the listing does not prolong its
// life.
class LobbyInstaller final : public GameInstaller {
public:
    void InstallScreens(GameInstall& install, Engine::GameObject& uiRoot) override {
        lobby_ = std::make_shared<GameLobby>(install.Facts(), install.Game(), install.Logger("Game"));
        // Registered before Build, so code that looks the lobby up while it is being built finds
        // it, with some parts still unset.
        install.Register<ILobby>(lobby_);
        lobby_->Build(uiRoot, install.Registrations().get());
    }

    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        // Takes lobby_ as it stands at this call, so InstallScreens has to run first for the farms
        // tab to get the lobby's services; otherwise it gets default ones.
        const std::weak_ptr<GameLobby> weak = lobby_;
        const std::weak_ptr<PlayGame> game = install.Game();
        // Wraps the listing that was there before: the old function is moved into the new one and
        // called first, so earlier entries keep their order. With two templates already listed,
        // farm_navigation becomes the third.
        popups = [weak, game, more = std::move(popups)](Engine::UI::UILayoutLoader& loader,
                                                        std::vector<PopupTemplate>& listed) {
            if (more) {
                more(loader, listed);
            }
            // The farms tab takes the lobby's services when the map's template is built, after the lobby is made.
            FarmNavigationPopup::RegisterFarmsTab(
                loader,
                [weak] {
                    const auto lobby = weak.lock();
                    return lobby ? lobby->Services() : LobbyServices();
                },
                [game](FarmsTabController& tab) { SetPuzzleAdventureStarter(game, tab); });
            listed.push_back({Popups::PopupID::farm_navigation, "farm_navigation"});
        };
    }

    void Release(GameInstall&) override {
        // Does nothing when no lobby was installed. The lobby object stays owned here afterwards;
        // only its subscriptions are dropped.
        if (lobby_) {
            lobby_->Release();
        }
    }

private:
    std::shared_ptr<GameLobby> lobby_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeLobbyInstaller() {
    return std::make_unique<LobbyInstaller>();
}

// As with the other lookups, null stands for no lobby, and the pointer is not kept alive by this
// call.
LobbyScreen* FoundLobbyScreen() {
    const auto lobby = FindLobby();
    return lobby ? lobby->Screen() : nullptr;
}

} // namespace Corvella::App
