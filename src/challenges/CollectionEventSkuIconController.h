#pragma once

// The collection-event icon of a SKU view: when its object starts and a collection-event campaign runs, the
// campaign's icon address is loaded into the SKU view. CollectionEventSkuIconMaker makes it for the generic SKU
// items that show the event item SKU. Main thread only.

#include "platform/engine/Behaviour.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/items/sku/ICollectionSkuIconMaker.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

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

// The generic SKU items' maker of the controller above, over the running campaign's icon: for the event item SKU
// while a campaign runs, a controller on a child "CollectionEventIcon" of the item's object; else nothing.
class CollectionEventSkuIconMaker final : public ICollectionSkuIconMaker {
public:
    explicit CollectionEventSkuIconMaker(std::shared_ptr<const ICollectionEventCampaign> campaign)
        : campaign_(std::move(campaign)) {}

    Engine::Behaviour* MakeSkuIconController(GenericUISkuItem& item, SkuId sku) override;

private:
    std::shared_ptr<const ICollectionEventCampaign> campaign_;
};

} // namespace Corvella::Tillora
