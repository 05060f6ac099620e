// The house videos: the service plays them in turn from its random start and tells analytics whether a file or
// the fallback picture was shown; its download pass (one at a time, failures logged) fetches them from a loopback
// server that answers 200, 404 or drops the connection; the view factory plays a file or the fallback picture with
// its "Download" button, times the skip by `rvt` or the "X" by `st`, mutes the game, opens the store page, and
// gives the fallback's assets back once, also when the view closed before they arrived.

#include "ads/presentation/AdsVideoViewFactory.h"
#include "ads/rules/AdsVideoService.h"
#include "ads/views/CanvasAdViews.h"
#include "analytics/IAnalyticsEventLogger.h"
#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/LoopbackServer.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UITestSupport.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace Corvella::Tillora::Testing {
namespace {

// Each event as one line: its name and " name=value" per parameter.
class HouseVideoEvents final : public Analytics::IAnalyticsEventLogger {
public:
    using Analytics::IAnalyticsEventLogger::LogEvent;
    // Parameters are written in the event's own order, so the expected lines depend on it, as in
    // "ad_inapp_show type=rv id=2".
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override {
        std::string text = eventData.Name();
        for (const auto& parameter : eventData.Parameters()) {
            text += " " + parameter.Name() + "=" + parameter.ToString();
        }
        sent.push_back(std::move(text));
    }
    std::vector<std::string> sent;
};

// st and rvt differ on purpose in use: 2 seconds for the "X" and 4 for the skip, so a view that
// took the wrong one would fail the frame counts. Without vp the video has no address to download
// and plays as the fallback picture.
AdsVideoDto HouseVideo(std::int32_t img, std::optional<std::string> vp = std::nullopt) {
    AdsVideoDto video;
    video.st = 2;
    video.rvt = 4;
    video.img = img;
    video.vp = std::move(vp);
    video.surl_android = "https://tillora.example/apps/garden";
    return video;
}

// Runs the real service and HTTP client against a local server. The view is replaced by a callback
// that records what it was asked to play, so these tests cover the choice of video, the downloads
// and the events.
class AdsVideoTest : public Engine::UI::Testing::UITest {
protected:
    AdsVideoTest() {
        SyncContextUtility::Initialize();
        server.Routes().Get("/videos/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1];
            // Counted before the branches, so held, missing and dropped requests are counted too.
            Count(name);
            if (name == "held.video") {
                // Tells the test that the request has arrived, then blocks this server thread
                // until the gate opens. After that it goes on to the ordinary answer, so a held
                // video is late but succeeds.
                gate.Enter();
                gate.WaitOpen();
            }
            if (name == "missing.video") {
                response.status = 404;
                return;
            }
            if (name == "dropped.video") {
                // Promises a body and closes the connection before any of it.
                response.set_content_provider(4096, "application/json",
                                              [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                return;
            }
            Engine::VideoFile file{"Golden Wheat", std::chrono::duration<double>(2), 640, 360};
            response.set_content(file.Write(), "application/json");
        });
        server.Start();
    }
    ~AdsVideoTest() override {
        // The gate opens first, because a handler may still be waiting in it and stopping the
        // server would then wait for that handler. The service goes before the HTTP factory it
        // downloads with is disposed.
        gate.Open();
        // The server's threads count into this fixture: they end before any member goes.
        server.Stop();
        service.reset();
        http->Dispose();
    }

    // Builds a new service in place of the last one, while events, played and the log keep what
    // they have. The start index is fixed here in place of a random one, which makes the order of
    // plays predictable.
    void Make(std::vector<AdsVideoDto> videos, std::int32_t start) {
        service = AdsVideoService::Create(
            logger, http, events,
            [this](const AdsVideoDto& video, std::optional<std::filesystem::path> file, bool rewarded,
                   CancellationToken) {
                // Answers at once with the rewarded flag, so a rewarded play yields true and a
                // test can read Result() without running frames.
                played.push_back({video.img, file, rewarded});
                return Task<bool>::FromResult(rewarded);
            },
            std::move(videos), AdsVideoFolders{folder.Path() / "data", folder.Path() / "external"},
            [start](std::int32_t) { return start; });
    }
    // Frames until the download pass has ended (the transport answers on its own threads).
    bool WaitForDownloads() {
        // Frames have to run while waiting, since the pass goes on in them. The deadline of 20
        // seconds turns a stuck download into a false result and not a hanging test.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (service->IsLoading() && std::chrono::steady_clock::now() < end) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !service->IsLoading();
    }
    // Warnings are included, so a test that compares the whole list also proves that nothing else
    // went wrong.
    std::vector<std::string> Errors() const {
        std::vector<std::string> found;
        for (const auto& entry : records->Entries()) {
            if (entry.Level == Logging::LogLevel::Error || entry.Level == Logging::LogLevel::Warning) {
                found.push_back(entry.Message);
            }
        }
        return found;
    }

    // An empty file means the service had no downloaded copy and asked for the fallback picture.
    struct Played {
        std::int32_t img = 0;
        std::optional<std::filesystem::path> file;
        bool rewarded = false;
    };

    // Members are built in the order they are declared, and records, logger and http below are
    // made from this pair, so it has to stay ahead of them.
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<Logging::RecordingLoggerTarget> records = logs.second;
    std::shared_ptr<Logging::ILogger> logger = logs.first->CreateLogger("Ads");
    std::shared_ptr<Http::HttpClientFactory> http = std::make_shared<Http::HttpClientFactory>(
        logs.first, std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
    std::shared_ptr<HouseVideoEvents> events = std::make_shared<HouseVideoEvents>();
    Corvella::Testing::LoopbackServer server;
    Corvella::Testing::Gate gate;
    // Requests per file name, counted on the server's threads.
    void Count(const std::string& name) {
        std::lock_guard lock(requestsMutex);
        ++requests[name];
    }
    // A name that was never requested reads as 0: operator[] adds the missing entry, which is why
    // this method is not const.
    int Requests(const std::string& name) {
        std::lock_guard lock(requestsMutex);
        return requests[name];
    }
    std::mutex requestsMutex;
    std::map<std::string, int> requests;
    std::shared_ptr<AdsVideoService> service;
    std::vector<Played> played;
};

// Starting at 2 of three videos, the turn goes 2, 0, 1 and back to 2. Rewarded and interstitial
// plays share one turn: the interstitial gets the video after the third rewarded play.
TEST_F(AdsVideoTest, ThreeVideosFromIndexTwoPlayInTurnAndEachPlayIsTold) {
    Make({HouseVideo(0), HouseVideo(1), HouseVideo(2)}, 2);
    ASSERT_TRUE(service->HasVideos());
    EXPECT_EQ(service->VideoIndex(), 2);
    for (int play = 0; play < 3; ++play) {
        EXPECT_TRUE(service->PlayRewardedAsync("LevelEnd").Result());
    }
    EXPECT_TRUE(service->PlayInterstitialAsync("LevelEnd").IsCompletedSuccessfully());
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ((std::vector<std::int32_t>{played[0].img, played[1].img, played[2].img, played[3].img}),
              (std::vector<std::int32_t>{2, 0, 1, 2}));
    EXPECT_FALSE(played[0].file) << "videos without an address are never downloaded";
    EXPECT_FALSE(played[3].rewarded);
    EXPECT_EQ(events->sent, (std::vector<std::string>{"ad_inapp_show type=rv id=2", "ad_inapp_show type=rv id=0",
                                                      "ad_inapp_show type=rv id=1", "ad_inapp_show type=interv id=2"}));

    Make({}, 0);
    EXPECT_FALSE(service->HasVideos());
    EXPECT_FALSE(service->PlayRewardedAsync("LevelEnd").Result()) << "no videos: no reward";
    EXPECT_TRUE(service->PlayInterstitialAsync("LevelEnd").IsCompletedSuccessfully());
    // Still the four plays of the first service: the one without videos never reaches the player.
    EXPECT_EQ(played.size(), 4u);
    EXPECT_EQ(Errors(), std::vector<std::string>{"No videos to play"});
}

TEST_F(AdsVideoTest, TheDownloadPassFetchesEachVideoOnceLogsFailuresAndIgnoresASecondPass) {
    // Creating the service starts the download pass by itself; nothing calls LoadVideos before the
    // held request arrives.
    Make({HouseVideo(0, server.Url("/videos/held.video")), HouseVideo(1, server.Url("/videos/missing.video")),
          HouseVideo(2, server.Url("/videos/dropped.video"))},
         0);
    ASSERT_TRUE(gate.WaitEntered());
    EXPECT_TRUE(service->IsLoading());
    // A play before the download: the fallback picture, and the pass it starts is ignored.
    service->PlayRewardedAsync("LevelEnd");
    // The pass is still stuck at the first video here. A second pass running beside it would ask
    // for held.video again and break the count of 1 below.
    service->LoadVideos();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_FALSE(played[0].file);
    gate.Open();
    ASSERT_TRUE(WaitForDownloads());
    EXPECT_EQ(Requests("held.video"), 1);
    EXPECT_EQ(Requests("missing.video"), 1) << "the pass goes on after a held one";
    EXPECT_EQ(Requests("dropped.video"), 1) << "and after a failed one";
    const std::vector<std::string> errors = Errors();
    // One error for the 404 and one for the dropped connection. The held video was slow but did
    // not fail.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    for (const std::string& error : errors) {
        EXPECT_TRUE(error.starts_with("Video download error: ")) << error;
    }

    // The next plays: the 404 one falls back, then the dropped one, then the downloaded file plays.
    service->PlayRewardedAsync("LevelEnd");
    service->PlayRewardedAsync("LevelEnd");
    // The two plays try the failed downloads again, so that pass has to end before the rest is
    // checked. The turn was at 0 for the first play, then 1 and 2, so the next play comes back to
    // video 0, now with its file.
    ASSERT_TRUE(WaitForDownloads());
    service->PlayInterstitialAsync("LevelEnd");
    ASSERT_EQ(played.size(), 4u);
    EXPECT_FALSE(played[1].file);
    EXPECT_FALSE(played[2].file);
    ASSERT_TRUE(played[3].file);
    std::ifstream cached(*played[3].file);
    std::string text((std::istreambuf_iterator<char>(cached)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Engine::VideoFile::Parse(text).Title, "Golden Wheat");
    EXPECT_TRUE(played[3].file->string().find("AdsVideo") != std::string::npos) << played[3].file->string();
    EXPECT_EQ(events->sent.front(), "ad_inapp_show type=rv id=0");
    // A play from a file is told by another event than the fallback: "ad_video_show" with the
    // address instead of "ad_inapp_show" with the id.
    EXPECT_EQ(events->sent.back(), "ad_video_show type=inter url=" + server.Url("/videos/held.video"));
    EXPECT_EQ(Requests("held.video"), 1) << "a cached video is not fetched again";
    // A lower bound, because the exact count depends on timing: the second play's pass is ignored
    // if the first one's is still running.
    EXPECT_GE(Requests("missing.video"), 2) << "each play tries the failed ones again";
}

class AdsVideoViewFactoryTest : public Engine::UI::Testing::UITest {
protected:
    // The ad view components are registered before the templates that use them are loaded. Two
    // fallback pictures are set, so the indexes 0 and 1 are valid and 7 is not.
    AdsVideoViewFactoryTest() {
        SyncContextUtility::Initialize();
        Ads::RegisterAdViewComponents(loader);
        const auto layouts = std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts";
        factory = canvasObject->AddComponent<AdsVideoViewFactory>();
        factory->VideoViewTemplate.Reset(loader.LoadTemplate(layouts / "ad_video_view.json"));
        factory->DownloadButtonTemplate.Reset(loader.LoadTemplate(layouts / "ad_video_download_button.json"));
        factory->FallbackPictures = {"house_video_0", "house_video_1"};
        factory->FallbackBackground = "house_video_background";
        factory->Mute = [this] { sound.push_back("mute"); };
        factory->Unmute = [this] { sound.push_back("unmute"); };
        factory->OpenUrl = [this](const std::string& url) { opened.push_back(url); };
        // Records the key, then either finishes at once or hands out a task that stays open until
        // the test completes it, which lets a view close while its assets are still on the way.
        factory->AssetLoads.LoadAsync = [this](const std::string& key) {
            loads.push_back(key);
            if (!holdAssets) {
                return Task<>::CompletedTask();
            }
            held.emplace_back();
            return held.back().Task();
        };
        factory->AssetLoads.Release = [this](const std::string& key) { released.push_back(key); };
    }
    // A missing button counts as not shown, and a button inside an inactive parent does too.
    static bool Shown(const Engine::ObjectPtr<Engine::UI::Button>& button) {
        return button && button->GetGameObject()->ActiveInHierarchy();
    }
    std::string VideoFile() {
        const auto path = folder.Path() / "wheat.video";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Calling this again rewrites the same file and gives the same path.
        std::ofstream(path) << Engine::VideoFile{"Golden Wheat", std::chrono::duration<double>(2), 640, 360}.Write();
        return path.string();
    }

    Engine::UI::UILayoutLoader loader;
    AdsVideoViewFactory* factory = nullptr;
    std::vector<std::string> sound;
    std::vector<std::string> opened;
    std::vector<std::string> loads;
    std::vector<std::string> released;
    std::vector<TaskCompletionSource<>> held;
    bool holdAssets = false;
};

TEST_F(AdsVideoViewFactoryTest, ARewardedFileSkipsAfterRvtAndAnInterstitialFallbackShowsItsXAfterSt) {
    Task<bool> rewarded = factory->PresentVideoAsync(HouseVideo(0), std::filesystem::path(VideoFile()), true, {});
    // The view exists as soon as the call returns, before any frame has run.
    Ads::CanvasDismissibleVideoView* view = factory->CurrentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->VideoUrl(), "file://" + VideoFile());
    EXPECT_FLOAT_EQ(view->DismissTimer().count(), 4.0f);
    EXPECT_EQ(sound, std::vector<std::string>{"mute"});
    // 35 frames fall short of the 4 seconds and 42 are past them, so the skip button must appear
    // between the two checks.
    Frames(35);
    EXPECT_FALSE(Shown(view->DismissButton)) << "counting down the rvt seconds";
    Frames(7);
    EXPECT_TRUE(Shown(view->DismissButton));
    view->LinkButton->OnClick().Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://tillora.example/apps/garden"});
    EXPECT_TRUE(loads.empty()) << "a file needs no fallback";
    view->InvokeDismissed();
    Frames(3);
    ASSERT_TRUE(rewarded.IsCompletedSuccessfully());
    // Dismissed after the rvt time, the play gives its reward. The next test dismisses at once and
    // gets false.
    EXPECT_TRUE(rewarded.Result());
    EXPECT_EQ(sound, (std::vector<std::string>{"mute", "unmute"}));

    Task<bool> interstitial = factory->PresentVideoAsync(HouseVideo(1), std::nullopt, false, {});
    view = factory->CurrentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->DismissText(), "");
    EXPECT_EQ(loads, (std::vector<std::string>{"house_video_1", "house_video_background", "DownloadButton"}));
    EXPECT_EQ(view->FallbackImage(), "house_video_1");
    EXPECT_EQ(view->FallbackImageBackground(), "house_video_background");
    std::vector<std::string> texts;
    // The search starts at the background image, so it also proves that the "Download" button was
    // placed inside it.
    view->BackgroundImage->ForEachComponentInChildren<Engine::UI::TextLabel>(
        [&](const Engine::UI::TextLabel& label) { texts.push_back(label.Text()); });
    EXPECT_EQ(texts, std::vector<std::string>{"Download"});
    Frames(25);
    EXPECT_TRUE(Shown(view->DismissXButton)) << "the X after st seconds";
    EXPECT_FALSE(Shown(view->DismissButton));
    EXPECT_TRUE(released.empty());
    view->InvokeDismissed();
    Frames(3);
    EXPECT_TRUE(interstitial.IsCompletedSuccessfully());
    // Compared with the whole list of loads: the three keys are released once each, in the order
    // they were loaded.
    EXPECT_EQ(released, loads) << "given back once the view has gone";
}

TEST_F(AdsVideoViewFactoryTest, AViewClosedBeforeItsAssetsArriveGivesThemBackAsTheyComeAndABadIndexOnlyLogs) {
    holdAssets = true;
    Task<bool> play = factory->PresentVideoAsync(HouseVideo(0), std::nullopt, true, {});
    Ads::CanvasDismissibleVideoView* view = factory->CurrentView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(held.size(), 3u) << "the three are asked for at once";
    view->InvokeDismissed();
    Frames(3);
    // Closing the view ends the play although none of the three loads has finished; the play does
    // not wait for them.
    ASSERT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_FALSE(play.Result());
    // The loads finish after the view has gone. Each one must then be released on arrival, or it
    // would stay loaded with nobody left to give it back.
    for (auto& load : held) {
        load.SetResult();
    }
    Frames(1);
    EXPECT_EQ(released, (std::vector<std::string>{"house_video_0", "house_video_background", "DownloadButton"}));

    holdAssets = false;
    loads.clear();
    Task<bool> bad = factory->PresentVideoAsync(HouseVideo(7), std::nullopt, true, {});
    view = factory->CurrentView();
    ASSERT_NE(view, nullptr);
    // Index 7 is out of range for two pictures, so the background and the button are not loaded
    // either. The view still opens, and the play ends normally when it is dismissed.
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(view->FallbackImage(), "") << "an invalid index sets nothing";
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "[Ads] Invalid fallback image index: 7"));
    view->InvokeDismissed();
    Frames(3);
    EXPECT_TRUE(bad.IsCompletedSuccessfully());
}

} // namespace
} // namespace Corvella::Tillora::Testing
