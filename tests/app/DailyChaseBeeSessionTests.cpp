// The daily chase's bee played by the game in a terminal, offline (the built-in tutorial level answers), over a
// copy of the shipped files whose chase runs for every player, by a player who has won the first level (so that
// the chase level's own tutorial teaches, not the first level's words tutorial): the bee shows on the board
// ("Bee" under it) and the bar reads "Bees 0/7"; the tutorial names the bee's word, playing it collects the bee,
// the bar moves to "Bees 1/7" and the bee hops on; the won chase pays what its collected bees reached, once: on
// the reward popup, in save.json, and still so after a restart. With the house videos filling, the level's hive
// offers free bees: its popup's video watched to its end, "Play" lands the campaign's free bees on the board once
// (the hive gone, also after a kill and a restart of the saved level).

#include "DailyChaseSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* BeeChaseRewardLayer = "+ DailyChaseRewardPopup\n";

class DailyChaseBeeSessionTest : public FarmSession {
protected:
    DailyChaseBeeSessionTest() : FarmSession("dailychase_bee") {
        WriteShippedChaseForEveryPlayer(shipped_);
        fs::create_directory_symlink(fs::path(TILLORA_SHIPPED_DIR) / "dailychase", shipped_ / "dailychase");
    }

    // These sessions meet the chase's lobby tooltip themselves: its "Play Daily Chase" takes them into the level.
    std::unique_ptr<GameProcess> Launch(const std::vector<std::string>& extra = {}) {
        auto game = FarmSession::Launch(extra);
        game->AnswerDailyChase(false);
        return game;
    }

    std::int64_t SavedCoins() const {
        return ReadSave(SavePath())["player"]["inventory"].value("Coins", std::int64_t{0});
    }
    std::string ChaseLog() const { return DailyChaseLogLines(LogText()); }

    fs::path shipped_ = root_ / "shipped";
};

