#pragma once

// The piggy popup (`piggy_bank2_popup`, 179; resources/layouts/piggy_bank2_popup.json): the piggy's coins and
// rewards, the normal or the full ("Maxed Out!") texts and the buy button.
//
// Showing marks the intro shown. With a piggy: the shown bundle is the piggy's reward without empty items and the
// coin count its coins; a held Piggy SKU shows "FREE"; else the piggy's "Piggy2" option shows the was-price and
// the price for a was-price sale, the price otherwise, and its bundle adds its coins to the count and its other
// items to the shown bundle; without an option the button shows an empty text.
//
// Buy: the click is reported, then, when the popup manager's purchase check passes, the attempt is recorded and
// the break starts without waiting, with the "Piggy2" option of the piggy's group (else the piggy's own option); a
// failure is logged and the popup stays. The break is granted by the feature, once, before its message: the
// popup closes (not cancelled) with PurchaseSuccessful and the reward when PiggyBankRewardCollectedMessage comes,
// unless it reports a deferred purchase. The close button hides the popup cancelled, with out-data
// (PurchaseSuccessful false) after an attempt. The info button runs in-app message 23015, or shows the
// no-internet popup when the message cannot be made.
//
// Layout component "PiggyBank2Popup" (besides the shared popup members; the view is a PiggyBank2PopupView on a
// path): _view, _infoButton. Main thread only.

#include "store/popups/PiggyBank2PopupView.h"

#include "rewards/PiggyBankRewardCollectedMessage.h"
#include "store/actions/PiggyBank2PopupAction.h"

#include "framework/app/IMessenger.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class PiggyBank2Popup final : public Popups::GenericPopup<PiggyBank2InData, PiggyBank2PopupOutData>,
                              public IRecipient<PiggyBankRewardCollectedMessage> {
public:
    static constexpr const char* LayoutKey = "piggy_bank2_popup";
    static constexpr std::int32_t InfoInAppMessage = 23015;
    static constexpr const char* FreeText = "FREE";

    PiggyBank2Popup() = default;
    PiggyBank2Popup(const PiggyBank2Popup& other);

    Engine::ObjectPtr<PiggyBank2PopupView> _view;
    Engine::ObjectPtr<Engine::UI::Button> _infoButton;

    const std::shared_ptr<PiggyBank>& Piggy() const noexcept { return _piggy; }
    bool MadePurchaseAttempt() const noexcept { return _madePurchaseAttempt; }

    void OnHideButton() override;
    void Receive(PiggyBankRewardCollectedMessage& message) override;
    void Buy();
    void OnInfoPressed();

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<PiggyBank2InData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void Unregister();

    FunnelPtr _funnel;
    std::shared_ptr<PiggyBank> _piggy;
    bool _madePurchaseAttempt = false;
    std::shared_ptr<IMessenger> _messenger;
    EventSubscription buyPressed_;
    EventSubscription infoClicked_;
};

} // namespace Corvella::Tillora
