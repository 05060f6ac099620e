/*
 * Sets up a store card and the personal-offer view inside it from the same option, then picks the
 * card's height by sale mode. The height is set in the SetSaleModeView override, so it follows
 * each call of that method, including the one made by the store card's setup.
 */
#include "ui/items/bundles/UIBigBundleItem.h"

#include <utility>

namespace Corvella::Tillora {

void UIBigBundleItem::OnCloned(const Engine::CloneMap& map) {
    StoreBundleItem::OnCloned(map);
    bundle.Reset(map.Remap(bundle.Get()));
}

void UIBigBundleItem::SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                                std::any purchasePayload) {
    const PaymentPageOptionPtr shown = option;
    StoreBundleItem::SetupItem(option, funnel, reloadImage, std::move(purchasePayload));
    if (!shown) {
        return;
    }
    if (bundle) {
        // The embedded view gets an empty payload; the caller's payload stays with this card's own
        // buy button.
        bundle->SetupItem(shown, std::move(funnel), reloadImage, std::any());
    }
    SetSaleBadgeVisibility(HasBadge(*shown));
    SetSaleModeView(*shown);
}

void UIBigBundleItem::SetSaleModeView(const PaymentPageOption& option) {
    StoreBundleItem::SetSaleModeView(option);
    // With the default values a WasPrice sale gives 608 and any other mode 542.
    SetHeight(option.SaleMode() == PaymentSaleModes::WasPrice ? _heightWithWasProce : _heightWithoutWasProce);
}

void UIBigBundleItem::SetHeight(float height) {
    if (auto* rect = GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
        rect->SetSizeDelta(Engine::Vector2(rect->SizeDelta().x, height));
    }
}

} // namespace Corvella::Tillora
