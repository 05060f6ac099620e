/*
 * Builds small screens in code, lets a text front end write them to a string stream, and feeds it
 * lines as a player would type them. A usual test makes its objects, runs frames until the screen
 * has settled, takes the output, then acts and compares only what was written since. Lines go in
 * either through Execute, which returns whether the line could be carried out, or through Enqueue,
 * which needs frames to run them. Some tests also read the same screen through ScreenReader and
 * ask its recorded inputs whether anything has changed, independently of the front end.
 */
#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/frontend/TextFrontEnd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>

namespace Corvella::Engine::Frontend {
namespace {

using namespace Corvella::Engine::UI;

// A screen of 1000 by 2000 pixels with one root canvas at constant pixel size, so the coordinates
// in the tests are pixels counted from the lower left corner. Written lines follow the order of
// the children, not their height: a label added last is read last even when it stands above a
// button.
class FrontEndTest : public Engine::Testing::EngineTest {
protected:
    FrontEndTest() {
        runtime->MutableOptions().screenWidth = 1000;
        runtime->MutableOptions().screenHeight = 2000;
        ui = std::make_unique<UISystem>(*runtime);
        frontEnd = std::make_unique<TextFrontEnd>(*ui, out);
        screen = MakeCanvas("Lobby", nullptr, 0);
    }
    ~FrontEndTest() override {
        // The front end goes before the UI system it was built on, and both go before the runtime,
        // which the base fixture owns.
        frontEnd.reset();
        ui.reset();
    }

    GameObject* MakeCanvas(const std::string& name, GameObject* parent, int order) {
        GameObject* go = GameObject::Create(name, parent);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        canvas->SetOverrideSorting(parent != nullptr);
        canvas->SetSortingOrder(order);
        // The cast relies on the canvas having been added already: from then on the object's
        // transform is a RectTransform.
        dynamic_cast<RectTransform*>(go->GetTransform())->Stretch();
        return go;
    }
    RectTransform* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rect = go->AddComponent<RectTransform>();
        // Both anchors sit at the parent's lower left corner, so the centre is counted from there,
        // also inside a nested box. A centre of {500, 1000} with size {400, 120} covers x 300 to
        // 700 and y 940 to 1060.
        rect->SetPlacement({0, 0}, {0, 0}, centre, size);
        return rect;
    }
    TextLabel* Label(GameObject* parent, const std::string& text, Vector2 centre = {500, 1800}) {
        auto* label = Box("Label", parent, centre, {600, 80})->GetGameObject()->AddComponent<TextLabel>(text);
        // Not a raycast target, so a press goes through the text to what lies under it.
        label->SetRaycastTarget(false);
        return label;
    }
    Button* AddButton(GameObject* parent, const std::string& text, Vector2 centre, int* clicks) {
        RectTransform* rect = Box(text + "Button", parent, centre, {400, 120});
        // The image is what a press can hit. The object is named after the text plus "Button", so
        // a test can tell a button's label from its object's name and can find the object with
        // FindChild.
        rect->GetGameObject()->AddComponent<Image>();
        auto* button = rect->GetGameObject()->AddComponent<Button>();
        auto* label = GameObject::Create("Text", rect->GetGameObject())->AddComponent<TextLabel>(text);
        label->SetRaycastTarget(false);
        if (clicks) {
            button->OnClick().AddListener([clicks] { ++*clicks; });
        }
        return button;
    }
    // A popup over the whole screen that dims (and blocks) what lies below.
    GameObject* Popup(const std::string& name) {
        GameObject* popup = MakeCanvas(name, screen, 10);
        auto* dim = Box("Dim", popup, {500, 1000}, {1000, 2000})->GetGameObject()->AddComponent<Image>();
        dim->SetColor(Color{0, 0, 0, 0.5f});
        return popup;
    }
    // A board: a grid of `columns` by `rows` cells of 100 pixels in the middle of the screen, its cells added after.
    GameObject* BoardGrid(int columns, int rows) {
        RectTransform* board = Box("Board", screen, {500, 1000},
                                   {100.0f * static_cast<float>(columns), 100.0f * static_cast<float>(rows)});
        // Cells fill the grid in child order, `columns` to a row: with three columns the sixth
        // child is row 2, column 3.
        auto* grid = board->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->SetConstraint(GridConstraint::FixedColumnCount);
        grid->SetConstraintCount(columns);
        grid->SetCellSize({100, 100});
        return board->GetGameObject();
    }
    // A cell of `board` that a press reaches (an image), with the probe that notes the presses.
    template <class Probe> static Probe* PressableCell(GameObject* board, const std::string& name) {
        GameObject* cell = GameObject::Create(name, board);
        cell->AddComponent<RectTransform>();
        cell->AddComponent<Image>();
        return cell->AddComponent<Probe>();
    }
    // Frames until every queued line has run (a line the screen cannot take runs after its wait).
    void RunQueued() {
        // The bound keeps a line that never leaves the queue from hanging the test. The frame
        // after the loop gives what the last line set off one more pass.
        for (int i = 0; i < 4 * TextFrontEnd::MaxWaitFrames && frontEnd->PendingLines() > 0; ++i) {
            Frame();
        }
        Frame();
    }
    // Frames until an unchanging screen has settled (and is written).
    void Settle() { Frames(TextFrontEnd::StableFrames + 1); }
    std::string TakeOutput() {
        // Emptied in place, because the front end was built with this very stream.
        std::string text = out.str();
        out.str({});
        return text;
    }

