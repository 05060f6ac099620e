#pragma once

// The placements the three-parted promotion listens to, shared with the rolling puzzle, whose campaigns count the
// same game events. The action of the promotion (promotions/threeparted) registers a listener on each.

#include <array>
#include <cstddef>

namespace Corvella::Tillora {

struct ThreePartedPromotionPlacements {
    // Raised by the lobby buttons with the campaign as the object parameter.
    static constexpr const char* Explicit = "ThreePartedPromotion";
    // Invoked when the popup has closed, with the opening placement as the object parameter.
    static constexpr const char* Closed = "ThreePartedPromotionClosed";
    // The placements that advance a campaign's trigger, in registration order.
    static constexpr std::array TriggerPlacements{"AppLoaded",
                                                  "LocationCompleted",
                                                  "OutOfBoostersExceptHose",
                                                  "TaskCompleted",
                                                  "LevelCompleted",
                                                  "BackToLobby",
                                                  "StoreClosed",
                                                  "Purchase",
                                                  "PiggyBankClosed",
                                                  "WrongWord",
                                                  "InterstitialAdsClosed"};
    static constexpr auto All = [] {
        std::array<const char*, TriggerPlacements.size() + 1> all{Explicit};
        for (std::size_t i = 0; i < TriggerPlacements.size(); ++i) {
            all[i + 1] = TriggerPlacements[i];
        }
        return all;
    }();
};

} // namespace Corvella::Tillora
