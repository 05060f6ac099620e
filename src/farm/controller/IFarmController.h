#pragma once

// What farm loading needs of the controller component of a farm object: where its location objects go, the
// load result it was set up from, and the update once a missing-content load added locations to it. The farm
// scene's controller implements it; the farm template carries that component.

#include <memory>

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::Tillora {

class IFarmLoadResult;

class IFarmController {
public:
    virtual ~IFarmController() = default;
    // The node under which location objects are created; null when the farm object has none.
    virtual Engine::GameObject* LocationsParent() const = 0;
    // The load result the farm was last set up from; null before it was set up.
    virtual std::shared_ptr<IFarmLoadResult> LoadResult() const = 0;
    // A missing-content load completed this farm with new locations.
    virtual void UpdateFarmOnNewLocationInstantiated(const std::shared_ptr<IFarmLoadResult>& result) = 0;
};

} // namespace Corvella::Tillora
