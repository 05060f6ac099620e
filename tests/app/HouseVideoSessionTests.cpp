// Rewarded videos where no network ad fills ("--ads-fill none") and the house videos stand in, in the game's
// executable, in the terminal, on the fountain's choices (a saved player with 500 coins after the first level):
// - a choice paid with a video plays the house video (before its download, its picture with "Download"), whose
//   "Skip Ad" comes after the video's rewarded time and pays the choice without a coin; as shipped, the video
//   downloads from the content server's offline copy at the start and plays from its file ("Video · Garden n/15 s");
// - a choice paid only with a video, when the video is worth nothing, becomes the low-value offer "Try Garden":
//   "Close" pays nothing and leaves the choice unpaid, "Get the app" pays the offer's 25 coins and then the choice.
// - with a configuration of the test's own whose house video has its address on a loopback server, the video is
//   downloaded once and played from its file: "Video · Golden Wheat n/15 s" over the bar, no "Download", the skip
//   after the video's rewarded time, the choice paid once and one paid video counted.
// And in the window (Xvfb): the house banner's strip with its "X", and the offer's window.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "backend/http/LoopbackServer.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* FountainChoices = "] Marble 100 +100\n";
// The shipped house video in the content server's offline copy, and its address there (the content base address
// of a game without "--content-server").
constexpr const char* ShippedVideoFile = "content/videos/garden.video";
constexpr const char* ShippedVideoAddress = "https://content.tillora.example/videos/garden.video";

// The fountain's saved look (0 while none was chosen).
std::int32_t SavedFountainLook(const Json::JsonValue& save) {
    const Json::JsonValue& player = save["player"];
    if (!player.is_object() || !player.contains("vistara") || !player["vistara"].is_array()) {
        return 0;
    }
    for (const auto& entry : player["vistara"]) {
        if (entry.is_object() && entry.value("objId", std::string()) == "clean_fountain") {
            return entry.value("stateId", 0);
        }
    }
    return 0;
}

class HouseVideoSessionTest : public FarmSession {
protected:
    HouseVideoSessionTest() : FarmSession("house_video") {}

    // With `bronzeVideoOnly`, a copy of the game's resources where the fountain's bronze look is paid only with a
    // video (the farm's tasks are read from the resources).
    void UseResources(bool bronzeVideoOnly) {
        if (!bronzeVideoOnly) {
            return;
        }
        fs::copy(TILLORA_RESOURCES_DIR, resources_, fs::copy_options::recursive);
        PatchTheBronzeFountain();
    }
    // A copy of the game's resources whose offline content lacks the shipped house video: it is never downloaded.
    void UseResourcesWithoutTheVideo() {
        fs::copy(TILLORA_RESOURCES_DIR, resources_, fs::copy_options::recursive);
        ASSERT_TRUE(fs::remove(resources_ / ShippedVideoFile));
    }
    void PatchTheBronzeFountain() {
        const fs::path tasks = resources_ / "farms" / "Venice" / "tasks.json";
        Json::JsonValue farm = Json::JsonValue::parse(std::ifstream(tasks));
        bool changed = false;
        const std::function<void(Json::JsonValue&)> patch = [&](Json::JsonValue& node) {
            if (node.is_object() && node.value("ChoiceIcon", std::string()) == "icons/choices/clean_fountain_2") {
                node["isOnlyRv"] = true;
                changed = true;
            }
            if (node.is_object() || node.is_array()) {
                for (auto& child : node) {
                    patch(child);
                }
            }
        };
        patch(farm);
        ASSERT_TRUE(changed) << "the bronze fountain's choice is in " << tasks;
        std::ofstream(tasks) << farm.dump(2);
    }
    std::vector<std::string> Arguments(std::vector<std::string> more = {}) const {
        if (fs::exists(resources_)) {
            more.insert(more.end(), {"--resources", resources_.string()});
        }
        return more;
    }

    std::unique_ptr<GameProcess> LaunchWithHouseAds() { return Launch(Arguments({"--house-ads", "on"})); }

