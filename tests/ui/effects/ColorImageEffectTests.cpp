/*
 * Checks how the image, canvas group, mesh and shader effects change what is drawn over time, and
 * which material or component they write to. A test builds a target object, points an effect at
 * it, calls Play and compares the target's alpha, colour or shader values after a number of
 * frames. The fades share one table-driven test, in which a row builds its own scene and hands
 * back a function that reads the animated value. The order of set-up matters where an effect also
 * acts when its component starts: those tests run a frame before Play so that the start does not
 * overwrite what they measure.
 */
#include "ui/effects/HSBColorShaderEffect.h"
#include "ui/effects/ImageEffects.h"
#include "ui/effects/MeshOpacityTweenEffect.h"

#include "EffectTestSupport.h"
#include "platform/ui/SpriteCatalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvella::Effects {
namespace {

using Engine::Color;
using Engine::GameObject;
using Testing::EffectTest;
using Testing::ProbeEffect;

// The table rows are free lambdas that receive the fixture by reference, so whatever they call on
// it has to be public here.
class ColorImageTest : public EffectTest {
public:
    // The tables' set-ups build their scenes through these.
    using EffectTest::AddEffect;
    using EffectTest::Frame;
    using EffectTest::Rect;

    // The image goes on the game object that already carries the sized rect, so its layout size is
    // the one passed in.
    Engine::UI::Image* NewImage(const std::string& name, Engine::Vector2 size = {64, 64}) {
        auto* rect = Rect(name, nullptr, {0, 0}, size);
        return rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    }
    Engine::UI::CanvasGroup* NewGroup() {
        return GameObject::Create("group", canvasObject)->AddComponent<Engine::UI::CanvasGroup>();
    }
};

// A fade's value after each frame of 0.1 s, from the moment it was played (entry 0: before any frame).
struct FadeCase {
    const char* name;
    // Builds the scene, calls Play and returns a probe that reads the current value. The probe
    // holds a raw pointer to a component of the scene, so it may be called only while the
    // fixture's scene exists.
    std::function<std::function<float()>(ColorImageTest&)> play;
    std::vector<float> expected;
};

class FadeTimelines : public ColorImageTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTimelines, FollowTheDelayAndDurationOnGameTime) {
    const FadeCase& c = GetParam();
    std::function<float()> probe = c.play(*this);
    std::vector<float> seen{probe()};
    // Starts at 1 because entry 0 was read before time moved. The length of `expected` thus
    // decides how many frames run.
    for (std::size_t i = 1; i < c.expected.size(); ++i) {
        Frame(0.1f);
        seen.push_back(probe());
    }
    // Guards the indexing below: a row with no expected values still yields one reading, and stops
    // here instead of reading past the end.
    ASSERT_EQ(seen.size(), c.expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i], c.expected[i], 1e-3f) << "after frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FadeTimelines,
                         ::testing::Values(
                             // The group shows its start at once, waits the delay, reaches the target at 0.5 s.
                             FadeCase{"GroupFadeFromZeroToOne",
                                      [](ColorImageTest& t) {
                                          auto* group = t.NewGroup();
                                          // Differs from the start alpha, so the 0 in entry 0
                                          // proves that Play itself writes the start. The delay
                                          // then covers two frames, and the 0.3 s fade rises by a
                                          // third per frame: 1/3, 2/3, 1.
                                          group->SetAlpha(0.7f);
                                          auto* fade = t.AddEffect<CanvasGroupOpacityTweenEffect>("fade");
                                          fade->canvasGroup.Reset(group);
                                          fade->startAlpha = 0;
                                          fade->targetAlpha = 1;
                                          fade->duration = 0.3f;
                                          fade->delay = 0.2f;
                                          fade->Play();
                                          return [group] { return group->Alpha(); };
                                      },
                                      {0, 0, 0, 1.0f / 3, 2.0f / 3, 1, 1}},
                             // A looped yoyo group fade turns back at the target.
                             FadeCase{"GroupFadeYoyo",
                                      [](ColorImageTest& t) {
                                          auto* group = t.NewGroup();
                                          auto* fade = t.AddEffect<CanvasGroupOpacityTweenEffect>("fade");
                                          fade->canvasGroup.Reset(group);
                                          fade->targetAlpha = 1;
                                          fade->duration = 0.2f;
                                          fade->isLooped = true;
                                          // Counts single passes, not round trips: one pass of 0.2
                                          // s up and one down. The way down shows 0.5 after the
                                          // third frame, but the fourth reads 1 instead of 0
                                          // because the end of the fade writes the target.
                                          fade->loops = 2;
                                          fade->loopType = Engine::LoopType::Yoyo;
                                          fade->Play();
                                          return [group] { return group->Alpha(); };
                                      },
                                      // Two passes, up and back down; at the end the group is set to the target.
                                      {0, 0.5f, 1, 0.5f, 1, 1}},
                             // With no duration the tint is set in Play, and the delay is not waited.
                             FadeCase{"ColorWithoutDurationIgnoresTheDelay",
                                      [](ColorImageTest& t) {
                                          auto* image = t.NewImage("img");
                                          auto* tint = t.AddEffect<ImageColorTweenEffect>("tint");
                                          tint->image.Reset(image);
                                          tint->delay = 1;
                                          // No End is set in this row, so the expected red of 0.5
                                          // is the effect's own default.
                                          tint->Play();
                                          return [image] { return image->GetColor().r; };
                                      },
                                      {0.5f, 0.5f}},
                             FadeCase{"ColorOverItsDurationAfterTheDelay",
                                      [](ColorImageTest& t) {
                                          auto* image = t.NewImage("img");
                                          auto* tint = t.AddEffect<ImageColorTweenEffect>("tint");
                                          tint->image.Reset(image);
                                          tint->End = Color{0, 0, 0, 1};
                                          tint->delay = 0.1f;
                                          // The first frame is spent on the delay, so green is
                                          // still 1 there. It reads 0.5 half way through the 0.2 s
                                          // and 0 at the end.
                                          tint->duration = 0.2f;
                                          tint->Play();
                                          return [image] { return image->GetColor().g; };
                                      },
                                      {1, 1, 0.5f, 0, 0}},
                             // The image shows `From` from the frame after the play, then fades to `End`.
                             FadeCase{"ImageOpacityFromToEnd",
                                      [](ColorImageTest& t) {
                                          auto* image = t.NewImage("img");
                                          auto* fade = t.AddEffect<ImageOpacityTweenEffect>("fade");
                                          fade->image.Reset(image);
                                          fade->From = 1;
                                          fade->End = 0;
                                          fade->duration = 0.4f;
                                          t.Frame(0.1f); // the component starts: a zero-length fade to From
                                          // Must come after the frame above, or the start's own
                                          // fade would overwrite it. The value tells the two
                                          // possible starting points apart: a quarter of the way
                                          // from `From` gives 0.75, while a fade from the current
                                          // alpha would give 0.225.
                                          image->SetAlpha(0.3f);
                                          fade->Play();
                                          return [image] { return image->Alpha(); };
                                      },
                                      {0.3f, 0.75f, 0.5f, 0.25f, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorImageTest, GroupFadePlaysItsFollowUpWhenItReachesTheTarget) {
    auto* group = NewGroup();
    auto* fade = AddEffect<CanvasGroupOpacityTweenEffect>("fade");
    ProbeEffect* next = AddProbe("next");
    fade->canvasGroup.Reset(group);
    fade->targetAlpha = 1;
    fade->duration = 0.3f;
    fade->delay = 0.2f;
    // The follow-up is due at delay plus duration, 0.5 s. The test looks at 0.48 s and 0.52 s, so
    // both an early and a late start would show.
    fade->onCompleteEffect.Reset(next);
    fade->Play();
    RunFor(0.48);
    EXPECT_TRUE(Calls("next").empty());
    RunFor(0.04);
    EXPECT_EQ(CountOf("next", "Play"), 1u);
    EXPECT_NEAR(TimeOf("next", "Play"), 0.5, 0.011);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

// For this effect autostart does not mean Play: the alpha moves from 0.8 to the start value and
// stays there, although five frames pass and a target and duration are set.
TEST_F(ColorImageTest, GroupFadeWithAutostartOnlyShowsTheStartAlpha) {
    auto* group = NewGroup();
    group->SetAlpha(0.8f);
    auto* fade = AddEffect<CanvasGroupOpacityTweenEffect>("fade");
    fade->canvasGroup.Reset(group);
    fade->autostart = true;
    fade->startAlpha = 0.2f;
    fade->targetAlpha = 1;
    fade->duration = 0.2f;
    Frames(5);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f) << "started, not played";
    EXPECT_FALSE(fade->FadeTween().IsActive());
    EXPECT_TRUE(fade->IsValid("test"));
    fade->canvasGroup.Reset();
    EXPECT_FALSE(fade->IsValid("test"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "CanvasGroupOpacityTweenEffect GetGrpup is NULL"));
}

// --- Mesh fades --------------------------------------------------------------------------------------------

TEST_F(ColorImageTest, MeshFadeKeepsTheMaterialsColourInTheOverrideAndLeavesTheSharedMaterialAlone) {
    auto material = Engine::Material::Create("shared");
    material->SetMainColor({0.2f, 0.4f, 0.6f, 1});
    GameObject* mesh = GameObject::Create("mesh");
    auto* renderer = mesh->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    // A second user of the same material, there to show that fading one renderer leaves the other
    // as it was.
    auto* other = GameObject::Create("other")->AddComponent<Engine::MeshRenderer>();
    other->SetSharedMaterial(material);
    auto* fade = AddEffect<MeshOpacityTweenEffect>("fade");
    fade->meshRenderer.Reset(renderer);
    fade->startValue = 1;
    fade->endValue = 0;
    fade->duration = 0.4f;
    fade->delay = 0.2f;
    bool completed = false;
    fade->SetOnCompleteAction([&] { completed = true; });
    fade->Play();
    EXPECT_FALSE(renderer->HasPropertyBlock()) << "nothing is drawn before the delay";
    Frames(2);
    Frames(2); // the delayed start, then half the fade
    // Red, green and blue must be the material's, since the override replaces the whole colour and
    // not just its alpha. Alpha is checked only for lying strictly between the ends, so the test
    // does not depend on the easing.
    const auto half = renderer->PropertyBlock().GetColor(Engine::Material::ColorProperty);
    ASSERT_TRUE(half.has_value());
    EXPECT_FLOAT_EQ(half->r, 0.2f);
    EXPECT_FLOAT_EQ(half->g, 0.4f);
    EXPECT_FLOAT_EQ(half->b, 0.6f);
    EXPECT_GT(half->a, 0.0f);
    EXPECT_LT(half->a, 1.0f);
    Frames(4);
    EXPECT_NEAR(renderer->PropertyBlock().GetColor(Engine::Material::ColorProperty)->a, 0, 1e-4f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(material->MainColor(), (Color{0.2f, 0.4f, 0.6f, 1})) << "the shared material is unchanged";
    EXPECT_FALSE(other->HasPropertyBlock());
    EXPECT_FLOAT_EQ(other->MaterialColor().a, 1);
    // The fade works through the property block alone. If it asked for the renderer's own
    // material, the renderer would stop sharing the one it was given.
    EXPECT_FALSE(renderer->HasOwnMaterial());
}

TEST_F(ColorImageTest, MeshFadeWithoutDurationDrawsTheEndAtOnceAndMissingRendererIsReported) {
    auto* renderer = GameObject::Create("mesh")->AddComponent<Engine::MeshRenderer>();
    auto* fade = AddEffect<MeshOpacityTweenEffect>("fade");
    fade->meshRenderer.Reset(renderer);
    fade->endValue = 0.25f;
    // Has no effect here: with no duration the end value is drawn inside Play, and the check below
    // runs before any frame.
    fade->delay = 3;
    fade->Play();
    EXPECT_FLOAT_EQ(renderer->MaterialColor().a, 0.25f);
    EXPECT_EQ(renderer->MaterialColor().r, 1) << "white without a material";

    // Play has to cope with an empty reference by logging a warning, and IsValid reports the same
    // gap with a message of its own.
    fade->meshRenderer.Reset();
    fade->Play();
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "GetRenderer is Empty"));
    EXPECT_FALSE(fade->IsValid("test"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "MeshOpacityTweenEffect GetRenderer is NULL"));
}

// --- Hue, saturation and brightness ------------------------------------------------------------------------

struct HsbCase {
    // The settings are a hue in degrees and two percentages that count from 0 as unchanged. The
    // expected shader values are hue / 360, 1 + saturation / 100 and 1 + brightness / 100.
    int hue;
    int saturation;
    int brightness;
    float expectedHue;
    float expectedSaturation;
    float expectedBrightness;
};

class HsbValues : public ColorImageTest, public ::testing::WithParamInterface<HsbCase> {};

TEST_P(HsbValues, SettingsBecomeShaderValuesOnTheRenderersOwnMaterial) {
    const HsbCase& c = GetParam();
    auto shared = Engine::Material::Create("hsb");
    auto* sprite = GameObject::Create("sprite")->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSharedMaterial(shared);
    auto* effect = AddEffect<HSBColorShaderEffect>("hsb");
    effect->renderer.Reset(sprite);
    effect->SetToHue(c.hue);
    effect->SetToSaturation(c.saturation);
    effect->SetToBrightness(c.brightness);
    int completions = 0;
    effect->SetOnCompleteAction([&] { ++completions; });
    effect->Play();
    // Unlike the base effect's timer, which waits for the next frame even at zero length, this
    // completion runs inside Play. A callback must therefore be assigned before the call.
    EXPECT_EQ(completions, 1) << "without a duration it completes at once";
    const Engine::Material& own = sprite->Material();
    EXPECT_FLOAT_EQ(own.GetFloat(HSBColorShaderEffect::HueProperty), c.expectedHue);
    EXPECT_FLOAT_EQ(own.GetFloat(HSBColorShaderEffect::SaturationProperty), c.expectedSaturation);
    EXPECT_FLOAT_EQ(own.GetFloat(HSBColorShaderEffect::BrightnessProperty), c.expectedBrightness);
    EXPECT_FALSE(shared->HasFloat(HSBColorShaderEffect::HueProperty)) << "the shared material is not touched";
    EXPECT_NE(sprite->SharedMaterial(), shared);
}

// The first row gives 180 / 360 = 0.5, 1 - 0.5 = 0.5 and 1 + 0.2 = 1.2. The last one shows that a
// negative hue is not wrapped: -90 becomes -0.25, not 0.75.
INSTANTIATE_TEST_SUITE_P(Table, HsbValues,
                         ::testing::Values(HsbCase{180, -50, 20, 0.5f, 0.5f, 1.2f}, HsbCase{0, 0, 0, 0, 1, 1},
                                           HsbCase{-90, -100, 100, -0.25f, 0, 2}));

TEST_F(ColorImageTest, AnimatedHsbTweensFromTheMaterialsValuesAndCompletesAtTheEnd) {
    auto* sprite = GameObject::Create("sprite")->AddComponent<Engine::SpriteRenderer>();
    // Saturation and brightness start at 1, the value a setting of 0 stands for, so hue is the one
    // that visibly moves.
    sprite->Material().SetFloat(HSBColorShaderEffect::SaturationProperty, 1);
    sprite->Material().SetFloat(HSBColorShaderEffect::BrightnessProperty, 1);
    auto* effect = AddEffect<HSBColorShaderEffect>("hsb");
    effect->renderer.Reset(sprite);
    effect->SetToHue(90);
    effect->duration = 0.4f;
    effect->delay = 0.2f;
    std::vector<double> completions;
    effect->SetOnCompleteAction([&] { completions.push_back(Now()); });
    effect->Play();
    // The 0.2 s delay and half of the 0.4 s tween have passed. The hue heads for 90 / 360 = 0.25,
    // and 0.75 of that is 0.1875.
    RunFor(0.4);
    // Half way through the tween: the library's default ease, out-quad, stands at 0.75.
    EXPECT_NEAR(sprite->Material().GetFloat(HSBColorShaderEffect::HueProperty), 0.1875f, 2e-3f);
    RunFor(0.25);
    EXPECT_NEAR(sprite->Material().GetFloat(HSBColorShaderEffect::HueProperty), 0.25f, 1e-4f);
    ASSERT_EQ(completions.size(), 1u) << "the owner's callback runs at the first completion";
    EXPECT_NEAR(completions[0], 0.6, 0.011);
}

// --- The blink ---------------------------------------------------------------------------------------------

TEST_F(ColorImageTest, BlinkRunsFromTheDelayToDelayPlusDurationAndCompletesWithIt) {
    // The duration covers the whole blink, so the rise and the fall take 0.2 s each. That puts the
    // half-way points at 0.3 s and 0.5 s, counted from Play with the delay included.
    auto* image = NewImage("img");
    auto* blink = AddEffect<ImageBlinkEffect>("blink");
    blink->image.Reset(image);
    blink->delay = 0.2f;
    blink->duration = 0.4f;
    Frame(); // started: transparent from the next frame on
    Frame();
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
    // A negative start value makes the last check fail if the callback does not run.
    double completedAt = -1;
    const double played = Now();
    blink->SetOnCompleteAction([&] { completedAt = Now() - played; });
    blink->Play();
    // Waiting until 0.2 s; the blink up to opaque at 0.4 s, back to transparent at 0.6 s, as it completes (each
    // of its steps starts on the update after the one before ended: within two frames of 0.01 s).
    const std::vector<std::pair<double, float>> expected{{0.15, 0}, {0.3, 0.5f}, {0.41, 1}, {0.5, 0.5f}, {0.65, 0}};
    for (const auto& [at, alpha] : expected) {
        // The listed times count from Play, but RunFor takes a length of time, so what has already
        // passed is subtracted. The times must therefore be in rising order.
        RunFor(at - (Now() - played));
        // Alpha moves by 0.05 per frame of 0.01 s, so a lag of two frames amounts to 0.1, just
        // inside the tolerance.
        EXPECT_NEAR(image->Alpha(), alpha, 0.11f) << "at " << at << " s";
    }
    EXPECT_NEAR(completedAt, 0.6, 0.011);
}

TEST_F(ColorImageTest, RewindStopsABlinkAndLeavesTheImageTransparent) {
    auto* image = NewImage("img");
    auto* blink = AddEffect<ImageBlinkEffect>("blink");
    blink->image.Reset(image);
    blink->duration = 1;
    Frame();
    blink->Play();
    Frames(4);
    // Makes sure the blink is under way; on an image that is still transparent, the checks after
    // Rewind would pass without it doing anything.
    ASSERT_GT(image->Alpha(), 0.0f);
    blink->Rewind();
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
    // Gives a tween that survived Rewind time to write to the image again.
    Frames(10);
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
}

// --- Pixel density -----------------------------------------------------------------------------------------

TEST_F(ColorImageTest, PixelDensityFollowsTheWidthWithTheStartedMultiplier) {
    auto* image = NewImage("sliced", {64, 40});
    image->SetType(Engine::UI::ImageType::Sliced);
    // The effect sits on the image's own game object, whose width it follows.
    auto* density = image->GetGameObject()->AddComponent<PixelDensityFromSizeEffect>();
    density->image.Reset(image);
    density->Play(); // before the component starts: multiplier 1
    EXPECT_FLOAT_EQ(image->PixelsPerUnitMultiplier(), 1.2f);
    Frame();
    density->Play();
    EXPECT_NEAR(image->PixelsPerUnitMultiplier(), 0.94f * 1.2f, 1e-5f);
    // Doubling the width from 64 to 128 halves the density from 1.2 to 0.6, and the 0.94 picked up
    // at the start still applies. No further Play is needed, as the layout update alone brings the
    // change about.
    image->RectT()->SetSizeDelta({128, 40});
    ui->UpdateLayout();
    EXPECT_NEAR(image->PixelsPerUnitMultiplier(), 0.94f * 0.6f, 1e-5f) << "followed the new width";
    EXPECT_FLOAT_EQ(density->SizeCurrent(), 128);
    // The density varies inversely with the width, so a width of 0 has no usable result and the
    // previous value is kept.
    image->RectT()->SetSizeDelta({0, 40});
    ui->UpdateLayout();
    EXPECT_NEAR(image->PixelsPerUnitMultiplier(), 0.94f * 0.6f, 1e-5f) << "no width: the last density stays";
    density->image.Reset();
    EXPECT_FALSE(density->IsValid("test"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "PixelDensityFromSizeEffect Image is empty"));
}

} // namespace
} // namespace Corvella::Effects
