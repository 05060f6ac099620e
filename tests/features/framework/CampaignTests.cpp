/*
 * Drives small campaign features with a clock moved by hand and checks which campaign is chosen,
 * kept, replaced, saved and restored. Triggers and feature hooks append lines to one shared
 * journal, so the order of calls is tested along with the outcome. A test stores its records
 * first, then creates and initializes the feature, then advances the clock and asks for an update.
 * Later tests build campaigns directly over a bare context to check windows, cooldowns, ranking,
 * extra data and trigger records. The last ones use a feature without campaigns to check
 * configuration gates and unreadable saved state.
 */
#include "FrameworkTestSupport.h"

#include "features/framework/CampaignFeature.h"

#include <gtest/gtest.h>

namespace Corvella::Features::Testing {
namespace CampaignTests {

using namespace std::chrono;

// Carries no data; its type alone is what the trigger listens for.
struct PingMessage {};

// Points at the running fixture's list and owns nothing. The triggers and hooks below use it
// without a null check, so they may run only while a CampaignFeatureTest is alive.
std::vector<std::string>* journal = nullptr;

// A trigger that listens for pings and writes its life to the journal.
class PingTrigger final : public FeatureTriggerOf<PingMessage> {
public:
    PingTrigger(const FeatureTriggerDto& record, std::string owner)
        : FeatureTriggerOf(record), owner_(std::move(owner)) {}
    void Activate(IFeatureTriggerContext* context) override {
        // Both overrides write their line first and then call the base, which does the real work.
        // Without the base call the trigger would be in the journal but would not take part in the
        // messaging.
        journal->push_back("activate trigger of " + owner_);
        FeatureTriggerOf::Activate(context);
    }
    void Reset() override {
        journal->push_back("reset trigger of " + owner_);
        FeatureTriggerOf::Reset();
    }

private:
    std::string owner_;
};

class PingTriggerFactory final : public IFeatureTriggerFactory {
public:
    std::shared_ptr<FeatureTrigger> CreateTrigger(const FeatureTriggerDto& record) override {
        // Campaign() puts the campaign's id into xs, which is how a journal line can tell whose
        // trigger it was. A record without xs gets an empty owner.
        return std::make_shared<PingTrigger>(record, record.xs.value_or(""));
    }
};

// The attribute text is the key under which Configure() stores the record, so the two must stay
// equal.
struct OfferConfig : FeatureCampaignConfig<FeatureCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"offer"};
};

// The state type given to both features below. OfferFeature fills and reads only the single
// campaign.
struct OfferState {
    std::optional<FeatureCampaignState> campaign;
    std::optional<std::vector<std::optional<FeatureCampaignState>>> campaigns;
};
// The member names become the keys of the saved text, which some tests write by hand. Renaming a
// member breaks those texts.
CORVELLA_JSON_FIELDS(OfferState, campaign, campaigns)

class OfferCampaign final : public FeatureCampaignOf<FeatureCampaignDto, FeatureCampaignState> {
public:
    using FeatureCampaignOf::FeatureCampaignOf;
    // This campaign adds nothing of its own to the state, so any saved one is accepted. The
    // activation time comes back without help from here.
    bool TryDeserialize(UtcTime, const FeatureCampaignState&) override { return true; }
};

class OfferFeature final
    : public SingleCampaignFeature<OfferConfig, OfferState, OfferCampaign, FeatureCampaignDto, FeatureCampaignState> {
public:
    OfferFeature(std::shared_ptr<IFeatureContext> context, const FeatureOptions* options)
        : SingleCampaignFeature(std::move(context), options, -1) {}

protected:
    std::shared_ptr<OfferCampaign> CreateCampaign(const FeatureCampaignDto& record) override {
        return std::make_shared<OfferCampaign>(*this, record);
    }
    void OnCampaignStarted(OfferCampaign& c) override { journal->push_back("started " + std::to_string(c.Id())); }
    void OnCampaignCompleted(OfferCampaign& c) override { journal->push_back("completed " + std::to_string(c.Id())); }
    std::shared_ptr<OfferState> GetSerializableState() override {
        auto state = std::make_shared<OfferState>();
        // With no active campaign the state is saved without one, and the next start has nothing
        // to restore and chooses afresh.
        if (ActiveCampaign()) {
            state->campaign = ActiveCampaign()->GetSerializableState();
        }
        return state;
    }
    std::optional<FeatureCampaignState> TryDeserializeCampaign(const OfferState& state) override {
        return state.campaign;
    }
};

