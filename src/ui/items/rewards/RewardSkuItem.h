#pragma once

// One SKU with its award effect: a resting cell and a flying cell that show the same item, and the effect that
// plays when the item is awarded. The rolling shop's faces, the promotion views and the seasonal quest's views
// embed it. Every reference may be missing. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "player/skus/SkuId.h"
#include "ui/effects/BaseEffect.h"
#include "ui/items/sku/GenericSKUItemParam.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include <cstdint>

namespace Corvella::Tillora {

class RewardSkuItem : public Engine::Behaviour {
public:
    RewardSkuItem() = default;
    RewardSkuItem(const RewardSkuItem&) = default;

    Engine::ObjectPtr<GenericUISkuItem> _genericUISkuItemStatic;
    Engine::ObjectPtr<GenericUISkuItem> _genericUISkuItemReward;
    Engine::ObjectPtr<Effects::BaseEffect> _awardEffect;

    // Both cells show the item.
    void SetFromSkuAssets(SkuId sku, std::int32_t amount, GenericSKUItemParamPtr parameters);
    // Both cells take their layout.
    void SetStartParams();
    // The resting cell's picture for the caller to fill (null without that cell).
    Engine::UI::Image* SetBundleImage();
    void PlayReward();

    // A bundle amount as the cells take it (clamped to their range).
    static std::int32_t CellAmount(std::int64_t amount) noexcept;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
