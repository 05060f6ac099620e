/*
 * Checks helpers that change scene objects, texts, rectangles and pictures, mostly through static
 * calls that act at once, so no test here steps a frame. The first group covers missing
 * references, redundant activation and right-to-left detection. The second places rectangles by
 * anchors and offsets and sizes pictures by their native aspect, starting from a child with known,
 * non-zero values so that a reset to zero is visible.
 */
#include "ui/widgets/ImageClampView.h"
#include "ui/widgets/ImageResizer.h"
#include "ui/widgets/RectTransformAligner.h"
#include "ui/widgets/RectTransformExtensions.h"
#include "ui/widgets/UISafeTool.h"

#include "platform/ui/SpriteCatalog.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Widgets {
namespace {

using Engine::Vector2;
using Engine::UI::RectTransform;
using Engine::UI::TextLabel;

class UISafeToolTest : public Effects::Testing::EffectTest {
protected:
    // Registered textures live in a static catalog, so they are removed after each test; the
    // rectangle tests inherit this.
    ~UISafeToolTest() override { Engine::UI::SpriteCatalog::Clear(); }
    TextLabel* Label() { return Engine::GameObject::Create("label", canvasObject)->AddComponent<TextLabel>(); }
};

TEST_F(UISafeToolTest, MissingReferencesAreSkippedAndTheActiveFlagIsSetOnlyWhenItDiffers) {
    // The casts choose between the overload for a game object and the one for a component; a bare
    // nullptr would fit both.
    UISafeTool::SetSceneItemActive(static_cast<Engine::GameObject*>(nullptr), true);
    UISafeTool::SetSceneItemActive(static_cast<Engine::Component*>(nullptr), true);
    UISafeTool::SetText(nullptr, "x");
    UISafeTool::SetLocalizedText(nullptr, "x", true);
    UISafeTool::SetLocalizedText(nullptr, "key", "default");
    UISafeTool::SetImageSprite(nullptr, "coin");
    UISafeTool::AddListenerToButton(nullptr, [] {});
    UISafeTool::RemoveAllListenersFromButton(nullptr);
    UISafeTool::PlayAnimatorClip(nullptr, "Open");

    Engine::GameObject* go = Engine::GameObject::Create("item", canvasObject);
    go->AddComponent<Engine::Testing::Recorder>(&journal, "item");
    // Drops whatever was recorded while the component was being added, leaving only the effects of
    // the calls below.
    journal.clear();
    UISafeTool::SetSceneItemActive(go, true);
    EXPECT_TRUE(journal.empty()) << "already active: no activation callbacks";
    // Goes through the component overload, which acts on the object that owns the component. The
    // flag differs this time, so exactly one callback follows.
    UISafeTool::SetSceneItemActive(go->GetTransform(), false);
    EXPECT_THAT(journal, ::testing::ElementsAre("item:OnDisable"));
}

TEST_F(UISafeToolTest, PlainTextsAreRightToLeftOnlyWhenWhollyArabicOrWhollyHebrew) {
    struct Case {
        const char* text;
        bool rtl;
    };
    // Spaces are allowed between words, but a digit, a punctuation mark or a second script makes
    // the answer false. The byte 0xFF can never occur in UTF-8, so malformed text has to yield
    // false too.
    for (const Case c :
         {Case{"محمد علي", true}, Case{"محمد علي1", false}, Case{"דוד לוי", true}, Case{"דוד محمد", false},
          Case{"Dana", false}, Case{"علي!", false}, Case{"", false}, Case{"\xFF", false}}) {
        EXPECT_EQ(UISafeTool::IsRightToLeftText(c.text), c.rtl) << c.text;
    }
    // Without a shared localization only a right-to-left name turns its label right to left.
    struct Shown {
        std::string text;
        bool rtl;
    };
    // Passes its arguments on to whichever SetLocalizedText overload they fit, using a new label
    // per call so that no direction flag carries over from an earlier case.
    const auto show = [this](auto&&... args) {
        TextLabel* label = Label();
        UISafeTool::SetLocalizedText(label, args...);
        return Shown{label->Text(), label->IsRightToLeftText()};
    };
    const Shown arabicChecked = show(std::string("محمد علي"), true);
    EXPECT_TRUE(arabicChecked.rtl);
    EXPECT_NE(arabicChecked.text, "محمد علي") << "shaped for a right-to-left label";
    // The same name without the third argument: the direction is then left alone, even for wholly
    // Arabic text.
    EXPECT_FALSE(show(std::string("محمد علي")).rtl);
    EXPECT_FALSE(show(std::string("Dana"), true).rtl);
    // Names of mixed scripts are not forced, though they start with a Hebrew letter.
    EXPECT_FALSE(show(std::string("דוד محمد"), true).rtl);
    EXPECT_FALSE(show(std::string("محمد علي1"), true).rtl);
    // Two strings select the overload with a key and a default text; std::string does not convert
    // to bool, so the flag overload cannot be taken instead.
    const Shown keyed = show(std::string("title_key"), std::string("Title"));
    EXPECT_EQ(keyed.text, "Title");
    EXPECT_FALSE(keyed.rtl);
}

class RectUtilitiesTest : public UISafeToolTest {
protected:
    // Each call builds a new parent and child, so changes to one rectangle do not affect the next
    // case.
    RectTransform* Child() {
        RectTransform* parent = Rect("parent", nullptr, {0, 0}, {400, 200});
        return Rect("child", parent->GetGameObject(), {5, 5}, {40, 20});
    }
};

TEST_F(RectUtilitiesTest, AnchorPresetsSetTheirAnchorsAfterThePosition) {
    using RectTransformExtentions::AnchorPresets;
    struct Case {
        AnchorPresets preset;
        Vector2 min;
        Vector2 max;
    };
    // A preset that stretches has different minimum and maximum anchors along the stretched axis
    // and equal ones across it; a point preset has both anchors equal.
    for (const Case c :
         {Case{AnchorPresets::TopRight, {1, 1}, {1, 1}}, Case{AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
          Case{AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
          Case{AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
          Case{AnchorPresets::StretchAll, {0, 0}, {1, 1}}}) {
        RectTransform* rect = Child();
        RectTransformExtensions::SetAnchor(*rect, c.preset, 7, 8);
        EXPECT_EQ(rect->AnchorMin(), c.min) << static_cast<int>(c.preset);
        EXPECT_EQ(rect->AnchorMax(), c.max) << static_cast<int>(c.preset);
        // The position must still be (7, 8) once the anchors have changed.
        EXPECT_EQ(rect->AnchoredPosition(), (Vector2{7, 8}));
    }
    // BottomStretch moves the rectangle but leaves its anchors as they were. The uneven anchor
    // values here match no preset checked above, so an overwrite would be noticed.
    RectTransform* kept = Child();
    kept->SetAnchors({0.2f, 0.3f}, {0.4f, 0.5f});
    RectTransformExtensions::SetAnchor(*kept, AnchorPresets::BottomStretch, 0, 0);
    EXPECT_EQ(kept->AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(kept->AnchorMin(), (Vector2{0.2f, 0.3f}));
    EXPECT_EQ(kept->AnchorMax(), (Vector2{0.4f, 0.5f}));
}

TEST_F(RectUtilitiesTest, AlignerPinsTheAnchorsAndZeroesTheOffsets) {
    RectTransform* rect = Child();
    RectTransformAligner::SetAnchor(*rect, RectTransformAligner::AnchorPosition::MiddleRight);
    EXPECT_EQ(rect->AnchorMin(), (Vector2{1, 0.5f}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{1, 0.5f}));
    // With both anchors on one point, zero offsets also mean zero size: the child's 40 x 20 is not
    // kept.
    EXPECT_EQ(rect->OffsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect->OffsetMax(), (Vector2{0, 0}));

    RectTransform* untouched = Child();
    RectTransformAligner::SetAnchor(*untouched, RectTransformAligner::AnchorPosition::None);
    EXPECT_EQ(untouched->SizeDelta(), (Vector2{40, 20}));
    // Unlike None, a value such as 42 is not ignored: it ends in centred anchors, and the zeroed
    // offsets show that the rectangle was changed.
    RectTransformAligner::SetAnchor(*untouched, static_cast<RectTransformAligner::AnchorPosition>(42));
    EXPECT_EQ(untouched->AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(untouched->OffsetMax(), (Vector2{0, 0}));

    RectTransform* edges = Child();
    // The anchors span the parent, so offsets are distances from its edges. The maximum offset
    // counts rightwards and upwards from the top right corner, so insets on the right and top are
    // stored negated: in a parent 400 wide, a right inset of 20 puts the edge at 380.
    edges->SetAnchors({0, 0}, {1, 1});
    RectTransformExtensions::SetLeft(*edges, 10);
    RectTransformExtensions::SetRight(*edges, 20);
    RectTransformExtensions::SetTop(*edges, 30);
    EXPECT_FLOAT_EQ(edges->OffsetMin().x, 10);
    EXPECT_FLOAT_EQ(edges->OffsetMax().x, -20);
    EXPECT_FLOAT_EQ(edges->OffsetMax().y, -30);
}

TEST_F(RectUtilitiesTest, AspectResizeFollowsThePicturesNativeAspect) {
    Engine::UI::SpriteCatalog::RegisterTexture("banner", 200, 100);
    auto* image = Rect("image", nullptr, {0, 0}, {10, 10})->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetSprite("banner");
    // A width of 0 sets no limit, so the height decides: the picture is 200 x 100, aspect 2, and
    // 50 x 2 = 100.
    ImageResizer::ImageAspectResize(image, 0.0f, 50.0f);
    EXPECT_EQ(image->RectT()->Size(), (Vector2{100, 50}));
    // Both limits apply and the tighter one wins: a height of 80 would need a width of 160, so the
    // width of 50 decides and the height becomes 25.
    ImageResizer::ImageAspectResize(image, 50.0f, 80.0f);
    EXPECT_EQ(image->RectT()->Size(), (Vector2{50, 25}));
    // With neither limit given the picture returns to its native size.
    ImageResizer::ImageAspectResize(image, std::nullopt, std::nullopt);
    EXPECT_EQ(image->RectT()->Size(), (Vector2{200, 100}));
    image->RectT()->SetSizeDelta({300, 10});
    // Keeps the width of 300 and derives the height, 300 / 2 = 150. The width adjustment that
    // follows finds the aspect already right and changes nothing.
    ImageResizer::AdjustAspectHeight(image);
    EXPECT_EQ(image->RectT()->Size(), (Vector2{300, 150}));
    ImageResizer::AdjustAspectWidth(image);
    EXPECT_EQ(image->RectT()->Size(), (Vector2{300, 150}));
    // A null picture is reported in the log and the call returns.
    ImageResizer::ImageAspectResize(nullptr, 1.0f, 1.0f);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Provided image is null."));
}

TEST_F(RectUtilitiesTest, ClampViewSizesThePictureToAShareOfTheCanvasHeight) {
    Engine::UI::SpriteCatalog::RegisterTexture("hero", 400, 800);
    RectTransform* reference = Rect("reference", nullptr, {0, 0}, {1080, 1920});
    auto* view = Rect("view", nullptr, {0, 0}, {10, 10})->GetGameObject()->AddComponent<ImageClampView>();
    view->SetSprite("hero");
    view->canvas.Reset(reference);
    // The size depends on both the sprite's aspect and the height of the reference rectangle, so
    // both are set before this call.
    view->SetNativeSize();
    // 1344 is 0.7 of the reference height of 1920. The width follows from the 400 x 800 picture:
    // 1344 x 400 / 800 = 672.
    EXPECT_NEAR(view->RectT()->Size().y, 1344, 0.01f);
    EXPECT_NEAR(view->RectT()->Size().x, 672, 0.01f);
}

} // namespace
} // namespace Corvella::Widgets
