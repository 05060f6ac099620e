// Building and sending events on several threads at once: the pool is shared, every list belongs to one builder
// at a time. Run under ThreadSanitizer too.

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/RecordingAnalyticsProvider.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace Corvella::Analytics {
namespace {

TEST(AnalyticsEventThreads, FourThreadsBuildAndSendAtOnceAndEachEventKeepsItsOwnParameters) {
    constexpr int Threads = 4;
    constexpr int EventsPerThread = 500;
    RecordingAnalyticsProvider logger;
    std::vector<std::thread> senders;
    for (int thread = 0; thread < Threads; ++thread) {
        senders.emplace_back([&logger, thread] {
            for (int index = 0; index < EventsPerThread; ++index) {
                auto builder = AnalyticsExtensions::GetEventBuilder(logger, "t" + std::to_string(thread));
                builder.AddParameter("index", index).AddParameter("thread", thread);
                for (int extra = 0; extra < index % 70; ++extra) {
                    builder.AddParameter("extra", extra);
                }
                builder.Send();
            }
        });
    }
    for (auto& sender : senders) {
        sender.join();
    }

    const auto events = logger.Events();
    ASSERT_EQ(events.size(), static_cast<std::size_t>(Threads * EventsPerThread));
    std::map<std::string, int> next;
    for (const auto& event : events) {
        ASSERT_GE(event.Parameters.size(), 2u);
        std::int64_t index = -1;
        std::int64_t thread = -1;
        ASSERT_TRUE(event.Parameters[0].TryGetInteger(index));
        ASSERT_TRUE(event.Parameters[1].TryGetInteger(thread));
        EXPECT_EQ(event.Name, "t" + std::to_string(thread));
        // Each thread's events arrive in its own order, each with exactly its own parameters.
        EXPECT_EQ(index, next[event.Name]++);
        EXPECT_EQ(event.Parameters.size(), static_cast<std::size_t>(2 + index % 70));
    }
}

} // namespace
} // namespace Corvella::Analytics
