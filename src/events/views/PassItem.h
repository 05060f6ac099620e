#pragma once

// One item of a season-pass card: the SKU and amount drawn on its generic SKU item view (its look parameters
// kept), its frame image switched off for SKUs drawn without a frame (letter tile, wheel of fortune,
// exclusive item). Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "ui/items/IPassItem.h"
#include "ui/items/sku/GenericUISkuItem.h"

namespace Corvella::Tillora {

class PassItem : public Engine::Behaviour, public IPassItem {
public:
    PassItem() = default;
    PassItem(const PassItem&) = default;

    Engine::ObjectPtr<GenericUISkuItem> _skuItem;
    Engine::ObjectPtr<Engine::UI::Image> _frame;

    void Setup(SkuId sku, std::int32_t amount) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
