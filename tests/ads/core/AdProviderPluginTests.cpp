// The plugins' collection: every plugin hears of every notification in order, and one that raises is logged
// with its type and the operation while the others still hear of it.

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdProviderPluginCollection.h"

#include <gtest/gtest.h>

namespace Corvella::Ads::Testing {
namespace {

// Raises in two ways, with a library exception that carries a message and with a bare int, so the
// collection has to cope with thrown values that are no exception object at all.
class RaisingPlugin final : public RecordingPlugin {
public:
    void OnAdPaid(const Result& result, const Ad& ad) override {
        // The base is called before the throw, so the call is on record and the test can tell
        // "heard and then raised" from "never heard".
        RecordingPlugin::OnAdPaid(result, ad);
        throw InvalidOperationException("plugin broke");
    }
    // Nothing is recorded here because the throw comes first. A handler for exception classes
    // alone would let the int through.
    void OnInitialized(const std::vector<std::shared_ptr<IAdUnitInfo>>&) override { throw 42; }
};

TEST(AdProviderPluginCollectionTest, APluginThatRaisesIsLoggedAndTheOthersStillHear) {
    const auto unit = FakeAdUnit::Interstitial();
    const auto context = std::make_shared<FakeAdUnitContext>(unit);
    const auto first = std::make_shared<RecordingPlugin>();
    const auto second = std::make_shared<RaisingPlugin>();
    const auto third = std::make_shared<RecordingPlugin>();
    // The raising plugin stands in the middle: the third one hears something only if the loop goes
    // on after the throw.
    AdProviderPluginCollection plugins(context->logger, {first, second, third});
    const auto result = FakeLoadResult::For(context)->Present(AdPlacement("LevelEnd"), nullptr, {}, {});

    ASSERT_NO_THROW(plugins.OnAdPaid(result, result->Ad()));
    ASSERT_NO_THROW(plugins.OnInitialized({unit}));
    // RaisingPlugin does not override this one, so its record below also shows that a plugin which
    // has raised twice is still notified.
    plugins.OnAdDismissed(result, result->Ad());
    EXPECT_EQ(first->Operations(), (std::vector<std::string>{"OnAdPaid", "OnInitialized", "OnAdDismissed"}));
    EXPECT_EQ(second->Operations(), (std::vector<std::string>{"OnAdPaid", "OnAdDismissed"}));
    EXPECT_EQ(third->Operations(), first->Operations());

    // One entry is expected for each throw, in the order of the calls; the dismissal adds none.
    const auto failures = EntriesWithId(*context->records, 10001);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].Level, Logging::LogLevel::Error);
    // The message holds the type name with its namespaces and the property below only the short
    // name, so moving the class to another namespace breaks this text.
    EXPECT_EQ(failures[0].Message,
              "Unhandled plugin exception at Corvella::Ads::Testing::(anonymous namespace)::RaisingPlugin.OnAdPaid");
    EXPECT_EQ(PropertyText(failures[0], "Plugin"), "RaisingPlugin");
    EXPECT_EQ(ExceptionMessage(failures[0].Exception), "plugin broke");
    EXPECT_TRUE(failures[1].Message.ends_with("RaisingPlugin.OnInitialized")) << failures[1].Message;
}

TEST(AdProviderPluginCollectionTest, TheBaseAndAnEmptyCollectionTakeEveryNotificationWithoutEffect) {
    const auto unit = FakeAdUnit::Banner();
    const auto context = std::make_shared<FakeAdUnitContext>(unit);
    const auto result = FakeLoadResult::For(context)->Present(AdPlacement("BannerBottom"), nullptr, {}, {});
    const auto request = std::make_shared<AdLoadRequest>(unit);
    const auto error = std::make_shared<AdError>(1, "x", AdErrorCategories::Unknown);
    AdProviderPluginCollection empty(context->logger, {});
    // The null entry has to be gone before the loop below, where each notification is passed on to
    // the plugins held.
    AdProviderPluginCollection bases(context->logger, {std::make_shared<AdProviderPlugin>(), nullptr});
    for (IAdProviderPlugin* plugins :
         {static_cast<IAdProviderPlugin*>(&empty), static_cast<IAdProviderPlugin*>(&bases)}) {
        plugins->OnInitialized({unit});
        plugins->OnAdLoaded(request, result->Ad());
        plugins->OnAdLoadFailed(request, error);
        plugins->OnAdExpired(request, result->Ad());
        plugins->OnAdPresentStarted(result, result->Ad());
        plugins->OnAdPresentCompleted(result, result->Ad(), error, nullptr);
        plugins->OnAdPresentError(result, result->Ad(), "e", "i");
        plugins->OnAdRefreshed(result, result->Ad());
        plugins->OnAdCollapsed(result, result->Ad());
    }
    EXPECT_EQ(bases.Plugins().size(), 1u) << "a missing plugin is dropped";
    // Having nobody to tell is no failure, so neither collection may log.
    EXPECT_EQ(context->records->Count(), 0u);
}

} // namespace
} // namespace Corvella::Ads::Testing
