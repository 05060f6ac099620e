// Logging and allocation: a call below the minimum level must not allocate (it is made everywhere, all the
// time), and giving an entry back must survive a pool that cannot take it. Both need control over the global
// allocation functions, which this executable replaces here, in every form.

#include "framework/core/ReplacedAllocator.h"

#include "framework/core/ObjectPool.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/logging/LoggerMessage.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::Logging {
namespace {

namespace Allocations = Corvella::Testing::Allocations;

TEST(FilteredCall, AllocatesNothing) {
    auto [factory, recorder] = RecordingLoggerTarget::CreateFactory(LogLevel::Warning);
    auto logger = factory->CreateLogger("App");
    const std::string longText(500, 'x');
    const auto error = std::make_exception_ptr(InvalidOperationException("boom"));

    Allocations::Count = 0;
    Allocations::Counting = true;
    logger->LogInformation("{MethodName} completed in {Timer:N}s {Text}", "Load", 1.25, longText);
    logger->LogDebug(error, "{MethodName} failed", "Load");
    LoggerExtensions::LogMethodCompleted(*logger, LogLevel::Information, 1500, "Load");
    LoggerExtensions::LogMethodFailed(*logger, LogLevel::Debug, "timeout", "Load");
    Allocations::Counting = false;

    EXPECT_EQ(Allocations::Count, 0);
    EXPECT_EQ(recorder->Count(), 0u);
}

// Release is called on every path of every target, destructors and writer threads included: when the pool
// cannot make room for the entry (no memory), the entry is freed instead and the process goes on.
TEST(LoggerMessageRelease, SurvivesAPoolThatCannotTakeTheEntryBack) {
    std::vector<LoggerMessage*> taken;
    // More entries than the pool keeps, taken while nothing is idle, so that giving them back needs room the
    // pool has not made yet (in a fresh process, as each test runs).
    for (std::size_t i = 0; i < 4 * DefaultPoolRetention(); ++i) {
        taken.push_back(LoggerMessage::GetInstance(1));
    }
    const auto outstanding = LoggerMessage::OutstandingCount();

    Allocations::Failing = true;
    for (LoggerMessage* message : taken) {
        message->Release();
    }
    Allocations::Failing = false;

    EXPECT_EQ(LoggerMessage::OutstandingCount(), outstanding - static_cast<std::int64_t>(taken.size()));
    LoggerMessage* again = LoggerMessage::GetInstance(1); // the pool still works
    EXPECT_EQ(again->RefCount(), 1);
    again->Release();
}

} // namespace
} // namespace Corvella::Logging
