/*
 * Offers coins for watching a video: Setup builds the reward and its label, and a press calls
 * whatever Watch holds at that moment.
 */
#include "store/bundles/NewStoreVideoRewardBundleView.h"

#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

void NewStoreVideoRewardBundleView::OnCloned(const Engine::CloneMap& map) {
    _buyButton.Reset(map.Remap(_buyButton.Get()));
    _coinsValueText.Reset(map.Remap(_coinsValueText.Get()));
}

void NewStoreVideoRewardBundleView::Awake() {
    Behaviour::Awake();
    ListenToButton();
}

void NewStoreVideoRewardBundleView::ListenToButton() {
    if (!_buyButton) {
        return;
    }
    // Both Awake and Setup come through here; without the removal one press would run Watch
    // several times.
    _buyButton->OnClick().RemoveAllListeners();
    Engine::ObjectPtr<NewStoreVideoRewardBundleView> self(this);
    _buyButton->OnClick().AddListener([self] {
        // Checked on the press, so Watch may be set after Setup, and a card that is gone is
        // skipped.
        if (self && self->Watch) {
            self->Watch();
        }
    });
}

void NewStoreVideoRewardBundleView::Setup(std::int32_t coinsAmount) {
    reward_ = std::make_shared<const SkuBundle>(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coinsAmount), true);
    ListenToButton();
    if (_coinsValueText) {
        _coinsValueText->SetText("x" + std::to_string(coinsAmount));
    }
}

} // namespace Corvella::Tillora
