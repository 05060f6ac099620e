#pragma once

// The collection-event icon of a SKU view: when its object starts and a collection-event campaign runs, the
// campaign's icon address is loaded into the SKU view. The game has no collection events yet: nothing is
// loaded. Main thread only.

#include "platform/engine/Behaviour.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// The running collection-event campaign's icon address, when a campaign runs.
class ICollectionEventCampaign {
public:
    virtual ~ICollectionEventCampaign() = default;
    virtual std::optional<std::string> CampaignIconUrl() const = 0;
};

class CollectionEventSkuIconController : public Engine::Behaviour {
public:
    CollectionEventSkuIconController() = default;
    CollectionEventSkuIconController(const CollectionEventSkuIconController&) = default;

    Engine::ObjectPtr<GenericUISkuItem> _skuItem;
    // None: no campaign runs.
    std::shared_ptr<const ICollectionEventCampaign> campaign;

protected:
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override { _skuItem.Reset(map.Remap(_skuItem.Get())); }
};

} // namespace Corvella::Tillora
