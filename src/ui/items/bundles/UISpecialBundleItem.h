#pragma once

// A special offer card: its name, a value badge and a fixed row of simple SKU views showing the option's
// content without coins (an empty SKU drawn as a random default hint). Content beyond the slots is not
// shown; slots beyond the content stay hidden. Main thread only.

#include "ui/items/bundles/UIBundleItem.h"
#include "ui/items/sku/UISkuItem.h"

#include <vector>

namespace Corvella::Tillora {

class UISpecialBundleItem : public UIBundleItem {
public:
    UISpecialBundleItem() = default;
    UISpecialBundleItem(const UISpecialBundleItem&) = default;

    Engine::ObjectPtr<Engine::GameObject> _badgeObject;
    Engine::ObjectPtr<Engine::UI::TextLabel> _budgeText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _bundleNameText;
    std::vector<Engine::ObjectPtr<UISkuItem>> _skuItems;

    void SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                   std::any purchasePayload) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
