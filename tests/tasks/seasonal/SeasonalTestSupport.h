#pragma once

// The seasonal screens' services over the lobby's fakes: a rooms feature and rooms with settable answers, a
// frame capture that hands out numbered textures, a share sheet that records its calls and stays open until
// told, frame-driven updates for the share time-out, and a journal of what the screens ask of the game
// (room UI, HUD, popups, moves, mode switches). What is not a one-line body is compiled once, in
// SeasonalTestSupport.cpp (test_tasks_seasonal_support).

#include "tasks/lobby/LobbyTestSupport.h"
#include "tasks/seasonal/SeasonalServices.h"

#include "backend/images/ImageTestSupport.h"

#include "framework/core/TaskCompletionSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class FakeSeasonalRoom final : public SeasonalRoom {
public:
    ~FakeSeasonalRoom() override;
    explicit FakeSeasonalRoom(std::string farm, bool active = true) : farm(std::move(farm)), active(active) {}
    std::string FarmId() const override { return farm; }
    bool IsActive() const override { return active; }
    bool IsAvailable() const override { return available.value_or(active); }
    std::int32_t Id() const override { return id; }
    std::string SmallIconUrl() const override { return smallIcon; }
    std::string LargeIconUrl() const override { return largeIcon; }
    std::int32_t InfoInappId() const override { return infoInapp; }
    std::int64_t EndTime() const override { return endTime; }

    std::string farm;
    bool active = true;
    std::optional<bool> available;
    std::int32_t id = 1;
    std::string smallIcon;
    std::string largeIcon;
    std::int32_t infoInapp = 0;
    std::int64_t endTime = 0;
};

class FakeSeasonalRoomsFeature final : public SeasonalRoomsFeature {
public:
    ~FakeSeasonalRoomsFeature() override;
    bool IsInitializedAndEnabled() const override { return enabled; }
    std::int32_t MinLevel() const override { return minLevel; }
    bool SeasonalTabEnabled() const override { return true; }
    std::vector<std::shared_ptr<const SeasonalRoom>> SeasonalRooms() const override {
        return {rooms.begin(), rooms.end()};
    }
    std::int64_t NowUtc() const override { return now; }
    Event<>* ChangedEvent() override { return &changed; }

    std::shared_ptr<FakeSeasonalRoom> Add(const std::string& farm, bool active = true) {
        rooms.push_back(std::make_shared<FakeSeasonalRoom>(farm, active));
        return rooms.back();
    }

    bool enabled = true;
    std::int32_t minLevel = 5;
    std::vector<std::shared_ptr<FakeSeasonalRoom>> rooms;
    std::int64_t now = 1000;
    Event<> changed;
};

// Every capture is a new small texture; all of them are kept to check that they are destroyed.
class FakeFrameCapture final : public Engine::IFrameCapture {
public:
    ~FakeFrameCapture() override;
    explicit FakeFrameCapture(std::vector<std::string>* journal) : journal_(journal) {}
    std::shared_ptr<Engine::Texture2D> CaptureFrame() override;
    std::vector<std::shared_ptr<Engine::Texture2D>> captures;

private:
    std::vector<std::string>* journal_;
};

// Open until `Finish` (or the token) ends the call.
class FakeShareApi final : public IShareApi {
public:
    ~FakeShareApi() override;
    Task<> ShareAsync(std::optional<std::string> subject, std::string text, std::shared_ptr<Engine::Texture2D> image,
                      CancellationToken token) override;
    void Finish();

    struct Call {
        std::optional<std::string> subject;
        std::string text;
        std::shared_ptr<Engine::Texture2D> image;
    };
    std::vector<Call> calls;
    std::optional<TaskCompletionSource<bool>> pending;
};

// Keeps every entry's level and text.
class RecordingLogger final : public Logging::ILogger {
public:
    ~RecordingLogger() override;
    bool IsEnabled(Logging::LogLevel) const override { return true; }
    void Log(Logging::LogLevel level, Logging::EventId, const Logging::ILogState& state,
             const std::exception_ptr& exception) override;
    std::size_t Count(Logging::LogLevel level) const;
    std::vector<std::pair<Logging::LogLevel, std::string>> entries;
};

class SeasonalTest : public LobbyTest {
protected:
    SeasonalTest();
    ~SeasonalTest() override;

    std::shared_ptr<const SeasonalServices> Services();

    // Frames of `step` seconds with the update provider's tick after each.
    void Step(double seconds, float step = 0.05f);

    // Made, in this order, by the constructor.
    std::shared_ptr<RecordingLogger> logger;
    std::vector<std::string> seen;
    std::vector<FarmDataPtr> seasonalFarms;
    std::shared_ptr<FakeSeasonalRoomsFeature> feature;
    std::shared_ptr<FakeFrameCapture> capture;
    std::shared_ptr<FakeShareApi> share;
    std::shared_ptr<Corvella::Testing::FrameUpdates> updates;
    Event<> taskSelected;
    Event<> taskCompleted;
    GameMode gameMode = GameMode::Vistara;
    std::optional<std::string> roomFarm;
    bool openMapOnReturn = false;
    bool seasonalView = true;
    Popups::PopupDataPtr shownData;
    SeasonalServices seasonal;
};

} // namespace Corvella::Tillora::Testing
