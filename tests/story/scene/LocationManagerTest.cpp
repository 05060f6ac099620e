/*
 * Checks that a JSON text of camera spots parses into a collection which a LocationManager answers
 * from by name, and that damaged text makes Parse throw InvalidDataException, so no manager is
 * built from it.
 */
#include "story/scene/LocationManager.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Story::Testing {
namespace {

TEST(LocationManager, ReadsTheNamedSpots) {
    const LocationManager manager(LocationManager::Parse(R"({"version": "3", "createdAt": "2026-12-01",
        "locations": [{"lid": 1, "name": "Square", "camX": 12.5, "camY": -4, "camZ": 6},
                      {"lid": 2, "name": "Harbor", "camX": 0, "camY": 0, "camZ": 8}]})"));
    const auto square = manager.GetLocation("Square");
    ASSERT_TRUE(square);
    EXPECT_EQ(square->lid, 1);
    EXPECT_FLOAT_EQ(square->camX, 12.5f);
    EXPECT_FLOAT_EQ(square->camY, -4.0f);
    EXPECT_FLOAT_EQ(square->camZ, 6.0f);
    // Names match with case: "square" finds nothing although "Square" is listed.
    EXPECT_FALSE(manager.GetLocation("square"));
    EXPECT_EQ(manager.Collection().version, "3");
}

class DamagedCam : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedCam, FailsTheManagersCreation) {
    EXPECT_THROW(LocationManager::Parse(GetParam()), InvalidDataException) << GetParam();
}

// Besides malformed JSON, the cases pin the rules for a location: names are unique, a lid is a
// whole number (99999999999 is above the 32-bit maximum of 2147483647), the name is required, and
// cam values are numbers a float can hold (1e300 is past about 3.4e38). The version is text, so a
// bare 3 is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedCam,
    ::testing::Values("", "{", "[]", R"({"locations": {}})", R"({"locations": [1]})",
                      R"({"locations": [{"lid": 1, "name": "A", "camX": 0, "camY": 0, "camZ": 0},
                                        {"lid": 2, "name": "A", "camX": 1, "camY": 1, "camZ": 1}]})",
                      R"({"locations": [{"lid": 1.5, "name": "A", "camX": 0, "camY": 0, "camZ": 0}]})",
                      R"({"locations": [{"lid": 99999999999, "name": "A", "camX": 0, "camY": 0, "camZ": 0}]})",
                      R"({"locations": [{"lid": 1, "camX": 0, "camY": 0, "camZ": 0}]})",
                      R"({"locations": [{"lid": 1, "name": "A", "camX": "0", "camY": 0, "camZ": 0}]})",
                      R"({"locations": [{"lid": 1, "name": "A", "camX": 1e300, "camY": 0, "camZ": 0}]})",
                      R"({"version": 3, "locations": []})"));

} // namespace
} // namespace Corvella::Story::Testing
