// The level's flying gifts in the game's executable. Over the shipped files, a new player with ad fill is offered the
// double gift in the first level. The others each over a configuration archive of the test's own: the shipped video
// gift (for every player, a 20 s balloon 5 s into a level, 20 coins for the balloon and 40 for the double gift, both
// at an ad value of 0) with no gaps between videos, or the install gift at once into a session without the video
// gift. A new player's first level is played over the copy without ad fill, the gift comes in the second level:
// - the double gift's popup ("Double gift", "+40 Coins", "Watch", "Close" after 3 s): a video watched to its end
//   pays 40 coins once; closed, it pays nothing and comes no more in that level;
// - the balloon ("Gift", its countdown, "Watch"): a video watched to its end pays 20 coins once, one closed before
//   its reward nothing; with no ad to fill the video, no balloon flies;
// - the install gift ("Install Garden", "Open"): its popup ("Garden", its logo and reward picture, "100 coins",
//   "Install") opens the store's sheet, which installs the app, and back in the game the gift pays 100 coins once
//   (the next start pays nothing more); a game killed while the store installs is paid once at its next start
//   (the click was saved before the store opened).

#include "InLevelGiftSession.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class InLevelGiftSessionTest : public InLevelGiftSession {
protected:
    InLevelGiftSessionTest() : InLevelGiftSession("inlevel_gift") {}
};

TEST_F(InLevelGiftSessionTest, ADoubleGiftWatchedToItsEndPaysItsCoinsOnce) {
    WriteConfiguration(LevelGift::DoubleGift);
    const std::int64_t before = WinTheFirstLevel();
    {
        auto game = LaunchOwn();
        EnterTheSecondLevel(*game);
        const std::string popup = game->WaitForScreen("the double gift", ShowsTheDoubleGift);
        EXPECT_TRUE(ButtonNumber(popup, "Close").empty()) << "the close button waits 3 s\n" << popup;
        WatchTheVideo(*game, ButtonNumber(popup, "Watch"));
        game->WaitForScreen("the double gift gone", [](const std::string& s) {
            return ShowsLevelBoard(s) && !Contains(s, "RvGiftX2Popup") && !ShowsAVideo(s);
        });
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoins(), before + DoubleGiftCoins);
    // The gift's events name the level they came in.
    const auto appeared = EventLogRecordsNamed(root_ / "data" / "AnalyticsV2", "ingame_rv_gift_appeared");
    ASSERT_FALSE(appeared.empty());
    EXPECT_TRUE(Contains(appeared.back().dump(), "\"level_config_id\"")) << appeared.back().dump();
}

TEST_F(InLevelGiftSessionTest, AClosedDoubleGiftPaysNothingAndComesNoMoreInTheLevel) {
    WriteConfiguration(LevelGift::DoubleGift);
    const std::int64_t before = WinTheFirstLevel();
    {
        auto game = LaunchOwn();
        EnterTheSecondLevel(*game);
        game->WaitForScreen("the double gift", ShowsTheDoubleGift);
        const std::string closable = game->WaitForScreen("the double gift's close button", [](const std::string& s) {
            return ShowsTheDoubleGift(s) && !ButtonNumber(s, "Close").empty();
        });
        game->Type(ButtonNumber(closable, "Close"));
        game->WaitForScreen("the double gift closed",
                            [](const std::string& s) { return ShowsLevelBoard(s) && !Contains(s, "RvGiftX2Popup"); });
        game->Watch(std::chrono::seconds(8));
        EXPECT_FALSE(Contains(LastScreen(*game), "RvGiftX2Popup")) << LastScreen(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoins(), before);
}

TEST_F(InLevelGiftSessionTest, ABalloonWatchedToItsEndPaysOnceAndOneClosedEarlyPaysNothing) {
    WriteConfiguration(LevelGift::Balloon);
    const std::int64_t before = WinTheFirstLevel();
    {
        auto game = LaunchOwn();
        EnterTheSecondLevel(*game);
        const std::string balloon = game->WaitForScreen("the balloon", ShowsTheBalloon);
        CloseTheVideoEarly(*game, ButtonNumber(balloon, "Watch"));
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoins(), before) << "a video closed early pays nothing";
    {
        auto game = LaunchOwn();
        EnterTheSecondLevel(*game);
        const std::string balloon = game->WaitForScreen("the balloon", ShowsTheBalloon);
        WatchTheVideo(*game, ButtonNumber(balloon, "Watch"));
        game->WaitForScreen("the balloon gone",
                            [](const std::string& s) { return ShowsLevelBoard(s) && !ShowsAVideo(s); });
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoins(), before + BalloonCoins);
}

TEST_F(InLevelGiftSessionTest, WithoutAnAdToFillTheVideoNoBalloonFlies) {
    WriteConfiguration(LevelGift::Balloon);
    WinTheFirstLevel();
    auto game = LaunchOwn("none");
    EnterTheSecondLevel(*game);
    game->Watch(std::chrono::seconds(10));
    EXPECT_FALSE(ShowsTheBalloon(LastScreen(*game))) << LastScreen(*game);
    EXPECT_EQ(game->Quit(), 0);
}

// Over the build's own shipped files: a new player with ad fill is offered the double gift five seconds into the
// first level, before its intro story; the video watched to its end pays 40 coins, saved before they show, so a game
// killed as the counter shows them keeps them, and the next start pays nothing more.
TEST_F(InLevelGiftSessionTest, ANewPlayerWithAdFillGetsTheShippedDoubleGiftInTheFirstLevelPaidOnce) {
    std::int64_t before = 0;
    {
        auto game = Launch({"--ads-fill", "house"});
        WaitForLobbyPlay(*game);
        PlayFromLobby(*game);
        const std::string popup = game->WaitForScreen("the double gift", ShowsTheDoubleGift);
        EXPECT_TRUE(ButtonNumber(popup, "Close").empty()) << "the close button waits 3 s\n" << popup;
        EXPECT_TRUE(Contains(popup, "Level 1\n")) << popup;
        ASSERT_TRUE(CounterOf(popup, "Coins").has_value()) << popup;
        before = *CounterOf(popup, "Coins");
        WatchTheVideo(*game, ButtonNumber(popup, "Watch"));
        // The level's coins counter shows the gift (its reward may fly under the level's intro story).
        game->WaitForScreen("the double gift's coins", [before](const std::string& s) {
            return !Contains(s, "RvGiftX2Popup") && !ShowsAVideo(s) &&
                   CounterOf(s, "Coins") == before + DoubleGiftCoins;
        });
        game->Kill();
    }
    EXPECT_EQ(SavedCoins(), before + DoubleGiftCoins);
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoins(), before + DoubleGiftCoins) << "paid once";
}

