// The weekly bonus played in the game's executable, in the terminal, on the built-in configuration: a new player's
// lobby shows "Weekly bonus" without a countdown (the built-in campaign has no end); each day's daily bonus carries a
// placeholder letter, which its collection turns into the last letter of "BONUS" still missing, so that five daily
// collections, the first won level's on the way back to the lobby and four starts after the first ("--clock-offset"
// 1d to 4d), complete the sentence. The popup then shows
// the sentence, "5/5" and "Claim"; the claim adds the campaign's coins to the save once, and the next start offers no
// claim again. The level screen's switcher counts the letters received ("2/5"). Under Xvfb the window draws the
// popup.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// resources/configuration/weeklyBonus.json: the campaign's reward.
constexpr std::int64_t WeeklyRewardCoins = 750;

bool ShowsWeeklyDailyPopup(const std::string& s) {
    return Contains(s, "+ DailyBonusPopup\n") && Contains(s, "Day 1 ");
}

// The number of the button "[n] <label>" inside the weekly popup's layer; empty when it shows none.
std::string WeeklyPopupButton(const std::string& screen, const std::string& label) {
    const std::size_t layer = screen.find("+ WeeklyBonusPopup\n");
    if (layer == std::string::npos) {
        return {};
    }
    std::istringstream lines(screen.substr(layer));
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t open = line.find('[');
        const std::size_t close = line.find("] " + label);
        if (open != std::string::npos && close != std::string::npos && open < close &&
            line.size() == close + 2 + label.size()) {
            return line.substr(open + 1, close - open - 1);
        }
    }
    return {};
}

// The number of the lobby's button "[n] <caption>..."; empty when it shows none.
std::string LobbyButtonNumber(const std::string& screen, const std::string& caption) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t close = line.find("] " + caption);
        if (!line.empty() && line.front() == '[' && close != std::string::npos) {
            return line.substr(1, close - 1);
        }
    }
    return {};
}

// The level screen's switcher reading `counter` ("[n] 2/5", or "- 2/5" under a tutorial that blocks the screen).
bool ShowsWeeklySwitcher(const std::string& s, const std::string& counter) {
    return Contains(s, "] " + counter + "\n") || Contains(s, "- " + counter + "\n");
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

    // A new player's first start: the first level won (so that no later start opens its start popup by itself),
    // and day 1 collected by the daily popup that opens on the way back to the lobby, answered as every session
    // answers it.
    void FirstStart() {
        auto game = FarmSession::Launch();
        WinTheFirstLevel(*game, *levels_);
    }

    // The lobby showing `text`, with no story and no popup over it.
    static std::string WaitForFreeLobby(GameProcess& game, const std::string& text) {
        return WaitSkippingStories(game, "the lobby showing " + text, [&](const std::string& s) {
            return ShowsLobbyPlay(s) && !ShowsStory(s) && !Contains(s, "Popup\n") && Contains(s, text);
        });
    }

    // Presses the lobby's button (its line on `lobby` starts with `caption`) until the popup shows what `wanted`
    // reads (a press while the placements are busy is ignored by design); the screen showing it, or empty after a
    // few presses.
    std::string PressUntilThePopup(GameProcess& game, const std::string& lobby, const std::string& caption,
                                   const std::function<bool(const std::string&)>& wanted) {
        const std::string number = LobbyButtonNumber(lobby, caption);
        EXPECT_FALSE(number.empty()) << "no button " << caption << ": " << lobby;
        const auto shown = [&](const std::string& s) { return ShowsWeeklyPopup(s) && wanted(s); };
        for (int press = 0; press < 5 && !number.empty(); ++press) {
            game.Type(number);
            const std::string screen = game.WaitForScreenWithin(std::chrono::seconds(10), shown);
            if (!screen.empty()) {
                return screen;
            }
        }
        ADD_FAILURE() << "no weekly popup after pressing " << caption << "; the game's log: " << WeeklyLogLines();
        return {};
    }
    std::string WeeklyLogLines() const {
        std::istringstream log(LogText());
        std::string line;
        std::string lines;
        while (std::getline(log, line)) {
            if (Contains(line, "Weekly") || Contains(line, "weekly") || Contains(line, "Popup") ||
                Contains(line, "[Placements]")) {
                lines += line + "\n";
            }
        }
        return lines.substr(lines.size() > 6000 ? lines.size() - 6000 : 0);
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
        // No countdown without an end; the caption is "Weekly bonus", or "Claim" once every letter is in.
        WaitForFreeLobby(*game, " No end\n");
        EXPECT_EQ(game->Quit(), 0);
    }
};

