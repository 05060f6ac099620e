// The challenge center played in the game's executable, in the terminal: the first lobby starts the built-in
// campaign's three daily challenges, a won level moves "Win 3 levels" on (three complete it), the lobby's "Challenges"
// window shows each challenge with its count and reward and a "Claim" once it is done, and the reward is paid once:
// across a restart, and across a kill at any moment after "Claim" (the next start has either the coins and the
// challenge collected, or neither and the challenge still waiting, never the coins twice). Over a copy of the shipped
// files with the popups of a completed challenge on, the challenge completed in a level shows its note and the next
// lobby the button tutorial, which opens the center on that challenge to claim it; the same in the game's window
// (the level's button, the note and the tutorial in screenshots). Over a copy whose later campaign's daily
// challenges are skippable, two days on a row's skip plays the house video and replaces its challenge once.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

constexpr const char* WinLevelsChallenge = "0WinXLevelsDaily";
constexpr std::int64_t WinLevelsReward = 30;

// The challenge center's saved state inside a save (its text is written with single quotes); null when none.
Json::JsonValue ChallengeCenterStateOf(const Json::JsonValue& save) {
    const Json::JsonValue& features = save["player"]["features"];
    if (!features.is_array()) {
        return nullptr;
    }
    for (const auto& feature : features) {
        if (feature.value("f", std::string()) == "ChallengeCenter") {
            std::string text = feature.value("s", std::string());
            std::replace(text.begin(), text.end(), '\'', '"');
            return Json::JsonValue::parse(text, nullptr, false);
        }
    }
    return nullptr;
}

// The save with the challenge center's state replaced (written back as the game writes it).
void WriteChallengeCenterState(Json::JsonValue& save, const Json::JsonValue& state) {
    std::string text = state.dump();
    std::replace(text.begin(), text.end(), '"', '\'');
    for (auto& feature : save["player"]["features"]) {
        if (feature.value("f", std::string()) == "ChallengeCenter") {
            feature["s"] = text;
        }
    }
}

// The saved state of a challenge of the daily list, null when the list does not hold it.
Json::JsonValue SavedDailyChallenge(const Json::JsonValue& save, const std::string& id) {
    const Json::JsonValue state = ChallengeCenterStateOf(save);
    if (!state.is_object() || !state["c"]["dcs"].is_array()) {
        return nullptr;
    }
    for (const auto& challenge : state["c"]["dcs"]) {
        if (challenge.value("n", std::string()) == id) {
            return challenge;
        }
    }
    return nullptr;
}

// Sets the saved progress of the daily challenge (and, with `done`, ends it: completed, its reward waiting).
void SetSavedProgress(const fs::path& path, const std::string& id, std::int32_t progress, bool done) {
    Json::JsonValue save = ReadSave(path);
    Json::JsonValue state = ChallengeCenterStateOf(save);
    ASSERT_TRUE(state.is_object()) << "no challenge center state in the save";
    bool found = false;
    for (auto& challenge : state["c"]["dcs"]) {
        if (challenge.value("n", std::string()) == id) {
            challenge["p"] = progress;
            if (done) {
                challenge["et"] = challenge.value("st", std::int64_t{0}) + 60;
            }
            found = true;
        }
    }
    ASSERT_TRUE(found) << id << " is not in the saved daily list";
    WriteChallengeCenterState(save, state);
    WriteSave(path, save);
}

// The screen's lines without their indentation (the window's depth depends on what is under it).
std::string Unindented(const std::string& screen) {
    std::string text;
    std::size_t start = 0;
    while (start < screen.size()) {
        std::size_t end = screen.find('\n', start);
        end = end == std::string::npos ? screen.size() : end + 1;
        const std::size_t first = screen.find_first_not_of(' ', start);
        text += first < end ? screen.substr(first, end - first) : screen.substr(start, end - start);
        start = end;
    }
    return text;
}

