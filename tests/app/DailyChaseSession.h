#pragma once

// The daily chase in the game's sessions: a copy of the shipped files whose chase runs for every player, the
// chase's button and reward popup on a text screen, the built-in chase level played to its end, and the game log's
// chase lines for a failure's message.

#include "GameProcess.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include "framework/json/Json.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::App::Testing {

// In a copy of the shipped files: opens the chase's campaign to every player at once (segment 0) when `file` is
// its configuration; whether it was.
inline bool OpenTheChaseToEveryPlayer(const std::string& file, std::string& text) {
    if (file != "daily_chase.json") {
        return false;
    }
    Json::JsonValue config = Json::JsonValue::parse(text);
    config["f"] = 0;
    config["sg"] = 2;
    config["s"] = Json::JsonValue::array({0});
    text = config.dump();
    return true;
}

// The shipped files in `shipped` with the chase's campaign open to every player at once (segment 0).
inline void WriteShippedChaseForEveryPlayer(const std::filesystem::path& shipped) {
    WriteShippedFolder(shipped,
                       [](const std::string& file, std::string& text) { OpenTheChaseToEveryPlayer(file, text); });
}

// The lines of a game log that speak of the daily chase.
inline std::string DailyChaseLogLines(const std::string& log) {
    std::istringstream lines(log);
    std::string line;
    std::string chase;
    while (std::getline(lines, line)) {
        if (line.find("DailyChase") != std::string::npos || line.find("daily chase") != std::string::npos) {
            chase += line + "\n";
        }
    }
    return chase;
}

// The bees the chase level's bar counts ("Bees 3/7" gives 3), none without the bar.
inline std::optional<int> ChaseBeesCounted(const std::string& screen) {
    const std::size_t at = screen.find("Bees ");
    if (at == std::string::npos || at + 5 >= screen.size() ||
        !std::isdigit(static_cast<unsigned char>(screen[at + 5]))) {
        return std::nullopt;
    }
    return std::stoi(screen.substr(at + 5));
}

// The coins of the chase reward popup's "Coins +N" item, none without it.
inline std::optional<std::int64_t> ChaseRewardCoins(const std::string& screen) {
    static constexpr std::string_view Item = "Coins +";
    std::size_t at = screen.find(Item);
    while (at != std::string::npos && at > 0 && screen[at - 1] != ' ' && screen[at - 1] != '\n') {
        at = screen.find(Item, at + 1);
    }
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t from = at + Item.size();
    const std::size_t end = screen.find('\n', from);
    std::string digits;
    for (std::size_t i = from; i < std::min(end, screen.size()); ++i) {
        if (std::isdigit(static_cast<unsigned char>(screen[i]))) {
            digits += screen[i];
        } else if (screen[i] != ',') {
            return std::nullopt;
        }
    }
    return digits.empty() ? std::nullopt : std::optional<std::int64_t>(std::stoll(digits));
}

// The shipped chase's pay for `bees` of its 7: 50 coins at 50 % (4 bees), 150 more at 100 % and its own 200.
inline std::int64_t ShippedChasePayFor(int bees) {
    return 200 + (bees >= 4 ? 50 : 0) + (bees >= 7 ? 150 : 0);
}

// The chase reward popup over the level whose bar counts the bees that its coins pay for (the bar's last move
// follows the popup by about two seconds).
inline bool ShowsChaseRewardForTheBarsBees(const std::string& screen) {
    const auto bees = ChaseBeesCounted(screen);
    const auto coins = ChaseRewardCoins(screen);
    return screen.find("+ DailyChaseRewardPopup\n") != std::string::npos && bees && *bees >= 1 && coins &&
           *coins == ShippedChasePayFor(*bees);
}

// The shipped chase's bar on a text screen with `bees` collected: the count, then each milestone's share and
// reward, checked once passed.
inline std::string ShippedChaseBarText(int bees) {
    const char* separator = " \u00b7 ";
    const char* claimed = " \u2713";
    return "Bees " + std::to_string(bees) + "/7" + separator + "50% 50 coins" + (bees >= 4 ? claimed : "") + separator +
           "100% 150 coins" + (bees >= 7 ? claimed : "");
}

// The number of the chase's button on a line of its own: with `countdown` its completed face ("[n] Daily Chase
// 23:59:41"), else its play face ("[n] Daily Chase"); none without it.
inline std::optional<std::string> ChaseButton(const std::string& screen, bool countdown) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] != '[') {
            continue;
        }
        const std::size_t close = line.find("] Daily Chase", start);
        if (close == std::string::npos) {
            continue;
        }
        const std::string face = line.substr(close + 13);
        const bool counting = face.size() > 1 && face[0] == ' ' && std::isdigit(static_cast<unsigned char>(face[1]));
        if ((countdown && counting) || (!countdown && face.empty())) {
            return line.substr(start + 1, close - start - 1);
        }
    }
    return std::nullopt;
}

// The built-in chase level's words in the order the new player's words tutorial asks for them, but `played` (the
// word its own tutorial had played already; each word shows a cell of its own).
inline std::vector<std::string> ChaseLevelWordsBut(const std::string& played = {}) {
    std::vector<std::string> words;
    for (const char* word : {"coated", "code", "dote", "dot", "doe", "oat", "coat"}) {
        if (played != word) {
            words.emplace_back(word);
        }
    }
    return words;
}

// Plays `words` on the chase level's board on `screen`, the last once every other is in, and waits for the chase's
// reward popup over the level, paying what the bar's bees reached; empty when it did not come.
inline std::string FinishTheChaseLevel(GameProcess& game, const std::string& screen,
                                       const std::vector<std::string>& words) {
    if (words.empty() || PlayAllButTheLast(game, BoardOf(screen), words) != words.size() - 1) {
        return {};
    }
    game.Type(words.back());
    return WaitSkippingStories(game, "the chase's reward popup", [](const std::string& s) {
        return ShowsChaseRewardForTheBarsBees(s) && !ShowsStory(s);
    });
}

} // namespace Corvella::App::Testing
