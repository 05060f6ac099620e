// The saga played in a terminal (and shown in the game's window on a virtual display, Xvfb) over a copy of the shipped
// files, whose saga is on for everyone: the lobby's button is locked below main level 3, counts down the trial's first
// minute, then, on the way back from the third won level, plays its unlock over the dimmed lobby and waits for its
// press. The map opens with its tutorial; saga level 1 plays from the saga pack and brings the map back moved on; level
// 2's 100 coins are paid once, also when the game is killed right after the win; after the trial's third level the lock
// screen tells when the next trial opens, and its Continue the VIP offer. A subscriber's won saga level shows its VIP
// double reward over the map.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelRushCoins.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "platform/window/WindowTestSupport.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* MapLayer = "+ SagaMainPopup\n";
constexpr const char* LockLayer = "+ SagaLockScreenPopup\n";
// The tooltips' first lines (each goes on on a line of its own).
constexpr const char* UnlockTooltip = "You've unlocked VIP puzles!\n";
constexpr const char* MapTutorial = "You get 3 free VIP puzzles every week!\n";
// The tutorial's indicator above the slot it points at.
constexpr const char* MapIndicator = "\xE2\x96\xBC\n";
constexpr const char* VipOfferHeader = "Become a VIP!\n";
constexpr const char* VipRewardLayer = "+ VipRewardPopup\n";

// The number of the lobby's "[n] VIP..." button; empty when it is not shown.
std::string SagaButtonNumber(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t close = line.find("] VIP");
        if (!line.empty() && line.front() == '[' && close != std::string::npos &&
            (close + 5 == line.size() || line.compare(close + 5, 4, " \xC2\xB7 ") == 0)) {
            return line.substr(1, close - 1);
        }
    }
    return {};
}

// The button's line after "VIP" ("locked", a time left, "Level n"); none when it is not shown.
std::optional<std::string> SagaButtonState(const std::string& screen) {
    std::smatch found;
    if (std::regex_search(screen, found, std::regex("\\] VIP \xC2\xB7 ([^\n]*)\n"))) {
        return found[1].str();
    }
    return std::nullopt;
}

// The part of a screen from a layer's line on.
std::string LayerOf(const std::string& screen, const std::string& layer) {
    const std::size_t at = screen.find(layer);
    return at == std::string::npos ? std::string() : screen.substr(at);
}

class SagaSessionTest : public FarmSession {
protected:
    SagaSessionTest() : FarmSession("saga") {
        fs::create_directories(root_ / "saga_levels");
        saga_ = std::make_unique<ShippedLevels>(root_ / "saga_levels", "saga_banks",
                                                LevelBank::DiffConfig::LevelDiffConfig::SagaLevelsPrefix);
        WriteShippedFolder(shipped_, {});
        if (!fs::exists(shipped_ / "saga_banks")) {
            fs::create_directory_symlink(fs::path(TILLORA_SHIPPED_DIR) / "saga_banks", shipped_ / "saga_banks");
        }
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        auto game = Launch(extra);
        // These sessions read the unlock and the map themselves.
        game->AnswerSagaUnlock(false);
        return game;
    }

    // The lobby with the saga's button uncovered, as `wanted` reads it.
    static std::string WaitForTheButton(GameProcess& game, const std::string& what,
                                        const std::function<bool(const std::string&)>& wanted) {
        return WaitSkippingStories(game, what, [&wanted](const std::string& s) {
            return !SagaButtonNumber(s).empty() && !Contains(s, MapLayer) && !Contains(s, LockLayer) && wanted(s);
        });
    }

    // Plays the saga level's board words, the first one as its letter tutorial guides it; the last one without
    // waiting.
    void PlaySagaLevel(GameProcess& game, std::int32_t level) {
        const std::vector<std::string> words = saga_->Words(level);
        ASSERT_FALSE(words.empty());
        std::string board = game.WaitForScreen("saga level " + std::to_string(level), [](const std::string& s) {
            return Contains(s, "Letters: ") && !Contains(s, MapLayer);
        });
        std::vector<std::string> rest = words;
        if (Contains(board, "+ SagaTutorial\n")) {
            // OK takes presses once it has scaled in after the dimming: pressed until the guide shows.
            const std::string guide =
                PressSkippingStories(game, "OK", "the saga's letter guide", [](const std::string& s) {
                    return !GuidedWord(s).empty() && !BoardOf(s).empty();
                });
            const GuidedLevel guided = PlayTheGuidedWord(game, words, guide);
            board = guided.screen;
            rest = guided.rest;
        }
        if (rest.empty()) {
            return;
        }
        PlayAllButTheLast(game, BoardOf(board), rest);
        game.Type(rest.back());
    }

