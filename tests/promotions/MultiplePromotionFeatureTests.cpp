// The multiple promotion's choice of promotion, its saved state and older record, the level trigger, the stages
// and the store purchases it grants.

#include "MultiplePromotionTestSupport.h"

#include "framework/json/JsonText.h"

#include <gtest/gtest.h>

#include <functional>

namespace Corvella::Tillora::Testing {
namespace {

using OfferType = MultiPromotionOfferType;

// Two ways to end without a selection share this text: promotions that all fail their filters, and
// no configuration at all. A configured but empty list logs a message of its own instead.
constexpr const char* NonePassed = "[MultiplePromotion] No Promotion Passed Player Segments and Date Filters!";

// One row of the selection table. A null logged text skips the log check, for rows where the
// chosen id and the entry count already tell the outcomes apart.
struct SelectionCase {
    const char* name;
    // Runs before the feature starts, since the selection is made while the feature initializes.
    std::function<void(PromotionFixture&)> arrange;
    std::int32_t selected; // -1: none
    const char* logged;
    // The saved record's offer entries after the selection.
    std::size_t entries;
};

TEST(MultiplePromotionSelection, PicksTheLivePromotionThePlayerStartedOrQualifiesFor) {
    // Ends one second before the fixture's clock. It has no segments and is placed first in its
    // row, so the end date is the one reason to pass it over.
    const auto later = [](PromotionFixture& f) {
        auto ended = Promotion(1, {PromotionOffer(1)});
        ended.EndDate = f.UnixNow() - 1;
        return ended;
    };
    const std::vector<SelectionCase> cases{
        {"two live promotions: the first in array order",
         [](PromotionFixture& f) {
             // Both promotions qualify, so array order decides. Neither names a segment, hence the
             // empty brackets in the logged text.
             f.Configure({Promotion(7, {PromotionOffer(1)}), Promotion(8, {PromotionOffer(1)})});
         },
         7,
         "[MultiplePromotion] Promotion ID 7 with Segments () & Date (2024-03-10 11:00:00-2024-03-11 12:00:00) is "
         "Selected!",
         0},
        {"a started promotion later in the array keeps its stages",
         [](PromotionFixture& f) {
             // Promotion 7 is live and comes first, so 8 can win here only through the saved pid.
             // Its one saved entry must survive the selection.
             f.Configure({Promotion(7, {PromotionOffer(1)}), Promotion(8, {PromotionOffer(1), PromotionOffer(2)})});
             f.SaveState(R"({"pid":8,"o":[{"id":1,"sc":1,"c":true}]})");
         },
         8, nullptr, 1},
        {"a player who left a segment of the promotion he started keeps it",
         [](PromotionFixture& f) {
             // The player's list holds segments 0 and 128, not 901, so a fresh player would be
             // refused this promotion. The saved stage is what keeps it selected.
             f.Configure({Promotion(8, {PromotionOffer(1), PromotionOffer(2)}, {901})});
             f.SaveState(R"({"pid":8,"o":[{"id":1,"sc":1,"c":true}]})");
         },
         8, nullptr, 1},
        {"a segment the player is not in passes the promotion over",
         [](PromotionFixture& f) {
             f.Configure({Promotion(7, {PromotionOffer(1)}, {901}), Promotion(8, {PromotionOffer(1)})});
         },
         8, nullptr, 0},
        {"an ended promotion is passed over",
         [later](PromotionFixture& f) {
             f.Configure({later(f), Promotion(8, {PromotionOffer(1)})});
         },
         8, nullptr, 0},
        {"empty promotions", [](PromotionFixture& f) { f.Configure({}); }, -1,
         "[MultiplePromotion] Config.Promotions is Empty!", 0},
        {"none qualifying", [](PromotionFixture& f) { f.Configure({Promotion(7, {PromotionOffer(1)}, {901})}); }, -1,
         NonePassed, 0},
        {"no configuration", [](PromotionFixture&) {}, -1, NonePassed, 0},
        {"the record of a promotion no longer configured is cleared",
         [](PromotionFixture& f) {
             f.Configure({Promotion(7, {PromotionOffer(1)})});
             // Id 3 is not in the configuration, so its entry for offer 1 must not count for offer
             // 1 of promotion 7: the selection leaves no entries.
             f.SaveState(R"({"pid":3,"o":[{"id":1,"sc":2,"c":true}]})");
         },
         7, nullptr, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        PromotionFixture fixture;
        test.arrange(fixture);
        const auto feature = fixture.Start();
        const MultiplePromotionData* selected = feature->GetSelectedPromotionData();
        EXPECT_EQ(selected ? selected->Id : -1, test.selected);
        if (test.logged) {
            EXPECT_TRUE(fixture.Logged(test.logged)) << test.logged;
        }
        // The record exists even when no promotion was selected; the size check below dereferences
        // it.
        ASSERT_NE(feature->CurrentMultiPromotionSave(), nullptr);
        EXPECT_EQ(feature->CurrentMultiPromotionSave()->MultiPromotionOffers.size(), test.entries);
    }
}

TEST(MultiplePromotionSelection, AStartedPromotionIsNotClearedByAnEarlierOneThatQualifies) {
    PromotionFixture fixture;
    fixture.Configure({Promotion(7, {PromotionOffer(1)}), Promotion(8, {PromotionOffer(1, OfferType::Hard, 2)})});
    // One of two stages is done and the offer is not yet claimed. An unfinished offer counts as a
    // start too, so promotion 7 must not take over and drop a stage that was paid for.
    fixture.SaveState(R"({"pid":8,"o":[{"id":1,"sc":1,"c":false}]})");
    const auto feature = fixture.Start();
    ASSERT_EQ(feature->GetSelectedPromotionData()->Id, 8);
    const auto* entry = feature->CurrentMultiPromotionSave()->Find(1);
    ASSERT_NE(entry, nullptr) << "the paid stage of promotion 8 survives";
    EXPECT_EQ(entry->CompletedStageCount, 1);
}

TEST(MultiplePromotionSelection, AnEarlierSelectionStaysWhenALaterFetchFindsNone) {
    PromotionFixture fixture;
    fixture.Configure({Promotion(7, {PromotionOffer(1)}, {901})});
    // Joined before the start so that the first selection succeeds; leaving the segment again
    // below makes the next fetch find nothing that qualifies.
    fixture.segments->members.push_back(901);
    const auto feature = fixture.Start();
    ASSERT_NE(feature->GetSelectedPromotionData(), nullptr);
    fixture.segments->members.pop_back();
    fixture.Pump(feature->FetchAsync({}));
    ASSERT_NE(feature->GetSelectedPromotionData(), nullptr);
    EXPECT_EQ(feature->GetSelectedPromotionData()->Id, 7);
}

TEST(MultiplePromotionSelection, AnEndedPromotionHasNegativeTimeLeftAndNoTimer) {
    PromotionFixture fixture;
    fixture.Configure({Promotion(7, {PromotionOffer(1)})});
    const auto feature = fixture.Start();
    int expired = 0;
    const auto subscription = feature->MultiPromotionExpired().Subscribe([&] { ++expired; });
    // The builder ends the promotion 86400 seconds after the test's now, and the clock has not
    // moved yet.
    EXPECT_EQ(feature->TimeLeft(), std::chrono::seconds(86400));
    // 25 hours into a promotion with 24 hours left puts the clock one hour past the end, which
    // gives the -3600 below.
    fixture.clock->Advance(std::chrono::hours(25));
    feature->Update();
    EXPECT_EQ(expired, 1) << "the timer fires at the end";
    EXPECT_EQ(feature->TimeLeft(), std::chrono::seconds(-3600));
    // The end date closes the promotion without disabling the feature, so the two checks must
    // differ here.
    EXPECT_FALSE(feature->IsFeatureAndDateEnabled());
    EXPECT_TRUE(feature->IsInitializedAndEnabled());
}

TEST(MultiplePromotionSelection, TheFeatureRunsOnlyForPlayersInItsSegment) {
    PromotionFixture fixture;
    fixture.Configure({Promotion(7, {PromotionOffer(1)})});
    // Drops 128 from the player's default segments. Promotion 7 has no segment filter, so it is
    // the feature's own segment that turns everything off.
    fixture.segments->members = {0};
    const auto feature = fixture.Start();
    EXPECT_FALSE(feature->IsFeatureAndDateEnabled());
    EXPECT_FALSE(feature->IsOfferAvailable(0));
}

TEST(MultiplePromotionState, TheOlderProfileRecordIsAdoptedRemovedAndWritten) {
    PromotionFixture fixture;
    fixture.Configure({Promotion(7, {PromotionOffer(1), PromotionOffer(2, OfferType::Free, 3)})});
    // The older record uses long key names. Offer 2 has a stage count that is not a number and no
    // claimed flag; it is still taken over, as 0 stages and not claimed, and does not spoil offer
    // 1.
    fixture.legacy = Json::JsonText::Parse(
        R"({"promotion_id":7,"promotion_offers":[{"offer_id":1,"stage_count":1,"is_offer_claimed":true},
            {"offer_id":2,"stage_count":"x"}]})");
    const auto feature = fixture.Start();
    EXPECT_TRUE(fixture.legacyCleared);
    EXPECT_EQ(fixture.SavedState(), R"({"pid":7,"o":[{"id":1,"sc":1,"c":true},{"id":2,"sc":0,"c":false}]})");
    EXPECT_TRUE(feature->IsOfferClaimed(feature->FindOffer(1)));