// Only starts are logged here, so the journal of this feature has no line for a completion.
class BundleFeature final
    : public MultiCampaignFeature<OfferConfig, OfferState, OfferCampaign, FeatureCampaignDto, FeatureCampaignState> {
public:
    BundleFeature(std::shared_ptr<IFeatureContext> context, const FeatureOptions* options)
        : MultiCampaignFeature(std::move(context), options, -1) {}

protected:
    std::shared_ptr<OfferCampaign> CreateCampaign(const FeatureCampaignDto& record) override {
        return std::make_shared<OfferCampaign>(*this, record);
    }
    void OnCampaignStarted(OfferCampaign& c) override { journal->push_back("started " + std::to_string(c.Id())); }
};

// Makes a record that any player gets: the And gate over no segments holds for everyone, and an st
// or et of 0 leaves that side of the window open. The single trigger carries the campaign's id in
// xs.
FeatureCampaignDto Campaign(std::int32_t id, std::int64_t st = 0, std::int64_t et = 0) {
    FeatureCampaignDto record;
    record.id = id;
    record.sg = Segments::LogicGate::And;
    record.st = st;
    record.et = et;
    FeatureTriggerDto trigger;
    trigger.id = "ping";
    trigger.xs = std::to_string(id);
    record.t = std::vector<std::optional<FeatureTriggerDto>>{trigger};
    return record;
}

class CampaignFeatureTest : public ::testing::Test, public FrameworkFixture {
protected:
    CampaignFeatureTest() {
        // The journal is set and the ping factory registered before any test body runs, because
        // creating a feature's campaigns already needs both.
        journal = &lines;
        services->Add<IFeatureTriggerFactory>(std::make_shared<PingTriggerFactory>());
    }
    // Runs before `lines` is destroyed, so the global pointer does not outlive the list.
    ~CampaignFeatureTest() override { journal = nullptr; }

    // In Unix seconds, the unit of st and et in the records.
    std::int64_t Now() const { return DateTimeUtility::ToUnixTimestamp(clock->UtcNow()); }

    // Must be called before Start(), which reads the stored record while initializing. A second
    // call stores a new record in place of the first, which the tests with several cases rely on.
    void Configure(std::vector<FeatureCampaignDto> campaigns) {
        OfferConfig config;
        // The feature has a gate of its own beside those of its campaigns. Left at Nop, it would
        // keep the whole feature off.
        config.sg = Segments::LogicGate::And;
        // The list is optional and has to be created before anything can be added to it.
        config.c.emplace();
        for (auto& c : campaigns) {
            config.c->push_back(std::move(c));
        }
        records->Set("offer", config);
    }
    // The tag is also the key of the saved state and the name that the log checks look for.
    template <typename T> std::shared_ptr<T> Start(const char* tag = "Offer") {
        FeatureOptions options;
        options.Tag = tag;
        // The options live only until this function returns, so a feature may use the pointer
        // during creation and initialization but not later.
        auto feature = AbstractFeature::Create<T>(Context(), &options);
        Pump(feature->InitializeAsync({}));
        return feature;
    }

    // Tests clear this between steps, so that each comparison covers the calls of one step.
    std::vector<std::string> lines;
};