    std::ostringstream out;
    std::unique_ptr<UISystem> ui;
    std::unique_ptr<TextFrontEnd> frontEnd;
    GameObject* screen = nullptr;
    int play = 0, yes = 0, no = 0;
};

// Numbers run on through the layers, and a disabled button keeps its own. The label at x -900 is
// 600 wide and so ends at -600, wholly left of the screen. An idle frame after the first write
// adds nothing, and hiding No takes number 4 away.
TEST_F(FrontEndTest, AScreenWithAPopupRendersWithThePopupIndentedAndOnlyWhenItChanges) {
    Label(screen, "<b>Tillora</b>");
    AddButton(screen, "Play", {500, 1000}, &play);
    AddButton(screen, "Settings", {500, 800}, nullptr)->SetInteractable(false);
    GameObject* popup = Popup("QuitPopup");
    TextLabel* question = Label(popup, "Quit the level?\nYour progress is lost.", {500, 1200});
    AddButton(popup, "Yes", {300, 900}, &yes);
    AddButton(popup, "No", {700, 900}, &no);
    // Left out: a label moved off the screen and one faded out.
    Label(screen, "Off screen", {-900, 1000});
    Label(popup, "Faded", {500, 500})->SetAlpha(0);
    Settle();

    EXPECT_EQ(TakeOutput(), "----\n"
                            "Tillora\n"
                            "[1] Play\n"
                            "[2] Settings (disabled)\n"
                            "+ QuitPopup\n"
                            "  Quit the level?\n"
                            "  Your progress is lost.\n"
                            "  [3] Yes\n"
                            "  [4] No\n");
    Frame();
    EXPECT_EQ(TakeOutput(), "");

    question->SetText("Sure?");
    popup->FindChild("NoButton")->SetActive(false);
    Settle();
    EXPECT_EQ(TakeOutput(), "----\nTillora\n[1] Play\n[2] Settings (disabled)\n+ QuitPopup\n  Sure?\n  [3] Yes\n");
}

// A view that reads as the lines it is given.
class GivenLinesView final : public Behaviour, public ITextPresentable {
public:
    // No mark goes with these lines, so a change shows only when they are asked for again.
    std::vector<std::string> lines;
    std::vector<std::string> PresentText() const override { return lines; }
};

// A view that reads as the lines it is given, under the mark it is given, and counts the times it is asked for
// its lines.
class MarkedLinesView final : public Behaviour, public ITextPresentable {
public:
    std::vector<std::string> lines;
    std::uint64_t mark = 0;
    mutable int asked = 0;
    std::vector<std::string> PresentText() const override {
        ++asked;
        return lines;
    }
    // The same mark stands for the same lines, so whoever changes the lines has to move the mark
    // as well, or the change may go unseen.
    std::optional<std::uint64_t> PresentTextMark() const override { return mark; }
};

TEST_F(FrontEndTest, AViewWithAMarkIsAskedForItsLinesOnlyWhenItsMarkMoves) {
    RectTransform* rect = Box("Farm", screen, {500, 1000}, {1000, 400});
    auto* farm = rect->GetGameObject()->AddComponent<MarkedLinesView>();
    farm->lines = {"Meadow (0/3)"};
    farm->mark = 1;
    Settle();
    EXPECT_EQ(TakeOutput(), "----\nMeadow (0/3)\n");
    ScreenInputs inputs;
    ScreenReader::Read(*ui, LayerHeader::ObjectName, inputs);
    // By now the front end and inputs have both read the view under mark 1, so from here the
    // counter shows only what idle frames ask.
    farm->asked = 0;
    Frames(3);
    EXPECT_TRUE(inputs.Unchanged(*ui));
    EXPECT_EQ(farm->asked, 0) << "an idle screen asks a marked view for nothing but its mark";

    // A moved mark over the same lines: asked once, and the lines are kept under the new mark.
    farm->mark = 2;
    // The first call finds mark 2, asks for the lines, sees them equal and remembers the mark; the
    // second call then has nothing to ask. The front end does the same once on its own during the
    // frames, which makes two.
    EXPECT_TRUE(inputs.Unchanged(*ui));
    EXPECT_TRUE(inputs.Unchanged(*ui));
    Frames(3);
    EXPECT_EQ(farm->asked, 2) << "the reader and the front end each ask once";
    EXPECT_EQ(TakeOutput(), "");

    farm->lines = {"Meadow (1/3)"};
    farm->mark = 3;
    EXPECT_FALSE(inputs.Unchanged(*ui));
    Settle();
    EXPECT_EQ(TakeOutput(), "----\nMeadow (1/3)\n");
}

// Declared ahead because the cases name the fixture in build, while the fixture takes the cases as
// its parameter type.
class UnmarkedChangeTest;

// A change that no change mark counts (a colour, a flag, a name, what a view gives), made on a screen that has
// settled: the screen is read again and written as it now is.
struct UnmarkedChange {
    const char* name;
    // Builds the screen; gives the change to make once it has settled.
    std::function<std::function<void()>(UnmarkedChangeTest&, GameObject& screen)> build;
    // Both texts leave out the opening line of dashes, which the test puts in front.
    const char* before;
    const char* after;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the bytes of the struct.
void PrintTo(const UnmarkedChange& change, std::ostream* out) {
    *out << change.name;
}

// The helpers are protected in the base; the using declarations make them public, so the lambdas
// in the case table, which are not members, can call them.
class UnmarkedChangeTest : public FrontEndTest, public ::testing::WithParamInterface<UnmarkedChange> {
public:
    using FrontEndTest::AddButton;
    using FrontEndTest::Box;
    using FrontEndTest::Label;
    using FrontEndTest::Popup;
};

TEST_P(UnmarkedChangeTest, IsReadAndWrittenOnceTheScreenSettles) {
    const std::function<void()> change = GetParam().build(*this, *screen);
    Settle();
    EXPECT_EQ(TakeOutput(), std::string("----\n") + GetParam().before);
    // Idle frames leave the last read standing.
    ScreenInputs inputs;
    // A second reader beside the front end. Its inputs are checked after the idle frames, then
    // again right after the change with no frame between, so the difference has to be found from
    // the values themselves and not from a pass of the frame.
    ScreenReader::Read(*ui, LayerHeader::ObjectName, inputs);
    Frames(3);
    EXPECT_TRUE(inputs.Unchanged(*ui));
    EXPECT_EQ(TakeOutput(), "");

    change();
    EXPECT_FALSE(inputs.Unchanged(*ui));
    Settle();
    EXPECT_EQ(TakeOutput(), std::string("----\n") + GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UnmarkedChangeTest,
    ::testing::Values(UnmarkedChange{"LabelFadedByItsColour",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         t.Label(&screen, "Tillora");
                                         TextLabel* tip = t.Label(&screen, "Tip", {500, 1600});
                                         return [tip] { tip->SetAlpha(0.0f); };
                                     },
                                     "Tillora\nTip\n", "Tillora\n"},
                      UnmarkedChange{"LabelShownByItsColour",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         t.Label(&screen, "Tillora");
                                         TextLabel* tip = t.Label(&screen, "Tip", {500, 1600});
                                         tip->SetColor(Color{1, 1, 1, 0});
                                         return [tip] { tip->SetColor(Color{1, 0, 0, 1}); };
                                     },
                                     "Tillora\n", "Tillora\nTip\n"},
                      UnmarkedChange{"ButtonTurnedOff",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         Button* play = t.AddButton(&screen, "Play", {500, 1000}, nullptr);
                                         return [play] { play->SetInteractable(false); };
                                     },
                                     "[1] Play\n", "[1] Play (disabled)\n"},
                      UnmarkedChange{"CanvasGroupAboveTheButtonTurnedOff",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         // The group sits on the root canvas, above the button, so
                                         // the button's state has to be taken from its ancestors
                                         // too.
                                         auto* group = screen.AddComponent<CanvasGroup>();
                                         t.AddButton(&screen, "Play", {500, 1000}, nullptr);
                                         return [group] { group->SetInteractable(false); };
                                     },
                                     "[1] Play\n", "[1] Play (disabled)\n"},
                      UnmarkedChange{"CanvasGroupFadedOut",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         t.Label(&screen, "Tillora");
                                         GameObject* popup = t.Popup("QuitPopup");
                                         auto* group = popup->AddComponent<CanvasGroup>();
                                         t.Label(popup, "Quit?", {500, 1200});
                                         return [group] { group->SetAlpha(0.0f); };
                                     },
                                     "Tillora\n+ QuitPopup\n  Quit?\n", "Tillora\n"},
                      UnmarkedChange{"ToggleSetWithoutItsEvent",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         RectTransform* rect = t.Box("Music", &screen, {500, 1000}, {400, 120});
                                         rect->GetGameObject()->AddComponent<Image>();
                                         auto* toggle = rect->GetGameObject()->AddComponent<Toggle>();
                                         t.Label(rect->GetGameObject(), "Music", {200, 60});
                                         // The toggle starts off, so this turns it on without
                                         // raising its event.
                                         return [toggle] { toggle->SetIsOnWithoutNotify(!toggle->IsOn()); };
                                     },
                                     "[1] [ ] Music\n", "[1] [x] Music\n"},
                      UnmarkedChange{"NamelessButtonRenamed",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         RectTransform* rect = t.Box("Close", &screen, {500, 1000}, {100, 100});
                                         rect->GetGameObject()->AddComponent<Image>();
                                         // No label is added, so the button has only its object's
                                         // name to go by, and renaming the object changes the
                                         // line.
                                         rect->GetGameObject()->AddComponent<Button>();
                                         return [go = rect->GetGameObject()] { go->SetName("Back"); };
                                     },
                                     "[1] Close\n", "[1] Back\n"},
                      UnmarkedChange{"PopupRenamed",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         t.Label(&screen, "Tillora");
                                         GameObject* popup = t.Popup("QuitPopup");
                                         t.Label(popup, "Quit?", {500, 1200});
                                         return [popup] { popup->SetName("LeavePopup"); };
                                     },
                                     "Tillora\n+ QuitPopup\n  Quit?\n", "Tillora\n+ LeavePopup\n  Quit?\n"},
                      UnmarkedChange{"TextOfALabelInANestedLayer",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         t.Label(&screen, "Tillora");
                                         GameObject* popup = t.Popup("QuitPopup");
                                         GameObject* inner = GameObject::Create("Inner", popup);
                                         // Inner has no canvas, so it is no layer of its own; its
                                         // label is still read as part of QuitPopup. Stretching it
                                         // over the popup keeps the label's coordinates those of
                                         // the screen.
                                         inner->AddComponent<RectTransform>()->Stretch();
                                         TextLabel* question = t.Label(inner, "Quit?", {500, 1200});
                                         return [question] { question->SetText("Sure?"); };
                                     },
                                     "Tillora\n+ QuitPopup\n  Quit?\n", "Tillora\n+ QuitPopup\n  Sure?\n"},
                      UnmarkedChange{"TextOfAFieldSetWithoutItsEvent",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         RectTransform* rect = t.Box("Name", &screen, {500, 1000}, {600, 100});
                                         rect->GetGameObject()->AddComponent<Image>();
                                         auto* input = rect->GetGameObject()->AddComponent<TextInput>();
                                         // With no placeholder the field is read as "Input"; one
                                         // with a placeholder takes that text as its name.
                                         return [input] { input->SetTextWithoutNotify("Ada"); };
                                     },
                                     "[1] Input: \n", "[1] Input: Ada\n"},
                      UnmarkedChange{"SliderSetWithoutItsEvent",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         RectTransform* rect = t.Box("Volume", &screen, {500, 1000}, {600, 100});
                                         rect->GetGameObject()->AddComponent<Image>();
                                         auto* slider = rect->GetGameObject()->AddComponent<Slider>();
                                         return [slider] { slider->SetValueWithoutNotify(0.5f); };
                                     },
                                     "[1] Slider: 0\n", "[1] Slider: 0.5\n"},
                      UnmarkedChange{"LinesAViewGives",
                                     [](UnmarkedChangeTest& t, GameObject& screen) -> std::function<void()> {
                                         RectTransform* rect = t.Box("Farm", &screen, {500, 1000}, {1000, 400});
                                         auto* farm = rect->GetGameObject()->AddComponent<GivenLinesView>();
                                         farm->lines = {"Meadow (0/3)"};
                                         return [farm] { farm->lines = {"Meadow (1/3)"}; };
                                     },
                                     "Meadow (0/3)\n", "Meadow (1/3)\n"}),
    [](const ::testing::TestParamInfo<UnmarkedChange>& info) { return std::string(info.param.name); });

