#pragma once

// The road between the lobby and a level in the terminal sessions: the lobby's play button, what stands between
// it and the level, the first level's words as its tutorial guides them, and what a won level shows before the
// lobby is back. The sessions know this road only here.

#include "GameProcess.h"
#include "SessionScreens.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::App::Testing {

// The number of the lobby's play button ("[n] Level N", with " Hard" or " Tough" on the ribbon of a hard or
// extreme level, on a line of the lobby's own layer); none when the screen does not show it.
inline std::optional<std::string> LobbyPlayNumber(const std::string& screen) {
    std::size_t start = 0;
    while (start < screen.size()) {
        const std::size_t end = std::min(screen.find('\n', start), screen.size());
        const std::string_view line(screen.data() + start, end - start);
        const std::size_t close = line.find("] Level ");
        const auto digits = [](std::string_view text) {
            return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        std::string_view level = close == std::string_view::npos ? std::string_view() : line.substr(close + 8);
        for (const std::string_view ribbon : {std::string_view(" Hard"), std::string_view(" Tough")}) {
            if (level.size() > ribbon.size() && level.substr(level.size() - ribbon.size()) == ribbon) {
                level.remove_suffix(ribbon.size());
            }
        }
        if (line.size() > 1 && line.front() == '[' && close != std::string_view::npos &&
            digits(line.substr(1, close - 1)) && digits(level)) {
            return std::string(line.substr(1, close - 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

// The lobby's play button is on the screen.
inline bool ShowsLobbyPlay(const std::string& screen) {
    return LobbyPlayNumber(screen).has_value();
}

// The first screen showing the lobby's play button.
inline std::string WaitForLobbyPlay(GameProcess& game) {
    return game.WaitForScreen("the lobby's play button", [](const std::string& s) { return ShowsLobbyPlay(s); });
}

// The first screen showing the lobby's play button with no story on it, skipping every story before it.
inline std::string WaitForLobbyPlaySkippingStories(GameProcess& game) {
    return WaitSkippingStories(game, "the lobby's play button",
                               [](const std::string& s) { return ShowsLobbyPlay(s) && !ShowsStory(s); });
}

// The tasks tutorial the fifth won level starts comes over the lobby: its one button ends it.
inline void EndTheTasksTutorial(GameProcess& game) {
    game.WaitForScreen("the tasks tutorial", [](const std::string& s) {
        return Contains(s, "+ TutorialPopup\n") && Contains(s, "] Tasks\n");
    });
    game.Type("Tasks");
    game.WaitForScreen("the tutorial ended", [](const std::string& s) { return !Contains(s, "+ TutorialPopup\n"); });
}

// The daily bonus's popup, which opens by itself for a player past level 1 when a day's reward waits (at the start,
// or on the way back to the lobby): the game answers it (GameProcess::AnswerDailyBonus) wherever a session meets
// it; a session that presses something of the lobby at once waits here first for its "Tap to collect" and for its
// close 1.33 s later, so that the press finds the lobby.
inline void EndTheDailyBonus(GameProcess& game) {
    game.AnswerDailyBonus(false);
    game.WaitForScreen("the daily bonus to collect", [](const std::string& s) {
        return Contains(s, "+ DailyBonusPopup\n") && Contains(s, "] Tap to collect\n");
    });
    game.Type("Tap to collect");
    game.WaitForScreen("the daily bonus closed by itself",
                       [](const std::string& s) { return !Contains(s, "+ DailyBonusPopup\n"); });
    game.AnswerDailyBonus(true);
}

// The first screen whose lobby play button names level `level`, with no story on it, skipping every story
// before it. Back from a won level the button first still names the level just won and switches to the next one
// as the last step of the way back to the lobby, so waiting for the next level waits for that way to have run.
inline std::string WaitForLobbyPlayOfLevelSkippingStories(GameProcess& game, int level) {
    const std::string label = "] Level " + std::to_string(level);
    return WaitSkippingStories(game, "the lobby's Level " + std::to_string(level), [&label](const std::string& s) {
        return ShowsLobbyPlay(s) && Contains(s, label) && !ShowsStory(s);
    });
}

// Presses the lobby's play button, by its number on the last lobby screen the game has shown (its text
// changes with the level).
inline void PressLobbyPlay(GameProcess& game) {
    const std::string& out = game.Output();
    std::size_t end = out.size();
    while (end > 0) {
        const std::size_t start = out.rfind("----\n", end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 5;
        const std::string screen = out.substr(from, end - from);
        if (const auto number = LobbyPlayNumber(screen)) {
            // Pressed by its label: the numbers move when a pressable counter of the top bar hides or shows
            // between this screen and the press.
            const std::size_t at = screen.find("[" + *number + "] ");
            const std::size_t label = at + number->size() + 3;
            game.Type(screen.substr(label, screen.find('\n', label) - label));
            return;
        }
        if (start == std::string::npos) {
            break;
        }
        end = start;
    }
    ADD_FAILURE() << "no lobby with its play button has been shown";
}

// Goes through what comes between the lobby's play button and the level: the level's start popup (the plain
// one or the one with the pre-game boosters), passed with its Play.
inline void ConfirmLevelStart(GameProcess& game) {
    game.WaitForScreen("the level's start popup", [](const std::string& s) {
        return Contains(s, "StartLevelPopup") || Contains(s, "StartLevelPreGameBoostersPopup");
    });
    game.Type("Play");
}

// Starts the lobby's next level: presses the play button and goes through to the level.
inline void PlayFromLobby(GameProcess& game) {
    PressLobbyPlay(game);
    ConfirmLevelStart(game);
}

// The word a level's guide asks for, as its line names it ("Swipe the word apes": the first level's words
// tutorial, or a saga level's first word); empty when no guide is on the screen.
inline std::string GuidedWord(const std::string& screen) {
    constexpr std::string_view guide = "Swipe the word ";
    std::size_t start = 0;
    while (start < screen.size()) {
        const std::size_t end = std::min(screen.find('\n', start), screen.size());
        std::string_view line(screen.data() + start, end - start);
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        if (line.size() > guide.size() && line.substr(0, guide.size()) == guide) {
            std::string word(line.substr(guide.size()));
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return word;
        }
        start = end + 1;
    }
    return {};
}

// The first level's board with the guide of its words tutorial, past the stories that come before it (a new
// player's "GameIntro").
inline std::string WaitForTheFirstLevelsGuide(GameProcess& game) {
    return WaitSkippingStories(game, "the first level's words tutorial", [](const std::string& s) {
        return !GuidedWord(s).empty() && !BoardOf(s).empty() && !ShowsStory(s);
    });
}

// What the road leaves of a guided level: the screen after the guided word, and the words still to play.
struct GuidedLevel {
    std::string screen;
    std::vector<std::string> rest;
};

// On the first level: waits for its guide, types the word it names (the only one the tutorial lets through) and
// waits until the board spells it and the guide has moved on (the tutorial then lifts the letters of the next
// word); the words left keep their order (the tutorial asks for them in the level's order).
// `guide`: the guide's screen when the caller has read it already. The game writes no other screen while it
// waits for the word, so a second wait for the guide would wait out its patience; empty: wait for it here.
inline GuidedLevel PlayTheGuidedWord(GameProcess& game, const std::vector<std::string>& words,
                                     const std::string& guide = {}) {
    const std::string screen = guide.empty() ? WaitForTheFirstLevelsGuide(game) : guide;
    const std::string guided = GuidedWord(screen);
    GuidedLevel level{.screen = {}, .rest = words};
    const auto found = std::find(level.rest.begin(), level.rest.end(), guided);
    if (screen.empty() || found == level.rest.end()) {
        ADD_FAILURE() << "the guide asks for \"" << guided << "\", not a word of the level\n" << screen;
        return level;
    }
    level.rest.erase(found);
    const auto hidden = HiddenCells(BoardOf(screen));
    game.Type(guided);
    level.screen = game.WaitForScreen(guided + " on the board, the guide moved on", [&](const std::string& s) {
        const std::string board = BoardOf(s);
        return BoardShows(board, guided) && HiddenCells(board) < hidden && GuidedWord(s) != guided;
    });
    return level;
}

// Plays the whole first level as its words tutorial guides it: the guided word, then the others one by one, each
// once the board spells out the one before, and the last one without waiting (LeaveWonLevel follows).
inline void PlayTheFirstLevel(GameProcess& game, const std::vector<std::string>& words) {
    const GuidedLevel level = PlayTheGuidedWord(game, words);
    if (level.rest.empty() || level.screen.empty()) {
        return;
    }
    PlayAllButTheLast(game, BoardOf(level.screen), level.rest);
    game.Type(level.rest.back());
}

// The layer of the reward presented over the farm after a won level, whole or part of it.
inline constexpr const char* WonLevelRewardLayer = "+ NonBlockingRewardPopup\n";

// The lines of the won level's reward layer (indented below its header), none without the layer.
inline std::vector<std::string_view> WonLevelRewardLines(const std::string& screen) {
    std::vector<std::string_view> lines;
    const std::size_t layer = screen.find(WonLevelRewardLayer);
    if (layer == std::string::npos) {
        return lines;
    }
    const std::size_t newline = layer == 0 ? std::string::npos : screen.rfind('\n', layer - 1);
    const std::size_t headerIndent = layer - (newline == std::string::npos ? 0 : newline + 1);
    std::size_t start = layer + std::string_view(WonLevelRewardLayer).size();
    while (start < screen.size()) {
        const std::size_t end = std::min(screen.find('\n', start), screen.size());
        std::string_view line(screen.data() + start, end - start);
        const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
        if (indent <= headerIndent) {
            break;
        }
        lines.push_back(line.substr(indent));
        start = end + 1;
    }
    return lines;
}

// The reward of a won level presented over the farm, come in whole: its "Reward" title with the flying items
// ("+10 Coins") in the layer, and no button (it closes by itself). The popup moves in from above the screen, and a
// screen that keeps changing is written after TextFrontEnd::MaxSettleFrames frames however far the popup has
// come: such a screen shows the items without the title still above the screen. The layer's name holds "Reward"
// too, so only the title's own line tells that the popup is all in. A popup another feature opens over the reward
// (the level rush's completion) reads inside its layer after the reward's own lines: those are not the reward's.
inline bool ShowsWonLevelReward(const std::string& screen) {
    std::vector<std::string_view> lines = WonLevelRewardLines(screen);
    const auto over =
        std::find_if(lines.begin(), lines.end(), [](std::string_view line) { return line.starts_with("+ "); });
    lines.erase(over, lines.end());
    const auto item = [](std::string_view line) {
        return line.size() > 3 && line[0] == '+' && line[1] >= '0' && line[1] <= '9' &&
               line.find(' ') != std::string_view::npos;
    };
    return std::find(lines.begin(), lines.end(), "Reward") != lines.end() &&
           std::any_of(lines.begin(), lines.end(), item) &&
           std::none_of(lines.begin(), lines.end(), [](std::string_view line) { return line.starts_with("["); });
}

// The coins of the built-in daily bonus's first day, which a new player's first won level collects on the way back
// to the lobby: the daily bonus opens by itself from the player level 1 (the last level won), and the session
// answers its popup (GameProcess::AnswerDailyBonus). A save or counter read after the first win holds them.
inline constexpr std::int64_t DailyBonusDayOneCoins = 100;

// The level-completed popup after a won level, with its "Home".
inline bool ShowsLevelCompletedPopup(const std::string& screen) {
    return Contains(screen, "Level completed") && Contains(screen, "] Home");
}

// The won level's reward has closed by itself. Its dim covers the lobby until it has gone: a press typed before
// would land on it.
inline void WaitForTheWonLevelRewardToClose(GameProcess& game) {
    game.WaitForScreen("the won level's reward closed by itself",
                       [](const std::string& s) { return !Contains(s, WonLevelRewardLayer); });
}

// After a level's last word, goes through what the won level shows before the lobby is back: the reward over
// the farm closes by itself (waited for), the level-completed popup goes home. Returns the screen that showed it.
inline std::string LeaveWonLevel(GameProcess& game) {
    const std::string screen =
        game.WaitForScreen("the won level's reward or the level-completed popup",
                           [](const std::string& s) { return ShowsWonLevelReward(s) || ShowsLevelCompletedPopup(s); });
    if (ShowsLevelCompletedPopup(screen)) {
        game.Type("Home");
        return screen;
    }
    WaitForTheWonLevelRewardToClose(game);
    return screen;
}

// A new player's whole first level from the lobby: Play, the level played and won, its "Level 1 complete!" seen on
// the way back to the lobby, and the game quit (with exit code 0).
inline void PlayTheFirstLevelFromTheLobbyAndQuit(GameProcess& game, const std::vector<std::string>& words) {
    WaitForLobbyPlay(game);
    PlayFromLobby(game);
    PlayTheFirstLevel(game, words);
    LeaveWonLevel(game);
    game.WaitForText("Level 1 complete!");
    ASSERT_EQ(game.Quit(), 0);
}

// From the lobby after the first won level: buys "Clean the fountain" with its "Gold" option, waits for the
// fountain's story to end with the 25 coins its message pays on top of `coinsBefore`, then plays the second level
// (`words`, its board's words) to its end and leaves it as LeaveWonLevel does.
inline void BuyTheFountainAndWinTheSecondLevel(GameProcess& game, std::int64_t coinsBefore,
                                               const std::vector<std::string>& words) {
    BuyTaskFromRows(game, "Clean the fountain");
    ChooseOption(game, "Gold");
    const std::int64_t paid = coinsBefore + 25;
    WaitSkippingStories(game, "the fountain's story to its end", [paid](const std::string& s) {
        return Contains(s, "Town square (1/2)") && !ShowsStory(s) && !Contains(s, "+ GenericMessagePopup\n") &&
               CounterOf(s, "Coins") == paid;
    });
    PlayFromLobby(game);
    const std::string next = WaitSkippingStories(game, "the second level", [](const std::string& s) {
        return !BoardOf(s).empty() && CounterOf(s, "Moves").has_value();
    });
    PlayAllButTheLast(game, BoardOf(next), words);
    game.Type(words.back());
    LeaveWonLevel(game);
}

} // namespace Corvella::App::Testing
