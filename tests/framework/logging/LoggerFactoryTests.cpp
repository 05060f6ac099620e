/*
 * Checks the path of a log call from the level helpers through the logger to its targets, along
 * with the builder that sets that path up and the factory that disposes it. ProbeTarget writes to
 * a journal shared between probes, which exposes call order and lets a target fail on demand.
 * RecordingLoggerTarget is used where the content of an entry matters. The later tests cover the
 * fixed message templates, the property builder and the property map of an entry.
 */
#include "LogTestSupport.h"

#include "framework/logging/LoggerExtensions.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <thread>

namespace Corvella::Logging {
namespace {

using Testing::MakeError;

// Records what it is asked and may fail; always releases its reference.
class ProbeTarget final : public ILoggerTarget {
public:
    // The journal is kept by reference, so it must outlive the probe; the tests declare it before
    // the factory. Sharing one journal between probes is what makes the order across targets
    // visible.
    ProbeTarget(std::string name, std::vector<std::string>& journal, bool throwsOnLog = false,
                bool throwsOnDispose = false, LogLevel minLevel = LogLevel::Trace)
        : name_(std::move(name)), journal_(journal), throwsOnLog_(throwsOnLog), throwsOnDispose_(throwsOnDispose),
          minLevel_(minLevel) {}

