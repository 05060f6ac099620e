/*
 * Runs the bonus words feature inside the feature framework's fixture, with records, segments, a
 * player, a clock and services under the test's control. A test writes a data set with Configure,
 * starts the feature with Start, then adds words and collects rewards through the campaign. The
 * words go into one counter held by the feature, and a collect takes the bar's need off it and
 * moves on to the next bar. The state lives in the player's feature states, so a restart is played
 * by building a new feature on the same or a copied record. Messages and analytics events are
 * recorded as text for comparison.
 */
#include "events/bonuswords/BonusWordsFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "puzzle/plugins/BonusWordsMessages.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// 2024-03-10 12:00 UTC, the fixture's now.
constexpr std::int64_t Now = 1710072000;

// Bars of 5 words for 25 coins and 10 words for 50 coins and a Beetle.
constexpr const char* FiveThenTen = R"({"c": [{"id": 4, "p": [
    {"mp": 5, "r": {"skus": [1, 25]}}, {"mp": 10, "r": {"skus": [1, 50, 47, 1]}}]}]})";

// The framework fixture is a base class, so its player, clock, records and messenger are used
// directly as members.
class BonusWordsFeatureTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    // The recorder is ready here, because member initialisers run before the constructor's body.
    // It joins the services before a test builds a feature from them.
    BonusWordsFeatureTest() {
        services->Add<Analytics::IAnalyticsProvider>(analytics);
        Listen(*messenger);
    }
    // The messenger belongs to a base class and outlives the list of sent texts, so the handlers
    // that write to that list are removed here, while it still exists.
    ~BonusWordsFeatureTest() override { MessengerExtensions::UnregisterAll(*messenger, *this); }

    // Takes the messenger as a parameter so that a test with a second world can record that
    // world's messages in the same list. Such a test has to unregister from it itself.
    void Listen(IMessenger& to) {
        MessengerExtensions::Register<BonusWordFoundMessage>(
            to, *this, [](BonusWordsFeatureTest& test, BonusWordFoundMessage& m) {
                test.sent.push_back("found " + m.WordAdded() + (m.FirstWordFound() ? " first" : ""));
            });
        MessengerExtensions::Register<BonusWordFailedMessage>(
            to, *this, [](BonusWordsFeatureTest& test, BonusWordFailedMessage& m) {
                test.sent.push_back("failed " + m.Word() + (m.WordAlreadyFound() ? " again" : ""));
            });
        MessengerExtensions::Register<BonusWordsProgressBarCompletedMessage>(
            to, *this, [](BonusWordsFeatureTest& test, BonusWordsProgressBarCompletedMessage& m) {
                // The bar is written as its progress at the time of the message, for example "bar
                // 2/2".
                test.sent.push_back("bar " + m.ProgressBar()->Progress().ToString());
            });
        MessengerExtensions::Register<BonusWordsRewardCollectedMessage>(
            to, *this, [](BonusWordsFeatureTest& test, BonusWordsRewardCollectedMessage& m) {
                test.sent.push_back("collected " + m.Reward()->ToString());
            });
        MessengerExtensions::Register<BonusWordsCampaignStartedMessage>(
            to, *this,
            [](BonusWordsFeatureTest& test, BonusWordsCampaignStartedMessage&) { test.sent.push_back("started"); });
    }

    // The record and its campaigns run for every player unless they name their segments.
    void Configure(const std::string& text) {
        auto config = Json::FieldBased::FromJson<BonusWordsConfig>(text);
        // Replaces the record's gate even if the text names one. A test about the segments of the
        // whole record therefore has to set the record without this helper.
        config.sg = Segments::LogicGate::And;
        if (config.c) {
            for (auto& campaign : *config.c) {
                // Only a campaign without a gate of its own is opened to everyone; null entries in
                // the list are passed over.
                if (campaign && campaign->sg == Segments::LogicGate::Nop) {
                    campaign->sg = Segments::LogicGate::And;
                }
            }
        }
        records->Set(BonusWordsFeature::DataSet, config);
    }
    // Initialisation is asynchronous and Pump drives it, so the campaign can be asked for as soon
    // as this returns. Configure and any saved state have to come first, since they are read
    // during the start.
    std::shared_ptr<BonusWordsFeature> Start() {
        auto feature = Features::AbstractFeature::Create<BonusWordsFeature>(
            Context(), std::make_shared<BonusWordsAnalytics>(analytics));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // A missing campaign is recorded as a failure but does not stop the test: the result is then
    // null. The cast gives access to members the interface lacks, such as the bar index.
    static std::shared_ptr<BonusWordsCampaign> Campaign(const BonusWordsFeature& feature) {
        std::shared_ptr<IBonusWordsCampaign> campaign;
        EXPECT_TRUE(feature.TryGetCampaign(campaign));
        return std::dynamic_pointer_cast<BonusWordsCampaign>(campaign);
    }
    // The words are numbered from 0, so a second call with the same prefix in the same level adds
    // words already found, which do not count. Use another prefix or clear the level first.
    static void AddWords(IBonusWordsCampaign& campaign, int count, const std::string& prefix = "W") {
        for (int i = 0; i < count; ++i) {
            campaign.AddBonusWord(prefix + std::to_string(i), WordFunnel());
        }
    }
    // The fixed id f1 makes the event texts predictable; Events() relies on these four values.
    static FunnelPtr WordFunnel() { return Funnel::CreateExplicit("f1", "WordGame", "word_selected", "BonusWords"); }
    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }
    // Empty when the player has no state for the feature, which differs from a state with empty
    // text.
    std::optional<std::string> Saved() const {
        std::string text;
        return player->Features().TryGetValue(BonusWordsFeature::FeatureTag, text) ? std::optional(text) : std::nullopt;
    }
    // The analytics events without the funnel's parameters, which every one of them starts with.
    std::vector<std::string> Events() const {
        std::vector<std::string> texts;
        // Has to match the values in WordFunnel() exactly. If one of them changes, the prefix
        // stays in the texts and the comparisons fail.
        const std::regex funnel("purchase_funnel_id=f1, source=WordGame, trigger=word_selected, type=BonusWords, ");
        for (const std::string& text : analytics->EventTexts()) {
            texts.push_back(std::regex_replace(text, funnel, ""));
        }
        return texts;
    }

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    // One list for all message kinds, so that the order between them can be checked too.
    std::vector<std::string> sent;
};

