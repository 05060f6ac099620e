// The ad analytics plugin's events and the packing of their extra parameters.

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/runtime/AdAnalyticsPlugin.h"
#include "analytics/RecordingAnalyticsProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Corvella::Ads::Testing {
namespace {

using ::testing::ElementsAre;

// Reads a value by cutting the name and one separator off the parameter's text: for "code" the
// first 5 characters go and "204" remains. The first parameter of that name wins, and nullopt
// keeps a parameter that was not sent apart from one sent with an empty value.
std::optional<std::string> Parameter(const Analytics::RecordedAnalyticsEvent& event, const std::string& name) {
    for (const auto& parameter : event.Parameters) {
        if (parameter.Name == name) {
            const std::string text = parameter.ToString();
            return text.substr(name.size() + 1);
        }
    }
    return std::nullopt;
}

// Keeps the sending order and any duplicates, so an ElementsAre on the result checks the order and
// also that no further parameter was sent.
std::vector<std::string> ParameterNames(const Analytics::RecordedAnalyticsEvent& event) {
    std::vector<std::string> names;
    for (const auto& parameter : event.Parameters) {
        names.push_back(parameter.Name);
    }
    return names;
}

// The plugin is called directly and writes to the recording provider, so the events seen are the
// ones its own methods sent. The clock of the ad runtime moves only when a test advances it.
class AdAnalyticsPluginTest : public ::testing::Test {
protected:
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    AdAnalyticsPlugin plugin{analytics};
    ManualAdRuntime ads;
};

TEST_F(AdAnalyticsPluginTest, FormatsHaveTheirAnalyticsAndShortNames) {
    struct Case {
        const char* format;
        std::optional<std::string> name;
        const char* shortName;
    };
    // A format without an analytics name is reported as "__" plus its own text, and the short name
    // falls back to the same form. RewardedInterstitial has a short name but no analytics name,
    // and an empty format has no name at all, only the short name "__".
    const Case cases[] = {
        {"RewardedVideo", "rewarded", "rv"}, {"Interstitial", "interstitial", "is"},
        {"Banner", "banner", "bn"},          {"MRec", "mrec", "mr"},
        {"AppOpen", "appopen", "ao"},        {"Native", "native", "na"},
        {"Offerwall", "offerwall", "ow"},    {"RewardedInterstitial", "__RewardedInterstitial", "ri"},
        {"Other", "__Other", "__Other"},     {"", std::nullopt, "__"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdAnalyticsPlugin::GetAdUnitName(c.format), c.name) << c.format;
        EXPECT_EQ(AdAnalyticsPlugin::GetAdUnitShortName(c.format), c.shortName) << c.format;
    }
}

TEST_F(AdAnalyticsPluginTest, AnOverrideThatPaysSendsTheImpressionTheCustomImpressionThenTheOverride) {
    auto video = FakeAdUnit::RewardedVideo();
    video->value = 0.010;
    auto context = std::make_shared<FakeAdUnitContext>(FakeAdUnit::Interstitial(), ads.Runtime());
    context->adUnit->value = 0.030;
    // The units given here become the id and value pairs of the extra parameters, in this order:
    // the video's pair first, then the interstitial's.
    plugin.OnInitialized({video, context->adUnit});
    plugin.AddProperty("app_version", "2.41.7");
    const auto loaded = FakeLoadResult::For(context);
    // Passing the video as the original unit is what makes this an override. The funnel given here
    // differs from the one of the load, so the checks can tell which of the two lands in which
    // parameter.
    const auto result = loaded->Present("LevelEnd", video, "present-funnel", {});
    loaded->Ad()->SetRevenue(0.030, "exact", "USD");
    loaded->Ad()->SetAdSource("network");
    loaded->Ad()->SetAdFormat("INTER");
    plugin.OnAdPaid(result, loaded->Ad());

    const auto events = analytics->Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Name, "ad_impression");
    EXPECT_THAT(ParameterNames(events[0]), ElementsAre("ad_platform", "ad_unit_id", "ad_unit_name", "ad_format",
                                                       "ad_source", "ad_tag", "placement", "value", "value_precision",
                                                       "currency", "funnel", "extra_params_1", "extra_params_2"));
    EXPECT_EQ(Parameter(events[0], "ad_unit_name"), "interstitial");
    // "rat" names the format that was asked for, while "adf" is the ad's own format text in lower
    // case with "_override" added. The entries have 13, 19, 24 and 19 characters, 75 together. The
    // video's pair has 28 and would make 103, so it opens the next parameter, although its id part
    // of 12 alone would still fit.
    EXPECT_EQ(Parameter(events[0], "extra_params_1"),
              "rat:rewarded;adf:inter_override;load_funnel:load-funnel;app_version:2.41.7;");
    EXPECT_EQ(Parameter(events[0], "extra_params_2"), "rv0:video-0;vrv0:0.01000000;is0:inter-0;vis0:0.03000000;")
        << "a unit's pair does not fit behind the 75 characters";
    EXPECT_EQ(events[1].Name, "custom_ad_impression");
    EXPECT_EQ(Parameter(events[1], "ad_unit_name"), "inter-0") << "the ad's unit id here";
    EXPECT_EQ(events[2].Name, "ad_override");
    EXPECT_EQ(Parameter(events[2], "ad_unit_name"), "interstitial");
    EXPECT_EQ(Parameter(events[2], "original_ad_unit_name"), "rewarded");
    // The override's revenue is that of the ad shown, 0.03; the plain revenue is the value of the
    // video it replaced, 0.01.
    EXPECT_EQ(Parameter(events[2], "ad_revenue_override"), "0.03");
    EXPECT_EQ(Parameter(events[2], "ad_revenue"), "0.01");
    EXPECT_EQ(Parameter(events[2], "funnel"), "present-funnel");

