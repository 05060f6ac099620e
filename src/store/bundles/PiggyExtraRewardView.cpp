/*
 * Splits an offer's bundle into a main item, preferably the piggy, and the extras beside it.
 * SetupItem lets the base card set itself up, draws the main item, then picks one of two
 * containers by the bundle's item count: a single extra item or a chest. The chest's button leads
 * to ShowChestTooltip, which shows the extras that SetupItem gave to the tooltip.
 */
#include "store/bundles/PiggyExtraRewardView.h"

#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

namespace {

constexpr auto PiggySku = static_cast<std::uint16_t>(SkuId::Piggy);

void ShowItem(GenericUISkuItem* view, SkuItem item) {
    if (view != nullptr) {
        view->SetFromSkuAssets(static_cast<SkuId>(item.Sku), static_cast<std::int32_t>(item.Amount), nullptr);
    }
}

// Switches the member's parent object, not the member itself, so whatever else sits in that
// container appears and disappears with it. A member without a parent is left alone.
void SetContainerActive(Engine::Component* member, bool active) {
    if (member == nullptr) {
        return;
    }
    if (Engine::Transform* parent = member->GetTransform()->Parent()) {
        parent->GetGameObject()->SetActive(active);
    }
}

} // namespace

PiggyExtraRewardView::PiggyExtraRewardView(const PiggyExtraRewardView& other)
    : UIBundleItem(other), _chestButton(other._chestButton), _chestTooltip(other._chestTooltip),
      _baseSkuItem(other._baseSkuItem), _secondarySkuItem(other._secondarySkuItem) {}

void PiggyExtraRewardView::OnCloned(const Engine::CloneMap& map) {
    UIBundleItem::OnCloned(map);
    _chestButton.Reset(map.Remap(_chestButton.Get()));
    _chestTooltip.Reset(map.Remap(_chestTooltip.Get()));
    _baseSkuItem.Reset(map.Remap(_baseSkuItem.Get()));
    _secondarySkuItem.Reset(map.Remap(_secondarySkuItem.Get()));
}

// Leaves out every piggy entry and keeps the others in their order; the result is empty when the
// bundle holds nothing else.
SkuBundle PiggyExtraRewardView::ExtraItems(const SkuBundle& bundle) {
    SkuBundle extra;
    for (const SkuItem item : bundle) {
        if (item.Sku != PiggySku) {
            extra.Add(item);
        }
    }
    return extra;
}

void PiggyExtraRewardView::SetupItem(PaymentPageOptionPtr option, std::shared_ptr<const Funnel> funnel,
                                     bool reloadImage, std::any purchasePayload) {
    // option is copied here because its bundle is read afterwards; the funnel and the payload are
    // handed over for good.
    UIBundleItem::SetupItem(option, std::move(funnel), reloadImage, std::move(purchasePayload));
    const std::shared_ptr<SkuBundle> bundle = option ? option->Bundle() : nullptr;
    if (!bundle || bundle->IsEmpty()) {
        return;
    }
    SkuItem piggy;
    // A piggy counts only with an amount of at least 1; otherwise the first item of the bundle
    // becomes the main one.
    ShowItem(_baseSkuItem.Get(), bundle->TryGetSkuItem(PiggySku, piggy) && piggy.Amount >= 1 ? piggy : bundle->First());
    const SkuBundle extra = ExtraItems(*bundle);
    // The count includes the piggy: a piggy and two other items make 3, so the chest shows and its
    // tooltip gets the two.
    if (bundle->Count() > 2) {
        SetContainerActive(_chestButton.Get(), true);
        SetContainerActive(_secondarySkuItem.Get(), false);
        if (GenericPrizeTooltip* tooltip = _chestTooltip.Get()) {
            tooltip->SetBundle(extra);
        }
    } else if (bundle->Count() == 2) {
        SetContainerActive(_secondarySkuItem.Get(), true);
        SetContainerActive(_chestButton.Get(), false);
        // Two piggy entries would make a count of 2 with no extras, and First is not called on an
        // empty bundle.
        if (!extra.IsEmpty()) {
            ShowItem(_secondarySkuItem.Get(), extra.First());
        }
    }
    if (Engine::UI::Button* chest = _chestButton.Get()) {
        // SetupItem can run again on the same card; clearing first keeps one press to one tooltip.
        chest->OnClick().RemoveAllListeners();
        // The listener holds an object pointer and tests it on the press, so it does nothing once
        // the card is gone.
        Engine::ObjectPtr<PiggyExtraRewardView> self(this);
        chest->OnClick().AddListener([self] {
            if (self) {
                self->ShowChestTooltip();
            }
        });
    }
}

void PiggyExtraRewardView::ShowChestTooltip() {
    if (GenericPrizeTooltip* tooltip = _chestTooltip.Get()) {
        tooltip->ShowTooltip(true, false, ChestTooltipSeconds);
    }
}

} // namespace Corvella::Tillora
