/*
 * Builds tile styles from catalogue records and keeps an in-memory catalogue of them. FromRecord
 * copies one record into a TileInfo, with ReadColor and ParseTextStyle putting unusable text on
 * its default. LocalTileFeature then works on a fixed list of such styles, whose first entry is
 * the default. Selection, owned ids and the last seen count are plain members, and a change to one
 * of them raises Changed after the new value is stored, so listeners read the new state.
 */
#include "store/tiles/TileFeature.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "puzzle/game/WordGameFeature.h"

#include <algorithm>
#include <array>

namespace Corvella::Tillora::Presentation {

namespace {

// The colour of HTML colour text; empty or unreadable text gives `fallback`.
Engine::Color ReadColor(const std::optional<std::string>& text, Engine::Color fallback) {
    // Parsed into a local, so text that fails to parse cannot leave a half-read colour in the
    // result.
    Engine::Color parsed;
    if (text && !text->empty() && WordGameBackgrounds::TryParseHtmlColor(*text, parsed)) {
        return parsed;
    }
    return fallback;
}

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

TileTextStyle TileInfo::ParseTextStyle(const std::optional<std::string>& name) {
    if (!name) {
        return TileTextStyle::Normal;
    }
    // The order must match TileTextStyle, because the index found is cast to the enum. Both
    // "Italic" and "2" stop at index 2 and give Italic.
    static constexpr std::array<const char*, 4> Names = {"normal", "bold", "italic", "boldanditalic"};
    const std::string lower = AsciiText::ToLower(*name);
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (lower == Names[i] || lower == std::to_string(i)) {
            return static_cast<TileTextStyle>(i);
        }
    }
    return TileTextStyle::Normal;
}

TileInfo TileInfo::FromRecord(std::shared_ptr<const TileDto> record) {
    TileInfo tile;
    // Without a record the style keeps its member defaults: Cost is -1, so it is not for sale, and
    // IsDefault stays false.
    if (!record) {
        return tile;
    }
    const TileDto& dto = *record;
    tile.Id = dto.id;
    tile.Name = dto.Name();
    tile.Cost = dto.Cost();
    tile.ImageUrl = dto.bg.value_or("");
    tile.EmptyImageUrl = dto.bge.value_or("");
    tile.TextColor = ReadColor(dto.fc, DefaultTextColor);
    tile.SelectedTextColor = ReadColor(dto.fcs, DefaultSelectedTextColor);
    tile.OutlineColor = ReadColor(dto.oc, DefaultOutlineColor);
    tile.SelectedOutlineColor = ReadColor(dto.ocs, DefaultSelectedOutlineColor);
    tile.OutlineWidth = dto.OutlineWidth();
    tile.TextShadowWidth = dto.ShadowWidth();
    tile.TextScale = dto.TextScale();
    tile.GridSpacing = dto.sp;
    tile.SpacingTop = dto.spt;
    tile.SpacingBottom = dto.spb;
    tile.TextStyle = ParseTextStyle(dto.fs);
    tile.IsDefault = dto.id == TileDto::DefaultStyleId;
    // `dto` refers to the object that `record` owns; moving the pointer hands over ownership and
    // leaves that object alive.
    tile.Record = std::move(record);
    return tile;
}

std::string TileInfo::ToString() const {
    if (!Record) {
        return "Null";
    }
    return Name + " (" + std::to_string(Id) + ")";
}

bool operator==(const TileInfo& left, const TileInfo& right) {
    // One record on either side is enough to compare by pointer. A style with a record therefore
    // never equals one made by hand, and two records with the same contents still differ.
    if (left.Record || right.Record) {
        return left.Record == right.Record;
    }
    return left.Id == right.Id && left.Name == right.Name && left.Cost == right.Cost &&
           left.ImageUrl == right.ImageUrl && left.EmptyImageUrl == right.EmptyImageUrl &&
           left.TextColor == right.TextColor && left.SelectedTextColor == right.SelectedTextColor &&
           left.OutlineColor == right.OutlineColor && left.SelectedOutlineColor == right.SelectedOutlineColor &&
           left.OutlineWidth == right.OutlineWidth && left.TextShadowWidth == right.TextShadowWidth &&
           left.TextScale == right.TextScale && left.GridSpacing == right.GridSpacing &&
           left.SpacingTop == right.SpacingTop && left.SpacingBottom == right.SpacingBottom &&
           left.TextStyle == right.TextStyle && left.IsDefault == right.IsDefault;
}

std::int32_t UnseenTileCount(const std::vector<TileInfo>& tiles, std::int32_t lastSeenCount) {
    // Counted in 64 bits, so the subtraction cannot overflow. With 5 styles for sale, a last seen
    // count of 3 gives 2, and a count of 7 gives 0.
    const auto forSale = static_cast<std::int64_t>(
        std::count_if(tiles.begin(), tiles.end(), [](const TileInfo& tile) { return tile.Cost >= 0; }));
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, forSale - lastSeenCount));
}

LocalTileFeature::LocalTileFeature(std::vector<TileInfo> tiles, bool enabled)
    : tiles_(std::move(tiles)), enabled_(enabled) {
    // DefaultTile returns tiles_.front(), so an empty list must be refused here.
    if (tiles_.empty()) {
        throw ArgumentException("A tile catalogue needs at least one style.", "tiles");
    }
    tiles_.front().IsDefault = true;
    selected_ = tiles_.front().Id;
    owned_.push_back(selected_);
}

// The pointer goes into tiles_, so it is valid only while the feature lives. With a repeated id
// the first style wins.
const TileInfo* LocalTileFeature::GetTileByID(std::int32_t id) const {
    for (const TileInfo& tile : tiles_) {
        if (tile.Id == id) {
            return &tile;
        }
    }
    return nullptr;
}

// Both tests are needed: AddAvailableTile also takes ids that the catalogue lacks.
bool LocalTileFeature::IsTileAvailable(std::int32_t id) const {
    return GetTileByID(id) != nullptr && Holds(owned_, id);
}

std::optional<std::string> LocalTileFeature::SelectedTileEmptyImage() const {
    const TileInfo& tile = SelectedTile();
    if (tile.EmptyImageUrl.empty()) {
        return std::nullopt;
    }
    return tile.EmptyImageUrl;
}

// The id is stored as given, and Changed is raised even when it was already selected. For an id
// outside the catalogue, SelectedTile falls back to the first style.
void LocalTileFeature::SetSelectedTile(std::int32_t id, const std::string&, bool, std::int64_t) {
    selected_ = id;
    changed_.Raise();
}

bool LocalTileFeature::AddAvailableTile(std::int32_t id) {
    if (Holds(owned_, id)) {
        return false;
    }
    owned_.push_back(id);
    changed_.Raise();
    return true;
}

void LocalTileFeature::ResetCounter() {
    // Against a last seen count of 0 this is the number of styles for sale, so storing it brings
    // GetCounter to 0.
    const std::int32_t forSale = UnseenTileCount(tiles_, 0);
    if (lastSeen_ != forSale) {
        lastSeen_ = forSale;
        changed_.Raise();
    }
}

} // namespace Corvella::Tillora::Presentation
