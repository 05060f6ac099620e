// The profile's flags and variables, the level setter's messages, the difficulty group, lives, and the farm
// task statuses with their queries.

#include "ProfileTestSupport.h"

#include "player/profile/PlayerInfo.h"
#include "player/record/PlayerLevelMessages.h"

#include "framework/app/Messenger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Json::JsonValue;

// Starts the fixture's player on its record. Tests that need hooks of their own take
// ProfileFixture and build a separate Player instead.
struct StartedProfile : ProfileFixture {
    StartedProfile() { profile->Initialize(record); }
};

TEST(PlayerProperties, FlagsReadBackWhatWasWritten) {
    StartedProfile f;
    f.profile->SetDidUserSkipFirstLocation(true);
    EXPECT_TRUE(f.profile->DidUserSkipFirstLocation());
    EXPECT_EQ(f.profile->GetVar("skipped_first_location"), "y");
    // The two flags store false differently: this one removes its variable, while isPlayedPvp
    // keeps an n.
    f.profile->SetDidUserSkipFirstLocation(false);
    EXPECT_FALSE(f.profile->HasVar("skipped_first_location"));

    f.profile->SetIsPlayedPvp(false);
    EXPECT_EQ(f.profile->GetVar("isPlayedPvp"), "n");
    EXPECT_FALSE(f.profile->IsPlayedPvp());
}

TEST(PlayerProperties, ShouldSkipStoryFollowsTheLanguageUnlessSet) {
    StartedProfile f;
    // English plays the story by default and French skips it. Writing true overrides the language,
    // but writing false only removes the variable, so in French the story is still skipped after
    // it.
    f.record->SetLanguage("en");
    EXPECT_FALSE(f.profile->ShouldSkipStory());
    f.profile->SetShouldSkipStory(true);
    EXPECT_TRUE(f.profile->ShouldSkipStory());
    f.record->SetLanguage("fr");
    f.profile->SetShouldSkipStory(false);
    EXPECT_FALSE(f.profile->HasVar("skip_vistara_dialogs"));
    EXPECT_TRUE(f.profile->ShouldSkipStory());
}

TEST(PlayerProperties, TypedReadsFallBackToTheDefault) {
    StartedProfile f;
    // The whole text has to be a number: 12x gives the default and not 12.
    f.profile->SetVarSafe("n", "12x");
    EXPECT_EQ(f.profile->GetVarInt("n", -1), -1);
    EXPECT_EQ(f.profile->GetVarInt("missing", 4), 4);
    f.profile->SetVarIntSafe("n", 12);
    // Written as an int and read as a long, since both go through the same stored text.
    EXPECT_EQ(f.profile->GetVarLong("n", 0), 12);
    EXPECT_TRUE(f.profile->CheckAndSetResetLevelIndexForVersion() == false);
    f.profile->SetVarSafe("lindver", "4");
    // The check stores the new value as it answers, so it is true once for an old value and false
    // on the next call.
    EXPECT_TRUE(f.profile->CheckAndSetResetLevelIndexForVersion());
    EXPECT_EQ(f.profile->GetVar("lindver"), "5");
    EXPECT_FALSE(f.profile->CheckAndSetResetLevelIndexForVersion());
}

TEST(PlayerProperties, KeysOfObjectPositions) {
    const std::string key = Player::CreateKey("tree", "@@@lpos");
    // The name is the part before the property suffix, and a bare name does not count as a
    // property key.
    EXPECT_EQ(Player::GetNameFromKey(key), "tree");
    EXPECT_TRUE(Player::GetPropertyFromKey(key));
    EXPECT_FALSE(Player::GetPropertyFromKey("tree"));
}

struct LevelJournal {
    std::vector<std::string> messages;
};