TEST_F(BonusWordsFeatureTest, CollectingAFullBarTakesItsNeedOffTheSharedCounterAndTheLastBarRepeats) {
    struct Case {
        const char* name;
        // Words added at the start, before any collect.
        int words;
        // Bars collected before the one looked at.
        int collectedBefore;
        // What the shared counter holds after the collect looked at, not limited to the bar's
        // need.
        std::int32_t countAfter;
        std::int32_t indexAfter;
        bool collectableAgain;
    };
    // First case: 7 - 5 = 2 words go over to bar 1, too few for its 10. Second case: the collect
    // before takes 28 - 5 = 23, the one looked at 23 - 10 = 13, and since bar 1 is the last it
    // stays current and is full again.
    for (const Case c : {Case{"7 words on bars 5, 10", 7, 0, 2, 1, false},
                         Case{"23 words on the last bar of 10", 28, 1, 13, 1, true}}) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the records, the saved state and the context of the
        // previous case are dropped before the next start.
        records->records.clear();
        player->Features().SetState(BonusWordsFeature::FeatureTag, std::nullopt);
        context.reset();
        Configure(FiveThenTen);
        auto feature = Start();
        auto campaign = Campaign(*feature);
        ASSERT_NE(campaign, nullptr);
        AddWords(*campaign, c.words);
        std::shared_ptr<const SkuBundle> reward;
        for (int i = 0; i < c.collectedBefore; ++i) {
            ASSERT_TRUE(campaign->CurrentProgressBar()->TryCollectReward(WordFunnel(), reward));
        }
        const auto bar = campaign->CurrentProgressBar();
        ASSERT_TRUE(bar->CanCollectReward());
        ASSERT_TRUE(bar->TryCollectReward(WordFunnel(), reward));
        EXPECT_EQ(feature->CollectedBonusWordCount(), c.countAfter);
        EXPECT_EQ(campaign->CurrentProgressBarIndex(), c.indexAfter);
        EXPECT_EQ(campaign->CurrentProgressBar()->CanCollectReward(), c.collectableAgain);
        // The progress shown stops at the bar's need while the counter goes on: 13 words show as
        // 10 of 10, 2 words as 2 of 10.
        EXPECT_EQ(campaign->CurrentProgressBar()->Progress(),
                  IntProgress(std::min(c.countAfter, 10), campaign->CurrentBar()->MaxProgress()));
    }
}

