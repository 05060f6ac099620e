/*
 * Drives the weekly bonus from configuration to claim: letters awarded through the inventory fill
 * a campaign's sentence, and a completed campaign pays its reward once. A test configures letters
 * and campaigns, starts the feature, awards letters and then compares the campaign in memory with
 * the state saved in the player's record. Configuration and any prepared state have to be in place
 * before the start, because that is when a campaign is resumed or chosen. Starting a second
 * feature over the same player plays a restart, which knows only what the record holds.
 */
#include "rewards/features/WeeklyBonusFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkusExtensions.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {
namespace {

constexpr std::int64_t WeeklyCoinsReward = 750;

// The weekly bonus over the framework's fakes: letters by presentation (ids from 1 in the order given), one
// campaign per entry of `sentences`, in segment 0 unless told otherwise, running from an hour ago.
class WeeklyBonusFeatureTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    WeeklyBonusFeatureTest() {
        services->Add<Data::IDataProvider>(records);
        // Each entry pairs a segment with its priority. The feature's own segment switches the
        // feature on, and segment 0 is the one the default campaigns ask for.
        segments->members = {{0, 0}, {WeeklyBonusFeature::FeatureSegment, 0}};
    }

    // The set alternates a language code and the sentence in that language, and the reward list an
    // id and its amount. The start time stays at 0, which Configure takes as not given.
    static WeeklyBonusCampaignDto Campaign(std::int32_t id, std::vector<std::string> set) {
        WeeklyBonusCampaignDto campaign;
        campaign.id = id;
        campaign.s = std::vector<std::int32_t>{0};
        campaign.alp = 14;
        campaign.ldp = std::vector<std::int32_t>{50, 100};
        campaign.minlaf = 1;
        campaign.maxlaf = 5;
        campaign.set = std::move(set);
        campaign.r.skus = {static_cast<std::int64_t>(SkuId::Coins), WeeklyCoinsReward};
        campaign.lpt = "title.png";
        return campaign;
    }
    void Configure(const std::string& letters, std::vector<WeeklyBonusCampaignDto> campaigns) {
        WeeklyBonusConfig config;
        config.letters.emplace();
        std::int32_t id = 0;
        for (const char letter : letters) {
            // The id is the letter's position counted from 1: "BONUS" gives B 1, O 2, N 3, U 4, S
            // 5. The expected ids in the tests are all read off the string passed here.
            config.letters->push_back({++id, std::string(1, letter), "letter.png"});
        }
        config.c.emplace();
        for (auto& campaign : campaigns) {
            // A campaign that brings its own start time keeps it; the tests of ended and future
            // campaigns depend on that.
            if (campaign.st == 0) {
                campaign.st = DateTimeUtility::ToUnixTimestamp(clock->UtcNow()) - 3600;
            }
            config.c->push_back(std::move(campaign));
        }
        records->Set("weeklyBonus", config);
    }
    // The address passed here is the prefix of the picture URLs that a campaign returns.
    std::shared_ptr<WeeklyBonusFeature> Start() {
        auto feature = std::make_shared<WeeklyBonusFeature>(std::make_shared<FeatureContext>(services),
                                                            SkuCatalog::Default(), "https://img.test/");
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // The letter a level reward's placeholder becomes.
    static std::int64_t FilteredLetter() {
        // No feature is passed in, yet the result depends on the one that is running: a feature
        // has to hook itself into the filtering of bundles. When no letter can be chosen, the
        // placeholder comes back unchanged.
        const SkuBundle reward(
            SkusExtensions::WithAmount(SkuId::WeeklyBonusLetter, WeeklyBonusFeature::PlaceholderLetter));
        return reward.Filtered().GetSkuAmount(static_cast<std::uint16_t>(SkuId::WeeklyBonusLetter));
    }
    // Awards the letter through the inventory, as a collected level reward does.
    void Award(std::int32_t id) {
        // The amount of this item is the letter's id and not a count: an amount of 7 means letter
        // 7, not seven letters.
        player->Inventory().Add(SkusExtensions::WithAmount(SkuId::WeeklyBonusLetter, id),
                                SkuTransactionContext("InGameReward", "Level", nullptr));
    }
    // Reads the player's record and not the feature, so an expectation on it shows that the state
    // was really written.
    WeeklyBonusFeatureState Saved() const {
        std::string text;
        player->Features().TryGetValue(WeeklyBonusFeature::FeatureTag, text);
        return Json::FieldBased::FromJson<WeeklyBonusFeatureState>(text);
    }
    void Save(const WeeklyBonusFeatureState& state) {
        player->Features().SetValue(WeeklyBonusFeature::FeatureTag, Json::FieldBased::ToJson(state));
    }
    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }
};