// With FirstLine a layer's first line moves up into its "+" line; in the default reading the
// object's name stands there and the content follows below. ConfirmPopup is a child of the root
// canvas, yet it is indented under QuitPopup because its order, 20, lies above 10. EmptyPopup
// shows up in neither reading.
TEST_F(FrontEndTest, OnThePlayersScreenEachWindowOpensWithItsFirstLineNeverItsObjectsName) {
    Label(screen, "Tillora");
    GameObject* popup = Popup("QuitPopup");
    Label(popup, "Quit the level?", {500, 1200});
    AddButton(popup, "Yes", {300, 900}, &yes);
    GameObject* above = MakeCanvas("ConfirmPopup", screen, 20);
    AddButton(above, "Sure", {500, 1300}, nullptr);
    // A window with nothing to read opens no line at all.
    MakeCanvas("EmptyPopup", screen, 30);
    Settle();

    const auto lines = ScreenReader::Read(*ui, LayerHeader::FirstLine).lines;
    EXPECT_EQ(lines, (std::vector<std::string>{"Tillora", "+ Quit the level?", "  [1] Yes", "  + [2] Sure"}));
    // The same screen as the tests read it: the objects' names on lines of their own.
    EXPECT_EQ(ScreenReader::Read(*ui).lines,
              (std::vector<std::string>{"Tillora", "+ QuitPopup", "  Quit the level?", "  [1] Yes", "  + ConfirmPopup",
                                        "    [2] Sure"}));
}

