#include "store/views/StampCardSkuIcon.h"

#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

void StampCardSkuIcon::OnCloned(const Engine::CloneMap& map) {
    _stamp.Reset(map.Remap(_stamp.Get()));
    _freeStamp.Reset(map.Remap(_freeStamp.Get()));
}

void StampCardSkuIcon::Setup(SkuItem item) {
    const bool running = campaign && campaign->IsCampaignRunning();
    GetGameObject()->SetActive(running);
    if (!running) {
        return;
    }
    const bool stamp = item.Sku == static_cast<std::uint16_t>(SkuId::StampCard);
    if (_stamp) {
        _stamp->SetActive(stamp);
    }
    if (_freeStamp) {
        _freeStamp->SetActive(!stamp);
    }
}

} // namespace Corvella::Tillora
