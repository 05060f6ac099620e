#pragma once

namespace Corvella::States {

// The queue of placement actions (popups, offers) the idle states wait for.
class IPlacementCollection {
public:
    virtual ~IPlacementCollection() = default;
    // True until the collection is initialized, and afterwards while actions are queued or running.
    virtual bool IsBusy() const = 0;
};

} // namespace Corvella::States
