/*
 * Runs the event manager against recording and throwing providers, with a recording logger beside
 * them. Each test builds a manager from a provider, the logger factory and two switches: the third
 * argument turns log lines on, the fourth turns sending on. Events go in through the event
 * builder, while the player's properties come from a source callback that UpdatePlayerData reads
 * and compares with what went out before. The recorders then show what was sent, in which order,
 * and what a failure left behind.
 */
#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/CVEventManager.h"
#include "analytics/RecordingAnalyticsProvider.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

namespace Corvella::Analytics {
namespace {

class ThrowingProvider final : public IAnalyticsProvider {
public:
    void LogEvent(const AnalyticsEvent&) override { throw InvalidOperationException("backend down"); }
    void SetUserPropertyValue(const AnalyticsParameter&) override {}
};

TEST(CVEventManagerTest, LogsAndSendsAsItsSwitchesSayAndASendFailureIsOnlyLogged) {
    struct Case {
        bool logEvents;
        bool sendEvents;
        std::size_t logLines;
        std::size_t sent;
    };
    // The two switches work alone: {true, false, 1, 0} writes one line and sends nothing, {false,
    // true, 0, 1} sends one event and writes no line, and with both off the event leaves no trace.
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
    // Event lines are off here, so the single entry counted below can only be the error about the
    // failed send.
    CVEventManager failing(std::make_shared<ThrowingProvider>(), factory, false, true);
    EXPECT_NO_THROW(AnalyticsExtensions::GetEventBuilder(failing, "session").Send());
    ASSERT_EQ(log->Count(), 1u);
    EXPECT_EQ(log->Entries()[0].Level, Logging::LogLevel::Error);
}

TEST(CVEventManagerTest, SentThroughAnotherManagerItNeitherLogsNorSendsTheEventsItself) {
    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    auto own = std::make_shared<RecordingAnalyticsProvider>();
    auto through = std::make_shared<RecordingAnalyticsProvider>();
    CVEventManager events(own, factory, true, true);
    events.SetPlayerDataSource([] {
        AnalyticsPlayerData data;
        data.UserId = "u-1";
        return data;
    });
    // From here the events and the properties set by hand go to the other provider; own and this
    // manager's log stay untouched although both switches are on.
    events.SendThrough(through);

    AnalyticsExtensions::GetEventBuilder(events, "install").AddParameter("n", 2).Send();
    events.SetUserProperty("farm_name", std::string("Venice"));
    ASSERT_EQ(through->Events().size(), 1u);
    EXPECT_EQ(through->Events()[0].Name, "install");
    EXPECT_EQ(through->UserPropertyTexts(), std::vector<std::string>{"farm_name=Venice"});
    EXPECT_TRUE(own->Events().empty());
    EXPECT_EQ(log->Count(), 0u) << "the other manager writes the event's line";
    // The player's properties stay this manager's lines: the other one sends them itself.
    events.UpdatePlayerData();
    // The count is still the one farm_name set by hand, so the player's properties did not travel
    // through the other provider; the log shows that this manager handled them.
    EXPECT_EQ(through->UserPropertyTexts().size(), 1u);
    EXPECT_FALSE(log->Messages().empty());

    // Null ends the detour: the next event lands in own, and through keeps its one earlier event.
    events.SendThrough(nullptr);
    AnalyticsExtensions::GetEventBuilder(events, "session").Send();
    EXPECT_EQ(own->Events().size(), 1u);
    EXPECT_EQ(through->Events().size(), 1u);
}

// The implementation's user properties fail for one name until told otherwise.
class FlakyUserPropertiesProvider final : public IAnalyticsProvider {
public:
    void LogEvent(const AnalyticsEvent&) override {}
    // Throws before recording, so sent holds just the properties that were accepted, in their
    // order.
    void SetUserPropertyValue(const AnalyticsParameter& property) override {
        if (property.Name() == failing) {
            throw InvalidOperationException("property store down");
        }
        sent.push_back(property.Name() + "=" + (property.IsNull() ? "<none>" : property.ToString()));
    }

