#pragma once

// The piggy bank's break popup (`piggy_bank_break_popup`): the broken piggy's reward, already in the inventory,
// with one button that smashes the piggy. The view binds its button when the popup shows; a tap plays the breaking
// effect, raises OnActionCTAClicked and lets go of the button, so the piggy breaks once; the popup then closes by
// itself `_hideDelay` seconds later (not cancelled, its in-data as out-data), and the break's action schedules the
// collect popup of the reward (PiggyBreakPopupAction). Hiding lets go of the button and of the pending close.
//
// Layout component "PiggyBreakAwardPopup" (besides the shared popup members; the view goes on the popup's own
// object): `_actionButton` (button), `_breakingEffect` (an effect, optional), `_hideDelay` (seconds, default 3);
// the template is resources/layouts/piggy_bank_break_popup.json. Main thread only.

#include "rewards/PiggyBreakPopupAction.h"

#include "placements/IUiActionQueue.h"

#include "ui/effects/BaseEffect.h"
#include "ui/items/popups/BaseView.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/Button.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/core/Event.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

class PiggyBreakAwardView final : public BaseView {
public:
    PiggyBreakAwardView() = default;
    PiggyBreakAwardView(const PiggyBreakAwardView& other);

    Engine::ObjectPtr<Engine::UI::Button> _actionButton;
    Engine::ObjectPtr<Effects::BaseEffect> _breakingEffect;

    Event<>& OnActionCTAClicked() noexcept { return actionClicked_; }
    // Binds the button's tap.
    void AddSubscription() override;
    // Lets go of the button's tap.
    void RemoveSubscription() override;
    bool IsBound() const noexcept { return click_.IsActive(); }

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void ActionClicked();

    EventSubscription click_;
    Event<> actionClicked_;
};

class PiggyBreakAwardPopup final : public Popups::GenericPopup<PiggyBreakPopupInOutData, PiggyBreakPopupInOutData> {
public:
    static constexpr const char* LayoutKey = "piggy_bank_break_popup";
    static constexpr float DefaultHideDelay = 3.0f;

    PiggyBreakAwardPopup() = default;
    PiggyBreakAwardPopup(const PiggyBreakAwardPopup& other);

    Engine::ObjectPtr<PiggyBreakAwardView> piggyBreakAwardView;
    float _hideDelay = DefaultHideDelay;

    // A test entry: the popup's object active and the base show run without data.
    void DebugShow();
    // Seconds left before the close after a tap; negative: none pending.
    float CloseIn() const noexcept { return closeIn_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<PiggyBreakPopupInOutData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    EventSubscription actionClicked_;
    float closeIn_ = -1.0f;
};

// The collect popup of a broken piggy's reward ("welcome_back_gift", SkuBundleRewardAction): the header
// "welcome_back_gift_popup.thanks_for_purchase" localized ("Thank you for your purchase, enjoy!"), no body, collected
// by itself after the popup's default delay. The game installs it as the break's follow-up.
UiActionPtr PiggyBreakRewardCollect(const SkuBundle& reward, std::shared_ptr<Placement> placement,
                                    Popups::FunnelPtr funnel);

} // namespace Corvella::Tillora::Presentation
