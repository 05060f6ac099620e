// The rolling puzzle's installer on the game booted in process as the executable boots it (the root over the
// game's steps): over the shipped files, whose "rolling_puzzle_screens" is on, the real feature starts (its content
// found in the catalogue) with the shipped campaign active and its money step's option on the RollingPuzzle page;
// over a copy with the switch off no real feature is composed. Popup 211 is listed either way. The rolling shop:
// dormant over the shipped files (the store's shop shows no campaign), and with "rolling_shop_screens" on the real
// feature, whose campaign and purchases the store's shop answers.

#include "RecordedGameSteps.h"
#include "ShippedConfiguration.h"
#include "support/BuildPaths.h"

#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupManager.h"

#include "app/root/AM.h"
#include "framework/core/CancellationToken.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"
#include "promotions/RollingShop.h"
#include "promotions/rolling/RollingPuzzleFeature.h"
#include "promotions/rolling/RollingShopFeature.h"
#include "store/pages/PaymentPageOption.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

class RollingPuzzleInstallerTest : public Testing::ShippedGameBootTest {
protected:
    RollingPuzzleInstallerTest() : ShippedGameBootTest("rolling_puzzle_installer") {}

    // A copy of the shipped files with these switches of the game configuration on, and those of `off` off.
    std::string ShippedWith(std::vector<std::string> switches, std::vector<std::string> off = {}) const {
        const std::filesystem::path shipped = folder_ / "shipped";
        Testing::WriteShippedFolder(shipped, [&switches, &off](const std::string& file, std::string& text) {
            if (file != "gc.json") {
                return;
            }
            for (const std::string& key : switches) {
                Testing::SetGameSetting(text, key, "true");
            }
            for (const std::string& key : off) {
                Testing::SetGameSetting(text, key, "false");
            }
        });
        return shipped.string();
    }

    static std::shared_ptr<Tillora::IRollingShop> StoresRollingShop() {
        AM* root = AM::AliveInstance();
        return root ? root->GetService<Tillora::IRollingShop>() : nullptr;
    }

    static bool PopupListed() {
        Popups::PopupManager* popups = GamePopupManager();
        return popups != nullptr &&
               std::any_of(popups->popupInfos.begin(), popups->popupInfos.end(),
                           [](const auto& info) { return info.popupId == Popups::PopupID::rolling_puzzle_popup; });
    }
};

TEST_F(RollingPuzzleInstallerTest, WithItsScreensOffNoRealFeatureIsComposed) {
    const auto features = BootComposedFeatures(ShippedWith({}, {"rolling_puzzle_screens"}));
    ASSERT_NE(features, nullptr);
    EXPECT_EQ(features->ComposedRollingPuzzle(), nullptr) << "the dormant feature runs";
    EXPECT_TRUE(PopupListed());
}

TEST_F(RollingPuzzleInstallerTest, TheShippedScreensAreOnAndTheRealFeatureStartsWithItsCampaign) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    const auto feature = features->ComposedRollingPuzzle();
    ASSERT_NE(feature, nullptr);
    EXPECT_TRUE(feature->IsInitializedAndEnabled());
    std::shared_ptr<Tillora::Rolling::RollingPuzzleCampaign> campaign;
    EXPECT_TRUE(feature->TryGetCampaign(campaign) && campaign != nullptr);
    EXPECT_TRUE(PopupListed());
}

TEST_F(RollingPuzzleInstallerTest, WithItsScreensOnTheRealFeatureStartsWithTheShippedCampaign) {
    const auto features = BootComposedFeatures(ShippedWith({"rolling_puzzle_screens"}));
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

TEST_F(RollingPuzzleInstallerTest, TheShippedRollingShopStaysDormantAndTheStoreShowsNoCampaign) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    EXPECT_EQ(features->ComposedRollingShop(), nullptr);
    const auto shop = StoresRollingShop();
    ASSERT_NE(shop, nullptr);
    std::shared_ptr<const Tillora::RollingShopCampaign> campaign;
    EXPECT_FALSE(shop->TryGetCampaign(campaign));
}

// The store's shop shows the shipped campaign's two slots (the free coins with the coin offer after them, and the
// money offer on the RollingShop page), and its free take pays the player once and rolls only its slot.
TEST_F(RollingPuzzleInstallerTest, WithItsSwitchOnTheStoreAnswersTheRealRollingShop) {
    const auto features = BootComposedFeatures(ShippedWith({"rolling_shop_screens"}, {"rolling_puzzle_screens"}));
    ASSERT_NE(features, nullptr);
    const auto real = features->ComposedRollingShop();
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(real->IsInitializedAndEnabled());
    EXPECT_EQ(features->ComposedRollingPuzzle(), nullptr) << "the puzzle has its own switch";
    const auto shop = StoresRollingShop();
    ASSERT_NE(shop, nullptr);
    std::shared_ptr<const Tillora::RollingShopCampaign> campaign;
    ASSERT_TRUE(shop->TryGetCampaign(campaign));
    ASSERT_EQ(campaign->Slots().size(), 2u);
    const auto free = campaign->Slots()[0]->CurrentOffer();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetType(false), Tillora::MultiPromotionOfferType::Free);
    std::shared_ptr<const Tillora::RollingShopOffer> next;
    ASSERT_TRUE(campaign->Slots()[0]->TryGetNextOffer(next));
    EXPECT_EQ(next->Id(), 2);
    const auto money = campaign->Slots()[1]->CurrentOffer();
    ASSERT_NE(money, nullptr);
    ASSERT_NE(money->PpOption(), nullptr);
    EXPECT_EQ(money->PpOption()->Id(), 11601);
    EXPECT_TRUE(Tillora::RollingShopExtensions::HasFreeOffer(shop.get()));

    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Data()->Record(), nullptr);
    const std::int64_t coins = game->Data()->Record()->Inventory().GetSkuAmount(Tillora::SkuId::Coins);
    Task<> take = shop->BuyOfferAsync(free, nullptr, false);
    ASSERT_TRUE(take.IsCompleted());
    take.Result();
    EXPECT_EQ(game->Data()->Record()->Inventory().GetSkuAmount(Tillora::SkuId::Coins), coins + 25);
    ASSERT_TRUE(shop->TryGetCampaign(campaign));
    EXPECT_EQ(campaign->Slots()[0]->CurrentOffer()->Id(), 2);
    EXPECT_EQ(campaign->Slots()[1]->CurrentOffer()->Id(), money->Id());
    EXPECT_FALSE(Tillora::RollingShopExtensions::HasFreeOffer(shop.get()));
    Task<> again = shop->BuyOfferAsync(free, nullptr, false);
    EXPECT_THROW(again.Result(), OperationCanceledException) << "taken once";
    EXPECT_EQ(game->Data()->Record()->Inventory().GetSkuAmount(Tillora::SkuId::Coins), coins + 25);
}

} // namespace
} // namespace Corvella::App
