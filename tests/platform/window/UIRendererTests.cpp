/*
 * Draws UI objects with a UIRenderer on a software surface of 200 x 100 pixels and checks the
 * picture and the renderer's counters. A test builds boxes, labels or other components on the
 * fixture's canvas, calls Draw and reads pixels with At, whose origin is at the bottom left as in
 * the layout. Changes to an object show up with the next Draw, and so does the release of textures
 * whose owner has gone. The counters tell what pixels can't: batches sent to SDL, label textures
 * made, pictures held and warnings logged.
 */
#include "WindowTestSupport.h"

#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"
#include "platform/particles/engine/ParticleSystemComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UILayoutLoader.h"

#include <fstream>
#include <iterator>

namespace Corvella::Engine::Window::Testing {
namespace {

using namespace Corvella::Engine::UI;

using UIRendererTest = SoftwareUITest;

TEST_F(UIRendererTest, SolidImagesLandWhereTheLayoutPutsThemWithTheOriginAtTheBottomLeft) {
    Box("Red", {20, 20}, {40, 40}, {1, 0, 0, 1});   // 0..40 on both axes
    Box("Blue", {170, 80}, {60, 40}, {0, 0, 1, 1}); // 140..200 x 60..100
    Draw();

    EXPECT_EQ(At(5, 5).r, 255);
    EXPECT_EQ(At(35, 35).r, 255);
    EXPECT_TRUE(Near(At(45, 20), Black));
    // The top-right box is in the top rows of the picture.
    EXPECT_EQ(At(190, 95).b, 255);
    // PixelOf counts rows from the top of the surface, so row 2 is at the upper edge, where At has
    // 95.
    EXPECT_EQ(PixelOf(surface_, 190, 2).b, 255);
    EXPECT_TRUE(Near(At(190, 50), Black));
}

TEST_F(UIRendererTest, LaterSiblingsAndHigherLayersCoverWhatIsBelow) {
    GameObject* popup = GameObject::Create("Popup", canvasObject);
    auto* layer = popup->AddComponent<Canvas>();
    // Without its own sorting the popup would be drawn in the order of the siblings and be covered
    // by Screen, which is created later.
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(5);
    // Stretched over the canvas, so that positions inside the popup are measured as on the screen
    // and PopupBox lies in the middle of Screen.
    dynamic_cast<RectTransform*>(popup->GetTransform())->Stretch();
    Box("PopupBox", {100, 50}, {20, 20}, {0, 1, 0, 1}, popup);
    // Created after the popup, but in the lower layer.
    Box("Screen", {100, 50}, {100, 60}, {1, 0, 0, 1});
    Box("Over", {60, 50}, {20, 20}, {0, 0, 1, 1});
    Draw();

    // Three points for three rules: the higher layer wins over the later sibling, the later
    // sibling wins within a layer, and Screen shows where nothing covers it.
    EXPECT_TRUE(Near(At(100, 50), {0, 255, 0}));
    EXPECT_TRUE(Near(At(60, 50), {0, 0, 255}));
    EXPECT_TRUE(Near(At(130, 50), {255, 0, 0}));
}

TEST_F(UIRendererTest, CanvasGroupOpacityBlendsWithWhatIsBelow) {
    Image* faded = Box("Faded", {100, 50}, {100, 50}, {1, 1, 1, 1});
    faded->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Draw();

    const Rgb half = At(100, 50);
    // White at half opacity over black is 127.5; the margin allows for rounding either way.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.g, 128, 2);
}

TEST_F(UIRendererTest, AMaskClipsWhatLiesInsideIt) {
    RectTransform* viewport = Rect("Viewport", nullptr, {100, 50}, {40, 40}, {0, 0});
    viewport->GetGameObject()->AddComponent<RectMask>();
    // The mask is 80..120 x 30..70 and the content reaches past it on all sides, so the points at
    // 78 and 72, two pixels outside, would be yellow without the clipping.
    Box("Content", {0, 0}, {200, 100}, {1, 1, 0, 1}, viewport->GetGameObject());
    Draw();

    EXPECT_TRUE(Near(At(100, 50), {255, 255, 0}));
    EXPECT_TRUE(Near(At(82, 50), {255, 255, 0}));
    EXPECT_TRUE(Near(At(78, 50), Black));
    EXPECT_TRUE(Near(At(100, 72), Black));
}

TEST_F(UIRendererTest, RoundedTilesLeaveTheirCornersOpen) {
    Image* tile = Box("Tile", {100, 50}, {80, 80}, {1, 1, 1, 1});
    // The corner's circle has its centre at (80, 30). The point (61, 11) is about 27 from it and
    // stays open, while (61, 50) lies on the straight part of the edge and is filled.
    tile->SetFloat(DrawList::CornerRadiusParameter, 20.0f);
    Draw();

    // 60..140 x 10..90
    EXPECT_TRUE(Near(At(61, 11), Black));
    EXPECT_TRUE(Near(At(138, 88), Black));
    EXPECT_TRUE(Near(At(100, 50), {255, 255, 255}));
    EXPECT_TRUE(Near(At(61, 50), {255, 255, 255}));
    EXPECT_TRUE(Near(At(100, 88), {255, 255, 255}));
}

TEST_F(UIRendererTest, SpritesComeFromTheResourcesTintedAndTheRightWayUp) {
    // Top half red, bottom half blue; left column green.
    WritePng(folder.Path() / "shipped" / "sprites" / "ui" / "tile.png", 4, 4, [](int x, int y) {
        // Here y counts from the top of the picture, so rows 0 and 1 are its upper half.
        return x == 0 ? Rgb{0, 255, 0} : y < 2 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
    });
    // Covers 60..140 x 10..90, so each picture pixel is 20 x 20 on the screen: (120, 80) is in
    // column 3 of the top row, and (65, 50) in the green column 0.
    Box("Sprite", {100, 50}, {80, 80}, {1, 1, 1, 1})->SetSprite("ui/tile");
    Box("Tinted", {20, 20}, {20, 20}, {0.5f, 0.5f, 0.5f, 1})->SetSprite("ui/tile");
    Draw();

    EXPECT_TRUE(Near(At(120, 80), {255, 0, 0}));
    EXPECT_TRUE(Near(At(120, 20), {0, 0, 255}));
    EXPECT_TRUE(Near(At(65, 50), {0, 255, 0}));
    // The small box is 10..30 on both axes, so this point is in the picture's second row, red; the
    // tint halves it to 128.
    EXPECT_TRUE(Near(At(25, 25), {128, 0, 0}, 4));
}

// A picture decoded at run time (as the content loader does: its texture not readable) is drawn from its pixels
// by its sprite's catalog name, the right way up; once its sprite or its texture has gone, the name draws the
// placeholder and the copy is dropped.
TEST_F(UIRendererTest, APictureLoadedAtRunTimeIsDrawnUntilItsSpriteOrTextureGoes) {
    // Top half red, bottom half blue.
    const auto file = folder.Path() / "picture.png";
    WritePng(file, 4, 4, [](int, int y) { return y < 2 ? Rgb{255, 0, 0} : Rgb{0, 0, 255}; });
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto load = [&bytes] {
        // The size given here is a placeholder: LoadImage takes the picture's own, and the sprite
        // below uses all 4 x 4 pixels of it.
        auto texture = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
        EXPECT_TRUE(texture->LoadImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                       /*markNonReadable=*/true));
        return texture;
    };
    // Both ways of losing the picture are tried with objects of their own. The round that destroys
    // the sprite keeps its texture, and the other way round.
    for (const bool spriteGoes : {true, false}) {
        SCOPED_TRACE(spriteGoes ? "the sprite goes" : "the texture goes");
        const auto texture = load();
        const auto sprite = Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100, 0, SpriteMeshType::FullRect);
        Image* image = Box(spriteGoes ? "PictureA" : "PictureB", {100, 50}, {80, 80}, {1, 1, 1, 1});
        // The image holds the picture's name and not the sprite, so it does not keep the picture
        // alive.
        image->SetSprite(sprite->CatalogName());
        Draw();
        EXPECT_TRUE(Near(At(100, 80), {255, 0, 0}));
        EXPECT_TRUE(Near(At(100, 20), {0, 0, 255}));
        // One in the second round as well, so nothing is left over from the first.
        EXPECT_EQ(Renderer().Sprites().PicturesHeld(), 1u);

