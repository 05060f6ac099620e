#pragma once

// The tile-styles feature as the board and the tile skins see it: the catalogue of letter-tile styles, the
// player's selected style and the change notice. The store's feature implements it; `LocalTileFeature` is the
// stand-in the game uses until that feature exists (a catalogue held in memory).

#include "framework/core/Event.h"
#include "platform/engine/Color.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

enum class TileTextStyle : std::int32_t { Normal = 0, Bold = 1, Italic = 2 };

// One letter-tile style of the catalogue.
struct TileInfo {
    std::int32_t Id = 0;
    std::string Name;
    std::int64_t Cost = 0;
    // Where the tile picture is loaded from; "" for none.
    std::string ImageUrl;
    Engine::Color TextColor = Engine::Color::White();
    Engine::Color SelectedTextColor = Engine::Color::White();
    Engine::Color OutlineColor = Engine::Color::Black();
    Engine::Color SelectedOutlineColor = Engine::Color::Black();
    std::int32_t OutlineWidth = 0;
    std::int32_t TextShadowWidth = 0;
    float TextScale = 1;
    // Space between board cells, in layout units.
    float GridSpacing = 0;
    float SpacingTop = 0;
    float SpacingBottom = 0;
    TileTextStyle TextStyle = TileTextStyle::Normal;
    // The catalogue's default style (id 0 in the shipped catalogue).
    bool IsDefault = false;

    friend bool operator==(const TileInfo&, const TileInfo&) = default;
};

class TileFeature : public ITileFeature {
public:
    // The style of `id`, or none when the catalogue lacks it.
    virtual const TileInfo* GetTileByID(std::int32_t id) const = 0;
    virtual const TileInfo& DefaultTile() const = 0;
    // The selected style (the default style when the selection is not in the catalogue).
    const TileInfo& SelectedTile() const {
        const TileInfo* tile = GetTileByID(SelectedTileId());
        return tile ? *tile : DefaultTile();
    }
    // The player owns the style.
    virtual bool IsTileAvailable(std::int32_t id) const = 0;
    // The picture of the selected style's empty tile; none when the style has none.
    virtual std::optional<std::string> SelectedTileEmptyImage() const = 0;
    // Selects a style and raises Changed.
    virtual void SetSelectedTile(std::int32_t id, const std::string& changeSource, bool purchased,
                                 std::int64_t cost) = 0;
    // A tile has been long-pressed to change the style (once set, it stays).
    virtual void SetTileClickedToChangeStyle() = 0;
    virtual bool TileWasClickedToChangeStyle() const = 0;
    // The number of tile styles the player has not seen yet (the lobby's badge counts them).
    virtual std::int32_t GetCounter() const { return 0; }
    // The whole catalogue, in its order (styles priced below 0 are not offered).
    virtual std::vector<TileInfo> GetTiles() const { return {}; }
    // The ids of the styles the player owns, in the order they were gained.
    virtual std::vector<std::int32_t> GetAvailableTiles() const { return {}; }
    // The player owns the style from now on.
    virtual void AddAvailableTile(std::int32_t id) { (void)id; }
    // The player has seen the catalogue: nothing counts as new any more.
    virtual void ResetCounter() {}
    Event<>& Changed() noexcept { return changed_; }

protected:
    Event<> changed_;
};

// Where the owned styles are kept between sessions (the player's variables).
class ITileOwnershipStore {
public:
    virtual ~ITileOwnershipStore() = default;
    virtual bool TryGetValue(const std::string& key, std::string& value) const = 0;
    virtual void SetValue(const std::string& key, const std::string& value) = 0;
};

// A catalogue held in memory (the built-in one of resources/configuration/tiles.json, see TileCatalog). The
// first style is the default; the player owns the default style and those bought or added, kept as the
// comma-separated ids of the variable "available_tiles" of the store when one is given, and the selected style
// in "selected_tile" (taken back at the next start while the player owns it). Every catalogue style
// the player has not owned when the feature was made counts as new until ResetCounter.
class LocalTileFeature final : public TileFeature {
public:
    static constexpr const char* AvailableTilesKey = "available_tiles";
    static constexpr const char* SeenTilesKey = "seen_tiles";
    static constexpr const char* SelectedTileKey = "selected_tile";

    explicit LocalTileFeature(std::vector<TileInfo> tiles, bool enabled = true,
                              std::shared_ptr<ITileOwnershipStore> store = nullptr);

    bool IsInitializedAndEnabled() const override { return enabled_; }
    std::int32_t SelectedTileId() const override { return selected_; }
    const TileInfo* GetTileByID(std::int32_t id) const override;
    const TileInfo& DefaultTile() const override { return tiles_.front(); }
    bool IsTileAvailable(std::int32_t id) const override;
    std::optional<std::string> SelectedTileEmptyImage() const override;
    void SetSelectedTile(std::int32_t id, const std::string& changeSource, bool purchased, std::int64_t cost) override;
    void SetTileClickedToChangeStyle() override { tileWasClickedToChangeStyle_ = true; }
    bool TileWasClickedToChangeStyle() const override { return tileWasClickedToChangeStyle_; }
    std::int32_t GetCounter() const override;
    std::vector<TileInfo> GetTiles() const override { return tiles_; }
    std::vector<std::int32_t> GetAvailableTiles() const override { return owned_; }
    void AddAvailableTile(std::int32_t id) override;
    void ResetCounter() override;

private:
    void Save(const char* key, const std::vector<std::int32_t>& ids) const;

    std::vector<TileInfo> tiles_;
    std::shared_ptr<ITileOwnershipStore> store_;
    std::vector<std::int32_t> owned_;
    std::vector<std::int32_t> seen_;
    bool enabled_;
    std::int32_t selected_ = 0;
    bool tileWasClickedToChangeStyle_ = false;
};

} // namespace Corvella::Tillora::Presentation
