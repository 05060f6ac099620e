// The day calendars played in the game's executable, in the terminal, on the built-in configuration: a new player's
// lobby shows "Daily bonus" with its badge; a day later ("--clock-offset 1d") the popup opens at the start, collects
// day 1's 100 coins and the monthly chest of 2 active days into the save, waits for "Tap to collect" and closes
// itself; a restart the same day shows the button's countdown and no popup. The rewards are granted once also when
// the game is killed after the popup opened (the calendars are in the player's stores before the rewards, and the
// game saves at once). Eight days later ("--clock-offset 8d") a level's start opens the returning-player calendar.

#include "DailyBonusSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "InLevelRewardCoins.h"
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
#include <iostream>
#include <random>
#include <string>
#include <thread>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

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

// The seed of a session's kill moments, printed (TILLORA_KILL_SEED replays one).
std::uint32_t KillSeed() {
    std::uint32_t seed = std::random_device()();
    if (const char* text = std::getenv("TILLORA_KILL_SEED")) {
        seed = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    }
    std::cout << "daily bonus kill seed " << seed << "\n";
    return seed;
}

class DailyBonusSessionTest : public FarmSession {
protected:
    DailyBonusSessionTest() : FarmSession("daily_bonus") {}

    // These sessions read the daily popup themselves.
    std::unique_ptr<GameProcess> Launch(const std::vector<std::string>& extra = {}) {
        auto game = FarmSession::Launch(extra);
        game->AnswerDailyBonus(false);
        return game;
    }

    // A new player's first start: the lobby's button with its badge, at once.
    void FirstStart() {
        auto game = Launch();
        const std::string lobby = WaitForLobbyPlay(*game);
        EXPECT_TRUE(Contains(lobby, "] Daily bonus !")) << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }
};

// A new player's first won level (the player's level, the last won one, reaches "auto_collect_from_level") opens the
// popup on the way back to the lobby; it collects day 1's 100 coins into the save with the calendar at day 1. A restart
// the same day shows the button's countdown, no popup, and pays nothing more.
TEST_F(DailyBonusSessionTest, TheFirstWonLevelOpensThePopupOnTheWayBackWhichCollectsDayOneOnce) {
    {
        auto game = Launch();
        const std::string lobby = WaitForLobbyPlay(*game);
        EXPECT_TRUE(Contains(lobby, "] Daily bonus !")) << lobby;
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, levels_->Words(1));
        LeaveWonLevel(*game);
        const std::string popup = game->WaitForScreen("the popup after the won level", [](const std::string& s) {
            return ShowsDailyPopup(s) && Contains(s, "Day 1 +100 Coins (today)");
        });
        EXPECT_TRUE(Contains(popup, "Active days 1/28")) << popup;
        CollectInTheDailyPopup(*game, "+100 Coins");
        WaitSkippingStories(*game, "the lobby after the popup", [](const std::string& s) {
            return ShowsLobbyPlay(s) && Contains(s, "] Daily bonus Next ") && !ShowsStory(s);
        });
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue saved = ReadSave(SavePath());
    EXPECT_EQ(SavedDailyDay(saved), 1);
    const std::int64_t collected = SavedBalances(saved).coins;
    const std::string group = saved["player"].value("dif_group", std::string());
    EXPECT_EQ(collected, CoinsOf(levels_->Rules(1, group)) + DailyBonusDayOneCoins +
                             EndLevelRewardCoinsPaid(Json::JsonValue(), saved))
        << "the level's and day 1's coins";
    {
        auto game = Launch();
        const std::string lobby = WaitSkippingStories(*game, "the button's countdown", [](const std::string& s) {
            return ShowsLobbyPlay(s) && Contains(s, "] Daily bonus Next ") && !ShowsStory(s);
        });
        EXPECT_FALSE(Contains(lobby, "+ DailyBonusPopup\n")) << lobby;
        game->Watch(std::chrono::seconds(2));
        EXPECT_FALSE(Contains(game->Output(), "+ DailyBonusPopup\n")) << "no popup the same day";
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, collected) << "nothing more the same day";
}