        // The two pointers have different types, so one is cast to the common base to give the
        // conditional a single type.
        Object::DestroyImmediate(spriteGoes ? static_cast<Object*>(sprite.get()) : texture.get());
        Draw();
        EXPECT_TRUE(Near(At(100, 80), ToRgb(UIRenderer::PlaceholderTint)));
        // The copy is dropped by the Draw after the destruction, the same one that first shows the
        // placeholder.
        EXPECT_EQ(Renderer().Sprites().PicturesHeld(), 0u);
        Object::DestroyImmediate(image->GetGameObject());
    }
}

TEST_F(UIRendererTest, SpritesThatCannotBeLoadedDrawThePlaceholderAndAreReportedOnce) {
    std::filesystem::create_directories(folder.Path() / "shipped" / "sprites");
    const auto sprites = folder.Path() / "shipped" / "sprites";
    std::ofstream(sprites / "broken.png") << "not a png";
    // A PNG without its end chunk, and one whose second chunk claims 256 bytes of a 74-byte file (the image
    // library would read past the end for ever).
    WritePng(sprites / "whole.png", 2, 2, [](int, int) { return Rgb{0, 255, 0}; });
    std::string whole;
    {
        std::ifstream in(sprites / "whole.png", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG's end chunk is 12 bytes: length, type and checksum of four each, with no data.
    std::ofstream(sprites / "cut.png", std::ios::binary) << whole.substr(0, whole.size() - 12);
    const unsigned char overlong[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                      0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06,
                                      0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x01, 0x00, 0x67, 0x41,
                                      0x4d, 0x41, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4,
                                      0x89, 0x00, 0x00, 0x00, 0x01, 0x80, 0x51, 0x5a, 0xff, 0xa4, 0x00, 0x00, 0x00,
                                      0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::ofstream(sprites / "overlong.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(overlong), sizeof overlong);
    // Besides the damaged files there is a name without a file and two that lead out of the
    // sprites folder; all of them have to end as placeholders.
    const std::vector<std::string> names{"missing", "../outside", "/etc/passwd", "broken", "cut", "overlong"};
    float x = 20;
    for (const std::string& name : names) {
        Box(name, {x, 50}, {24, 24}, {1, 1, 1, 1})->SetSprite(name);
        // Boxes 24 wide at steps of 32 don't touch, and the sixth, at 180, still ends inside the
        // 200 pixels.
        x += 32;
    }
    Draw();
    // The second draw asks for the same sprites again; a failure that was not remembered would
    // give twelve warnings and not six.
    Draw();

    x = 20;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Near(At(x, 50), ToRgb(UIRenderer::PlaceholderTint)));
        x += 32;
    }
    EXPECT_EQ(log->Count(LogType::Warning), names.size());
}

TEST(UIRendererPlaceholders, AColourNamedInTheSpriteTintsItsPlaceholder) {
    EXPECT_EQ(UIRenderer::PlaceholderColor("popup_frame"), UIRenderer::PlaceholderTint);
    // The colour is the last word of the file name, after a folder and an underscore, and is still
    // found.
    const Color green = UIRenderer::PlaceholderColor("buttons/button_green");
    EXPECT_GT(green.g, green.r + 0.1f);
    EXPECT_GT(green.g, green.b);
    EXPECT_EQ(UIRenderer::PlaceholderColor("red"), Color::Lerp({1, 0, 0, 1}, UIRenderer::PlaceholderTint, 0.5f));
    // The letters of "red" are in this name but not as a word of their own, so the plain tint
    // stays.
    EXPECT_EQ(UIRenderer::PlaceholderColor("bored"), UIRenderer::PlaceholderTint);
}

TEST_F(UIRendererTest, LabelsDrawInsideTheirRectangleByAlignment) {
    struct Case {
        TextAlignment alignment;
        Engine::Rect inked;
        Engine::Rect blank;
    };
    // The label spans 10..190 x 30..70.
    const std::vector<Case> cases{
        {TextAlignment::Left, {10, 30, 60, 40}, {130, 30, 60, 40}},
        {TextAlignment::Right, {130, 30, 60, 40}, {10, 30, 60, 40}},
        {TextAlignment::Top, {70, 50, 60, 20}, {10, 30, 180, 8}},
        {TextAlignment::Bottom, {70, 30, 60, 20}, {10, 62, 180, 8}},
    };
    TextLabel* label = Label("Word", {100, 50}, {180, 40});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        label->SetAlignment(c.alignment);
        Draw();
        EXPECT_GT(CountOtherThan(Black, c.inked), 20);
        EXPECT_EQ(CountOtherThan(Black, c.blank), 0);
        // The strips below and above the label stay black, with two pixels left between them and
        // its edges at 30 and 70.
        EXPECT_EQ(CountOtherThan(Black, {0, 0, 200, 28}), 0);
        EXPECT_EQ(CountOtherThan(Black, {0, 72, 200, 28}), 0);
    }
}

// A popup's button as its layout gives it: the label stretched over the button, with no anchored position of
// its own. Drawn, the label's text lies in the middle of the button whatever the button's pivot (the pivot is
// where the button's position is measured from, not where its children sit).
TEST_F(UIRendererTest, AButtonsLabelFromALayoutIsDrawnOnTheButtonWhateverItsPivot) {
    const Color buttonColour{0, 0, 0.5f, 1};
    const Engine::Rect box{40, 30, 120, 40};
    // Well below 255, so that the softened edges of letters count too. The button's own colour has
    // no red or green and can't pass.
    const auto white = [](Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150; };
    // The position is worked out from the pivot, so the button covers the same box each time:
    // pivot (1, 1) is placed at (160, 70) and (0, 0) at (40, 30).
    for (const Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0.5f, 0}, Vector2{1, 1}, Vector2{0, 0}}) {
        SCOPED_TRACE(std::to_string(pivot.x) + ", " + std::to_string(pivot.y));
        const nlohmann::json layout = {
            {"name", "Button"},
            {"rect",
             {{"anchorMin", {0, 0}},
              {"anchorMax", {0, 0}},
              {"pivot", {pivot.x, pivot.y}},
              {"anchoredPosition", {box.x + box.width * pivot.x, box.y + box.height * pivot.y}},
              {"sizeDelta", {box.width, box.height}}}},
            {"components", {{{"type", "Image"}, {"color", {0, 0, 0.5, 1}}}, {{"type", "Button"}}}},
            {"children",
             {{{"name", "Label"},
               {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
               {"components", {{{"type", "Label"}, {"text", "Buy"}, {"fontSize", 24}, {"alignment", 4}}}}}}}};
        GameObject* button = UILayoutLoader().Build(layout, canvasObject);
        Draw();
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (white(At(static_cast<float>(x), static_cast<float>(y)))) {
                    // Tests the middle of the pixel, so that one on the box's edge belongs clearly
                    // to one side.
                    const bool in = box.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                    (in ? inside : outside) += 1;
                }
            }
        }
        EXPECT_GT(inside, 30);
        EXPECT_EQ(outside, 0);
        // Nothing of the text near the button's edges.
        EXPECT_TRUE(Near(At(box.x + 4, box.y + box.height * 0.5f), ToRgb(buttonColour)));
        EXPECT_TRUE(Near(At(box.x + box.width * 0.5f, box.y + 3), ToRgb(buttonColour)));
        // Removed before the next round, where its text would otherwise lie under the new button
        // and be counted again.
        Object::DestroyImmediate(button);
    }
}

