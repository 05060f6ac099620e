// The hourly bonus played in the game's executable, in the terminal: a first start shows the lobby's button with
// the countdown of the built-in 15-minute period; a start with the clock moved on 15 minutes ("--clock-offset 15m")
// shows "Collect", and collecting pays the 50 coins once, into the save, and starts the next period. A kill at any
// moment after "Collect" never pays twice and never loses the coins: the collection (the next period) is in the
// player's features store before the coins reach the inventory, and both go to the file in one save.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// resources/configuration/hourly_bonus.json: 50 coins every 900 seconds.
constexpr std::int64_t HourlyCoins = 50;

// The saved "HourlyBonus" state's next collect time (Unix seconds); 0 when there is none.
std::int64_t SavedNextHourlyCollect(const Json::JsonValue& save) {
    const Json::JsonValue& features = save["player"]["features"];
    if (!features.is_array()) {
        return 0;
    }
    for (const auto& feature : features) {
        if (feature.value("f", std::string()) == "HourlyBonus") {
            std::string text = feature.value("s", std::string());
            std::replace(text.begin(), text.end(), '\'', '"');
            const Json::JsonValue state = Json::JsonValue::parse(text, nullptr, false);
            return state.is_object() ? state.value("cts", std::int64_t{0}) : 0;
        }
    }
    return 0;
}

bool ShowsHourlyTimer(const std::string& s) {
    return Contains(s, "] Hourly bonus 1") || Contains(s, "] Hourly bonus 9m") || Contains(s, "] Hourly bonus 8m");
}

std::string WaitForHourlyLobby(GameProcess& game, const char* what, bool collect) {
    return WaitSkippingStories(game, what, [collect](const std::string& s) {
        return ShowsLobbyPlay(s) && !ShowsStory(s) && CounterOf(s, "Coins").has_value() &&
               (collect ? Contains(s, "] Collect\n") : ShowsHourlyTimer(s));
    });
}

class HourlyBonusSessionTest : public FarmSession {
protected:
    HourlyBonusSessionTest() : FarmSession("hourly_bonus") {}

    // Every start of a test runs on the game's clock moved by the same `base_` (see DayBase), those "later" 15
    // minutes further on, with no ad in the placement "HourlyBonus".
    std::unique_ptr<GameProcess> LaunchNow(std::vector<std::string> extra = {}) {
        extra.insert(extra.end(), {"--clock-offset", std::to_string(base_.count()) + "s"});
        return Launch(extra);
    }
    std::unique_ptr<GameProcess> LaunchLater() {
        return Launch(
            {"--clock-offset", std::to_string((base_ + std::chrono::minutes(15)).count()) + "s", "--ads-fill", "none"});
    }

private:
    // The hourly period must not carry the game into the next UTC day, whose daily bonus would open by itself and
    // pay beside the hourly coins: a test begun in the last hour before midnight runs an hour earlier (the same day).
    static std::chrono::seconds DayBase() {
        const auto now = std::chrono::system_clock::now();
        const auto sinceMidnight = now - std::chrono::floor<std::chrono::days>(now);
        return sinceMidnight >= std::chrono::hours(23) ? std::chrono::seconds(-3600) : std::chrono::seconds(0);
    }
    const std::chrono::seconds base_ = DayBase();
};

