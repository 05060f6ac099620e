// The ads-tracking campaign's saved state: the show count and last show time read back as written, a count below 0
// reads as 0 with a warning, a last show time of 0 or less reads as none, and a campaign the configuration no longer
// has is not restored. The built-in record runs its campaign for a new player.

#include "features/framework/FrameworkTestSupport.h"

#include "ads/rules/AdsTrackingFeature.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/json/FieldBasedJson.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Corvella::Tillora::Testing {
namespace {

using Features::Testing::FrameworkFixture;

class AdsTrackingTest : public ::testing::Test, public FrameworkFixture {
protected:
    void Configure(bool withCampaign) {
        AdsTrackingConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        if (withCampaign) {
            AdsTrackingCampaignDto campaign;
            campaign.id = 1;
            campaign.n = "Tracking";
            campaign.sg = Segments::LogicGate::And;
            campaign.sil = true;
            campaign.cdm = 10;
            campaign.cap = 3;
            config.c->push_back(campaign);
        }
        records->Set("adsTracking", config);
    }
    std::shared_ptr<AdsTrackingFeature> Start(bool withCampaign = true, const std::string& saved = {}) {
        Configure(withCampaign);
        auto feature = Features::AbstractFeature::Create<AdsTrackingFeature>(Context());
        if (!saved.empty()) {
            player->Features().SetValue(feature->SerializationKey(), saved);
        }
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    bool Warned(const std::string& part) const {
        const auto entries = logs->Entries();
        return std::any_of(entries.begin(), entries.end(), [&](const Logging::RecordedLogEntry& entry) {
            return entry.Level == Logging::LogLevel::Warning && entry.Message.find(part) != std::string::npos;
        });
    }
};

TEST_F(AdsTrackingTest, TheSavedCountAndLastShowReadBackAndANegativeCountReadsAsZeroWithAWarning) {
    struct Case {
        const char* saved;
        std::int32_t count;
        std::int64_t lastShow;
        bool warned;
    };
    const Case cases[] = {
        {R"({"cid":1,"tsa":0,"st":2,"lsts":1767225600})", 2, 1767225600, false},
        {R"({"cid":1,"tsa":0,"st":-3,"lsts":1767225600})", 0, 1767225600, true},
        {R"({"cid":1,"tsa":0,"st":1,"lsts":-5})", 1, 0, false},
        {R"({"cid":1,"tsa":0,"st":1,"lsts":0})", 1, 0, false},
    };
    for (const Case& c : cases) {
        logs->Clear();
        const auto feature = Start(true, c.saved);
        const auto& campaign = feature->ActiveCampaign();
        ASSERT_NE(campaign, nullptr) << c.saved;
        EXPECT_TRUE(campaign->ShowInLevel());
        EXPECT_EQ(campaign->Cap(), 3);
        EXPECT_EQ(campaign->ShowCount(), c.count) << c.saved;
        EXPECT_EQ(campaign->LastShowTime() > UtcTime{} ? DateTimeUtility::ToUnixTimestamp(campaign->LastShowTime()) : 0,
                  c.lastShow)
            << c.saved;
        EXPECT_EQ(Warned("saved show count of -3"), c.warned) << c.saved;
        const AdsTrackingCampaignState again = campaign->GetSerializableState();
        EXPECT_EQ(again.st, c.count) << c.saved;
        EXPECT_EQ(again.lsts, c.lastShow) << c.saved;
    }
    EXPECT_FALSE(Start(false, R"({"cid":1,"tsa":0,"st":2,"lsts":0})")->HasActiveCampaign())
        << "a saved campaign the configuration no longer has is not restored";
}

// The shipped record gates the feature for every player (segment 0): without a gate of its own the feature switches
// itself off, and its campaign never runs.
TEST_F(AdsTrackingTest, TheBuiltInRecordRunsItsCampaignForANewPlayer) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "adsTracking.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    records->Set("adsTracking", Json::FieldBased::FromJson<AdsTrackingConfig>(text));
    auto feature = Features::AbstractFeature::Create<AdsTrackingFeature>(Context());
    Pump(feature->InitializeAsync({}));
    EXPECT_TRUE(feature->IsInitializedAndEnabled()) << "the record's own gate lets the feature run";
    ASSERT_TRUE(feature->HasActiveCampaign());
    EXPECT_EQ(feature->ActiveCampaign()->ShowCount(), 0);
}

} // namespace
} // namespace Corvella::Tillora::Testing