TEST_F(BonusWordsFeatureTest, WordsCountOnceALevelAndTheFirstWordOfThePlayersLifeIsMarkedOnce) {
    Configure(FiveThenTen);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    // A resumed level brings back the words it had found: they are not counted again.
    campaign->ResetBonusWords({"ART"});
    // ART came back with the level, so it brings no message and does not use up the mark for the
    // first word.
    campaign->AddBonusWord("ART", WordFunnel());
    campaign->AddBonusWord("TAR", WordFunnel());
    campaign->AddBonusWord("TAR", WordFunnel());
    // Failed words are only announced. They change neither the counter nor the list of words.
    campaign->BonusWordFailed("TAR", true, WordFunnel());
    campaign->BonusWordFailed("EAST", false, WordFunnel());
    campaign->ClearFoundBonusWords();
    // The next level: not the first word any more.
    campaign->AddBonusWord("RAT", WordFunnel());
    EXPECT_EQ(sent,
              (std::vector<std::string>{"started", "found TAR first", "failed TAR again", "failed EAST", "found RAT"}));
    // TAR and RAT. The restored ART and the second TAR are left out.
    EXPECT_EQ(feature->CollectedBonusWordCount(), 2);
    // Clearing the level empties the list of words but leaves the counter alone.
    EXPECT_EQ(campaign->CollectedWords(), (std::vector<std::string>{"RAT"}));

    // The next session, on the state saved.
    feature->Update();
    // The feature, the campaign and the context all go, so the next start has only the player's
    // record to work from.
    feature.reset();
    campaign.reset();
    context.reset();
    // The first session's start message must go, or the check below could not show that the second
    // session sends none.
    sent.clear();
    auto again = Start();
    auto restored = Campaign(*again);
    EXPECT_EQ(again->CollectedBonusWordCount(), 2);
    restored->AddBonusWord("STAR", WordFunnel());
    EXPECT_EQ(sent, (std::vector<std::string>{"found STAR"})) << "restored, not started again";
}

TEST_F(BonusWordsFeatureTest, ABarFilledSendsItsMessageOncePerCrossingAndTheCollectReportsItsCoins) {
    // Both bars need 2 words, so four words are enough for two collects.
    Configure(
        R"({"c": [{"id": 4, "p": [{"mp": 2, "r": {"skus": [1, 50, 47, 1]}}, {"mp": 2, "r": {"skus": [47, 2]}}]}]})");
    auto feature = Start();
    auto campaign = Campaign(*feature);
    sent.clear();
    // The second word takes the count from 1 to 2 and sends the message; the third and fourth are
    // already past the need and send none.
    AddWords(*campaign, 4);
    std::shared_ptr<const SkuBundle> reward;
    ASSERT_TRUE(campaign->CurrentProgressBar()->TryCollectReward(WordFunnel(), reward));
    // The count left (2) already fills the second bar: nothing crosses its need, no message.
    campaign->AddBonusWord("ONE MORE", WordFunnel());
    // The count is 3 here, so the second bar pays although its completion was never announced.
    ASSERT_TRUE(campaign->CurrentProgressBar()->TryCollectReward(WordFunnel(), reward));
    ASSERT_EQ(std::count(sent.begin(), sent.end(), "bar 2/2"), 1);
    // The ordinals count from 1, unlike the bar index, which starts at 0. The second reward holds
    // only Beetles, so its coins are reported as 0, and there is just one completion event for two
    // collects.
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "bonus_word_bar_complete(campaign_id=4, progress_bar_ordinal=1, bar_size=2)",
                            "bonus_word_reward_collected(campaign_id=4, progress_bar_ordinal=1, coins_award=50, "
                            "bar_size=2)",
                            "bonus_word_reward_collected(campaign_id=4, progress_bar_ordinal=2, coins_award=0, "
                            "bar_size=2)"}));
    // One Beetle from the first bar and two from the second.
    EXPECT_EQ(player->Inventory().GetAmount(SkuId::Beetle), 3);
}