// A first start without a win, then a start two days after the install: day 1's reward is added silently (no popup
// shows it), the calendar moves to day 2, and the popup opens by itself (a day since install) on day 2, which pays
// its 150 coins with the monthly chest of 2 active days on top.
TEST_F(DailyBonusSessionTest, TwoDaysAfterAFirstStartWithoutAWinDayOneIsGrantedSilentlyAndThePopupOffersDayTwo) {
    FirstStart();
    const Json::JsonValue first = ReadSave(SavePath());
    ASSERT_EQ(SavedDailyDay(first), 0);
    const std::int64_t base = SavedBalances(first).coins;
    {
        auto game = Launch({"--clock-offset", "2d"});
        const std::string popup = game->WaitForScreen("the popup at the start", [](const std::string& s) {
            return ShowsDailyPopup(s) && Contains(s, "Day 2 +150 Coins (today)");
        });
        EXPECT_FALSE(Contains(popup, "Day 1 +100 Coins (today)")) << popup;
        CollectInTheDailyPopup(*game, "+150 Coins");
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue saved = ReadSave(SavePath());
    EXPECT_EQ(SavedDailyDay(saved), 2);
    EXPECT_EQ(SavedBalances(saved).coins,
              base + DailyBonusDayOneCoins + DailyBonusDayTwoCoins + DailyBonusFirstChestCoins)
        << "day 1 silently, day 2 and the chest of 2 days in the popup";
}

// The start two days after the install killed outright at random moments of its first second (the grant and the
// popup's collection come before its first screen): the save holds nothing of the day's rewards, day 1's silent
// grant with its calendar at day 2, or that and day 2 with its chest; the next start pays what is left, so that each
// reward is paid exactly once. Its seed is printed (TILLORA_KILL_SEED replays one).
TEST_F(DailyBonusSessionTest, AKillDuringTheSilentGrantsStartNeverPaysADayTwiceAndNeverLosesOne) {
    FirstStart();
    const Json::JsonValue prepared = ReadSave(SavePath());
    const std::int64_t base = SavedBalances(prepared).coins;
    const std::int64_t granted = base + DailyBonusDayOneCoins;
    const std::int64_t paid = granted + DailyBonusDayTwoCoins + DailyBonusFirstChestCoins;
    const std::uint32_t seed = KillSeed();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 1000);
    for (int round = 0; round < 6; ++round) {
        const int delay = moment(random);
        const std::string when =
            "killed " + std::to_string(delay) + " ms after the start (seed " + std::to_string(seed) + ")";
        WriteSave(SavePath(), prepared);
        {
            auto game = Launch({"--clock-offset", "2d"});
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            game->Kill();
        }
        const Json::JsonValue killed = ReadSave(SavePath());
        const std::int64_t coins = SavedBalances(killed).coins;
        const std::int64_t day = SavedDailyDay(killed);
        std::cout << when << ": " << coins - base << " coins saved, day index " << day << "\n";
        if (coins == base) {
            EXPECT_LE(day, 0) << when << ": neither the grant nor its calendar saved";
        } else if (coins == granted) {
            EXPECT_EQ(day, 1) << when << ": the grant saved with its calendar";
        } else {
            EXPECT_EQ(coins, paid) << when;
            EXPECT_EQ(day, 2) << when << ": both days saved with the calendar";
        }
        {
            auto game = Launch({"--clock-offset", "2d"});
            if (coins == paid) {
                WaitSkippingStories(*game, "the lobby without the popup", [](const std::string& s) {
                    return ShowsLobbyPlay(s) && Contains(s, "] Daily bonus Next ");
                });
            } else {
                CollectInTheDailyPopup(*game, "+150 Coins");
            }
            EXPECT_EQ(game->Quit(), 0);
        }
        const Json::JsonValue after = ReadSave(SavePath());
        EXPECT_EQ(SavedBalances(after).coins, paid) << when << ": each day paid once";
        EXPECT_EQ(SavedDailyDay(after), 2) << when;
    }
}

