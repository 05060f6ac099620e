/*
 * Checks the flat list of draw commands that is built from the UI tree: their order, kind, colour,
 * clip, corner radius and position in screen pixels. Each test sets up objects under the canvas
 * and calls Read(), which runs a frame and then builds the list, so the results reflect settled
 * layout. Expected numbers follow from the 1000 x 2000 screen, where one canvas unit is one pixel
 * except in the test that changes the scale mode. Commands point back at their graphics, so a list
 * should be read while those objects still exist.
 */
#include "platform/particles/engine/ParticleSystemComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UITestSupport.h"
#include "platform/window/DrawList.h"

#include <functional>
#include <limits>

namespace Corvella::Engine::Window {
namespace {

using namespace Corvella::Engine::UI;

class DrawListTest : public UI::Testing::UITest {
protected:
    DrawListTest() { SetScreen(1000, 2000); }

    // The anchor is the parent's bottom-left corner, so `centre` is in screen pixels for a box
    // directly on the canvas and relative to that corner for a nested one.
    Image* Box(const std::string& name, Vector2 centre, Vector2 size = {100, 100}, GameObject* parent = nullptr) {
        return Rect(name, parent, centre, size, {0, 0})->GetGameObject()->AddComponent<Image>();
    }
    GameObject* Popup(const std::string& name, int order) {
        GameObject* go = GameObject::Create(name, canvasObject);
        auto* nested = go->AddComponent<Canvas>();
        nested->SetOverrideSorting(true);
        nested->SetSortingOrder(order);
        // Filling the parent makes positions inside the popup match those on the main canvas. The
        // cast relies on the Canvas added above having given the object a RectTransform; a null
        // result would crash here.
        dynamic_cast<RectTransform*>(go->GetTransform())->Stretch();
        return go;
    }
    DrawList Read() {
        Frame();
        return DrawList::Build(*ui);
    }
    // The names of the objects drawn, in drawing order.
    static std::vector<std::string> Names(const DrawList& list) {
        std::vector<std::string> names;
        for (const DrawCommand& c : list.commands) {
            // The casts give both branches one common type. A command with neither an image nor a
            // label is listed as "?" instead of being dropped, so the count still shows.
            const Component* graphic = c.image   ? static_cast<const Component*>(c.image)
                                       : c.label ? static_cast<const Component*>(c.label)
                                                 : nullptr;
            names.push_back(graphic ? graphic->GetGameObject()->Name() : "?");
        }
        return names;
    }
};

TEST_F(DrawListTest, DrawsLayersBySortingOrderAndEachLayerParentsBeforeChildren) {
    // The popups are created highest first and before the main canvas's boxes, so creation order
    // cannot produce the expected result by accident.
    GameObject* top = Popup("Top", 20);
    GameObject* middle = Popup("Middle", 10);
    Box("TopBox", {500, 500}, {100, 100}, top)->SetSprite("frame");
    Image* parent = Box("Parent", {500, 500});
    parent->SetSprite("a");
    Box("Child", {0, 0}, {50, 50}, parent->GetGameObject())->SetSprite("b");
    Box("Sibling", {600, 600})->SetSprite("c");
    Box("MiddleBox", {500, 500}, {100, 100}, middle)->SetSprite("d");

    EXPECT_EQ(Names(Read()), (std::vector<std::string>{"Parent", "Child", "Sibling", "MiddleBox", "TopBox"}));
}

TEST_F(DrawListTest, KindsFollowTheGraphic) {
    Box("Plain", {100, 100});
    Box("Sprite", {300, 100})->SetSprite("button");
    Rect("Label", nullptr, {500, 100}, {200, 50}, {0, 0})->GetGameObject()->AddComponent<TextLabel>("Hi");
    // A label without text yields no command, hence 3 commands for 4 objects.
    Rect("Blank", nullptr, {700, 100}, {200, 50}, {0, 0})->GetGameObject()->AddComponent<TextLabel>("");

    const DrawList list = Read();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].kind, DrawKind::Solid);
    EXPECT_EQ(list.commands[1].kind, DrawKind::Sprite);
    EXPECT_EQ(list.commands[2].kind, DrawKind::Text);
    EXPECT_EQ(list.screenSize, (Vector2{1000, 2000}));
    // Corners in screen pixels, bottom-left first.
    EXPECT_EQ(list.commands[0].corners[0], (Vector2{50, 50}));
    EXPECT_EQ(list.commands[0].corners[2], (Vector2{150, 150}));
}

