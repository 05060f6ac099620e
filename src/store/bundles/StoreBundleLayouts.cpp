/*
 * Teaches the layout loader to build the store's components from JSON by registering, for each
 * component name, a function that copies the layout's members into the component's fields.
 * Register first adds the effects, SKU item and reward layouts whose components these cards refer
 * to, then the store's own. ReadCard holds the members that the composite and simple cards share
 * through their base class, and LoadedImage covers the pictures that need a loader. The string
 * keys are the contract with the layout files and often differ from the field names, so renaming a
 * key here means changing the layouts as well.
 */
#include "store/bundles/StoreBundleLayouts.h"

#include "store/bundles/NewStoreCompositeBundleView.h"
#include "store/bundles/NewStoreSimpleBundleView.h"
#include "store/bundles/NewStoreVideoRewardBundleView.h"
#include "store/bundles/StoreRollingItemsContainer.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/items/rewards/RewardItemLayouts.h"
#include "ui/items/sku/SkuItemLayouts.h"

namespace Corvella::Tillora {

using namespace Effects::LayoutMembers;

namespace {

// An image that shows a remote picture: the image component gets an image loader of its own.
void LoadedImage(const Members& m, const char* key, Engine::ObjectPtr<Presentation::ImageLoader>& field) {
    // The layout names an image, but the field holds a loader: once the image is found, a loader
    // is attached to it and stored. The callback captures the field by reference, so the component
    // must still exist when it runs.
    Ref<Engine::UI::Image>(m.go, m.c, key, m.what, m.later, [&field](Engine::UI::Image* image) {
        field.Reset(&Presentation::ImageLoader::AttachTo(*image));
    });
}

// Fills the fields declared by the base card. A card type derived from NewStoreBundleView calls
// this first and then reads its own members.
void ReadCard(NewStoreBundleView& card, const Members& m) {
    m.Reference("dataContainer", card._dataContainer);
    m.Reference("title", card._titleText);
    m.Reference("buyButton", card._buyButton);
    // These flags decide which parts a card adapts to its option. The composite card, for one,
    // resizes its icon only with dynamicIcon and its height only with dynamicBundleSize.
    m.Flag("dynamicBackground", card._dynamicBackground);
    m.Flag("dynamicIcon", card._dynamicIcon);
    m.Flag("dynamicBundleSize", card._dynamicBundleSize);
    m.Flag("dynamicBundleName", card._dynamicBundleName);
    LoadedImage(m, "background", card._bgImage);
    m.Reference("mainIcon", card._mainIcon);
    // The same key is read twice: above for the icon component, which the composite card scales,
    // and here for the loader that fills it with a picture.
    LoadedImage(m, "mainIcon", card._mainIconLoader);
    m.Reference("sparkFX", card._sparkFX);
    m.Reference("soloSlot", card._soloSlot);
    m.Reference("price", card._priceText);
    m.Reference("strikethroughPrice", card._strikethroughPriceText);
    m.Reference("salePrice", card._salePriceText);
    m.Reference("badge", card._badge);
    m.Reference("badgeText", card._badgeText);
    m.Reference("timer", card._timer);
    m.Reference("timerText", card._timerText);
    // The layout speaks of express pay where the fields say Apple Pay; the four keys map one to
    // one.
    m.Reference("expressPayRoot", card._applePayButtonRoot);
    m.Reference("expressPayButton", card._applePayButton);
    m.Reference("expressPayPrice", card._applePayPriceText);
    m.Reference("expressPayOldPrice", card._applePayPriceOldText);
}

} // namespace

// Call it once the loader exists and before a layout with these components is loaded, since the
// loader knows them only by the names added here.
void StoreBundleLayouts::Register(UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets) {
    // The strip's slots and tooltips carry animators.
    Effects::EffectLayouts::Register(loader);
    // assets is moved into this call, so nothing further down may use it.
    SkuItemLayouts::Register(loader, std::move(assets));
    RewardItemLayouts::Register(loader);
    Add<StoreDataContainer>(loader, "StoreDataContainer", [](StoreDataContainer& container, const Members& m) {
        const json& icons = ListMember(m.c, "bundleIcons", m.what);
        // Emptied first, so that reading a layout replaces the icons instead of appending to them.
        // Their order matters, because they are looked up by bundle type.
        container._bundleIcons.clear();
        for (const json& icon : icons) {
            container._bundleIcons.push_back(UILayoutLoader::Text(icon, m.what + ".bundleIcons"));
        }
        m.Text("defaultOneSkuBG", container._defaultOneSkuBG);
        m.Text("defaultNoAdsBG", container._defaultNoAdsBG);
        m.Text("defaultPiggyBG", container._defaultPiggyBG);
    });
    Add<StoreBundleSkuSlotView>(loader, "StoreBundleSkuSlotView", [](StoreBundleSkuSlotView& slot, const Members& m) {
        m.Reference("sku", slot._sku);
        m.Reference("iconHolder", slot._skuIconHolder);
        m.Reference("itemHolder", slot._skuItemHolder);
        m.Reference("regularText", slot._regularText);
        // SetSkuData uses these three as anchored positions: the exclusive item and the tile move
        // the item holder, no-ads moves the icon holder.
        m.Vector2("exclusiveItemPosition", slot._exclusiveItemPosition);
        m.Vector2("adsItemPosition", slot._adsItemPosition);
        m.Vector2("tilePosition", slot._tilePosition);
    });
    Add<NewStoreCompositeBundleView>(loader, "NewStoreCompositeBundleView",
                                     [](NewStoreCompositeBundleView& card, const Members& m) {
                                         ReadCard(card, m);
                                         m.Reference("grid", card._gridRectTransform);
                                         m.Reference("root", card._rootRectTransform);
                                         m.Reference("iconHolder", card._iconHolder);
                                         m.Reference("coinsSlot", card._coinsSlot);
                                         m.Reference("coinsSlotText", card._coinsSlotText);
                                         m.Reference("soloSecondSlot", card._soloSecondSlot);
                                         m.Reference("layout", card._layout);
                                         // The order of the paths is the order in which Setup
                                         // fills the slots. It reads at most six items, so a
                                         // seventh slot would stay unused.
                                         m.References("slots", card._bundleSkuItemSlots);
                                         // In each of the three sizes x is the icon's scale and y
                                         // the height of its holder, not a width and a height.
                                         m.Vector2("smallSize", card._smallSize);
                                         m.Vector2("mediumSize", card._mediumSize);
                                         m.Vector2("bigSize", card._bigSize);
                                         // Applies to cards of three or more items; for a pair, or
                                         // a single item other than coins, Setup replaces it with
                                         // 235.
                                         m.Integer("gap", card._gap);
                                     });
    Add<NewStoreSimpleBundleView>(loader, "NewStoreSimpleBundleView",
                                  [](NewStoreSimpleBundleView& card, const Members& m) {
                                      ReadCard(card, m);
                                      m.Reference("offerText", card._offerText);
                                  });
    // Does not go through ReadCard, because this card derives from Behaviour and has none of the
    // shared fields. Its Watch callback cannot come from a layout and is set in code.
    Add<NewStoreVideoRewardBundleView>(loader, "NewStoreVideoRewardBundleView",
                                       [](NewStoreVideoRewardBundleView& card, const Members& m) {
                                           m.Reference("buyButton", card._buyButton);
                                           m.Reference("coinsValue", card._coinsValueText);
                                       });
    Add<StoreRollingItemsContainer>(loader, "StoreRollingItemsContainer",
                                    [](StoreRollingItemsContainer& strip, const Members& m) {
                                        // Refers to a StoreRollingPlacement, the component
                                        // registered next.
                                        m.Reference("prefab", strip._prefab);
                                        m.Reference("placementParent", strip._placementParent);
                                        LoadedImage(m, "background", strip._backgroundImage);
                                        m.Reference("timerRoot", strip._timerRoot);
                                        m.Reference("timerText", strip._timerText);
                                    });
    // A placement holds two faces of the same type, the current item and the new one, together
    // with an animator.
    Add<StoreRollingPlacement>(loader, "StoreRollingPlacement", [](StoreRollingPlacement& slot, const Members& m) {
        m.Reference("currentItem", slot._currentItem);
        m.Reference("newItem", slot._newItem);
        m.Reference("animator", slot._animator);
    });
    Add<StoreRollingItem>(loader, "StoreRollingItem", [](StoreRollingItem& face, const Members& m) {
        LoadedImage(m, "background", face._backgroundImage);
        m.Reference("badgeRoot", face._badgeRoot);
        m.Reference("badgeText", face._badgeText);
        m.Reference("buyButton", face._buyButton);
        m.Reference("reward", face._oneItemReward);
        // The three texts and the two icons below belong to different ways of getting the item:
        // the keys say video and coin where the fields say rv and soft.
        m.Reference("hardFreeText", face._hardFreeButtonText);
        m.Reference("videoText", face._rvButtonText);
        m.Reference("coinText", face._softButtonText);
        m.Reference("coinIcon", face._coinIcon);
        m.Reference("videoIcon", face._rvIcon);
        // The two button sprites are read as plain names, not as references to objects in the
        // layout.
        m.Text("normalButtonSprite", face._normalButtonSprite);
        m.Text("videoButtonSprite", face._rvButtonSprite);
        m.Reference("outOfCoinsMessage", face._outOfCoinsMessage);
        m.Reference("expressPayRoot", face._applePayButtonRoot);
        m.Reference("expressPayButton", face._applePayButton);
        m.Reference("expressPayPrice", face._applePayPriceText);
    });
}

} // namespace Corvella::Tillora
