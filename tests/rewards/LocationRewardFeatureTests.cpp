/*
 * Reads location rewards from JSON text and looks them up by location name. The first test takes
 * the data set from the resources folder, the others use short texts for the two ways an entry can
 * fail: an incomplete campaign is passed over quietly, while a member of the wrong type makes Read
 * throw an error that names it.
 */
#include "rewards/LocationRewardFeature.h"

#include "framework/core/Exceptions.h"
#include "player/skus/SkusExtensions.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Corvella::Tillora {
namespace {

TEST(LocationRewardFeatureTest, TheBuiltInDataSetRewardsEveryRegularLocation) {
    // Read takes the text and not a path, so the file is loaded whole into a string first.
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "location_reward.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto feature = ConfiguredLocationRewardFeature::Read(text.str());
    EXPECT_TRUE(feature->IsInitializedAndEnabled());
    for (const char* location : {"Square", "Harbor", "Palace", "Gate", "Garden", "Terrace"}) {
        SCOPED_TRACE(location);
        std::shared_ptr<const SkuBundle> reward;
        ASSERT_TRUE(feature->TryGetRewardBundle(location, reward));
        EXPECT_GT(SkusExtensions::GetSkuAmount(*reward, SkuId::Coins), 0);
    }
    std::shared_ptr<const SkuBundle> none;
    EXPECT_FALSE(feature->TryGetRewardBundle("Flowerbeds", none));
    // A lookup that finds nothing leaves the caller's pointer null.
    EXPECT_EQ(none, nullptr);
}

TEST(LocationRewardFeatureTest, CampaignsWithoutALocationOrBundleAndEmptyBundlesGiveNoReward) {
    // Only the campaign with id 1 is kept, hence the count of 1: id 2 has no location, id 3 no
    // bundle and id 4 a null location. The lookup of "Gate" still fails because its bundle is
    // empty, so being counted and giving a reward are separate things.
    const auto feature = ConfiguredLocationRewardFeature::Read(
        R"({"c": [{"id": 1, "lid": "Gate", "b": {"skus": []}}, {"id": 2, "b": {"skus": [1, 5]}},
                  {"id": 3, "lid": "Dock"}, {"id": 4, "lid": null, "b": {"skus": [1, 5]}}]})");
    EXPECT_TRUE(feature->IsInitializedAndEnabled()) << "the gate's campaign is a reward, though empty";
    std::shared_ptr<const SkuBundle> reward;
    EXPECT_FALSE(feature->TryGetRewardBundle("Gate", reward));
    EXPECT_FALSE(feature->TryGetRewardBundle("Dock", reward));
    EXPECT_EQ(feature->Count(), 1u);
    EXPECT_FALSE(ConfiguredLocationRewardFeature::Read("{}")->IsInitializedAndEnabled());
    EXPECT_EQ(ConfiguredLocationRewardFeature::Read(R"({"c": []})")->Count(), 0u);
}

TEST(LocationRewardFeatureTest, BadDataSetsAreRefusedNamingTheMember) {
    struct Case {
        const char* text;
        const char* member;
    };
    // The second string is the path expected in the message. A SKU list must be an array of whole
    // numbers in pairs: [1] lacks its amount, 2.5 is not whole and "1, 2" is a string. In the last
    // case the empty campaign at index 0 is passed over but still counts for the index, so the
    // error names c[1].
    for (const Case& c : {Case{"not json", "data set"}, Case{"[1, 2]", "data set"}, Case{R"({"c": {}})", "c"},
                          Case{R"({"c": [5]})", "c[0]"}, Case{R"({"c": [{"lid": 7, "b": {}}]})", "c[0].lid"},
                          Case{R"({"c": [{"lid": "Gate", "b": 5}]})", "c[0].b"},
                          Case{R"({"c": [{"lid": "Gate", "b": {"skus": [1]}}]})", "c[0].b.skus"},
                          Case{R"({"c": [{"lid": "Gate", "b": {"skus": [1, 2.5]}}]})", "c[0].b.skus"},
                          Case{R"({"c": [{}, {"lid": "Gate", "b": {"skus": "1, 2"}}]})", "c[1].b.skus"}}) {
        SCOPED_TRACE(c.text);
        try {
            ConfiguredLocationRewardFeature::Read(c.text);
            // Reached only if Read accepted the text. An exception of another type is not caught
            // here, and the test framework reports it as a failure.
            ADD_FAILURE() << "read";
        } catch (const InvalidDataException& error) {
            EXPECT_NE(std::string(error.what()).find(c.member), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace Corvella::Tillora