    // The first level won (its shovel pays the fountain's task), then 500 coins in the save.
    void WinTheFirstLevelWith500Coins() {
        {
            auto game = Launch(Arguments());
            WaitForLobbyPlaySkippingStories(*game);
            PlayFromLobby(*game);
            PlayTheFirstLevel(*game, levels_->Words(1));
            LeaveWonLevel(*game);
            WaitForTextSkippingStories(*game, "] Tasks\n");
            EXPECT_EQ(game->Quit(), 0);
        }
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["inventory"]["Coins"] = 500;
        WriteSave(SavePath(), save);
    }

    // Buys the fountain's task, picks the bronze look and presses OK.
    void PayTheBronzeFountain(GameProcess& game) {
        WaitForTextSkippingStories(game, "] Tasks\n");
        BuyTaskFromRows(game, "Clean the fountain");
        WaitSkippingStories(game, "the fountain's choices",
                            [](const std::string& s) { return Contains(s, FountainChoices) && Contains(s, "] OK"); });
        game.Type("Bronze");
        PressOk(game);
    }
    // Pays the bronze look with a video whose file is downloaded: its title and elapsed time, no picture with
    // "Download" in its place, "Skip Ad" while it plays, then the choice paid without a coin (the bronze design's
    // gift, 40, and the task story's 25).
    void WatchTheDownloadedVideoForTheBronzeFountain(GameProcess& game, const std::string& title) {
        PayTheBronzeFountain(game);
        const std::string offer = game.WaitForText("Pay with coins or watch a video");
        game.Type(ButtonNumber(offer, "Watch"));
        const std::string playing = "Video \xC2\xB7 " + title + " ";
        const std::string video = game.WaitForText(playing);
        EXPECT_TRUE(Contains(video, "/15 s")) << video;
        EXPECT_FALSE(Contains(video, "] Download\n")) << video;
        const std::string skip = game.WaitForText("] Skip Ad\n");
        EXPECT_TRUE(Contains(skip, playing)) << "skipped before its end\n" << skip;
        game.Type(ButtonNumber(skip, "Skip Ad"));
        const std::string paid =
            WaitSkippingStories(game, "the bronze fountain paid", [&playing](const std::string& s) {
                return Contains(s, "  Fountain: bronze\n") && !Contains(s, FountainChoices) && !Contains(s, "Skip") &&
                       !Contains(s, playing) && CounterOf(s, "Coins") == 565;
            });
        EXPECT_FALSE(paid.empty());
    }
    void PressOk(GameProcess& game) {
        const std::string picked = game.WaitForScreen("the bronze fountain previewed", [](const std::string& s) {
            return Contains(s, "  Fountain: bronze\n") && Contains(s, "] OK\n");
        });
        game.Type(ButtonNumber(picked, "OK"));
    }

    fs::path resources_ = root_ / "resources";
};

TEST_F(HouseVideoSessionTest, AHouseVideoWatchedToItsRewardedTimePaysTheChoiceWithoutACoin) {
    UseResourcesWithoutTheVideo();
    WinTheFirstLevelWith500Coins();
    {
        auto game = LaunchWithHouseAds();
        PayTheBronzeFountain(*game);
        const std::string offer = game->WaitForText("Pay with coins or watch a video");
        game->Type(ButtonNumber(offer, "Watch"));
        // Not downloaded yet: the built-in picture with its "Download", the skip counting down the rewarded time.
        const std::string video = game->WaitForText("Skip in ");
        EXPECT_TRUE(Contains(video, "] Download\n")) << video;
        EXPECT_TRUE(Contains(video, "] Get it\n")) << video;
        const std::string skip = game->WaitForText("] Skip Ad\n");
        game->Type(ButtonNumber(skip, "Skip Ad"));
        // No coin is spent: the coins are the bronze design's gift (40) and the task story's 25.
        const std::string paid = WaitSkippingStories(*game, "the bronze fountain paid", [](const std::string& s) {
            return Contains(s, "  Fountain: bronze\n") && !Contains(s, FountainChoices) && !Contains(s, "Skip") &&
                   CounterOf(s, "Coins") == 565;
        });
        EXPECT_FALSE(paid.empty());
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_TRUE(Contains(LogText(), "Video download error")) << "the missing file is logged";
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedFountainLook(save), 2) << save.dump();
    EXPECT_EQ(save["player"]["inventory"].value("Coins", 0), 565) << save.dump();
}

