/*
 * Checks how a task's shovel price and its options' coin costs follow from a cost table, the
 * player's group and the game mode. The fixture gives TasksUtility lookups that read the fixture's
 * fields when called, so a test changes the group or the manager and asks the same utility again.
 * Rows enter through Table and are matched to tasks by farm, location and task name. A recording
 * logger shows which prices and rows were reported as errors. The readers in TasksCostExtensions
 * are tested directly on a row, without the utility.
 */
#include "tasks/model/TasksCostExtensions.h"
#include "tasks/model/TasksUtility.h"

#include "features/framework/FrameworkTestSupport.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;
using ::testing::ElementsAre;

namespace {

// A game manager whose current mode is a plain field. It starts on the farm, so just the tests
// about season rooms need to change it.
class Mode final : public Audio::IGameManager {
public:
    GameMode CurrentGameMode() const override { return mode; }
    GameMode PreviousGameMode() const override { return GameMode::None; }
    GameMode mode = GameMode::Vistara;
};

// Fills the three parts of the key and nothing else. Prices and option values stay unset until a
// test adds them, and a row without them still makes its location known to the table.
TasksCostOverrideData Row(std::string farm, std::string location, std::string task) {
    TasksCostOverrideData row;
    row.f = std::move(farm);
    row.l = std::move(location);
    row.t = std::move(task);
    return row;
}

class TaskCosts : public ::testing::Test {
protected:
    TaskCosts() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggerFactory = factory;
        logs = recorder;
        TasksUtilityServices services;
        services.Logger = loggerFactory->CreateLogger("Tasks");
        // Reads the field at each call, so setting group in the middle of a test takes effect at
        // the next question.
        services.PlayerDiffGroup = [this] { return group; };
        services.GameManager = [this] { return manager; };
        // The utility and the tests share this object, so a test changes the members inside it and
        // doesn't replace the pointer.
        services.Segments = segments;
        utility = std::make_unique<TasksUtility>(std::move(services));
    }
    // The config dies when this returns, so the utility must take over what it needs from the rows
    // during the call.
    void Table(std::vector<TasksCostOverrideData> rows) {
        TasksCostConfig config;
        config.costs = std::move(rows);
        utility->InitTaskCostsData(&config);
    }
    // The farm is fixed to Venice, and the location goes into groupName, which is compared with
    // the row's l. The shovels are the authored price, used when the table has none for the task.
    static std::shared_ptr<TaskInfo> Task(std::string location, std::string name, std::int32_t shovels) {
        auto task = std::make_shared<TaskInfo>();
        task->farm = "Venice";
        task->groupName = std::move(location);
        task->name = std::move(name);
        task->shovels = shovels;
        return task;
    }
    // Collects messages from warning level up over the whole test. Nothing clears them, so a later
    // check also sees the earlier entries, in order.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& entry : logs->Entries()) {
            if (entry.Level >= Logging::LogLevel::Warning) {
                errors.push_back(entry.Message);
            }
        }
        return errors;
    }

    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    // The middle group by default. An empty optional stands for a player without a group.
    std::optional<std::string> group = std::string("B");
    std::shared_ptr<Mode> manager = std::make_shared<Mode>();
    std::shared_ptr<Features::Testing::FakeSegments> segments = std::make_shared<Features::Testing::FakeSegments>();
    std::unique_ptr<TasksUtility> utility;
};

TEST_F(TaskCosts, ShovelPriceOfTheGroup) {
    auto row = Row("Venice", "Square", "fountain");
    // One price each for groups A, B and C, in that order.
    row.p = std::vector<std::int32_t>{3, 4, 5};
    auto zero = Row("Venice", "Square", "benches");
    zero.p = std::vector<std::int32_t>{0, 0, 0};
    Table({row, zero});
    const auto fountain = Task("Square", "fountain", 9);
    const std::string a = "A", c = "C", other = "D";
    // Without a second argument the group comes from the player, here B, which gives the second
    // price. An explicit null further down means something else: no group at all, and so the
    // authored 9.
    EXPECT_EQ(utility->ShovelCost(fountain.get()), 4);
    EXPECT_EQ(utility->ShovelCost(fountain.get(), &a), 3);
    EXPECT_EQ(utility->ShovelCost(fountain.get(), &c), 5);
    EXPECT_EQ(utility->ShovelCost(fountain.get(), &other), 9) << "another group keeps the authored price";
    EXPECT_EQ(utility->ShovelCost(fountain.get(), nullptr), 9) << "no player";
    EXPECT_EQ(utility->ShovelCost(Task("Square", "unlisted", 2).get()), 2);
    EXPECT_EQ(utility->ShovelCost(nullptr), 0);
    // Asked before the zero prices come up, so the two errors found at the end belong to them
    // alone.
    EXPECT_TRUE(Errors().empty());
    // A price of 0 is logged and raised to 1. This holds for a 0 from the table, which here beats
    // the authored 7, and for an authored 0 on an unlisted task.
    EXPECT_EQ(utility->ShovelCost(Task("Square", "benches", 7).get()), 1);
    EXPECT_EQ(utility->ShovelCost(Task("Square", "unlisted", 0).get()), 1);
    EXPECT_THAT(Errors(), ElementsAre("ShovelCost : cost is 0", "ShovelCost : cost is 0"));
}

