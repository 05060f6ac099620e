#pragma once

// What both SKU item views share: null-safe activation of optional scene references and the editor tool that
// steps through the icon list. Main thread only.

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "ui/items/SkuAssetData_SO.h"

#include <cstdint>

namespace Corvella::Tillora::SkuItemTools {

inline void SetActive(const Engine::ObjectPtr<Engine::GameObject>& go, bool active) {
    if (go) {
        go->SetActive(active);
    }
}

template <typename T> void SetObjectActive(const Engine::ObjectPtr<T>& component, bool active) {
    if (component) {
        component->GetGameObject()->SetActive(active);
    }
}

// Wraps `index` into the icon list (below 0: the last entry, past the last: the first), shows that entry's
// picture on `icon` and refreshes the canvases; without a data asset it logs "_skuAssetData_SO is NULL, plz
// add this".
void ShowDebugIcon(const SkuAssetData_SO* assets, std::int32_t& index, Engine::UI::Image* icon);

} // namespace Corvella::Tillora::SkuItemTools
