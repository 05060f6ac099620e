#pragma once

// The tile catalogue of the configuration ("tiles", resources/configuration/tiles.json for the built-in one)
// as the feature's styles: id, name, price (below 0: not offered), tile picture, colours, widths and spacing.
// Colours that are missing or not in HTML notation keep the style's defaults. An empty or missing list gives
// one plain default style, so that the feature always has a default.

#include "features/config/schema/TileConfig.h"
#include "store/tiles/TileFeature.h"

#include <vector>

namespace Corvella::Tillora::Presentation {

struct TileCatalog {
    static std::vector<TileInfo> FromConfig(const TileConfig& config);
    static TileInfo FromDto(const TileDto& dto);
};

} // namespace Corvella::Tillora::Presentation
