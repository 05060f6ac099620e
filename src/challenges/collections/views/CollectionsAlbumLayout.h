#pragma once

// The album screens' arithmetic, apart from their views: the wild-card bar's split into full bars, the tiles'
// order, pop-in times and grid height, a tile's percentage and an album item's colour.

#include "challenges/collections/CollectionsFeature.h"

#include "framework/common/IntProgress.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

// One bar of the wild-card animation: (value, max).
using WildCardBarStep = std::pair<std::int32_t, std::int32_t>;

struct CollectionsAlbumLayout {
    static constexpr float FirstTileDelaySeconds = 0.4f;
    static constexpr float TileDelayStepSeconds = 0.075f;

    // The points split into full bars: (max, max) for each full price, then the rest (value, max). A price of 0 or
    // less has no full bars: it is logged (when a logger is given) and the bar shows the points as one entry.
    static std::vector<WildCardBarStep> WildCardProgressSequence(IntProgress points,
                                                                 Logging::ILogger* logger = nullptr);
    // The active collections by ordinal, ascending.
    static std::vector<std::shared_ptr<CollectionsCampaign>>
    SortedByOrdinal(std::vector<std::shared_ptr<CollectionsCampaign>> collections);
    // The n-th tile's pop-in delay after the showing (n from 0).
    static float TileDelay(std::size_t index);
    // Two tiles a row.
    static std::int32_t TileRows(std::size_t count);
    // "12%": f × 100 rounded to the nearest integer, halves to the even neighbour.
    static std::string PercentText(float fraction);
    // (p, p, p, a): p the item's progress clamped to 0 … 1; a 0 under 0.33, 0.4 to 0.66, 0.8 to 0.99, else 1.
    static Engine::Color ItemColor(IntProgress progress);
};

} // namespace Corvella::Tillora
