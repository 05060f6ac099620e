#pragma once

// One offer of a three-parted promotion as its popups show it (`three_po` and `x_three_po`): the offer's items (one
// item view per item, made from the panel's template `_skuItemUIPrefab` under `_grid`; a Stairs tier shows all of
// them and "+n" for those beyond its base count, the other variants the first four, a stamp card on its own icon),
// its look (open, locked, claimed), and its button: "Free", the coin price, the store
// price, or the watch button of a video offer. The presses raise BuyPressed or WatchPressed with the offer's id; a
// press on a locked panel only plays its locked feedback. Its background picture (the offer's address) shows in up
// to three images, one per look (`_imageLoader` the open look, `_imageLoaderClaim` the claimed one,
// `_lockedLoaderClaim` the locked one), loaded through the shared picture source (`Pictures()`); until it arrives
// each image shows its own colour, and the arrived picture is drawn untinted. The panel knows nothing of claims: the
// popup's controller sets it up and runs the claim. Layout component "ThreePartedPromotionPanelView" (the X-parted
// popup's layout names it "XPartedPromotionPanelView"): the members below
// by their names, paths relative to the panel's object (the three pictures name images); each part and effect is
// optional. The item look records are objects {"textSize", "textColor", "textEnable", "withoutTextScale"}: the
// default popup's `genericSkuItemParamsSO` for every item, or the X-parted panels' `_goldSkuParam` (coins),
// `_livesSkuParam` (lives) and `_boostersSkuParam` (boosters and the rest). The express-pay button
// (`_applePayButtonRoot` with `_applePayButton` and `_applePayPriceText`) stays hidden while the store offers no
// express pay (ThreePartedPromotionExtensions::IsApplePayButtonsEnabled). `_shortTop` and `_longTop` are layout
// objects the panel only holds. Main thread only.

#include "features/config/schema/PromotionsSchema.h"

#include "promotions/popups/ThreePartedPromotionPanelItemView.h"

#include "backend/images/IImageLoader.h"
#include "backend/images/presentation/ImageLoader.h"