TEST_F(UIRendererTest, LabelColoursAndColourTagsColourTheirText) {
    TextLabel* label = Label("<color=#ff0000>RRRR</color>GGGG", {100, 50}, {180, 40});
    // The label's colour is for text outside colour tags, so it reaches the G letters while the R
    // letters keep the tag's red.
    label->SetColor({0, 1, 0, 1});
    label->SetFontSize(30);
    Draw();

    int red = 0;
    int green = 0;
    for (int y = 30; y < 70; ++y) {
        for (int x = 10; x < 190; ++x) {
            const Rgb c = At(static_cast<float>(x), static_cast<float>(y));
            // Only nearly pure pixels count; the softened edges of the letters match neither
            // colour.
            red += c.r > 200 && c.g < 40 ? 1 : 0;
            green += c.g > 200 && c.r < 40 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 30);
    EXPECT_GT(green, 30);
}

TEST_F(UIRendererTest, TextWrapsBetweenWordsToTheLabelsWidth) {
    TextLabel* label = Label("one two three four five six", {100, 50}, {180, 40});
    const TextTexture& oneLine = Renderer().Texts().Get(*label, 20, 0);
    // Copied before the next Get for this label, which may replace the texture that oneLine refers
    // to.
    const int lineHeight = oneLine.height;
    EXPECT_GT(oneLine.width, 100);
    // The last argument is the width to wrap to, and 0 means no wrapping. The line is wider than
    // 100 unwrapped, so it has to break at least once.
    const TextTexture& wrapped = Renderer().Texts().Get(*label, 20, 100);
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GE(wrapped.height, 2 * lineHeight);
    label->SetText("first\nsecond");
    // A line break in the text counts even when wrapping is off.
    EXPECT_EQ(Renderer().Texts().Get(*label, 20, 0).height, 2 * lineHeight);
}

TEST_F(UIRendererTest, ALabelsTextureIsMadeAgainOnlyWhenWhatItShowsChanges) {
    TextLabel* label = Label("Score", {100, 50}, {180, 40});
    Draw();
    Draw();
    // The second draw, with nothing changed, uses the texture of the first.
    EXPECT_EQ(Renderer().Texts().Made(), 1u);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes{
        {"text", [&] { label->SetText("Score 10"); }},
        {"colour",
         [&] {
             label->SetColor({1, 0, 0, 1});
         }},
        {"font size", [&] { label->SetFontSize(24); }},
        {"alignment", [&] { label->SetAlignment(TextAlignment::Left); }},
        {"direction", [&] { label->SetIsRightToLeftText(true); }},
        {"width",
         [&] {
             label->RectT()->SetSizeDelta({120, 40});
         }},
    };
    // Goes up by one for each change, from 1 to 7. Each change is drawn twice, so a texture made
    // again without need would also be noticed.
    std::uint64_t made = 1;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        Draw();
        Draw();
        EXPECT_EQ(Renderer().Texts().Made(), ++made);
    }
    // Fading a label does not make its text again.
    label->SetAlpha(0.5f);
    Draw();
    EXPECT_EQ(Renderer().Texts().Made(), made);

    Object::DestroyImmediate(label->GetGameObject());
    Draw();
    // The texture of a destroyed label is released by the next Draw.
    EXPECT_EQ(Renderer().Texts().Count(), 0u);
}

