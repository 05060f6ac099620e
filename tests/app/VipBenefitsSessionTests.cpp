// The VIP benefits in a terminal session: over a copy of the shipped configuration whose VIP campaign (word-game
// multiplier 2) is every player's, a new player's first won level pays its coins a second time, and the save holds
// them; the same level over the shipped configuration (a new player, no subscriber, is in the offer's campaign, which
// adds nothing to a level) pays them once.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// The coins of a won level's reward ("+25 Coins"); 0 when the screen shows none.
std::int64_t RewardCoinsOf(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t plus = line.find('+');
        const std::size_t coins = line.find(" Coins");
        if (plus != std::string::npos && coins != std::string::npos && coins > plus + 1) {
            try {
                return std::stoll(line.substr(plus + 1, coins - plus - 1));
            } catch (...) {
                continue;
            }
        }
    }
    return 0;
}

class VipBenefitsSessionTest : public FarmSession {
protected:
    VipBenefitsSessionTest() : FarmSession("vip") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "vip_benefits.json") {
                text = R"({"vf":1,"vh":"built-in","ts":0,"f":0,"sg":1,"s":[0],"c":[
                    {"id":3,"sg":1,"s":[0],"n":"VIP","wgm":2.0,"bm":1.0,"na":false,"po":[],"sp":[]}]})";
            }
        });
    }

    // A new player's first level won; the screen of its reward (plain configuration only) and the saved coins.
    std::pair<std::string, std::int64_t> WinTheFirstLevel(std::vector<std::string> extra, bool rewardShown) {
        std::filesystem::remove_all(root_ / "data");
        auto game = Launch(extra);
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        WinShippedLevel(*game, *levels_, 1);
        std::string screen;
        if (rewardShown) {
            screen = LeaveWonLevel(*game);
        }
        game->WaitForScreen("the lobby after the first level", [](const std::string& s) {
            return Contains(s, "Level 2\n") && !Contains(s, WonLevelRewardLayer);
        });
        EXPECT_EQ(game->Quit(), 0);
        return {screen, ReadSave(SavePath())["player"]["inventory"].value("Coins", std::int64_t{0})};
    }

    std::filesystem::path shipped_ = root_ / "shipped";
};

TEST_F(VipBenefitsSessionTest, AVipCampaignForEveryonePaysTheFirstWonLevelsCoinsTwiceAndSavesThem) {
    const auto [plainScreen, plainCoins] = WinTheFirstLevel({}, true);
    const std::int64_t levelCoins = RewardCoinsOf(plainScreen);
    ASSERT_GT(levelCoins, 0) << plainScreen;
    const auto [vipScreen, vipCoins] = WinTheFirstLevel({"--shipped", shipped_.string()}, false);
    EXPECT_EQ(vipCoins, plainCoins + levelCoins) << "the extra is the level's coins times (2 - 1), paid once";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
