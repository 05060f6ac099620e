#include "ui/effects/BoolEffectVariants.h"
#include "ui/effects/CompositorDelayEffect.h"
#include "ui/effects/CompositorEffect.h"
#include "ui/effects/PlayOnEnableEffect.h"

#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvella::Effects {
namespace {

using Testing::EffectTest;
using ::testing::ElementsAre;

class CompositorTest : public EffectTest {
protected:
    // Members keep the order of the list. A nullptr in it is added like the others, which is how
    // the tests make a compositor with a hole in it.
    CompositorEffect* Compositor(const std::string& name, std::initializer_list<BaseEffect*> members) {
        auto* c = AddEffect<CompositorEffect>(name);
        for (BaseEffect* m : members) {
            c->Effects->emplace_back(m);
        }
        return c;
    }
};

TEST_F(CompositorTest, WithoutDelayOrDurationStartsMembersAndFollowUpInsidePlay) {
    auto* a = AddProbe("a");
    auto* b = AddProbe("b");
    auto* next = AddProbe("next");
    auto* c = Compositor("c", {a, b});
    c->onCompleteEffect.Reset(next);
    c->Play();
    // No frame has run yet, so a start put off even by one frame would leave the journal short
    // here.
    EXPECT_THAT(journal, ElementsAre("a:Play@0.000", "b:Play@0.000", "next:Play@0.000"));
}

TEST_F(CompositorTest, DelayedStartAndFollowUpAreBothPreventedByAnEarlyInterruption) {
    auto* a = AddProbe("a");
    auto* next = AddProbe("next");
    auto* c = Compositor("c", {a});
    c->onCompleteEffect.Reset(next);
    c->delay = 0.5f;
    c->duration = 2;
    c->Play();
    // Six frames of 0.5 s make 3 s. The member starts at 0.5 (the delay) and the follow-up at 0.5
    // + 2 = 2.5 (delay plus duration), both inside that span.
    Frames(6, 0.5f);
    EXPECT_THAT(Calls("a"), ElementsAre("Play", "Complete"));
    EXPECT_EQ(journal.front(), "a:Play@0.500");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "next:Play@2.500"), journal.end());

    journal.clear();
    c->Play();
    // 0.25 s is half of the delay, so neither the member nor the follow-up has started when the
    // interruption comes. The 4 s that follow would be long enough for both.
    Frame(0.25f);
    c->Interrupting();
    Frames(8, 0.5f);
    EXPECT_THAT(Calls("a"), ElementsAre("Interrupting"));
    EXPECT_TRUE(Calls("next").empty());
}

TEST_F(CompositorTest, LoopedStartWithADelayStopsWhenInterruptedOrDestroyed) {
    auto* a = AddProbe("a");
    auto* c = Compositor("c", {a});
    c->isLooped = true; // endless
    c->delay = 0.5f;
    c->Play();
    Frames(4, 0.5f);
    // Starts fall at 0.5, 1.0, 1.5 and 2.0. Counting the entry at 2.000 proves that the loop still
    // runs on its fourth round and that it starts the member once per round, not twice.
    const auto started = std::count(journal.begin(), journal.end(), "a:Play@2.000");
    EXPECT_EQ(started, 1) << "the repeating start runs every 0.5 s";
    EXPECT_EQ(c->RunningLoopCount(), 1u);

    c->Interrupting();
    journal.clear();
    Frames(6, 0.5f);
    EXPECT_EQ(TimeOf("a", "Play"), -1) << "no start after the interruption";
    EXPECT_EQ(c->RunningLoopCount(), 0u);

    // A second loop is started after the interruption, so that destruction is tested on a
    // compositor that is really running. The pointer c is dead after DestroyImmediate and must not
    // be used below it.
    c->Play();
    Frames(2, 0.5f);
    Engine::Object::DestroyImmediate(c->GetGameObject());
    journal.clear();
    Frames(6, 0.5f);
    EXPECT_EQ(TimeOf("a", "Play"), -1) << "a destroyed compositor starts nothing";
}

TEST_F(CompositorTest, MissingMembersAreReportedAndSkipped) {
    auto* a = AddProbe("a");
    auto* gone = AddProbe("gone");
    auto* c = Compositor("c", {gone, a});
    // The list is now a destroyed member, a live one and a null. The live one sits between the two
    // kinds of missing member, and each missing one costs one warning, hence the count of 2.
    c->Effects->emplace_back(nullptr);
    Engine::Object::DestroyImmediate(gone->GetGameObject());
    c->Play();
    EXPECT_THAT(Calls("a"), ElementsAre("Play"));
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 2u);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning,
                              "<color=red><b>[Effect error]</b></color> CompositorEffect has NULL Effects. Update the "
                              "effects list c"));
}

