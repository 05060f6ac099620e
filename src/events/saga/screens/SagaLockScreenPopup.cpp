/*
 * Shows the saga's lock screen and closes it with a result, either on the continue button or when
 * the model's tick says so. OnShowing builds a new model, puts its texts on the labels and hooks
 * the button; UpdateEverySecond then asks the same model for the new timer text or for the closing
 * data. Both ways out go through Hide, and each needs the popup to be showing.
 */
#include "events/saga/screens/SagaLockScreenPopup.h"

#include "events/saga/screens/SagaScreenServices.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

// Copies the layout references only; the model, the texts and the click subscription start empty
// in the copy. The references still point into the source until OnCloned remaps them.
SagaLockScreenPopup::SagaLockScreenPopup(const SagaLockScreenPopup& other)
    : GenericPopup(other), _continueButton(other._continueButton), _descriptionText(other._descriptionText),
      _trialText(other._trialText), _timer(other._timer), _timerText(other._timerText) {}

void SagaLockScreenPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _continueButton.Reset(map.Remap(_continueButton.Get()));
    _descriptionText.Reset(map.Remap(_descriptionText.Get()));
    _trialText.Reset(map.Remap(_trialText.Get()));
    _timer.Reset(map.Remap(_timer.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
}

void SagaLockScreenPopup::OnDestroy() {
    continued_.Dispose();
    GenericPopup::OnDestroy();
}

void SagaLockScreenPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                    std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    const SagaScreenServices& services = SagaScreenEnvironment::Current();
    // A new model for each showing, so nothing carries over from the last one. The feature may be
    // null here.
    model_.emplace(services.feature ? services.feature() : nullptr, services.lastWonLevel,
                   Popups::PopupEnvironment::Current().localization);
    texts_ = model_->Show();
    Present(texts_);
    // The subscription outlives a showing, so a second showing keeps it; subscribing again would
    // run the handler twice per click.
    if (Engine::UI::Button* button = _continueButton.Get(); button != nullptr && !continued_.IsActive()) {
        Engine::ObjectPtr<SagaLockScreenPopup> self(this);
        continued_ = button->OnClick().Subscribe([self] {
            if (SagaLockScreenPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                popup->Hide(false, SagaLockScreenModel::Continue(), Popups::PopupCloseCompleted());
            }
        });
    }
    GetTransform()->SetAsLastSibling();
}

void SagaLockScreenPopup::Present(const SagaLockScreenTexts& texts) {
    if (Engine::UI::TextLabel* trial = _trialText.Get()) {
        trial->GetGameObject()->SetActive(texts.TrialVisible);
        trial->SetText(texts.TrialText);
    }
    if (Engine::GameObject* timer = _timer.Get()) {
        timer->SetActive(texts.TimerVisible);
    }
    if (Engine::UI::TextLabel* timerText = _timerText.Get()) {
        timerText->SetText(texts.TimerText);
    }
    if (Engine::UI::TextLabel* description = _descriptionText.Get()) {
        description->SetText(texts.Description);
    }
}

void SagaLockScreenPopup::UpdateEverySecond() {
    GenericPopup::UpdateEverySecond();
    if (!model_ || !IsShowing()) {
        return;
    }
    // An answer from Tick is the closing data and ends the popup. Otherwise only the timer label
    // is rewritten, as the other texts stay as Present set them.
    if (auto closing = model_->Tick(texts_)) {
        Hide(false, std::move(closing), Popups::PopupCloseCompleted());
        return;
    }
    if (Engine::UI::TextLabel* timerText = _timerText.Get()) {
        timerText->SetText(texts_.TimerText);
    }
}

void SagaLockScreenPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<SagaLockScreenPopup>(
        loader, "SagaLockScreenPopup",
        [](SagaLockScreenPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            using Popups::PopupLayouts;
            PopupLayouts::Reference(go, c, "_continueButton", later, popup._continueButton);
            PopupLayouts::Reference(go, c, "_descriptionText", later, popup._descriptionText);
            PopupLayouts::Reference(go, c, "_trialText", later, popup._trialText);
            PopupLayouts::Object(go, c, "_timer", later,
                                 [&popup](Engine::GameObject& found) { popup._timer.Reset(&found); });
            PopupLayouts::Reference(go, c, "_timerText", later, popup._timerText);
        });
}

} // namespace Corvella::Tillora
