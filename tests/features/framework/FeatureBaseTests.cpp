/*
 * Drives a scripted subclass of AbstractFeature through initialization, update passes, pausing,
 * saving and purchase delivery, and checks the flags, hook calls, log lines and stored texts that
 * come out. A test sets the probe's public members, pumps the task from InitializeAsync to its end
 * and then calls Update by hand, so it decides when a pass happens. The player record, clock, logs
 * and purchase source belong to the fixture, and the feature reaches them through Context(). The
 * possible endings of initialization are laid out in parameter tables, because flags, hooks and
 * purchase handling depend on how it ended.
 */
#include "FrameworkTestSupport.h"

#include "features/framework/FeatureCollection.h"

#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

namespace Corvella::Features::Testing {
namespace {

// A feature whose steps do what the test says and which records its hooks.
class ProbeFeature : public AbstractFeature {
public:
    // The default interval of -1 keeps OnUpdate from ever running, so tests that pass no interval
    // see just the other hooks in calls.
    ProbeFeature(std::shared_ptr<IFeatureContext> context, const FeatureOptions* options, std::int32_t intervalMs = -1)
        : AbstractFeature(std::move(context), options, intervalMs) {}

    // Outcome of the configuration step: an answer of true or false, a faulted task, or a task
    // that stays open until the test completes pendingConfig.
    enum class Config { Yes, No, Throws, Pending };
    // Read when the configuration step runs, so set it before InitializeAsync; a later change has
    // no effect on a feature that has already started.
    Config config = Config::Yes;
    bool fetchThrows = false;
    // The answer of UpdateEnabled. Changing it after initialization does nothing by itself; the
    // next Update picks it up.
    bool enabledBySegments = true;
    // No value means there is nothing to save, which is different from not being marked Dirty: a
    // marked feature still has its stored text replaced.
    std::optional<std::string> serialized;
    TaskCompletionSource<bool> pendingConfig;

    // Hooks in the order they ran. Purchases are kept in their own list, so comparing calls as a
    // whole is not disturbed by deliveries.
    std::vector<std::string> calls;
    // One entry per fetch; an entry without a value records a fetch that found no stored state.
    std::vector<std::optional<std::string>> fetchedStates;
    std::vector<std::string> purchases;

