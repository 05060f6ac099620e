// The current farm's task queries, the re-initialization of the profile, and the inventory, feature-state and
// retired members.

#include "ProfileTestSupport.h"

#include "player/profile/PlayerInfo.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Json::JsonValue;

// The group is the fixed text "g", which is why the tests below pass "g" first when they complete
// or collect one of these tasks.
JsonValue SavedStatus(const char* task, const char* farm, bool available, bool completed, int batch, bool collected) {
    return JsonValue{{"t", task},       {"g", "g"},   {"f", farm},       {"ia", available},
                     {"ic", completed}, {"b", batch}, {"icl", collected}};
}

// A save whose "Rome" list holds r1 (done and collected, batch 1), r2 (done, batch 3) and r3 (available,
// batch 4), and whose "Venice" list holds v1 (available). No farm is current after the load.
struct TaskProfile : ProfileFixture {
    // The save must be in the store before Initialize, which loads it. It names no current farm,
    // so tests that need one set "Rome" themselves.
    TaskProfile() {
        store->member =
            JsonValue{{"taskStatuses", JsonValue::array({SavedStatus("r1", "Rome", true, true, 1, true),
                                                         SavedStatus("r2", "Rome", true, true, 3, false),
                                                         SavedStatus("r3", "Rome", true, false, 4, false),
                                                         SavedStatus("v1", "Venice", true, false, 1, false)})}};
        profile->Initialize(record);
    }
    // Joins the task names in list order with a space after each, so one comparison checks both
    // content and order. An empty list gives an empty text.
    std::string Tasks(const std::vector<TaskStatus>& list) const {
        std::string ids;
        for (const auto& s : list)
            ids += s.task + " ";
        return ids;
    }
};

// Lists are looked up by the stored farm name, which is empty here, not by what CurrentFarm
// answers. The queries must therefore find nothing, although the save holds lists for two farms.
TEST(PlayerTaskQueries, WithoutACurrentFarmTheQueriesFindNoListAndStoreNothing) {
    TaskProfile f;
    ASSERT_TRUE(f.profile->Info().currentFarm.empty());
    EXPECT_EQ(f.profile->CurrentFarm(), "Venice"); // shown, but not used to look lists up
    EXPECT_EQ(f.profile->InternalTaskStatusREF(), nullptr);
    EXPECT_TRUE(f.profile->GetAllTaskStatuses().empty());
    EXPECT_FALSE(f.profile->HasAnyTasks());
    EXPECT_EQ(f.profile->LastTaskStatus(), nullptr);
    TaskStatus last;
    EXPECT_FALSE(f.profile->TryGetLastTaskFromSave(last));
    EXPECT_TRUE(f.profile->GetAllTaskBatches().empty());
    EXPECT_TRUE(f.profile->GetCompletedTaskStatuses().empty());

    // Adding to the empty list changes nothing stored; a task without a farm is answered, not stored.
    f.profile->GetAllTaskStatuses().push_back(TaskStatus("g", "x", 1, "Venice"));
    EXPECT_TRUE(f.profile->GetAllTaskStatuses().empty());
    const TaskStatus loose = f.profile->SetTaskCollected("g", "v1");
    EXPECT_EQ(loose.farm, "Venice");
    // The answer names Venice, but the stored v1 of that farm is untouched.
    EXPECT_FALSE(f.profile->GetAllTaskStatusesForFarm("Venice")->front().isCollected);
}

