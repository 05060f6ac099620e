/*
 * Builds the seasonal rooms' screens and the services they work through. CreateSeasonalScreens
 * fills one SeasonalServices object with callbacks into the game, and the SeasonalScreens
 * constructor adds the popup callback, keeps the object and builds the buttons on the UI root. The
 * popups take another path: RegisterPopups lists them for the game's popup manager and receives a
 * getter, because the services may not exist yet. If the root has a farm map, a seasonal tab and
 * the two buttons that switch between it and the farm list are attached to it. The callbacks look
 * up the game, its manager or the HUD at each call and do nothing, or give a default, when it is
 * gone.
 */
#include "app/SeasonalScreens.h"

#include "app/PlayGame.h"
#include "app/PopupTemplates.h"
#include "app/compose/ILobby.h"
#include "app/modes/GameManager.h"

#include "farm/scene/controller/FarmController.h"
#include "farm/scene/seasonal/SeasonRoomController.h"
#include "farm/scene/switching/VistaraSwitchController.h"

#include "tasks/seasonal/SeasonalLayouts.h"
#include "tasks/seasonal/SeasonalRoomButton.h"
#include "tasks/seasonal/SeasonalShareButtonController.h"

#include "account/StandInShareApi.h"
#include "platform/engine/Debug.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "rewards/BuiltInSeasonalRoomsFeature.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "ui/items/tooltips/TooltipLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/core/Exceptions.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// Pairs each seasonal popup's id with the key of its layout. RegisterPopups appends the whole
// table, so a new seasonal popup needs a row here to be listed.
const PopupTemplate SeasonalPopups[] = {
    {Popups::PopupID::seasonal_options_popup, SeasonalLayouts::OptionsPopupKey},
    {Popups::PopupID::seasonal_room_tasks_popup, SeasonalLayouts::TasksPopupKey},
    {Popups::PopupID::share_seasonal, SeasonalLayouts::SharePopupKey},
};

// The window's capture once the window exists (it is made after the game), else a blank picture of the screen.
class LateFrameCapture final : public Engine::IFrameCapture {
public:
    explicit LateFrameCapture(std::function<std::shared_ptr<Engine::IFrameCapture>()> window)
        : window_(std::move(window)) {}

    std::shared_ptr<Engine::Texture2D> CaptureFrame() override {
        // Asked again at every capture, so the same object changes from the blank picture to the
        // window's own as soon as the window exists.
        const std::shared_ptr<Engine::IFrameCapture> window = window_ ? window_() : nullptr;
        return window ? window->CaptureFrame() : blank_.CaptureFrame();
    }

private:
    std::function<std::shared_ptr<Engine::IFrameCapture>()> window_;
    Engine::BlankFrameCapture blank_;
};

// Shows the room's buttons only while the game is in a seasonal room.
class SeasonalRoomButtons final : public Engine::Behaviour {
public:
    std::shared_ptr<const SeasonalServices> services;
    Engine::ObjectPtr<Engine::GameObject> strip;

protected:
    void Update() override {
        if (Engine::GameObject* go = strip.Get()) {
            const bool inRoom = services && services->Mode() == GameMode::SeasonRoom;
            // Compared first so that SetActive is called only when the mode changes, not on each
            // update.
            if (go->ActiveSelf() != inRoom) {
                go->SetActive(inRoom);
            }
        }
    }
};

// Creates a child whose pivot and both anchors are the same point, so the position is an offset
// between matching points of child and parent. With anchor {1, 0.5} and position {-20, 0}, the
// child's right edge lies 20 units inside the parent's right edge, centred vertically.
Engine::GameObject* Rect(const char* name, Engine::GameObject* parent, Engine::Vector2 anchor, Engine::Vector2 position,
                         Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<Engine::UI::RectTransform>();
    rect->SetPivot(anchor);
    rect->SetPlacement(anchor, anchor, position, size);
    return go;
}

// Makes a coloured button of 300 by 110 with a text over its whole area. The caller gets a plain
// pointer to the component, which belongs to the new object.
Engine::UI::Button* LabelledButton(const char* name, const char* text, Engine::GameObject* parent,
                                   Engine::Vector2 anchor, Engine::Vector2 position, Engine::Color color) {
    Engine::GameObject* go = Rect(name, parent, anchor, position, {300, 110});
    go->AddComponent<Engine::UI::Image>()->SetColor(color);
    auto* button = go->AddComponent<Engine::UI::Button>();
    Engine::GameObject* label = Rect("Label", go, {0.5f, 0.5f}, {0, 0}, {300, 110});
    auto* text_ = label->AddComponent<Engine::UI::TextLabel>();
    text_->SetText(text);
    // The label covers the button, so it must let presses through to it.
    text_->SetRaycastTarget(false);
    return button;
}

