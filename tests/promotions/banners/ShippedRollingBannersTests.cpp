// The built-in rolling banners as the game ships them: switched on, a fresh player gets the "Lobby banners" campaign
// whose group the level-completed popup takes (the store banner's target answers), and every banner's picture lies in
// the offline copy of the content server under the folder the game's configuration names (end_of_level_banner/).

#include "promotions/banners/RollingBannersWorld.h"

#include "support/BuildPaths.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Corvella::Tillora::Banners::Testing {
namespace {

std::string ShippedBannersData() {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "rollingBanners.json",
                     std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ShippedRollingBannersTest : public RollingBannersWorld, public ::testing::Test {};

TEST_F(ShippedRollingBannersTest, AFreshPlayerGetsTheLobbyBannersWhosePicturesLieInTheContentFolder) {
    const auto config = Json::FieldBased::FromJson<RollingBannersConfig>(ShippedBannersData());
    EXPECT_TRUE(config.FeatureEnabled()) << "shipped switched on";
    records->Set("rollingBanners", config);
    picturesFolder = "end_of_level_banner/";
    Start();
    const auto pages = banners->TryGetActiveOffersGroup("LevelCompletedPopup", true);
    ASSERT_TRUE(pages) << "a fresh player is in the campaign's segments and its group answers";
    ASSERT_FALSE(pages->banners.empty());
    EXPECT_TRUE(pages->banners[0].ctaAvailable) << "the store banner comes first and its target answers";

    const std::filesystem::path content = std::filesystem::path(TILLORA_RESOURCES_DIR) / "content";
    const std::string base = "https://content.test/";
    for (const auto& banner : pages->banners) {
        SCOPED_TRACE(banner.backgroundImageUrl);
        ASSERT_TRUE(banner.backgroundImageUrl.starts_with(base + "end_of_level_banner/"));
        EXPECT_TRUE(std::filesystem::is_regular_file(content / banner.backgroundImageUrl.substr(base.size())));
    }
}

} // namespace
} // namespace Corvella::Tillora::Banners::Testing
