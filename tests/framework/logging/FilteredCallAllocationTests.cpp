// A call below the minimum level must not allocate: it is made everywhere, all the time. The count comes from
// replacing the global allocation functions, which sanitizer builds do themselves: they skip this file.

#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)

#include "framework/logging/LoggerExtensions.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
thread_local bool counting = false;
thread_local int allocations = 0;
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace Corvella::Logging {
namespace {

TEST(FilteredCall, AllocatesNothing) {
    auto [factory, recorder] = RecordingLoggerTarget::CreateFactory(LogLevel::Warning);
    auto logger = factory->CreateLogger("App");
    const std::string longText(500, 'x');
    const auto error = std::make_exception_ptr(InvalidOperationException("boom"));

    counting = true;
    allocations = 0;
    logger->LogInformation("{MethodName} completed in {Timer:N}s {Text}", "Load", 1.25, longText);
    logger->LogDebug(error, "{MethodName} failed", "Load");
    LoggerExtensions::LogMethodCompleted(*logger, LogLevel::Information, 1500, "Load");
    LoggerExtensions::LogMethodFailed(*logger, LogLevel::Debug, "timeout", "Load");
    counting = false;

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(recorder->Count(), 0u);
}

} // namespace
} // namespace Corvella::Logging

#endif
