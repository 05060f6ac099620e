#pragma once

// The saved state of the tile styles, under "Tiles" in the player's feature states: "s" the selected style (0 for
// none), "ls" the last seen styles count, "t" the owned styles, "c" whether a long press on a board cell has opened
// the tile-styles popup; and the state an older save gives when the tile feature has none of its own: the
// profile's available tiles (none when it has none), its last seen count and its current tile, never clicked.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

struct TileFeatureState {
    std::int32_t s = 0;
    std::int32_t ls = 0;
    std::optional<std::vector<std::int32_t>> t;
    bool c = false;

    static TileFeatureState FromLegacy(const std::vector<std::int32_t>& availableTiles, std::int32_t lastSeenCount,
                                       std::int32_t currentTile) {
        TileFeatureState state;
        if (!availableTiles.empty()) {
            state.t = availableTiles;
        }
        state.ls = lastSeenCount;
        state.s = currentTile;
        return state;
    }
};
CORVELLA_JSON_FIELDS(TileFeatureState, s, ls, t, c)

} // namespace Corvella::Tillora
