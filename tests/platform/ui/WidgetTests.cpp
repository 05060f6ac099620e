/*
 * Drives toggles, sliders, text inputs and scroll views through the UI system's pointer events,
 * and checks the values their listeners receive beside the state of the widget. Widgets are mostly
 * anchored at the bottom-left corner, so their positions equal the screen pixels the events use. A
 * frame runs after the set-up and before the first event. Two plain tests at the end need no UI
 * system: copying an event and stripping markup from label text.
 */
#include "UITestSupport.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEvent.h"

namespace Corvella::Engine::UI::Testing {
namespace {

TEST_F(UITest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    RectTransform* rect = Rect("toggle", nullptr, {500, 500}, {100, 100}, {0, 0});
    rect->GetGameObject()->AddComponent<Image>();
    auto* toggle = rect->GetGameObject()->AddComponent<Toggle>();
    auto* mark = Rect("mark", rect->GetGameObject(), {}, {50, 50})->GetGameObject()->AddComponent<Image>();
    toggle->SetCheckMark(mark);
    std::vector<bool> values;
    toggle->OnValueChanged().AddListener([&](bool on) { values.push_back(on); });
    Frame();
    // The mark follows the toggle without a click: it starts hidden because the toggle starts off.
    EXPECT_FALSE(mark->Enabled());

    ui->Events().Click({500, 500});
    ui->Events().Click({500, 500});
    // Turns the toggle on and shows the mark, yet `values` keeps just the two entries from the
    // clicks.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_TRUE(mark->Enabled());

    toggle->SetInteractable(false);
    ui->Events().Click({500, 500});
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(UITest, SliderTakesItsValueFromThePointerAndRoundsWholeNumbers) {
    RectTransform* rect = Rect("slider", nullptr, {500, 500}, {400, 40}, {0, 0});
    rect->GetGameObject()->AddComponent<Image>();
    auto* slider = rect->GetGameObject()->AddComponent<Slider>();
    // The ends are put in order, giving 0 to 10; the values below depend on it.
    slider->SetRange(10, 0); // the wrong way round
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    Frame();

    // The slider covers x = 300 to 700, so 400 is a quarter of the way along. The half rounds up,
    // not to the even 2.
    ui->Events().PointerDown(0, {400, 500});  // a quarter: 2.5 rounds to 3
    ui->Events().PointerMove(0, {1000, 500}); // past the end
    ui->Events().PointerUp(0, {1000, 500});
    // Releasing at the same place reports nothing new, so there are two entries for three events.
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
    // NaN must not stick, as it would spoil later comparisons; the value falls from 10 to 0.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->Value(), 0);
}

TEST_F(UITest, TextInputKeepsWholeLettersWithinItsLimitAndShowsThePlaceholderWhenEmpty) {
    RectTransform* rect = Rect("name", nullptr, {500, 500}, {400, 80}, {0, 0});
    rect->GetGameObject()->AddComponent<Image>();
    auto* input = rect->GetGameObject()->AddComponent<TextInput>();
    auto* text = Rect("text", rect->GetGameObject(), {}, {})->GetGameObject()->AddComponent<TextLabel>();
    auto* hint = Rect("hint", rect->GetGameObject(), {}, {})->GetGameObject()->AddComponent<TextLabel>("Your name");
    input->SetTextComponent(text);
    input->SetPlaceholder(hint);
    input->SetCharacterLimit(4);
    std::vector<std::string> ended;
    input->OnEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });
    Frame();

