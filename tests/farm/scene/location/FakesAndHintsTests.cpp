#include "SceneTestSupport.h"

#include "farm/scene/location/LocationFakes.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Engine::GameObject;
using Engine::LogType;

class FakesTest : public SceneTest {
protected:
    // A fadable sprite under `parent`.
    Fadable* Part(GameObject* parent, const std::string& name) {
        auto* go = GameObject::Create(name, parent);
        auto* fadable = go->AddComponent<Fadable>();
        fadable->spriteRenderer.Reset(go->AddComponent<Engine::SpriteRenderer>());
        return fadable;
    }
    // A fake with the given looks (one part each), built inactive so it wakes once configured.
    LocationFakeComponent* Fake(int looks, const std::string& task, std::vector<Fadable*>& parts) {
        auto* go = GameObject::Create("Harbor fake");
        go->SetActive(false);
        auto* fake = go->AddComponent<LocationFakeComponent>();
        fake->fakeId = "Harbor";
        fake->_dependentCompletedTask = task;
        for (int i = 0; i < looks; ++i) {
            parts.push_back(Part(go, "look " + std::to_string(i)));
            fake->_fadablesStates.push_back(FakeState{{Engine::ObjectPtr<Fadable>(parts.back())}});
        }
        go->SetActive(true);
        return fake;
    }
};

// With two looks a completed task selects look 1 and an open one look 0. A fake with a single look
// stays at 0 even when the task is done, as there is no second look to move to.
TEST_F(FakesTest, TheLookFollowsTheDependentTaskAndTheArrivingLocationFadesIt) {
    struct Case {
        int looks;
        bool taskDone;
        int state;
        bool look0Active, look1Active;
    };
    for (const Case c :
         {Case{2, true, 1, false, true}, Case{2, false, 0, true, false}, Case{1, true, 0, true, false}}) {
        // Set before the fake is built, because Fake() activates the object at its end and the
        // look is chosen then.
        scene->completed = c.taskDone ? std::set<std::string>{"repair_pier"} : std::set<std::string>{};
        std::vector<Fadable*> parts;
        LocationFakeComponent* fake = Fake(c.looks, "repair_pier", parts);
        EXPECT_EQ(fake->State(), c.state) << c.looks << " looks, done " << c.taskDone;
        EXPECT_EQ(parts[0]->GetGameObject()->ActiveSelf(), c.look0Active);
        if (c.looks > 1) {
            EXPECT_EQ(parts[1]->GetGameObject()->ActiveSelf(), c.look1Active);
        }
        // The look's own fade is over at 0.55 s while the object is still on. By 1.05 s the object
        // is off, so the switch-off waits for the fade to finish.
        fake->OnLocationLoaded();
        RunFor(0.55);
        EXPECT_FLOAT_EQ(parts[static_cast<std::size_t>(c.state)]->spriteRenderer->Alpha(), 0) << "the shown look fades";
        EXPECT_TRUE(fake->GetGameObject()->ActiveSelf());
        RunFor(0.5);
        EXPECT_FALSE(fake->GetGameObject()->ActiveSelf()) << "switched off a second after its location arrived";
    }
}

