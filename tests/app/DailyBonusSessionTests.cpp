// The day calendars played in the game's executable, in the terminal, on the built-in configuration: a new player's
// lobby shows "Daily bonus" with its badge; the first won level (level 2) opens the daily bonus popup on the way back
// to the lobby, which collects day 1's 100 coins into the save, waits for "Tap to collect" and closes itself; a restart
// the same day shows the button's countdown and no popup. A day later ("--clock-offset 1d") the popup opens at the
// start with day 2 and the monthly chest of 2 active days, granted once also when the game is killed after the popup
// opened (the calendars are in the player's stores before the rewards, and the game saves at once). Eight days later
// ("--clock-offset 8d") a level's start opens the returning-player calendar.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// resources/configuration/daily_bonus.json and monthly_rewards.json.
constexpr std::int64_t DayOneCoins = 100;
constexpr std::int64_t DayTwoCoins = 150;
constexpr std::int64_t FirstChestCoins = 50;

// A saved feature state of the player's "features" list, as JSON; null when absent.
Json::JsonValue SavedFeature(const Json::JsonValue& save, const std::string& key) {
    const Json::JsonValue& features = save["player"]["features"];
    if (!features.is_array()) {
        return nullptr;
    }
    for (const auto& feature : features) {
        if (feature.value("f", std::string()) == key) {
            std::string text = feature.value("s", std::string());
            std::replace(text.begin(), text.end(), '\'', '"');
            return Json::JsonValue::parse(text, nullptr, false);
        }
    }
    return nullptr;
}

std::int64_t SavedDailyDay(const Json::JsonValue& save) {
    const Json::JsonValue state = SavedFeature(save, "SevenDaysBonus");
    return state.is_object() ? state.value("d", std::int64_t{-1}) : -1;
}

bool ShowsDailyPopup(const std::string& s) {
    return Contains(s, "+ DailyBonusPopup\n") && Contains(s, "Day 1 ");
}

class DailyBonusSessionTest : public FarmSession {
protected:
    DailyBonusSessionTest() : FarmSession("daily_bonus") {}

    // From the daily popup's showing to its close: the items, "Tap to collect", the close 1.33 s after the tap.
    static void CollectInThePopup(GameProcess& game, const std::string& items) {
        game.WaitForScreen("the daily reward to collect", [&items](const std::string& s) {
            return ShowsDailyPopup(s) && Contains(s, items) && Contains(s, "] Tap to collect");
        });
        game.Type("Tap to collect");
        game.WaitForScreen("the daily popup closed by itself",
                           [](const std::string& s) { return !Contains(s, "+ DailyBonusPopup\n"); });
    }

    // A first session: the badge, the first level won (the player's level 1: the popup opens by itself from level
    // 2 on), day 1 collected in the popup the lobby's button opens.
    void FirstDay() {
        auto game = Launch();
        const std::string lobby = WaitForLobbyPlay(*game);
        EXPECT_TRUE(Contains(lobby, "] Daily bonus !")) << lobby;
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, levels_->Words(1));
        LeaveWonLevel(*game);
        WaitSkippingStories(*game, "the lobby after the first win", [](const std::string& s) {
            return ShowsLobbyPlay(s) && !ShowsStory(s) && Contains(s, "] Daily bonus !") && Contains(s, "Level 2");
        });
        PressDailyBonus(*game);
        const std::string popup = game->WaitForScreen("the daily popup", [](const std::string& s) {
            return ShowsDailyPopup(s) && Contains(s, "Active days 1/28");
        });
        EXPECT_TRUE(Contains(popup, "Day 7 +500 Coins +1 Hammer")) << popup;
        CollectInThePopup(*game, "+100 Coins");
        EXPECT_EQ(game->Quit(), 0);
    }

    // The lobby's button, by its number on the last screen (its text carries the badge).
    static void PressDailyBonus(GameProcess& game) {
        const std::string& out = game.Output();
        const std::size_t at = out.rfind("] Daily bonus");
        const std::size_t open = at == std::string::npos ? std::string::npos : out.rfind('[', at);
        ASSERT_NE(open, std::string::npos);
        game.Type(out.substr(open + 1, at - open - 1));
    }
};