// How often `text` occurs in `log`.
std::size_t Occurrences(const std::string& log, const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

bool ShowsChallengeWindow(const std::string& screen) {
    return Contains(screen, "+ ChallengeMainPopup\n") && Contains(screen, "Challenge center\n");
}

// From the idle lobby: the challenge window opened with the lobby's button.
std::string OpenChallenges(GameProcess& game) {
    game.Type("Challenges");
    return game.WaitForScreen("the challenge window", ShowsChallengeWindow);
}

// The challenge window once it shows every text of `rows` (unindented): a row counts its progress up from what
// the player last saw, and shows its claim only once counted.
std::string WaitForChallengeRows(GameProcess& game, const std::vector<std::string>& rows) {
    return game.WaitForScreen("the challenge rows counted", [rows](const std::string& s) {
        return ShowsChallengeWindow(s) && std::all_of(rows.begin(), rows.end(), [&s](const std::string& row) {
                   return Contains(Unindented(s), row);
               });
    });
}

// From the idle lobby: the challenge window opened, and waited for until it shows `rows`.
std::string OpenChallengesShowing(GameProcess& game, const std::vector<std::string>& rows) {
    OpenChallenges(game);
    return WaitForChallengeRows(game, rows);
}

// From the challenge window: `button` pressed until the window has gone (a row takes no press until it has
// popped in); the screen then, empty when the window never went.
std::string PressUntilTheWindowGoes(GameProcess& game, const std::string& button,
                                    const std::function<bool(const std::string&)>& gone) {
    std::string screen;
    for (int press = 0; press < 10 && screen.empty(); ++press) {
        game.Type(button);
        screen = game.WaitForScreenWithin(
            std::chrono::seconds(3), [&gone](const std::string& s) { return !ShowsChallengeWindow(s) && gone(s); });
    }
    return screen;
}

// The lobby with its play button, no story over it, the challenges' button there.
std::string WaitForIdleLobby(GameProcess& game) {
    return WaitSkippingStories(game, "the idle lobby", [](const std::string& s) {
        return ShowsLobbyPlay(s) && !ShowsStory(s) && Contains(s, "Challenges") && CounterOf(s, "Coins").has_value();
    });
}

// From the challenge window: Close, and the window gone.
void CloseChallenges(GameProcess& game) {
    game.Type("Close");
    game.WaitForScreen("the window closed", [](const std::string& s) { return !ShowsChallengeWindow(s); });
}

// After "Claim" on "Win 3 levels": the window without its row and the coins counted to `paid`; empty when that
// never shows.
std::string WaitForWinLevelsPaid(GameProcess& game, const std::string& what, std::int64_t paid) {
    return game.WaitForScreen(what, [paid](const std::string& s) {
        return ShowsChallengeWindow(s) && !Contains(s, "Win 3 levels\n") && CounterOf(s, "Coins") == paid;
    });
}

// From the idle lobby: the second level started and won with its last word (what follows the win is the caller's).
void WinLevelTwoToItsLastWord(GameProcess& game, const ShippedLevels& levels) {
    StartTheNextLevel(game);
    const std::string level = WaitForTheLevel(game, 2);
    const auto words = levels.Words(2);
    PlayAllButTheLast(game, BoardOf(level), words);
    game.Type(words.back());
}

// After a won level whose challenge completed: the challenge-button tutorial in the lobby, through the level's
// completed popup when it shows first; empty when it never shows.
std::string WaitForTheChallengeTutorial(GameProcess& game) {
    const auto showsTutorial = [](const std::string& s) {
        return Contains(s, "+ ChallengeTutorialPopup\n") && Contains(s, "] Show me\n");
    };
    std::string tutorial = WaitSkippingStories(
        game, "the lobby's tutorial or the level-completed popup",
        [&showsTutorial](const std::string& s) { return showsTutorial(s) || ShowsLevelCompletedPopup(s); });
    if (!showsTutorial(tutorial)) {
        game.Type("Home");
        tutorial = WaitSkippingStories(game, "the challenge-button tutorial in the lobby", showsTutorial);
    }
    return tutorial;
}

// A kill test's seed: random, or TILLORA_KILL_SEED to replay one; printed with `what`.
std::uint32_t ChallengeCenterKillSeed(const std::string& what) {
    std::uint32_t seed = std::random_device()();
    if (const char* text = std::getenv("TILLORA_KILL_SEED")) {
        seed = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    }
    std::cout << what << " kill seed " << seed << "\n";
    return seed;
}

class ChallengeCenterSessionTest : public FarmSession {
protected:
    ChallengeCenterSessionTest() : FarmSession("challenge_center") {}

    // A player who has won the first level: its start activated the daily challenges, its level counted.
    void WinTheFirstLevelAsANewPlayer() {
        auto game = Launch({"--debug"});
        WinTheFirstLevel(*game, *levels_);
        ASSERT_TRUE(Contains(LogText(), "ChallengeCenterProgressChangedMessage(Campaign={Challenges (1), Active}, "
                                        "Challenge={WinXLevels 1/3})"))
            << LogText();
    }
};

TEST_F(ChallengeCenterSessionTest, AWonLevelMovesWinLevelsOnAndItsRewardIsPaidOnceAcrossRestarts) {
    WinTheFirstLevelAsANewPlayer();
    // The first lobby activated the three daily challenges of the built-in campaign.
    for (const char* kind : {"WinXLevels 0/3", "CompleteXWords 0/15", "FindXBonusWords 0/2"}) {
        EXPECT_EQ(
            Occurrences(LogText(), std::string("ChallengeCenterChallengeActivatedMessage(Campaign={Challenges (1), "
                                               "Active}, Challenge={") +
                                       kind + "})"),
            1u)
            << kind;
    }
    for (const char* id : {"0WinXLevelsDaily", "1CompleteXWordsDaily", "2FindXBonusWordsDaily"}) {
        EXPECT_TRUE(SavedDailyChallenge(ReadSave(SavePath()), id).is_object()) << id;
    }
    EXPECT_EQ(SavedDailyChallenge(ReadSave(SavePath()), WinLevelsChallenge).value("p", 0), 1);

    {
        auto game = Launch();
        WaitForIdleLobby(*game);
        // Every word of the first level counted.
        const std::size_t words = std::min<std::size_t>(levels_->Words(1).size(), 15);
        const std::string window = OpenChallengesShowing(
            *game, {"Win 3 levels\n1/3\n30 coins\n", "Complete 15 words\n" + std::to_string(words) + "/15\n"});
        EXPECT_TRUE(Contains(Unindented(window), "Win 3 levels\n1/3\n30 coins\n")) << window;
        EXPECT_TRUE(Contains(Unindented(window), "Complete 15 words\n" + std::to_string(words) + "/15\n20 coins\n"))
            << window;
        EXPECT_TRUE(Contains(Unindented(window), "Daily 0/3\n100 coins\n")) << window;
        EXPECT_FALSE(Contains(window, "] Claim\n")) << window;
        CloseChallenges(*game);
        EXPECT_EQ(game->Quit(), 0);
    }

    // One more level would make three: the second level completes the challenge.
    SetSavedProgress(SavePath(), WinLevelsChallenge, 2, false);
    {
        auto game = Launch();
        WaitForIdleLobby(*game);
        WinLevelTwoToItsLastWord(*game, *levels_);
        LeaveWonLevel(*game);
        const std::string lobby =
            WaitSkippingStories(*game, "the lobby with a reward waiting", [](const std::string& s) {
                return ShowsLobbyPlay(s) && !ShowsStory(s) && Contains(s, "] Challenges\n!\n");
            });
        ASSERT_FALSE(lobby.empty());
        EXPECT_EQ(game->Quit(), 0);
    }
    // Still completed and waiting after a restart.
    const Json::JsonValue waiting = SavedDailyChallenge(ReadSave(SavePath()), WinLevelsChallenge);
    EXPECT_EQ(waiting.value("p", 0), 3);
    EXPECT_FALSE(waiting.value("rc", true));

    std::int64_t before = 0;
    {
        auto game = Launch();
        before = CounterOf(WaitForIdleLobby(*game), "Coins").value_or(-1);
        const std::string window = OpenChallengesShowing(*game, {"Win 3 levels\nCompleted!\n30 coins\n["});
        ASSERT_TRUE(Contains(Unindented(window), "Win 3 levels\nCompleted!\n30 coins\n[")) << window;
        game->Type("Claim");
        const std::string collected = WaitForWinLevelsPaid(*game, "the reward paid", before + WinLevelsReward);
        ASSERT_FALSE(collected.empty());
        EXPECT_FALSE(Contains(collected, "] Claim\n")) << collected;
        // Nothing more to press: a second press finds no Claim.
        game->Type("Claim");
        CloseChallenges(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, before + WinLevelsReward);
    EXPECT_TRUE(SavedDailyChallenge(ReadSave(SavePath()), WinLevelsChallenge).is_null());
    {
        auto game = Launch();
        EXPECT_EQ(CounterOf(WaitForIdleLobby(*game), "Coins"), before + WinLevelsReward);
        const std::string window = OpenChallenges(*game);
        EXPECT_FALSE(Contains(window, "Win 3 levels\n")) << window;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, before + WinLevelsReward);
}

// Three levels won one after the other, as a new player plays them (a restart after each): each moves "Win 3
// levels" on by one, the third completes it (the lobby's button then tells of a reward), and every word played
// counts for "Complete 15 words" up to its target; the save holds the completed challenge with its reward waiting,
// which the window of the next start offers.
TEST_F(ChallengeCenterSessionTest, ThreeWonLevelsCompleteWinLevelsAndCountTheirWords) {
    WinTheFirstLevelAsANewPlayer();
    {
        auto game = Launch();
        WaitForIdleLobby(*game);
        WinLevelTwoToItsLastWord(*game, *levels_);
        LeaveWonLevel(*game);
        game->WaitForText("Level 2 complete!");
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue two = SavedDailyChallenge(ReadSave(SavePath()), WinLevelsChallenge);
    EXPECT_EQ(two.value("p", 0), 2);
    EXPECT_EQ(two.value("et", std::int64_t{-1}), 0) << "still running";
    {
        auto game = Launch();
        WaitForIdleLobby(*game);
        StartTheNextLevel(*game);
        const std::string level = WaitForTheLevel(*game, 3);
        const auto words = levels_->Words(3);
        PlayAllButTheLast(*game, BoardOf(level), words);
        game->Type(words.back());
        LeaveWonLevel(*game);
        const std::string lobby =
            WaitSkippingStories(*game, "the lobby with the reward waiting", [](const std::string& s) {
                return ShowsLobbyPlay(s) && !ShowsStory(s) && Contains(s, "] Challenges\n!\n");
            });
        ASSERT_FALSE(lobby.empty());
        EXPECT_EQ(game->Quit(), 0);
    }
    {
        auto game = Launch();
        WaitForIdleLobby(*game);
        const std::string window = OpenChallengesShowing(*game, {"Win 3 levels\nCompleted!\n30 coins\n["});
        EXPECT_TRUE(Contains(Unindented(window), "Win 3 levels\nCompleted!\n30 coins\n[")) << window;
        CloseChallenges(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue save = ReadSave(SavePath());
    const Json::JsonValue won = SavedDailyChallenge(save, WinLevelsChallenge);
    EXPECT_EQ(won.value("p", 0), 3);
    EXPECT_GT(won.value("et", std::int64_t{0}), 0) << "completed";
    EXPECT_FALSE(won.value("rc", true)) << "its reward still waiting";
    // The first and the third level's words at least (the second's hammer tip may open a word by itself).
    const std::size_t played = levels_->Words(1).size() + levels_->Words(3).size();
    EXPECT_GE(SavedDailyChallenge(save, "1CompleteXWordsDaily").value("p", 0),
              static_cast<std::int32_t>(std::min<std::size_t>(played, 15)));
}

// A day later (the game's clock moved by a day) the daily list is renewed: past the first day after install the
// player has the built-in later campaign, whose three daily challenges of the day are drawn from its six kinds and
// started that day, with nothing counted yet.
TEST_F(ChallengeCenterSessionTest, ADayLaterTheDailyListIsRenewed) {
    WinTheFirstLevelAsANewPlayer();
    const Json::JsonValue yesterday = SavedDailyChallenge(ReadSave(SavePath()), WinLevelsChallenge);
    ASSERT_EQ(yesterday.value("p", 0), 1);
    const std::int64_t startedYesterday = yesterday.value("st", std::int64_t{0});
    ASSERT_GT(startedYesterday, 0);
    {
        auto game = Launch({"--clock-offset", "1d"});
        game->AnswerDailyBonus(false);
        // The new day's start opens the daily bonus over the lobby first.
        game->WaitForScreen("the daily bonus of the new day", [](const std::string& s) {
            return Contains(s, "+ DailyBonusPopup\n") && Contains(s, "] Tap to collect");
        });
        game->Type("Tap to collect");
        game->WaitForScreen("the daily bonus closed", [](const std::string& s) {
            return !Contains(s, "+ DailyBonusPopup\n") && ShowsLobbyPlay(s) && Contains(s, "] Challenges");
        });
        WaitForIdleLobby(*game);
        const std::string window = OpenChallenges(*game);
        EXPECT_FALSE(Contains(Unindented(window), "Win 3 levels\n1/3\n")) << window;
        EXPECT_TRUE(Contains(Unindented(window), "Daily 0/3\n")) << window;
        CloseChallenges(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue state = ChallengeCenterStateOf(ReadSave(SavePath()));
    ASSERT_TRUE(state.is_object()) << "no challenge center state in the save";
    EXPECT_EQ(state["c"].value("cid", 0), 2) << state.dump();
    ASSERT_TRUE(state["c"]["dcs"].is_array()) << state.dump();
    EXPECT_EQ(state["c"]["dcs"].size(), 3u) << state.dump();
    for (const auto& today : state["c"]["dcs"]) {
        const std::string id = today.value("n", std::string());
        EXPECT_EQ(today.value("p", -1), 0) << id;
        EXPECT_FALSE(today.value("rc", true)) << id;
        // Started in the new day (a day after yesterday's start, give or take the test's own minutes).
        EXPECT_GT(today.value("st", std::int64_t{0}), startedYesterday + 86400 - 3600) << id;
        EXPECT_EQ(today.value("et", std::int64_t{-1}), 0) << id;
    }
}

// From the low-eCPM offer over the challenge window: its Close pressed until the window shows alone again; that
// screen, empty when the offer never went.
std::string PressUntilTheOfferGoes(GameProcess& game) {
    std::string screen;
    for (int press = 0; press < 10 && screen.empty(); ++press) {
        const std::string shown = LastScreen(game);
        const std::size_t offer = shown.find("InstallOfferPopup");
        const std::size_t close = offer == std::string::npos ? std::string::npos : shown.find("] Close\n", offer);
        const std::size_t open = close == std::string::npos ? std::string::npos : shown.rfind('[', close);
        if (open != std::string::npos) {
            game.Type(shown.substr(open + 1, close - open - 1));
        }
        screen = game.WaitForScreenWithin(std::chrono::seconds(3), [](const std::string& s) {
            return ShowsChallengeWindow(s) && !Contains(s, "InstallOfferPopup");
        });
    }
    return screen;
}

// The ids of the saved daily challenges, in the list's order.
std::vector<std::string> SavedDailyIds(const Json::JsonValue& save) {
    std::vector<std::string> ids;
    const Json::JsonValue state = ChallengeCenterStateOf(save);
    if (state.is_object() && state["c"]["dcs"].is_array()) {
        for (const auto& challenge : state["c"]["dcs"]) {
            ids.push_back(challenge.value("n", std::string()));
        }
    }
    return ids;
}

// The built-in files with the later campaign's daily challenges skippable (the built-in configuration skips none).
// With `skipOffer` the skip's low-eCPM offer is switched on too ("challenge_center_skip_offer_enabled").
class ChallengeSkipSessionTest : public ChallengeCenterSessionTest {
protected:
    explicit ChallengeSkipSessionTest(bool skipOffer = false) {
        WriteShippedFolder(shipped_, [skipOffer](const std::string& file, std::string& text) {
            if (file == "gc.json" && skipOffer) {
                AddGameSetting(text, "challenge_center_skip_offer_enabled", "True");
                return;
            }
            if (file != "ChallengeCenter.json") {
                return;
            }
            Json::JsonValue config = Json::JsonValue::parse(text);
            for (auto& campaign : config["c"]) {
                if (campaign.value("id", 0) != 2) {
                    continue;
                }
                for (auto& challenge : campaign["c"]) {
                    if (challenge.value("gId", 0) == 1) {
                        challenge["isskip"] = true;
                    }
                }
            }
            text = config.dump(2);
        });
    }
    std::unique_ptr<GameProcess> LaunchTwoDaysLater() {
        return Launch({"--shipped", shipped_.string(), "--clock-offset", "2d", "--house-ads", "on"});
    }
    // A new player's first level won, then the first start two days later, which draws that day's daily list: the
    // list's saved ids.
    std::vector<std::string> DrawTheDailyListTwoDaysLater() {
        WinTheFirstLevelAsANewPlayer();
        auto game = LaunchTwoDaysLater();
        WaitForIdleLobby(*game);
        EXPECT_EQ(game->Quit(), 0);
        return SavedDailyIds(ReadSave(SavePath()));
    }
    // The challenge window opened and a daily row's skip pressed until `shown` answers for the screen (a row takes
    // no press before it has popped in); that screen, or empty when it never came.
    static std::string PressTheSkipUntil(GameProcess& game, const std::function<bool(const std::string&)>& shown) {
        const std::string window = OpenChallenges(game);
        EXPECT_TRUE(Contains(window, "] Skip (video)\n")) << window;
        std::string screen;
        for (int press = 0; press < 10 && screen.empty(); ++press) {
            game.Type("Skip (video)");
            screen = game.WaitForScreenWithin(std::chrono::seconds(3), shown);
        }
        return screen;
    }

    fs::path shipped_ = root_ / "shipped";
};

// Two days later (the game's clock moved by two days, into the later campaign) the daily rows offer a skip through
// a rewarded video: the house video played to its skip replaces the skipped daily challenge by another, once, and
// the save keeps the new list.
TEST_F(ChallengeSkipSessionTest, TwoDaysLaterASkipPlaysTheHouseVideoAndReplacesItsChallenge) {
    const std::vector<std::string> before = DrawTheDailyListTwoDaysLater();
    ASSERT_EQ(before.size(), 3u);
    {
        auto game = LaunchTwoDaysLater();
        WaitForIdleLobby(*game);
        const std::string video =
            PressTheSkipUntil(*game, [](const std::string& s) { return Contains(s, "] Skip Ad\n"); });
        ASSERT_FALSE(video.empty()) << "the skip played no video\n" << LastScreen(*game);
        game->Type(ButtonNumber(video, "Skip Ad"));
        game->WaitForScreen("the window back after the video",
                            [](const std::string& s) { return ShowsChallengeWindow(s) && !Contains(s, "Skip Ad"); });
        CloseChallenges(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::vector<std::string> after = SavedDailyIds(ReadSave(SavePath()));
    ASSERT_EQ(after.size(), 3u) << "a skip replaces, never removes";
    std::size_t replaced = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        replaced += after[i] != before[i] ? 1 : 0;
        EXPECT_EQ(std::count(after.begin(), after.end(), after[i]), 1) << after[i] << " twice in the list";
    }
    EXPECT_EQ(replaced, 1u) << "exactly the skipped challenge is replaced";
}

class ChallengeSkipOfferSessionTest : public ChallengeSkipSessionTest {
protected:
    ChallengeSkipOfferSessionTest() : ChallengeSkipSessionTest(true) {}
};

// With the skip's offer switched on, the built-in low-eCPM campaign takes the house video's place: the skip opens
// its install offer instead of the video; the offer closed unrewarded skips nothing, and the skip stays offered.
TEST_F(ChallengeSkipOfferSessionTest, TwoDaysLaterASkipOpensTheLowValueOfferAndItsCloseSkipsNothing) {
    const std::vector<std::string> before = DrawTheDailyListTwoDaysLater();
    ASSERT_EQ(before.size(), 3u);
    {
        auto game = LaunchTwoDaysLater();
        WaitForIdleLobby(*game);
        const std::string offer = PressTheSkipUntil(
            *game, [](const std::string& s) { return Contains(s, "InstallOfferPopup") || Contains(s, "] Skip Ad\n"); });
        ASSERT_FALSE(offer.empty()) << "the skip showed nothing\n" << LastScreen(*game);
        EXPECT_FALSE(Contains(offer, "] Skip Ad\n")) << "the offer, not the video: " << offer;
        ASSERT_TRUE(Contains(offer, "] Get the app\n")) << offer;
        const std::string back = PressUntilTheOfferGoes(*game);
        ASSERT_FALSE(back.empty()) << "the offer never closed\n" << LastScreen(*game);
        EXPECT_TRUE(Contains(back, "] Skip (video)\n")) << "the skip is offered again: " << back;
        CloseChallenges(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedDailyIds(ReadSave(SavePath())), before) << "an offer closed unrewarded skips nothing";
}

// The number of the "Go" of the row whose first line is `challenge`; empty when that row has none.
std::string GoOf(const std::string& window, const std::string& challenge) {
    const std::string unindented = Unindented(window);
    const std::size_t row = unindented.find("\n" + challenge + "\n");
    if (row == std::string::npos) {
        return {};
    }
    // The row's lines: its text, its count, its reward, then its button, before the next row.
    std::size_t at = row + 1;
    for (int line = 0; line < 4 && at < unindented.size(); ++line) {
        const std::size_t end = unindented.find('\n', at);
        const std::string text = unindented.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::size_t close = text.find("] Go");
        if (!text.empty() && text.front() == '[' && close != std::string::npos && close + 4 == text.size()) {
            return text.substr(1, close - 1);
        }
        at = end == std::string::npos ? unindented.size() : end + 1;
    }
    return {};
}

// A challenge still to do leads where its link says: "Restore the current location" back to the farm (the
// window closes over the lobby, which stays), "Win 3 levels" to the next level's start.
TEST_F(ChallengeCenterSessionTest, AChallengesGoFollowsItsLinkToTheFarmOrToTheNextLevel) {
    auto game = Launch();
    WaitForIdleLobby(*game);
    std::string window = OpenChallenges(*game);
    const std::string toFarm = GoOf(window, "Restore the current location");
    ASSERT_FALSE(toFarm.empty()) << window;
    EXPECT_TRUE(GoOf(window, "Play for 10 minutes").empty()) << "a challenge without a link has no Go: " << window;
    const std::string lobby = PressUntilTheWindowGoes(*game, toFarm, [](const std::string&) { return true; });
    ASSERT_FALSE(lobby.empty()) << "the window never closed\n" << LastScreen(*game);
    EXPECT_TRUE(ShowsLobbyPlay(lobby)) << lobby;
    EXPECT_FALSE(ShowsLevelStartPopup(lobby)) << lobby;

    window = OpenChallenges(*game);
    const std::string toLevel = GoOf(window, "Win 3 levels");
    ASSERT_FALSE(toLevel.empty()) << window;
    const std::string start = PressUntilTheWindowGoes(
        *game, toLevel, [](const std::string& s) { return ShowsLevelStartPopup(s) || ShowsLevelBoard(s); });
    EXPECT_FALSE(start.empty()) << "no next level's start\n" << LastScreen(*game);
    EXPECT_EQ(game->Quit(), 0);
}

// The game killed outright at random moments after "Claim" (and once at the press itself): each next start holds
// the coins with the challenge collected, or neither with the challenge still waiting, and collecting what still
// waits pays it then. Its seed is printed (TILLORA_KILL_SEED replays one).
TEST_F(ChallengeCenterSessionTest, AKillAfterCollectNeverPaysTwiceAndNeverLosesTheReward) {
    WinTheFirstLevelAsANewPlayer();
    SetSavedProgress(SavePath(), WinLevelsChallenge, 3, true);
    const Json::JsonValue prepared = ReadSave(SavePath());
    const std::int64_t base = SavedBalances(prepared).coins;

    const std::uint32_t seed = ChallengeCenterKillSeed("challenge center");
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 600);

    int paidBeforeTheKill = 0;
    for (int round = 0; round < 8; ++round) {
        const int delay = round == 0 ? 0 : moment(random);
        const std::string when = "killed " + std::to_string(delay) + " ms after Claim (seed " + std::to_string(seed) +
                                 ", round " + std::to_string(round) + ")";
        WriteSave(SavePath(), prepared);
        {
            auto game = Launch();
            WaitForIdleLobby(*game);
            const std::string window = OpenChallengesShowing(*game, {"Win 3 levels\nCompleted!\n30 coins\n["});
            ASSERT_TRUE(Contains(Unindented(window), "Win 3 levels\nCompleted!\n30 coins\n[")) << window;
            game->Type("Claim");
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            game->Kill();
        }
        const Json::JsonValue killed = ReadSave(SavePath());
        const std::int64_t coins = SavedBalances(killed).coins;
        const Json::JsonValue challenge = SavedDailyChallenge(killed, WinLevelsChallenge);
        const bool stillWaiting = challenge.is_object() && !challenge.value("rc", true);
        if (coins == base + WinLevelsReward) {
            EXPECT_FALSE(stillWaiting) << "paid, and still to be collected: " << when;
            ++paidBeforeTheKill;
            continue;
        }
        ASSERT_EQ(coins, base) << when;
        ASSERT_TRUE(stillWaiting) << "not paid, and no longer to be collected: " << when;
        // What still waits is paid at the next collection, once.
        auto game = Launch();
        EXPECT_EQ(CounterOf(WaitForIdleLobby(*game), "Coins"), base) << when;
        OpenChallengesShowing(*game, {"Win 3 levels\nCompleted!\n30 coins\n["});
        game->Type("Claim");
        const std::int64_t paid = base + WinLevelsReward;
        EXPECT_FALSE(WaitForWinLevelsPaid(*game, "the reward paid after the restart", paid).empty()) << when;
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, paid) << when;
        EXPECT_TRUE(SavedDailyChallenge(ReadSave(SavePath()), WinLevelsChallenge).is_null()) << when;
    }
    std::cout << "challenge center kills: " << paidBeforeTheKill << " of 8 after the reward was saved\n";
}

// The level's "Challenges" opens the center over the level: its rows claim only (a "Go" would leave the level), Close
// goes back to the same board, which then plays on; the level's other controls keep their numbers.
TEST_F(ChallengeCenterSessionTest, TheLevelsButtonOpensTheCenterOverTheLevelAndTheLevelPlaysOn) {
    WinTheFirstLevelAsANewPlayer();
    auto game = Launch();
    WaitForIdleLobby(*game);
    StartTheNextLevel(*game);
    // Past the hammer's tip, which covers the screen (the level teaches its booster: a tile smashed).
    game->WaitForScreen("the hammer's tip", [](const std::string& s) { return Contains(s, "] Try it\n"); });
    WaitForTheLevel(*game, 2);
    const std::string level = game->WaitForScreen("the level's challenges button", [](const std::string& s) {
        return ShowsLevelBoard(s) && Contains(s, "] Challenges\n") && !Contains(s, "] Try it\n");
    });
    EXPECT_TRUE(Contains(level, "[1] Shuffle")) << "the level's first control is still the first: " << level;
    // The level's opening effects may still hold the screen: pressed again until the window opens.
    std::string window;
    for (int press = 0; press < 10 && window.empty(); ++press) {
        game->Type("Challenges");
        window = game->WaitForScreenWithin(std::chrono::seconds(2), [](const std::string& s) {
            return ShowsChallengeWindow(s) && Contains(s, "Letters: ");
        });
    }
    ASSERT_FALSE(window.empty()) << "the window never opened\n" << LastScreen(*game);
    window = WaitForChallengeRows(*game, {"Win 3 levels\n1/3\n30 coins\n"});
    EXPECT_TRUE(Contains(Unindented(window), "Win 3 levels\n1/3\n30 coins\n")) << window;
    const std::string go = GoOf(window, "Win 3 levels");
    ASSERT_FALSE(go.empty()) << window;
    game->Type(go);
    game->Type("Close");
    const std::string back = game->WaitForScreen("the level again", [](const std::string& s) {
        return !ShowsChallengeWindow(s) && Contains(s, "Level 2\n") && Contains(s, "Letters: ");
    });
    EXPECT_EQ(BoardOf(back), BoardOf(level)) << "the Go left the level alone";
    // A word typed now lands on the board.
    const auto words = levels_->Words(2);
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(PlayAllButTheLast(*game, BoardOf(back), {words[0], words[1]}), 1u);
    EXPECT_EQ(game->Quit(), 0);
}

// The challenge center's badge shows at the first lobby of the day until the center is opened, and stays off
// after a restart the same day: opening it stored the day.
TEST_F(ChallengeCenterSessionTest, TheDailyBadgeShowsUntilTheCenterIsOpenedThatDay) {
    WinTheFirstLevelAsANewPlayer();
    auto game = Launch();
    const std::string lobby = WaitSkippingStories(*game, "the lobby with the daily badge", [](const std::string& s) {
        return ShowsLobbyPlay(s) && !ShowsStory(s) && Contains(s, "] Challenges\n!\n");
    });
    ASSERT_FALSE(lobby.empty());
    const std::string window = OpenChallenges(*game);
    EXPECT_TRUE(Contains(window, "Refresh in ")) << window;
    game->Type("Close");
    game->WaitForScreen("the badge gone", [](const std::string& s) {
        return !ShowsChallengeWindow(s) && Contains(s, "] Challenges\n") && !Contains(s, "] Challenges\n!\n");
    });
    EXPECT_EQ(game->Quit(), 0);
    auto again = Launch();
    EXPECT_FALSE(Contains(WaitForIdleLobby(*again), "] Challenges\n!\n"));
    EXPECT_EQ(again->Quit(), 0);
}

// The daily bar full (three daily challenges done) is paid once the challenge center's bar has moved to the count
// done and settled (some 3.5 s after the center shows; the campaign grants and marks it collected in one change,
// the save follows at once, and only then does the bar go and its coins fly): the game killed outright at random
// moments from the full bar on screen until after that (and once at the press that opens the center), each next
// start holds the bar's coins with the bar collected, or neither, and opening the center again then pays it, once.
TEST_F(ChallengeCenterSessionTest, AKillAfterTheFullDailyBarShowsNeverPaysItsRewardTwice) {
    constexpr std::int64_t BarReward = 100;
    WinTheFirstLevelAsANewPlayer();
    {
        Json::JsonValue save = ReadSave(SavePath());
        Json::JsonValue state = ChallengeCenterStateOf(save);
        ASSERT_TRUE(state.is_object()) << "no challenge center state in the save";
        state["c"]["cdchc"] = 3;
        WriteChallengeCenterState(save, state);
        WriteSave(SavePath(), save);
    }
    const Json::JsonValue prepared = ReadSave(SavePath());
    const std::int64_t base = SavedBalances(prepared).coins;
    const auto barCollected = [](const Json::JsonValue& save) {
        const Json::JsonValue state = ChallengeCenterStateOf(save);
        return state.is_object() && state["c"].value("isarc", false);
    };
    ASSERT_FALSE(barCollected(prepared));

    const std::uint32_t seed = ChallengeCenterKillSeed("challenge center bar");
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 5000);
    int paidBeforeTheKill = 0;
    for (int round = 0; round < 6; ++round) {
        const int delay = round == 0 ? 0 : moment(random);
        const std::string when = "killed " + std::to_string(delay) +
                                 (round == 0 ? " ms after the press" : " ms after the bar showed") + " (seed " +
                                 std::to_string(seed) + ", round " + std::to_string(round) + ")";
        WriteSave(SavePath(), prepared);
        {
            auto game = Launch();
            WaitForIdleLobby(*game);
            if (round == 0) {
                game->Type("Challenges");
            } else {
                // From the full bar on screen: the bar pays some 3 s later.
                ASSERT_TRUE(Contains(OpenChallenges(*game), "Daily 3/3\n")) << when;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            game->Kill();
        }
        const Json::JsonValue killed = ReadSave(SavePath());
        const std::int64_t coins = SavedBalances(killed).coins;
        if (coins == base + BarReward) {
            EXPECT_TRUE(barCollected(killed)) << "paid, and still to be collected: " << when;
            ++paidBeforeTheKill;
            continue;
        }
        ASSERT_EQ(coins, base) << when;
        ASSERT_FALSE(barCollected(killed)) << "not paid, and no longer to be collected: " << when;
        auto game = Launch();
        EXPECT_EQ(CounterOf(WaitForIdleLobby(*game), "Coins"), base) << when;
        const std::int64_t paid = base + BarReward;
        OpenChallenges(*game);
        EXPECT_FALSE(game->WaitForScreen("the bar paid after the restart",
                                         [paid](const std::string& s) {
                                             return ShowsChallengeWindow(s) && CounterOf(s, "Coins") == paid &&
                                                    !Contains(s, "Daily 3/3\n");
                                         })
                         .empty())
            << when;
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, paid) << when;
        EXPECT_TRUE(barCollected(ReadSave(SavePath()))) << when;
    }
    std::cout << "challenge center bar kills: " << paidBeforeTheKill << " of 6 after the bar was saved\n";
}

// The built-in files with the popups of a completed challenge on (the built-in configuration has them off).
class ChallengeCompletionSessionTest : public ChallengeCenterSessionTest {
protected:
    ChallengeCompletionSessionTest() {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file != "gc.json") {
                return;
            }
            const std::string off = R"("challenge_center_completion_popups_enabled", "False")";
            const std::size_t at = text.find(off);
            ASSERT_NE(at, std::string::npos) << "the built-in configuration no longer holds the switch";
            text.replace(at, off.size(), R"("challenge_center_completion_popups_enabled", "True")");
        });
    }
    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        return Launch(extra);
    }

    fs::path shipped_ = root_ / "shipped";
};

// "Win 3 levels" completed by the level that makes three: its note shows over the level and goes by itself; back
// in the lobby the tutorial points at the button once, and its button opens the center with the challenge marked
// to claim; the claim pays its 30 coins once, and the tutorial is the player's, watched.
TEST_F(ChallengeCompletionSessionTest, ACompletedChallengeShowsItsNoteThenTheTutorialLeadsToItsClaim) {
    WinTheFirstLevelAsANewPlayer();
    SetSavedProgress(SavePath(), WinLevelsChallenge, 2, false);
    // No other challenge completes on the way (the words of two levels could make fifteen).
    SetSavedProgress(SavePath(), "1CompleteXWordsDaily", 0, false);
    std::int64_t before = 0;
    {
        auto game = LaunchOverTheCopy();
        WaitForIdleLobby(*game);
        WinLevelTwoToItsLastWord(*game, *levels_);
        const std::string note = game->WaitForScreen("the note of the completed challenge", [](const std::string& s) {
            return Contains(s, "+ ChallengeNotificationPopup\n") && Contains(s, "Win 3 levels\n");
        });
        EXPECT_TRUE(Contains(Unindented(note), "Challenge complete\nWin 3 levels\nCompleted!\n30 coins\n")) << note;
        game->WaitForScreen("the note gone by itself",
                            [](const std::string& s) { return !Contains(s, "+ ChallengeNotificationPopup\n"); });
        // The won level's reward may have come and gone under the note; a level-completed popup goes home.
        const std::string tutorial = WaitForTheChallengeTutorial(*game);
        ASSERT_FALSE(tutorial.empty());
        EXPECT_TRUE(Contains(tutorial, "Its reward waits in the challenge center."))
            << "the lobby's view: " << tutorial;
        game->Type("Show me");
        // The highlighted row offers its "Claim" once the tutorial's mark has faded in, as a player sees it.
        const std::string window = game->WaitForScreen("the center in tutorial mode", [](const std::string& s) {
            return ShowsChallengeWindow(s) && !Contains(s, "+ ChallengeTutorialPopup\n") &&
                   Contains(s, "Tap to claim\n") && Contains(Unindented(s), "Win 3 levels\nCompleted!\n30 coins\n[") &&
                   Contains(s, "] Claim\n");
        });
        ASSERT_TRUE(Contains(Unindented(window), "Win 3 levels\nCompleted!\n30 coins\n[")) << window;
        ASSERT_TRUE(Contains(window, "] Claim\n")) << window;
        before = CounterOf(window, "Coins").value_or(-1);
        game->Type("Claim");
        EXPECT_FALSE(WaitForWinLevelsPaid(*game, "the claim paid", before + WinLevelsReward).empty());
        CloseChallenges(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, before + WinLevelsReward);
    EXPECT_TRUE(SavedDailyChallenge(save, WinLevelsChallenge).is_null());
    EXPECT_TRUE(Contains(save.dump(), "challenge_button_tutorial")) << "the tutorial is marked watched";
}

// The popups of a completed challenge and the level's button in the game's window on a virtual display (Xvfb),
// over the copy with the completion popups on: the level's orange "Challenges" button in its top panel, the note's
// cream banner over the won level, and the tutorial's cream panel with its green "Show me" over the dimmed lobby.
// Its name marks it as a window session (cmake/WindowTestsWithoutLeakChecks.cmake).
class ChallengeCompletionScreenshotTest : public ChallengeCompletionSessionTest {
protected:
    // The player one level short of "Win 3 levels", no other challenge about to complete.
    void OneLevelShortOfTheChallenge() {
        WinTheFirstLevelAsANewPlayer();
        SetSavedProgress(SavePath(), WinLevelsChallenge, 2, false);
        SetSavedProgress(SavePath(), "1CompleteXWordsDaily", 0, false);
    }
    std::unique_ptr<GameProcess> LaunchWindow(const fs::path& shot) {
        return LaunchOverTheCopy({"--window", "--input", "--screenshot", shot.string()});
    }
    static bool ShowsNote(const std::string& s) {
        return Contains(s, "+ ChallengeNotificationPopup\n") && Contains(s, "Win 3 levels\n");
    }
};

TEST_F(ChallengeCompletionScreenshotTest, TheLevelsButtonAndTheNoteOfTheCompletedChallengeShowOverTheLevel) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    OneLevelShortOfTheChallenge();
    const fs::path buttonShot = root_ / "challenges_level_button.png";
    const fs::path noteShot = root_ / "challenge_note.png";
    {
        auto game = LaunchWindow(buttonShot);
        WaitForIdleLobby(*game);
        StartTheNextLevel(*game);
        const std::string level = WaitForTheLevel(*game, 2);
        EXPECT_TRUE(Contains(level, "] Challenges\n")) << level;
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    {
        auto game = LaunchWindow(noteShot);
        // The level left in progress goes on from the lobby's play button.
        WaitForIdleLobby(*game);
        WinLevelTwoToItsLastWord(*game, *levels_);
        game->WaitForScreen("the note of the completed challenge", ShowsNote);
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture button(buttonShot);
    ASSERT_TRUE(button.Loaded()) << IMG_GetError();
    EXPECT_GT(button.Count(ToRgb(0.93f, 0.55f, 0.2f)), 3000) << "the level's orange Challenges button";
    Picture note(noteShot);
    ASSERT_TRUE(note.Loaded()) << IMG_GetError();
    EXPECT_GT(note.Count(ToRgb(0.98f, 0.95f, 0.87f)), 60000) << "the note's cream banner";
}

TEST_F(ChallengeCompletionScreenshotTest, TheTutorialPointsAtTheButtonOverTheDimmedLobby) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    OneLevelShortOfTheChallenge();
    const fs::path shot = root_ / "challenge_tutorial.png";
    {
        auto game = LaunchWindow(shot);
        WaitForIdleLobby(*game);
        WinLevelTwoToItsLastWord(*game, *levels_);
        game->WaitForScreen("the note of the completed challenge", ShowsNote);
        game->WaitForScreen("the note gone by itself",
                            [](const std::string& s) { return !Contains(s, "+ ChallengeNotificationPopup\n"); });
        const std::string tutorial = WaitForTheChallengeTutorial(*game);
        ASSERT_FALSE(tutorial.empty());
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.95f, 0.87f)), 60000) << "the tutorial's cream panel";
    EXPECT_GT(picture.Count(ToRgb(0.3f, 0.6f, 0.3f)), 5000) << "its green Show me";
}

// The challenge center in the game's window on a virtual display (Xvfb): its cream window over the dimmed lobby,
// the rows of the list and the red Close.
// Its name marks it as a window session (cmake/WindowTestsWithoutLeakChecks.cmake).
using ChallengeCenterWindowSession = ChallengeCenterSessionTest;

TEST_F(ChallengeCenterWindowSession, DrawsThePopupOverTheLobby) {
    WinTheFirstLevelAsANewPlayer();
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "challenge_center.png";
    auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
    WaitForIdleLobby(*game);
    OpenChallenges(*game);
    // The rows pop in one after the other over some 1.4 s of play.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_EQ(game->EndInput(), 0) << game->Output();

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.95f, 0.87f)), 100000) << "the popup's window";
    EXPECT_GT(picture.Count(ToRgb(1.0f, 0.98f, 0.92f)), 50000) << "its rows";
    EXPECT_GT(picture.Count(ToRgb(0.8f, 0.3f, 0.25f)), 5000) << "its Close";
}