TEST_F(WeeklyBonusSessionTest, FiveDailyCollectionsCompleteBonusAndTheClaimPaysOnce) {
    FirstStart();
    EXPECT_EQ(SavedWeeklyLetters(ReadSave(SavePath())), 1) << "the first win's day 1 with its letter";
    CollectOneDay("1d");
    EXPECT_EQ(SavedWeeklyLetters(ReadSave(SavePath())), 2) << "the day's letter with the day";
    for (const char* offset : {"2d", "3d", "4d"}) {
        SCOPED_TRACE(offset);
        CollectOneDay(offset);
    }
    const Json::JsonValue collected = ReadSave(SavePath());
    ASSERT_EQ(SavedWeeklyLetters(collected), 5) << "B, O, N, U and S";
    const std::int64_t coins = SavedBalances(collected).coins;
    {
        // The same day again: the button offers the claim.
        auto game = Launch({"--clock-offset", "4d", "--ads-fill", "none"});
        const std::string lobby = WaitForFreeLobby(*game, "] Claim");
        ASSERT_TRUE(Contains(lobby, "] Claim")) << lobby;
        const std::string popup = PressUntilThePopup(*game, lobby, "Claim", [](const std::string& s) {
            return Contains(s, "5/5") && Contains(s, "B O N U S") && !WeeklyPopupButton(s, "Claim").empty();
        });
        EXPECT_TRUE(WeeklyPopupButton(popup, "Play").empty()) << popup;
        const std::string claim = WeeklyPopupButton(popup, "Claim");
        ASSERT_FALSE(claim.empty()) << popup;
        game->Type(claim);
        game->WaitForScreen("the weekly popup closed", [](const std::string& s) { return !ShowsWeeklyPopup(s); });
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + WeeklyRewardCoins) << "the claim's coins, saved";
    {
        auto game = Launch({"--clock-offset", "4d", "--ads-fill", "none"});
        const std::string lobby = WaitForFreeLobby(*game, "] No end");
        EXPECT_FALSE(Contains(lobby, "] Claim")) << lobby;
        const std::string popup =
            PressUntilThePopup(*game, lobby, "No end", [](const std::string& s) { return Contains(s, "5/5"); });
        EXPECT_TRUE(WeeklyPopupButton(popup, "Claim").empty()) << "claimed once: " << popup;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + WeeklyRewardCoins) << "paid once";
}

// The level screen's switcher counts the letters received out of BONUS's five: none on a new player's first level,
// two on the second, after the first win's day 1 and the next day's collection.
TEST_F(WeeklyBonusSessionTest, TheLevelScreenCountsTheLettersReceivedOutOfTheSentences) {
    {
        auto game = FarmSession::Launch();
        WaitForLobbyPlay(*game);
        PlayFromLobby(*game);
        const std::string level = game->WaitForScreen("the first level's switcher", [](const std::string& s) {
            return !BoardOf(s).empty() && ShowsWeeklySwitcher(s, "0/5");
        });
        EXPECT_TRUE(Contains(level, "Level 1")) << level;
        PlayTheFirstLevel(*game, levels_->Words(1));
        LeaveWonLevel(*game);
        game->WaitForText("Level 1 complete!");
        EXPECT_EQ(game->Quit(), 0);
    }
    ASSERT_EQ(SavedWeeklyLetters(ReadSave(SavePath())), 1);
    auto game = StartAndCollect("1d");
    ASSERT_EQ(SavedWeeklyLetters(ReadSave(SavePath())), 2) << "the day's letter, saved with the day";
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    const std::string level = game->WaitForScreen("the second level's switcher", [](const std::string& s) {
        return !BoardOf(s).empty() && ShowsWeeklySwitcher(s, "2/5");
    });
    EXPECT_FALSE(ShowsWeeklySwitcher(level, "0/5")) << level;
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(WeeklyBonusSessionTest, TheWindowDrawsThePopupsWindowAndItsCells) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    FirstStart();
    CollectOneDay("1d");
    const fs::path shot = SavePath().parent_path().parent_path() / "weekly_bonus.png";
    {
        auto game = Launch(
            {"--clock-offset", "1d", "--ads-fill", "none", "--window", "--input", "--screenshot", shot.string()});
        const std::string lobby = WaitForFreeLobby(*game, "] Weekly bonus");
        PressUntilThePopup(*game, lobby, "Weekly bonus", [](const std::string& s) { return Contains(s, "2/5"); });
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
