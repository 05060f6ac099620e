#pragma once

// The season-pass card: the option's name, exactly one badge (sale, best value or most popular) and one pass
// item per SKU of its bundle, made from the pass-item template (a component implementing IPassItem). A new
// setup replaces the pass items of the previous one. Main thread only.

#include "ui/items/IPassItem.h"
#include "ui/items/bundles/UIBundleItem.h"

#include <vector>

namespace Corvella::Tillora {

class UIPassBundleItem : public UIBundleItem {
public:
    UIPassBundleItem() = default;
    UIPassBundleItem(const UIPassBundleItem& other);

    Engine::ObjectPtr<Engine::GameObject> _passItem;
    Engine::ObjectPtr<Engine::GameObject> _itemsGrid;
    Engine::ObjectPtr<Engine::UI::TextLabel> bundleNameText;
    Engine::ObjectPtr<Engine::GameObject> saleBadgeObject;
    Engine::ObjectPtr<Engine::UI::TextLabel> saleBadgeText;
    Engine::ObjectPtr<Engine::GameObject> bestValueBadgeObject;
    Engine::ObjectPtr<Engine::UI::TextLabel> bestValueBudgeText;
    Engine::ObjectPtr<Engine::GameObject> mostPopularBadgeObject;
    Engine::ObjectPtr<Engine::UI::TextLabel> mostPopularBudgeText;

    void SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                   std::any purchasePayload) override;
    void SetupSkuItem(const PaymentPageOption* option);
    void DeactivateBadges();

    bool IsSaleBadgeValid() const { return saleBadgeObject && saleBadgeText; }
    bool IsBestValueBadgeValid() const { return bestValueBadgeObject && bestValueBudgeText; }
    bool IsMostPopularBadgeValid() const { return mostPopularBadgeObject && mostPopularBudgeText; }

    const std::vector<Engine::ObjectPtr<Engine::GameObject>>& PassItems() const noexcept { return passItems_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::vector<Engine::ObjectPtr<Engine::GameObject>> passItems_;
};

} // namespace Corvella::Tillora