TEST_F(FrontEndTest, BelowAnInputBlockerOnlyWhatIsLiftedAboveItCanBePressed) {
    // The second name is the higher layer, and the layer counts before the order within it:
    // Shuffle at order 5 on "Tutorial" ends up above the overlay at order 500 on "Default".
    ui->SetSortingLayers({"Default", "Tutorial"});
    AddButton(screen, "Play", {500, 1000}, &play);
    GameObject* lifted = MakeCanvas("Shuffle", screen, 5);
    AddButton(lifted, "Shuffle", {500, 300}, &yes);
    // The overlay sorts far above the lifted button's order, but on the lower sorting layer.
    GameObject* overlay = MakeCanvas("Tutorial", screen, 500);
    GameObject* blocker = Box("Blocker", overlay, {500, 1000}, {1000, 2000})->GetGameObject();
    blocker->AddComponent<Image>()->SetColor(Color{0, 0, 0, 0.6f});
    blocker->AddComponent<InputBlocker>();
    Label(overlay, "Tap Shuffle to mix the letters", {500, 1500});
    AddButton(overlay, "Continue", {500, 600}, &no);
    Settle();
    TakeOutput();

    // Until this point Shuffle lay under the overlay. Lifted, it is listed inside Tutorial with a
    // number, while Play is left under the blocker and gets a dash instead of one, so typing its
    // text presses nothing.
    lifted->GetComponent<Canvas>()->SetSortingLayerName("Tutorial");
    Settle();
    EXPECT_EQ(TakeOutput(), "----\n"
                            "- Play\n"
                            "+ Tutorial\n"
                            "  Tap Shuffle to mix the letters\n"
                            "  [1] Continue\n"
                            "  + Shuffle\n"
                            "    [2] Shuffle\n");
    frontEnd->Execute("Play");
    frontEnd->Execute("2");
    RunQueued();
    EXPECT_EQ(play, 0);
    EXPECT_EQ(yes, 1);
    EXPECT_NE(TakeOutput().find("! Nothing to press for \"Play\""), std::string::npos);

    // Without the blocker everything is numbered again.
    blocker->SetActive(false);
    Settle();
    EXPECT_EQ(
        TakeOutput(),
        "----\n[1] Play\n+ Tutorial\n  Tap Shuffle to mix the letters\n  [2] Continue\n  + Shuffle\n    [3] Shuffle\n");
}

// Yes is item 2 and No is item 3, so the script presses No, is refused on the covered Play, gets
// two reports for lines that match nothing, and then closes the popup with "YES", whose case does
// not matter. Only then does "play" reach its button.
TEST_F(FrontEndTest, ScriptedLinesPressButtonsByNumberOrTextAndReportWhatCannotBePressed) {
    AddButton(screen, "Play", {500, 1000}, &play);
    GameObject* popup = Popup("QuitPopup");
    Button* yesButton = AddButton(popup, "Yes", {300, 900}, &yes);
    yesButton->OnClick().AddListener([popup] { popup->SetActive(false); });
    AddButton(popup, "No", {700, 900}, &no);
    Settle();
    TakeOutput();

    std::istringstream script("3\n1\n9\ndance\nYES\nplay\n");
    frontEnd->EnqueueAll(script);
    RunQueued();

    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 1);
    // The first press of Play came while the popup covered it.
    EXPECT_EQ(play, 1);
    EXPECT_EQ(TakeOutput(), "! [1] Play is covered\n"
                            "! No item 9\n"
                            "! Nothing to press for \"dance\"\n"
                            "----\n"
                            "[1] Play\n");
}

// A view that answers "tap <row> <column>" while it is open and "Hammer".
class TapTarget final : public Behaviour, public ITextCommandTarget {
public:
    bool TakesTextCommand(const std::string& line) const override {
        // With position 0, rfind looks only at the start of the line, so this tests for the
        // prefix. While closed, the view takes "Hammer" alone.
        return line == "Hammer" || (open && line.rfind("tap ", 0) == 0);
    }
    bool RunTextCommand(const std::string& line) override {
        ran.push_back(line);
        // A line that was taken can still fail: "tap 0 0" is recorded in ran and then reported as
        // having done nothing.
        return line != "tap 0 0";
    }
    bool open = false;
    std::vector<std::string> ran;
};

// "Hammer 2" matches the button's text and goes there, and "Hammer" goes to the view. With the
// view closed "tap 1 2" has no taker and is reported; once the object is inactive Execute returns
// false and ran stays at three entries.
TEST_F(FrontEndTest, ALineAViewTakesAsItsOwnGoesToItAfterTheButtonsAndOnlyWhileItIsOnScreen) {
    int pressed = 0;
    AddButton(screen, "Hammer 2", {500, 1000}, &pressed);
    auto* target = Box("Board", screen, {500, 500}, {400, 400})->GetGameObject()->AddComponent<TapTarget>();
    Settle();
    TakeOutput();

    std::istringstream script("Hammer 2\nHammer\ntap 1 2\n");
    frontEnd->EnqueueAll(script);
    RunQueued();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(target->ran, std::vector<std::string>{"Hammer"});
    EXPECT_EQ(TakeOutput(), "! Nothing to press for \"tap 1 2\"\n");

    target->open = true;
    std::istringstream taps("tap 1 2\ntap 0 0\n");
    frontEnd->EnqueueAll(taps);
    RunQueued();
    EXPECT_EQ(target->ran, (std::vector<std::string>{"Hammer", "tap 1 2", "tap 0 0"}));
    EXPECT_EQ(TakeOutput(), "! \"tap 0 0\" did nothing\n");

    target->GetGameObject()->SetActive(false);
    Settle();
    TakeOutput();
    EXPECT_FALSE(frontEnd->Execute("tap 1 2"));
    EXPECT_EQ(target->ran.size(), 3u);
}

TEST_F(FrontEndTest, ValuesGoIntoTextFieldsAndTogglesFlip) {
    RectTransform* field = Box("Name", screen, {500, 1500}, {600, 100});
    field->GetGameObject()->AddComponent<Image>();
    auto* input = field->GetGameObject()->AddComponent<TextInput>();
    // The placeholder's text becomes the name in front of the field's value, as in "Name: Ada".
    input->SetPlaceholder(GameObject::Create("Hint", field->GetGameObject())->AddComponent<TextLabel>("Name"));
    RectTransform* option = Box("Music", screen, {500, 1200}, {600, 100});
    option->GetGameObject()->AddComponent<Image>();
    option->GetGameObject()->AddComponent<Toggle>();
    GameObject::Create("Text", option->GetGameObject())->AddComponent<TextLabel>("Music");
    Settle();
    EXPECT_EQ(TakeOutput(), "----\n[1] Name: \n[2] [ ] Music\n");

    // A number followed by text sets the field; a bare number flips the toggle, which refuses a
    // value. The refusal is written ahead of the screen that shows both changes once it has
    // settled.
    EXPECT_TRUE(frontEnd->Execute("1 Ada"));
    EXPECT_TRUE(frontEnd->Execute("2"));
    EXPECT_FALSE(frontEnd->Execute("2 loud"));
    Settle();
    EXPECT_EQ(input->Text(), "Ada");
    EXPECT_EQ(TakeOutput(), "! [2] Music takes no value\n----\n[1] Name: Ada\n[2] [x] Music\n");
}

