/*
 * Registers one reader per card component with the layout loader, after the SKU item views have
 * registered theirs. A reader copies the layout's values and scene references into the fields of a
 * component. Cards go through AddCard, which reads the shared members first and the card's own
 * afterwards. The two row components use Add directly and take none of the shared members.
 */
#include "ui/items/bundles/ItemLayouts.h"

#include "store/views/StampCardSkuIcon.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/items/bundles/StoreBundleItem.h"
#include "ui/items/bundles/UIAdsBundleItem.h"
#include "ui/items/bundles/UIBigBundleItem.h"
#include "ui/items/bundles/UIDynamicBundleDefaultLayout.h"
#include "ui/items/bundles/UIPassBundleItem.h"
#include "ui/items/bundles/UIPersonalOfferBundle.h"
#include "ui/items/bundles/UIPersonalOfferBundleGrid.h"
#include "ui/items/bundles/UISpecialBundleItem.h"
#include "ui/items/sku/SkuItemLayouts.h"

namespace Corvella::Tillora {

using namespace Effects::LayoutMembers;

namespace {

// The members every card shares.
void ReadCard(UIBundleItem& card, const Members& m) {
    // The keys are the layouts' vocabulary and often differ from the fields: "amount" fills
    // countText and "wasGroup" fills oldPriceGO. A field can be renamed freely, but a renamed key
    // no longer matches the layouts that use it.
    m.Flag("isAdsType", card.isAdsType);
    m.Reference("icon", card.icon);
    m.Reference("iconLoader", card._iconLoader);
    m.Flag("setNativeSize", card.SetNativeSize);
    m.Reference("amount", card.countText);
    m.Reference("name", card.nameText);
    m.Flag("counterWithComa", card.counterWithComa);
    m.Reference("buyButton", card.buyButton);
    m.Reference("price", card.buyButtonPriceText);
    m.Reference("wasGroup", card.oldPriceGO);
    m.Reference("wasPrice", card.oldPriceText);
    m.Reference("showEffect", card._showEffect);
    m.Reference("hideEffect", card._hideEffect);
}

// T has to derive from UIBundleItem, because ReadCard takes the card as one. `read` is a plain
// function pointer, so the lambdas passed below cannot capture anything; a reader that needs
// outside data would need another parameter type.
template <typename T> void AddCard(UILayoutLoader& loader, const char* type, void (*read)(T&, const Members&)) {
    // Captures the pointer by value, so the reader stays valid after AddCard has returned.
    Add<T>(loader, type, [read](T& card, const Members& m) {
        ReadCard(card, m);
        if (read != nullptr) {
            read(card, m);
        }
    });
}

} // namespace

void ItemLayouts::Register(UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets) {
    // `assets` is moved away here, so nothing below may use it.
    SkuItemLayouts::Register(loader, std::move(assets));
    AddCard<StoreBundleItem>(loader, "StoreBundleItem", [](StoreBundleItem& card, const Members& m) {
        m.Reference("badge", card._saleBudgeHandler);
        m.Reference("badgeText", card._saleText);
    });
    // A null reader means the card has no members of its own; the shared ones are still read.
    AddCard<UIAdsBundleItem>(loader, "UIAdsBundleItem", nullptr);
    AddCard<UIBigBundleItem>(loader, "UIBigBundleItem", [](UIBigBundleItem& card, const Members& m) {
        // The embedded personal-offer view is a card itself, with its own entry below; this stores
        // the reference through which the tall card sets it up.
        m.Reference("bundle", card.bundle);
        m.Number("heightWithWasPrice", card._heightWithWasProce);
        m.Number("heightWithoutWasPrice", card._heightWithoutWasProce);
    });
    AddCard<UIPassBundleItem>(loader, "UIPassBundleItem", [](UIPassBundleItem& card, const Members& m) {
        m.Reference("passItem", card._passItem);
        m.Reference("itemsGrid", card._itemsGrid);
        // ReadCard has already read "name" into nameText, so one layout key fills two fields of
        // this card. The personal offer and the special card below do the same with their own name
        // labels.
        m.Reference("name", card.bundleNameText);
        // Each of the three badges is a pair: the object to show or hide and the label inside it.
        // They have separate keys, so a layout can place them independently.
        m.Reference("saleBadge", card.saleBadgeObject);
        m.Reference("saleBadgeText", card.saleBadgeText);
        m.Reference("bestValueBadge", card.bestValueBadgeObject);
        m.Reference("bestValueBadgeText", card.bestValueBudgeText);
        m.Reference("mostPopularBadge", card.mostPopularBadgeObject);
        m.Reference("mostPopularBadgeText", card.mostPopularBudgeText);
    });
    AddCard<UIPersonalOfferBundle>(loader, "UIPersonalOfferBundle", [](UIPersonalOfferBundle& card, const Members& m) {
        m.Reference("name", card._bundleNameText);
        m.Reference("unlimitedTimeText", card._unlimitedTimeBlockText);
        m.Reference("coins", card._coinUIItem);
        m.Reference("baseBoostersGrid", card._baseBoostersGrid);
        m.Reference("timeBoostersGrid", card._timeBoostersGrid);
        m.Reference("stampCardIcon", card._stampCardIcon);
        // The roots are separate references from the grids above, so a whole booster block can be
        // addressed apart from the grid that holds its items.
        m.Reference("baseBoostersRoot", card._baseBoostersRoot);
        m.Reference("timeBoostersRoot", card._timeBoostersRoot);
        m.Reference("canvasUpdate", card._canvasUpdate);
    });
    AddCard<UISpecialBundleItem>(loader, "UISpecialBundleItem", [](UISpecialBundleItem& card, const Members& m) {
        m.Reference("badge", card._badgeObject);
        m.Reference("badgeText", card._budgeText);
        m.Reference("name", card._bundleNameText);
        // Takes a list of paths, unlike the single-path members around it.
        m.References("skuItems", card._skuItems);
    });
    Add<UIPersonalOfferBundleGrid>(loader, "UIPersonalOfferBundleGrid",
                                   [](UIPersonalOfferBundleGrid& grid, const Members& m) {
                                       m.Reference("itemTemplate", grid._itemTemplate);
                                       m.Reference("layout", grid.bundleLayout);
                                       m.Reference("line1", grid._line1);
                                       m.Reference("line2", grid._line2);
                                   });
    Add<UIDynamicBundleDefaultLayout>(loader, "UIDynamicBundleDefaultLayout",
                                      [](UIDynamicBundleDefaultLayout& layout, const Members& m) {
                                          // One group per item count, so a layout that supports
                                          // another count needs another entry in this list.
                                          m.References("slotGroups", layout._transformGroups);
                                          m.Reference("content", layout._content);
                                      });
}

} // namespace Corvella::Tillora
