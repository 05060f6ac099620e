/*
 * Runs the effects that switch an object on or off at set times, some of them guided by a player
 * variable, and checks their validation messages. Target makes the object, Switch makes an effect
 * aimed at it, and a test plays the effect, moves time with RunFor and reads ActiveSelf. Player
 * variables and the states "no player" and "not playing" come from the fixture's `farm`, which
 * tests may change before or after Play. Two tables cover the timings and the reading of booleans.
 */
#include "ui/effects/location/LocationActivationEffects.h"

#include "LocationTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Corvella::Effects {
namespace {

using Engine::GameObject;
using Testing::LocationTest;

class LocationActivationTest : public LocationTest {
protected:
    GameObject* Target(bool active) {
        GameObject* go = GameObject::Create("target", canvasObject);
        go->SetActive(active);
        return go;
    }
    // Fits every variant that has a transform, a delay and a duration. Fields of a single variant,
    // such as deactivateDelay or vakueKey, are set by the caller on the returned effect before
    // Play.
    template <typename T> T* Switch(GameObject* target, float delaySeconds, float durationSeconds) {
        auto* effect = AddEffect<T>("switch");
        effect->transform.Reset(target->GetTransform());
        effect->delay = delaySeconds;
        effect->duration = durationSeconds;
        return effect;
    }
};

// When the target is on: (from, to) seconds after Play; to < 0 means it stays on.
struct ActivationCase {
    const char* name;
    bool withDeactivateDelay; // ActivateDeactivateEffectLocation, else ActivateEffectLocation
    float delay;
    float duration;
    // Read only when withDeactivateDelay is set; the other rows leave it at 0.
    float deactivateDelay;
    double onFrom;
    double onUntil;
};

class ActivationTimings : public LocationActivationTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTimings, SwitchTheTargetOnAndOffOnTime) {
    const ActivationCase& c = GetParam();
    GameObject* target = Target(false);
    BaseEffect* effect = nullptr;
    if (c.withDeactivateDelay) {
        auto* e = Switch<ActivateDeactivateEffectLocation>(target, c.delay, c.duration);
        e->deactivateDelay = c.deactivateDelay;
        effect = e;
    } else {
        effect = Switch<ActivateEffectLocation>(target, c.delay, c.duration);
    }
    effect->Play();
    const double start = Now();
    // Samples at 0.05, 0.15 and so on, so none falls on the whole seconds where the rows switch
    // and a frame of rounding cannot flip a result. Running to 8 s goes well past the last switch
    // at 4 s.
    for (double t = 0.05; t < 8; t += 0.1) {
        // Runs to a time measured from the start instead of a fixed 0.1 s step, so overshoot from
        // one round does not build up over the next ones.
        RunFor(start + t - Now());
        const bool expected = t >= c.onFrom && (c.onUntil < 0 || t < c.onUntil);
        ASSERT_EQ(target->ActiveSelf(), expected) << "at " << t << " s";
    }
}

