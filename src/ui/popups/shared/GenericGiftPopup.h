#pragma once

// The generic gift: a claim animation (the reward and coin counters, the coin effect) that hands over to the
// gift popup ("gift_popup") with the completion object this popup was shown with. When the hand-over fails,
// that completion object is told at once, so its caller never waits.
//
// Layout component "GenericGiftPopup" (besides the shared popup members): paths _claimButton (button),
// _coinCounterFakeText, _rewardAmountText (text counters), _coinEffect (effect).

#include "platform/ui/Button.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/popups/framework/GenericPopup.h"

namespace Corvella::Tillora {

class GenericGiftPopup : public Popups::DummyPopup {
public:
    GenericGiftPopup() = default;
    GenericGiftPopup(const GenericGiftPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _claimButton;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _coinCounterFakeText;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _rewardAmountText;
    Engine::ObjectPtr<Effects::BaseEffect> _coinEffect;

    void OnClaimButtonClick();

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void ClaimSteps();

    std::shared_ptr<ICompletionAware> completionAware_;
};

} // namespace Corvella::Tillora
