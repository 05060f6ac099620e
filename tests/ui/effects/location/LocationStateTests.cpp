/*
 * Exercises the location effects against a fake farm and checks what reaches it: state changes
 * that the fake locations record as text, player variables, playing sounds and logged lines. A
 * test typically adds an effect, fills in its fields, calls Play and moves the clock with RunFor,
 * stopping just short of a deadline and then just past it. The farm is shared between the effects
 * of one test, so earlier calls and variables stay visible to later checks in it.
 */
#include "ui/effects/location/LocationStateEffects.h"

#include "LocationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Effects {
namespace {

using Testing::FakeLocation;
using Testing::LocationTest;

class LocationStateTest : public LocationTest {
protected:
    LocationStateTest() {
        // The base fixture's farm and the initialisers of square and harbor run before this body,
        // so all three pointers are set here.
        farm->locations = {square, harbor};
        // The two saved numbers differ from the 1 that SetStateEffect is given below, so a
        // recorded call shows where its state came from.
        farm->states = {{"fountain", 2}, {"benches", 0}};
    }
    // Returns the effect before it is played, leaving the test free to set delay, duration or
    // stateNum first.
    template <typename T> T* Task(const std::string& location, const std::string& task) {
        auto* effect = AddEffect<T>("task");
        effect->location = location;
        effect->taskName = task;
        return effect;
    }

    std::shared_ptr<FakeLocation> square = std::make_shared<FakeLocation>("Square");
    std::shared_ptr<FakeLocation> harbor = std::make_shared<FakeLocation>("Harbor");
};

TEST_F(LocationStateTest, TheSavedStateIsAppliedToTheNamedLocationOnly) {
    Task<RunTransitionAnimationEffect>("Square", "fountain")->Play();
    Task<RunIdleEffect>("Square", "fountain")->Play();
    // FakeLocation appends " crossfade" when asked for one and the duration when it is not
    // negative, so these exact strings also show that neither effect asked for a crossfade or
    // passed a duration.
    EXPECT_EQ(square->calls, (std::vector<std::string>{"fountain=2 animated", "fountain=2 idle"}));
    EXPECT_TRUE(harbor->calls.empty());
    // "lanterns" has no entry in farm->states, so SavedState returns nullopt although the location
    // is loaded.
    Task<RunTransitionAnimationEffect>("Square", "lanterns")->Play();
    Task<RunIdleEffect>("Palace", "fountain")->Play();
    // The fake compares ids exactly, so "square" does not find "Square".
    Task<RunIdleEffect>("square", "fountain")->Play();
    EXPECT_EQ(square->calls.size(), 2u) << "no saved state, a location not loaded, another case: nothing";
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u) << "and nothing logged";
}

TEST_F(LocationStateTest, SetStateSetsTheFixedStateAndLeavesTheSavedOne) {
    auto* effect = Task<SetStateEffect>("Harbor", "benches");
    effect->stateNum = 1;
    effect->Play();
    // The "set" suffix comes from the SetState overload that takes a number and a task name; the 1
    // is stateNum, not the saved 0.
    EXPECT_EQ(harbor->calls, (std::vector<std::string>{"benches=1 set"}));
    EXPECT_EQ(farm->SavedState("benches")->stateId, 0);
}

TEST_F(LocationStateTest, TheActionWaitsForTheDelayAndTheDuration) {
    auto* effect = Task<RunIdleEffect>("Square", "fountain");
    effect->delay = 1;
    effect->duration = 2;
    effect->Play();
    // Delay and duration add up: 1 + 2 = 3 seconds, so nothing may happen at 2.9 and the call must
    // be there at 3.1.
    RunFor(2.9);
    EXPECT_TRUE(square->calls.empty());
    RunFor(0.2);
    EXPECT_EQ(square->calls.size(), 1u);
    // No RunFor follows, so the second call can only come from Rewind itself, without delay or
    // duration.
    effect->Rewind();
    EXPECT_EQ(square->calls.size(), 2u) << "Rewind acts at once";
}

// What a task effect logs when it cannot act.
struct RefusalCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    const char* location;
    const char* task;
    bool playing;
    // Matched as a part of the logged line, not as the whole of it.
    const char* error;
};

class Refusals : public LocationStateTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, AreLoggedAndDoNothing) {
    const RefusalCase& c = GetParam();
    // Set from the table before Play. The two empty-name cases keep it true and the NotPlaying
    // case uses valid names with a saved state, so one condition is broken at a time.
    farm->playing = c.playing;
    Task<RunIdleEffect>(c.location, c.task)->Play();
    EXPECT_TRUE(square->calls.empty());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, c.error)) << c.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        RefusalCase{"EmptyLocation", "", "fountain", true,
                    "</color>  RunIdleEffect _location and _taskName must be not null"},
        RefusalCase{"EmptyTask", "Square", "", true, "RunIdleEffect _location and _taskName must be not null"},
        RefusalCase{"NotPlaying", "Square", "fountain", false, "RunIdleEffect Application is not started"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocationStateTest, TheGlobalValueIsWrittenAtOnceAfterTheDurationOnInterruptAndOnRewind) {
    auto* effect = AddEffect<SetGlobalValueEffect>("global");
    effect->key = "gate_open";
    effect->value = "true";
    effect->duration = 3;
    effect->Play();
    EXPECT_EQ(farm->vars["gate_open"], "true") << "at once";
    // Overwriting the value makes a second write visible; without this the check after the timer
    // would pass on the first write alone.
    farm->vars["gate_open"] = "false";
    RunFor(2.9);
    EXPECT_EQ(farm->vars["gate_open"], "false");
    // 2.9 + 0.2 = 3.1 seconds, just past the duration of 3.
    RunFor(0.2);
    EXPECT_EQ(farm->vars["gate_open"], "true") << "again when the timer ends";

    effect->Play();
    farm->vars["gate_open"] = "false";
    RunFor(1);
    effect->Interrupting();
    EXPECT_EQ(farm->vars["gate_open"], "true") << "interrupting writes at once";
    farm->vars["gate_open"] = "false";
    // 1 + 3 = 4 seconds since the second Play, beyond its duration of 3, so a timer still alive
    // would have put "true" back.
    RunFor(3);
    EXPECT_EQ(farm->vars["gate_open"], "false") << "and the timer is gone";

    effect->Rewind();
    EXPECT_EQ(farm->vars["gate_open"], "true") << "there is no undo";
}

