/*
 * Sends presses, moves and releases to the UI's event system at screen points and checks which
 * widget answers. Sorting of the canvases decides which layer is asked first, the hit test finds
 * the topmost graphic under the point, and the event then goes to an enabled handler on that
 * object or further up its parents. Tests that use the pointer build their widgets and run a frame
 * before the first event. Counters and journals are locals the widgets point to, so they have to
 * outlive the events sent.
 */
#include "UITestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace Corvella::Engine::UI::Testing {
namespace {

// Writes "<tag>:<event>#<pointer id>" for every pointer event it gets.
class PointerJournal : public UIBehaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    PointerJournal(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }

private:
    // A press by pointer 3 on the widget tagged "L" becomes "L:down#3".
    void Note(const char* what, const PointerEventData& d) {
        journal_->push_back(tag_ + ":" + what + "#" + std::to_string(d.pointerId));
    }
    // Not owned. Widgets of one test share the list, so it shows the order of events across them
    // and not just within each.
    std::vector<std::string>* journal_;
    std::string tag_;
};

class InputTest : public UITest {
protected:
    // A clickable image counting its clicks, centred at `centre` of the screen.
    Button* AddButton(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr,
                      int* clicks = nullptr) {
        // The last argument ties the widget to its parent's zero corner, so the centre counts from
        // there: {150, 50} inside a parent of 300 x 100 is the middle of that parent.
        RectTransform* rect = Rect(name, parent, centre, size, {0, 0});
        // The image is what the hit test finds; the button on the same object then answers the
        // click.
        rect->GetGameObject()->AddComponent<Image>();
        auto* button = rect->GetGameObject()->AddComponent<Button>();
        if (clicks) {
            button->OnClick().AddListener([clicks] { ++*clicks; });
        }
        return button;
    }
};

TEST_F(InputTest, AClickOnOverlappingWidgetsReachesTheTopmostOnly) {
    int below = 0, above = 0;
    AddButton("below", {500, 500}, {200, 200}, nullptr, &below);
    AddButton("above", {550, 500}, {200, 200}, nullptr, &above);
    Frame();

    // The lower button spans 400 to 600 across and the upper one 450 to 650, so 560 lies in both
    // and 420 only in the lower.
    ui->Events().Click({560, 500}); // both
    ui->Events().Click({420, 500}); // only the lower one
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(InputTest, AnOverlayCanvasIsHitBeforeTheScreenEvenWhenCreatedFirst) {
    int screen = 0, popup = 0;
    GameObject* overlay = GameObject::Create("Popup", canvasObject);
    auto* overlayCanvas = overlay->AddComponent<Canvas>();
    // Without override sorting a nested canvas forms no layer of its own, and the sorting order
    // set next would not lift it.
    overlayCanvas->SetOverrideSorting(true);
    overlayCanvas->SetSortingOrder(10);
    dynamic_cast<RectTransform*>(overlay->GetTransform())->Stretch();
    AddButton("ok", {500, 1000}, {300, 100}, overlay, &popup);
    // Same place and size as the popup's button but created later, so by creation order alone this
    // one would be on top.
    AddButton("play", {500, 1000}, {300, 100}, nullptr, &screen);
    Frame();

    ui->Events().Click({500, 1000});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(screen, 0);
    EXPECT_EQ(ui->Raycast({500, 1000})->GetGameObject()->Name(), "ok");
}

TEST_F(InputTest, ACanvasOnAHigherSortingLayerIsHitFirstWhateverItsOrder) {
    // Names later in this list draw above earlier ones. The layer is compared first, and the
    // sorting order decides only between canvases on the same layer.
    ui->SetSortingLayers({"Default", "Game UI", "Tutorial"});
    int popup = 0, lifted = 0;
    const auto layer = [this](const std::string& name, int order) {
        GameObject* go = GameObject::Create(name, canvasObject);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
        dynamic_cast<RectTransform*>(go->GetTransform())->Stretch();
        return go;
    };
    GameObject* overlay = layer("Overlay", 500);
    GameObject* raised = layer("Raised", 1);
    // As large as the whole test screen, so the small button is reachable only if its canvas sorts
    // above this one.
    AddButton("blocker", {500, 1000}, {1000, 2000}, overlay, &popup);
    AddButton("letter", {500, 1000}, {100, 100}, raised, &lifted);
    Frame();
    ui->Events().Click({500, 1000});
    // Neither canvas has a named layer yet, so both count as the same one and order 500 beats
    // order 1.
    EXPECT_EQ(popup, 1);

    raised->GetComponent<Canvas>()->SetSortingLayerName("Tutorial");
    // A layer not listed draws as "Default".
    overlay->GetComponent<Canvas>()->SetSortingLayerName("Popups");
    Frame();
    ui->Events().Click({500, 1000});
    // "Tutorial" is listed last and so wins with order 1 against order 500.
    EXPECT_EQ(lifted, 1);
    EXPECT_EQ(popup, 1);
}

// The drawing layers are gathered once and kept; any change of what decides them shows at the next read, in the
// same frame (no pass in between).
struct LayerChangeCase {
    const char* name;
    // Receives both nested canvases, so that a case can alter either of them or the system itself.
    std::function<void(UISystem&, Canvas& low, Canvas& high)> change;
    // Names of the canvas objects expected after the change, from the bottom layer to the top.
    std::vector<std::string> layers;
};

// GoogleTest finds this function through the namespace of the type and uses it to print a
// parameter; otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(const LayerChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class LayerChange : public UITest, public ::testing::WithParamInterface<LayerChangeCase> {
protected:
    std::vector<std::string> LayerNames() const {
        std::vector<std::string> names;
        for (const UILayer& layer : *ui->CurrentLayers()) {
            names.push_back(layer.canvas->GetGameObject()->Name());
        }
        return names;
    }
};

