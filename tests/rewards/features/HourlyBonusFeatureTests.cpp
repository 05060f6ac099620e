/*
 * Checks the hourly bonus from countdown to payment: how a period is chosen, how a saved state is
 * restored or refused, and what a collection pays, announces and saves. Configure and Saved write
 * what the feature reads, so they come before Start, which builds and initializes it; the clock
 * moves only when a test moves it. Results are read from the shared player, the message log and
 * the recording analytics. Tests that loop over cases clear the records and the context at the top
 * of each round, since player and clock live on through the whole test.
 */
#include "rewards/features/HourlyBonusAnalytics.h"
#include "rewards/features/HourlyBonusFeature.h"
#include "rewards/features/HourlyBonusRewardModifier.h"

#include "features/framework/FrameworkTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "player/skus/SkuId.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

constexpr auto CoinsSku = static_cast<std::uint16_t>(SkuId::Coins);
constexpr auto HammerSku = static_cast<std::uint16_t>(SkuId::Hammer);
constexpr auto DoubleSku = static_cast<std::uint16_t>(SkuId::DoubleHourlyBonus);

bool HasText(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The messages of the hourly bonus as their texts, in the order they came.
struct HourlyMessageLog {
    std::vector<std::string> texts;
};

class HourlyBonusTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    // Registered before Start, so the log also holds the message of the first countdown. The
    // collected message gets its reward appended, which lets a test compare it with the bundle
    // that TryCollectReward returned.
    HourlyBonusTest() {
        services->Add<Analytics::IAnalyticsProvider>(analytics);
        MessengerExtensions::Register<HourlyBonusCountdownStartedMessage>(
            *messenger, log,
            [](HourlyMessageLog& l, HourlyBonusCountdownStartedMessage& m) { l.texts.push_back(m.ToString()); });
        MessengerExtensions::Register<HourlyBonusReadyMessage>(
            *messenger, log, [](HourlyMessageLog& l, HourlyBonusReadyMessage& m) { l.texts.push_back(m.ToString()); });
        MessengerExtensions::Register<HourlyBonusCollectedMessage>(
            *messenger, log, [](HourlyMessageLog& l, HourlyBonusCollectedMessage& m) {
                l.texts.push_back(m.ToString() + " " + m.Reward().ToString());
            });
    }
    // The handlers write into log, a member that is destroyed before the inherited messenger, so
    // they are taken off while it still exists.
    ~HourlyBonusTest() override { MessengerExtensions::UnregisterAll(*messenger, log); }

    // The reward is a flat list of pairs, SKU then amount: {CoinsSku, 50} pays 50 coins. A
    // duration of 0 stands for the default period of one hour.
    void Configure(std::uint32_t duration, std::vector<std::int64_t> reward = {CoinsSku, 50}) {
        HourlyBonusCampaignDto campaign;
        campaign.id = 1;
        campaign.n = "Hourly";
        campaign.sg = Segments::LogicGate::And;
        campaign.d = duration;
        campaign.r.skus = std::move(reward);
        HourlyBonusConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(std::move(campaign));
        records->Set("hourly_bonus", config);
    }
    void Saved(const std::string& text) { player->Features().SetValue("HourlyBonus", text); }
    std::shared_ptr<HourlyBonusFeature> Start() {
        Features::FeatureOptions options;
        options.AnalyticsTag = "hourly_bonus";
        auto feature = Features::AbstractFeature::Create<HourlyBonusFeature>(
            Context(), options, std::make_shared<HourlyBonusAnalytics>(nullptr, analytics));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // A missing campaign fails the test here without stopping it and gives null, so callers that
    // go on to use the pointer assert it first.
    static std::shared_ptr<HourlyBonusCampaign> Campaign(HourlyBonusFeature& feature) {
        std::shared_ptr<HourlyBonusCampaign> campaign;
        EXPECT_TRUE(feature.TryGetCampaign(campaign));
        return campaign;
    }
    std::int64_t Now() const { return DateTimeUtility::ToUnixTimestamp(clock->UtcNow()); }
    std::int64_t Amount(SkuId sku) const { return player->Inventory().GetAmount(sku); }
    std::string SavedState() const {
        std::string text;
        player->Features().TryGetValue("HourlyBonus", text);
        return text;
    }
    // Exactly `amount` of the SKU held.
    void Hold(SkuId sku, std::int64_t amount) {
        // Works on the difference, as the inventory keeps its contents between the rounds of a
        // test. With 1 held and 0 wanted, more is -1 and one item is consumed; with 0 held and 2
        // wanted, two are added; an equal amount changes nothing.
        const std::int64_t more = amount - Amount(sku);
        const SkuItem item(static_cast<std::uint16_t>(sku), more < 0 ? -more : more);
        if (more > 0) {
            player->Inventory().Add(item, SkuTransactionContext("Test", "Test", nullptr));
        } else if (more < 0) {
            player->Inventory().Consume(item, SkuTransactionContext("Test", "Test", nullptr));
        }
    }

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    HourlyMessageLog log;
};

TEST_F(HourlyBonusTest, APeriodIsTheCampaignsDurationOrOneHour) {
    for (const auto& [duration, period] : {std::pair{0U, 3600s}, std::pair{1800U, 1800s}}) {
        // The player outlives the round, so its saved state is removed as well: a next time one
        // hour ahead, left from the first round, must not meet the 1800 s period of the second.
        records->records.clear();
        context.reset();
        player->Features().SetValue("HourlyBonus", std::nullopt);
        Configure(duration);
        auto feature = Start();
        auto campaign = Campaign(*feature);
        ASSERT_NE(campaign, nullptr);
        EXPECT_EQ(campaign->GetPeriod(), period) << "d " << duration;
        EXPECT_EQ(campaign->Period(), period);
        EXPECT_EQ(campaign->CountdownTimer(), period) << "a fresh campaign counts down a whole period";
        EXPECT_FALSE(campaign->CanCollectReward());
    }
}

TEST_F(HourlyBonusTest, ARestoredCollectTimeIsKeptUpToOnePeriodAheadAndOlderSavesCountFromTheirLastCollection) {
    struct Case {
        const char* what;
        std::int64_t cts, ts;
        bool restored, ready;
        std::chrono::seconds countdown;
    };
    const std::int64_t now = Now();
    // The period is 3600 s. A next time 1800 s ahead fits in it and is kept, one 3 hours ahead
    // does not and is refused, and one in the past is ready at once. With cts 0 the time comes
    // from ts plus a period: now - 600 + 3600 leaves 3000 s. With both at 0, or a time out of the
    // clock's range, a fresh period starts.
    const Case cases[] = {
        {"3 hours ahead", now + 3 * 3600, 0, false, false, 3600s},
        {"30 minutes ahead", now + 1800, 0, true, false, 1800s},
        {"in the past", now - 60, 0, true, true, 0s},
        {"ts only", 0, now - 600, true, false, 3000s},
        {"neither", 0, 0, false, false, 3600s},
        {"a time no clock holds", std::numeric_limits<std::int64_t>::max(), 0, false, false, 3600s},
    };
    for (const Case& c : cases) {
        records->records.clear();
        context.reset();
        Configure(0);
        // The saved cid is 0 while the configured campaign has id 1; the restored cases expect the
        // time to be kept all the same.
        Saved("{\"cid\":0,\"tsa\":" + std::to_string(now - 100) + ",\"cts\":" + std::to_string(c.cts) +
              ",\"ts\":" + std::to_string(c.ts) + "}");
        log.texts.clear();
        auto feature = Start();
        auto campaign = Campaign(*feature);
        ASSERT_NE(campaign, nullptr) << c.what;
        EXPECT_EQ(campaign->IsReady(), c.ready) << c.what;
        EXPECT_EQ(campaign->CanCollectReward(), c.ready) << c.what;
        EXPECT_EQ(campaign->CountdownTimer(), c.countdown) << c.what;
        // A refused state starts a fresh period from now; a restored one keeps its time.
        EXPECT_EQ(campaign->NextCollectTime().has_value() &&
                      DateTimeUtility::ToUnixTimestamp(*campaign->NextCollectTime()) == now + 3600,
                  !c.restored)
            << c.what;
    }
}

TEST_F(HourlyBonusTest, UnreadableSavedTextIsLoggedAndTheBonusStartsAFreshPeriod) {
    // Three ways to be unreadable: a field of the wrong type, text that is no JSON, and JSON that
    // is not an object.
    for (const char* text : {"{\"cts\":\"soon\"}", "not json", "[1,2]"}) {
        records->records.clear();
        context.reset();
        Configure(900);
        Saved(text);
        auto feature = Start();
        auto campaign = Campaign(*feature);
        ASSERT_NE(campaign, nullptr) << text;
        EXPECT_EQ(campaign->CountdownTimer(), 900s) << text;
    }
    bool logged = false;
    for (const auto& entry : logs->Entries()) {
        logged = logged || entry.Message.find("DeserializeState") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(HourlyBonusTest, TheCountdownBecomesReadyOnceAndACollectionPaysStartsTheNextPeriodAndSavesIt) {
    Configure(900);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(log.texts,
              (std::vector<std::string>{"HourlyBonusCountdownStartedMessage(Campaign={Hourly (1), Active})"}));
    std::shared_ptr<const SkuBundle> reward;
    EXPECT_FALSE(campaign->TryCollectReward(nullptr, reward)) << "not before the period has run";
    EXPECT_EQ(reward, nullptr);

    // Exactly one period is enough to be ready. The second Update must add nothing, so the log
    // holds two texts: the countdown's start and one ready message.
    clock->Advance(900s);
    feature->Update();
    feature->Update();
    ASSERT_TRUE(campaign->IsReady());
    EXPECT_EQ(log.texts.size(), 2U);
    EXPECT_EQ(log.texts.back(), "HourlyBonusReadyMessage(Campaign={Hourly (1), Active})");

    const std::int64_t coins = Amount(SkuId::Coins);
    analytics->Clear();
    ASSERT_TRUE(campaign->TryCollectReward(nullptr, reward));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetSkuAmount(CoinsSku), 50);
    EXPECT_EQ(Amount(SkuId::Coins), coins + 50);
    // The collection is announced before the countdown it starts, so the order of these two
    // entries is part of the check.
    EXPECT_EQ(log.texts.at(2), "HourlyBonusCollectedMessage(Campaign={Hourly (1), Active}) " + reward->ToString());
    EXPECT_EQ(log.texts.at(3), "HourlyBonusCountdownStartedMessage(Campaign={Hourly (1), Active})");
    ASSERT_EQ(analytics->EventNames(), (std::vector<std::string>{"hourly_bonus_collected"}));
    EXPECT_TRUE(HasText(analytics->EventTexts().at(0), ", trigger=TryCollectReward, type=hourly_bonus, in_row=False)"))
        << analytics->EventTexts().at(0);
    EXPECT_TRUE(HasText(analytics->EventTexts().at(0), "source=, ")) << "the funnel made here has no source";
    // The next period runs from the collection, and the store already holds it (no frame has run).
    EXPECT_EQ(Campaign(*feature)->CountdownTimer(), 900s);
    // The clock has not moved since the collection, so Now() is its time: tsa is that moment, not
    // the time of Start, and cts lies one period of 900 s later.
    EXPECT_EQ(SavedState(),
              "{\"cid\":1,\"tsa\":" + std::to_string(Now()) + ",\"cts\":" + std::to_string(Now() + 900) + "}");
    EXPECT_FALSE(Campaign(*feature)->TryCollectReward(nullptr, reward)) << "one collection per period";
    EXPECT_EQ(Amount(SkuId::Coins), coins + 50);
}

TEST_F(HourlyBonusTest, ASavedCollectionIsNotPaidAgainAfterARestart) {
    Configure(900);
    {
        // The block drops the first feature before its context is reset. No Update runs after the
        // clock moves, so collecting must judge readiness by the clock itself and not wait for the
        // ready message.
        auto feature = Start();
        clock->Advance(901s);
        std::shared_ptr<const SkuBundle> reward;
        ASSERT_TRUE(Campaign(*feature)->TryCollectReward(nullptr, reward));
    }
    // Read after the first payment, so an unchanged amount at the end means that the restart paid
    // nothing more.
    const std::int64_t coins = Amount(SkuId::Coins);
    context.reset();
    auto restarted = Start();
    auto campaign = Campaign(*restarted);
    ASSERT_NE(campaign, nullptr);
    EXPECT_FALSE(campaign->CanCollectReward());
    EXPECT_EQ(campaign->CountdownTimer(), 900s);
    std::shared_ptr<const SkuBundle> reward;
    EXPECT_FALSE(campaign->TryCollectReward(nullptr, reward));
    EXPECT_EQ(Amount(SkuId::Coins), coins);
}

TEST_F(HourlyBonusTest, InRowTellsWhetherTheLastCollectionCameWithinTwoHoursBeforeThisOne) {
    // The previous collection was at now - 900 (restored: next = last + period); this one comes at `waited`
    // past the restored next time.
    struct Case {
        std::chrono::seconds waited;
        bool inRow;
    };
    // The gap is the period plus the wait: 900 + 6300 = 7200 s is exactly two hours and still
    // counts as in a row, while 900 + 6301 = 7201 s does not.
    for (const Case c : {Case{0s, true}, Case{6300s, true}, Case{6301s, false}}) {
        records->records.clear();
        context.reset();
        Configure(900);
        Saved("{\"cid\":1,\"tsa\":0,\"cts\":" + std::to_string(Now()) + "}");
        auto feature = Start();
        clock->Advance(c.waited);
        analytics->Clear();
        std::shared_ptr<const SkuBundle> reward;
        ASSERT_TRUE(
            Campaign(*feature)->TryCollectReward(Funnel::Create("lobby", "icon_clicked", "hourly_bonus"), reward));
        ASSERT_EQ(analytics->EventTexts().size(), 1U);
        const std::string text = analytics->EventTexts().at(0);
        EXPECT_TRUE(HasText(text, c.inRow ? "in_row=True" : "in_row=False"))
            << text << ": collected " << c.waited.count() << " s after the bonus was ready";
        EXPECT_TRUE(HasText(text, "source=lobby")) << text;
        // Puts the clock back so that the next round starts from the same moment.
        clock->SetUtcNow(clock->UtcNow() - c.waited);
    }
}

TEST_F(HourlyBonusTest, EachDoubleBonusDoublesTheCoinsOfOneCollectionAndARewardWithoutCoinsTakesNone) {
    struct Case {
        std::vector<std::int64_t> reward;
        std::int64_t held;
        std::int64_t coinsPaid, hammersPaid, left;
    };
    // One collection uses up one double bonus, however many are held: with 2 held, 100 coins
    // become 200 and 1 is left, and the hammer is not doubled. A reward of hammers alone leaves
    // both in place.
    const Case cases[] = {
        {{CoinsSku, 100, HammerSku, 1}, 2, 200, 1, 1},
        {{CoinsSku, 100}, 0, 100, 0, 0},
        {{HammerSku, 1}, 2, 0, 1, 2},
    };
    for (const Case& c : cases) {
        records->records.clear();
        context.reset();
        player->Features().SetValue("HourlyBonus", std::nullopt);
        Configure(900, c.reward);
        Hold(SkuId::DoubleHourlyBonus, c.held);
        auto feature = Start();
        // The modifier holds the player weakly, so the feature that owns it does not keep the
        // player alive; once the player is gone the callback gives a null inventory.
        std::weak_ptr<Tillora::Player2> held = player;
        feature->SetRewardModifier(std::make_shared<HourlyBonusRewardModifier>([held]() -> IPlayerInventory* {
            const auto p = held.lock();
            return p ? &p->Inventory() : nullptr;
        }));
        clock->Advance(900s);
        // Taken after Hold and just before the collection, because coins and hammers pile up over
        // the rounds and only the difference belongs to this case.
        const std::int64_t coins = Amount(SkuId::Coins);
        const std::int64_t hammers = Amount(SkuId::Hammer);
        std::shared_ptr<const SkuBundle> reward;
        ASSERT_TRUE(Campaign(*feature)->TryCollectReward(nullptr, reward));
        EXPECT_EQ(Amount(SkuId::Coins) - coins, c.coinsPaid) << reward->ToString();
        EXPECT_EQ(Amount(SkuId::Hammer) - hammers, c.hammersPaid) << reward->ToString();
        EXPECT_EQ(Amount(SkuId::DoubleHourlyBonus), c.left) << reward->ToString();
        EXPECT_EQ(reward->GetSkuAmount(CoinsSku), c.coinsPaid);
    }
}

TEST_F(HourlyBonusTest, TheModifierRefusesAReadOnlyReward) {
    HourlyBonusRewardModifier modifier([this]() -> IPlayerInventory* { return &player->Inventory(); });
    // The second argument makes the bundle read-only. Apply changes the bundle it is given, so it
    // has to throw here instead of returning normally.
    SkuBundle reward(SkuItem(CoinsSku, 10), true);
    EXPECT_THROW(modifier.Apply(reward, nullptr), InvalidOperationException);
}

TEST_F(HourlyBonusTest, IconClickedCarriesTheFunnelAndTheTimerOnlyWhileItRuns) {
    Configure(900);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    HourlyBonusAnalytics events(nullptr, analytics);
    const auto funnel = Funnel::Create("Vistara", "icon_clicked", "hourly_bonus");
    analytics->Clear();
    // Three calls give two events, as a null campaign sends none. The first carries the whole
    // period, timer=900, since the clock has not moved since Start; the second comes when the
    // period has run out and has no timer field.
    events.SendIconClicked(campaign.get(), funnel);
    clock->Advance(900s);
    events.SendIconClicked(campaign.get(), funnel);
    events.SendIconClicked(nullptr, funnel);
    const std::vector<std::string> texts = analytics->EventTexts();
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_TRUE(HasText(texts.at(0), "source=Vistara, trigger=icon_clicked, type=hourly_bonus, timer=900)"))
        << texts.at(0);
    EXPECT_FALSE(HasText(texts.at(1), "timer=")) << texts.at(1);
}

} // namespace
} // namespace Corvella::Tillora
