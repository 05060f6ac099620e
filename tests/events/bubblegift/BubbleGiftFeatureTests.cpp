/*
 * Takes the butterfly gift from its delay through the catch and the running time to the reward,
 * and checks both the feature's answers and the text it saves. A case puts a campaign in with
 * Configure, writes a saved state if it needs one, and then calls Start, which reads both.
 * SetButterflyCollected sets a gift running, Frames lets play time pass, and CollectReward or
 * OpenForCoins ends the gift and moves on to the next. Another Start on the same player stands for
 * a new session that finds what the last one saved.
 */
#include "BubbleGiftTestSupport.h"

#include "player/record/PlayerTime.h"

#include "framework/app/ApplicationMessages.h"
#include "framework/app/Messenger.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

class BubbleGiftFeatureTest : public ::testing::Test, public BubbleGiftFixture {
protected:
    std::shared_ptr<const BubbleGiftItem> Current(const BubbleGiftFeature& feature) {
        std::shared_ptr<const BubbleGiftItem> gift;
        EXPECT_TRUE(feature.TryGetCurrentBubbleGift(gift));
        return gift;
    }
    // A saved state of campaign 1 with a running gift caught `caught` seconds ago in play.
    void SaveState(const std::string& text) { player->Features().SetValue("BubbleGift", text); }
};

TEST_F(BubbleGiftFeatureTest, GiftLengthsFollowTheSessionTimeOrTheirMinutes) {
    struct Case {
        std::optional<std::string> sessionTime;
        std::int32_t percent;
        std::int32_t expectedSeconds;
        bool isDefault;
    };
    // With a percent from 1 to 100 the length is that share of the session time: half of 1000 is
    // 500, while half of 120 is 60 and is raised to 150, as is the result for -40. A percent of 0
    // or 101 falls back to the gift's 3 minutes, 180 s. So does a missing or unreadable session
    // time, and only that is reported as a default.
    for (const Case& c : {Case{"120", 50, 150, false}, Case{"1000", 50, 500, false}, Case{"1000", 0, 180, false},
                          Case{"1000", 101, 180, false}, Case{"-40", 50, 150, false}, Case{std::nullopt, 50, 180, true},
                          Case{"soon", 50, 180, true}}) {
        SCOPED_TRACE(c.sessionTime.value_or("none") + ", gdp " + std::to_string(c.percent));
        biProperties->Clear();
        if (c.sessionTime) {
            SetSessionTime(*c.sessionTime);
        }
        analytics->defaults.clear();
        auto gift = Gift(1, BubbleGiftOpenType::SoftCurrency, 3);
        gift.gdp = c.percent;
        Configure({GiftCampaign(1, {gift})});
        auto feature = Start();
        EXPECT_EQ(Current(*feature)->GiftDuration(), c.expectedSeconds);
        // The list must hold exactly one entry, so a start that reports twice fails too.
        EXPECT_EQ(analytics->defaults, std::vector<bool>{c.isDefault});
    }
}

TEST_F(BubbleGiftFeatureTest, TheNextGiftIsTheFirstWithAGreaterIdAndTheLastRepeats) {
    struct Case {
        std::vector<std::int32_t> ids;
        std::int32_t lastOpened;
        std::int32_t expected;
    };
    // After gift 3, the ids 1, 2 and 5 give 5, as ids may have gaps, and 4, 2 and 9 give 4, as 2
    // is not greater. When no greater id is left, as with 1, 2 and 3, the last gift comes again.
    for (const Case& c : {Case{{1, 2, 3}, 0, 1}, Case{{1, 2, 3}, 1, 2}, Case{{1, 2, 3}, 3, 3}, Case{{1, 2, 5}, 3, 5},
                          Case{{4, 2, 9}, 3, 4}}) {
        std::vector<BubbleGiftItemDto> gifts;
        for (const auto id : c.ids) {
            gifts.push_back(Gift(id));
        }
        Configure({GiftCampaign(1, gifts)});
        SaveState(R"({"cid":1,"grid":)" + std::to_string(c.lastOpened) + R"(,"lrc":0,"v":1})");
        auto feature = Start();
        EXPECT_EQ(Current(*feature)->Id(), c.expected) << "after gift " << c.lastOpened;
    }
}

