/*
 * Follows events and user properties from the caller through a provider's base class to the
 * destination hooks that a test class overrides. AnalyticsProvider drops, filters or passes each
 * call and turns an exception from a hook into a log entry, so callers go on.
 * InitializableAnalyticsProvider adds a start: events logged before it ends are held, then
 * replayed in order, or dropped if it fails. KeepingProvider and LateProvider record what arrives,
 * and a recording log shows what was reported.
 */
#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/AnalyticsLoggerExtensions.h"
#include "analytics/AnalyticsProvider.h"
#include "analytics/InitializableAnalyticsProvider.h"
#include "analytics/RecordingAnalyticsProvider.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Corvella::Analytics {
namespace {

// Options whose lists a test fills.
class ListedOptions final : public AnalyticsOptions {
public:
    void Blacklist(AnalyticsEventNames names) { blacklistedEvents_ = std::make_shared<AnalyticsEventNames>(names); }
    void Whitelist(AnalyticsEventNames names) { whitelistedEvents_ = std::make_shared<AnalyticsEventNames>(names); }
};

// Keeps what reaches the destination: "event <name> conversion=<flag>", "set <name>=<value>", "reset <name>".
// Fails every call while `failing` is set.
class KeepingProvider final : public AnalyticsProvider {
public:
    KeepingProvider(std::shared_ptr<Logging::ILogger> logger, const AnalyticsOptions& options)
        : AnalyticsProvider(std::move(logger), options) {}
    explicit KeepingProvider(std::shared_ptr<Logging::ILogger> logger) : AnalyticsProvider(std::move(logger)) {}

