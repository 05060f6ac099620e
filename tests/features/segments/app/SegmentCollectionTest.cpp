// The application's segment collection: its reset rules, the "user_segments" chunks, the initialization and
// the attribution wait, over a scripted segment service and a manual clock and timer queue.

#include "SegmentAppTestSupport.h"

#include "features/segments/app/SegmentCollection.h"
#include "features/segments/app/SegmentPropertyCollectionExtensions.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "backend/http/HttpRequestException.h"
#include "framework/core/TimerQueue.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Corvella::Segments {
namespace {

using namespace std::chrono_literals;
using Testing::AppTestNow;
using Testing::FakeAppInfo;
using Testing::FakePlayer;
using ::testing::HasSubstr;
using Testing::ScriptedSegmentApi;
using Testing::SingleRecordProvider;
using Testing::UnixSeconds;

// The defaults leave a definition open to any app version: the version test below shows that a
// limit of 0 or less sets no bound. The parameters run priority, vmin, vmax, so a bare third
// argument is the priority and not a version.
SegmentDto Definition(std::int32_t id, std::string expression, std::int32_t priority = 0, std::int32_t vmin = 0,
                      std::int32_t vmax = 0) {
    SegmentDto dto;
    dto.id = id;
    dto.p = priority;
    dto.vmin = vmin;
    dto.vmax = vmax;
    dto.e = std::move(expression);
    return dto;
}

// The third value lies a day after the fixture clock's start. The tests advance time by little
// more than an hour at most, so a server segment built here does not run out midway.
PredefinedSegmentDto Server(std::int32_t id, std::int32_t priority) {
    return PredefinedSegmentDto{id, priority, UnixSeconds(AppTestNow() + 24h)};
}

// The expiry field keeps its default here; the test that needs one sets ex on the returned object.
// An empty base means that the property names none.
BiPropertyDto Property(std::string name, std::string value, std::string base = {}) {
    BiPropertyDto dto;
    dto.n = std::move(name);
    dto.v = std::move(value);
    dto.bp = std::move(base);
    return dto;
}

class SegmentCollectionTest : public ::testing::Test {
protected:
    SegmentCollectionTest() {
        // Recording starts at Trace so that Information lines are kept too; the override message
        // of the server segment test is one of them.
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock_);
        loggerFactory_ = factory;
        logs_ = recorder;
        SegmentPropertyCollectionExtensions::AddCommonAppProperties(*properties_, player_, biProperties_, "Android",
                                                                    std::nullopt, std::nullopt);
        // A kind whose factory throws gives the tests a term that fails while it is parsed, as
        // opposed to a text that does not match the grammar.
        SegmentPropertyCollectionExtensions::Add(
            *properties_, "Boom", [](std::string_view) -> SegmentPropertyPtr { throw FormatException("no"); });
        config_->record = std::make_shared<SegmentConfig>();
        // The record starts with a present but empty list, so a test that never calls Configure
        // still initializes from a readable configuration.
        config_->record->segments.emplace();
    }
    // The body runs before the members are destroyed, so an attribution wait still pending is
    // ended while the timer queue and its scope exist. Tests that only construct a collection
    // inline leave segments_ null.
    ~SegmentCollectionTest() override {
        if (segments_) {
            segments_->Dispose();
        }
    }

    // Each call builds a new collection, so table tests start every case without the segments of
    // the case before. The property kinds, the BI properties, the service script and the recorders
    // belong to the fixture and carry over; a test that compares logs or events per case clears
    // those itself.
    std::shared_ptr<SegmentCollection> Make(bool doNotOverride = false) {
        segments_ = std::make_shared<SegmentCollection>(appInfo_, config_, api_, properties_, biProperties_,
                                                        doNotOverride, clock_, loggerFactory_);
        return segments_;
    }

    // This swaps the list inside the record that config_ already holds. Call it before Reset or
    // Initialize, which are the points where the tests hand the configuration over.
    void Configure(std::vector<std::optional<SegmentDto>> definitions) {
        config_->record->segments = std::move(definitions);
    }

