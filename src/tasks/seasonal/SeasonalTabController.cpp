/*
 * Builds the seasonal rooms' tile list, picks the panel it opens at and reports it to analytics. A
 * build runs in a fixed order: fetch the feature, decide between locker and tiles, replace the
 * tiles, then choose the starting panel from the new tiles. Bound tiles sit in one list, which the
 * counting, searching and tooltip code walks, while a second list holds every created object for
 * destruction. Opening builds first and activates second, because activation triggers the event
 * that counts the tiles.
 */
#include "tasks/seasonal/SeasonalTabController.h"

#include "player/profile/Player.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

// Tiles, feature, starting panel and the initialized flag are not copied, so a clone builds its
// own tiles the first time it is opened.
SeasonalTabController::SeasonalTabController(const SeasonalTabController& other)
    : Behaviour(other), _seasonalItem(other._seasonalItem), _seasonalContentParent(other._seasonalContentParent),
      _seasonalTabWindowGo(other._seasonalTabWindowGo), _seasonalLockerWindowGo(other._seasonalLockerWindowGo),
      _lockerLevelText(other._lockerLevelText), services_(other.services_),
      completeIndicator_(other.completeIndicator_) {}

void SeasonalTabController::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _seasonalItem.Reset(map.Remap(_seasonalItem.Get()));
    _seasonalContentParent.Reset(map.Remap(_seasonalContentParent.Get()));
    _seasonalTabWindowGo.Reset(map.Remap(_seasonalTabWindowGo.Get()));
    _seasonalLockerWindowGo.Reset(map.Remap(_seasonalLockerWindowGo.Get()));
    _lockerLevelText.Reset(map.Remap(_lockerLevelText.Get()));
}

void SeasonalTabController::OnEnable() {
    // Sends nothing while no room tile is built, as when the object is enabled before the first
    // build or while the tab is locked.
    SendEvent("seasonals_button_clicked");
    const auto feature = services_ ? services_->FeatureOrNull() : nullptr;
    if (feature && feature->IsInitializedAndEnabled() && services_->LastLevelWon() > feature->MinLevel() &&
        completeIndicator_) {
        completeIndicator_();
    }
}

void SeasonalTabController::Initialize() {
    _feature = services_ ? services_->FeatureOrNull() : nullptr;
    InstantiateSeasonalItems();
    // Must follow the tile build, since the starting panel is an index into the list just filled.
    NavigateSeasonalScrollToProperItem();
    if (_feature) {
        Widgets::UISafeTool::SetText(_lockerLevelText.Get(), std::to_string(_feature->MinLevel()));
    }
    initialized_ = true;
}

void SeasonalTabController::OpenSeasonalTab() {
    if (!initialized_) {
        Initialize();
    }
    Show();
}

void SeasonalTabController::Show() {
    if (Engine::GameObject* go = GetGameObject(); go != nullptr && !go->ActiveSelf()) {
        go->SetActive(true);
    }
}

void SeasonalTabController::Hide() {
    // Gift tooltips are closed before the object is switched off, so none is still open when the
    // tab is shown again.
    SetTooltipItemsHiden();
    if (Engine::GameObject* go = GetGameObject()) {
        go->SetActive(false);
    }
}

void SeasonalTabController::Refresh() {
    Initialize();
}

bool SeasonalTabController::IsSeasonalRoomAlreadyPlayed(const FarmData_SO& farmData) const {
    const Player* player = services_ ? services_->PlayerOrNull() : nullptr;
    return player != nullptr && player->DidCompleteOrHasTasksForFarm(farmData.FarmStringType());
}

bool SeasonalTabController::IsCompleted(const std::string& farm) const {
    return services_ && services_->IsFarmCompleted(farm);
}

void SeasonalTabController::DestroyTiles() {
    // A kept popup builds the tab again: the tiles of the last build go first, so no room is listed twice.
    for (auto& tile : builtTiles_) {
        // A tile already destroyed elsewhere, for example along with its parent, yields null here
        // and is skipped.
        if (Engine::GameObject* go = tile.Get()) {
            go->SetActive(false);
            Engine::Object::DestroyImmediate(go);
        }
    }
    builtTiles_.clear();
    _seasonalItems.clear();
    lastTile_.Reset();
}

SeasonalNavigationItemController* SeasonalTabController::AddTile() {
    Engine::GameObject* parent = _seasonalContentParent->GetGameObject();
    SeasonalNavigationItemController* tile = Engine::GameObject::Instantiate(*_seasonalItem, parent);
    Engine::GameObject* go = tile->GetGameObject();
    go->SetActive(true);
    // Records every tile, including the unbound last one that never enters `_seasonalItems`, so
    // that DestroyTiles reaches them all.
    builtTiles_.emplace_back(go);
    return tile;
}

