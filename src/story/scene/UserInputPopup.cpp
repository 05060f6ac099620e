/*
 * Runs the story's input popup from showing to answer. Showing it clears the input, fills the
 * labels from the in-data and connects the submit button; a press on a button packs the parameter
 * name, the trimmed input and the chosen answer into the out-data and closes the popup. The answer
 * buttons are connected while the layout is loaded, the submit button anew for each showing. Parts
 * that a layout leaves out are skipped, so one component serves popups with and without a text
 * field.
 */
#include "story/scene/UserInputPopup.h"

#include "framework/globalization/Unicode.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"

namespace Corvella::Story {
namespace {

std::string LabelText(const Engine::ObjectPtr<Engine::UI::TextLabel>& label) {
    return label.Get() ? label->Text() : std::string();
}

void SetLabel(const Engine::ObjectPtr<Engine::UI::TextLabel>& label, std::string text) {
    if (auto* field = label.Get()) {
        field->SetText(std::move(text));
    }
}

// White space (ASCII and Unicode) removed from both ends.
std::string Trim(const std::string& text) {
    // Works on code points rather than bytes, so that white space of several bytes is recognised
    // and no letter is cut in half.
    const std::u32string points = Globalization::Unicode::ToCodePoints(text);
    std::size_t first = 0;
    std::size_t last = points.size();
    while (first < last && Globalization::Unicode::IsWhiteSpace(points[first])) {
        ++first;
    }
    // Stops at first, so a text of nothing but white space gives an empty string.
    while (last > first && Globalization::Unicode::IsWhiteSpace(points[last - 1])) {
        --last;
    }
    return Globalization::Unicode::ToUtf8(std::u32string_view(points).substr(first, last - first));
}

} // namespace

// The button pressed and its parameter are not copied: a copy starts unanswered, with number 0 and
// an empty parameter, but keeps the parameters configured for its buttons.
UserInputPopup::UserInputPopup(const UserInputPopup& other)
    : BaseNovelPopup(other), placeHolderText(other.placeHolderText), input(other.input), header(other.header),
      submitButton(other.submitButton), submitButtonText(other.submitButtonText), submitButton2(other.submitButton2),
      submitButtonText2(other.submitButtonText2), buttonParam1_(other.buttonParam1_),
      buttonParam2_(other.buttonParam2_), paramName_(other.paramName_) {}

// Each reference to another part of the popup goes through the clone map. A reference added to
// this class has to be added here and in the copy constructor as well.
void UserInputPopup::OnCloned(const Engine::CloneMap& map) {
    BaseNovelPopup::OnCloned(map);
    placeHolderText.Reset(map.Remap(placeHolderText.Get()));
    input.Reset(map.Remap(input.Get()));
    header.Reset(map.Remap(header.Get()));
    submitButton.Reset(map.Remap(submitButton.Get()));
    submitButtonText.Reset(map.Remap(submitButtonText.Get()));
    submitButton2.Reset(map.Remap(submitButton2.Get()));
    submitButtonText2.Reset(map.Remap(submitButtonText2.Get()));
}

std::string UserInputPopup::HeaderText() const {
    return LabelText(header);
}
void UserInputPopup::SetHeaderText(std::string text) {
    SetLabel(header, std::move(text));
}
std::string UserInputPopup::ButtonText() const {
    return LabelText(submitButtonText);
}
void UserInputPopup::SetButtonText(std::string text) {
    SetLabel(submitButtonText, std::move(text));
}
std::string UserInputPopup::ButtonText2() const {
    return LabelText(submitButtonText2);
}
void UserInputPopup::SetButtonText2(std::string text) {
    SetLabel(submitButtonText2, std::move(text));
}

// An input field left blank gives an empty string, so a caller can tell it from a popup that has
// no input field.
std::string UserInputPopup::ParamValue() const {
    return input.Get() ? Trim(input->Text()) : std::string("(null)");
}

void UserInputPopup::SetParamValue(std::string value) {
    if (auto* field = input.Get()) {
        field->SetText(std::move(value));
    }
}

void UserInputPopup::SetPlaceHolder(const std::string& text) {
    // An empty text leaves the placeholder that the label already has.
    if (!text.empty()) {
        SetLabel(placeHolderText, text);
    }
}

// The header is not part of the in-data handling here; it changes through SetHeaderText.
void UserInputPopup::OnShowing(std::shared_ptr<UserInputPopupPopupInData> inData,
                               std::shared_ptr<ICompletionAware> completionAware) {
    BaseNovelPopup::OnShowing(inData, std::move(completionAware));
    if (auto* button = submitButton.Get()) {
        // The listener holds an object pointer and checks it on each press, so a press after the
        // popup is gone does nothing.
        button->OnClick().AddListener([self = Engine::ObjectPtr<UserInputPopup>(this)] {
            if (auto* popup = self.Get()) {
                popup->HideWithData();
            }
        });
    }
    if (auto* field = input.Get()) {
        // Drops what was typed at an earlier showing. A value given through SetParamValue before
        // this point is lost too.
        field->SetText(std::string());
    }
    // Without in-data the labels keep their texts. With it the button texts are set even when
    // empty, unlike the placeholder.
    if (inData) {
        SetPlaceHolder(inData->NameOrFarmString);
        SetButtonText(inData->ButtonText);
        SetButtonText2(inData->ButtonText2);
    }
    // Selects the input field so that it has the focus when the popup appears; popups without one
    // leave the selection alone.
    if (auto* field = input.Get(); field && Engine::UI::UISystem::Current()) {
        Engine::UI::UISystem::Current()->Events().SetSelected(field->GetGameObject());
    }
}

void UserInputPopup::OnHiding() {
    BaseNovelPopup::OnHiding();
    if (auto* button = submitButton.Get()) {
        // Undoes the listener added in OnShowing. Otherwise a popup shown twice would run
        // HideWithData twice for one press. Listeners from other code on this button are removed
        // as well.
        button->OnClick().RemoveAllListeners();
    }
}

// The number and parameter are stored before HideWithData, which copies them into the out-data. If
// the second button has the parameter "no" and there is no input field, the out-data holds
// "(null)", "no" and 2.
void UserInputPopup::Button1Clicked() {
    buttonClicked_ = BUTTON1;
    buttonClickedParam_ = buttonParam1_;
    HideWithData();
}

void UserInputPopup::Button2Clicked() {
    buttonClicked_ = BUTTON2;
    buttonClickedParam_ = buttonParam2_;
    HideWithData();
}

void UserInputPopup::HideWithData() {
    auto outData =
        std::make_shared<UserInputPopupPopupOutData>(paramName_, ParamValue(), buttonClickedParam_, buttonClicked_);
    Hide(false, std::move(outData), Popups::PopupCloseCompleted());
}

// Tells the loader how to build both popups from their layouts. A reference added to
// UserInputPopup needs a line here before a layout can set it.
void UserInputPopup::RegisterLayouts(Engine::UI::UILayoutLoader& loader) {
    using nlohmann::json;
    using Popups::PopupLayouts;
    PopupLayouts::Register<UserInputPopup>(
        loader, "UserInputPopup",
        [](UserInputPopup& popup, Engine::GameObject& go, const json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "placeHolderText", later, popup.placeHolderText);
            PopupLayouts::Reference(go, c, "input", later, popup.input);
            PopupLayouts::Reference(go, c, "header", later, popup.header);
            PopupLayouts::Reference(go, c, "submitButton", later, popup.submitButton);
            PopupLayouts::Reference(go, c, "submitButtonText", later, popup.submitButtonText);
            PopupLayouts::Reference(go, c, "submitButton2", later, popup.submitButton2);
            PopupLayouts::Reference(go, c, "submitButtonText2", later, popup.submitButtonText2);
            // The listeners below outlive this call, so they hold an object pointer instead of the
            // popup reference.
            const Engine::ObjectPtr<UserInputPopup> self(&popup);
            // The answer buttons are not kept as members; each one just gets a listener, and an
            // object without a button component is passed over.
            PopupLayouts::Object(go, c, "answer1", later, [self](Engine::GameObject& object) {
                if (auto* button = object.GetComponent<Engine::UI::Button>()) {
                    button->OnClick().AddListener([self] {
                        if (auto* target = self.Get()) {
                            target->Button1Clicked();
                        }
                    });
                }
            });
            PopupLayouts::Object(go, c, "answer2", later, [self](Engine::GameObject& object) {
                if (auto* button = object.GetComponent<Engine::UI::Button>()) {
                    button->OnClick().AddListener([self] {
                        if (auto* target = self.Get()) {
                            target->Button2Clicked();
                        }
                    });
                }
            });
            // A setting that is missing or not a string leaves the popup's value unchanged.
            if (const auto v = c.find("buttonParam1"); v != c.end() && v->is_string()) {
                popup.SetButtonParam(v->get<std::string>());
            }
            if (const auto v = c.find("buttonParam2"); v != c.end() && v->is_string()) {
                popup.SetButtonParam2(v->get<std::string>());
            }
            if (const auto v = c.find("paramName"); v != c.end() && v->is_string()) {
                popup.SetParamName(v->get<std::string>());
            }
        });
    PopupLayouts::Register<NovelPopup>(loader, "NovelPopup");
}

} // namespace Corvella::Story
