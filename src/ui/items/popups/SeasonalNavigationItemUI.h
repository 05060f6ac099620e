#pragma once

// What the seasonal-room entry of the lobby map's navigation shows about itself to its transition: whether
// its gift button is on, and the notice that it has left the carousel's centre. The seasonal tab implements
// it; without one the gift button counts as off.

namespace Corvella::Tillora {

class SeasonalNavigationItemUI {
public:
    virtual ~SeasonalNavigationItemUI() = default;
    virtual bool IsGiftButtonEnabled() const = 0;
    virtual void OffCenter() = 0;
};

} // namespace Corvella::Tillora