    bool IsEnabled(LogLevel level) const override { return level >= minLevel_; }
    void Log(LoggerMessage& message) override {
        journal_.push_back(name_ + ":" + message.Message());
        // The text is read before the release, as the entry may be reused afterwards, and the
        // release comes before the throw, so a failing probe does not keep its reference.
        message.Release();
        if (throwsOnLog_) {
            throw IOException(name_ + " failed");
        }
    }
    void Dispose() override {
        // Written before the throw, so a failing disposal still shows up in the journal.
        journal_.push_back(name_ + ":dispose");
        if (throwsOnDispose_) {
            throw IOException(name_ + " dispose failed");
        }
    }

private:
    std::string name_;
    std::vector<std::string>& journal_;
    bool throwsOnLog_;
    bool throwsOnDispose_;
    LogLevel minLevel_;
};

// Returns the message of an InvalidOperationException, or "(no error)" if the action completes. An
// exception of another type passes through and fails the test.
std::string InvalidOperationText(const std::function<void()>& action) {
    try {
        action();
    } catch (const InvalidOperationException& e) {
        return e.Message();
    }
    return "(no error)";
}

TEST(LoggerFactoryBuilder, RefusesABuildWithoutTargetsAndASecondBuild) {
    LoggerFactoryBuilder empty;
    EXPECT_EQ(InvalidOperationText([&] { empty.Build(); }), "At least one target should be added.");

    LoggerFactoryBuilder builder;
    builder.AddTarget(std::make_shared<RecordingLoggerTarget>());
    EXPECT_NE(builder.Build(), nullptr);
    EXPECT_EQ(InvalidOperationText([&] { builder.Build(); }), "The instance is read-only.");
    // The builder has already been built, yet the null target is what gets reported.
    EXPECT_THROW(builder.AddTarget(nullptr), ArgumentNullException);
}

TEST(Logger, FiltersBelowTheMinimumBeforeFormattingAndPassesNone) {
    std::vector<std::string> journal;
    // No minimum is set here, so the checks below also pin the default: Debug is off and
    // Information is on.
    auto factory = LoggerFactoryBuilder().AddTarget(std::make_shared<ProbeTarget>("t", journal)).Build();
    auto logger = factory->CreateLogger("App");

    struct CountingState final : ILogState {
        // Mutable because FormatMessage is const; the counter shows whether the logger asked for
        // the text at all.
        mutable int Formatted = 0;
        void FormatMessage(std::string& out, const std::exception_ptr&) const override {
            ++Formatted;
            out += "counted";
        }
    } state;
    logger->Log(LogLevel::Debug, EventId{}, state, nullptr);
    EXPECT_EQ(state.Formatted, 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(logger->IsEnabled(LogLevel::Debug));
    EXPECT_TRUE(logger->IsEnabled(LogLevel::Information));

    // None is not treated as "log nothing": it passes the minimum, is formatted once and reaches
    // the target.
    logger->Log(LogLevel::None, EventId{}, state, nullptr);
    EXPECT_EQ(state.Formatted, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"t:counted"});
}

// The level helpers test the minimum inline: a filtered-out call never reaches the virtual Log, whichever
// helper it goes through, and an argument is never turned into text for it.
TEST(Logger, HelpersBelowTheMinimumNeverReachTheVirtualCall) {
    struct CountingLogger final : ILogger {
        // The minimum handed to the base class is what the inline helpers test. The using line
        // after it is needed because the Log override would otherwise hide the template overloads
        // of the base.
        CountingLogger() : ILogger(LogLevel::Warning) {}
        using ILogger::Log;
        bool IsEnabled(LogLevel level) const override { return level >= LogLevel::Warning; }
        void Log(LogLevel level, EventId, const ILogState&, const std::exception_ptr&) override {
            // Only the levels are kept, so an empty list proves that no helper made the virtual
            // call.
            levels.push_back(level);
        }
        std::vector<LogLevel> levels;
    } logger;
    const auto error = std::make_exception_ptr(InvalidOperationException("boom"));

    // These six calls go through the named helpers and the Log overloads, with and without an
    // error or event id, because each overload needs its own level test.
    logger.LogTrace("{A}", 1);
    logger.LogDebug(error, "{A}", 1);
    logger.LogInformation("{A}", 1);
    logger.Log(LogLevel::Information, "{A}", 1);
    logger.Log(LogLevel::Debug, error, "{A}", 1);
    logger.Log(LogLevel::Information, EventId{7, "e"}, error, "{A}", 1);
    EXPECT_TRUE(logger.levels.empty());

    logger.LogWarning("{A}", 1);
    logger.Log(LogLevel::None, "{A}", 1);
    logger.LogCritical(error, "{A}", 1);
    // None gets through here as well, between Warning and Critical in call order.
    EXPECT_EQ(logger.levels, (std::vector<LogLevel>{LogLevel::Warning, LogLevel::None, LogLevel::Critical}));
    EXPECT_EQ(logger.MinimumLevel(), LogLevel::Warning);
}

TEST(Logger, IsEnabledAsksTheTargetsAboveTheMinimum) {
    std::vector<std::string> journal;
    auto factory = LoggerFactoryBuilder()
                       .AddTarget(std::make_shared<ProbeTarget>("t", journal, false, false, LogLevel::Error))
                       .SetMinLogLevel(LogLevel::Trace)
                       .Build();
    auto logger = factory->CreateLogger("App");
    // Warning passes the logger's Trace minimum, so the false can only come from the probe, which
    // starts at Error.
    EXPECT_FALSE(logger->IsEnabled(LogLevel::Warning));
    EXPECT_TRUE(logger->IsEnabled(LogLevel::Error));
}

TEST(Logger, AFailingTargetDoesNotStopTheOthers) {
    std::vector<std::string> journal;
    // Added first on purpose: the failure happens before the second target has had its turn.
    auto first = std::make_shared<ProbeTarget>("first", journal, true);
    auto second = std::make_shared<ProbeTarget>("second", journal);

    // Without a handler: every target gets the entry, then one aggregate error holds the failure.
    auto plain = LoggerFactoryBuilder().AddTarget(first).AddTarget(second).Build();
    try {
        plain->CreateLogger("App")->LogWarning("w");
        FAIL() << "expected an aggregate error";
    } catch (const AggregateException& e) {
        // The working target adds nothing to the aggregate, and the size is asserted before the
        // first element is read.
        ASSERT_EQ(e.InnerExceptions().size(), 1u);
        EXPECT_EQ(ExceptionMessage(e.InnerExceptions()[0]), "first failed");
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"first:w", "second:w"}));

