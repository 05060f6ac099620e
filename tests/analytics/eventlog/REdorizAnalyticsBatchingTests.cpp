// The event-log client on a manual clock: when batches close, what the start-up recovery keeps, the statistics,
// the user properties, disposal, and the client without uploads.

#include "analytics/eventlog/BatchFiles.h"
#include "analytics/eventlog/EventLogTestSupport.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvella::Analytics::EventLog::Testing {
namespace {

using namespace std::chrono_literals;

// The record counts of the batches, largest first (batches closed within one tick of the file system's clock
// have the same time, so their order on disk is not theirs).
std::vector<std::size_t> LineCounts(const std::vector<std::filesystem::path>& batches) {
    std::vector<std::size_t> counts;
    for (const auto& batch : batches) {
        counts.push_back(EventLogTest::Lines(batch).size());
    }
    // Sorting through reverse iterators leaves the counts in descending order, which is how the
    // expected lists must be written: {16, 1}, not {1, 16}.
    std::sort(counts.rbegin(), counts.rend());
    return counts;
}

// A valid record padded to `size` bytes.
std::string RecordOfSize(std::size_t size) {
    // The bare record is 20 bytes long, and the position two before its end lies between the
    // quotes of "pad". For a size of 1000, 980 letters go in there and the record stays valid
    // JSON. A size below 20 would make the unsigned subtraction wrap round, so callers must ask
    // for at least 20.
    std::string record = R"({"e":"old","pad":""})";
    record.insert(record.size() - 2, size - record.size(), 'x');
    return record;
}

// Adds a configured list of conversion events to the common fixture. Tests change options and
// config before they call Start, so that the client is started with the values they need.
class BatchingTest : public EventLogTest {
protected:
    BatchingTest() {
        // custom_goal is the one name here that the table of five conversion events below does not
        // use. It lets a test show that a name supplied through the options closes a batch too.
        options->ConversionEvents = std::make_shared<AnalyticsEventNames>(AnalyticsEventNames{
            "session", "level_started", "purchase_successful", "purchase_consumed", "ad_impression", "custom_goal"});
    }
};

// The silence is counted from the latest record, not from the opening of the batch. Eighteen
// events 59 s apart span more than a quarter of an hour and still give {16, 2}, whereas a single
// gap of 60 s is enough to close a batch of three.
TEST_F(BatchingTest, ABatchClosesAtSixteenRecordsAfterAConversionEventOrAfterAWholeIntervalWithoutRecords) {
    struct Case {
        const char* name;
        // A plain function pointer can hold only lambdas without captures, which is why each row
        // is given the fixture as an argument.
        void (*run)(BatchingTest&);
        std::vector<std::size_t> lines;
    };
    const Case cases[] = {
        {"sixteen events fill a batch and a seventeenth opens the next",
         [](BatchingTest& t) { t.LogMany(17); },
         {16, 1}},
        {"three events and silence: still open at 59 s",
         [](BatchingTest& t) {
             t.LogMany(3);
             // One second short of the interval, the batch is still open, so the tick becomes its
             // fourth record.
             t.Advance(59s);
             t.Log("tick");
         },
         {4}},
        {"three events and silence: closed at 60 s",
         [](BatchingTest& t) {
             t.LogMany(3);
             // The whole interval has now passed, so the three records are closed off and the tick
             // has to open a second batch.
             t.Advance(60s);
             t.Log("tick");
         },
         {3, 1}},
        {"events 59 s apart close the batch only at sixteen",
         [](BatchingTest& t) {
             for (int i = 0; i < 18; ++i) {
                 t.Log("tick");
                 t.Advance(59s);
             }
         },
         {16, 2}},
        {"each of the five conversion events closes the batch once the channel is dry",
         [](BatchingTest& t) {
             for (const char* name :
                  {"session", "level_started", "purchase_successful", "purchase_consumed", "ad_impression"}) {
                 // The tick ahead of each conversion event makes every round a batch of two. Had
                 // one of the names not closed its batch, the next round would have joined it and
                 // a count of 2 would be missing.
                 t.Log("tick");
                 t.Log(name);
             }
         },
         {2, 2, 2, 2, 2}},
        {"a configured conversion event closes it too, and a near name does not",
         [](BatchingTest& t) {
             // The capital letter makes this an ordinary event, so the batch stays open.
             // custom_goal then joins as the second record and closes it, and the tick starts the
             // next one: {2, 1}.
             t.Log("Custom_goal");
             t.Log("custom_goal");
             t.Log("tick");
         },
         {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        c.run(*this);
        // The files are counted while the client still runs, so records must already be readable
        // in a batch that is not yet closed.
        EXPECT_EQ(LineCounts(Batches()), c.lines);
        // The client is stopped before its folder is removed, and the folder has to go because the
        // next row would otherwise count this row's batches as its own.
        Stop();
        std::filesystem::remove_all(folder.Path() / "AnalyticsV2");
    }
}

// With a closed batch already in the queue, conversion events lose their power to close another
// one. The two logged first stay in the open batch, and only the 14 that follow bring it to 16 and
// into the queue as the second entry.
TEST_F(BatchingTest, WhileAClosedBatchWaitsForUploadTheOpenBatchFillsToSixteenWhateverItsEvents) {
    // A batch of an earlier run waits for an upload that never happens (the clock never reaches a cooldown).
    WriteAged(folder.Path() / "AnalyticsV2" / "waiting__ou-1.jsonl", R"({"e":"old"})", 24h);
    Start(true);
    ASSERT_EQ(client->QueuedBatches().size(), 1u);
    Log("session");
    Log("level_started");
    // No time passes here, so an elapsed interval cannot be what closes the batch.
    Advance(0s);
    EXPECT_EQ(client->QueuedBatches().size(), 1u);
    LogMany(14);
    ASSERT_EQ(client->QueuedBatches().size(), 2u);
    EXPECT_EQ(Lines(client->QueuedBatches()[1]).size(), 16u);
}

// Both folders follow the same seven-day limit, but they are not merged by age. The batch from the
// old folder is queued first although it is two days old and six__x.jsonl is six. Oldest first
// holds among the batches of the newer folder.
TEST_F(BatchingTest, TheRecoveryDeletesBatchesOlderThanSevenDaysAndQueuesTheRestOldestFirst) {
    const auto v2 = folder.Path() / "AnalyticsV2";
    const auto old = folder.Path() / "Analytics";
    WriteAged(v2 / "eight__x.jsonl", R"({"e":"a"})", 8 * 24h);
    WriteAged(v2 / "six__x.jsonl", R"({"e":"b"})", 6 * 24h);
    WriteAged(v2 / "one__x.jsonl", R"({"e":"c"})", 24h);
    WriteAged(old / "obsolete.bin", OldBatchBytes({R"([{"e":"d"}])"}), 9 * 24h);
    WriteAged(old / "recent.bin", OldBatchBytes({R"([{"e":"e"}])"}), 2 * 24h);
    Start(true);
    const auto queued = client->QueuedBatches();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].filename(), "recent.bin");
    EXPECT_EQ(queued[1].filename(), "six__x.jsonl");
    EXPECT_EQ(queued[2].filename(), "one__x.jsonl");
    EXPECT_FALSE(std::filesystem::exists(v2 / "eight__x.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(old / "obsolete.bin"));
    // The folder has to stay as long as recent.bin in it is waiting to be sent.
    EXPECT_TRUE(std::filesystem::exists(old));
}

// Only a .bin batch that is still to be sent keeps the old folder alive. notes.txt is an hour old,
// yet it neither enters the queue nor saves the folder, and it disappears along with it.
TEST_F(BatchingTest, TheOldFolderGoesOnceNoOldBatchIsLeftToSend) {
    const auto old = folder.Path() / "Analytics";
    WriteAged(old / "obsolete.bin", "x", 9 * 24h);
    WriteAged(old / "notes.txt", "x", 1h);
    Start(true);
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(client->QueuedBatches().empty());
}

// The repair has to come first, because the queue and the statistics must describe what is left on
// disk. The first file is cut back to its 9-byte record, without the line feed that followed it,
// and the total reads 9. The second holds no complete record, so it is removed and not counted as
// queued.
TEST_F(BatchingTest, ABatchCutByAKillIsRepairedBeforeItIsMeasuredAndQueued) {
    const auto v2 = folder.Path() / "AnalyticsV2";
    const std::string whole = R"({"e":"a"})";
    WriteAged(v2 / "cut__x.jsonl", whole + "\n" + R"({"e":"b","p":{"x)", 2h);
    WriteAged(v2 / "empty__x.jsonl", R"({"e":)", 1h);
    config->SetValue("cl_stats_event", "true");
    Start(true);
    ASSERT_EQ(client->QueuedBatches().size(), 1u);
    EXPECT_EQ(Read(v2 / "cut__x.jsonl"), whole);
    EXPECT_FALSE(std::filesystem::exists(v2 / "empty__x.jsonl"));
    EXPECT_TRUE(Logged("Cut the batch cut__x.jsonl back to its last complete record (9 bytes kept)."));
    EXPECT_TRUE(Logged("Removed the batch empty__x.jsonl"));
    EXPECT_TRUE(Logged("BatchesQueued=1, ObsoleteBatchesQueued=0, NoSizeBatches=0, TotalBatchSizeOnDisk=9,"));
}

// The event and the log line differ in what they leave out. The event has size_total only when
// something was queued, and min_size and max_size only from two batches on, while the line gives
// the minimum and maximum for a single batch already.
TEST_F(BatchingTest, TheStatisticsEventAndLineSayWhatTheRecoveryFound) {
    struct Case {
        const char* name;
        std::vector<std::size_t> sizes;
        nlohmann::json parameters;
        const char* line;
    };
    const Case cases[] = {
        {"nothing on disk",
         {},
         {{"removed", 0}, {"removed_obs", 0}, {"queued", 0}, {"queued_obs", 0}},
         "Stats: OldBatchesRemoved=0, ObsoleteOldBatchesRemoved=0, BatchesQueued=0, ObsoleteBatchesQueued=0"},
        {"one batch of 1000 bytes",
         {1000},
         {{"removed", 0}, {"removed_obs", 0}, {"queued", 1}, {"queued_obs", 0}, {"size_total", 1000}},
         "Stats: OldBatchesRemoved=0, ObsoleteOldBatchesRemoved=0, BatchesQueued=1, ObsoleteBatchesQueued=0, "
         "NoSizeBatches=0, TotalBatchSizeOnDisk=1000, MinBatchSizeOnDisk=1000, MaxBatchSizeOnDisk=1000"},
        {"batches of 1000 and 3000 bytes",
         {1000, 3000},
         {{"removed", 0},
          {"removed_obs", 0},
          {"queued", 2},
          {"queued_obs", 0},
          {"size_total", 4000},
          {"min_size", 1000},
          {"max_size", 3000}},
         "Stats: OldBatchesRemoved=0, ObsoleteOldBatchesRemoved=0, BatchesQueued=2, ObsoleteBatchesQueued=0, "
         "NoSizeBatches=0, TotalBatchSizeOnDisk=4000, MinBatchSizeOnDisk=1000, MaxBatchSizeOnDisk=3000"},
    };
    config->SetValue("cl_stats_event", "true");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages and batches of the previous row are cleared first; otherwise an old line could
        // satisfy the search and old files would add to the counts.
        log->Clear();
        std::filesystem::remove_all(folder.Path() / "AnalyticsV2");
        int n = 0;
        for (const std::size_t size : c.sizes) {
            // The ages fall from ten hours downwards, so each planted batch is clearly older than
            // the one this run opens. The check below relies on that when it takes the last batch
            // as the new one.
            WriteAged(folder.Path() / "AnalyticsV2" / ("b" + std::to_string(n) + "__x.jsonl"), RecordOfSize(size),
                      std::chrono::hours{10 - n});
            ++n;
        }
        Start(true);
        const auto messages = log->Messages();
        EXPECT_NE(std::find(messages.begin(), messages.end(), std::string(c.line)), messages.end())
            << testing::PrintToString(messages);
        Stop();
        // The statistics event is the first record of the batch this run opened.
        const auto batches = Batches();
        // The extra batch is the one opened for the statistics event itself, which is why even the
        // row with nothing on disk finds one.
        ASSERT_EQ(batches.size(), c.sizes.size() + 1);
        const auto record = nlohmann::json::parse(Lines(batches.back()).front());
        EXPECT_EQ(record["e"], "cl_batch_stat");
        EXPECT_EQ(record["p"], c.parameters);
    }
}

TEST_F(BatchingTest, ReservedUserPropertiesAreIgnoredInAnyCaseAndOthersAreCopiedIntoEachRecord) {
    Start();
    client->SetUserProperty("LEVEL", std::string("99"));
    client->SetUserProperty("User_Id", std::string("x"));
    client->SetUserProperty("uid", std::string("u-1"));
    client->SetUserProperty("isPass", true);
    client->SetUserProperty("score", std::int64_t{12});
    // Names that differ only in case are one property. The later value replaces the earlier one,
    // but the first spelling stays, so the record has "score" with 13 and no "Score".
    client->SetUserProperty("Score", std::int64_t{13});
    Log("session");
    const auto record = nlohmann::json::parse(Lines(Batches().front()).front());
    // The reserved names keep the player's own values, so "99" and "x" must not show up, and the
    // ignored spelling must not appear as a second key either.
    EXPECT_EQ(record["u"]["level"], player->Level());
    EXPECT_EQ(record["u"]["user_id"], "u-1");
    EXPECT_EQ(record["u"]["uid"], "u-1");
    EXPECT_EQ(record["u"]["isPass"], true);
    EXPECT_EQ(record["u"]["score"], 13);
    EXPECT_FALSE(record["u"].contains("Score"));
    EXPECT_FALSE(record["u"].contains("LEVEL"));
}

// A record takes its copy of the user properties when LogEvent is called, not when it is written.
// The three events are logged without waiting in between, and each must still show the value that
// was set just before it.
TEST_F(BatchingTest, ANullPropertyLeavesLaterRecordsWhileARecordAlreadyTakenKeepsTheOldValue) {
    Start();
    client->SetUserProperty("task", std::string("first"));
    client->LogEvent("a", {});
    client->SetUserProperty("task", std::string("second"));
    client->LogEvent("b", {});
    // An empty optional stands for null. It removes the key from later records instead of writing
    // it with a null value.
    client->SetUserProperty("task", std::optional<std::string>());
    client->LogEvent("session", {});
    Idle();
    const auto lines = Lines(Batches().front());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["u"]["task"], "first");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["u"]["task"], "second");
    EXPECT_FALSE(nlohmann::json::parse(lines[2])["u"].contains("task"));
}