TEST(PlayerTaskQueries, TheCurrentFarmsListAnswersEveryQuery) {
    TaskProfile f;
    f.profile->SetCurrentFarm("Rome");
    // Puts a status that names Venice into Rome's list. This separates the queries that take the
    // list as it is from those that also look at the farm in each status.
    f.profile->GetAllTaskStatuses().push_back(TaskStatus("g", "v9", 7, "Venice")); // the stored list itself

    EXPECT_TRUE(f.profile->HasAnyTasks());
    EXPECT_EQ(f.profile->InternalTaskStatusREF()->size(), 4u);
    // This is simply the last element of the list, done or not. The last task from the save, asked
    // for below, is the last completed one, r2.
    EXPECT_EQ(f.profile->LastTaskStatus()->task, "v9");
    EXPECT_EQ(f.Tasks(f.profile->GetCompletedTaskStatuses()), "r1 r2 ");
    EXPECT_EQ(f.Tasks(f.profile->GetCollectedTaskStatuses()), "r1 r2 ");
    // Only completed tasks are looked at: r3 is not collected either, but it is not done and so
    // not listed. Venice gives nothing for the same reason, as v1 is still open.
    EXPECT_EQ(f.Tasks(f.profile->GetNotCollectedTaskStatuses()), "r2 ");
    EXPECT_EQ(f.Tasks(f.profile->GetNotCollectedTaskStatuses("Venice")), "");
    TaskStatus last;
    ASSERT_TRUE(f.profile->TryGetLastTaskFromSave(last));
    EXPECT_EQ(last.task, "r2");
    EXPECT_EQ(f.profile->GetLastCompletedTask()->task, "r2");
    EXPECT_EQ(f.profile->GetAllTaskBatches(), (std::set<std::int32_t>{1, 3, 4})); // not v9's batch 7
    EXPECT_TRUE(f.profile->DidCompleteOrHasTasksForFarm("Venice"));
    EXPECT_FALSE(f.profile->DidCompleteOrHasTasksForFarm("Paris"));
    // A farm without a list gives a null pointer, so callers have to check before they use it.
    EXPECT_EQ(f.profile->LastTaskStatusForFarm("Paris"), nullptr);
}

// A completed task keeps its available flag, so the flag alone does not say that a task is open.
// The queries must also look at isCompleted, or r1 and r2 would be offered again.
TEST(PlayerTaskQueries, DoneTasksAreNeverCountedAsAvailable) {
    TaskProfile f;
    f.profile->SetCurrentFarm("Rome");
    // r1 and r2 were saved available and completed: only r3 is available.
    EXPECT_EQ(f.Tasks(f.profile->GetAvailableTaskStatuses("Rome", 5)), "r3 ");
    EXPECT_EQ(f.Tasks(f.profile->GetAvailableTaskStatuses(5, "Rome")), "r3 ");
    EXPECT_TRUE(f.profile->HasAvailableTasks("Rome"));

    const TaskStatus done = f.profile->SetTaskDone("g", "r3", "Rome");
    EXPECT_TRUE(done.isAvailable && done.isCompleted);
    // r3 was the last open task in Rome. Its flag is still set after completion, as the line above
    // shows, yet it no longer counts.
    EXPECT_FALSE(f.profile->HasAvailableTasks("Rome"));
    EXPECT_EQ(f.profile->GetNumberOfAvailableTasks("Rome", 3), 0);

    const TaskStatus collected = f.profile->SetTaskCollected("g", "r2");
    EXPECT_TRUE(collected.isAvailable && collected.isCompleted && collected.isCollected);
}