TEST_F(BubbleGiftFeatureTest, AfterAGiftOpenedAtLevelFortyWithThreeImpressionsTheButterflyReturnsAtLevelFortyThree) {
    // The rule reads the gift that comes next.
    auto next = Gift(2);
    // Only the second gift gets this value. The reward is collected at level 40, so the butterfly
    // is back at 40 + 3 = 43 and not at 42.
    next.imp = 3;
    Configure({GiftCampaign(1, {Gift(1), next})});
    player->SetLevel(40);
    auto feature = Start();
    feature->SetButterflyCollected();
    ASSERT_NE(feature->CollectReward(nullptr), nullptr);
    EXPECT_EQ(feature->GetRewardLevel(), 40);
    for (const auto& [level, shown] : {std::pair{41, false}, std::pair{42, false}, std::pair{43, true}}) {
        player->SetLevel(level);
        EXPECT_EQ(feature->IsImpressionAvailable(), shown) << "level " << level;
    }
}

TEST_F(BubbleGiftFeatureTest, TheTimersCountSecondsOfPlayOnlyAndKeepTheRestOfEachFrame) {
    Configure({GiftCampaign(1, {Gift(1, BubbleGiftOpenType::SoftCurrency, 2)})});
    struct Case {
        int frames;
        double seconds;
        std::int64_t counted;
    };
    // 301 frames of 1/30 s make just over 10 s; the extra frame keeps rounding from leaving the
    // sum short of it. 32 frames of 0.375 s are exactly 12 s, but would count as 10 if the rest
    // were dropped at each full second, which takes three frames.
    for (const Case c : {Case{301, 1.0 / 30.0, 10}, Case{32, 0.375, 12}, Case{10, 1.0, 10}}) {
        auto feature = Start();
        feature->SetButterflyCollected();
        Frames(*feature, c.frames, c.seconds);
        EXPECT_EQ(feature->State()->ButterflyCaughtSeconds, c.counted) << c.frames << " frames of " << c.seconds;
    }

    auto feature = Start();
    feature->SetButterflyCollected();
    auto messenger = Messenger::Default();
    OnApplicationPauseMessage pause(true, nullptr);
    MessengerExtensions::Send(*messenger, pause);
    // These 25 s pass while paused and must leave the count at 0. After the resume, 4 frames of
    // 0.5 s count as 2, which leaves 118 of the gift's 120 s.
    Frames(*feature, 50, 0.5);
    EXPECT_EQ(feature->State()->ButterflyCaughtSeconds, 0) << "paused frames do not count";
    OnApplicationPauseMessage resume(false, nullptr);
    MessengerExtensions::Send(*messenger, resume);
    Frames(*feature, 4, 0.5);
    EXPECT_EQ(feature->State()->ButterflyCaughtSeconds, 2);
    EXPECT_EQ(feature->GetRewardTimeLeft(), 118s);
}

TEST_F(BubbleGiftFeatureTest, TheDelayCountsDownBeforeTheButterflyShows) {
    auto gift = Gift(1);
    // One minute, so the countdown starts at 60 and the butterfly is free on the 60th second, not
    // one later.
    gift.bdm = 1;
    Configure({GiftCampaign(1, {gift})});
    auto feature = Start();
    std::int64_t left = 0;
    ASSERT_TRUE(feature->IsButterflyHasDelay(left));
    EXPECT_EQ(left, 60);
    Frames(*feature, 59, 1.0);
    ASSERT_TRUE(feature->IsButterflyHasDelay(left));
    EXPECT_EQ(left, 1);
    Frames(*feature, 1, 1.0);
    EXPECT_FALSE(feature->IsButterflyHasDelay(left));
}

TEST_F(BubbleGiftFeatureTest, ALegacyRecordTakesItsDelayFromBdtAndIsSavedBackInTheCurrentFormat) {
    Configure({GiftCampaign(1, {Gift(1)})});
    const auto now = PlayerTime::ToTicks(clock->UtcNow());
    // The two delays differ on purpose: a version 0 record must give 90 from bdt and not 7 from
    // sba. Start alone writes it back, with the 90 under sba and the version raised to 1.
    SaveState(R"({"cid":1,"cat":)" + std::to_string(now) + R"(,"sba":7,"bdt":90,"v":0})");
    auto feature = Start();
    ASSERT_TRUE(feature->State());
    EXPECT_EQ(feature->State()->SecondsBeforeActivation, 90);
    EXPECT_EQ(CountOf("[BubbleGift] State is loaded from the legacy save."), 1U);
    const std::string saved = SavedState();
    EXPECT_NE(saved.find(R"("v":1)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("sba":90)"), std::string::npos) << saved;
    EXPECT_EQ(saved.find(R"("bdt":9)"), std::string::npos) << saved;
}