    // A saved state wins over the profile from then on.
    fixture.legacy = Json::JsonText::Parse(R"({"promotion_id":9})");
    // The first start set this flag, so it is reset to show that the second start leaves the older
    // record alone.
    fixture.legacyCleared = false;
    const auto restarted = fixture.Start();
    EXPECT_FALSE(fixture.legacyCleared);
    EXPECT_EQ(restarted->CurrentMultiPromotionSave()->PromotionId, 7);
}

TEST(MultiplePromotionState, AStateWithoutOffersReadAfterOneWithOffersHoldsNone) {
    PromotionFixture fixture;
    fixture.Configure({Promotion(7, {PromotionOffer(1), PromotionOffer(2)})});
    // The same feature object reads two states in turn. The second has no offer list, and the
    // entry read from the first must not linger in its record.
    fixture.SaveState(R"({"pid":7,"o":[{"id":1,"sc":1,"c":true}]})");
    const auto feature = fixture.Start();
    fixture.SaveState(R"({"pid":7})");
    fixture.Pump(feature->FetchAsync({}));
    EXPECT_TRUE(feature->CurrentMultiPromotionSave()->MultiPromotionOffers.empty());
}

TEST(MultiplePromotionTrigger, OpensAfterTheGainedLevelsAndThenEveryTxCompletions) {
    PromotionFixture fixture;
    auto promotion = Promotion(7, {PromotionOffer(1)});
    // With the level at 10 when the feature starts, fialx = 3 gives the first opening at level 13;
    // tx = 2 then skips 14 and opens at 15.
    promotion.fialx = 3;
    promotion.tx = 2;
    fixture.Configure({promotion});
    fixture.player->SetLevel(10);
    const auto feature = fixture.Start();
    std::vector<bool> opened;
    for (int level = 11; level <= 15; ++level) {
        fixture.player->SetLevel(level);
        const MultiplePromotionData* found = nullptr;
        // Asked exactly once per level, so the five answers line up with levels 11 to 15.
        opened.push_back(feature->TryGetMultiplePromotion(MultiplePromotionTrigger::LevelCompleted, found));
    }
    EXPECT_EQ(opened, (std::vector<bool>{false, false, true, false, true}));
}

TEST(MultiplePromotionTrigger, AnEndedPromotionDoesNotOpen) {
    PromotionFixture fixture;
    fixture.Configure({Promotion(7, {PromotionOffer(1)})});
    const auto feature = fixture.Start();
    // The clock passes the end but Update is not called, so the refusal comes from the date itself
    // and does not wait for the expiry timer.
    fixture.clock->Advance(std::chrono::hours(25));
    const MultiplePromotionData* found = nullptr;
    EXPECT_FALSE(feature->TryGetMultiplePromotion(MultiplePromotionTrigger::LevelCompleted, found));
    EXPECT_EQ(found, nullptr);
}

TEST(MultiplePromotionStages, AnOfferIsClaimedWhenItsStagesAreDone) {
    struct Case {
        std::int32_t available;
        std::vector<bool> claimedAfterEachStage;
    };
    // An available count of 0 behaves like 1: the first recorded stage claims the offer. With 3,
    // the first two stages leave it open and the third claims it.
    for (const Case& test : {Case{0, {true}}, Case{1, {true}}, Case{3, {false, false, true}}}) {
        SCOPED_TRACE(test.available);
        PromotionFixture fixture;
        const auto offer = PromotionOffer(1, OfferType::Free, test.available);
        fixture.Configure({Promotion(7, {offer, PromotionOffer(2)})});
        const auto feature = fixture.Start();
        for (const bool claimed : test.claimedAfterEachStage) {
            feature->SaveOffer(offer);
            EXPECT_EQ(feature->IsLastOfferClaimed(), claimed);
            // Passes the test's own copy of the offer, not the object the feature holds, so the
            // answer cannot depend on the pointer's identity.
            EXPECT_EQ(feature->IsOfferClaimed(&offer), claimed);
        }
        // Offer 2 is still open, so a claimed offer 1 is not enough; the promotion is claimed once
        // both are.
        EXPECT_FALSE(feature->IsPromotionClaimed());
        feature->SaveOffer(PromotionOffer(2));
        EXPECT_TRUE(feature->IsPromotionClaimed());
        EXPECT_EQ(feature->GetClaimedOffersCount(), 2);
    }
}

TEST(MultiplePromotionStages, TheFirstStageOfAnotherPromotionReplacesTheRecord) {
    PromotionFixture fixture;
    fixture.Configure({Promotion(7, {PromotionOffer(1), PromotionOffer(2)})});
    // Offer id 2 exists in promotion 7 as well, so an entry carried over from promotion 3 would
    // wrongly show that offer as claimed.
    fixture.SaveState(R"({"pid":3,"o":[{"id":2,"sc":1,"c":true}]})");
    const auto feature = fixture.Start();
    EXPECT_EQ(feature->CurrentMultiPromotionSave()->PromotionId, 3) << "the id stays until a stage is recorded";
    // Recording the first stage rewrites the id and starts a new offer list: pid goes from 3 to 7
    // and offer 1 is the sole entry.
    feature->SaveOffer(PromotionOffer(1));
    EXPECT_EQ(fixture.SavedState(), R"({"pid":7,"o":[{"id":1,"sc":1,"c":true}]})");
    EXPECT_FALSE(feature->IsOfferClaimed(feature->FindOffer(2)));
}

TEST(MultiplePromotionPurchase, ATextPayloadRecordsItsStageAndTheGrantInOneChange) {
    struct Case {
        const char* name;
        bool deferred;
    };
    // The flag becomes the last argument of the purchase result. Both rows expect the same grant
    // and the same stage.
    for (const Case& test : {Case{"after a restart", false}, Case{"deferred", true}}) {
        SCOPED_TRACE(test.name);
        PromotionFixture fixture;
        fixture.Configure({Promotion(7, {PromotionOffer(1), PromotionOffer(2, OfferType::Hard, 2)})});
        fixture.SaveState(R"({"pid":7,"o":[{"id":1,"sc":1,"c":true}]})");
        const auto feature = fixture.Start();
        int changes = 0;
        // Subscribed after the start, so changes made while initializing are not counted. The
        // count is read before the second purchase, which would add to it.
        const auto subscription = fixture.player->Changed().Subscribe([&] { ++changes; });
        const std::int64_t before = fixture.Coins();
        // The payload names promotion 7 and offer 2, the two-stage paid offer: the first purchase
        // leaves it at one stage, not claimed.
        PurchaseResult result(nullptr, nullptr, Funnel::CreateDefault(), std::any(std::string("7, 2")), test.deferred);
        result.SetReward(
            std::make_shared<SkuBundle>(SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 300)}));
        EXPECT_TRUE(feature->Consume(result));
        EXPECT_EQ(fixture.Coins(), before + 300);
        EXPECT_EQ(fixture.SavedState(), R"({"pid":7,"o":[{"id":1,"sc":1,"c":true},{"id":2,"sc":1,"c":false}]})");
        EXPECT_EQ(changes, 1) << "the coins and the stage are one change of the player";
        // Consuming the same result again counts as another purchase here and brings offer 2 to
        // its second and last stage.
        EXPECT_TRUE(feature->Consume(result));
        EXPECT_TRUE(feature->IsOfferClaimed(feature->FindOffer(2))) << "the second purchase completes the offer";
    }
}

