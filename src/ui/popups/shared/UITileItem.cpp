/*
 * Shows one tile style as a row and turns clicks on its button into an event for the popup. The
 * popup calls SetFeature and then SetupItem, and later UpdateTile whenever something changes;
 * UpdateTile derives texts, icons and click handler afresh from the feature and the stored style.
 * The row never buys or selects by itself: its handlers raise clicked_, and the subscriber acts on
 * it. Picture loading is separate and starts only when the popup calls StartLoadImage.
 */
#include "ui/popups/shared/UITileItem.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/shared/SharedPopupLayouts.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// Style, cached rect, loaded flag and event are left out on purpose of the copy: a row made from
// the prefab starts with its picture not yet requested and without subscribers.
UITileItem::UITileItem(const UITileItem& other)
    : Behaviour(other), _button(other._button), _empty_image(other._empty_image), _nameText(other._nameText),
      _buttonText(other._buttonText), _tileImage(other._tileImage), _coinIcon(other._coinIcon),
      _isNewBadge(other._isNewBadge), _buttonImage(other._buttonImage), _buttonImageCurrent(other._buttonImageCurrent),
      feature_(other.feature_) {}

// Passes every reference taken over by the copy constructor through the clone map, so the two
// lists of members must stay in step.
void UITileItem::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _button.Reset(map.Remap(_button.Get()));
    _empty_image.Reset(map.Remap(_empty_image.Get()));
    _nameText.Reset(map.Remap(_nameText.Get()));
    _buttonText.Reset(map.Remap(_buttonText.Get()));
    _tileImage.Reset(map.Remap(_tileImage.Get()));
    _coinIcon.Reset(map.Remap(_coinIcon.Get()));
    _isNewBadge.Reset(map.Remap(_isNewBadge.Get()));
    _buttonImage.Reset(map.Remap(_buttonImage.Get()));
    _buttonImageCurrent.Reset(map.Remap(_buttonImageCurrent.Get()));
}

void UITileItem::OnDestroy() {
    UISafeTool::RemoveAllListenersFromButton(_button.Get());
    Behaviour::OnDestroy();
}

void UITileItem::SetupItem(const Presentation::TileInfo& tile) {
    _rect.Reset(dynamic_cast<Engine::UI::RectTransform*>(GetGameObject()->GetTransform()));
    // UpdateTile sets no handler for a selected or unavailable style, so a handler from an earlier
    // setup has to be removed here.
    UISafeTool::RemoveAllListenersFromButton(_button.Get());
    _tile = tile;
    UpdateTile();
}

// Replaces the button's listeners instead of adding one. UpdateTile runs again on each change, and
// without the removal one click would raise the event several times.
void UITileItem::Listen(void (UITileItem::*handler)()) {
    UISafeTool::RemoveAllListenersFromButton(_button.Get());
    Engine::ObjectPtr<UITileItem> self(this);
    UISafeTool::AddListenerToButton(_button.Get(), [self, handler] {
        if (UITileItem* item = self.Get()) {
            (item->*handler)();
        }
    });
}