    // Lets a test mark the state from outside. The mark alone stores nothing; Update or the
    // collection's SaveDirtyStates does the writing.
    void Dirty() { SetDirty(); }
    void Changed_() { SetChanged(); }

protected:
    Task<bool> InitializeConfigurationAsync(CancellationToken) override {
        switch (config) {
        case Config::Yes:
            return Task<bool>::FromResult(true);
        case Config::No:
            return Task<bool>::FromResult(false);
        case Config::Throws:
            // The failure travels in the returned task and is not thrown from the call, so the
            // feature meets it when it awaits the step.
            return Task<bool>::FromException(std::make_exception_ptr(InvalidDataException("broken record")));
        case Config::Pending:
            return pendingConfig.Task();
        }
        // Reached only if config holds a value outside the enumerators; it keeps a return on every
        // path.
        return Task<bool>::FromResult(true);
    }
    Task<> FetchStateAsync(std::optional<std::string> state, CancellationToken) override {
        // Recorded before the failure check, so a fetch that is told to fail leaves its entry too.
        fetchedStates.push_back(state);
        if (fetchThrows) {
            return Task<>::FromException(std::make_exception_ptr(InvalidDataException("bad state")));
        }
        return Task<>::CompletedTask();
    }
    std::optional<std::string> Serialize() override { return serialized; }
    bool UpdateEnabled(const Segments::ISegmentQuery&) override { return enabledBySegments; }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void OnDisable() override { calls.push_back("OnDisable"); }
    void OnUpdate() override { calls.push_back("OnUpdate"); }
    void OnInitialized() override {
        // Recorded ahead of the base call, so any hook raised from inside that call would be
        // listed after this one.
        calls.push_back("OnInitialized");
        AbstractFeature::OnInitialized();
    }
    void OnChanged() override { calls.push_back("OnChanged"); }
    void OnPaused(bool paused) override { calls.push_back(paused ? "OnPaused(true)" : "OnPaused(false)"); }
    void OnPurchase(const Store::PurchaseResult& result) override { purchases.push_back(result.ProductId()); }
};

// Exists for its name: the default tag is derived from the created type, and this one turns into
// "DailyBonus".
class DailyBonusFeature final : public ProbeFeature {
public:
    using ProbeFeature::ProbeFeature;
};

// A second kind, for a collection holding two features (it holds one of each kind).
class OtherProbeFeature final : public ProbeFeature {
public:
    using ProbeFeature::ProbeFeature;
};

class FeatureBaseTest : public ::testing::Test, public FrameworkFixture {
protected:
    // Takes the options by value because it may fill in the tag. The pointer given to Create
    // refers to this local copy and is valid only until Make returns.
    std::shared_ptr<ProbeFeature> Make(FeatureOptions options = {}, std::int32_t intervalMs = -1) {
        if (options.Tag.empty()) {
            // With a fixed tag the tests can ask for log lines under "Probe" and, when no
            // serialization key is set, find the state under the same word.
            options.Tag = "Probe";
        }
        return AbstractFeature::Create<ProbeFeature>(Context(), &options, intervalMs);
    }
    // The returned feature already has its initialization hooks in calls and may still carry the
    // Changed mark, so tests that compare the whole list first run one Update and clear it.
    std::shared_ptr<ProbeFeature> Initialized(FeatureOptions options = {}, std::int32_t intervalMs = -1) {
        auto feature = Make(std::move(options), intervalMs);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
};

TEST_F(FeatureBaseTest, DefaultTagIsTheClassNameWithoutFeature) {
    // Null options leave the feature to name itself, and the analytics tag and serialization key
    // then follow the same default.
    auto feature = AbstractFeature::Create<DailyBonusFeature>(Context(), nullptr);
    EXPECT_EQ(feature->Tag(), "DailyBonus");
    EXPECT_EQ(feature->AnalyticsTag(), "DailyBonus");
    EXPECT_EQ(feature->SerializationKey(), "DailyBonus");
    Pump(feature->InitializeAsync({}));
    EXPECT_GT(CountOf("DailyBonus", "Feature is ON"), 0U);
}

struct LifeCycleCase {
    // Becomes the suffix of the generated test name, so it has to be unique in the table and made
    // of letters, digits or underscores.
    const char* name;
    ProbeFeature::Config config;
    bool fetchThrows;
    bool optionsDisabled;
    // The complete expected flag value, not a mask: an additional flag on the feature fails the
    // case as well.
    std::int32_t flags;
    bool initializedAndEnabled;
    bool onInitialized;
    // Must not be null, since its first character is read to tell a case that expects a hook from
    // one that expects none.
    const char* enabledHook;
    // The information line the outcome logs.
    const char* logged;
};

class FeatureLifeCycleTest : public FeatureBaseTest, public ::testing::WithParamInterface<LifeCycleCase> {};

TEST_P(FeatureLifeCycleTest, InitializationEndsInOneStateWithTheEnabledHooksOnce) {
    const auto& c = GetParam();
    FeatureOptions options;
    options.Disabled = c.optionsDisabled;
    auto feature = Make(options);
    feature->config = c.config;
    feature->fetchThrows = c.fetchThrows;

    // Nothing is expected to be thrown here, even when the configuration or the fetch fails: the
    // feature absorbs the failure and shows it in its flags.
    Pump(feature->InitializeAsync({}));

    EXPECT_EQ(static_cast<std::int32_t>(feature->Flags()), c.flags);
    EXPECT_EQ(feature->IsInitializedAndEnabled(), c.initializedAndEnabled);
    const auto messages = logs->Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), std::string(c.logged)), 1) << c.logged;
    const auto& calls = feature->calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnInitialized"), c.onInitialized ? 1 : 0);
    if (c.enabledHook[0] != '\0') {
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(c.enabledHook)), 1);
    } else {
        // An empty list also rules out OnPaused, OnChanged and the rest, which the separate counts
        // above would not notice.
        EXPECT_TRUE(calls.empty());
    }
    // Every outcome but the options switch is final: a second start fails.
    if (!c.optionsDisabled) {
        // EXPECT_THROW checks only the type, so the inner try compares the message and then
        // rethrows; without the rethrow the outer check would see no exception. The error comes
        // from the call itself, before there is a task to await.
        EXPECT_THROW(
            {
                try {
                    feature->InitializeAsync({});
                } catch (const InvalidOperationException& e) {
                    EXPECT_STREQ(e.what(), "InitializeAsync can only be called once");
                    throw;
                }
            },
            InvalidOperationException);
    } else {
        EXPECT_TRUE(feature->InitializeAsync({}).IsCompletedSuccessfully());
    }
}