TEST_P(LayerChange, ShowsAtTheNextRead) {
    const auto layer = [this](const std::string& name, int order) {
        auto* nested = GameObject::Create(name, canvasObject)->AddComponent<Canvas>();
        nested->SetOverrideSorting(true);
        nested->SetSortingOrder(order);
        return nested;
    };
    Canvas* low = layer("low", 1);
    Canvas* high = layer("high", 2);
    ui->SetSortingLayers({"Default", "Top"});
    // The root canvas is a layer too and lies beneath the nested ones, which are on the same
    // sorting layer with orders 1 and 2.
    ASSERT_EQ(LayerNames(), (std::vector<std::string>{"Canvas", "low", "high"}));
    const auto kept = ui->CurrentLayers();
    // Compares the pointers and not the contents: with nothing changed, the second read has to
    // hand out the very same list.
    EXPECT_EQ(ui->CurrentLayers(), kept);

    GetParam().change(*ui, *low, *high);
    EXPECT_EQ(LayerNames(), GetParam().layers);
    // The list taken before stays as it was.
    EXPECT_EQ(kept->size(), 3u);
}

// Each case starts from Canvas, low, high and makes one kind of change. Raising low to order 3,
// for example, passes the 2 of high and swaps the two, while switching off the override, the
// canvas or its object takes that layer out of the list.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayerChange,
    ::testing::Values(LayerChangeCase{"SortingOrder",
                                      [](UISystem&, Canvas& low, Canvas&) { low.SetSortingOrder(3); },
                                      {"Canvas", "high", "low"}},
                      LayerChangeCase{"OverrideSortingOff",
                                      [](UISystem&, Canvas&, Canvas& high) { high.SetOverrideSorting(false); },
                                      {"Canvas", "low"}},
                      LayerChangeCase{"SortingLayerName",
                                      [](UISystem&, Canvas& low, Canvas&) { low.SetSortingLayerName("Top"); },
                                      {"Canvas", "high", "low"}},
                      LayerChangeCase{"SortingLayersListed",
                                      [](UISystem& ui, Canvas& low, Canvas&) {
                                          // Moving low to "Top" would lift it above the others,
                                          // but listing "Top" first then makes it the bottom
                                          // layer. So low ends up beneath even the root canvas,
                                          // and the two on "Default" keep their order.
                                          low.SetSortingLayerName("Top");
                                          ui.SetSortingLayers({"Top", "Default"});
                                      },
                                      {"low", "Canvas", "high"}},
                      LayerChangeCase{"CanvasDisabled",
                                      [](UISystem&, Canvas& low, Canvas&) { low.SetEnabled(false); },
                                      {"Canvas", "high"}},
                      LayerChangeCase{"ObjectHidden",
                                      [](UISystem&, Canvas&, Canvas& high) { high.GetGameObject()->SetActive(false); },
                                      {"Canvas", "low"}}),
    [](const ::testing::TestParamInfo<LayerChangeCase>& info) { return std::string(info.param.name); });