TEST_F(CampaignFeatureTest, LowerIdWinsThenAnEarlierIdReplacesItAndTheWindowEndsIt) {
    const std::int64_t now = Now();
    // Counted from now, campaign 5 has no limits, 3 ends at 3600 seconds, and 1 runs from 600 to
    // 7200. So 3 wins at the start, 1 from 600 on, and at 7800 both windows are over and only 5 is
    // left.
    Configure({Campaign(5), Campaign(3, 0, now + 3600), Campaign(1, now + 600, now + 7200)});
    auto feature = Start<OfferFeature>();

    // B (3) before A (5) by id; the feature's hook runs before the campaign's triggers are activated.
    ASSERT_NE(feature->ActiveCampaign(), nullptr);
    EXPECT_EQ(feature->ActiveCampaign()->Id(), 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"started 3", "activate trigger of 3"}));
    EXPECT_TRUE(HasFlag(feature->Flags(), StateFlags::Dirty));

    // C (1) comes into its window: the update replaces B, resetting B's triggers before its completion.
    lines.clear();
    // Lands exactly on the start time of campaign 1, so the first second of a window counts as
    // inside it.
    clock->Advance(seconds(600));
    std::shared_ptr<OfferCampaign> campaign;
    ASSERT_TRUE(feature->TryGetCampaign(campaign));
    EXPECT_EQ(campaign->Id(), 3) << "TryGetCampaign keeps the active campaign";
    ASSERT_TRUE(feature->TryUpdateCampaign(campaign));
    EXPECT_EQ(campaign->Id(), 1);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"reset trigger of 3", "completed 3", "started 1", "activate trigger of 1"}));

    // C's window closes; A (5) is still a candidate, so it takes over.
    clock->Advance(seconds(7200));
    ASSERT_TRUE(feature->TryUpdateCampaign(campaign));
    EXPECT_EQ(campaign->Id(), 5);
}

TEST_F(CampaignFeatureTest, UpdateEndsTheCampaignWhenItsWindowClosesAndNothingElseFits) {
    const std::int64_t now = Now();
    Configure({Campaign(3, 0, now + 60)});
    auto feature = Start<OfferFeature>();
    std::shared_ptr<OfferCampaign> campaign;
    clock->Advance(seconds(61));
    ASSERT_TRUE(feature->TryGetCampaign(campaign));
    EXPECT_EQ(campaign->Id(), 3) << "an expired campaign is kept by TryGetCampaign";
    // Drops the lines written at the start, leaving only those of the ending: the triggers are
    // reset before the completion hook runs, and no start follows.
    lines.clear();
    EXPECT_FALSE(feature->TryUpdateCampaign(campaign)) << "the answer is whether a campaign is active";
    EXPECT_EQ(campaign, nullptr);
    EXPECT_EQ(feature->ActiveCampaign(), nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"reset trigger of 3", "completed 3"}));
    EXPECT_TRUE(HasFlag(feature->Flags(), StateFlags::Changed));
}

TEST_F(CampaignFeatureTest, ADuplicateCampaignIdIsDroppedWithOneError) {
    auto first = Campaign(7);
    first.n = "first";
    auto second = Campaign(7);
    second.n = "second";
    // Both records have id 7. The one listed first is kept, and the error names the one that was
    // refused.
    Configure({first, second});
    auto feature = Start<OfferFeature>();
    EXPECT_EQ(feature->Campaigns().Count(), 1);
    EXPECT_EQ(feature->ActiveCampaign()->Name(), "first");
    EXPECT_EQ(
        CountOf("Offer", "Failed to add campaign 'second' (7) because a campaign with the same ID already exists"), 1U);
}

TEST_F(CampaignFeatureTest, ActiveCampaignIsSavedAndRestoredWithItsActivationTime) {
    Configure({Campaign(3), Campaign(5)});
    const std::int64_t started = Now();
    {
        auto feature = Start<OfferFeature>();
        // The update is what saves the state, and the checks below read it from the player under
        // the feature's tag.
        feature->Update();
        // The hour makes the original activation time differ from the time of the restore;
        // otherwise a campaign activated anew would pass as a restored one.
        clock->Advance(hours(1));
    }
    std::string saved;
    ASSERT_TRUE(player->Features().TryGetValue("Offer", saved));
    EXPECT_NE(saved.find("\"cid\":3"), std::string::npos) << saved;

    lines.clear();
    // The first feature went out of scope with its block, so this one can know the campaign only
    // from the saved text.
    auto restored = Start<OfferFeature>();
    ASSERT_NE(restored->ActiveCampaign(), nullptr);
    EXPECT_EQ(restored->ActiveCampaign()->Id(), 3);
    EXPECT_EQ(DateTimeUtility::ToUnixTimestamp(restored->ActiveCampaign()->ActivateTime()), started);
    EXPECT_EQ(lines, (std::vector<std::string>{"activate trigger of 3"})) << "restoring starts no new campaign";
}

