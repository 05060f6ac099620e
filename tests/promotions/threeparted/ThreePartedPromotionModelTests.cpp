/*
 * Exercises the campaign model without any UI: how claims lock and unlock the gifts of each
 * variant, which campaigns the feature hands out, and what comes back from the saved state. A test
 * configures its campaigns, calls Start(), changes them mostly through SetBought() and reads the
 * result from Locks(), the claim counters and the impressions. Configure() and Save() have to come
 * before the Start() that uses them, and a second Start() plays a restart. Locks() gives one
 * letter per offer, so "UUL" means that the third of three is locked.
 */
#include "promotions/threeparted/ThreePartedWorld.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Type = ThreePartedPromotionType;

// Offers by the payment page's groups: 11 paid, 12 and 13 gifts, 14 an option without goods.
struct UnlockCase {
    const char* name;
    Type type;
    std::vector<ThreeOfferDef> offers;
    // Claims (offer ids) and the locks after each: "L" locked, "U" unlocked, per offer.
    std::vector<std::pair<std::int32_t, const char*>> steps;
    // The locks straight after Start(), before the first step.
    const char* atStart;
};

class ThreePartedUnlockTest : public ::testing::TestWithParam<UnlockCase>, public ThreePartedWorld {};

TEST_P(ThreePartedUnlockTest, LocksFollowTheVariantsRules) {
    const UnlockCase& c = GetParam();
    Configure({CampaignOf(1, c.type, c.offers)});
    Start();
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Locks(), c.atStart);
    std::string trail;
    // The steps run on one campaign without a restart, so each expected string depends on all the
    // claims before it. The trail names those claims in a failure.
    for (const auto& [id, expected] : c.steps) {
        // SetBought() counts a claim even for a locked offer. The OnePlusTwoSecondOnly case uses
        // this: it claims offer 2 while both gifts are locked and gets "ULU".
        Active()->GetOfferById(id)->SetBought();
        EXPECT_EQ(Locks(), expected) << "after claiming " << id << " (claims before: " << trail << ")";
        trail += std::to_string(id) + " ";
    }
}

// Traced for OnePlusTwo: "ULL" at the start, claiming 1 opens both gifts and gives "UUU", claiming
// 2 changes nothing yet, claiming 3 completes the pair and returns to "ULL", and claiming 1 again
// reopens both.
INSTANTIATE_TEST_SUITE_P(
    Variants, ThreePartedUnlockTest,
    ::testing::Values(
        // The third gift needs two different claims; the same offer twice is not enough.
        UnlockCase{"Default",
                   Type::Default,
                   {{1, 11}, {2, 11}, {3, 12, true}},
                   {{1, "UUL"}, {1, "UUL"}, {2, "UUU"}, {3, "UUU"}},
                   "UUL"},
        UnlockCase{"TeamGift", Type::TeamGift, {{1, 11}, {2, 11}, {3, 12, true}}, {{2, "UUL"}, {1, "UUU"}}, "UUL"},
        // The gift resets its own cycle.
        UnlockCase{"OnePlusOne", Type::OnePlusOne, {{1, 11}, {2, 12, true}}, {{1, "UU"}, {2, "UL"}, {1, "UU"}}, "UL"},
        // Both gifts open with the paid offer; the cycle restarts only once both were claimed.
        UnlockCase{"OnePlusTwo",
                   Type::OnePlusTwo,
                   {{1, 11}, {2, 12, true}, {3, 13, true}},
                   {{1, "UUU"}, {2, "UUU"}, {3, "ULL"}, {1, "UUU"}},
                   "ULL"},
        // The second alone, twice, never restarts the cycle.
        UnlockCase{"OnePlusTwoSecondOnly",
                   Type::OnePlusTwo,
                   {{1, 11}, {2, 12, true}, {3, 13, true}},
                   {{2, "ULU"}, {2, "ULU"}},
                   "ULL"},
        // A gift without goods stays locked whatever is claimed.
        UnlockCase{"EmptyReward", Type::OnePlusOne, {{1, 11}, {2, 14, true}}, {{1, "UL"}, {1, "UL"}}, "UL"},
        // A gift whose id is outside 1..n is never visited.
        UnlockCase{"GiftOutsideIds", Type::OnePlusOne, {{1, 11}, {7, 12, true}}, {{1, "UL"}}, "UL"}),
    [](const auto& info) { return std::string(info.param.name); });

class ThreePartedModelTest : public ::testing::Test, public ThreePartedWorld {};