    // The map after a won saga level, its reward sequence over (the first level's info view closed).
    std::string WaitForTheMapAfter(GameProcess& game, std::int32_t level) {
        const std::string next = "] Level " + std::to_string(level + 1) + " (current)";
        const std::string map =
            game.WaitForScreen("the map moved on past level " + std::to_string(level),
                               [&next](const std::string& s) { return Contains(s, MapLayer) && Contains(s, next); });
        return map;
    }

    // The map's tutorial, when it shows, past its second step: its button points the indicator at level 1's slot,
    // which then answers. The map as it is then.
    static std::string PointTheTutorial(GameProcess& game, const std::string& map) {
        if (!Contains(map, MapTutorial)) {
            return map;
        }
        game.Type(ButtonNumber(map, "Next"));
        return game.WaitForScreen("the tutorial's indicator", [](const std::string& s) {
            return Contains(s, MapLayer) && Contains(s, "] Level 1 (current)\n") && Contains(s, MapIndicator) &&
                   !Contains(s, MapTutorial);
        });
    }

    Json::JsonValue SavedSaga() const { return SavedFeatureState(ReadSave(SavePath()), "Saga"); }

    // The coins the level rush paid between two saves (see LevelRushCoinsPaid), by the shipped campaign (the
    // copies keep its file).
    static std::int64_t RushCoins(const Json::JsonValue& before, const Json::JsonValue& after) {
        std::ifstream file(fs::path(TILLORA_RESOURCES_DIR) / "configuration" / "levelRush.json");
        const std::string configuration((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return LevelRushCoinsPaid(before, after, configuration);
    }

    fs::path shipped_ = root_ / "shipped";
    std::unique_ptr<ShippedLevels> saga_;
};

TEST_F(SagaSessionTest, TheButtonUnlocksAfterTheThirdLevelAndTheTrialPlaysThreeLevelsToTheLockScreen) {
    // A new player, an hour in the past: below main level 3 the button is locked. The trial's delay counts from here.
    {
        auto game = LaunchOverTheCopy({"--clock-offset", "-1h"});
        const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(SagaButtonState(lobby), "locked") << lobby;
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, levels_->Words(1));
        LeaveWonLevel(*game);
        game->WaitForText("Level 1 complete!");
        EXPECT_EQ(game->Quit(), 0);
    }
    // At main level 3 within the trial's first minute: the countdown, no level.
    Json::JsonValue save = ReadSave(SavePath());
    save["player"]["vars"]["level"] = "3";
    WriteSave(SavePath(), save);
    {
        auto game = LaunchOverTheCopy({"--clock-offset", "-1h"});
        const std::string lobby = WaitForTheButton(*game, "the trial's countdown",
                                                   [](const std::string& s) { return SagaButtonState(s).has_value(); });
        EXPECT_TRUE(std::regex_match(*SagaButtonState(lobby), std::regex("([0-9]+m )?[0-9]+s"))) << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }

    // An hour later, main level 3 won (the second skipped in the save, with the hammer's and the dictionary's tips it
    // teaches): on the way back the button plays its unlock over the lobby and waits for its press.
    save = ReadSave(SavePath());
    save["player"]["vars"]["level"] = "2";
    save["player"]["tutorials"].push_back("Hammer");
    save["player"]["tutorials"].push_back("Dictionary");
    WriteSave(SavePath(), save);
    std::int64_t coinsBeforeSaga = 0;
    {
        auto game = LaunchOverTheCopy();
        const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(SagaButtonState(lobby), "locked") << lobby;
        PlayFromLobby(*game);
        WaitForTheLevel(*game, 3);
        for (const std::string& word : levels_->Words(3)) {
            game->Type(word);
        }
        LeaveWonLevel(*game);
        const std::string unlock = game->WaitForScreen("the button's unlock", [](const std::string& s) {
            return Contains(s, UnlockTooltip) && !SagaButtonNumber(s).empty();
        });
        EXPECT_FALSE(SagaButtonState(unlock).has_value()) << "the unlock shows the button's title only\n" << unlock;
        // The button takes taps once the lobby has dimmed (the tooltip then scales in): tapped until the map opens.
        const auto mapOpened = [](const std::string& s) {
            return Contains(s, MapLayer) && Contains(s, "] Level 1 (current) (disabled)\n") && Contains(s, MapTutorial);
        };
        std::string opened;
        for (int tap = 0; tap < 10 && opened.empty(); ++tap) {
            game->Type(SagaButtonNumber(unlock));
            opened = game->WaitForScreenWithin(std::chrono::seconds(2), mapOpened);
        }
        if (opened.empty()) {
            opened = game->WaitForScreen("the map from the button", mapOpened);
        }
        const std::string map = LayerOf(opened, MapLayer);
        EXPECT_FALSE(Contains(opened, UnlockTooltip)) << opened;
        EXPECT_TRUE(Contains(map, "] Level 2 \xC2\xB7 +100 Coins (disabled)\n"))
            << "no slot answers while the tooltip shows\n"
            << map;
        EXPECT_FALSE(Contains(map, MapIndicator)) << map;
        EXPECT_TRUE(Contains(map, "] Info\n") && Contains(map, "] Exit\n")) << map;
        EXPECT_FALSE(Contains(map, "Level 30")) << "only the slots on screen exist\n" << map;
        EXPECT_FALSE(Contains(map, "\nCoins\n")) << "no counters without a reward\n" << map;

        // The tooltip's button: the indicator points at level 1, whose slot alone answers.
        const std::string pointed = PointTheTutorial(*game, opened);
        EXPECT_TRUE(Contains(pointed, "] Level 2 \xC2\xB7 +100 Coins (disabled)\n")) << pointed;

        // Saga level 1 from the saga pack; its win brings the map back with the avatar on level 2 and the info
        // view opened by itself.
        game->Type(ButtonNumber(pointed, "Level 1 (current)"));
        PlaySagaLevel(*game, 1);
        const std::string won = WaitForTheMapAfter(*game, 1);
        EXPECT_TRUE(Contains(won, "Level 1 \xC2\xB7 done")) << won;
        EXPECT_FALSE(Contains(won, MapTutorial) || Contains(won, MapIndicator)) << won;
        const std::string info = game->WaitForScreen("the info view", [](const std::string& s) {
            return Contains(s, MapLayer) && Contains(s, "How to play\n");
        });
        EXPECT_TRUE(Contains(info, "Find all words that contain the Letters\n")) << info;
        // Its pages: ">" fades to the benefits, "<" back to how to play.
        game->Type(ButtonNumber(info, ">"));
        const std::string benefits = game->WaitForScreen("the benefits page", [](const std::string& s) {
            return Contains(s, MapLayer) && Contains(s, "  Benefits\n") && !Contains(s, "How to play\n");
        });
        game->Type(ButtonNumber(benefits, "<"));
        game->WaitForScreen("back on how to play", [](const std::string& s) {
            return Contains(s, MapLayer) && Contains(s, "How to play\n") && !Contains(s, "  Benefits\n");
        });
        game->Type("Close");
        game->WaitForScreen("the info view closed", [](const std::string& s) {
            return Contains(s, MapLayer) && !Contains(s, "How to play\n");
        });
        game->Type("Exit");
        const std::string back = WaitForTheButton(*game, "the lobby after saga level 1",
                                                  [](const std::string& s) { return SagaButtonState(s) == "Level 2"; });
        coinsBeforeSaga = CounterOf(back, "Coins").value_or(-1);
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedSaga().value("lvl", -1), 1);
    const Json::JsonValue beforeLevel2 = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(beforeLevel2).coins, coinsBeforeSaga);

