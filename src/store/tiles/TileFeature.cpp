#include "store/tiles/TileFeature.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora::Presentation {

LocalTileFeature::LocalTileFeature(std::vector<TileInfo> tiles, bool enabled)
    : tiles_(std::move(tiles)), enabled_(enabled) {
    if (tiles_.empty()) {
        throw ArgumentException("A tile catalogue needs at least one style.", "tiles");
    }
    tiles_.front().IsDefault = true;
    selected_ = tiles_.front().Id;
}

const TileInfo* LocalTileFeature::GetTileByID(std::int32_t id) const {
    for (const TileInfo& tile : tiles_) {
        if (tile.Id == id) {
            return &tile;
        }
    }
    return nullptr;
}

std::optional<std::string> LocalTileFeature::SelectedTileEmptyImage() const {
    const TileInfo& tile = SelectedTile();
    if (tile.ImageUrl.empty()) {
        return std::nullopt;
    }
    return tile.ImageUrl;
}

void LocalTileFeature::SetSelectedTile(std::int32_t id, const std::string&, bool, std::int64_t) {
    selected_ = id;
    changed_.Raise();
}

} // namespace Corvella::Tillora::Presentation
