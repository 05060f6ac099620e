// The event log's hot paths, with their goals:
// - intake: an event of five parameters, with ten user properties and thirty inventory items, filled into a
//   pooled record and offered to the channel (under 3 µs; "allocs" shows the allocations of the calling thread);
// - one record rendered, appended and flushed to its batch file (within 3x of writing the same bytes with one
//   plain write and flush, the second benchmark);
// - from the event built to its record appended, through the event manager (under 50 µs);
// - an event built and appended to its batch by the client's own threads, sixteen at a time in the CPU time of the
//   whole process (within 3x of sixteen plain fmt-formatted JSON lines of the same fields, each written with fwrite
//   and flushed: the last benchmark).

#include "common/AllocationCounter.h"

#include "analytics/app/AnalyticsAppTestSupport.h"
#include "player/state/PlayerTestSupport.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/NullAnalyticsProvider.h"
#include "analytics/app/CVEventManager.h"
#include "analytics/eventlog/AnalyticsEntry.h"
#include "analytics/eventlog/REdorizAnalytics.h"
#include "backend/http/EngineWebRequestUtility.h"
#include "backend/settings/DictionaryKeyValueStorage.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/logging/NullLogger.h"
#include "player/skus/SkusExtensions.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace Corvella;
using namespace Corvella::Analytics::EventLog;

// Fixed facts about the app and the device, the same on every machine, so that the size of the
// records does not depend on where the benchmark runs.
class BenchAppInfo final : public IAnalyticsAppInfo {
public:
    BenchAppInfo() {
        AnalyticsAppFacts facts;
        facts.SessionId = "0f3c2a1b9e8d7c6b5a4f3e2d1c0b9a88";
        facts.PlatformName = "Android";
        facts.VersionCode = 14002;
        facts.Version = {1, 40, 2};
        facts.DeviceUniqueIdentifier = "3f8d9b85d2b70d745e4d3c2b1a09f8e7";
        facts.OperatingSystem = "Android OS 14 / API-34";
        facts.DeviceModel = "Pixel 8";
        facts.SystemLanguageIsoCode = "en";
        facts.GraphicDeviceName = "Mali-G715";
        facts.InternetReachability = 2;
        facts.GraphicMemorySize = 2048;
        facts.SystemMemorySize = 7680;
        facts.ScreenResolution = AnalyticsScreenResolution{1080, 2400};
        // The facts are copied once into a shared constant object. Later calls of Facts() hand out
        // another reference to it and copy none of the strings.
        facts_ = std::make_shared<const AnalyticsAppFacts>(facts);
    }
    std::shared_ptr<const AnalyticsAppFacts> Facts() const override { return facts_; }

private:
    std::shared_ptr<const AnalyticsAppFacts> facts_;
};

