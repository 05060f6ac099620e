/*
 * Shows one campaign item as a button with its texts and icon, and passes clicks on that button to
 * a callback. SetPurchasingItem comes first: it picks the button for the item's type, and the
 * three Set...PurchasData methods then bind the callback to that button through Bind. The layout
 * registration fills the references, and cloning points them at the clone's own objects. Parts
 * missing from the layout are skipped, so a view may have only some of the buttons and texts.
 */
#include "store/boosters/BoostersPurchasingItem.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

namespace {

void Show(Engine::Component* component, bool active) {
    if (component != nullptr) {
        component->GetGameObject()->SetActive(active);
    }
}

// An amount of 3 gives "x3".
std::string AmountText(const SkuItem& reward) {
    return "x" + std::to_string(reward.Amount);
}

} // namespace

// Copies what the layout set and leaves out the item, the callback and the current button, so a
// clone shows and reports nothing of its source's offer until it is given its own. The copied
// references still name the source's objects until OnCloned runs.
BoostersPurchasingItem::BoostersPurchasingItem(const BoostersPurchasingItem& other)
    : Engine::Behaviour(other), _coinsButton(other._coinsButton), _coinsButtonText(other._coinsButtonText),
      _videoButton(other._videoButton), _moneyButton(other._moneyButton), _moneyButtonText(other._moneyButtonText),
      _rewardText(other._rewardText), _moneyRewardText(other._moneyRewardText), _icon(other._icon),
      _imageLoader(other._imageLoader), _defaultSkuIcon(other._defaultSkuIcon) {}

// A reference added to this class needs a line here and one in the copy constructor; without the
// remap the clone would change the source's buttons and texts. The sprite prefix is a plain string
// and needs none.
void BoostersPurchasingItem::OnCloned(const Engine::CloneMap& map) {
    Engine::Behaviour::OnCloned(map);
    _coinsButton.Reset(map.Remap(_coinsButton.Get()));
    _coinsButtonText.Reset(map.Remap(_coinsButtonText.Get()));
    _videoButton.Reset(map.Remap(_videoButton.Get()));
    _moneyButton.Reset(map.Remap(_moneyButton.Get()));
    _moneyButtonText.Reset(map.Remap(_moneyButtonText.Get()));
    _rewardText.Reset(map.Remap(_rewardText.Get()));
    _moneyRewardText.Reset(map.Remap(_moneyRewardText.Get()));
    _icon.Reset(map.Remap(_icon.Get()));
    _imageLoader.Reset(map.Remap(_imageLoader.Get()));
}

void BoostersPurchasingItem::SetPurchasingItem(ItemPtr item) {
    item_ = std::move(item);
    // Reset together with the item, so that after a null item Bind finds no button and attaches no
    // listener.
    currentButton_.Reset(nullptr);
    Show(_coinsButton.Get(), false);
    Show(_videoButton.Get(), false);
    Show(_moneyButton.Get(), false);
    Show(_rewardText.Get(), false);
    Show(_moneyRewardText.Get(), false);
    if (!item_) {
        return;
    }
    const SkuItem& reward = item_->RewardSkuItem();
    // With the prefix "sku/" the sprite name is "sku/" followed by the SKU's name. Without a
    // prefix or an icon the sprite is left alone.
    if (!_defaultSkuIcon.empty() && _icon) {
        _icon->SetSprite(_defaultSkuIcon + std::string(GetName(static_cast<SkuId>(reward.Sku))));
    }
    if (_imageLoader && !item_->IconLink().empty()) {
        _imageLoader->SetImageUrl(item_->IconLink());
    }
    // Sets the current button that Bind relies on. The coin price is written here because the item
    // carries it; the money price comes later through SetUsdPurchasData. A money item shows its
    // amount in its own label, the other two types share `_rewardText`.
    switch (item_->Type()) {
    case BoostersPurchasingType::USD:
        currentButton_ = _moneyButton;
        Show(_moneyButton.Get(), true);
        if (_moneyRewardText) {
            _moneyRewardText->SetText(AmountText(reward));
            Show(_moneyRewardText.Get(), true);
        }
        break;
    case BoostersPurchasingType::ADS:
        currentButton_ = _videoButton;
        Show(_videoButton.Get(), true);
        if (_rewardText) {
            _rewardText->SetText(AmountText(reward));
            Show(_rewardText.Get(), true);
        }
        break;
    case BoostersPurchasingType::Coins:
        currentButton_ = _coinsButton;
        Show(_coinsButton.Get(), true);
        if (_coinsButtonText) {
            _coinsButtonText->SetText(std::to_string(item_->PriceCoins()));
        }
        if (_rewardText) {
            _rewardText->SetText(AmountText(reward));
            Show(_rewardText.Get(), true);
        }
        break;
    }
}