// Completing and collecting name no batch: a status they find keeps its own, one they add has batch -1.
// Completing stores a new status in the given farm's list (the current one or another); collecting looks at
// the current farm only and answers a task it does not hold with a status stored nowhere.
TEST(PlayerTaskQueries, DoneAndCollectedFindTheStatusWithoutABatch) {
    // Each row holds the change to make, the batch to expect and where the task must be stored
    // afterwards. For example, r3 is found in Rome and keeps batch 4, while r9 is new there and
    // gets -1.
    const struct {
        const char* what;
        std::function<TaskStatus(Player&)> change;
        std::int32_t batch;
        const char* storedIn; // the farm whose list then holds the task; null: none
        const char* farm;
    } cases[] = {
        {"done, held by the current farm", [](Player& p) { return p.SetTaskDone("g", "r3", "Rome"); }, 4, "Rome",
         "Rome"},
        {"done, new to the current farm", [](Player& p) { return p.SetTaskDone("g", "r9", "Rome"); }, -1, "Rome",
         "Rome"},
        {"done, new to another farm", [](Player& p) { return p.SetTaskDone("g", "p1", "Paris"); }, -1, "Paris",
         "Paris"},
        {"collected, held by the current farm", [](Player& p) { return p.SetTaskCollected("g", "r2"); }, 3, "Rome",
         "Rome"},
        {"collected, held by another farm only", [](Player& p) { return p.SetTaskCollected("g", "v1"); }, -1, nullptr,
         "Venice"},
    };
    for (const auto& c : cases) {
        TaskProfile f;
        f.profile->SetCurrentFarm("Rome");
        const TaskStatus status = c.change(*f.profile);
        EXPECT_EQ(status.batch, c.batch) << c.what;
        EXPECT_EQ(status.farm, c.farm) << c.what;
        EXPECT_TRUE(status.isAvailable && status.isCompleted) << c.what;
        // The returned status alone does not prove that anything was stored, so the farm's list is
        // searched for the same task name and its own batch and completed flag are checked.
        if (c.storedIn != nullptr) {
            const auto* list = f.profile->GetAllTaskStatusesForFarm(c.storedIn);
            ASSERT_NE(list, nullptr) << c.what;
            const auto stored =
                std::find_if(list->begin(), list->end(), [&](const TaskStatus& s) { return s.task == status.task; });
            ASSERT_NE(stored, list->end()) << c.what;
            EXPECT_EQ(stored->batch, c.batch) << c.what;
            EXPECT_TRUE(stored->isCompleted) << c.what;
        } else {
            // Here the task was answered without being stored. Venice's v1 must still be open,
            // even though the answer is completed and names Venice.
            EXPECT_FALSE(f.profile->GetAllTaskStatusesForFarm("Venice")->front().isCompleted) << c.what;
        }
    }
}

TEST(PlayerTaskQueries, LastCompletedBatchIndexIsStoredAndMarksTheRecordChanged) {
    TaskProfile f;
    f.profile->SetCurrentFarm("Rome");
    // Loading and setting the farm may have marked the record already. Accepting the changes first
    // makes sure that the mark checked below comes from the batch index.
    f.record->AcceptChanges();
    f.profile->SetLastCompletedBatchIndex(6);
    EXPECT_EQ(f.profile->LastBatch(), 6);
    EXPECT_TRUE(f.record->IsChanged());
}

