#pragma once

// How a tutorial lifts a named UI object above its dimming and puts everything back: the farm's sorting
// registry implements it. `TutorialSortingConst` is one entry of the sorting constants a strategy is given
// (the object's name, the sorting layer and the order to lift it to).

#include <cstdint>
#include <string>

namespace Corvella::Story {

struct TutorialSortingConst {
    std::string ObjectName;
    std::string sortingLayerName;
    std::int32_t layer = 0;
};

class ITutorialSorting {
public:
    virtual ~ITutorialSorting() = default;
    // Moves every object registered as `objectName` to `layerName` with `order`.
    virtual void SetLayer(const std::string& layerName, std::int32_t order, const std::string& objectName) = 0;
    // Restores every overridden object.
    virtual void Restore() = 0;
};

} // namespace Corvella::Story