TEST_F(LocationStateTest, TheGlobalValueNeedsAPlayerAKeyAndAValue) {
    struct Case {
        const char* key;
        const char* value;
        bool hasPlayer;
    };
    // Each case breaks one condition. hasPlayer is assigned on each pass, so a case does not
    // inherit it from the one before.
    for (const Case c : {Case{"", "v", true}, Case{"k", "", true}, Case{"k", "v", false}}) {
        auto* effect = AddEffect<SetGlobalValueEffect>("global");
        effect->key = c.key;
        effect->value = c.value;
        farm->hasPlayer = c.hasPlayer;
        effect->Play();
    }
    // The fake itself refuses a write only when there is no player. It would store an empty key or
    // value, so the empty map shows that the effect stopped those two.
    EXPECT_TRUE(farm->vars.empty());
    // The three causes share one message, hence a count of 3 and not a check per case.
    EXPECT_EQ(CountLines(Engine::LogType::Error, "SetGlobalValueEffect AM.Player is null"), 3u);
}

TEST_F(LocationStateTest, ValidationMessages) {
    auto* task = Task<SetStateEffect>("", "");
    // One call reports both empty fields; validation does not stop at the first.
    EXPECT_FALSE(task->IsValid("s"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "<color=red><b>[Effect error]</b></color> Location is empty"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "<color=red><b>[Effect error]</b></color> TaskName is empty"));
    auto* global = AddEffect<SetGlobalValueEffect>("global");
    EXPECT_FALSE(global->IsValid("s"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "<color=red><b>[Effect error]</b></color> Key is empty"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "<color=red><b>[Effect error]</b></color> Value is empty"));
    EXPECT_TRUE(Task<RunIdleEffect>("Square", "fountain")->IsValid("s"));
}

TEST_F(LocationStateTest, TwoPlaysRunSideBySideAndNeitherOutlivesTheEffect) {
    auto* effect = Task<RunIdleEffect>("Square", "fountain");
    effect->delay = 0.5f;
    effect->duration = 1;
    effect->Play();
    RunFor(0.3);
    effect->Play();
    // A play needs 0.5 + 1 = 1.5 seconds. The clock stands at 1.6, so the first play is done,
    // while the second, started at 0.3, is due at 1.8. A Play that restarted or cancelled the
    // earlier one would leave no call here.
    RunFor(1.3);
    EXPECT_EQ(square->calls.size(), 1u) << "the first play has acted";
    Engine::Object::Destroy(effect->GetGameObject());
    // Runs well past 1.8, when the second play would have acted.
    RunFor(2);
    EXPECT_EQ(square->calls.size(), 1u) << "the second play's timer does nothing once the effect is gone";
}

TEST_F(LocationStateTest, TheSoundIsRefusedASecondChannelAtItsOwnLimit) {
    MakeAudio();
    for (const int limit : {1, 2}) {
        // Clears the sounds of the previous pass, so the count for limit 2 starts from zero.
        audio->StopAllSounds();
        auto* sound = AddEffect<SoundPlayEffectLocation>("sound");
        sound->clipNameToPlay = Audio::AudioIndex::appearing_egg;
        sound->maxSoundOverride = limit;
        sound->Play();
        RunFor(0.05);
        sound->Play();
        RunFor(0.05);
        // Two plays give one egg under limit 1, where the second is refused, and two under limit
        // 2.
        EXPECT_EQ(audio->GetSoundStats("egg").first, limit) << "limit " << limit;
    }
}

TEST_F(LocationStateTest, TheSoundCanStopOtherSoundsAndNeedsAController) {
    auto* sound = AddEffect<SoundPlayEffectLocation>("sound");
    sound->clipNameToPlay = Audio::AudioIndex::appearing_egg;
    sound->Play();
    RunFor(0.05);
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u) << "no controller: nothing";
    MakeAudio();
    audio->PlaySound(Audio::AudioIndex::common_button);
    sound->stopSounds = true;
    sound->clipsToStop = {Audio::AudioIndex::common_button};
    // The click must still play at 0.4 and be gone at 0.6: stopping other sounds waits for the
    // delay together with the effect's own sound.
    sound->delay = 0.5f;
    sound->Play();
    RunFor(0.4);
    EXPECT_EQ(audio->GetSoundStats("click").first, 1);
    RunFor(0.2);
    EXPECT_EQ(audio->GetSoundStats("egg").first, 1);
    EXPECT_EQ(audio->GetSoundStats("click").first, 0);
}

} // namespace
} // namespace Corvella::Effects
