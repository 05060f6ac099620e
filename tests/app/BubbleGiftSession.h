#pragma once

// The bubble gift in the game's sessions: the butterfly under the board, the gift button, and catching the
// butterfly in a level by typing the word over its cell.

#include "GameProcess.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::App::Testing {

// The built-in campaign's first gift: 40 coins, two minutes of play.
inline constexpr std::int64_t FirstGiftCoins = 40;

inline bool ShowsButterfly(const std::string& screen) {
    return Contains(screen, "\nButterfly\n");
}

// The number of the button whose label starts so ("[4] Gift 01:58" for "Gift "); none without it.
inline std::optional<std::string> ButtonStartingWith(const std::string& screen, const std::string& label) {
    const std::size_t at = screen.find("] " + label);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t open = screen.rfind('[', at);
    return open == std::string::npos ? std::nullopt
                                     : std::optional<std::string>(screen.substr(open + 1, at - open - 1));
}

inline std::optional<std::string> GiftButton(const std::string& screen) {
    return ButtonStartingWith(screen, "Gift ");
}

// The word of the run of board cells (across or down) that holds the butterfly's cell, among `words`; empty when
// none fits.
inline std::string WordOnTheButterfly(const std::string& board, const std::vector<std::string>& words) {
    for (const std::string& line : LinesOf(board)) {
        std::size_t start = 0;
        while (start < line.size()) {
            const std::size_t end = std::min(line.find('.', start), line.size());
            const std::string run = line.substr(start, end - start);
            if (run.size() >= 2 && run.find('*') != std::string::npos) {
                for (const std::string& word : words) {
                    bool fits = word.size() == run.size();
                    for (std::size_t i = 0; fits && i < run.size(); ++i) {
                        fits = run[i] == '_' || run[i] == '*' || run[i] == word[i];
                    }
                    if (fits) {
                        return word;
                    }
                }
            }
            start = end + 1;
        }
    }
    return {};
}

// On a level showing the butterfly: types the word over its cell (again after it hopped to another hidden cell)
// until it is caught; the words still to play. The screen after the catch in `screen`.
inline std::vector<std::string> CatchTheButterfly(GameProcess& game, std::string& screen,
                                                  std::vector<std::string> left) {
    while (ShowsButterfly(screen) && left.size() > 1) {
        const std::string board = BoardOf(screen);
        const std::string word = WordOnTheButterfly(board, left);
        if (word.empty()) {
            ADD_FAILURE() << "no word over the butterfly\n" << screen;
            return left;
        }
        left.erase(std::find(left.begin(), left.end(), word));
        const auto hidden = HiddenCells(board);
        game.Type(word);
        screen = game.WaitForScreen(word + " on the board", [&word, hidden](const std::string& s) {
            return BoardShows(BoardOf(s), word) && HiddenCells(BoardOf(s)) < hidden;
        });
    }
    return left;
}

} // namespace Corvella::App::Testing
