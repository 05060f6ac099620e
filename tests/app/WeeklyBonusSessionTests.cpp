// The weekly bonus played in the game's executable, in the terminal, on the built-in configuration: a new player's
// lobby shows "Weekly bonus" without a countdown (the built-in campaign has no end); each day's daily bonus carries a
// placeholder letter, which its collection turns into the last letter of "BONUS" still missing, so that five daily
// collections over five starts after the first ("--clock-offset" 1d to 5d) complete the sentence. The popup then shows
// the sentence, "5/5" and "Claim"; the claim adds the campaign's coins to the save once, and the next start offers no
// claim again. Under Xvfb the window draws the popup.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// resources/configuration/weeklyBonus.json: the campaign's reward.
constexpr std::int64_t WeeklyRewardCoins = 750;

bool ShowsWeeklyDailyPopup(const std::string& s) {
    return Contains(s, "+ DailyBonusPopup\n") && Contains(s, "Day 1 ");
}

bool ShowsWeeklyPopup(const std::string& s) {
    return Contains(s, "+ WeeklyBonusPopup\n");
}

// The saved letters of the weekly bonus ("li" of its state); -1 without a state.
std::int64_t SavedWeeklyLetters(const Json::JsonValue& save) {
    const Json::JsonValue& features = save["player"]["features"];
    if (!features.is_array()) {
        return -1;
    }
    for (const auto& feature : features) {
        if (feature.value("f", std::string()) == "WeeklyBonus") {
            std::string text = feature.value("s", std::string());
            std::replace(text.begin(), text.end(), '\'', '"');
            const Json::JsonValue state = Json::JsonValue::parse(text, nullptr, false);
            return state.is_object() && state.contains("li") && state["li"].is_array()
                       ? static_cast<std::int64_t>(state["li"].size())
                       : 0;
        }
    }
    return -1;
}

class WeeklyBonusSessionTest : public FarmSession {
protected:
    WeeklyBonusSessionTest() : FarmSession("weekly_bonus") {}

    // These sessions collect the daily popup themselves.
    std::unique_ptr<GameProcess> Launch(const std::vector<std::string>& extra = {}) {
        auto game = FarmSession::Launch(extra);
        game->AnswerDailyBonus(false);
        return game;
    }

    static void CollectTheDay(GameProcess& game) {
        game.WaitForScreen("the daily reward to collect", [](const std::string& s) {
            return ShowsWeeklyDailyPopup(s) && Contains(s, "] Tap to collect");
        });
        game.Type("Tap to collect");
        game.WaitForScreen("the daily popup closed by itself",
                           [](const std::string& s) { return !Contains(s, "+ DailyBonusPopup\n"); });
    }

    // A new player's first start: the lobby with the button, no day collected.
    std::string FirstStart() {
        auto game = Launch();
        const std::string lobby = WaitSkippingStories(*game, "the lobby's weekly button", [](const std::string& s) {
            return ShowsLobbyPlay(s) && Contains(s, "] Weekly bonus");
        });
        EXPECT_EQ(game->Quit(), 0);
        return lobby;
    }

    // The lobby free of what a new player's start opens over it (the first level's start popup, closed with the back
    // key) showing `text`.
    static std::string WaitForFreeLobby(GameProcess& game, const std::string& text) {
        for (int closed = 0;; ++closed) {
            const std::string screen =
                WaitSkippingStories(game, "the lobby showing " + text, [&](const std::string& s) {
                    return ShowsLobbyPlay(s) && !ShowsStory(s) && (Contains(s, "StartLevelPopup") || Contains(s, text));
                });
            if (!Contains(screen, "StartLevelPopup") || closed == 3) {
                return screen;
            }
            game.Type("back");
            game.WaitForScreen("the start popup closed",
                               [](const std::string& s) { return !Contains(s, "StartLevelPopup"); });
        }
    }

