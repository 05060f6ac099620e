// The seasonal rooms in the game: the rooms of the built-in "seasonal_rooms" record on the game's clock (read with
// the features' data, handed to the feature composition), the game manager's way into a room through the farm
// switch, the room's entry on a farm whose location names the room, the room screens above the popups, the seasonal
// popups listed with the game's popup manager, and the room's lines on the UI once the farm is made.

#include "app/compose/SeasonalRoomsInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILobby.h"
#include "app/compose/SeasonalRoomParts.h"

#include "app/FarmScene.h"
#include "app/PlayGame.h"
#include "app/SeasonalScreens.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"
#include "features/segments/app/SegmentCollection.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"

#include "account/StandInShareApi.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/seasonal/EnterSeasonalRoomController.h"
#include "farm/scene/seasonal/SeasonRoomController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "platform/engine/KindCast.h"
#include "platform/graphics/FrameCapture.h"
#include "rewards/features/LiveSeasonalRoomsFeature.h"
#include "tasks/lobby/UIVistaraHUD.h"

#include "framework/core/Exceptions.h"

#include "app/compose/IGameFarm.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The window's capture once the window exists (it is made after the game), else a blank picture of the screen.
class LateFrameCapture final : public Engine::IFrameCapture {
public:
    // The window source is kept as a function and not called here, so this object can be made
    // before any window exists.
    explicit LateFrameCapture(std::function<std::shared_ptr<Engine::IFrameCapture>()> window)
        : window_(std::move(window)) {}

    std::shared_ptr<Engine::Texture2D> CaptureFrame() override {
        // The source is asked again on every capture, so a window that appears later replaces the
        // blank picture from the next capture on. An empty function and a null window both lead to
        // the blank picture.
        const std::shared_ptr<Engine::IFrameCapture> window = window_ ? window_() : nullptr;
        return window ? window->CaptureFrame() : blank_.CaptureFrame();
    }

private:
    std::function<std::shared_ptr<Engine::IFrameCapture>()> window_;
    Engine::BlankFrameCapture blank_;
};

} // namespace

// The logger is taken from facts_ and not from the parameter, which has already been moved from.
// This needs facts_ to be declared before logger_ in the class, since members are initialised in
// declaration order.
GameSeasonalRooms::GameSeasonalRooms(GameContext facts, std::weak_ptr<PlayGame> game)
    : facts_(std::move(facts)), game_(std::move(game)),
      logger_(facts_.LoggerFactory ? facts_.LoggerFactory->CreateLogger("Game") : nullptr) {}

// Makes the live feature and keeps it in rooms_, where the other methods and the screens'
// callbacks look it up at call time. If the game is already gone, the feature is still made, but
// no placements are added.
std::shared_ptr<SeasonalRoomsFeature> GameSeasonalRooms::CreateFeature(std::shared_ptr<FeatureContext> context) {
    const auto game = game_.lock();
    rooms_ = std::make_shared<LiveSeasonalRoomsFeature>(std::move(context));
    if (const auto& placements = game ? game->Data()->Placements() : nullptr) {
        for (const char* placement :
             {SeasonRoomController::TaskCompletedPlacement, Modes::GameManager::EnteredSeasonalPlacement}) {
            placements->AddPlacement(placement);
        }
    }
    return rooms_;
}

std::shared_ptr<SeasonalRoomsFeature> GameSeasonalRooms::Feature() const {
    return rooms_;
}

// Empty until CreateFeature has run, so a caller can ask before the features are composed.
std::optional<std::string> GameSeasonalRooms::ActiveRoomFarm() const {
    return rooms_ ? rooms_->ActiveSeasonalRoomFarm() : std::nullopt;
}

// Only starts the static coroutine below with an owning pointer to this object. shared_from_this
// needs the object to be held by a shared_ptr already, which the installer's make_shared provides.
Task<bool> GameSeasonalRooms::EnterRoomAsync(std::string farmId) {
    return EnterRoomAsync(shared_from_this(), std::move(farmId));
}

