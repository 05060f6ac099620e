/*
 * Sets up an event-log client whose time, settings, device facts and folder a test controls, and
 * reads back what the client wrote. The constructor fills the shared options and settings, Start
 * builds the client from them, and the logging and clock helpers wait until it is idle, so that
 * the batch files can be read without racing its work. Stop ends the client but leaves the folder,
 * so a second Start runs over the batches of the first. The free functions build and unpack
 * compressed test data on their own.
 */
#include "analytics/eventlog/EventLogTestSupport.h"

#include "analytics/AnalyticsEvent.h"
#include "analytics/eventlog/BatchFiles.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "player/state/PlayerTestSupport.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Corvella::Analytics::EventLog::Testing {

FixedAnalyticsAppInfo::FixedAnalyticsAppInfo() : facts_(std::make_shared<const AnalyticsAppFacts>(Sample())) {}
FixedAnalyticsAppInfo::~FixedAnalyticsAppInfo() = default;

// The lock covers just the copy of the pointer. The snapshot is const, so a caller reads it
// without the lock and keeps the old facts after a later Set.
std::shared_ptr<const AnalyticsAppFacts> FixedAnalyticsAppInfo::Facts() const {
    std::lock_guard lock(mutex_);
    return facts_;
}

void FixedAnalyticsAppInfo::Set(AnalyticsAppFacts facts) {
    auto next = std::make_shared<const AnalyticsAppFacts>(std::move(facts));
    std::lock_guard lock(mutex_);
    facts_ = std::move(next);
}

AnalyticsAppFacts FixedAnalyticsAppInfo::Sample() {
    AnalyticsAppFacts facts;
    facts.SessionId = "s-1";
    facts.PlatformName = "Android";
    facts.VersionCode = 120;
    facts.IsAdvertisingTrackingEnabled = true;
    facts.IsRelease = false;
    facts.Version = {1, 2, 3};
    facts.DeviceUniqueIdentifier = "dev-1";
    facts.OperatingSystem = "Linux";
    facts.DeviceModel = "Headless";
    facts.SystemLanguageIsoCode = "en";
    facts.GraphicDeviceName = "Renderer";
    facts.InternetReachability = 2;
    facts.GraphicMemorySize = 2048;
    facts.SystemMemorySize = 4096;
    facts.ScreenResolution = AnalyticsScreenResolution{1080, 1920};
    return facts;
}

// The timer queue is built from the clock, so clock must stay declared before timers in the class.
// Settings and options may still be changed by a test until it calls Start.
EventLogTest::EventLogTest()
    : clock(std::make_shared<ManualClock>(Tillora::Testing::TestNow())), timers(clock), timerScope(timers) {
    AnalyticsEvent::SetClock(clock);
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    loggers = factory;
    log = recorder;
    player = Tillora::Testing::MakeTestPlayer(clock);
    player->SetUserId("u-1", "ou-1");
    httpFactory = Http::EngineWebRequestUtility::CreateHttpClientFactory(loggers);
    // EventLogThreadTests leaves this key unset and finds one "cl_batch_stat" record besides its
    // own events; here a test should meet only what it logs.
    config->SetValue("cl_stats_event", "false");
    options->ContentDirectory = folder.Path();
    options->Clock = clock;
}

EventLogTest::~EventLogTest() {
    // The client goes first because it was built on the HTTP factory disposed next.
    Stop();
    httpFactory->Dispose();
}

// Waits for the start-up work before returning. The reference is good until Stop; call Stop before
// starting again.
REdorizAnalytics& EventLogTest::Start(bool uploads, std::string serviceUrl) {
    options->UploadsEnabled = uploads;
    options->ServiceUrl = std::move(serviceUrl);
    client = std::make_shared<REdorizAnalytics>(player, appInfo, config, loggers, httpFactory, options);
    Idle();
    return *client;
}

void EventLogTest::Stop() {
    if (client) {
        client->Dispose();
        client.reset();
    }
}

// A failed ASSERT returns from this function only, so the calling helper and the test run on. A
// client must exist: after Stop the pointer is null.
void EventLogTest::Idle() {
    ASSERT_TRUE(client->WaitUntilIdle()) << "the event log did not settle";
}

