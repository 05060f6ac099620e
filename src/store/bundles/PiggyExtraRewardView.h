#pragma once

// The bundle card of a personal offer of visual type `Piggy`: the card's price and buy button, the piggy (SKU
// `Piggy`, 21) with its amount as the main item (the option's first item when the bundle holds no piggy), and the
// rest of the bundle beside it: with one other item that item, with more a chest whose tooltip lists them (shown
// on press, closing 2 s after). Fewer items leave both containers as they are. Main thread only.

#include "player/skus/SkuBundle.h"
#include "ui/items/bundles/UIBundleItem.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/items/tooltips/GenericPrizeTooltip.h"

#include "platform/ui/Button.h"

#include <any>
#include <memory>

namespace Corvella::Tillora {

class PiggyExtraRewardView final : public UIBundleItem {
public:
    static constexpr float ChestTooltipSeconds = 2.0f;

    PiggyExtraRewardView() = default;
    PiggyExtraRewardView(const PiggyExtraRewardView& other);

    Engine::ObjectPtr<Engine::UI::Button> _chestButton;
    Engine::ObjectPtr<GenericPrizeTooltip> _chestTooltip;
    Engine::ObjectPtr<GenericUISkuItem> _baseSkuItem;
    Engine::ObjectPtr<GenericUISkuItem> _secondarySkuItem;

    void SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel, bool reloadImage,
                   std::any purchasePayload) override;

    // The bundle without its piggy.
    static SkuBundle ExtraItems(const SkuBundle& bundle);
    // The press of the chest: its tooltip shows, closing after 2 s.
    void ShowChestTooltip();

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