// The farm map's seasonal tab in place of its farm list, built again so that it shows the rooms as they are.
bool ShowSeasonalTab(Engine::GameObject* farms, SeasonalTabController* tab) {
    if (tab == nullptr) {
        return false;
    }
    if (farms != nullptr) {
        farms->SetActive(false);
    }
    tab->Refresh();
    tab->OpenSeasonalTab();
    return true;
}

} // namespace

// Completes the services it is given, so they must not be null, and keeps sharing them with the
// caller. services_ has to be set before BuildRoomButtons, which passes it to the share button,
// the lobby button and the strip's visibility component.
SeasonalScreens::SeasonalScreens(Engine::GameObject* root, std::shared_ptr<SeasonalServices> services) {
    // The seasonal popups are listed on the game's popup manager (RegisterPopups), the one popup actions show
    // through, so that the room's tasks popup queued as an action finds its template.
    services->ShowPopupWithData = [](Popups::PopupID id, Popups::PopupDataPtr data,
                                     Popups::PopupEventDataPtr eventData) {
        // Looked up at each call, so the screens can be built without a popup manager; until there
        // is one, showing a popup returns false.
        Popups::PopupManager* target = Popups::PopupEnvironment::Manager();
        return target != nullptr &&
               target->Show(id, std::move(data), nullptr, nullptr, nullptr, nullptr, true, std::move(eventData));
    };
    services_ = services;
    BuildRoomButtons(root);
}

// Registers the layouts with the loader and adds the table's rows behind those already listed,
// leaving the earlier ones in place. The getter is passed on uncalled, so this can run before the
// services exist.
void SeasonalScreens::RegisterPopups(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed,
                                     std::function<std::shared_ptr<const SeasonalServices>()> services) {
    SeasonalLayouts::Register(loader, std::move(services));
    listed.insert(listed.end(), std::begin(SeasonalPopups), std::end(SeasonalPopups));
}

Popups::PopupManager* SeasonalScreens::Manager() const {
    return Popups::PopupEnvironment::Manager();
}

// Builds two groups under one stretched holder: the strip with Options and Share for use inside a
// room, and the lobby's button with its timer. Their visibility is handled separately: the strip
// follows the game mode through SeasonalRoomButtons, while the lobby button has its own
// SeasonalRoomButton component.
void SeasonalScreens::BuildRoomButtons(Engine::GameObject* root) {
    Engine::GameObject* holder = Engine::GameObject::Create("SeasonalRoomButtons", root);
    holder->AddComponent<Engine::UI::RectTransform>()->Stretch();
    // The strip is 260 high and its buttons are 110 each, one held to the top and one to the
    // bottom, which leaves a gap of 40 between them.
    Engine::GameObject* strip = Rect("Strip", holder, {1.0f, 0.5f}, {-20, 0}, {320, 260});
    auto* options = LabelledButton("OptionsButton", "Options", strip, {0.5f, 1.0f}, {0, 0}, {0.55f, 0.8f, 0.55f, 1});
    options->OnClick().AddListener([] {
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            manager->Show(Popups::PopupID::seasonal_options_popup);
        }
    });
    auto* share = LabelledButton("ShareButton", "Share", strip, {0.5f, 0.0f}, {0, 0}, {0.95f, 0.75f, 0.4f, 1});
    auto* shareController = share->GetGameObject()->AddComponent<SeasonalShareButtonController>();
    shareController->_seasonRoomShareButton.Reset(share);
    shareController->SetServices(services_);
    // The controller wired its button when it woke; the button was set after, so wire it here.
    const Engine::ObjectPtr<SeasonalShareButtonController> controller(shareController);
    share->OnClick().AddListener([controller] {
        if (SeasonalShareButtonController* c = controller.Get()) {
            c->OnClickShareButton();
        }
    });

    // The lobby's button of the active room, shown on the farm while a room runs for the player.
    Engine::GameObject* lobbyButton = Rect("SeasonalRoomButton", holder, {0.0f, 0.5f}, {20, 200}, {320, 180});
    // Inactive while its parts are wired, and active again only after SetServices, so the
    // component does not start without its button, content, timer text and services.
    lobbyButton->SetActive(false);
    auto* content =
        LabelledButton("Content", "Seasonal room", lobbyButton, {0.5f, 1.0f}, {0, 0}, {0.95f, 0.6f, 0.75f, 1});
    Engine::GameObject* timer = Rect("Timer", lobbyButton, {0.5f, 0.0f}, {0, 0}, {320, 60});
    timer->AddComponent<Engine::UI::TextLabel>()->SetRaycastTarget(false);
    auto* roomButton = lobbyButton->AddComponent<SeasonalRoomButton>();
    roomButton->_seasonRoomButton.Reset(content);
    roomButton->_content.Reset(content->GetGameObject());
    roomButton->timerText.Reset(timer->GetComponent<Engine::UI::TextLabel>());
    roomButton->SetServices(services_);
    lobbyButton->SetActive(true);

    auto* visibility = holder->AddComponent<SeasonalRoomButtons>();
    visibility->services = services_;
    visibility->strip.Reset(strip);
    // Hidden from the start; the first update that finds the game in a room shows it.
    strip->SetActive(false);
}