void EventLogTest::Log(const std::string& name) {
    client->LogEvent(name, {});
    Idle();
}

// Waits once, after the last event, so the events reach the client as a burst, unlike repeated
// calls of Log.
void EventLogTest::LogMany(int count, const std::string& name) {
    for (int i = 0; i < count; ++i) {
        client->LogEvent(name, {});
    }
    Idle();
}

void EventLogTest::Advance(std::chrono::seconds by) {
    timers.Advance(by);
    Idle();
}

std::vector<std::filesystem::path> EventLogTest::Batches() const {
    std::vector<std::filesystem::path> files;
    const auto batchFolder = folder.Path() / BatchFiles::BatchFolderName;
    if (!std::filesystem::exists(batchFolder)) {
        return files;
    }
    for (const auto& listed : BatchFiles::ListByTime(batchFolder, BatchFiles::BatchExtension)) {
        files.push_back(listed.Path);
    }
    return files;
}

std::string EventLogTest::Read(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

// "a\nb" gives "a" and "b". An empty file gives no lines, but a line feed at the end gives a last
// empty line, so a stray one is visible to the test.
std::vector<std::string> EventLogTest::Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    const std::string text = Read(file);
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = text.find('\n', start);
        lines.push_back(text.substr(start, feed == std::string::npos ? std::string::npos : feed - start));
        if (feed == std::string::npos) {
            return lines;
        }
        start = feed + 1;
    }
}

std::vector<std::string> EventLogTest::EventNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (const std::string& line : Lines(file)) {
        names.push_back(nlohmann::json::parse(line).at("e").get<std::string>());
    }
    return names;
}

void EventLogTest::WriteAged(const std::filesystem::path& file, std::string_view bytes, std::chrono::hours age) const {
    std::filesystem::create_directories(file.parent_path());
    {
        std::ofstream output(file, std::ios::binary | std::ios::trunc);
        output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The age counts back from the manual clock, which is system time and has to be converted to
    // the file clock.
    const auto when = clock->UtcNow() - age;
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(when));
}

bool EventLogTest::Logged(std::string_view fragment) const {
    return CountLogged(fragment) > 0;
}

// Counts messages, not occurrences: a message that holds the fragment twice counts once.
std::size_t EventLogTest::CountLogged(std::string_view fragment) const {
    const auto messages = log->Messages();
    return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](const std::string& message) {
        return message.find(fragment) != std::string::npos;
    }));
}

std::string GzipBytes(std::string_view text) {
    z_stream zs{};
    // 15 is the largest window, and the added 16 makes zlib write a gzip header and trailer
    // instead of its own.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // The buffer holds the worst case for this input, so one deflate call with Z_FINISH can write
    // the whole stream; it is cut to the real size afterwards.
    std::string out(deflateBound(&zs, static_cast<uLong>(text.size())) + 64, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string GunzipBytes(std::string_view bytes) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) {
        throw std::runtime_error("inflateInit2");
    }
    std::string out;
    char chunk[4096];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - zs.avail_out);
        // All input is used and the output still had room, so the stream is cut short: leave the
        // loop and let the check below throw. A full chunk instead means more output may be
        // waiting, and the loop goes on.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        throw std::runtime_error("not a whole gzip stream");
    }
    return out;
}

// Entries follow one another without a separator. With a payload of 300 bytes an entry takes 311:
// the prefix length 6 in one byte, "events", four count bytes with the lowest first (2C 01 00 00),
// then the payload.
std::string OldBatchBytes(const std::vector<std::string>& payloadTexts) {
    std::string bytes;
    for (const std::string& text : payloadTexts) {
        const std::string prefix = "events";
        bytes.push_back(static_cast<char>(prefix.size()));
        bytes += prefix;
        const std::string payload = GzipBytes(text);
        const auto count = static_cast<std::uint32_t>(payload.size());
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
        }
        bytes += payload;
    }
    return bytes;
}

} // namespace Corvella::Analytics::EventLog::Testing
