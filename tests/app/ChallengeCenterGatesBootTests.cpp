// The challenge types that need another feature, on the game booted in process over the shipped files: each is
// offered exactly while its feature is on, so a type of a feature the game runs can be offered (and one of a
// feature that is off cannot); the challenge adding up a SKU's awards hears the inventory's awards.

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/features/FeatureComposition.h"

#include "challenges/center/ChallengeCenterCampaign.h"
#include "challenges/center/ChallengeCenterFactory.h"
#include "challenges/center/ChallengeCenterFeature.h"
#include "events/dailychase/DailyChaseFeature.h"
#include "player/record/IPlayer.h"
#include "player/skus/SkuId.h"
#include "rewards/features/DailyBonusFeature.h"
#include "store/features/TilloraPiggyBankFeature.h"

#include "app/root/AM.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

class ChallengeCenterGatesBootTest : public Testing::ShippedGameBootTest {
protected:
    ChallengeCenterGatesBootTest() : ShippedGameBootTest("challenge_gates") {}
};

TEST_F(ChallengeCenterGatesBootTest, ATypeIsOfferedExactlyWhileTheFeatureItNeedsIsOn) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    const auto center = features->ChallengeCenterFeature();
    ASSERT_NE(center, nullptr);
    Tillora::ChallengeCenterFeature::CampaignPtr campaign;
    ASSERT_TRUE(center->TryGetCampaign(campaign)) << "the built-in campaign runs for a new player";
    struct Case {
        const char* id;
        bool on;
    };
    const std::vector<Case> table = {
        {"CompleteWeeklyStreak",
         features->DailyBonusFeature() && features->DailyBonusFeature()->IsInitializedAndEnabled()},
        {"PiggyBreak", features->PiggyBankFeature() && features->PiggyBankFeature()->IsInitializedAndEnabled()},
        {"CollectXDailyChaseBees",
         features->DailyChaseFeature() && features->DailyChaseFeature()->IsInitializedAndEnabled()},
    };
    bool anyOn = false;
    for (const Case& c : table) {
        Features::ChallengeCenterChallengeDto record;
        record.id = c.id;
        record.x = 3;
        record.gId = 2;
        const auto challenge = center->ChallengeFactory()->CreateChallenge(record);
        ASSERT_NE(challenge, nullptr) << c.id;
        challenge->SetIndex(40);
        challenge->Initialize(campaign.get(), campaign.get());
        EXPECT_EQ(challenge->IsValid(), c.on) << c.id;
        anyOn = anyOn || c.on;
    }
    EXPECT_TRUE(anyOn) << "a new player has the daily bonus, so its type can be offered";

    // The brilliance points the inventory awards add up.
    Features::ChallengeCenterChallengeDto record;
    record.id = "WinXGeniusPoints";
    record.x = 100;
    record.gId = 2;
    const auto points = center->ChallengeFactory()->CreateChallenge(record);
    ASSERT_NE(points, nullptr);
    points->SetIndex(41);
    points->Initialize(campaign.get(), campaign.get());
    ASSERT_TRUE(points->TryStart());
    const auto player = AM::Instance()->GetService<Tillora::IPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->Inventory().Add(Tillora::SkuItem(static_cast<std::uint16_t>(Tillora::SkuId::Brilliance), 25),
                                        Tillora::SkuTransactionContext()));
    EXPECT_EQ(points->Progress().Value(), 25);
}

TEST_F(ChallengeCenterGatesBootTest, RateUsIsOfferedOnlyToAPlayerWhoHasNotRatedTheGame) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    const auto center = features->ChallengeCenterFeature();
    ASSERT_NE(center, nullptr);
    Tillora::ChallengeCenterFeature::CampaignPtr campaign;
    ASSERT_TRUE(center->TryGetCampaign(campaign));
    const auto player = AM::Instance()->GetService<Tillora::IPlayer>();
    ASSERT_NE(player, nullptr);
    const auto rateUs = [&](std::int32_t index) {
        Features::ChallengeCenterChallengeDto record;
        record.id = "RateUs";
        record.gId = 2;
        auto challenge = center->ChallengeFactory()->CreateChallenge(record);
        challenge->SetIndex(index);
        challenge->Initialize(campaign.get(), campaign.get());
        return challenge;
    };
    EXPECT_TRUE(rateUs(42)->IsAvailable()) << "a player who never rated";
    // What the rate-us popup stores when the player submits.
    player->Vars().SetValue("rate_us_stars", "5");
    EXPECT_FALSE(rateUs(43)->IsAvailable()) << "offered to a player who already rated";
}

} // namespace
} // namespace Corvella::App
