// The game's rewarded video offers in a terminal session, over the ad SDK's stand-in and its house inventory, with
// a configuration archive of the test's own whose ad budget has no gaps between videos: the out-of-moves offer's
// "Watch a video" shows the full-screen ad, which pays the moves only when watched to its end; a task priced in
// videos counts each watched one, the count in the save file with the paid video across a kill right after it; a
// game whose SDK fills nothing offers none.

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
                RemoveTheGapsBetweenVideos(text);
            }
        });
    }

    std::unique_ptr<GameProcess> LaunchWithoutGaps(const std::string& fill = "house") {
        return Launch({"--shipped", shipped_.string(), "--ads-fill", fill});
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

// A player past the tutorials with the fountain restored and the benches to fix (2 videos for group A, 3 for the
// others), without shovels.
void WriteBenchesSave(const fs::path& file) {
    Json::JsonValue statuses = Json::JsonValue::array();
    statuses.push_back({{"t", "clean_fountain"},
                        {"g", "Square"},
                        {"f", "Venice"},
                        {"ia", true},
                        {"ic", true},
                        {"b", 100},
                        {"icl", true}});
    statuses.push_back({{"t", "fix_benches"},
                        {"g", "Square"},
                        {"f", "Venice"},
                        {"ia", true},
                        {"ic", false},
                        {"b", 100},
                        {"icl", false}});
    const Json::JsonValue save = {{"player",
                                   {{"tutorials", {"FirstTutorial_Venice", "GameIntro", "Square"}},
                                    {"dif_group", "A"},
                                    {"inventory", {{"Shovel", 0}, {"Coins", 0}}},
                                    {"vars", {{"level", "6"}}},
                                    {"vistara", {{{"objId", "clean_fountain"}, {"stateId", 1}}}},
                                    {"taskStatuses", statuses}}}};
    fs::create_directories(file.parent_path());
    WriteSave(file, save);
}

// The lobby's task rows, the benches' row priced in videos: its line.
std::string OpenBenchesRow(GameProcess& game, const std::string& price) {
    const std::string row = "] Fix the benches  " + price;
    const std::string rows = PressSkippingStories(game, "Tasks", "the benches' row at " + price,
                                                  [&row](const std::string& s) { return Contains(s, row); });
    return rows;
}

TEST_F(RewardedVideoSessionTest, ATaskPricedInTwoVideosCountsEachWatchedOneAcrossAKillAndIsDoneAtTheSecond) {
    WriteBenchesSave(SavePath());
    {
        auto game = LaunchWithoutGaps();
        // A player past level 1 meets the day's daily bonus at the start.
        EndTheDailyBonus(*game);
        const std::string rows = OpenBenchesRow(*game, "0/2");
        game->Type(ButtonNumber(rows, "Fix the benches  0/2"));
        game->WaitForScreen("the task's video", ShowsRewardedVideo);
        const std::string ad = game->WaitForText("Reward earned");
        game->Type(ButtonNumber(ad, "Close"));
        // Killed as soon as the paid video has ended: the save file holds the count with the paid video.
        game->WaitForScreen("the paid video ended", [this](const std::string& s) {
            return !ShowsRewardedVideo(s) && LoggedLines(" at Task completed", "(ShouldReward=True)") > 0;
        });
        game->Kill();
    }
    {
        const Json::JsonValue save = ReadSave(SavePath());
        EXPECT_EQ(SavedFeatureState(save, "Ads").value("rvc", -1), 1);
        const Json::JsonValue counts = SavedFeatureState(save, "TasksRvCost");
        EXPECT_NE(counts.dump().find("\"c\":1"), std::string::npos) << counts.dump();
    }
    // The next start: one watched, one to go; the second completes the task.
    auto game = LaunchWithoutGaps();
    const std::string rows = OpenBenchesRow(*game, "1/2");
    game->Type(ButtonNumber(rows, "Fix the benches  1/2"));
    game->WaitForScreen("the task's second video", ShowsRewardedVideo);
    const std::string ad = game->WaitForText("Reward earned");
    game->Type(ButtonNumber(ad, "Close"));
    WaitSkippingStories(*game, "the benches fixed", [](const std::string& s) {
        return Contains(s, "Town square (2/2)") && !ShowsRewardedVideo(s);
    });
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedFeatureState(save, "Ads").value("rvc", -1), 2);
}

// An SDK that fills nothing: the out-of-moves offer shows no video button, and the task priced in videos waits
// for one ("Loading...") in place of its count.
TEST_F(RewardedVideoSessionTest, WithoutFillNoOfferShowsAVideo) {
    {
        auto game = LaunchWithoutGaps("none");
        const std::string offer = RunOutOfMoves(*game);
        EXPECT_TRUE(ButtonNumber(offer, VideoButton).empty()) << offer;
        EXPECT_FALSE(ButtonNumber(offer, "Buy").empty()) << offer;
        EXPECT_EQ(game->Quit(), 0);
    }
    WriteBenchesSave(SavePath());
    auto game = LaunchWithoutGaps("none");
    // A player past level 1 meets the day's daily bonus at the start.
    EndTheDailyBonus(*game);
    const std::string rows = OpenBenchesRow(*game, "Loading...");
    EXPECT_FALSE(Contains(rows, "Fix the benches  0/2")) << rows;
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
