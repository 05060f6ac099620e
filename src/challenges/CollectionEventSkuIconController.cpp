/*
 * Attaches an icon controller to a SKU item, which sets the campaign's icon address on that item
 * when it starts.
 */
#include "challenges/CollectionEventSkuIconController.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

void CollectionEventSkuIconController::Start() {
    // The address is read again here, so a campaign that has none by now leaves the item
    // unchanged.
    const std::optional<std::string> url = campaign ? campaign->CampaignIconUrl() : std::nullopt;
    if (url && _skuItem) {
        _skuItem->SetBundleUrl(*url);
    }
}

Engine::Behaviour* CollectionEventSkuIconMaker::MakeSkuIconController(GenericUISkuItem& item, SkuId sku) {
    if (sku != SkuId::CollectionMilestoneItem || !campaign_ || !campaign_->CampaignIconUrl()) {
        return nullptr;
    }
    Engine::GameObject* holder = Engine::GameObject::Create("CollectionEventIcon", item.GetGameObject());
    auto* controller = holder->AddComponent<CollectionEventSkuIconController>();
    // Start reads both fields, so they must be filled before it runs.
    controller->_skuItem.Reset(&item);
    controller->campaign = campaign_;
    return controller;
}

} // namespace Corvella::Tillora
