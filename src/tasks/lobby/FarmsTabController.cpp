/*
 * Builds the scrolling list of farm tiles and places it at a given index. Initialize starts an
 * async build that loads the pictures, keeps them on the tab, makes the tiles and then scrolls;
 * each step relies on the one before. InstantiateFarmsItems throws away the tiles of the last
 * build, so it can run again. The farm tiles in farmItems_ are also what the tooltip reset and the
 * analytics counts work on, while builtTiles_ holds every tile made, for clearing.
 */
#include "tasks/lobby/FarmsTabController.h"

#include "analytics/IAnalyticsProvider.h"
#include "player/profile/Player.h"

#include "framework/core/TaskUtilities.h"
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <exception>

namespace Corvella::Tillora {

namespace {

// A free coroutine whose arguments are taken by value, so they live in its frame while the load is
// awaited. The tab is reached through its handle, because it may be destroyed in the meantime.
Task<> BuildTab(Engine::ObjectPtr<FarmsTabController> self, FarmsTabController::IconsLoader loader, std::int32_t index,
                CancellationToken token,
                std::function<void(std::shared_ptr<const FarmTransitionIconsDataSet_SO>)> keep) {
    std::shared_ptr<const FarmTransitionIconsDataSet_SO> icons;
    if (loader) {
        try {
            icons = co_await loader(token);
        } catch (...) {
            // A cancelled or failed load leaves the tiles without pictures.
            icons = nullptr;
        }
    }
    // Looked up after the await, not before; a pointer taken earlier could be dangling by now.
    FarmsTabController* tab = self.Get();
    if (!tab) {
        co_return;
    }
    // Must come before the tiles are made, as they look their pictures up in the map that this
    // call fills.
    keep(std::move(icons));
    tab->InstantiateFarmsItems();
    tab->ScrollToItem(index);
}

} // namespace

// Logs nothing on an enabling that comes before the tiles exist, since SendEvent needs at least
// one farm tile.
void FarmsTabController::OnEnable() {
    SendEvent("main_button_clicked");
}

void FarmsTabController::OnDestroy() {
    farmsTransitionIconsData_.reset();
    farmsTransitionIconsMap_ = {};
}

void FarmsTabController::Initialize(std::int32_t index) {
    // The handler copies the logger and doesn't touch the tab, so it still works if the tab is
    // gone when the error arrives. Failed icon loads don't get here, as BuildTab catches them;
    // errors from making the tiles or scrolling do.
    Forget(InitializeAsync(index), [logger = services_.Logger](std::exception_ptr error) {
        if (!logger) {
            return;
        }
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            logger->LogError("The farm map could not be built: {0}", std::string(e.what()));
        } catch (...) {
            logger->LogError("The farm map could not be built");
        }
    });
}

Task<> FarmsTabController::InitializeAsync(std::int32_t index) {
    Engine::ObjectPtr<FarmsTabController> self(this);
    return BuildTab(self, iconsLoader_, index, DestroyCancellationToken(),
                    [self](std::shared_ptr<const FarmTransitionIconsDataSet_SO> icons) {
                        FarmsTabController* tab = self.Get();
                        if (!tab) {
                            return;
                        }
                        tab->farmsTransitionIconsData_ = std::move(icons);
                        // The map is replaced even when no data came, so pictures of an earlier
                        // build don't stay behind.
                        tab->farmsTransitionIconsMap_ = tab->farmsTransitionIconsData_
                                                            ? tab->farmsTransitionIconsData_->GetFarmTransitionIcons()
                                                            : OrderedMap<std::string, FarmTransitionImage>{};
                    });
}

std::vector<FarmDataPtr> FarmsTabController::FarmList() const {
    return services_.Farms.Farms ? services_.Farms.Farms() : std::vector<FarmDataPtr>{};
}

void FarmsTabController::ClearTiles() {
    // The popup may be kept between showings: the tiles of the last build go before new ones are made.
    for (auto& tile : builtTiles_) {
        if (Engine::GameObject* go = tile.Get()) {
            go->SetActive(false);
            // Destroyed at once because ScrollToItem counts the children of the list in the same
            // build, and old tiles would shift the position.
            Engine::Object::DestroyImmediate(go);
        }
    }
    builtTiles_.clear();
    farmItems_.clear();
    comingSoon_.Reset();
    puzzleTile_.Reset();
}

// The caller must have checked farmContentParent. The name is set on the tile's object, and the
// object is recorded for ClearTiles.
template <typename T> T* FarmsTabController::AddTile(const T& templateItem, const std::string& name) {
    Engine::GameObject* parent = farmContentParent->GetGameObject();
    T* tile = Engine::GameObject::Instantiate(templateItem, parent);
    Engine::GameObject* go = tile->GetGameObject();
    go->SetName(name);
    go->SetActive(true);
    if (invertOrder) {
        // Each new tile goes in front of the earlier ones, so farms A, B, C end up as children C,
        // B, A, with the coming-soon tile before them.
        go->GetTransform()->SetAsFirstSibling();
    }
    builtTiles_.emplace_back(go);
    return tile;
}