// The two flags act at different stages: blocksRaycasts decides whether the group can be hit at
// all, interactable whether a button that was hit reacts.
struct GroupCase {
    const char* name;
    bool interactable;
    bool blocksRaycasts;
    int coverClicks;
    int beneathClicks;
};

class CanvasGroupInput : public InputTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupInput, DecidesWhetherTheCoverTakesOrPassesTheClick) {
    const auto& c = GetParam();
    int cover = 0, beneath = 0;
    AddButton("beneath", {500, 500}, {200, 200}, nullptr, &beneath);
    // The panel has no image and so is never hit itself. It only carries the group, whose flags
    // have to reach the button inside it.
    GameObject* panel = Rect("panel", nullptr, {}, {}, {0, 0})->GetGameObject();
    dynamic_cast<RectTransform*>(panel->GetTransform())->Stretch();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetInteractable(c.interactable);
    group->SetBlocksRaycasts(c.blocksRaycasts);
    // Created last and at the same place as the other button, so it is on top and gets the click
    // unless its group lets the click pass.
    AddButton("cover", {500, 500}, {200, 200}, panel, &cover);
    Frame();

    ui->Events().Click({500, 500});
    EXPECT_EQ(cover, c.coverClicks);
    EXPECT_EQ(beneath, c.beneathClicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasGroupInput,
                         ::testing::Values(GroupCase{"Enabled", true, true, 1, 0},
                                           // A disabled group still takes the hit: nothing gets clicked.
                                           GroupCase{"DisabledBlocks", false, true, 0, 0},
                                           GroupCase{"NonBlockingPassesThrough", true, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, AGraphicThatTakesNoHitsLetsTheClickThrough) {
    int clicks = 0;
    AddButton("button", {500, 500}, {200, 200}, nullptr, &clicks);
    RectTransform* glow = Rect("glow", nullptr, {500, 500}, {400, 400}, {0, 0});
    // The glow is larger than the button and lies above it, so without this flag it would take the
    // hit and the click would be lost.
    glow->GetGameObject()->AddComponent<Image>()->SetRaycastTarget(false);
    Frame();
    ui->Events().Click({500, 500});
    EXPECT_EQ(clicks, 1);
}

// A button shrunk to nothing (its own scale or its parent's at 0, as a hidden cancel button is) sits above a
// button elsewhere on the screen and above one at its own centre: it takes no click and covers neither.
TEST_F(InputTest, AButtonShrunkToNothingCoversNoPoint) {
    for (const bool ownScale : {true, false}) {
        SCOPED_TRACE(ownScale ? "its own scale" : "its parent's scale");
        auto* screen = Rect("screen", nullptr, {}, {});
        screen->Stretch();
        int far = 0, under = 0, shrunk = 0;
        AddButton("far", {200, 300}, {200, 100}, screen->GetGameObject(), &far);
        AddButton("under", {600, 800}, {200, 100}, screen->GetGameObject(), &under);
        RectTransform* holder = Rect("holder", screen->GetGameObject(), {600, 800}, {300, 100}, {0, 0});
        Button* cancel = AddButton("cancel", {150, 50}, {300, 100}, holder->GetGameObject(), &shrunk);
        (ownScale ? cancel->GetTransform() : holder)->SetLocalScale({0, 0, 1});
        Frame();

        ui->Events().Click({200, 300});
        // With a scale of 0 the whole cancel button falls together on {600, 800}, exactly the
        // point clicked here, so this is the one place where it could still get in the way.
        ui->Events().Click({600, 800});
        EXPECT_EQ(far, 1);
        EXPECT_EQ(under, 1);
        EXPECT_EQ(shrunk, 0);
        // The buttons of this round point to counters that end with the loop body. Removing the
        // whole tree keeps the next round from clicking them and from finding two sets of widgets
        // on the screen.
        Object::DestroyImmediate(screen->GetGameObject());
    }
}

TEST_F(InputTest, ADisabledChildHandlerPassesTheEventToItsParent) {
    std::vector<std::string> journal;
    RectTransform* wheel = Rect("wheel", nullptr, {500, 500}, {400, 400}, {0, 0});
    wheel->GetGameObject()->AddComponent<Image>();
    wheel->GetGameObject()->AddComponent<PointerJournal>(&journal, "wheel");
    RectTransform* letter = Rect("letter", wheel->GetGameObject(), {}, {100, 100});
    letter->GetGameObject()->AddComponent<Image>();
    // Only the journal is disabled. The image of the letter is still the topmost hit, so the
    // search starts at the letter, skips its disabled handler and climbs to the wheel.
    letter->GetGameObject()->AddComponent<PointerJournal>(&journal, "letter")->SetEnabled(false);
    Frame();

    ui->Events().PointerDown(0, {500, 500});
    EXPECT_EQ(journal, (std::vector<std::string>{"wheel:down#0"}));
}

TEST_F(InputTest, DragEventsArriveInOrderPerPointer) {
    std::vector<std::string> journal;
    RectTransform* left = Rect("left", nullptr, {250, 500}, {400, 400}, {0, 0});
    left->GetGameObject()->AddComponent<Image>();
    left->GetGameObject()->AddComponent<PointerJournal>(&journal, "L");
    RectTransform* right = Rect("right", nullptr, {750, 500}, {400, 400}, {0, 0});
    right->GetGameObject()->AddComponent<Image>();
    right->GetGameObject()->AddComponent<PointerJournal>(&journal, "R");
    Frame();

    auto& events = ui->Events();
    // Two pointers are down at once, so the pressed widget and the drag state have to be kept
    // separately for each id.
    events.PointerDown(3, {250, 500});
    events.PointerDown(7, {750, 500});
    events.PointerMove(3, {253, 500}); // below the drag threshold
    // 50 units from the press is past the threshold, so this single move yields both the begin and
    // the first drag event. The move by 3 before it left no entry.
    events.PointerMove(3, {300, 500});
    events.PointerMove(7, {700, 500});
    events.PointerMove(3, {900, 500}); // over the other widget: still the same receiver
    events.PointerUp(3, {900, 500});
    events.PointerUp(7, {700, 500});

    // The system still knows the last position after the release: {900, 500} lies on the right
    // widget, which spans 550 to 950. Pointer 5 never appeared and so is over nothing.
    EXPECT_EQ(ui->Events().ObjectUnderPointer(3), right->GetGameObject());
    EXPECT_FALSE(ui->Events().IsPointerOverGameObject(5));
    // On release, up comes before end. Pointer 7 is let go on the widget it pressed, yet there is
    // no click entry, because a drag has used up the press.
    EXPECT_EQ(journal, (std::vector<std::string>{"L:down#3", "R:down#7", "L:begin#3", "L:drag#3", "R:begin#7",
                                                 "R:drag#7", "L:drag#3", "L:up#3", "L:end#3", "R:up#7", "R:end#7"}));
}

TEST_F(InputTest, AClickNeedsTheReleaseOnTheSameWidgetAndNoDragAbove) {
    std::vector<std::string> journal;
    RectTransform* list = Rect("list", nullptr, {500, 500}, {1000, 400}, {0, 0});
    // The list has no image and is reached only through its buttons. Each kind of event looks for
    // its own handler: the press stops at the button, which does not handle drags, so those climb
    // on to the list.
    list->GetGameObject()->AddComponent<PointerJournal>(&journal, "list");
    int a = 0, b = 0;
    // The list's corner is at {0, 300}, which puts the two buttons at {200, 500} and {700, 500} on
    // the screen.
    AddButton("a", {200, 200}, {200, 200}, list->GetGameObject(), &a);
    AddButton("b", {700, 200}, {200, 200}, list->GetGameObject(), &b);
    Frame();

    ui->Events().PointerDown(0, {200, 500});
    // A move by 5 stays below the drag threshold, so only the release over the other button
    // prevents the click here.
    ui->Events().PointerMove(0, {205, 500});
    ui->Events().PointerUp(0, {700, 500});
    EXPECT_EQ(a + b, 0);

    ui->Events().PointerDown(0, {200, 500});
    // A small shift between press and release still counts as a click while both points lie on the
    // same button.
    ui->Events().PointerUp(0, {205, 500});
    EXPECT_EQ(a, 1);

    // The list above the button takes the drag; the press is no click any more.
    ui->Events().PointerDown(0, {200, 500});
    ui->Events().PointerMove(0, {260, 500});
    // The pointer is back where it was pressed, so only the drag in between can be what cancels
    // the click.
    ui->Events().PointerUp(0, {200, 500});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"list:begin#0", "list:drag#0", "list:end#0"}));
}