    // Saga level 2, the game killed right after its win: the level and its 100 coins are saved together or not at
    // all; played again and killed right after its save, the reward is there once.
    const auto playLevel2AndKill = [this](const std::function<bool(const std::string&)>& killWhen) {
        auto game = LaunchOverTheCopy();
        const std::string lobby = WaitForTheButton(
            *game, "the button at saga level 2", [](const std::string& s) { return SagaButtonState(s) == "Level 2"; });
        game->Type(SagaButtonNumber(lobby));
        const std::string map = game->WaitForScreen("the map at level 2", [](const std::string& s) {
            return Contains(s, MapLayer) && Contains(s, "] Level 2 (current) \xC2\xB7 +100 Coins\n");
        });
        EXPECT_FALSE(Contains(map, MapTutorial)) << "the tutorial ended with the first tap\n" << map;
        game->Type(ButtonNumber(map, "Level 2 (current) \xC2\xB7 +100 Coins"));
        PlaySagaLevel(*game, 2);
        game->WaitForScreen("saga level 2 won", killWhen);
        game->Kill();
    };
    const auto won = [](const std::string& s) {
        const std::string board = BoardOf(s);
        return !board.empty() && HiddenCells(board) == 0;
    };
    playLevel2AndKill(won);
    Json::JsonValue killed = ReadSave(SavePath());
    if (SavedFeatureState(killed, "Saga").value("lvl", -1) != 2) {
        EXPECT_EQ(SavedFeatureState(killed, "Saga").value("lvl", -1), 1);
        // (The level rush's stage reward, when it paid the level, is saved with the level or not at all too.)
        EXPECT_EQ(SavedBalances(killed).coins, coinsBeforeSaga + RushCoins(beforeLevel2, killed))
            << "a kill before the save keeps neither; the rush saved "
            << SavedFeatureState(beforeLevel2, "LevelRush").dump() << " then "
            << SavedFeatureState(killed, "LevelRush").dump();
        const fs::path save = SavePath();
        playLevel2AndKill(
            [save](const std::string&) { return SavedFeatureState(ReadSave(save), "Saga").value("lvl", -1) == 2; });
        killed = ReadSave(SavePath());
    }
    EXPECT_EQ(SavedFeatureState(killed, "Saga").value("lvl", -1), 2);
    const std::int64_t coinsAfterLevel2 = SavedBalances(killed).coins;
    EXPECT_GE(coinsAfterLevel2 - coinsBeforeSaga, 100);