// Flags are written as sums so that the single bits stay readable. The first row is 64 + 4 + 8192
// = 8260, and the failed fetch has one bit more, 8262.
INSTANTIATE_TEST_SUITE_P(States, FeatureLifeCycleTest,
                         ::testing::Values(
                             // Initialized + Enabled + Changed.
                             LifeCycleCase{"Initialized", ProbeFeature::Config::Yes, false, false, 64 + 4 + 8192, true,
                                           true, "OnEnable", "Feature is ON"},
                             // The state fetch failed: initialized but not enabled; OnInitialized still runs.
                             LifeCycleCase{"FetchFailed", ProbeFeature::Config::Yes, true, false, 64 + 2 + 4 + 8192,
                                           false, true, "OnDisable", "Feature is OFF"},
                             // The configuration said no: off for good, never OnInitialized.
                             LifeCycleCase{"InitOff", ProbeFeature::Config::No, false, false, 1 + 4 + 8192, false,
                                           false, "OnDisable", "Feature is disabled (via configuration)"},
                             LifeCycleCase{"InitializeFailed", ProbeFeature::Config::Throws, false, false,
                                           128 + 4 + 8192, false, false, "OnDisable", "Feature is OFF"},
                             // Switched off by its options: no flag at all, no hook.
                             LifeCycleCase{"OptionsDisabled", ProbeFeature::Config::Yes, false, true, 0, false, false,
                                           "", "Feature is disabled (via options)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeatureBaseTest, StateTextIsReadAtInitializationAndSavedOnTheNextPassAfterDirty) {
    // Stored before the feature starts, because the text is read during initialization.
    player->Features().SetValue("ProbeKey", std::string(R"({"n":1})"));
    FeatureOptions options;
    // An explicit key replaces the tag as the place where the state is read and written.
    options.SerializationKey = "ProbeKey";
    auto feature = Initialized(options);
    ASSERT_EQ(feature->fetchedStates.size(), 1U);
    EXPECT_EQ(feature->fetchedStates[0], std::optional<std::string>(R"({"n":1})"));

    feature->serialized = R"({"n":2})";
    feature->Dirty();
    std::string stored;
    ASSERT_TRUE(player->Features().TryGetValue("ProbeKey", stored));
    EXPECT_EQ(stored, R"({"n":1})") << "saving waits for the periodic pass";
    feature->Update();
    ASSERT_TRUE(player->Features().TryGetValue("ProbeKey", stored));
    EXPECT_EQ(stored, R"({"n":2})");
    EXPECT_FALSE(HasFlag(feature->Flags(), StateFlags::Dirty));
    const auto messages = logs->Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), R"(Deserialize: {"n":1})"), 1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), R"(Serialize: {"n":2})"), 1);

    // Nothing to save stores an empty text, which reads back as no state.
    feature->serialized.reset();
    // Marked again because the previous pass cleared the mark; without it the next Update would
    // leave the old text in place.
    feature->Dirty();
    feature->Update();
    EXPECT_FALSE(player->Features().TryGetValue("ProbeKey", stored));
}