// False means there is no popup manager or it did not show the popup.
bool SeasonalScreens::ShowOptions() {
    Popups::PopupManager* manager = Manager();
    return manager != nullptr && manager->Show(Popups::PopupID::seasonal_options_popup);
}

// Adds the seasonal tab and its two buttons to the farm map, and returns whether the tab's
// controller was found. The buttons are created only after the layout has been read and built, so
// if that step throws, the map gets no buttons leading to a missing tab. A framework Exception is
// logged and turned into false; other exception types pass through.
bool SeasonalScreens::AttachToFarmMap(Engine::GameObject* map, const std::filesystem::path& layouts) {
    if (map == nullptr) {
        return false;
    }
    try {
        auto loader = Popups::PopupLayouts::CreateLoader();
        TooltipLayouts::Register(*loader, nullptr);
        // The tab's layouts get a weak pointer, so they do not keep the services alive after the
        // screens are gone; the getter then returns null.
        const std::weak_ptr<const SeasonalServices> weak = services_;
        SeasonalLayouts::Register(*loader, [weak] { return weak.lock(); });
        Engine::GameObject* tabGo = loader->Build(
            Engine::UI::UILayoutLoader::ReadLayout(layouts / (std::string(SeasonalLayouts::TabKey) + ".json")), map);
        tabGo->SetActive(false);
        tab_.Reset(tabGo->GetComponent<SeasonalTabController>());
        // The map's own farm list, which the two buttons hide and show. If there is no such child,
        // they only open and hide the tab.
        farmsContent_.Reset(map->FindChild("Viewport"));
        const Engine::ObjectPtr<Engine::GameObject> farms = farmsContent_;
        const Engine::ObjectPtr<SeasonalTabController> tab = tab_;
        auto* seasonal = LabelledButton("SeasonalTabButton", "Seasonal rooms", map, {1.0f, 1.0f}, {-20, -140},
                                        {0.95f, 0.6f, 0.75f, 1});
        seasonal->OnClick().AddListener([farms, tab] { ShowSeasonalTab(farms.Get(), tab.Get()); });
        auto* farmsButton =
            LabelledButton("FarmsTabButton", "Farms", map, {0.0f, 1.0f}, {20, -140}, {0.8f, 0.72f, 0.55f, 1});
        // Undoes ShowSeasonalTab: the tab is hidden first, then the farm list comes back.
        farmsButton->OnClick().AddListener([farms, tab] {
            if (SeasonalTabController* t = tab.Get()) {
                t->Hide();
            }
            if (Engine::GameObject* f = farms.Get()) {
                f->SetActive(true);
            }
        });
        return static_cast<bool>(tab_);
    } catch (const Exception& error) {
        Engine::Debug::LogError(std::string("The seasonal tab could not be built: ") + error.what());
        return false;
    }
}

// Does the same as the tab button on the map, and returns false until AttachToFarmMap has built
// the tab.
bool SeasonalScreens::OpenSeasonalTab() {
    return ShowSeasonalTab(farmsContent_.Get(), tab_.Get());
}

