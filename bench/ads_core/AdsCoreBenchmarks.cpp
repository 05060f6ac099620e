// The ads framework's hot paths, with their goals: an event-log enqueue (under 50 ns) and the text of a full
// log of 32 events (under 3 us); a unit's metrics of window 100 written (under 10 us) and read (within twice the
// tokenizer reading the same fields alone); a present-state entry with Debug off (under 20 ns, nothing
// allocated: "allocs/op"); one event of a running presentation with Information on and a target that drops
// every entry (under 5 us).

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdExtensions.h"
#include "ads/core/AdLoggerExtensions.h"
#include "ads/core/AdMetrics.h"
#include "ads/core/AdPresentEventLog.h"
#include "framework/common/CsvTokenizer.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/NullLogger.h"

#include "framework/core/ReplacedAllocator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace Corvella;
using namespace Corvella::Ads;
using Corvella::Ads::Testing::FakeAdUnit;
using Corvella::Ads::Testing::FakeAdUnitContext;
using Corvella::Ads::Testing::FakeLoadResult;

// The log is built with EventLogCapacity and the loop never empties it. After the first rounds
// every enqueue therefore meets a log that has already been given its full number of events, and
// the figure is for that steady state, not for filling an empty log. The event is built once
// outside the loop, so its construction is not timed.
void BM_EventLogEnqueue(benchmark::State& state) {
    AdPresentEventLog log(AdPresentResult::EventLogCapacity);
    const AdPresentEvent event("OnAdImpressionRecorded", UtcTime{}, std::chrono::milliseconds(1250));
    for (auto _ : state) {
        log.Enqueue(event);
        // Makes the compiler treat memory as read at this point, so the writes of one enqueue are
        // not dropped or merged with those of the next.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EventLogEnqueue);

void BM_EventLogToCsv(benchmark::State& state) {
    AdPresentEventLog log(AdPresentResult::EventLogCapacity);
    // Fills the log to its capacity before the timing starts. The offsets grow by 997 ms, so with
    // 32 events they run from 0 to 30907 ms and the text holds numbers of different lengths.
    for (int i = 0; i < AdPresentResult::EventLogCapacity; ++i) {
        log.Enqueue(AdPresentEvent("OnAdPresented", UtcTime{}, std::chrono::milliseconds(i * 997)));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(AdExtensions::ToCsv(log));
    }
}
BENCHMARK(BM_EventLogToCsv);

// Both metrics benchmarks and the tokenizer yardstick start from this state, so they write and
// read the same fields. It is built from fixed arithmetic and gives the same values in each run.
std::unique_ptr<AdMetrics> PlayedMetrics() {
    auto metrics = std::make_unique<AdMetrics>(AdMetrics::MaxSlidingWindowSize);
    // 250 rounds are more than the window of 100, so the sliding windows are full. Loaded values
    // cycle through 17 steps (0.00137 to 0.02329) and impressions through 13 (0.00291 to 0.03783).
    for (int i = 0; i < 250; ++i) {
        metrics->RecordAdRequest();
        metrics->RecordAdLoaded(0.00137 * (i % 17 + 1));
        metrics->RecordImpression(0.00291 * (i % 13 + 1));
    }
    return metrics;
}

void BM_MetricsWrite(benchmark::State& state) {
    const auto metrics = PlayedMetrics();
    for (auto _ : state) {
        benchmark::DoNotOptimize(metrics->SerializeToCsv());
    }
}
BENCHMARK(BM_MetricsWrite);

void BM_MetricsRead(benchmark::State& state) {
    const std::string text = PlayedMetrics()->SerializeToCsv();
    // One object takes every read, so from the second iteration on the read goes into metrics that
    // are already filled, and building an AdMetrics is not part of the figure.
    AdMetrics metrics(AdMetrics::MaxSlidingWindowSize);
    for (auto _ : state) {
        benchmark::DoNotOptimize(metrics.DeserializeFromCsv(text));
    }
}
BENCHMARK(BM_MetricsRead);

// The same fields read by the tokenizer alone: the read's yardstick.
void BM_MetricsFieldsTokenizerAlone(benchmark::State& state) {
    const std::string text = PlayedMetrics()->SerializeToCsv();
    for (auto _ : state) {
        CsvTokenizer tokenizer(text);
        std::int32_t counts = 0;
        double values = 0;
        // The reads must follow the order of the fields in the text: four integers, three
        // decimals, then two rings. With both windows holding 100 values that makes 4 + 3 + 2 * (1
        // + 100) = 209 fields.
        for (int i = 0; i < 4; ++i) {
            counts += tokenizer.NextInt(CsvNumberStyles::None);
        }
        for (int i = 0; i < 3; ++i) {
            values += tokenizer.NextDouble(CsvNumberStyles::AllowDecimalPoint);
        }
        for (int ring = 0; ring < 2; ++ring) {
            // Each ring starts with its own length, which says how many decimals to take before
            // the next ring begins.
            const std::int32_t count = tokenizer.NextInt(CsvNumberStyles::None);
            for (std::int32_t i = 0; i < count; ++i) {
                values += tokenizer.NextDouble(CsvNumberStyles::AllowDecimalPoint);
            }
        }
        // Both sums are handed over so that the compiler cannot discard the reads that feed them.
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_MetricsFieldsTokenizerAlone);

void BM_PresentStateLogDebugOff(benchmark::State& state) {
    const auto unit = FakeAdUnit::Banner();
    // The logger is set to Information, which leaves Debug off: the timed call is the path that
    // has nothing to write.
    const auto context =
        std::make_shared<FakeAdUnitContext>(unit, AdRuntime::Default(), Logging::LogLevel::Information);
    const auto result = FakeLoadResult::For(context)->Present(AdPlacement("BannerBottom"), nullptr, "funnel", {});
    const auto ad = result->Ad();
    Logging::ILogger& logger = *context->logger;
    // Opened after the unit, the context and the presentation exist, so their allocations are not
    // counted against the log call.
    const Corvella::Testing::Allocations::CountingScope counting;
    for (auto _ : state) {
        AdLoggerExtensions::LogImpressionRecorded(logger, *result, *ad);
    }
    // An average over the run: one allocation in 1000 iterations shows as 0.001, and 0 means that
    // no iteration allocated.
    state.counters["allocs/op"] = static_cast<double>(counting.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PresentStateLogDebugOff);

void BM_PresentationEventInformationOn(benchmark::State& state) {
    const auto unit = FakeAdUnit::Banner();
    const auto context = std::make_shared<FakeAdUnitContext>(unit);
    context->loggers = Logging::LoggerFactoryBuilder()
                           .AddTarget(std::make_shared<Logging::NullLoggerTarget>())
                           .SetMinLogLevel(Logging::LogLevel::Information)
                           .SetIncludeProperties(true)
                           .Build();
    // The logger comes from the factory built just above, so the factory has to be replaced first.
    // Both are in place before Present makes the result that logs through this context.
    context->logger = context->loggers->CreateLogger("Ads");
    context->presentCallbacks = nullptr;
    const auto result = FakeLoadResult::For(context)->Present(AdPlacement("BannerBottom"), nullptr, "funnel", {});
    const auto ad = result->Ad();
    // Raised once, outside the timing, so the clicks below arrive at a presentation that has
    // started.
    result->OnAdPresentStarted(ad);
    for (auto _ : state) {
        result->OnAdClicked(ad);
    }
}
BENCHMARK(BM_PresentationEventInformationOn);

} // namespace