TEST(MultiplePromotionPurchase, APayloadNamingNoOfferGrantsTheBundleAndRecordsNothing) {
    // Some of these texts parse and still match nothing: "7, 99" names an offer the promotion does
    // not have, and "8, 1" names another promotion although offer 1 exists in the selected one.
    for (const std::optional<std::string>& payload :
         {std::optional<std::string>(), std::optional<std::string>("garbage"), std::optional<std::string>("7, 99"),
          std::optional<std::string>("8, 1"), std::optional<std::string>("7,")}) {
        SCOPED_TRACE(payload.value_or("(none)"));
        PromotionFixture fixture;
        fixture.Configure({Promotion(7, {PromotionOffer(1)})});
        const auto feature = fixture.Start();
        const std::int64_t before = fixture.Coins();
        // The answer is true because the coins were granted; a payload that cannot be matched must
        // not cost the player what was bought.
        EXPECT_TRUE(feature->Consume(PromotionPurchase(40, payload)));
        EXPECT_EQ(fixture.Coins(), before + 40);
        EXPECT_TRUE(feature->CurrentMultiPromotionSave()->MultiPromotionOffers.empty());
    }
}

TEST(MultiplePromotionPurchase, WithoutAPromotionTheGrantRecordsNothing) {
    PromotionFixture fixture;
    fixture.Configure({});
    const auto feature = fixture.Start();
    const std::int64_t before = fixture.Coins();
    // The payload is well formed, but with no promotion selected there is nothing to record a
    // stage against.
    EXPECT_TRUE(feature->Consume(PromotionPurchase(40, std::string("7, 1"))));
    EXPECT_EQ(fixture.Coins(), before + 40);
    EXPECT_TRUE(feature->CurrentMultiPromotionSave()->MultiPromotionOffers.empty());
}