    // Without an original unit of another format: no override, and the ad's own format text.
    analytics->Clear();
    const auto plain = FakeLoadResult::For(context, "ad-2");
    plain->Ad()->SetAdFormat("INTER");
    plugin.OnAdPaid(plain->Present("LevelEnd", nullptr, std::nullopt, {}), plain->Ad());
    EXPECT_THAT(analytics->EventNames(), ElementsAre("ad_impression", "custom_ad_impression"));
    // 31 characters cover "rat:interstitial;" (17), "adf:INTER;" (10) and the start of the load
    // funnel (4).
    EXPECT_EQ(Parameter(analytics->Events()[0], "extra_params_1").value_or("").substr(0, 31),
              "rat:interstitial;adf:INTER;load");
}

TEST_F(AdAnalyticsPluginTest, ALoadFailureWithoutAdOrPropertiesSendsNoExtraParams) {
    auto unit = FakeAdUnit::RewardedVideo();
    const auto request = std::make_shared<AdLoadRequest>(unit, "load-funnel");
    plugin.OnAdLoadFailed(request, std::make_shared<AdError>(204, "no fill", AdErrorCategories::NoFill));
    const auto events = analytics->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, "ad_error");
    // The list is complete: without an ad there is no format, source or placement, and without
    // units or properties there is no extra parameter.
    EXPECT_THAT(ParameterNames(events[0]),
                ElementsAre("ad_platform", "ad_unit_id", "ad_unit_name", "ad_tag", "funnel", "code", "message"));
    EXPECT_EQ(Parameter(events[0], "code"), "204");
    EXPECT_EQ(Parameter(events[0], "message"), "no fill");
    EXPECT_EQ(Parameter(events[0], "ad_tag"), "Default");
}