    // Restarted: nothing more is paid; level 3, the trial's last, closes the map into the lock screen.
    {
        auto game = LaunchOverTheCopy();
        const std::string lobby = WaitForTheButton(
            *game, "the button at saga level 3", [](const std::string& s) { return SagaButtonState(s) == "Level 3"; });
        EXPECT_EQ(CounterOf(lobby, "Coins"), coinsAfterLevel2) << lobby;
        game->Type(SagaButtonNumber(lobby));
        const std::string map = game->WaitForScreen("the map at level 3", [](const std::string& s) {
            return Contains(s, MapLayer) && Contains(s, "] Level 3 (current)\n");
        });
        EXPECT_FALSE(Contains(map, "+100 Coins")) << "a paid reward is shown no more\n" << map;
        game->Type(ButtonNumber(map, "Level 3 (current)"));
        PlaySagaLevel(*game, 3);
        const std::string locked = game->WaitForScreen("the lock screen after the trial",
                                                       [](const std::string& s) { return Contains(s, LockLayer); });
        const std::string lock = LayerOf(locked, LockLayer);
        EXPECT_TRUE(Contains(lock, "NEW TRIAL PUZZLES UNLOCK IN\n")) << lock;
        EXPECT_TRUE(std::regex_search(lock, std::regex("\n *1h 59m\n"))) << lock;
        EXPECT_TRUE(Contains(lock, "] Continue\n")) << lock;
        EXPECT_FALSE(Contains(locked, MapLayer)) << locked;
        // Continue opens the VIP offer; closed, the lobby shows the next trial's countdown.
        game->Type("Continue");
        game->WaitForScreen("the VIP offer after the lock screen", [](const std::string& s) {
            return Contains(s, VipOfferHeader) && !Contains(s, LockLayer);
        });
        game->Type("back");
        const std::string back = WaitForTheButton(*game, "the lobby after the trial", [](const std::string& s) {
            return SagaButtonState(s).has_value() && std::regex_match(*SagaButtonState(s), std::regex("1h 5[89]m"));
        });
        EXPECT_FALSE(Contains(back, LockLayer)) << back;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedSaga().value("lvl", -1), 3);
    EXPECT_GE(SavedBalances(ReadSave(SavePath())).coins, coinsAfterLevel2);
}

