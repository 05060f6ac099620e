#pragma once

// The store's tall card: a store card that embeds a personal-offer content view and is taller while it shows
// a "was" price. Main thread only.

#include "platform/ui/RectTransform.h"
#include "ui/items/bundles/StoreBundleItem.h"
#include "ui/items/bundles/UIPersonalOfferBundle.h"

namespace Corvella::Tillora {

class UIBigBundleItem : public StoreBundleItem {
public:
    UIBigBundleItem() = default;
    UIBigBundleItem(const UIBigBundleItem&) = default;

    Engine::ObjectPtr<UIPersonalOfferBundle> bundle;
    float _heightWithWasProce = 608;
    float _heightWithoutWasProce = 542;

    void SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                   std::any purchasePayload) override;
    void SetSaleModeView(const PaymentPageOption& option) override;
    // The card's height; its width stays.
    void SetHeight(float height);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
