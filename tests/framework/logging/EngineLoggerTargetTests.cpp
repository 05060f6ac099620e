/*
 * Checks both directions between the engine console and the logging framework, in builds that have
 * the engine. EngineLoggerTarget turns log entries into console lines, and EngineLoggerAdapter
 * turns console lines into log entries under the category "Engine". Each test installs a
 * CapturingHandler through a LogHandlerScope before it builds or attaches a factory, so that
 * whatever reaches the console can be compared. The last test joins both directions and expects a
 * line to come out exactly once.
 */
#if defined(TILLORA_HAS_ENGINE)

#include "LogTestSupport.h"

#include "framework/logging/EngineLoggerTarget.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "framework/logging/SimpleTextFormatter.h"

#include <gtest/gtest.h>

namespace Corvella::Logging {
namespace {

// Keeps console output as pairs of engine type and finished text. It takes no lock, so the tests
// log from a single thread.
class CapturingHandler final : public Engine::ILogHandler {
public:
    std::vector<std::pair<Engine::LogType, std::string>> Lines;
    void LogFormat(Engine::LogType type, const Engine::Object*, std::string_view format,
                   std::span<const std::string> args) override {
        // The arguments are filled in here, so the expected lines are compared as final text and
        // not as format strings.
        Lines.emplace_back(type, Engine::Debug::Format(format, args));
    }
    void LogException(std::exception_ptr error, const Engine::Object*) override {
        // Stored with the type Exception, so an error sent by this path can be told from one
        // written as a formatted line.
        Lines.emplace_back(Engine::LogType::Exception, ExceptionToString(error));
    }
};

TEST(EngineLoggerTarget, WritesConsoleLinesWithTheEngineTypeOfEachLevel) {
    auto handler = std::make_shared<CapturingHandler>();
    Engine::LogHandlerScope scope(handler);
    LoggerFactoryBuilder builder;
    EngineLoggerExtensions::AddEngineLoggerTarget(builder, 0, false)
        .SetMinLogLevel(LogLevel::Trace)
        .SetClock(std::make_shared<ManualClock>(Testing::SampleTime()));
    auto factory = builder.Build();
    auto logger = factory->CreateLogger("App");
    logger->LogDebug("d");
    logger->LogWarning("w");
    logger->LogError("e");
    logger->LogCritical(Testing::MakeError("boom"), "c");
    // Error and Critical share the engine type Error. The exception is part of the line's text, so
    // it does not arrive through LogException.
    const std::vector<std::pair<Engine::LogType, std::string>> expected{
        {Engine::LogType::Log, "[12:34:56.7891][App] d"},
        {Engine::LogType::Warning, "[12:34:56.7891][App] w"},
        {Engine::LogType::Error, "[12:34:56.7891][App] e"},
        {Engine::LogType::Error, "[12:34:56.7891][App] c: InvalidOperationException: boom"}};
    EXPECT_EQ(handler->Lines, expected);

    factory->Dispose();
    const auto before = LoggerMessage::OutstandingCount();
    // The logger outlives its factory: the call must write nothing and leave no pooled entry
    // outstanding.
    logger->LogWarning("after dispose");
    EXPECT_EQ(handler->Lines.size(), expected.size());
    EXPECT_EQ(LoggerMessage::OutstandingCount(), before);
}

TEST(EngineLoggerAdapter, RoutesTheConsoleIntoTheFirstFactoryOnly) {
    auto original = std::make_shared<CapturingHandler>();
    Engine::LogHandlerScope scope(original);
    auto [first, firstRecorder] = RecordingLoggerTarget::CreateFactory(LogLevel::Trace);
    auto [second, secondRecorder] = RecordingLoggerTarget::CreateFactory(LogLevel::Trace);
    EngineLoggerExtensions::AsEngineLogHandler(first);
    // The second call must not take the console over from the first factory, so secondRecorder
    // stays empty.
    EngineLoggerExtensions::AsEngineLogHandler(second);

    Engine::Debug::LogWarning("from the engine");
    Engine::Debug::LogException(Testing::MakeError("boom"));
    const std::string args[] = {"a", "b"};
    Engine::Debug::LogFormat(Engine::LogType::Assert, nullptr, "{0} then {1}", args);

    const auto entries = firstRecorder->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Category, "Engine");
    EXPECT_EQ(entries[0].Level, LogLevel::Warning);
    EXPECT_EQ(entries[0].Message, "from the engine");
    EXPECT_EQ(entries[1].Level, LogLevel::Error);
    // An engine exception comes without a text of its own, so the entry gets this fixed message
    // and the level Error.
    EXPECT_EQ(entries[1].Message, "Unexpected exception");
    EXPECT_EQ(entries[2].Level, LogLevel::Critical);
    EXPECT_EQ(entries[2].Message, "a then b");
    EXPECT_EQ(secondRecorder->Count(), 0u);
    // Both factories have only a recorder as target, so nothing is passed on to the handler that
    // was installed before.
    EXPECT_TRUE(original->Lines.empty());

    // 9 is not a known engine type; it must be refused and not mapped to some default level.
    EXPECT_THROW(EngineLoggerAdapter::ToLogLevel(static_cast<Engine::LogType>(9)), ArgumentOutOfRangeException);
}

TEST(EngineLoggerAdapter, EngineLinesReachTheConsoleOnceThroughTheFactory) {
    // The console target keeps the handler it was built with, so routing the console into its own factory
    // cannot loop.
    auto original = std::make_shared<CapturingHandler>();
    Engine::LogHandlerScope scope(original);
    LoggerFactoryBuilder builder;
    EngineLoggerExtensions::AddEngineLoggerTarget(builder, 0, false)
        .SetClock(std::make_shared<ManualClock>(Testing::SampleTime()));
    // AsEngineLogHandler hands the factory back, which allows building and attaching in one step.
    // The warning then goes from the console to the adapter, the factory, the console target and
    // into original.
    auto factory = EngineLoggerExtensions::AsEngineLogHandler(builder.Build());
    Engine::Debug::LogWarning("from the engine");
    const std::vector<std::pair<Engine::LogType, std::string>> expected{
        {Engine::LogType::Warning, "[12:34:56.7891][Engine] from the engine"}};
    EXPECT_EQ(original->Lines, expected);
}

} // namespace
} // namespace Corvella::Logging

#endif