// As shipped: the house video is downloaded at the start from the offline copy (no request leaves the machine) and
// the same choice plays it from its file, its title and elapsed time over the bar, "Skip Ad" after its rewarded
// time, the choice paid once without a coin and one paid video counted.
TEST_F(HouseVideoSessionTest, TheShippedHouseVideoDownloadsFromTheOfflineContentAndPlaysFromItsFile) {
    WinTheFirstLevelWith500Coins();
    {
        auto game = LaunchWithHouseAds();
        WatchTheDownloadedVideoForTheBronzeFountain(*game, "Garden");
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, std::string("Playing video ") + ShippedVideoAddress + " (" +
                                  (root_ / "data" / "AdsVideo").string()))
        << "played from the cached file";
    EXPECT_FALSE(Contains(log, "Video download error")) << log;
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedFountainLook(save), 2) << save.dump();
    EXPECT_EQ(save["player"]["inventory"].value("Coins", 0), 565) << save.dump();
    const Json::JsonValue ads = SavedFeatureState(save, "Ads");
    ASSERT_TRUE(ads.is_object()) << save.dump();
    EXPECT_EQ(ads.value("rvc", 0), 1) << "one paid video\n" << ads.dump();
}

TEST_F(HouseVideoSessionTest, TheLowValueOfferClosedPaysNothingAndTakenPaysItsCoinsThenTheChoice) {
    UseResources(true);
    WinTheFirstLevelWith500Coins();
    {
        auto game = LaunchWithHouseAds();
        PayTheBronzeFountain(*game);
        const std::string closing = game->WaitForText("Try Garden");
        ASSERT_FALSE(ButtonNumber(closing, "Get the app").empty()) << closing;
        game->Type(ButtonNumber(closing, "Close"));
        const std::string unpaid = game->WaitForScreen("the offer closed", [](const std::string& s) {
            return !Contains(s, "Try Garden") && Contains(s, FountainChoices);
        });
        EXPECT_EQ(CounterOf(unpaid, "Coins"), 500) << unpaid;

        PressOk(*game);
        const std::string taking = game->WaitForText("Try Garden");
        game->Type(ButtonNumber(taking, "Get the app"));
        // The offer's 25 coins, the bronze design's gift (40) and the task story's 25.
        const std::string paid = WaitSkippingStories(*game, "the offer and the choice paid", [](const std::string& s) {
            return Contains(s, "  Fountain: bronze\n") && !Contains(s, FountainChoices) && !Contains(s, "Try Garden") &&
                   CounterOf(s, "Coins") == 590;
        });
        EXPECT_FALSE(paid.empty());
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_TRUE(Contains(LogText(), "[Browser] Open")) << "the app's store link opened";
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedFountainLook(save), 2) << save.dump();
    EXPECT_EQ(save["player"]["inventory"].value("Coins", 0), 590) << save.dump();
}

// The house video's file on a loopback server ("/videos/wheat.video", a 15-second video "Golden Wheat"), and a
// shipped folder of the test's own whose house video has that address.
class DownloadedHouseVideoSessionTest : public HouseVideoSessionTest {
protected:
    DownloadedHouseVideoSessionTest() {
        server_.Routes().Get("/videos/wheat.video", [this](const httplib::Request&, httplib::Response& response) {
            ++downloads_;
            const Engine::VideoFile file{"Golden Wheat", std::chrono::duration<double>(15), 640, 360};
            response.set_content(file.Write(), "application/json");
        });
        server_.Start();
        address_ = server_.Url("/videos/wheat.video");
        WriteShippedFolder(shipped_, [this](const std::string& file, std::string& text) {
            if (file == "advertisement.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["videos"][0]["vp"] = address_;
                text = config.dump();
            }
        });
    }
    ~DownloadedHouseVideoSessionTest() override { server_.Stop(); }