// In the second level: the install gift's popup opened from the flying gift, its "Install" pressed and the store's
// sheet's "Install" too; back once the sheet shows "Installing…".
void InstallThroughTheSheet(GameProcess& game) {
    const std::string gift = game.WaitForScreen("the install gift", [](const std::string& s) {
        return Contains(s, "Install Garden") && !ButtonNumber(s, "Open").empty();
    });
    game.Type(ButtonNumber(gift, "Open"));
    // The app's logo and the reward's picture are the shipped content's: once loaded, their captions are gone.
    const std::string popup = game.WaitForScreen("the install popup with its pictures", [](const std::string& s) {
        return Contains(s, "InstallForRewardPopup") && Contains(s, "Garden") && Contains(s, "100 coins") &&
               !ButtonNumber(s, "Install").empty() && !Contains(s, "App logo") && !Contains(s, "Reward picture");
    });
    game.Type(ButtonNumber(popup, "Install"));
    const std::string sheet = game.WaitForScreen("the store's sheet", [](const std::string& s) {
        return Contains(s, "AppStoreSheet") && !ButtonNumber(s, "Back").empty();
    });
    game.Type(ButtonNumber(sheet, "Install"));
    game.WaitForText("Installing\xE2\x80\xA6");
}

TEST_F(InLevelGiftSessionTest, TheInstallGiftThroughTheStoreSheetPaysOnce) {
    WriteConfiguration(LevelGift::Install);
    const std::int64_t before = WinTheFirstLevel();
    {
        auto game = LaunchOwn();
        EnterTheSecondLevel(*game);
        InstallThroughTheSheet(*game);
        game->WaitForScreen("the gift paid", [](const std::string& s) {
            return !Contains(s, "AppStoreSheet") && !Contains(s, "InstallForRewardPopup") &&
                   Contains(s, "+" + std::to_string(InstallGiftCoins));
        });
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoins(), before + InstallGiftCoins);
    {
        // The app stays installed and the gift paid: nothing more at the next start.
        auto game = LaunchOwn();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoins(), before + InstallGiftCoins);
}

TEST_F(InLevelGiftSessionTest, AGameKilledWhileTheStoreInstallsPaysTheGiftOnceAtTheNextStart) {
    WriteConfiguration(LevelGift::Install);
    const std::int64_t before = WinTheFirstLevel();
    {
        auto game = LaunchOwn();
        EnterTheSecondLevel(*game);
        InstallThroughTheSheet(*game);
        // Killed while the store installs: the game gets no focus back, and the next start finds the app.
        game->Kill();
    }
    for (int start = 0; start < 2; ++start) {
        auto game = LaunchOwn();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_EQ(SavedCoins(), before + InstallGiftCoins) << "start " << start << ": paid once";
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
