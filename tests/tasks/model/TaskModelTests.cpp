/*
 * Pins the values that new task records start with and the order of task groups by ordinal.
 */
#include "tasks/model/TaskCollection_SO.h"
#include "tasks/model/TaskInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

TEST(TaskModel, NewRecordsCarryTheirDefaults) {
    const TaskInfo task;
    EXPECT_EQ(task.description, "New task");
    EXPECT_EQ(task.shovels, 1);
    // Both lists are present but empty, not unset.
    EXPECT_TRUE(task.dependsOn && task.dependsOn->empty());
    EXPECT_TRUE(task.nextTasks && task.nextTasks->empty());
    EXPECT_TRUE(task.choicesList.empty());
    // The parts are still empty, so just the separators remain.
    EXPECT_EQ(task.FullName(), "..");
    EXPECT_EQ(TaskGroup{}.farm, "Venice");
    EXPECT_EQ(TaskChoiceAssetVariant{}.choiceTintColor, Engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(TaskData_SO{}.isStoryTask);
    EXPECT_EQ(ChoiceInfo{}.imageColor, Engine::Color(0, 0, 0, 0));
    TaskGroup a;
    TaskGroup b;
    a.ordinal = b.ordinal = 4;
    EXPECT_EQ(a.CompareTo(b), 0);
    b.ordinal = -5;
    // The sign alone matters: 4 sorts after -5.
    EXPECT_GT(a.CompareTo(b), 0);
    EXPECT_LT(b.CompareTo(a), 0);
}

} // namespace
