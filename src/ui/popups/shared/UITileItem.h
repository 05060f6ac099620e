#pragma once

// One row of the tile-styles popup: the style's picture and name and one button. The selected style's
// button is marked "in use" and takes no click; an owned or free style reads "Use"; a priced one shows its
// price with a coin; a style that is not offered reads "Not available". Only owned styles and styles priced
// above 0 take clicks. The picture is requested once, when the popup finds the row on screen.
//
// Layout component "UITileItem": paths _button (button), _nameText, _buttonText (labels), _tileImage (an
// object that gets a TileImageController when it has none), _empty_image, _coinIcon, _isNewBadge,
// _buttonImage, _buttonImageCurrent (objects).

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "store/tiles/TileFeature.h"
#include "ui/items/TileImageController.h"

#include <memory>
#include <optional>

namespace Corvella::Tillora {

class UITileItem : public Engine::Behaviour {
public:
    UITileItem() = default;
    UITileItem(const UITileItem& other);

    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::GameObject> _empty_image;
    Engine::ObjectPtr<Engine::UI::TextLabel> _nameText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _buttonText;
    Engine::ObjectPtr<Presentation::TileImageController> _tileImage;
    Engine::ObjectPtr<Engine::GameObject> _coinIcon;
    Engine::ObjectPtr<Engine::GameObject> _isNewBadge;
    Engine::ObjectPtr<Engine::GameObject> _buttonImage;
    Engine::ObjectPtr<Engine::GameObject> _buttonImageCurrent;

    // Raised with the row and whether it is a purchase.
    Event<UITileItem&, bool>& UITileButtonClicked() noexcept { return clicked_; }

    void SetFeature(std::shared_ptr<Presentation::TileFeature> feature) { feature_ = std::move(feature); }
    void SetupItem(const Presentation::TileInfo& tile);
    void UpdateTile();
    // The row's anchored y plus the grid's lies strictly between the borders.
    bool IsVisible(float top, float bottom, const Engine::UI::RectTransform* grid) const;
    // False when the picture was already requested or there is no image controller.
    bool StartLoadImage();
    void OnPurchased();
    void BuyButtonClicked();
    void UseButtonClicked();

    const Presentation::TileInfo& Tile() const noexcept { return _tile; }
    bool WasLoaded() const noexcept { return _wasLoaded; }

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void Listen(void (UITileItem::*handler)());

    Presentation::TileInfo _tile;
    Engine::ObjectPtr<Engine::UI::RectTransform> _rect;
    bool _wasLoaded = false;
    std::shared_ptr<Presentation::TileFeature> feature_;
    Event<UITileItem&, bool> clicked_;
};

} // namespace Corvella::Tillora
