#pragma once

// The VIP subscription offer (`vip_subscription_offer_popup`, 197; resources/layouts/subscription_offer_popup.json):
// the VIP benefits, the plans of the active VIP campaign on its plan buttons, the sign-up coins and VIP tile of the
// selected plan, and the buy button.
//
// Showing: the funnel (source "SubscriptionOfferPopup", trigger "button_clicked", type "VIPSubscription"), the
// benefit texts, the trial-completed header when the in-data says so (else the default one). Without an active
// campaign, plan or plan button nothing more shows: the main buy button stays at scale 0, so nothing can be bought.
// Else "offer_opened" is sent, and plan i (the campaign's option group i, as far as both the plans and the buttons
// go; a group missing from the player's VIP page is skipped) goes to button i with its saving percent; the second
// plan starts selected, and the first selection pops the main buy button in. One plan: the solo layout (the solo
// buy button, no plan buttons, the bottom panel's lower offset 100 instead of -130), its price and period label on
// the single-plan text, and it is the selected plan.
//
// Buy (either buy button, after its press reaction): when the popup manager's purchase check passes,
// "offer_clicked" is sent and the selected plan is bought through the feature; the main buy button is made
// interactable again once the purchase returns, a failure is logged, and the popup stays. Only the feature's
// VipSubscriptionStartedMessage (the subscription consumed and granted) closes it, not cancelled, with
// SubscriptionStarted and the granted bundle; the placement action shows that bundle next.
//
// Hiding plays the popup's animator state "out" (named state over the tween layer: the popup's window shrinks to
// OutScale over its hiding time); the next showing starts from the window's rest scale.
//
// Layout component "SubscriptionOfferPopup" (besides the shared popup members), all paths optional: _buyButton,
// _soloBuyButton, _buttonsContainer, _bottomPanel, the list _buttons (objects with a SubscriptionOfferButton),
// _singlePlanPriceText, _defaultHeader, _trialCompletedHeader, _levelsText, _noAdsText, _doubleRewardsText,
// _vipTileText, _tileReward (a tile image controller is added to it when it has none), _coinsReward,
// _coinsRewardText. Main thread only.

#include "store/actions/VipOfferPopupAction.h"
#include "store/features/VipSubscriptionStartedMessage.h"
#include "store/popups/SubscriptionOfferButton.h"

#include "framework/app/IMessenger.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PaymentPageOption;

namespace Presentation {
class TileImageController;
}

class SubscriptionOfferPopup final
    : public Popups::GenericPopup<SubscriptionOfferPopupInData, SubscriptionOfferPopupOutData>,
      public IRecipient<VipSubscriptionStartedMessage> {
public:
    static constexpr const char* LayoutKey = "subscription_offer_popup";
    static constexpr const char* VipColor = "#db1fd4";
    static constexpr float OnePlanBottomOffset = 100.0F;
    static constexpr float PlansBottomOffset = -130.0F;
    static constexpr float PressSeconds = 0.24F;
    static constexpr float RevealSeconds = 0.33F;
    static constexpr const char* OutState = "out";
    static constexpr float OutScale = 0.9F;

    SubscriptionOfferPopup() = default;
    SubscriptionOfferPopup(const SubscriptionOfferPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _buyButton;
    Engine::ObjectPtr<Engine::UI::Button> _soloBuyButton;
    Engine::ObjectPtr<Engine::GameObject> _buttonsContainer;
    Engine::ObjectPtr<Engine::GameObject> _bottomPanel;
    std::vector<Engine::ObjectPtr<SubscriptionOfferButton>> _buttons;
    Engine::ObjectPtr<Engine::UI::TextLabel> _singlePlanPriceText;
    Engine::ObjectPtr<Engine::GameObject> _defaultHeader;
    Engine::ObjectPtr<Engine::GameObject> _trialCompletedHeader;
    Engine::ObjectPtr<Engine::UI::TextLabel> _levelsText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _noAdsText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _doubleRewardsText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _vipTileText;
    Engine::ObjectPtr<Engine::GameObject> _tileReward;
    Engine::ObjectPtr<Engine::GameObject> _coinsReward;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsRewardText;

    // The plan the buy buttons buy (none before a selection).
    const std::shared_ptr<const PaymentPageOption>& SelectedOption() const noexcept { return selectedOption_; }
    const FunnelPtr& PopupFunnel() const noexcept { return funnel_; }
    Presentation::TileImageController* TileImage() const;
    // The animator's state: "out" from the hiding on, empty while shown.
    const std::string& AnimatorState() const noexcept { return animatorState_; }

    void LocalizeTexts();
    void SetOnePlanVisible(bool one);
    void RefreshPlanSelectedView(SubscriptionOfferButton& pressed);
    void BuyVipAccess();
    void Receive(VipSubscriptionStartedMessage& message) override;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<SubscriptionOfferPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void UpdateSignUpBonusText();
    void UpdateTileBonusView();
    void WireBuyButtons();
    void Unregister();
    void PlayOutState();
    void RestAnimator();

    bool firstSelection_ = true;
    std::string animatorState_;
    bool windowRestTaken_ = false;
    Engine::Vector3 windowRest_{1, 1, 1};
    Engine::Tween outTween_;
    std::shared_ptr<const PaymentPageOption> selectedOption_;
    FunnelPtr funnel_;
    std::shared_ptr<IMessenger> messenger_;
    std::vector<EventSubscription> planPresses_;
    EventSubscription buyClicked_;
    EventSubscription soloClicked_;
};

} // namespace Corvella::Tillora
