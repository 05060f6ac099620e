// The rolling puzzle's installer on the game booted in process as the executable boots it (the root over the
// game's steps): over the shipped files its screens are off and no real feature is composed; over a copy with
// "rolling_puzzle_screens" on the real feature starts (its content found in the catalogue) with the shipped
// campaign active and its money step's option on the RollingPuzzle page. Popup 211 is listed either way.

#include "RecordedGameSteps.h"
#include "ShippedConfiguration.h"
#include "support/BuildPaths.h"

#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupManager.h"

#include "promotions/rolling/RollingPuzzleFeature.h"
#include "store/pages/PaymentPageOption.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Corvella::App {
namespace {

class RollingPuzzleInstallerTest : public Testing::ShippedGameBootTest {
protected:
    RollingPuzzleInstallerTest() : ShippedGameBootTest("rolling_puzzle_installer") {}

    static bool PopupListed() {
        Popups::PopupManager* popups = GamePopupManager();
        return popups != nullptr &&
               std::any_of(popups->popupInfos.begin(), popups->popupInfos.end(),
                           [](const auto& info) { return info.popupId == Popups::PopupID::rolling_puzzle_popup; });
    }
};

TEST_F(RollingPuzzleInstallerTest, TheShippedScreensAreOffAndNoRealFeatureIsComposed) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    EXPECT_EQ(features->ComposedRollingPuzzle(), nullptr) << "the dormant feature runs";
    EXPECT_TRUE(PopupListed());
}

TEST_F(RollingPuzzleInstallerTest, WithItsScreensOnTheRealFeatureStartsWithTheShippedCampaign) {
    const std::filesystem::path shipped = folder_ / "shipped";
    Testing::WriteShippedFolder(shipped, [](const std::string& file, std::string& text) {
        const std::string values = "\"values\": [";
        if (const std::size_t at = text.find(values); file == "gc.json" && at != std::string::npos) {
            text.insert(at + values.size(), "\n    \"rolling_puzzle_screens\", \"true\",");
        }
    });
    const auto features = BootComposedFeatures(shipped.string());
    ASSERT_NE(features, nullptr);
    const auto feature = features->ComposedRollingPuzzle();
    ASSERT_NE(feature, nullptr);
    EXPECT_TRUE(feature->IsInitializedAndEnabled()) << "the feature's content is in the catalogue";
    std::shared_ptr<Tillora::Rolling::RollingPuzzleCampaign> campaign;
    ASSERT_TRUE(feature->TryGetCampaign(campaign));
    ASSERT_NE(campaign, nullptr);
    const Tillora::Rolling::RollingPuzzleOffer* money = campaign->GetOfferById(3);
    ASSERT_NE(money, nullptr);
    ASSERT_NE(money->PpOption(), nullptr);
    EXPECT_EQ(money->PpOption()->Id(), 11501);
    EXPECT_TRUE(PopupListed());
}

} // namespace
} // namespace Corvella::App
