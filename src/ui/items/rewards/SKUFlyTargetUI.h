#pragma once

// The fly target of one or more SKUs on screen (a HUD counter, a level's coins) and the process-wide registry
// of one target per SKU. Enabling a target registers it for each of its SKUs that has no target yet (the first
// enabled keeps a SKU); disabling it removes exactly the entries that point to it.
//
// FlyStarted remembers the counter's start, the balance less the arriving amount (the inventory holds the
// reward already), and lifts the target above all UI while the player's last won level is below
// `_changeSortingUntilLevel` (when asked to and a canvas to lift is set). OnReached raises SkuReachedTarget and
// counts the counter from that start by the amount, restoring the sorting once the count has run (at once
// without a counter). A target without a counter of its own (a HUD counter that counts on the trigger message
// the presentation sends) only raises the event.
//
// The owner sets the SKUs, the point, the counter and the sorting before the target is enabled (the game puts
// targets on the HUD's counters). Main thread only.

#include "ui/items/rewards/IRewardBalance.h"
#include "ui/items/rewards/ISKUFlyTargetUI.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "player/skus/SkuId.h"
#include "ui/effects/UITextCounterEffect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

class SKUFlyTargetUI : public Engine::Behaviour, public ISKUFlyTargetUI {
public:
    static constexpr std::size_t RegistryCapacity = 10;
    static constexpr const char* OverAllLayer = "OverAll";
    static constexpr std::int32_t OverAllOrder = 2147483647;

    SKUFlyTargetUI() = default;
    SKUFlyTargetUI(const SKUFlyTargetUI& other);

    // Scene settings.
    std::vector<SkuId> _skuTypes;
    Engine::ObjectPtr<Engine::Transform> _targetPoint;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _targetCounter;
    bool _moveAboveAllDuringSkuFly = false;
    std::int32_t _changeSortingUntilLevel = 0;
    // The canvas lifted to "OverAll" while items fly.
    Engine::ObjectPtr<Engine::UI::Canvas> _sortingChangeable;
    // The player's balances (none: read as 0) and last won level (none: 0), set by the owner.
    std::shared_ptr<IRewardBalance> balances;
    std::function<std::int32_t()> lastWonLevel;

    // Raised on every arrival.
    Event<SKUFlyTargetUI&, const SkuItem&> SkuReachedTarget;

    Engine::Transform* TargetPoint() const override;
    void OnReached(const SkuItem& item) override;
    void FlyStarted(const SkuItem& item) override;

    std::int64_t CounterStartValue() const noexcept { return _counterStartValue; }
    bool IsLifted() const noexcept { return savedSorting_.has_value(); }

    // The registry.
    static bool TryGetTarget(SkuId sku, SKUFlyTargetUI*& target);
    static SKUFlyTargetUI* Find(SkuId sku);
    static void RegisterTarget(SKUFlyTargetUI& target);
    static void UnregisterTarget(SKUFlyTargetUI& target);
    // Gives `target` the SKU when no target holds it.
    static void RegisterSkuType(SKUFlyTargetUI& target, SkuId sku);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    struct SavedSorting {
        bool overrideSorting = false;
        std::string layer;
        std::int32_t order = 0;
    };

    void RestoreSorting();

    std::int64_t _counterStartValue = 0;
    std::optional<SavedSorting> savedSorting_;
    Engine::Tween restore_;
};

} // namespace Corvella::Tillora