TEST_F(AdAnalyticsPluginTest, PropertiesBeyondAHundredCharactersGoToANextParameterWithoutSplittingAnEntry) {
    // Three entries of 50 characters ("kN:" + 46 letters + ";").
    for (const char* key : {"k1", "k2", "k3"}) {
        plugin.AddProperty(key, std::string(46, 'x'));
    }
    plugin.OnAdLoadFailed(std::make_shared<AdLoadRequest>(FakeAdUnit::Interstitial()),
                          std::make_shared<AdError>(204, "no fill", AdErrorCategories::NoFill));
    const auto event = analytics->Events().at(0);
    const auto first = Parameter(event, "extra_params_1");
    const auto second = Parameter(event, "extra_params_2");
    ASSERT_TRUE(first && second);
    // Two entries of 50 fill the first parameter exactly, so 100 itself is still allowed.
    EXPECT_EQ(first->size(), 100u);
    EXPECT_EQ(second->substr(0, 3), "k3:") << "the entry that would have crossed 100 characters";
    EXPECT_FALSE(Parameter(event, "extra_params_3"));

    // One entry longer than the limit stays whole.
    AdAnalyticsPlugin single(analytics);
    single.AddProperty("long", std::string(150, 'y'));
    // An entry that does not fit moves on even when the current text is empty, which leaves an
    // empty text in front of the long one.
    EXPECT_THAT(single.GetPropertyList(nullptr), ElementsAre("", "long:" + std::string(150, 'y') + ";"));
}

TEST_F(AdAnalyticsPluginTest, ARewardedInterstitialIsReportedWithItsOwnPrefixAndShortName) {
    // The 1 passed as the third argument comes back as the tag "A" and as the digit in "ri1" and
    // "vri1".
    auto context = std::make_shared<FakeAdUnitContext>(
        std::make_shared<FakeAdUnit>("RewardedInterstitial", "ri-1", 1, AdUnitFlags::Fullscreen), ads.Runtime());
    context->adUnit->value = 0.5;
    plugin.OnInitialized({context->adUnit});
    const auto loaded = FakeLoadResult::For(context);
    const auto result = loaded->Present("LevelEnd", nullptr, std::nullopt, {});
    plugin.OnAdPresentStarted(result, loaded->Ad());
    plugin.OnAdPaid(result, loaded->Ad());
    const auto events = analytics->Events();
    // One event for the start and two for the payment; without an original unit there is no
    // override event.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Name, "ad_show");
    EXPECT_EQ(Parameter(events[0], "ad_unit_name"), "__RewardedInterstitial");
    EXPECT_EQ(Parameter(events[0], "ad_tag"), "A");
    EXPECT_EQ(Parameter(events[1], "ad_unit_name"), "__RewardedInterstitial");
    const std::string extras = Parameter(events[1], "extra_params_1").value_or("");
    EXPECT_NE(extras.find("ri1:ri-1;vri1:0.50000000;"), std::string::npos) << extras;
}

TEST_F(AdAnalyticsPluginTest, ACompletionCarriesItsDurationRewardErrorAndEventLog) {
    auto context = std::make_shared<FakeAdUnitContext>(FakeAdUnit::Banner(), ads.Runtime());
    const auto loaded = FakeLoadResult::For(context);
    const auto result = loaded->Present("BannerBottom", nullptr, std::nullopt, {});
    // The start goes to the result and not to the plugin, so it sends no event but enters the
    // event log that the completion carries.
    result->OnAdPresentStarted(loaded->Ad());
    ads.Advance(std::chrono::milliseconds(2500));
    const auto error = std::make_shared<AdError>(-4205, "display failed", AdErrorCategories::Unknown);
    plugin.OnAdPresentCompleted(result, loaded->Ad(), error, nullptr);
    const auto event = analytics->Events().at(0);
    EXPECT_EQ(event.Name, "ad_completed");
    EXPECT_THAT(ParameterNames(event),
                ElementsAre("ad_platform", "ad_unit_id", "ad_unit_name", "ad_format", "ad_source", "ad_tag", "duration",
                            "placement", "reward_granted", "funnel", "code", "error", "additional_info"));
    // The 2.5 seconds on the clock are reported as 2 whole seconds.
    EXPECT_EQ(Parameter(event, "duration"), "2");
    EXPECT_EQ(Parameter(event, "code"), "-4205");
    EXPECT_EQ(Parameter(event, "error"), "display failed");
    // A search for the last match limited to position 0 works as a starts-with test. A missing
    // parameter reads as an empty text and fails it.
    EXPECT_EQ(Parameter(event, "additional_info").value_or("").rfind("OnAdPresentStarted,", 0), 0u);
}

} // namespace
} // namespace Corvella::Ads::Testing
