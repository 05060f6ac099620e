#pragma once

// The tile styles as a product feature (tag "Tiles", segment 41, required; no popup, no periodic update) over the
// downloaded "tiles" data set: the catalogue by id (the first record of an id wins) and as `Tiles` in cost order
// (an absent record or a negative cost counts as -1), the styles the player owns, the selected style with its two
// loaded pictures, the unseen styles' counter and the clicked flag.
//
// Saved as TileFeatureState {s, ls, t, c}. Without a saved state the legacy provider's state is taken (the older
// save's styles) and saved at once; without either the player owns style 0 and nothing is selected. Style 0 is
// always owned; the owned set only grows, also from every awarded inventory item of SKU Tile (its amount is the
// style id; an amount outside 32 bits is ignored with a warning).
//
// Selecting a style: the same id as the selected one does nothing; else the held pictures are released, the
// record of the id selected (none for an id not in the catalogue: SelectedTileId 0), the state saved and, for a
// record, its pictures "tile_{id}" (URL bg, not for style 0) and "tile_empty_{id}" (URL bge) requested at
// foreground priority. When both have arrived and the style is still selected they are kept, TileChangedMessage
// is sent and Changed raised; a load overtaken by another selection releases what it brought. A picture that
// fails arrives as none (the loader logs it). The public selection then sends "tile_changed".
//
// The counter: the styles for sale less the last seen count, at least 0. ResetCounter sets the last seen count
// to the number of styles for sale (the styles not for sale never count, so a style added for sale later counts
// again); a stored count is read as it is. Main thread only.

#include "store/features/TileFeatureState.h"
#include "store/tiles/TileFeature.h"

#include "features/config/schema/TileConfig.h"
#include "features/framework/product/AbstractFeature.h"

#include "backend/images/IImageLoader.h"
#include "backend/images/ISpriteReference.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class TileFeature final : public AbstractFeatureOf<TileConfig, TileFeatureState>, public Presentation::TileFeature {
public:
    static constexpr const char* FeatureTag = "Tiles";
    static constexpr std::int32_t FeatureSegment = 41;
    static constexpr const char* ChangedEvent = "tile_changed";
    static constexpr const char* PictureName = "tile_{0}";
    static constexpr const char* EmptyPictureName = "tile_empty_{0}";

    // The older save's state; none when it has none.
    using LegacyStateProvider = std::function<std::optional<TileFeatureState>()>;

    // `images` may be null (no pictures load, every selection still announces itself).
    TileFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<Assets::IImageLoader> images,
                LegacyStateProvider legacy);
    ~TileFeature() override;

    bool IsInitializedAndEnabled() const override {
        return AbstractFeatureOf<TileConfig, TileFeatureState>::IsInitializedAndEnabled();
    }
    Event<>& Changed() override { return AbstractFeature::Changed(); }

    std::int32_t SelectedTileId() const override { return selected_ ? selected_->Id : 0; }
    const Presentation::TileInfo* GetTileByID(std::int32_t id) const override;
    const Presentation::TileInfo& DefaultTile() const override;
    bool IsTileAvailable(std::int32_t id) const override { return available_.contains(id); }
    std::optional<std::string> SelectedTileEmptyImage() const override;
    void SetSelectedTile(std::int32_t id, const std::string& changeSource, bool purchased, std::int64_t cost) override;
    void SetTileClickedToChangeStyle() override { clicked_ = true; }
    bool TileWasClickedToChangeStyle() const override { return clicked_; }
    std::int32_t GetCounter() const override;
    std::vector<Presentation::TileInfo> GetTiles() const override { return tiles_; }
    std::vector<std::int32_t> GetAvailableTiles() const override { return {available_.begin(), available_.end()}; }
    bool AddAvailableTile(std::int32_t id) override;
    void ResetCounter() override;

    // The catalogue in cost order; empty before initialization.
    const std::vector<Presentation::TileInfo>& Tiles() const noexcept { return tiles_; }
    const std::set<std::int32_t>& AvailableTiles() const noexcept { return available_; }
    std::int32_t LastSeenTilesCount() const noexcept { return lastSeen_; }
    // The selected style's loaded pictures (none while loading, for a failed one, and style 0's tile picture).
    const std::shared_ptr<Assets::ISpriteReference>& SelectedTilePicture() const noexcept { return picture_; }
    const std::shared_ptr<Assets::ISpriteReference>& SelectedTileEmptyPicture() const noexcept { return empty_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<TileConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<TileFeatureState> state, CancellationToken token) override;
    const TileFeatureState* GetFeatureState(TileFeatureState& state) override;

private:
    void Select(std::int32_t id, bool save);
    void OnTileAwarded(std::int64_t amount);
    void SendChangeTileEvent(std::int32_t oldId, std::int32_t newId, const std::string& changeSource, bool purchased,
                             std::int64_t cost);
    static Task<> LoadSelectedTileAsync(std::weak_ptr<TileFeature> weak, std::shared_ptr<const TileDto> tile,
                                        std::shared_ptr<Assets::IImageLoader> images,
                                        std::shared_ptr<Logging::ILogger> logger);
    void ReleasePictures();

    std::shared_ptr<Assets::IImageLoader> images_;
    LegacyStateProvider legacy_;
    // The position in tiles_ of each id's first record.
    std::map<std::int32_t, std::size_t> byId_;
    std::vector<Presentation::TileInfo> tiles_;
    std::set<std::int32_t> available_;
    std::optional<Presentation::TileInfo> selected_;
    std::shared_ptr<Assets::ISpriteReference> picture_;
    std::shared_ptr<Assets::ISpriteReference> empty_;
    std::int32_t lastSeen_ = 0;
    bool clicked_ = false;
    EventSubscription awarded_;
    // Cancelled when the feature goes: a load still running then stops.
    CancellationTokenSource loads_;
};

} // namespace Corvella::Tillora
