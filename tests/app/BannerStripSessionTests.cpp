// The banner strip of the level-completed popup in a terminal session, over a copy of the shipped files with the
// rolling banners turned on: a player who has won five levels wins the sixth, the popup shows the strip's page of the
// store banner (its call-to-action button) with its dots, and the button opens the store over the popup.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// The dots of the strip: the current page's marker first, one dot per shown page.
constexpr const char* StripMarkerFirst = "\xE2\x97\x8F";

// The store's list, as the store banner opens it.
bool ShowsBannerStoreList(const std::string& screen) {
    return Contains(screen, "Bag of coins\n") && Contains(screen, "] Close\n");
}

class LevelCompletedBannerStripSessionTest : public FarmSession {
protected:
    LevelCompletedBannerStripSessionTest() : FarmSession("bannerstrip") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "rollingBanners.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["f"] = 0;
                text = config.dump();
            }
        });
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy() { return Launch({"--shipped", shipped_.string()}); }

    // What the game logged of the banners and their pictures, to tell why a strip did not show.
    std::string BannerLog() const {
        std::istringstream lines(LogText());
        std::string found;
        for (std::string line; std::getline(lines, line);) {
            if (Contains(line, "[RollingBanners]") || Contains(line, "rolling_banner_")) {
                found += line + "\n";
            }
        }
        return found;
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(LevelCompletedBannerStripSessionTest, TheSixthWonLevelShowsTheStoreBannerWhoseButtonOpensTheStore) {
    {
        auto game = LaunchOverTheCopy();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        WinShippedLevel(*game, *levels_, 1);
        LeaveWonLevel(*game);
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    save["player"]["vars"]["level"] = "5";
    WriteSave(SavePath(), save);

    auto game = LaunchOverTheCopy();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    WinShippedLevel(*game, *levels_, 6);
    const std::string popup = game->WaitForScreen("the popup's banner strip", [](const std::string& s) {
        return ShowsLevelCompletedPopup(s) && Contains(s, "] Free\n") && Contains(s, StripMarkerFirst);
    });
    ASSERT_FALSE(popup.empty()) << BannerLog();
    EXPECT_TRUE(Contains(popup, "] Level ")) << "the strip leaves the next-level button\n" << popup;
    EXPECT_TRUE(Contains(popup, "] Home\n")) << "the strip leaves the home button\n" << popup;
    game->Type(ButtonNumber(popup, "Free"));
    const std::string store = game->WaitForScreen("the store over the popup", ShowsBannerStoreList);
    EXPECT_FALSE(store.empty());
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
