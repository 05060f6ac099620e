#include "store/tiles/TileCatalog.h"

#include "framework/core/AsciiText.h"
#include "puzzle/game/WordGameFeature.h"

#include <algorithm>

namespace Corvella::Tillora::Presentation {

namespace {

void ReadColor(const std::optional<std::string>& text, Engine::Color& color) {
    Engine::Color parsed;
    if (text && WordGameBackgrounds::TryParseHtmlColor(*text, parsed)) {
        color = parsed;
    }
}

TileTextStyle ReadStyle(const std::optional<std::string>& text) {
    const std::string lower = AsciiText::ToLower(text.value_or(""));
    if (lower.find("bold") != std::string::npos) {
        return TileTextStyle::Bold;
    }
    if (lower.find("italic") != std::string::npos) {
        return TileTextStyle::Italic;
    }
    return TileTextStyle::Normal;
}

} // namespace

TileInfo TileCatalog::FromDto(const TileDto& dto) {
    TileInfo tile;
    tile.Id = dto.id;
    tile.Name = dto.Name();
    tile.Cost = dto.Cost();
    tile.ImageUrl = dto.bg.value_or("");
    ReadColor(dto.fc, tile.TextColor);
    tile.SelectedTextColor = tile.TextColor;
    ReadColor(dto.fcs, tile.SelectedTextColor);
    ReadColor(dto.oc, tile.OutlineColor);
    tile.SelectedOutlineColor = tile.OutlineColor;
    ReadColor(dto.ocs, tile.SelectedOutlineColor);
    tile.OutlineWidth = dto.OutlineWidth();
    tile.TextShadowWidth = dto.ShadowWidth();
    tile.TextScale = dto.TextScale();
    tile.GridSpacing = dto.sp;
    tile.SpacingTop = dto.spt;
    tile.SpacingBottom = dto.spb;
    tile.TextStyle = ReadStyle(dto.fs);
    tile.IsDefault = dto.id == TileDto::DefaultStyleId;
    return tile;
}

std::vector<TileInfo> TileCatalog::FromConfig(const TileConfig& config) {
    std::vector<TileInfo> tiles;
    if (config.tiles) {
        for (const TileDto& dto : *config.tiles) {
            tiles.push_back(FromDto(dto));
        }
    }
    // The default style comes first, as the feature takes its first style as the default.
    const auto defaultStyle = std::find_if(tiles.begin(), tiles.end(),
                                           [](const TileInfo& tile) { return tile.Id == TileDto::DefaultStyleId; });
    if (defaultStyle != tiles.end()) {
        std::rotate(tiles.begin(), defaultStyle, defaultStyle + 1);
    }
    if (tiles.empty()) {
        TileInfo plain;
        plain.Name = "Classic";
        plain.IsDefault = true;
        tiles.push_back(plain);
    }
    return tiles;
}

} // namespace Corvella::Tillora::Presentation
