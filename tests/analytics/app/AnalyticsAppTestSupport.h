#pragma once

// What the tests of the application's analytics share: a destination that writes what it receives into a
// journal (and fails on demand), the game state the manager reads, a crash reporter that keeps its user
// metadata, and a player record with a chosen count of days played in a row.

#include "analytics/IAnalyticsProvider.h"

#include "backend/cloud/IAnalyticsInfo.h"
#include "framework/core/Clock.h"
#include "framework/core/IDisposable.h"
#include "framework/logging/ICrashlyticsApi.h"
#include "player/state/Player2.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

using Journal = std::shared_ptr<std::vector<std::string>>;

// "<tag> <name>" for an event, "<tag> <name>=<value>" for a user property ("<none>" when cleared).
// Disposable: afterwards every call fails with ObjectDisposedException, as a provider's does.
class JournalDestination final : public Analytics::IAnalyticsProvider, public IDisposable {
public:
    JournalDestination(std::string tag, Journal journal) : tag_(std::move(tag)), journal_(std::move(journal)) {}
    ~JournalDestination() override;

    using IAnalyticsEventLogger::LogEvent;
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override;
    void SetUserPropertyValue(const Analytics::AnalyticsEventParameter& property) override;
    void Dispose() override { disposed = true; }

    // Every call fails while set.
    bool failing = false;
    bool disposed = false;
    // The events' names, in order.
    std::vector<std::string> events;
    std::vector<std::string> properties;

private:
    std::string tag_;
    Journal journal_;
};

class FakeAnalyticsInfo final : public Cloud::IAnalyticsInfo {
public:
    ~FakeAnalyticsInfo() override;
    std::string CurrentFarm() const override { return farm; }
    std::string CurrentTaskCategory() const override { return location; }
    std::string LastTask() const override { return task; }
    bool IsPass() const override { return pass; }
    bool StorySkip() const override { return storySkip; }
    std::int32_t Lives() const override { return 5; }
    bool SoundEnabled() const override { return true; }
    bool MusicEnabled() const override { return true; }

    std::string farm;
    std::string location;
    std::string task;
    bool pass = false;
    bool storySkip = false;
};

class MetadataCrashReporter final : public Logging::ICrashlyticsApi {
public:
    ~MetadataCrashReporter() override;
    void Log(std::string_view) override {}
    void LogException(const std::exception_ptr&) override {}
    void SetUserMetadata(std::string_view key, std::string_view value) override {
        metadata[std::string(key)] = std::string(value);
    }
    std::map<std::string, std::string> metadata;
};

// An initialized player record "u-1" (original id "o-1", group "A") that has played `daysInARow` days in a row.
std::shared_ptr<Player2> MakeAnalyticsPlayer(std::shared_ptr<IClock> clock, std::int32_t daysInARow = 1);

} // namespace Corvella::Tillora::Testing
