// The ads' value types: placements, errors and their exceptions, the loaded ad's record and its texts, the
// waterfall's text, the enumerations' names and the by-format convenience operations.

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdException.h"
#include "ads/core/AdExtensions.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdPlacement.h"
#include "ads/core/AdWaterfallInfo.h"
#include "ads/core/IAdPresenter.h"
#include "ads/core/NullAdView.h"

#include <gtest/gtest.h>

#include <regex>
#include <unordered_set>

namespace Corvella::Ads::Testing {
namespace {

using namespace std::chrono_literals;

// The position appears in the text unless it is the default one, and the flag given to "Shop" does
// not appear at all. The conversion to a string yields the bare id, so "BannerBottom
// (BottomCenter)" converts to "BannerBottom".
TEST(AdPlacementTest, TextsAndEquality) {
    struct Case {
        AdPlacement placement;
        std::string text;
    };
    const std::vector<Case> cases{
        {AdPlacement("LevelEnd"), "LevelEnd"},
        {AdPlacement("LevelEnd", AdViewPosition::Default, false), "LevelEnd"},
        {AdPlacement("BannerBottom", AdViewPosition::BottomCenter), "BannerBottom (BottomCenter)"},
        {AdPlacement("Shop", true), "Shop"},
        {AdPlacement(""), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.placement.ToString(), c.text) << c.text;
        EXPECT_EQ(static_cast<const std::string&>(c.placement), c.placement.Id()) << c.text;
    }
    // Equality covers the id, compared with regard to case, the position and the flag. Leaving out
    // the last two is the same as passing the default position and false.
    EXPECT_EQ(AdPlacement("LevelEnd"), AdPlacement("LevelEnd", AdViewPosition::Default, false));
    EXPECT_NE(AdPlacement("LevelEnd"), AdPlacement("levelend"));
    EXPECT_NE(AdPlacement("LevelEnd"), AdPlacement("LevelEnd", AdViewPosition::TopLeft));
    EXPECT_NE(AdPlacement("LevelEnd"), AdPlacement("LevelEnd", true));
    // The first two placements are equal and merge into one entry, which also requires that equal
    // placements have equal hashes. The third differs in its flag, which leaves two.
    const std::unordered_set<AdPlacement> placements{AdPlacement("a"), AdPlacement("a", AdViewPosition::Default),
                                                     AdPlacement("a", true)};
    EXPECT_EQ(placements.size(), 2u);
}

TEST(AdExceptionTest, TheNetworkErrorJoinsTheMessage) {
    struct Case {
        std::string message;
        std::string networkError;
        std::string expected;
    };
    // The brackets are used only when both parts are present. A single part stands alone, and two
    // empty parts give an empty message.
    const std::vector<Case> cases{
        {"Load failed", "", "Load failed"},
        {"", "timeout", "timeout"},
        {"Load failed", "timeout", "Load failed (timeout)"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdException(c.message, c.networkError).Message(), c.expected) << c.expected;
        EXPECT_EQ(AdNotReadyException(c.message, c.networkError).Message(), c.expected) << c.expected;
    }
    const auto unit = FakeAdUnit::RewardedVideo();
    EXPECT_EQ(AdExpiredException(*unit).Message(), "RewardedVideo expired");
    EXPECT_EQ(AdProviderBusyException().Message(), "Ad provider is busy");
    // The type name is a C string, so its characters are compared and not the pointers.
    EXPECT_STREQ(AdExpiredException(*unit).TypeName(), "AdExpiredException");
}

TEST(AdErrorTest, AnErrorFromAnExceptionAndTheCachedException) {
    const AdError noFill(204, "no fill", AdErrorCategories::NoFill);
    EXPECT_EQ(noFill.ToString(), "no fill (204)");
    const std::exception_ptr first = noFill.Exception();
    // Two exception pointers are equal when they refer to the same exception object, so this fails
    // if the error builds a new one for each call.
    EXPECT_EQ(first, noFill.Exception()); // made once
    try {
        std::rethrow_exception(first);
    } catch (const AdException& error) {
        // An error without a causing exception yields an exception with an empty message: "no
        // fill" stays in the error itself and must be read there.
        EXPECT_EQ(error.Message(), "");
        EXPECT_FALSE(error.InnerException());
    }

    // Built from an exception, the error takes over its message and fills in the unknown code and
    // the category for unhandled exceptions. The exception it hands out says "Unhandled exception"
    // instead and carries the original as its inner exception, so the cause is not lost.
    const auto cause = std::make_exception_ptr(InvalidOperationException("SDK crashed"));
    const AdError fromException(cause);
    EXPECT_EQ(fromException.ErrorCode(), AdError::UnknownErrorCode);
    EXPECT_EQ(fromException.ErrorMessage(), "SDK crashed");
    EXPECT_EQ(fromException.ErrorCategory(), AdErrorCategories::UnhandledException);
    EXPECT_EQ(fromException.InnerException(), cause);
    try {
        std::rethrow_exception(fromException.Exception());
    } catch (const AdException& error) {
        EXPECT_EQ(error.Message(), "Unhandled exception");
        EXPECT_EQ(error.InnerException(), cause);
    }
    // A null exception pointer has no message to take over and is refused at construction.
    EXPECT_THROW(AdError{std::exception_ptr()}, ArgumentNullException);
}

TEST(AdInfoTest, ArgumentsFunnelIdentityAndExtras) {
    const auto unit = FakeAdUnit::Banner("banner-0");
    EXPECT_THROW(AdInfo(nullptr, "ad"), ArgumentNullException);
    // The exception is caught by hand because the name of the refused argument is checked too,
    // which EXPECT_THROW cannot do.
    try {
        AdInfo(unit.get(), "");
        FAIL() << "an empty id was taken";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "adId");
    }

