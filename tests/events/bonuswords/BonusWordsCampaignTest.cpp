/*
 * Drives a bonus words campaign built from JSON text: words go in, the current bar fills, and a
 * full bar pays its reward into a test player's inventory. The first fixture turns the found and
 * failed messages into short strings in one log, so a test can compare what was sent and in which
 * order. Time comes from a manual clock that a test moves itself. The second fixture adds a
 * progress store on the same player, so that a new feature object can stand for the next session.
 */
#include "events/bonuswords/BonusWordsFeature.h"

#include "player/state/PlayerTestSupport.h"
#include "puzzle/plugins/BonusWordsMessages.h"
#include "support/BuildPaths.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "player/state/PlayerFeatures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// Two bars: 2 words for 25 coins, then 3 words for one Beetle.
constexpr const char* TwoBars = R"({"vf": 1, "c": [{"id": 4, "et": 1700000100, "p": [
    {"mp": 2, "r": {"skus": [1, 25]}}, {"mp": 3, "r": {"skus": [47, 1]}}]}]})";

// GoogleTest builds a new fixture for each test, so no test sees the words, coins or clock of
// another.
class BonusWordsCampaignTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessengerExtensions::Register<BonusWordFoundMessage>(
            *messenger, *this, [](BonusWordsCampaignTest& test, BonusWordFoundMessage& m) {
                // The suffix appears only when the flag is set, so one string comparison checks
                // both the word and the flag.
                test.log.push_back("found " + m.WordAdded() + (m.FirstWordFound() ? " first" : ""));
            });
        MessengerExtensions::Register<BonusWordFailedMessage>(
            *messenger, *this, [](BonusWordsCampaignTest& test, BonusWordFailedMessage& m) {
                test.log.push_back("failed " + m.Word() + (m.WordAlreadyFound() ? " again" : ""));
            });
    }
    // The handlers write into this object and the features share the messenger, so the
    // registrations must end with the test.
    void TearDown() override { MessengerExtensions::UnregisterAll(*messenger, *this); }

    // The inventory pointer shares ownership of the whole player while pointing at its inventory,
    // so the player lives as long as a feature holds it. The last argument is the logger, left out
    // here.
    std::shared_ptr<BonusWordsFeature> Feature(const char* text) {
        return BonusWordsFeature::FromText(std::string(text),
                                           std::shared_ptr<IPlayerInventory>(player, &player->Inventory()), messenger,
                                           clock, nullptr);
    }
    // The function may share the class's name: a lookup before "::" ignores functions, so
    // Funnel::Create still finds the class.
    static FunnelPtr Funnel() { return Funnel::Create("WordGame", "word_selected", "BonusWords"); }

    // Must stay above the player: members are initialised in the order of their declaration, and
    // the player is made with this clock.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<Player2> player = Testing::MakeTestPlayer(clock);
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::vector<std::string> log;
};

TEST_F(BonusWordsCampaignTest, AddBonusWord_CollectsEachWordOnceAndMarksTheFirstSinceTheLastClear) {
    auto campaign = Feature(TwoBars)->Campaign();
    ASSERT_TRUE(campaign);
    campaign->AddBonusWord("ART", Funnel());
    // The repeated word is dropped without a message, which is why the log below holds ART only
    // once.
    campaign->AddBonusWord("ART", Funnel());
    campaign->AddBonusWord("TAR", Funnel());
    campaign->BonusWordFailed("RAT", true, Funnel());
    EXPECT_EQ(campaign->CollectedWords(), (std::vector<std::string>{"ART", "TAR"}));
    EXPECT_EQ(campaign->CurrentProgressBar()->Progress(), IntProgress(2, 2));

    // Clearing starts a new level: the next word is marked as first again, although ART had the
    // mark before.
    campaign->ClearFoundBonusWords();
    campaign->AddBonusWord("STAR", Funnel());
    EXPECT_EQ(log, (std::vector<std::string>{"found ART first", "found TAR", "failed RAT again", "found STAR first"}));
}

