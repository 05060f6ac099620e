#pragma once

// One offer of the boosters-purchasing popup: the coins button with its price, the video button, or the money
// button with its price, and the reward's amount ("x" + amount) beside the booster's icon. SetPurchasingItem shows
// the item's button and text (the others hidden); the popup then binds the shown button to its offer, and a
// click calls the bound callback with the item and that button. A video that cannot be shown hides the view.
//
// Layout component "BoostersPurchasingItem": paths _coinsButton, _coinsButtonText, _videoButton, _moneyButton,
// _moneyButtonText, _rewardText, _moneyRewardText, _icon (image), _imageLoader (the image the icon's address loads
// into; it gets a loader of its own), and
// _defaultSkuIcon, the sprite name prefix of the SKU icons ("<prefix><SKU name>", the icon table's "sku/"; empty:
// none). Main thread only.

#include "store/boosters/BoostersPurchasingCampaign.h"

#include "backend/images/presentation/ImageLoader.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class BoostersPurchasingItem : public Engine::Behaviour {
public:
    using ItemPtr = BoostersPurchasingCampaign::ItemPtr;
    using OfferCallback = std::function<void(const ItemPtr& item, Engine::UI::Button* button)>;

    BoostersPurchasingItem() = default;
    BoostersPurchasingItem(const BoostersPurchasingItem& other);

    Engine::ObjectPtr<Engine::UI::Button> _coinsButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsButtonText;
    Engine::ObjectPtr<Engine::UI::Button> _videoButton;
    Engine::ObjectPtr<Engine::UI::Button> _moneyButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _moneyButtonText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _moneyRewardText;
    Engine::ObjectPtr<Engine::UI::Image> _icon;
    Engine::ObjectPtr<Presentation::ImageLoader> _imageLoader;
    std::string _defaultSkuIcon;

    // Remembers the item, hides the three buttons and both texts, then shows the item's button and text.
    void SetPurchasingItem(ItemPtr item);
    void SetCoinsPurchasData(OfferCallback callback);
    // Unavailable: the view is hidden.
    void SetAdsPurchasData(bool videoAvailable, OfferCallback callback);
    void SetUsdPurchasData(const std::string& price, OfferCallback callback);

    const ItemPtr& Item() const noexcept { return item_; }
    // The button of the item's type (null before an item).
    Engine::UI::Button* CurrentButton() const { return currentButton_.Get(); }

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Bind(OfferCallback callback);

    ItemPtr item_;
    OfferCallback callback_;
    Engine::ObjectPtr<Engine::UI::Button> currentButton_;
};

} // namespace Corvella::Tillora
