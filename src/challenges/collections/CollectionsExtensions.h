#pragma once

// What the lobby, the level and the helper ask of a collection event beyond its campaign: its pause intervals, its
// items per level (the level plugins' CollectionsExtensions), the last-chance ribbon, the rewards waiting, the
// album collection's item counts and the preload of its pictures; and the readers of the two texts of the
// configuration these depend on (the pause intervals, the fallback SKU). Main thread only.

#include "player/skus/SkuItem.h"

#include "backend/images/IImageLoader.h"

#include "framework/app/IAsyncAction.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include "framework/common/DateTimeUtility.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

class CollectionEventsCampaign;
class CollectionsCampaign;

struct CollectionsCampaignExtensions {
    // A comma list of Unix seconds; none when it is empty or any part is not a 64-bit number.
    static std::optional<std::vector<UtcTime>> ParsePauseIntervals(std::string_view text);
    // Entries 0 and 1, 2 and 3, ... are one pause, both ends included; a trailing odd entry is ignored.
    static bool IsPaused(const std::vector<UtcTime>& intervals, UtcTime now);
    // The time until the first pause that starts after now; none when there is none.
    static std::optional<UtcTime::duration> TimeUntilPause(const std::vector<UtcTime>& intervals, UtcTime now);
    // "sku,amount" (a 16-bit SKU id, a 32-bit amount per item): that SKU with count × amount; otherwise Coins with
    // count × 50.
    static SkuItem ReplacementSkuItem(std::string_view fallback, std::int32_t count);

    static bool IsPaused(const CollectionEventsCampaign& campaign);
    // The first pause's start less now; without one, the campaign's time left.
    static UtcTime::duration GetTimeLeftUntilPause(const CollectionEventsCampaign& campaign);
    static std::int32_t GetItemsCountInLevel(const CollectionEventsCampaign& campaign);
    static bool GetIsLastChanceRibbonEnabled(CollectionEventsCampaign& campaign);
    // The milestones whose reward waits.
    static std::int32_t GetAvailableRewardsCount(const CollectionEventsCampaign& campaign);
    // Item id → collected count.
    static std::map<std::int32_t, std::int32_t> GetCollectionItemsState(const CollectionsCampaign& collection);
    // Every item's picture into the image cache ("collectable_item_<id>"), all at once; true when none failed (a
    // failure is logged). A cancellation ends it as cancelled.
    static Task<bool> PreloadItemSpritesAsync(std::shared_ptr<CollectionsCampaign> collection,
                                              std::shared_ptr<Assets::IImageLoader> imageLoader,
                                              std::chrono::nanoseconds timeout, AsyncActionPriority priority,
                                              CancellationToken token);
};

} // namespace Corvella::Tillora
