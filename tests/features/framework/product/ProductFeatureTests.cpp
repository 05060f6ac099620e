/*
 * Drives a small stamp card feature through start, fetch, save, disable and timer paths. The
 * record provider's answer becomes the typed config, while text kept in the player's feature map
 * becomes the typed state. The feature notes what its typed overrides received, and tests read
 * those notes after pumping the returned task. Provider, segments and player are shared through
 * one context, so a test sets them up before starting the feature that should see them.
 */
#include "features/framework/product/AbstractFeature.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace ProductFeatureTests {

struct StampConfig : Features::FeatureConfig {
    // Records compares the requested tag with this same text. It begins with a small letter,
    // unlike the StampCard key under which the state is saved.
    static constexpr Data::StructuredDataAttribute DataAttribute{"stampCard"};
    std::int32_t stamps = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(StampConfig, Features::FeatureConfig, stamps)

struct StampCardFeatureState {
    std::int32_t collected = 0;
    std::string card;
};
CORVELLA_JSON_FIELDS(StampCardFeatureState, collected, card)

class Records final : public Data::IDataProvider {
public:
    using IDataProvider::GetDataAsync;
    // The order of the checks matters: a set config wins over a pending source, so a test that
    // wants the tag to wait must reset config first. With neither, the task completes at once with
    // an empty any, meaning no record.
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) override {
        if (tag == "stampCard" && config) {
            return Task<std::any>::FromResult(std::any(config));
        }
        if (pending) {
            return pending->Task();
        }
        return Task<std::any>::FromResult(std::any());
    }
    std::shared_ptr<StampConfig> config;
    std::optional<TaskCompletionSource<std::any>> pending;
};

class StampCardFeature final : public AbstractFeatureOf<StampConfig, StampCardFeatureState> {
public:
    StampCardFeature(std::shared_ptr<FeatureContext> context, FeatureAttribute attribute)
        : AbstractFeatureOf(std::move(context), std::move(attribute), 0, -1) {}

    // Stays -1 until the typed initialization runs with a config; the fixture's config then makes
    // it 8.
    std::int32_t configuredStamps = -1;
    // Gains one entry per fetch, with -1 standing for a null state, so tests can check both the
    // values and the number of fetches.
    std::vector<std::int32_t> fetchedCollected;
    StampCardFeatureState current;

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<StampConfig> config, CancellationToken) override {
        configuredStamps = config ? config->stamps : -1;
        return Task<>::CompletedTask();
    }
    Task<> FetchWithStateAsync(std::shared_ptr<StampCardFeatureState> state, CancellationToken) override {
        fetchedCollected.push_back(state ? state->collected : -1);
        if (state) {
            current = *state;
        }
        return Task<>::CompletedTask();
    }
    // Fills the caller's object and returns its address, so the result lives only as long as that
    // argument. Saving obtains the value of current through this copy.
    const StampCardFeatureState* GetFeatureState(StampCardFeatureState& state) override {
        state = current;
        return &state;
    }
};

class ProductFeatureTest : public ::testing::Test, protected Testing::FeatureTestWorld {
protected:
    ProductFeatureTest() {
        // The member initializers have already run here, so segments and records exist before they
        // are registered.
        Serve(segments, records);
        records->config = std::make_shared<StampConfig>();
        records->config->stamps = 8;
        context = std::make_shared<FeatureContext>(services);
    }
    // An empty tag leaves the feature to find its own, which the first test expects to be
    // StampCard.
    std::shared_ptr<StampCardFeature> Make(std::string tag = {}, std::int32_t segment = 0, bool disabled = false) {
        FeatureAttribute attribute;
        attribute.Tag = std::move(tag);
        attribute.Segment = segment;
        attribute.Disabled = disabled;
        return std::make_shared<StampCardFeature>(context, std::move(attribute));
    }

    std::shared_ptr<Testing::ListedSegments> segments =
        std::make_shared<Testing::ListedSegments>(std::vector<std::int32_t>{0});
    std::shared_ptr<Records> records = std::make_shared<Records>();
    std::shared_ptr<FeatureContext> context;
};