TEST_F(FakesTest, OldSingleListsImmediateFadesAndACancelledSwitchOff) {
    auto* go = GameObject::Create("Square fake");
    auto* fake = go->AddComponent<LocationFakeComponent>();
    Fadable* part = Part(go, "rubble");
    fake->currentFadables.emplace_back(part);
    fake->Fade(true, false);
    EXPECT_FLOAT_EQ(part->spriteRenderer->Alpha(), 0) << "without looks the old list fades";
    EXPECT_TRUE(go->ActiveSelf()) << "an immediate fade leaves the object on";

    // The switch-off would come 1 s after this fade. The opposite fade starts at 0.6 s, and at 1.2
    // s the object must still be on. The last 0.5 s reach 1.1 s after the second fade, which shows
    // that fading in schedules no switch-off of its own.
    fake->Fade(true, true);
    RunFor(0.6);
    fake->Fade(false, true);
    RunFor(0.6);
    EXPECT_TRUE(go->ActiveSelf()) << "the new fade cancelled the pending switch-off";
    RunFor(0.5);
    EXPECT_TRUE(go->ActiveSelf());

    // Turns the old list into one look and empties it, so the same parts are not listed twice.
    fake->TransferFromOldFakeSystem();
    ASSERT_EQ(fake->_fadablesStates.size(), 1u);
    EXPECT_TRUE(fake->currentFadables.empty());
    EXPECT_TRUE(fake->IsValid("test"));
    fake->_fadablesStates[0]._fadables.emplace_back();
    EXPECT_FALSE(fake->IsValid("test"));
    EXPECT_TRUE(log->Contains(LogType::Error, "[FAKES ERROR]  Square fake has empty fadables"));
    // GetFadables leaves the number of looks as it is, while GetFadablesSafe adds one to the
    // existing look instead of replacing it.
    fake->GetFadables();
    EXPECT_EQ(fake->_fadablesStates.size(), 1u);
    fake->GetFadablesSafe();
    EXPECT_EQ(fake->_fadablesStates.size(), 2u);
}

TEST_F(FakesTest, HintSpotsKeepTheFirstOfAnIdAndWarnAboutTheRest) {
    auto* room = GameObject::Create("Winter room");
    room->SetActive(false);
    auto* holder = room->AddComponent<HintTaskLocationsHolder>();
    std::vector<HintTaskLocationObject*> spots;
    for (const char* name : {"sled", "tree", "sled"}) {
        auto* go = GameObject::Create(name, room);
        // The x position is the index, which sets the two "sled" objects apart; the lookup below
        // must return the first one's transform.
        go->GetTransform()->SetPosition({static_cast<float>(spots.size()), 0, 0});
        spots.push_back(go->AddComponent<HintTaskLocationObject>());
    }
    holder->CollectHintTaskLocations();
    // Added after the collecting and before the wake, so the wake meets the empty entry as well as
    // the duplicate id.
    holder->_hintTaskLocations.emplace_back();
    room->SetActive(true);
    EXPECT_TRUE(log->Contains(LogType::Warning, "Hint task Locations has a duplicate of sled camlocation "));
    EXPECT_TRUE(log->Contains(LogType::Warning, "Empty hint task locations present in [Winter room] "));
    EXPECT_EQ(holder->GetHintTaskPosition("sled"), spots[0]->GetTransform());
    // An empty id and an unknown one both return null, each with its own plain log line rather
    // than a warning.
    EXPECT_EQ(holder->GetHintTaskPosition(""), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Log, "Trying to get Empty hint task location ID!"));
    EXPECT_EQ(holder->GetHintTaskPosition("lake"), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Log, "There is no lake hint task location!"));

    auto* empty = GameObject::Create("Empty room")->AddComponent<HintTaskLocationsHolder>();
    EXPECT_EQ(empty->GetHintTaskPosition("sled"), nullptr);
    EXPECT_EQ(CountLog(LogType::Warning, "There are no hint task locations in the current seasonal room! "), 2u)
        << "at wake and again on the first query of an empty map";
}

TEST_F(FakesTest, TheFarmNameLabelIsHandedToTheActiveFarmWhenEnabled) {
    // The receiver keeps a reference to this local vector and outlives the test's objects, so it
    // has to be cleared before the function returns.
    std::vector<std::string> handed;
    FarmChangableText::SetActiveFarmReceiver(
        [&handed](Engine::UI::TextLabel& label) { handed.push_back(label.Name()); });
    auto* go = GameObject::Create("sign");
    go->SetActive(false);
    go->AddComponent<Engine::UI::TextLabel>();
    go->AddComponent<FarmChangableText>();
    // The label is handed over each time the object is enabled: two activations give two entries,
    // and the switch-off between them adds none.
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(handed, (std::vector<std::string>{"sign", "sign"}));
    FarmChangableText::SetActiveFarmReceiver({});
}

} // namespace
} // namespace Corvella::Tillora::Testing
