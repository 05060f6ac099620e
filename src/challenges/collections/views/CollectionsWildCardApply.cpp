/*
 * Turns a press into either a refusal code or a spent card with its copies added. The refusals
 * come first as early returns, and a null player is reported as NoCard. From the change scope on,
 * the order matters: Consume runs before TryAddItem, so a failed consume leaves the item
 * untouched, and StoreState runs last so that it follows the added copies.
 */
#include "challenges/collections/views/CollectionsWildCardApply.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"

#include <algorithm>

namespace Corvella::Tillora {

CollectionsWildCardApply::Result
CollectionsWildCardApply::TryApply(const std::shared_ptr<IPlayer>& player, CollectionsFeature& album,
                                   CollectionsCampaign& collection, std::int32_t selectedItemId, bool useWildCardMode,
                                   const CollectionsFunnel& funnel, std::int32_t openedItemsPerCard) {
    if (!useWildCardMode) {
        return Result::NotInMode;
    }
    const CollectionsAlbumItem* item = collection.FindItem(selectedItemId);
    if (item == nullptr) {
        return Result::NoSelection;
    }
    if (item->IsCompleted()) {
        return Result::ItemComplete;
    }
    if (collection.IsLocked()) {
        return Result::CollectionLocked;
    }
    if (!player || player->Inventory().GetAmount(SkuId::CollectionWildCard) < 1) {
        return Result::NoCard;
    }
    // The card and the copy reach the record as one change.
    Player2::ChangedScope held(player);
    if (!player->Inventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::CollectionWildCard), 1),
                                     SkuTransactionContext(BonusType, "CollectionPopup", funnel))) {
        return Result::NoCard;
    }
    // With 3 copies per card and an item at 4 of 5, min(3, 1) gives 1. A per-card count of 0 still
    // yields 1.
    const std::int32_t copies = std::max(1, std::min(openedItemsPerCard, item->MaxProgress() - item->CollectedCount()));
    collection.TryAddItem(selectedItemId, copies, funnel);
    album.StoreState();
    return Result::Applied;
}

} // namespace Corvella::Tillora
