#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/CVEventManager.h"
#include "analytics/RecordingAnalyticsProvider.h"
#include "analytics/SingularInitializer.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

namespace Corvella::Analytics {
namespace {

class ThrowingProvider final : public IAnalyticsProvider {
public:
    void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {
        throw InvalidOperationException("backend down");
    }
};

TEST(CVEventManagerTest, LogsAndSendsAsItsSwitchesSayAndASendFailureIsOnlyLogged) {
    struct Case {
        bool logEvents;
        bool sendEvents;
        std::size_t logLines;
        std::size_t sent;
    };
    const Case cases[] = {{true, false, 1, 0}, {false, true, 0, 1}, {true, true, 1, 1}, {false, false, 0, 0}};
    for (const Case& c : cases) {
        auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
        auto sink = std::make_shared<RecordingAnalyticsProvider>();
        CVEventManager events(sink, factory, c.logEvents, c.sendEvents);
        AnalyticsExtensions::GetEventBuilder(events, "install").AddParameter("n", 2).Send();
        EXPECT_EQ(log->Count(), c.logLines) << c.logEvents << c.sendEvents;
        EXPECT_EQ(sink->Events().size(), c.sent) << c.logEvents << c.sendEvents;
        if (c.logLines == 1) {
            EXPECT_EQ(log->Messages()[0], "Analytics install n=2");
            EXPECT_EQ(log->Entries()[0].Category, "Analytics");
        }
    }

    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    CVEventManager failing(std::make_shared<ThrowingProvider>(), factory, false, true);
    EXPECT_NO_THROW(AnalyticsExtensions::GetEventBuilder(failing, "session").Send());
    ASSERT_EQ(log->Count(), 1u);
    EXPECT_EQ(log->Entries()[0].Level, Logging::LogLevel::Error);
}

TEST(SingularInitializerTest, TheStandInNeverLogsTheKeyOrTheSecret) {
    SingularInitializer::SetSdk(nullptr);
    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    SingularOptions options;
    options.ApiKey = "placeholder_key_0123abcd";
    options.ApiSecret = "0123456789abcdef0123456789abcdef";
    options.Uid = "user-1";
    SingularInitializer::Initialize(options, factory->CreateLogger("Singular"));
    EXPECT_TRUE(SingularInitializer::Sdk()->IsInitialized());
    ASSERT_FALSE(log->Messages().empty());
    for (const std::string& message : log->Messages()) {
        EXPECT_EQ(message.find(options.ApiKey), std::string::npos);
        EXPECT_EQ(message.find(options.ApiSecret), std::string::npos);
    }
    SingularInitializer::SetSdk(nullptr);
}

} // namespace
} // namespace Corvella::Analytics