// A campaign with a duration and a cooldown runs for its duration: its cooldown only follows a deactivation.
TEST_F(CampaignFeatureTest, ARunningCampaignIsKeptThroughTheSpanOfItsCooldown) {
    const struct {
        const char* what;
        bool withLowerRankedCandidate;
    } cases[] = {{"alone", false}, {"with a lower-ranked candidate", true}};
    for (const auto& c : cases) {
        auto timed = Campaign(3);
        timed.d = 3600;
        timed.cd = 600;
        std::vector<FeatureCampaignDto> campaigns{timed};
        if (c.withLowerRankedCandidate) {
            campaigns.push_back(Campaign(5));
        }
        Configure(campaigns);
        // Clears what the previous case saved, so the second case chooses its campaign instead of
        // restoring one.
        player->Features().SetValue("Offer", std::nullopt);
        auto feature = Start<OfferFeature>();
        ASSERT_NE(feature->ActiveCampaign(), nullptr) << c.what;
        ASSERT_EQ(feature->ActiveCampaign()->Id(), 3) << c.what;

        // 60 seconds lie inside the 600 of the cooldown. A cooldown counted from the activation
        // would reject campaign 3 here, leaving none active in the first case and campaign 5 in
        // the second.
        clock->Advance(seconds(60));
        std::shared_ptr<OfferCampaign> campaign = feature->ActiveCampaign();
        EXPECT_TRUE(feature->TryUpdateCampaign(campaign)) << c.what << ": the answer is whether one is active";
        ASSERT_NE(campaign, nullptr) << c.what;
        EXPECT_EQ(campaign->Id(), 3) << c.what;
        // 3600 seconds of duration less the 60 that have passed.
        EXPECT_EQ(campaign->TimeLeft(), seconds(3540)) << c.what;
    }
}

// A saved activation time later than now (a clock set back, or a damaged save) is taken as now: the campaign
// has its duration ahead of it, and the sums of the time rules stay inside the clock's range.
TEST_F(CampaignFeatureTest, ARestoredActivationLaterThanNowCountsFromNow) {
    const struct {
        const char* what;
        std::int64_t tsa;
    } cases[] = {
        {"ten years ahead", Now() + 10 * 365 * 86400},
        {"at the end of the clock's range", 9223372000},
    };
    for (const auto& c : cases) {
        auto timed = Campaign(3);
        timed.d = 3600;
        timed.cd = 600;
        Configure({timed});
        // Written by hand in the form the feature saves: the campaign's id in cid and its
        // activation time, in Unix seconds, in tsa.
        player->Features().SetValue("Offer",
                                    std::string(R"({"campaign":{"cid":3,"tsa":)") + std::to_string(c.tsa) + "}}");
        auto feature = Start<OfferFeature>();
        ASSERT_NE(feature->ActiveCampaign(), nullptr) << c.what;
        const auto& restored = *feature->ActiveCampaign();
        EXPECT_EQ(restored.ActivateTime(), clock->UtcNow()) << c.what;
        EXPECT_FALSE(restored.IsExpired()) << c.what;
        // The whole duration is left, since it is counted from the corrected time and not from the
        // saved one.
        EXPECT_EQ(restored.TimeLeft(), seconds(3600)) << c.what;
        EXPECT_TRUE(restored.Filter(clock->UtcNow())) << c.what;
    }
}

TEST_F(CampaignFeatureTest, ASavedCampaignNoLongerConfiguredLeavesTheChoiceToTheEnabledHook) {
    // No campaign with id 99 is configured, so the restore finds nothing and the usual selection
    // has to run. The feature must not end up without a campaign.
    player->Features().SetValue("Offer", std::string(R"({"campaign":{"cid":99,"tsa":0}})"));
    Configure({Campaign(4)});
    auto feature = Start<OfferFeature>();
    ASSERT_NE(feature->ActiveCampaign(), nullptr);
    EXPECT_EQ(feature->ActiveCampaign()->Id(), 4);
}