// Both parameters are taken by value so that they live in the coroutine's frame: self keeps this
// object alive across the await, and farmId stays valid after the caller's string is gone. The
// result is true only when the switch returned a controller.
Task<bool> GameSeasonalRooms::EnterRoomAsync(std::shared_ptr<GameSeasonalRooms> self, std::string farmId) {
    // The game is held while its switch runs.
    const auto game = self->game_.lock();
    const auto switcher = game ? FoundFarmSwitch() : nullptr;
    if (!switcher) {
        co_return false;
    }
    IFarmController* room = nullptr;
    try {
        // The task stays in a local for the whole await. Only a cancellation becomes false here;
        // another exception from the switch passes on to whoever awaits this coroutine.
        auto enter = switcher->SwitchToSeasonRoomFarmAsync(farmId);
        room = co_await enter;
    } catch (const OperationCanceledException&) {
        self->logger_->LogWarning("The switch to the seasonal room {Farm} timed out", farmId);
        co_return false;
    }
    if (!room) {
        co_return false;
    }
    // The scene is told to show its farm again only after the switch has finished. With no scene
    // the step is skipped and the entry still counts as done.
    if (FarmScene* scene = FoundFarmScene()) {
        scene->ShowFarm(scene->Farm());
    }
    self->logger_->LogInformation("The seasonal room {Farm} is shown", farmId);
    co_return true;
}

// Finds the farm switch once and remembers it weakly, so this cache never keeps the switch alive.
// A failed lookup stores null, which leaves the cache expired, and the next call searches again.
std::shared_ptr<VistaraSwitchController> GameSeasonalRooms::FarmSwitch() const {
    if (auto held = farmSwitch_.lock()) {
        return held;
    }
    const auto game = game_.lock();
    auto found = game ? FoundFarmSwitch() : nullptr;
    farmSwitch_ = found;
    return found;
}

// Gives the room the player is in now, or null. Three things must agree: the manager's mode is
// SeasonRoom, the switch has a seasonal room that is a FarmController, and that room is also the
// switch's current farm.
SeasonRoomController* GameSeasonalRooms::CurrentRoom() const {
    const auto game = game_.lock();
    const auto& manager = game ? game->ManagerSide()->Manager() : nullptr;
    if (!manager || manager->CurrentGameMode() != GameMode::SeasonRoom) {
        return nullptr;
    }
    const auto switcher = FarmSwitch();
    if (!switcher) {
        return nullptr;
    }
    auto* room = Engine::KindCast<FarmController>(switcher->SeasonalRoom());
    // A loaded room is not enough: while the switch still has another farm as its current one, no
    // room is reported.
    if (!room || switcher->CurrentFarmController() != switcher->SeasonalRoom()) {
        return nullptr;
    }
    return room->GetGameObject()->GetComponent<SeasonRoomController>();
}

