#pragma once

// Shows one letter tile in a tile style: the picture (through its image loader) and the letter's colours,
// outline, shadow, scale, spacing and font style. It follows the tile-styles feature: it refreshes when it
// becomes active and whenever the feature reports a change, so that every tile on screen switches skin
// together. Board cells and reward and shop items use it. Main thread only.

#include "backend/images/presentation/ImageLoader.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "store/tiles/TileFeature.h"
#include "ui/items/TileImageView.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora::Presentation {

class TileImageController : public Engine::Behaviour {
public:
    TileImageController() = default;
    TileImageController(const TileImageController& other);

    // Scene references and settings.
    Engine::ObjectPtr<TileImageView> _view;
    Engine::ObjectPtr<ImageLoader> _imageLoader;
    bool _imageLoaderIsShared = false;
    // The picture of the default style.
    std::string _defaultTile;

    // The feature it follows (none: the view is hidden).
    void SetTileFeature(std::shared_ptr<TileFeature> feature);
    const std::shared_ptr<TileFeature>& Feature() const noexcept { return feature_; }

    // -1: the player's selected style; 0 or more: that style; below -1: no tile.
    std::int32_t TileId() const noexcept { return _tileId; }
    void SetTileId(std::int32_t id);
    void UpdateState();
    // Shows `tile` (none hides the view).
    void SetTile(const TileInfo* tile);
    void SetSelected(bool selected);
    void SetTextColor(Engine::Color color);
    const std::string& Text() const;
    void SetText(std::string text);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // Shows or hides the view; when shown, plays "RightWord" (animated) or "none".
    void SetBackgroundActive(bool active, bool animate);
    void SetMaterialForTile(std::shared_ptr<const TileTextMaterial> material);

    // The style shown, or none.
    const std::optional<TileInfo>& Tile() const noexcept { return _tile; }
    TileImageView* View() const { return _view.Get(); }

protected:
    void Awake() override;
    void OnEnable() override { UpdateState(); }
    void OnDestroy() override { changed_.Dispose(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetupView(const TileInfo& tile);
    void ApplySelection();

    std::shared_ptr<TileFeature> feature_;
    EventSubscription changed_;
    std::int32_t _tileId = -1;
    bool _selected = false;
    std::optional<TileInfo> _tile;
    Engine::Color _normalTextColor = Engine::Color::White();
    Engine::Color _selectedTextColor = Engine::Color::White();
    Engine::Color _normalOutlineColor = Engine::Color::Black();
    Engine::Color _selectedOutlineColor = Engine::Color::Black();
    std::shared_ptr<const TileTextMaterial> _tileMaterial;
};

} // namespace Corvella::Tillora::Presentation
