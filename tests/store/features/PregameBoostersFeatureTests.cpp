// The pre-game boosters' switch: on for the players of its segment while its configuration leaves it on, with no
// campaign built and nothing saved.

#include "store/features/PregameBoostersFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "features/framework/product/FeatureContext.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::Tillora {
namespace {

struct PregameWorld {
    // Start makes its own context from the services alone, so the records have to be registered
    // there for the feature to find its configuration.
    PregameWorld() { fixture.services->Add<Data::IDataProvider>(fixture.records); }

    std::shared_ptr<PregameBoostersFeature> Start(const std::string& record) {
        // The record is parsed and set before the feature is initialized, as the switch is decided
        // from it and from the player's segments.
        fixture.records->Set(std::string(PregameBoostersConfig::DataAttribute.Tag),
                             Json::FieldBased::FromJson<PregameBoostersConfig>(record));
        auto feature = std::make_shared<PregameBoostersFeature>(std::make_shared<FeatureContext>(fixture.services));
        fixture.Pump(feature->InitializeAsync({}));
        return feature;
    }

    Features::Testing::FrameworkFixture fixture;
};

constexpr const char* TwoCampaigns =
    R"({"f": 0, "sg": 1, "c": [{"id": 1, "sg": 1, "s": [0], "n": "One"}, {"id": 2, "sg": 1, "s": [0], "n": "Two"}]})";

TEST(PregameBoostersFeature, TheSwitchFollowsTheSegmentAndTheConfigurationAndSavesNothing) {
    struct Case {
        const char* what;
        bool inSegment;
        std::string record;
        bool enabled;
    };
    // Each case that is off differs from the first in one condition: the second keeps the record
    // and leaves the segment, the third stays in the segment and has "f" at 1 instead of 0.
    const Case cases[] = {
        {"in segment 602, campaigns configured", true, TwoCampaigns, true},
        {"outside segment 602", false, TwoCampaigns, false},
        {"switched off by the configuration", true, R"({"f": 1, "c": []})", false},
    };
    for (const Case& c : cases) {
        // A new world for each case, so neither the segment nor a saved entry can carry over from
        // the case before.
        PregameWorld world;
        if (c.inSegment) {
            // Added to the fixture's own members, not in place of them, and before Start so that
            // initialization sees it.
            world.fixture.segments->members.emplace_back(PregameBoostersFeature::FeatureSegment, 0);
        }
        const auto feature = world.Start(c.record);
        EXPECT_EQ(feature->IsInitializedAndEnabled(), c.enabled) << c.what;
        Features::FeatureCampaign* none = nullptr;
        EXPECT_FALSE(feature->IsCampaignEnabled(none)) << c.what << ": a missing campaign is never enabled";
        feature->SaveFeatureState();
        std::string saved;
        // Checks that the entry is absent after an explicit save: even an empty text stored under
        // the tag would fail here.
        EXPECT_FALSE(world.fixture.player->Features().TryGetValue(PregameBoostersFeature::FeatureTag, saved))
            << c.what << ": the switch saved " << saved;
    }
}

} // namespace
} // namespace Corvella::Tillora