TEST(PlayerProperties, LevelSetterSendsChangedAndUpMessages) {
    struct Case {
        int from, to;
        std::vector<std::string> messages;
    };
    // A step of exactly one level sends both messages, changed before up. A jump from 9 to 12
    // sends only the change, and writing the same level sends nothing.
    for (const Case& c : {Case{9, 10, {"changed 10<-9", "up 10"}}, Case{9, 12, {"changed 12<-9"}}, Case{9, 9, {}}}) {
        StartedProfile f;
        // Set before the journal registers, so the messages of this first write stay out of it.
        f.profile->SetLastLevelWon(c.from);
        LevelJournal journal;
        Messenger::Register<PlayerLevelChangedMessage, LevelJournal>(
            journal, [](LevelJournal& j, PlayerLevelChangedMessage& m) {
                j.messages.push_back("changed " + std::to_string(m.Value()) + "<-" + std::to_string(m.PrevValue()));
            });
        Messenger::Register<PlayerLevelUpMessage, LevelJournal>(journal, [](LevelJournal& j, PlayerLevelUpMessage& m) {
            j.messages.push_back("up " + std::to_string(m.Level()));
        });
        f.profile->SetLastLevelWon(c.to);
        // Each message type is unregistered by itself, and before the journal of this round goes
        // out of scope.
        Messenger::Unregister<PlayerLevelChangedMessage>(journal);
        Messenger::Unregister<PlayerLevelUpMessage>(journal);
        EXPECT_EQ(journal.messages, c.messages) << c.from << " to " << c.to;
        EXPECT_EQ(f.profile->GetVar("level"), std::to_string(c.to));
    }
}

TEST(PlayerProperties, DiffGroupIsUpperCasedAndSavedAtOnce) {
    StartedProfile f;
    EXPECT_TRUE(f.profile->SetDiffGroup("b"));
    EXPECT_EQ(f.record->DiffGroup(), "B");
    // An accepted group is saved within the call itself. The refused D below leaves both the group
    // and the number of saves as they were.
    EXPECT_EQ(f.store->saves, 1);
    EXPECT_EQ(f.store->resets, 1);
    EXPECT_FALSE(f.profile->SetDiffGroup("D"));
    EXPECT_EQ(f.record->DiffGroup(), "B");
    EXPECT_EQ(f.store->saves, 1);
}

TEST(PlayerProperties, LevelsPassedInARowKeepsTheStreakItResets) {
    StartedProfile f;
    f.profile->SetLevelsPassedInARow(7);
    // The reset to 0 is what moves the 7 into the last streak. The 3 written next starts a new
    // streak and leaves the kept one alone until it is reset in turn.
    f.profile->SetLevelsPassedInARow(0);
    EXPECT_EQ(f.profile->LastLevelsPassedInARow(), 7);
    f.profile->SetLevelsPassedInARow(3);
    EXPECT_EQ(f.profile->LastLevelsPassedInARow(), 7);
}

TEST(PlayerProperties, CurrentFarmKeepsTheRegularFarmToSave) {
    StartedProfile f;
    EXPECT_EQ(f.profile->CurrentFarm(), "Venice");
    f.profile->SetCurrentFarm("Rome");
    // Winter becomes the current farm but not the one to save, which stays at the last regular
    // farm, Rome.
    f.profile->SetCurrentFarm("Winter");
    EXPECT_EQ(f.profile->CurrentFarm(), "Winter");
    EXPECT_EQ(f.profile->GetFarmToSave(), "Rome");
}

class FakeLives final : public ILivesLogic {
public:
    // Sums the calls, so a call that should not have arrived would show in the total.
    void refillXLives(std::int64_t lives) override { added += lives; }
    void SetUnlimitedLivesForUser(std::int32_t minutes, bool autoRefill) override {
        unlimited = minutes;
        refill = autoRefill;
    }
    std::int64_t added = 0;
    std::int32_t unlimited = 0;
    bool refill = false;
};

class FakeGameManager final : public ILivesGameManager {
public:
    ILivesLogic* LivesLogic() override { return lives; }
    // Null at first, which gives the case of a manager that has no lives logic yet.
    ILivesLogic* lives = nullptr;
};

