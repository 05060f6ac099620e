#pragma once

// A small SKU icon with what is lost beside it ("-{amount}"), as the quit-level popup shows it.

#include "ui/items/sku/UISkuItem.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuItem.h"

#include <cstdint>

namespace Corvella::Tillora {

class UISkuView : public Engine::Behaviour {
public:
    Engine::ObjectPtr<UISkuItem> uISkuItem;
    Engine::ObjectPtr<Engine::UI::TextLabel> minusCounter;

    void SetState(const SkuItem& item, std::int32_t minusAmount) {
        if (uISkuItem) {
            uISkuItem->SetFromSkuAssets(static_cast<SkuId>(item.Sku), static_cast<std::int32_t>(item.Amount));
        }
        if (minusCounter) {
            minusCounter->SetText("-" + std::to_string(minusAmount));
        }
    }
};

} // namespace Corvella::Tillora
