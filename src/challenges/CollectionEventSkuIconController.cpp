#include "challenges/CollectionEventSkuIconController.h"

namespace Corvella::Tillora {

void CollectionEventSkuIconController::Start() {
    const std::optional<std::string> url = campaign ? campaign->CampaignIconUrl() : std::nullopt;
    if (url && _skuItem) {
        _skuItem->SetBundleUrl(*url);
    }
}

} // namespace Corvella::Tillora