TEST_F(BonusWordsFeatureTest, ARewardTheInventoryRefusesKeepsTheBarAndTheCount) {
    // A bar whose reward holds nothing the inventory can take.
    Configure(R"({"c": [{"id": 4, "p": [{"mp": 2, "r": {"skus": []}}, {"mp": 3, "r": {"skus": [1, 5]}}]}]})");
    auto feature = Start();
    auto campaign = Campaign(*feature);
    // One word more than needed, so that a count reduced by mistake would show.
    AddWords(*campaign, 3);
    std::shared_ptr<const SkuBundle> reward;
    // The refused grant must leave everything as it was: index 0, all 3 words and a bar that can
    // still be collected. Taking the words off without a payment would cost the player the reward.
    EXPECT_FALSE(campaign->CurrentProgressBar()->TryCollectReward(WordFunnel(), reward));
    EXPECT_EQ(reward, nullptr);
    EXPECT_EQ(campaign->CurrentProgressBarIndex(), 0);
    EXPECT_EQ(feature->CollectedBonusWordCount(), 3);
    EXPECT_TRUE(campaign->CurrentProgressBar()->CanCollectReward());
    // The warning gives the campaign's name, empty here, and its id in brackets. It is expected
    // exactly once for the one attempt.
    EXPECT_EQ(CountOf("BonusWords", "The reward of bar 0 of campaign '' (4) was refused by the inventory; the bar "
                                    "stays"),
              1u);
}

TEST_F(BonusWordsFeatureTest, ABarNeedingNoWordsNeverFillsAndAMissingFunnelIsAnArgumentError) {
    Configure(R"({"c": [{"id": 4, "p": [{"mp": 0, "r": {"skus": [1, 5]}}]}]})");
    auto feature = Start();
    auto campaign = Campaign(*feature);
    // No words are needed and none are there, yet the bar does not count as full, so it cannot pay
    // without end.
    EXPECT_FALSE(campaign->CurrentProgressBar()->CanCollectReward());
    std::shared_ptr<const SkuBundle> reward;
    EXPECT_FALSE(campaign->CurrentProgressBar()->TryCollectReward(WordFunnel(), reward));
    EXPECT_EQ(Coins(), 0);
    EXPECT_THROW(campaign->AddBonusWord("ART", nullptr), ArgumentNullException);
    // The same bar returned false a moment ago with a funnel. That it throws now shows the funnel
    // is checked before the question whether the bar is full.
    EXPECT_THROW(campaign->CurrentProgressBar()->TryCollectReward(nullptr, reward), ArgumentNullException);
}

