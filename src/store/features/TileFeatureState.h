#pragma once

// The saved state of the tile styles ("t" owned tiles, "ls" last seen tiles count, "s" selected tile), and
// the state an older save gives when the tile feature has none of its own: the profile's available tiles
// (none when it has none), its last seen count and its current tile.

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

struct TileFeatureState {
    std::optional<std::vector<std::int32_t>> t;
    std::int32_t ls = 0;
    std::int32_t s = 0;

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

} // namespace Corvella::Tillora