TEST_F(DrawListTest, LeavesOutWhatCannotBeSeen) {
    struct Case {
        const char* name;
        // A std::function and not a plain function pointer, because the mask case captures the
        // fixture.
        std::function<void(Image&)> hide;
    };
    const std::vector<Case> cases{
        {"inactive object", [](Image& i) { i.GetGameObject()->SetActive(false); }},
        {"disabled graphic", [](Image& i) { i.SetEnabled(false); }},
        {"transparent colour", [](Image& i) { i.SetAlpha(0.0f); }},
        {"transparent group", [](Image& i) { i.GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.0f); }},
        {"off the screen",
         [](Image& i) {
             // The box is 100 wide, so it now spans x = -550 to -450, wholly left of the screen.
             i.RectT()->SetAnchoredPosition({-500, 500});
         }},
        {"infinitely scaled",
         [](Image& i) {
             // An infinite scale gives corners that are not finite numbers; such a graphic has to
             // be left out instead of passing them on to drawing.
             i.RectT()->SetLocalScale({std::numeric_limits<float>::infinity(), 1.0f, 1.0f});
         }},
        {"masked away",
         [this](Image& i) {
             RectTransform* mask = Rect("Mask", nullptr, {900, 1900}, {100, 100}, {0, 0});
             mask->GetGameObject()->AddComponent<RectMask>();
             // Keeping the world position leaves the image at 450 to 550 on both axes, while the
             // mask covers 850 to 950 by 1850 to 1950. They do not meet, so nothing remains. The
             // mask has no graphic and adds no command itself.
             i.GetGameObject()->GetTransform()->SetParent(mask, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* image = Box(c.name, {500, 500});
        c.hide(*image);
        EXPECT_TRUE(Read().commands.empty());
        // The next case expects an empty list, so this image must be gone at once and not at some
        // later point in the frame.
        Object::DestroyImmediate(image->GetGameObject());
    }
}

// A label's rectangle may be flat while its text spills out of it, but a label inside an element scaled to nothing
// (waiting to pop in, or shrunk away) shows no text, whichever axis is at 0; a part-way scale still draws it.
TEST_F(DrawListTest, ALabelScaledToNothingDrawsNoText) {
    struct Case {
        const char* name;
        Vector3 parentScale;
        bool drawn;
    };
    const std::vector<Case> cases{
        {"scaled to 0", {0.0f, 0.0f, 0.0f}, false},
        {"turned edge-on", {0.0f, 1.0f, 1.0f}, false},
        {"flattened", {1.0f, 0.0f, 1.0f}, false},
        {"half-way in", {0.5f, 0.5f, 0.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* parent = Rect("Button", nullptr, {500, 500}, {200, 80}, {0, 0});
        parent->SetLocalScale(c.parentScale);
        Rect("Label", parent->GetGameObject(), {0, 0}, {180, 60}, {0, 0})
            ->GetGameObject()
            ->AddComponent<TextLabel>("Play");
        const DrawList list = Read();
        EXPECT_EQ(list.commands.size(), c.drawn ? 1u : 0u);
        // Destroying the parent takes the label along, so the count in the next round starts from
        // zero again.
        Object::DestroyImmediate(parent->GetGameObject());
    }
    // A flat rectangle at full scale still writes its text.
    Rect("Flat", nullptr, {500, 500}, {0, 0}, {0, 0})->GetGameObject()->AddComponent<TextLabel>("Spills");
    // The rectangle is 0 x 0 here, so text may not be dropped for an empty rectangle, only for a
    // scale of 0.
    ASSERT_EQ(Read().commands.size(), 1u);
}

TEST_F(DrawListTest, CanvasGroupsMultiplyTheOpacityDownTheTree) {
    Image* outer = Box("Outer", {500, 500}, {400, 400});
    outer->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* inner = Box("Inner", {0, 0}, {100, 100}, outer->GetGameObject());
    inner->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    inner->SetColor({1, 0, 0, 0.8f});

    const DrawList list = Read();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.5f);
    // 0.5 from the outer group times 0.5 from its own, times the colour's 0.8, is 0.2. Red stays
    // at 1, so the opacity is not multiplied into the colour channels.
    EXPECT_FLOAT_EQ(list.commands[1].color.a, 0.2f);
    EXPECT_FLOAT_EQ(list.commands[1].color.r, 1.0f);
}

TEST_F(DrawListTest, NestedMasksClipToWhereTheyOverlapAndDisabledMasksDoNot) {
    RectTransform* outer = Rect("Viewport", nullptr, {500, 500}, {400, 400}, {0, 0});
    outer->GetGameObject()->AddComponent<RectMask>();
    RectTransform* inner = Rect("Inner", outer->GetGameObject(), {100, 100}, {400, 400});
    inner->GetGameObject()->AddComponent<RectMask>();
    RectTransform* off = Rect("Off", inner->GetGameObject(), {0, 0}, {10, 10});
    // If this disabled mask counted, the clip would shrink to its 10 x 10 square around (600,
    // 600).
    off->GetGameObject()->AddComponent<RectMask>()->SetEnabled(false);
    Box("Content", {0, 0}, {1000, 1000}, off->GetGameObject());
    Box("Free", {100, 100});

    const DrawList list = Read();
    ASSERT_EQ(list.commands.size(), 2u);
    // The content is far larger than the masks but is still one command: clipping is recorded
    // beside it and does not cut its shape.
    ASSERT_TRUE(list.commands[0].clip.has_value());
    // Outer: 300..700 on both axes; inner is centred 100 further right and up: 400..800.
    EXPECT_EQ(*list.commands[0].clip, (Engine::Rect{400, 400, 300, 300}));
    EXPECT_FALSE(list.commands[1].clip.has_value());
}

TEST_F(DrawListTest, RoundedTilesTakeTheirRadiusInPixelsOfTheScaledCanvas) {
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({500, 1000}); // two pixels per canvas unit on this screen
    Image* styled = Box("Styled", {100, 100}, {100, 50});
    // Either the material name or the radius parameter alone makes a tile round; the name brings a
    // default radius that depends on the tile's size.
    styled->SetMaterialName(DrawList::RoundedMaterial);
    Image* sized = Box("Sized", {300, 100}, {100, 50});
    sized->SetFloat(DrawList::CornerRadiusParameter, 10.0f);
    Image* huge = Box("Huge", {300, 300}, {100, 50});
    // 500 units would be 1000 pixels. The tile is 200 x 100 pixels, so the radius is held at 100 /
    // 2 = 50.
    huge->SetFloat(DrawList::CornerRadiusParameter, 500.0f);
    Box("Square", {100, 300}, {100, 50});

    const DrawList list = Read();
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_FLOAT_EQ(list.commands[0].scale, 2.0f);
    EXPECT_FLOAT_EQ(list.commands[0].cornerRadius, 20.0f); // a fifth of 100 pixels
    EXPECT_FLOAT_EQ(list.commands[1].cornerRadius, 20.0f); // 10 units
    EXPECT_FLOAT_EQ(list.commands[2].cornerRadius, 50.0f); // at most half the shorter side
    EXPECT_FLOAT_EQ(list.commands[3].cornerRadius, 0.0f);
}

TEST_F(DrawListTest, LiveParticlesBecomeSmallQuadsOfTheStartColourInsideTheirRectangle) {
    RectTransform* area = Rect("Sparkles", nullptr, {500, 500}, {200, 200}, {0, 0});
    auto* particles = area->GetGameObject()->AddComponent<ParticleSystemComponent>();
    // Switched off before the first frame, so that the 12 particles emitted by hand are the only
    // ones in the list.
    particles->System().SetPlayOnAwake(false);
    particles->System().SetStartColor({1, 1, 0, 0.5f});
    particles->System().Emit(12);

    const DrawList list = Read();
    ASSERT_EQ(list.commands.size(), 12u);
    for (const DrawCommand& c : list.commands) {
        EXPECT_EQ(c.kind, DrawKind::Particle);
        EXPECT_FLOAT_EQ(c.color.a, 0.5f);
        const Engine::Rect bounds = c.bounds;
        EXPECT_FLOAT_EQ(bounds.width, DrawList::ParticleSize);
        // The area covers 400 to 600 on both axes; the check allows each particle's centre 4
        // pixels beyond it on every side.
        EXPECT_TRUE((Engine::Rect{396, 396, 208, 208}).Contains(bounds.Center()));
    }
    // Clearing removes the particles while the component stays, and a system without live
    // particles draws nothing.
    particles->System().Clear();
    EXPECT_TRUE(Read().commands.empty());
}

} // namespace
} // namespace Corvella::Engine::Window
