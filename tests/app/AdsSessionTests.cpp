// Ads in a terminal session, from the ad SDK's stand-in and its house inventory: its banner at the bottom of the
// lobby, the test builds' ads console with the provider's units, a rewarded video closed early and one watched to
// its end (the log tells which one rewards), an interstitial, and a game whose SDK fills nothing; in the window
// (drawn with the software renderer on a virtual display), the console and a full-screen ad.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// What the SDK's stand-in writes before the title of each ad it shows.
constexpr const char* AdMark = "Ad \xC2\xB7 ";
// The console's window: the provider's id and its SDK's version.
constexpr const char* ConsoleTitle = "+ AppLovin v";

class AdsSessionTest : public FarmSession {
protected:
    AdsSessionTest() : FarmSession("ads") {}

    // How many rewarded videos shown from the console were logged completed with this reward flag.
    std::size_t CompletedVideos(bool shouldReward) const {
        std::istringstream log(LogText());
        const std::string flag = shouldReward ? "(ShouldReward=True)" : "(ShouldReward=False)";
        std::size_t count = 0;
        for (std::string line; std::getline(log, line);) {
            count +=
                Contains(line, "RewardedVideo ") && Contains(line, " at DebugConsole completed") && Contains(line, flag)
                    ? 1
                    : 0;
        }
        return count;
    }
};

bool ShowsConsole(const std::string& screen) {
    return Contains(screen, ConsoleTitle) && !ShowsStory(screen);
}

// The console's lines of one format: from its header button to the next header (or the console's end).
std::string ConsoleRowsOf(const std::string& screen, const std::string& format) {
    const std::size_t console = screen.find(ConsoleTitle);
    if (console == std::string::npos) {
        return {};
    }
    const std::size_t header = screen.find("] " + format + "\n", console);
    if (header == std::string::npos) {
        return {};
    }
    std::string rows;
    std::istringstream lines(screen.substr(screen.find('\n', header) + 1));
    for (std::string line; std::getline(lines, line);) {
        if (line.find("] ") != std::string::npos) {
            break;
        }
        rows += line + '\n';
    }
    return rows;
}

// A full-screen ad of the SDK on the screen, with its countdown ("Reward in 5", "Close in 3").
bool ShowsFullScreenAd(const std::string& screen, const char* countdown) {
    return Contains(screen, AdMark) && Contains(screen, countdown) && !ButtonNumber(screen, "Close").empty();
}

// Opens the console from the lobby (its "D", stacked at the left edge) and waits until the format's first unit
// has an ad of the house inventory loaded: its row names the network.
std::string OpenConsoleWithLoaded(GameProcess& game, const std::string& format) {
    const std::string lobby = WaitForLobbyPlaySkippingStories(game);
    PressSkippingStories(game, ButtonNumber(lobby, "D"), "the ads console", ShowsConsole);
    return WaitSkippingStories(game, "a loaded " + format, [&](const std::string& s) {
        return ShowsConsole(s) && Contains(ConsoleRowsOf(s, format), " (House)");
    });
}

// Presses the format's header button in the console, the screen of the ad it shows.
std::string ShowFromConsole(GameProcess& game, const std::string& screen, const std::string& format,
                            const char* countdown) {
    game.Type(ButtonNumber(screen, format));
    return game.WaitForScreen(format + " on the screen",
                              [&](const std::string& s) { return ShowsFullScreenAd(s, countdown); });
}

bool ShowsHouseBanner(const std::string& screen) {
    return Contains(screen, "Ad \xC2\xB7 Farm News\n") || Contains(screen, "Ad \xC2\xB7 Word of the Day\n");
}

