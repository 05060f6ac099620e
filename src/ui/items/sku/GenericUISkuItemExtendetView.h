#pragma once

// A generic SKU item view together with an animated bundle box: either the item or the closed (or opening)
// default box is shown. Main thread only.

#include "platform/engine/Behaviour.h"
#include "store/views/BundleBoxes.h"
#include "ui/items/sku/GenericUISkuItem.h"

namespace Corvella::Tillora {

class GenericUISkuItemExtendetView : public Engine::Behaviour {
public:
    GenericUISkuItemExtendetView() = default;
    GenericUISkuItemExtendetView(const GenericUISkuItemExtendetView&) = default;

    Engine::ObjectPtr<BundleBoxes> _bundleBoxes;
    Engine::ObjectPtr<GenericUISkuItem> _genericUISkuItem;

    // Resets, shows the inner item and draws the SKU on it.
    void SetFromSkuAssets(SkuId sku, std::int32_t amount, GenericSKUItemParamPtr params);
    // The closed default box shown, the inner item hidden.
    void ShowBundleBoxDefault();
    // The default box's opening.
    void PlayBundleBox();
    // Box hidden, inner item reset.
    void Init();

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
