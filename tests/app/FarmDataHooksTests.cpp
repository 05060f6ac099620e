/*
 * Loads farm data from a resources folder and checks what FillProfile then puts into a player
 * profile, once with the built-in data and once with a folder that does not exist.
 */
#include "app/FarmDataHooks.h"

#include "support/BuildPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::App;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(FarmDataHooks, TheBuiltInFarmsFillTheProfilesFarmHooks) {
    const auto farms = FarmDataHooks::LoadBuiltIn(TILLORA_RESOURCES_DIR, nullptr);
    Tillora::PlayerProfileDependencies profile;
    FarmDataHooks::FillProfile(profile, farms);
    EXPECT_THAT(profile.RegularFarms, ElementsAre("Venice", "Villa"));
    EXPECT_THAT(profile.SeasonalRooms, ElementsAre("SpringGarden"));
    // The hook is called below, so the test stops here if FillProfile left it unset.
    ASSERT_TRUE(profile.FarmLocations);
    std::vector<std::string> villa;
    for (const auto& location : profile.FarmLocations("Villa")) {
        // Joining id and order lets one ordered match check both: Garden with order 2 becomes
        // "Garden:2".
        villa.push_back(location.id + ":" + std::to_string(location.order));
    }
    EXPECT_THAT(villa, ElementsAre("Gate:1", "Garden:2", "Terrace:3"));
    EXPECT_THAT(profile.FarmLocations("Nowhere"), IsEmpty());
    EXPECT_THAT(ScreensFarmDataSet(farms).SeasonalFarmTypes(), ElementsAre("SpringGarden"));
}

TEST(FarmDataHooks, AMissingDataSetLeavesNoFarms) {
    const auto farms = FarmDataHooks::LoadBuiltIn("/nonexistent-resources", nullptr);
    // A missing folder must still give an object to dereference, with empty data.
    EXPECT_TRUE(farms->CombinedData().empty());
    Tillora::PlayerProfileDependencies profile;
    FarmDataHooks::FillProfile(profile, farms);
    EXPECT_THAT(profile.RegularFarms, IsEmpty());
}

} // namespace