    // A set compares membership only: order and repeated ids do not show. The built-in ids 0 and
    // 500 are registered in every collection, so each expected set has to name them.
    std::set<std::int32_t> Registered() const {
        std::set<std::int32_t> ids;
        for (const auto& segment : segments_->Segments()) {
            ids.insert(segment->Id());
        }
        return ids;
    }

    // The level must match exactly while the text may be any part of the message, so a test can
    // leave out prefixes and exception details it does not want to pin.
    bool Logged(Logging::LogLevel level, const std::string& part) const {
        const auto entries = logs_->Entries();
        return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry.Level == level && entry.Message.find(part) != std::string::npos;
        });
    }

    // Returns a copy of the first event with that name, because the list searched is local and a
    // pointer into it would not outlive the call. An empty result means that no such event was
    // sent.
    std::optional<Analytics::RecordedAnalyticsEvent> Event(const std::string& name) const {
        const auto events = analytics_->Events();
        const auto found = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.Name == name; });
        return found == events.end() ? std::nullopt : std::optional(*found);
    }

    // Declaration order matters from here on: the timer queue is built on this clock, and
    // segments_ comes last so that it is released before anything it was given.
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(AppTestNow());
    ManualTimerQueue timers_{clock_};
    // The collection's constructor takes no timer queue, so this scope is what puts its waits on
    // timers_ and lets Advance run them. It has to exist before a collection starts to wait.
    TimerQueueScope timerScope_{timers_};
    std::shared_ptr<FakeAppInfo> appInfo_ = std::make_shared<FakeAppInfo>();
    std::shared_ptr<FakePlayer> player_ = std::make_shared<FakePlayer>();
    std::shared_ptr<SingleRecordProvider<SegmentConfig>> config_ =
        std::make_shared<SingleRecordProvider<SegmentConfig>>();
    std::shared_ptr<ScriptedSegmentApi> api_ = std::make_shared<ScriptedSegmentApi>();
    std::shared_ptr<SegmentPropertyExpressionFactory> properties_ =
        std::make_shared<SegmentPropertyExpressionFactory>(64, 4096);
    std::shared_ptr<BiPropertyCollection> biProperties_ = std::make_shared<BiPropertyCollection>();
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics_ =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory_;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs_;
    std::shared_ptr<SegmentCollection> segments_;
};

// --- Reset ---

TEST_F(SegmentCollectionTest, ConfiguredSegmentsSkipReservedIdsNullEntriesAndVersionsOutsideTheirRange) {
    // Id 20 has only a lower limit and id 21 only an upper one, both 300. Both limits are
    // inclusive, so of the three versions tried only 300 registers the two together. The limits of
    // -1 on id 22 exclude nothing. Ids 0 and 500 appear in the results because of the built-in
    // segments, not because of these definitions.
    Configure({Definition(0, "true"), Definition(500, "true"), Definition(12, "true"), std::nullopt,
               Definition(20, "true", 0, 300), Definition(21, "true", 0, 0, 300), Definition(22, "true", 0, -1, -1)});
    const struct {
        std::int32_t versionCode;
        std::set<std::int32_t> registered;
    } cases[] = {
        {299, {0, 500, 12, 21, 22}},
        {300, {0, 500, 12, 20, 21, 22}},
        {301, {0, 500, 12, 20, 22}},
    };
    for (const auto& c : cases) {
        appInfo_->versionCode = c.versionCode;
        Make()->Reset(analytics_.get(), config_->record.get(), {}, {});
        EXPECT_EQ(Registered(), c.registered) << c.versionCode;
    }
}

