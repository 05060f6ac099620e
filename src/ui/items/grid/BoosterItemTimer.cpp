#include "ui/items/grid/BoosterItemTimer.h"

#include "player/tools/AppTools.h"

#include <chrono>
#include <utility>

namespace Corvella::Tillora {

void BoosterItemTimer::OnCloned(const Engine::CloneMap& map) {
    _text.Reset(map.Remap(_text.Get()));
    _frame.Reset(map.Remap(_frame.Get()));
}

void BoosterItemTimer::SetupTimer(SkuId sku, std::shared_ptr<const IPlayerInventory> inventory) {
    sku_ = sku;
    inventory_ = std::move(inventory);
    Update();
}

void BoosterItemTimer::ShowTime(SkuDuration time) {
    sku_.reset();
    using namespace std::chrono_literals;
    const bool shown = time >= 1s && time <= std::chrono::hours(24 * 365);
    GetGameObject()->SetActive(shown);
    if (shown && _text) {
        _text->SetText(AppTools::GetTimerString(time));
    }
}

void BoosterItemTimer::ShowTimer(bool state) {
    if (_frame && _frame->ActiveSelf() != state) {
        _frame->SetActive(state);
    }
}

bool BoosterItemTimer::IsShown() const { return GetGameObject()->ActiveSelf(); }

void BoosterItemTimer::Update() {
    if (!sku_) {
        return;
    }
    const SkuId sku = *sku_;
    const SkuDuration left = inventory_ ? inventory_->GetTimer(sku) : SkuDuration::zero();
    ShowTime(left);
    sku_ = sku;
}

} // namespace Corvella::Tillora
