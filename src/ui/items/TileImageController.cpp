/*
 * Decides which tile style applies and passes it to the view and the image loader. Activation, a
 * feature change or a new id leads to UpdateState, which picks a TileInfo. SetTile drops it if it
 * is already shown; otherwise SetupView writes it out, ending with the colours for the selection
 * state. _tile keeps a copy of the style, used for that comparison and for applying it again when
 * the material changes.
 */
#include "ui/items/TileImageController.h"

namespace Corvella::Tillora::Presentation {

// Takes over references and settings only. The copy starts without feature, subscription,
// selection, shown style or material, so it needs its own SetTileFeature call before UpdateState
// can pick a style.
TileImageController::TileImageController(const TileImageController& other)
    : Behaviour(other), _view(other._view), _imageLoader(other._imageLoader),
      _imageLoaderIsShared(other._imageLoaderIsShared), _defaultTile(other._defaultTile), _tileId(other._tileId) {}

void TileImageController::OnCloned(const Engine::CloneMap& map) {
    // The copy constructor took the source's references, so they are replaced here through the
    // clone map.
    _view.Reset(map.Remap(_view.Get()));
    _imageLoader.Reset(map.Remap(_imageLoader.Get()));
}

void TileImageController::Awake() {
    if (!_imageLoader) {
        _imageLoader.Reset(GetGameObject()->GetComponent<ImageLoader>());
    }
}

void TileImageController::SetTileFeature(std::shared_ptr<TileFeature> feature) {
    // The old subscription ends first, so the previous feature no longer triggers updates here.
    changed_.Dispose();
    feature_ = std::move(feature);
    if (feature_) {
        // The handler holds an object pointer instead of a raw this, and does nothing once that
        // gives null.
        Engine::ObjectPtr<TileImageController> self(this);
        changed_ = feature_->Changed().Subscribe([self] {
            if (TileImageController* controller = self.Get()) {
                controller->UpdateState();
            }
        });
    }
    UpdateState();
}

void TileImageController::SetTileId(std::int32_t id) {
    // Another user of a shared loader may have changed its picture, so even an equal id is applied
    // again.
    if (_imageLoaderIsShared || id != _tileId) {
        _tileId = id;
        UpdateState();
    }
}

void TileImageController::UpdateState() {
    if (!feature_) {
        // Forgetting the style makes SetTile apply it in full when a feature arrives, even if it
        // equals the earlier one.
        _tile.reset();
        if (_view) {
            _view->SetActive(false);
        }
        return;
    }
    if (!feature_->IsInitializedAndEnabled()) {
        SetTile(&feature_->DefaultTile());
        return;
    }
    if (_tileId < -1) {
        SetTile(nullptr);
        return;
    }
    // An id the feature does not find falls back to the default tile.
    const TileInfo* tile = _tileId == -1 ? &feature_->SelectedTile() : feature_->GetTileByID(_tileId);
    SetTile(tile ? tile : &feature_->DefaultTile());
}

void TileImageController::SetTile(const TileInfo* tile) {
    // Unchanged means none both times, or equal by value. Returning here also skips SetActive, so
    // visibility set through SetEnabled or SetBackgroundActive stands.
    if (!_imageLoaderIsShared && ((tile == nullptr && !_tile) || (tile && _tile && *tile == *_tile))) {
        return;
    }
    _tile = tile ? std::optional<TileInfo>(*tile) : std::nullopt;
    if (tile) {
        SetupView(*tile);
    }
    if (_view) {
        _view->SetActive(tile != nullptr);
    }
}

void TileImageController::SetupView(const TileInfo& tile) {
    if (_imageLoader) {
        if (tile.IsDefault) {
            // With no default picture, or an empty URL below, the loader is not called.
            if (!_defaultTile.empty()) {
                _imageLoader->SetSprite(_defaultTile);
            }
        } else if (!tile.ImageUrl.empty()) {
            _imageLoader->SetImageUrl(tile.ImageUrl);
        }
    }
    _normalTextColor = tile.TextColor;
    _selectedTextColor = tile.SelectedTextColor;
    _normalOutlineColor = tile.OutlineColor;
    _selectedOutlineColor = tile.SelectedOutlineColor;
    if (!_view) {
        return;
    }
    // Must precede the outline and shadow calls: without a given material it creates the view's
    // own copy, which those calls write to.
    _view->SetupMaterial(_tileMaterial);
    _view->SetOutlineWidth(tile.OutlineWidth);
    _view->SetShadowWidth(tile.TextShadowWidth);
    _view->SetTextScale(tile.TextScale);
    _view->SetTextSpacing(tile.SpacingTop, tile.SpacingBottom);
    _view->SetFontStyle(tile.TextStyle);
    ApplySelection();
}

void TileImageController::ApplySelection() {
    if (_view) {
        _view->SetTextColor(_selected ? _selectedTextColor : _normalTextColor);
        _view->SetOutlineColor(_selected ? _selectedOutlineColor : _normalOutlineColor);
    }
}

void TileImageController::SetSelected(bool selected) {
    if (selected != _selected) {
        _selected = selected;
        // Without a tile the flag is only remembered; SetupView applies it with the next style.
        if (_tile) {
            ApplySelection();
        }
    }
}

void TileImageController::SetTextColor(Engine::Color color) {
    if (_view) {
        // Not stored, so the next ApplySelection replaces it with the style's colour.
        _view->SetTextColor(color);
    }
}

const std::string& TileImageController::Text() const {
    static const std::string none;
    return _view ? _view->Text() : none;
}

void TileImageController::SetText(std::string text) {
    if (_view) {
        _view->SetText(std::move(text));
    }
}

bool TileImageController::Enabled() const {
    return _view && _view->IsActiveAndEnabled();
}

void TileImageController::SetEnabled(bool enabled) {
    if (_view) {
        _view->SetActive(enabled);
    }
}

void TileImageController::SetBackgroundActive(bool active, bool animate) {
    if (!_view) {
        return;
    }
    _view->SetActive(active);
    if (active) {
        _view->SetAnimationActive(animate);
    }
}

void TileImageController::SetMaterialForTile(std::shared_ptr<const TileTextMaterial> material) {
    _tileMaterial = std::move(material);
    if (_tile) {
        // Runs the whole setup again, so the style's outline and shadow follow the material
        // switch. A null material returns the view to its own copy.
        SetupView(*_tile);
    }
}

} // namespace Corvella::Tillora::Presentation