// Going to the background, the collection writes every Dirty state at once: the feature's pass may be many frames
// away (one feature a frame), and the game may end before it.
TEST_F(FeatureBaseTest, TheCollectionWritesDirtyStatesAtOnceWithoutWaitingForTheirPass) {
    FeatureOptions first;
    first.SerializationKey = "FirstKey";
    FeatureOptions second;
    second.SerializationKey = "SecondKey";
    auto dirty = Initialized(first);
    second.Tag = "OtherProbe";
    // Created directly since Make builds only ProbeFeature, and a second object of that type could
    // not join the collection.
    auto clean = AbstractFeature::Create<OtherProbeFeature>(Context(), &second, -1);
    Pump(clean->InitializeAsync({}));
    FeatureCollection collection(clock);
    collection.Add(dirty);
    collection.Add(clean);
    dirty->serialized = R"({"n":2})";
    // The unmarked feature gets a text as well. If it had nothing to serialize, the last check
    // would pass even if the collection wrote it by mistake.
    clean->serialized = R"({"n":3})";
    dirty->Dirty();

    collection.SaveDirtyStates();
    std::string stored;
    ASSERT_TRUE(player->Features().TryGetValue("FirstKey", stored));
    EXPECT_EQ(stored, R"({"n":2})");
    EXPECT_FALSE(HasFlag(dirty->Flags(), StateFlags::Dirty));
    EXPECT_FALSE(player->Features().TryGetValue("SecondKey", stored)) << "a state not marked is left alone";
}

TEST_F(FeatureBaseTest, ChangedBecomesOneOnChangedAndASegmentSwitchRaisesTheEnabledHookFirst) {
    auto feature = Initialized();
    feature->Update(); // the Changed mark of the initialization
    // Drops the hooks of initialization and of the first pass, so the comparison below covers only
    // what this test causes.
    feature->calls.clear();
    feature->Changed_();
    feature->Update();
    // The second pass finds the mark already used up and must add nothing.
    feature->Update();
    EXPECT_EQ(feature->calls, (std::vector<std::string>{"OnChanged"}));

    feature->calls.clear();
    // Changed_ is not called this time: the switch found during the pass is itself enough to raise
    // OnChanged after OnDisable.
    feature->enabledBySegments = false;
    feature->Update();
    EXPECT_EQ(feature->calls, (std::vector<std::string>{"OnDisable", "OnChanged"}));
    EXPECT_FALSE(feature->IsInitializedAndEnabled());
}

TEST_F(FeatureBaseTest, OnUpdateRunsOncePerIntervalOfTheTickCount) {
    auto feature = Initialized({}, 1000);
    auto updates = [&] { return std::count(feature->calls.begin(), feature->calls.end(), "OnUpdate"); };
    // The first pass runs OnUpdate at once; the interval only counts from there.
    feature->Update();
    EXPECT_EQ(updates(), 1);
    // The elapsed time must exceed the interval. With 1000 ms, a pass at 1000 ms is skipped and
    // the one at 1001 ms runs.
    clock->Advance(std::chrono::milliseconds(1000));
    feature->Update();
    EXPECT_EQ(updates(), 1) << "exactly the interval is not enough";
    clock->Advance(std::chrono::milliseconds(1));
    feature->Update();
    EXPECT_EQ(updates(), 2);

    FeatureOptions neverOptions;
    neverOptions.Tag = "Never";
    auto never = Initialized(neverOptions, -1);
    // A long wait shows that -1 is not treated as a very short interval that has long passed.
    clock->Advance(std::chrono::hours(1));
    never->Update();
    never->Update();
    EXPECT_EQ(std::count(never->calls.begin(), never->calls.end(), "OnUpdate"), 0);
}

TEST_F(FeatureBaseTest, PausingTwiceLogsAndCallsTheHookOnce) {
    auto feature = Initialized();
    feature->SetPaused(true);
    // Setting the value it already has must be ignored, or the log line and the hook would both
    // appear twice.
    feature->SetPaused(true);
    EXPECT_TRUE(feature->IsPaused());
    EXPECT_TRUE(feature->IsInitializedAndEnabled()) << "pausing only informs the feature";
    EXPECT_EQ(CountOf("Probe", "Feature is PAUSED"), 1U);
    EXPECT_EQ(std::count(feature->calls.begin(), feature->calls.end(), "OnPaused(true)"), 1);
}