// Finds or builds the entry on the ordinary farm being shown. It can be called repeatedly: the
// entry made for a farm is reused while that farm object stays, and a new one is built when the
// farm changes. Null means that there is no way into a room at the moment.
EnterSeasonalRoomController* GameSeasonalRooms::CurrentRoomEntry() {
    const auto game = game_.lock();
    const auto& manager = game ? game->ManagerSide()->Manager() : nullptr;
    if (!manager || manager->CurrentGameMode() != GameMode::Vistara) {
        return nullptr;
    }
    const auto switcher = FarmSwitch();
    if (!switcher) {
        return nullptr;
    }
    auto* farm = Engine::KindCast<FarmController>(switcher->CurrentFarmController());
    // A seasonal farm is itself a room, so it gets no entry of its own.
    if (!farm || farm->isSeasonal) {
        return nullptr;
    }
    // As every way into a room, the entry waits for the rooms' level (the entry ties the room to the farm as its
    // active room, which changes the lobby's task button).
    const auto& player = game->Data()->Profile();
    // The minimum level itself is enough: with a minimum of 20, a last won level of 19 gives no
    // entry and 20 does. Until the feature exists there is no level to compare with, and only the
    // profile is required.
    if (!player || (rooms_ && player->LastLevelWon() < rooms_->MinLevel())) {
        return nullptr;
    }
    Engine::GameObject* farmObject = farm->GetGameObject();
    // The farm type alone would not do: a farm loaded again has the same type but another game
    // object, and the old entry would not be its child. Both must match for the entry to be
    // reused.
    if (roomEntry_ && roomEntryFarm_ == farm->FarmType() && roomEntry_->Parent() == farmObject) {
        return roomEntry_->GetComponent<EnterSeasonalRoomController>();
    }
    // The old entry is let go before the new farm is looked at, so a farm without a room does not
    // keep the entry of the one before it.
    roomEntry_.Reset(nullptr);
    roomEntryFarm_ = farm->FarmType();
    const FarmDataPtr data = switcher->GetFarmData(farm->FarmType());
    std::string room;
    // The loop does not stop at the first match, so the last location that names a room decides:
    // with the names "", "a" and "b", the room is "b". Missing farm data acts as an empty list.
    for (const auto& location : data ? data->LocationsDataList() : std::vector<LocationDataPtr>{}) {
        if (location && !location->SeasonalViewName().empty()) {
            room = location->SeasonalViewName();
        }
    }
    if (room.empty()) {
        return nullptr;
    }
    // The room is over from the batch after the farm's last one (or once the farm is completed).
    std::int32_t lastBatch = 0;
    // The sorted ids put the highest last, so batches 1, 2 and 5 give 5 here and 6 as the batch
    // after the room. With no task data or no batches, lastBatch stays 0 and that batch is 1.
    if (TasksInfoData* tasks = farm->TaskGroupsC()) {
        if (const auto batches = tasks->GetAllBatchIdsSorted(); batches && !batches->empty()) {
            lastBatch = batches->back();
        }
    }
    Engine::GameObject* go = Engine::GameObject::Create("SeasonalRoomEntry", farmObject);
    // The object is inactive while the component is added and its fields and services are set. It
    // is switched on only after SetServices, so the entry does not become active half filled.
    go->SetActive(false);
    auto* entry = go->AddComponent<EnterSeasonalRoomController>();
    entry->_roomIdToEnter = room;
    entry->_nextAfterSeasonalTaskBatchId = lastBatch + 1;
    auto services = std::make_shared<EnterSeasonalRoomServices>();
    // The callbacks hold the game weakly, since the entry lives in the scene and must not keep the
    // game alive. Once the game is gone, the profile reads as null and a move does nothing.
    const std::weak_ptr<PlayGame> weak = game_;
    services->PlayerProfile = [weak]() -> Player* {
        const auto self = weak.lock();
        return self ? self->Data()->Profile().get() : nullptr;
    };
    services->Rooms = rooms_;
    services->Placements = game->Data()->Placements().get();
    services->MoveToSeasonalRoom = [weak](const std::string& farmId, bool navigation,
                                          const std::vector<Analytics::AnalyticsParameter>* parameters) {
        if (const auto self = weak.lock(); self && self->ManagerSide()->Manager()) {
            // The parameters arrive as a pointer that may be null; the manager is then given an
            // empty list.
            self->ManagerSide()->Manager()->MoveToSeasonalRoom(
                farmId, navigation, parameters ? *parameters : std::vector<Analytics::AnalyticsParameter>{});
        }
    };
    entry->SetServices(std::move(services));
    go->SetActive(true);
    roomEntry_.Reset(go);
    return entry;
}

