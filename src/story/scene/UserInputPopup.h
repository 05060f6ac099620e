#pragma once

// The story's input popups: one component for the three layouts "choose_name" (a text field and a submit
// button), "two_choice" (a question with two answer buttons) and "single_choice" (one confirmation button),
// and the plain story popup without input. The popup commands set the texts while the popup starts showing
// and read the answer from the out-data when it has closed: the trimmed input ("(null)" without an input
// field), the parameter of the answer button pressed and its number (0 for the submit button).
//
// Layout components "UserInputPopup" (besides the shared popup members: paths placeHolderText, header,
// submitButtonText, submitButtonText2 (labels), input (text field), submitButton, submitButton2, answer1,
// answer2 (buttons; the answer buttons press Button1Clicked and Button2Clicked); settings buttonParam1,
// buttonParam2, paramName) and "NovelPopup". Every reference is optional.

#include "story/IUserInputPopup.h"

#include "ui/popups/framework/BaseNovelPopup.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Story {

class UserInputPopupPopupInData : public Popups::NovelPopupInDada {
public:
    UserInputPopupPopupInData() = default;
    UserInputPopupPopupInData(std::string buttonText, std::string buttonText2, std::string nameOrFarmString)
        : ButtonText(std::move(buttonText)), ButtonText2(std::move(buttonText2)),
          NameOrFarmString(std::move(nameOrFarmString)) {}

    std::string ButtonText = "button 1";
    std::string ButtonText2 = "button 2";
    // The input field's placeholder.
    std::string NameOrFarmString;
};

class UserInputPopupPopupOutData : public Popups::IPopupData, public IUserInputOutData {
public:
    UserInputPopupPopupOutData() = default;
    UserInputPopupPopupOutData(std::string paramName, std::string paramValue, std::string userSelectedParamValue,
                               std::int32_t buttonClicked)
        : ParamName(std::move(paramName)), ParamValue(std::move(paramValue)),
          UserSelectedParamValue(std::move(userSelectedParamValue)), ButtonClicked(buttonClicked) {}

    std::string ParamName = "paramName";
    std::string ParamValue = "paramValue";
    std::string UserSelectedParamValue = "userSelectedParamValue";
    std::int32_t ButtonClicked = 1;

    const std::string& AnswerParamName() const override { return ParamName; }
    const std::string& AnswerParamValue() const override { return ParamValue; }
};

class UserInputPopup : public Popups::BaseNovelPopup<UserInputPopupPopupInData, UserInputPopupPopupOutData>,
                       public IUserInputPopup {
public:
    static constexpr std::int32_t BUTTON1 = 1;
    static constexpr std::int32_t BUTTON2 = 2;

    UserInputPopup() = default;
    UserInputPopup(const UserInputPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> placeHolderText;
    Engine::ObjectPtr<Engine::UI::TextInput> input;
    Engine::ObjectPtr<Engine::UI::TextLabel> header;
    Engine::ObjectPtr<Engine::UI::Button> submitButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> submitButtonText;
    Engine::ObjectPtr<Engine::UI::Button> submitButton2;
    Engine::ObjectPtr<Engine::UI::TextLabel> submitButtonText2;

    std::string HeaderText() const;
    void SetHeaderText(std::string text) override;
    std::string ButtonText() const;
    void SetButtonText(std::string text) override;
    std::string ButtonText2() const;
    void SetButtonText2(std::string text) override;
    const std::string& ButtonParam() const noexcept { return buttonParam1_; }
    void SetButtonParam(std::string value) override { buttonParam1_ = std::move(value); }
    const std::string& ButtonParam2() const noexcept { return buttonParam2_; }
    void SetButtonParam2(std::string value) override { buttonParam2_ = std::move(value); }
    const std::string& ParamName() const noexcept override { return paramName_; }
    void SetParamName(std::string value) override { paramName_ = std::move(value); }
    // The input trimmed of white space at both ends; "(null)" without an input field.
    std::string ParamValue() const;
    void SetParamValue(std::string value) override;
    const std::string& UserSelectedParamValue() const noexcept override { return buttonClickedParam_; }
    std::int32_t ButtonClickedNumber() const noexcept { return buttonClicked_; }

    void Button1Clicked();
    void Button2Clicked();
    // Closes, not cancelled, with the answer as out-data.
    virtual void HideWithData();
    void SetPlaceHolder(const std::string& text);

    static void RegisterLayouts(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<UserInputPopupPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    std::int32_t buttonClicked_ = 0;
    std::string buttonClickedParam_;
    std::string buttonParam1_;
    std::string buttonParam2_;
    std::string paramName_;
};

// The plain story popup: no input, no behaviour of its own.
class NovelPopup : public Popups::BaseNovelPopup<Popups::NovelPopupInDada, Popups::DummyPopupData> {
public:
    NovelPopup() = default;
    NovelPopup(const NovelPopup& other) : BaseNovelPopup(other) {}
};

} // namespace Corvella::Story