TEST_F(BatchingTest, AfterDisposalEventsAreRefusedAndTheOpenBatchIsQueuedAtTheNextStart) {
    Start(true);
    LogMany(3);
    Stop();
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Lines(Batches().front()).size(), 3u);
    // A second client, disposed straight after its construction, shows the refusal. The recovery
    // of the open batch is then checked with the fixture's own client.
    const auto disposed = std::make_shared<REdorizAnalytics>(player, appInfo, config, loggers, httpFactory, options);
    disposed->Dispose();
    EXPECT_THROW(disposed->LogEvent("tick", {}), ObjectDisposedException);
    Start(true);
    ASSERT_EQ(client->QueuedBatches().size(), 1u);
    EXPECT_EQ(client->QueuedBatches().front(), Batches().front());
}

// The first 16 ticks fill one batch, the seventeenth opens another, and the session event joins
// and closes it. That gives {16, 2}, and a second start without uploads must leave both files as
// they are.
TEST_F(BatchingTest, WithoutUploadsNothingIsQueuedAndTheBatchesStayForTheNextStart) {
    Start(false);
    LogMany(17);
    Log("session");
    EXPECT_TRUE(client->QueuedBatches().empty());
    Stop();
    Start(false);
    EXPECT_TRUE(client->QueuedBatches().empty());
    EXPECT_EQ(LineCounts(Batches()), (std::vector<std::size_t>{16, 2}));
}