void FarmsTabController::InstantiateFarmsItems() {
    if (!farmItem || !farmContentParent) {
        return;
    }
    ClearTiles();
    const std::vector<FarmDataPtr> farms = FarmList();
    const std::string limitFarm = services_.Farms.ContentLimitFarm ? services_.Farms.ContentLimitFarm() : "";
    // Index of the last farm to show. With the limit farm at index 2 of 5, tiles are made for 0 to
    // 2; if it is not in the list, this stays 0 and the loop below stops after the first entry.
    std::int32_t last = 0;
    for (std::size_t i = 0; i < farms.size(); ++i) {
        if (farms[i] && farms[i]->FarmStringType() == limitFarm) {
            last = static_cast<std::int32_t>(i);
            break;
        }
    }
    std::optional<std::int32_t> puzzleAt;
    // The template is tested first, so the activation hook is not called when no puzzle tile could
    // be made.
    if (puzzleAdventureItem && tryActivatePuzzle_ && tryActivatePuzzle_()) {
        // Capped at the last shown farm, or the loop would end before it reached the puzzle's
        // place.
        puzzleAt = std::min(last, GetLastOpenedFarmIndex());
    }
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(farms.size()) && i <= last; ++i) {
        const FarmDataPtr& farm = farms[static_cast<std::size_t>(i)];
        if (puzzleAt && *puzzleAt == i) {
            FarmNavigationPuzzleItemUI* tile = AddTile(*puzzleAdventureItem, "PuzzleAdventure");
            tile->SetServices(services_);
            puzzleTile_.Reset(tile);
            if (setUpPuzzleTile_) {
                setUpPuzzleTile_(*tile);
            }
            // The puzzle tile stands in for the farm at this index, which gets no tile of its own
            // and is not counted in farmItems_.
            continue;
        }
        // A null entry makes no tile, so from there on the tiles' positions in the list fall
        // behind the farm indexes.
        if (!farm) {
            continue;
        }
        NavigationFarmItemUI* tile = AddTile(*farmItem, farm->FarmStringType());
        tile->SetServices(services_);
        std::optional<FarmTransitionImage> picture;
        if (auto found = farmsTransitionIconsMap_.find(farm->FarmStringType());
            found != farmsTransitionIconsMap_.end()) {
            picture = found->second;
        }
        tile->Initialize(farm, picture);
        farmItems_.emplace_back(tile);
    }
    // Added after the loop to close the list. It is left out of farmItems_, so neither the
    // analytics counts nor the tooltip reset include it.
    NavigationFarmItemUI* comingSoon = AddTile(*farmItem, "ComingSoon");
    comingSoon->SetServices(services_);
    comingSoon->SetFarmText(services_.Localize ? services_.Localize(ComingSoonKey, ComingSoonDefault)
                                               : std::string(ComingSoonDefault));
    comingSoon->IsFake();
    comingSoon_.Reset(comingSoon);
    // Sent last, because the counts are taken from the finished farmItems_.
    SendEvent("lobby_icon_clicked");
}

// Finds the first farm that is not both completed and followed by a released one. If farms 0 and 1
// are completed and farm 2 is not, the result is 2; if the farm after 1 is not released, it is 1.
// Null entries are skipped, and 0 is returned when the list is empty or no farm stops the search.
// Without a player no farm counts as completed.
std::int32_t FarmsTabController::GetLastOpenedFarmIndex() const {
    const std::vector<FarmDataPtr> farms = FarmList();
    Player* player = services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
    for (std::size_t i = 0; i < farms.size(); ++i) {
        if (!farms[i]) {
            continue;
        }
        const std::string& id = farms[i]->FarmStringType();
        const bool completed = player && player->DidFarmMarkedCompleted(id);
        const bool nextReleased =
            services_.Farms.IsNextFarmAvailableInConfig && services_.Farms.IsNextFarmAvailableInConfig(id);
        if (!(completed && nextReleased)) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

void FarmsTabController::ScrollToItem(std::int32_t index) {
    if (!farmContentParent) {
        return;
    }
    // The tiles were just made, so the layout is brought up to date before a height is read from
    // it.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*farmContentParent);
    Engine::Transform* content = farmContentParent->GetGameObject()->GetTransform();
    const auto count = static_cast<std::int32_t>(content->ChildCount());
    if (count == 0) {
        return;
    }
    auto* first = dynamic_cast<Engine::UI::RectTransform*>(content->GetChild(0));
    if (!first) {
        return;
    }
    const float h = first->GetRect().height;
    const float n = static_cast<float>(count);
    // Aims at the middle of a tile, taking the first child's height for all of them. With a height
    // of 200 and 5 children, index 1 gives 200 - 100 = 100. The count includes the coming-soon and
    // puzzle tiles.
    float y = h * static_cast<float>(std::clamp(index, 0, count)) - h / 2;
    if (invertOrder) {
        // Mirrors the position for the reversed list: in the same example index 1 gives 1000 - 100
        // - 400 = 500, and index 3 gives 100.
        y = h * n - y - 2 * h;
    }
    farmContentParent->SetAnchoredPosition({0, y});
}

void FarmsTabController::SetTooltipItemsHiden() {
    for (const auto& tile : farmItems_) {
        // The handles may outlive their tiles, so each is tested before use.
        if (tile) {
            tile->SetGiftToggle(false);
        }
    }
}

void FarmsTabController::SendEvent(const std::string& trigger) {
    std::int64_t tiles = 0;
    std::int64_t completed = 0;
    for (const auto& tile : farmItems_) {
        if (tile) {
            ++tiles;
            completed += tile->IsCurrentFarmCompleted() ? 1 : 0;
        }
    }
    // An event needs farm tiles, a tab visible in the hierarchy and an analytics provider;
    // otherwise the call is dropped, not kept for later.
    if (tiles == 0 || !GetGameObject()->ActiveInHierarchy() || !services_.Analytics) {
        return;
    }
    // Available means the tiles not yet completed: 5 tiles with 2 completed are logged as 3 and 2.
    services_.Analytics->LogEvent("map_shown", {{"trigger", trigger},
                                                {"type", std::string("farms")},
                                                {"available", tiles - completed},
                                                {"completed", completed}});
}

} // namespace Corvella::Tillora
