/*
 * Drives the two colour widgets on live objects and reads the colour back from the Image or
 * TextLabel they paint. The first two tests set the widgets' references and colours in code and
 * trigger them through pointer calls, enabling and destruction. The last one builds both from a
 * JSON layout, which brings in the class names, the "." references and the layout's own way of
 * writing colours.
 */
#include "ui/widgets/LabelStoreColor.h"
#include "ui/widgets/Set2ColorImage.h"
#include "ui/widgets/WidgetLayouts.h"

#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Widgets {
namespace {

using Engine::Color;

class ColorWidgetTest : public Effects::Testing::EffectTest {};

TEST_F(ColorWidgetTest, ImageShowsItsNormalColourAtStartAndThePressedOneWhileDown) {
    auto* rect = Rect("button", nullptr, {0, 0}, {100, 100});
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor({0, 1, 0, 1});
    auto* swap = rect->GetGameObject()->AddComponent<Set2ColorImage>();
    swap->image.Reset(image);
    swap->normalColor = {1, 1, 1, 1};
    // The image was set to green above, so white after this frame can only come from the widget,
    // with no pointer event needed.
    Frame();
    EXPECT_EQ(image->GetColor(), Color::White());
    Engine::UI::PointerEventData data;
    swap->OnPointerDown(data);
    // clickedColor is left alone here, so half grey is the widget's default pressed colour.
    EXPECT_EQ(image->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    swap->OnPointerUp(data);
    EXPECT_EQ(image->GetColor(), Color::White());
    // The image is left in its pressed colour on purpose: the white checked after the destruction
    // then has to be written by the widget as it goes.
    swap->SetClickedColor();
    Engine::Object::DestroyImmediate(swap);
    EXPECT_EQ(image->GetColor(), Color::White()) << "the normal colour when it goes";
}

TEST_F(ColorWidgetTest, LabelGetsItsStoredColourBackEachTimeItIsEnabled) {
    auto* rect = Rect("label", nullptr, {0, 0}, {100, 40});
    auto* label = rect->GetGameObject()->AddComponent<Engine::UI::TextLabel>("Hi");
    label->SetColor({1, 0.5f, 0.25f, 1});
    auto* store = rect->GetGameObject()->AddComponent<LabelStoreColor>();
    store->StoreColor();
    // Channels are rounded to the nearest byte: 0.5 x 255 = 127.5 is stored as 128 and 0.25 x 255
    // = 63.75 as 64.
    EXPECT_EQ(store->storedColor, (Engine::Color32{255, 128, 64, 255}));
    label->SetColor({0, 0, 0, 1});
    rect->GetGameObject()->SetActive(false);
    rect->GetGameObject()->SetActive(true);
    // The colour returns from its bytes, so green is 128/255, about 0.502, and no longer the 0.5
    // set at first.
    EXPECT_NEAR(label->GetColor().g, 128.0f / 255, 1e-6f);
    label->SetColor({0, 0, 0, 1});
    rect->GetGameObject()->SetActive(false);
    rect->GetGameObject()->SetActive(true);
    EXPECT_NEAR(label->GetColor().r, 1, 1e-6f) << "again at the next enabling";
}

TEST_F(ColorWidgetTest, LayoutsPlaceBothWidgetsByClassName) {
    Engine::UI::UILayoutLoader loader;
    WidgetLayouts::Register(loader);
    Engine::GameObject* root = loader.Build(nlohmann::json::parse(R"({
        "name": "Row",
        "components": [{"type": "Image"},
                       {"type": "Set2ColorImage", "image": ".", "clickedColor": [1, 0, 0]},
                       {"type": "Label", "text": "x"},
                       {"type": "LabelStoreColor", "label": ".", "storedColor": [0, 0, 1, 1]}]
    })"),
                                            canvasObject);
    auto* swap = root->GetComponent<Set2ColorImage>();
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->image.Get(), root->GetComponent<Engine::UI::Image>());
    // The layout gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(swap->clickedColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(root->GetComponent<Engine::UI::TextLabel>()->GetColor(), (Color{0, 0, 1, 1})) << "enabled once built";
    // A reference to a name that is not in the layout fails the build with an exception instead of
    // leaving the image null.
    EXPECT_THROW(loader.Build(nlohmann::json::parse(
                                  R"({"name": "Bad", "components": [{"type": "Set2ColorImage", "image": "Missing"}]})"),
                              canvasObject),
                 InvalidDataException);
}

} // namespace
} // namespace Corvella::Widgets