TEST_F(FrontEndTest, ABoardGridReadsAsRowsOfLetters) {
    GameObject* board = BoardGrid(3, 2);
    const char* cells[] = {"C", "A", "T", "", "", "O"};
    for (const char* letter : cells) {
        GameObject* cell = GameObject::Create("cell", board);
        cell->AddComponent<RectTransform>();
        // An empty cell gets no label child and is read as a dot, which keeps the columns lined
        // up.
        if (*letter) {
            auto* child = GameObject::Create("letter", cell);
            child->AddComponent<RectTransform>();
            child->AddComponent<TextLabel>(letter);
        }
    }
    Settle();
    EXPECT_EQ(TakeOutput(), "----\nC A T\n. . O\n");
}

TEST_F(FrontEndTest, AScrollListShowsOnlyTheRowsInItsViewport) {
    RectTransform* view = Box("List", screen, {500, 1000}, {600, 200});
    view->GetGameObject()->AddComponent<RectMask>();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Box("Content", view->GetGameObject(), {0, 0}, {600, 500});
    // Hangs the content from the top left corner of the viewport, so its upper 200 of 500 pixels
    // show. The rows have their centres at 450, 350, 250, 150 and 50: the window over 300 to 500
    // holds rows 1 and 2, and scrolled to 0 it covers 0 to 200 and holds rows 4 and 5.
    content->SetPlacement({0, 1}, {0, 1}, {0, 0}, {600, 500});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    for (int i = 0; i < 5; ++i) {
        RectTransform* row =
            Box("Row", content->GetGameObject(), {300, 450.0f - 100.0f * static_cast<float>(i)}, {600, 100});
        row->GetGameObject()->AddComponent<TextLabel>("Row " + std::to_string(i + 1));
    }
    Settle();
    EXPECT_EQ(TakeOutput(), "----\nRow 1\nRow 2\n");

    scroll->SetVerticalNormalizedPosition(0);
    Settle();
    EXPECT_EQ(TakeOutput(), "----\nRow 4\nRow 5\n");
}

// A cell that notes when it is pressed and released.
class PressProbe final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Has to be set before the first press, since both handlers write through it.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { journal->push_back(GetGameObject()->Name() + " down"); }
    void OnPointerUp(PointerEventData&) override { journal->push_back(GetGameObject()->Name() + " up"); }
};

TEST_F(FrontEndTest, HoldPressesACellOfTheBoardLongAndLetsGoBeforeTheNextLine) {
    GameObject* board = BoardGrid(3, 2);
    std::vector<std::string> journal;
    for (int i = 0; i < 6; ++i) {
        PressableCell<PressProbe>(board, "cell" + std::to_string(i))->journal = &journal;
    }
    AddButton(screen, "Play", {500, 300}, &play);
    Settle();
    TakeOutput();
    frontEnd->Enqueue("hold 2 3");
    frontEnd->Enqueue("Play");
    // Row 2, column 3 of three columns is (2 - 1) * 3 + (3 - 1) = 5, hence cell5. After ten frames
    // of 0.1 s the cell is still down and Play has not run; the next ten bring the release.
    for (int i = 0; i < 10; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"cell5 down"}));
    EXPECT_EQ(play, 0) << "nothing else runs while the press is held";
    for (int i = 0; i < 10; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"cell5 down", "cell5 up"}));
    RunQueued();
    EXPECT_EQ(play, 1);
    // The board has two rows of three, so row 3 and column 4 are both outside it.
    EXPECT_FALSE(frontEnd->Execute("hold 3 1"));
    EXPECT_FALSE(frontEnd->Execute("hold 1 4"));
    EXPECT_NE(TakeOutput().find("! No cell for \"hold 3 1\""), std::string::npos);
}

// A cell that times its own long press in its frame updates, as the board's cells do: "long" once an update
// sees it held for a second.
class TimedPressProbe final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(PointerEventData&) override {
        downAt_ = Time::UnscaledTime();
        journal->push_back("down");
    }
    void OnPointerUp(PointerEventData&) override {
        downAt_.reset();
        journal->push_back("up");
    }
    void Update() override {
        // The reset lets a press count as long only once. An earlier release clears the time too,
        // so a press let go before an update sees it held for a second writes no "long".
        if (downAt_ && Time::UnscaledTime() - *downAt_ >= 1.0) {
            downAt_.reset();
            journal->push_back("long");
        }
    }

private:
    std::optional<double> downAt_;
};

TEST_F(FrontEndTest, HoldIsLetGoOnlyAfterAFrameAtItsFullLengthEvenWhenOneFrameOutlastsIt) {
    GameObject* board = BoardGrid(1, 1);
    std::vector<std::string> journal;
    PressableCell<TimedPressProbe>(board, "cell")->journal = &journal;
    Settle();
    frontEnd->Enqueue("hold 1 1");
    for (int i = 0; i < 10 && journal.empty(); ++i) {
        Frame(0.05f);
    }
    // The loop above stopped in the frame that pressed; the step of 1.5 s then has to reach the
    // cell's Update while it is still held. If the release came first, the journal would read
    // "down", "up" with no "long" between.
    ASSERT_EQ(journal, (std::vector<std::string>{"down"}));
    // A loaded machine: the next frame comes a second and a half later, past the front end's own release time.
    Frame(1.5f);
    Frames(3, 0.05f);
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "long", "up"}));
}

// A wheel that spells from the letters its pointer passes within 50 pixels of.
class FakeWheel : public UIBehaviour,
                  public ILetterSwipeSurface,
                  public IPointerDownHandler,
                  public IDragHandler,
                  public IPointerUpHandler {
public:
    std::vector<std::string> words;
    bool takesSwipes = true;
    // False while the wheel holds no letters yet (as before a level's letters are laid out).
    bool hasLetters = true;

    bool TakesSwipes() const override { return takesSwipes; }
    std::vector<Letter> SwipeLetters() const override {
        std::vector<Letter> letters;
        // With hasLetters false the loop ends before it starts and the wheel offers nothing. A
        // child has to carry a RectTransform and a TextLabel to be read here.
        for (std::size_t i = 0; hasLetters && i < GetGameObject()->ChildCount(); ++i) {
            auto* rect = dynamic_cast<RectTransform*>(GetGameObject()->GetChild(i)->GetTransform());
            letters.push_back(
                {GetGameObject()->GetChild(i)->GetComponent<TextLabel>()->Text(), rect->WorldRect().Center()});
        }
        return letters;
    }
    void OnPointerDown(PointerEventData& d) override {
        // A new press drops the previous word and already counts the letter under it, so a swipe
        // needs no drag over its first letter.
        spelled_.clear();
        Visit(d.position);
    }
    void OnDrag(PointerEventData& d) override { Visit(d.position); }
    void OnPointerUp(PointerEventData&) override { words.push_back(spelled_); }

private:
    void Visit(Vector2 at) {
        for (const Letter& letter : SwipeLetters()) {
            // Several drag events can fall near one letter; comparing with the last one spelled
            // adds it once, so events at T, T and E give "TE". Two equal letters in a row would
            // fold into one as well, which the distinct letters of these tests do not run into.
            if (Vector2::Distance(letter.screenPosition, at) < 50 &&
                (spelled_.empty() || spelled_.back() != letter.text.back())) {
                spelled_ += letter.text;
            }
        }
    }
    std::string spelled_;
};

