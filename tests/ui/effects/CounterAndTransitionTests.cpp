/*
 * Checks the text counter, the lobby dropdown, the delayed sound, the button transitions and the
 * fixed-step replay against time that the tests advance themselves with Frame and RunFor. Small
 * fixtures build the objects and keep pointers to the parts a test reads back, such as the
 * counter's label or the dropdown's buttons. Most tests stop once before a deadline and once after
 * it, so both a start that is too early and one that never comes are caught. The last test pins
 * down the fixed-step clock that the replay test relies on.
 */
#include "platform/engine/FixedTimeStep.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/ButtonTransitionEffect.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/ILobbyButton.h"
#include "ui/effects/SoundPlayEffect.h"
#include "ui/effects/ToggleDropdownEffect.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/effects/UpdateEffect.h"

#include "EffectAudioSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Effects {
namespace {

using Engine::GameObject;
using Testing::EffectTest;

class CounterTest : public EffectTest {
protected:
    // Sets the label before handing the counter out, since SetValues already writes to it. The
    // label pointer belongs to the latest counter: a second call replaces it.
    UITextCounterEffect* Counter(float seconds = 1) {
        auto* counter = AddEffect<UITextCounterEffect>("counter");
        label = counter->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
        counter->labelText.Reset(label);
        counter->duration = seconds;
        return counter;
    }
    Engine::UI::TextLabel* label = nullptr;
};

TEST_F(CounterTest, CountsFromTheOldValueByTheAddedAmountAlongTheCurve) {
    UITextCounterEffect* counter = Counter();
    counter->prefix = "x";
    // The second argument is the amount to add, not the final value: 250 + 100 ends at 350 and
    // stands at 300 halfway. The old value is shown at once, before Play.
    counter->SetValues(250, 100);
    EXPECT_EQ(label->Text(), "x250");
    counter->Play();
    Frame(0.01f); // the count starts on the next update
    RunFor(0.5);
    EXPECT_EQ(label->Text(), "x300") << "halfway on a straight curve";
    RunFor(0.6);
    EXPECT_EQ(label->Text(), "x350");
    EXPECT_FALSE(counter->IsCounting());
}

TEST_F(CounterTest, HalvesRoundToTheEvenNeighbour) {
    struct Case {
        double amount;
        std::int64_t shown;
    };
    // The halves come next to both even and odd numbers, since only the first tell the rounding
    // rules apart: rounding half away from zero would give 13 for 12.5, 3 for 2.5 and -3 for -2.5,
    // while 13.5 and 3.5 come out the same either way.
    for (const Case c : {Case{12.5, 12}, Case{13.5, 14}, Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{0.49, 0}}) {
        EXPECT_EQ(UITextCounterEffect::Rounded(c.amount), c.shown) << c.amount;
    }
}

TEST_F(CounterTest, NothingToAddChangesNothing) {
    UITextCounterEffect* counter = Counter();
    counter->SetValues(40, 0);
    // Written after SetValues, which shows the old value itself. Any later write by the counter
    // would replace "kept", so the text reveals even a write of the unchanged 40.
    label->SetText("kept");
    counter->Play();
    RunFor(1.2);
    EXPECT_EQ(label->Text(), "kept");
}

TEST_F(CounterTest, TheOldValueAppearsAfterTheSetDelay) {
    UITextCounterEffect* counter = Counter();
    counter->setDelay = 0.3f;
    label->SetText("before");
    counter->SetValues(7, 3);
    // 0.25 s is short of the 0.3 s delay and the further 0.1 s passes it. Play is not called, so
    // the label shows the old value 7 and not the sum 10.
    RunFor(0.25);
    EXPECT_EQ(label->Text(), "before");
    RunFor(0.1);
    EXPECT_EQ(label->Text(), "7");
}

TEST_F(CounterTest, InterruptingStopsWhereItIs) {
    UITextCounterEffect* counter = Counter(2);
    counter->SetValues(0, 100);
    counter->Play();
    Frame(0.01f);
    RunFor(1);
    counter->Interrupting();
    // Read after the interruption, so the "50" below also proves that interrupting does not jump
    // to the end value: 1 s of a 2 s count to 100 is half. The extra 2 s would have finished the
    // count.
    const std::string shown = label->Text();
    RunFor(2);
    EXPECT_EQ(label->Text(), shown);
    EXPECT_EQ(shown, "50");
}

// A lobby button that asks for attention.
class LobbyButton final : public Engine::Behaviour, public ILobbyButton {
public:
    // Hands out the button's own event, which is public so that a test can raise it and count its
    // handlers.
    Event<>& onNeedUserReaction() override { return need; }
    Event<> need;
};

class DropdownTest : public Testing::EffectAudioTest {
protected:
    DropdownTest() { InstallServices(); }
    // A closed dropdown with `active` of three buttons shown.
    ToggleDropdownEffect* Dropdown(int active) {
        GameObject* root = GameObject::Create("dropdown", canvasObject);
        // The dropdown is assembled while inactive and switched on last. It subscribes to its
        // buttons when enabled, so the handler, the buttons and the effects have to be in place by
        // then.
        root->SetActive(false);
        auto* effect = root->AddComponent<ToggleDropdownEffect>();
        effect->toggle.Reset(GameObject::Create("toggle", root)->AddComponent<Engine::UI::Toggle>());
        effect->panelRect.Reset(Rect("panel", root, {0, 0}, {100, 300}));
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("button" + std::to_string(i), effect->panelRect->GetGameObject());
            // Buttons are appended and never cleared here. A test that builds a second dropdown
            // must clear the list first, or buttons[0] would still be a button of the earlier one.
            buttons.push_back(go->AddComponent<LobbyButton>());
            // The first `active` buttons are on: with 2, buttons 0 and 1 are shown and button 2 is
            // hidden.
            go->SetActive(i < active);
        }
        effect->ButtonsHandler.Reset(effect->panelRect.Get());
        glow = AddProbe("glow", root);
        auto* variants = GameObject::Create("variants", root)->AddComponent<BoolEffectVariants>();
        variants->trueEffect.Reset(glow);
        variants->falseEffect.Reset(AddProbe("noglow", root));
        effect->glowEffect.Reset(variants);
        effect->hideUpEffect.Reset(AddProbe("hide", root));
        effect->dropDownEffect.Reset(AddProbe("drop", root));
        root->SetActive(true);
        Frame();
        return effect;
    }

