/*
 * Drives the buying side of the promotion feature against a simulated store, player, team service
 * and log. A purchase has two halves: BuyOfferAsync sends a store request carrying the payload
 * "campaign, offer", and Deliver later hands the paid bundle back with such a payload, which is
 * when coins are granted and the claim is counted. Tests call Configure before Start, and several
 * repeat both to run a new round in one world. Free gifts skip the store, and team gifts add a
 * request to the team service at the grant.
 */
#include "promotions/threeparted/ThreePartedWorld.h"

#include "player/skus/SkuId.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Type = ThreePartedPromotionType;

class ThreePartedPurchaseTest : public ::testing::Test, public ThreePartedWorld {
protected:
    // Offer 1 is the paid one, and the true flag makes offers 2 and 3 gifts that stay locked until
    // it is bought. The default id 12 is the first number of the payloads the tests deliver, as in
    // "12, 1".
    void StartOnePlusTwo(std::int32_t id = 12) {
        Configure({CampaignOf(id, Type::OnePlusTwo, {{1, 11}, {2, 12, true}, {3, 13, true}})});
        Start();
    }
    // Puts a space after each name, so that a search for two names in a row checks both their
    // order and that no other event came between them.
    std::string Texts() const {
        std::string all;
        for (const auto& name : events->EventNames()) {
            all += name + " ";
        }
        return all;
    }
};

