#pragma once

// The strip's page for a payment option: its reward chest with the prize hint, the option's time left, and its main
// button handing the option and the page's order id to the page's callback. The strip holds no template of it that
// it fills (only banner pages are made from the taken group); the page is complete for a strip that would.
//
// The hint: while the page is enabled, the tooltip button opens the chest's hint (no auto-close) and blocks the page
// under the blocker; a press of the blocker closes the hint, unblocks the page and shows the tooltip button again
// when there is a chest. The timer label shows the time left until the option's end, refreshed once a second of game
// time (empty once it is over). FadeIn raises the background's alpha from 0 to 1 over a second and ends it opaque
// white. Clocks and the timer's text are the caller's (SetServices). Main thread only.

#include "wordgame/endlevel/EndLevelPromoGenericView.h"

#include "store/pages/PaymentPageOption.h"
#include "ui/items/tooltips/GenericPrizeTooltip.h"

#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "platform/ui/Image.h"
#include "player/skus/SkuBundle.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class EndLevelPromoDefaultBundleView final : public EndLevelPromoGenericView {
public:
    using PaymentPageCallback = std::function<void(std::shared_ptr<const PaymentPageOption>, std::int32_t)>;
    static constexpr float HintDelay = 2.0f;
    static constexpr float FadeSeconds = 1.0f;
    static constexpr float TimerRefreshSeconds = 1.0f;

    EndLevelPromoDefaultBundleView() = default;
    EndLevelPromoDefaultBundleView(const EndLevelPromoDefaultBundleView& other);

    Engine::ObjectPtr<Engine::GameObject> _bundleBox;
    Engine::ObjectPtr<GenericPrizeTooltip> _boxBundleTooltip;
    Engine::ObjectPtr<Engine::UI::Button> _tooltipButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _availableText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _priceText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timer;
    Engine::ObjectPtr<Engine::UI::Image> _backgroudImage;

    void SetServices(std::function<UtcTime()> utcNow, std::function<std::string(std::chrono::seconds)> timerText);
    // The option (its price on the price label), the page's order id, the chest and the end the timer counts to.
    void Setup(std::shared_ptr<const PaymentPageOption> ppo, std::int32_t orderId,
               std::shared_ptr<const SkuBundle> chest, UtcTime timestamp, PaymentPageCallback callback);
    bool HasChest() const noexcept { return chest_ != nullptr && !chest_->IsEmpty(); }

    Engine::UI::Button* BlockerButton() const noexcept { return blocker_.Get(); }
    // The blocker's press closes the hint and unblocks the page.
    void SetBlockerButton(Engine::UI::Button* blocker);
    void BlockPage(bool block);
    bool Blocked() const;

    void MainButtonClicked() override;
    void OnBlockerClicked() override;
    void FadeIn();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowHint();
    void CloseHint();
    void RefreshTimer();

    Engine::ObjectPtr<Engine::UI::Button> blocker_;
    EventSubscription blockerClick_;
    std::function<UtcTime()> utcNow_;
    std::function<std::string(std::chrono::seconds)> timerText_;
    std::shared_ptr<const PaymentPageOption> ppo_;
    std::shared_ptr<const SkuBundle> chest_;
    UtcTime timestamp_{};
    PaymentPageCallback paymentPageCallback_;
    std::int32_t orderId_ = 0;
    float update_ = 0.0f;
    float fade_ = -1.0f;
};

} // namespace Corvella::Tillora