TEST_F(BonusWordsFeatureTest, ACampaignOfAFeatureSwitchedOffCountsAndPaysNothingAndSaysSo) {
    // Puts the player in segment 351, which the record below asks for.
    segments->members.emplace_back(351, 0);
    // Set without Configure, which would replace the record's own gate.
    auto config = Json::FieldBased::FromJson<BonusWordsConfig>(
        R"({"sg": 1, "s": [351], "c": [{"id": 4, "sg": 1, "p": [{"mp": 1, "r": {"skus": [1, 25]}}]}]})");
    records->Set(BonusWordsFeature::DataSet, config);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    ASSERT_NE(campaign, nullptr);
    // One word fills the bar of 1, so later only the switched off feature stands between the
    // player and the reward.
    campaign->AddBonusWord("ART", WordFunnel());
    // The player leaves the feature's segment.
    segments->members.pop_back();
    // The change of segments takes effect with this update, which switches the feature off.
    feature->Update();
    ASSERT_FALSE(feature->IsInitializedAndEnabled());
    campaign->AddBonusWord("TAR", WordFunnel());
    std::shared_ptr<const SkuBundle> reward;
    EXPECT_FALSE(campaign->CurrentProgressBar()->TryCollectReward(WordFunnel(), reward));
    // Still the one word from before the switch. TAR was not counted, and the refused collect took
    // nothing off.
    EXPECT_EQ(feature->CollectedBonusWordCount(), 1);
    EXPECT_EQ(Coins(), 0);
    // Each refused call leaves exactly one message in the log, so a caller that keeps using an old
    // campaign can be noticed.
    EXPECT_EQ(CountOf("BonusWords", "AddBonusWord called on a disabled campaign: '' (4)"), 1u);
    EXPECT_EQ(CountOf("BonusWords", "TryCollectReward called on a disabled campaign: '' (4)"), 1u);
}

TEST_F(BonusWordsFeatureTest, ACampaignOutOfItsDatesOrSegmentsOrWithoutBarsNeverStarts) {
    struct Case {
        const char* name;
        std::string campaign;
    };
    // The same usable bar in the first three cases, so that only the date or the segment can be
    // what keeps the campaign from starting.
    const std::string bars = R"("p": [{"mp": 2, "r": {"skus": [1, 5]}}])";
    for (const Case& c :
         {Case{"not started yet", "\"st\": " + std::to_string(Now + 60) + ", " + bars},
          Case{"ended", "\"et\": " + std::to_string(Now - 60) + ", " + bars},
          Case{"for another segment", R"("sg": 1, "s": [351], )" + bars}, Case{"without bars", R"("p": [])"}}) {
        SCOPED_TRACE(c.name);
        records->records.clear();
        context.reset();
        // Each case supplies the members that follow the id, and the closing brackets are added
        // here.
        Configure(R"({"c": [{"id": 4, )" + c.campaign + "}]}");
        auto feature = Start();
        std::shared_ptr<IBonusWordsCampaign> campaign;
        EXPECT_FALSE(feature->TryGetCampaign(campaign));
    }
}

TEST_F(BonusWordsFeatureTest, AnEndedCampaignStaysWhileItsRewardCanBeCollected) {
    // Campaign 4 ends in an hour and campaign 5 names no end. Both could run at the start, and the
    // check below expects the first of them.
    Configure(R"({"c": [{"id": 4, "et": )" + std::to_string(Now + 3600) +
              R"(, "p": [{"mp": 2, "r": {"skus": [1, 25]}}]}, {"id": 5, "p": [{"mp": 9, "r": {"skus": [1, 5]}}]}]})");
    auto feature = Start();
    auto campaign = Campaign(*feature);
    ASSERT_EQ(campaign->Id(), 4);
    AddWords(*campaign, 2);
    // One hour past the end of campaign 4, whose bar is full with 2 of 2.
    clock->Advance(std::chrono::hours(2));
    std::shared_ptr<BonusWordsCampaign> current;
    ASSERT_TRUE(feature->TryUpdateCampaign(current));
    EXPECT_EQ(current->Id(), 4) << "the full bar keeps the ended campaign";
    campaign->AddBonusWord("LATE", WordFunnel());
    EXPECT_EQ(feature->CollectedBonusWordCount(), 2) << "an ended campaign counts no word";
    std::shared_ptr<const SkuBundle> reward;
    // The end date stops the counting of words but not the payment of a bar filled in time.
    ASSERT_TRUE(campaign->CurrentProgressBar()->TryCollectReward(WordFunnel(), reward));
    EXPECT_EQ(Coins(), 25);
    // The collect leaves 2 - 2 = 0 words, so no reward holds campaign 4 any longer and campaign 5
    // takes over.
    ASSERT_TRUE(feature->TryUpdateCampaign(current));
    EXPECT_EQ(current->Id(), 5);
    EXPECT_EQ(feature->CollectedBonusWordCount(), 0) << "a new campaign starts its counter from 0";
}