// The challenge center's daily bar a third full and a claimed reward on its way, in the game's window: the bar's
// orange fill over its track, and the coins of "Win 3 levels" popped up over the list before they fly to the
// popup's counter.
TEST_F(ChallengeCenterWindowSession, DrawsTheDailyBarAndAClaimedRewardOnItsWay) {
    WinTheFirstLevelAsANewPlayer();
    SetSavedProgress(SavePath(), WinLevelsChallenge, 3, true);
    {
        Json::JsonValue save = ReadSave(SavePath());
        Json::JsonValue state = ChallengeCenterStateOf(save);
        ASSERT_TRUE(state.is_object()) << "no challenge center state in the save";
        state["c"]["cdchc"] = 1;
        state["c"]["pp"] = 1;
        WriteChallengeCenterState(save, state);
        WriteSave(SavePath(), save);
    }
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "challenge_center_reward.png";
    auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
    WaitForIdleLobby(*game);
    const std::string window = OpenChallengesShowing(*game, {"Win 3 levels\nCompleted!\n30 coins\n["});
    ASSERT_TRUE(Contains(Unindented(window), "Daily 1/3\n100 coins\n")) << window;
    game->Type("Claim");
    // The claimed row stays while its reward flies: the reward's "30" pops up over the list beside it.
    const std::size_t thirties = Occurrences(Unindented(window), "\n30\n");
    const std::string flying = game->WaitForScreen("the reward popped up", [thirties](const std::string& s) {
        return ShowsChallengeWindow(s) && Occurrences(Unindented(s), "\n30\n") > thirties;
    });
    ASSERT_FALSE(flying.empty());
    EXPECT_EQ(game->EndInput(), 0) << game->Output();

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.95f, 0.87f)), 100000) << "the popup's window";
    EXPECT_GT(picture.Count(ToRgb(0.95f, 0.62f, 0.2f)), 3000) << "the bar's fill at a third";
    // The popup without a reward on its way holds about 2,500 pixels of the coins' gold (the counter's icon); the
    // reward's coins add some 9,000 to 10,000, as far as their pop-in has come in the last frame.
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.75f, 0.1f)), 8000) << "the coins over the list (and the counter's icon)";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
