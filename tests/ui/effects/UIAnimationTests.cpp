/*
 * Steps UI animations frame by frame and reads the animated property back from the target. Static
 * factories attach a UIAnimation to the target's object, and Play starts it, except for SwapText,
 * which starts by itself. An object keeps one animation per property type, so a second factory
 * call for the same property returns the first one. For that reason tests that need an untouched
 * run take a new Box.
 */
#include "ui/effects/UIAnimation.h"

#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include "EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Effects {
namespace {

using Testing::EffectTest;
using ::testing::ElementsAre;
using ::testing::Pointwise;
using Type = UIAnimation::Type;

class UIAnimationTest : public EffectTest {
protected:
    Engine::UI::RectTransform* Box() { return Rect("box", nullptr, {0, 0}, {100, 40}); }
    float ScaleX(Engine::UI::RectTransform* r) { return r->LocalScale().x; }
};

// Expected scale halfway through a 0 to 10 run. EaseIn gives 10 * 0.5^3 = 1.25, EaseOut gives 10 *
// (1 - 0.5^3) = 8.75, and Custom gives 10 * 1.2 = 12, beyond the end value.
struct StyleCase {
    UIAnimation::Style style;
    float atHalfTime;
};

TEST_F(UIAnimationTest, StylesShapeTheRunAndOnlyColoursAreClamped) {
    // The middle key sits exactly at the sampled time 0.5, so the expected 1.2 does not depend on
    // how the curve interpolates between keys.
    const Engine::AnimationCurve overshoot({{0, 0, 3, 3}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    for (const StyleCase c :
         {StyleCase{UIAnimation::Style::Linear, 5}, StyleCase{UIAnimation::Style::EaseIn, 1.25f},
          StyleCase{UIAnimation::Style::EaseOut, 8.75f}, StyleCase{UIAnimation::Style::Custom, 12}}) {
        // A new box for each style; on a shared one the factory would return the previous
        // animation.
        auto* box = Box();
        UIAnimation& a = UIAnimation::ScaleX(*box, 0, 10, 1);
        a.style = c.style;
        a.animationCurve = overshoot;
        a.Play();
        Frame(0.5f);
        EXPECT_NEAR(ScaleX(box), c.atHalfTime, 1e-4f) << static_cast<int>(c.style);
    }

    auto* image = Engine::GameObject::Create("image", canvasObject)->AddComponent<Engine::UI::Image>();
    UIAnimation& colour = UIAnimation::Color(*image, Engine::Color{0, 0, 0, 0}, Engine::Color{1, 1, 1, 1}, 1);
    colour.style = UIAnimation::Style::Custom;
    colour.animationCurve = overshoot;
    colour.Play();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 1) << "the eased progress 1.2 is clamped for colours";
}

// Values after each frame of 0.5 s of a 0 -> 10 run of one second, and how often the finish callback ran.
struct LoopCase {
    const char* name;
    UIAnimation::LoopType loop;
    std::vector<float> values;
    int finished;
    // Whether the object no longer has the animation after the last frame.
    bool removed;
};

class LoopKinds : public UIAnimationTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopKinds, EachRunEndsAsItsLoopKindSays) {
    const LoopCase& c = GetParam();
    auto* box = Box();
    UIAnimation& a = UIAnimation::ScaleX(*box, 0, 10, 1);
    a.loopType = c.loop;
    int finished = 0;
    // Counts calls rather than setting a flag, so a second finish of a None run would be caught,
    // as would a finish at the end of a repeating leg.
    a.SetOnAnimationFinished([&](Engine::GameObject* go) {
        EXPECT_EQ(go, box->GetGameObject());
        ++finished;
    });
    a.Play();
    std::vector<float> seen;
    // The length of `values` sets how many frames run. The None row goes two frames past its end
    // to show that the value stays at 10 and the callback does not come again.
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        Frame(0.5f);
        seen.push_back(ScaleX(box));
    }
    EXPECT_THAT(seen, Pointwise(::testing::FloatEq(), c.values));
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(UIAnimation::GetAnimation(*box->GetGameObject(), Type::ScaleX) == nullptr, c.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoopKinds,
    ::testing::Values(
        LoopCase{"NoneEndsOnceAndRemovesItself", UIAnimation::LoopType::None, {5, 10, 10, 10}, 1, true},
        LoopCase{"RepeatRestartsAtTheStart", UIAnimation::LoopType::Repeat, {5, 10, 5, 10, 5, 10}, 0, false},
        LoopCase{"ReverseAlternatesWithoutEnd", UIAnimation::LoopType::Reverse, {5, 10, 5, 0, 5, 10}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIAnimationTest, ZeroDurationAppliesTheEndValueOnTheFirstUpdate) {
    auto* box = Box();
    UIAnimation& a = UIAnimation::PositionY(*box, 3, 30, 0);
    a.Play();
    // Even with no duration the run is not finished inside Play; the end value arrives with the
    // next frame.
    EXPECT_TRUE(a.IsPlaying());
    Frame();
    EXPECT_FLOAT_EQ(box->AnchoredPosition().y, 30);
}

TEST_F(UIAnimationTest, StartValuesComeFromTheTargetWhenAskedAndTheDelayIsGameTime) {
    auto* box = Box();
    UIAnimation& height = UIAnimation::Height(*box, 80, 1);
    height.startDelay = 0.5f;
    height.startOnFirstFrame = true;
    height.Play();
    // Only the end value 80 was given. The start is already read right after Play, before the
    // delay has passed.
    EXPECT_FLOAT_EQ(height.fromValue, 40) << "the current height";
    // Three frames at scale 0 must not use up the 0.5 s delay. At scale 1 the first frame ends the
    // delay and the second is half of the 1 s run: 40 + (80 - 40) * 0.5 = 60.
    runtime->SetTimeScale(0);
    Frames(3, 0.5f);
    EXPECT_FALSE(height.IsPlaying());
    runtime->SetTimeScale(1);
    Frame(0.5f);
    EXPECT_TRUE(height.IsPlaying());
    Frame(0.5f);
    EXPECT_FLOAT_EQ(box->SizeDelta().y, 60);
}

TEST_F(UIAnimationTest, AFactoryReusesTheRunningAnimationOfTheSameProperty) {
    auto* box = Box();
    UIAnimation& first = UIAnimation::PositionX(*box, 0, 100, 2);
    first.style = UIAnimation::Style::EaseIn;
    first.Play();
    Frame(0.5f);
    // The second call overwrites range and duration but not the style, so a caller that needs a
    // certain style must set it again after the factory call.
    UIAnimation& second = UIAnimation::PositionX(*box, 50, 10, 1);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.style, UIAnimation::Style::EaseIn) << "the style stays";
    EXPECT_FLOAT_EQ(second.fromValue, 50);
    EXPECT_FLOAT_EQ(second.duration, 1);
    EXPECT_NE(&UIAnimation::GetUIAnimation(*box->GetGameObject(), Type::PositionY), &first);
}

TEST_F(UIAnimationTest, AlphaAddsANonBlockingGroupAndRemovesItWithTheAnimation) {
    auto* box = Box();
    UIAnimation& fade = UIAnimation::Alpha(*box->GetGameObject(), 1, 0, 1);
    fade.Play();
    auto* group = box->GetGameObject()->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->BlocksRaycasts());
    // The raw pointer cannot be tested once the group is destroyed; this one turns false instead.
    Engine::ObjectPtr<Engine::UI::CanvasGroup> watch(group);
    Frames(3, 0.5f);
    EXPECT_FALSE(watch);
    EXPECT_EQ(box->GetGameObject()->GetComponent<UIAnimation>(), nullptr);

    // The counterpart: a group that was there before the animation belongs to the object and must
    // outlive the fade.
    auto* own = Box()->GetGameObject();
    auto* kept = own->AddComponent<Engine::UI::CanvasGroup>();
    UIAnimation::Alpha(*own, 0, 1).Play();
    Frames(3, 0.5f);
    EXPECT_EQ(own->GetComponent<Engine::UI::CanvasGroup>(), kept) << "a group it did not add stays";
}

TEST_F(UIAnimationTest, MissingTargetLogsAndNeverFinishes) {
    // A bare object without anything that has a colour. The failed play never calls the finish
    // callback, so code that continues from that callback will not continue here.
    auto* plain = Engine::GameObject::Create("plain", canvasObject);
    UIAnimation& a = UIAnimation::GetUIAnimation(*plain, Type::Color);
    bool finished = false;
    a.SetOnAnimationFinished([&](Engine::GameObject*) { finished = true; });
    a.Play();
    Frames(3);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "UIAnimation Color on plain has no Graphic to animate"));
}

