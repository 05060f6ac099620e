/*
 * Checks how FeatureCollection registers features, starts them, shares out update passes and
 * refetches their state. Most tests use a stub whose initialization task the test completes
 * itself, which lets them stop the collection halfway and look at it. Features are added first;
 * InitializeAsync then closes the collection to changes, and passes begin once the required
 * features have finished, even with a failure. The last test uses a real AbstractFeature, because
 * it depends on how that class treats a fetch during initialization.
 */
#include "FrameworkTestSupport.h"

#include "features/framework/FeatureCollection.h"

#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

namespace Corvella::Features::Testing {
namespace {

// A feature of the collection's own interfaces only, counting its passes.
class CountingFeature : public IFeature, public IFeatureInfo, public IUpdatable {
public:
    explicit CountingFeature(bool required = false) : required_(required) {}
    Task<> InitializeAsync(CancellationToken) override {
        // Counted before the task is handed out, so a test can see that a feature was started
        // although its task is still open.
        ++initCalls;
        return init.Task();
    }
    Task<> FetchAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    void Update() override { ++updates; }
    bool IsRequired() const override { return required_; }
    // Constant, so a missing pass cannot be explained by the feature being switched off.
    bool IsInitializedAndEnabled() const override { return true; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return nullptr; }
    std::shared_ptr<IMessenger> Messenger() const override { return nullptr; }