    // With a handler: the failure goes there and the call completes.
    journal.clear();
    std::vector<std::string> handled;
    // The same two probes are used again, so the handler is the only difference from the case
    // above. It captures handled by reference, which is why that vector is declared before the
    // factory.
    auto handledFactory =
        LoggerFactoryBuilder([&](const std::exception_ptr& e) { handled.push_back(ExceptionMessage(e)); })
            .AddTarget(first)
            .AddTarget(second)
            .Build();
    EXPECT_NO_THROW(handledFactory->CreateLogger("App")->LogWarning("w"));
    EXPECT_EQ(journal, (std::vector<std::string>{"first:w", "second:w"}));
    EXPECT_EQ(handled, std::vector<std::string>{"first failed"});
}

TEST(LoggerFactory, DisposesTargetsLastAddedFirstAndSurvivesAFailingOne) {
    std::vector<std::string> journal;
    std::vector<std::string> handled;
    auto factory = LoggerFactoryBuilder([&](const std::exception_ptr& e) { handled.push_back(ExceptionMessage(e)); })
                       .AddTarget(std::make_shared<ProbeTarget>("a", journal))
                       .AddTarget(std::make_shared<ProbeTarget>("b", journal, false, true))
                       .AddTarget(std::make_shared<ProbeTarget>("c", journal))
                       .Build();
    factory->Dispose();
    // The probe b journals its disposal and then throws; a still follows, and the error goes to
    // the handler instead of leaving Dispose.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:dispose", "b:dispose", "a:dispose"}));
    EXPECT_EQ(handled, std::vector<std::string>{"b dispose failed"});
    EXPECT_TRUE(factory->IsDisposed());
}

TEST(Logger, SharesOneEntryAcrossTargetsAndReturnsItWhenAllReleased) {
    auto clock = std::make_shared<ManualClock>(Testing::SampleTime());
    auto a = std::make_shared<RecordingLoggerTarget>();
    auto b = std::make_shared<RecordingLoggerTarget>();
    auto factory = LoggerFactoryBuilder().AddTarget(a).AddTarget(b).SetClock(clock).Build();
    // The counter is static, so the test compares it with its earlier value and does not expect
    // zero.
    const auto before = LoggerMessage::OutstandingCount();
    factory->CreateLogger("Cat")->Log(LogLevel::Error, EventId{7, "seven"}, MakeError("x"), "m {A}", 1);
    // Equal counts mean that the logger and both targets have given back their references by the
    // time Log returns. The recorded entries below must therefore be readable without the live
    // message.
    EXPECT_EQ(LoggerMessage::OutstandingCount(), before);
    for (const auto& target : {a, b}) {
        const auto entries = target->Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Message, "m 1");
        EXPECT_EQ(entries[0].Category, "Cat");
        EXPECT_EQ(entries[0].EventIdNumber, 7);
        EXPECT_EQ(entries[0].Timestamp, Testing::SampleTime());
        EXPECT_EQ(ExceptionMessage(entries[0].Exception), "x");
        EXPECT_TRUE(entries[0].Properties.empty()); // no capture unless asked for
    }
}

TEST(Logger, CapturesPropertiesOnlyWhenAskedAndOnlyForChosenCategories) {
    auto recorder = std::make_shared<RecordingLoggerTarget>();
    auto factory = LoggerFactoryBuilder()
                       .AddTarget(recorder)
                       .SetIncludeProperties(true)
                       .SetRichLogCategories({"Rich"})
                       .SetRichLogHandler([](LogProperties& map) { map.Set("Session", std::int64_t{5}); })
                       .Build();
    factory->CreateLogger("Rich")->LogInformation("{Name} took {Timer:N}s", "Load", 1.5);
    factory->CreateLogger("Plain")->LogInformation("{Name}", "Load");
    const auto entries = recorder->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].MessageTemplate, "{Name} took {Timer:N}s");
    // Three values: Session from the handler comes first, then Name and Timer in template order.
    ASSERT_EQ(entries[0].Properties.size(), 3u);
    EXPECT_EQ(entries[0].Properties[0].first, "Session");
    EXPECT_EQ(entries[0].Properties[1].first, "Name");
    // The captured value is the number itself; the N format in the template does not affect it.
    EXPECT_EQ(ToText(entries[0].Properties[2].second), "1.5");
    // Properties are switched on for the factory, but "Plain" is not among the chosen categories,
    // so neither the values nor the template are kept.
    EXPECT_TRUE(entries[1].Properties.empty());
    EXPECT_TRUE(entries[1].MessageTemplate.empty());
}

