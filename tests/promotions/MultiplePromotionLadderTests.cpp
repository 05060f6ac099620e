// The multiple popup's window of three offers: which offers it shows, which one is payable, how a claim moves it,
// and the claims paid in the popup granted with their stage in one change.

#include "MultiplePromotionTestSupport.h"

#include "promotions/MultiplePromotionLadder.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using OfferType = MultiPromotionOfferType;
using State = LadderPanelState;

// "1C 2O 3L": each panel's offer id and its state.
std::string WindowText(const MultiplePromotionLadder& ladder) {
    // Any state other than Claimed or Open prints as L. Stages left are not part of the text, so
    // tests of staged offers read them from the panels.
    std::string text;
    for (const auto& panel : ladder.Panels()) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(panel.Offer.Id);
        text += panel.State == State::Claimed ? 'C' : panel.State == State::Open ? 'O' : 'L';
    }
    return text;
}

SkuBundle Coins(std::int64_t amount) {
    return SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), amount)};
}

// A started feature over one promotion, id 7, made of the given offers. Ladders are built by the
// tests, so stages can be recorded before one opens.
struct LadderWorld {
    explicit LadderWorld(std::vector<MultiplePromotionOfferData> offers) {
        fixture.Configure({Promotion(7, std::move(offers))});
        feature = fixture.Start();
    }
    // A claim of a free offer of 10 coins.
    LadderClaim ClaimFree(MultiplePromotionLadder& ladder, std::int32_t offerId) {
        return ladder.Claim(offerId, OfferType::Free, Coins(10), Funnel::CreateDefault());
    }

    // Declared before the feature so that it is destroyed after it: the callbacks Start hands to
    // the feature point back into the fixture.
    PromotionFixture fixture;
    std::shared_ptr<MultiplePromotionFeature> feature;
};

// Five free offers of one stage, two more than the window shows, which leaves room for exactly two
// moves.
std::vector<MultiplePromotionOfferData> FiveOffers() {
    std::vector<MultiplePromotionOfferData> offers;
    for (int id = 1; id <= 5; ++id) {
        offers.push_back(PromotionOffer(id));
    }
    return offers;
}

TEST(MultiplePromotionLadder, TheWindowMovesWhileOffersBeyondItRemain) {
    LadderWorld world(FiveOffers());
    MultiplePromotionLadder ladder(world.feature);
    ladder.Open();
    EXPECT_EQ(WindowText(ladder), "1O 2L 3L");
    EXPECT_TRUE(world.ClaimFree(ladder, 1).Moved);
    EXPECT_EQ(WindowText(ladder), "2O 3L 4L");
    // Offer 3 is visible in the window but offer 2 is still open before it, so the claim records
    // nothing and the window stays put.
    EXPECT_FALSE(world.ClaimFree(ladder, 3).Recorded) << "a locked offer is not payable";
    EXPECT_TRUE(world.ClaimFree(ladder, 2).Moved);
    EXPECT_EQ(WindowText(ladder), "3O 4L 5L");
    // The window cannot slide past the last offer, so the claimed panel stays in place and the
    // next one opens.
    EXPECT_FALSE(world.ClaimFree(ladder, 3).Moved) << "offer 5 is already shown";
    EXPECT_EQ(WindowText(ladder), "3C 4O 5L");
}

TEST(MultiplePromotionLadder, ReopenedItShowsTheLastClaimedOffersBeforeTheOpenOne) {
    struct Case {
        int claimed;
        const char* window;
    };
    // The first panel is the first unclaimed offer, but no later than offer 3, the last start that
    // still fills three panels. With 2 claimed it starts at 3; with 4 or 5 claimed it also starts
    // at 3 and shows claimed panels.
    for (const Case& test : {Case{0, "1O 2L 3L"}, Case{2, "3O 4L 5L"}, Case{4, "3C 4C 5O"}, Case{5, "3C 4C 5C"}}) {
        SCOPED_TRACE(test.claimed);
        LadderWorld world(FiveOffers());
        for (int id = 1; id <= test.claimed; ++id) {
            // Recorded through the feature before the ladder exists, so Open has to work the
            // window out from the saved record alone.
            world.feature->SaveOffer(*world.feature->FindOffer(id));
        }
        MultiplePromotionLadder ladder(world.feature);
        ladder.Open();
        EXPECT_EQ(WindowText(ladder), test.window);
    }
}

