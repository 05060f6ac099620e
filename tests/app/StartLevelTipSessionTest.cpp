// The activation tip of the start popup with the pre-game boosters, in the game's executable, in the terminal:
// with the boosters enabled for everyone, their unlimited activation manual and at most two showings of the
// tip (a configuration archive of the test's own), a player whose unlimited woodpecker runs switches it off
// and then sees the tip at each opening of the popup until it has been shown twice in all, a restart counted
// in.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include "ShippedConfiguration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* BoostersPopup = "StartLevelPreGameBoostersPopup";
constexpr const char* Tip = "Tap the booster to activate";

bool ShowsBoostersPopup(const std::string& screen) {
    return Contains(screen, BoostersPopup) && Contains(screen, "] Play\n");
}

// The number of the first action line whose text starts with `text` ("[n] Woodpecker ..."); none without one.
std::optional<std::string> ActionNumber(const std::string& screen, const std::string& text) {
    const std::size_t at = screen.find("] " + text);
    const std::size_t open = at == std::string::npos ? std::string::npos : screen.rfind('[', at);
    if (open == std::string::npos) {
        return std::nullopt;
    }
    return screen.substr(open + 1, at - open - 1);
}

class StartLevelTipSessionTest : public FarmSession {
protected:
    StartLevelTipSessionTest() : FarmSession("start_level_tip") {
        WriteConfiguration();
        WriteStartingSave();
    }

    // The built-in data sets, with the three keys of the popup set in the game's settings.
    void WriteConfiguration() {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file != "gc.json") {
                return;
            }
            Json::JsonValue settings = Json::JsonValue::parse(text);
            // A key the built-in settings hold already takes the test's value; the others are added.
            auto& values = settings["values"];
            for (const auto& [key, value] : {std::pair<const char*, const char*>{"pre_game_boosters_segments", "1"},
                                             {"manual_unlimited_boosters_segments", "1"},
                                             {"pregame_booster_hint_show_count", "2"}}) {
                bool set = false;
                for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
                    if (values[i] == key) {
                        values[i + 1] = value;
                        set = true;
                    }
                }
                if (!set) {
                    values.push_back(key);
                    values.push_back(value);
                }
            }
            text = settings.dump();
        });
    }

    // A player whose unlimited woodpecker runs for a day.
    void WriteStartingSave() {
        fs::create_directories(root_ / "data");
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        Json::JsonValue save;
        save["player"]["inventory"]["PeckerUnlimited"] = InventoryTimerEpochSeconds + now + 86400;
        WriteSave(SavePath(), save);
    }

    std::unique_ptr<GameProcess> LaunchWithBoosters() { return Launch({"--shipped", shipped_.string()}); }

    // From a lobby that has just come up (after a closed popup the lobby is already on the screen).
    std::string OpenPopup(GameProcess& game, bool lobbyComingUp = true) {
        if (lobbyComingUp) {
            WaitForLobbyPlaySkippingStories(game);
        }
        PressLobbyPlay(game);
        return game.WaitForScreen("the start popup with the boosters", ShowsBoostersPopup);
    }
    // A restarted game whose player has not won a level yet opens the popup by itself once it has loaded.
    std::string PopupAfterRestart(GameProcess& game) {
        return WaitSkippingStories(game, "the start popup with the boosters after the restart", ShowsBoostersPopup);
    }
    void ClosePopup(GameProcess& game) {
        game.Type("Close");
        game.WaitForScreen("the lobby again",
                           [](const std::string& s) { return ShowsLobbyPlay(s) && !Contains(s, BoostersPopup); });
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(StartLevelTipSessionTest, TheTipShowsAtMostTheConfiguredTimesAndARestartKeepsItsCount) {
    {
        auto game = LaunchWithBoosters();
        const std::string first = OpenPopup(*game);
        // Picked by its preference (on when never set), the woodpecker needs no tip.
        EXPECT_FALSE(Contains(first, Tip)) << first;
        const std::optional<std::string> woodpecker = ActionNumber(first, "Woodpecker");
        ASSERT_TRUE(woodpecker) << first;
        game->Type(*woodpecker);
        ClosePopup(*game);

        const std::string second = OpenPopup(*game, false);
        EXPECT_TRUE(Contains(second, Tip)) << second;
        ClosePopup(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    {
        auto game = LaunchWithBoosters();
        const std::string afterRestart = PopupAfterRestart(*game);
        EXPECT_TRUE(Contains(afterRestart, Tip)) << "the second showing of two: " << afterRestart;
        EXPECT_EQ(game->Quit(), 0);
    }
    {
        auto game = LaunchWithBoosters();
        const std::string spent = PopupAfterRestart(*game);
        EXPECT_FALSE(Contains(spent, Tip)) << "shown twice already: " << spent;
        EXPECT_EQ(game->Quit(), 0);
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
