#pragma once

// The store as the popups that send the player there see it: opening the store screen from a place (the
// source is recorded with the next purchase) and setting that source alone. The game's store opens through
// the popup manager; while the game has no store screen its stand-in tells the player what is missing.
// Main thread only.

#include <string>

namespace Corvella::Store {

class IStoreScreen {
public:
    virtual ~IStoreScreen() = default;
    // Records `source` as the purchase source and opens the store.
    virtual void ShowStore(const std::string& source) = 0;
    // The source text recorded with the next purchase.
    virtual void SetStoreSource(const std::string& source) = 0;
};

} // namespace Corvella::Store
