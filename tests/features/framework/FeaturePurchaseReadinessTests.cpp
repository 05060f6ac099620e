// What a feature tells the purchase manager before it hands over a purchase: whether the purchase reaches the
// feature's purchase hook now, and when that becomes so. The manager records a purchase as granted only when the
// feature said it can take it, so the answer must match what Consume does, in every state of the life cycle.

#include "FrameworkTestSupport.h"

#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Features::Testing {
namespace {

// A feature whose configuration the test answers, recording the purchases its hook received.
class ReadinessProbeFeature final : public AbstractFeature {
public:
    // The default arguments of the base are not used here: the options pointer comes straight from
    // the test and may describe a feature that is switched off.
    ReadinessProbeFeature(std::shared_ptr<IFeatureContext> context, const FeatureOptions* options)
        : AbstractFeature(std::move(context), options, -1) {}

    // Initialization stays pending until a test settles this source, which is how a row holds the
    // feature in its initializing state. It can be settled once, so each row needs a fresh
    // feature.
    TaskCompletionSource<bool> configuration;
    std::vector<std::string> purchases;

protected:
    Task<bool> InitializeConfigurationAsync(CancellationToken) override { return configuration.Task(); }
    void OnPurchase(const Store::PurchaseResult& result) override { purchases.push_back(result.ProductId()); }
};

// The three real endings are a configuration answer of true, an answer of false and an exception;
// None leaves the pending configuration untouched.
enum class ReadinessEnd { None, Initializes, SwitchedOff, Fails };

// A row describes one feature's path: perhaps started, ended by one step, offered a purchase, then
// ended by a second step. A row uses at most one of the two endings, because the configuration can
// be settled once.
struct ReadinessCase {
    const char* name;
    bool disabledByOptions;
    bool started;
    // How the initialization ends before the purchase, and after it.
    ReadinessEnd before;
    ReadinessEnd after;
    // Whether the purchase reaches the hook at once.
    bool now;
};

class FeaturePurchaseReadinessTest : public ::testing::Test, public FrameworkFixture {
protected:
    // Create returns the feature under a shared pointer, the ownership that the last test
    // deliberately does without. Page 9 must match the page the test delivers to, or the purchase
    // would find no consumer. The options die when this returns, so their address is good for the
    // creation alone.
    std::shared_ptr<ReadinessProbeFeature> Make(bool disabledByOptions) {
        FeatureOptions options;
        options.Tag = "ReadinessProbe";
        options.PaymentPageId = 9;
        options.Disabled = disabledByOptions;
        return AbstractFeature::Create<ReadinessProbeFeature>(Context(), &options);
    }
    void End(ReadinessProbeFeature& feature, ReadinessEnd end) {
        switch (end) {
        case ReadinessEnd::None:
            return;
        case ReadinessEnd::Initializes:
            feature.configuration.SetResult(true);
            break;
        case ReadinessEnd::SwitchedOff:
            feature.configuration.SetResult(false);
            break;
        case ReadinessEnd::Fails:
            feature.configuration.SetException(std::make_exception_ptr(InvalidDataException("broken record")));
            break;
        }
        // Settling the source may leave the rest of the initialization queued on the main-thread
        // queue; pumping here lets the caller check the resulting state straight away.
        queue.Pump();
    }
};

// For "initializing, then failed" the feature first answers false, and neither the callback nor
// the hook sees anything. After the exception the callback has run once with true and the hook has
// received "gems", so a failed feature still takes its purchase.
TEST_F(FeaturePurchaseReadinessTest, TheFeatureCanConsumeExactlyWhenConsumeReachesItsHookAndSaysWhenThatBegins) {
    const ReadinessCase cases[] = {
        {"initialized", false, true, ReadinessEnd::Initializes, ReadinessEnd::None, true},
        {"off by its options, not started", true, false, ReadinessEnd::None, ReadinessEnd::None, true},
        {"off by its configuration", false, true, ReadinessEnd::SwitchedOff, ReadinessEnd::None, true},
        {"failed", false, true, ReadinessEnd::Fails, ReadinessEnd::None, true},
        {"not started, then initialized", false, false, ReadinessEnd::None, ReadinessEnd::Initializes, false},
        {"initializing, then initialized", false, true, ReadinessEnd::None, ReadinessEnd::Initializes, false},
        {"initializing, then off by its configuration", false, true, ReadinessEnd::None, ReadinessEnd::SwitchedOff,
         false},
        {"initializing, then failed", false, true, ReadinessEnd::None, ReadinessEnd::Fails, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto feature = Make(c.disabledByOptions);
        std::optional<Task<>> init;
        if (c.started) {
            init = feature->InitializeAsync({});
        }
        End(*feature, c.before);

        EXPECT_EQ(feature->CanConsumeNow(), c.now);
        std::vector<bool> readyAt;
        // The callback stores the answer given at that moment instead of counting calls, so one
        // entry of true proves both a single call and that the feature was ready when it came.
        feature->WhenCanConsume([&] { readyAt.push_back(feature->CanConsumeNow()); });
        EXPECT_EQ(readyAt, c.now ? std::vector<bool>{true} : std::vector<bool>{}) << "called back at once when ready";
        // The purchase goes in before the second ending, so in a waiting row it has to be kept by
        // the feature and handed to the hook later.
        purchases->Deliver(9, "gems");
        EXPECT_EQ(feature->purchases, c.now ? std::vector<std::string>{"gems"} : std::vector<std::string>{})
            << "Consume reaches the hook now exactly when the feature said it can";

        // Of the unstarted rows, the one switched off by its options has no later ending and stays
        // unstarted; "not started, then initialized" starts here, with its purchase already
        // waiting.
        if (!c.started && c.after != ReadinessEnd::None) {
            init = feature->InitializeAsync({});
        }
        End(*feature, c.after);
        EXPECT_EQ(readyAt, std::vector<bool>{true}) << "called back once, when the feature can consume";
        // One "gems" in both kinds of row: a purchase that was taken at once is not delivered
        // again, and a waiting one is not lost.
        EXPECT_EQ(feature->purchases, std::vector<std::string>{"gems"});
        EXPECT_TRUE(feature->CanConsumeNow());
        // Empty for the row that never starts. Elsewhere the task is run to its end inside the
        // iteration, before the feature it belongs to goes away.
        if (init) {
            Pump(*init);
        }
    }
}

// The feature lives on the stack, outside any shared pointer, and is not initialized. One made
// through Make would let the purchase wait in that state; this one hands it to the hook within
// Consume.
TEST_F(FeaturePurchaseReadinessTest, AFeatureNotHeldAsASharedObjectCanConsumeAtOnce) {
    FeatureOptions options;
    options.Tag = "ReadinessProbe";
    ReadinessProbeFeature feature(Context(), &options);
    EXPECT_TRUE(feature.CanConsumeNow()) << "nothing could run a queued delivery later";
    feature.Consume(
        Store::PurchaseResult(9, "gems", "t-1", std::string(), nullptr, std::nullopt, Store::PurchaseFlags::None));
    EXPECT_EQ(feature.purchases, std::vector<std::string>{"gems"});
}

} // namespace
} // namespace Corvella::Features::Testing