TEST(MultiplePromotionLadder, AnOfferOfThreeStagesStaysOpenUntilItsThirdClaim) {
    // Two offers are fewer than the window holds, so it shows two panels.
    LadderWorld world({PromotionOffer(1, OfferType::Free, 3), PromotionOffer(2)});
    MultiplePromotionLadder ladder(world.feature);
    ladder.Open();
    std::vector<std::int32_t> left;
    for (int claim = 0; claim < 2; ++claim) {
        EXPECT_FALSE(world.ClaimFree(ladder, 1).Completed);
        left.push_back(ladder.Panels()[0].StagesLeft);
    }
    EXPECT_EQ(left, (std::vector<std::int32_t>{2, 1}));
    EXPECT_TRUE(world.ClaimFree(ladder, 1).Completed);
    EXPECT_EQ(WindowText(ladder), "1C 2O");
}

TEST(MultiplePromotionLadder, APaidOfferOfTwoStagesNeedsTwoPurchases) {
    LadderWorld world({PromotionOffer(1, OfferType::Hard, 2), PromotionOffer(2)});
    MultiplePromotionLadder ladder(world.feature);
    ladder.Open();
    const std::int64_t before = world.fixture.Coins();
    for (int purchase = 1; purchase <= 2; ++purchase) {
        // The purchase is consumed first and that is where its coins and stage are recorded. The
        // popup's claim afterwards only reports the result: if it granted too, the coins would
        // rise by 400 and the stages would pass 2.
        ASSERT_TRUE(world.feature->Consume(PromotionPurchase(100, std::string("7, 1"))));
        const LadderClaim claim = ladder.Claim(1, OfferType::Hard, Coins(100), Funnel::CreateDefault());
        EXPECT_EQ(claim.Completed, purchase == 2);
    }
    EXPECT_EQ(world.fixture.Coins(), before + 200) << "the popup grants nothing of a purchase";
    EXPECT_EQ(world.feature->CurrentMultiPromotionSave()->Find(1)->CompletedStageCount, 2);
    EXPECT_EQ(WindowText(ladder), "1C 2O");
}

TEST(MultiplePromotionLadder, APopupClaimTakesItsPriceAndGrantsWithItsStageInOneChange) {
    LadderWorld world({PromotionOffer(1, OfferType::Soft), PromotionOffer(2)});
    MultiplePromotionLadder ladder(world.feature);
    ladder.Open();
    // The test offers cost 150, so 100 is too little. The refused claim must leave balance and
    // record untouched.
    SetBalance(*world.fixture.player, SkuId::Coins, 100);
    EXPECT_FALSE(ladder.Claim(1, OfferType::Soft, Coins(10), Funnel::CreateDefault()).Recorded)
        << "150 coins are needed";
    EXPECT_EQ(world.fixture.Coins(), 100);
    EXPECT_TRUE(world.feature->CurrentMultiPromotionSave()->MultiPromotionOffers.empty());

    SetBalance(*world.fixture.player, SkuId::Coins, 200);
    // Counted from after the balance is set, so the claim's own change is the one seen.
    int changes = 0;
    const auto subscription = world.fixture.player->Changed().Subscribe([&] { ++changes; });
    EXPECT_TRUE(ladder.Claim(1, OfferType::Soft, Coins(10), Funnel::CreateDefault()).Completed);
    // 200 coins less the price of 150, plus the 10 granted.
    EXPECT_EQ(world.fixture.Coins(), 60);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(world.fixture.SavedState(), R"({"pid":7,"o":[{"id":1,"sc":1,"c":true}]})");
}

} // namespace
} // namespace Corvella::Tillora::Testing