TEST_F(BubbleGiftFeatureTest, ARunningGiftClosesWithoutItsRewardAfterItsTimeAwayFromTheGame) {
    struct Case {
        std::chrono::minutes away;
        bool closed;
    };
    // The limit belongs to the closing side: exactly 60 minutes away closes the gift, 59 doesn't.
    // A closed gift counts as opened, so its id is saved and the next one follows, but no coins
    // are paid.
    for (const Case c : {Case{61min, true}, Case{60min, true}, Case{59min, false}}) {
        auto gift = Gift(1);
        gift.gcem = 60;
        Configure({GiftCampaign(1, {gift, Gift(2)})});
        const auto now = PlayerTime::ToTicks(clock->UtcNow());
        SaveState(R"({"cid":1,"isbc":true,"bcs":30,"cat":)" + std::to_string(now) + R"(,"lrc":0,"grid":0,"v":1})");
        lastSessionEnd = clock->UtcNow() - c.away;
        const std::int64_t coins = Coins();
        auto feature = Start();
        EXPECT_EQ(feature->IsButterflyCollected(), !c.closed) << c.away.count() << " minutes away";
        EXPECT_EQ(feature->State()->GiftRewardId, c.closed ? 1 : 0);
        EXPECT_EQ(Coins(), coins) << "nothing is paid";
    }
}

TEST_F(BubbleGiftFeatureTest, TheDelayStartsAgainAfterSeventeenHours) {
    struct Case {
        std::chrono::hours since;
        std::int64_t delay;
    };
    // After 18 hours the delay is the gift's full 2 minutes again, 120 s; after 16 the saved 30 s
    // are kept. The cases lie on either side of the limit, not on it.
    for (const Case c : {Case{18h, 120}, Case{16h, 30}}) {
        auto gift = Gift(1);
        gift.bdm = 2;
        Configure({GiftCampaign(1, {gift})});
        const auto activated = PlayerTime::ToTicks(clock->UtcNow() - c.since);
        SaveState(R"({"cid":1,"sba":30,"cat":)" + std::to_string(activated) + R"(,"lrc":0,"grid":0,"v":1})");
        auto feature = Start();
        EXPECT_EQ(feature->State()->SecondsBeforeActivation, c.delay) << c.since.count() << " hours";
    }
}

TEST_F(BubbleGiftFeatureTest, ADamagedSavedStateGivesANewStateWithALog) {
    Configure({GiftCampaign(1, {Gift(1), Gift(2)})});
    // The texts cover negative times, a campaign that isn't configured, a wrong type and text that
    // isn't JSON. Of the two long cat values the first doesn't fit in 64 bits; the second does and
    // must be refused all the same. None of them may keep its caught butterfly or its opened gift.
    for (const std::string text :
         {R"({"cid":1,"isbc":true,"bct":-5,"v":1})", R"({"cid":1,"isbc":true,"cat":3155378975999999999999,"v":1})",
          R"({"cid":1,"isbc":true,"cat":3155378976000000000,"v":1})", R"({"cid":1,"isbc":true,"bcs":-1,"v":1})",
          R"({"cid":1,"sba":-30,"v":1})", R"({"cid":1,"bdt":-30,"v":0})", R"({"cid":99,"isbc":true,"grid":1,"v":1})",
          R"({"cid":"one"})", R"(not a state)"}) {
        SCOPED_TRACE(text);
        SaveState(text);
        // Cleared for each text, so the entry found below belongs to this one.
        logs->Clear();
        auto feature = Start();
        ASSERT_TRUE(feature->State());
        EXPECT_EQ(feature->State()->CampaignId, 1);
        EXPECT_FALSE(feature->IsButterflyCollected());
        EXPECT_EQ(Current(*feature)->Id(), 1);
        EXPECT_FALSE(logs->Entries().empty());
        EXPECT_NE(SavedState(), text) << "the new state replaces the damaged one";
    }
}

TEST_F(BubbleGiftFeatureTest, CollectingPaysTheRewardOnceInOneChangeOfThePlayer) {
    Configure({GiftCampaign(1, {Gift(1, BubbleGiftOpenType::SoftCurrency, 2, 20), Gift(2)})});
    auto feature = Start();
    EXPECT_EQ(feature->CollectReward(nullptr), nullptr) << "no gift runs before the butterfly is caught";
    feature->SetButterflyCollected();
    const std::int64_t coins = Coins();
    int changes = 0;
    // Subscribed after the catch, so only the collecting is counted. The checks inside run in the
    // middle of CollectReward and would fail if the coins and the opened gift were written in
    // separate changes.
    const auto subscription = player->Changed().Subscribe([&] {
        ++changes;
        // Whoever saves on a change sees the reward and the opened gift together.
        EXPECT_EQ(Coins(), coins + 20);
        EXPECT_NE(SavedState().find(R"("rav":true)"), std::string::npos);
    });
    const auto granted = feature->CollectReward(nullptr);
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Coins(), coins + 20);
    EXPECT_TRUE(feature->IsRewardCollected());
    EXPECT_EQ(Current(*feature)->Id(), 2);
    // The next gift is already current, but its butterfly hasn't been caught, so a second call
    // pays nothing.
    EXPECT_EQ(feature->CollectReward(nullptr), nullptr);
    EXPECT_EQ(Coins(), coins + 20);

    // The state comes back as it was saved.
    auto next = Start();
    EXPECT_TRUE(next->IsRewardCollected());
    EXPECT_EQ(Current(*next)->Id(), 2);
}

