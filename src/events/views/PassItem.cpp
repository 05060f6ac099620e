/*
 * Passes a SKU and amount to the item view and sets the frame to match.
 */
#include "events/views/PassItem.h"

namespace Corvella::Tillora {

// Remaps both references through the clone map, as the defaulted copy constructor only copies
// them.
void PassItem::OnCloned(const Engine::CloneMap& map) {
    _skuItem.Reset(map.Remap(_skuItem.Get()));
    _frame.Reset(map.Remap(_frame.Get()));
}

void PassItem::Setup(SkuId sku, std::int32_t amount) {
    if (_skuItem) {
        _skuItem->SetFromSkuAssets(sku, amount, nullptr);
    }
    if (_frame) {
        _frame->SetEnabled(sku != SkuId::Tile && sku != SkuId::WheelOfFortune && sku != SkuId::ExclusiveItem);
    }
}

} // namespace Corvella::Tillora