// The first entry wins by position and not by priority: the later definition has 9, yet the
// segment found keeps 1.
TEST_F(SegmentCollectionTest, ADuplicateIdKeepsTheFirstDefinitionAndIsLogged) {
    Configure({Definition(12, "true", 1), Definition(12, "true", 9)});
    Make()->Reset(nullptr, config_->record.get(), {}, {});
    std::shared_ptr<const Segment> segment;
    ASSERT_TRUE(segments_->TryGetValue(12, segment));
    EXPECT_EQ(segment->Priority(), 1);
    EXPECT_TRUE(Logged(Logging::LogLevel::Error, "Duplicate segment 12."));
}

TEST_F(SegmentCollectionTest, ADefinitionWhoseTermFailsIsLoggedReportedAsAppErrorsAndSkipped) {
    // Three outcomes side by side: a kind that throws, a normal term, and a text outside the
    // grammar. Only the first is left out of the registered ids, and its failure does not stop the
    // two after it.
    Configure({Definition(30, "pe$and|Boom:x"), Definition(31, "pe$and|LevelRange:1-100"),
               Definition(32, "pe$and|nonsense")});
    Make()->Reset(analytics_.get(), config_->record.get(), {}, {});
    EXPECT_EQ(Registered(), (std::set<std::int32_t>{0, 500, 31, 32}));
    const auto error = Event("app_errors");
    ASSERT_TRUE(error);
    ASSERT_EQ(error->Parameters.size(), 2u);
    EXPECT_EQ(error->Parameters[0], (Analytics::AnalyticsParameter("code", std::int64_t{17})));
    const std::string message = error->Parameters[1].ToString();
    // Only the start of the message is pinned, so whatever follows the property failure may
    // change. The next check then looks for the complete reported text in the log, which ties the
    // event and the log line to the same message.
    EXPECT_THAT(message, ::testing::StartsWith("Failed to parse segment expression: pe$and|Boom:x for segment 30. "
                                               "InvalidDataException: Failed to parse segment property Boom from "
                                               "expression 'x'"));
    EXPECT_TRUE(Logged(Logging::LogLevel::Error, message));
    // A text outside the grammar is no failure: an always-false segment.
    EXPECT_FALSE(segments_->IsPlayerSegment(32));
    EXPECT_TRUE(segments_->IsPlayerSegment(31));
}

TEST_F(SegmentCollectionTest, ServerSegmentsReplaceConfiguredOnesUnlessOverridingIsOff) {
    // Id 12 exists both here and in the server list, where its priority is 7, so the priority
    // found afterwards tells which source won.
    Configure({Definition(12, "true", 1)});
    // Besides the clash on 12, the list holds a null entry to be passed over, the id of the
    // built-in All, and 40, which clashes with nothing and is registered in both modes.
    const std::vector<std::optional<PredefinedSegmentDto>> server{Server(12, 7), std::nullopt, Server(0, 3),
                                                                  Server(40, 2)};
    const struct {
        bool doNotOverride;
        std::int32_t priority;
        const char* line;
        Logging::LogLevel level;
    } cases[] = {
        {false, 7, "[Segments] Segment 12 is already registered, overriding it with server segment",
         Logging::LogLevel::Information},
        {true, 1, "[Segments] Segment 12 is already registered, skipping", Logging::LogLevel::Warning},
    };
    for (const auto& c : cases) {
        // Without this the second case could be satisfied by lines the first one logged.
        logs_->Clear();
        Make(c.doNotOverride)->Reset(nullptr, config_->record.get(), server, {});
        EXPECT_EQ(segments_->Query()->Find(12)->Priority(), c.priority) << c.doNotOverride;
        EXPECT_TRUE(Logged(c.level, c.line)) << c.doNotOverride;
        EXPECT_EQ(Registered(), (std::set<std::int32_t>{0, 500, 12, 40}));
        // Comparing pointers shows that id 0 still is the shared All object, whether overriding is
        // on or off; a server segment with the same id would be a different object.
        EXPECT_EQ(segments_->Query()->Find(0), Segment::All().get());
    }
}