TEST(Logger, LogsFromManyThreadsAtOnce) {
    auto [factory, recorder] = RecordingLoggerTarget::CreateFactory(LogLevel::Trace);
    // Before C++20 a lambda cannot capture a structured binding, so the threads capture this plain
    // reference.
    const auto& loggers = factory;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The index is captured by value because the loop changes it while threads run. The
        // factory can be captured by reference because the threads are joined before it goes away.
        threads.emplace_back([&loggers, t] {
            auto logger = loggers->CreateLogger("T" + std::to_string(t));
            for (int i = 0; i < 250; ++i) {
                logger->LogInformation("{T}:{I}", t, i);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // 4 threads with 250 entries each give 1000; a lower count would mean entries were lost
    // between threads.
    EXPECT_EQ(recorder->Count(), 1000u);
}

// One row of the table below: a call to make and the level, text and exception flag its single
// entry must have.
struct TemplateCase {
    const char* Name;
    std::function<void(ILogger&)> Call;
    LogLevel Level;
    std::string Message;
    bool HasException;
};

TEST(LoggerExtensions, RendersTheFixedTemplates) {
    // The minimum is Trace because several helpers log at that level when none is given and would
    // otherwise be filtered out.
    auto [factory, recorder] = RecordingLoggerTarget::CreateFactory(LogLevel::Trace);
    auto logger = factory->CreateLogger("App");
    const auto error = MakeError("boom");
    using L = LoggerExtensions;
    // Plain numbers are milliseconds: 1500 becomes 1.50s and 1234500 becomes 1,234.50s, with a
    // thousands separator. An empty reason leaves out the colon too, so the text is "Load failed".
    // Without a level, the method helpers use Trace and LogException uses Error.
    const TemplateCase cases[] = {
        {"call", [](ILogger& l) { L::LogMethodCall(l, "Load"); }, LogLevel::Trace, "Load", false},
        {"call at level", [](ILogger& l) { L::LogMethodCall(l, LogLevel::Debug, "Load"); }, LogLevel::Debug, "Load",
         false},
        {"completed", [](ILogger& l) { L::LogMethodCompleted(l, "Load"); }, LogLevel::Trace, "Load completed", false},
        {"completed in", [](ILogger& l) { L::LogMethodCompleted(l, LogLevel::Information, 1500, "Load"); },
         LogLevel::Information, "Load completed in 1.50s", false},
        {"completed in long", [](ILogger& l) { L::LogMethodCompleted(l, LogLevel::Information, 1234500, "Load"); },
         LogLevel::Information, "Load completed in 1,234.50s", false},
        {"cancelled", [](ILogger& l) { L::LogMethodCancelled(l, LogLevel::Warning, "Load"); }, LogLevel::Warning,
         "Load cancelled", false},
        {"failed", [&](ILogger& l) { L::LogMethodFailed(l, error, "Load"); }, LogLevel::Trace, "Load failed", true},
        {"failed empty reason", [](ILogger& l) { L::LogMethodFailed(l, LogLevel::Error, "", "Load"); }, LogLevel::Error,
         "Load failed", false},
        {"failed reason", [](ILogger& l) { L::LogMethodFailed(l, LogLevel::Error, "timeout", "Load"); },
         LogLevel::Error, "Load failed: timeout", false},
        {"failed after",
         [&](ILogger& l) { L::LogMethodFailed(l, LogLevel::Error, error, std::chrono::milliseconds(2250), "Load"); },
         LogLevel::Error, "Load failed after 2.25s", true},
        {"exception", [&](ILogger& l) { L::LogException(l, error); }, LogLevel::Error, "Unexpected exception", true},
        {"exception at", [&](ILogger& l) { L::LogException(l, error, "Update"); }, LogLevel::Error,
         "Unexpected exception at Update", true},
    };
    for (const auto& c : cases) {
        // Clearing per row makes the size check below count this row's entry alone.
        recorder->Clear();
        c.Call(*logger);
        const auto entries = recorder->Entries();
        // A wrong count ends the whole test, since the lines below read the first entry; the name
        // tells which row it was.
        ASSERT_EQ(entries.size(), 1u) << c.Name;
        EXPECT_EQ(entries[0].Level, c.Level) << c.Name;
        EXPECT_EQ(entries[0].Message, c.Message) << c.Name;
        EXPECT_EQ(static_cast<bool>(entries[0].Exception), c.HasException) << c.Name;
    }
}

TEST(LoggerStateBuilder, LogsOnceWithItsPropertiesAndIsSpentAfterwards) {
    auto recorder = std::make_shared<RecordingLoggerTarget>();
    auto factory = LoggerFactoryBuilder().AddTarget(recorder).SetIncludeProperties(true).Build();
    auto logger = factory->CreateLogger("App");

    auto builder = LoggerExtensions::GetStateBuilder(*logger, "level started");
    // Forty properties make the builder hold far more than a usual call would, and the loop near
    // the end checks that none is lost or reordered.
    for (int i = 0; i < 40; ++i) {
        builder.AddProperty("p" + std::to_string(i), i);
    }
    // An empty optional is still added as a property and reads back as "(null)".
    builder.AddProperty("flag", true).AddProperty("missing", std::optional<std::int64_t>{});
    builder.Log(LogLevel::Information, nullptr);
    // The first Log spends the builder, so a second one is refused instead of logging the same
    // entry twice.
    EXPECT_EQ(InvalidOperationText([&] { builder.Log(LogLevel::Information, nullptr); }), "The builder is unusable.");

    // A builder without a message is valid and still logs an entry, with empty text.
    auto empty = LoggerExtensions::GetStateBuilder(*logger);
    empty.Log(LogLevel::Warning, nullptr);

    const auto entries = recorder->Entries();
    // One entry from each builder; the refused call added none.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Message, "level started");
    // 40 numbered properties plus flag and missing give 42, so those two sit at indexes 40 and 41.
    ASSERT_EQ(entries[0].Properties.size(), 42u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(entries[0].Properties[static_cast<std::size_t>(i)].first, "p" + std::to_string(i));
    }
    EXPECT_EQ(ToText(entries[0].Properties[40].second), "True");
    EXPECT_EQ(ToText(entries[0].Properties[41].second), "(null)");
    EXPECT_EQ(entries[1].Message, "");
}

TEST(LoggerMessage, EnumeratesPropertiesAndRefusesANullAction) {
    Testing::MessageHolder message(LogLevel::Information, "App", "m");
    message->MutablePropertiesMap().Set("A", std::int64_t{1});
    message->MutablePropertiesMap().Set("A", std::int64_t{2}); // a later value replaces the earlier one
    std::vector<std::string> seen;
    message->EnumerateProperties(
        [&](std::string_view name, const LogValue& value) { seen.push_back(std::string(name) + "=" + ToText(value)); });
    // Setting A twice leaves one property, so the action runs once, with the later value.
    EXPECT_EQ(seen, std::vector<std::string>{"A=2"});
    // The null action is refused with an exception of its own kind, before anything tries to call
    // it.
    EXPECT_THROW(message->EnumerateProperties(nullptr), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Logging