TEST_F(BatchingTest, OnceTheWriteLoopHasFailedRecordsAreDroppedWithOneErrorLine) {
    Start();
    // The batch folder becomes a file: the next batch cannot be opened.
    std::filesystem::remove_all(folder.Path() / "AnalyticsV2");
    WriteBytes(folder.Path() / "AnalyticsV2", "not a folder");
    // The first three records run into the folder that cannot be used. The forty after them find
    // the loop already ended, and together they must add one line about dropping, not one for each
    // record.
    LogMany(3);
    LogMany(40);
    EXPECT_TRUE(Logged("The event log's write loop failed."));
    EXPECT_EQ(CountLogged("dropped"), 1u);
}

TEST_F(BatchingTest, AFailedStartUpDropsRecordsWithOneErrorLine) {
    WriteBytes(folder.Path() / "file", "x");
    // Pointing the content directory at a regular file means that no batch folder can be created
    // beneath it. Logging afterwards must not throw; the records are dropped.
    options->ContentDirectory = folder.Path() / "file";
    Start();
    LogMany(5);
    EXPECT_TRUE(Logged("The start-up of the event log failed."));
    EXPECT_EQ(CountLogged("dropped"), 1u);
}

// JSON has no number form for NaN or the infinities, so they are written as text. 0.25 shows that
// finite values remain numbers, and as it is exact in binary it can be compared for equality after
// parsing.
TEST_F(BatchingTest, AFloatWithoutANumberFormIsWrittenAsAStringSoTheLineStaysJson) {
    Start();
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 0.25}) {
        AnalyticsExtensions::GetEventBuilder(*client, "tick").AddParameter("x", value).Send();
    }
    Log("session");
    std::vector<nlohmann::json> values;
    for (const std::string& line : Lines(Batches().front())) {
        // The line is checked before it is parsed, because parse would throw on a malformed one
        // and hide which line it was.
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        const auto record = nlohmann::json::parse(line);
        // The session event that closes the batch has no parameter x and is passed over.
        if (record["p"].contains("x")) {
            values.push_back(record["p"]["x"]);
        }
    }
    EXPECT_EQ(values, (std::vector<nlohmann::json>{"NaN", "Infinity", "-Infinity", 0.25}));
}

