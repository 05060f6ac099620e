/*
 * Checks the life of a challenge: starting, progress, completion, time-out, cooldown, repeat and
 * reset, and the variant that advances by messages. A fake owner supplies the clock, the enabled
 * and paused switches, the messenger and the log, and a recording challenge notes its hooks in
 * call order. Tests change the owner's state, call an operation and compare its answer with the
 * hooks and log lines it caused. The message-driven tests send through the owner's messenger and
 * look at impressions and progress separately.
 */
#include "features/framework/challenges/ChallengeCenterChallenge.h"
#include "features/framework/challenges/FeatureChallenge.h"

#include "backend/localization/DictionaryLocalizationProvider.h"
#include "backend/localization/LocalizationProvider.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/Exceptions.h"
#include "framework/globalization/Culture.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace Corvella::Features {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const UtcTime kNoon = UtcTime{std::chrono::seconds{1'767'268'800}}; // 2026-01-01 12:00 UTC

class CdnUrls final : public IUrlResolver {
public:
    std::string Resolve(const std::string& path) const override { return "https://cdn.test/" + path; }
};

// The owner of the challenges under test: its clock, switches, logs and the funnels it had to make.
class FakeOwner final : public IFeatureChallengeContext {
public:
    // The body needs the clock, which its member initializer has already made. Trace level keeps
    // even the lowest messages, so tests can compare the full log.
    FakeOwner() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
        loggerFactory = factory;
        logs = recorder;
        logger = factory->CreateLogger("Challenges");
    }

    std::shared_ptr<Logging::ILogger> Logger() const override { return logger; }
    std::shared_ptr<IMessenger> Messenger() const override { return messenger; }
    std::shared_ptr<const IUrlResolver> UrlResolver() const override { return urls; }
    std::shared_ptr<const ITimeProvider> TimeProvider() const override { return time; }
    bool IsEnabled() const override { return enabled; }
    bool IsPaused() const override { return paused; }
    // Notes the source it was asked for, which shows the operation that had been called without a
    // funnel.
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& source) const override {
        createdFunnels.push_back(source);
        return Funnel::Create(source, std::nullopt, std::nullopt);
    }

    std::vector<std::string> Messages() const { return logs->Messages(); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kNoon);
    // Reads the clock member, so it must be declared after it.
    std::shared_ptr<UtcTimeProvider> time = std::make_shared<UtcTimeProvider>(clock);
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Logging::ILogger> logger;
    std::shared_ptr<IMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<CdnUrls> urls = std::make_shared<CdnUrls>();
    bool enabled = true;
    bool paused = false;
    // Mutable because the interface makes CreateFunnel const while the fake records its calls.
    mutable std::vector<std::string> createdFunnels;
};

// Records its hooks in call order ("start", "progress 5", "completed", ...), with the funnel source seen.
class RecordingChallenge : public FeatureChallenge {
public:
    explicit RecordingChallenge(std::string id = "WinXLevels", std::int32_t maxProgress = 5)
        : FeatureChallenge(std::move(id)) {
        // The target has to be set before any progress, since progress is capped by it; the
        // default of 5 is the number behind most expectations here.
        SetMaxProgress(maxProgress);
    }

    std::vector<std::string> hooks;
    std::vector<std::string> funnelSources;
    // Runs after the hook was noted, so a failing start still appears among the hooks.
    std::function<void()> throwOnStart;

protected:
    void OnStart(const FunnelPtr& funnel) override {
        Note("start", funnel);
        if (throwOnStart) {
            throwOnStart();
        }
    }
    void OnCompleted(const FunnelPtr& funnel) override { Note("completed", funnel); }
    void OnProgressChanged(const FunnelPtr& funnel) override {
        // Reads the progress during the hook, so the text proves that the new value is stored
        // before the change is announced.
        Note("progress " + std::to_string(RawProgress()), funnel);
    }
    // This hook and the reset hook get no funnel and add no source, so the list of sources can be
    // shorter than the list of hooks.
    void OnInitialize() override { hooks.push_back("initialize"); }
    void OnReset() override { hooks.push_back("reset"); }

private:
    void Note(std::string hook, const FunnelPtr& funnel) {
        hooks.push_back(std::move(hook));
        funnelSources.push_back(funnel && funnel->Source() ? *funnel->Source() : "<none>");
    }
};