void SeasonalTabController::InstantiateSeasonalItems() {
    if (!_feature) {
        return;
    }
    // `services_` needs no check, because `_feature` was just obtained through it. With a minimum
    // level of 10, level 9 locks the tab and level 10 opens it. A feature that is not initialized
    // or not enabled does not lock it.
    const bool locked = _feature->IsInitializedAndEnabled() && services_->LastLevelWon() < _feature->MinLevel();
    Widgets::UISafeTool::SetSceneItemActive(_seasonalTabWindowGo.Get(), !locked);
    Widgets::UISafeTool::SetSceneItemActive(_seasonalLockerWindowGo.Get(), locked);
    // Runs before the locked return, so a rebuild that finds the tab locked also clears the
    // earlier tiles.
    DestroyTiles();
    if (locked || !_seasonalItem || !_seasonalContentParent) {
        return;
    }
    const std::vector<SeasonalRoomPtr> rooms = _feature->SeasonalRooms();
    // The farms form the outer loop, so tiles follow the farm order and not the feature's room
    // order. Two rooms with the same farm id each get a tile, side by side.
    for (const FarmDataPtr& farm : services_->SeasonalFarmList()) {
        if (!farm) {
            continue;
        }
        for (const SeasonalRoomPtr& room : rooms) {
            if (!room || room->FarmId() != farm->FarmStringType()) {
                continue;
            }
            // A room that is no longer active stays listed only if the player completed its farm
            // or has tasks there.
            if (!IsSeasonalRoomAlreadyPlayed(*farm) && !room->IsActive()) {
                continue;
            }
            SeasonalNavigationItemController* tile = AddTile();
            tile->GetGameObject()->SetName(farm->FarmStringType());
            tile->SetServices(services_);
            tile->Initialize(farm, room);
            _seasonalItems.emplace_back(tile);
        }
    }
    // One more tile as the template made it, bound to no room: the list's last panel.
    SeasonalNavigationItemController* last = AddTile();
    last->GetGameObject()->SetName("SeasonalLast");
    // Kept apart from the bound tiles, so it counts neither in the event totals nor in the
    // starting panel search.
    lastTile_.Reset(last);
    // Goes out only if the tab is already visible, as on a refresh. When built while hidden, the
    // enable event reports the tiles instead.
    SendEvent("lobby_icon_clicked");
}

std::int32_t SeasonalTabController::LastIndexOf(const std::string& farm) const {
    // An unknown farm gives 0, the same as the first tile. For tiles of farms A, B, B, asking for
    // B gives 2, because later matches overwrite earlier ones.
    std::int32_t found = 0;
    for (std::size_t i = 0; i < _seasonalItems.size(); ++i) {
        const SeasonalNavigationItemController* tile = _seasonalItems[i].Get();
        if (tile != nullptr && tile->SeasonalRoomItem() && tile->SeasonalRoomItem()->FarmId() == farm) {
            found = static_cast<std::int32_t>(i);
        }
    }
    return found;
}

void SeasonalTabController::NavigateSeasonalScrollToProperItem() {
    startingPanel_ = 0;
    if (!_feature) {
        return;
    }
    if (_feature->IsInitializedAndEnabled()) {
        // A completed active room does not return here; the search below then picks among the
        // other rooms.
        if (const SeasonalRoomPtr active = _feature->ActiveSeasonalRoom(); active && !IsCompleted(active->FarmId())) {
            startingPanel_ = LastIndexOf(active->FarmId());
            return;
        }
    }
    const SeasonalNavigationItemController* best = nullptr;
    // Starting below zero lets a room with no completed tasks win when nothing better exists.
    std::int32_t bestCount = -1;
    for (const auto& item : _seasonalItems) {
        const SeasonalNavigationItemController* tile = item.Get();
        if (tile == nullptr || !tile->SeasonalRoomItem() || !tile->SeasonalRoomItem()->IsAvailable() ||
            IsCompleted(tile->SeasonalRoomItem()->FarmId())) {
            continue;
        }
        const std::int32_t count = tile->GetCurrentFarmCompletedTasksCount();
        // The strict comparison keeps the earlier tile on a tie: counts of 3, 5, 5 choose the
        // second tile.
        if (count > bestCount) {
            best = tile;
            bestCount = count;
        }
    }
    if (best != nullptr) {
        startingPanel_ = LastIndexOf(best->SeasonalRoomItem()->FarmId());
    }
}

void SeasonalTabController::SendEvent(const std::string& trigger) {
    const Engine::GameObject* go = GetGameObject();
    if (_seasonalItems.empty() || go == nullptr || !go->ActiveInHierarchy() || !services_) {
        return;
    }
    std::int64_t completed = 0;
    for (const auto& item : _seasonalItems) {
        if (const SeasonalNavigationItemController* tile = item.Get();
            tile != nullptr && tile->IsCurrentSeasonalCompleted()) {
            ++completed;
        }
    }
    const auto total = static_cast<std::int64_t>(_seasonalItems.size());
    // Available means not completed, whether or not the room still runs: 4 tiles with 1 completed
    // report 3 available.
    services_->LogEvent("map_shown", {{"trigger", trigger},
                                      {"type", std::string("seasonals")},
                                      {"available", total - completed},
                                      {"completed", completed}});
}

void SeasonalTabController::SetTooltipItemsHiden() {
    for (const auto& item : _seasonalItems) {
        if (SeasonalNavigationItemController* tile = item.Get(); tile != nullptr && tile->View() != nullptr) {
            tile->View()->SetGiftToggle(false);
        }
    }
}

} // namespace Corvella::Tillora
