#pragma once

// The two rules that make an adventure campaign current. Callers take the location rule first and the
// end-of-content rule only when it made nothing current (TryActivate). Both walk the feature's filtered campaigns
// in order and skip completed ones; neither keeps state.
//
// After a location: the first campaign named on a farm, between two locations, whose farm holds the player's
// last task with its group's ordinal o where previous location order < o <= next location order.
// At the end of content: the first campaign flagged for it while the player is out of content.

#include "events/adventure/IPuzzleAdventureFarm.h"
#include "events/adventure/PuzzleAdventureFeature.h"

namespace Corvella::Tillora {

struct PuzzleAdventureActivation {
    static bool TrySetPuzzleAdventureActiveAfterLocation(PuzzleAdventureFeature* feature,
                                                         const IPuzzleAdventureFarm* farm);
    static bool TrySetPuzzleAdventureActiveOnEndOfContent(PuzzleAdventureFeature* feature,
                                                          const IPuzzleAdventureFarm* farm);
    static bool TryActivate(PuzzleAdventureFeature* feature, const IPuzzleAdventureFarm* farm) {
        return TrySetPuzzleAdventureActiveAfterLocation(feature, farm) ||
               TrySetPuzzleAdventureActiveOnEndOfContent(feature, farm);
    }
};

} // namespace Corvella::Tillora