    const AdInfo fresh(unit.get(), "ad-1");
    // Without a given funnel the ad makes its own: 32 lower-case hexadecimal digits, different for
    // each of the two ads compared here. A given one is kept as it is.
    EXPECT_TRUE(std::regex_match(fresh.LoadFunnel(), std::regex("[0-9a-f]{32}"))) << fresh.LoadFunnel();
    EXPECT_NE(fresh.LoadFunnel(), AdInfo(unit.get(), "ad-2").LoadFunnel());
    EXPECT_EQ(AdInfo(unit.get(), "ad-1", "given").LoadFunnel(), "given");
    EXPECT_EQ(fresh.AdProvider(), "TestProvider");
    EXPECT_EQ(fresh.AdUnitName(), "Banner");
    EXPECT_EQ(fresh.AdUnitId(), "banner-0");

    AdInfo other(FakeAdUnit::Interstitial("elsewhere").get(), "ad-1", "another");
    // The other ad differs in unit, funnel, revenue and currency and still equals the first, with
    // the same hash, because the ad id alone decides. The id is compared with regard to case, so
    // "AD-1" is a different ad.
    other.SetRevenue(3.5, "exact", "EUR");
    EXPECT_EQ(fresh, other);
    EXPECT_EQ(fresh.Hash(), other.Hash());
    EXPECT_FALSE(fresh == AdInfo(unit.get(), "AD-1"));

