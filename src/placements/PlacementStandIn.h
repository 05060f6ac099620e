#pragma once

// The registration of an action class whose rules come with its own feature's work: each placement of the
// class's `Placements` gets a listener that queues nothing, so the placements exist and the start-up's
// registration order is in place; the arguments the start-up passes are taken and not used yet. A class
// with `RequiresFeature` registers nothing when its feature (the first argument) is absent.
//
//   class GdprAction final : public PlacementStandIn<GdprAction> {
//   public:
//       static constexpr std::array Placements{"AppLoaded", "BackToLobby"};
//   };
//   GdprAction::RegisterPlacements(placements, player);

#include "placements/PlacementCollection.h"

#include <array>

namespace Corvella::Tillora {

template <typename TAction> class PlacementStandIn {
public:
    static constexpr bool RequiresFeature = false;

    template <typename... Args> static void RegisterPlacements(PlacementCollection& placements, const Args&... args) {
        if constexpr (TAction::RequiresFeature) {
            if (!FirstPresent(args...)) {
                return;
            }
        }
        for (const char* placementId : TAction::Placements) {
            placements[placementId]->AddListener([](IUiActionQueue&, PlacementArgs&) {});
        }
    }

private:
    static bool FirstPresent() { return false; }
    template <typename First, typename... Rest> static bool FirstPresent(const First& first, const Rest&...) {
        return static_cast<bool>(first);
    }
};

} // namespace Corvella::Tillora