void BoostersPurchasingItem::Bind(OfferCallback callback) {
    callback_ = std::move(callback);
    Engine::UI::Button* button = currentButton_.Get();
    if (button == nullptr) {
        return;
    }
    // The view is bound again each time the popup shows, and without this one click would run the
    // callback once per earlier showing. It also drops listeners that others added to the button.
    button->OnClick().RemoveAllListeners();
    // The listener holds an object reference instead of `this`, so a click after the view is
    // destroyed does nothing. Item and callback are read at the click, so the latest ones are
    // used.
    Engine::ObjectPtr<BoostersPurchasingItem> self(this);
    button->OnClick().AddListener([self] {
        BoostersPurchasingItem* view = self.Get();
        if (view != nullptr && view->callback_) {
            // A copy: the callback may bind the view again.
            const OfferCallback callback = view->callback_;
            callback(view->item_, view->currentButton_.Get());
        }
    });
}

void BoostersPurchasingItem::SetCoinsPurchasData(OfferCallback callback) {
    Bind(std::move(callback));
}

void BoostersPurchasingItem::SetAdsPurchasData(bool videoAvailable, OfferCallback callback) {
    // Turns off the whole view and not just its button, so the icon and the amount go too. The
    // popup turns the view on again at its next showing.
    if (!videoAvailable) {
        GetGameObject()->SetActive(false);
        return;
    }
    Bind(std::move(callback));
}

void BoostersPurchasingItem::SetUsdPurchasData(const std::string& price, OfferCallback callback) {
    if (_moneyButtonText) {
        _moneyButtonText->SetText(price);
    }
    Bind(std::move(callback));
}

void BoostersPurchasingItem::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    // The layout keys are the same as the field names, so renaming a key here means changing the
    // layouts as well.
    loader.RegisterComponent("BoostersPurchasingItem", [](Engine::GameObject& go, const nlohmann::json& c,
                                                          const PopupLayouts::Later& later) {
        auto* item = go.AddComponent<BoostersPurchasingItem>();
        PopupLayouts::Reference(go, c, "_coinsButton", later, item->_coinsButton);
        PopupLayouts::Reference(go, c, "_coinsButtonText", later, item->_coinsButtonText);
        PopupLayouts::Reference(go, c, "_videoButton", later, item->_videoButton);
        PopupLayouts::Reference(go, c, "_moneyButton", later, item->_moneyButton);
        PopupLayouts::Reference(go, c, "_moneyButtonText", later, item->_moneyButtonText);
        PopupLayouts::Reference(go, c, "_rewardText", later, item->_rewardText);
        PopupLayouts::Reference(go, c, "_moneyRewardText", later, item->_moneyRewardText);
        PopupLayouts::Reference(go, c, "_icon", later, item->_icon);
        // The icon's loader: the named image gets a loader of its own when it has none.
        PopupLayouts::Object(go, c, "_imageLoader", later, [item](Engine::GameObject& object) {
            // An image that already has a loader keeps it, so no second loader is added to the
            // same object.
            auto* loader = object.GetComponent<Presentation::ImageLoader>();
            if (loader == nullptr) {
                loader = object.AddComponent<Presentation::ImageLoader>();
                loader->SetImage(object.GetComponent<Engine::UI::Image>());
            }
            item->_imageLoader.Reset(loader);
        });
        // A missing or non-string value leaves the prefix empty, and SetPurchasingItem then sets
        // no default sprite.
        if (const auto icon = c.find("_defaultSkuIcon"); icon != c.end() && icon->is_string()) {
            item->_defaultSkuIcon = icon->get<std::string>();
        }
    });
}

} // namespace Corvella::Tillora