TEST_F(CompositorTest, IsValidWarnsOnAnEmptyListAndStopsAskingAfterAMissingMember) {
    auto* empty = Compositor("empty", {});
    // An empty list is still valid and earns just a warning, unlike the missing container at the
    // end of this test, which makes IsValid false.
    EXPECT_TRUE(empty->IsValid("root"));
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Warning,
                      "<color=yellow><b>[Effect warning]</b></color>  root <b><color=darkblue>empty</color></b> "
                      " <color=orange><b>CompositorEffect</b></color> <color=red><b>Effects container empty "
                      "is empty</b></color>"));

    auto* first = AddProbe("first");
    auto* after = AddProbe("after");
    auto* c = Compositor("c", {first, nullptr, after});
    EXPECT_FALSE(c->IsValid("root"));
    EXPECT_THAT(Calls("first"), ElementsAre("IsValid"));
    // The sender grows on the way down: the compositor appends its own name in markup to the
    // "root" it was given, so a member's warning can tell the whole path.
    EXPECT_EQ(first->lastSender, "root <b><color=darkblue>c</color></b> ");
    EXPECT_TRUE(Calls("after").empty());

    auto* none = AddEffect<CompositorEffect>("none");
    none->Effects.reset();
    EXPECT_FALSE(none->IsValid(""));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "renderers container is NULL"));
}

TEST_F(CompositorTest, ForwardAndVectorPlaysGoToEveryMemberWithoutTheStartStep) {
    auto* a = AddProbe("a");
    auto* next = AddProbe("next");
    auto* c = Compositor("c", {a});
    c->onCompleteEffect.Reset(next);
    c->Play(false);
    c->Play(Engine::Vector3{}, true);
    EXPECT_THAT(Calls("a"), ElementsAre("Play(false)"));
    // With no delay and no duration a plain Play() would have started the follow-up inside the
    // call, so its silence shows that these two overloads bypass that step.
    EXPECT_TRUE(Calls("next").empty());
    c->Effects->push_back(nullptr);
    c->GetSummDuration();
    EXPECT_FLOAT_EQ(c->duration, 0);
}

// The start delays a delay compositor hands its members, in rows.
class DelayCompositorTest : public CompositorTest {
protected:
    // `count` compositors, each starting the probe "m<i>".
    CompositorDelayEffect* Rows(int count, float rowDelay) {
        auto* rows = AddEffect<CompositorDelayEffect>("rows");
        rows->rowDelay = rowDelay;
        for (int i = 0; i < count; ++i) {
            auto* member = Compositor("c" + std::to_string(i), {AddProbe("m" + std::to_string(i))});
            // A duration of 1 gives the speed test a value to divide.
            member->duration = 1;
            rows->Effects.emplace_back(member);
        }
        return rows;
    }
    float DelayOf(CompositorDelayEffect& rows, int i) { return rows.Effects[static_cast<std::size_t>(i)]->Delay(); }
};