// Every way the statuses can change moves the version; the reads (the const forms included) leave it.
TEST(PlayerTaskStatusesVersion, MovesWithEveryChangeAndWithNoRead) {
    struct Case {
        const char* name;
        std::function<void(Player&)> act;
        bool moves;
    };
    // In the writable cases the list is changed through a plain reference or pointer after the
    // call has returned, where the profile can't notice it. The version therefore has to move when
    // the writable access is handed out.
    const std::vector<Case> cases = {
        {"add a status", [](Player& p) { p.AddTaskStatus("g", "new", 5, "Rome"); }, true},
        {"complete a task", [](Player& p) { p.SetTaskDone("g", "r3", "Rome"); }, true},
        {"collect a task", [](Player& p) { p.SetTaskCollected("g", "r2"); }, true},
        {"replace the lists", [](Player& p) { p.SetTaskStatusesByFarm({}); }, true},
        {"set the current farm", [](Player& p) { p.SetCurrentFarm("Venice"); }, true},
        {"turn the tasks off", [](Player& p) { p.TurnOffAllTasks(); }, true},
        {"cheat the list", [](Player& p) { p.CheatTasksChangeTo({TaskStatus("g", "c", 1, "Rome")}, true); }, true},
        {"load the save again", [](Player& p) { p.LoadSave(); }, true},
        {"a writable list", [](Player& p) { p.InternalTaskStatusREF()->front().isCompleted = false; }, true},
        {"a writable current list", [](Player& p) { p.GetAllTaskStatuses().front().batch = 9; }, true},
        {"a writable farm's list", [](Player& p) { p.GetAllTaskStatusesForFarm("Rome")->clear(); }, true},
        {"a writable last status", [](Player& p) { p.LastTaskStatus()->isAvailable = false; }, true},
        {"a writable status found",
         [](Player& p) {
             // Declared outside the call so that it outlives the pointer that is written through
             // in the next statement.
             TaskStatus detached;
             p.FindTaskStatus("g", "r1", -1, false, "", detached)->isCollected = false;
         },
         true},
        {"the writable record", [](Player& p) { p.Info().taskStatusesByFarm.clear(); }, true},
        {"reads",
         [](Player& p) {
             // The const reference selects the const forms; the same calls on p would pick the
             // writable ones and move the version. The queries made on p itself must not reach the
             // lists through writable access either.
             const Player& read = p;
             (void)read.GetAllTaskStatuses();
             (void)read.GetAllTaskStatusesForFarm("Rome");
             (void)read.LastTaskStatus();
             (void)read.LastTaskStatusForFarm("Rome");
             (void)read.FindTaskStatus("", "r1");
             (void)read.Info();
             (void)p.GetAvailableTaskStatuses("Rome", 3);
             (void)p.GetCompletedTaskStatuses("Rome");
             (void)p.HasAnyTasks();
             TaskStatus last;
             (void)p.TryGetLastTaskFromSave(last);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskProfile f;
        f.profile->SetCurrentFarm("Rome");
        // Taken after SetCurrentFarm, which moves the version itself. Each case has its own
        // profile, so a case that clears the lists can't affect the next.
        const std::uint64_t before = f.profile->TaskStatusesVersion();
        c.act(*f.profile);
        // Only a difference counts. How far the version moves is left open.
        EXPECT_EQ(f.profile->TaskStatusesVersion() != before, c.moves);
    }
}

// The const reads answer as the writable ones do.
TEST(PlayerTaskStatusesVersion, TheConstReadsFindWhatTheWritableOnesFind) {
    TaskProfile f;
    const Player& read = *f.profile;
    EXPECT_TRUE(read.GetAllTaskStatuses().empty()); // no current farm
    EXPECT_EQ(read.FindTaskStatus("", "r1"), nullptr);
    f.profile->SetCurrentFarm("Rome");
    // Compares addresses: the const form refers to the stored list itself, not to a copy. The
    // pointers to the last statuses below are compared in the same way.
    EXPECT_EQ(&read.GetAllTaskStatuses(), f.profile->InternalTaskStatusREF());
    EXPECT_EQ(read.LastTaskStatus(), f.profile->LastTaskStatus());
    EXPECT_EQ(read.LastTaskStatusForFarm("Venice"), f.profile->LastTaskStatusForFarm("Venice"));
    EXPECT_EQ(read.GetAllTaskStatusesForFarm("Paris"), nullptr);
    ASSERT_NE(read.FindTaskStatus("", "r2"), nullptr);
    EXPECT_EQ(read.FindTaskStatus("", "r2")->batch, 3);
    // An empty group matches a task of any group, but a group that is given must be the task's
    // own. The search stays in the current farm's list, so v1 of Venice is not found.
    EXPECT_EQ(read.FindTaskStatus("other", "r2"), nullptr);
    EXPECT_EQ(read.FindTaskStatus("", "v1"), nullptr); // another farm's
}

// Two profiles never share a version, so a view that moves from one to the other sees the change.
TEST(PlayerTaskStatusesVersion, TwoProfilesNeverShowTheSameVersion) {
    // Both profiles go through the same steps, so counters that each began at the same number
    // would be equal here.
    TaskProfile first;
    TaskProfile second;
    EXPECT_NE(first.profile->TaskStatusesVersion(), second.profile->TaskStatusesVersion());
}

// The save is exchanged between the two loads, so every value can be traced to one of them.
// Variables from the first save and those set since must both be gone, which a load on top of the
// old record would not achieve.
TEST(PlayerReinit, ResetsTheRecordAndLoadsTheSaveAgain) {
    ProfileFixture f;
    f.store->member = JsonValue{{"user_id", "first"}, {"vars", JsonValue{{"level", "12"}, {"mine", "1"}}}};
    f.profile->Initialize(f.record);
    EXPECT_EQ(f.profile->UserID(), "first");
    f.profile->SetVarSafe("later", "x");
    f.profile->SetCurrentFarm("Rome");

    f.store->member = JsonValue{{"user_id", "second"}, {"vars", JsonValue{{"level", "40"}}}};
    f.profile->Reinit();
    EXPECT_EQ(f.profile->UserID(), "second");
    EXPECT_EQ(f.profile->LastLevelWon(), 40);
    EXPECT_FALSE(f.profile->HasVar("mine"));
    EXPECT_FALSE(f.profile->HasVar("later"));
    // Worked out again from the new level: 40 / 10 gives 4, where the first save's level 12 gives
    // 1.
    EXPECT_EQ(f.profile->GetVar("blevel"), "4");
    EXPECT_TRUE(f.profile->Info().currentFarm.empty()); // a new profile record

    ProfileFixture fresh;
    // Without an earlier Initialize there is no record to reset, and the call throws.
    EXPECT_THROW(fresh.profile->Reinit(), InvalidOperationException);
}

TEST(PlayerInventoryMembers, CoinsShovelsAndItemsComeFromTheInventory) {
    ProfileFixture f;
    f.profile->Initialize(f.record);
    SetBalance(*f.record, SkuId::Coins, 250);
    SetBalance(*f.record, SkuId::Shovel, 3);
    EXPECT_EQ(f.profile->Coins(), 250);
    EXPECT_EQ(f.profile->Shovels(), 3);
    const SkuItem coins = f.profile->GetSkuFromInventory(SkuId::Coins);
    EXPECT_EQ(coins, Item(SkuId::Coins, 250));
    // A SKU that the player does not hold is answered as an item with amount 0, so callers need no
    // separate check for a missing one.
    EXPECT_EQ(f.profile->GetSkuFromInventory(SkuId::Bomb), Item(SkuId::Bomb, 0));
}

TEST(PlayerFeatureStates, StatesReadBackAndNoStateRemovesTheEntry) {
    ProfileFixture f;
    f.profile->Initialize(f.record);
    std::string state;
    EXPECT_FALSE(f.profile->TryGetFeatureState("Store", state));
    // Clears any mark left by the start, so that IsChanged below shows the effect of
    // SetFeatureState alone.
    f.record->AcceptChanges();
    f.profile->SetFeatureState("Store", "{\"a\":1}");
    EXPECT_TRUE(f.record->IsChanged());
    ASSERT_TRUE(f.profile->TryGetFeatureState("Store", state));
    EXPECT_EQ(state, "{\"a\":1}");
    // No state means removal: the entry is then reported as missing, not as present with an empty
    // text.
    f.profile->SetFeatureState("Store", std::nullopt);
    EXPECT_FALSE(f.profile->TryGetFeatureState("Store", state));
}

// Builds its own profile with a recording logger. The fixture lends only its store and clock, and
// the profile is not initialized, so these members have to answer without a record.
TEST(PlayerRetiredMembers, PositionMembersLogAndAnswerTheZeroPosition) {
    auto [factory, target] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
    ProfileFixture f;
    PlayerProfileDependencies deps;
    deps.SaveStore = f.store;
    deps.Clock = f.clock;
    deps.Logger = factory->CreateLogger("Player");
    Player profile(std::move(deps));
    // Starts away from zero so that the check below shows that the call overwrote the value even
    // though it returned false.
    ObjectPosition position{1, 2, 3};
    EXPECT_FALSE(profile.GetObjectPosition("barn", position));
    EXPECT_EQ(position.x + position.y + position.z, 0.0f);
    EXPECT_FALSE(profile.SetObjectPosition("barn", 1, 2, 3));
    // One message for each of the two calls and nothing else, with every level from Trace upwards
    // recorded.
    EXPECT_EQ(target->Messages(),
              (std::vector<std::string>(2, "Old method called! It will not worked and soon must be removed")));
}

} // namespace
} // namespace Corvella::Tillora::Testing