// Makes an empty folder of its own for one benchmark. The process id keeps runs at the same time
// apart: "intake" in process 4711 gives "tillora_bench_eventlog_4711_intake".
std::filesystem::path BenchFolder(const char* name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tillora_bench_eventlog_" + std::to_string(::getpid()) + "_" + name);
    // A process id can come round again, so leftovers under the same name are cleared first.
    // Batches of an earlier run would otherwise still lie in the folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Everything a client needs, with one folder per benchmark. Declare it before the client made from
// it, so that the client goes first and the destructor then disposes the HTTP factory and deletes
// the folder.
struct ClientSetup {
    explicit ClientSetup(const char* name) : folder(BenchFolder(name)) {
        loggers = Logging::NullLoggerFactory::Instance();
        // A manual clock set to the test time, so the player's time does not follow the machine's
        // clock during a run.
        player = Tillora::Testing::MakeTestPlayer(std::make_shared<ManualClock>(Tillora::Testing::TestNow()));
        player->SetUserId("3f8d9b85d2b70d74", "3f8d9b85d2b70d74");
        int items = 0;
        for (const auto& entry : *Tillora::SkuCatalog::Default()) {
            // Stops after thirty catalog entries, the inventory size the intake goal is stated
            // for. A catalog with fewer entries would give a smaller inventory and a cheaper
            // intake.
            if (items == 30) {
                break;
            }
            // The balances run from 5 for the first item to 34 for the thirtieth, so none of the
            // thirty is set to zero.
            Tillora::Testing::SetBalance(*player, static_cast<Tillora::SkuId>(entry->Id()), 5 + items);
            ++items;
        }
        httpFactory = Http::EngineWebRequestUtility::CreateHttpClientFactory(loggers);
        // The config and the options already exist here, since their member initializers run
        // before the constructor's body. Both are filled before MakeClient passes them on.
        config->SetValue("cl_stats_event", "false");
        options->ContentDirectory = folder;
        options->ServiceUrl = "http://127.0.0.1:9/";
        options->UploadsEnabled = false;
    }
    ~ClientSetup() {
        httpFactory->Dispose();
        std::error_code error;
        // The overload with an error code reports a failed removal there instead of throwing,
        // which matters in a destructor: an exception leaving it would end the process.
        std::filesystem::remove_all(folder, error);
    }

    // Each call builds a new client over the same player, config and options, then sets
    // "property_0" to "value_0" and so on up to "property_9". These calls are made before a
    // benchmark's loop and are not timed.
    std::shared_ptr<REdorizAnalytics> MakeClient() {
        auto client = std::make_shared<REdorizAnalytics>(player, appInfo, config, loggers, httpFactory, options);
        for (int i = 0; i < 10; ++i) {
            client->SetUserProperty("property_" + std::to_string(i), std::string("value_") + std::to_string(i));
        }
        return client;
    }

    std::filesystem::path folder;
    std::shared_ptr<Logging::ILoggerFactory> loggers;
    std::shared_ptr<Tillora::Player2> player;
    std::shared_ptr<Http::HttpClientFactory> httpFactory;
    std::shared_ptr<DictionaryKeyValueStorage> config = std::make_shared<DictionaryKeyValueStorage>();
    std::shared_ptr<BenchAppInfo> appInfo = std::make_shared<BenchAppInfo>();
    std::shared_ptr<REdorizAnalyticsOptions> options = std::make_shared<REdorizAnalyticsOptions>();
};

// Takes the logger interface, so the same event can go straight to the client or through the event
// manager. BenchEntry holds the same five parameters in rendered form; change both together or the
// benchmarks stop being comparable.
void SendFive(Analytics::IAnalyticsEventLogger& logger) {
    Analytics::AnalyticsExtensions::GetEventBuilder(logger, "level_started")
        .AddParameter("level_config_id", 12)
        .AddParameter("level_id", "level_0012_a")
        .AddParameter("purchase_funnel_id", "3f8d9b85d2b70d745e4d3c2b1a09f8e7")
        .AddParameter("is_first_try", true)
        .AddParameter("time_since_start", 12.5)
        .Send();
}

void BM_EventLogIntake(benchmark::State& state) {
    ClientSetup setup("intake");
    auto client = setup.MakeClient();
    // Lets the work begun by building the client and setting its properties finish, so that it
    // does not run into the warm-up.
    client->WaitUntilIdle();
    // Sixty-four events warm the record pool, four times the sixteen that the loop sends between
    // two waits.
    for (int i = 0; i < 64; ++i) {
        SendFive(*client);
    }
    client->WaitUntilIdle();
    std::uint64_t allocations = 0;
    std::int64_t sent = 0;
    for (auto _ : state) {
        const auto before = Bench::ThreadAllocationCount();
        SendFive(*client);
        allocations += Bench::ThreadAllocationCount() - before;
        // Counted up before the test, so the wait comes after the 16th, 32nd and 48th event, and
        // not after the first.
        if (++sent % 16 == 0) {
            // Let the write loop drain, so that the pool stays warm as in a game that logs now and then.
            state.PauseTiming();
            // The wait lies outside the timed region and outside the two allocation reads, so
            // neither figure includes it.
            client->WaitUntilIdle();
            state.ResumeTiming();
        }
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // The client is disposed while its folder and HTTP factory still exist; the setup's destructor
    // takes both away afterwards.
    client->Dispose();
}
BENCHMARK(BM_EventLogIntake);

// Builds by hand a record like the one the client makes of SendFive, so that rendering and writing
// can be measured without a client, its threads or its pool.
AnalyticsEntry BenchEntry() {
    AnalyticsEntry entry;
    entry.ts = 1710072000123;
    entry.cn = 2;
    entry.e = "level_started";
    entry.xguid = "0123456789abcdef0123456789abcdef";
    // The last argument tells whether the value is text. With false, 12 is written bare, as
    // "level_config_id":12; with true the value is quoted, which is why the boolean below appears
    // as the text "True".
    entry.Parameters.Add().Set("level_config_id", "12", false);
    entry.Parameters.Add().Set("level_id", "level_0012_a", true);
    entry.Parameters.Add().Set("purchase_funnel_id", "3f8d9b85d2b70d745e4d3c2b1a09f8e7", true);
    entry.Parameters.Add().Set("is_first_try", "True", true);
    entry.Parameters.Add().Set("time_since_start", "12.5", false);
    entry.s.DeviceID = "3f8d9b85d2b70d745e4d3c2b1a09f8e7";
    entry.s.OS = "Android OS 14 / API-34";
    entry.s.DeviceModel = "Pixel 8";
    entry.s.ClientVersion = "1.40.2";
    entry.s.Platform = "Android";
    entry.s.SystemLanguage = "en";
    entry.s.ScreenResolution = "1080x2400";
    entry.s.graphic_device = "Mali-G715";
    entry.s.ConnectionType = "2";
    entry.u.UserId = "3f8d9b85d2b70d74";
    entry.u.OriginalUserId = "3f8d9b85d2b70d74";
    entry.u.SessionId = "0f3c2a1b9e8d7c6b5a4f3e2d1c0b9a88";
    for (int i = 0; i < 10; ++i) {
        entry.u.Properties.Add().Set("property_" + std::to_string(i), "value_" + std::to_string(i), true);
    }
    // Thirty items with the amounts 100 to 129, all of three digits, matching the thirty balances
    // of the client's player in number but not in value.
    for (int i = 0; i < 30; ++i) {
        entry.Inventory.Add().Set("Sku" + std::to_string(i), std::to_string(100 + i), false);
    }
    return entry;
}

void BM_EventLogRecordAppendedAndFlushed(benchmark::State& state) {
    const auto folder = BenchFolder("record");
    const AnalyticsEntry entry = BenchEntry();
    {
        // The writer lives in an inner block so that it is destroyed before the folder holding its
        // file is removed.
        BatchTextWriter writer((folder / "batch.jsonl").string());
        for (auto _ : state) {
            // The line break goes before the record, not after it: three iterations leave
            // "\nA\nB\nC". The two plain benchmarks below begin their bytes with the same break.
            writer.Write('\n');
            AnalyticsEntryExtensions::WriteEvent(writer, entry);
            // Flushed in each iteration, so the hand-over to the file belongs to the measured time
            // and does not gather in a buffer for a later one.
            writer.Flush();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EventLogRecordAppendedAndFlushed);

void BM_PlainWriteAndFlushOfTheSameBytes(benchmark::State& state) {
    const auto folder = BenchFolder("plain");
    // A writer made without a path gathers its text in memory. It renders the record once before
    // the loop, so the baseline writes the same bytes but spends no timed work on rendering.
    BatchTextWriter memory;
    memory.Write('\n');
    AnalyticsEntryExtensions::WriteEvent(memory, BenchEntry());
    // Flushed before the text is read, so that nothing still buffered is absent from the copied
    // bytes.
    memory.Flush();
    const std::string bytes = memory.Text();
    std::FILE* file = std::fopen((folder / "plain.jsonl").string().c_str(), "ab");
    // Turns off the stream's own buffer, so each fwrite passes its bytes on at once. The call has
    // to come after opening the stream and before the first write.
    std::setvbuf(file, nullptr, _IONBF, 0);
    for (auto _ : state) {
        // The count returned by fwrite is kept alive, so the write's result counts as used.
        benchmark::DoNotOptimize(std::fwrite(bytes.data(), 1, bytes.size(), file));
        std::fflush(file);
    }
    std::fclose(file);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlainWriteAndFlushOfTheSameBytes);

void BM_EventThroughTheManagerToItsRecord(benchmark::State& state) {
    ClientSetup setup("manager");
    auto client = setup.MakeClient();
    Tillora::Infrastructure::CVEventManager::Options options;
    // The manager shares this client, and the local pointer stays in use: the loop waits on the
    // client directly, since the event goes in through the manager and its record is written by
    // the client.
    options.EventLog = client;
    options.Messenger = std::make_shared<StrongReferenceMessenger>();
    Tillora::Infrastructure::CVEventManager manager(setup.player, std::make_shared<Tillora::Testing::FakeAppInfo>(),
                                                    std::make_shared<Tillora::Testing::FakeAnalyticsInfo>(), nullptr,
                                                    std::make_shared<Analytics::NullAnalyticsProvider>(),
                                                    Logging::NullLoggerFactory::Instance(), nullptr,
                                                    std::move(options));
    // Work started while the client and the manager were built is finished here, before the first
    // timed event.
    client->WaitUntilIdle();
    for (auto _ : state) {
        SendFive(manager);
        // One wait per event, so each iteration bears a full hand-over between the threads.
        // BM_EventBuiltAndAppendedToItsBatch spreads that cost over sixteen events, so the two
        // figures are not directly comparable.
        client->WaitUntilIdle();
    }
    manager.Dispose();
}
// Wall-clock time is needed because the calling thread mostly waits: its own CPU time would leave
// out what the client's threads do for the record.
BENCHMARK(BM_EventThroughTheManagerToItsRecord)->UseRealTime();

// Events sent at a time before the client's loops are waited for: the wait's hand-over between the threads is
// shared by them, as in a game that logs several events a frame.
constexpr int EventsPerRound = 16;

void BM_EventBuiltAndAppendedToItsBatch(benchmark::State& state) {
    ClientSetup setup("built");
    auto client = setup.MakeClient();
    client->WaitUntilIdle();
    // The same warm-up as in the intake benchmark, so the first timed round finds records already
    // in the pool.
    for (int i = 0; i < 64; ++i) {
        SendFive(*client);
    }
    client->WaitUntilIdle();
    for (auto _ : state) {
        for (int i = 0; i < EventsPerRound; ++i) {
            SendFive(*client);
        }
        // Part of the timed round, unlike in the intake benchmark: the round ends only when the
        // client is idle again, so the work on all sixteen events falls within it.
        client->WaitUntilIdle();
    }
    // The reported time is for a round, so divide it by sixteen for one event. The item count does
    // this itself: 1000 rounds are 16000 items.
    state.SetItemsProcessed(state.iterations() * EventsPerRound);
    client->Dispose();
}
// CPU time is taken over the whole process, so the client's threads are counted along with the
// calling one. The fmt baseline is registered in the same way, which keeps the two comparable.
BENCHMARK(BM_EventBuiltAndAppendedToItsBatch)->MeasureProcessCPUTime()->UseRealTime();

// A JSON object of the fields, formatted by fmt as they are (no escaping).
void FormatFields(fmt::memory_buffer& out, const AnalyticsEntryParams& list) {
    // Appends to what the buffer already holds and never clears it, so a caller can place the
    // object inside a larger line. An empty list gives "{}".
    out.push_back('{');
    bool first = true;
    for (const AnalyticsEntryParam& member : list) {
        if (member.IsString) {
            // The comma goes before each member but the first, so none trails: two members give
            // {"level_config_id":12,"level_id":"level_0012_a"}. Values go in unescaped, so a quote
            // or a backslash in one would break the JSON; BenchEntry has neither.
            fmt::format_to(std::back_inserter(out), "{}\"{}\":\"{}\"", first ? "" : ",", member.Key, member.Value);
        } else {
            fmt::format_to(std::back_inserter(out), "{}\"{}\":{}", first ? "" : ",", member.Key, member.Value);
        }
        first = false;
    }
    out.push_back('}');
}

// The primitive: the same record's fields formatted by fmt into one JSON line and written with fwrite, flushed.
void BM_PlainFmtJsonLineWrittenWithFwrite(benchmark::State& state) {
    const auto folder = BenchFolder("fmt");
    const AnalyticsEntry entry = BenchEntry();
    std::FILE* file = std::fopen((folder / "plain.jsonl").string().c_str(), "ab");
    std::setvbuf(file, nullptr, _IONBF, 0);
    // One buffer serves all lines. Clearing it keeps its memory, so once it has grown to the size
    // of a line, later lines need no new allocation for it.
    fmt::memory_buffer line;
    for (auto _ : state) {
        for (int i = 0; i < EventsPerRound; ++i) {
            line.clear();
            // A doubled brace in a format string stands for a single one. The object opened here
            // stays open until the last push_back, and the text stops after "p": because
            // FormatFields supplies that value with its own braces.
            fmt::format_to(std::back_inserter(line),
                           "\n{{\"ts\":{},\"cn\":{},\"e\":\"{}\",\"xguid\":\"{}\",\"p\":", entry.ts, entry.cn, entry.e,
                           entry.xguid);
            FormatFields(line, entry.Parameters);
            const AnalyticsEntryStaticData& s = entry.s;
            fmt::format_to(std::back_inserter(line),
                           ",\"s\":{{\"DeviceID\":\"{}\",\"OS\":\"{}\",\"DeviceModel\":\"{}\",\"ClientVersion\":\"{}\","
                           "\"Platform\":\"{}\",\"VersionCode\":{},\"SystemLanguage\":\"{}\",\"ram\":{},"
                           "\"graphic_ram\":{},\"graphic_device\":\"{}\",\"ConnectionType\":\"{}\"}}",
                           s.DeviceID, s.OS, s.DeviceModel, s.ClientVersion, s.Platform, s.VersionCode,
                           s.SystemLanguage, s.ram, s.graphic_ram, s.graphic_device, s.ConnectionType);
            const AnalyticsEntryUserData& u = entry.u;
            // The user object is left open on purpose, since the properties follow as further
            // members of it and not as an object of their own.
            fmt::format_to(std::back_inserter(line),
                           ",\"u\":{{\"user_id\":\"{}\",\"ouid\":\"{}\",\"session_id\":\"{}\",\"level\":{}", u.UserId,
                           u.OriginalUserId, u.SessionId, u.Level);
            // No check for a first member is needed: four fields already stand in the object, so
            // each property can begin with a comma.
            for (const AnalyticsEntryParam& member : u.Properties) {
                fmt::format_to(std::back_inserter(line), ",\"{}\":\"{}\"", member.Key, member.Value);
            }
            // Closes the user object and starts the inventory. This is appended as plain text, not
            // as a format string, so its brace is not doubled.
            line.append(std::string_view("},\"i\":"));
            FormatFields(line, entry.Inventory);
            line.push_back('}');
            benchmark::DoNotOptimize(std::fwrite(line.data(), 1, line.size(), file));
            std::fflush(file);
        }
    }
    state.SetItemsProcessed(state.iterations() * EventsPerRound);
    // Each pass clears the buffer at its start, not at its end, so the last line is still there
    // after the loop. The entry never changes, so this is the size of every line written, its
    // leading line break included.
    state.counters["line_bytes"] = static_cast<double>(line.size());
    std::fclose(file);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlainFmtJsonLineWrittenWithFwrite)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
