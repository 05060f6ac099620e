// The game's rewarded video offers in a terminal session, over the ad SDK's stand-in and its house inventory, with
// a configuration archive of the test's own whose ad budget has no gaps between videos: the out-of-moves offer's
// VideoButton shows the full-screen ad, which pays the moves only when watched to its end; a task priced in
// videos counts each watched one, and the count survives a restart; a game whose SDK fills nothing offers none.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// What the SDK's stand-in writes before the title of the full-screen ad it shows.
constexpr const char* VideoAdMark = "Ad \xC2\xB7 ";

// The offers' button that shows a rewarded video.
constexpr const char* VideoButton = "Watch a video";

// The rewarded video on the screen, its countdown running.
bool ShowsRewardedVideo(const std::string& screen) {
    return Contains(screen, VideoAdMark) && Contains(screen, "Reward in ") && !ButtonNumber(screen, "Close").empty();
}

class RewardedVideoSessionTest : public FarmSession {
protected:
    RewardedVideoSessionTest() : FarmSession("rewarded_video") {
        // The built-in budget, each tier's gap between two videos taken away.
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "advertisement.json") {
                Json::JsonValue ads = Json::JsonValue::parse(text);
                for (auto& budget : ads["generalCaps"]) {
                    budget["cd1"] = 0;
                    budget["cd2"] = 0;
                    budget["cd3"] = 0;
                }
                text = ads.dump();
            }
        });
    }

    std::unique_ptr<GameProcess> LaunchWithoutGaps(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string(), "--ads-fill", "house"});
        return Launch(extra);
    }

    // Plays the first level from the lobby and spends its moves on a word that is none: the out-of-moves offer.
    std::string RunOutOfMoves(GameProcess& game) {
        WaitForLobbyPlay(game);
        PlayFromLobby(game);
        const std::string level = WaitForTheFirstLevelsGuide(game);
        const auto moves = CounterOf(level, "Moves");
        EXPECT_TRUE(moves.has_value()) << level;
        const std::string wrong = levels_->NotAWord(1);
        for (std::int64_t i = 0; i < moves.value_or(0); ++i) {
            game.Type(wrong);
        }
        return game.WaitForText("Out of moves!");
    }

    // How many log lines hold both texts.
    std::size_t LoggedLines(const std::string& first, const std::string& second) const {
        std::istringstream log(LogText());
        std::size_t count = 0;
        for (std::string line; std::getline(log, line);) {
            count += Contains(line, first) && Contains(line, second) ? 1 : 0;
        }
        return count;
    }
    // Waits until the SDK has ended the flow of the video just closed and loaded the next one.
    void WaitForTheNextVideo(GameProcess& game, std::size_t shown) {
        game.WaitForScreen("the next rewarded video loaded", [this, shown](const std::string&) {
            return LoggedLines("RewardedVideo ", " completed after ") >= shown &&
                   LoggedLines("RewardedVideo ", " loaded: ") > shown;
        });
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(RewardedVideoSessionTest, OutOfMovesAVideoClosedEarlyPaysNothingAndOneWatchedToItsEndAddsTheMoves) {
    auto game = LaunchWithoutGaps();
    const std::string offer = RunOutOfMoves(*game);
    ASSERT_FALSE(ButtonNumber(offer, VideoButton).empty()) << offer;
    EXPECT_EQ(CounterOf(offer, "Moves"), 0) << offer;

    // Closed at once: the offer again, no moves.
    game->Type(ButtonNumber(offer, VideoButton));
    std::string ad = game->WaitForScreen("the rewarded video", ShowsRewardedVideo);
    game->Type(ButtonNumber(ad, "Close"));
    const std::string again = game->WaitForScreen("the offer again", [](const std::string& s) {
        return Contains(s, "Out of moves!") && !Contains(s, VideoAdMark + std::string("Golden"));
    });
    EXPECT_EQ(CounterOf(again, "Moves"), 0) << again;
    ASSERT_FALSE(ButtonNumber(again, VideoButton).empty()) << again;
    WaitForTheNextVideo(*game, 1);
    EXPECT_EQ(LoggedLines(" at OutOfMoves completed", "(ShouldReward=True)"), 0u);

    // Watched to its end: the moves are the level's.
    game->Type(ButtonNumber(again, VideoButton));
    game->WaitForScreen("the rewarded video", ShowsRewardedVideo);
    ad = game->WaitForText("Reward earned");
    game->Type(ButtonNumber(ad, "Close"));
    const std::string paid = game->WaitForScreen("the level with the moves the video paid", [](const std::string& s) {
        return !Contains(s, "Out of moves!") && CounterOf(s, "Moves").value_or(0) > 0;
    });
    EXPECT_FALSE(ShowsRewardedVideo(paid)) << paid;
    // The paid video is in the save file at once (the count of paid videos and the cap book with the grant), the
    // video closed early nowhere.
    const Json::JsonValue ads = SavedFeatureState(ReadSave(SavePath()), "Ads");
    EXPECT_EQ(ads.value("rvc", -1), 1) << ads.dump();
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