TEST_F(SegmentCollectionTest, AServerSegmentWithTheIdOfNoneIsLoggedAndTheBuiltInStays) {
    // The bad entry stands first, so finding 41 afterwards proves that the failure on 500 does not
    // end the loop over the server segments.
    const std::vector<std::optional<PredefinedSegmentDto>> server{Server(500, 3), Server(41, 1)};
    Make()->Reset(nullptr, nullptr, server, {});
    EXPECT_TRUE(Logged(Logging::LogLevel::Error, "Failed to parse server segment 500"));
    EXPECT_FALSE(segments_->IsPlayerSegment(500));
    EXPECT_TRUE(segments_->IsPlayerSegment(41));
}

TEST_F(SegmentCollectionTest, BiPropertiesKeepTheirFirstValueAndFindOnlyEarlierBases) {
    // Entries are taken in order and a base is looked up at the moment its dependent is added.
    // "tier" finds "spend", which came before it, while "early" names "late", which is not there
    // yet, and its base stays null even after "late" arrives.
    const std::vector<std::optional<BiPropertyDto>> properties{
        Property("spend", "12"), Property("tier", "gold", "spend"),
        Property("spend", "99"), Property("early", "1", "late"),
        Property("late", "2"),   std::nullopt,
        Property("", "x")};
    Make()->Reset(nullptr, nullptr, {}, properties);
    // Seven entries leave four properties: the second "spend", the null entry and the one without
    // a name add nothing.
    EXPECT_EQ(biProperties_->Count(), 4);
    std::shared_ptr<BiProperty> property;
    ASSERT_TRUE(biProperties_->TryGetValue("spend", property));
    EXPECT_EQ(property->IntValue(), 12);
    EXPECT_TRUE(Logged(Logging::LogLevel::Warning, "[Segments] BI property spend is already registered, skipping"));
    ASSERT_TRUE(biProperties_->TryGetValue("tier", property));
    ASSERT_NE(property->BaseProperty(), nullptr);
    EXPECT_EQ(property->BaseProperty()->Name(), "spend");
    ASSERT_TRUE(biProperties_->TryGetValue("early", property));
    EXPECT_EQ(property->BaseProperty(), nullptr);
    // A later reset leaves the properties as they are.
    segments_->Reset(nullptr, nullptr, {}, {});
    EXPECT_EQ(biProperties_->Count(), 4);
}

TEST_F(SegmentCollectionTest, AnExpiryOfBiPropertiesIsUnixSecondsAndZeroNeverExpires) {
    BiPropertyDto expiring = Property("install_campaign", "ua");
    // The limit itself counts as expired: at 9 seconds the property is still valid, at exactly 10
    // it is not.
    expiring.ex = UnixSeconds(AppTestNow() + 10s);
    BiPropertyDto forever = Property("other", "x");
    // A negative value stands for no expiry at all, which the last check confirms against the
    // largest time there is.
    forever.ex = -3;
    Make()->TryAddBiProperty(&expiring);
    segments_->TryAddBiProperty(&forever);
    std::shared_ptr<BiProperty> property;
    ASSERT_TRUE(biProperties_->TryGetValue("install_campaign", property));
    EXPECT_FALSE(property->IsExpired(AppTestNow() + 9s));
    EXPECT_TRUE(property->IsExpired(AppTestNow() + 10s));
    ASSERT_TRUE(biProperties_->TryGetValue("other", property));
    EXPECT_FALSE(property->IsExpired(UtcTime::max()));
}

// --- "user_segments" ---

struct ChunkCase {
    const char* name;
    std::vector<std::int32_t> ids;
    // One entry per expected segments_ parameter, giving the number of ids in it. An empty list
    // means that the event carries the count alone.
    std::vector<std::size_t> idsPerChunk;
};

// A step of -1 walks downwards, which keeps the negative ids in the table at the same written
// length.
std::vector<std::int32_t> Ids(std::int32_t first, std::int32_t count, std::int32_t step = 1) {
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < count; ++i) {
        ids.push_back(first + i * step);
    }
    return ids;
}

