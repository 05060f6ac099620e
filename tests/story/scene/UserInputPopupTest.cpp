/*
 * Drives a user input popup through its own fields and handlers, with no popup manager in between,
 * and checks the data that its close callback hands back. A PopupWorld builds the popup from
 * separate parts, Show registers a callback that collects the answers, and the tests then set
 * parameters, press a button and read what was collected. The parameters are set after Show, so
 * each answer reflects the state at the moment of the press.
 */
#include "story/scene/UserInputPopup.h"

#include "story/scene/SceneTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

#include <gtest/gtest.h>

namespace Corvella::Story::Testing {
namespace {

// Counts the hides its buttons ask for.
class CountingPopup final : public UserInputPopup {
public:
    // The base call still does the real hide, so a press both raises the count and leads to an
    // answer.
    void HideWithData() override {
        ++hides;
        UserInputPopup::HideWithData();
    }
    int hides = 0;
};

// A popup with the parts a layout may give, shown directly (not through the popup manager).
struct PopupWorld {
    SceneWorld world;
    Engine::GameObject* object = SceneWorld::UiObject("choose_name", nullptr);
    CountingPopup* popup = object->AddComponent<CountingPopup>();
    Engine::UI::TextInput* input = nullptr;
    Engine::UI::Button* submit = nullptr;
    std::vector<std::shared_ptr<UserInputPopupPopupOutData>> answers;

    // With withInput false both the popup's input and the input pointer here stay unset, so tests
    // in that mode must not use w.input.
    explicit PopupWorld(bool withInput = true) {
        popup->header.Reset(SceneWorld::UiObject("header", object)->AddComponent<Engine::UI::TextLabel>());
        popup->placeHolderText.Reset(SceneWorld::UiObject("hint", object)->AddComponent<Engine::UI::TextLabel>());
        popup->submitButtonText.Reset(SceneWorld::UiObject("label", object)->AddComponent<Engine::UI::TextLabel>());
        submit = SceneWorld::UiObject("submit", object)->AddComponent<Engine::UI::Button>();
        popup->submitButton.Reset(submit);
        if (withInput) {
            input = SceneWorld::UiObject("input", object)->AddComponent<Engine::UI::TextInput>();
            popup->input.Reset(input);
        }
        // Switched off once the parts are attached, so the popup starts hidden and Show has to
        // bring it up.
        object->SetActive(false);
    }

    void Show(std::shared_ptr<UserInputPopupPopupInData> inData = nullptr) {
        popup->Show(
            std::move(inData),
            [this](bool cancelled, Popups::PopupDataPtr outData) {
                // The cast gives null when the popup closes without data or with another type, so
                // a test should check the pointer before reading through it.
                EXPECT_FALSE(cancelled);
                answers.push_back(std::dynamic_pointer_cast<UserInputPopupPopupOutData>(outData));
            },
            nullptr, nullptr, nullptr, nullptr);
        world.Frames(2);
    }
};

TEST(UserInputPopup, TheSubmitButtonAnswersTheTrimmedNameUnderTheCommandsParameter) {
    PopupWorld w;
    w.Show();
    w.popup->SetHeaderText("What is your name?");
    w.popup->SetParamName("name");
    // Two leading spaces, then a trailing space and a tab: the expected "Sam" covers both ends and
    // both kinds of whitespace.
    w.input->SetText("  Sam \t");
    w.submit->OnClick().Invoke();
    ASSERT_EQ(w.answers.size(), 1u);
    ASSERT_TRUE(w.answers[0]);
    EXPECT_EQ(w.answers[0]->ButtonClicked, 0);
    EXPECT_EQ(w.answers[0]->ParamValue, "Sam");
    EXPECT_EQ(w.answers[0]->ParamName, "name");
    EXPECT_EQ(w.popup->HeaderText(), "What is your name?");
    // What the popup commands reach by a cross-cast.
    const auto* answer =
        dynamic_cast<const IUserInputOutData*>(static_cast<const Popups::IPopupData*>(w.answers[0].get()));
    // The static_cast drops to the base type first, so the dynamic_cast succeeds only if the
    // object really carries both interfaces.
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->AnswerParamValue(), "Sam");
    auto* asked = dynamic_cast<IUserInputPopup*>(static_cast<Popups::APopup*>(w.popup));
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->ParamName(), "name");
}

TEST(UserInputPopup, AnAnswerButtonGivesItsNumberAndParameter) {
    PopupWorld w(false);
    w.Show();
    w.popup->SetButtonParam("fence");
    w.popup->SetButtonParam2("barn");
    // Called directly because this layout wires no second button. The answer must hold "barn", the
    // second parameter, and not "fence".
    w.popup->Button2Clicked();
    ASSERT_EQ(w.answers.size(), 1u);
    EXPECT_EQ(w.answers[0]->ButtonClicked, 2);
    EXPECT_EQ(w.answers[0]->UserSelectedParamValue, "barn");
    // Without an input field the value is the literal text "(null)", not an empty string.
    EXPECT_EQ(w.answers[0]->ParamValue, "(null)");
}

TEST(UserInputPopup, TheInDataFillsThePlaceholderAndLabelsAndEmptiesTheField) {
    PopupWorld w;
    // Old text is put in before showing, so the empty field below proves that Show cleared it.
    w.input->SetText("old");
    w.Show(std::make_shared<UserInputPopupPopupInData>("Done", "Back", "Your name"));
    EXPECT_EQ(w.input->Text(), "");
    EXPECT_EQ(w.popup->placeHolderText->Text(), "Your name");
    EXPECT_EQ(w.popup->ButtonText(), "Done");
    // No second button in this layout: its text reads empty.
    EXPECT_EQ(w.popup->ButtonText2(), "");
}

TEST(UserInputPopup, ShowingTwiceRegistersTheSubmitHandlerOnce) {
    PopupWorld w;
    w.Show();
    w.submit->OnClick().Invoke();
    // Gives the first hide time to finish; the second Show must start from a closed popup to be a
    // real second showing.
    w.world.Frames(10);
    ASSERT_FALSE(w.popup->IsShowing());
    w.Show();
    w.submit->OnClick().Invoke();
    EXPECT_EQ(w.answers.size(), 2u);
    // One hide for each click. If the second Show added another handler, the second click would
    // run two and the count would be 3.
    EXPECT_EQ(w.popup->hides, 2);
}

} // namespace
} // namespace Corvella::Story::Testing
