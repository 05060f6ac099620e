#pragma once

// MessagePopup: the one generic message box of the game (popup id `message`): a header, a message, one
// call-to-action button and an optional alternative text. The popup never adds coins itself: a caller that
// awards coins adds them first and passes the amount, and the popup then shows its coin object and, on the
// button, plays its coin effect and closes 1.5 seconds later.
//
// Layout component "MessagePopup" (besides the shared popup members, see PopupLayouts): paths headerText,
// messageText, alternativeText, buttonText (labels), okButton (button), characterImage (image), coinEffect
// (effect), fakeBalance (object). Every one is optional: a missing reference is skipped.

#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Corvella::Popups {

class MessagePopupInData : public IPopupData {
public:
    // Test values.
    MessagePopupInData() = default;
    MessagePopupInData(std::string messageText, std::string headerText, std::string buttonText,
                       std::int32_t coinsToAward, std::function<void()> onCtaButton, std::optional<std::string> altText)
        : MessageText(std::move(messageText)), HeaderText(std::move(headerText)), ButtonText(std::move(buttonText)),
          AltText(std::move(altText)), CoinsToAward(coinsToAward), OnCTAbutton(std::move(onCtaButton)) {}

    // Already localized by the caller.
    std::string MessageText = "TEST MessageText";
    std::string HeaderText = "TEST HeaderText";
    std::string ButtonText = "TEST ButtonText";
    // None keeps the layout's text.
    std::optional<std::string> AltText;
    std::int32_t CoinsToAward = 10;
    // Runs when the button is pressed, before the popup closes.
    std::function<void()> OnCTAbutton;
};

// The message popup closes with no result.
class MessagePopupOutData : public IPopupData {};

class MessagePopup : public GenericPopup<MessagePopupInData, MessagePopupOutData> {
public:
    static constexpr float AwardSeconds = 1.5f;

    MessagePopup() = default;
    MessagePopup(const MessagePopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> buttonText;
    Engine::ObjectPtr<Engine::UI::Button> okButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> headerText;
    Engine::ObjectPtr<Engine::UI::TextLabel> messageText;
    Engine::ObjectPtr<Engine::UI::TextLabel> alternativeText;
    Engine::ObjectPtr<Engine::UI::Image> characterImage;
    Engine::ObjectPtr<Effects::BaseEffect> coinEffect;
    Engine::ObjectPtr<Engine::GameObject> fakeBalance;

    using GenericPopup::Hide;
    // Closes through the base and ends a running award.
    void Hide(bool cancelled) override;
    void Hide(bool cancelled, std::shared_ptr<MessagePopupOutData> outData,
              PopupCloseCompleted customCloseCompleted) override;

    // The button: the in-data's call to action, then HideWithAnim.
    void CTAClicked();
    // With coins to award the award animation, otherwise Hide(false) at once.
    void HideWithAnim();
    // Plays the coin effect once and hides 1.5 seconds later; a second call does nothing.
    void AnimateCoins();
    // The character image shows exactly while there are coins to award.
    void UpdateUI();

    std::int32_t CoinsToAward() const noexcept { return coinsToAward_; }
    void SetCoinsToAward(std::int32_t coins);
    // Set as localized text (right-to-left handling of the current language); read back from the label.
    std::string HeaderText() const;
    void SetHeaderText(std::string text);
    std::string MessageText() const;
    void SetMessageText(std::string text);
    // Set plainly.
    void SetButtonText(std::string text);
    bool CharacterImageVisible() const;
    bool IsAwarding() const noexcept { return awarded_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<MessagePopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    bool awarded_ = false;
    std::int32_t coinsToAward_ = 0;
};

} // namespace Corvella::Popups