// Day 1's reward waits from the first start; the next day's start opens the popup by itself (a day since install)
// on day 2 (day 1, not collected, is the missed day) and collects it with the monthly chest of 2 active days into the
// save; a restart the same day shows the button's countdown and no popup.
TEST_F(DailyBonusSessionTest, TheNextDaysStartOpensThePopupWhichCollectsOnceAndTheLobbyThenCountsDown) {
    FirstStart();
    const std::int64_t base = SavedBalances(ReadSave(SavePath())).coins;
    {
        auto game = Launch({"--clock-offset", "1d"});
        const std::string popup = game->WaitForScreen("the popup at the start", [](const std::string& s) {
            return ShowsDailyPopup(s) && Contains(s, "Active days 2/28") && Contains(s, "Day 2 +150 Coins (today)");
        });
        EXPECT_TRUE(Contains(popup, "Day 7 +500 Coins +1 Hammer")) << popup;
        CollectInTheDailyPopup(*game, "+150 Coins");
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue saved = ReadSave(SavePath());
    EXPECT_EQ(SavedDailyDay(saved), 2);
    EXPECT_EQ(SavedBalances(saved).coins, base + DailyBonusDayTwoCoins + DailyBonusFirstChestCoins)
        << "day 2 and the chest of 2 days";
    {
        auto game = Launch({"--clock-offset", "1d"});
        const std::string lobby = WaitSkippingStories(*game, "the button's countdown", [](const std::string& s) {
            return ShowsLobbyPlay(s) && Contains(s, "] Daily bonus Next ");
        });
        EXPECT_FALSE(Contains(lobby, "+ DailyBonusPopup\n")) << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, base + DailyBonusDayTwoCoins + DailyBonusFirstChestCoins)
        << "nothing more the same day";
}

// The game killed outright at random moments after the popup opened (and once at its opening): each next start holds
// the rewards with the calendar moved on, or neither with the popup opening again, which then pays once. Its seed is
// printed (TILLORA_KILL_SEED replays one).
TEST_F(DailyBonusSessionTest, AKillAfterThePopupOpenedNeverPaysTwiceAndNeverLosesTheReward) {
    FirstStart();
    const Json::JsonValue prepared = ReadSave(SavePath());
    const std::int64_t base = SavedBalances(prepared).coins;
    const std::int64_t paid = base + DailyBonusDayTwoCoins + DailyBonusFirstChestCoins;
    const std::uint32_t seed = KillSeed();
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
            EXPECT_EQ(SavedDailyDay(killed), 0) << when << ": neither the coins nor the day saved";
        } else {
            EXPECT_EQ(coins, paid) << when;
            EXPECT_EQ(SavedDailyDay(killed), 2) << when << ": the coins saved with the day";
        }
        {
            auto game = Launch({"--clock-offset", "1d"});
            if (coins == base) {
                CollectInTheDailyPopup(*game, "+150 Coins");
            } else {
                WaitSkippingStories(*game, "the lobby without the popup", [](const std::string& s) {
                    return ShowsLobbyPlay(s) && Contains(s, "] Daily bonus Next ");
                });
            }
            EXPECT_EQ(game->Quit(), 0);
        }
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, paid) << when << ": paid once";
    }
}

// Eight days after the last session a level's start opens the returning player's calendar, which collects its
// first day; the daily popup opens first at the start.
TEST_F(DailyBonusSessionTest, EightDaysAwayALevelStartOpensTheReturningPlayersCalendar) {
    FirstStart();
    auto game = Launch({"--clock-offset", "8d"});
    CollectInTheDailyPopup(*game, "+100 Coins");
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

// The popup in the game's window on a virtual display (Xvfb): its cream window with the white day tabs over the lobby.
TEST_F(DailyBonusSessionTest, TheWindowDrawsThePopupsWindowAndItsDayTabs) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    FirstStart();
    const fs::path shot = SavePath().parent_path().parent_path() / "daily_bonus.png";
    {
        auto game = Launch({"--clock-offset", "1d", "--window", "--input", "--screenshot", shot.string()});
        game->WaitForScreen("the popup",
                            [](const std::string& s) { return ShowsDailyPopup(s) && Contains(s, "Day 7 "); });
        EXPECT_EQ(game->EndInput(), 0);
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The window (cream, some 900 000 pixels less its tabs) and the seven tabs (white, some 80 000 each).
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.93f, 0.8f)), 100000) << "the popup's window";
    EXPECT_GT(picture.Count(ToRgb(1.0f, 1.0f, 1.0f)), 100000) << "the day tabs";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