TEST_F(CampaignFeatureTest, TriggersOfTheActiveCampaignFireThroughTheMessenger) {
    Configure({Campaign(3)});
    auto feature = Start<OfferFeature>();
    std::vector<std::string> impressions;
    // The handler refers to `impressions`, which is declared earlier and therefore outlives the
    // subscription.
    auto subscription = feature->TriggerImpressionReceived().Subscribe(
        [&](AbstractFeature&, const FeatureTriggerImpressionEventArgs& args) {
            impressions.push_back(args.Trigger->Id());
        });
    MessengerExtensions::Send(*messenger, PingMessage{});
    EXPECT_EQ(impressions, (std::vector<std::string>{"ping"}));

    // Ended campaigns unregister their triggers.
    feature->ResetCampaigns();
    MessengerExtensions::Send(*messenger, PingMessage{});
    // Still 1: the second ping found no listener.
    EXPECT_EQ(impressions.size(), 1U);
}

TEST_F(CampaignFeatureTest, MultiCampaignFeatureActivatesEveryCandidateInOrder) {
    Configure({Campaign(9), Campaign(2), Campaign(5)});
    auto feature = Start<BundleFeature>("Bundle");
    std::vector<std::shared_ptr<OfferCampaign>> active;
    ASSERT_TRUE(feature->TryGetCampaigns(active));
    ASSERT_EQ(active.size(), 3U);
    // The order is by id and not by the record's order of 9, 2, 5. For each campaign the trigger
    // is activated before the start hook runs, the reverse of the single-campaign feature, where
    // the hook comes first.
    EXPECT_EQ(lines, (std::vector<std::string>{"activate trigger of 2", "started 2", "activate trigger of 5",
                                               "started 5", "activate trigger of 9", "started 9"}));
    std::shared_ptr<OfferCampaign> five;
    EXPECT_TRUE(feature->TryGetCampaign(5, five));
}

TEST_F(CampaignFeatureTest, MultiCampaignFeatureLogsWhenNothingCanStart) {
    const std::int64_t now = Now();
    // The only window opens in 100 seconds, so there is no candidate yet.
    Configure({Campaign(1, now + 100, now + 200)});
    auto feature = Start<BundleFeature>("Bundle");
    feature->StartNewCampaigns();
    // At least one and not exactly one, because initialization may have tried and logged before
    // the explicit call.
    EXPECT_GE(CountOf("Bundle", "No active campaign(s) selected"), 1U);
    EXPECT_TRUE(feature->ActiveCampaigns().empty());
}

// ---------------------------------------------------------------------------------------------------------
// One campaign on its own, over a minimal context.

class BareContext final : public IFeatureCampaignContext {
public:
    // Keeps a reference to the fixture, which has to outlive the context.
    explicit BareContext(FrameworkFixture& f) : fixture(f) {}
    bool IsRequired() const override { return false; }
    bool IsInitializedAndEnabled() const override { return true; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return fixture.loggerFactory->CreateLogger("Bare"); }
    std::shared_ptr<IMessenger> Messenger() const override { return fixture.messenger; }
    std::shared_ptr<const ITimeProvider> TimeProvider() const override { return fixture.timeProvider; }
    std::shared_ptr<const IUrlResolver> ContentUrlResolver() const override { return nullptr; }
    // Does not use the ping factory. Triggers made here write nothing to the journal, whose
    // pointer is null in these tests.
    std::shared_ptr<IFeatureTriggerFactory> TriggerFactory() const override {
        return std::make_shared<DefaultTriggerFactory>();
    }
    IFeatureTriggerContext* TriggerContext() override { return nullptr; }
    // Every campaign is allowed, so the answers in these tests depend on the campaign's own rules.
    bool IsCampaignEnabled(const FeatureCampaign&) const override { return true; }
    FrameworkFixture& fixture;
};

class CampaignWindowTest : public ::testing::Test, public FrameworkFixture {
protected:
    UtcTime Now() const { return clock->UtcNow(); }
    // The fixture base is fully constructed before this member, so passing it on here is fine.
    // Campaigns are locals of the test bodies and are gone before the context is.
    BareContext context{*this};
};

