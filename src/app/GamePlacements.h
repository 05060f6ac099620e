#pragma once

// The game's share of the popup flow's wiring (the root's AM.InitPlacements): the registrations its parts hand
// over while the game is composed, each under the name of its action class, and the quiet rows of the action
// classes whose features the game does not have yet, handed together to the root's wiring, which runs them in
// its fixed order. A registration handed over once the wiring has run (a part made later) runs at once on the
// placements. Main thread only.

#include "app/root/AMPlacements.h"
#include "placements/PlacementCollection.h"

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace Corvella::Popups {
class PopupManager;
}

namespace Corvella::Tillora {
class AdsFeature;
}

namespace Corvella::App {

class GamePlacementRegistrations final {
public:
    using Registration = AMPlacements::Registration;

    explicit GamePlacementRegistrations(std::shared_ptr<Tillora::PlacementCollection> placements);

    // Keeps the registration of one action class of the wiring's order (a later one replaces it); once handed
    // over, runs it at once. ArgumentException "actionName" for a name outside the order.
    void Add(std::string_view actionName, Registration registration);

    // Hands the kept registrations and the stand-in rows of the other action classes to the wiring; later
    // calls hand nothing.
    void HandTo(AMPlacements& wiring);
    bool HandedOver() const noexcept { return handedOver_; }

    // The action classes of the order whose rows the game registers through a stand-in.
    static void AddStandIns(AMPlacements& wiring);

private:
    std::shared_ptr<Tillora::PlacementCollection> placements_;
    std::unordered_map<std::string_view, Registration> kept_;
    bool handedOver_ = false;
};

// The ad actions' rows (AdsAction, AdsInterstitialAction, AdsOffersAction) over the ads feature the source gives
// when the rows are handed over (none: they register nothing).
void AddAdsRegistrations(GamePlacementRegistrations& registrations,
                         std::function<std::shared_ptr<Tillora::AdsFeature>()> feature);

// The popup manager the root registered, else the popups' own (null before either exists).
Popups::PopupManager* GamePopupManager();

} // namespace Corvella::App
