/*
 * Answers questions about the current farm by joining the location objects last given to
 * SetLocations, the farm data set and the application's callbacks. The data set and the callbacks
 * may be missing, and a lookup that needs them then falls back to an empty answer. The current
 * farm and its data are asked for afresh rather than cached, so only the location objects have to
 * be handed over again after a change. Searches for location data go through ListOf, which picks
 * the normal or the degraded list.
 */
#include "farm/data/ContentController.h"

#include "platform/graphics/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::Tillora {

ContentController::ContentController(ContentControllerServices services) : services_(std::move(services)) {}

void ContentController::SetLocations(const std::vector<LocationBehaviourPtr>* locations) {
    // Only the map is cleared before the loop: the argument may be the controller's own
    // LocationsBehavioursList(), which must still be filled when it is walked.
    locationMap_.clear();
    if (locations == nullptr) {
        locations_.clear();
        return;
    }
    for (const LocationBehaviourPtr& location : *locations) {
        if (location && location->IsAlive()) {
            locationMap_.emplace(location->Id(), location);
        }
    }
    locations_ = *locations;
}

// `location` is overwritten in either case, with null for an unknown id.
bool ContentController::TryGetLocation(const std::string& locationId, LocationBehaviourPtr& location) const {
    const auto found = locationMap_.find(locationId);
    location = found == locationMap_.end() ? nullptr : found->second;
    return location != nullptr;
}

std::string ContentController::CurrentFarmType() const {
    const auto controller = services_.SwitchController ? services_.SwitchController() : nullptr;
    return controller ? controller->CurrentFarmType() : std::string();
}

FarmDataPtr ContentController::FarmData() const {
    if (!services_.FarmDataSet) {
        return nullptr;
    }
    const std::string current = CurrentFarmType();
    for (const FarmDataPtr& farm : services_.FarmDataSet->CombinedData()) {
        if (farm && farm->FarmStringType() == current) {
            return farm;
        }
    }
    return nullptr;
}

const std::vector<LocationDataPtr>& ContentController::ListOf(const FarmData_SO& farm) const {
    // The choice is made per farm, so a farm without degraded entries still offers its normal list
    // in degraded mode.
    const bool degraded = services_.IsDegradedMode && services_.IsDegradedMode();
    return degraded && !farm.DegradedLocationsDataList().empty() ? farm.DegradedLocationsDataList()
                                                                 : farm.LocationsDataList();
}

LocationDataPtr ContentController::GetLocationDataById(const std::string& id) const {
    if (!services_.FarmDataSet) {
        return nullptr;
    }
    for (const FarmDataPtr& farm : services_.FarmDataSet->CombinedData()) {
        if (!farm) {
            continue;
        }
        for (const LocationDataPtr& location : ListOf(*farm)) {
            if (location && location->LocationId() == id) {
                return location;
            }
        }
    }
    return nullptr;
}

LocationDataPtr ContentController::GetFirstLocationOnTheFarm(const std::string& farm) const {
    if (!services_.FarmDataSet) {
        return nullptr;
    }
    for (const FarmDataPtr& data : services_.FarmDataSet->CombinedData()) {
        if (data && data->FarmStringType() == farm) {
            const auto& list = ListOf(*data);
            return list.empty() ? nullptr : list.front();
        }
    }
    return nullptr;
}

bool ContentController::IsNeedDownloadingLocation() const {
    if (locations_.empty()) {
        return true;
    }
    const std::string farm = CurrentFarmType();
    std::optional<std::string> location =
        services_.LastTaskGroupForFarm ? services_.LastTaskGroupForFarm(farm) : std::nullopt;
    // Without a task status the farm's first location stands in. A farm without data gives an
    // empty id, which counts as nothing to download.
    if (!location) {
        const LocationDataPtr first = GetFirstLocationOnTheFarm(farm);
        location = first ? first->LocationId() : std::string();
    }
    if (location->empty() || *location == DecorationsLocation) {
        return false;
    }
    // Compares with the full list, not the map, so an object that SetLocations found no longer
    // alive still counts as stored.
    for (const LocationBehaviourPtr& stored : locations_) {
        if (stored && stored->Id() == *location) {
            return false;
        }
    }
    return true;
}

void ContentController::SetTextureToImage(Engine::Sprite* sprite, Engine::UI::Image* image, bool setToSize,
                                          const std::function<void(bool)>& onComplete, bool updateCanvases) {
    const bool set = sprite != nullptr && image != nullptr;
    if (set) {
        sprite->SetName("loadedTextureSprite");
        image->SetSprite(sprite->CatalogName());
        // This update runs before the size below is set, so it does not cover the new size.
        if (updateCanvases) {
            Engine::UI::Canvas::ForceUpdateCanvases();
        }
        if (setToSize) {
            image->SetPreserveAspect(true);
            if (Engine::UI::RectTransform* rect = image->RectT()) {
                rect->SetSizeDelta(Engine::Vector2{sprite->Rect().width, sprite->Rect().height});
            }
        }
    }
    // Runs before the method returns, and with false when the sprite or the image was null.
    if (onComplete) {
        onComplete(set);
    }
}

} // namespace Corvella::Tillora
