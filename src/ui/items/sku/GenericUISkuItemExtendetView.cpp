/*
 * Switches one slot between a drawn SKU and a bundle box: drawing a SKU hides the box and wakes
 * the item, showing the box puts the item's object to sleep. Both references are optional, and a
 * missing one skips its half.
 */
#include "ui/items/sku/GenericUISkuItemExtendetView.h"

#include <utility>

namespace Corvella::Tillora {

void GenericUISkuItemExtendetView::OnCloned(const Engine::CloneMap& map) {
    _bundleBoxes.Reset(map.Remap(_bundleBoxes.Get()));
    _genericUISkuItem.Reset(map.Remap(_genericUISkuItem.Get()));
}

void GenericUISkuItemExtendetView::Init() {
    if (_bundleBoxes) {
        _bundleBoxes->HideBox();
    }
    if (_genericUISkuItem) {
        _genericUISkuItem->Init();
    }
}

void GenericUISkuItemExtendetView::SetFromSkuAssets(SkuId sku, std::int32_t amount, GenericSKUItemParamPtr params) {
    Init();
    if (_genericUISkuItem) {
        // ShowBundleBoxDefault switches this object off, so it is switched on again before
        // drawing.
        _genericUISkuItem->GetGameObject()->SetActive(true);
        _genericUISkuItem->SetFromSkuAssets(sku, amount, std::move(params));
    }
}

void GenericUISkuItemExtendetView::ShowBundleBoxDefault() {
    if (_bundleBoxes) {
        _bundleBoxes->ShowDefaultBox();
    }
    if (_genericUISkuItem) {
        _genericUISkuItem->GetGameObject()->SetActive(false);
    }
}

void GenericUISkuItemExtendetView::PlayBundleBox() {
    if (_bundleBoxes) {
        _bundleBoxes->PlayDefaultBox();
    }
}

} // namespace Corvella::Tillora