    // May be completed before or after InitializeAsync is called; the tests do both.
    TaskCompletionSource<> init;
    int initCalls = 0;
    int updates = 0;

private:
    bool required_;
};

// Each N makes a distinct type, which is needed because the collection accepts one feature per
// type.
template <int N> class Numbered final : public CountingFeature {
public:
    using CountingFeature::CountingFeature;
};

// The comma fold runs from left to right, so all[i] holds Numbered<i> and the vector has the same
// order as the registrations.
template <int... I>
void AddNumbered(FeatureCollection& collection, std::vector<std::shared_ptr<CountingFeature>>& all,
                 std::integer_sequence<int, I...>) {
    (
        [&] {
            auto feature = std::make_shared<Numbered<I>>();
            // Completed in advance, so starting the collection does not wait for any of them.
            feature->init.SetResult();
            all.push_back(feature);
            collection.Add(feature);
        }(),
        ...);
}

class FeatureCollectionTest : public ::testing::Test, public FrameworkFixture {
protected:
    std::shared_ptr<FeatureCollection> collection = std::make_shared<FeatureCollection>(clock);
};

TEST_F(FeatureCollectionTest, EachFrameGivesOneOfSixtyEightFeaturesItsPassInRegistrationOrder) {
    std::vector<std::shared_ptr<CountingFeature>> all;
    AddNumbered(*collection, all, std::make_integer_sequence<int, 68>{});
    // An early call must not use up a turn either: if it moved the position on, the second passes
    // counted below would fall on other features.
    collection->Update();
    EXPECT_EQ(all[0]->updates, 0) << "no pass before initialization";
    Pump(collection->InitializeAsync({}));

    // 71 frames make one full round of 68 and three more, so features 0 to 2 get two passes and
    // the others one.
    for (int frame = 0; frame < 68 + 3; ++frame) {
        collection->Update();
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->updates, i < 3 ? 2 : 1) << "feature " << i;
    }
}

TEST_F(FeatureCollectionTest, OnlyRequiredFeaturesAreAwaited) {
    auto required = std::make_shared<Numbered<1>>(true);
    auto optional = std::make_shared<Numbered<2>>(false);
    collection->Add(required);
    collection->Add(optional);
    auto init = collection->InitializeAsync({});
    // Pumps a fixed number of times, because init cannot finish while the required feature is
    // open.
    for (int i = 0; i < 10; ++i) {
        queue.Pump();
    }
    EXPECT_EQ(optional->initCalls, 1);
    EXPECT_FALSE(init.IsCompleted()) << "waits for the required one";
    required->init.SetResult();
    Pump(init);
    EXPECT_TRUE(collection->CanUpdate());
    // Still open at the end, which proves that updates were allowed without it.
    EXPECT_FALSE(optional->init.Task().IsCompleted());
}

TEST_F(FeatureCollectionTest, AFaultedRequiredFeatureFaultsTheCollectionAfterTheOthersAndUpdatesStillStart) {
    auto failing = std::make_shared<Numbered<1>>(true);
    auto other = std::make_shared<Numbered<2>>(true);
    collection->Add(failing);
    collection->Add(other);
    // The failing feature is registered first, so the check of initCalls below shows that its
    // fault does not keep the next one from starting.
    failing->init.SetException(std::make_exception_ptr(InvalidDataException("broken")));
    other->init.SetResult();
    auto init = collection->InitializeAsync({});
    EXPECT_THROW(Pump(init), InvalidDataException);
    EXPECT_EQ(other->initCalls, 1);
    collection->Update();
    // One frame serves one feature, and the first turn belongs to the first registered, even
    // though its initialization failed.
    EXPECT_EQ(failing->updates, 1);
}

TEST_F(FeatureCollectionTest, RegistrationRules) {
    collection->Add(std::make_shared<Numbered<1>>());
    // A different object of the same type: duplicates are recognized by type, not by identity.
    EXPECT_THROW(collection->Add(std::make_shared<Numbered<1>>()), ArgumentException);
    EXPECT_THROW(collection->Add(nullptr), ArgumentNullException);
    EXPECT_NE(collection->Get<Numbered<1>>(), nullptr);
    EXPECT_EQ(collection->Get<CountingFeature>(), nullptr) << "a base class finds nothing";
    EXPECT_EQ(collection->Get<IUpdatable>(), nullptr);
    Pump(Task<>(collection->InitializeAsync({})));
    // The message is checked by hand, and FAIL covers the case where nothing is thrown.
    try {
        collection->InitializeAsync({});
        FAIL() << "no error";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The collection is read-only.");
    }
    // Uses a type not yet registered, so the error can only come from the closed collection and
    // not from the duplicate rule.
    EXPECT_THROW(collection->Add(std::make_shared<Numbered<2>>()), InvalidOperationException);
    EXPECT_THROW(collection->Clear(), InvalidOperationException);
}

// A framework feature that remembers the state texts it fetched; its configuration step waits for the test.
class SlowFeature final : public AbstractFeature {
public:
    SlowFeature(std::shared_ptr<IFeatureContext> context, const FeatureOptions* options)
        : AbstractFeature(std::move(context), options, -1) {}
    TaskCompletionSource<bool> config;
    std::vector<std::optional<std::string>> fetched;

protected:
    Task<bool> InitializeConfigurationAsync(CancellationToken) override { return config.Task(); }
    Task<> FetchStateAsync(std::optional<std::string> state, CancellationToken) override {
        fetched.push_back(state);
        return Task<>::CompletedTask();
    }
};

TEST_F(FeatureCollectionTest, RefetchWaitsForAFeatureStillInitializingInsteadOfKeepingTheOldRecord) {
    FeatureOptions options;
    options.Tag = "Slow";
    options.Required = true;
    auto feature = AbstractFeature::Create<SlowFeature>(Context(), &options);
    collection->Add(feature);
    player->Features().SetValue("Slow", std::string("old account"));
    auto init = collection->InitializeAsync({});
    for (int i = 0; i < 5; ++i) {
        queue.Pump();
    }
    ASSERT_TRUE(feature->IsInitializing());

    // The cloud restore replaced the record while the feature was still starting.
    player->Features().SetValue("Slow", std::string("new account"));
    // Asked for while the feature is initializing, when its own FetchAsync would throw, so the
    // collection has to hold the request until the feature is ready.
    auto fetch = collection->FetchAsync({});
    for (int i = 0; i < 5; ++i) {
        queue.Pump();
    }
    feature->config.SetResult(true);
    Pump(init);
    EXPECT_NO_THROW(Pump(fetch));
    ASSERT_FALSE(feature->fetched.empty());
    // Looks at the last fetch only: whichever record initialization read, the feature must end up
    // with the new one.
    EXPECT_EQ(feature->fetched.back(), std::optional<std::string>("new account"));
    EXPECT_TRUE(collection->CanUpdate());
}

} // namespace
} // namespace Corvella::Features::Testing