TEST_F(AdsSessionTest, TheLobbyAndTheLevelShowTheHouseBanner) {
    auto game = Launch({"--ads-fill", "house"});
    const std::string lobby = WaitSkippingStories(*game, "the lobby with its banner", [](const std::string& s) {
        return ShowsLobbyPlay(s) && ShowsHouseBanner(s) && !ShowsStory(s);
    });
    EXPECT_FALSE(Contains(lobby, ConsoleTitle)) << "the console is a test build's";
    PlayFromLobby(*game);
    const std::string level = WaitForTheFirstLevelsGuide(*game);
    EXPECT_TRUE(ShowsHouseBanner(level)) << level;
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(AdsSessionTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEndOfItsCountdown) {
    auto game = Launch({"--debug", "--ads-fill", "house"});
    std::string console = OpenConsoleWithLoaded(*game, "RewardedVideo");
    for (const char* format : {"RewardedVideo", "Interstitial", "Banner"}) {
        EXPECT_FALSE(ConsoleRowsOf(console, format).empty()) << format << "\n" << console;
    }

    // Closed at once: no reward.
    std::string ad = ShowFromConsole(*game, console, "RewardedVideo", "Reward in ");
    EXPECT_TRUE(Contains(ad, "Ad \xC2\xB7 Golden Wheat\n") || Contains(ad, "Ad \xC2\xB7 Barn Dance\n")) << ad;
    EXPECT_FALSE(Contains(ad, ConsoleTitle)) << "the ad covers the console";
    game->Type(ButtonNumber(ad, "Close"));
    console = game->WaitForScreen("the console again", ShowsConsole);
    EXPECT_FALSE(Contains(console, AdMark + std::string("Golden Wheat")));
    game->WaitForScreen("the early close logged", [this](const std::string&) { return CompletedVideos(false) > 0; });
    EXPECT_EQ(CompletedVideos(true), 0u);

    // Watched to its end: the countdown runs out, the ad says so, and its close rewards.
    console = game->WaitForScreen("the next rewarded video loaded", [](const std::string& s) {
        return ShowsConsole(s) && Contains(ConsoleRowsOf(s, "RewardedVideo"), " (House)");
    });
    ShowFromConsole(*game, console, "RewardedVideo", "Reward in ");
    ad = game->WaitForText("Reward earned");
    game->Type(ButtonNumber(ad, "Close"));
    game->WaitForScreen("the watched video logged", [this](const std::string&) { return CompletedVideos(true) > 0; });
    EXPECT_EQ(CompletedVideos(false), 1u);
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(AdsSessionTest, AnInterstitialCountsDownAndClosesAtAnyTime) {
    auto game = Launch({"--debug", "--ads-fill", "house"});
    const std::string console = OpenConsoleWithLoaded(*game, "Interstitial");
    const std::string ad = ShowFromConsole(*game, console, "Interstitial", "Close in ");
    EXPECT_TRUE(Contains(ad, "Ad \xC2\xB7 Harvest Fair\n") || Contains(ad, "Ad \xC2\xB7 Orchard Road\n")) << ad;
    game->Type(ButtonNumber(ad, "Close"));
    const std::string after = game->WaitForScreen("the console after the interstitial", ShowsConsole);
    EXPECT_FALSE(ShowsFullScreenAd(after, "Close in ")) << after;
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(AdsSessionTest, WithoutFillNoBannerShowsAndTheConsoleTellsTheUnitsStates) {
    auto game = Launch({"--debug", "--ads-fill", "none"});
    const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
    PressSkippingStories(*game, ButtonNumber(lobby, "D"), "the ads console", ShowsConsole);
    // The segmented banner gives up after its attempts while the default one keeps trying; nothing is loaded.
    const std::string console = game->WaitForScreen("a banner past its attempts", [](const std::string& s) {
        return ShowsConsole(s) && Contains(ConsoleRowsOf(s, "Banner"), "RetryLimitReached");
    });
    for (const char* format : {"RewardedVideo", "Interstitial", "Banner"}) {
        const std::string rows = ConsoleRowsOf(console, format);
        EXPECT_TRUE(Contains(rows, "Default  ")) << format << "\n" << console;
        EXPECT_FALSE(Contains(rows, " (House)")) << format << "\n" << console;
    }
    EXPECT_FALSE(Contains(ConsoleRowsOf(console, "Banner"), "Default  RetryLimitReached")) << console;
    EXPECT_FALSE(Contains(console, AdMark)) << "no banner\n" << console;
    EXPECT_EQ(game->Quit(), 0);
}

// Without a network banner the house banner fills the strip in the lobby and the level, one picture after another
// every 10 s; pressing it opens the picture's link.
// The farm's double gift, which a house video ready for it brings some seconds into the lobby, closed as a player
// would once its Close shows (it lies over the lobby's play button until then).
void CloseTheFarmsDoubleGift(GameProcess& game) {
    const auto closable = [](const std::string& s) {
        return Contains(s, "+ RvGiftX2Popup\n") && Contains(s, "Double gift\n") && !ButtonNumber(s, "Close").empty();
    };
    const std::string last = LastScreen(game);
    const std::string popup = closable(last) ? last : game.WaitForScreen("the farm's double gift", closable);
    game.Type(ButtonNumber(popup, "Close"));
    game.WaitForScreen("the farm's double gift closed",
                       [](const std::string& s) { return !Contains(s, "+ RvGiftX2Popup\n"); });
}

TEST_F(AdsSessionTest, WithoutFillTheHouseBannerRotatesAndOpensItsLink) {
    constexpr const char* BannerMark = "Banner \xC2\xB7 ";
    auto game = Launch({"--ads-fill", "none", "--house-ads", "on"});
    const std::string lobby = WaitSkippingStories(*game, "the lobby with the house banner", [&](const std::string& s) {
        return ShowsLobbyPlay(s) && Contains(s, BannerMark) && !ShowsStory(s);
    });
    EXPECT_FALSE(Contains(lobby, AdMark)) << "no network banner\n" << lobby;
    const std::string first = Contains(lobby, "promo_1\n")   ? "promo_1"
                              : Contains(lobby, "promo_2\n") ? "promo_2"
                                                             : "promo_3";
    const std::string next = first == "promo_1" ? "promo_2" : first == "promo_2" ? "promo_3" : "promo_1";
    const std::string rotated = WaitSkippingStories(*game, "the next house banner", [&](const std::string& s) {
        return Contains(s, BannerMark + next + "\n") && !ShowsStory(s);
    });
    game->Type(ButtonNumber(rotated, BannerMark + next));
    // The slot on screen when the press arrives (the next rotation may have come in between).
    game->WaitForScreen("the banner's link opened", [this](const std::string&) {
        return Contains(LogText(), "[Browser] Open https://play.tillora.example/promo/");
    });
    // The house video is there for the farm's double gift too.
    CloseTheFarmsDoubleGift(*game);
    PlayFromLobby(*game);
    const std::string level = WaitForTheFirstLevelsGuide(*game);
    EXPECT_TRUE(Contains(level, BannerMark)) << level;
    EXPECT_EQ(game->Quit(), 0);
}

// The console in the window is Dear ImGui's: its rows' loaded revenues in the loaded state's green, over the lobby.
TEST_F(AdsSessionTest, TheWindowDrawsTheConsoleOverTheLobby) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const std::filesystem::path shot = root_ / "console.png";
    {
        auto game = Launch({"--debug", "--ads-fill", "house", "--window", "--input", "--screenshot", shot.string()});
        OpenConsoleWithLoaded(*game, "RewardedVideo");
        EXPECT_EQ(game->EndInput(), 0);
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // "31.00000000" and the other loaded revenues: the letters' cores in pure green.
    EXPECT_GT(picture.Count(Rgb{0, 255, 0}, 40), 150) << "the loaded units' revenues";
    // The format buttons in the header colour, over the console's dark background.
    EXPECT_GT(picture.Count(Rgb{25, 57, 89}, 20), 5000) << "the header buttons";
}

// The full-screen ad covers the whole screen with the SDK's dark blocker, its close button below its countdown.
TEST_F(AdsSessionTest, TheWindowDrawsAFullScreenAdOverEverything) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const std::filesystem::path shot = root_ / "ad.png";
    {
        auto game = Launch({"--debug", "--ads-fill", "house", "--window", "--input", "--screenshot", shot.string()});
        const std::string console = OpenConsoleWithLoaded(*game, "Interstitial");
        ShowFromConsole(*game, console, "Interstitial", "Close in ");
        EXPECT_EQ(game->EndInput(), 0);
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    const int pixels = picture.Width() * picture.Height();
    EXPECT_GT(picture.Count(ToRgb(0.05f, 0.06f, 0.08f), 12), pixels / 2) << "the blocker";
    EXPECT_GT(picture.Count(ToRgb(0.25f, 0.25f, 0.28f), 6), 30000) << "the close button";
    EXPECT_LT(picture.Count(Rgb{0, 255, 0}, 40), 20) << "the console is covered";
}

// The bottom banner strip (the SDK's and the house banner) covers the lowest 8% of the screen: the lobby's and the
// level's controls stay above it. Each layout's rectangles are placed on a 1080 x 1920 screen as the UI places them.
struct LaidOut {
    std::string Path;
    float Bottom = 0;
};

float AdsLayoutValue(const nlohmann::json& rect, const char* key, int axis, float fallback) {
    const auto it = rect.find(key);
    return it != rect.end() && it->is_array() && it->size() == 2 ? (*it)[axis].get<float>() : fallback;
}

void LayOutAdsControls(const nlohmann::json& node, const std::string& path, float parentMin, float parentSize,
                       std::vector<LaidOut>& controls) {
    float min = parentMin;
    float size = parentSize;
    if (const auto rect = node.find("rect"); rect != node.end()) {
        const float anchorMin = parentMin + AdsLayoutValue(*rect, "anchorMin", 1, 0.5f) * parentSize;
        const float anchorMax = parentMin + AdsLayoutValue(*rect, "anchorMax", 1, 0.5f) * parentSize;
        const float pivot = AdsLayoutValue(*rect, "pivot", 1, 0.5f);
        size = anchorMax - anchorMin + AdsLayoutValue(*rect, "sizeDelta", 1, 100.0f);
        const float at = anchorMin + (anchorMax - anchorMin) * pivot + AdsLayoutValue(*rect, "anchoredPosition", 1, 0);
        min = at - size * pivot;
    }
    const std::string name = path + "/" + node.value("name", std::string("?"));
    if (!node.value("active", true)) {
        // Hidden parts (tutorial dims, templates) come and go over the whole screen.
        return;
    }
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", std::string()) == "Button") {
            controls.push_back({name, min});
        }
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        LayOutAdsControls(child, name, min, size, controls);
    }
}

TEST(AdsLayoutTest, TheLobbysAndTheLevelsControlsStayClearOfTheBottomBanner) {
    constexpr float ScreenHeight = 1920;
    constexpr float BannerTop = ScreenHeight * 0.08f;
    for (const char* layout : {"lobby.json", "lobby_tasks.json", "word_game_screen.json"}) {
        std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / layout);
        const nlohmann::json root = nlohmann::json::parse(in);
        std::vector<LaidOut> controls;
        LayOutAdsControls(root, "", 0, ScreenHeight, controls);
        EXPECT_FALSE(controls.empty()) << layout;
        for (const LaidOut& control : controls) {
            EXPECT_GE(control.Bottom, BannerTop - 0.5f) << layout << ": " << control.Path;
        }
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
