/*
 * Fills a one-line card from the first item of the option's bundle, after the base setup has done
 * the shared part. Ad removal is described by its duration, any other item by its count.
 */
#include "store/bundles/NewStoreSimpleBundleView.h"

#include "store/views/StoreLocalization.h"

#include "backend/localization/LocalizationProvider.h"
#include "player/skus/SkuId.h"
#include "player/tools/AppTools.h"

namespace Corvella::Tillora {

void NewStoreSimpleBundleView::OnCloned(const Engine::CloneMap& map) {
    NewStoreBundleView::OnCloned(map);
    _offerText.Reset(map.Remap(_offerText.Get()));
}

void NewStoreSimpleBundleView::SetOfferText(const std::string& text) {
    if (_offerText) {
        _offerText->SetText(text);
    }
}

void NewStoreSimpleBundleView::Setup(std::shared_ptr<const PaymentPageOption> ppo,
                                     std::shared_ptr<const SkuBundle> customReward) {
    NewStoreBundleView::Setup(ppo, std::move(customReward));
    // The line is read from the option itself; a custom reward reaches only the base setup.
    const std::shared_ptr<SkuBundle> bundle = ppo ? ppo->Bundle() : nullptr;
    // A null option ends here too, so ppo can be used freely below.
    if (!bundle || bundle->IsEmpty()) {
        return;
    }
    const SkuItem item = bundle->First();
    const auto sku = static_cast<SkuId>(item.Sku);
    if (sku == SkuId::NoInterstitials || sku == SkuId::NoAds) {
        SetTitleText(ppo->Name().value_or(std::string()));
        // An endless item has no duration to format, so it is tested before the timer is read.
        SetOfferText(item.IsInfinity() ? StoreLocalization::NoMoreAds()
                                       : AppTools::GetLocalizedTimerString(
                                             item.Timer(), Localization::LocalizationProvider::Shared().get()));
        return;
    }
    SetOfferText(" " + std::to_string(item.Count()));
}

} // namespace Corvella::Tillora