TEST_F(ProductFeatureTest, StateIsSavedUnderTheTagAndRestoredIntoTheNextRun) {
    auto feature = Make();
    EXPECT_EQ(feature->Tag(), "StampCard");
    Pump(feature->InitializeAsync({}));
    ASSERT_TRUE(feature->IsInitializedAndEnabled());
    EXPECT_EQ(feature->configuredStamps, 8);
    // Nothing has been saved yet, so the fetch made during the start passes a null state.
    EXPECT_EQ(feature->fetchedCollected, (std::vector<std::int32_t>{-1}));

    feature->current = {3, "autumn"};
    feature->SaveFeatureState();
    std::string saved;
    ASSERT_TRUE(player->Features().TryGetValue("StampCard", saved));

    // The second instance begins with an empty current, so 3 and autumn can only come from the
    // saved text.
    auto next = Make();
    Pump(next->InitializeAsync({}));
    EXPECT_EQ(next->fetchedCollected, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(next->current.card, "autumn");

    // A text lacking a member keeps the member's current value.
    player->Features().SetValue("StampCard", std::string(R"({"collected":5})"));
    Pump(next->FetchAsync({}));
    EXPECT_EQ(next->fetchedCollected.back(), 5);
    EXPECT_EQ(next->current.card, "autumn");
}

TEST_F(ProductFeatureTest, SegmentAttributeDecidesEnabledAndAConfigurationSwitchStopsTheStart) {
    // Segment 509 is not in the served list, which holds just 0. The start still completes, and
    // only the enabled answer is false.
    auto outside = Make("Outside", 509);
    Pump(outside->InitializeAsync({}));
    EXPECT_TRUE(outside->IsInitialized());
    EXPECT_FALSE(outside->IsInitializedAndEnabled());
    EXPECT_EQ(CountOf("Feature is disabled (509)"), 1U);

    // Segment -5 needs no membership: the feature is enabled even with the member list emptied.
    auto everyone = Make("Everyone", -5);
    segments->members.clear();
    Pump(everyone->InitializeAsync({}));
    EXPECT_TRUE(everyone->IsInitializedAndEnabled());

    records->config->f = Features::FeatureFlags::Disabled;
    // The member list is still empty, yet the outcome is that of the config switch: not
    // initialized at all, rather than initialized and disabled as with 509.
    auto off = Make("Off");
    Pump(off->InitializeAsync({}));
    EXPECT_FALSE(off->IsInitialized());
    EXPECT_EQ(off->configuredStamps, -1) << "the typed initialization is never called";
    EXPECT_EQ(CountOf("Feature is disabled permanently (via config)"), 1U);
}

TEST_F(ProductFeatureTest, WaitingCallbacksRunEvenWhenTheFeatureNeverInitializes) {
    auto disabled = Make("Gone", 0, true);
    std::vector<std::string> ran;
    disabled->InvokeWhenInitialized([&] { ran.push_back("queued"); });
    Pump(disabled->InitializeAsync({}));
    EXPECT_EQ(ran, (std::vector<std::string>{"queued"}));
    // No pump follows, so a callback handed over after the finished start has to run inside the
    // call itself.
    disabled->InvokeWhenInitialized([&] { ran.push_back("late"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"queued", "late"}));
}

TEST_F(ProductFeatureTest, TimerRunsOnceOnTheFirstUpdateAfterItsTime) {
    auto feature = Make();
    Pump(feature->InitializeAsync({}));
    int fired = 0;
    // The delay is in seconds: nothing fires at 1999 ms, the update at 2000 ms fires, and the next
    // update does not fire again.
    feature->SetTimer(2.0, [&] { ++fired; });
    clock->Advance(std::chrono::milliseconds(1999));
    feature->Update();
    EXPECT_EQ(fired, 0);
    clock->Advance(std::chrono::milliseconds(1));
    feature->Update();
    feature->Update();
    EXPECT_EQ(fired, 1);
}

TEST_F(ProductFeatureTest, RefetchDuringInitializationWaitsAndReadsTheReplacedRecord) {
    // Without a config the provider falls through to the pending source, which holds the
    // initialization open until SetResult.
    records->config.reset();
    records->pending.emplace();
    auto feature = Make();
    player->Features().SetValue("StampCard", std::string(R"({"collected":1})"));
    auto init = feature->InitializeAsync({});
    // The fetch is requested while the start is still waiting. The stored text changes from 1 to 2
    // before the record arrives, so ending with 2 shows that the text is read after the wait, not
    // when the fetch was requested.
    auto fetch = feature->FetchAsync({});
    player->Features().SetValue("StampCard", std::string(R"({"collected":2})"));
    records->pending->SetResult(std::any());
    Pump(init);
    Pump(fetch);
    EXPECT_EQ(feature->fetchedCollected.back(), 2);
    EXPECT_EQ(CountOf("Feature is not initialized. Reinit cancelled."), 0U);
}

} // namespace ProductFeatureTests
} // namespace Corvella::Tillora