    // An ad created without extra data gives no text at all, which is distinct from an empty one.
    EXPECT_FALSE(fresh.ExtraDataStr());
    AdInfo extras(unit.get(), "ad-3", std::nullopt, AdInfo::ExtraDataList{{"network", "a"}, {"size", "320x50"}});
    EXPECT_EQ(extras.ExtraDataStr(), "network=a, size=320x50");
    // Extra data is changed by its position in the list. The key and the order stay, and only the
    // value is replaced.
    extras.SetExtraDataValue(1, "728x90");
    EXPECT_EQ(extras.ExtraDataStr(), "network=a, size=728x90");
    // Two entries allow the indexes 0 and 1, so both neighbours of that range are tried. Without
    // extra data even index 0 is out of range.
    for (const std::int32_t index : {-1, 2}) {
        EXPECT_THROW(extras.SetExtraDataValue(index, "x"), ArgumentOutOfRangeException) << index;
    }
    EXPECT_THROW(AdInfo(unit.get(), "ad-4").SetExtraDataValue(0, "x"), ArgumentOutOfRangeException);
}

TEST(AdInfoTest, TheTextFormShowsNotAvailableForWhatWasNeverSet) {
    const auto clock = std::make_shared<ManualClock>();
    const auto unit = FakeAdUnit::Banner("banner-0");
    // The ad gets the manual clock, so its age below can be checked to the exact millisecond.
    AdInfo ad(unit.get(), "ad-1", "funnel", std::nullopt, clock);
    // Texts and ids that were never set read N/A, while revenue, currency and latency show their
    // defaults: zero, USD and 0ms.
    EXPECT_EQ(ad.ToString(), "TestProvider Banner (banner-0) AdId=ad-1 AdSource=N/A AdInstanceId=N/A "
                             "AdInstanceName=N/A CreativeId=N/A Revenue=0.00000000 RevenuePrecision=N/A "
                             "CurrencyCode=USD Latency=0ms ExtraData=N/A");
    EXPECT_EQ(ad.CurrencyCode(), "USD");
    // N/A belongs to the text form alone; the getter returns an empty string for the same field.
    EXPECT_EQ(ad.AdSource(), "");

    ad.SetAdSource("network");
    ad.SetAdSourceInstanceId("instance");
    ad.SetCreativeId("creative");
    // The text form rounds to eight decimals, so 0.0123456789 appears as 0.01234568.
    ad.SetRevenue(0.0123456789, "estimated", "EUR");
    ad.SetLatency(1250ms);
    AdInfo extras(unit.get(), "ad-2", "funnel", AdInfo::ExtraDataList{{"k", "v"}}, clock);
    EXPECT_EQ(ad.ToString(), "TestProvider Banner (banner-0) AdId=ad-1 AdSource=network AdInstanceId=instance "
                             "AdInstanceName=N/A CreativeId=creative Revenue=0.01234568 RevenuePrecision=estimated "
                             "CurrencyCode=EUR Latency=1250ms ExtraData=N/A");
    EXPECT_TRUE(extras.ToString().ends_with(" ExtraData=k=v")) << extras.ToString();

    // The age follows the clock from the ad's creation and is independent of the latency of 1250
    // ms set above.
    clock->Advance(1500ms);
    EXPECT_EQ(ad.Age(), 1500ms);
}

// Each response takes an indented line that ends with a line break, the last one included. The
// error code is put in brackets only when there is one, so NetB shows none. Without responses the
// text stays on one line and has no line break.
TEST(AdWaterfallInfoTest, ResponsesOneALineOrEmpty) {
    EXPECT_EQ(AdWaterfallInfo("Default", {}).ToString(), "Default: <empty>");
    const AdWaterfallInfo waterfall("Default", {{"NetA", "no fill", "204", 120}, {"NetB", "loaded", "", 80}});
    EXPECT_EQ(waterfall.ToString(), "Default:\n  NetA: no fill (204), 120ms\n  NetB: loaded, 80ms\n");
}

TEST(AdEnumsTest, NamesAsTheLogsWriteThem) {
    EXPECT_EQ(ToString(AdLoadStates::RetryLimitReached), "RetryLimitReached");
    // A value without a name is written as its number. 12 lies just past Stopped, which is 11.
    EXPECT_EQ(ToString(static_cast<AdLoadStates>(12)), "12");
    EXPECT_EQ(ToString(AdViewPosition::BottomRight), "BottomRight");
    EXPECT_EQ(ToString(AdErrorCategories::UnhandledException), "UnhandledException");
    EXPECT_EQ(ToString(AdUnavailableReason::InvalidValue), "InvalidValue");
    EXPECT_EQ(ToString(AdUnitFlags::None), "None");
    // Combined flags are written as their names joined by a comma and a space, and no flags at all
    // as None.
    EXPECT_EQ(ToString(AdUnitFlags::Fullscreen | AdUnitFlags::Rewarded), "Fullscreen, Rewarded");
    // The numbers are pinned as well as the names, so inserting or reordering enumerators ahead of
    // these two fails here.
    EXPECT_EQ(static_cast<std::int32_t>(AdViewPosition::BottomCenter), 8);
    EXPECT_EQ(static_cast<std::int32_t>(AdLoadStates::Stopped), 11);
}

TEST(NullAdViewTest, OneSharedViewThatDoesNothing) {
    const auto& view = NullAdView::Instance();
    EXPECT_EQ(view, NullAdView::Instance());
    EXPECT_FALSE(view->CanBeDismissed());
    // The handler fails the test if it is ever called, and it is handed over before the view is
    // disposed, so a dismissal raised by disposing would be caught. The inactive subscription
    // shows that the view keeps no handler.
    EventSubscription subscription = view->SubscribeDismissed([] { FAIL() << "a null view was dismissed"; });
    EXPECT_FALSE(subscription.IsActive());
    // The instance is shared by all its users, so disposing it must leave it usable for the
    // others.
    view->Dispose();
}

// A presenter that answers for the formats it has and records what it was asked.
class FormatPresenter final : public IAdPresenter {
public:
    std::vector<std::string> formats;
    std::vector<std::string> asked;