TEST(MultiplePromotionPurchase, ARefusedGrantAnswersFalseAndRecordsNothing) {
    PromotionFixture fixture;
    fixture.Configure({Promotion(7, {PromotionOffer(1)})});
    const auto feature = fixture.Start();
    PurchaseResult result(nullptr, nullptr, Funnel::CreateDefault(), std::any(std::string("7, 1")), false);
    // An invalid amount: the inventory refuses it.
    result.SetReward(std::make_shared<SkuBundle>(SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), -5)}));
    // Grant and stage stand or fall together: a stage recorded without its coins would use up the
    // offer for nothing.
    EXPECT_FALSE(feature->Consume(result));
    EXPECT_TRUE(feature->CurrentMultiPromotionSave()->MultiPromotionOffers.empty());
}

TEST(MultiplePromotionPayload, ReadsWhatItWritesAndRefusesAnythingElse) {
    // The negative offer id shows that a sign survives writing and reading.
    const MultiplePromotionPayload written{7, -2};
    EXPECT_EQ(MultiplePromotionPayload::Parse(written.ToText()), written);
    EXPECT_EQ((MultiplePromotionPayload{7, 2}.ToText()), "7, 2");
    // Covers empty text, an absent half, an extra part, letters, a wrong separator and a number
    // beyond the 32-bit range, whose largest value is 2147483647.
    for (const char* bad : {"", "7", "7,", ",2", "7, 2, 3", "a, 2", "7, 99999999999", "7;2"}) {
        EXPECT_FALSE(MultiplePromotionPayload::Parse(bad)) << bad;
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
