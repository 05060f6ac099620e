// The profile's farm members (task category, replacing and turning off statuses, visits, the seasonal room),
// its shortcuts into the player record, the tutorial and character stores and the name message.

#include "ProfileTestSupport.h"

#include "player/profile/PlayerInfo.h"
#include "player/tools/ProductMessages.h"

#include "framework/app/Messenger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// The farm is Rome, the one HookedProfile makes current. A completed status is not collected
// unless the caller asks for it, which several tests rely on.
TaskStatus Status(std::string group, std::string task, std::int32_t batch, bool completed, bool collected = false) {
    TaskStatus status(std::move(group), std::move(task), batch, "Rome");
    status.isAvailable = true;
    status.isCompleted = completed;
    status.isCollected = collected;
    return status;
}

// A started profile whose application hooks the test fills before the profile is made.
struct HookedProfile : ProfileFixture {
    // The hooks read this list and the next two fields at the time of the call, so a test can
    // change them after the player exists.
    std::vector<FarmLocation> locations;
    bool hasFarmData = true;
    std::optional<std::string> activeRoom;
    std::vector<std::string> ended;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    // A second player beside the fixture's own profile, on the same store, clock and record. It is
    // declared last and so destroyed first, before the fields its hooks use.
    std::unique_ptr<Player> hooked;

    // The dependencies are moved into the player, so every hook has to be set before it is made.
    // The hooks capture this, so the fixture must stay where it was built.
    HookedProfile() {
        auto [factory, target] = Logging::RecordingLoggerTarget::CreateFactory();
        logs = target;
        PlayerProfileDependencies deps;
        deps.SaveStore = store;
        deps.Clock = clock;
        deps.Logger = factory->CreateLogger("Player");
        deps.DeviceUniqueIdentifier = [] { return std::string(DeviceUserId); };
        deps.RegularFarms = {"Venice", "Rome"};
        deps.TutorialEnded = [this](const std::string& name) { ended.push_back(name); };
        deps.FarmLocations = [this](const std::string&) {
            // Turning hasFarmData off gives an empty list whatever locations holds, which is how a
            // test reaches the fallback to the statuses.
            return hasFarmData ? locations : std::vector<FarmLocation>{};
        };
        deps.ActiveSeasonalRoomFarm = [this] { return activeRoom; };
        hooked = std::make_unique<Player>(std::move(deps));
        hooked->Initialize(record);
        // Calls such as TurnOffAllTasks and CheatTasksChangeTo take no farm and work on the
        // current one, so it has to match the farm used by Status.
        hooked->SetCurrentFarm("Rome");
    }
    Player& P() { return *hooked; }
};

TEST(PlayerFarmMembers, TaskCategoryOfACompletedFarmIsItsHighestOrderedLocation) {
    HookedProfile f;
    // b and c tie at the highest order, 4, and the first of them wins.
    f.locations = {{"a", 1}, {"b", 4}, {"c", 4}, {"d", 2}};
    f.P().SetTaskStatusesByFarm({});
    f.P().CheatTasksChangeTo({Status("g1", "t1", 1, true)}, true);
    EXPECT_EQ(f.P().GetCurrentTaskCategoryForFarm("Rome"), "g1") << "not completed: the statuses decide";
    f.P().SetFarmCompleted("Rome");
    EXPECT_EQ(f.P().GetCurrentTaskCategoryForFarm("Rome"), "b");
    const auto messages = f.logs->Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Rome is complete. Last current location is b");
}

TEST(PlayerFarmMembers, TaskCategoryFallsBackToTheGroupOfTheHighestCompletedBatch) {
    HookedProfile f;
    f.hasFarmData = false;
    EXPECT_EQ(f.P().GetCurrentTaskCategoryForFarm("Rome"), "") << "no list";
    TaskStatusesByFarmMap map;
    // The open status has the highest batch, 9, but does not count since it is not completed. Of
    // the completed batches 2, 5 and 3, the 5 gives the group late.
    map["Rome"] = {Status("early", "t1", 2, true), Status("late", "t2", 5, true), Status("open", "t3", 9, false),
                   Status("mid", "t4", 3, true)};
    f.P().SetTaskStatusesByFarm(map);
    f.P().SetFarmCompleted("Rome");
    EXPECT_EQ(f.P().GetCurrentTaskCategoryForFarm("Rome"), "late");
}

