// The challenge types that need another feature, on the game booted in process over the shipped files: each is
// offered exactly while its feature is on, so a type of a feature the game runs can be offered (and one of a
// feature that is off cannot).

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/features/FeatureComposition.h"

#include "challenges/center/ChallengeCenterCampaign.h"
#include "challenges/center/ChallengeCenterFactory.h"
#include "challenges/center/ChallengeCenterFeature.h"
#include "events/dailychase/DailyChaseFeature.h"
#include "rewards/features/DailyBonusFeature.h"
#include "store/features/TilloraPiggyBankFeature.h"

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
}

} // namespace
} // namespace Corvella::App