void UITileItem::UpdateTile() {
    // Without a working feature the row keeps whatever it showed before.
    if (!feature_ || !feature_->IsInitializedAndEnabled()) {
        return;
    }
    const bool selected = feature_->SelectedTileId() == _tile.Id;
    const bool owned = feature_->IsTileAvailable(_tile.Id);
    if (Engine::UI::Button* button = _button.Get()) {
        button->SetInteractable(!selected && (owned || _tile.Cost > 0));
    }
    // Sets the common state first; the branches below change only what differs, so nothing is left
    // over from the row's previous state.
    UISafeTool::SetSceneItemActive(_empty_image.Get(), false);
    UISafeTool::SetSceneItemActive(_buttonImage.Get(), true);
    UISafeTool::SetSceneItemActive(_buttonImageCurrent.Get(), false);
    // The order of the cases decides: selected wins over owned, and owned wins over the price. An
    // owned style costing 300 therefore reads "Use", while the same style not owned reads "300"
    // with the coin.
    if (selected) {
        UISafeTool::SetSceneItemActive(_buttonImage.Get(), false);
        UISafeTool::SetSceneItemActive(_buttonImageCurrent.Get(), true);
        UISafeTool::SetText(_buttonText.Get(), "");
        UISafeTool::SetSceneItemActive(_coinIcon.Get(), false);
    } else if (owned || _tile.Cost == 0) {
        UISafeTool::SetLocalizedText(_buttonText.Get(), "tile_tab.use_button", "Use");
        Listen(&UITileItem::UseButtonClicked);
        UISafeTool::SetSceneItemActive(_coinIcon.Get(), false);
    } else if (_tile.Cost < 0) {
        UISafeTool::SetLocalizedText(_buttonText.Get(), "tile_tab.not_available_button", "Not available");
        UISafeTool::SetSceneItemActive(_empty_image.Get(), true);
        UISafeTool::SetSceneItemActive(_coinIcon.Get(), false);
    } else {
        UISafeTool::SetText(_buttonText.Get(), std::to_string(_tile.Cost));
        Listen(&UITileItem::BuyButtonClicked);
        UISafeTool::SetSceneItemActive(_coinIcon.Get(), true);
    }
    UISafeTool::SetLocalizedText(_nameText.Get(), _tile.Name);
}

bool UITileItem::IsVisible(float top, float bottom, const Engine::UI::RectTransform* grid) const {
    const Engine::UI::RectTransform* rect = _rect.Get();
    // Covers a call before SetupItem has cached the rect. A row without a RectTransform counts as
    // not visible.
    if (rect == nullptr) {
        rect = dynamic_cast<const Engine::UI::RectTransform*>(GetGameObject()->GetTransform());
    }
    if (rect == nullptr) {
        return false;
    }
    // With borders 1100 and -900, a row at -1250 under a grid at 300 gives -950 and is out of
    // view; with the grid at 400 it gives -850 and is in view.
    const float y = rect->AnchoredPosition().y + (grid != nullptr ? grid->AnchoredPosition().y : 0.0f);
    return y < top && y > bottom;
}

bool UITileItem::StartLoadImage() {
    // _wasLoaded means requested, not finished. Without an image controller it stays false, so a
    // later call can still make the request.
    if (_wasLoaded || _tileImage.Get() == nullptr) {
        return false;
    }
    _tileImage->SetTileFeature(feature_);
    _tileImage->SetTileId(_tile.Id);
    _wasLoaded = true;
    return true;
}

// Swaps the buy handler for the use handler at once, so the next click on this row selects the
// style and does not pay again.
void UITileItem::OnPurchased() {
    Listen(&UITileItem::UseButtonClicked);
}

void UITileItem::BuyButtonClicked() {
    clicked_.Raise(*this, true);
}

void UITileItem::UseButtonClicked() {
    clicked_.Raise(*this, false);
}

void UITileItem::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    loader.RegisterComponent(
        "UITileItem", [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            auto* item = go.AddComponent<UITileItem>();
            PopupLayouts::Reference(go, c, "_button", later, item->_button);
            PopupLayouts::Reference(go, c, "_nameText", later, item->_nameText);
            PopupLayouts::Reference(go, c, "_buttonText", later, item->_buttonText);
            // The callback puts the controller on the object the path names and reuses one that is
            // already there, so the layout need not declare it.
            PopupLayouts::Object(go, c, "_tileImage", later, [item](Engine::GameObject& image) {
                auto* controller = image.GetComponent<Presentation::TileImageController>();
                item->_tileImage.Reset(controller != nullptr ? controller
                                                             : image.AddComponent<Presentation::TileImageController>());
            });
            SharedPopupLayouts::ObjectRef(go, c, "_empty_image", later, item->_empty_image);
            SharedPopupLayouts::ObjectRef(go, c, "_coinIcon", later, item->_coinIcon);
            SharedPopupLayouts::ObjectRef(go, c, "_isNewBadge", later, item->_isNewBadge);
            SharedPopupLayouts::ObjectRef(go, c, "_buttonImage", later, item->_buttonImage);
            SharedPopupLayouts::ObjectRef(go, c, "_buttonImageCurrent", later, item->_buttonImageCurrent);
        });
}

} // namespace Corvella::Tillora