class WheelFrontEndTest : public FrontEndTest {
protected:
    // A fake wheel with the letters T, E and A.
    FakeWheel* AddWheel() {
        RectTransform* wheelRect = Box("Wheel", screen, {500, 500}, {600, 600});
        wheelRect->GetGameObject()->AddComponent<Image>();
        auto* wheel = wheelRect->GetGameObject()->AddComponent<FakeWheel>();
        // The wheel's lower left corner lies at {200, 200}, so the letters stand at {500, 200},
        // {200, 500} and {500, 800} on the screen. The nearest two are about 424 pixels apart, and
        // the straight way from T to A stays 300 from E, so a straight swipe picks up no letter on
        // its way.
        const std::pair<const char*, Vector2> letters[] = {{"T", {300, 0}}, {"E", {0, 300}}, {"A", {300, 600}}};
        for (const auto& [text, at] : letters) {
            Box("letter", wheelRect->GetGameObject(), at, {100, 100})->GetGameObject()->AddComponent<TextLabel>(text);
        }
        return wheel;
    }
};

TEST_F(WheelFrontEndTest, AWordIsSwipedAcrossTheLetterWheel) {
    FakeWheel* wheel = AddWheel();
    Settle();
    EXPECT_EQ(TakeOutput(), "----\nLetters: T E A\n");

    // Typed in lower case and spelled in the wheel's capitals. The second word needs two T's and
    // the wheel has one, so it is refused without a swipe.
    EXPECT_TRUE(frontEnd->Execute("eat"));
    EXPECT_FALSE(frontEnd->Execute("teat"));
    EXPECT_EQ(wheel->words, (std::vector<std::string>{"EAT"}));
    EXPECT_EQ(TakeOutput(), "! Cannot spell \"teat\" with the letters T E A\n");
}

TEST_F(WheelFrontEndTest, AQueuedWordWaitsWhileTheWheelTakesNoSwipesButNotForever) {
    int backs = 0;
    auto subscription = ui->Events().BackPressed().Subscribe([&] { ++backs; });
    FakeWheel* wheel = AddWheel();
    Settle();
    TakeOutput();

    wheel->takesSwipes = false;
    frontEnd->Enqueue("eat");
    // Ten frames are too few for the wait to run out, so the word stays queued and goes out on the
    // first frame after the wheel takes swipes again.
    Frames(10);
    EXPECT_TRUE(wheel->words.empty());
    wheel->takesSwipes = true;
    Frame();
    EXPECT_EQ(wheel->words, (std::vector<std::string>{"EAT"}));

    // Commands are not held up by the wheel; a word that waited too long is reported, and the next runs.
    wheel->takesSwipes = false;
    frontEnd->Enqueue("back");
    Settle();
    EXPECT_EQ(backs, 1);
    frontEnd->Enqueue("tea");
    frontEnd->Enqueue("back");
    // Long enough for "tea" to use up its whole wait and for the "back" behind it to run. The word
    // is reported once and dropped, and backs going from 1 to 2 shows that the queue moved on.
    Frames(TextFrontEnd::MaxWaitFrames + 2 * (TextFrontEnd::StableFrames + 1));
    EXPECT_EQ(wheel->words, (std::vector<std::string>{"EAT"}));
    EXPECT_EQ(TakeOutput(), "! The letters take no swipe now\n");
    EXPECT_EQ(backs, 2);
}

// A tutorial over the level lifts a cell of the board and letters of the wheel above its dim, each on a canvas of its
// own: they are read once, in the board's rows and the "Letters:" line, never again as layers of their own.
TEST_F(WheelFrontEndTest, PiecesOfTheBoardAndTheWheelLiftedOverATutorialAreReadOnce) {
    GameObject* board = BoardGrid(2, 1);
    std::vector<GameObject*> lifted;
    // The cell with T is lifted; the empty one gets no label and stays in the grid, read as the
    // dot of the row.
    for (const char* letter : {"T", ""}) {
        GameObject* cell = GameObject::Create("CellTemplate(Clone)", board);
        cell->AddComponent<RectTransform>();
        if (*letter) {
            GameObject* text = GameObject::Create("letter", cell);
            text->AddComponent<RectTransform>();
            text->AddComponent<TextLabel>(letter);
            lifted.push_back(cell);
        }
    }
    FakeWheel* wheel = AddWheel();
    for (std::size_t i = 0; i < wheel->GetGameObject()->ChildCount(); ++i) {
        lifted.push_back(wheel->GetGameObject()->GetChild(i));
    }
    GameObject* tutorial = Popup("Tutorial");
    Label(tutorial, "Swipe the word tea");
    for (GameObject* piece : lifted) {
        auto* canvas = piece->AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        // Above the popup's 10, so these pieces lie over the tutorial's dim. The wheel's own image
        // stays under it, and the word can still be swiped.
        canvas->SetSortingOrder(20);
    }
    Settle();
    EXPECT_EQ(TakeOutput(), "----\nT .\nLetters: T E A\n+ Tutorial\n  Swipe the word tea\n");
    EXPECT_TRUE(frontEnd->Execute("tea"));
    EXPECT_EQ(wheel->words, (std::vector<std::string>{"TEA"}));
}

// Piped input comes faster than the screen: a line waits until the screen can take it.
TEST_F(WheelFrontEndTest, AQueuedLineWaitsUntilTheScreenCanTakeIt) {
    FakeWheel* wheel = AddWheel();
    wheel->hasLetters = false;
    Settle();
    TakeOutput();

    // None of the three can run yet: the wheel has no letters, and the buttons do not exist. They
    // are taken in order, so the "2" waits behind "Keep playing" and then for a second button.
    frontEnd->Enqueue("eat");
    frontEnd->Enqueue("Keep playing");
    frontEnd->Enqueue("2");
    Frames(10);
    EXPECT_TRUE(wheel->words.empty());
    wheel->hasLetters = true;
    Frames(2 * (TextFrontEnd::StableFrames + 1));
    EXPECT_EQ(wheel->words, (std::vector<std::string>{"EAT"}));

    // The button it names opens later, and so does the second button its number names.
    int keep = 0;
    int leave = 0;
    // The waiting so far has to stay under MaxWaitFrames, or the line would be reported and
    // dropped; the last check finds no such report.
    Frames(10);
    GameObject* popup = Popup("OutOfMoves");
    AddButton(popup, "Keep playing", {500, 900}, &keep);
    Frames(2 * (TextFrontEnd::StableFrames + 1));
    EXPECT_EQ(keep, 1);
    EXPECT_EQ(leave, 0);
    AddButton(popup, "Leave", {500, 700}, &leave);
    Frames(2 * (TextFrontEnd::StableFrames + 1));
    EXPECT_EQ(leave, 1);
    EXPECT_EQ(TakeOutput().find("! "), std::string::npos);
}