TEST_F(WeeklyBonusFeatureTest, HelloWorldCollectsSevenLettersAndLevelRewardsTakeTheLastMissingOneFirst) {
    Configure("HELOWRD", {Campaign(1, {"en", "Hello World"})});
    auto feature = Start();
    ASSERT_TRUE(feature->IsInitializedAndEnabled());
    ASSERT_NE(feature->CurrentCampaign(), nullptr);
    // The sentence gives each letter once, in order of first appearance: H, E, L, O, W, R, D. The
    // second L, the later O and L and the space add nothing.
    EXPECT_EQ(feature->CurrentCampaign()->LettersToCollect(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(feature->CurrentCampaign()->Sentence(), "HELLO WORLD");

    // The placeholder turns into the last missing letter of that order, so 7 comes first and, once
    // it is in, 6.
    EXPECT_EQ(FilteredLetter(), 7) << "D first";
    Award(7);
    EXPECT_EQ(FilteredLetter(), 6) << "then R";
    // Awards everything but letter 6, so the campaign has to stay open until the very last letter.
    for (const std::int32_t id : {1, 2, 3, 4, 5}) {
        EXPECT_FALSE(feature->CurrentCampaign()->IsCompleted());
        Award(id);
    }
    EXPECT_FALSE(feature->CurrentCampaign()->IsCompleted());
    Award(6);
    EXPECT_TRUE(feature->CurrentCampaign()->IsCompleted());
    EXPECT_EQ(FilteredLetter(), WeeklyBonusFeature::PlaceholderLetter) << "with every letter in, the reward stays";
    EXPECT_EQ(feature->LastReceivedLetterItems().size(), 7u);
    // The saved list keeps the order of the awards, not that of the sentence.
    EXPECT_EQ(Saved().li, (std::vector<std::int32_t>{7, 1, 2, 3, 4, 5, 6})) << "each letter saved with its award";
}

TEST_F(WeeklyBonusFeatureTest, SentenceCharactersWithoutALetterAreNotCollected) {
    struct Case {
        const char* what;
        std::vector<std::string> set;
        std::string playerLanguage;
        std::vector<std::int32_t> letters;
    };
    const Case cases[] = {
        {"a comma", {"en", "HELLO, WORLD"}, "en", {1, 2, 3, 4, 5, 6, 7}},
        {"lower case is raised", {"en", "hello world"}, "en", {1, 2, 3, 4, 5, 6, 7}},
        // Invariant rules: a Turkish device's "i" is still the letter I.
        {"a Turkish sentence on a Turkish device", {"tr", "bir iki", "en", "WORD"}, "tr", {8, 9, 6, 10}},
        {"French without a French sentence is English", {"en", "HOW"}, "fr", {1, 4, 5}},
        {"an odd last entry is ignored", {"en", "DO", "de"}, "en", {7, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before Start, because the sentence is picked by the player's language when the
        // campaign is built.
        player->SetLanguage(c.playerLanguage);
        Configure("HELOWRDBIK", {Campaign(1, c.set)});
        auto feature = Start();
        ASSERT_NE(feature->CurrentCampaign(), nullptr);
        EXPECT_EQ(feature->CurrentCampaign()->LettersToCollect(), c.letters);
        for (const std::int32_t id : c.letters) {
            Award(id);
        }
        EXPECT_TRUE(feature->CurrentCampaign()->IsCompleted());
        // Removes the saved state; the next case uses campaign id 1 again and would otherwise
        // resume it with this case's letters and language.
        player->Features().SetValue(WeeklyBonusFeature::FeatureTag, std::nullopt);
    }
}

TEST_F(WeeklyBonusFeatureTest, TheLanguageIsPinnedByTheFirstLetter) {
    player->SetLanguage("fr");
    Configure("HELOWRDBIK", {Campaign(1, {"en", "HOW", "de", "BREI"})});
    auto feature = Start();
    ASSERT_NE(feature->CurrentCampaign(), nullptr);
    // The English sentence is already in use as the fallback, but its language stays unrecorded so
    // that a language change can still replace it.
    EXPECT_EQ(feature->CurrentCampaign()->LangCode(), "") << "no letter yet";
    EXPECT_EQ(Saved().lc, "");

    LanguageChangedMessage german("de");
    feature->Receive(german);
    EXPECT_EQ(feature->CurrentCampaign()->Sentence(), "BREI") << "before any letter the letters are rebuilt";
    LanguageChangedMessage french("fr");
    feature->Receive(french);
    EXPECT_EQ(feature->CurrentCampaign()->Sentence(), "HOW") << "no French sentence: English";

    // Letter 5 is the W of "HOW".
    Award(5);
    // The player's language is still "fr": what is saved is the language of the sentence being
    // collected, not the player's.
    EXPECT_EQ(Saved().lc, "en") << "the first letter saves the language";
    feature->Receive(german);
    EXPECT_EQ(feature->CurrentCampaign()->Sentence(), "HOW") << "after the first letter the sentence stays";

    player->SetLanguage("de");
    auto restarted = Start();
    ASSERT_NE(restarted->CurrentCampaign(), nullptr);
    // Following the player's new language would switch to "BREI", which has no W, and the letter
    // already collected would be worthless.
    EXPECT_EQ(restarted->CurrentCampaign()->Sentence(), "HOW") << "the saved language wins over the player's";
    EXPECT_EQ(restarted->AvailableLetters(), (std::vector<std::int32_t>{5}));
}

TEST_F(WeeklyBonusFeatureTest, ALetterAwardedTwiceCountsOnce) {
    Configure("BONUS", {Campaign(1, {"en", "BONUS"})});
    auto feature = Start();
    Award(2);
    // Empties the list after the first award, so that anything found in it later can only come
    // from the second.
    feature->ClearLastReceivedItemsList();
    Award(2);
    EXPECT_EQ(feature->AvailableLetters(), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(feature->LastReceivedLetterItems().empty()) << "the second award is no new letter";
    EXPECT_FALSE(feature->AddAvailableLetterItem(2, nullptr));
}

TEST_F(WeeklyBonusFeatureTest, ASavedCampaignResumesAndOneThatEndedGivesWayToANewOne) {
    auto ended = Campaign(1, {"en", "BONUS"});
    // Started two hours ago and ended a minute ago, so only its end keeps it from being resumed.
    // The times are set here because Configure would fill in a start but no end.
    ended.st = DateTimeUtility::ToUnixTimestamp(clock->UtcNow()) - 7200;
    ended.et = DateTimeUtility::ToUnixTimestamp(clock->UtcNow()) - 60;
    Configure("BONUS", {ended, Campaign(2, {"en", "BUS"})});
    WeeklyBonusFeatureState state;
    state.cid = 1;
    state.rc = false;
    state.li = std::vector<std::int32_t>{1, 2};
    state.lc = "en";
    Save(state);

    auto feature = Start();
    ASSERT_NE(feature->CurrentCampaign(), nullptr);
    EXPECT_EQ(feature->CurrentCampaign()->Id(), 2) << "the ended campaign is not resumed";
    EXPECT_TRUE(feature->AvailableLetters().empty()) << "the old letters are dropped";
    // The switch is written at once, at the start, without waiting for a first letter.
    EXPECT_EQ(Saved().cid, 2) << "the new campaign is saved with no letters";

    state.cid = 2;
    state.rc = true;
    // Letters 1, 4 and 5 are B, U and S, the whole of campaign 2's sentence, so the resumed
    // campaign is complete without another award.
    state.li = std::vector<std::int32_t>{1, 4, 5};
    Save(state);
    auto resumed = Start();
    ASSERT_NE(resumed->CurrentCampaign(), nullptr);
    EXPECT_EQ(resumed->AvailableLetters(), (std::vector<std::int32_t>{1, 4, 5}));
    EXPECT_TRUE(resumed->CurrentCampaign()->IsCompleted());
    EXPECT_TRUE(resumed->CurrentCampaign()->IsRewardCollected());
}

TEST_F(WeeklyBonusFeatureTest, TheClaimAddsTheRewardAndWritesItsMarkOnceInOneChange) {
    Configure("BONUS", {Campaign(1, {"en", "BONUS"})});
    auto feature = Start();
    for (const std::int32_t id : {1, 2, 3, 4, 5}) {
        Award(id);
    }
    const auto coins = Coins();
    std::vector<std::pair<std::int64_t, bool>> changes;
    // Subscribed after the letters are awarded, so that their changes are not counted. Each change
    // records the coins and the saved mark as they stand at that moment, which is what a save made
    // on that change would hold.
    auto subscription = player->Changed().Subscribe([&] { changes.emplace_back(Coins(), Saved().rc); });

    ASSERT_TRUE(feature->SetRewardClaimed(*feature->CurrentCampaign()->Reward(), nullptr));
    EXPECT_EQ(Coins(), coins + WeeklyCoinsReward);
    EXPECT_TRUE(Saved().rc);
    ASSERT_EQ(changes.size(), 1u) << "one change of the record: one save holds the coins and the mark";
    // Both halves have to be visible in the same change. Coins without the mark would be paid
    // again after a restart; the mark without the coins would lose the reward.
    EXPECT_EQ(changes[0], std::make_pair(coins + WeeklyCoinsReward, true));

    EXPECT_FALSE(feature->SetRewardClaimed(*feature->CurrentCampaign()->Reward(), nullptr)) << "claimed once";
    EXPECT_EQ(Coins(), coins + WeeklyCoinsReward);
    // The new feature has no memory of the claim, so its refusal has to come from the saved mark.
    auto restarted = Start();
    EXPECT_FALSE(restarted->SetRewardClaimed(*restarted->CurrentCampaign()->Reward(), nullptr))
        << "the saved mark holds across a restart";
    EXPECT_EQ(Coins(), coins + WeeklyCoinsReward);
}

TEST_F(WeeklyBonusFeatureTest, ARewardTheInventoryRefusesIsNotMarked) {
    Configure("BONUS", {Campaign(1, {"en", "BONUS"})});
    auto feature = Start();
    const SkuBundle nothing;
    // A claim that returns false must leave the mark unset in the campaign and in the record
    // alike, or a reward that was never paid would count as collected.
    EXPECT_FALSE(feature->SetRewardClaimed(nothing, nullptr));
    EXPECT_FALSE(feature->CurrentCampaign()->IsRewardCollected());
    EXPECT_FALSE(Saved().rc);
}

TEST_F(WeeklyBonusFeatureTest, BrokenConfigurationLeavesTheFeatureUninitialized) {
    struct Case {
        const char* what;
        std::string letters;
        std::vector<std::string> set;
        bool schedule;
    };
    const Case cases[] = {
        {"a letter id twice", "BONUS", {"en", "BONUS"}, true},
        {"a language twice", "BONUS", {"en", "BONUS", "en", "BUS"}, true},
        {"no schedule", "BONUS", {"en", "BONUS"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto campaign = Campaign(1, c.set);
        if (!c.schedule) {
            // Takes away the campaign's list of day values; a campaign without it cannot be used.
            campaign.ldp.reset();
        }
        Configure(c.letters, {campaign});
        // Configure numbers the letters itself and cannot produce a duplicate, so the stored
        // config is edited in place through its shared pointer. The any_cast has to name exactly
        // the stored type, or it throws.
        if (std::string(c.what) == "a letter id twice") {
            auto config = std::any_cast<std::shared_ptr<WeeklyBonusConfig>>(records->records["weeklyBonus"]);
            config->letters->push_back({1, "X", ""});
        }
        auto feature = Start();
        EXPECT_FALSE(feature->IsInitializedAndEnabled());
        // A feature that failed to initialize must not take part in filtering, so the placeholder
        // passes through untouched.
        EXPECT_EQ(FilteredLetter(), WeeklyBonusFeature::PlaceholderLetter) << "no filtering";
    }
}

TEST_F(WeeklyBonusFeatureTest, CampaignsAreChosenBySegmentAndOnlyInsideTheirWindow) {
    auto other = Campaign(1, {"en", "BONUS"});
    other.s = std::vector<std::int32_t>{7};
    auto both = Campaign(2, {"en", "BUS"});
    // Being in one of a campaign's segments is not enough: this one needs both 0 and 7.
    both.s = std::vector<std::int32_t>{0, 7};
    auto none = Campaign(3, {"en", "SUN"});
    // An empty segment list matches no player; it does not mean everyone.
    none.s = std::vector<std::int32_t>{};
    auto later = Campaign(4, {"en", "ON"});
    later.st = DateTimeUtility::ToUnixTimestamp(clock->UtcNow()) + 60;
    Configure("BONUS", {other, both, none, later});

    auto outside = Start();
    EXPECT_EQ(outside->CurrentCampaign(), nullptr) << "not in 7, and the rest needs 7, has no segment or waits";
    std::string stored;
    // With no campaign chosen, the start must not leave a state behind that a later start would
    // try to resume.
    EXPECT_FALSE(player->Features().TryGetValue(WeeklyBonusFeature::FeatureTag, stored)) << "nothing saved";

    // In segment 7 the player now qualifies for campaigns 1 and 2, and the priorities decide
    // between them.
    segments->members = {{0, 0}, {7, 1}, {WeeklyBonusFeature::FeatureSegment, 0}};
    auto inside = Start();
    ASSERT_NE(inside->CurrentCampaign(), nullptr);
    EXPECT_EQ(inside->CurrentCampaign()->Id(), 1) << "segment 7, of the higher priority, comes first in the query";

    // The priorities are swapped, which would favour campaign 2, but a saved campaign that can
    // still run comes before any new choice.
    segments->members = {{0, 1}, {7, 0}, {WeeklyBonusFeature::FeatureSegment, 0}};
    auto first = Start();
    ASSERT_NE(first->CurrentCampaign(), nullptr);
    EXPECT_EQ(first->CurrentCampaign()->Id(), 1) << "the saved campaign is resumed";
    // With the saved campaign removed, the swapped priorities take effect at the next start.
    player->Features().SetValue(WeeklyBonusFeature::FeatureTag, std::nullopt);
    auto fresh = Start();
    ASSERT_NE(fresh->CurrentCampaign(), nullptr);
    EXPECT_EQ(fresh->CurrentCampaign()->Id(), 2) << "segment 0 first: the first campaign of 0 the player is all in";

    // Drops the feature's own segment while 0 and 7 remain, so it is the whole feature that is
    // off, not just a campaign.
    segments->members = {{0, 0}, {7, 1}};
    auto outOfFeature = Start();
    EXPECT_FALSE(outOfFeature->IsInitializedAndEnabled()) << "not in the feature's segment";
}

TEST_F(WeeklyBonusFeatureTest, DaysTimerAndPicturesFollowTheClockAndTheLanguage) {
    auto campaign = Campaign(1, {"en", "BONUS"});
    const auto now = DateTimeUtility::ToUnixTimestamp(clock->UtcNow());
    campaign.st = now - 3600;
    campaign.et = now + 3 * 86400;
    auto endless = Campaign(2, {"en", "BONUS"});
    Configure("BONUS", {campaign});
    player->SetLanguage("de");
    auto feature = Start();
    // A reference into the feature's current campaign, used across the clock changes below; it
    // stays valid because the feature keeps this campaign even after its end.
    const auto& current = *feature->CurrentCampaign();
    EXPECT_EQ(current.CurrentDay(), 0);
    EXPECT_TRUE(current.HasEnd());
    // The path uses the player's language, "de", although the sentence falls back to English:
    // pictures and sentences choose their language separately.
    EXPECT_EQ(current.LocalizedPopupTitleUrl(), "https://img.test/de/title.png");
    EXPECT_EQ(current.LocalizedCongratsUrl(), "") << "no name, no picture";
    clock->Advance(std::chrono::hours(25));
    // The campaign began an hour before the test, so 25 hours later it has run for 26: one full
    // day.
    EXPECT_EQ(current.CurrentDay(), 1);
    // Now 97 hours on, 25 hours past the end at 72; the time left has to stop at zero and not turn
    // negative.
    clock->Advance(std::chrono::hours(24 * 3));
    EXPECT_EQ(current.TimeLeft(), Features::FeatureCampaign::Span::zero()) << "ended while running: zero";
    EXPECT_TRUE(feature->CurrentCampaign() != nullptr) << "it stays current until the next start";

    Configure("BONUS", {endless});
    // Without this the next start would find the state of campaign 1, which is no longer
    // configured.
    player->Features().SetValue(WeeklyBonusFeature::FeatureTag, std::nullopt);
    auto open = Start();
    EXPECT_FALSE(open->CurrentCampaign()->HasEnd()) << "no end: no countdown";
}

TEST_F(WeeklyBonusFeatureTest, ThePlaceholderLetterIsABlankAndUnknownIdsHaveNone) {
    Configure("BONUS", {Campaign(1, {"en", "BONUS"})});
    auto feature = Start();
    WeeklyBonusLetterItem item;
    ASSERT_TRUE(feature->TryGetLetterItemById(-2, item));
    EXPECT_EQ(item.Presentation(), " ");
    // The blank reports id 0 although it was looked up as -2, so an item's own id is not always
    // the id that finds it.
    EXPECT_EQ(item.Id(), 0);
    ASSERT_TRUE(feature->TryGetLetterItemById(3, item));
    EXPECT_EQ(item.Presentation(), "N");
    EXPECT_FALSE(feature->TryGetLetterItemById(42, item));
}

} // namespace
} // namespace Corvella::Tillora
