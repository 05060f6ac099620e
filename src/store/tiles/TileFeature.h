#pragma once

// The tile-styles feature as the board and the tile skins see it: the catalogue of letter-tile styles, the
// player's selected style and the change notice. The store's feature (`Tillora::TileFeature`,
// StoreTileFeature.h) implements it; `LocalTileFeature` is a catalogue held in memory for a screen without it.

#include "features/config/schema/TileConfig.h"
#include "framework/core/Event.h"
#include "platform/engine/Color.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

// The four font-style names of the catalogue ("Normal", "Bold", "Italic", "BoldAndItalic"); the board shows
// Bold and Italic, every other value as normal.
enum class TileTextStyle : std::int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// One letter-tile style as the views read it: the values of one catalogue record, or of none (then every value
// is its default). Two styles are the same when they wrap the same record object; styles made by hand without
// a record (the stand-ins') compare by their values.
struct TileInfo {
    static constexpr Engine::Color DefaultTextColor{99.0f / 255.0f, 41.0f / 255.0f, 0.0f, 1.0f};
    static constexpr Engine::Color DefaultSelectedTextColor = Engine::Color::White();
    static constexpr Engine::Color DefaultOutlineColor = Engine::Color::White();
    static constexpr Engine::Color DefaultSelectedOutlineColor = Engine::Color::Black();

    std::int32_t Id = 0;
    std::string Name;
    // Below 0: not for sale.
    std::int64_t Cost = -1;
    // Where the tile picture and the empty-cell picture are loaded from; "" for none.
    std::string ImageUrl;
    std::string EmptyImageUrl;
    Engine::Color TextColor = DefaultTextColor;
    Engine::Color SelectedTextColor = DefaultSelectedTextColor;
    Engine::Color OutlineColor = DefaultOutlineColor;
    Engine::Color SelectedOutlineColor = DefaultSelectedOutlineColor;
    std::int32_t OutlineWidth = 0;
    std::int32_t TextShadowWidth = 0;
    float TextScale = 1;
    // Space between board cells, in layout units.
    float GridSpacing = 0;
    float SpacingTop = 0;
    float SpacingBottom = 0;
    TileTextStyle TextStyle = TileTextStyle::Normal;
    // The catalogue's default style (id 0).
    bool IsDefault = false;
    // The catalogue record the values come from; none for a style made by hand or an absent record.
    std::shared_ptr<const TileDto> Record;

    // The values of `record`, each missing or invalid one on its default; none: every value its default.
    static TileInfo FromRecord(std::shared_ptr<const TileDto> record);
    // The font style of a catalogue name (one of the four names, or its number 0 to 3); anything else Normal.
    static TileTextStyle ParseTextStyle(const std::optional<std::string>& name);

    bool IsNull() const noexcept { return !Record; }
    bool IsNullOrDefault() const noexcept { return !Record || Record->id == TileDto::DefaultStyleId; }
    // "<name> (<id>)", or "Null" without a record.
    std::string ToString() const;

    friend bool operator==(const TileInfo& left, const TileInfo& right);
};

// The unseen styles' counter of a catalogue: the styles for sale (cost 0 or more) less the last seen count, at
// least 0.
std::int32_t UnseenTileCount(const std::vector<TileInfo>& tiles, std::int32_t lastSeenCount);

class TileFeature : public ITileFeature {
public:
    // The style of `id`, or none when the catalogue lacks it.
    virtual const TileInfo* GetTileByID(std::int32_t id) const = 0;
    // The style of id 0 (a style without a record when the catalogue lacks it).
    virtual const TileInfo& DefaultTile() const = 0;
    // The selected style (the default style when none is selected or the selection is not in the catalogue).
    const TileInfo& SelectedTile() const {
        const TileInfo* tile = GetTileByID(SelectedTileId());
        return tile ? *tile : DefaultTile();
    }
    // The player owns the style.
    virtual bool IsTileAvailable(std::int32_t id) const = 0;
    // The sprite (its catalogue name) of the selected style's loaded empty-cell picture; none when none loaded.
    virtual std::optional<std::string> SelectedTileEmptyImage() const = 0;
    // Selects a style (saved), sends "tile_changed" and, once its pictures are in, raises Changed.
    virtual void SetSelectedTile(std::int32_t id, const std::string& changeSource, bool purchased,
                                 std::int64_t cost) = 0;
    // A tile has been long-pressed to change the style (once set, it stays).
    virtual void SetTileClickedToChangeStyle() = 0;
    virtual bool TileWasClickedToChangeStyle() const = 0;
    // The number of tile styles the player has not seen yet (the lobby's badge counts them).
    virtual std::int32_t GetCounter() const { return 0; }
    // The whole catalogue (styles priced below 0 are not offered).
    virtual std::vector<TileInfo> GetTiles() const { return {}; }
    // The ids of the styles the player owns.
    virtual std::vector<std::int32_t> GetAvailableTiles() const { return {}; }
    // The player owns the style from now on; true when it was new.
    virtual bool AddAvailableTile(std::int32_t id) {
        (void)id;
        return false;
    }
    // The player has seen the catalogue: nothing counts as new any more.
    virtual void ResetCounter() {}
    virtual Event<>& Changed() { return changed_; }

protected:
    Event<> changed_;
};

// A catalogue held in memory, for a screen shown without the store's feature: the first style is the default,
// it is selected and owned; styles bought or added are owned until the feature goes; nothing is kept.
class LocalTileFeature final : public TileFeature {
public:
    explicit LocalTileFeature(std::vector<TileInfo> tiles, bool enabled = true);

    bool IsInitializedAndEnabled() const override { return enabled_; }
    std::int32_t SelectedTileId() const override { return selected_; }
    const TileInfo* GetTileByID(std::int32_t id) const override;
    const TileInfo& DefaultTile() const override { return tiles_.front(); }
    bool IsTileAvailable(std::int32_t id) const override;
    std::optional<std::string> SelectedTileEmptyImage() const override;
    void SetSelectedTile(std::int32_t id, const std::string& changeSource, bool purchased, std::int64_t cost) override;
    void SetTileClickedToChangeStyle() override { tileWasClickedToChangeStyle_ = true; }
    bool TileWasClickedToChangeStyle() const override { return tileWasClickedToChangeStyle_; }
    std::int32_t GetCounter() const override { return UnseenTileCount(tiles_, lastSeen_); }
    std::vector<TileInfo> GetTiles() const override { return tiles_; }
    std::vector<std::int32_t> GetAvailableTiles() const override { return owned_; }
    bool AddAvailableTile(std::int32_t id) override;
    void ResetCounter() override;

private:
    std::vector<TileInfo> tiles_;
    std::vector<std::int32_t> owned_;
    bool enabled_;
    std::int32_t selected_ = 0;
    std::int32_t lastSeen_ = 0;
    bool tileWasClickedToChangeStyle_ = false;
};

} // namespace Corvella::Tillora::Presentation

// A style's hash is its record's, as its equality is (by value for a style made by hand).
template <> struct std::hash<Corvella::Tillora::Presentation::TileInfo> {
    std::size_t operator()(const Corvella::Tillora::Presentation::TileInfo& tile) const noexcept {
        return tile.Record ? std::hash<const void*>()(tile.Record.get()) : std::hash<std::int32_t>()(tile.Id);
    }
};