TEST_F(CampaignWindowTest, DurationAndCooldownCountFromActivationAndDeactivation) {
    FeatureCampaignDto record = Campaign(1);
    record.d = 3600;
    record.cd = 600;
    FeatureCampaign campaign(context, record);
    // A start or end of 0 in the record means no limit, shown as the earliest and the latest time
    // the clock type can hold.
    EXPECT_EQ(campaign.StartTime(), UtcTime::min());
    EXPECT_EQ(campaign.EndTime(), UtcTime::max());

    ASSERT_TRUE(campaign.TryActivate(Now()));
    EXPECT_EQ(campaign.TimeLeft(), seconds(3600));
    EXPECT_TRUE(campaign.Filter(Now() + seconds(599))) << "a running campaign is not held back by its cooldown";
    EXPECT_FALSE(campaign.CanActivate(Now())) << "it is already active";
    // Exactly the duration: the campaign counts as expired at 3600 seconds, not one second later.
    clock->Advance(seconds(3600));
    EXPECT_TRUE(campaign.IsExpired());
    ASSERT_TRUE(campaign.TryDeactivate(Now()));
    // The cooldown of 600 seconds counts from the deactivation, so 599 is too early and the next
    // second is enough.
    clock->Advance(seconds(599));
    EXPECT_FALSE(campaign.CanActivate(Now()));
    clock->Advance(seconds(1));
    EXPECT_TRUE(campaign.CanActivate(Now()));

    ASSERT_TRUE(campaign.TryActivate(Now()));
    ASSERT_TRUE(campaign.TryDeactivate(Now()));
    // Also forgets the deactivation just made, so the campaign can be activated again at the same
    // moment.
    campaign.Reset();
    EXPECT_TRUE(campaign.CanActivate(Now())) << "no cooldown after a reset";
}

TEST_F(CampaignWindowTest, CooldownWithoutDurationIsIgnoredAndAnInvertedWindowNeverActivates) {
    FeatureCampaignDto record = Campaign(2);
    // No duration is set, and the cooldown then has no effect: activation is possible right after
    // the deactivation.
    record.cd = 600;
    FeatureCampaign campaign(context, record);
    ASSERT_TRUE(campaign.TryActivate(Now()));
    ASSERT_TRUE(campaign.TryDeactivate(Now()));
    EXPECT_TRUE(campaign.CanActivate(Now()));

    const std::int64_t now = DateTimeUtility::ToUnixTimestamp(Now());
    // Starts 200 seconds after it ends. Such a record still gives a campaign object, but one that
    // cannot be activated, with one log entry.
    FeatureCampaign inverted(context, Campaign(3, now + 100, now - 100));
    EXPECT_FALSE(inverted.CanActivate(Now()));
    EXPECT_EQ(CountOf("Bare", "Incorrect start/end time specified for campaign 3"), 1U);
}

TEST_F(CampaignWindowTest, CollectionOrdersMatchesByRankThenIdAndSkipsCampaignsMadeWithoutSegments) {
    // Campaigns 5 and 9 both ask for segment 40 and so rank alike, which leaves the order between
    // them to the id.
    segments->members = {{0, 0}, {40, 5}};
    FeatureCampaignCollection<FeatureCampaign> campaigns(timeProvider, segments);
    auto a = Campaign(5);
    a.s = std::vector<std::int32_t>{40};
    auto b = Campaign(9);
    b.s = std::vector<std::int32_t>{40};
    auto c = Campaign(1); // And over nothing: every player, but without a segment it ranks last
    auto noGate = Campaign(2);
    noGate.sg = Segments::LogicGate::Nop;
    for (const auto& r : {a, b, c, noGate}) {
        ASSERT_TRUE(campaigns.TryAdd(std::make_shared<FeatureCampaign>(context, r)));
    }
    // An id that is already in the collection is refused with false, and the first campaign stays.
    EXPECT_FALSE(campaigns.TryAdd(std::make_shared<FeatureCampaign>(context, Campaign(5))));
    // Made from an id alone and not from a record, so it has no gate yet and the first filter
    // leaves it out.
    auto coded = std::make_shared<FeatureCampaign>(context, 3);
    campaigns.TryAdd(coded);

    std::vector<std::int32_t> ids;
    for (const auto& campaign : campaigns.Filter(Now())) {
        ids.push_back(campaign->Id());
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 9, 1}));
    // With an And gate over no segments it now matches everyone and becomes the fourth; campaign
    // 2, whose gate is Nop, is still left out.
    coded->SetSegments({}, Segments::LogicGate::And);
    EXPECT_EQ(campaigns.Filter(Now()).size(), 4U);
}

} // namespace CampaignTests
} // namespace Corvella::Features::Testing