// Wraps the listing function in place: what was listed before runs first, then the seasonal popups
// are added to the same vector. Calling this twice on one function would therefore list the
// seasonal popups twice.
void GameSeasonalRooms::ListPopups(
    std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>& listed) {
    const std::weak_ptr<GameSeasonalRooms> weak = weak_from_this();
    listed = [weak, more = std::move(listed)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& all) {
        if (more) {
            more(loader, all);
        }
        // The popups read the seasonal screens' services when they are built (the screens come after the
        // popup manager).
        SeasonalScreens::RegisterPopups(loader, all, [weak]() -> std::shared_ptr<const SeasonalServices> {
            const auto self = weak.lock();
            return self && self->screens_ ? self->screens_->Services() : nullptr;
        });
    };
}

// Fills the services, makes the screens from them and joins them to the farm map. It has to run
// before BuildView, which uses the UI root and the screens kept here. Once screens_ is set, the
// popups listed earlier start to receive their services.
void GameSeasonalRooms::BuildScreens(Engine::GameObject& uiRoot) {
    const auto owner = game_.lock();
    if (!owner) {
        return;
    }
    uiRoot_.Reset(&uiRoot);
    auto services = std::make_shared<SeasonalServices>();
    if (const auto lobby = FindLobby()) {
        services->Lobby = lobby->Services();
    }
    // The game's rooms feature (made with the feature collection); the stand-in (no room) until it is made.
    const std::shared_ptr<SeasonalRoomsFeature> none = std::make_shared<StandInSeasonalRoomsFeature>();
    const std::weak_ptr<GameSeasonalRooms> weak = weak_from_this();
    services->Feature = [weak, none]() -> std::shared_ptr<SeasonalRoomsFeature> {
        const auto self = weak.lock();
        if (self && self->rooms_) {
            return self->rooms_;
        }
        return none;
    };
    const std::weak_ptr<PlayGame> game = game_;
    const auto farms = owner->Data()->FarmData();
    services->SeasonalFarms = [farms] { return farms ? farms->Seasonals() : std::vector<FarmDataPtr>{}; };
    // The manager is taken once, at this step, so it must already exist: one made later would not
    // be seen by the callbacks below. Without it the mode reads as None and the moves do nothing.
    const std::weak_ptr<Modes::GameManager> manager = owner->ManagerSide()->Manager();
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
    const std::shared_ptr<IClock> clock = facts_.Clock;
    services->UtcNow = [clock] { return clock ? clock->UnixSecondsNow() : 0; };
    // Seconds are dropped and hours do not turn into days: 7384 seconds are 123 minutes and give
    // "2h 3m", while 90000 seconds give "25h 0m".
    services->TimerText = [](std::chrono::seconds left) {
        const auto minutes = left.count() / 60;
        return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
    };
    services->IsNeedToOpenFarmNavigation = [manager] {
        const auto m = manager.lock();
        return m && m->IsNeedToOpenFarmNavigation();
    };
    // Tells which room the switch has loaded, whatever the game mode is and even if another farm
    // is current. CurrentRoom is the stricter test.
    services->SeasonalRoomFarm = [game]() -> std::optional<std::string> {
        const auto self = game.lock();
        auto* room =
            self && FoundFarmSwitch() ? dynamic_cast<FarmController*>(FoundFarmSwitch()->SeasonalRoom()) : nullptr;
        return room ? std::optional<std::string>(room->FarmType()) : std::nullopt;
    };
    services->IsSeasonalView = [weak] {
        const auto self = weak.lock();
        const SeasonRoomController* room = self ? self->CurrentRoom() : nullptr;
        return room != nullptr && room->IsSeasonalView();
    };
    services->ActivateSeasonalUI = [weak](bool active) {
        const auto self = weak.lock();
        if (SeasonRoomController* room = self ? self->CurrentRoom() : nullptr) {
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
    services->FrameCapture = std::make_shared<LateFrameCapture>(facts_.FrameCapture);
    services->Share = std::make_shared<StandInShareApi>(facts_.DataPath, logger_);
    services->UpdateProvider = facts_.UpdateProvider;
    screens_ = std::make_shared<SeasonalScreens>(&uiRoot, services);
    // The seasonal tab needs the farm navigation to be under the UI root already; otherwise the
    // screens are made without it.
    if (Engine::GameObject* map = uiRoot.FindChild("FarmNavigation")) {
        screens_->AttachToFarmMap(map, facts_.Resources / "layouts");
    }
}

// Builds the room's lines on the UI root that BuildScreens stored, and does nothing if that step
// did not run or the game is gone. The view gets callbacks instead of pointers, because the
// current room and entry change with each farm switch.
void GameSeasonalRooms::BuildView() {
    if (!uiRoot_ || !game_.lock()) {
        return;
    }
    const std::weak_ptr<GameSeasonalRooms> weak = weak_from_this();
    const std::weak_ptr<PlayGame> game = game_;
    SeasonalRoomViewSource source;
    source.Entry = [weak]() -> EnterSeasonalRoomController* {
        const auto self = weak.lock();
        return self ? self->CurrentRoomEntry() : nullptr;
    };
    source.Room = [weak]() -> SeasonRoomController* {
        const auto self = weak.lock();
        return self ? self->CurrentRoom() : nullptr;
    };
    source.BackToFarm = [weak, game] {
        const auto self = weak.lock();
        const auto owner = game.lock();
        if (!self || !owner || !owner->ManagerSide()->Manager()) {
            return;
        }
        // The room is read before the transition starts, because CurrentRoom answers only while
        // the mode is SeasonRoom. The last argument is true only when the room is in its seasonal
        // view at that moment.
        SeasonRoomController* room = self->CurrentRoom();
        owner->ManagerSide()->Manager()->GameModeTransition(GameMode::Vistara, true, {},
                                                            room && room->IsSeasonalView());
    };
    view_.Reset(SeasonalRoomView::Build(uiRoot_.Get(), std::move(source), screens_ ? screens_->Services() : nullptr));
}

namespace {

// Owns the GameSeasonalRooms object and passes each install step on to it. AddPlacements must come
// first, as it makes the object; the later steps do nothing without it, and the feature factory
// then returns null.
class SeasonalRoomsInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, PlacementCollection&, GamePlacementRegistrations&) override {
        // Registered from the player step on: the profile asks for the active room's farm.
        rooms_ = std::make_shared<GameSeasonalRooms>(install.Facts(), install.Game());
        install.Register<ISeasonalRooms>(rooms_);
    }

    void AddFeatures(GameInstall&, FeatureCompositionSetup& setup) override {
        // The setup gets a weak pointer, so a composition that is kept for long does not hold the
        // rooms alive.
        const std::weak_ptr<GameSeasonalRooms> weak = rooms_;
        setup.SeasonalRooms = [weak](std::shared_ptr<FeatureContext> context) -> std::shared_ptr<SeasonalRoomsFeature> {
            const auto rooms = weak.lock();
            return rooms ? rooms->CreateFeature(std::move(context)) : nullptr;
        };
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        if (rooms_) {
            rooms_->ListPopups(popups);
        }
    }

    void InstallOverPopups(GameInstall&, Engine::GameObject& uiRoot) override {
        if (rooms_) {
            rooms_->BuildScreens(uiRoot);
        }
    }

    void PresentOverFarm(GameInstall&) override {
        if (rooms_) {
            rooms_->BuildView();
        }
    }

private:
    std::shared_ptr<GameSeasonalRooms> rooms_;
};

} // namespace

// Null when no root is alive, so callers have to check the result, for example while the game is
// being torn down.
std::shared_ptr<ISeasonalRooms> FindSeasonalRooms() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<ISeasonalRooms>() : nullptr;
}

std::unique_ptr<GameInstaller> MakeSeasonalRoomsInstaller() {
    return std::make_unique<SeasonalRoomsInstaller>();
}

} // namespace Corvella::App