TEST_F(BonusWordsFeatureTest, ASavedCampaignThatEndedMeanwhileMakesWayAtStartUnlessItsBarCanBeCollected) {
    struct Case {
        // The need is 2, so this count alone decides whether the ended campaign still has a reward
        // to give.
        std::int32_t savedCount;
        std::int32_t expectedCampaign;
    };
    // With 1 word the bar is not full and campaign 5 starts; with 2 it is full and campaign 4
    // stays.
    for (const Case c : {Case{1, 5}, Case{2, 4}}) {
        SCOPED_TRACE(c.savedCount);
        context.reset();
        Configure(
            R"({"c": [{"id": 4, "et": )" + std::to_string(Now - 60) +
            R"(, "p": [{"mp": 2, "r": {"skus": [1, 25]}}]}, {"id": 5, "p": [{"mp": 9, "r": {"skus": [1, 5]}}]}]})");
        // Written before the start, as a state saved on bar 0 of campaign 4 while that campaign
        // was still running.
        player->Features().SetValue(BonusWordsFeature::FeatureTag,
                                    R"({"fwf": true, "bwc": )" + std::to_string(c.savedCount) +
                                        R"(, "c": {"cid": 4, "tsa": 1700000000, "i": 0}})");
        auto feature = Start();
        auto campaign = Campaign(*feature);
        ASSERT_NE(campaign, nullptr);
        EXPECT_EQ(campaign->Id(), c.expectedCampaign);
        // The counter belongs to the campaign: it starts from 0 with campaign 5 and is kept with
        // campaign 4.
        EXPECT_EQ(feature->CollectedBonusWordCount(), c.expectedCampaign == 5 ? 0 : c.savedCount);
        // The mark for the first word belongs to the player, so it survives the change of
        // campaign.
        EXPECT_TRUE(feature->IsFirstBonusWordFound());
    }
}

TEST_F(BonusWordsFeatureTest, TheEarlierSavedFormIsReadOnceAndReplacedByTheNewOne) {
    Configure(FiveThenTen);
    // The bar and progress of this form become the bar index and the shared counter of the new
    // one. It has no mark for the first word, yet the feature takes that word as found.
    player->Features().SetValue(BonusWordsFeature::FeatureTag, R"({"campaign": 4, "bar": 1, "progress": 3})");
    auto feature = Start();
    auto campaign = Campaign(*feature);
    EXPECT_EQ(campaign->CurrentProgressBarIndex(), 1);
    EXPECT_EQ(feature->CollectedBonusWordCount(), 3);
    EXPECT_TRUE(feature->IsFirstBonusWordFound());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "started"), 0) << "the bar is kept, not started again";
    // Lets the feature write its state, which is then read back to see which form it has.
    feature->Update();
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    const BonusWordsStateText read = ReadBonusWordsState(*saved);
    EXPECT_FALSE(read.Older);
    EXPECT_EQ(read.State.bwc, 3);
    ASSERT_TRUE(read.State.c);
    EXPECT_EQ(read.State.c->cid, 4);
    EXPECT_EQ(read.State.c->i, 1);
}

TEST_F(BonusWordsFeatureTest, AStateThatDoesNotReadStartsAFreshCampaign) {
    // Broken JSON, a bar index below 0, a text in place of a number, and an array in place of an
    // object.
    for (const char* text : {"{", R"({"campaign": 4, "bar": -1, "progress": 2})", R"({"bwc": "many"})", "[1]"}) {
        SCOPED_TRACE(text);
        context.reset();
        player->Features().SetValue(BonusWordsFeature::FeatureTag, text);
        Configure(FiveThenTen);
        auto feature = Start();
        auto campaign = Campaign(*feature);
        ASSERT_NE(campaign, nullptr);
        EXPECT_EQ(campaign->CurrentProgressBarIndex(), 0);
        // The state is dropped as a whole: the case with bar -1 does not keep its progress of 2
        // either.
        EXPECT_EQ(feature->CollectedBonusWordCount(), 0);
    }
}