TEST_F(SegmentCollectionTest, UserSegmentsChunksHoldAtMostOneHundredCharacters) {
    // A chunk of n ids with L characters each takes n * L + n - 1 characters, separators included.
    // Sixteen five-digit ids take 95 and a seventeenth would make 101; twenty-five three-digit ids
    // take 99 and one more would make 103. The negative ids are eight characters long, so eleven
    // take 98 and twelve would take 107.
    const ChunkCase cases[] = {
        {"five digits", Ids(10000, 20), {16, 4}},
        {"three digits", Ids(100, 40), {25, 15}},
        // The real length decides: fourteen six-digit ids fit (97 characters).
        {"six digits", Ids(100000, 30), {14, 14, 2}},
        // Negative ids are as long as they are written, sign included.
        {"negative", Ids(-1000000, 30, -1), {11, 11, 8}},
        {"one", {7}, {1}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        Make();
        // Descending priorities keep the given order; All is left out so that only the given ids count.
        std::int32_t priority = static_cast<std::int32_t>(c.ids.size());
        for (const std::int32_t id : c.ids) {
            // The constant true value makes each segment a membership, so none of the ids can be
            // missing from the event because of its expression.
            segments_->Add(Segment::FromValue(id, "", priority--, true));
        }
        segments_->Blacklist().Add(Segment::AllId);
        analytics_->Clear();
        segments_->SendSegmentsEvent(*analytics_);

        const auto events = analytics_->Events();
        // One event is sent even when there is no id to report; the "none" case relies on this.
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].Name, "user_segments");
        const auto& parameters = events[0].Parameters;
        // The extra parameter is segment_count, which follows the chunks.
        ASSERT_EQ(parameters.size(), c.idsPerChunk.size() + 1) << c.name;
        std::string joined;
        for (std::size_t k = 0; k < c.idsPerChunk.size(); ++k) {
            EXPECT_EQ(parameters[k].Name(), "segments_" + std::to_string(k)) << c.name;
            const std::string chunk = parameters[k].ToString();
            EXPECT_LE(chunk.size(), 100u) << c.name;
            // Separators stand only between ids, so a chunk has one id more than it has
            // semicolons.
            EXPECT_EQ(static_cast<std::size_t>(std::count(chunk.begin(), chunk.end(), ';')) + 1, c.idsPerChunk[k])
                << c.name << " chunk " << k;
            joined += (joined.empty() ? "" : ";") + chunk;
        }
        std::string expected;
        for (const std::int32_t id : c.ids) {
            expected += (expected.empty() ? "" : ";") + std::to_string(id);
        }
        // Putting the chunks together again must give the whole input in order, which rules out an
        // id that is lost, repeated or cut in two at a chunk border.
        EXPECT_EQ(joined, expected) << c.name;
        EXPECT_EQ(parameters.back().Name() + "=" + parameters.back().ToString(),
                  "segment_count=" + std::to_string(c.ids.size()))
            << c.name;
    }
}

TEST_F(SegmentCollectionTest, TheBuiltInAllComesLast) {
    // Segments are listed by falling priority, yet 0 still follows 9 with its priority of -5. The
    // count of 3 includes All.
    Make()->Add(Segment::FromValue(3, "", 1, true));
    segments_->Add(Segment::FromValue(9, "", -5, true));
    segments_->SendSegmentsEvent(*analytics_);
    EXPECT_EQ(analytics_->EventTexts(), std::vector<std::string>{"user_segments(segments_0=3;9;0, segment_count=3)"});
}

// --- initialization and the attribution wait ---

std::shared_ptr<BiSegmentInfoDto> Answer(std::vector<std::optional<PredefinedSegmentDto>> segments,
                                         std::optional<std::string> source,
                                         std::vector<std::optional<BiPropertyDto>> properties = {}) {
    // The source decides whether the collection goes on asking: a missing or empty one keeps the
    // wait alive, and a text such as "organic" ends it.
    auto answer = std::make_shared<BiSegmentInfoDto>();
    answer->segments = std::move(segments);
    answer->properties = std::move(properties);
    answer->aq_source = std::move(source);
    return answer;
}