namespace Corvella::Features::Testing {
namespace CampaignTests {

TEST_F(CampaignWindowTest, ExtraDataFollowsThePairListRule) {
    FeatureCampaignDto record = Campaign(4);
    // An empty key is skipped alone and the pairs start after it: beetles is 3, beetles again is
    // 9, name is x, and the last entry has no value. Skipping two entries instead would shift the
    // pairs and turn "3" into a key.
    record.dx = std::vector<std::string>{"", "beetles", "3", "beetles", "9", "name", "x", "pending"};
    FeatureCampaign campaign(context, record);
    EXPECT_EQ(campaign.GetDataInt("beetles", 0), 3) << "the first value of a key wins";
    EXPECT_EQ(campaign.GetDataInt("name", 7), 7) << "not a number";
    EXPECT_EQ(campaign.GetDataInt("pending", 7), 7) << "a trailing key is dropped";
    FeatureCampaign bare(context, 5);
    // A campaign made without a record has no extra data, so the given fallback is returned.
    EXPECT_EQ(bare.GetDataInt("beetles", 1), 1);
}

} // namespace CampaignTests
} // namespace Corvella::Features::Testing

namespace Corvella::Features::Testing {
namespace CampaignTests {

TEST_F(CampaignWindowTest, ATriggerRecordWithAnUnknownResetModeDropsOnlyThatTrigger) {
    FeatureCampaignDto record = Campaign(6);
    FeatureTriggerDto broken;
    broken.id = "broken";
    broken.q = 1;
    // No enumerator has this number. Building the trigger fails, and the failure is logged and
    // kept to that one trigger.
    broken.rm = static_cast<ImpressionFilterResetModes>(9);
    FeatureTriggerDto fine;
    fine.id = "fine";
    record.t = std::vector<std::optional<FeatureTriggerDto>>{broken, std::nullopt, fine};
    FeatureCampaign campaign(context, record);
    const auto triggers = campaign.Triggers().ToVector();
    ASSERT_EQ(triggers.size(), 1U);
    EXPECT_EQ(triggers[0]->Id(), "fine");
    // Only the broken record is logged; the missing one in the middle of the list is passed over
    // silently.
    EXPECT_EQ(CountOf("Bare", "Unexpected exception"), 1U);
}

TEST(CampaignRecordTest, TheFirstTriggerIsTheFirstRecordPresent) {
    FeatureTriggerDto a;
    a.id = "a";
    FeatureTriggerDto b;
    b.id = "b";
    using List = std::vector<std::optional<FeatureTriggerDto>>;
    using Triggers = std::optional<List>;
    const struct {
        const char* name;
        Triggers triggers;
        const char* first;
    } cases[] = {
        {"no list", std::nullopt, nullptr},
        {"an empty list", Triggers(List{}), nullptr},
        {"only missing records", Triggers(List{std::nullopt, std::nullopt}), nullptr},
        {"a missing one first", Triggers(List{std::nullopt, b, a}), "b"},
        {"in order", Triggers(List{a, b}), "a"},
    };
    for (const auto& c : cases) {
        FeatureCampaignDto record;
        record.t = c.triggers;
        const FeatureTriggerDto* first = record.FirstTrigger();
        // A null name stands for no trigger at all, and it needs its own branch because the other
        // one dereferences the result.
        if (c.first == nullptr) {
            EXPECT_EQ(first, nullptr) << c.name;
        } else {
            ASSERT_NE(first, nullptr) << c.name;
            EXPECT_EQ(first->id, c.first) << c.name;
        }
    }
}

struct NoteState {
    std::int32_t n = 0;
};
CORVELLA_JSON_FIELDS(NoteState, n)

struct NoteConfig : FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"note"};
};