#include "ui/effects/BaseEffect.h"
#include "ui/items/sku/GenericSKUItemParam.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include "framework/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutReaders.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UILayoutLoader.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class ThreePartedPromotionPanelView : public Engine::UI::UIBehaviour {
public:
    // Items shown of a bundle, but for a Stairs tier.
    static constexpr std::int32_t ShownItems = 4;

    ThreePartedPromotionPanelView() = default;
    ThreePartedPromotionPanelView(const ThreePartedPromotionPanelView& other);
    ~ThreePartedPromotionPanelView() override = default;

    Engine::ObjectPtr<Engine::UI::TextLabel> _itemsText;
    Engine::ObjectPtr<Engine::UI::Button> _claimButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _buttonText;
    // Shown beside a coin price.
    Engine::ObjectPtr<Engine::UI::Image> _coinHandler;
    Engine::ObjectPtr<Engine::UI::Button> _watchButton;
    Engine::ObjectPtr<Engine::UI::Button> _lockedButton;
    // "+n": the Stairs tier's items beyond its base count.
    Engine::ObjectPtr<Engine::UI::TextLabel> _additionalSkusIndicatorText;
    // Shown when the bundle holds a stamp card.
    Engine::ObjectPtr<Engine::UI::Image> _stampCardIcon;
    Engine::ObjectPtr<Effects::BaseEffect> UnlockedStateBool;
    Engine::ObjectPtr<Effects::BaseEffect> UnlockedStateForcedBool;
    Engine::ObjectPtr<Effects::BaseEffect> LockedStateBool;
    Engine::ObjectPtr<Effects::BaseEffect> ClamedStateBool;
    Engine::ObjectPtr<Effects::BaseEffect> _tryBuyLocked;
    // The background picture of the open, claimed and locked looks.
    Engine::ObjectPtr<Presentation::ImageLoader> _imageLoader;
    Engine::ObjectPtr<Presentation::ImageLoader> _imageLoaderClaim;
    Engine::ObjectPtr<Presentation::ImageLoader> _lockedLoaderClaim;
    // The item view template and the items' parent.
    Engine::ObjectPtr<ThreePartedPromotionPanelItemView> _skuItemUIPrefab;
    Engine::ObjectPtr<Engine::Transform> _grid;
    // The items' look records (none: the template's own look).
    GenericSKUItemParamPtr genericSkuItemParamsSO;
    GenericSKUItemParamPtr _goldSkuParam;
    GenericSKUItemParamPtr _boostersSkuParam;
    GenericSKUItemParamPtr _livesSkuParam;
    // The express-pay button.
    Engine::ObjectPtr<Engine::GameObject> _applePayButtonRoot;
    Engine::ObjectPtr<Engine::UI::Button> _applePayButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _applePayPriceText;
    Engine::ObjectPtr<Engine::GameObject> _shortTop;
    Engine::ObjectPtr<Engine::GameObject> _longTop;

    void SetId(std::int32_t id) noexcept { id_ = id; }
    std::int32_t Id() const noexcept { return id_; }
    // The items of `bundle` (none: no items) as the variant shows them, then the "+n" of a Stairs tier.
    void SetBundle(const SkuBundle* bundle, std::int32_t offerId, ThreePartedPromotionType type);
    void SetupAdditionalSkusView(const SkuBundle* bundle, std::int32_t offerId, ThreePartedPromotionType type);
    // The button's texts: a free claim, a coin price (with the coin icon), a price tag.
    void SetFree(const std::string& text);
    void SetCoinsPrice(std::int32_t coins);
    void SetPriceTag(const std::string& text);
    void SetPriceText(const std::string& text) { SetPriceTag(text); }
    // The express-pay button in place of the claim button and its text.
    void SetApplePayButtonVisible(bool visible);
    bool ApplePayButtonVisible() const noexcept { return applePay_; }
    void Unlock(bool unlocked, bool animated);
    void SetLocked(bool locked, bool animated) { Unlock(!locked, animated); }
    void SetClaimed(bool claimed);
    // The watch button instead of the claim button.
    void SetWatchButtonIsOn(bool on);
    bool WatchButtonIsOn() const noexcept { return watchOn_; }
    // The claim buttons take presses; the popup turns them off while a claim runs.
    void SetInteractable(bool interactable);
    void EnableView();
    // The background picture's address, loaded into each of the three pictures there is (none: they keep their
    // colour).
    void SetPanelImageUrl(std::string url);
    const std::string& PanelImageUrl() const noexcept { return imageUrl_; }
    bool IsLocked() const noexcept { return locked_; }
    bool IsClaimed() const noexcept { return claimed_; }

    // Raised by the claim button (and the watch button) with the offer's id.
    Event<std::int32_t>& BuyPressed() { return buyPressed_; }
    Event<std::int32_t>& WatchPressed() { return watchPressed_; }
    // A press as the buttons make it: the claim, the watch, or the locked feedback.
    void Press();

    // The items, the look and the button as the player reads them: "Coins x2500 [$9.99]", "Hammer x1 locked".
    std::string Text() const;
    // One item as its cell reads: "Coins x2500", a timer SKU's time ("LivesUnlimited 1h"), a tile by its id
    // ("Tile 12"), the count left out for the wheel and the exclusive item.
    static std::string ItemText(SkuId sku, std::int64_t amount,
                                const std::function<std::string(std::chrono::seconds)>& timerText);
    // The text the timer SKUs use; none: seconds.
    static std::function<std::string(std::chrono::seconds)>& TimerText();
    // The loader the popups' pictures come through (the game's image loader); none: the pictures are not loaded.
    static std::function<std::shared_ptr<Assets::IImageLoader>()>& Pictures();
    // Loads `url` into `picture` through `Pictures()` (nothing without a picture or a source); once it arrives the
    // image is drawn untinted and, with `fitHeight`, keeps its width and takes the height of the picture's aspect
    // (`arrived` holds that subscription).
    static void ShowPicture(Presentation::ImageLoader* picture, const std::string& url, EventSubscription& arrived,
                            bool fitHeight = false);
    // Reads the layout member `key` (a path to an image) as a picture over that image, kept in `target`.
    static void ReadPicture(Engine::GameObject& go, const nlohmann::json& component, const char* key,
                            const Engine::UI::LayoutReaders::Later& later,
                            std::function<void(Presentation::ImageLoader&)> found);

    // The item views the bundle made, in bundle order.
    const std::vector<Engine::ObjectPtr<ThreePartedPromotionPanelItemView>>& Items() const noexcept { return _items; }
    // The look record an item of `sku` is shown with.
    GenericSKUItemParamPtr ParamsFor(SkuId sku) const;

    // A look at the panel's layout with a fixed bundle of five items (AntUnlimited 30, Bomb 15, GaeMultiplier 12,
    // Hats 5, Hammer 999), shown as a panel of no variant.
    static SkuBundle SampleBundle();
    void FillWithSampleBundle();

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void Bind();
    void Render();

    std::int32_t id_ = 0;
    std::string items_;
    std::string button_;
    std::string imageUrl_;
    std::int32_t extraItems_ = 0;
    bool coinsShown_ = false;
    bool locked_ = false;
    bool claimed_ = false;
    bool watchOn_ = false;
    bool interactable_ = true;
    bool stampCard_ = false;
    bool bound_ = false;
    bool applePay_ = false;
    std::vector<Engine::ObjectPtr<ThreePartedPromotionPanelItemView>> _items;
    Event<std::int32_t> buyPressed_;
    Event<std::int32_t> watchPressed_;
    EventSubscription claimClick_;
    EventSubscription watchClick_;
    EventSubscription lockedClick_;
    EventSubscription applePayClick_;
    EventSubscription picturesArrived_[3];
};

// The X-parted popup's panels are this panel.
using XPartedPromotionPanelView = ThreePartedPromotionPanelView;

} // namespace Corvella::Tillora