TEST(PlayerFarmMembers, CheatTasksChangeToReplacesTheListAndAddsMissingObjectStates) {
    struct Case {
        bool complete;
        bool keptCompleted;
        bool keptCollected;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, true}}) {
        HookedProfile f;
        TaskStatusesByFarmMap map;
        // Stored as neither available nor completed, so any flag found set afterwards comes from
        // the call.
        TaskStatus kept = Status("g", "known", 4, false);
        kept.isAvailable = false;
        map["Rome"] = {kept, Status("g", "dropped", 1, true)};
        f.P().SetTaskStatusesByFarm(map);
        StateData existing;
        existing.objId = "known";
        // Different from the 1 that a missing state is given, so an overwrite would show.
        existing.stateId = 7;
        f.P().AddVistaraSafe(existing);
        // Clears the changed mark that the setup left, so the IsChanged check at the end speaks
        // for the cheat alone.
        f.record->AcceptChanges();

        TaskStatus newOne = Status("h", "fresh", 2, true);
        // The known task comes in with batch 99 to show that the stored 4 wins, and the task named
        // dropped is left out to show that it goes.
        f.P().CheatTasksChangeTo({Status("g", "known", 99, false), newOne}, c.complete);

        const TaskStatusList& list = f.P().TaskStatusesByFarm().at("Rome");
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].task, "known");
        EXPECT_EQ(list[0].batch, 4) << "the stored status's batch is kept";
        EXPECT_TRUE(list[0].isAvailable);
        EXPECT_EQ(list[0].isCompleted, c.keptCompleted);
        EXPECT_EQ(list[0].isCollected, c.keptCollected);
        EXPECT_EQ(list[1].task, "fresh");
        // The new task came in completed but not collected, and ends up collected even when
        // complete is false. The flag only decides what happens to the stored one.
        EXPECT_TRUE(list[1].isAvailable && list[1].isCompleted && list[1].isCollected);
        EXPECT_EQ(f.P().VistaraState().at("known").stateId, 7) << "an existing state is left alone";
        EXPECT_EQ(f.P().VistaraState().at("fresh").stateId, 1);
        EXPECT_TRUE(f.record->IsChanged());
    }
}

TEST(PlayerFarmMembers, TurnOffAllTasksClearsFlagsAndTutorialsOnlyWithStatuses) {
    HookedProfile f;
    // The watched tutorial serves as a witness: it stays watched as long as the call finds nothing
    // to turn off.
    f.P().SetUserWatchedTutorial("intro");
    f.P().TurnOffAllTasks();
    EXPECT_TRUE(f.P().DidUserWatchTutorial("intro")) << "no list: nothing changes";
    f.P().SetTaskStatusesByFarm(TaskStatusesByFarmMap{{"Rome", {}}});
    f.P().TurnOffAllTasks();
    EXPECT_TRUE(f.P().DidUserWatchTutorial("intro")) << "empty list: nothing changes";

    TaskStatusesByFarmMap map;
    map["Rome"] = {Status("g", "a", 1, true, true), Status("g", "b", 1, false)};
    f.P().SetTaskStatusesByFarm(map);
    f.P().TurnOffAllTasks();
    for (const TaskStatus& s : f.P().TaskStatusesByFarm().at("Rome")) {
        EXPECT_FALSE(s.isAvailable) << s.task;
        EXPECT_FALSE(s.isCompleted) << s.task;
    }
    // Collected survives while available and completed are cleared.
    EXPECT_TRUE(f.P().TaskStatusesByFarm().at("Rome")[0].isCollected);
    EXPECT_FALSE(f.P().DidUserWatchTutorial("intro"));
}