TEST_F(FeatureBaseTest, PurchasesBeforeInitializationAreDeliveredOnceInOrderAfterIt) {
    FeatureOptions options;
    // Ties the feature to purchases delivered for page 7.
    options.PaymentPageId = 7;
    auto feature = Make(options);
    feature->config = ProbeFeature::Config::Pending;
    // Stays unfinished at the configuration step, so both deliveries below arrive while the
    // feature is initializing and have to be queued.
    auto init = feature->InitializeAsync({});
    purchases->Deliver(7, "a");
    purchases->Deliver(7, "b");
    EXPECT_TRUE(feature->purchases.empty());
    feature->pendingConfig.SetResult(true);
    Pump(init);
    EXPECT_EQ(feature->purchases, (std::vector<std::string>{"a", "b"}));
    // After the queue has been emptied a purchase goes straight through, with no pumping, and the
    // first two are not repeated.
    purchases->Deliver(7, "c");
    EXPECT_EQ(feature->purchases, (std::vector<std::string>{"a", "b", "c"}));
}

// A purchase must never vanish: once a feature is known never to initialize, it is delivered at once.
struct NeverInitializedCase {
    const char* name;
    ProbeFeature::Config config;
    bool optionsDisabled;
};

class PurchaseFallbackTest : public FeatureBaseTest, public ::testing::WithParamInterface<NeverInitializedCase> {};

TEST_P(PurchaseFallbackTest, PurchaseAfterTheFeatureEndedUninitializedIsDeliveredAtOnce) {
    FeatureOptions options;
    options.PaymentPageId = 3;
    options.Disabled = GetParam().optionsDisabled;
    auto feature = Make(options);
    feature->config = GetParam().config;
    Pump(feature->InitializeAsync({}));
    ASSERT_FALSE(feature->IsInitialized());

    purchases->Deliver(3, "gems");
    EXPECT_EQ(feature->purchases, (std::vector<std::string>{"gems"}));
    std::vector<std::string> later;
    // No initialization will follow, so the callback has to run inside this call instead of
    // waiting for one.
    feature->InvokeWhenInitialized([&] { later.push_back("ran"); });
    EXPECT_EQ(later, (std::vector<std::string>{"ran"}));
}

// A failed state fetch has no row here, because that feature still counts as initialized.
INSTANTIATE_TEST_SUITE_P(Outcomes, PurchaseFallbackTest,
                         ::testing::Values(NeverInitializedCase{"InitOff", ProbeFeature::Config::No, false},
                                           NeverInitializedCase{"Failed", ProbeFeature::Config::Throws, false},
                                           NeverInitializedCase{"OptionsDisabled", ProbeFeature::Config::Yes, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeatureBaseTest, QueuedPurchaseOfAFeatureSwitchedOffByItsOptionsIsDeliveredWhenItStarts) {
    FeatureOptions options;
    options.PaymentPageId = 4;
    options.Disabled = true;
    auto feature = Make(options);
    // Arrives before InitializeAsync, when the feature has not yet acted on its options, so it is
    // held back until the start.
    purchases->Deliver(4, "early");
    Pump(feature->InitializeAsync({}));
    EXPECT_EQ(feature->purchases, (std::vector<std::string>{"early"}));
}

TEST_F(FeatureBaseTest, FetchWhileInitializingFailsAndAfterwardsReadsTheStateAgain) {
    auto feature = Make();
    feature->config = ProbeFeature::Config::Pending;
    auto init = feature->InitializeAsync({});
    // Refused by the call itself. The running initialization is not harmed and finishes normally
    // below.
    EXPECT_THROW(feature->FetchAsync({}), InvalidOperationException);
    feature->pendingConfig.SetResult(true);
    Pump(init);

    // No serialization key was given, so the tag "Probe" is the key.
    player->Features().SetValue("Probe", std::string("second"));
    Pump(feature->FetchAsync({}));
    // The first entry comes from initialization, the second from the explicit fetch.
    ASSERT_EQ(feature->fetchedStates.size(), 2U);
    EXPECT_EQ(feature->fetchedStates[1], std::optional<std::string>("second"));
    EXPECT_TRUE(feature->IsInitializedAndEnabled());
}

} // namespace
} // namespace Corvella::Features::Testing
