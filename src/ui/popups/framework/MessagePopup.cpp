/*
 * Fills the message box when it is shown and turns a press of its button into a close, with a coin
 * animation first when there are coins. The generic Show stores the in-data and then calls
 * OnShowing, which takes the coin amount into coinsToAward_; a later press runs CTAClicked and
 * HideWithAnim, which read the stored in-data and that amount. AnimateCoins sets awarded_ so that
 * more presses during the wait start no second one; Hide(bool) and a show with coins clear it.
 */
#include "ui/popups/framework/MessagePopup.h"

#include "backend/localization/LabelExtensions.h"
#include "ui/effects/BaseEffect.h"
#include "ui/widgets/UISafeTool.h"

#include <utility>

namespace Corvella::Popups {

using Widgets::UISafeTool;

// The coin amount and the awarding flag are left out, so a copy starts with 0 coins and no award
// running.
MessagePopup::MessagePopup(const MessagePopup& other)
    : GenericPopup(other), buttonText(other.buttonText), okButton(other.okButton), headerText(other.headerText),
      messageText(other.messageText), alternativeText(other.alternativeText), characterImage(other.characterImage),
      coinEffect(other.coinEffect), fakeBalance(other.fakeBalance) {}

// After the copy constructor the handles still point at the original's objects; each is replaced
// here by its counterpart in the clone. A new reference member needs a line in both places.
void MessagePopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    buttonText.Reset(map.Remap(buttonText.Get()));
    okButton.Reset(map.Remap(okButton.Get()));
    headerText.Reset(map.Remap(headerText.Get()));
    messageText.Reset(map.Remap(messageText.Get()));
    alternativeText.Reset(map.Remap(alternativeText.Get()));
    characterImage.Reset(map.Remap(characterImage.Get()));
    coinEffect.Reset(map.Remap(coinEffect.Get()));
    fakeBalance.Reset(map.Remap(fakeBalance.Get()));
}

void MessagePopup::Awake() {
    GenericPopup::Awake();
    // The listener holds an object handle instead of a bare this, so a press that comes after the
    // popup is destroyed finds null and does nothing.
    Engine::ObjectPtr<MessagePopup> self(this);
    UISafeTool::AddListenerToButton(okButton.Get(), [self] {
        if (MessagePopup* popup = self.Get()) {
            popup->CTAClicked();
        }
    });
}

void MessagePopup::OnDestroy() {
    UISafeTool::RemoveAllListenersFromButton(okButton.Get());
    GenericPopup::OnDestroy();
}

void MessagePopup::OnShowing(std::shared_ptr<MessagePopupInData> inData,
                             std::shared_ptr<ICompletionAware> completionAware) {
    // Hidden before anything else, so that a coin object left visible by an earlier show does not
    // appear in a message without coins.
    UISafeTool::SetSceneItemActive(fakeBalance.Get(), false);
    if (inData) {
        SetMessageText(inData->MessageText);
        SetCoinsToAward(inData->CoinsToAward);
        SetHeaderText(inData->HeaderText);
        SetButtonText(inData->ButtonText);
        if (inData->AltText) {
            UISafeTool::SetText(alternativeText.Get(), *inData->AltText);
        }
    }
    GenericPopup::OnShowing(inData, completionAware);
    if (coinsToAward_ != 0) {
        UISafeTool::SetSceneItemActive(fakeBalance.Get(), true);
        awarded_ = false;
    }
    // Drawn above the other open popups.
    GetTransform()->SetAsLastSibling();
}

void MessagePopup::Hide(bool cancelled) {
    GenericPopup::Hide(cancelled);
    awarded_ = false;
}

void MessagePopup::Hide(bool cancelled, std::shared_ptr<MessagePopupOutData> outData,
                        PopupCloseCompleted customCloseCompleted) {
    GenericPopup::Hide(cancelled, std::move(outData), std::move(customCloseCompleted));
}

void MessagePopup::CTAClicked() {
    if (const auto& inData = Data(); inData && inData->OnCTAbutton) {
        // The action may show this popup again, which replaces the in-data that owns the function;
        // the copy keeps it alive while it runs.
        std::function<void()> action = inData->OnCTAbutton;
        action();
    }
    // The amount is read only after the action has returned, so a SetCoinsToAward made in the
    // action decides how the popup closes.
    HideWithAnim();
}

void MessagePopup::HideWithAnim() {
    if (coinsToAward_ != 0) {
        AnimateCoins();
    } else {
        Hide(false);
    }
}

void MessagePopup::AnimateCoins() {
    if (awarded_) {
        return;
    }
    awarded_ = true;
    // Without an effect the wait and the close still follow.
    if (Effects::BaseEffect* effect = coinEffect.Get()) {
        effect->Play();
    }
    Engine::ObjectPtr<MessagePopup> self(this);
    StartCoroutine([self]() -> Engine::Routine {
        Engine::WaitForSeconds wait{AwardSeconds};
        co_await wait;
        // The popup can be destroyed during the wait, so the handle is asked again afterwards.
        if (MessagePopup* popup = self.Get()) {
            popup->Hide(false);
        }
    });
}

void MessagePopup::UpdateUI() {
    if (Engine::UI::Image* image = characterImage.Get()) {
        image->SetEnabled(coinsToAward_ > 0);
    }
}

void MessagePopup::SetCoinsToAward(std::int32_t coins) {
    coinsToAward_ = coins;
}

std::string MessagePopup::HeaderText() const {
    return headerText ? headerText->Text() : std::string();
}

void MessagePopup::SetHeaderText(std::string text) {
    if (Engine::UI::TextLabel* label = headerText.Get()) {
        Localization::LabelExtensions::SetLocalizedText(*label, std::move(text), false);
    }
}

std::string MessagePopup::MessageText() const {
    return messageText ? messageText->Text() : std::string();
}

void MessagePopup::SetMessageText(std::string text) {
    if (Engine::UI::TextLabel* label = messageText.Get()) {
        Localization::LabelExtensions::SetLocalizedText(*label, std::move(text), false);
    }
}

void MessagePopup::SetButtonText(std::string text) {
    UISafeTool::SetText(buttonText.Get(), std::move(text));
}

bool MessagePopup::CharacterImageVisible() const {
    return characterImage && characterImage->Enabled();
}

} // namespace Corvella::Popups