// The table knows Square but not Harbor. On the farm a price of 0 in an unknown location is
// accepted as it is and not logged, while in a season room the same task is raised to 1 and
// logged.
TEST_F(TaskCosts, APriceOfZeroOutsideTheTablesLocations) {
    Table({Row("Venice", "Square", "fountain")});
    const auto task = Task("Harbor", "pier", 0);
    EXPECT_EQ(utility->ShovelCost(task.get()), 0);
    EXPECT_TRUE(Errors().empty());
    manager->mode = GameMode::SeasonRoom;
    EXPECT_EQ(utility->ShovelCost(task.get()), 1);
    EXPECT_THAT(Errors(), ElementsAre("ShovelCost : cost is 0"));
}

TEST_F(TaskCosts, OptionValuesOfARowForTheGroup) {
    auto row = Row("Venice", "Square", "fountain");
    // Values come in fours: option id, first cost, re-choice cost and a video flag. A flag of 2
    // means rewarded and video only, 1 means rewarded, 0 neither. Option 7 thus costs 100, then
    // 60, and is video only.
    row.a = std::vector<std::int32_t>{7, 100, 60, 2, 8, 50, 30, 1};
    row.b = std::vector<std::int32_t>{8, 55, 35, 0};
    // Present but empty, which isn't the same as unset: the last part of this test shows that an
    // unset c silences the other groups too.
    row.c = std::vector<std::int32_t>{};
    EXPECT_THAT(TasksCostExtensions::IDs(row, "A"), ElementsAre(7, 8));
    EXPECT_THAT(TasksCostExtensions::ChoiceCosts(row, "A"), ElementsAre(100, 50));
    EXPECT_THAT(TasksCostExtensions::ReChoiceCosts(row, "A"), ElementsAre(60, 30));
    EXPECT_THAT(TasksCostExtensions::GetRewarded(row, "A"), ElementsAre(true, true));
    EXPECT_THAT(TasksCostExtensions::GetIsRvOnly(row, "A"), ElementsAre(true, false));
    // The last argument is the caller's fallback, returned when the group doesn't list the option.
    // Here 7 is listed, so the -1 isn't used.
    EXPECT_EQ(TasksCostExtensions::ChoiceCost(row, "A", 7, -1), 100);
    EXPECT_EQ(TasksCostExtensions::ReChoiceCost(row, "A", 7, -1), 60);
    EXPECT_TRUE(TasksCostExtensions::IsRvOnly(row, "A", 7, false));
    EXPECT_TRUE(TasksCostExtensions::IsRewarded(row, "A", 7, false));
    EXPECT_EQ(TasksCostExtensions::GetOrdinal(row, "A", 7, -1), 1);
    EXPECT_EQ(TasksCostExtensions::GetOrdinal(row, "A", 8, -1), 2);
    // Ordinals start at 1 and follow the place in the group's own list: option 8 is second for A
    // but first for B, and 7 isn't listed for B at all.
    EXPECT_EQ(TasksCostExtensions::GetOrdinal(row, "B", 8, -1), 1);
    EXPECT_EQ(TasksCostExtensions::GetOrdinal(row, "B", 7, -1), -1);
    EXPECT_FALSE(TasksCostExtensions::IsRvOnly(row, "B", 7, false)) << "an unlisted option keeps its flag";
    EXPECT_TRUE(TasksCostExtensions::IsRvOnly(row, "B", 7, true));
    EXPECT_TRUE(TasksCostExtensions::IDs(row, "Z").empty());

    auto repeated = row;
    // Option 7 is listed twice. The second four values decide everything: cost 40, ordinal 2, and
    // a flag of 0 that overrides even a fallback of true.
    repeated.a = std::vector<std::int32_t>{7, 100, 60, 2, 7, 40, 20, 0};
    EXPECT_EQ(TasksCostExtensions::ChoiceCost(repeated, "A", 7, -1), 40) << "the last listing wins";
    EXPECT_EQ(TasksCostExtensions::GetOrdinal(repeated, "A", 7, -1), 2);
    EXPECT_FALSE(TasksCostExtensions::IsRewarded(repeated, "A", 7, true));

    auto partial = row;
    partial.c.reset();
    EXPECT_TRUE(TasksCostExtensions::IDs(partial, "A").empty()) << "no values of any group without c";
    EXPECT_EQ(TasksCostExtensions::ChoiceCost(partial, "A", 7, -1), -1);
}