    std::vector<std::string> calls;
    bool failing = false;

protected:
    void OnLogEvent(const AnalyticsEvent& eventData, bool conversionEvent) override {
        // Failing first means that a refused call leaves no entry in `calls`.
        Fail();
        calls.push_back("event " + eventData.Name() + " conversion=" + (conversionEvent ? "true" : "false"));
    }
    void OnResetUserProperty(const std::string& propName) override {
        Fail();
        calls.push_back("reset " + propName);
    }
    void OnSetUserProperty(const AnalyticsEventParameter& property) override {
        Fail();
        calls.push_back("set " + property.Name() + "=" + property.ToString());
    }

private:
    void Fail() const {
        if (failing) {
            throw std::runtime_error("destination down");
        }
    }
};

struct Recorded {
    std::shared_ptr<Logging::ILoggerFactory> factory;
    std::shared_ptr<Logging::RecordingLoggerTarget> log;
};

Recorded RecordedLog() {
    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    return {factory, log};
}

// Builds the shared list the options expect. A later overload of the same name takes recorded
// events and gives back their names.
std::shared_ptr<const AnalyticsEventNames> Names(AnalyticsEventNames names) {
    return std::make_shared<AnalyticsEventNames>(std::move(names));
}

TEST(AnalyticsProvider, AnEventWithoutANameIsDroppedSilently) {
    auto [factory, log] = RecordedLog();
    KeepingProvider provider(factory->CreateLogger("Test"));
    AnalyticsExtensions::GetEventBuilder(provider, "").AddParameter("a", 1).Send();
    EXPECT_TRUE(provider.calls.empty());
    EXPECT_EQ(log->Count(), 0u);
}

struct FilterCase {
    const char* what;
    bool conversionOnly;
    AnalyticsEventNames blacklist;
    // Without a value no whitelist is set at all, and names aren't limited by one; a list lets
    // only its own names through.
    std::optional<AnalyticsEventNames> whitelist;
    std::vector<std::string> passed;
};

TEST(AnalyticsProvider, TheFiltersPassWhatTheirOptionsSay) {
    // Each row gets the same two events: "session", the only conversion event, and
    // "level_started". The filters add up and a ban wins: with "session" blacklisted in
    // conversion-only mode nothing passes, as one name is banned and the other is no conversion.
    // The whitelist row shows that a conversion event gets no free pass either.
    const FilterCase cases[] = {
        {"conversion-only", true, {}, {}, {"event session conversion=true"}},
        {"everything", false, {}, {}, {"event session conversion=true", "event level_started conversion=false"}},
        {"the blacklist over a conversion event", false, {"session"}, {}, {"event level_started conversion=false"}},
        {"the blacklist in conversion-only mode", true, {"session"}, {}, {}},
        {"the whitelist", false, {}, AnalyticsEventNames{"level_started"}, {"event level_started conversion=false"}},
    };
    for (const FilterCase& c : cases) {
        auto [factory, log] = RecordedLog();
        ListedOptions options;
        options.ConversionEvents = Names({"session"});
        options.SendConversionEventsOnly = c.conversionOnly;
        // An empty blacklist is left unset, so those rows run with the list that default options
        // have.
        if (!c.blacklist.empty()) {
            options.Blacklist(c.blacklist);
        }
        if (c.whitelist) {
            options.Whitelist(*c.whitelist);
        }
        KeepingProvider provider(factory->CreateLogger("Test"), options);
        AnalyticsExtensions::GetEventBuilder(provider, "session").Send();
        AnalyticsExtensions::GetEventBuilder(provider, "level_started").Send();
        EXPECT_EQ(provider.calls, c.passed) << c.what;
    }
}

TEST(AnalyticsProvider, UserPropertiesAreSetClearedOrIgnoredWhateverTheFilters) {
    auto [factory, log] = RecordedLog();
    AnalyticsOptions options;
    // This mode holds back events that aren't conversions, so the calls below show that properties
    // don't go through the event filters.
    options.SendConversionEventsOnly = true;
    KeepingProvider provider(factory->CreateLogger("Test"), options);

    // An empty optional and a null pointer both clear the property, while a property without a
    // name is dropped, not cleared.
    provider.SetUserProperty("x", std::optional<std::string>{});
    provider.SetUserProperty("x", static_cast<const char*>(nullptr));
    provider.SetUserProperty("", std::string("ignored"));
    provider.SetUserProperty("level", 12);
    provider.SetUserProperty("pass", true);
    provider.SetUserProperty("farm", std::string("Venice"));

    EXPECT_EQ(provider.calls,
              (std::vector<std::string>{"reset x", "reset x", "set level=12", "set pass=True", "set farm=Venice"}));
}

TEST(AnalyticsProvider, AFailingDestinationLogsOneErrorPerCallAndTheCallerGoesOn) {
    auto [factory, log] = RecordedLog();
    KeepingProvider provider(factory->CreateLogger("Test"));
    provider.failing = true;

    // The three calls reach the three hooks in turn: event, set and, for the null value, reset.
    // Each hook throws, and the provider logs the exception instead of passing it on.
    EXPECT_NO_THROW(AnalyticsExtensions::GetEventBuilder(provider, "level_started").Send());
    EXPECT_NO_THROW(provider.SetUserProperty("farm", std::string("Venice")));
    EXPECT_NO_THROW(provider.SetUserProperty("farm", nullptr));

    const auto entries = log->Entries();
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.Level, Logging::LogLevel::Error);
        EXPECT_TRUE(entry.Exception);
    }
    // The message names the hook and its arguments, so the log alone tells which call failed.
    // Setting a property has an event id of its own, apart from the one for events.
    EXPECT_EQ(entries[0].Message, "Unexpected exception at OnLogEvent(level_started)");
    EXPECT_EQ(entries[0].EventIdNumber, 59887212);
    EXPECT_EQ(entries[1].Message, "Unexpected exception at OnSetUserProperty(farm, Venice)");
    EXPECT_EQ(entries[1].EventIdNumber, 685546577);
    EXPECT_EQ(entries[2].Message, "Unexpected exception at OnResetUserProperty(farm, (null))");
}

TEST(AnalyticsProvider, ADisposedProviderRefusesEveryCall) {
    auto [factory, log] = RecordedLog();
    KeepingProvider provider(factory->CreateLogger("Test"));
    provider.Dispose();
    try {
        AnalyticsExtensions::LogEvent(provider, "session");
        FAIL() << "a disposed provider took an event";
    } catch (const ObjectDisposedException& error) {
        // The message has to name the concrete class, not just the base; find() leaves the rest of
        // its wording open.
        EXPECT_NE(std::string(error.what()).find("KeepingProvider"), std::string::npos) << error.what();
    }
    EXPECT_THROW(provider.SetUserProperty("x", 1), ObjectDisposedException);
    EXPECT_THROW((void)KeepingProvider(nullptr), ArgumentNullException);
}