TEST_F(BonusWordsFeatureTest, ASavedCountOutOfRangeIsBroughtWithinItAndAWordNeverTurnsItNegative) {
    struct Case {
        const char* saved;
        std::int32_t countAfterAWord;
    };
    // These strings have to outlive the loop, because the cases hold only pointers into them.
    const std::string top = std::to_string(std::numeric_limits<std::int32_t>::max());
    const std::string topNew = R"({"fwf": true, "bwc": )" + top + R"(, "c": {"cid": 4, "tsa": 1700000000, "i": 0}})";
    const std::string topOlder = R"({"campaign": 4, "bar": 0, "progress": )" + top + "}";
    // A count of -5 is raised to 0, and the word makes it 1. At the largest 32-bit value the word
    // adds nothing, since one more would overflow. Both saved forms are tried with that value.
    for (const Case& c : {Case{R"({"fwf": true, "bwc": -5, "c": {"cid": 4, "tsa": 1700000000, "i": 0}})", 1},
                          Case{topNew.c_str(), std::numeric_limits<std::int32_t>::max()},
                          Case{topOlder.c_str(), std::numeric_limits<std::int32_t>::max()}}) {
        SCOPED_TRACE(c.saved);
        context.reset();
        Configure(FiveThenTen);
        player->Features().SetValue(BonusWordsFeature::FeatureTag, c.saved);
        auto feature = Start();
        auto campaign = Campaign(*feature);
        ASSERT_NE(campaign, nullptr);
        // Only the count is corrected; the saved campaign itself is kept.
        ASSERT_EQ(campaign->Id(), 4);
        campaign->AddBonusWord("ART", WordFunnel());
        EXPECT_EQ(feature->CollectedBonusWordCount(), c.countAfterAWord);
        // The bar shows at most its need, so the largest count appears as 5 of 5.
        EXPECT_EQ(campaign->CurrentProgressBar()->Progress(), IntProgress(std::min(c.countAfterAWord, 5), 5));
    }
}

TEST_F(BonusWordsFeatureTest, ARewardIsPaidOnceWhenTheGameStopsRightAfterTheCollect) {
    Configure(FiveThenTen);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    // One more than the first bar needs, so the collect leaves a count of 1 that the restart has
    // to find again.
    AddWords(*campaign, 6);
    feature->Update();
    std::shared_ptr<const SkuBundle> reward;
    ASSERT_TRUE(campaign->CurrentProgressBar()->TryCollectReward(WordFunnel(), reward));
    // The game is stopped before the feature's next frame: the record as it would be saved now is all the next
    // start has.
    const std::int64_t coins = Coins();
    // Read without another update, so the lower count and the new bar can only have been written
    // by the collect itself. If they waited for the next frame, the coins could be saved beside a
    // bar that is still full.
    const std::optional<std::string> state = Saved();
    ASSERT_TRUE(state);
    EXPECT_EQ(coins, 25);

    // A second world with its own player, which gets only the coins and the state of the first.
    Features::Testing::FrameworkFixture next;
    // The records hold the data set as a shared pointer in an std::any, and any_cast throws if the
    // type differs. Dereferencing it hands the new world the same configuration.
    next.records->Set(BonusWordsFeature::DataSet, *std::any_cast<std::shared_ptr<BonusWordsConfig>>(
                                                      records->records.at(BonusWordsFeature::DataSet)));
    next.player->Features().SetValue(BonusWordsFeature::FeatureTag, *state);
    next.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins),
                                 SkuTransactionContext("test", "test", nullptr));
    auto restarted = Features::AbstractFeature::Create<BonusWordsFeature>(next.Context());
    next.Pump(restarted->InitializeAsync({}));
    std::shared_ptr<IBonusWordsCampaign> again;
    ASSERT_TRUE(restarted->TryGetCampaign(again));
    // 6 - 5 = 1, the word left over.
    EXPECT_EQ(restarted->CollectedBonusWordCount(), 1);
    EXPECT_FALSE(again->CurrentProgressBar()->CanCollectReward()) << "the paid bar pays no second time";
    EXPECT_EQ(std::dynamic_pointer_cast<BonusWordsCampaign>(again)->CurrentProgressBarIndex(), 1);
}

