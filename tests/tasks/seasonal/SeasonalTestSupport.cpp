// The seasonal screens' fixture and the fakes of SeasonalTestSupport.h, compiled once for the folder's tests
// (test_tasks_seasonal_support).

#include "SeasonalTestSupport.h"

#include <algorithm>

namespace Corvella::Tillora::Testing {

FakeSeasonalRoom::~FakeSeasonalRoom() = default;
FakeSeasonalRoomsFeature::~FakeSeasonalRoomsFeature() = default;
FakeFrameCapture::~FakeFrameCapture() = default;
FakeShareApi::~FakeShareApi() = default;
RecordingLogger::~RecordingLogger() = default;

// Writes to the fixture's shared journal, so a test can check that a capture fell between "hud
// off" and "hud on". The texture is kept in `captures` as well as returned, which lets a test
// inspect it after the screen has let go of it.
std::shared_ptr<Engine::Texture2D> FakeFrameCapture::CaptureFrame() {
    journal_->push_back("capture");
    captures.push_back(Engine::Texture2D::Create(8, 4, Engine::TextureFormat::RGBA32, false));
    return captures.back();
}

// Records the call, then stays suspended until `Finish` sets the result or the token cancels it.
Task<> FakeShareApi::ShareAsync(std::optional<std::string> subject, std::string text,
                                std::shared_ptr<Engine::Texture2D> image, CancellationToken token) {
    calls.push_back({std::move(subject), std::move(text), image});
    TaskCompletionSource<bool> done;
    // The copies share one completion, so `Finish` can end the wait through `pending`. Only the
    // latest call is held: a second share replaces the first.
    pending = done;
    // Held in a local so that the registration lasts as long as the wait. The Try form matters
    // because `Finish` may already have ended the call.
    auto registration = token.Register([done]() mutable { done.TrySetCanceled(); });
    co_await done.Task();
}

// Does nothing before the first share, and a repeated or late call has no effect.
void FakeShareApi::Finish() {
    if (pending) {
        pending->TrySetResult(true);
    }
}

// Formats at once, because the state is only borrowed for the length of the call.
void RecordingLogger::Log(Logging::LogLevel level, Logging::EventId, const Logging::ILogState& state,
                          const std::exception_ptr& exception) {
    std::string text;
    state.FormatMessage(text, exception);
    entries.push_back({level, text});
}

std::size_t RecordingLogger::Count(Logging::LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [level](const auto& e) { return e.first == level; }));
}

// `capture` is given the address of `seen`, which works because `seen` is declared before it in
// the class. Most callbacks read the fixture's members when called, so a test can change those
// members even after a screen has been given its services.
SeasonalTest::SeasonalTest()
    : logger(std::make_shared<RecordingLogger>()), feature(std::make_shared<FakeSeasonalRoomsFeature>()),
      capture(std::make_shared<FakeFrameCapture>(&seen)), share(std::make_shared<FakeShareApi>()),
      updates(std::make_shared<Corvella::Testing::FrameUpdates>()) {
    services.Logger = logger;
    auto& s = seasonal;
    s.Lobby = services;
    s.Feature = [this] { return feature; };
    s.SeasonalFarms = [this] { return seasonalFarms; };
    s.MoveToSeasonalRoom = [this](const std::string& farm, bool openMap, const SeasonalServices::EventParams&) {
        seen.push_back("move " + farm + (openMap ? " map" : ""));
    };
    // Also stores the mode, so `CurrentGameMode` answers with the new one straight after the
    // switch.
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
    // Logs the popup id, followed by the trigger if there is an event, and keeps the data for the
    // test to inspect. It answers true, as for a popup that was shown.
    s.ShowPopupWithData = [this](Popups::PopupID id, Popups::PopupDataPtr data, Popups::PopupEventDataPtr event) {
        seen.push_back("popup " + std::to_string(static_cast<int>(id)) + (event ? " " + event->Trigger : ""));
        shownData = std::move(data);
        return true;
    };
    s.ShowFarmNavigationSeasonalTab = [this] { seen.push_back("map seasonal tab"); };
    s.ShowNoInternet = [this] { seen.push_back("no internet"); };
    s.RunInAppMessage = [this](const std::string& id) { seen.push_back("inapp " + id); };
    s.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s"; };
    // The same clock as the feature's `NowUtc`, so moving `now` moves both.
    s.UtcNow = [this] { return feature->now; };
    s.FrameCapture = capture;
    s.Share = share;
    s.UpdateProvider = updates;
}

SeasonalTest::~SeasonalTest() = default;

// Takes `services` over again first, because derived fixtures change it after this constructor has
// copied it. The result is a copy: functions replaced later do not reach screens already built.
std::shared_ptr<const SeasonalServices> SeasonalTest::Services() {
    seasonal.Lobby = services;
    return std::make_shared<const SeasonalServices>(seasonal);
}

// Cuts the time into frames: 0.12 seconds at the default step gives 0.05, 0.05 and 0.02. `step`
// must be above zero or the loop never ends.
void SeasonalTest::Step(double seconds, float step) {
    double left = seconds;
    // The small tolerance keeps a rounding remainder from the float frames from adding one more
    // tiny frame.
    while (left > 1e-6) {
        const float frame = static_cast<float>(std::min<double>(step, left));
        Frame(frame);
        updates->Frame();
        left -= frame;
    }
}

} // namespace Corvella::Tillora::Testing
