/*
 * Pins how a task status is built, written to JSON and read back. Writing goes through the
 * converter, directly or by way of the default settings, while reading goes through
 * TaskStatus::Read because the converter refuses it. Reads accept a short form and a long form
 * with spelled-out keys, and fill in defaults for absent members.
 */
#include "player/record/TaskStatus.h"

#include "framework/core/Exceptions.h"
#include "framework/json/DefaultSettingsJson.h"
#include "framework/json/JsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Json::JsonText;

// Sets the flags after construction, because the constructor takes none of them and leaves them
// false.
TaskStatus Status(std::string group, std::string task, std::int32_t batch, std::string farm, bool available,
                  bool completed, bool collected) {
    TaskStatus status(std::move(group), std::move(task), batch, std::move(farm));
    status.isAvailable = available;
    status.isCompleted = completed;
    status.isCollected = collected;
    return status;
}

TEST(TaskStatusTest, ConstructorBuildsTheFullNameAndStartsCleared) {
    const TaskStatus status("loc2", "fence", 3, "Lisbon");
    // The full name puts the farm first, unlike the constructor, which takes it last.
    EXPECT_EQ(status.FullName, "Lisbon.loc2.fence");
    EXPECT_EQ(status.ToString(), "fence");
    EXPECT_FALSE(status.isAvailable || status.isCompleted || status.isCollected);
}

TEST(TaskStatusTest, WritesTheShortFormInItsMemberOrder) {
    const TaskStatus status = Status("loc2", "fence", 3, "Lisbon", true, false, true);
    // Compared as exact text, so a changed member order fails even though the JSON would mean the
    // same.
    EXPECT_EQ(JsonText::Write(TaskStatusConverter::Write(&status)),
              R"({"t":"fence","g":"loc2","f":"Lisbon","ia":true,"ic":false,"b":3,"icl":true})");
    EXPECT_EQ(JsonText::Write(TaskStatusConverter::Write(nullptr)), "null");
    // The record mapping writes statuses through the converter wherever they appear.
    EXPECT_EQ(Json::DefaultSettings::ToJson(std::vector<TaskStatus>{status}),
              R"([{"t":"fence","g":"loc2","f":"Lisbon","ia":true,"ic":false,"b":3,"icl":true}])");
}

TEST(TaskStatusTest, ReadsTheShortAndLongForms) {
    // An absent farm becomes "Venice", but an explicit null gives an empty one. An absent
    // collected flag follows the completed flag: "ic":true alone reads as collected, while
    // "icl":false beside it is kept.
    const struct {
        const char* name;
        const char* json;
        TaskStatus expected;
    } cases[] = {
        {"written form round trip", R"({"t":"fence","g":"loc2","f":"Lisbon","ia":true,"ic":false,"b":3,"icl":true})",
         Status("loc2", "fence", 3, "Lisbon", true, false, true)},
        {"short without farm and collected", R"({"t":"well","g":"loc1","b":2,"ia":true,"ic":true})",
         Status("loc1", "well", 2, "Venice", true, true, true)},
        {"short with collected false", R"({"t":"well","g":"loc1","b":2,"ic":true,"icl":false})",
         Status("loc1", "well", 2, "Venice", false, true, false)},
        {"short with null farm", R"({"t":"well","g":"loc1","f":null})",
         Status("loc1", "well", 0, "", false, false, false)},
        {"long form", R"({"task":"roof","group":"loc3","batch":4,"isCompleted":false})",
         Status("loc3", "roof", 4, "Venice", false, false, false)},
        {"long form ignores a farm",
         R"({"task":"roof","group":"loc3","f":"Lisbon","isAvailable":true,"isCompleted":true})",
         Status("loc3", "roof", 0, "Venice", true, true, true)},
        {"long form collected", R"({"task":"roof","group":"loc3","isCompleted":true,"isCollected":false})",
         Status("loc3", "roof", 0, "Venice", false, true, false)},
        {"empty object", "{}", Status("", "", 0, "Venice", false, false, false)},
    };
    for (const auto& c : cases) {
        const TaskStatus status = TaskStatus::Read(JsonText::Parse(c.json));
        EXPECT_EQ(status, c.expected) << c.name;
        // Compared separately, so the check does not depend on equality covering the full name.
        EXPECT_EQ(status.FullName, c.expected.FullName) << c.name;
    }
}

TEST(TaskStatusTest, WrongMemberTypesFailClearly) {
    // Here 3000000000 does not fit the 32-bit batch, 1.5 is not whole, the number 1 is not taken
    // as a Boolean, and an array or null is not an object.
    for (const char* json : {R"({"g":"a","b":"three"})", R"({"g":"a","ia":1})", R"({"g":7})",
                             R"({"g":"a","b":3000000000})", R"({"task":"x","batch":1.5})", "[1]", "null"}) {
        EXPECT_THROW(TaskStatus::Read(JsonText::Parse(json)), FormatException) << json;
    }
    // Refused even for "{}", which TaskStatus::Read accepts.
    EXPECT_THROW(TaskStatusConverter::Read(JsonText::Parse("{}")), NotSupportedException);
    EXPECT_FALSE(TaskStatusConverter().CanRead());
}

} // namespace
} // namespace Corvella::Tillora
