#pragma once

// The in-data of the non-blocking reward popup ("non_blocking_reward_popup"): the bundle to present (already in
// the inventory), whether input is blocked while it flies, where items land instead of the popup's own places
// (the last entry of a SKU wins), which target an item flies to instead of the registry's (the last entry of a
// SKU wins; an empty list still counts as given), a template for one SKU's item this showing, and the sender the
// HUD counters hold the award under ("BonusWords" unless the caller says: a won level's reward is "Level").

#include "ui/popups/IPopupData.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Presentation {
class SimpleSKUGridItem;
} // namespace Corvella::Tillora::Presentation

namespace Corvella::Tillora {

// A fixed anchor for a SKU's item.
struct SkuPositionOverride {
    SkuId SkuType = SkuId::None;
    Engine::ObjectPtr<Engine::Transform> Transform;
};

// The target of a SKU's item: a component implementing ISKUFlyTargetUI (ui/items/rewards).
struct SkuTargetOverride {
    SkuId SkuType = SkuId::None;
    Engine::ObjectPtr<Engine::Behaviour> TargetUI;
};

// The item template of a SKU.
struct SkuPrefabOverride {
    SkuId SkuType = SkuId::None;
    Engine::ObjectPtr<Presentation::SimpleSKUGridItem> PrefabOverride;
};

class NonBlockingRewardPopupInData : public Popups::IPopupData {
public:
    static constexpr const char* DefaultSender = "BonusWords";

    NonBlockingRewardPopupInData() = default;
    NonBlockingRewardPopupInData(SkuBundle bundle, bool blockInput,
                                 std::optional<std::vector<SkuPositionOverride>> overrideTransforms = std::nullopt,
                                 std::optional<std::vector<SkuTargetOverride>> overrideTargets = std::nullopt,
                                 std::optional<SkuPrefabOverride> prefabOverride = std::nullopt,
                                 std::string sender = DefaultSender)
        : Bundle(std::move(bundle)), BlockInput(blockInput), OverrideTransforms(std::move(overrideTransforms)),
          OverrideTargets(std::move(overrideTargets)), PrefabOverride(std::move(prefabOverride)),
          Sender(std::move(sender)) {}

    SkuBundle Bundle;
    bool BlockInput = false;
    std::optional<std::vector<SkuPositionOverride>> OverrideTransforms;
    std::optional<std::vector<SkuTargetOverride>> OverrideTargets;
    std::optional<SkuPrefabOverride> PrefabOverride;
    std::string Sender = DefaultSender;
};

} // namespace Corvella::Tillora