// Behaves like its base and differs in type alone, which is what the identity test needs.
class OtherChallenge final : public RecordingChallenge {
public:
    using RecordingChallenge::RecordingChallenge;
};

class FeatureChallengeTest : public ::testing::Test {
protected:
    // The challenge keeps a plain pointer to the owner. The owner is declared first, so it is
    // destroyed after the challenge.
    FeatureChallengeTest() { challenge.SetContext(&owner); }

    void Advance(UtcTime::duration by) { owner.clock->Advance(by); }

    FakeOwner owner;
    RecordingChallenge challenge;
};

// ---- starting ----

enum class Before { NeverStarted, Active, Ended };

// A row sets the history of the challenge, the time passed since then and the owner's switches;
// the expected value is the answer of TryStart.
struct StartCase {
    const char* name;
    Before before;
    bool repeatable;
    UtcTime::duration cooldown;
    UtcTime::duration afterEnd;
    bool enabled;
    bool paused;
    bool expected;
};

class StartRuleTest : public FeatureChallengeTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartRuleTest, FollowsTheStartRules) {
    const StartCase& c = GetParam();
    challenge.SetRepeatable(c.repeatable);
    challenge.SetCooldown(c.cooldown);
    // An ended row has to start first, so both setup steps are asserted: a refusal here would make
    // the row test the wrong state.
    if (c.before != Before::NeverStarted) {
        ASSERT_TRUE(challenge.TryStart());
        if (c.before == Before::Ended) {
            ASSERT_TRUE(challenge.TrySetCompleted(true));
        }
    }
    Advance(c.afterEnd);
    // The switches are set after the setup, because a disabled or paused owner would already
    // refuse the first start.
    owner.enabled = c.enabled;
    owner.paused = c.paused;
    // The two answers differ for an active challenge: it is not available for a start, yet
    // TryStart reports success because it is already running.
    EXPECT_EQ(challenge.IsAvailable(), c.expected && c.before != Before::Active);
    EXPECT_EQ(challenge.TryStart(), c.expected);
}