TEST(AnalyticsLoggerExtensions, EachStateGivesItsNamedValuesInItsOrderThenTheTemplate) {
    // The values stand in argument order, event name first, although the template writes the
    // method name first. The template comes last, under a key of its own, and counts as an entry:
    // two values give a count of three.
    const auto eventState = AnalyticsLoggerExtensions::EventExceptionState("session", "OnLogEvent");
    ASSERT_EQ(eventState.Count(), 3u);
    EXPECT_EQ(eventState.At(0).first, "EventName");
    EXPECT_EQ(eventState.At(0).second, Logging::LogValue(std::string("session")));
    EXPECT_EQ(eventState.At(1).first, "MethodName");
    EXPECT_EQ(eventState.At(2).first, "{OriginalFormat}");
    EXPECT_EQ(eventState.At(2).second,
              Logging::LogValue(std::string("Unexpected exception at {MethodName}({EventName})")));
    EXPECT_THROW((void)eventState.At(3), IndexOutOfRangeException);

    // A missing value is kept as an empty state rather than as text; it becomes "(null)" when the
    // message is formatted.
    const auto propertyState = AnalyticsLoggerExtensions::SetPropertyExceptionState("x", std::nullopt, "Reset");
    ASSERT_EQ(propertyState.Count(), 4u);
    EXPECT_EQ(propertyState.At(0).first, "PropertyName");
    EXPECT_EQ(propertyState.At(1).first, "PropertyValue");
    EXPECT_EQ(propertyState.At(1).second, Logging::LogValue(std::monostate{}));
    EXPECT_EQ(propertyState.At(2).first, "MethodName");
    EXPECT_THROW((void)propertyState.At(4), IndexOutOfRangeException);
    std::string message;
    propertyState.FormatMessage(message, nullptr);
    EXPECT_EQ(message, "Unexpected exception at Reset(x, (null))");
}

// A destination whose SDK starts when the test says so (or fails to), keeping what it is given.
class LateProvider final : public InitializableAnalyticsProvider {
public:
    explicit LateProvider(std::shared_ptr<Logging::ILogger> logger)
        : InitializableAnalyticsProvider(std::move(logger)) {}

    // A test ends the start by completing or failing this; until then the task from Initialize()
    // stays open.
    TaskCompletionSource<> sdk;
    std::vector<RecordedAnalyticsEvent> delivered;
    std::string failOn;

protected:
    Task<> Initialize(CancellationToken) override { return sdk.Task(); }
    void OnLogEventInitialized(const AnalyticsEvent& eventData, bool) override {
        if (eventData.Name() == failOn) {
            throw std::runtime_error("destination down");
        }
        // The parameters are copied into a list of their own, with id and time beside them, so a
        // test can compare them after the event is gone.
        delivered.push_back({eventData.Name(),
                             {eventData.Parameters().begin(), eventData.Parameters().end()},
                             eventData.Xguid(),
                             eventData.Timestamp()});
    }
    void OnResetUserProperty(const std::string&) override {}
    void OnSetUserProperty(const AnalyticsEventParameter&) override {}
};

std::vector<std::string> Names(const std::vector<RecordedAnalyticsEvent>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) {
        names.push_back(event.Name);
    }
    return names;
}

TEST(InitializableAnalyticsProvider, HeldEventsAreReplayedInOrderWithTheirIdsAndTimesThenEventsGoStraightThrough) {
    auto [factory, log] = RecordedLog();
    auto provider = std::make_shared<LateProvider>(factory->CreateLogger("Test"));
    RecordingAnalyticsProvider sent;
    for (const char* name : {"a", "b", "c"}) {
        const std::string text = name;
        const std::vector<AnalyticsEventParameter> parameters{{"n", text}};
        // One event object goes to both providers, so its id and time must match in both. It ends
        // with each turn of the loop, as do its text and parameters, so the provider has to hold
        // its own copy for the replay.
        const AnalyticsEvent eventData(text, parameters);
        sent.LogEvent(eventData);
        provider->LogEvent(eventData);
    }
    EXPECT_EQ(provider->HeldEventCount(), 3u);
    EXPECT_TRUE(provider->delivered.empty());

    const Task<> started = provider->InitializeAsync({});
    EXPECT_FALSE(started.IsCompleted());
    // The start is under way but not done, so this event is held behind the first three and not
    // sent ahead of them.
    AnalyticsExtensions::LogEvent(*provider, "while starting");
    // The replay runs within this call: the checks follow with no wait in between.
    provider->sdk.SetResult();

    EXPECT_TRUE(started.IsCompletedSuccessfully());
    ASSERT_EQ(Names(provider->delivered), (std::vector<std::string>{"a", "b", "c", "while starting"}));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(provider->delivered[i].Xguid, sent.Events()[i].Xguid);
        EXPECT_EQ(provider->delivered[i].Timestamp, sent.Events()[i].Timestamp);
        EXPECT_EQ(provider->delivered[i].Parameters, sent.Events()[i].Parameters);
    }
    // With the start done, events no longer queue: this one is delivered at once and the held
    // count stays zero.
    AnalyticsExtensions::LogEvent(*provider, "later");
    EXPECT_EQ(provider->delivered.back().Name, "later");
    EXPECT_EQ(provider->HeldEventCount(), 0u);
}