    std::vector<LobbyButton*> buttons;
    Testing::ProbeEffect* glow = nullptr;
};

TEST_F(DropdownTest, OneActiveButtonLocksTheToggleAndTwoFreeIt) {
    for (const int active : {1, 2}) {
        buttons.clear();
        ToggleDropdownEffect* dropdown = Dropdown(active);
        dropdown->Play();
        EXPECT_EQ(dropdown->toggle->Interactable(), active >= 2) << active << " active";
    }
}

TEST_F(DropdownTest, OpeningSendsTheClickEventAndClosingDoesNot) {
    ToggleDropdownEffect* dropdown = Dropdown(2);
    EXPECT_TRUE(dropdown->toggle->IsOn()) << "closed at start";
    // The toggle reads the other way round from what one may expect: on means closed, so switching
    // it off opens the list and sends the event.
    dropdown->toggle->SetIsOn(false);
    EXPECT_EQ(analytics->EventNames(), (std::vector<std::string>{"drop_down_button_clicked"}));
    EXPECT_EQ(dropdown->currentEffect.Get(), dropdown->dropDownEffect.Get());
    dropdown->toggle->SetIsOn(true);
    EXPECT_EQ(analytics->EventNames().size(), 1u);
    EXPECT_EQ(dropdown->currentEffect.Get(), dropdown->hideUpEffect.Get());
}