TEST_F(DelayCompositorTest, RowsStartOneRowDelayApartAndSpeedDividesDelaysAndDurations) {
    auto* rows = Rows(3, 0.1f);
    rows->Do();
    EXPECT_NEAR(DelayOf(*rows, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(DelayOf(*rows, 1), 0.1f, 1e-6f);
    EXPECT_NEAR(DelayOf(*rows, 2), 0.2f, 1e-6f);

    auto* fast = Rows(3, 0.1f);
    // Speed 2 turns the row delays 0.1 and 0.2 into 0.05 and 0.1. Do() above sets the delays at
    // once, while this Play is given a frame before they are read.
    fast->Play(3, 2.0f);
    Frame(0.01f);
    EXPECT_NEAR(DelayOf(*fast, 1), 0.05f, 1e-6f);
    EXPECT_NEAR(DelayOf(*fast, 2), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(fast->Effects[0]->Duration(), 0.5f) << "halved for good";
}

TEST_F(DelayCompositorTest, MembersReallyStartInRows) {
    auto* rows = Rows(3, 0.25f);
    rows->Play();
    Frames(8, 0.125f); // binary-exact times
    // A start delay of 0 falls in the next frame; the others fall one row after another.
    EXPECT_DOUBLE_EQ(TimeOf("m0", "Play"), 0.25);
    // The delays count from the first frame, at 0.125: 0.125 + 0.25 = 0.375 and 0.125 + 0.5 =
    // 0.625. The gap between m0 and m1 is therefore one frame shorter than a row.
    EXPECT_DOUBLE_EQ(TimeOf("m1", "Play"), 0.375);
    EXPECT_DOUBLE_EQ(TimeOf("m2", "Play"), 0.625);
}

TEST_F(DelayCompositorTest, FewerRowsThanMembersFoldTheDelaysAndInactiveMembersTakeNoRow) {
    auto* rows = Rows(8, 1.0f);
    rows->Do(5, 1.0f);
    std::vector<float> delays;
    for (int i = 0; i < 8; ++i) {
        delays.push_back(DelayOf(*rows, i));
    }
    // Read it from the end: members 7 down to 3 take rows 4 to 0, then members 2, 1 and 0 climb
    // back through rows 1, 2 and 3.
    EXPECT_THAT(delays, ElementsAre(3, 2, 1, 0, 1, 2, 3, 4));

    auto* mixed = Rows(3, 1.0f);
    mixed->Effects[1]->GetGameObject()->SetActive(false);
    mixed->Do();
    // The rows count from the last member; the inactive one uses none and is played with Play(0, 0).
    EXPECT_FLOAT_EQ(DelayOf(*mixed, 2), 2);
    EXPECT_FLOAT_EQ(DelayOf(*mixed, 1), 0);
    EXPECT_FLOAT_EQ(mixed->Effects[1]->duration, 0);
    EXPECT_FLOAT_EQ(DelayOf(*mixed, 0), 1);
}

TEST_F(DelayCompositorTest, GetEffectsInHierarchyFindsCompositorsBelowButNotItself) {
    auto* rows = AddEffect<CompositorDelayEffect>("rows");
    // This one shares the object with the delay compositor and is still collected, ahead of the
    // child. The inactive child is left out.
    auto* own = rows->GetGameObject()->AddComponent<CompositorEffect>();
    auto* child = AddEffect<CompositorEffect>("child", rows->GetGameObject());
    auto* hidden = AddEffect<CompositorEffect>("hidden", rows->GetGameObject());
    hidden->GetGameObject()->SetActive(false);
    rows->GetEffectsInHierarchy();
    ASSERT_EQ(rows->Effects.size(), 2u);
    EXPECT_EQ(rows->Effects[0].Get(), own);
    EXPECT_EQ(rows->Effects[1].Get(), child);
}

TEST_F(CompositorTest, BoolVariantsInterruptTheOtherAtOnceAndPlayTheChosenOneALittleLater) {
    auto* yes = AddProbe("yes");
    auto* no = AddProbe("no");
    auto* variants = AddEffect<BoolEffectVariants>("variants");
    variants->trueEffect.Reset(yes);
    variants->falseEffect.Reset(no);
    variants->Play(false);
    EXPECT_THAT(Calls("yes"), ElementsAre("Interrupting"));
    EXPECT_TRUE(Calls("no").empty());
    // The chosen effect is not played inside Play(false); a frame of 0.02 s is enough to bring it.
    Frame(0.02f);
    EXPECT_THAT(Calls("no"), ElementsAre("Play"));

    variants->falseEffect.Reset();
    EXPECT_FALSE(variants->IsValid(""));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning,
                              "<color=red><b>[Effect error]</b></color> BoolEffectVariants _falseEffect is NULL"));
}

TEST_F(CompositorTest, PlayOnEnablePlaysWhenSwitchedOnOrOffAsConfigured) {
    auto* onShow = AddProbe("show");
    auto* onHide = AddProbe("hide");
    auto* showTrigger = AddEffect<PlayOnEnableEffect>("showTrigger");
    showTrigger->effect.Reset(onShow);
    auto* hideTrigger = AddEffect<PlayOnEnableEffect>("hideTrigger");
    hideTrigger->onDisable = true;
    hideTrigger->effect.Reset(onHide);
    journal.clear();
    // Both objects go through off and on, so a trigger that ignored its onDisable setting and
    // played on both would record two plays instead of one.
    for (auto* go : {showTrigger->GetGameObject(), hideTrigger->GetGameObject()}) {
        go->SetActive(false);
        go->SetActive(true);
    }
    EXPECT_THAT(Calls("show"), ElementsAre("Play"));
    EXPECT_THAT(Calls("hide"), ElementsAre("Play"));
}

} // namespace
} // namespace Corvella::Effects