TEST_F(FrontEndTest, NoticesOfTheViewsAreWrittenAsOneLineEach) {
    Label(screen, "Level 1");
    Settle();
    TakeOutput();
    // Notices need no settled screen: both are written in the next frame, in the order posted, and
    // only once.
    ScreenNotices::Post("! Not a word");
    ScreenNotices::Post("+ Extra word");
    Frame();
    EXPECT_EQ(TakeOutput(), "! Not a word\n+ Extra word\n");
    Frame();
    EXPECT_EQ(TakeOutput(), "");
}

// A button whose label fades in or out keeps its label as its name, never its object's name.
TEST_F(FrontEndTest, AButtonWhoseLabelFadesKeepsItsName) {
    Button* button = AddButton(screen, "Leave", {500, 1000}, nullptr);
    // A label standing alone with alpha 0 is left out of the screen, but under a button it still
    // gives the name.
    button->GetGameObject()->GetComponentInChildren<TextLabel>()->SetAlpha(0);
    Settle();
    EXPECT_EQ(TakeOutput(), "----\n[1] Leave\n");
}

// Moves its object up by 40 pixels a frame for `frames` frames, and shows `reveal` after `revealAt` of them: a
// popup coming in whose buttons appear one by one, or, with many frames, something that keeps moving.
class ComeIn : public Behaviour {
public:
    ComeIn(int frames, int revealAt, GameObject* reveal) : frames_(frames), revealAt_(revealAt), reveal_(reveal) {}

protected:
    void Update() override {
        if (frame_ >= frames_) {
            return;
        }
        ++frame_;
        auto* rect = dynamic_cast<RectTransform*>(GetTransform());
        // Odd frames shift it down by 40 and even ones back up, so after an even count, such as
        // 12, it stands where it began.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2{0, frame_ % 2 == 0 ? 40.0f : -40.0f});
        // The count is already 1 at the first check, so a revealAt of 0 shows nothing.
        if (frame_ == revealAt_ && reveal_) {
            reveal_->SetActive(true);
        }
    }

private:
    int frames_;
    int revealAt_;
    GameObject* reveal_;
    int frame_ = 0;
};

// Typed at once, "2" presses the second button of the popup as it stands once it has come in, and the screen is
// written once, settled: not half-way with only "[2] Leave".
TEST_F(FrontEndTest, APopupComingInIsWrittenAndNumberedOnceItHasSettled) {
    AddButton(screen, "Play", {500, 1700}, &play);
    Settle();
    TakeOutput();
    int keep = 0;
    int leave = 0;
    GameObject* popup = Popup("OutOfMoves");
    GameObject* window = Box("Window", popup, {500, 600}, {800, 800})->GetGameObject();
    // Made before Leave although it shows later, since the order of the children decides the
    // numbers: while it is hidden Leave would be 2, and once it appears in the sixth frame of the
    // movement it takes 2 and Leave becomes 3.
    Button* keepButton = AddButton(window, "Keep playing", {400, 500}, &keep);
    keepButton->GetGameObject()->SetActive(false);
    AddButton(window, "Leave", {400, 300}, &leave);
    window->AddComponent<ComeIn>(12, 6, keepButton->GetGameObject());
    frontEnd->Enqueue("2");
    Frames(30);
    EXPECT_EQ(keep, 1);
    EXPECT_EQ(leave, 0);
    EXPECT_EQ(TakeOutput(), "----\n[1] Play\n+ OutOfMoves\n  [2] Keep playing\n  [3] Leave\n");
}

// Changes its label every frame, like a running clock.
class Ticker : public Behaviour {
public:
    explicit Ticker(TextLabel* label) : label_(label) {}

protected:
    void Update() override { label_->SetText(std::to_string(++frames_)); }

private:
    TextLabel* label_;
    int frames_ = 0;
};

TEST_F(FrontEndTest, ALineWaitsForASettledScreenButNotForever) {
    int backs = 0;
    auto subscription = ui->Events().BackPressed().Subscribe([&] { ++backs; });
    TextLabel* clock = Label(screen, "0");
    // Three frames are enough for this still screen to settle, so the line runs in the very next
    // frame.
    Frames(3);
    frontEnd->Enqueue("back");
    Frame();
    EXPECT_EQ(backs, 1);

    // Something that keeps moving under a text that stays: the line runs once the text has stayed long enough.
    Label(screen, "Pulsing", {500, 500})->GetGameObject()->AddComponent<ComeIn>(1000000, 0, nullptr);
    Frame();
    frontEnd->Enqueue("back");
    // Together with the frame before the line was queued this makes one less than
    // TextSettleFrames; the three that follow carry it past the limit. The check for
    // MaxSettleFrames below brackets its limit in the same way.
    Frames(TextFrontEnd::TextSettleFrames - 2);
    EXPECT_EQ(backs, 1);
    Frames(3);
    EXPECT_EQ(backs, 2);

    // A text that keeps changing: the line runs after MaxSettleFrames.
    screen->AddComponent<Ticker>(clock);
    Frame();
    frontEnd->Enqueue("back");
    Frames(TextFrontEnd::MaxSettleFrames - 2);
    EXPECT_EQ(backs, 2);
    Frames(3);
    EXPECT_EQ(backs, 3);
}

TEST_F(FrontEndTest, ARunningClockIsWrittenAsItReadsButItsTicksAloneWriteNoScreenNorHoldALine) {
    Label(screen, "Hourly bonus", {500, 1800});
    TextLabel* clock = Label(screen, "0", {500, 1700});
    // Marks the text as a clock, so its ticks alone are no change of the screen. Without it the
    // text would change in every frame and a queued line would be held until MaxSettleFrames.
    clock->SetRunningClock(true);
    AddButton(screen, "Play", {500, 1000}, &play);
    screen->AddComponent<Ticker>(clock);
    Settle();
    const std::string first = TakeOutput();
    EXPECT_TRUE(first.starts_with("----\nHourly bonus\n")) << first;
    EXPECT_TRUE(first.ends_with("\n[1] Play\n")) << first;

    // Ticking for many frames: no screen is written, and a line runs as soon as the rest has settled.
    Frames(3 * TextFrontEnd::MaxSettleFrames);
    EXPECT_EQ(TakeOutput(), "");
    frontEnd->Enqueue("Play");
    Frames(TextFrontEnd::StableFrames + 1);
    EXPECT_EQ(play, 1);

    // Written again once something else changes, with the clock as it reads then.
    Label(screen, "Collect soon", {500, 1500});
    Settle();
    const std::string second = TakeOutput();
    EXPECT_TRUE(second.starts_with("----\nHourly bonus\n")) << second;
    EXPECT_TRUE(second.ends_with("\n[1] Play\nCollect soon\n")) << second;
    // The dashes with their line break take 5 characters and "Hourly bonus" with its own takes 13,
    // so the clock's line starts at 18.
    const auto clockLine = [](const std::string& screen) { return screen.substr(18, screen.find('\n', 18) - 18); };
    // Only a lower bound is checked, as the frame in which the screen is written depends on the
    // settling.
    EXPECT_GT(std::stoi(clockLine(second)), std::stoi(clockLine(first)) + 3 * TextFrontEnd::MaxSettleFrames);
}