TEST_F(DropdownTest, AnAttentionRequestGlowsOnlyWithTwoOrMoreButtons) {
    for (const int active : {1, 3}) {
        buttons.clear();
        // Both rounds name their probe "glow", so plays left over from the first round would be
        // counted in the second.
        journal.clear();
        Dropdown(active);
        buttons[0]->need.Raise();
        // The bool variants play the chosen effect slightly after the call, so some time has to
        // pass before counting.
        RunFor(0.05);
        EXPECT_EQ(CountOf("glow", "Play"), active >= 2 ? 1u : 0u) << active << " active";
    }
}

TEST_F(DropdownTest, EachButtonHoldsOneSubscriptionAfterManyDisableEnableCycles) {
    ToggleDropdownEffect* dropdown = Dropdown(3);
    for (int i = 0; i < 10; ++i) {
        dropdown->GetGameObject()->SetActive(false);
        dropdown->GetGameObject()->SetActive(true);
    }
    for (LobbyButton* button : buttons) {
        // Enabling without unsubscribing on disable would have piled up eleven handlers by now:
        // one from the first activation and ten from the cycles.
        EXPECT_EQ(button->need.HandlerCount(), 1u);
    }
    dropdown->GetGameObject()->SetActive(false);
    EXPECT_EQ(buttons[0]->need.HandlerCount(), 0u) << "disabled: none";
}

class SoundEffectTest : public Testing::EffectAudioTest {};

TEST_F(SoundEffectTest, PlaysAfterTheDelayAndNothingWithSoundSwitchedOff) {
    MakeAudio({{Audio::Testing::Clip("egg"), Audio::AudioIndex::appearing_egg, 1}});
    auto* sound = AddEffect<SoundPlayEffect>("sound");
    sound->clipName = Audio::AudioIndex::appearing_egg;
    sound->delay = 0.2f;
    sound->Play();
    RunFor(0.15);
    EXPECT_EQ(audio->GetSoundStats("egg").first, 0);
    RunFor(0.1);
    EXPECT_EQ(audio->GetSoundStats("egg").first, 1);
    audio->DisableSound();
    // Counted after the sound is switched off, so a line logged by the switch itself does not
    // spoil the comparison.
    const std::size_t lines = log->Lines().size();
    sound->Play();
    RunFor(0.3);
    EXPECT_EQ(audio->GetSoundStats("egg").second, 0);
    EXPECT_EQ(log->Lines().size(), lines) << "and logs nothing";
}

class TransitionTest : public EffectTest {};

TEST_F(TransitionTest, AContainerStaggersItsButtonsAndSkipsInactiveOnes) {
    auto* container = AddEffect<BTEContainer>("row");
    std::vector<ButtonTransitionEffect*> members;
    for (int i = 0; i < 4; ++i) {
        auto* rect = Rect("button" + std::to_string(i), container->GetGameObject(), {0, 0}, {50, 50});
        auto* member = rect->GetGameObject()->AddComponent<ButtonTransitionEffect>();
        member->rect.Reset(rect);
        members.push_back(member);
    }
    container->GetBTEList();
    ASSERT_EQ(container->effects.size(), 4u);
    // Disabled after the list was collected, so the member keeps its place in it. Duration and
    // delay both count it: 0.4 / 4 = 0.1 s for each button, and button 3 waits 0.03 * 4 = 0.12 s,
    // not 0.09.
    members[2]->SetEnabled(false);
    container->direction = Dirrections::_up;
    container->duration = 0.4f;
    container->Play(true);
    for (int i = 0; i < 4; ++i) {
        if (i == 2) {
            EXPECT_EQ(members[i]->TweenDo().IsActive(), false) << "an inactive member is skipped";
            continue;
        }
        EXPECT_FLOAT_EQ(members[i]->Duration(), 0.1f) << "n counts the skipped one too";
        EXPECT_FLOAT_EQ(members[i]->Delay(), 0.03f * static_cast<float>(i + 1));
    }
    // The last button ends at 0.12 + 0.1 = 0.22 s, so all moves are over by 0.3 s.
    RunFor(0.3);
    for (int i : {0, 1, 3}) {
        EXPECT_FLOAT_EQ(members[i]->rect->AnchoredPosition().x, 0);
        EXPECT_FLOAT_EQ(members[i]->rect->AnchoredPosition().y, 400) << "button " << i;
    }
    EXPECT_FLOAT_EQ(members[2]->rect->AnchoredPosition().y, 0);
}

