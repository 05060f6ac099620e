// The store's installer on the game booted in process: a reward the game presents queues what its items call for
// (the stamp card popup with the reward's stamps, then a won tile style's new-tile popup, after the reward popup), and
// the store reads the root's player's no-ads time, so that it leaves endless no-ads out for its owner.

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/root/AM.h"

#include "framework/common/Funnel.h"
#include "placements/PlacementCollection.h"
#include "player/record/IPlayer.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "rewards/popups/StampCardPopup.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/popups/StorePopup.h"
#include "store/popups/StoreServices.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Corvella::App {
namespace {

namespace fs = std::filesystem;

class StoreInstallerTest : public ::testing::Test {
protected:
    StoreInstallerTest()
        : folder_(fs::temp_directory_path() / ("tillora_store_installer_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder_);
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
        boot_ = std::make_unique<Testing::RecordedGameBoot>(folder_, steps_, state_);
    }
    ~StoreInstallerTest() override {
        boot_->Shutdown();
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    static Tillora::SkuItem Item(Tillora::SkuId sku, std::int64_t amount) {
        return Tillora::SkuItem(static_cast<std::uint16_t>(sku), amount);
    }

    fs::path folder_;
    std::shared_ptr<PlayState> state_ = std::make_shared<PlayState>();
    std::shared_ptr<Testing::RecordedGameSteps> steps_ = std::make_shared<Testing::RecordedGameSteps>(state_);
    std::unique_ptr<Testing::RecordedGameBoot> boot_;
};

TEST_F(StoreInstallerTest, AWonTileStyleFollowsTheRewardPopupAndTheStoreKnowsAnEndlessNoAdsOwner) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    AM& root = *AM::Instance();
    const auto player = root.GetService<Tillora::IPlayer>();
    const auto placements = root.GetService<Tillora::PlacementCollection>();
    Popups::PopupManager* popups = Popups::PopupEnvironment::Manager();
    ASSERT_TRUE(player && placements && popups);

    // Tile style 3 and two free stamps, already in the inventory: the reward popup, then the stamp card popup with
    // the two stamps (the built-in card runs for every player), then the new tile.
    Tillora::SkuBundle reward;
    reward.Add(Item(Tillora::SkuId::Tile, 3));
    reward.Add(Item(Tillora::SkuId::StampCardFree, 2));
    placements->InvokeImmediate(std::make_shared<Tillora::Presentation::SkuBundleRewardAction>(
        reward, nullptr, Funnel::CreateDefault(), "", "", true, 0.0f, 0.0f));
    EXPECT_TRUE(boot_->RunUntil([popups] { return popups->HasActivePopup(Popups::PopupID::welcome_back_gift); }))
        << "the reward popup";
    EXPECT_TRUE(boot_->RunUntil([popups] {
        return popups->HasActivePopup(Popups::PopupID::stamp_card_popup) &&
               !popups->HasActivePopup(Popups::PopupID::welcome_back_gift);
    })) << "the stamp card popup after the reward popup";
    auto* stamps = dynamic_cast<Tillora::Presentation::StampCardPopup*>(
        popups->GetPopupByIdIfLoaded(Popups::PopupID::stamp_card_popup));
    ASSERT_NE(stamps, nullptr);
    EXPECT_EQ(stamps->Data()->NewStampcardCounter, 2);
    // The stamps of this reward never reached the card: the popup still becomes closable.
    EXPECT_TRUE(boot_->RunUntil([stamps] { return stamps->AllAnimationFinished(); }));
    stamps->Hide(true);
    EXPECT_TRUE(boot_->RunUntil([popups] {
        return popups->HasActivePopup(Popups::PopupID::new_tile) &&
               !popups->HasActivePopup(Popups::PopupID::stamp_card_popup);
    })) << "the new tile after the stamp card popup";

    // The store's packs leave endless no-ads out once the player holds it.
    const Tillora::StoreServices& store = Tillora::StoreEnvironment::Current();
    ASSERT_TRUE(store.noAdsTimeLeft);
    EXPECT_FALSE(Tillora::StorePopup::IsEndlessNoAds(store.noAdsTimeLeft()));
    const Tillora::SkuTransactionContext context("Payment", "StoreInstallerTest", nullptr);
    Tillora::SkuBundle endless;
    endless.Add(Item(Tillora::SkuId::NoAds, Tillora::SkuItem::InfiniteAmount));
    ASSERT_TRUE(player->Inventory().Add(endless, context));
    EXPECT_TRUE(Tillora::StorePopup::IsEndlessNoAds(store.noAdsTimeLeft()));
}

} // namespace
} // namespace Corvella::App