    std::unique_ptr<GameProcess> LaunchOverTheCopy() {
        return Launch({"--house-ads", "on", "--shipped", shipped_.string()});
    }
    // Waits (up to the game's patience) until the video's file is in the game's cache of house videos.
    bool WaitForTheCachedVideo() const {
        const fs::path cache = root_ / "data" / "AdsVideo";
        const auto end = std::chrono::steady_clock::now() + GameProcess::Patience;
        while (std::chrono::steady_clock::now() < end) {
            std::error_code error;
            for (fs::directory_iterator it(cache, error), last; !error && it != last; it.increment(error)) {
                if (it->is_regular_file(error) && it->file_size(error) > 0) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    Corvella::Testing::LoopbackServer server_;
    std::atomic<int> downloads_{0};
    std::string address_;
    fs::path shipped_ = root_ / "shipped";
};

TEST_F(DownloadedHouseVideoSessionTest, TheDownloadedVideoPlaysFromItsFileAndPaysTheChoiceOnce) {
    WinTheFirstLevelWith500Coins();
    {
        auto game = LaunchOverTheCopy();
        ASSERT_TRUE(WaitForTheCachedVideo()) << "the house video was downloaded at the start";
        WatchTheDownloadedVideoForTheBronzeFountain(*game, "Golden Wheat");
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(downloads_.load(), 1) << "downloaded once: the play's own download pass found it in the cache";
    EXPECT_TRUE(Contains(LogText(), "Playing video " + address_ + " (" + (root_ / "data" / "AdsVideo").string()))
        << "played from the cached file";
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedFountainLook(save), 2) << save.dump();
    EXPECT_EQ(save["player"]["inventory"].value("Coins", 0), 565) << save.dump();
    const Json::JsonValue ads = SavedFeatureState(save, "Ads");
    ASSERT_TRUE(ads.is_object()) << save.dump();
    EXPECT_EQ(ads.value("rvc", 0), 1) << "one paid video\n" << ads.dump();
}

// The same roads in the game's window on a virtual display (Xvfb), the picture written once the input ends.
class HouseAdsScreenshotTest : public HouseVideoSessionTest {
protected:
    std::unique_ptr<GameProcess> LaunchInTheWindow(const fs::path& shot) {
        return Launch(Arguments({"--house-ads", "on", "--window", "--input", "--screenshot", shot.string()}));
    }
};

TEST_F(HouseAdsScreenshotTest, TheHouseBannerIsAStripAtTheBottomWithItsXAboveItsRightEnd) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "banner.png";
    {
        auto game = LaunchInTheWindow(shot);
        WaitSkippingStories(*game, "the house banner with its X", [](const std::string& s) {
            return ShowsLobbyPlay(s) && Contains(s, "Banner \xC2\xB7 ") && Contains(s, "] X\n") && !ShowsStory(s);
        });
        EXPECT_EQ(game->EndInput(), 0);
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    const int w = picture.Width();
    const int h = picture.Height();
    const auto at = [&](float x, float y) { return picture.At(static_cast<int>(x * w), static_cast<int>(y * h)); };
    // The strip fills the lowest 8% (154 of 1920) from edge to edge in one colour, unlike the screen above it.
    const Rgb strip = at(0.03f, 0.975f);
    EXPECT_TRUE(Near(at(0.97f, 0.975f), strip)) << "the strip spans the width";
    EXPECT_TRUE(Near(at(0.03f, 0.93f), strip)) << "the strip is 8% high";
    EXPECT_FALSE(Near(at(0.03f, 0.91f), strip)) << "the screen above the strip";
    // The X: dark grey, 84 x 84 of 1080 x 1920, 12 from the right edge and 122 from the bottom, over the screen.
    const Rgb x = at((1026.0f - 30.0f) / 1080.0f, 1756.0f / 1920.0f);
    EXPECT_TRUE(Near(x, ToRgb(0.2f, 0.2f, 0.22f), 16)) << x.r << "," << x.g << "," << x.b;
    EXPECT_FALSE(Near(at(0.5f, 1756.0f / 1920.0f), x)) << "only at the right end";
}

TEST_F(HouseAdsScreenshotTest, TheLowValueOfferIsAWindowWithItsGetTheAppAndCloseButtons) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    UseResources(true);
    WinTheFirstLevelWith500Coins();
    const fs::path shot = root_ / "offer.png";
    {
        auto game = LaunchInTheWindow(shot);
        PayTheBronzeFountain(*game);
        game->WaitForText("Try Garden");
        EXPECT_EQ(game->EndInput(), 0);
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The offer's cream window over the choices, with its green "Get the app" and red "Close".
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.95f, 0.87f)), 250000) << "the window";
    EXPECT_GT(picture.Count(ToRgb(0.3f, 0.68f, 0.33f)), 30000) << "Get the app";
    EXPECT_GT(picture.Count(ToRgb(0.75f, 0.35f, 0.3f)), 7000) << "Close";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
