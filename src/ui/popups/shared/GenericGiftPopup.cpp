/*
 * Runs the claim of a gift and passes the caller's completion object on to the gift popup.
 * OnShowing stores that object, a click on the claim button runs ClaimSteps, and a failure there
 * is thrown as an exception. OnClaimButtonClick catches it, completes the stored object itself and
 * hides the popup.
 */
#include "ui/popups/shared/GenericGiftPopup.h"
#include "ui/popups/shared/ClaimAnimation.h"

#include "platform/engine/Debug.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include <exception>

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// The stored completion object is left out: it belongs to one showing, and a clone gets its own
// from OnShowing.
GenericGiftPopup::GenericGiftPopup(const GenericGiftPopup& other)
    : DummyPopup(other), _claimButton(other._claimButton), _coinCounterFakeText(other._coinCounterFakeText),
      _rewardAmountText(other._rewardAmountText), _coinEffect(other._coinEffect) {}

void GenericGiftPopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    // The copied pointers still name the source's parts, so the clone would otherwise animate and
    // listen to those.
    _claimButton.Reset(map.Remap(_claimButton.Get()));
    _coinCounterFakeText.Reset(map.Remap(_coinCounterFakeText.Get()));
    _rewardAmountText.Reset(map.Remap(_rewardAmountText.Get()));
    _coinEffect.Reset(map.Remap(_coinEffect.Get()));
}

void GenericGiftPopup::Awake() {
    DummyPopup::Awake();
    Engine::ObjectPtr<GenericGiftPopup> self(this);
    // Added once per object in Awake, so repeated showings do not stack up handlers.
    UISafeTool::AddListenerToButton(_claimButton.Get(), [self] {
        if (GenericGiftPopup* popup = self.Get()) {
            popup->OnClaimButtonClick();
        }
    });
}

void GenericGiftPopup::OnDestroy() {
    UISafeTool::RemoveAllListenersFromButton(_claimButton.Get());
    DummyPopup::OnDestroy();
}

void GenericGiftPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                 std::shared_ptr<ICompletionAware> completionAware) {
    completionAware_ = std::move(completionAware);
    // The base class gets null in place of the completion object, because the object is to be
    // completed through the gift popup or, on failure, by OnClaimButtonClick.
    DummyPopup::OnShowing(inData, nullptr);
}

void GenericGiftPopup::ClaimSteps() {
    // This comes before the checks below, so the claim button is already hidden when the hand-over
    // fails.
    ClaimAnimation::Play(*this, _rewardAmountText.Get(), _coinCounterFakeText.Get(), _coinEffect.Get(),
                         _claimButton.Get());
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (manager == nullptr) {
        throw InvalidOperationException("There is no popup manager to show the gift popup.");
    }
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = "gift_popup";
    eventData->IsInapp = false;
    eventData->TriggerPlace = "GenericGiftPopup::ClaimButtonClick";
    // A refused showing is turned into an exception, so it takes the same way out as a missing
    // manager.
    if (!manager->Show(Popups::PopupID::gift_popup, nullptr, nullptr, nullptr, nullptr, completionAware_, eventData)) {
        throw InvalidOperationException("The gift popup was not shown.");
    }
    // Reached after a successful hand-over; on failure the handler in OnClaimButtonClick does the
    // hiding.
    Hide(false);
}

void GenericGiftPopup::OnClaimButtonClick() {
    try {
        ClaimSteps();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("GenericGiftPopup: the gift could not be claimed: ") + error.what(), this);
        // The member is emptied before the call, so a second failed click cannot complete the same
        // object twice. It is null when the popup was shown without one.
        if (auto completion = std::exchange(completionAware_, nullptr)) {
            completion->SetCompleted();
        }
        Hide(false);
    }
}

void GenericGiftPopup::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<GenericGiftPopup>(
        loader, "GenericGiftPopup",
        [](GenericGiftPopup& popup, Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_claimButton", later, popup._claimButton);
            PopupLayouts::Reference(go, c, "_coinCounterFakeText", later, popup._coinCounterFakeText);
            PopupLayouts::Reference(go, c, "_rewardAmountText", later, popup._rewardAmountText);
            PopupLayouts::Reference(go, c, "_coinEffect", later, popup._coinEffect);
        });
}

} // namespace Corvella::Tillora