TEST_F(BonusWordsCampaignTest, ResetBonusWords_RestoresTheLevelsWordsWithoutCountingThem) {
    auto campaign = Feature(TwoBars)->Campaign();
    // The repeated ART collapses: three words go in, two are kept, in the order of their first
    // appearance.
    campaign->ResetBonusWords({"ART", "TAR", "ART"});
    // TAR is among the restored words, so it is neither counted nor announced.
    campaign->AddBonusWord("TAR", Funnel());
    EXPECT_EQ(campaign->CollectedWords(), (std::vector<std::string>{"ART", "TAR"}));
    EXPECT_EQ(campaign->CurrentProgressBar()->Progress().Value(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(BonusWordsCampaignTest, TryCollectReward_PaysAFullBarOnceAndCarriesTheRestToTheNextBar) {
    auto campaign = Feature(TwoBars)->Campaign();
    // Payments are checked as a difference from this balance, so the test does not depend on what
    // the player starts with.
    const std::int64_t coins = player->Inventory().GetSkuAmount(SkuId::Coins);
    // This one handle is used to the end of the test. It follows the campaign's current bar, as
    // the later collect of the Beetle reward through it shows.
    auto bar = campaign->CurrentProgressBar();
    std::shared_ptr<const SkuBundle> reward;
    campaign->AddBonusWord("ART", Funnel());
    EXPECT_FALSE(bar->CanCollectReward());
    // One word of two: the collect is refused and the output stays null.
    EXPECT_FALSE(bar->TryCollectReward(Funnel(), reward));
    EXPECT_EQ(reward, nullptr);

    // These bring the count to 3, one more than the bar needs, so that a word is left over.
    for (const char* word : {"TAR", "RAT"}) {
        campaign->AddBonusWord(word, Funnel());
    }
    ASSERT_TRUE(bar->CanCollectReward());
    ASSERT_TRUE(bar->TryCollectReward(Funnel(), reward));
    EXPECT_EQ(reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 25);
    EXPECT_EQ(player->Inventory().GetSkuAmount(SkuId::Coins), coins + 25);
    // The count is now 3 - 2 = 1 against a need of 3, so a second collect pays nothing.
    EXPECT_FALSE(bar->TryCollectReward(Funnel(), reward));
    EXPECT_EQ(player->Inventory().GetSkuAmount(SkuId::Coins), coins + 25);

    // The third word counts towards the Beetle bar, which repeats once reached.
    EXPECT_EQ(campaign->CurrentProgressBar()->Progress(), IntProgress(1, 3));
    // The word left over plus these two makes 3, which fills the Beetle bar.
    for (const char* word : {"STAR", "ARTS"}) {
        campaign->AddBonusWord(word, Funnel());
    }
    ASSERT_TRUE(bar->TryCollectReward(Funnel(), reward));
    EXPECT_EQ(reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Beetle)), 1);
    // The last bar has no successor: the index stays at 1 and only the progress returns to 0.
    EXPECT_EQ(campaign->CurrentBarIndex(), 1u);
    EXPECT_EQ(campaign->CurrentProgressBar()->Progress(), IntProgress(0, 3));
}

TEST_F(BonusWordsCampaignTest, AnExpiredCampaignCollectsNothing) {
    auto campaign = Feature(TwoBars)->Campaign();
    EXPECT_FALSE(campaign->IsExpired());
    // The campaign ends at 1700000100, less than or exactly 100 seconds after the clock's start,
    // so this step takes it from running to expired.
    clock->Advance(std::chrono::seconds{100});
    EXPECT_TRUE(campaign->IsExpired());
    campaign->AddBonusWord("ART", Funnel());
    EXPECT_TRUE(campaign->CollectedWords().empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(BonusWordsCampaignTest, ABarNeedingNoWordsNeverFills) {
    // With a need of 0, a bare comparison of count and need would call the bar full from the start
    // and pay its coins again and again.
    auto campaign = Feature(R"({"c": [{"id": 1, "p": [{"mp": 0, "r": {"skus": [1, 25]}}]}]})")->Campaign();
    ASSERT_TRUE(campaign);
    campaign->AddBonusWord("ART", Funnel());
    std::shared_ptr<const SkuBundle> reward;
    EXPECT_FALSE(campaign->CurrentProgressBar()->CanCollectReward());
    EXPECT_FALSE(campaign->CurrentProgressBar()->TryCollectReward(Funnel(), reward));
}

TEST_F(BonusWordsCampaignTest, FromText_GivesNoCampaignForDataThatDoesNotServe) {
    struct Case {
        // Printed with a failed check, since all cases share the same lines.
        const char* name;
        std::optional<std::string> text;
        // The text does not read: a warning says so.
        bool warned;
    };
    // Only text that cannot be read brings a warning. A missing data set, a switched off one and
    // one without a usable campaign are valid states and stay silent.
    const Case cases[] = {
        {"no data set", std::nullopt, false},
        {"not JSON", std::string("{\"c\": ["), true},
        {"wrong types", std::string(R"({"c": [{"id": "x"}]})"), true},
        {"switched off", std::string(R"({"f": 1, "c": [{"id": 1, "p": [{"mp": 2}]}]})"), false},
        {"no campaigns", std::string(R"({"c": [null]})"), false},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the message count below to that case alone.
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        // No inventory is needed, because none of these cases gets as far as a campaign that could
        // pay.
        auto feature = BonusWordsFeature::FromText(c.text, nullptr, messenger, clock, factory->CreateLogger("Bonus"));
        std::shared_ptr<IBonusWordsCampaign> campaign;
        EXPECT_FALSE(feature->TryGetCampaign(campaign)) << c.name;
        EXPECT_FALSE(feature->IsInitializedAndEnabled()) << c.name;
        EXPECT_EQ(recorder->Messages().size(), c.warned ? 1u : 0u) << c.name;
    }

    // A campaign running is replaced by what a later data set gives.
    auto feature = Feature(TwoBars);
    // The text breaks off in the middle. The running campaign is dropped all the same, not kept as
    // a fallback.
    feature->InitializeFromText(std::string("{\"c\": ["), nullptr);
    std::shared_ptr<IBonusWordsCampaign> campaign;
    EXPECT_FALSE(feature->TryGetCampaign(campaign));
}

TEST_F(BonusWordsCampaignTest, TheBuiltInDataSetRunsACampaign) {
    std::ifstream file(std::string(TILLORA_RESOURCES_DIR) + "/configuration/bonus_words.json");
    // Stops here if the file does not open, so that a wrong path is not mistaken for bad data.
    ASSERT_TRUE(file);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto feature = Feature(text.c_str());
    std::shared_ptr<IBonusWordsCampaign> campaign;
    ASSERT_TRUE(feature->TryGetCampaign(campaign));
    // Tied to the resource file: its first bar needs 10 words, and a change there has to be made
    // here too.
    EXPECT_EQ(campaign->CurrentProgressBar()->Progress(), IntProgress(0, 10));
    // Only the source and trigger are passed; the feature fills in the type itself.
    EXPECT_EQ(*feature->CreateFunnel("BonusWordsButtonController", "icon_clicked")->Type(), "BonusWords");
}

// The progress kept in the player's feature states: a second session on the same player goes on where the
// first one left off.
class BonusWordsProgressTest : public BonusWordsCampaignTest {
protected:
    // Each call builds a new feature on the same player. The store is set before the text is
    // loaded, so that the campaign made from the text can take up the stored progress.
    std::shared_ptr<BonusWordsFeature> Session(const char* text = TwoBars) {
        auto feature = std::make_shared<BonusWordsFeature>(
            std::shared_ptr<IPlayerInventory>(player, &player->Inventory()), messenger, clock);
        feature->SetProgressStore(Store(), logger);
        feature->InitializeFromText(std::string(text), nullptr);
        return feature;
    }
    std::shared_ptr<IKeyValueStorage> Store() { return std::shared_ptr<IKeyValueStorage>(player, &player->Features()); }
    std::optional<std::string> Stored() const { return player->Features().Item(BonusWordsFeature::Tag); }

    // Null unless a test sets it. Session() reads it on each call, so it has to be set before the
    // session starts.
    std::shared_ptr<Logging::ILogger> logger;
};

TEST_F(BonusWordsProgressTest, TheBarAndItsWordsAreReadBackByTheNextSession) {
    auto first = Session()->Campaign();
    for (const char* word : {"ART", "TAR", "RAT"}) {
        first->AddBonusWord(word, Funnel());
    }
    std::shared_ptr<const SkuBundle> reward;
    ASSERT_TRUE(first->CurrentProgressBar()->TryCollectReward(Funnel(), reward));
    // Three words less the two paid for leave 1 on bar 1. The comparison is on the exact text, so
    // the order of the keys counts as well.
    EXPECT_EQ(Stored(), std::optional<std::string>(R"({"bar":1,"campaign":4,"progress":1})"));

    auto second = Session()->Campaign();
    EXPECT_EQ(second->CurrentBarIndex(), 1u);
    EXPECT_EQ(second->CurrentProgressBar()->Progress(), IntProgress(1, 3));
    // The level's words are not part of it.
    EXPECT_TRUE(second->CollectedWords().empty());
    second->AddBonusWord("STAR", Funnel());
    // The third session sees 1 + 1 = 2, so the added word was stored without a separate save call.
    EXPECT_EQ(Session()->Campaign()->CurrentProgressBar()->Progress(), IntProgress(2, 3));
}

TEST_F(BonusWordsProgressTest, AStoredProgressThatDoesNotServeStartsFromTheFirstBar) {
    struct Case {
        const char* name;
        const char* stored;
        // The stored text is damaged: a warning says so (another campaign's progress is simply not used).
        bool warned;
    };
    // The campaign has bars 0 and 1, so bar 2 is out of range. 4294967296 is 2 to the power of 32
    // and would become 0 if cut to 32 bits, hence it must be refused, not converted.
    const Case cases[] = {
        {"not JSON", "{\"bar\":", true},
        {"not an object", "[1, 2]", true},
        {"a member missing", R"({"campaign": 4, "bar": 0})", true},
        {"a text number", R"({"campaign": 4, "bar": "1", "progress": 1})", true},
        {"a fraction", R"({"campaign": 4, "bar": 0, "progress": 1.5})", true},
        {"a negative progress", R"({"campaign": 4, "bar": 0, "progress": -3})", true},
        {"too large", R"({"campaign": 4, "bar": 0, "progress": 4294967296})", true},
        {"a bar the campaign lacks", R"({"campaign": 4, "bar": 2, "progress": 1})", true},
        {"another campaign", R"({"campaign": 5, "bar": 1, "progress": 2})", false},
    };
    for (const Case& c : cases) {
        auto [factory, target] = Logging::RecordingLoggerTarget::CreateFactory();
        logger = factory->CreateLogger("BonusWords");
        // Put in place before the session starts, because the progress is read while the campaign
        // is set up.
        player->Features().SetState(BonusWordsFeature::Tag, std::string(c.stored));
        auto campaign = Session()->Campaign();
        EXPECT_EQ(campaign->CurrentBarIndex(), 0u) << c.name;
        EXPECT_EQ(campaign->CurrentProgressBar()->Progress(), IntProgress(0, 2)) << c.name;
        EXPECT_EQ(target->Messages().size(), c.warned ? 1u : 0u) << c.name;
        // The next word overwrites what could not be used.
        campaign->AddBonusWord(std::string("W") + c.name, Funnel());
        // The stored text names campaign 4 with one word on bar 0, whatever stood there before,
        // including the progress of campaign 5.
        EXPECT_EQ(Stored(), std::optional<std::string>(R"({"bar":0,"campaign":4,"progress":1})")) << c.name;
    }
}

} // namespace
} // namespace Corvella::Tillora
