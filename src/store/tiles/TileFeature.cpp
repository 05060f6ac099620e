#include "store/tiles/TileFeature.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <charconv>

namespace Corvella::Tillora::Presentation {

namespace {

// The ids of "1,4,7"; pieces that are not whole numbers are skipped.
std::vector<std::int32_t> ParseIds(const std::string& text) {
    std::vector<std::int32_t> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::int32_t id = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        const auto [ptr, error] = std::from_chars(first, last, id);
        if (error == std::errc() && ptr == last && first != last &&
            std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
        start = end + 1;
    }
    return ids;
}

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

LocalTileFeature::LocalTileFeature(std::vector<TileInfo> tiles, bool enabled,
                                   std::shared_ptr<ITileOwnershipStore> store)
    : tiles_(std::move(tiles)), store_(std::move(store)), enabled_(enabled) {
    if (tiles_.empty()) {
        throw ArgumentException("A tile catalogue needs at least one style.", "tiles");
    }
    tiles_.front().IsDefault = true;
    selected_ = tiles_.front().Id;
    owned_.push_back(selected_);
    std::string text;
    if (store_ && store_->TryGetValue(AvailableTilesKey, text)) {
        for (std::int32_t id : ParseIds(text)) {
            if (!Holds(owned_, id)) {
                owned_.push_back(id);
            }
        }
    }
    // The style chosen in an earlier session, while the player still owns it.
    if (store_ && store_->TryGetValue(SelectedTileKey, text)) {
        const std::vector<std::int32_t> chosen = ParseIds(text);
        if (chosen.size() == 1 && IsTileAvailable(chosen.front())) {
            selected_ = chosen.front();
        }
    }
    if (store_ && store_->TryGetValue(SeenTilesKey, text)) {
        seen_ = ParseIds(text);
    } else {
        // Nothing has been shown yet: what the player already owns is not news.
        seen_ = owned_;
    }
}

const TileInfo* LocalTileFeature::GetTileByID(std::int32_t id) const {
    for (const TileInfo& tile : tiles_) {
        if (tile.Id == id) {
            return &tile;
        }
    }
    return nullptr;
}

bool LocalTileFeature::IsTileAvailable(std::int32_t id) const {
    return GetTileByID(id) != nullptr && Holds(owned_, id);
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
    if (store_) {
        store_->SetValue(SelectedTileKey, std::to_string(id));
    }
    changed_.Raise();
}

std::int32_t LocalTileFeature::GetCounter() const {
    std::int32_t count = 0;
    for (const TileInfo& tile : tiles_) {
        if (tile.Cost >= 0 && !Holds(seen_, tile.Id)) {
            ++count;
        }
    }
    return count;
}

void LocalTileFeature::AddAvailableTile(std::int32_t id) {
    if (Holds(owned_, id)) {
        return;
    }
    owned_.push_back(id);
    Save(AvailableTilesKey, owned_);
    changed_.Raise();
}

void LocalTileFeature::ResetCounter() {
    bool added = false;
    for (const TileInfo& tile : tiles_) {
        if (!Holds(seen_, tile.Id)) {
            seen_.push_back(tile.Id);
            added = true;
        }
    }
    if (added) {
        Save(SeenTilesKey, seen_);
        changed_.Raise();
    }
}

void LocalTileFeature::Save(const char* key, const std::vector<std::int32_t>& ids) const {
    if (!store_) {
        return;
    }
    std::string text;
    for (std::int32_t id : ids) {
        text += (text.empty() ? "" : ",") + std::to_string(id);
    }
    store_->SetValue(key, text);
}

} // namespace Corvella::Tillora::Presentation