TEST_F(BubbleGiftFeatureTest, OpeningForCoinsSpendsThePriceAndPaysTheGiftOrChangesNothingWhenShort) {
    struct Case {
        std::int64_t held;
        bool opened;
    };
    // The gift costs 20 and pays 60, so 25 coins become 65 and exactly 20 become 60. With 19
    // nothing is spent, and the gift goes on running.
    for (const Case c : {Case{25, true}, Case{20, true}, Case{19, false}}) {
        SCOPED_TRACE(std::to_string(c.held) + " coins held");
        player->Features().SetValue("BubbleGift", std::string());
        Configure({GiftCampaign(1, {Gift(1, BubbleGiftOpenType::SoftCurrency, 2, 60), Gift(2)})});
        SetBalance(*player, SkuId::Coins, c.held);
        auto feature = Start();
        feature->SetButterflyCollected();
        // Settles the changes made by the set-up before the subscription, so the count takes in
        // only what OpenForCoins does.
        player->AcceptChanges();
        int changes = 0;
        const auto subscription = player->Changed().Subscribe([&] { ++changes; });
        const auto reward = feature->OpenForCoins(nullptr);
        EXPECT_EQ(reward != nullptr, c.opened);
        EXPECT_EQ(Coins(), c.opened ? c.held - 20 + 60 : c.held);
        EXPECT_EQ(feature->IsButterflyCollected(), !c.opened);
        EXPECT_EQ(changes, c.opened ? 1 : 0) << "the spend and the reward are one change";
    }
}

TEST_F(BubbleGiftFeatureTest, AReplacedPlayerRecordBringsItsOwnGiftBack) {
    Configure({GiftCampaign(1, {Gift(1), Gift(2)})});
    auto feature = Start();
    EXPECT_FALSE(feature->IsButterflyCollected());
    const auto now = PlayerTime::ToTicks(clock->UtcNow());
    SaveState(R"({"cid":1,"isbc":true,"bcs":50,"cat":)" + std::to_string(now) + R"(,"lrc":0,"grid":0,"v":1})");
    // Fetching reads the record again in the same feature object. The butterfly comes back caught
    // with 50 s counted, so 120 - 50 = 70 s are left.
    Pump(feature->FetchAsync({}));
    EXPECT_TRUE(feature->IsButterflyCollected());
    EXPECT_EQ(feature->GetRewardTimeLeft(), 70s);
}

TEST_F(BubbleGiftFeatureTest, AStorePurchaseWithoutAnOptionFailsNamingTheOption) {
    Configure({GiftCampaign(1, {Gift(1, BubbleGiftOpenType::HardCurrency)})});
    auto feature = Start();
    EXPECT_EQ(feature->GetPaymentOption(), nullptr);
    try {
        // The returned task is thrown away, so the error must come from the call itself. It is
        // caught by hand because the name of the missing argument is checked too.
        static_cast<void>(feature->BuyHardAsync());
        FAIL() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "ppOption");
    }
}

TEST_F(BubbleGiftFeatureTest, WithoutACampaignEveryQueryAnswersNothing) {
    Configure({});
    auto feature = Start();
    std::shared_ptr<const BubbleGiftItem> gift;
    EXPECT_FALSE(feature->TryGetCurrentBubbleGift(gift));
    EXPECT_FALSE(feature->IsImpressionAvailable());
    EXPECT_FALSE(feature->IsButterflyCollected());
    EXPECT_EQ(feature->GetRewardTimeLeft(), 0s);
    // Without a campaign the catch is ignored: no reward follows and no state is saved.
    feature->SetButterflyCollected();
    EXPECT_EQ(feature->CollectReward(nullptr), nullptr);
    EXPECT_EQ(SavedState(), "");
}

} // namespace
} // namespace Corvella::Tillora::Testing