// In the window: a press on the locked button below main level 3 opens the lock screen (its purple panel and orange
// continue button); at main level 3, past the trial's delay, the press opens the map (its green map and golden
// slots) with its tutorial, whose dim covers all but the slot it points at.
TEST_F(SagaSessionTest, TheWindowShowsTheLockScreenAndTheMap) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    // A player who has won the first level (a new one meets the level's start popup first), an hour in the past.
    {
        auto game = LaunchOverTheCopy({"--clock-offset", "-1h"});
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    // The button pressed once the lobby shows it; a press that met the lobby still busy is made again.
    const auto press = [](GameProcess& game, const std::string& wanted) {
        const auto shown = [&wanted](const std::string& s) { return Contains(s, wanted); };
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::string lobby = WaitForTheButton(game, "the saga's button",
                                                       [](const std::string& s) { return !ShowsLevelStartPopup(s); });
            game.Type(SagaButtonNumber(lobby));
            const std::string opened = game.WaitForScreenWithin(std::chrono::seconds(20), shown);
            if (!opened.empty()) {
                return opened;
            }
        }
        return game.WaitForScreen(wanted, shown);
    };
    const fs::path lockShot = root_ / "saga_lock_screen.png";
    {
        auto game = LaunchOverTheCopy({"--window", "--input", "--screenshot", lockShot.string()});
        const std::string locked = press(*game, "NEW TRIAL PUZZLES UNLOCK IN 3\n");
        EXPECT_TRUE(Contains(locked, "] Continue\n")) << locked;
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Json::JsonValue save = ReadSave(SavePath());
    save["player"]["vars"]["level"] = "3";
    WriteSave(SavePath(), save);
    // The map opens with its tutorial: past its first step the dim covers the map and the pointed slot is drawn
    // above it.
    const fs::path mapShot = root_ / "saga_map.png";
    {
        auto game = LaunchOverTheCopy({"--window", "--input", "--screenshot", mapShot.string()});
        press(*game, MapTutorial);
        // "Next" is pressed once the tooltip has scaled in (0.7 s).
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const auto pointedShown = [](const std::string& s) {
            return Contains(s, MapLayer) && Contains(s, "] Level 1 (current)\n") && Contains(s, MapIndicator) &&
                   !Contains(s, MapTutorial);
        };
        std::string pointed;
        for (int attempt = 0; attempt < 3 && pointed.empty(); ++attempt) {
            game->Type("Next");
            pointed = game->WaitForScreenWithin(std::chrono::seconds(5), pointedShown);
        }
        ASSERT_FALSE(pointed.empty()) << game->Output();
        EXPECT_FALSE(Contains(LayerOf(pointed, MapLayer), "How to play\n")) << pointed;
        // The indicator's scale-in (0.5 s) over.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture lock(lockShot);
    ASSERT_TRUE(lock.Loaded()) << IMG_GetError();
    const int panel = lock.Count(ToRgb(0.22f, 0.12f, 0.3f));
    const int button = lock.Count(ToRgb(0.95f, 0.6f, 0.2f));
    EXPECT_GT(panel, 5 * button) << panel << " " << button;
    EXPECT_GT(button, 3000) << button;
    // The green map and its golden slots under the tutorial's dim (black at 0.55), the pointed slot golden above it.
    Picture map(mapShot);
    ASSERT_TRUE(map.Loaded()) << IMG_GetError();
    const auto dimmed = [](float r, float g, float b) { return ToRgb(0.45f * r, 0.45f * g, 0.45f * b); };
    const int field = map.Count(dimmed(0.55f, 0.78f, 0.45f));
    const int slots = map.Count(dimmed(0.95f, 0.75f, 0.3f));
    const int pointed = map.Count(ToRgb(0.95f, 0.75f, 0.3f));
    EXPECT_LT(20 * map.Count(ToRgb(0.55f, 0.78f, 0.45f)), field) << "the dim covers the whole map";
    EXPECT_GT(field, 2 * slots) << field << " " << slots;
    EXPECT_GT(slots, 3000) << slots;
    EXPECT_GT(pointed, 300) << "the pointed slot above the dim";
    EXPECT_LT(pointed, slots) << pointed << " " << slots;
}

// A subscriber at main level 3 past the trial's delay: over a copy whose VIP campaign (word-game multiplier 2) is
// every player's, with the saga on.
class SagaVipSessionTest : public SagaSessionTest {
protected:
    // The campaign's "bm" and "wgm"; the levels of the saga's first trial.
    void PrepareASubscriber(const std::string& brillianceMultiplier = "1.0", const std::string& wordMultiplier = "2.0",
                            int firstTrialLevels = 3) {
        // The first level won an hour in the past (the trial's delay is over), before the campaign is on.
        {
            auto game = LaunchOverTheCopy({"--clock-offset", "-1h"});
            PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
        }
        WriteShippedFolder(shipped_, [&brillianceMultiplier, &wordMultiplier, firstTrialLevels](const std::string& file,
                                                                                                std::string& text) {
            if (file == "saga.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["c"][0]["ta"][0]["ul"] = firstTrialLevels;
                text = config.dump();
            }
            if (file == "vip_benefits.json") {
                text = R"({"vf":1,"vh":"built-in","ts":0,"f":0,"sg":1,"s":[0],"c":[
                    {"id":3,"sg":1,"s":[0],"n":"VIP","wgm":)" +
                       wordMultiplier + R"(,"bm":)" + brillianceMultiplier + R"(,"na":false,"po":[],"sp":[]}]})";
            }
        });
        Json::JsonValue save = ReadSave(SavePath());
        save["player"]["vars"]["level"] = "3";
        WriteSave(SavePath(), save);
        prepared_ = save;
        const std::string group = save["player"].value("dif_group", std::string());
        levelCoins_ = CoinsOf(saga_->Rules(1, group));
    }

    // From the lobby's button (pressed again when it met the lobby still busy), saga level 1 played; the lobby's
    // coins before it.
    void PlaySagaLevel1(GameProcess& game) {
        std::string opened;
        for (int attempt = 0; attempt < 3 && opened.empty(); ++attempt) {
            const std::string lobby = WaitForTheButton(game, "the saga's button at level 1", [](const std::string& s) {
                return SagaButtonState(s) == "Level 1" && !ShowsLevelStartPopup(s);
            });
            coinsBefore_ = CounterOf(lobby, "Coins").value_or(-1);
            game.Type(SagaButtonNumber(lobby));
            opened = game.WaitForScreenWithin(std::chrono::seconds(20), [](const std::string& s) {
                return Contains(s, MapLayer) && Contains(s, "] Level 1 (current)") &&
                       (Contains(s, MapTutorial) || Contains(s, "] Level 1 (current)\n"));
            });
        }
        ASSERT_FALSE(opened.empty()) << game.Output();
        game.Type(ButtonNumber(PointTheTutorial(game, opened), "Level 1 (current)"));
        PlaySagaLevel(game, 1);
    }

    // Saga level 1 played by the subscriber until its VIP double reward came over the map and the map showed after
    // it: the game's output and the brilliance points the level gained (saved).
    struct DoubledLevel {
        std::string output;
        std::int64_t gainedBrilliance = 0;
    };
    DoubledLevel PlaySagaLevel1ToItsVipDoubleReward(const char* what) {
        const auto brilliance = [](const Json::JsonValue& save) {
            return save["player"]["inventory"].value("Brilliance", std::int64_t{0});
        };
        const std::int64_t before = brilliance(ReadSave(SavePath()));
        DoubledLevel played;
        auto game = LaunchOverTheCopy();
        PlaySagaLevel1(*game);
        game->WaitForScreen(what,
                            [](const std::string& s) { return Contains(s, MapLayer) && Contains(s, VipRewardLayer); });
        WaitForTheMapAfter(*game, 1);
        EXPECT_EQ(game->Quit(), 0);
        played.output = game->Output();
        played.gainedBrilliance = brilliance(ReadSave(SavePath())) - before;
        return played;
    }

    std::int64_t coinsBefore_ = 0;
    std::int64_t levelCoins_ = 0;
    // The save as the subscriber was prepared.
    Json::JsonValue prepared_;
};

// Saga level 1's reward comes back with the map as the VIP double reward ("x2"): its coins paid twice with the
// level, saved; a restart shows the saved coins and pays nothing more.
TEST_F(SagaVipSessionTest, ASubscribersWonSagaLevelShowsTheVipDoubleRewardOverTheMap) {
    PrepareASubscriber();
    {
        auto game = LaunchOverTheCopy();
        PlaySagaLevel1(*game);
        const std::string doubled = game->WaitForScreen("the VIP double reward over the map", [](const std::string& s) {
            return Contains(s, MapLayer) && Contains(s, VipRewardLayer);
        });
        EXPECT_TRUE(Contains(LayerOf(doubled, VipRewardLayer), "x2\n")) << doubled;
        WaitForTheMapAfter(*game, 1);
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue saved = ReadSave(SavePath());
    EXPECT_EQ(SavedFeatureState(saved, "Saga").value("lvl", -1), 1);
    // With the level rush's stage reward for the level, when it paid one.
    EXPECT_EQ(SavedBalances(saved).coins, coinsBefore_ + 2 * levelCoins_ + RushCoins(prepared_, saved))
        << "the level's coins and their VIP share";
    {
        auto game = LaunchOverTheCopy();
        const std::string lobby = WaitForTheButton(
            *game, "the button at saga level 2", [](const std::string& s) { return SagaButtonState(s) == "Level 2"; });
        EXPECT_EQ(CounterOf(lobby, "Coins"), SavedBalances(saved).coins) << "paid once\n" << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }
}

// With the campaign's brilliance multiplier above 1 too, the points the level gained join the VIP double reward
// (the shipped brilliance campaign is every player's): the popup lists them after the coins and shovels.
TEST_F(SagaVipSessionTest, WithBothMultipliersTheLevelsBrillianceJoinsTheVipDoubleReward) {
    PrepareASubscriber("2.0");
    const auto [output, gained] = PlaySagaLevel1ToItsVipDoubleReward("the VIP double reward over the map");
    ASSERT_GT(gained, 0);
    // The popup first shows each item at its base (the amount over the multiplier) with "x2": the gained points
    // were paid twice by the campaign, so the third item, after the coins and shovels, reads half of them.
    const std::string shown = LayerOf(output, VipRewardLayer).substr(0, 200);
    const std::string item = "\\+[0-9]+\n *x2\n *";
    EXPECT_TRUE(std::regex_search(shown, std::regex(item + item + "\\+" + std::to_string(gained / 2) + "\n *x2\n")))
        << gained << "\n"
        << shown;
}

// With only the brilliance multiplier above 1, the level's reward is presented as usual and the points follow as a
// VIP double reward of their own: one item, half of the points paid, "x2".
TEST_F(SagaVipSessionTest, WithOnlyTheBrillianceMultiplierThePointsFollowAsTheirOwnVipDoubleReward) {
    PrepareASubscriber("2.0", "1.0");
    const auto [output, gained] = PlaySagaLevel1ToItsVipDoubleReward("the points' VIP double reward over the map");
    ASSERT_GT(gained, 0);
    const std::string shown = LayerOf(output, VipRewardLayer).substr(0, 120);
    EXPECT_TRUE(std::regex_search(
        shown, std::regex("^\\+ VipRewardPopup\n *\\+" + std::to_string(gained / 2) + "\n *x2\n *[^+ ]")))
        << gained << "\n"
        << shown;
}

// With only the word-game multiplier above 1, the level's reward comes as the VIP double reward, and then the points
// the level gained show on the map's brilliance widget, counted up to the saved balance.
TEST_F(SagaVipSessionTest, WithOnlyTheWordGameMultiplierThePointsCountUpOnTheMapsBrillianceWidget) {
    PrepareASubscriber();
    auto game = LaunchOverTheCopy();
    PlaySagaLevel1(*game);
    game->WaitForScreen("the VIP double reward over the map",
                        [](const std::string& s) { return Contains(s, MapLayer) && Contains(s, VipRewardLayer); });
    const std::string counted = game->WaitForScreen("the points on the map's widget", [](const std::string& s) {
        return Contains(s, MapLayer) && !Contains(s, VipRewardLayer) &&
               std::regex_search(s, std::regex("\n +Brilliance [0-9]+\n"));
    });
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(game->Quit(), 0);
    // The widget's count ends at the balance saved with the level (the level screen's own counter is not indented).
    const std::int64_t saved = ReadSave(SavePath())["player"]["inventory"].value("Brilliance", std::int64_t{0});
    EXPECT_TRUE(std::regex_search(game->Output(), std::regex("\n +Brilliance " + std::to_string(saved) + "\n")))
        << saved << "\n"
        << LayerOf(counted, MapLayer);
}

// A first trial of one level, with only the brilliance multiplier above 1: the points' VIP double reward shows over
// the map, and only once it has closed does the map close into the lock screen, which nothing covers.
TEST_F(SagaVipSessionTest, AtATrialsLastLevelThePointsVipDoubleRewardClosesBeforeTheLockScreen) {
    PrepareASubscriber("2.0", "1.0", 1);
    auto game = LaunchOverTheCopy();
    PlaySagaLevel1(*game);
    game->WaitForScreen("the points' VIP double reward over the map", [](const std::string& s) {
        return Contains(s, MapLayer) && Contains(s, VipRewardLayer) && !Contains(s, LockLayer);
    });
    const std::string locked = game->WaitForScreen("the lock screen after the trial",
                                                   [](const std::string& s) { return Contains(s, LockLayer); });
    EXPECT_FALSE(Contains(locked, VipRewardLayer)) << locked;
    EXPECT_TRUE(Contains(LayerOf(locked, LockLayer), "] Continue\n")) << locked;
    const std::string covered = game->WaitForScreenWithin(std::chrono::seconds(5), [](const std::string& s) {
        return Contains(s, LockLayer) && Contains(s, VipRewardLayer);
    });
    EXPECT_TRUE(covered.empty()) << "a VIP double reward over the lock screen\n" << covered;
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedSaga().value("lvl", -1), 1);
}

// Killed right after the win: the level, its coins and their VIP share are saved together or not at all (a lost win
// is played again, killed once its save is written); a restart then pays nothing more.
TEST_F(SagaVipSessionTest, AKillRightAfterTheWinKeepsTheLevelAndItsVipShareTogetherOrNeither) {
    PrepareASubscriber();
    const auto playAndKill = [this](const std::function<bool(const std::string&)>& killWhen) {
        auto game = LaunchOverTheCopy();
        PlaySagaLevel1(*game);
        game->WaitForScreen("saga level 1 won", killWhen);
        game->Kill();
    };
    playAndKill([](const std::string& s) {
        const std::string board = BoardOf(s);
        return !board.empty() && HiddenCells(board) == 0;
    });
    // The coins before the first play: the second play's lobby shows also what the level rush paid the first.
    const std::int64_t coinsAtStart = coinsBefore_;
    Json::JsonValue killed = ReadSave(SavePath());
    if (SavedFeatureState(killed, "Saga").value("lvl", 0) != 1) {
        EXPECT_EQ(SavedFeatureState(killed, "Saga").value("lvl", 0), 0);
        EXPECT_EQ(SavedBalances(killed).coins, coinsAtStart + RushCoins(prepared_, killed))
            << "a kill before the save keeps neither";
        // A kill between the rush's save and the saga's leaves the rush's coins and count (a level won in its
        // time) and the saga level unwon: won again in the rush's time, the replay counts and pays again.
        const fs::path save = SavePath();
        playAndKill(
            [save](const std::string&) { return SavedFeatureState(ReadSave(save), "Saga").value("lvl", 0) == 1; });
        killed = ReadSave(SavePath());
    }
    EXPECT_EQ(SavedFeatureState(killed, "Saga").value("lvl", 0), 1);
    EXPECT_EQ(SavedBalances(killed).coins, coinsAtStart + 2 * levelCoins_ + RushCoins(prepared_, killed))
        << "the VIP share saved with the level; the rush saved " << SavedFeatureState(killed, "LevelRush").dump();
    {
        auto game = LaunchOverTheCopy();
        const std::string lobby = WaitForTheButton(
            *game, "the button at saga level 2", [](const std::string& s) { return SagaButtonState(s) == "Level 2"; });
        EXPECT_EQ(CounterOf(lobby, "Coins"), SavedBalances(killed).coins) << "paid once\n" << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, SavedBalances(killed).coins);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