TEST(PlayerProperties, LivesGoThroughTheGameManagerOrLogWhyNot) {
    auto [factory, target] = Logging::RecordingLoggerTarget::CreateFactory();
    FakeGameManager manager;
    FakeLives lives;
    ILivesGameManager* current = nullptr;
    ProfileFixture f;
    PlayerProfileDependencies deps;
    deps.SaveStore = f.store;
    deps.Clock = f.clock;
    deps.Logger = factory->CreateLogger("Player");
    // Captures by reference, so the player sees each later change of current. That lets one player
    // pass through all three stages.
    deps.GameManager = [&] { return current; };
    Player profile(std::move(deps));

    // No manager, then a manager without logic, then both. The first two calls are logged and
    // dropped, not held for later: added ends at -1, not at 1. The player was never initialized
    // with a record, so these calls do not need one.
    profile.AddLives(2);
    current = &manager;
    profile.AddUnlimitedLives(30);
    manager.lives = &lives;
    profile.AddLives(-1);
    profile.AddUnlimitedLives(30);
    EXPECT_EQ(lives.added, -1);
    EXPECT_EQ(lives.unlimited, 30);
    EXPECT_TRUE(lives.refill);
    // Exactly two messages, so the calls that went through logged nothing.
    EXPECT_EQ(target->Messages(),
              (std::vector<std::string>{"AddLives cannot work at this moment - GameManager does not exist",
                                        "AddUnlimitedLives - GameManager does not contain LivesManagerLogic"}));
}

// --- task statuses ---

JsonValue Status(const char* task, const char* group, const char* farm, bool available, bool completed, int batch,
                 bool collected) {
    // Uses the short keys of the saved form, so one helper serves both as input for the loader and
    // as the expected output of the writer.
    return JsonValue{{"t", task},       {"g", group}, {"f", farm},       {"ia", available},
                     {"ic", completed}, {"b", batch}, {"icl", collected}};
}

TEST(PlayerTaskStatuses, DuplicatesKeepTheMostAdvancedAtTheFirstPlaceInBothDirections) {
    ProfileFixture f;
    // Venice's a comes twice, and the later, collected one wins but takes the first one's place
    // ahead of b. The same task in Rome is a separate entry. The Decorations status and the one
    // with an empty farm are dropped, which leaves two for Venice and one for Rome.
    f.store->member =
        JsonValue{{"taskStatuses", JsonValue::array({Status("a", "g", "Venice", true, false, 1, false),
                                                     Status("b", "g", "Venice", true, false, 1, false),
                                                     Status("a", "g", "Venice", false, true, 1, true),
                                                     Status("a", "g", "Rome", true, false, 2, false),
                                                     Status("a", "g", "Rome", false, true, 2, false),
                                                     Status("d", "Decorations", "Rome", true, false, 2, false),
                                                     Status("e", "g", "", true, false, 2, false)})}};
    f.profile->Initialize(f.record);
    const auto& byFarm = f.profile->Info().taskStatusesByFarm;
    ASSERT_EQ(byFarm.size(), 2u);
    const TaskStatusList& venice = byFarm.find("Venice")->second;
    ASSERT_EQ(venice.size(), 2u);
    EXPECT_EQ(venice[0].task, "a");
    EXPECT_TRUE(venice[0].isCollected);
    const TaskStatusList& rome = byFarm.find("Rome")->second;
    ASSERT_EQ(rome.size(), 1u);
    EXPECT_TRUE(rome[0].isCompleted);

    // Duplicates added after the load are dropped by the writer by the same rule.
    f.profile->Info().taskStatusesByFarm["Rome"].push_back(rome[0]);
    JsonValue saved = f.profile->Save(nullptr)["taskStatuses"];
    // The extra Rome entry went straight into the map, past the loader's check, so it is the
    // writer that brings the count back to 2 + 1.
    ASSERT_EQ(saved.size(), 3u);
    // The winner is kept whole and not merged: it is still unavailable, though the entry it
    // replaced was available.
    EXPECT_EQ(saved[0], Status("a", "g", "Venice", false, true, 1, true));
    EXPECT_EQ(saved[2]["f"], "Rome");
}

