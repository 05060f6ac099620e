#include "store/views/StampCardSkuIcon.h"

#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

void StampCardSkuIcon::OnCloned(const Engine::CloneMap& map) {
    _stamp.Reset(map.Remap(_stamp.Get()));
    _freeStamp.Reset(map.Remap(_freeStamp.Get()));
}

void StampCardSkuIcon::Setup(SkuItem item) {
    // Without a campaign the icon keeps the visibility its layout gave it.
    if (!campaign || !campaign->IsCampaignRunning()) {
        return;
    }
    GetGameObject()->SetActive(true);
    const bool stamp = item.Sku == static_cast<std::uint16_t>(SkuId::StampCard);
    if (_stamp) {
        _stamp->SetActive(stamp);
    }
    if (_freeStamp) {
        _freeStamp->SetActive(!stamp);
    }
}

} // namespace Corvella::Tillora