// The word the chase tutorial asks for ("Play the word OAT to collect a Bee!"), in lower case.
std::string TutorialWord(const std::string& screen) {
    const std::string before = "Play the word ";
    const std::size_t start = screen.find(before);
    const std::size_t end = start == std::string::npos ? start : screen.find(" to collect a Bee!", start);
    if (end == std::string::npos) {
        return {};
    }
    std::string word = screen.substr(start + before.size(), end - start - before.size());
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

TEST_F(DailyChaseBeeSessionTest, TheBeeShowsItsWordCollectsItAndTheChasePaysWhatItsBeesReachedOnce) {
    {
        // The first level won over the shipped files (the chase off).
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    auto game = Launch({"--shipped", shipped_.string()});
    std::string screen = WaitForTextSkippingStories(*game, "A new Daily Chase is here! Tap to play.");
    ASSERT_FALSE(screen.empty()) << ChaseLog();
    const std::string play = ButtonNumber(screen, "Play Daily Chase");
    ASSERT_FALSE(play.empty()) << screen;
    game->Type(play);
    screen = WaitSkippingStories(*game, "the bee on the chase level", [](const std::string& s) {
        return !BoardOf(s).empty() && !ShowsStory(s) && Contains(s, "\nBee\n");
    });
    ASSERT_FALSE(screen.empty()) << ChaseLog();
    // The bar reads as the player sees it, its count and milestones, and is nothing to press.
    EXPECT_TRUE(Contains(screen, "\n" + ShippedChaseBarText(0) + "\n")) << screen;
    EXPECT_FALSE(Contains(screen, "] Bees ")) << screen;

    screen = game->WaitForText(" to collect a Bee!");
    const std::string word = TutorialWord(screen);
    ASSERT_FALSE(word.empty()) << screen;
    const std::int64_t coinsBefore = SavedCoins();
    std::string board = BoardOf(screen);
    game->Type(word);
    screen = game->WaitForScreen("the bee collected", [](const std::string& s) { return Contains(s, "Bees 1/7"); });
    ASSERT_FALSE(screen.empty()) << ChaseLog();
    EXPECT_TRUE(Contains(screen, ShippedChaseBarText(1))) << screen;
    EXPECT_TRUE(Contains(screen, "Great! Collect as many Bees as you can!")) << screen;
    // The bee hops on to another word's cell.
    screen = game->WaitForScreen("the next bee", [](const std::string& s) { return Contains(s, "\nBee\n"); });
    ASSERT_FALSE(screen.empty());
    // The second level's first found word may open the dictionary's tip (a word with a definition), over the chase
    // tutorial's second message.
    constexpr const char* DictionaryTip = "Tap a found word to see what it means";
    screen = game->WaitForScreen("the chase tutorial's OK or the dictionary's tip", [](const std::string& s) {
        return Contains(s, DictionaryTip) || !ButtonNumber(s, "OK").empty();
    });
    ASSERT_FALSE(screen.empty());
    if (Contains(screen, DictionaryTip)) {
        game->Type("Next");
        screen = game->WaitForScreen("the dictionary's tip closed", [](const std::string& s) {
            return !Contains(s, DictionaryTip) && !ButtonNumber(s, "OK").empty();
        });
        ASSERT_FALSE(screen.empty());
    }
    // The chase tutorial's second message dims the board until its "OK".
    game->Type(ButtonNumber(screen, "OK"));
    screen = game->WaitForScreen("the chase tutorial closed", [](const std::string& s) {
        return !Contains(s, "Great! Collect as many Bees as you can!") && !BoardOf(s).empty();
    });
    ASSERT_FALSE(screen.empty());

    // The rest of the built-in tutorial level's words (each shows a cell of its own).
    std::vector<std::string> rest;
    for (const char* each : {"coated", "code", "dote", "dot", "doe", "oat", "coat"}) {
        if (word != each) {
            rest.emplace_back(each);
        }
    }
    ASSERT_EQ(rest.size(), 6u) << word;
    board = BoardOf(screen);
    ASSERT_EQ(PlayAllButTheLast(*game, board, rest), rest.size() - 1);
    game->Type(rest.back());
    // The popup pays what the bar's bees reached.
    screen = WaitSkippingStories(*game, "the reward for the bees collected", [](const std::string& s) {
        return ShowsChaseRewardForTheBarsBees(s) && !ShowsStory(s);
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    const std::int64_t paid = *ChaseRewardCoins(screen);
    const std::string collect = ButtonNumber(screen, "Collect");
    ASSERT_FALSE(collect.empty()) << screen;
    game->Type(collect);
    screen = WaitSkippingStories(*game, "the farm after the chase", [](const std::string& s) {
        return ShowsLobbyPlay(s) && !Contains(s, BeeChaseRewardLayer) && !ShowsStory(s);
    });
    ASSERT_FALSE(screen.empty());
    EXPECT_TRUE(WaitUntilNoTaskIsOwed(SavePath()));
    EXPECT_EQ(SavedCoins() - coinsBefore, paid);
    EXPECT_EQ(game->Quit(), 0);

    game = Launch({"--shipped", shipped_.string()});
    WaitForLobbyPlaySkippingStories(*game);
    EXPECT_EQ(SavedCoins() - coinsBefore, paid) << "paid once";
    EXPECT_EQ(game->Quit(), 0);
}

// With the house videos filling (a rewarded video loaded), the chase level shows its hive, "Free bees", on the
// screen beside the bar.
TEST_F(DailyChaseBeeSessionTest, TheChaseLevelsHiveOffersFreeBeesWhileAVideoIsLoaded) {
    {
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    auto game = Launch({"--shipped", shipped_.string(), "--ads-fill", "house"});
    std::string screen = WaitForTextSkippingStories(*game, "A new Daily Chase is here! Tap to play.");
    ASSERT_FALSE(screen.empty()) << ChaseLog();
    game->Type(ButtonNumber(screen, "Play Daily Chase"));
    screen = WaitSkippingStories(*game, "the hive on the chase level", [](const std::string& s) {
        return !BoardOf(s).empty() && !ShowsStory(s) && Contains(s, "Free bees");
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    EXPECT_EQ(game->Quit(), 0);
}

// The bees on a screen's board: its hidden cells that hold an item ("*"; the chase level carries no other).
std::size_t BeesOnTheBoard(const std::string& screen) {
    const std::string board = BoardOf(screen);
    return static_cast<std::size_t>(std::count(board.begin(), board.end(), '*'));
}

constexpr const char* FreeBeesPopupLayer = "+ BeesForRvPopup\n";

// The chase level over the copy, with house videos filling and no gaps between them (the level's video gift left
// out), its hive offering free bees, and the low-eCPM offer's app installed.
class DailyChaseFreeBeesSessionTest : public DailyChaseBeeSessionTest {
protected:
    DailyChaseFreeBeesSessionTest() { WriteTheCopy(false); }

    // `levelSaves`: the level in progress is saved from the first levels on (the shipped files save it from the
    // fifth).
    void WriteTheCopy(bool levelSaves) {
        fs::remove_all(shipped_);
        WriteShippedFolder(shipped_, [levelSaves](const std::string& file, std::string& text) {
            OpenTheChaseToEveryPlayer(file, text);
            if (file == "advertisement.json") {
                RemoveTheGapsBetweenVideos(text);
            } else if (file == "segments.json") {
                LeaveTheVideoGiftOut(text);
            } else if (file == "wordGame.json" && levelSaves) {
                Json::JsonValue config = Json::JsonValue::parse(text);
                for (auto& item : config["items"]) {
                    item["msl"] = 1;
                }
                text = config.dump();
            }
        });
        fs::create_directory_symlink(fs::path(TILLORA_SHIPPED_DIR) / "dailychase", shipped_ / "dailychase");
    }

    // The low-eCPM offers' only app installed: their campaign is not ready, so the popup plays the house video.
    std::unique_ptr<GameProcess> LaunchWithVideos() {
        return Launch(
            {"--shipped", shipped_.string(), "--ads-fill", "house", "--installed-apps", "com.example.garden"});
    }

    // From the lobby into the chase level, once its hive shows.
    std::string PlayTheChaseLevel(GameProcess& game) {
        std::string screen = WaitSkippingStories(game, "the lobby's chase button", [](const std::string& s) {
            return !ButtonNumber(s, "Play Daily Chase").empty() && !ShowsStory(s);
        });
        if (screen.empty()) {
            return screen;
        }
        game.Type(ButtonNumber(screen, "Play Daily Chase"));
        return WaitSkippingStories(game, "the hive on the chase level", [](const std::string& s) {
            return !BoardOf(s).empty() && !ShowsStory(s) && !ButtonNumber(s, "Free bees").empty() &&
                   BeesOnTheBoard(s) >= 1;
        });
    }

    // A new player's first start: the lobby tutorial's button into the chase level, once its bee shows.
    std::string PlayTheChaseLevelFromTheLobbyTutorial(GameProcess& game) {
        const std::string screen = WaitForTextSkippingStories(game, "A new Daily Chase is here! Tap to play.");
        const std::string play = ButtonNumber(screen, "Play Daily Chase");
        if (play.empty()) {
            return {};
        }
        game.Type(play);
        return game.WaitForScreen("the bee on the chase level",
                                  [](const std::string& s) { return !BoardOf(s).empty() && BeesOnTheBoard(s) >= 1; });
    }

    // The hive pressed, its popup's video watched to its end: the popup's play view.
    std::string WatchTheFreeBeesVideo(GameProcess& game, const std::string& level) {
        game.Type(ButtonNumber(level, "Free bees"));
        std::string screen = game.WaitForScreen("the free bees popup", [](const std::string& s) {
            return Contains(s, FreeBeesPopupLayer) && !ButtonNumber(s, "Watch a video").empty();
        });
        if (screen.empty()) {
            return screen;
        }
        EXPECT_TRUE(Contains(screen, "Free Bees")) << screen;
        game.Type(ButtonNumber(screen, "Watch a video"));
        screen = game.WaitForText("Reward earned");
        if (screen.empty()) {
            return screen;
        }
        game.Type(ButtonNumber(screen, "Close"));
        return game.WaitForScreen("the popup's play view", [](const std::string& s) {
            return Contains(s, FreeBeesPopupLayer) && !Contains(s, "Reward earned") && !ButtonNumber(s, "Play").empty();
        });
    }

    // The campaign's free bees (the shipped chase gives 3).
    static constexpr std::size_t FreeBees = 3;
};

TEST_F(DailyChaseFreeBeesSessionTest, TheHivesVideoWatchedToItsEndLandsTheFreeBeesOnTheBoardOnce) {
    {
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    auto game = LaunchWithVideos();
    const std::string level = PlayTheChaseLevel(*game);
    ASSERT_FALSE(level.empty()) << LastScreen(*game) << ChaseLog();
    const std::size_t before = BeesOnTheBoard(level);
    std::string screen = WatchTheFreeBeesVideo(*game, level);
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    EXPECT_TRUE(Contains(screen, "Your extra bees are ready!")) << screen;
    EXPECT_TRUE(ButtonNumber(screen, "Watch a video").empty()) << "the watch view is gone\n" << screen;
    game->Type(ButtonNumber(screen, "Play"));
    screen = game->WaitForScreen("the free bees on the board", [before](const std::string& s) {
        return !Contains(s, FreeBeesPopupLayer) && BeesOnTheBoard(s) == before + FreeBees && !Contains(s, "Free bees");
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    // The hive is gone for the level: nothing more is offered.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    screen = LastScreen(*game);
    EXPECT_FALSE(Contains(screen, "Free bees")) << screen;
    EXPECT_EQ(BeesOnTheBoard(screen), before + FreeBees) << screen;
    EXPECT_TRUE(Contains(screen, "Bees 0/7")) << screen;
    EXPECT_EQ(game->Quit(), 0);
}

// Without the offer's app installed, a house video is worth no more than the low-eCPM campaign's threshold: the
// popup's Watch brings the offer "Try Garden" in the video's place, and taking it ("Get the app") pays the offer's
// 25 coins and opens the play view, whose Play lands the bees.
TEST_F(DailyChaseFreeBeesSessionTest, TheLowEcpmOfferTakenInTheVideosPlaceOpensThePlayView) {
    {
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    auto game = Launch({"--shipped", shipped_.string(), "--ads-fill", "house"});
    const std::string level = PlayTheChaseLevel(*game);
    ASSERT_FALSE(level.empty()) << LastScreen(*game) << ChaseLog();
    const std::size_t before = BeesOnTheBoard(level);
    const std::int64_t coins = CounterOf(level, "Coins").value_or(-1);
    game->Type(ButtonNumber(level, "Free bees"));
    std::string screen = game->WaitForScreen("the free bees popup", [](const std::string& s) {
        return Contains(s, FreeBeesPopupLayer) && !ButtonNumber(s, "Watch a video").empty();
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game);
    game->Type(ButtonNumber(screen, "Watch a video"));
    screen = game->WaitForText("Try Garden");
    ASSERT_FALSE(ButtonNumber(screen, "Get the app").empty()) << screen;
    game->Type(ButtonNumber(screen, "Get the app"));
    // The offer's coins are presented over the popup, which shows its play view once they have gone.
    screen = game->WaitForScreen("the offer's coins presented",
                                 [](const std::string& s) { return Contains(s, "WelcomeBackGiftPopup"); });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game);
    screen = game->WaitForScreen("the popup's play view", [](const std::string& s) {
        return Contains(s, FreeBeesPopupLayer) && !Contains(s, "Try Garden") && !Contains(s, "WelcomeBackGiftPopup") &&
               !ButtonNumber(s, "Play").empty();
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game);
    game->Type(ButtonNumber(screen, "Play"));
    screen = game->WaitForScreen("the free bees on the board", [before](const std::string& s) {
        return !Contains(s, FreeBeesPopupLayer) && BeesOnTheBoard(s) == before + FreeBees && !Contains(s, "Free bees");
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    EXPECT_EQ(CounterOf(screen, "Coins"), coins + 25) << screen;
    EXPECT_EQ(game->Quit(), 0);
}

// Over a copy that saves the level in progress: the bees land in the level's save as they land on the board (its
// chase state's free bees "fip"): a game killed at once or a moment after Play
// restores the level with them (the hive hidden) or, killed before that save, without them and with the hive
// offering them again; never with both, never twice; a game killed a second and a half after Play has them.
TEST_F(DailyChaseFreeBeesSessionTest, AGameKilledAfterPlayRestoresTheFreeBeesOnceOrOffersThemAgain) {
    WriteTheCopy(true);
    {
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    // The won first level's data, which every round starts from.
    const fs::path won = root_ / "won";
    const auto copyGame = [](const fs::path& from, const fs::path& to) {
        fs::remove_all(to);
        fs::create_directories(to);
        for (const char* part : {"data", "cache"}) {
            if (fs::exists(from / part)) {
                fs::copy(from / part, to / part, fs::copy_options::recursive);
            }
        }
    };
    copyGame(root_, won);
    for (const int delay : {0, 200, 1500}) {
        SCOPED_TRACE("killed " + std::to_string(delay) + " ms after Play");
        fs::remove_all(root_ / "data");
        fs::remove_all(root_ / "cache");
        for (const char* part : {"data", "cache"}) {
            if (fs::exists(won / part)) {
                fs::copy(won / part, root_ / part, fs::copy_options::recursive);
            }
        }
        std::size_t before = 0;
        {
            auto game = LaunchWithVideos();
            const std::string level = PlayTheChaseLevel(*game);
            ASSERT_FALSE(level.empty()) << LastScreen(*game) << ChaseLog();
            before = BeesOnTheBoard(level);
            const std::string play = WatchTheFreeBeesVideo(*game, level);
            ASSERT_FALSE(play.empty()) << LastScreen(*game) << ChaseLog();
            game->Type(ButtonNumber(play, "Play"));
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            game->Kill();
        }
        auto game = LaunchWithVideos();
        std::string screen = WaitSkippingStories(*game, "the lobby's chase button", [](const std::string& s) {
            return !ButtonNumber(s, "Play Daily Chase").empty() && !ShowsStory(s);
        });
        ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
        game->Type(ButtonNumber(screen, "Play Daily Chase"));
        screen = WaitSkippingStories(*game, "the restored chase level", [before](const std::string& s) {
            return !BoardOf(s).empty() && !ShowsStory(s) && BeesOnTheBoard(s) >= before;
        });
        ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
        // The hive's view settles (it shows once the level's view has loaded).
        std::this_thread::sleep_for(std::chrono::seconds(3));
        screen = LastScreen(*game);
        const std::size_t bees = BeesOnTheBoard(screen);
        const bool offered = Contains(screen, "Free bees");
        if (bees == before + FreeBees) {
            EXPECT_FALSE(offered) << "the bees and the offer of them\n" << screen;
        } else {
            EXPECT_EQ(bees, before) << screen;
            // Offered again once a video has loaded.
            EXPECT_FALSE(game->WaitForScreen("the hive offering the bees again",
                                             [](const std::string& s) { return Contains(s, "Free bees"); })
                             .empty())
                << "the bees lost without the offer again";
        }
        if (delay >= 1500) {
            EXPECT_EQ(bees, before + FreeBees) << "the bees were not saved as they landed\n" << screen;
        }
        EXPECT_EQ(game->Quit(), 0);
    }
}

// Over a copy that saves the level in progress: the chase level left (the game quit or killed on it) before its
// first bee or with the tutorial's bee collected, by a new player or one who has won the first level, comes back
// after a restart with its bar at the bees it had, as a new chase level has it.
TEST_F(DailyChaseFreeBeesSessionTest, ARestoredChaseLevelShowsItsBarAtTheBeesItHad) {
    WriteTheCopy(true);
    {
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    const fs::path won = root_ / "won_first";
    fs::create_directories(won);
    for (const char* part : {"data", "cache"}) {
        if (fs::exists(root_ / part)) {
            fs::copy(root_ / part, won / part, fs::copy_options::recursive);
        }
    }
    struct Left {
        bool newPlayer;
        int collected;
        bool killed;
    };
    for (const Left left : {Left{true, 0, false}, Left{true, 0, true}, Left{false, 0, false}, Left{false, 1, false},
                            Left{false, 0, true}, Left{false, 1, true}}) {
        const int collected = left.collected;
        SCOPED_TRACE(std::string(left.newPlayer ? "a new player " : "") + (left.killed ? "killed" : "quit") + " with " +
                     std::to_string(collected) + " bees");
        for (const char* part : {"data", "cache"}) {
            fs::remove_all(root_ / part);
            if (!left.newPlayer && fs::exists(won / part)) {
                fs::copy(won / part, root_ / part, fs::copy_options::recursive);
            }
        }
        {
            auto game = LaunchWithVideos();
            const std::string level =
                left.newPlayer ? PlayTheChaseLevelFromTheLobbyTutorial(*game) : PlayTheChaseLevel(*game);
            ASSERT_FALSE(level.empty()) << LastScreen(*game) << ChaseLog();
            EXPECT_TRUE(Contains(level, ShippedChaseBarText(0))) << level;
            if (collected > 0) {
                const std::string asked = game->WaitForText(" to collect a Bee!");
                const std::string word = TutorialWord(asked);
                ASSERT_FALSE(word.empty()) << asked;
                game->Type(word);
                ASSERT_FALSE(
                    game->WaitForScreen("the bee collected",
                                        [](const std::string& s) { return Contains(s, ShippedChaseBarText(1)); })
                        .empty())
                    << LastScreen(*game) << ChaseLog();
            }
            if (left.killed) {
                // A moment for the level's save of the collected bee.
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                game->Kill();
            } else {
                EXPECT_EQ(game->Quit(), 0);
            }
        }
        auto game = LaunchWithVideos();
        std::string screen;
        if (left.newPlayer) {
            screen = game->WaitForScreen("the lobby's chase button",
                                         [](const std::string& s) { return !ButtonNumber(s, "Daily Chase").empty(); });
            ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
            const std::string tutorial = ButtonNumber(screen, "Play Daily Chase");
            game->Type(tutorial.empty() ? ButtonNumber(screen, "Daily Chase") : tutorial);
        } else {
            screen = WaitSkippingStories(*game, "the lobby's chase button", [](const std::string& s) {
                return !ButtonNumber(s, "Play Daily Chase").empty() && !ShowsStory(s);
            });
            ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
            game->Type(ButtonNumber(screen, "Play Daily Chase"));
        }
        const std::string bar = ShippedChaseBarText(collected);
        const auto restored = [&bar](const std::string& s) {
            return !BoardOf(s).empty() && BeesOnTheBoard(s) >= 1 && Contains(s, bar);
        };
        screen = left.newPlayer ? game->WaitForScreen("the restored chase level with its bar", restored)
                                : WaitSkippingStories(*game, "the restored chase level with its bar", restored);
        ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
        EXPECT_EQ(game->Quit(), 0);
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
