/*
 * Drives the focus check against a real install gift feature, with the clock, the coins and the
 * installed answer under the test's control. The fixture starts one campaign worth 100 coins; a
 * test marks it clicked, reports focus gains and then runs frames, since the payment comes out of
 * Update once the wait after a gain is over, not out of the focus call. Paid coins and presented
 * rewards are compared separately, so a doubled payment shows even where the presentation ran
 * once.
 */
#include "events/gifts/screens/InstallGiftFocusCheck.h"

#include "features/framework/FrameworkTestSupport.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

class InstallGiftFocusCheckTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    InstallGiftFocusCheckTest() {
        InGameInstallGiftCampaignDto record;
        record.id = 6;
        record.sg = Segments::LogicGate::And;
        record.pn = "com.example.garden";
        record.sc = 1;
        record.dc = 3;
        record.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), 100};
        InGameInstallGiftConfig config;
        config.sg = Segments::LogicGate::And;
        config.c = std::vector<std::optional<InGameInstallGiftCampaignDto>>{record};
        records->Set("inGameInstallGift", config);
        InstallGiftServices services;
        // The flag is read at each call, so a test can install the app after the feature has been
        // built.
        services.IsApplicationInstalled = [this](const std::string&, const std::string&) { return installed; };
        feature = Features::AbstractFeature::Create<InGameInstallGiftFeature>(Context(), services);
        Pump(feature->InitializeAsync({}));
        feature->TryGetActiveCampaign(campaign);
        // Taken after initialization, so Paid() leaves out whatever coins the player started with.
        base = player->Inventory().GetAmount(SkuId::Coins);
    }
    // `seconds` of frames of a tenth of a second.
    void Run(InstallGiftFocusCheck& check, double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.6 s gives 6 frames even if the product lands
        // just under 6.
        for (int frame = 0; frame < static_cast<int>(seconds * 10 + 0.5); ++frame) {
            clock->Advance(100ms);
            check.Update();
        }
    }
    std::int64_t Paid() const { return player->Inventory().GetAmount(SkuId::Coins) - base; }

    bool installed = false;
    std::shared_ptr<InGameInstallGiftFeature> feature;
    std::shared_ptr<InGameInstallGiftCampaign> campaign;
    std::int64_t base = 0;
};

TEST_F(InstallGiftFocusCheckTest, TwoQuickFocusGainsRunOneCheckThatPaysOnce) {
    ASSERT_NE(campaign, nullptr);
    campaign->SetClicked();
    installed = true;
    std::vector<std::int64_t> presented;
    InstallGiftFocusCheck check(feature, campaign, clock, [&](const SkuBundle& reward) {
        presented.push_back(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)));
    });
    check.OnApplicationFocus(true);
    Run(check, 0.5);
    EXPECT_EQ(Paid(), 0) << "a second after the gain";
    check.OnApplicationFocus(false);
    check.OnApplicationFocus(true);
    // This ends 1.1 s after the first gain but 0.6 s after the second, so a payment here shows
    // that the second gain did not restart the wait.
    Run(check, 0.6);
    EXPECT_EQ(Paid(), 100);
    check.OnApplicationFocus(true);
    Run(check, 2);
    EXPECT_EQ(Paid(), 100);
    EXPECT_EQ(presented, std::vector<std::int64_t>{100});
}

TEST_F(InstallGiftFocusCheckTest, AFocusWithTheAppStillMissingKeepsTheRewardOwedForALaterFocus) {
    ASSERT_NE(campaign, nullptr);
    std::vector<std::int64_t> presented;
    InstallGiftFocusCheck check(feature, campaign, clock, [&](const SkuBundle& reward) {
        presented.push_back(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)));
    });
    installed = true;
    check.OnApplicationFocus(true);
    Run(check, 1.5);
    EXPECT_EQ(Paid(), 0) << "installed but never clicked";
    campaign->SetClicked();
    installed = false;
    check.OnApplicationFocus(true);
    Run(check, 1.5);
    EXPECT_EQ(Paid(), 0);
    // The failed check must leave the click recorded, because the later focus pays on the strength
    // of it.
    EXPECT_TRUE(campaign->WasClicked());
    installed = true;
    check.OnApplicationFocus(true);
    Run(check, 1.5);
    EXPECT_EQ(Paid(), 100);
    EXPECT_EQ(presented, std::vector<std::int64_t>{100});
}

} // namespace
} // namespace Corvella::Tillora
