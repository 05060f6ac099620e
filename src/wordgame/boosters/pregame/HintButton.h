#pragma once

// One pre-game booster button of the start-level popup: the owned amount (at most 99), a plus sign when none is
// owned, a check mark when the booster is picked for the next level, and while the booster's unlimited timer
// runs an infinity sign (not picked) and a live countdown; when the countdown ends the booster is un-picked
// through the pre-game booster controller and, with nothing owned, the pre-game tooltip under the button's
// parent is hidden.
//
// Times are UTC ticks (100 ns since 0001-01-01) read from the injected clock. Main thread only.

#include "backend/localization/ILocalizationProvider.h"
#include "framework/core/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/UIComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Lexiweave {

class PreGameBoosterController;

// The pre-game boosters' tooltip as a button asks it; its view sits under the buttons' parent.
class IPreGameHintsTooltip {
public:
    virtual ~IPreGameHintsTooltip() = default;
    virtual void HideTooltip() = 0;
};

class HintButton : public Effects::UIComponent {
public:
    static constexpr std::int64_t MaxShownAmount = 99;

    HintButton() = default;
    HintButton(const HintButton& other) = default;

    Engine::ObjectPtr<Engine::UI::Image> _frameImage;
    std::string _blueFrame;
    std::string _greenFrame;
    Engine::ObjectPtr<Engine::UI::Button> mainButton;
    std::string _greenSprite;
    std::string _blueSprite;
    Engine::ObjectPtr<Engine::UI::Button> plusButton;
    Engine::ObjectPtr<Engine::GameObject> _infinityTimeSign;
    Engine::ObjectPtr<Engine::GameObject> _plusSign;
    Engine::ObjectPtr<Engine::UI::Image> amountImage;
    Engine::ObjectPtr<Engine::GameObject> blockImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> amountText;
    Engine::ObjectPtr<Engine::GameObject> _timeFrame;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timeText;
    Engine::ObjectPtr<Engine::GameObject> v_checkmark;
    Engine::ObjectPtr<Effects::BaseEffect> _onPurchasedEffect;
    bool Picked = false;
    bool Updated = false;
    Tillora::SkuId Sku = Tillora::SkuId::None;
    Tillora::SkuId SkuUnlimited = Tillora::SkuId::None;

    // What the button reads: the clock (required for the timer), the controller that un-picks at the end of a
    // countdown and the texts of the countdown; the last two may be null.
    void SetServices(std::shared_ptr<const IClock> clock, std::weak_ptr<PreGameBoosterController> controller,
                     std::shared_ptr<const Localization::ILocalizationProvider> localization = nullptr);

    Engine::UI::Button* MainButton() const { return mainButton.Get(); }
    Engine::UI::Button* PlusButton() const { return plusButton.Get(); }

    void SetLocked(bool locked);
    // `amount` owned of Sku, `timer` the end of SkuUnlimited's timer in UTC ticks (0 or past: none runs),
    // `highlighted` whether the booster is picked.
    void SetAmount(std::int64_t amount, std::int64_t timer, bool highlighted);
    void PurchaseAnimationPlay();

    std::int64_t Amount() const noexcept { return _amount; }
    bool IsCountingDown() const { return _timerCoroutine.IsRunning(); }

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    Engine::Routine Countdown();
    std::int64_t NowTicks() const;
    static void Show(const Engine::ObjectPtr<Engine::GameObject>& object, bool shown);
    void SetFrame(const std::string& sprite);
    void SetBadge(const std::string& sprite);

    std::int64_t _stateHash = 0;
    std::int64_t _amount = 0;
    std::int64_t _timer = 0;
    Engine::Coroutine _timerCoroutine;
    std::shared_ptr<const IClock> clock_;
    std::weak_ptr<PreGameBoosterController> controller_;
    std::shared_ptr<const Localization::ILocalizationProvider> localization_;
};

} // namespace Corvella::Lexiweave