TEST_F(SegmentCollectionTest, InitializationRegistersBothSourcesReportsMembershipsAndWaitsNoLongerWithASource) {
    Configure({Definition(12, "true", 5)});
    api_->answers = {Answer({Server(40, 2)}, "organic", {Property("install_campaign", "ua")})};
    Make()->Initialize(analytics_, {});
    // The scripted service answers at once, so the task is already complete here without any time
    // passing.
    const auto initialization = segments_->InitializeAsync();
    ASSERT_TRUE(initialization.IsCompletedSuccessfully());
    EXPECT_EQ(Registered(), (std::set<std::int32_t>{0, 500, 12, 40}));
    EXPECT_TRUE(biProperties_->Contains("install_campaign"));
    EXPECT_EQ(config_->tags, std::vector<std::string>{"segments"});
    // The order follows the priorities 5 and 2, with All at the end. Segment 500 is registered but
    // the player is not in it, so it is neither listed nor counted.
    EXPECT_EQ(analytics_->EventTexts(), std::vector<std::string>{"user_segments(segments_0=12;40;0, segment_count=3)"});
    // The answer of the first offer is offered again: the name is already there.
    EXPECT_TRUE(Logged(Logging::LogLevel::Warning, "BI property install_campaign is already registered"));

    // An hour would hold thirty two-minute waits; the single recorded request shows that none was
    // started.
    timers_.Advance(1h);
    EXPECT_EQ(api_->priorities, std::vector<AsyncActionPriority>{AsyncActionPriority::Foreground});
    EXPECT_TRUE(segments_->InitializeAsync().IsCompletedSuccessfully());
}