    ui->Events().Click({500, 500});
    EXPECT_TRUE(input->IsFocused());
    // The limit of 4 counts letters, so the space is kept as the fourth although the text is then
    // 5 bytes long. Submitting also ends the edit: the focus goes and listeners get the shortened
    // text.
    input->Submit("Zoë Anne"); // "ë" is two bytes and one letter
    EXPECT_EQ(input->Text(), "Zoë ");
    EXPECT_EQ(text->Text(), "Zoë ");
    EXPECT_FALSE(hint->Enabled());
    EXPECT_FALSE(input->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoë "}));
    // Clearing the text from code brings the placeholder back too, not just an edit by the user.
    input->SetText("");
    EXPECT_TRUE(hint->Enabled());
}

class ScrollTest : public UITest {
protected:
    // A 400 x 400 viewport at the screen's bottom-left with a 400 x 1000 content pinned to its top.
    ScrollTest() {
        RectTransform* view = Rect("scroll", nullptr, {0, 0}, {400, 400}, {0, 0}, {0, 0});
        view->GetGameObject()->AddComponent<Image>();
        view->GetGameObject()->AddComponent<RectMask>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = Rect("content", view->GetGameObject(), {0, 0}, {400, 1000}, {0, 1}, {0, 1});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // Added before the first frame, so `reported` also holds the starting position, 1.
        scroll->OnValueChanged().AddListener([this](Vector2 v) { reported.push_back(v.y); });
        // The row's top is 950 below the content's top, so it starts well below the viewport and
        // reaches 50 past the content's end.
        row = Rect("row", content->GetGameObject(), {0, -950}, {400, 100}, {0, 1}, {0, 1});
        row->GetGameObject()->AddComponent<Image>();
        Frame();
    }

    ScrollRect* scroll;
    RectTransform* content;
    RectTransform* row;
    std::vector<float> reported;
};

TEST_F(ScrollTest, NormalizedPositionRunsFromTopOneToBottomZero) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The content is 1000 high in a view of 400, which leaves 600 to scroll; the bottom is
    // therefore at 600 and the middle at 300.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
    EXPECT_EQ(reported, (std::vector<float>{1.0f, 0.0f, 0.5f}));
}

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsBounds) {
    auto& events = ui->Events();
    events.PointerDown(0, {200, 100});
    events.PointerMove(0, {200, 400}); // up by 300: the content follows
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
    // The pointer is now 1400 above where it went down, but the content stops at 600.
    events.PointerMove(0, {200, 1500}); // far past the end: held at the bottom
    events.PointerUp(0, {200, 1500});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollTest, TheViewportMaskHidesAndUnhitsRowsOutsideIt) {
    // The last row starts below the viewport.
    EXPECT_EQ(ui->Raycast({200, 10})->GetGameObject()->Name(), "scroll");
    EXPECT_FALSE(RectMask::IsVisibleThroughMasks(*row));
    // At the bottom the content's top is at 400 + 600 = 1000, so the row spans -50 to 50 and the
    // point at height 10 falls on it. The part above 0 is enough to count as visible.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(ui->Raycast({200, 10})->GetGameObject()->Name(), "row");
    EXPECT_TRUE(RectMask::IsVisibleThroughMasks(*row));
}

TEST(UIEventTest, ACopyStartsWithoutListeners) {
    UIEvent<int> original;
    int calls = 0;
    original.AddListener([&](int) { ++calls; });
    // The copy has its own empty list: invoking it must not reach the original's listener, and the
    // original keeps that listener.
    UIEvent<int> copy(original);
    copy.Invoke(1);
    original.Invoke(1);
    EXPECT_EQ(calls, 1);
    original.RemoveAllListeners();
    original.Invoke(1);
    EXPECT_EQ(calls, 1);
}

TEST(TextLabelTest, PlainTextDropsMarkupButKeepsLessThanSigns) {
    // A "<" before a space or a digit is text, while "<#" opens a colour tag. A tag that is never
    // closed stays as written, so no text after it is lost.
    const std::pair<const char*, const char*> cases[] = {
        {"<color=red><b>[Error]</b></color> x", "[Error] x"},
        {"a < b and c<3", "a < b and c<3"},
        {"<#ff0000>red</color>", "red"},
        {"unclosed <b tag", "unclosed <b tag"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(TextLabel::StripTags(input), expected) << input;
    }
}

} // namespace
} // namespace Corvella::Engine::UI::Testing
