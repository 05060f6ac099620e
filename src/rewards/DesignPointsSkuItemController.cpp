/*
 * Picks the picture afresh on each refresh: a non-empty campaign address goes to the image loader,
 * anything else restores the default sprite.
 */
#include "rewards/DesignPointsSkuItemController.h"

namespace Corvella::Tillora {

void DesignPointsSkuItemController::Refresh() {
    if (!_imageLoader) {
        return;
    }
    const std::optional<std::string> url = feature ? feature->CampaignIconUrl() : std::nullopt;
    if (url && !url->empty()) {
        _imageLoader->SetImageUrl(*url);
    } else {
        _imageLoader->SetSprite(_defaultImage);
    }
}

} // namespace Corvella::Tillora
