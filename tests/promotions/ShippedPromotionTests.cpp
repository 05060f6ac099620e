// The built-in promotion as the game ships it: a fresh player meets it in the levels and on the farm, and its paid
// offer names an option of the shipped Promotion page.

#include "MultiplePromotionTestSupport.h"

#include "support/BuildPaths.h"

#include "framework/json/JsonText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Corvella::Tillora::Testing {
namespace {

std::string ShippedDataSet(const char* name) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ShippedMultiplePromotion, AFreshPlayerQualifiesAndThePaidOfferHasItsOption) {
    PromotionFixture fixture;
    fixture.records->config = std::make_shared<MultiplePromotionConfig>(
        Json::FieldBased::FromJson<MultiplePromotionConfig>(ShippedDataSet("multiplePromotion.json")));
    // The feature's segment is one every player is in.
    const Json::JsonValue segments = Json::JsonText::Parse(ShippedDataSet("segments.json"));
    const auto segment = std::find_if(segments["segments"].begin(), segments["segments"].end(),
                                      [](const Json::JsonValue& s) { return s["id"] == 128; });
    ASSERT_NE(segment, segments["segments"].end());
    EXPECT_EQ((*segment)["e"], "true");

    // Any day of the years the game is played.
    fixture.clock->Advance(std::chrono::hours(24 * 1028));
    const auto feature = fixture.Start();
    const MultiplePromotionData* promotion = feature->GetSelectedPromotionData();
    ASSERT_NE(promotion, nullptr);
    EXPECT_TRUE(feature->IsFeatureAndDateEnabled());
    EXPECT_EQ(promotion->m, static_cast<AppModes>(5));
    EXPECT_GT(feature->TimeLeft(), std::chrono::hours(24 * 365 * 5));

    const Json::JsonValue pages = Json::JsonText::Parse(ShippedDataSet("pp.json"));
    for (const auto& offer : feature->GetPromotionOfferData()) {
        if (offer.Type != MultiPromotionOfferType::Hard) {
            continue;
        }
        bool found = false;
        for (const auto& page : pages["pages"]) {
            if (page["pt"] != 5) {
                continue;
            }
            EXPECT_EQ(page["id"], 105);
            for (const auto& option : page["ppo"]) {
                found = found || (option["gid"] == offer.BundleId && option["id"] == 10501);
            }
        }
        EXPECT_TRUE(found) << "offer " << offer.Id;
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
