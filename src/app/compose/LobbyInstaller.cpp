// The lobby's parts put on the lobby layout and handed the game's services (LobbyServicesOf): the bottom-bar rule is
// applied once the game has loaded; the farm-name sign is handed to the farm on screen whenever the lobby shows and a
// farm has loaded; the map's farms tab switches farms through the game's farm switch, behind the loading screen, and
// the seasonal tab joins the map's popup once it is built.

#include "app/compose/LobbyInstaller.h"

#include "app/compose/GameFarmSwitch.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/GameLobby.h"
#include "app/compose/GameLobbyTasks.h"
#include "app/compose/GameParts.h"
#include "app/compose/LobbyPlayButton.h"
#include "app/compose/LobbyServicesOf.h"

#include "app/FarmScene.h"
#include "app/GameModesDebugConsole.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/LobbyStates.h"
#include "app/LobbyTasks.h"
#include "app/PlayGame.h"
#include "app/PlayGameCharacters.h"
#include "app/SeasonalScreens.h"
#include "app/modes/GameManager.h"

#include "account/SettingsScreen.h"
#include "farm/loading/FarmLoader.h"
#include "farm/loading/FarmLoadResult.h"
#include "farm/popups/FarmNavigationPopup.h"
#include "farm/scene/containers/Highlightable.h"
#include "farm/scene/location/LocationFakes.h"
#include "framework/app/MessengerExtensions.h"
#include "player/profile/Player.h"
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
#include "wordgame/lobby/ChangeVistaraHighlightChecker.h"
#include "wordgame/lobby/IndicatorText.h"
#include "wordgame/lobby/LobbyHudGroups.h"
#include "wordgame/screen/IVistaraUIController.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayoutLoader.h"

