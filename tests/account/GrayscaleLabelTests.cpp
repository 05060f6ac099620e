// A label's grey look: its colour and its material's colours turn to their grey values and come back exactly, on a
// private copy of its material; a label without material colours greys its colour only.

#include "account/GrayscaleLabel.h"

#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

class GrayscaleLabelTest : public Engine::Testing::EngineTest {};

// Compares within 1e-5 because the grey values are float sums; the text tells which colour failed.
void ExpectColor(Engine::Color actual, Engine::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST_F(GrayscaleLabelTest, TheGreyValueWeighsRedGreenAndBlueAndKeepsAlpha) {
    struct Case {
        Engine::Color color;
        float grey;
    };
    // The first three cases each isolate one weight. The weights add up to 1, so white stays 1,
    // and the mixed case gives 0.2 * 0.299 + 0.4 * 0.587 + 0.6 * 0.114 = 0.363. The differing
    // alphas show that alpha is passed through.
    for (const auto& c : {Case{{1, 0, 0, 0.5f}, 0.299f}, Case{{0, 1, 0, 1}, 0.587f}, Case{{0, 0, 1, 1}, 0.114f},
                          Case{{1, 1, 1, 0.25f}, 1.0f}, Case{{0.2f, 0.4f, 0.6f, 1}, 0.363f}}) {
        ExpectColor(GrayscaleLabel::ConvertToGrayscale(c.color), {c.grey, c.grey, c.grey, c.color.a}, "grey");
    }
}

TEST_F(GrayscaleLabelTest, GreyAndBackRestoresTheLabelExactlyOnItsOwnMaterialCopy) {
    Engine::GameObject* go = Engine::GameObject::Create("Title");
    auto* label = go->AddComponent<Engine::UI::TextLabel>();
    label->SetColor({0.9f, 0.3f, 0.1f, 0.8f});
    label->SetMaterialName("Shared outline");
    label->SetColorParameter("_OutlineColor", {0.1f, 0.2f, 0.9f, 1});
    auto* companion = go->AddComponent<GrayscaleLabel>();
    companion->InitMaterial("grey face");
    // The copy is made by InitMaterial itself, before anything is greyed.
    EXPECT_EQ(label->MaterialName(), "Shared outline (grayscale)");

    // The second round would fail if the companion took grey values for the originals or greyed
    // what was already grey.
    for (int round = 0; round < 2; ++round) {
        companion->SetGrayscale(true);
        ExpectColor(label->GetColor(), GrayscaleLabel::ConvertToGrayscale({0.9f, 0.3f, 0.1f, 0.8f}), "text grey");
        ExpectColor(*label->GetColorParameter("_OutlineColor"),
                    GrayscaleLabel::ConvertToGrayscale({0.1f, 0.2f, 0.9f, 1}), "outline grey");
        EXPECT_FALSE(label->GetColorParameter("_GlowColor").has_value()) << "a colour it had not stays absent";
        companion->SetGrayscale(false);
        ExpectColor(label->GetColor(), {0.9f, 0.3f, 0.1f, 0.8f}, "text back");
        ExpectColor(*label->GetColorParameter("_OutlineColor"), {0.1f, 0.2f, 0.9f, 1}, "outline back");
    }

    // Destroyed while still grey: the companion has to give back both the shared material and the
    // text colour on its way out. Its pointer must not be used after this.
    companion->SetGrayscale(true);
    Engine::Object::DestroyImmediate(companion);
    EXPECT_EQ(label->MaterialName(), "Shared outline") << "the copy goes with the companion";
    ExpectColor(label->GetColor(), {0.9f, 0.3f, 0.1f, 0.8f}, "restored at its end");
}

TEST_F(GrayscaleLabelTest, WithoutALabelNothingIsGreyed) {
    Engine::GameObject* go = Engine::GameObject::Create("Icon");
    auto* companion = go->AddComponent<GrayscaleLabel>();
    companion->InitMaterial("grey face");
    companion->SetGrayscale(true);
    // The flag tells whether a grey look is applied, not what was last asked for, so it stays
    // false when there is no label to grey.
    EXPECT_FALSE(companion->Grayscale());
}

} // namespace
} // namespace Corvella::Tillora::Testing
