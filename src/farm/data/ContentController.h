#pragma once

// The current farm's location objects in the scene by id, the location data assets by id, and whether the
// location of the current task still has to be downloaded. The application hands it the locations of the
// first farm load, the farm switch those of every switch and the missing-content download those of every
// completion. It only holds the location objects. Main thread only.

#include "farm/data/IFarmDataSet.h"
#include "farm/data/ILocationBehaviour.h"

#include "puzzle/plugins/IVistaraSwitchController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Engine {
class Sprite;
}
namespace Corvella::Engine::UI {
class Image;
}

namespace Corvella::Tillora {

struct ContentControllerServices {
    std::shared_ptr<IFarmDataSet> FarmDataSet;
    // The farm switch controller; null (or an empty function) while there is none.
    std::function<std::shared_ptr<IVistaraSwitchController>()> SwitchController;
    // The device runs in degraded mode (lighter locations); false when empty.
    std::function<bool()> IsDegradedMode;
    // The location (group) of the player's last task status on the farm; none without one.
    std::function<std::optional<std::string>(const std::string& farm)> LastTaskGroupForFarm;
};

class ContentController {
public:
    // A current task there never waits for a download.
    static constexpr const char* DecorationsLocation = "Decorations";

    explicit ContentController(ContentControllerServices services);

    // Keeps the list (an empty one for none) and maps every living location by id, the first of an id winning.
    void SetLocations(const std::vector<LocationBehaviourPtr>* locations);
    const std::vector<LocationBehaviourPtr>& LocationsBehavioursList() const { return locations_; }
    bool TryGetLocation(const std::string& locationId, LocationBehaviourPtr& location) const;

    // The farm data of the switch controller's current farm; null when there is none.
    FarmDataPtr FarmData() const;
    // The first location with the id over the farms in order (the degraded list in degraded mode when it has
    // entries).
    LocationDataPtr GetLocationDataById(const std::string& id) const;
    LocationDataPtr GetFirstLocationOnTheFarm(const std::string& farm) const;
    // The location of the current task (or the farm's first location) is not among the stored locations;
    // true without stored locations, false for "Decorations" or no location.
    bool IsNeedDownloadingLocation() const;

    // Puts the sprite on the image (naming it "loadedTextureSprite"), forcing a canvas update when asked and
    // with `setToSize` keeping its aspect at its native size; then tells `onComplete` whether it was set.
    static void SetTextureToImage(Engine::Sprite* sprite, Engine::UI::Image* image, bool setToSize,
                                  const std::function<void(bool)>& onComplete, bool updateCanvases);

private:
    const std::vector<LocationDataPtr>& ListOf(const FarmData_SO& farm) const;
    std::string CurrentFarmType() const;

    ContentControllerServices services_;
    std::unordered_map<std::string, LocationBehaviourPtr> locationMap_;
    std::vector<LocationBehaviourPtr> locations_;
};

} // namespace Corvella::Tillora
