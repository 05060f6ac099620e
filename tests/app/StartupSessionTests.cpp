// The game's start as a person sees it in a terminal: the loading screen first (the bar as a percentage, one
// tip of the player's language, the help button after its delay), then the lobby of the first farm; started
// again, the game opens the farm the player was on.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include "framework/json/JsonText.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class StartupSessionTest : public FarmSession {
protected:
    StartupSessionTest() : FarmSession("startup") {}

    // The shipped tips of a language.
    static std::vector<std::string> Tips(const std::string& language) {
        std::ifstream file(fs::path(TILLORA_RESOURCES_DIR) / "Configs" / "loading_tips.json", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::string> tips;
        const Json::JsonValue json = Json::JsonValue::parse(text, nullptr, false);
        for (const auto& entry : json["Tips"]) {
            if (entry.value("LanguageCode", std::string()) == language) {
                for (const auto& tip : entry["Txt"]) {
                    tips.push_back(tip.get<std::string>());
                }
            }
        }
        return tips;
    }
};

// The loading screen stays up long enough for its tip and its help button to be read.
const std::vector<std::string> LoadingHold{"--loading-hold", "2"};

// The screen has a line reading `text` (whatever its indentation).
bool HasLine(const std::string& screen, const std::string& text) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.substr(first) == text) {
            return true;
        }
    }
    return false;
}

TEST_F(StartupSessionTest, AFreshDataFolderShowsTheLoadingScreenWithItsTipAndHelpThenTheLobbyOfTheFirstFarm) {
    const std::vector<std::string> tips = Tips("en");
    ASSERT_FALSE(tips.empty());
    auto game = Launch(LoadingHold);
    const std::string loading =
        game->WaitForScreen("the loading screen with its help button", [](const std::string& s) {
            return ShowsLoadingScreen(s) && std::regex_search(s, std::regex(R"(\[\d+\] Help\n)"));
        });
    ASSERT_FALSE(loading.empty());
    EXPECT_FALSE(ShowsLobbyPlay(loading)) << "the lobby comes after the loading screen\n" << loading;
    int shown = 0;
    for (const auto& tip : tips) {
        shown += HasLine(loading, tip) ? 1 : 0;
    }
    EXPECT_EQ(shown, 1) << "one English tip under the bar\n" << loading;

    const std::string lobby = WaitForLobbyPlay(*game);
    EXPECT_TRUE(Contains(lobby, "Town square (")) << "the first farm\n" << lobby;
    const std::string settled = game->WaitForScreen("the lobby without the loading screen", [](const std::string& s) {
        return ShowsLobbyPlay(s) && !ShowsLoadingScreen(s) && !Contains(s, "] Help\n");
    });
    EXPECT_FALSE(settled.empty());
    EXPECT_EQ(game->Quit(), 0);

    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"].value("currentFarm", std::string()), "Venice");
}

TEST_F(StartupSessionTest, ASecondStartOpensTheFarmThePlayerWasOn) {
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    // A player on the second farm has visited both (a farm is visited once switched to).
    save["player"]["currentFarm"] = "Villa";
    save["player"]["visited_farms"] = {"Venice", "Villa"};
    WriteSave(SavePath(), save);

    auto game = Launch(LoadingHold);
    const std::string loading = game->WaitForScreen("the loading screen", ShowsLoadingScreen);
    EXPECT_FALSE(loading.empty());
    const std::string lobby = WaitSkippingStories(*game, "the lobby of the second farm", [](const std::string& s) {
        return ShowsLobbyPlay(s) && Contains(s, "Villa gate (") && !ShowsStory(s);
    });
    EXPECT_FALSE(Contains(lobby, "Town square (")) << lobby;
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(ReadSave(SavePath())["player"].value("currentFarm", std::string()), "Villa");
}

} // namespace
} // namespace Corvella::App::Testing

#endif