// Fills the services and creates the screens. The root must not be null. The lobby, farmData_ and
// gameManager_ are taken as they are now, so they have to exist before this call: a game manager
// created later would leave the mode at None and the transitions without effect. The rooms
// feature, switch controller and HUD are looked up at each call and may come later.
void PlayGame::CreateSeasonalScreens(Engine::GameObject* root, const std::filesystem::path& layouts) {
    auto services = std::make_shared<SeasonalServices>();
    if (const auto lobby = FindLobby()) {
        services->Lobby = lobby->Services();
    }
    // The game's rooms feature (read with the data sets at start-up); the stand-in (no room) until it is read.
    const std::shared_ptr<SeasonalRoomsFeature> none = std::make_shared<StandInSeasonalRoomsFeature>();
    const std::weak_ptr<PlayGame> game = weak_from_this();
    services->Feature = [game, none]() -> std::shared_ptr<SeasonalRoomsFeature> {
        const auto self = game.lock();
        if (self && self->seasonalRooms_) {
            return self->seasonalRooms_;
        }
        return none;
    };
    const auto farms = farmData_;
    services->SeasonalFarms = [farms] { return farms ? farms->Seasonals() : std::vector<FarmDataPtr>{}; };
    const std::weak_ptr<Modes::GameManager> manager = gameManager_;
    services->CurrentGameMode = [manager] {
        const auto m = manager.lock();
        return m ? m->CurrentGameMode() : GameMode::None;
    };
    services->GameModeTransition = [manager](GameMode mode, bool runInApps) {
        if (const auto m = manager.lock()) {
            m->GameModeTransition(mode, true, {}, runInApps);
        }
    };
    // Into the named room through the game manager's room leg.
    services->MoveToSeasonalRoom = [manager](const std::string& farmId, bool openNavigationOnReturn,
                                             const SeasonalServices::EventParams& eventParams) {
        if (const auto m = manager.lock()) {
            m->MoveToSeasonalRoom(farmId, openNavigationOnReturn, eventParams);
        }
    };
    const std::shared_ptr<IClock> clock = context_.Clock;
    services->UtcNow = [clock] { return clock ? clock->UnixSecondsNow() : 0; };
    // Whole hours and minutes, with seconds dropped, no days and no leading zeros: 93784 seconds
    // are 1563 minutes, shown as "26h 3m".
    services->TimerText = [](std::chrono::seconds left) {
        const auto minutes = left.count() / 60;
        return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
    };
    services->IsNeedToOpenFarmNavigation = [manager] {
        const auto m = manager.lock();
        return m && m->IsNeedToOpenFarmNavigation();
    };
    // Names the room farm the switch controller holds, whatever the game mode is, whereas
    // IsSeasonalView below needs the room to be the one on show.
    services->SeasonalRoomFarm = [game]() -> std::optional<std::string> {
        const auto self = game.lock();
        auto* room = self && self->switchController_
                         ? dynamic_cast<FarmController*>(self->switchController_->SeasonalRoom())
                         : nullptr;
        return room ? std::optional<std::string>(room->FarmType()) : std::nullopt;
    };
    services->IsSeasonalView = [game] {
        const auto self = game.lock();
        const SeasonRoomController* room = self ? self->CurrentSeasonRoom() : nullptr;
        return room != nullptr && room->IsSeasonalView();
    };
    services->ActivateSeasonalUI = [game](bool active) {
        const auto self = game.lock();
        if (SeasonRoomController* room = self ? self->CurrentSeasonRoom() : nullptr) {
            room->ActivateSeasonalUI(active);
        }
    };
    // The lobby HUD the room shows over its farm.
    const auto lobbyHud = [game]() -> UIVistaraHUD* {
        const auto self = game.lock();
        return self ? FoundLobbyHud() : nullptr;
    };
    services->HideHUD = [lobbyHud] {
        if (UIVistaraHUD* hud = lobbyHud()) {
            hud->HideHUD();
        }
    };
    services->ShowHUD = [lobbyHud] {
        if (UIVistaraHUD* hud = lobbyHud()) {
            hud->ShowHUD();
        }
    };
    services->SetPlayButtonVisible = [lobbyHud](bool visible) {
        if (UIVistaraHUD* hud = lobbyHud()) {
            hud->SetPlayButtonVisibility(visible);
        }
    };
    services->SetTaskTabLobbyIconsState = [lobbyHud](bool on) {
        if (UIVistaraHUD* hud = lobbyHud()) {
            hud->SetTaskTabLobbyIconsState(on);
        }
    };
    // Wrapped because the window's capture may not be available at this point; the wrapper takes
    // the getter and not its result.
    services->FrameCapture = std::make_shared<LateFrameCapture>(context_.FrameCapture);
    services->Share = std::make_shared<StandInShareApi>(context_.DataPath, logger_);
    services->UpdateProvider = context_.UpdateProvider;
    // Comes after the fields above are filled, because the constructor hands the services to
    // components that may use them from then on.
    seasonalScreens_ = std::make_shared<SeasonalScreens>(root, services);
    // The farm map is optional: without it the room buttons and popups still work, and only the
    // seasonal tab is missing.
    if (Engine::GameObject* map = root->FindChild("FarmNavigation")) {
        seasonalScreens_->AttachToFarmMap(map, layouts);
    }
}

} // namespace Corvella::App
