/*
 * Redraws the amount and the container's visibility at each inventory change while enabled; with
 * no player at enable time, it does not subscribe until a later enable.
 */
#include "farm/scene/seasonal/SKUIndicator.h"

#include "player/profile/Player.h"

#include <string>

namespace Corvella::Tillora {

SKUIndicator::SKUIndicator(const SKUIndicator& other)
    : Presentation::IndicatorText(other), _sku(other._sku), _container(other._container),
      _alwaysActive(other._alwaysActive), _min(other._min), player_(other.player_) {}

void SKUIndicator::OnEnable() {
    Player* player = player_ ? player_() : nullptr;
    if (!player) {
        return;
    }
    changed_ = player->UserInventory().ItemChanged().Subscribe(
        [this](PlayerInventory&, const SkuItemChangedEventArgs&) { UpdateText(); });
    // The subscription reports later changes, so the present amount is drawn here.
    UpdateText();
}

void SKUIndicator::OnDisable() {
    changed_.reset();
}

void SKUIndicator::UpdateText() {
    Player* player = player_ ? player_() : nullptr;
    Engine::GameObject* container = _container.Get();
    if (!player || !container) {
        return;
    }
    const std::int64_t amount = player->UserInventory().GetSkuAmount(_sku);
    // With _min at 0, an amount of 0 hides the container and 1 shows it.
    container->SetActive(_alwaysActive || amount > _min);
    SetText(std::to_string(amount));
}

} // namespace Corvella::Tillora
