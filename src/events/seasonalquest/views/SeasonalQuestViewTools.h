#pragma once

// What the seasonal quest's views share: an object shown or hidden only when it is not so already (a repeated
// SetActive would run its enable or disable again; none: nothing), and an item's text ("50 Coins").

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include "platform/engine/GameObject.h"

#include <string>

namespace Corvella::Tillora::Presentation {

inline void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

inline std::string ItemText(const SkuItem& item) {
    return std::to_string(item.Amount) + " " + std::string(GetName(static_cast<SkuId>(item.Sku)));
}

} // namespace Corvella::Tillora::Presentation
