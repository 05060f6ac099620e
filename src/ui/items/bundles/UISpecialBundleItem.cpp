/*
 * Builds a list of a bundle's entries without coins and shows it in a fixed set of existing views.
 * SetupItem first runs the base card's setup, then filters the bundle, writes name and badge,
 * hides all slots and turns on as many as there are entries. No views are created or destroyed, so
 * a repeated setup only refills the same slots.
 */
#include "ui/items/bundles/UISpecialBundleItem.h"

#include "framework/core/Random.h"
#include "player/state/SkuDtoExtensions.h"
#include "ui/items/bundles/BundleItemServices.h"

#include <utility>

namespace Corvella::Tillora {

void UISpecialBundleItem::OnCloned(const Engine::CloneMap& map) {
    UIBundleItem::OnCloned(map);
    _badgeObject.Reset(map.Remap(_badgeObject.Get()));
    _budgeText.Reset(map.Remap(_budgeText.Get()));
    _bundleNameText.Reset(map.Remap(_bundleNameText.Get()));
    for (auto& item : _skuItems) {
        item.Reset(map.Remap(item.Get()));
    }
}

void UISpecialBundleItem::SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                                    std::any purchasePayload) {
    const PaymentPageOptionPtr shown = option;
    UIBundleItem::SetupItem(std::move(option), std::move(funnel), reloadImage, std::move(purchasePayload));
    if (!shown) {
        return;
    }
    const BundleItemServices& services = BundleItemEnvironment::Current();
    std::vector<SkuItem> content;
    // The bundle is a copy the option makes: keep it for the loop.
    const std::shared_ptr<SkuBundle> bundle = shown->Bundle();
    // Taken by value, so the hint written below changes only this card's entry and not the bundle.
    for (SkuItem item : *bundle) {
        const auto sku = static_cast<SkuId>(item.Sku);
        if (sku == SkuId::Coins) {
            continue;
        }
        // Both None and Max stand for an entry without a fixed SKU. It is normalised to None
        // before the hint is drawn; without a random source the entry is passed on unchanged.
        if ((sku == SkuId::None || sku == SkuId::Max) && services.random) {
            item.Sku = static_cast<std::uint16_t>(SkuId::None);
            SkuDtoExtensions::SetRandomDefaultHint(item, SkuId::Coins, *services.random);
        }
        content.push_back(item);
    }
    if (_bundleNameText) {
        _bundleNameText->SetText(shown->Name().value_or(""));
    }
    if (_badgeObject) {
        _badgeObject->SetActive(false);
        // The badge needs a sale mode other than None as well as one of the two flags. If both
        // flags are set, best value wins.
        if (shown->SaleMode() != PaymentSaleModes::None && (shown->IsBestValue() || shown->IsPopular())) {
            _badgeObject->SetActive(true);
            if (_budgeText) {
                _budgeText->SetText(shown->IsBestValue() ? "BEST VALUE" : "MOST POPULAR");
            }
        }
    }
    // All slots are hidden first, as the previous option may have filled more of them.
    for (auto& slot : _skuItems) {
        if (slot) {
            slot->GetGameObject()->SetActive(false);
        }
    }
    // With five slots, three entries leave the last two hidden, and of six entries the sixth is
    // dropped. Indexes count after coins are removed, so coins leave no gap. A slot that is not
    // set still consumes its entry.
    for (std::size_t i = 0; i < content.size() && i < _skuItems.size(); ++i) {
        if (UISkuItem* slot = _skuItems[i].Get()) {
            slot->GetGameObject()->SetActive(true);
            slot->SetFromSkuAssets(static_cast<SkuId>(content[i].Sku), static_cast<std::int32_t>(content[i].Amount));
        }
    }
}

} // namespace Corvella::Tillora
