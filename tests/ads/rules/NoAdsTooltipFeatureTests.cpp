/*
 * Feeds the no-ads tooltip feature campaign records and a stored state, then asks it which
 * triggers fire. Each test fills the config first, and Start then publishes it and initializes a
 * feature over the fixture's player. State passes between features only as text in the player's
 * feature values: Saved runs a pass and reads that text, Restore writes it ahead of Start. Calling
 * Start a second time therefore plays the part of a game restart.
 */
#include "ads/rules/NoAdsTooltipFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

class NoAdsTooltipFeatureTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    // A campaign of one trigger record (none: no triggers).
    void Add(std::int32_t id, std::optional<std::string> trigger, std::int32_t shows = 1, std::int32_t level = 0) {
        NoAdsTooltipCampaignDto campaign;
        campaign.id = id;
        campaign.sg = Segments::LogicGate::And;
        if (trigger) {
            Features::FeatureTriggerDto record;
            record.id = *trigger;
            record.yi = shows;
            record.xi = level;
            campaign.t.emplace();
            campaign.t->push_back(record);
        }
        // Needs the list that the config's initializer emplaces; dereferencing an optional without
        // a value would be undefined.
        config.c->push_back(std::move(campaign));
    }
    std::shared_ptr<NoAdsTooltipFeature> Start() {
        records->Set("noads_tooltip", config);
        auto feature = Features::AbstractFeature::Create<NoAdsTooltipFeature>(Context());
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // What the feature's periodic pass stores.
    std::string Saved(NoAdsTooltipFeature& feature) {
        // The pass must run before the read, because the text comes from the player's values and
        // not from the feature itself.
        feature.Update();
        std::string text;
        player->Features().TryGetValue(NoAdsTooltipFeature::FeatureTag, text);
        return text;
    }
    void Restore(const std::string& text) { player->Features().SetValue(NoAdsTooltipFeature::FeatureTag, text); }

    NoAdsTooltipConfig config = [] {
        NoAdsTooltipConfig made;
        made.sg = Segments::LogicGate::And;
        made.c.emplace();
        return made;
    }();
};

TEST_F(NoAdsTooltipFeatureTest, ALoginCampaignOfTwoShowsFiresTwiceThenIsFinishedAndStaysSoAfterARestart) {
    Add(3, "LOGIN", 2);
    auto feature = Start();
    std::shared_ptr<NoAdsTooltipCampaign> campaign;
    // A show takes three steps: the trigger is raised, its campaign is looked up, and ShowCampaign
    // counts it. The second round reaches the limit of 2 and moves id 3 from the active to the
    // finished list.
    for (int show = 0; show < 2; ++show) {
        ASSERT_TRUE(feature->TryUpdateTrigger("LOGIN"));
        ASSERT_TRUE(feature->TryGetCampaignByTrigger("LOGIN", campaign));
        feature->ShowCampaign(campaign);
    }
    EXPECT_TRUE(feature->ActiveCampaigns().empty());
    EXPECT_EQ(feature->FinishedCampaigns(), (std::vector<std::int32_t>{3}));
    const auto state = Json::FieldBased::FromJson<NoAdsTooltipFeatureState>(Saved(*feature));
    EXPECT_EQ(state.fc, (std::vector<std::int32_t>{3}));

    Saved(*feature);
    feature = Start();
    EXPECT_FALSE(feature->TryUpdateTrigger("LOGIN")) << "a finished campaign never starts again";
    EXPECT_TRUE(feature->ActiveCampaigns().empty());
}

TEST_F(NoAdsTooltipFeatureTest, ARestoredCampaignKeepsItsShowsAndUnknownIdsAreDropped) {
    Add(3, "LOGIN", 2);
    Add(4, "EVERY_X_LEVELS", 5);
    // Campaign 3 has used one of its two shows, campaign 4 carries a negative count, and 77 and 99
    // are not in the config.
    Restore(R"({"sc":[{"cid":3,"tsa":0,"sc":1},{"cid":77,"sc":1},{"cid":4,"sc":-2}],"fc":[99]})");
    auto feature = Start();
    ASSERT_EQ(feature->ActiveCampaigns().size(), 2u);
    EXPECT_EQ(feature->ActiveCampaigns()[0]->ShowCount(), 1);
    EXPECT_EQ(feature->ActiveCampaigns()[1]->ShowCount(), 0) << "a count below 0 reads as 0";
    EXPECT_TRUE(feature->FinishedCampaigns().empty()) << "the unknown id 99 is dropped";
    std::shared_ptr<NoAdsTooltipCampaign> campaign;
    ASSERT_TRUE(feature->TryUpdateTrigger("LOGIN"));
    ASSERT_TRUE(feature->TryGetCampaignByTrigger("LOGIN", campaign));
    feature->ShowCampaign(campaign);
    // The restored show counts: 1 from the stored text plus 1 here makes 2, so a single show
    // finishes the campaign.
    EXPECT_EQ(feature->FinishedCampaigns(), (std::vector<std::int32_t>{3}));
}

TEST_F(NoAdsTooltipFeatureTest, AnAfterLevelCampaignFiresFromItsLevelOn) {
    Add(5, "AFTER_X_LEVEL", 1, 20);
    const auto feature = Start();
    // 19 and 20 sit on either side of the limit. Nothing is shown in the loop, so the campaign's
    // single show is not used up and it can still fire at 35.
    const struct {
        std::int32_t level;
        bool fires;
    } cases[] = {{1, false}, {19, false}, {20, true}, {35, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        player->SetLevel(c.level);
        EXPECT_EQ(feature->TryUpdateTrigger("AFTER_X_LEVEL"), c.fires);
    }
    EXPECT_FALSE(feature->TryUpdateTrigger("LOGIN"));
    EXPECT_FALSE(feature->TryUpdateTrigger(""));
}

TEST_F(NoAdsTooltipFeatureTest, ADisabledFeatureAnswersNothing) {
    Add(3, "LOGIN", 2);
    // Set before Start, with a campaign that fires LOGIN when the feature is enabled, so the flag
    // alone explains the refusals.
    config.f = Features::FeatureFlags::Disabled;
    const auto feature = Start();
    EXPECT_FALSE(feature->TryUpdateTrigger("LOGIN"));
    std::shared_ptr<NoAdsTooltipCampaign> campaign;
    EXPECT_FALSE(feature->TryGetCampaignByTrigger("LOGIN", campaign));
}

} // namespace
} // namespace Corvella::Tillora::Testing