TEST_F(TaskCosts, ChoiceCostAppliesTheTableForThePlayersGroup) {
    auto row = Row("Venice", "Square", "fountain");
    row.a = std::vector<std::int32_t>{7, 100, 60, 2};
    // Lists for B and C are set, though empty, because a row that lacks one of them yields no
    // values for group A either.
    row.b = std::vector<std::int32_t>{};
    row.c = std::vector<std::int32_t>{};
    Table({row});
    const auto task = Task("Square", "fountain", 1);
    ChoiceInfo option;
    option.choiceID = 7;
    // The option's own values differ from the row's in each place, so the results show which
    // source was used.
    option.initialCoinCost = 1;
    option.changeCoinCost = 2;
    option.ordinal = 5;
    std::int32_t initial = 0, rechoice = 0, ordinal = 0;
    bool rewarded = false, onlyRv = false;
    group = "A";
    ASSERT_TRUE(utility->ChoiceCost(task.get(), option, initial, rechoice, rewarded, onlyRv, ordinal));
    EXPECT_EQ(std::tuple(initial, rechoice, rewarded, onlyRv, ordinal), std::tuple(100, 60, true, true, 1));
    group = "B";
    // The row exists but lists nothing for B, so the call still succeeds and hands back the
    // option's own values.
    ASSERT_TRUE(utility->ChoiceCost(task.get(), option, initial, rechoice, rewarded, onlyRv, ordinal));
    EXPECT_EQ(std::tuple(initial, rechoice, rewarded, onlyRv, ordinal), std::tuple(1, 2, false, false, 5));
    group.reset();
    // Without a group, or for a task that has no row, the call answers false and the caller can't
    // take the table as applied.
    EXPECT_FALSE(utility->ChoiceCost(task.get(), option, initial, rechoice, rewarded, onlyRv, ordinal));
    group = "A";
    EXPECT_FALSE(
        utility->ChoiceCost(Task("Square", "other", 1).get(), option, initial, rechoice, rewarded, onlyRv, ordinal));
    EXPECT_EQ(initial, 1);
}

TEST_F(TaskCosts, RepeatedRowsAreLoggedOnceAndTheFirstKept) {
    auto first = Row("Venice", "Square", "fountain");
    first.p = std::vector<std::int32_t>{1, 2, 3};
    auto second = first;
    second.p = std::vector<std::int32_t>{9, 9, 9};
    EXPECT_FALSE(utility->HasTaskCostsData());
    // The third row shares the task name but lies in another location, so it isn't a duplicate. Of
    // the two equal keys the first stays, giving B the price 2 and not 9.
    Table({first, second, Row("Venice", "Harbor", "fountain")});
    EXPECT_TRUE(utility->HasTaskCostsData());
    EXPECT_EQ(utility->ShovelCost(Task("Square", "fountain", 5).get()), 2);
    EXPECT_THAT(
        Errors(),
        ElementsAre("[VISTARA MASTER CONFIG ERROR] There is a duplicated TaskCostsTaskData Venice.Square.fountain"));
    // Neither a null config nor one without rows may wipe the index that the earlier table built.
    utility->InitTaskCostsData(nullptr);
    TasksCostConfig empty;
    utility->InitTaskCostsData(&empty);
    EXPECT_EQ(utility->ShovelCost(Task("Square", "fountain", 5).get()), 2) << "a missing table keeps the index";
}

TEST_F(TaskCosts, SeasonalHalving) {
    // Half the cost is rounded up to the next ten: 25 gives 12.5 and then 20, 150 gives 75 and
    // then 80. A cost of 1 still becomes 10, so the half isn't cut to 0 first, while 0 stays 0.
    for (const auto& [cost, halved] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {25, 20}, {100, 50}, {150, 80}, {10, 10}, {0, 0}, {1, 10}}) {
        EXPECT_EQ(TasksUtility::GetRecalculatedCost(cost), halved) << cost;
    }
    struct Case {
        const char* name;
        GameMode mode;
        std::vector<std::int32_t> segments;
        bool halved;
    };
    // Halving needs a season room and segment 71, and either of the segments 72 and 73 cancels it,
    // wherever it stands in the list.
    const std::vector<Case> cases{
        {"segment 71 in a room", GameMode::SeasonRoom, {0, 71}, true},
        {"segments 71 and 72 in a room", GameMode::SeasonRoom, {0, 71, 72}, false},
        {"segments 71 and 73 in a room", GameMode::SeasonRoom, {0, 73, 71}, false},
        {"none of them", GameMode::SeasonRoom, {0, 5}, false},
        {"segment 71 on the farm", GameMode::Vistara, {0, 71}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->mode = c.mode;
        // The segment object is shared by all the cases, so the members of the case before have to
        // go first.
        segments->members.clear();
        for (const std::int32_t id : c.segments) {
            segments->members.emplace_back(id, 0);
        }
        EXPECT_EQ(utility->IsNeedToRecalculateChoiceCost(), c.halved);
    }
    // The lookup now returns null, which must count as not being in a season room.
    manager = nullptr;
    EXPECT_FALSE(utility->IsNeedToRecalculateChoiceCost());
}

} // namespace
