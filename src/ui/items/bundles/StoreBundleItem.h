#pragma once

// The store's card: the base card plus the sale or value badge and the "was" price of a sale. Main thread
// only.

#include "ui/items/bundles/UIBundleItem.h"

#include <string_view>

namespace Corvella::Tillora {

class StoreBundleItem : public UIBundleItem {
public:
    static constexpr std::string_view _saleDefaultText = "SALE";
    static constexpr std::string_view _saleTextLocalizationKey = "store_bundle.sale";

    StoreBundleItem() = default;
    StoreBundleItem(const StoreBundleItem&) = default;

    Engine::ObjectPtr<Engine::GameObject> _saleBudgeHandler;
    Engine::ObjectPtr<Engine::UI::TextLabel> _saleText;

    void SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                   std::any purchasePayload) override;
    // The badge text and the "was" price of the option's sale mode.
    virtual void SetSaleModeView(const PaymentPageOption& option);
    void SetSaleBadgeVisibility(bool visible);
    void SetSaleBadgeText(std::string text);

    // The badge is shown for a sale mode, a popular or a best-value option.
    static bool HasBadge(const PaymentPageOption& option);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
