// The cost of a log call: filtered out (beside an empty loop), formatted into a target that drops it, and
// formatted into the log file (entries per second through the background writer) beside formatting the same
// line and writing it to a buffered file directly on the calling thread.

#include "framework/logging/FileLoggerTarget.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/SimpleTextFormatter.h"

#include <benchmark/benchmark.h>

#include "framework/core/Clock.h"
#include "framework/logging/InvariantFormat.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <unistd.h>

namespace {

using namespace Corvella;
using namespace Corvella::Logging;

std::shared_ptr<LoggerFactory> NullFactory() {
    return LoggerFactoryBuilder().AddTarget(std::make_shared<NullLoggerTarget>()).Build();
}

// The floor a filtered-out call is measured against: the same loop, reading the logger anew, without the call.
// (A floor that turned a counter into a double and stored it each time did more than the filtered-out call,
// which evaluates its arguments only past the level test, and came out slower than it.)
void EmptyLoop(benchmark::State& state) {
    auto factory = NullFactory();
    auto logger = factory->CreateLogger("Bench");
    for (auto _ : state) {
        Logging::ILogger* current = logger.get();
        benchmark::DoNotOptimize(current);
    }
}
BENCHMARK(EmptyLoop);

// The logger is read anew for each call (as code that holds it in a member does), so that the compiler cannot
// take the filter test out of the loop.
void FilteredOutCall(benchmark::State& state) {
    auto factory = NullFactory();
    auto logger = factory->CreateLogger("Bench");
    int i = 0;
    for (auto _ : state) {
        Logging::ILogger* current = logger.get();
        benchmark::DoNotOptimize(current);
        current->LogDebug("{MethodName} completed in {Timer:N}s", "Load", 1.25 + ++i);
    }
}
BENCHMARK(FilteredOutCall);

void FormattedCallToNullTarget(benchmark::State& state) {
    auto factory = NullFactory();
    auto logger = factory->CreateLogger("Bench");
    int i = 0;
    for (auto _ : state) {
        logger->LogInformation("{MethodName} completed in {Timer:N}s", "Load", 1.25 + ++i);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormattedCallToNullTarget);

void FormattedCallToFileTarget(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tillora-logging-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    FileLoggerTargetOptions options;
    options.QueueCapacity = 1'000'000;
    auto target = std::make_shared<FileLoggerTarget>(folder, LogLevel::Trace, std::make_shared<SimpleTextFormatter>(),
                                                     nullptr, options);
    auto factory = LoggerFactoryBuilder().AddTarget(target).Build();
    auto logger = factory->CreateLogger("Bench");
    int i = 0;
    for (auto _ : state) {
        logger->LogInformation("{MethodName} completed in {Timer:N}s", "Load", 1.25 + ++i);
    }
    target->Flush(std::chrono::seconds(60));
    state.SetItemsProcessed(state.iterations());
    state.counters["dropped"] = static_cast<double>(target->DroppedCount());
    factory->Dispose();
    std::filesystem::remove_all(folder);
}
BENCHMARK(FormattedCallToFileTarget)->UseRealTime();

// A buffered file in a folder of its own, on the calling thread; flushed, closed and removed at the end.
struct ScratchLogFile {
    explicit ScratchLogFile(const std::string& name)
        : folder(std::filesystem::temp_directory_path() /
                 ("tillora-logging-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        file = std::fopen((folder / (name + ".log")).c_str(), "ab");
    }
    ~ScratchLogFile() {
        std::fflush(file);
        std::fclose(file);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::FILE* file = nullptr;
};

// The time now in ticks of 100 ns, as the formatter takes it.
std::int64_t TicksNow(const IClock& clock) {
    return std::chrono::floor<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
               clock.UtcNow().time_since_epoch())
        .count();
}

// The raw primitive beside the file target: the same line ("[time][I][Bench] Load completed in 2.25s")
// formatted by hand and written to a buffered file on the calling thread, flushed at the end.
void FormatAndWriteLineDirectly(benchmark::State& state) {
    ScratchLogFile out("raw");
    const auto clock = SystemClock::Shared();
    std::string line;
    int i = 0;
    for (auto _ : state) {
        line.clear();
        line += '[';
        InvariantFormat::AppendTimeOfDay(line, TicksNow(*clock));
        line += "][I][Bench] Load completed in ";
        InvariantFormat::AppendDouble(line, 1.25 + ++i, "N");
        line += "s\n";
        std::fwrite(line.data(), 1, line.size(), out.file);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatAndWriteLineDirectly)->UseRealTime();

// The same line made with fmt and written with fwrite to a buffered file on the calling thread.
void FormatWithFmtAndFwrite(benchmark::State& state) {
    ScratchLogFile out("fmt");
    const auto clock = SystemClock::Shared();
    fmt::memory_buffer line;
    int i = 0;
    for (auto _ : state) {
        line.clear();
        const std::int64_t day = 24LL * 3600 * 10'000'000;
        const std::int64_t t = TicksNow(*clock) % day;
        fmt::format_to(std::back_inserter(line), "[{:02}:{:02}:{:02}.{:04}][I][Bench] Load completed in {:.2f}s\n",
                       t / (3600LL * 10'000'000), t / (60LL * 10'000'000) % 60, t / 10'000'000 % 60, t / 1000 % 10000,
                       1.25 + ++i);
        std::fwrite(line.data(), 1, line.size(), out.file);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatWithFmtAndFwrite)->UseRealTime();

} // namespace