    std::string failing;
    std::vector<std::string> sent;
};

// Farm and level are the parameters; the other fields stay the same from call to call, so two
// results differ only where a step means them to.
AnalyticsPlayerData CvPlayerDataOf(std::optional<std::string> farm, std::int32_t level) {
    AnalyticsPlayerData data;
    data.UserId = "u-1";
    data.OriginalUserId = "o-1";
    data.DifficultyGroup = "A";
    data.FarmName = std::move(farm);
    data.Location = "Orchard";
    data.Task = "fountain";
    data.Level = level;
    return data;
}

TEST(CVEventManagerTest, UpdatePlayerDataSendsTheUserIdEveryTimeAndEachPropertyOnlyWhenItChanged) {
    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    auto sink = std::make_shared<RecordingAnalyticsProvider>();
    CVEventManager events(sink, factory, true, true);
    AnalyticsPlayerData current;
    // The lambda holds a reference, so assigning current below changes what the manager reads at
    // its next update.
    events.SetPlayerDataSource([&current] { return current; });

    struct Step {
        const char* what;
        AnalyticsPlayerData data;
        std::vector<std::string> sent;
    };
    AnalyticsPlayerData noIds;
    // One manager runs through all steps, so each expected list depends on the steps before it.
    // Level 12 to 13 yields uid and level=13 alone; a farm turned to none is sent once as cleared
    // and then not again.
    const Step steps[] = {
        // Texts still none are never sent; the flags and the level go out the first time.
        {"nothing known yet", noIds, {"uid=<none>", "level=0"}},
        {"the player loaded",
         CvPlayerDataOf("Venice", 12),
         {"uid=u-1", "ouid=o-1", "dgroup=A", "farm_name=Venice", "task=fountain", "level=12"}},
        {"nothing changed", CvPlayerDataOf("Venice", 12), {"uid=u-1"}},
        {"a level won", CvPlayerDataOf("Venice", 13), {"uid=u-1", "level=13"}},
        {"the farm becomes none", CvPlayerDataOf(std::nullopt, 13), {"uid=u-1", "farm_name=<none>"}},
        {"and stays none", CvPlayerDataOf(std::nullopt, 13), {"uid=u-1"}},
        {"a farm again", CvPlayerDataOf("Villa", 13), {"uid=u-1", "farm_name=Villa"}},
    };
    for (const Step& step : steps) {
        sink->Clear();
        current = step.data;
        events.UpdatePlayerData();
        EXPECT_EQ(sink->UserPropertyTexts(), step.sent) << step.what;
    }

    // The event log's own properties have no destination here: they are logged, once each while unchanged.
    std::vector<std::string> logged;
    // The log has lines from all seven steps; filtering by name leaves three. Both flags are
    // written in the first step, location in the second, when it first has a text, which gives the
    // order expected below.
    for (const std::string& message : log->Messages()) {
        if (message.find("location") != std::string::npos || message.find("isPass") != std::string::npos ||
            message.find("storySkip") != std::string::npos) {
            logged.push_back(message);
        }
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"Analytics user property isPass=false",
                                                "Analytics user property storySkip=false",
                                                "Analytics user property location=Orchard"}));
}

TEST(CVEventManagerTest, UserPropertiesFollowTheSwitchesAndAFailedSendIsLoggedAndSentAgainLater) {
    {
        // Without a source nothing is read or sent; with sending off the implementation hears nothing.
        auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
        auto sink = std::make_shared<RecordingAnalyticsProvider>();
        CVEventManager silent(sink, factory, false, false);
        silent.UpdatePlayerData();
        silent.SetPlayerDataSource([] { return CvPlayerDataOf("Venice", 3); });
        silent.UpdatePlayerData();
        EXPECT_TRUE(sink->UserPropertyTexts().empty());
        EXPECT_EQ(log->Count(), 0u);
    }

    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    auto flaky = std::make_shared<FlakyUserPropertiesProvider>();
    flaky->failing = "farm_name";
    CVEventManager events(flaky, factory, false, true);
    events.SetPlayerDataSource([] { return CvPlayerDataOf("Venice", 3); });
    // farm_name fails in the middle of the update; task and level, which come after it, must still
    // arrive.
    EXPECT_NO_THROW(events.UpdatePlayerData());
    EXPECT_EQ(flaky->sent, (std::vector<std::string>{"uid=u-1", "ouid=o-1", "dgroup=A", "task=fountain", "level=3"}));
    ASSERT_EQ(log->Count(), 1u);
    EXPECT_EQ(log->Entries()[0].Level, Logging::LogLevel::Error);

    flaky->failing.clear();
    flaky->sent.clear();
    events.UpdatePlayerData();
    // A value counts as sent only after the provider took it: the failed farm_name goes out again,
    // while ouid, dgroup, task and level are unchanged and stay out.
    EXPECT_EQ(flaky->sent, (std::vector<std::string>{"uid=u-1", "farm_name=Venice"}));
}

TEST(CVEventManagerTest, ASignInSendsThePlayerDataThenTheSignedInIdAsUserId) {
    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    auto sink = std::make_shared<RecordingAnalyticsProvider>();
    CVEventManager events(sink, factory, false, true);
    events.SetPlayerDataSource([] { return CvPlayerDataOf("Venice", 3); });
    events.OnSignedIn("cloud-7");
    // uid appears twice: first the player record's u-1, then cloud-7, so the signed-in id is the
    // last value the provider receives.
    EXPECT_EQ(sink->UserPropertyTexts(),
              (std::vector<std::string>{"uid=u-1", "ouid=o-1", "dgroup=A", "farm_name=Venice", "task=fountain",
                                        "level=3", "uid=cloud-7"}));
}

} // namespace
} // namespace Corvella::Analytics