namespace Corvella::App {

namespace {

using namespace Tillora;

template <typename T> T* PartOf(LobbyScreen& lobby, const char* path) {
    Engine::GameObject* go = lobby.FindPart(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// The lobby's shovel counter as the level screen's coin controller refreshes it, looked up on each call (the lobby
// may be gone).
class LobbyShovelCounter final : public Presentation::IVistaraUIController {
public:
    void SetShovelsText(std::int64_t value) override {
        if (Presentation::IVistaraUIController* counter = Counter()) {
            counter->SetShovelsText(value);
        }
    }
    void UpdateShovelText(bool animate) override {
        if (Presentation::IVistaraUIController* counter = Counter()) {
            counter->UpdateShovelText(animate);
        }
    }

private:
    static Presentation::IVistaraUIController* Counter() {
        const auto lobby = FindPart<GameLobby>();
        return lobby ? dynamic_cast<VistaraUIController*>(lobby->UIController()) : nullptr;
    }
};

class Lobby final : public GameLobby, public std::enable_shared_from_this<Lobby> {
public:
    Lobby(const GameFacts& facts, std::shared_ptr<Logging::ILogger> logger)
        : facts_(facts), logger_(std::move(logger)), settings_(std::make_shared<LoggingSettingsScreen>(logger_)) {}

    LobbyScreen* Screen() const override { return screen_.Get(); }
    IVistaraUIController* UIController() const override { return farmUi_.Get(); }
    UIVistaraHUD* Hud() const override { return hud_.Get(); }
    LobbyServices MakeServices() override { return LobbyServicesOf(facts_, weak_from_this(), settings_); }

    bool OpenFarmMap() override {
        Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        if (!built_ || !manager) {
            return false;
        }
        // The seasonal tab joins the map's popup once it is built (the popup manager may build it again later).
        const std::weak_ptr<Lobby> weak = weak_from_this();
        const auto showing = [weak](Popups::APopup* popup, Popups::PopupDataPtr) {
            const auto self = weak.lock();
            const auto seasonal = FindPart<SeasonalScreens>();
            if (!self || !popup || !seasonal ||
                popup->GetGameObject()->GetComponentInChildren<SeasonalTabController>(true) != nullptr) {
                return;
            }
            seasonal->AttachToFarmMap(popup->GetGameObject(), self->layouts_);
        };
        return manager->Show(Popups::PopupID::farm_navigation, nullptr, nullptr, nullptr, showing);
    }
    void CloseFarmMap() override {
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
            manager && manager->HasActivePopup(Popups::PopupID::farm_navigation)) {
            manager->HidePopupByID(Popups::PopupID::farm_navigation, true);
        }
    }
    bool IsFarmMapOpen() const override {
        const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager && manager->HasActivePopup(Popups::PopupID::farm_navigation);
    }

    void Show() override {
        const auto tasks = FindPart<GameLobbyTasks>();
        if (LobbyTasksView* view = tasks ? tasks->View() : nullptr) {
            view->GetGameObject()->SetActive(true);
        }
        const auto farm = FindPart<FarmScene>();
        const auto manager = FindPart<Modes::GameManager>();
        if (LobbyScreen* screen = screen_.Get()) {
            const auto player = FindPart<Player>();
            screen->SetLevel((player ? player->LastLevelWon() : 0) + 1);
            screen->SetCompletedLevel(completedLevel_);
            completedLevel_.reset();
            screen->GetGameObject()->SetActive(true);
        }
        // The game manager takes the player back to the current farm after a level.
        if (farm) {
            farm->SetVisible(true);
        }
        Refresh(manager && manager->PreviousGameMode() == GameMode::Word);
        if (LobbyScreen* screen = screen_.Get()) {
            const auto loaded = farm ? farm->Farm() : nullptr;
            screen->SetBackgroundVisible(!loaded || loaded->FarmGo() == nullptr);
        }
    }
    void Hide() override {
        CloseFarmMap();
        const auto tasks = FindPart<GameLobbyTasks>();
        if (LobbyTasksView* view = tasks ? tasks->View() : nullptr) {
            view->CloseRows();
            view->GetGameObject()->SetActive(false);
        }
        if (LobbyScreen* screen = screen_.Get()) {
            screen->GetGameObject()->SetActive(false);
        }
        if (const auto farm = FindPart<FarmScene>()) {
            farm->SetVisible(false);
        }
    }
    void ApplyBottomBarRule() override {
        if (UIVistaraHUD* hud = hud_.Get()) {
            hud->ApplyBottomBarRule();
        }
    }

    void Build(GameInstall& install);
    // The lobby's Play, the lobby hidden until the game has loaded, and the HUD and the farm UI controller handed to
    // the root, once every screen is built.
    void Start(GameInstall& install);
    void Dispose();

    void OnLevelCompleted(std::int32_t level) { completedLevel_ = level; }

private:
    // The shovel counter (counted up after a level) and the tasks badge.
    void Refresh(bool afterLevel) {
        if (VistaraUIController* farmUi = farmUi_.Get()) {
            farmUi->Init();
            farmUi->UpdateShovelText(afterLevel);
            farmUi->UpdateTasksButtonIndicator();
        }
        if (FarmChangableText* sign = farmName_.Get()) {
            sign->SetTexReference();
        }
    }
    void BuildCounters(LobbyScreen& screen, const LobbyServices& services);
    void BuildBottomBar(LobbyScreen& screen, const LobbyServices& services);
    void BuildOpeningScreen(Engine::GameObject* lobbyGo);

    GameFacts facts_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<ISettingsScreen> settings_;
    Engine::ObjectPtr<LobbyScreen> screen_;
    Engine::ObjectPtr<UIVistaraHUD> hud_;
    Engine::ObjectPtr<VistaraUIController> farmUi_;
    Engine::ObjectPtr<UISkuCounter> coins_;
    // The farm's name on the lobby's sign, written by the farm on screen.
    Engine::ObjectPtr<FarmChangableText> farmName_;
    EventSubscription farmLoaded_;
    EventSubscription playModeChanged_;
    EventSubscription playClicked_;
    // Where the seasonal tab's template is read when the map's popup is built.
    std::filesystem::path layouts_;
    // The level whose completion the lobby tells next.
    std::optional<std::int32_t> completedLevel_;
    bool built_ = false;
};

void Lobby::Build(GameInstall& install) {
    layouts_ = install.Layouts();
    screen_.Reset(
        LobbyScreen::Build(Engine::UI::UILayoutLoader::ReadLayout(layouts_ / LobbyScreen::LayoutFile), install.Scene()));
    LobbyScreen* screen = screen_.Get();
    if (!screen) {
        return;
    }
    built_ = true;
    const LobbyServices services = MakeServices();
    Engine::GameObject* lobbyGo = screen->GetGameObject();

    // The HUD on the lobby's root, woken once its parts and services are set.
    const bool wasActive = lobbyGo->ActiveSelf();
    lobbyGo->SetActive(false);
    auto* hud = lobbyGo->AddComponent<UIVistaraHUD>();
    hud->buttonsCanvas.Reset(lobbyGo->GetComponent<Engine::UI::CanvasGroup>());
    if (auto* top = PartOf<Engine::UI::CanvasGroup>(*screen, "Top")) {
        hud->taskTabHidePanelsGroup.emplace_back(top);
        hud->chooseTasksHidePanelsGroup.emplace_back(top);
    }
    hud->bottomBarRoot.Reset(PartOf<Engine::UI::RectTransform>(*screen, "BottomBar"));
    hud->coinCanvas.Reset(PartOf<Engine::UI::Canvas>(*screen, "Top/CoinsPanel"));
    hud->starsPanel.Reset(PartOf<Engine::UI::RectTransform>(*screen, "Top/StarsPanel"));
    hud->playButton.Reset(screen->FindPart("PlayButton"));
    BuildLobbyPlayButton(*screen, facts_, services, playModeChanged_);
    hud->levelButton.Reset(PartOf<Engine::UI::RectTransform>(*screen, "LevelText"));
    hud->SetServices(services);
    hud_.Reset(hud);

    BuildCounters(*screen, services);

    // The farm UI controller: the shovel counter and the tasks badge.
    auto* farmUi = lobbyGo->AddComponent<VistaraUIController>();
    if (Engine::GameObject* shovelsGo = screen->FindPart("Top/StarsPanel/ShovelsValue")) {
        auto* counter = shovelsGo->AddComponent<Effects::UITextCounterEffect>();
        counter->labelText.Reset(shovelsGo->GetComponent<Engine::UI::TextLabel>());
        counter->duration = 1;
        farmUi->shovelTextAnimated.Reset(counter);
    }
    if (Engine::GameObject* badgeGo = screen->FindPart("BottomBar/TasksBadge")) {
        auto* badge = badgeGo->AddComponent<Presentation::IndicatorText>();
        badge->text.Reset(badgeGo->GetComponent<Engine::UI::TextLabel>());
        farmUi->tasksButtonIndicator.Reset(badge);
        hud->tasksIndicator.Reset(badge);
    }
    farmUi->SetServices(services);
    farmUi_.Reset(farmUi);

    // The sign over the farm: its label goes to the farm on screen, which writes the player's name for the farm (or
    // its own) into it; again whenever a farm has loaded.
    if (Engine::GameObject* title = screen->FindPart("FarmSign/Title")) {
        auto* sign = title->AddComponent<FarmChangableText>();
        sign->_farmTextMesh.Reset(title->GetComponent<Engine::UI::TextLabel>());
        farmName_.Reset(sign);
        if (services.Farms.SubscribeFarmLoaded) {
            const Engine::ObjectPtr<FarmChangableText> held(sign);
            farmLoaded_ = services.Farms.SubscribeFarmLoaded([held] {
                if (FarmChangableText* label = held.Get()) {
                    label->SetTexReference();
                }
            });
        }
    }
    AttachLobbyIdleHint(lobbyGo);

    BuildBottomBar(*screen, services);
    // The lobby HUD's button groups (wordgame/lobby): the side buttons away while the lobby HUD is hidden, the bottom
    // group while a popup is open.
    Presentation::LobbyHudGroups::Attach(*lobbyGo, facts_.Messenger, [] {
        const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager && manager->HasActivePopups();
    });
    // Test builds: the debug console with its save tools.
    if (facts_.Debug) {
        const std::weak_ptr<PlayGame> game = install.Game();
        Modes::SaveBackupDebugServices saves;
        saves.SaveManager = [game]() -> Save::SaveManager* {
            const auto held = game.lock();
            return held && !held->IsDisposed() ? FindPart<Save::SaveManager>().get() : nullptr;
        };
        saves.IsFarmLoading = [] {
            const auto farm = FindPart<FarmScene>();
            const auto loader = farm ? farm->Loader() : nullptr;
            return loader && loader->IsBusy();
        };
        GameDebugConsole::Build(*lobbyGo, std::move(saves));
    }
    lobbyGo->SetActive(wasActive);
    BuildOpeningScreen(lobbyGo);
}

void Lobby::BuildCounters(LobbyScreen& screen, const LobbyServices& services) {
    // The coin counter follows the inventory, holding back what flies to it.
    if (Engine::GameObject* coinsGo = screen.FindPart("Top/CoinsPanel/CoinsValue")) {
        auto* coins = coinsGo->AddComponent<UISkuCounter>();
        coins->skuType = SkuId::Coins;
        coins->mainCounter = true;
        coins->text.Reset(coinsGo->GetComponent<Engine::UI::TextLabel>());
        const auto player = FindPart<Player2>();
        coins->SetServices(facts_.Messenger,
                           player ? std::shared_ptr<PlayerInventory>(player, &player->Inventory()) : nullptr,
                           services.Logger);
        coins_.Reset(coins);
    }

    // The lives counter between the coins and the shovels, over the game's lives logic.
    if (Engine::GameObject* top = screen.FindPart("Top")) {
        try {
            const auto lives = []() -> ::Assets::Heartwell::Scripts::LivesManagerLogic* {
                return AM::LivesManagerLogic();
            };
            auto* view = ::Assets::Heartwell::Scripts::LivesManagerLayout::Build(
                Engine::UI::UILayoutLoader::ReadLayout(layouts_ /
                                                       ::Assets::Heartwell::Scripts::LivesManagerLayout::LayoutFile),
                top, {.GameManager = lives, .Application = lives});
            if (auto* rect = view->GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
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
}

void Lobby::BuildBottomBar(LobbyScreen& screen, const LobbyServices& services) {
    // The bottom bar's buttons: the task tab's (its controller comes with the task tab) and the farms map.
    auto bottomButton = [&](const char* path) -> BaseBottomButton* {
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
        mapGo->AddComponent<Presentation::ChangeVistaraHighlightChecker>()->highlightable.Reset(highlight);
        mapGo->AddComponent<OpenFarmNavigationPopupButtonComponent>()->SetServices(services);
    }
}

void Lobby::BuildOpeningScreen(Engine::GameObject* lobbyGo) {
    VistaraUIController* farmUi = farmUi_.Get();
    // The opening screen over the lobby until the first farm is shown.
    try {
        Engine::UI::UILayoutLoader loader;
        Engine::GameObject* opening =
            loader.Build(Engine::UI::UILayoutLoader::ReadLayout(layouts_ / "opening_screen.json"), lobbyGo);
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
    openingScreen->farmPresented = [] {
        const auto farm = FindPart<FarmScene>();
        const auto loaded = farm ? farm->Farm() : nullptr;
        return loaded && loaded->FarmGo() != nullptr;
    };
    openingScreen->Cover();
}

void Lobby::Start(GameInstall&) {
    if (LobbyScreen* screen = screen_.Get()) {
        playClicked_ = screen->PlayClicked().Subscribe([] {
            if (const auto farms = FindPart<GameFarmSwitch>()) {
                farms->PlayFromLobby();
            }
        });
        screen->GetGameObject()->SetActive(false);
    }
    // The scene components the root reaches, registered as they would register themselves when their scene loads,
    // each initialised on the argument (both were initialised as they were built: a second Init changes nothing).
    if (UIVistaraHUD* hud = hud_.Get()) {
        AM::Register(hud);
    }
    if (VistaraUIController* farmUi = farmUi_.Get()) {
        AM::Register(farmUi);
    }
}

void Lobby::Dispose() {
    playClicked_ = {};
    playModeChanged_ = {};
    farmLoaded_ = {};
}

class LobbyInstaller final : public GameInstaller {
public:
    void InstallPlayer(GameInstall& install) override {
        lobby_ = std::make_shared<Lobby>(install.Facts(), install.Logger("Game"));
        install.Register<GameLobby>(lobby_);
    }

    Task<> InstallServicesAsync(GameInstall& install, CancellationToken) override {
        messenger_ = install.Facts().Messenger;
        MessengerExtensions::Register<LevelCompletedMessage>(
            *messenger_, *lobby_, [](Lobby& lobby, LevelCompletedMessage& message) {
                lobby.OnLevelCompleted(message.LevelIndex());
            });
        return Task<>::CompletedTask();
    }

    void ListPopups(GameInstall&, LevelPopups::Services& popups) override {
        const std::weak_ptr<Lobby> weak = lobby_;
        popups.MorePopups = [weak, more = std::move(popups.MorePopups)](Engine::UI::UILayoutLoader& loader,
                                                                        std::vector<PopupTemplate>& listed) {
            if (more) {
                more(loader, listed);
            }
            // The farms tab takes the lobby's services when the map's template is built, after the lobby is made.
            FarmNavigationPopup::RegisterFarmsTab(loader, [weak] {
                const auto self = weak.lock();
                return self ? self->MakeServices() : LobbyServices();
            });
            listed.push_back({Popups::PopupID::farm_navigation, "farm_navigation"});
        };
    }

    void ExtendLevelScreens(GameInstall&, LevelScreenExtensions& screens) override {
        screens.AddScreenServices([](LevelScreenView::Services& services) {
            services.ShovelCounter = std::make_shared<LobbyShovelCounter>();
        });
    }

    void InstallScreens(GameInstall& install) override { lobby_->Build(install); }
    void ScreensInstalled(GameInstall& install) override { lobby_->Start(install); }

    void Dispose(GameInstall&) override {
        if (lobby_) {
            lobby_->Dispose();
            if (messenger_) {
                MessengerExtensions::UnregisterAll(*messenger_, *lobby_);
            }
        }
        lobby_.reset();
    }

private:
    std::shared_ptr<Lobby> lobby_;
    std::shared_ptr<IMessenger> messenger_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeLobbyInstaller() {
    return std::make_unique<LobbyInstaller>();
}

} // namespace Corvella::App