TEST_F(UIAnimationTest, SwapTextFadesOutSwapsAndFadesBackIn) {
    auto* label = Engine::GameObject::Create("label", canvasObject)->AddComponent<Engine::UI::TextLabel>("old");
    label->SetColor({1, 0, 0, 1});
    UIAnimation::SwapText(*label, "new", 1);
    // The 1 s covers both fades. At 0.25 s the old text is partly faded, at 0.5 s alpha is 0 and
    // the text changes, and at 1 s alpha is back to 1. Red is checked as well, because the fade
    // must leave the rest of the colour alone.
    Frame(0.25f);
    EXPECT_EQ(label->Text(), "old");
    EXPECT_GT(label->GetColor().a, 0);
    Frame(0.25f);
    EXPECT_EQ(label->Text(), "new");
    EXPECT_FLOAT_EQ(label->GetColor().a, 0);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(label->GetColor().a, 1);
    EXPECT_FLOAT_EQ(label->GetColor().r, 1);
}

TEST_F(UIAnimationTest, AnimationsAreFoundPlayedAndStoppedById) {
    auto* box = Box();
    UIAnimation& x = UIAnimation::PositionX(*box, 0, 10, 1);
    UIAnimation& y = UIAnimation::PositionY(*box, 0, 10, 1);
    UIAnimation& z = UIAnimation::RotationZ(*box, 0, 90, 1);
    // The rotation gets no id and serves as the control: neither call by id may touch it.
    x.id = y.id = "intro";
    EXPECT_THAT(UIAnimation::GetAnimationsById(*box->GetGameObject(), "intro"), ElementsAre(&x, &y));
    UIAnimation::PlayAllById(*box->GetGameObject(), "intro");
    EXPECT_TRUE(x.IsPlaying());
    EXPECT_TRUE(y.IsPlaying());
    EXPECT_FALSE(z.IsPlaying());
    UIAnimation::StopAllById(*box->GetGameObject(), "intro");
    EXPECT_FALSE(x.IsPlaying());
    // The rotation was never played, so this also covers the removal of idle animations.
    UIAnimation::DestroyAllAnimations(*box->GetGameObject());
    EXPECT_TRUE(z.IsDestroyed());
    EXPECT_NE(&UIAnimation::GetUIAnimation(*box->GetGameObject(), Type::RotationZ), &z)
        << "an animation being removed is not reused";
}

} // namespace
} // namespace Corvella::Effects