// Keeps a note of every state it is handed, so a test can tell a fetch without state from no fetch
// at all.
class NoteFeature final : public StatefulFeature<NoteConfig, NoteState> {
public:
    NoteFeature(std::shared_ptr<IFeatureContext> context, const FeatureOptions* options)
        : StatefulFeature(std::move(context), options, -1) {}
    std::vector<std::optional<std::int32_t>> fetched;

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<NoteConfig>, CancellationToken) override {
        return Task<>::CompletedTask();
    }
    Task<> FetchWithStateAsync(std::shared_ptr<NoteState> state, CancellationToken) override {
        // An empty entry means that there was no state to hand over, which differs from a state
        // whose n is 0.
        fetched.push_back(state ? std::optional(state->n) : std::nullopt);
        return Task<>::CompletedTask();
    }
};

struct ConfigGateCase {
    const char* name;
    FeatureFlags flags;
    Segments::LogicGate gate;
    std::vector<std::int32_t> segments;
    bool initialized;
};

class ConfiguredFeatureTest : public ::testing::Test, public FrameworkFixture {
protected:
    std::shared_ptr<NoteFeature> Start(FeatureFlags flags, Segments::LogicGate gate, std::vector<std::int32_t> ids) {
        NoteConfig config;
        config.f = flags;
        config.sg = gate;
        config.s = std::move(ids);
        // The key appears twice on purpose; the first value has to win here as it does for
        // campaigns.
        config.dx = std::vector<std::string>{"a", "1", "a", "2"};
        records->Set("note", config);
        FeatureOptions options;
        options.Tag = "Note";
        auto feature = AbstractFeature::Create<NoteFeature>(Context(), &options);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
};

TEST_F(ConfiguredFeatureTest, RecordSwitchesAndImpossibleGatesTurnTheFeatureOff) {
    // The first case has a gate and segment meant to pass, so the flag alone decides. Over an
    // empty list And holds and Or does not, because no segment can satisfy it. Nop turns the
    // feature off whatever the list contains.
    const ConfigGateCase cases[] = {
        {"Disabled flag", FeatureFlags::Disabled, Segments::LogicGate::And, {0}, false},
        {"And over nothing", FeatureFlags::None, Segments::LogicGate::And, {}, true},
        {"Or over nothing", FeatureFlags::None, Segments::LogicGate::Or, {}, false},
        {"Gate missing", FeatureFlags::None, Segments::LogicGate::Nop, {0}, false},
    };
    for (const auto& c : cases) {
        auto feature = Start(c.flags, c.gate, c.segments);
        EXPECT_EQ(feature->IsInitialized(), c.initialized) << c.name;
        EXPECT_EQ(HasFlag(feature->Flags(), StateFlags::InitOff), !c.initialized) << c.name;
        std::string value;
        // The extra data can be read in every case, including those where the feature was turned
        // off.
        ASSERT_TRUE(feature->Data().TryGetValue("a", value)) << c.name;
        EXPECT_EQ(value, "1") << c.name;
    }
}

TEST_F(ConfiguredFeatureTest, UnreadableStateTextIsDroppedWithAWarning) {
    // An object that is opened but not closed, so parsing fails before any member is read.
    player->Features().SetValue("Note", std::string("{"));
    auto feature = Start(FeatureFlags::None, Segments::LogicGate::And, {});
    ASSERT_TRUE(feature->IsInitializedAndEnabled());
    // The fetch still runs, once and without a state: a damaged save costs the stored data but
    // does not turn the feature off.
    EXPECT_EQ(feature->fetched, (std::vector<std::optional<std::int32_t>>{std::nullopt}));
    EXPECT_EQ(CountOf("Note", "DeserializeState failed"), 1U);
}

} // namespace CampaignTests
} // namespace Corvella::Features::Testing