TEST(ThreePartedPayload, ReadsTheFirstTwoNumbers) {
    using F = ThreePartedPromotionFeature;
    EXPECT_EQ(F::PurchasePayload(12, 3), "12, 3");
    // Spaces around a number and empty pieces are skipped and anything after the second number is
    // ignored, so ",,12,,3" still gives 12 and 3. A piece that is only partly a number, such as
    // "3x", fails the whole payload, and so does 99999999999, which does not fit in 32 bits and
    // must not wrap into some other campaign's id.
    const struct {
        const char* text;
        std::optional<std::pair<std::int32_t, std::int32_t>> read;
    } cases[] = {
        {"12, 3", std::pair{12, 3}},
        {" 12 ,3 ,9", std::pair{12, 3}},
        {",,12,,3", std::pair{12, 3}},
        {"12", std::nullopt},
        {"12,", std::nullopt},
        {"word, 3", std::nullopt},
        {"12, 3x", std::nullopt},
        {"99999999999, 3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(F::ParsePurchasePayload(c.text), c.read) << "'" << c.text << "'";
    }
}

TEST_F(ThreePartedPurchaseTest, ADeliveredPurchaseGrantsAndClaimsInTheSavedState) {
    StartOnePlusTwo();
    const auto before = Amount(SkuId::Coins);
    Deliver("12, 1", 1000);
    EXPECT_EQ(Amount(SkuId::Coins), before + 1000);
    EXPECT_EQ(Active()->GetOfferById(1)->ClaimCounter(), 1);
    // One letter per offer in campaign order: claiming the paid offer has unlocked both gifts.
    EXPECT_EQ(Locks(), "UUU");
    // Written before the hand-over returns: the purchase manager's save holds it.
    EXPECT_NE(SavedState().find(R"({"id":1,"cc":1,"scc":1)"), std::string::npos) << SavedState();
    // The purchase event must come directly before the completion event.
    EXPECT_NE(Texts().find("promotion_purchased offer_completed"), std::string::npos) << Texts();
}

TEST_F(ThreePartedPurchaseTest, PayloadsThatNameNoHeldOfferGrantNothing) {
    StartOnePlusTwo();
    const auto before = Amount(SkuId::Coins);
    // "12", "word, 1" and the empty text fail to parse, while "77, 1" parses but names a campaign
    // that was never configured. Both kinds must end the same way, with no coins and no claim.
    for (const char* payload : {"12", "word, 1", "77, 1", ""}) {
        Deliver(std::string(payload), 1000);
    }
    // A purchase that carries no payload at all is a separate case from an empty text.
    Deliver(std::nullopt, 1000);
    EXPECT_EQ(Amount(SkuId::Coins), before);
    EXPECT_EQ(Active()->GetOffersClaimCounter(), 0);
}

TEST_F(ThreePartedPurchaseTest, AnOfferIdTheCampaignLacksIsGrantedWithoutAClaim) {
    StartOnePlusTwo();
    const auto before = Amount(SkuId::Coins);
    // Campaign 12 exists, which is enough for the grant. Offer 9 does not, so there is no counter
    // to raise and the sum over the campaign's offers stays 0.
    Deliver("12, 9", 1000);
    EXPECT_EQ(Amount(SkuId::Coins), before + 1000) << "it was paid";
    EXPECT_EQ(Active()->GetOffersClaimCounter(), 0);
}

TEST_F(ThreePartedPurchaseTest, APurchaseOfACampaignNoLongerActiveIsGrantedClaimedAndLogged) {
    Configure({CampaignOf(12, Type::OnePlusTwo, {{1, 11}, {2, 12, true}, {3, 13, true}}),
               CampaignOf(13, Type::Default, {{1, 11}, {2, 11}})});
    Start();
    // The rest of the test relies on 12 being the active campaign, because only then is 13 a held
    // but inactive one.
    ASSERT_EQ(Active()->Id(), 12);
    const auto before = Amount(SkuId::Coins);
    Deliver("13, 2", 1000);
    EXPECT_EQ(Amount(SkuId::Coins), before + 1000);
    std::shared_ptr<ThreePartedPromotionCampaign> old;
    // Active() would return campaign 12, so the claim on 13 has to be read through the lookup that
    // also covers inactive campaigns.
    ASSERT_TRUE(feature->TryGetAnyCampaign(13, old));
    EXPECT_EQ(old->GetOfferById(2)->ClaimCounter(), 1);
    bool logged = false;
    for (const auto& entry : logs->Entries()) {
        logged |= entry.Message.find("campaign 13, which is no longer active") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(ThreePartedPurchaseTest, AMoneyOfferIsBoughtInTheStoreWithItsPayload) {
    StartOnePlusTwo();
    auto* paid = Active()->GetOfferById(1);
    // The task is not pumped: the store request is already recorded when the call returns, and
    // without a Deliver the purchase stays open, which is why the claim counter below is still 0.
    auto task = feature->BuyOfferAsync(paid, nullptr, "level_end");
    ASSERT_EQ(store->requests.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(store->requests[0].payload), "12, 1");
    EXPECT_EQ(store->purchases[0], "three.paid");
    EXPECT_EQ(paid->PurchaseInvokePlacement(), "level_end");
    EXPECT_EQ(paid->ClaimCounter(), 0) << "the grant comes with the store's hand-over";
    ASSERT_NE(store->requests[0].funnel, nullptr);
    EXPECT_EQ(store->requests[0].funnel->Source(), "ThreePO");
    EXPECT_EQ(store->requests[0].funnel->Trigger(), "buy_offer");
}

TEST_F(ThreePartedPurchaseTest, OnlyATeamGiftPurchaseCarriesTheTeamMark) {
    for (const Type type : {Type::Default, Type::OnePlusTwo, Type::Stairs, Type::TeamGift}) {
        // The store outlives the rounds, so the mark is cleared first; otherwise a value set in
        // one round could be read as the result of the next.
        store->teamGift = false;
        Configure({CampaignOf(3, type, {{1, 11}, {2, 11}})});
        Start();
        auto task = feature->BuyOfferAsync(Active()->GetOfferById(1), nullptr, "lobby");
        EXPECT_EQ(store->teamGift, type == Type::TeamGift) << ToString(type);
    }
}

// The teammates' gift comes from the grant, with the store's transaction id, and only for a TeamGift campaign;
// the popup's store request sends none (a purchase that never completes gives no gift).
TEST_F(ThreePartedPurchaseTest, ATeamGiftGrantAsksForTheTeammatesGiftWithItsTransaction) {
    for (const Type type : {Type::Default, Type::OnePlusTwo, Type::TeamGift}) {
        teamGifts->requests.clear();
        Configure({CampaignOf(5, type, {{1, 11}, {2, 11}})});
        Start();
        // Only the request half of a purchase happens here. The check after it shows that the gift
        // is not tied to pressing the buy button.
        auto task = feature->BuyOfferAsync(Active()->GetOfferById(2), nullptr, "lobby");
        EXPECT_TRUE(teamGifts->requests.empty()) << ToString(type) << ": asked before the grant";
        // The offers are delivered in the order 2, 1 with different transaction ids, so the checks
        // below can tell which request belongs to which purchase and that neither is merged or
        // dropped.
        Deliver("5, 2", 1000, "GPA.1");
        Deliver("5, 1", 1000, "GPA.2");
        if (type != Type::TeamGift) {
            EXPECT_TRUE(teamGifts->requests.empty()) << ToString(type);
            continue;
        }
        // Stops the test before the indexing below if a request is absent.
        ASSERT_EQ(teamGifts->requests.size(), 2u);
        EXPECT_EQ(teamGifts->requests[0].first, (TeamGiftOffer{5, 2}));
        EXPECT_EQ(teamGifts->requests[0].second, (TeamGiftPurchaseInfo{"3PO", 6011, "f-GPA.1", "GPA.1"}));
        EXPECT_EQ(teamGifts->requests[1].second.TransactionId, "GPA.2");
    }
}

// A purchase of a campaign that is no longer active still gives its gift: the teammates were paid for.
TEST_F(ThreePartedPurchaseTest, ATeamGiftOfAnEndedCampaignIsStillSent) {
    Configure({CampaignOf(12, Type::Default, {{1, 11}}), CampaignOf(13, Type::TeamGift, {{1, 11}})});
    Start();
    ASSERT_EQ(Active()->Id(), 12);
    // The gift request has to name campaign 13 from the payload, not the active campaign 12.
    Deliver("13, 1", 1000, "GPA.7");
    ASSERT_EQ(teamGifts->requests.size(), 1u);
    EXPECT_EQ(teamGifts->requests[0].first, (TeamGiftOffer{13, 1}));
    EXPECT_EQ(teamGifts->requests[0].second.TransactionId, "GPA.7");
}

// A team service that fails, at once or later, leaves the grant and the claim as they are; the failure is logged.
TEST_F(ThreePartedPurchaseTest, AFailingTeamServiceLeavesTheGrantAndIsLogged) {
    // Fails in one of two ways: by throwing from the call itself, before a task exists, or by
    // returning a task that already holds the exception. A caller that guards only the call or
    // only the awaiting of the task would let the other one through.
    class FailingTeamGifts final : public ITeamGiftController {
    public:
        explicit FailingTeamGifts(bool atOnce) : atOnce_(atOnce) {}
        Task<> CreateTeamGiftAsync(TeamGiftOffer, TeamGiftPurchaseInfo) override {
            if (atOnce_) {
                throw InvalidOperationException("team service down");
            }
            return Task<>::FromException(std::make_exception_ptr(InvalidOperationException("team service down")));
        }

    private:
        bool atOnce_;
    };
    for (const bool atOnce : {true, false}) {
        Configure({CampaignOf(5, Type::TeamGift, {{1, 11}, {2, 11}})});
        teamGiftService = std::make_shared<FailingTeamGifts>(atOnce);
        Start();
        // Coins and claims are compared with values read in the same round, since both rounds use
        // campaign 5 in the same world and the result must not depend on what the first one left
        // behind.
        const auto before = Amount(SkuId::Coins);
        const auto claims = Active()->GetOfferById(1)->ClaimCounter();
        EXPECT_NO_THROW(Deliver("5, 1", 1000, "GPA.9")) << atOnce;
        EXPECT_EQ(Amount(SkuId::Coins), before + 1000) << atOnce;
        EXPECT_EQ(Active()->GetOfferById(1)->ClaimCounter(), claims + 1) << atOnce;
        bool logged = false;
        for (const auto& entry : logs->Entries()) {
            logged |= entry.Message.find("The team gift of offer 1 failed") != std::string::npos;
        }
        EXPECT_TRUE(logged) << atOnce;
    }
}

TEST_F(ThreePartedPurchaseTest, AFreeGiftIsClaimedAtOnceAndAMissingOfferIsAnError) {
    StartOnePlusTwo();
    // The paid offer has to be claimed first, as gift 3 is locked until then.
    Deliver("12, 1", 1000);
    const auto hammers = Amount(SkuId::Hammer);
    auto task = feature->BuyOfferAsync(Active()->GetOfferById(3), nullptr, "popup");
    Pump(task);
    EXPECT_EQ(Amount(SkuId::Hammer), hammers + 1);
    EXPECT_EQ(Active()->GetOfferById(3)->ClaimCounter(), 1);
    EXPECT_NE(SavedState().find(R"({"id":3,"cc":1,"scc":1)"), std::string::npos) << SavedState();
    // Deliver does not go through the store's request list, so an empty list shows that the gift
    // was claimed without a store purchase.
    EXPECT_TRUE(store->requests.empty());

    // The call itself must not throw, because it stands outside the check; the error is carried by
    // the task and appears when it is pumped.
    auto missing = feature->BuyOfferAsync(nullptr, nullptr, "popup");
    EXPECT_THROW(Pump(missing), ArgumentNullException);
}

TEST_F(ThreePartedPurchaseTest, ClaimingBothGiftsRestartsTheCycleAndTheyLockAgain) {
    StartOnePlusTwo();
    Deliver("12, 1", 1000);
    // After one gift the cycle is still open, so nothing locks again. The second gift completes
    // it: "UUU" turns into "ULL", with the paid offer open for the next round.
    Pump(feature->BuyOfferAsync(Active()->GetOfferById(2), nullptr, "popup"));
    EXPECT_EQ(Locks(), "UUU");
    Pump(feature->BuyOfferAsync(Active()->GetOfferById(3), nullptr, "popup"));
    EXPECT_EQ(Locks(), "ULL");
}

TEST_F(ThreePartedPurchaseTest, AVideoRewardIsReportedBeforeTheOfferIsWatched) {
    Configure({CampaignOf(12, Type::Default, {{1, 12, false, ThreePartedPromotionOfferType::VideoReward}})});
    Start();
    auto* offer = Active()->GetOfferById(1);
    const auto before = Amount(SkuId::Coins);
    // Called directly, without BuyOfferAsync or a delivery, so the grant, the watched mark and the
    // event all come from this one call.
    ASSERT_TRUE(feature->AddBundleFromOfferToInventory(*offer, *offer->Reward(), nullptr));
    EXPECT_EQ(Amount(SkuId::Coins), before + 100);
    EXPECT_TRUE(offer->IsWatched());
    EXPECT_EQ(offer->GetOfferCurrency(), "video_reward");
    const auto recorded = events->Events();
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back().Name, "promotion_watched");
    // By now the offer gives its currency as "video_reward", yet the event holds "hc". The event
    // must therefore be built before the offer is marked as watched; swapping the two steps would
    // change the reported currency.
    EXPECT_NE(recorded.back().ToString().find("currency=hc"), std::string::npos) << recorded.back().ToString();
}

} // namespace
} // namespace Corvella::Tillora::Testing