TEST_F(UIRendererTest, CommandsWithTheSameTextureAndClipGoToSdlInOneBatch) {
    for (int i = 0; i < 40; ++i) {
        // Twenty cells in each of two rows, 8 pixels wide at steps of 10. They don't overlap and
        // share texture and clip, so forty commands become one batch.
        Box("Cell", {static_cast<float>(5 + (i % 20) * 10), static_cast<float>(20 + (i / 20) * 20)}, {8, 8},
            {1, 1, 1, 1});
    }
    Draw();
    EXPECT_EQ(Renderer().LastFrame().commands, 40);
    EXPECT_EQ(Renderer().LastFrame().batches, 1);

    // A label between two runs of solids splits them: solids, text, solids.
    Label("A", {100, 80}, {40, 20});
    Box("After", {150, 80}, {8, 8}, {1, 1, 1, 1});
    Draw();
    // The box after the label can't join the first batch, although its texture is the same,
    // because that would change the drawing order.
    EXPECT_EQ(Renderer().LastFrame().batches, 3);
}

TEST_F(UIRendererTest, ParticlesDrawAsQuadsOfTheirStartColour) {
    RectTransform* area = Rect("Sparkles", nullptr, {100, 50}, {60, 60}, {0, 0});
    auto* particles = area->GetGameObject()->AddComponent<ParticleSystemComponent>();
    // Keeps the system from emitting by itself, so the ten particles below are all there are.
    particles->System().SetPlayOnAwake(false);
    particles->System().SetStartColor({1, 0, 1, 1});
    particles->System().Emit(10);
    Draw();

    const int lit = CountOtherThan(Black, {60, 10, 80, 80}, 40);
    // Ten quads of 8 x 8 pixels, some of them overlapping.
    EXPECT_GT(lit, 150);
    // Ten quads of 64 pixels cover 640 at most; overlaps bring the number down, which is why the
    // lower bound is far smaller.
    EXPECT_LE(lit, 640);
    EXPECT_EQ(CountOtherThan(Black, {0, 0, 55, 100}), 0);
}

} // namespace
} // namespace Corvella::Engine::Window::Testing