TEST(PlayerFarmMembers, CheatForwardTasksGroupToGathersOtherGroupsAndChangesNothing) {
    HookedProfile f;
    EXPECT_TRUE(f.P().CheatForwardTasksGroupTo({"x"}).empty());
    TaskStatusesByFarmMap map;
    map["Rome"] = {Status("x", "a", 1, false), Status("y", "b", 1, false), Status("z", "c", 1, true)};
    f.P().SetTaskStatusesByFarm(map);
    // The groups named are the ones left out, so only b of group y is gathered, and the stored
    // list keeps all three.
    const auto others = f.P().CheatForwardTasksGroupTo({"x", "z"});
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].task, "b");
    EXPECT_EQ(f.P().TaskStatusesByFarm().at("Rome").size(), 3u);
}

TEST(PlayerFarmMembers, VisitsAreRecordedOnceAndDatedByTheClock) {
    HookedProfile f;
    f.P().SetVisitedFarms({});
    f.P().MarkFarmVisited("Rome");
    // The second mark of the same farm must not add a second entry.
    f.P().MarkFarmVisited("Rome");
    EXPECT_EQ(f.P().VisitedFarms(), std::vector<std::string>{"Rome"});
    f.P().SetLastFarmVisitDate("Rome");
    const UtcTime first = f.clock->UtcNow();
    f.clock->Advance(std::chrono::hours(5));
    f.P().SetLastFarmVisitDate("Venice");
    EXPECT_EQ(f.P().FarmVisitData().at("Rome"), first);
    // A date is overwritten by a later visit, unlike the list of farms, and the visit to Venice in
    // between left Rome's alone.
    f.P().SetLastFarmVisitDate("Rome");
    EXPECT_EQ(f.P().FarmVisitData().at("Rome"), f.clock->UtcNow());
}

TEST(PlayerFarmMembers, SeasonRoomCountsOnlyWhileActiveAndCompleted) {
    HookedProfile f;
    EXPECT_FALSE(f.P().IsSeasonRoomCompleted());
    f.activeRoom = "Winter";
    EXPECT_FALSE(f.P().IsSeasonRoomCompleted());
    f.P().SetFarmCompleted("Winter");
    EXPECT_TRUE(f.P().IsSeasonRoomCompleted());
    // Winter is still completed, but with no active room there is nothing to ask about.
    f.activeRoom.reset();
    EXPECT_FALSE(f.P().IsSeasonRoomCompleted());
}

TEST(PlayerRecordMembers, TutorialEndedIsReportedOnceAndOnlyWhenItRan) {
    HookedProfile f;
    // Watching without having played stores the tutorial and reports nothing. The later call with
    // true is silent too, since the tutorial already counts as watched, and played is reported on
    // its first call only.
    f.P().SetTutorialWatched("skipped", false);
    f.P().SetTutorialWatched("played", true);
    f.P().SetTutorialWatched("played", true);
    f.P().SetTutorialWatched("skipped", true);
    EXPECT_EQ(f.ended, std::vector<std::string>{"played"});
    EXPECT_TRUE(f.P().DidUserWatchTutorial("skipped"));
}

TEST(PlayerRecordMembers, KnownCharactersLoseEveryAt) {
    HookedProfile f;
    // Signs at the start, middle and end, so trimming the ends alone would not pass.
    f.P().AddKnownCharacter("@Ma@rco@");
    EXPECT_TRUE(f.record->KnownCharacters().Contains("Marco"));
    EXPECT_FALSE(f.record->KnownCharacters().Contains("@Ma@rco@"));
}

TEST(PlayerRecordMembers, UserNameIsStoredAndAnnounced) {
    struct Journal {
        std::vector<std::string> names;
    };
    HookedProfile f;
    Journal journal;
    // The journal is a local object known to a static messenger, so it must be unregistered before
    // the test returns. A fatal assertion placed in between would return too early and leave it
    // registered.
    Messenger::Register<UsernameChangedMessage, Journal>(
        journal, [](Journal& j, UsernameChangedMessage& m) { j.names.push_back(m.Username()); });
    f.P().SetUserName("Ada");
    // A missing name is announced, and read back, as an empty string.
    f.P().SetUserName(std::nullopt);
    Messenger::Unregister<UsernameChangedMessage>(journal);
    EXPECT_EQ(journal.names, (std::vector<std::string>{"Ada", ""}));
    EXPECT_EQ(f.P().UserName(), "");
}