TEST(InitializableAnalyticsProvider, AReplayedEventThatFailsIsLoggedAndTheReplayGoesOn) {
    auto [factory, log] = RecordedLog();
    auto provider = std::make_shared<LateProvider>(factory->CreateLogger("Test"));
    // The middle event fails, so the test sees both sides of it: "a" goes out before and "c" still
    // goes out after. The failure is logged with the same message as for a direct call and doesn't
    // fail the start.
    provider->failOn = "b";
    for (const char* name : {"a", "b", "c"}) {
        AnalyticsExtensions::LogEvent(*provider, name);
    }
    const Task<> started = provider->InitializeAsync({});
    provider->sdk.SetResult();
    EXPECT_TRUE(started.IsCompletedSuccessfully());
    EXPECT_EQ(Names(provider->delivered), (std::vector<std::string>{"a", "c"}));
    ASSERT_EQ(log->Count(), 1u);
    EXPECT_EQ(log->Messages()[0], "Unexpected exception at OnLogEvent(b)");
}

TEST(InitializableAnalyticsProvider, ItStartsOnceAlsoAfterAFailure) {
    // A failed start uses up the one attempt just like a good one.
    for (const bool fails : {false, true}) {
        auto [factory, log] = RecordedLog();
        auto provider = std::make_shared<LateProvider>(factory->CreateLogger("Test"));
        const Task<> first = provider->InitializeAsync({});
        if (fails) {
            provider->sdk.SetException(std::make_exception_ptr(std::runtime_error("no SDK")));
            EXPECT_TRUE(first.IsFaulted());
        } else {
            provider->sdk.SetResult();
        }
        // The refusal comes back as a faulted task, not as an exception from the call, so it is
        // rethrown from the task to read its text.
        const Task<> second = provider->InitializeAsync({});
        ASSERT_TRUE(second.IsFaulted()) << fails;
        try {
            std::rethrow_exception(second.Exception());
        } catch (const InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "InitializeAsync has already been called.") << fails;
        }
    }
}

TEST(InitializableAnalyticsProvider, AFailedStartDropsTheHeldEventsAndEveryLaterOneWithOneWarning) {
    auto [factory, log] = RecordedLog();
    auto provider = std::make_shared<LateProvider>(factory->CreateLogger("Test"));
    AnalyticsExtensions::LogEvent(*provider, "a");
    AnalyticsExtensions::LogEvent(*provider, "b");
    const Task<> started = provider->InitializeAsync({});
    // The failure reaches the task from InitializeAsync, so whoever awaits it learns of it, and
    // the two held events are dropped with it.
    provider->sdk.SetException(std::make_exception_ptr(std::runtime_error("no SDK")));

    EXPECT_TRUE(started.IsFaulted());
    EXPECT_EQ(provider->HeldEventCount(), 0u);
    for (int i = 0; i < 3; ++i) {
        AnalyticsExtensions::LogEvent(*provider, "later");
    }
    EXPECT_EQ(provider->HeldEventCount(), 0u) << "nothing is held for a destination that never starts";
    EXPECT_TRUE(provider->delivered.empty());
    // One warning covers everything: its count of 2 stands for "a" and "b", and the three later
    // events add nothing to the log.
    ASSERT_EQ(log->Count(), 1u);
    EXPECT_EQ(log->Entries()[0].Level, Logging::LogLevel::Warning);
    EXPECT_EQ(log->Messages()[0],
              "The analytics destination did not start: 2 held events are dropped, and every later one");
}

} // namespace
} // namespace Corvella::Analytics
