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

    // Boots the game; false (with a failure) unless its challenge center runs the built-in campaign.
    bool BootWithCampaign() {
        features = BootComposedFeatures();
        center = features ? features->ChallengeCenterFeature() : nullptr;
        EXPECT_NE(center, nullptr);
        const bool running = center && center->TryGetCampaign(campaign);
        EXPECT_TRUE(running) << "the built-in campaign runs for a new player";
        return running;
    }

    // A general challenge of the type made by the game's factory and owned by the campaign, at a free index.
    Tillora::ChallengeCenterFactory::ChallengePtr Make(const std::string& id, std::int32_t x, std::int32_t index) {
        Features::ChallengeCenterChallengeDto record;
        record.id = id;
        record.x = x;
        record.gId = 2;
        auto challenge = center->ChallengeFactory()->CreateChallenge(record);
        EXPECT_NE(challenge, nullptr) << id;
        if (challenge) {
            challenge->SetIndex(index);
            challenge->Initialize(campaign.get(), campaign.get());
        }
        return challenge;
    }

    std::shared_ptr<FeatureComposition> features;
    std::shared_ptr<Tillora::ChallengeCenterFeature> center;
    Tillora::ChallengeCenterFeature::CampaignPtr campaign;
};

TEST_F(ChallengeCenterGatesBootTest, ATypeIsOfferedExactlyWhileTheFeatureItNeedsIsOn) {
    ASSERT_TRUE(BootWithCampaign());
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
        const auto challenge = Make(c.id, 3, 40);
        ASSERT_NE(challenge, nullptr);
        EXPECT_EQ(challenge->IsValid(), c.on) << c.id;
        anyOn = anyOn || c.on;
    }
    EXPECT_TRUE(anyOn) << "a new player has the daily bonus, so its type can be offered";

    // The brilliance points the inventory awards add up.
    const auto points = Make("WinXGeniusPoints", 100, 41);
    ASSERT_NE(points, nullptr);
    ASSERT_TRUE(points->TryStart());
    const auto player = AM::Instance()->GetService<Tillora::IPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->Inventory().Add(Tillora::SkuItem(static_cast<std::uint16_t>(Tillora::SkuId::Brilliance), 25),
                                        Tillora::SkuTransactionContext()));
    EXPECT_EQ(points->Progress().Value(), 25);
}

TEST_F(ChallengeCenterGatesBootTest, RateUsIsOfferedOnlyToAPlayerWhoHasNotRatedTheGame) {
    ASSERT_TRUE(BootWithCampaign());
    const auto player = AM::Instance()->GetService<Tillora::IPlayer>();
    ASSERT_NE(player, nullptr);
    const auto before = Make("RateUs", 0, 42);
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->IsAvailable()) << "a player who never rated";
    // What the rate-us popup stores when the player submits.
    player->Vars().SetValue("rate_us_stars", "5");
    const auto after = Make("RateUs", 0, 43);
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->IsAvailable()) << "offered to a player who already rated";
}

} // namespace
} // namespace Corvella::App