    // One start that many days after the install (no ads): the popup at the start collects the day, then the lobby.
    std::unique_ptr<GameProcess> StartAndCollect(const std::string& offset, std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--clock-offset", offset, "--ads-fill", "none"});
        auto game = Launch(extra);
        CollectTheDay(*game);
        return game;
    }
    void CollectOneDay(const std::string& offset) {
        auto game = StartAndCollect(offset);
        WaitForFreeLobby(*game, "] Weekly bonus");
        EXPECT_EQ(game->Quit(), 0);
    }
};

TEST_F(WeeklyBonusSessionTest, FiveDailyCollectionsCompleteBonusAndTheClaimPaysOnce) {
    const std::string first = FirstStart();
    EXPECT_TRUE(Contains(first, "] Weekly bonus No end")) << first;
    EXPECT_EQ(SavedWeeklyLetters(ReadSave(SavePath())), 0) << "the campaign saved with no letters";
    CollectOneDay("1d");
    EXPECT_EQ(SavedWeeklyLetters(ReadSave(SavePath())), 1) << "the day's letter with the day";
    for (const char* offset : {"2d", "3d", "4d", "5d"}) {
        SCOPED_TRACE(offset);
        CollectOneDay(offset);
    }
    const Json::JsonValue collected = ReadSave(SavePath());
    ASSERT_EQ(SavedWeeklyLetters(collected), 5) << "B, O, N, U and S";
    const std::int64_t coins = SavedBalances(collected).coins;
    {
        // The same day again: the button offers the claim.
        auto game = Launch({"--clock-offset", "5d", "--ads-fill", "none"});
        const std::string lobby = WaitForFreeLobby(*game, "] Claim");
        ASSERT_TRUE(Contains(lobby, "] Claim")) << lobby;
        game->Type("Claim");
        const std::string popup = game->WaitForScreen("the weekly popup complete", [](const std::string& s) {
            return ShowsWeeklyPopup(s) && Contains(s, "5/5") && Contains(s, "B O N U S") && Contains(s, "] Claim");
        });
        EXPECT_FALSE(Contains(popup, "] Play")) << popup;
        game->Type("Claim");
        game->WaitForScreen("the weekly popup closed", [](const std::string& s) { return !ShowsWeeklyPopup(s); });
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + WeeklyRewardCoins) << "the claim's coins, saved";
    {
        auto game = Launch({"--clock-offset", "5d", "--ads-fill", "none"});
        const std::string lobby = WaitForFreeLobby(*game, "] No end");
        EXPECT_FALSE(Contains(lobby, "] Claim")) << lobby;
        game->Type("No end");
        const std::string popup = game->WaitForScreen(
            "the claimed popup", [](const std::string& s) { return ShowsWeeklyPopup(s) && Contains(s, "5/5"); });
        EXPECT_FALSE(Contains(popup, "] Claim")) << "claimed once: " << popup;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + WeeklyRewardCoins) << "paid once";
}

TEST_F(WeeklyBonusSessionTest, TheWindowDrawsThePopupsWindowAndItsCells) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    FirstStart();
    CollectOneDay("1d");
    CollectOneDay("2d");
    const fs::path shot = SavePath().parent_path().parent_path() / "weekly_bonus.png";
    {
        auto game = Launch(
            {"--clock-offset", "1d", "--ads-fill", "none", "--window", "--input", "--screenshot", shot.string()});
        WaitForFreeLobby(*game, "] Weekly bonus");
        game->Type("Weekly bonus");
        game->WaitForScreen("the popup",
                            [](const std::string& s) { return ShowsWeeklyPopup(s) && Contains(s, "2/5"); });
        EXPECT_EQ(game->EndInput(), 0);
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The window (cream, some 1 500 000 pixels less its parts) and the five letter cells (beige, 6 400 each).
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.94f, 0.86f)), 100000) << "the popup's window";
    EXPECT_GT(picture.Count(ToRgb(0.95f, 0.9f, 0.8f)), 10000) << "the letter cells";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