TEST_F(InputTest, AFailingReceiverIsLoggedAndTheInputGoesOn) {
    int clicks = 0;
    Button* button = AddButton("b", {500, 500}, {200, 200}, nullptr, &clicks);
    // Added after the counting listener and kept after it throws, so each of the two clicks is
    // counted once and logged once.
    button->OnClick().AddListener([] { throw InvalidOperationException("broken"); });
    Frame();
    ui->Events().Click({500, 500});
    ui->Events().Click({500, 500});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log->Count(LogType::Exception), 2u);
}

TEST_F(InputTest, HitTestFollowsTurnedAndScaledRectangles) {
    RectTransform* bar = Rect("bar", nullptr, {500, 500}, {400, 40}, {0, 0});
    bar->GetGameObject()->AddComponent<Image>();
    bar->SetLocalRotationZ(90);
    Frame();
    // Turned by 90 degrees, the bar of 400 x 40 spans 300 to 700 in height and 480 to 520 in
    // width. So 680 is a hit along the height and a miss along the width.
    EXPECT_NE(ui->Raycast({500, 680}), nullptr);
    EXPECT_EQ(ui->Raycast({680, 500}), nullptr);
    bar->SetLocalScale({0.5f, 1, 1});
    // The scale works on the bar's own length before the turn: half of 400 leaves 400 to 600 in
    // height, so 680 is now outside and 580 inside. No frame runs in between, so the hit test has
    // to use the current transform.
    EXPECT_EQ(ui->Raycast({500, 680}), nullptr);
    EXPECT_NE(ui->Raycast({500, 580}), nullptr);
}

TEST_F(InputTest, TheBackKeyReachesItsListeners) {
    int backs = 0;
    auto subscription = ui->Events().BackPressed().Subscribe([&] { ++backs; });
    ui->Events().PressBack();
    EXPECT_EQ(backs, 1);
}

} // namespace
} // namespace Corvella::Engine::UI::Testing
