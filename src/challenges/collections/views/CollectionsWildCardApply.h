#pragma once

// The collection popup's "Apply": one wild card (SKU CollectionWildCard) becomes min(the copies a card opens, the
// copies the selected item still needs) copies of it.
// Everything that can refuse is checked first (the use-wild-card mode, a selected item of this collection that is
// not complete, a collection that is not locked, a card in the inventory), so a press the popup no longer expects
// (the mode already left, the button still shrinking) spends nothing. The card's consumption and the copy then
// reach the player record as one change, with the album's state written into the player's feature store, so the
// next save holds both or neither. Main thread only.

#include "challenges/collections/CollectionsFeature.h"

#include "player/record/IPlayer.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

struct CollectionsWildCardApply {
    static constexpr const char* BonusType = "wild_cards";

    enum class Result : std::int32_t {
        Applied = 0,
        NotInMode = 1,
        NoSelection = 2,
        ItemComplete = 3,
        CollectionLocked = 4,
        NoCard = 5,
    };

    static Result TryApply(const std::shared_ptr<IPlayer>& player, CollectionsFeature& album,
                           CollectionsCampaign& collection, std::int32_t selectedItemId, bool useWildCardMode,
                           const CollectionsFunnel& funnel, std::int32_t openedItemsPerCard = 1);
};

} // namespace Corvella::Tillora
