#pragma once

// The seasonal tab of the lobby's navigation bar as the navigation item transitions see it: whether its gift
// button is usable and the hook called when the tab leaves the centre. The seasonal rooms' tab implements it.

namespace Corvella::Tillora {

class SeasonalNavigationItemUI {
public:
    virtual ~SeasonalNavigationItemUI() = default;
    virtual bool IsGiftButtonEnabled() const = 0;
    virtual void OffCenter() = 0;
};

} // namespace Corvella::Tillora