TEST_F(BatchingTest, ARecordCarriesTheEventTheDeviceTheUserAndABooleanParameterAsText) {
    auto facts = FixedAnalyticsAppInfo::Sample();
    facts.IdfaMasked = "9e107d9d372bb6826bd81d3542a419d6";
    appInfo->Set(facts);
    Start();
    AnalyticsExtensions::GetEventBuilder(*client, "session").AddParameter("first", true).AddParameter("n", 3).Send();
    Idle();
    const auto record = nlohmann::json::parse(Lines(Batches().front()).front());
    // The clock moves only when a test moves it, so the record's time can be compared exactly.
    EXPECT_EQ(record["ts"], DateTimeUtility::ToUnixTimestampMs(clock->UtcNow()));
    EXPECT_EQ(record["cn"], 2);
    EXPECT_EQ(record["xguid"].get<std::string>().size(), 32u);
    // The boolean turns into the text "True" with a capital letter, while the integer stays a JSON
    // number.
    EXPECT_EQ(record["p"], (nlohmann::json{{"first", "True"}, {"n", 3}}));
    EXPECT_EQ(record["s"]["ClientVersion"], "1.2.3");
    EXPECT_EQ(record["s"]["ScreenResolution"], "1080x1920");
    EXPECT_EQ(record["s"]["ConnectionType"], "2");
    EXPECT_EQ(record["s"]["Idfa"], "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(record["s"]["env"], "qa");
    EXPECT_FALSE(record["s"].contains("VendorID"));
    EXPECT_EQ(record["u"]["ouid"], "ou-1");
    EXPECT_EQ(record["u"]["session_id"], "s-1");
    // The file name is 32 characters, two underscores and the player's ou-1, so cutting off the
    // first 32 leaves a fixed ending to compare.
    EXPECT_EQ(Batches().front().filename().string().substr(32), "__ou-1.jsonl");
}

TEST_F(BatchingTest, TheConstructorNamesAMissingArgument) {
    options->ServiceUrl = "http://127.0.0.1:9/";
    // Each call works on fresh copies, so one row's missing argument does not carry over to the
    // next. o and oc point to the same options object: a member reset through o is seen by the
    // constructor, while resetting oc takes away the whole argument.
    auto make = [&](auto mutate) {
        auto p = player;
        std::shared_ptr<const IAnalyticsAppInfo> a = appInfo;
        std::shared_ptr<const IReadOnlyKeyValueStorage> c = config;
        std::shared_ptr<IHttpClientFactory> h = httpFactory;
        auto o = std::make_shared<REdorizAnalyticsOptions>(*options);
        std::shared_ptr<const REdorizAnalyticsOptions> oc = o;
        mutate(p, a, c, h, o, oc);
        try {
            REdorizAnalytics made(p, a, c, loggers, h, oc);
        } catch (const ArgumentNullException& error) {
            return error.ParamName();
        }
        // Reached only if construction succeeds. Another kind of exception is not caught and fails
        // the test.
        return std::string("none");
    };
    using P = std::shared_ptr<Tillora::Player2>&;
    using A = std::shared_ptr<const IAnalyticsAppInfo>&;
    using C = std::shared_ptr<const IReadOnlyKeyValueStorage>&;
    using H = std::shared_ptr<IHttpClientFactory>&;
    using O = std::shared_ptr<REdorizAnalyticsOptions>&;
    using OC = std::shared_ptr<const REdorizAnalyticsOptions>&;
    // The aliases are reference types, so reset acts on the local copies inside make and not on
    // the fixture's members.
    EXPECT_EQ(make([](P p, A, C, H, O, OC) { p.reset(); }), "player");
    EXPECT_EQ(make([](P, A a, C, H, O, OC) { a.reset(); }), "appInfo");
    EXPECT_EQ(make([](P, A, C c, H, O, OC) { c.reset(); }), "configuration");
    EXPECT_EQ(make([](P, A, C, H h, O, OC) { h.reset(); }), "httpClientFactory");
    EXPECT_EQ(make([](P, A, C, H, O, OC oc) { oc.reset(); }), "options");
    EXPECT_EQ(make([](P, A, C, H, O o, OC) { o->ContentDirectory.reset(); }), "ContentDirectory");
    EXPECT_EQ(make([](P, A, C, H, O o, OC) { o->ServiceUrl.reset(); }), "ServiceUrl");
    EXPECT_EQ(make([](P, A, C, H, O, OC) {}), "none");
}

// The bad cooldown falls back to 10 s and the absent statistics switch to false, while the two
// good values are used. The limit of 4 also has to take effect, so five events split into {4, 1}.
TEST_F(BatchingTest, TheSettingsComeFromTheConfigurationWithTheirDefaultsForMissingOrBadValues) {
    config->SetValue("cl_max_events_per_batch", "4");
    config->SetValue("analytics_send_cooldown", "oops");
    config->SetValue("analytics_send_interval", "30");
    Start();
    EXPECT_EQ(client->MaxEventsPerBatch(), 4);
    EXPECT_EQ(client->SendCooldown(), 10s);
    EXPECT_EQ(client->SendInterval(), 30s);
    EXPECT_FALSE(client->StatsEventEnabled());
    LogMany(5);
    EXPECT_EQ(LineCounts(Batches()), (std::vector<std::size_t>{4, 1}));
}

} // namespace
} // namespace Corvella::Analytics::EventLog::Testing
