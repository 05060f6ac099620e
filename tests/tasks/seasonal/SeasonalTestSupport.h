#pragma once

// The seasonal screens' services over the lobby's fakes: a rooms feature and rooms with settable answers, a
// frame capture that hands out numbered textures, a share sheet that records its calls and stays open until
// told, frame-driven updates for the share time-out, and a journal of what the screens ask of the game
// (room UI, HUD, popups, moves, mode switches).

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
    explicit FakeFrameCapture(std::vector<std::string>* journal) : journal_(journal) {}
    std::shared_ptr<Engine::Texture2D> CaptureFrame() override {
        journal_->push_back("capture");
        captures.push_back(Engine::Texture2D::Create(8, 4, Engine::TextureFormat::RGBA32, false));
        return captures.back();
    }
    std::vector<std::shared_ptr<Engine::Texture2D>> captures;

private:
    std::vector<std::string>* journal_;
};

// Open until `Finish` (or the token) ends the call.
class FakeShareApi final : public IShareApi {
public:
    Task<> ShareAsync(std::optional<std::string> subject, std::string text, std::shared_ptr<Engine::Texture2D> image,
                      CancellationToken token) override {
        calls.push_back({std::move(subject), std::move(text), image});
        TaskCompletionSource<bool> done;
        pending = done;
        auto registration = token.Register([done]() mutable { done.TrySetCanceled(); });
        co_await done.Task();
    }
    void Finish() {
        if (pending) {
            pending->TrySetResult(true);
        }
    }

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
    bool IsEnabled(Logging::LogLevel) const override { return true; }
    void Log(Logging::LogLevel level, Logging::EventId, const Logging::ILogState& state,
             const std::exception_ptr& exception) override {
        std::string text;
        state.FormatMessage(text, exception);
        entries.push_back({level, text});
    }
    std::size_t Count(Logging::LogLevel level) const {
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [level](const auto& e) { return e.first == level; }));
    }
    std::vector<std::pair<Logging::LogLevel, std::string>> entries;
};

class SeasonalTest : public LobbyTest {
protected:
    SeasonalTest() {
        services.Logger = logger;
        auto& s = seasonal;
        s.Lobby = services;
        s.Feature = [this] { return feature; };
        s.SeasonalFarms = [this] { return seasonalFarms; };
        s.MoveToSeasonalRoom = [this](const std::string& farm, bool openMap, const SeasonalServices::EventParams&) {
            seen.push_back("move " + farm + (openMap ? " map" : ""));
        };
        s.GameModeTransition = [this](GameMode mode, bool runInApps) {
            seen.push_back("mode " + std::to_string(static_cast<int>(mode)) + (runInApps ? " apps" : ""));
            gameMode = mode;
        };
        s.IsNeedToOpenFarmNavigation = [this] { return openMapOnReturn; };
        s.CurrentGameMode = [this] { return gameMode; };
        s.SeasonalRoomFarm = [this]() -> std::optional<std::string> { return roomFarm; };
        s.IsSeasonalView = [this] { return seasonalView; };
        s.ActivateSeasonalUI = [this](bool on) { seen.push_back(on ? "room ui on" : "room ui off"); };
        s.SubscribeTaskSelected = [this](std::function<void()> f) { return taskSelected.Subscribe(std::move(f)); };
        s.SubscribeTaskCompleted = [this](std::function<void()> f) { return taskCompleted.Subscribe(std::move(f)); };
        s.HideHUD = [this] { seen.push_back("hud off"); };
        s.SetTaskTabLobbyIconsState = [this](bool on) { seen.push_back(on ? "panels on" : "panels off"); };
        s.ShowHUD = [this] { seen.push_back("hud on"); };
        s.ShowPopupWithData = [this](Popups::PopupID id, Popups::PopupDataPtr data, Popups::PopupEventDataPtr event) {
            seen.push_back("popup " + std::to_string(static_cast<int>(id)) + (event ? " " + event->Trigger : ""));
            shownData = std::move(data);
            return true;
        };
        s.ShowFarmNavigationSeasonalTab = [this] { seen.push_back("map seasonal tab"); };
        s.ShowNoInternet = [this] { seen.push_back("no internet"); };
        s.RunInAppMessage = [this](const std::string& id) { seen.push_back("inapp " + id); };
        s.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s"; };
        s.UtcNow = [this] { return feature->now; };
        s.FrameCapture = capture;
        s.Share = share;
        s.UpdateProvider = updates;
    }

    std::shared_ptr<const SeasonalServices> Services() {
        seasonal.Lobby = services;
        return std::make_shared<const SeasonalServices>(seasonal);
    }

    // Frames of `step` seconds with the update provider's tick after each.
    void Step(double seconds, float step = 0.05f) {
        double left = seconds;
        while (left > 1e-6) {
            const float frame = static_cast<float>(std::min<double>(step, left));
            Frame(frame);
            updates->Frame();
            left -= frame;
        }
    }

    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::vector<std::string> seen;
    std::vector<FarmDataPtr> seasonalFarms;
    std::shared_ptr<FakeSeasonalRoomsFeature> feature = std::make_shared<FakeSeasonalRoomsFeature>();
    std::shared_ptr<FakeFrameCapture> capture = std::make_shared<FakeFrameCapture>(&seen);
    std::shared_ptr<FakeShareApi> share = std::make_shared<FakeShareApi>();
    std::shared_ptr<Corvella::Testing::FrameUpdates> updates = std::make_shared<Corvella::Testing::FrameUpdates>();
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