TEST_F(HourlyBonusSessionTest, TheTimerRunsAndFifteenMinutesLaterCollectPaysFiftyCoinsOnceAndStartsAgain) {
    {
        auto game = LaunchNow({"--debug"});
        WinTheFirstLevel(*game, *levels_);
    }
    {
        auto game = LaunchNow();
        const std::string lobby = WaitForHourlyLobby(*game, "the lobby's hourly bonus countdown", false);
        EXPECT_TRUE(Contains(lobby, "] Hourly bonus 1")) << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::int64_t firstNext = SavedNextHourlyCollect(ReadSave(SavePath()));
    ASSERT_GT(firstNext, 0);
    const std::int64_t before = SavedBalances(ReadSave(SavePath())).coins;
    {
        auto game = LaunchLater();
        const std::string lobby = WaitForHourlyLobby(*game, "the lobby's hourly bonus to collect", true);
        ASSERT_EQ(CounterOf(lobby, "Coins"), before) << lobby;
        game->Type("Collect");
        const std::int64_t paid = before + HourlyCoins;
        const std::string shown =
            game->WaitForScreen("the reward shown", [](const std::string& s) { return Contains(s, "+50 Coins"); });
        ASSERT_FALSE(shown.empty());
        const std::string after =
            WaitSkippingStories(*game, "the coins counted and the timer again", [paid](const std::string& s) {
                return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == paid && ShowsHourlyTimer(s);
            });
        ASSERT_FALSE(after.empty());
        // Nothing more to collect.
        game->Type("Collect");
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue saved = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(saved).coins, before + HourlyCoins);
    EXPECT_GE(SavedNextHourlyCollect(saved), firstNext + 900) << "the next period runs from the collection";
    {
        auto game = LaunchLater();
        const std::string lobby = WaitForHourlyLobby(*game, "the next period's countdown after a restart", false);
        EXPECT_EQ(CounterOf(lobby, "Coins"), before + HourlyCoins) << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, before + HourlyCoins);
}

// The game killed outright at random moments after "Collect" (and once at the press itself): each next start holds
// the coins with the next period saved, or neither with the bonus still to collect, which then pays once. Its seed is
// printed (TILLORA_KILL_SEED replays one).
TEST_F(HourlyBonusSessionTest, AKillAroundCollectNeverPaysTwiceAndNeverLosesTheCoins) {
    {
        auto game = LaunchNow({"--debug"});
        WinTheFirstLevel(*game, *levels_);
    }
    const Json::JsonValue prepared = ReadSave(SavePath());
    const std::int64_t base = SavedBalances(prepared).coins;
    const std::int64_t preparedNext = SavedNextHourlyCollect(prepared);
    ASSERT_GT(preparedNext, 0);

    std::uint32_t seed = std::random_device()();
    if (const char* text = std::getenv("TILLORA_KILL_SEED")) {
        seed = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    }
    std::cout << "hourly bonus kill seed " << seed << "\n";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 600);

    int paidBeforeTheKill = 0;
    for (int round = 0; round < 6; ++round) {
        const int delay = round == 0 ? 0 : moment(random);
        const std::string when = "killed " + std::to_string(delay) + " ms after Collect (seed " + std::to_string(seed) +
                                 ", round " + std::to_string(round) + ")";
        WriteSave(SavePath(), prepared);
        {
            auto game = LaunchLater();
            WaitForHourlyLobby(*game, "the bonus to collect", true);
            game->Type("Collect");
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            game->Kill();
        }
        const Json::JsonValue killed = ReadSave(SavePath());
        const std::int64_t coins = SavedBalances(killed).coins;
        if (coins == base + HourlyCoins) {
            EXPECT_GE(SavedNextHourlyCollect(killed), preparedNext + 900)
                << "paid, and the period not restarted: " << when;
            ++paidBeforeTheKill;
            auto game = LaunchLater();
            const std::string lobby = WaitForHourlyLobby(*game, "the next period after the kill", false);
            EXPECT_EQ(CounterOf(lobby, "Coins"), base + HourlyCoins) << when;
            EXPECT_EQ(game->Quit(), 0);
            EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, base + HourlyCoins) << when;
            continue;
        }
        ASSERT_EQ(coins, base) << when;
        ASSERT_EQ(SavedNextHourlyCollect(killed), preparedNext) << "not paid, and no longer to collect: " << when;
        // What still waits is paid at the next collection, once.
        auto game = LaunchLater();
        EXPECT_EQ(CounterOf(WaitForHourlyLobby(*game, "the bonus still to collect", true), "Coins"), base) << when;
        game->Type("Collect");
        EXPECT_FALSE(game->WaitForScreen("the reward shown after the restart",
                                         [](const std::string& s) { return Contains(s, "+50 Coins"); })
                         .empty())
            << when;
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, base + HourlyCoins) << when;
    }
    std::cout << "hourly bonus kills: " << paidBeforeTheKill << " of 6 after the collection was saved\n";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