TEST_F(TransitionTest, TargetsPerDirectionAndBackToTheOrigin) {
    auto* rect = Rect("button", nullptr, {0, 0}, {50, 50});
    auto* button = rect->GetGameObject()->AddComponent<ButtonTransitionEffect>();
    button->hideOffcett = 400;
    struct Case {
        Dirrections direction;
        Engine::Vector2 target;
    };
    for (const Case c : {Case{Dirrections::_left, {-400, 0}}, Case{Dirrections::_right, {400, 0}},
                         Case{Dirrections::_up, {0, 400}}, Case{Dirrections::_down, {0, -400}}}) {
        button->SetDirection(c.direction);
        EXPECT_FLOAT_EQ(button->Target(true).x, c.target.x);
        EXPECT_FLOAT_EQ(button->Target(true).y, c.target.y);
    }
    // The targets above were asked for before the test assigned a rect; playing needs one to move.
    // The loop ended on _down, so Play(true) leads away from the origin and Play(false) has to
    // bring it back.
    button->rect.Reset(rect);
    button->duration = 0.2f;
    button->Play(true);
    RunFor(0.3);
    button->Play(false);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0);
}

TEST_F(TransitionTest, UpdateEffectReplaysOnFixedStepsAndNotOnItself) {
    auto* update = AddEffect<UpdateEffect>("update");
    // An effect that replays itself would call itself without end, so this case has to be turned
    // away before anything starts.
    update->updateEffect.Reset(update);
    bool completed = false;
    update->SetOnCompleteAction([&] { completed = true; });
    update->Play();
    RunFor(0.2);
    EXPECT_FALSE(completed) << "playing itself does nothing, not even the completion";
    EXPECT_FALSE(update->TweenDo().IsActive());

    update->updateEffect.Reset(AddProbe("replayed"));
    update->duration = 0.1f;
    update->Play();
    // Frames of 0.05 s: two fixed steps of 0.02 s each (and a bit left over) per frame.
    for (int i = 0; i < 3; ++i) {
        Frame(0.05f);
    }
    // The 0.1 s duration holds five steps of 0.02 s, and the three frames of 0.05 s hold seven
    // whole ones, which gives the bounds. One play per frame would stop at three.
    const std::size_t plays = CountOf("replayed", "Play");
    EXPECT_GE(plays, 5u) << "one per fixed step, not per frame";
    EXPECT_LE(plays, 7u);
    EXPECT_FALSE(update->TweenDo().IsActive());
    Frame(0.05f);
    EXPECT_EQ(CountOf("replayed", "Play"), plays) << "nothing after the end";
}

TEST_F(TransitionTest, TheFixedStepIsBoundedPerFrame) {
    // The step count is shared by the whole program and not reset per test, so just the
    // differences from this value mean anything.
    const std::int64_t before = Engine::FixedTimeStep::StepCount();
    Frame(0.05f);
    EXPECT_EQ(Engine::FixedTimeStep::StepCount() - before, 2) << "0.05 s: two steps, 0.01 s kept";
    Frame(0.01f);
    EXPECT_EQ(Engine::FixedTimeStep::StepCount() - before, 3);
    // 5 s would hold 250 steps of 0.02 s; the frame runs no more than MaxStepsPerFrame of them. If
    // the remainder were carried over, the short frame after it would run further steps.
    Frame(5.0f);
    EXPECT_EQ(Engine::FixedTimeStep::StepCount() - before, 3 + Engine::FixedTimeStep::MaxStepsPerFrame);
    Frame(0.01f);
    EXPECT_EQ(Engine::FixedTimeStep::StepCount() - before, 3 + Engine::FixedTimeStep::MaxStepsPerFrame)
        << "the rest of the long frame was dropped";
}

} // namespace
} // namespace Corvella::Effects
