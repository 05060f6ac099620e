#pragma once

// How queues and actions reach the collection they belong to: a shared handle that the collection empties
// when it goes, so that a queue or action kept longer never touches a collection that no longer exists.

namespace Corvella::Tillora {

class PlacementCollection;

struct PlacementOwner {
    PlacementCollection* Collection = nullptr;
};

} // namespace Corvella::Tillora