    // Forwards to the longer overload and drops the unit, so that both give the same answer.
    bool CanPresent(const AdPlacement& placement, std::string_view unitName,
                    AdUnavailableReason& reason) const override {
        std::shared_ptr<IAdUnitInfo> unit;
        return CanPresent(placement, unitName, reason, unit);
    }
    bool CanPresent(const AdPlacement&, std::string_view unitName, AdUnavailableReason& reason,
                    std::shared_ptr<IAdUnitInfo>&) const override {
        // Only the unit's name decides; the placement is ignored and the unit is left as it was.
        // The reason is overwritten in both cases, so a reason left by an earlier refusal does not
        // survive a later success.
        const bool has = std::find(formats.begin(), formats.end(), unitName) != formats.end();
        reason = has ? AdUnavailableReason::Unknown : AdUnavailableReason::NotRegistered;
        return has;
    }
    std::shared_ptr<AdPresentResult> Present(const AdPlacement& placement, std::string_view unitName,
                                             std::optional<std::string> funnel, CancellationToken token) override {
        // Optional parts are written only when given. A default token cannot be cancelled and adds
        // nothing, so the recorded text shows whether a caller's token and funnel arrived.
        asked.push_back("present " + std::string(unitName) + " at '" + placement.ToString() + "'" +
                        (placement.IsFullscreen() ? " full screen" : "") + (funnel ? " funnel " + *funnel : "") +
                        (token.CanBeCanceled() ? " cancellable" : ""));
        // The tests look at the recorded requests and do not use a result.
        return nullptr;
    }
    void Dismiss(std::string_view unitName) override { asked.push_back("dismiss " + std::string(unitName)); }
};

TEST(AdExtensionsTest, FormatsAreAskedByTheirNames) {
    FormatPresenter presenter;
    // One format is available, so a helper that asks for the wrong name gives the wrong answer in
    // the checks below.
    presenter.formats = {"RewardedVideo"};
    AdUnavailableReason reason = AdUnavailableReason::Unknown;
    std::shared_ptr<IAdUnitInfo> unit;
    EXPECT_TRUE(AdExtensions::CanPresentRewardedVideo(presenter, AdPlacement("LevelEnd"), reason, unit));
    EXPECT_FALSE(AdExtensions::CanPresentInterstitial(presenter, AdPlacement("LevelEnd"), reason, unit));
    EXPECT_EQ(reason, AdUnavailableReason::NotRegistered);
    EXPECT_FALSE(AdExtensions::CanPresentBanner(presenter, AdPlacement("BannerBottom")));
    EXPECT_FALSE(AdExtensions::CanPresentMRec(presenter, AdPlacement("")));

    CancellationTokenSource source;
    // A plain string serves as the placement here. The banner call further down names none and
    // ends up with an empty placement, recorded as ''.
    AdExtensions::PresentRewardedVideo(presenter, "LevelEnd", "f1", source.Token());
    AdExtensions::PresentInterstitial(presenter, "Pause", std::nullopt, {});
    AdExtensions::PresentBanner(presenter);
    AdExtensions::DismissBanner(presenter);
    EXPECT_EQ(presenter.asked,
              (std::vector<std::string>{"present RewardedVideo at 'LevelEnd' funnel f1 cancellable",
                                        "present Interstitial at 'Pause'", "present Banner at ''", "dismiss Banner"}));

    const auto banner = FakeAdUnit::Banner("banner-0");
    // The second argument makes this unit a non-default one, while the banner, created without it,
    // counts as default.
    const auto interstitial = FakeAdUnit::Interstitial("inter-1", 1);
    EXPECT_TRUE(AdExtensions::IsDefault(*banner));
    EXPECT_FALSE(AdExtensions::IsDefault(*interstitial));
    EXPECT_TRUE(AdExtensions::IsRefreshable(*banner));
    EXPECT_FALSE(AdExtensions::IsFullScreen(*banner));
    EXPECT_TRUE(AdExtensions::IsInterstitial(*interstitial));
    EXPECT_FALSE(AdExtensions::IsRewarded(*interstitial));
    // An interstitial is not rewarded although it is an interstitial by format, so the two checks
    // must stay separate.
    EXPECT_TRUE(AdExtensions::IsRewarded(*FakeAdUnit::RewardedVideo()));
}

} // namespace
} // namespace Corvella::Ads::Testing