// Sets its object's local position, scale and rotation every frame: to what they are (step 0), or the position a
// step further along.
class PlacesEveryFrame : public Behaviour {
public:
    explicit PlacesEveryFrame(float step) : step_(step) {}

protected:
    void Update() override {
        Transform* transform = GetGameObject()->GetTransform();
        Vector3 position = transform->LocalPosition();
        // At step 0 the values written back are the ones just read, so the setters are called
        // every frame without anything moving.
        if (step_ != 0.0f) {
            position.x += step_;
        }
        transform->SetLocalPosition(position);
        transform->SetLocalScale(transform->LocalScale());
        transform->SetLocalRotationZ(transform->LocalRotationZ());
    }

private:
    float step_;
};

struct EveryFramePlacement {
    const char* name;
    float step;
    bool moves;
};

void PrintTo(const EveryFramePlacement& placement, std::ostream* out) {
    *out << placement.name;
}

class EveryFramePlacementTest : public FrontEndTest, public ::testing::WithParamInterface<EveryFramePlacement> {};

TEST_P(EveryFramePlacementTest, LaysTheCanvasOutAndReadsTheScreenAgainOnlyWhenSomethingMoved) {
    GameObject* button = AddButton(screen, "Play", {500, 1000}, &play)->GetGameObject();
    Settle();
    EXPECT_EQ(TakeOutput(), "----\n[1] Play\n");
    button->AddComponent<PlacesEveryFrame>(GetParam().step);
    // One frame with the component running comes before the baseline, so its arrival is not
    // counted as a change.
    Frame();
    ScreenInputs inputs;
    ScreenReader::Read(*ui, LayerHeader::ObjectName, inputs);
    const Canvas* canvas = screen->GetComponent<Canvas>();
    const std::uint64_t changes = canvas->LayoutChanges();
    const Vector3 before = button->GetTransform()->Position();

    // This constant hides the fixture's Frames method in the rest of the test, so the frames below
    // are run one at a time with Frame.
    constexpr int Frames = 5;
    int laidOut = 0;
    for (int i = 0; i < Frames; ++i) {
        Frame();
        // Counts the frames in which the last pass laid out a canvas: 5 of 5 while the button
        // moves, none while it is set to where it stands. The position has to agree: 5 * 5 = 25
        // pixels, or 0.
        laidOut += ui->LastPassCanvasCount() > 0 ? 1 : 0;
    }
    EXPECT_EQ(laidOut, GetParam().moves ? Frames : 0);
    EXPECT_EQ(canvas->LayoutChanges() != changes, GetParam().moves);
    EXPECT_EQ(inputs.Unchanged(*ui), !GetParam().moves);
    EXPECT_FLOAT_EQ(button->GetTransform()->Position().x - before.x, GetParam().step * Frames);
    if (!GetParam().moves) {
        EXPECT_EQ(TakeOutput(), "");
        frontEnd->Enqueue("Play");
        RunQueued();
        EXPECT_EQ(play, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, EveryFramePlacementTest,
                         ::testing::Values(EveryFramePlacement{"WhereItIs", 0.0f, false},
                                           EveryFramePlacement{"AStepFurther", 5.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontEndTest, BackAndQuitReachTheApplication) {
    int backs = 0;
    auto subscription = ui->Events().BackPressed().Subscribe([&] { ++backs; });
    EXPECT_TRUE(frontEnd->Execute("back"));
    // Quit only leaves a request with the runtime, which the test still reads afterwards.
    EXPECT_TRUE(frontEnd->Execute("quit"));
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(runtime->QuitRequested());
}

TEST_F(FrontEndTest, InputFromAStreamEndsWhenTheStreamDoes) {
    // Static, so that the stream outlives the front end's use of it: the fixture is torn down only
    // after the locals of the test are gone.
    static std::istringstream input("back\n");
    int backs = 0;
    auto subscription = ui->Events().BackPressed().Subscribe([&] { ++backs; });
    frontEnd->ReadFrom(input);
    for (int i = 0; i < 200 && !frontEnd->InputFinished(); ++i) {
        Frame();
        if (!frontEnd->InputFinished()) {
            // The pause gives the reading time to get on between frames, for at most 200 rounds.
            // Finished has to mean that the last line has run, not just that the stream has ended,
            // or backs could still be 0 below.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_TRUE(frontEnd->InputFinished());
    EXPECT_EQ(backs, 1);
}

// Draws the debug console's shape in the immediate GUI.
class ConsoleDrawer final : public IGuiDrawer {
public:
    void OnGui(ImmediateGui& gui) override {
        gui.Window(100, {20, 20, 600, 0}, "Ads v1", [this](ImmediateGui& in) {
            // Labels between BeginRow and EndRow are read as one line, with the flexible space
            // between them as two blanks.
            in.BeginRow();
            in.Label("Default");
            in.FlexibleSpace();
            in.Label("Loaded");
            in.EndRow();
            // Button both draws and answers: it returns true in the pass that delivers the press.
            if (in.Button("Close")) {
                ++closes;
            }
        });
    }
    int closes = 0;
};

TEST_F(FrontEndTest, TheImmediateGuiPassIsListedAfterTheLayersWithNumberedButtons) {
    AddButton(screen, "Play", {500, 1000}, nullptr);
    ConsoleDrawer console;
    ui->Gui().AddDrawer(&console);
    Frames(2);
    const ScreenView view = frontEnd->Read();
    EXPECT_THAT(view.lines, ::testing::IsSupersetOf({"+ Ads v1", "  Default  Loaded", "  [2] Close"}));
    ASSERT_TRUE(frontEnd->Execute("Close"));
    // The press is handed over in a pass of the GUI, so a frame has to run before the count is
    // checked.
    Frames(1);
    EXPECT_EQ(console.closes, 1);
    ui->Gui().SetCovered(true);
    Frames(1);
    EXPECT_FALSE(frontEnd->Execute("Close")) << "a covered pass draws no button";
    // Taken out before console goes out of scope, since the UI system lives until the fixture's
    // destructor.
    ui->Gui().RemoveDrawer(&console);
}

} // namespace
} // namespace Corvella::Engine::Frontend