TEST_F(SegmentCollectionTest, WithoutASourceTheServiceIsAskedEveryTwoMinutesUntilOneArrives) {
    Configure({Definition(12, "true", 5)});
    // The initialization uses the first answer, the wait uses the second after two minutes and the
    // third after four. The fourth must stay unused, because "ads" ends the wait, so segment 77
    // would betray a request too many.
    api_->answers = {Answer({}, std::nullopt), Answer({}, ""), Answer({Server(31, 9)}, "ads"),
                     Answer({Server(77, 1)}, "later")};
    Make()->Initialize(analytics_, {});
    ASSERT_TRUE(segments_->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(Registered(), (std::set<std::int32_t>{0, 500, 12}));

    // One second short of the period, so the step of 1s after it pins the delay at exactly two
    // minutes.
    timers_.Advance(119s);
    EXPECT_EQ(api_->priorities.size(), 1u);
    timers_.Advance(1s);
    ASSERT_EQ(api_->priorities.size(), 2u);
    EXPECT_EQ(api_->priorities[1], AsyncActionPriority::Background);
    // The second answer had an empty source, which counts as no attribution: no event is sent and
    // the wait goes on.
    EXPECT_FALSE(Event("attribution_received"));

    timers_.Advance(120s);
    EXPECT_EQ(api_->priorities.size(), 3u);
    // An answer fetched by the wait still adds its segments to those already registered.
    EXPECT_EQ(Registered(), (std::set<std::int32_t>{0, 500, 12, 31}));
    const auto received = Event("attribution_received");
    ASSERT_TRUE(received);
    EXPECT_EQ(received->ToString(), "attribution_received(acquisition_source=ads)");

    timers_.Advance(1h);
    EXPECT_EQ(api_->priorities.size(), 3u);
    EXPECT_FALSE(segments_->IsPlayerSegment(77));
}

TEST_F(SegmentCollectionTest, AFailingServiceIsLoggedTheConfiguredSegmentsStayAndTheWaitStarts) {
    Configure({Definition(12, "true", 5)});
    api_->failure = std::make_exception_ptr(Http::HttpRequestException("down"));
    Make()->Initialize(analytics_, {});
    // A service failure does not fault the initialization; it counts as an answer without a
    // source, so the retry timer is running from here.
    ASSERT_TRUE(segments_->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(Registered(), (std::set<std::int32_t>{0, 500, 12}));
    EXPECT_TRUE(Logged(Logging::LogLevel::Error, "[Segments] HttpRequestException: down"));
    // Cleared before time moves on, so that the request made after two minutes gets the answer
    // instead of the same exception.
    api_->failure = nullptr;
    api_->answers = {Answer({Server(31, 9)}, "ads")};
    timers_.Advance(120s);
    EXPECT_TRUE(segments_->IsPlayerSegment(31));
}

TEST_F(SegmentCollectionTest, AFailedConfigurationReadFailsTheInitializationForEveryWaiter) {
    config_->failure = std::make_exception_ptr(InvalidDataException("ZIP archive is corrupted"));
    Make();
    // Taken before Initialize, this task shows that an early waiter shares the outcome: it is
    // pending now and faults once the configuration read fails.
    const auto before = segments_->InitializeAsync();
    EXPECT_FALSE(before.IsCompleted());
    segments_->Initialize(analytics_, {});
    EXPECT_TRUE(before.IsFaulted());
    EXPECT_TRUE(segments_->InitializeAsync().IsFaulted());
    EXPECT_EQ(ExceptionMessage(segments_->InitializeAsync().Exception()), "ZIP archive is corrupted");
    EXPECT_TRUE(analytics_->Events().empty());
    timers_.Advance(1h);
    // The service was asked once although the configuration failed, but a failed initialization
    // starts no attribution wait, so the hour adds no request.
    EXPECT_EQ(api_->priorities.size(), 1u);
}

TEST_F(SegmentCollectionTest, InitializationWaitsForTheServiceAndDisposeEndsTheAttributionWait) {
    api_->hold = true;
    Make()->Initialize(analytics_, {});
    const auto initialization = segments_->InitializeAsync();
    EXPECT_FALSE(initialization.IsCompleted());
    ASSERT_EQ(api_->held.size(), 1u);
    // A null answer completes the initialization like any other. It carries no source, so without
    // the Dispose that follows the collection would ask again after two minutes.
    api_->held[0].SetResult(std::shared_ptr<BiSegmentInfoDto>());
    EXPECT_TRUE(initialization.IsCompletedSuccessfully());

    segments_->Dispose();
    timers_.Advance(1h);
    EXPECT_EQ(api_->priorities.size(), 1u);
}

TEST_F(SegmentCollectionTest, SegmentsAddedBeforeTheInitializationAreNotReplaced) {
    Configure({Definition(12, "true", 5)});
    api_->answers = {Answer({}, "organic")};
    // A segment is already present when Initialize runs, so the configured segment 12 is not
    // registered and 90 stays.
    Make()->Add(Segment::FromValue(90, "", 0, true));
    // Analytics may be null here; the initialization still completes.
    segments_->Initialize(nullptr, {});
    ASSERT_TRUE(segments_->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(Registered(), (std::set<std::int32_t>{0, 500, 90}));
}

TEST_F(SegmentCollectionTest, RequiredPartsAreArgumentErrors) {
    // Each call leaves out one argument and keeps the others valid, so the parameter name in the
    // exception identifies the check that fired. An exception of another type is not caught and
    // fails the test.
    const auto expectNull = [](const char* name, auto make) {
        try {
            make();
            ADD_FAILURE() << name;
        } catch (const ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), name);
        }
    };
    expectNull("appInfo", [&] {
        SegmentCollection(nullptr, config_, api_, properties_, biProperties_, false, clock_, loggerFactory_);
    });
    expectNull("configAccess", [&] {
        SegmentCollection(appInfo_, nullptr, api_, properties_, biProperties_, false, clock_, loggerFactory_);
    });
    expectNull("segmentApi", [&] {
        SegmentCollection(appInfo_, config_, nullptr, properties_, biProperties_, false, clock_, loggerFactory_);
    });
}

} // namespace
} // namespace Corvella::Segments
