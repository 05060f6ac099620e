// The second level's tutorials played in the game's executable, in the terminal: a word accepted while the
// hammer's tip is up leaves the tip in place (the dictionary tutorial waits for it), the hammer is taught, the
// next word starts the dictionary tutorial, which the player reads and goes on from; a tap on a found word then
// opens the word's definition from the definitions the game ships (there is no definitions service), and the
// booster tooltip shows when the hammer is pressed afterwards. The dictionary tutorial is then watched.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

constexpr const char* DictionaryText = "Tap a found word to see what it means";
constexpr const char* HammerTooltip = "Tap a tile to smash it open.";

// "tap <row> <column>" (from 1) on the first letter of the word where the board spells it; empty when it does not.
std::string TapOnWord(const std::string& board, const std::string& word) {
    std::vector<std::string> rows;
    std::istringstream text(board);
    std::string row;
    while (std::getline(text, row)) {
        std::string cells;
        for (std::size_t i = 0; i < row.size(); i += 2) {
            cells.push_back(row[i]);
        }
        rows.push_back(cells);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (const std::size_t at = rows[r].find(word); at != std::string::npos) {
            return "tap " + std::to_string(r + 1) + " " + std::to_string(at + 1);
        }
    }
    for (std::size_t c = 0; !rows.empty() && c < rows[0].size(); ++c) {
        std::string column;
        for (const auto& cells : rows) {
            column.push_back(c < cells.size() ? cells[c] : '.');
        }
        if (const std::size_t at = column.find(word); at != std::string::npos) {
            return "tap " + std::to_string(at + 1) + " " + std::to_string(c + 1);
        }
    }
    return {};
}

// The definitions the build ships, by word.
std::map<std::string, std::string> ShippedDefinitions() {
    std::ifstream file(std::string(TILLORA_SHIPPED_DIR) + "/definitions/en.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::map<std::string, std::string> definitions;
    const nlohmann::json entries = nlohmann::json::parse(text.str(), nullptr, false);
    if (entries.is_array()) {
        for (const auto& entry : entries) {
            definitions[entry.value("w", std::string())] = entry.value("def", std::string());
        }
    }
    return definitions;
}

class LevelTwoTutorialsSessionTest : public FarmSession {
protected:
    LevelTwoTutorialsSessionTest() : FarmSession("level_two_tutorials") {}
};

TEST_F(LevelTwoTutorialsSessionTest, AWordKeepsTheHammersTipAndTheDictionaryShowsABuiltInDefinition) {
    const auto definitions = ShippedDefinitions();
    ASSERT_FALSE(definitions.empty()) << "the build ships no definitions";
    const std::vector<std::string> words = levels_->Words(2);
    ASSERT_GE(words.size(), 3u);
    WinTheFirstLevel(*Launch(), *levels_);

    auto game = Launch();
    WaitForLobbyPlay(*game);
    PlayFromLobby(*game);
    std::string level = game->WaitForScreen("the hammer's tip on the second level", [](const std::string& s) {
        return Contains(s, "Level 2\n") && Contains(s, TipText) && Contains(s, "] Try it\n") && !BoardOf(s).empty();
    });
    ASSERT_FALSE(level.empty());

    // A word while the tip is up: the tip stays, no other tutorial covers it.
    game->Type(words[0]);
    level = game->WaitForScreen(words[0] + " on the board",
                                [&words](const std::string& s) { return BoardShows(BoardOf(s), words[0]); });
    ASSERT_FALSE(level.empty());
    EXPECT_TRUE(Contains(level, TipText)) << level;
    EXPECT_TRUE(Contains(level, "] Try it\n")) << level;
    EXPECT_FALSE(Contains(level, DictionaryText)) << level;

    game->Type(ButtonNumber(level, "Try it"));
    level = game->WaitForScreen("the hammer waiting for a tile", [](const std::string& s) {
        return Contains(s, SecondStepText) && !Contains(s, "] Try it\n");
    });
    ASSERT_FALSE(level.empty());
    const std::ptrdiff_t hidden = HiddenCells(BoardOf(level));
    game->Type(TapOnFirstHiddenCell(BoardOf(level)));
    level = game->WaitForScreen("the hammer's tutorial over", [hidden](const std::string& s) {
        return HiddenCells(BoardOf(s)) < hidden && !Contains(s, SecondStepText) && !Contains(s, TipText);
    });
    ASSERT_FALSE(level.empty());

    // The next word starts the dictionary tutorial; the tap on a found word opens its definition.
    game->Type(words[1]);
    level = game->WaitForScreen("the dictionary tutorial",
                                [](const std::string& s) { return Contains(s, DictionaryText); });
    ASSERT_FALSE(level.empty());
    EXPECT_TRUE(Contains(level, "] Next\n")) << level;
    const std::string tap = TapOnWord(BoardOf(level), words[1]);
    ASSERT_FALSE(tap.empty()) << level;
    game->Type("Next");
    ASSERT_FALSE(
        game->WaitForScreen("the dictionary tutorial read",
                            [](const std::string& s) { return !Contains(s, DictionaryText) && !BoardOf(s).empty(); })
            .empty());
    game->Type(tap);
    const std::vector<std::string> found{words[0], words[1]};
    level = game->WaitForScreen("a found word's built-in definition", [&](const std::string& s) {
        return !Contains(s, DictionaryText) && std::any_of(found.begin(), found.end(), [&](const std::string& w) {
            const auto entry = definitions.find(w);
            return entry != definitions.end() && Contains(s, entry->second.substr(0, 24));
        });
    });
    ASSERT_FALSE(level.empty());

    // Back on the level, the hammer's press shows the booster tooltip.
    game->Type("back");
    game->WaitForScreen("the level again", [&definitions, &found](const std::string& s) {
        return !BoardOf(s).empty() && std::none_of(found.begin(), found.end(), [&](const std::string& w) {
            const auto entry = definitions.find(w);
            return entry != definitions.end() && Contains(s, entry->second.substr(0, 24));
        });
    });
    game->Type("Hammer");
    level = game->WaitForText(HammerTooltip);
    EXPECT_TRUE(Contains(level, HammerTooltip)) << level;
    EXPECT_EQ(game->Quit(), 0);

    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    std::vector<std::string> watched;
    for (const auto& name : save["player"]["tutorials"]) {
        watched.push_back(name.get<std::string>());
    }
    EXPECT_NE(std::find(watched.begin(), watched.end(), "Dictionary"), watched.end()) << save.dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
