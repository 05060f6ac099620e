#pragma once

// A counter of one SKU in the farm scene: the amount the player holds, in decimal, kept up to date while it is
// enabled; its container shows while the amount is above the minimum (or always). Main thread only.

#include "wordgame/lobby/IndicatorText.h"

#include "player/skus/SkuId.h"
#include "player/state/PlayerInventory.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Corvella::Tillora {

class Player;

class SKUIndicator : public Presentation::IndicatorText {
public:
    SKUIndicator() = default;
    SKUIndicator(const SKUIndicator& other);

    // --- editor values ---
    SkuId _sku = SkuId::Coins;
    Engine::ObjectPtr<Engine::GameObject> _container;
    bool _alwaysActive = false;
    std::int32_t _min = 0;

    // Where the player comes from; set before the object is enabled.
    void SetPlayer(std::function<Player*()> player) { player_ = std::move(player); }

    void UpdateText();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<Player*()> player_;
    std::optional<EventSubscription> changed_;
};

} // namespace Corvella::Tillora
