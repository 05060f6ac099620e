#pragma once

// The tile styles of an older save, as the feature's state: the profile's (its available tiles, last seen count and
// current tile) joined with the player's variables a later build kept them in ("available_tiles" and "seen_tiles",
// comma-separated ids; "selected_tile", one id). Damaged and repeated ids are skipped; the selected variable counts
// while its style is owned, else the profile's current tile is taken; the seen variable gives the last seen count
// (its ids counted), else the profile's. Never clicked. None when the save has no tile styles at all.

#include "store/features/TileFeatureState.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct TileLegacySave {
    static constexpr const char* AvailableTilesKey = "available_tiles";
    static constexpr const char* SeenTilesKey = "seen_tiles";
    static constexpr const char* SelectedTileKey = "selected_tile";

    // The text of a variable, when the player has it.
    using Variable = std::function<bool(const std::string& key, std::string& value)>;

    static std::optional<TileFeatureState> Read(const std::vector<std::int32_t>& profileTiles,
                                                std::int32_t profileLastSeen, std::int32_t profileCurrentTile,
                                                const Variable& variable);
    // The whole numbers of "1,4,7" in order, once each.
    static std::vector<std::int32_t> ParseIds(const std::string& text);
};

} // namespace Corvella::Tillora