// The off time is the sum of the parts: 1 + 2 = 3 for the second row and 0 + 1 + 3 = 4 for the
// third. Without a duration the target stays on, even when a deactivateDelay is given.
INSTANTIATE_TEST_SUITE_P(Table, ActivationTimings,
                         ::testing::Values(ActivationCase{"NoDurationStaysOn", false, 0, 0, 0, 0, -1},
                                           ActivationCase{"TwoSecondsAfterTheDelay", false, 1, 2, 0, 1, 3},
                                           ActivationCase{"DeactivateDelayAfterTheDuration", true, 0, 1, 3, 0, 4},
                                           ActivationCase{"NoDurationNeverSwitchesOff", true, 0, 0, 3, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocationActivationTest, InterruptingTheOwnerStopsOnlyTheDeactivateVariant) {
    GameObject* shown = Target(false);
    GameObject* hidden = Target(true);
    auto* activate = Switch<ActivateEffectLocation>(shown, 0, 2);
    auto* deactivate = Switch<DeactivateEffectLocation>(hidden, 0, 2);
    // Both switches are members of one owner, so a single Interrupting reaches them at the same
    // moment and the difference lies in the variants alone.
    auto* owner = AddEffect<CompositorEffect>("owner");
    owner->Effects->emplace_back(activate);
    owner->Effects->emplace_back(deactivate);
    owner->Play();
    RunFor(0.5);
    ASSERT_TRUE(shown->ActiveSelf());
    ASSERT_TRUE(hidden->ActiveSelf()) << "switched off only when its duration ends";
    owner->Interrupting();
    EXPECT_FALSE(hidden->ActiveSelf()) << "the deactivate variant switches off at once";
    // Now 1.5 s after Play, still short of the 2 s duration; the next second passes it.
    RunFor(1);
    EXPECT_TRUE(shown->ActiveSelf()) << "the location switch keeps running";
    RunFor(1);
    EXPECT_FALSE(shown->ActiveSelf()) << "and ends as it would have";
}

TEST_F(LocationActivationTest, NeitherSwitchStartsByItself) {
    GameObject* target = Target(false);
    // Without delay or duration, a start of its own would show well within the 0.5 s.
    Switch<ActivateEffectLocation>(target, 0, 0)->autostart = true;
    Switch<ActivateDeactivateEffectLocation>(target, 0, 0)->autostart = true;
    RunFor(0.5);
    EXPECT_FALSE(target->ActiveSelf());
}

// The variable's text (none: missing), the default, and whether the target ends shown.
struct BoolCase {
    const char* name;
    // No value leaves the key out of the variables, which is a different case from an empty text.
    // Both end at the default.
    std::optional<std::string> text;
    bool defaultValue;
    bool shown;
};

class BooleanVariable : public LocationActivationTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(BooleanVariable, IsReadAsABooleanOrFallsBackToTheDefault) {
    const BoolCase& c = GetParam();
    if (c.text) {
        farm->vars["gate_open"] = *c.text;
    }
    // Starts in the opposite state, so an effect that does nothing fails the row.
    GameObject* target = Target(!c.shown);
    auto* effect = Switch<ActivateDeactivateEffectFromGlobalDataLocation>(target, 0, 0);
    effect->vakueKey = "gate_open";
    effect->defaultValue = c.defaultValue;
    effect->Play();
    EXPECT_EQ(target->ActiveSelf(), c.shown);
    // Checked without letting time pass: Rewind switches at once.
    effect->Rewind();
    EXPECT_EQ(target->ActiveSelf(), !c.shown) << "Rewind shows the opposite";
}

// Rows with readable text have the opposite default, so falling back to it would fail them. "1" is
// not taken as true: with a default of false the target stays hidden.
INSTANTIATE_TEST_SUITE_P(Table, BooleanVariable,
                         ::testing::Values(BoolCase{"True", "True", false, true},
                                           BoolCase{"LowerFalse", "false", true, false},
                                           BoolCase{"UpperWithBlanks", " TRUE ", false, true},
                                           BoolCase{"One", "1", false, false}, BoolCase{"Yes", "yes", true, true},
                                           BoolCase{"Empty", "", true, true},
                                           BoolCase{"Missing", std::nullopt, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocationActivationTest, TheVariableIsReadAtTheEndOfTheDurationAndOnlyThatOne) {
    farm->vars["gate_open"] = "false";
    // Fifty unrelated variables, so that reading them all would show up in the count of reads,
    // which must be 1.
    for (int i = 0; i < 50; ++i) {
        farm->vars["other_" + std::to_string(i)] = "true";
    }
    GameObject* target = Target(true);
    auto* effect = Switch<ActivateDeactivateEffectFromGlobalDataLocation>(target, 0, 1);
    effect->vakueKey = "gate_open";
    effect->Play();
    // Changed while the 1 s duration is running. Had Play taken the value, the target would be
    // switched off at the end.
    farm->vars["gate_open"] = "true";
    RunFor(1.1);
    EXPECT_TRUE(target->ActiveSelf()) << "the value when the switch happens counts";
    EXPECT_EQ(farm->reads, 1);
}

TEST_F(LocationActivationTest, WithoutServicesOrAPlayerTheDefaultIsUsed) {
    farm->vars["gate_open"] = "true";
    GameObject* target = Target(false);
    auto* effect = Switch<ActivateDeactivateEffectFromGlobalDataLocation>(target, 0, 0);
    effect->vakueKey = "gate_open";
    // One condition is broken at a time: first no player, then a player but not playing. The
    // variable says "true" throughout, so a target that stays hidden shows that it was not used.
    farm->hasPlayer = false;
    effect->Play();
    EXPECT_FALSE(target->ActiveSelf());
    farm->hasPlayer = true;
    farm->playing = false;
    effect->Play();
    EXPECT_FALSE(target->ActiveSelf()) << "not playing: the default";
}

TEST_F(LocationActivationTest, ACompositorPlayedWithADirectionPlaysNoMember) {
    auto* compositor = AddEffect<CompositorEffectLocation>("compositor");
    compositor->AddEffect(AddProbe("member"));
    // The completion comes from this duration and not from the members, so it is due after 0.5 s
    // even though no member plays.
    compositor->duration = 0.5f;
    bool completed = false;
    compositor->SetOnCompleteAction([&] { completed = true; });
    compositor->Play(true);
    RunFor(0.6);
    EXPECT_TRUE(Calls("member").empty());
    EXPECT_TRUE(completed) << "the base completion is still scheduled";
    compositor->Play();
    RunFor(0.1);
    EXPECT_EQ(CountOf("member", "Play"), 1u) << "a plain play plays the members";
}

TEST_F(LocationActivationTest, ValidationNamesWhatIsMissing) {
    auto* activate = AddEffect<ActivateEffectLocation>("a");
    auto* both = AddEffect<ActivateDeactivateEffectLocation>("b");
    auto* global = AddEffect<ActivateDeactivateEffectFromGlobalDataLocation>("c");
    auto* deactivate = AddEffect<DeactivateEffectLocation>("d");
    EXPECT_FALSE(activate->IsValid("s"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "<color=red><b>[Effect error]</b></color> is empty"));
    EXPECT_FALSE(both->IsValid("s"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "ActivateDeactivateEffectLocation _transform is NULL"));
    // This variant reports its problems as errors, while the other three use warnings.
    EXPECT_FALSE(global->IsValid("s"));
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Error, "ActivateDeactivateEffectFromGlobalDataLocation _transform is NULL"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "<color=red><b>[Effect error]</b></color> _vakueKey is empty"));
    // With the transform in place the empty key alone still fails the check, so both are required.
    global->transform.Reset(Target(true)->GetTransform());
    EXPECT_FALSE(global->IsValid("s")) << "both checks run";
    global->vakueKey = "k";
    EXPECT_TRUE(global->IsValid("s"));
    EXPECT_FALSE(deactivate->IsValid("s"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "DeactivateEffectLocation GetTransform is NULL"));
}

TEST_F(LocationActivationTest, AnEarlierPlaysTimerDoesNothingOnceTheEffectIsGone) {
    GameObject* target = Target(false);
    auto* effect = Switch<ActivateDeactivateEffectLocation>(target, 0.5f, 1);
    effect->deactivateDelay = 1;
    effect->Play();
    // The first play would switch on at 0.5 s and off at 0.5 + 1 + 1 = 2.5 s; the second, started
    // at 0.2 s, does so at 0.7 s and 2.7 s. At 0.8 s the target is on and both off times are still
    // ahead. The last 4 s pass both of them.
    RunFor(0.2);
    effect->Play();
    RunFor(0.6);
    ASSERT_TRUE(target->ActiveSelf());
    Engine::Object::Destroy(effect->GetGameObject());
    RunFor(4);
    EXPECT_TRUE(target->ActiveSelf()) << "neither play's timer reaches the destroyed effect";
}

} // namespace
} // namespace Corvella::Effects