// A word found is in the record before the feature's next frame, so that the level's save of the same move holds
// it with the level's found word: a game stopped right after keeps the count and the first word of the player's life.
TEST_F(BonusWordsFeatureTest, AWordFoundIsCountedInTheRecordBeforeTheFeaturesNextFrame) {
    Configure(FiveThenTen);
    auto feature = Start();
    // Writes out what the start left pending, so that the word's count in the state read below
    // must come from AddBonusWord.
    feature->Update();
    auto campaign = Campaign(*feature);
    campaign->AddBonusWord("TAR", WordFunnel());
    const std::optional<std::string> state = Saved();
    ASSERT_TRUE(state);

    Features::Testing::FrameworkFixture next;
    next.records->Set(BonusWordsFeature::DataSet, *std::any_cast<std::shared_ptr<BonusWordsConfig>>(
                                                      records->records.at(BonusWordsFeature::DataSet)));
    next.player->Features().SetValue(BonusWordsFeature::FeatureTag, *state);
    auto restarted = Features::AbstractFeature::Create<BonusWordsFeature>(next.Context());
    // Attached before the initialisation, so the start's messages would land in the list too; it
    // is cleared before the word that matters.
    Listen(*next.messenger);
    next.Pump(restarted->InitializeAsync({}));
    EXPECT_EQ(restarted->CollectedBonusWordCount(), 1) << *state;
    std::shared_ptr<IBonusWordsCampaign> again;
    ASSERT_TRUE(restarted->TryGetCampaign(again));
    sent.clear();
    again->AddBonusWord("RAT", WordFunnel());
    EXPECT_EQ(sent, (std::vector<std::string>{"found RAT"})) << "not the first word of the player's life again";
    // The destructor covers only the fixture's own messenger, so the registration with this one
    // ends here.
    MessengerExtensions::UnregisterAll(*next.messenger, *this);
}

TEST_F(BonusWordsFeatureTest, MessagesHaveTheirTextForms) {
    Configure(FiveThenTen);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    campaign->AddBonusWord("ART", WordFunnel());
    // Sent only for its text: a failed word does not count towards the bar.
    campaign->BonusWordFailed("TAR", true, WordFunnel());
    // Four more fill the first bar of 5, whose reward is then collected.
    AddWords(*campaign, 4);
    std::shared_ptr<const SkuBundle> reward;
    ASSERT_TRUE(campaign->CurrentProgressBar()->TryCollectReward(WordFunnel(), reward));
    // The texts are taken from what was logged under "BonusWords", not from the fixture's
    // handlers, which build strings of their own.
    const auto logged = Messages("BonusWords");
    // A campaign without a name appears here as Noname, whereas the warnings tested above show it
    // as empty quotes.
    for (const char* expected :
         {"BonusWordsCampaignStartedMessage(Campaign={Noname (4), Active})",
          "BonusWordFoundMessage(Campaign={Noname (4), Active}, ItemsAdded=ART)",
          "BonusWordFailedMessage(Campaign={Noname (4), Active}, ItemsAdded=TAR, WordAlreadyFound=True)",
          "BonusWordsProgressBarCompletedMessage(Campaign={Noname (4), Active}, ProgressBar=5/5)",
          "BonusWordsRewardCollectedMessage(Campaign={Noname (4), Active}, Reward={Coins=25})"}) {
        // Checks only that each text is present, so other messages in between do no harm and the
        // order is left open.
        EXPECT_NE(std::find(logged.begin(), logged.end(), expected), logged.end()) << expected;
    }
}

} // namespace
} // namespace Corvella::Tillora