// The cooldown boundary belongs to the allowed side: with 24 hours, a start one second early is
// refused and one at exactly 24 hours succeeds. A non-repeatable challenge stays refused after
// 1000 hours.
INSTANTIATE_TEST_SUITE_P(
    Rules, StartRuleTest,
    ::testing::Values(
        StartCase{"NeverStarted", Before::NeverStarted, false, 0s, 0s, true, false, true},
        StartCase{"NeverStartedOwnerDisabled", Before::NeverStarted, false, 0s, 0s, false, false, false},
        StartCase{"NeverStartedOwnerPaused", Before::NeverStarted, false, 0s, 0s, true, true, false},
        StartCase{"ActiveAgain", Before::Active, false, 0s, 1h, true, false, true},
        StartCase{"EndedNotRepeatable", Before::Ended, false, 0s, 1000h, true, false, false},
        StartCase{"EndedRepeatableNoCooldown", Before::Ended, true, 0s, 0s, true, false, true},
        StartCase{"RepeatableOneSecondBeforeCooldownEnd", Before::Ended, true, 24h, 24h - 1s, true, false, false},
        StartCase{"RepeatableAtCooldownEndExactly", Before::Ended, true, 24h, 24h, true, false, true},
        StartCase{"RepeatableAfterCooldownOwnerPaused", Before::Ended, true, 24h, 25h, true, true, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The second start is a success without effect: no second "start" hook, and the start time stays
// at noon although ten minutes have passed.
TEST_F(FeatureChallengeTest, StartingAnActiveChallengeKeepsItsStartTimeAndProgress) {
    ASSERT_TRUE(challenge.TryStart());
    ASSERT_TRUE(challenge.TrySetProgress(2));
    Advance(10min);
    EXPECT_TRUE(challenge.TryStart());
    EXPECT_EQ(challenge.StartTime(), kNoon);
    EXPECT_EQ(challenge.Progress().Value(), 2);
    EXPECT_THAT(challenge.hooks, ElementsAre("initialize", "start", "progress 2"));
}

TEST_F(FeatureChallengeTest, ARepeatStartsAfreshWithoutInitializingAgain) {
    challenge.SetRepeatable(true);
    ASSERT_TRUE(challenge.TryStart());
    // Reaching the target of 5 completes the challenge by itself, so the next start is a repeat
    // and not a start of an active challenge.
    ASSERT_TRUE(challenge.TrySetProgress(5));
    Advance(1h);
    ASSERT_TRUE(challenge.TryStart());
    EXPECT_EQ(challenge.StartTime(), kNoon + 1h);
    EXPECT_EQ(challenge.EndTime(), std::nullopt);
    EXPECT_EQ(challenge.Progress().Value(), 0);
    // The "initialize" hook stands once in front of both starts, while each round has its own
    // "start".
    EXPECT_THAT(challenge.hooks, ElementsAre("initialize", "start", "progress 5", "completed", "start"));
}

// ---- progress and completion ----

struct ProgressCase {
    // A row sets up the state and the elapsed time, then gives separate answers for progress and
    // for completion, since a time-out treats the two differently.
    const char* name;
    bool start;
    bool complete;
    UtcTime::duration timeout;
    UtcTime::duration elapsed;
    bool paused;
    bool expectProgress;
    bool expectComplete;
};

class ProgressRuleTest : public FeatureChallengeTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressRuleTest, FollowsTheProgressAndCompletionRules) {
    const ProgressCase& c = GetParam();
    challenge.SetTimeout(c.timeout);
    if (c.start) {
        ASSERT_TRUE(challenge.TryStart());
    }
    if (c.complete) {
        // Ends the challenge without filling its progress, leaving it at 0 of 5.
        ASSERT_TRUE(challenge.TrySetCompleted(false));
    }
    Advance(c.elapsed);
    owner.paused = c.paused;
    // Progress is tried first. One step of 5 does not end the challenge, so the completion below
    // still meets a running one.
    EXPECT_EQ(challenge.TrySetProgress(1), c.expectProgress);
    EXPECT_EQ(challenge.Progress().Value(), c.expectProgress ? 1 : 0);
    EXPECT_EQ(challenge.TrySetCompleted(false), c.expectComplete);
}

// With a time-out of one hour, progress is accepted at exactly one hour and refused at 61 minutes,
// while completion is still accepted then. A paused owner blocks both.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProgressRuleTest,
    ::testing::Values(ProgressCase{"NotStarted", false, false, 0s, 0s, false, false, false},
                      ProgressCase{"ActiveWithoutTimeout", true, false, 0s, 1000h, false, true, true},
                      ProgressCase{"AtTheTimeoutExactly", true, false, 1h, 1h, false, true, true},
                      ProgressCase{"PastTheTimeoutOnlyCompletes", true, false, 1h, 61min, false, false, true},
                      ProgressCase{"OwnerPaused", true, false, 0s, 0s, true, false, false},
                      // An ended challenge without its target counts as ended, not completed.
                      ProgressCase{"EndedShortOfTheTarget", true, true, 0s, 0s, false, false, false}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

// From 3 the request for 9 is stored as 5, and the hook and the log show the capped value. The
// change is announced before the completion, and the end time is the moment of that call, five
// minutes after the start.
TEST_F(FeatureChallengeTest, ProgressBeyondTheTargetIsCappedAndCompletesAfterAnnouncingTheChange) {
    ASSERT_TRUE(challenge.TryStart());
    ASSERT_TRUE(challenge.TrySetProgress(3));
    Advance(5min);
    EXPECT_TRUE(challenge.TrySetProgress(9));
    EXPECT_EQ(challenge.Progress(), IntProgress(5, 5));
    EXPECT_TRUE(challenge.IsCompleted());
    EXPECT_EQ(challenge.EndTime(), kNoon + 5min);
    EXPECT_THAT(challenge.hooks, ElementsAre("initialize", "start", "progress 3", "progress 5", "completed"));
    EXPECT_THAT(owner.Messages(), ElementsAre("WinXLevels started", "WinXLevels progress changed: 3/5",
                                              "WinXLevels progress changed: 5/5", "WinXLevels completed"));
}

// Asking for the value already held succeeds before the check for an ended challenge matters, so a
// repeated call is harmless; a different value is refused.
TEST_F(FeatureChallengeTest, SettingTheCurrentProgressAnnouncesNothingEvenAfterTheEnd) {
    ASSERT_TRUE(challenge.TryStart());
    ASSERT_TRUE(challenge.TrySetProgress(5));
    challenge.hooks.clear();
    EXPECT_TRUE(challenge.TrySetProgress(5));
    EXPECT_THAT(challenge.hooks, IsEmpty());
    EXPECT_FALSE(challenge.TrySetProgress(4)) << "an ended challenge takes no new progress";
}

// Progress stands at 5 of 5, but completion needs an explicit call. That call need not fill
// anything, because the target was already reached.
TEST_F(FeatureChallengeTest, WithoutAutoCompleteReachingTheTargetKeepsTheChallengeRunning) {
    challenge.SetAutoComplete(false);
    ASSERT_TRUE(challenge.TryStart());
    EXPECT_TRUE(challenge.TrySetProgress(5));
    EXPECT_TRUE(challenge.IsActive());
    EXPECT_FALSE(challenge.IsCompleted());
    EXPECT_TRUE(challenge.TrySetCompleted(false));
    EXPECT_TRUE(challenge.IsCompleted());
}

// Ending and being completed are separate. The challenge that kept its progress runs the
// "completed" hook but stays at 0 of 5, so IsCompleted is false. Filling adds a "progress 5" hook
// before the completion.
TEST_F(FeatureChallengeTest, CompletingFillsTheProgressOnlyWhenAsked) {
    RecordingChallenge kept("KeepProgress", 5);
    kept.SetContext(&owner);
    ASSERT_TRUE(kept.TryStart());
    ASSERT_TRUE(challenge.TryStart());
    EXPECT_TRUE(challenge.TrySetCompleted(true));
    EXPECT_TRUE(kept.TrySetCompleted(false));
    EXPECT_TRUE(challenge.IsCompleted());
    EXPECT_THAT(challenge.hooks, ElementsAre("initialize", "start", "progress 5", "completed"));
    EXPECT_EQ(kept.Progress().Value(), 0);
    EXPECT_FALSE(kept.IsCompleted());
    EXPECT_THAT(kept.hooks, ElementsAre("initialize", "start", "completed"));
    challenge.hooks.clear();
    EXPECT_TRUE(challenge.TrySetCompleted(true)) << "completing a completed challenge is a no-op success";
    EXPECT_THAT(challenge.hooks, IsEmpty());
}

// Adding the largest 32-bit value to 10 would overflow a signed sum, so the result must stop at
// the maximum. Auto-completion is off to keep the challenge running at its target.
TEST_F(FeatureChallengeTest, AddingProgressSaturatesInsteadOfWrapping) {
    challenge.SetMaxProgress(std::numeric_limits<std::int32_t>::max());
    challenge.SetAutoComplete(false);
    ASSERT_TRUE(challenge.TryStart());
    ASSERT_TRUE(challenge.TryAddProgress(10));
    EXPECT_TRUE(challenge.TryAddProgress(std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(challenge.Progress().Value(), std::numeric_limits<std::int32_t>::max());
}

// ---- guards, funnels and hooks ----

TEST_F(FeatureChallengeTest, ArgumentGuardsAndRefusalsOfTheThrowingFormsRaiseTheirErrors) {
    EXPECT_THROW(challenge.SetMaxProgress(-1), ArgumentOutOfRangeException);
    ASSERT_TRUE(challenge.TryStart());
    // A negative value throws even from the Try form. A refusal because of state, such as a paused
    // owner, makes the Try form return false and throws just from AddProgress and SetProgress.
    try {
        challenge.TrySetProgress(-1);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("progress"));
    }
    owner.paused = true;
    try {
        challenge.AddProgress(1);
        FAIL() << "no error";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Cannot update progress of challenge WinXLevels");
    }
    owner.paused = false;
    EXPECT_NO_THROW(challenge.SetProgress(2));
    EXPECT_EQ(challenge.Progress().Value(), 2);
}

// Setting the same owner again is accepted, and another one is refused until the challenge has
// been detached with null.
TEST_F(FeatureChallengeTest, AChallengeKeepsItsFirstOwner) {
    FakeOwner other;
    EXPECT_NO_THROW(challenge.SetContext(&owner));
    EXPECT_THROW(challenge.SetContext(&other), InvalidOperationException);
    EXPECT_EQ(challenge.Context(), &owner);
    // Detached, the challenge answers with neutral values: false, zero time and no image address.
    // None of these calls may touch the former owner.
    challenge.SetContext(nullptr);
    EXPECT_FALSE(challenge.IsValid());
    EXPECT_FALSE(challenge.TryStart()) << "without an owner every operation is refused";
    EXPECT_FALSE(challenge.IsEnabled());
    EXPECT_EQ(challenge.TimeLeft(), UtcTime::duration::zero());
    EXPECT_EQ(challenge.CtaImageUrl(), std::nullopt);
    EXPECT_NO_THROW(challenge.SetContext(&other));
}

// The sources name the internal operation that lacked a funnel, so renaming those operations
// changes this expectation. "Lobby" appears twice because filling the progress and completing each
// run a hook, both with the funnel that was given.
TEST_F(FeatureChallengeTest, AMissingFunnelIsMadeByTheOwnerAndAGivenOneReachesTheHooks) {
    ASSERT_TRUE(challenge.TryStart());
    ASSERT_TRUE(challenge.TrySetProgress(1));
    auto given = Funnel::Create("Lobby", std::nullopt, std::nullopt);
    ASSERT_TRUE(challenge.TrySetCompleted(true, given));
    EXPECT_THAT(owner.createdFunnels, ElementsAre("TryStartInternal", "TrySetProgressInternal"));
    EXPECT_THAT(challenge.funnelSources, ElementsAre("TryStartInternal", "TrySetProgressInternal", "Lobby", "Lobby"));
}

// The exception from the hook is caught and logged before the "started" line. The challenge is
// active afterwards and accepts progress as usual.
TEST_F(FeatureChallengeTest, AFailingHookIsLoggedAndTheOperationGoesOn) {
    challenge.throwOnStart = [] { throw std::runtime_error("boom"); };
    EXPECT_TRUE(challenge.TryStart());
    EXPECT_TRUE(challenge.IsActive());
    EXPECT_THAT(owner.Messages(), ElementsAre("OnStart failed", "WinXLevels started"));
    EXPECT_TRUE(challenge.TrySetProgress(1));
}

// A reset clears the end as well as the start, which is why a challenge that may not repeat can
// start again. It also forgets the initialization, so "initialize" runs a second time, unlike on a
// repeat.
TEST_F(FeatureChallengeTest, ResetReturnsToNotStartedAndInitializesAgainOnTheNextStart) {
    ASSERT_TRUE(challenge.TryStart());
    ASSERT_TRUE(challenge.TrySetProgress(5));
    challenge.Reset();
    EXPECT_FALSE(challenge.IsStarted());
    EXPECT_FALSE(challenge.IsEnded());
    EXPECT_EQ(challenge.Progress().Value(), 0);
    EXPECT_TRUE(challenge.TryStart()) << "a non-repeatable challenge may start again after a reset";
    EXPECT_THAT(challenge.hooks,
                ElementsAre("initialize", "start", "progress 5", "completed", "reset", "initialize", "start"));
}

TEST_F(FeatureChallengeTest, ARestoredStateRunsNoHookAndKeepsItsClock) {
    challenge.SetTimeout(1h);
    // Restores progress 2 with a start 30 minutes ago. The default time as the end stands for a
    // challenge that has not ended, as the next check confirms.
    challenge.SetState(2, kNoon - 30min, UtcTime{});
    EXPECT_TRUE(challenge.IsActive());
    EXPECT_EQ(challenge.TimeLeft(), 30min);
    EXPECT_FALSE(challenge.IsExpired());
    // Of the one-hour time-out 30 minutes were left, so this reaches it exactly. IsExpired is
    // already true at that instant, although the progress rules above still accept a step then.
    Advance(30min);
    EXPECT_TRUE(challenge.IsExpired());
    EXPECT_EQ(challenge.TimeLeft(), UtcTime::duration::zero());
    EXPECT_THAT(challenge.hooks, IsEmpty());
}

TEST_F(FeatureChallengeTest, ClockPropertiesFollowTheOwnersClock) {
    EXPECT_EQ(challenge.TimeLeft(), UtcTime::duration::zero()) << "before the start";
    ASSERT_TRUE(challenge.TryStart());
    // No time-out is reported as the largest duration, so callers must not add it to a point in
    // time. Before the start the answer is zero instead.
    EXPECT_EQ(challenge.TimeLeft(), UtcTime::duration::max()) << "no time-out";
    EXPECT_FALSE(challenge.IsExpired());
    challenge.SetCooldown(1h);
    EXPECT_TRUE(challenge.HasCooldown());
    EXPECT_FALSE(challenge.IsOnCooldown()) << "not ended yet";
    ASSERT_TRUE(challenge.TrySetCompleted(true));
    // The cooldown of one hour counts from the completion: it holds at 59 minutes and is over at
    // exactly 60.
    Advance(59min);
    EXPECT_TRUE(challenge.IsOnCooldown());
    Advance(1min);
    EXPECT_FALSE(challenge.IsOnCooldown());
}

// ---- identity, texts ----

TEST_F(FeatureChallengeTest, IdentityIsTheIdWithinOneClass) {
    RecordingChallenge same("WinXLevels", 9);
    RecordingChallenge otherId("PlayXLevels", 5);
    OtherChallenge otherClass("WinXLevels", 5);
    EXPECT_TRUE(challenge == same);
    EXPECT_EQ(std::hash<FeatureChallenge>{}(challenge), std::hash<FeatureChallenge>{}(same));
    EXPECT_FALSE(challenge == otherId);
    EXPECT_FALSE(challenge == otherClass);
    EXPECT_FALSE(otherClass == challenge);
}

TEST_F(FeatureChallengeTest, TextsComeFromTheLocalizationAndTheOwnersResolver) {
    ASSERT_TRUE(challenge.TryStart());
    ASSERT_TRUE(challenge.TrySetProgress(3));
    EXPECT_EQ(challenge.ToString(), "{WinXLevels 3/5}");

    // The plain text serves as the fallback: a key the provider knows wins over it, and an unknown
    // key brings it back. The {0} is left unfilled in both cases.
    challenge.SetDescriptionText("Win {0} levels");
    challenge.SetDescriptionKey("challenge.win");
    auto texts = std::make_shared<Localization::DictionaryLocalizationProvider>(Globalization::Culture::Get("de"));
    texts->TryAdd("challenge.win", "Gewinne {0} Level");
    // The provider is shared by the whole process, so it is reset below before other tests can see
    // the German texts.
    Localization::LocalizationProvider::SetShared(texts);
    EXPECT_EQ(challenge.Description(), "Gewinne {0} Level");
    challenge.SetDescriptionKey("challenge.unknown");
    EXPECT_EQ(challenge.Description(), "Win {0} levels");
    Localization::LocalizationProvider::ResetShared();

    challenge.SetCtaImagePath("cc/win.png");
    EXPECT_EQ(challenge.CtaImageUrl(), "https://cdn.test/cc/win.png");
}

// ---- message-driven challenges ----

class LevelWonMessage final : public Message {
public:
};

class StarsMessage final : public Message {
public:
    explicit StarsMessage(std::int32_t stars) : stars(stars) {}
    std::int32_t stars;
};

// Adds the stars each message carries.
class CollectStars final : public ChallengeCenterChallengeOf<StarsMessage> {
public:
    explicit CollectStars(const ChallengeCenterChallengeDto& record) : ChallengeCenterChallengeOf(record, 10) {}

protected:
    // The returned number is added to the progress, so one message can advance the challenge by
    // several steps.
    std::int32_t OnUpdate(StarsMessage& message) override { return message.stars; }
};

class MessageChallengeTest : public ::testing::Test {
protected:
    // Delivery happens within the call, which lets the tests check the challenge right after
    // sending.
    void Send() { MessengerExtensions::Send(*owner.messenger, LevelWonMessage()); }

    FakeOwner owner;
    // Each challenge built from this record needs three messages to complete.
    ChallengeCenterChallengeDto record{"WinXLevels", 3};
};

// Listening lasts from the start to the completion. The message sent before the start and the one
// sent after the third leave no trace, so of five messages three are counted.
TEST_F(MessageChallengeTest, CountsOneMessageEachAndStopsListeningOnceCompleted) {
    ChallengeCenterMessageCountChallenge<LevelWonMessage> challenge(record);
    challenge.SetContext(&owner);
    Send();
    EXPECT_EQ(challenge.Impressions(), 0) << "a challenge that never started does not listen";
    ASSERT_TRUE(challenge.TryStart());
    Send();
    Send();
    EXPECT_EQ(challenge.Progress(), IntProgress(2, 3));
    Send();
    EXPECT_TRUE(challenge.IsCompleted());
    EXPECT_FALSE(challenge.IsListening());
    Send();
    EXPECT_EQ(challenge.Impressions(), 3);
    EXPECT_EQ(challenge.Progress(), IntProgress(3, 3));
}

// The second message comes an hour past the time-out. It still counts as an impression, giving 2,
// but its progress is refused and stays at 1, with a single log line about the failure.
TEST_F(MessageChallengeTest, MessagesAfterTheTimeoutOnlyCountImpressionsAndWarn) {
    ChallengeCenterMessageCountChallenge<LevelWonMessage> challenge(record);
    challenge.SetContext(&owner);
    challenge.SetTimeout(1h);
    ASSERT_TRUE(challenge.TryStart());
    Send();
    owner.clock->Advance(2h);
    Send();
    EXPECT_EQ(challenge.Impressions(), 2);
    EXPECT_EQ(challenge.Progress().Value(), 1);
    const auto messages = owner.Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Failed to update progress of the challenge 'WinXLevels'"),
              1);
}

// The two switches act at different points: a disabled owner stops the message before the
// impression is counted, a paused one stops the progress after it.
TEST_F(MessageChallengeTest, ADisabledOwnerMakesTheChallengeIgnoreMessages) {
    ChallengeCenterMessageCountChallenge<LevelWonMessage> challenge(record);
    challenge.SetContext(&owner);
    ASSERT_TRUE(challenge.TryStart());
    owner.enabled = false;
    Send();
    EXPECT_EQ(challenge.Impressions(), 0);
    owner.enabled = true;
    owner.paused = true;
    Send();
    EXPECT_EQ(challenge.Impressions(), 1) << "a paused owner still counts the impression";
    EXPECT_EQ(challenge.Progress(), IntProgress(0, 3));
}

TEST_F(MessageChallengeTest, TheMessageValueAndFunnelDriveTheProgress) {
    CollectStars challenge({"CollectXStars", 10});
    challenge.SetContext(&owner);
    ASSERT_TRUE(challenge.TryStart());
    // 4 and 7 make 11, which is capped at the target of 10 and completes the challenge.
    MessengerExtensions::Send(*owner.messenger, StarsMessage(4));
    MessengerExtensions::Send(*owner.messenger, StarsMessage(7));
    EXPECT_TRUE(challenge.IsCompleted());
    EXPECT_EQ(challenge.Progress(), IntProgress(10, 10));
}

TEST_F(MessageChallengeTest, ResetStopsListeningAndARepeatListensAgain) {
    ChallengeCenterMessageCountChallenge<LevelWonMessage> challenge(record);
    challenge.SetContext(&owner);
    challenge.SetRepeatable(true);
    // Neither value comes from a message; both belong to the player's view of the challenge, and a
    // reset must clear them too.
    challenge.SetLastSeenProgress(2);
    challenge.SetRewardCollected(true);
    ASSERT_TRUE(challenge.TryStart());
    challenge.Reset();
    EXPECT_FALSE(challenge.IsListening());
    EXPECT_EQ(challenge.LastSeenProgress(), 0);
    EXPECT_FALSE(challenge.IsRewardCollected());
    ASSERT_TRUE(challenge.TryStart());
    // Three messages meet the target of 3, so the following start is a repeat of a completed
    // challenge.
    Send();
    Send();
    Send();
    ASSERT_TRUE(challenge.IsCompleted());
    ASSERT_TRUE(challenge.TryStart()) << "repeatable without cooldown";
    EXPECT_TRUE(challenge.IsListening());
    // A repeat begins its impressions at 0 again and registers anew, as the completion had ended
    // the listening. One message then gives 1 of 3.
    EXPECT_EQ(challenge.Impressions(), 0);
    Send();
    EXPECT_EQ(challenge.Progress(), IntProgress(1, 3));
}

// A challenge type whose challenge part does not start its object.
class Badge {
public:
    // The virtual destructor makes this base polymorphic, so it occupies space of its own at the
    // front of the derived object.
    virtual ~Badge() = default;
    int shown = 0;
};
// With Badge as the first base, the address of the challenge part differs from the address of the
// whole object. The registration test depends on this base order.
class BadgedChallenge final : public Badge, public ChallengeCenterMessageCountChallenge<LevelWonMessage> {
public:
    using ChallengeCenterMessageCountChallenge::ChallengeCenterMessageCountChallenge;
};

// The registration is looked up by object address, so removing it needs the very key used when it
// was made.
TEST_F(MessageChallengeTest, AChallengeGoneBeforeItsMessengerLeavesNoRegistration) {
    void* key = nullptr;
    {
        BadgedChallenge challenge(record);
        challenge.SetContext(&owner);
        ASSERT_TRUE(challenge.TryStart());
        // This cast gives the address of the complete object. Inside a base class destructor the
        // same cast gives the address of that base part instead, so a challenge that computed its
        // key there would miss its own registration.
        key = dynamic_cast<void*>(&challenge);
        ASSERT_TRUE(owner.messenger->IsRegistered(std::type_index(typeid(LevelWonMessage)), key, {}));
    }
    // The object is gone here; its old address serves as a lookup value and is not dereferenced. A
    // registration left behind would make the next send call into a destroyed challenge.
    EXPECT_FALSE(owner.messenger->IsRegistered(std::type_index(typeid(LevelWonMessage)), key, {}));
    EXPECT_NO_THROW(Send());
}

} // namespace
} // namespace Corvella::Features