TEST_F(ThreePartedModelTest, ACampaignWithoutOffersIsAllClaimed) {
    Configure({CampaignOf(1, Type::Default, {})});
    Start();
    ASSERT_NE(Active(), nullptr);
    // With no offers there is nothing left unclaimed, so this holds although the claim counter is
    // 0. Code that reads it as "the player has claimed something" would be wrong for an empty
    // campaign.
    EXPECT_TRUE(Active()->IsAllOffersClaimed());
    EXPECT_EQ(Active()->GetOffersClaimCounter(), 0);
}

TEST_F(ThreePartedModelTest, AGiftOutsideTheIdsIsWarnedWhenBuilt) {
    // The accepted ids run from 1 to the number of offers. With two offers that is 1..2, so the
    // gift with id 9 falls outside and is named in the warning.
    Configure({CampaignOf(1, Type::Default, {{1, 11}, {9, 12, true}})});
    Start();
    bool warned = false;
    for (const auto& entry : logs->Entries()) {
        warned |= entry.Message.find("gift 9 is outside 1..2") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

TEST_F(ThreePartedModelTest, StairsLeavesReachWithItsFirstClaim) {
    Configure({CampaignOf(4, Type::Stairs, {{1, 11}, {2, 11}, {3, 12, true}})});
    Start();
    std::shared_ptr<ThreePartedPromotionCampaign> campaign;
    ASSERT_TRUE(feature->TryGetCampaignById(4, campaign));
    EXPECT_TRUE(feature->IsOfferAvailable(4));
    EXPECT_TRUE(Active()->TryUpdateTrigger(ThreePartedPromotionTrigger::LevelCompleted));
    // The claim is of the second tier, so it need not be the first one that takes a Stairs
    // campaign out of reach.
    Active()->GetOfferById(2)->SetBought();
    EXPECT_FALSE(feature->TryGetCampaignById(4, campaign));
    EXPECT_FALSE(feature->IsOfferAvailable(4));
    EXPECT_FALSE(feature->IsOfferAvailable(0));
    // The campaign object can still be reached through Active(), but it now declines the same
    // trigger that it accepted before the claim.
    EXPECT_FALSE(Active()->TryUpdateTrigger(ThreePartedPromotionTrigger::LevelCompleted));
}

TEST_F(ThreePartedModelTest, AGiftIsFreeWhateverItsPriceAndOption) {
    // Both offers use option 11, the paid one. The gift flag alone makes the second free and keeps
    // it from counting as a product.
    auto dto = CampaignOf(1, Type::OnePlusOne, {{1, 11}, {2, 11, true}});
    (*dto.offers)[1].cp = 500;
    Configure({dto});
    Start();
    const auto* gift = Active()->GetOfferById(2);
    EXPECT_TRUE(gift->IsFree());
    EXPECT_FALSE(gift->IsProduct());
    EXPECT_TRUE(Active()->GetOfferById(1)->IsProduct());
}

TEST_F(ThreePartedModelTest, AMissingPaymentOptionFailsTheWholeCampaign) {
    // Campaign 1 has one good offer and one whose option 0 does not exist. It is dropped as a
    // whole rather than kept with a single offer, and campaign 2 becomes the active one.
    Configure({CampaignOf(1, Type::OnePlusTwo, {{1, 11}, {2, 0, true}}), CampaignOf(2, Type::Default, {{1, 12}})});
    Start();
    std::shared_ptr<ThreePartedPromotionCampaign> campaign;
    EXPECT_FALSE(feature->TryGetAnyCampaign(1, campaign));
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->Id(), 2);
    bool warned = false;
    for (const auto& entry : logs->Entries()) {
        warned |= entry.Message.find("[ThreePO] Payment option 0 not found") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

// --- the saved state

TEST_F(ThreePartedModelTest, TheCycleAndTheShowsSurviveARestart) {
    Configure({CampaignOf(1, Type::OnePlusTwo, {{1, 11}, {2, 12, true}, {3, 13, true}})});
    Start();
    // The accepted trigger is the one impression that has to come back after the restart.
    ASSERT_TRUE(Active()->TryUpdateTrigger(ThreePartedPromotionTrigger::LevelCompleted));
    Active()->GetOfferById(1)->SetBought();
    // Leaves the cycle half done: gift 2 is claimed and gift 3 is not, which is the state that a
    // restart could lose.
    Active()->GetOfferById(2)->SetBought();
    feature->Update();
    const std::string saved = SavedState();
    ASSERT_NE(saved.find("\"ic\":1"), std::string::npos) << saved;

    // Nothing is configured again, so this second Start() meets the same campaign together with
    // the state saved above.
    Start();
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Locks(), "UUU");
    EXPECT_EQ(Active()->GetOfferById(1)->ClaimCounter(), 1);
    EXPECT_EQ(Active()->TriggerFilter().Impressions(), 1);
    // This one claim ends the cycle only because the claim of gift 2 was restored. Without it,
    // gift 3 would be the sole claim and the pair would be incomplete.
    Active()->GetOfferById(3)->SetBought();
    EXPECT_EQ(Locks(), "ULL") << "the restored cycle ends with the third claim";
}

TEST_F(ThreePartedModelTest, BadSavedEntriesAreDroppedOneByOne) {
    Configure({CampaignOf(1, Type::OnePlusOne, {{1, 11}, {2, 12, true}})});
    const auto now = DateTimeUtility::ToUnixTimestamp(timeProvider->Now());
    // The activation lies a minute in the past, so the entry itself is plausible and just the
    // damaged part of each case is on trial.
    const auto activated = std::to_string(now - 60);
    struct Case {
        const char* name;
        std::string campaign;
        std::int32_t shows;
        const char* locks;
        std::int32_t firstClaims;
    };
    // The damaged part goes and the rest stays. A show count of -3 becomes 0, yet offer 1 keeps
    // its 2 claims. Of two entries for id 1 the first wins, giving 4 claims and not 9. Id 8
    // matches no offer, so the counter stays 0 and the gift stays locked.
    const std::vector<Case> cases{
        {"negative show count", R"("ic":-3,"ltt":0,"o":[{"id":1,"cc":2,"scc":1,"isw":false,"isl":false}])", 0, "UL", 2},
        {"last show ahead of now",
         R"("ic":2,"ltt":)" + std::to_string(now + 3600) + R"(,"o":[{"id":2,"cc":0,"scc":0,"isw":false,"isl":false}])",
         2, "UU", 0},
        {"second entry of an id",
         R"("ic":1,"ltt":0,"o":[{"id":1,"cc":4,"scc":1,"isw":false,"isl":false},)"
         R"({"id":1,"cc":9,"scc":0,"isw":true,"isl":true}])",
         1, "UL", 4},
        {"unknown offer id", R"("ic":1,"ltt":0,"o":[{"id":8,"cc":4,"scc":1,"isw":false,"isl":false}])", 1, "UL", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save(R"({"c":{"cid":1,"tsa":)" + activated + "," + c.campaign + "}}");
        Start();
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(Active()->TriggerFilter().Impressions(), c.shows);
        // Accepts either no last impression or one that is not ahead of now, so the time of now +
        // 3600 must not come through as it was saved.
        EXPECT_FALSE(Active()->TriggerFilter().LastImpressionTime().has_value() &&
                     *Active()->TriggerFilter().LastImpressionTime() > timeProvider->Now());
        EXPECT_EQ(Locks(), c.locks);
        EXPECT_EQ(Active()->GetOfferById(1)->ClaimCounter(), c.firstClaims);
    }
}

TEST_F(ThreePartedModelTest, AStateSavedBeforeTheCampaignEndedIsNotRestored) {
    auto dto = CampaignOf(1, Type::Default, {{1, 11}, {2, 11}, {3, 12, true}});
    const auto now = DateTimeUtility::ToUnixTimestamp(timeProvider->Now());
    dto.et = now + 60;
    Configure({dto});
    Save(R"({"c":{"cid":1,"tsa":)" + std::to_string(now - 60) +
         R"(,"ic":1,"ltt":0,"o":[{"id":1,"cc":1,"scc":1,"isw":false,"isl":false}]}})");
    // When the state was saved the campaign had 60 seconds to go. After two minutes its end has
    // passed, so the saved claim is not taken over and the counter below is 0.
    clock->Advance(std::chrono::minutes(2));
    Start();
    std::shared_ptr<ThreePartedPromotionCampaign> campaign;
    ASSERT_TRUE(feature->TryGetAnyCampaign(1, campaign));
    EXPECT_EQ(campaign->GetOfferById(1)->ClaimCounter(), 0);
}

TEST_F(ThreePartedModelTest, TheOffersImagesArePrewarmed) {
    Configure({CampaignOf(1, Type::OnePlusOne, {{1, 11}, {2, 12, true}})});
    Start();
    // One picture per offer, in the offers' order, each as a pair of a name and a full address.
    ASSERT_EQ(prewarmed.size(), 2u);
    EXPECT_EQ(prewarmed[0].first, "three_po_bg_1");
    EXPECT_EQ(prewarmed[0].second, "https://content.test/three/back1.png");
    EXPECT_EQ(prewarmed[1].first, "three_po_bg_2");
}

} // namespace
} // namespace Corvella::Tillora::Testing
