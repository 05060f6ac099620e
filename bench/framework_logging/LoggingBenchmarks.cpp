// The cost of a log call: filtered out, formatted into a target that drops it, and formatted into the log
// file (entries per second through the background writer).

#include "framework/logging/FileLoggerTarget.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/SimpleTextFormatter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace Corvella;
using namespace Corvella::Logging;

std::shared_ptr<LoggerFactory> NullFactory() {
    return LoggerFactoryBuilder().AddTarget(std::make_shared<NullLoggerTarget>()).Build();
}

void FilteredOutCall(benchmark::State& state) {
    auto factory = NullFactory();
    auto logger = factory->CreateLogger("Bench");
    int i = 0;
    for (auto _ : state) {
        logger->LogDebug("{MethodName} completed in {Timer:N}s", "Load", 1.25 + ++i);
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

} // namespace
