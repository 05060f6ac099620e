#pragma once

namespace Corvella::Support {

// Asks the backend for the player's country and writes it into the player record.
class IPlayerCountryCodeUpdater {
public:
    virtual ~IPlayerCountryCodeUpdater() = default;
    // Starts one update and returns at once; the outcome is not reported to the caller.
    virtual void Update() = 0;
};

} // namespace Corvella::Support