TEST(PlayerRecordMembers, SpendingWritesAddToTheTotals) {
    HookedProfile f;
    // The setters add to the total instead of replacing it, so 3 and then 2 give 5 more. Starting
    // values are read first because the record need not begin at zero.
    const std::int32_t boosters = f.P().UsedBoosters();
    const std::int64_t coins = f.P().CoinsSpent();
    f.P().SetUsedBoosters(3);
    f.P().SetUsedBoosters(2);
    f.P().SetCoinsSpent(100);
    f.P().SetCoinsSpent(50);
    EXPECT_EQ(f.P().UsedBoosters(), boosters + 5);
    EXPECT_EQ(f.P().CoinsSpent(), coins + 150);
}

TEST(PlayerRecordMembers, DaysSinceAreZeroWithoutAnInstantAndCountTheClock) {
    HookedProfile f;
    EXPECT_EQ(f.P().DaysFromLastPurchase(), 0) << "no purchase yet";
    const UtcTime login = f.P().LastLogin();
    // The earliest possible instant stands for no login at all. Counting days from it would give a
    // huge number, so the answer is zero.
    if (login <= UtcTime::min()) {
        EXPECT_EQ(f.P().DaysSinceLastLogin(), 0.0);
    } else {
        // The login may already lie some time back, so only the difference is checked: 36 hours
        // are 1.5 days.
        const double before = f.P().DaysSinceLastLogin();
        f.clock->Advance(std::chrono::hours(36));
        EXPECT_NEAR(f.P().DaysSinceLastLogin() - before, 1.5, 1e-9);
    }
    const std::int32_t installDays = f.P().DaysFromInstall();
    f.clock->Advance(std::chrono::hours(47));
    // These are whole days. 47 hours is more than one day and less than two, so the count rises by
    // 1 or 2 depending on the hour it starts from.
    EXPECT_GE(f.P().DaysFromInstall(), installDays + 1);
}

TEST(PlayerRecordMembers, PassNeedsTheSeasonPassFeature) {
    ProfileFixture plain;
    plain.profile->Initialize(plain.record);
    EXPECT_FALSE(plain.profile->IsPass());
}

TEST(PlayerRecordMembers, PlainFieldsDoNotMarkTheRecordChanged) {
    HookedProfile f;
    f.record->AcceptChanges();
    f.P().SetOpenedConsole(true);
    f.P().SetSeenCharacters(3);
    f.P().AddUsedSeasonalQuest(4);
    // The repeated quest is kept once.
    f.P().AddUsedSeasonalQuest(4);
    EXPECT_TRUE(f.P().OpenedConsole());
    EXPECT_EQ(f.P().Info().co, 1);
    EXPECT_EQ(f.P().UsedSeasonalQuests(), std::vector<std::int32_t>{4});
    EXPECT_FALSE(f.record->IsChanged());
    f.P().SetOpenedConsole(false);
    EXPECT_EQ(f.P().Info().co, 0);
}

} // namespace
} // namespace Corvella::Tillora::Testing

namespace Corvella::Tillora::Testing {
namespace {

TEST(PlayerRecordMembers, MallNameDefaultsUntilWrittenAndVarsAreACopy) {
    HookedProfile f;
    // Writing no value removes the variable, so the default is read whatever the record held
    // before.
    f.P().SetVarSafe("mall", std::nullopt);
    EXPECT_EQ(f.P().MallName(), "Mall");
    f.P().SetMallName("Harbour");
    EXPECT_EQ(f.P().MallName(), "Harbour");
    auto copy = f.P().Vars();
    ASSERT_TRUE(copy.find("mall") != copy.end());
    // Emptying the returned map must not reach the player's own variables.
    copy.clear();
    EXPECT_TRUE(f.P().HasVar("mall"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
