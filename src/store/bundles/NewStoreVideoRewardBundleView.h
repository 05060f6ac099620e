#pragma once

// The free-coins-for-video card of the redesigned store: its button runs Watch (set by the popup); Setup makes
// the reward a read-only bundle of that many coins, puts Watch back as the button's one listener and shows
// "x{amount}". Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

class NewStoreVideoRewardBundleView : public Engine::Behaviour {
public:
    NewStoreVideoRewardBundleView() = default;
    NewStoreVideoRewardBundleView(const NewStoreVideoRewardBundleView& other)
        : Behaviour(other), _buyButton(other._buyButton), _coinsValueText(other._coinsValueText) {}

    Engine::ObjectPtr<Engine::UI::Button> _buyButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsValueText;

    std::function<void()> Watch;

    void Setup(std::int32_t coinsAmount);
    // The coins of the last setup; none before it.
    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ListenToButton();

    std::shared_ptr<const SkuBundle> reward_;
};

} // namespace Corvella::Tillora
