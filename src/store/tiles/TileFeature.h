#pragma once

// The tile-styles feature as the board and the tile skins see it: the catalogue of letter-tile styles, the
// player's selected style and the change notice. The store's feature implements it; `LocalTileFeature` is the
// stand-in the game uses until that feature exists (a catalogue held in memory).

#include "framework/core/Event.h"
#include "platform/engine/Color.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <cstdint>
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
    Event<>& Changed() noexcept { return changed_; }

protected:
    Event<> changed_;
};

// A catalogue held in memory; every style is owned, and the first style is the default.
class LocalTileFeature final : public TileFeature {
public:
    explicit LocalTileFeature(std::vector<TileInfo> tiles, bool enabled = true);

    bool IsInitializedAndEnabled() const override { return enabled_; }
    std::int32_t SelectedTileId() const override { return selected_; }
    const TileInfo* GetTileByID(std::int32_t id) const override;
    const TileInfo& DefaultTile() const override { return tiles_.front(); }
    bool IsTileAvailable(std::int32_t id) const override { return GetTileByID(id) != nullptr; }
    std::optional<std::string> SelectedTileEmptyImage() const override;
    void SetSelectedTile(std::int32_t id, const std::string& changeSource, bool purchased, std::int64_t cost) override;
    void SetTileClickedToChangeStyle() override { tileWasClickedToChangeStyle_ = true; }
    bool TileWasClickedToChangeStyle() const override { return tileWasClickedToChangeStyle_; }

private:
    std::vector<TileInfo> tiles_;
    bool enabled_;
    std::int32_t selected_ = 0;
    bool tileWasClickedToChangeStyle_ = false;
};

} // namespace Corvella::Tillora::Presentation