TEST_F(DailyBonusSessionTest, TheFirstWinOpensThePopupWhichCollectsDayOneOnceAndTheLobbyThenCountsDown) {
    FirstDay();
    const Json::JsonValue saved = ReadSave(SavePath());
    EXPECT_EQ(SavedDailyDay(saved), 1);
    const std::int64_t coins = SavedBalances(saved).coins;
    EXPECT_GE(coins, DayOneCoins);
    {
        auto game = Launch();
        const std::string lobby = WaitSkippingStories(*game, "the button's countdown", [](const std::string& s) {
            return ShowsLobbyPlay(s) && !ShowsStory(s) && Contains(s, "] Daily bonus\n") && Contains(s, "Next ");
        });
        EXPECT_FALSE(Contains(lobby, "+ DailyBonusPopup\n")) << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins) << "nothing more the same day";
}

TEST_F(DailyBonusSessionTest, ADayLaterThePopupOpensAtStartAndAKillAfterItOpenedNeverPaysTwice) {
    FirstDay();
    const Json::JsonValue prepared = ReadSave(SavePath());
    const std::int64_t base = SavedBalances(prepared).coins;
    const std::int64_t paid = base + DayTwoCoins + FirstChestCoins;
    {
        auto game = Launch({"--clock-offset", "1d"});
        const std::string popup = game->WaitForScreen("day 2 at the start", [](const std::string& s) {
            return ShowsDailyPopup(s) && Contains(s, "Active days 2/28") && Contains(s, "Day 2 +150 Coins (today)");
        });
        CollectInThePopup(*game, "+150 Coins");
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, paid) << "day 2 and the chest of 2 active days";
    EXPECT_EQ(SavedDailyDay(ReadSave(SavePath())), 2);

    std::uint32_t seed = std::random_device()();
    if (const char* text = std::getenv("TILLORA_KILL_SEED")) {
        seed = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    }
    std::cout << "daily bonus kill seed " << seed << "\n";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 400);
    for (int round = 0; round < 4; ++round) {
        const int delay = round == 0 ? 0 : moment(random);
        const std::string when =
            "killed " + std::to_string(delay) + " ms after the popup opened (seed " + std::to_string(seed) + ")";
        WriteSave(SavePath(), prepared);
        {
            auto game = Launch({"--clock-offset", "1d"});
            game->WaitForScreen("the popup opened", ShowsDailyPopup);
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            game->Kill();
        }
        const Json::JsonValue killed = ReadSave(SavePath());
        const std::int64_t coins = SavedBalances(killed).coins;
        if (coins == base) {
            EXPECT_EQ(SavedDailyDay(killed), 1) << when << ": the coins not saved, nor the day";
        } else {
            EXPECT_EQ(coins, paid) << when;
            EXPECT_EQ(SavedDailyDay(killed), 2) << when << ": the coins saved with the day";
        }
        // The next start pays what the kill left unpaid, once.
        {
            auto game = Launch({"--clock-offset", "1d"});
            if (coins == base) {
                CollectInThePopup(*game, "+150 Coins");
            } else {
                WaitSkippingStories(*game, "the lobby without the popup", [](const std::string& s) {
                    return ShowsLobbyPlay(s) && !ShowsStory(s) && Contains(s, "] Daily bonus\n");
                });
            }
            EXPECT_EQ(game->Quit(), 0);
        }
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, paid) << when;
    }
}

TEST_F(DailyBonusSessionTest, EightDaysAwayALevelStartOpensTheReturningPlayersCalendar) {
    FirstDay();
    auto game = Launch({"--clock-offset", "8d"});
    // A new daily calendar opens first: three days or more away.
    CollectInThePopup(*game, "+100 Coins");
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    const std::string calendar = game->WaitForScreen("the returning player's calendar", [](const std::string& s) {
        return Contains(s, "+ DormantCalendarPopup\n") && Contains(s, "Day 1 +100 Coins") && Contains(s, "Day 5 ");
    });
    EXPECT_TRUE(Contains(calendar, "] Close")) << calendar;
    game->Type("Close");
    game->WaitForScreen("the calendar closed",
                        [](const std::string& s) { return !Contains(s, "+ DormantCalendarPopup\n"); });
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue state = SavedFeature(ReadSave(SavePath()), "DormantCalendar");
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state.value("ld", -1), 1);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