TEST(PlayerTaskStatuses, AvailableQueriesTakeTheLastOrFirstMax) {
    StartedProfile f;
    for (const char* task : {"A", "B", "C", "D", "E"})
        f.profile->AddTaskStatus("g", task, 1, "Venice");
    const auto tasks = [](const std::vector<TaskStatus>& list) {
        std::string ids;
        for (const auto& s : list)
            ids += s.task;
        return ids;
    };
    struct Case {
        int max;
        std::string last, first;
    };
    // The two overloads differ only in the order of their arguments: farm first takes from the end
    // of the list, max first from its start, and both keep the list's order. A max of 0 still
    // gives one task, and 9 gives all five.
    for (const Case& c : {Case{3, "CDE", "ABC"}, Case{0, "E", "A"}, Case{9, "ABCDE", "ABCDE"}}) {
        EXPECT_EQ(tasks(f.profile->GetAvailableTaskStatuses("Venice", c.max)), c.last) << c.max;
        EXPECT_EQ(tasks(f.profile->GetAvailableTaskStatuses(c.max, "Venice")), c.first) << c.max;
    }
    // An empty farm and an unknown one both give an empty list.
    EXPECT_TRUE(f.profile->GetAvailableTaskStatuses(3, "").empty());
    EXPECT_TRUE(f.profile->GetAvailableTaskStatuses("Nowhere", 3).empty());
}

TEST(PlayerTaskStatuses, TaskDoneForAnotherFarmUpdatesThatFarmsList) {
    StartedProfile f;
    f.profile->SetCurrentFarm("Venice");
    f.profile->AddTaskStatus("g", "r1", 2, "Rome");
    // Adding the status is setup, so its mark is cleared and the later IsChanged belongs to
    // SetTaskDone.
    f.record->AcceptChanges();
    const TaskStatus done = f.profile->SetTaskDone("g", "r1", "Rome");
    EXPECT_TRUE(done.isCompleted);
    // The current farm is Venice, so finding the task here shows that the farm argument decides
    // which list is updated.
    EXPECT_EQ(f.profile->GetCollectedTaskStatuses("Rome").size(), 1u);
    EXPECT_EQ(f.profile->CompletedTasks(), 1);
    EXPECT_EQ(f.profile->Info().lastTask, "r1");
    EXPECT_TRUE(f.record->IsChanged());
    // A task without a farm is answered for the default farm and stored nowhere.
    const TaskStatus loose = f.profile->SetTaskCollected("g", "zz");
    EXPECT_EQ(loose.farm, "Venice");
    // Looked up with find, since the index operator would create the very entry whose absence is
    // checked.
    EXPECT_EQ(f.profile->Info().taskStatusesByFarm.find("Venice"), f.profile->Info().taskStatusesByFarm.end());
}

TEST(PlayerTaskStatuses, MaxCompletedBatchAndFarmCompletion) {
    StartedProfile f;
    auto& venice = f.profile->Info().taskStatusesByFarm["Venice"];
    for (int batch : {2, 5}) {
        TaskStatus s("g", "t" + std::to_string(batch), batch, "Venice");
        s.isCompleted = true;
        venice.push_back(s);
    }
    // With every status completed the answer is the highest batch, 5. One open status, even of
    // batch 1, makes it the second argument, 99.
    EXPECT_EQ(f.profile->CalcMaxCompletedBatch("Venice", 99), 5);
    venice.push_back(TaskStatus("g", "next", 1, "Rome"));
    EXPECT_EQ(f.profile->CalcMaxCompletedBatch("Venice", 99), 99);
    // Rome has no list of its own, so the answer is 0. The status that names Rome was put in
    // Venice's list, and the lookup goes by list.
    EXPECT_EQ(f.profile->CalcMaxCompletedBatch("Rome", 99), 0);

    std::vector<std::string> completed;
    ProfileFixture g;
    PlayerProfileDependencies deps;
    deps.SaveStore = g.store;
    deps.Clock = g.clock;
    // The hook has to be in place before the player is built, hence a second player here. It is
    // told the farm's name when the farm is set completed.
    deps.FarmCompleted = [&](const std::string& farm) { completed.push_back(farm); };
    Player profile(std::move(deps));
    profile.Initialize(g.record);
    profile.SetFarmCompleted("Rome");
    EXPECT_TRUE(profile.IsFarmCompleted("Rome"));
    EXPECT_EQ(completed, std::vector<std::string>{"Rome"});
}

} // namespace
} // namespace Corvella::Tillora::Testing
