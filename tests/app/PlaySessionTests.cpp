// The game played in a terminal: the executable with typed lines on its standard input and a fresh data
// folder. The first session plays the first two levels of the shipped "en" pack to their end; the next ones
// resume from the saved game: the start screen's level, the coins, and a level left half-way with its words.

#include "GameProcess.h"

#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/core/TaskUtilities.h"
#include "framework/globalization/Culture.h"
#include "framework/json/JsonText.h"
#include "framework/logging/NullLogger.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"
#include "puzzle/levelbank/LevelBankImpl.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"
#include "puzzle/plugins/WordLevelRulesV2.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

namespace fs = std::filesystem;
using Tillora::WordLevelRulesV2;
using WordPuzzle::Serialization::WordPuzzleChunkLevelDto;

// The levels of the shipped pack as the game reads them: each level's board words and, for a difficulty
// group, its rules row.
class ShippedLevels {
public:
    explicit ShippedLevels(const fs::path& cache) {
        const fs::path shipped = TILLORA_SHIPPED_DIR;
        LevelBank::LevelBankOptionsScriptableObject asset;
        asset.SetCache({asset.DescribeShippedLanguage(shipped, "en")});
        clients_ = std::make_shared<Http::HttpClientFactory>(
            Logging::NullLoggerFactory::Instance(), std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
        LevelBank::LevelBankServices services;
        services.Logger = Logging::NullLogger::Instance();
        services.HttpClient = clients_->CreateClient(asset.Tag());
        services.Serializer = std::shared_ptr<const IObjectSerializer>(&JsonObjectSerializer::Instance(),
                                                                       [](const IObjectSerializer*) {});
        services.FallbackChunkProvider = std::make_shared<LevelBank::StreamingAssetsFallbackChunkProvider>(
            asset.Tag(), asset.StreamingAssetsFolderName(), shipped.string());
        bank_ = std::make_shared<LevelBank::LevelBankImpl>(asset.ToOptions("http://127.0.0.1:9/", cache), services);
    }
    ~ShippedLevels() { clients_->Dispose(); }

    // The board words of the level, in lower case.
    std::vector<std::string> Words(std::int32_t level) const {
        const auto record =
            GetResult(LevelBank::CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
                bank_, "en", level, Group("A"), JsonObjectSerializer::Instance(), {}));
        const auto built = WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(
            record, Globalization::Culture::Get("en"));
        std::vector<std::string> words;
        for (const auto* word : built->Words().ToVector()) {
            std::string text = word->WordStr();
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            words.push_back(text);
        }
        return words;
    }
    WordLevelRulesV2 Rules(std::int32_t level, const std::string& group) const {
        return GetResult(LevelBank::CustomBytesLevelBankExtensions::ReadDiffConfig<WordLevelRulesV2>(
            bank_, "en", level, Group(group), JsonObjectSerializer::Instance(), {}));
    }

private:
    static std::shared_ptr<const LevelBank::DiffConfig::ILevelDiffConfig> Group(std::string group) {
        return std::make_shared<LevelBank::DiffConfig::LevelDiffConfig>(
            [group] { return std::optional<std::string>(group); },
            LevelBank::DiffConfig::LevelDiffConfig::ConfigurationValue{},
            LevelBank::DiffConfig::LevelDiffConfig::MainLevelsPrefix);
    }

    std::shared_ptr<Http::HttpClientFactory> clients_;
    std::shared_ptr<LevelBank::LevelBankImpl> bank_;
};

// The save file's object (gzip JSON).
Json::JsonValue ReadSave(const fs::path& file) {
    gzFile zipped = gzopen(file.c_str(), "rb");
    if (zipped == nullptr) {
        return {};
    }
    std::string text;
    char buffer[4096];
    int got = 0;
    while ((got = gzread(zipped, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    gzclose(zipped);
    return Json::JsonValue::parse(text, nullptr, false);
}

// What a won level pays in coins: its rules row's coins, 5 when the row gives none, never below 5.
// The number after "Coins " on the screen, or -1.
std::int64_t CoinsShown(const std::string& screen) {
    const auto at = screen.find("Coins ");
    if (at == std::string::npos) {
        return -1;
    }
    std::int64_t value = 0;
    std::size_t i = at + 6;
    if (i >= screen.size() || screen[i] < '0' || screen[i] > '9') {
        return -1;
    }
    for (; i < screen.size() && screen[i] >= '0' && screen[i] <= '9'; ++i) {
        value = value * 10 + (screen[i] - '0');
    }
    return value;
}

std::int64_t CoinsOf(const WordLevelRulesV2& rules) {
    return std::max<std::int64_t>(rules.c == 0 ? 5 : rules.c, 5);
}

bool Contains(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

// The board's rows: the screen's lines of single-character cells ("_" hidden, "." no cell, a letter found)
// separated by spaces.
std::string BoardOf(const std::string& screen) {
    std::string board;
    std::size_t line = 0;
    while (line < screen.size()) {
        std::size_t end = screen.find('\n', line);
        if (end == std::string::npos) {
            end = screen.size();
        }
        const std::string row = screen.substr(line, end - line);
        bool cells = row.size() >= 3 && row.size() % 2 == 1;
        for (std::size_t i = 0; cells && i < row.size(); ++i) {
            cells = i % 2 == 1 ? row[i] == ' '
                               : (row[i] == '_' || row[i] == '.' || std::islower(static_cast<unsigned char>(row[i])));
        }
        if (cells) {
            board += row + "\n";
        }
        line = end + 1;
    }
    return board;
}

// The board's rows and columns as text without the spaces between cells.
std::vector<std::string> LinesOf(const std::string& board) {
    std::vector<std::string> rows;
    std::size_t line = 0;
    while (line < board.size()) {
        const std::size_t end = board.find('\n', line);
        std::string row;
        for (std::size_t i = line; i < end; i += 2) {
            row.push_back(board[i]);
        }
        rows.push_back(row);
        line = end + 1;
    }
    std::vector<std::string> lines = rows;
    for (std::size_t column = 0; !rows.empty() && column < rows[0].size(); ++column) {
        std::string text;
        for (const auto& row : rows) {
            text.push_back(column < row.size() ? row[column] : '.');
        }
        lines.push_back(text);
    }
    return lines;
}

// The word is spelled out on the board, across or down.
bool BoardShows(const std::string& board, const std::string& word) {
    for (const auto& line : LinesOf(board)) {
        if (line.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::ptrdiff_t HiddenCells(const std::string& board) {
    return std::count(board.begin(), board.end(), '_');
}

class PlaySessionTest : public ::testing::Test {
protected:
    PlaySessionTest()
        : root_(fs::temp_directory_path() / ("tillora_play_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "levels");
        levels_ = std::make_unique<ShippedLevels>(root_ / "levels");
    }
    ~PlaySessionTest() override {
        levels_.reset();
        std::error_code error;
        fs::remove_all(root_, error);
    }

    // Types the words but the last one by one, each once the board spells out the one before (fewer cells
    // hidden than before it); the number of words that came on the board.
    static std::size_t PlayAllButTheLast(GameProcess& game, std::string board, const std::vector<std::string>& words) {
        std::size_t shown = 0;
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            const auto hidden = HiddenCells(board);
            game.Type(words[i]);
            const std::string& word = words[i];
            board = BoardOf(game.WaitForScreen(word + " on the board", [hidden, &word](const std::string& s) {
                const std::string now = BoardOf(s);
                return BoardShows(now, word) && HiddenCells(now) < hidden;
            }));
            if (board.empty()) {
                break;
            }
            ++shown;
        }
        return shown;
    }

    std::unique_ptr<GameProcess> Launch(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments{"--resources", TILLORA_RESOURCES_DIR,
                                           "--data-dir",  (root_ / "data").string(),
                                           "--cache-dir", (root_ / "cache").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return std::make_unique<GameProcess>(arguments);
    }

    fs::path root_;
    std::unique_ptr<ShippedLevels> levels_;
};

TEST_F(PlaySessionTest, TheFirstTwoLevelsArePlayedToTheirEndAndTheNextSessionResumesFromTheSave) {
    const auto first = levels_->Words(1);
    const auto second = levels_->Words(2);
    const auto third = levels_->Words(3);
    std::int64_t shownCoins = -1;
    ASSERT_GE(first.size(), 2u);
    ASSERT_GE(second.size(), 2u);
    ASSERT_GE(third.size(), 2u);

    {
        auto game = Launch();
        const std::string start = game->WaitForText("[1] Play");
        EXPECT_TRUE(Contains(start, "Level 1\n")) << start;

        game->Type("Play");
        const std::string level = game->WaitForScreen("the first level's board and wheel", [](const std::string& s) {
            return Contains(s, "L:1 ") && Contains(s, "Letters: ") && Contains(s, "_");
        });
        EXPECT_TRUE(Contains(level, "[1] Shuffle")) << level;
        const std::string emptyBoard = BoardOf(level);
        ASSERT_FALSE(emptyBoard.empty()) << level;

        // Each word found fills its cells; the last one completes the level.
        EXPECT_EQ(PlayAllButTheLast(*game, emptyBoard, first), first.size() - 1);
        game->Type(first.back());
        const std::string won = game->WaitForText("Level 1 complete!");
        EXPECT_TRUE(Contains(won, "Level 2\n")) << won;

        game->Type("Play");
        const std::string secondLevel = game->WaitForScreen("the second level's board", [](const std::string& s) {
            return Contains(s, "L:2 ") && !BoardOf(s).empty();
        });
        // The top panel's coin counter shows what the first level paid.
        shownCoins = CoinsShown(secondLevel);
        EXPECT_EQ(PlayAllButTheLast(*game, BoardOf(secondLevel), second), second.size() - 1);
        game->Type(second.back());
        const std::string secondWon = game->WaitForText("Level 2 complete!");
        EXPECT_TRUE(Contains(secondWon, "Level 3\n")) << secondWon;
        EXPECT_EQ(game->Quit(), 0);
    }

    const Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object()) << "save.json holds no save object";
    const std::string group = save["player"].value("dif_group", std::string());
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(save["player"]["inventory"].value("Coins", std::int64_t{-1}),
              CoinsOf(levels_->Rules(1, group)) + CoinsOf(levels_->Rules(2, group)));
    EXPECT_EQ(shownCoins, CoinsOf(levels_->Rules(1, group)));
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "2");

    std::string foundBoard;
    {
        auto game = Launch();
        const std::string start = game->WaitForText("[1] Play");
        EXPECT_TRUE(Contains(start, "Level 3\n")) << start;

        // A word of the third level, then back to the start screen: the level is left, not lost.
        game->Type("Play");
        const std::string level = game->WaitForScreen(
            "the third level's board", [](const std::string& s) { return Contains(s, "L:3 ") && !BoardOf(s).empty(); });
        const std::string before = BoardOf(level);
        game->Type(third[0]);
        const std::string& word = third[0];
        foundBoard = BoardOf(game->WaitForScreen(word + " on the board", [&before, &word](const std::string& s) {
            const std::string board = BoardOf(s);
            return BoardShows(board, word) && HiddenCells(board) < HiddenCells(before);
        }));
        ASSERT_FALSE(foundBoard.empty());
        game->Type("back");
        const std::string left = game->WaitForText("[1] Play");
        EXPECT_TRUE(Contains(left, "Level 3\n")) << left;
        EXPECT_FALSE(Contains(left, "complete!")) << left;

        game->Type("Play");
        const std::string resumed =
            game->WaitForScreen("the third level again with " + word, [&word](const std::string& s) {
                return Contains(s, "L:3 ") && BoardShows(BoardOf(s), word);
            });
        EXPECT_EQ(BoardOf(resumed), foundBoard) << "the board is as it was left";
        EXPECT_EQ(game->Quit(), 0);
    }

    // The next session finds the half-played level in the save file.
    auto game = Launch();
    game->WaitForText("[1] Play");
    game->Type("Play");
    const std::string& word = third[0];
    const std::string resumed =
        game->WaitForScreen("the third level with " + word + " in a new session", [&word](const std::string& s) {
            return Contains(s, "L:3 ") && BoardShows(BoardOf(s), word);
        });
    EXPECT_EQ(BoardOf(resumed), foundBoard);

    // The resumed level is finished like any other: the game comes back to the start screen.
    const std::vector<std::string> rest(third.begin() + 1, third.end());
    EXPECT_EQ(PlayAllButTheLast(*game, BoardOf(resumed), rest), rest.size() - 1);
    game->Type(rest.back());
    const std::string won = game->WaitForText("Level 3 complete!");
    EXPECT_TRUE(Contains(won, "Level 4\n")) << won;
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(PlaySessionTest, TheBackKeyOnTheStartScreenAsksToLeaveAndYesEndsTheGame) {
    auto game = Launch();
    game->WaitForText("[1] Play");
    game->Type("back");
    const std::string asked = game->WaitForText("Do you want to leave the game?");
    EXPECT_TRUE(Contains(asked, "] No")) << asked;
    game->Type("Yes");
    EXPECT_EQ(game->WaitForExit(), 0);
}

TEST_F(PlaySessionTest, RunningOutOfMovesOffersMoreAndGivingUpFailsTheLevelBackToTheStartScreen) {
    auto game = Launch();
    game->WaitForText("[1] Play");
    game->Type("Play");
    game->WaitForScreen("the first level's board", [](const std::string& s) {
        return Contains(s, "L:1 ") && !BoardOf(s).empty() && Contains(s, "Letters: s a t l");
    });
    // "tsa" can be swiped on the wheel and is no word of the level: every try costs a move.
    for (int i = 0; i < 40; ++i) {
        game->Type("tsa");
    }
    const std::string offer = game->WaitForText("Out of moves!");
    EXPECT_TRUE(Contains(offer, "] Buy")) << offer;
    game->Type("X");
    const std::string failed = game->WaitForScreen("the start screen again", [](const std::string& s) {
        return Contains(s, "[1] Play") && !Contains(s, "Out of moves!");
    });
    EXPECT_TRUE(Contains(failed, "Level 1\n")) << "a failed level is played again";
    EXPECT_FALSE(Contains(failed, "complete!")) << failed;
    EXPECT_EQ(game->Quit(), 0);

    const Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["inventory"].value("Coins", std::int64_t{0}), 0) << "a failed level pays nothing";
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "0");
}

TEST_F(PlaySessionTest, ADamagedSaveAndADamagedConfigurationAreSetAsideAndTheGameStartsAfresh) {
    const std::string garbage = "{\"player\": {\"inventory\": ";
    fs::create_directories(root_ / "data");
    { std::ofstream(root_ / "data" / "save.json", std::ios::binary) << garbage; }
    // The shipped files with a configuration archive that is not one.
    const fs::path shipped = root_ / "shipped";
    fs::create_directories(shipped);
    fs::create_directory_symlink(fs::path(TILLORA_SHIPPED_DIR) / "banks", shipped / "banks");
    { std::ofstream(shipped / "Configuration.zip", std::ios::binary) << "not an archive"; }

    const auto words = levels_->Words(1);
    auto game = Launch({"--shipped", shipped.string()});
    const std::string start = game->WaitForText("[1] Play");
    EXPECT_TRUE(Contains(start, "Level 1\n")) << start;
    game->Type("Play");
    const std::string level = game->WaitForScreen(
        "the first level's board", [](const std::string& s) { return Contains(s, "L:1 ") && !BoardOf(s).empty(); });
    game->Type(words[0]);
    EXPECT_FALSE(game->WaitForScreen(words[0] + " on the board",
                                     [&words](const std::string& s) { return BoardShows(BoardOf(s), words[0]); })
                     .empty());
    EXPECT_EQ(game->Quit(), 0);

    // The damaged save is kept aside untouched, and a readable one took its place.
    std::ifstream corrupt(root_ / "data" / "save.json.corrupt", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(corrupt)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);
    EXPECT_TRUE(ReadSave(root_ / "data" / "save.json").is_object());
    std::ifstream log(root_ / "data" / "Logs" / "current.log");
    const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(Contains(logText, "The archive is damaged")) << logText;
    EXPECT_TRUE(Contains(logText, "the player starts afresh")) << logText;
}

// A save that parses but whose "player" member does not read (a member of the wrong type, or out of range) is
// set aside like a damaged file: the game starts from the previous version when there is one, else afresh,
// and plays; the unreadable file is kept.
TEST_F(PlaySessionTest, ASaveWhosePlayerDoesNotReadIsSetAsideAndTheGameStartsFromTheBackupOrAfresh) {
    const struct {
        const char* what;
        std::string save;
        std::optional<std::string> previous;  // save.json.bak
        const char* startsAt;
    } cases[] = {
        {"runs as text", R"({"player": {"runs": "twelve", "vars": {"level": "5"}}})", std::nullopt, "Level 1\n"},
        {"runs beyond 32 bits", R"({"player": {"runs": 4294967296, "vars": {"level": "5"}}})", std::nullopt,
         "Level 1\n"},
        {"runs as text, with a readable previous version", R"({"player": {"runs": "twelve"}})",
         R"({"player": {"runs": 3, "vars": {"level": "2"}}})", "Level 3\n"},
    };
    const auto words = levels_->Words(1);
    for (const auto& c : cases) {
        fs::remove_all(root_ / "data");
        fs::create_directories(root_ / "data");
        { std::ofstream(root_ / "data" / "save.json", std::ios::binary) << c.save; }
        if (c.previous) {
            std::ofstream(root_ / "data" / "save.json.bak", std::ios::binary) << *c.previous;
        }

        auto game = Launch();
        const std::string start = game->WaitForText("[1] Play");
        EXPECT_TRUE(Contains(start, c.startsAt)) << c.what << "\n" << start;
        if (!c.previous) {
            game->Type("Play");
            game->WaitForScreen("the first level's board",
                                [](const std::string& s) { return Contains(s, "L:1 ") && !BoardOf(s).empty(); });
            game->Type(words[0]);
            EXPECT_FALSE(game->WaitForScreen(words[0] + " on the board",
                                             [&words](const std::string& s) {
                                                 return BoardShows(BoardOf(s), words[0]);
                                             })
                             .empty())
                << c.what;
        }
        EXPECT_EQ(game->Quit(), 0) << c.what;

        std::ifstream corrupt(root_ / "data" / "save.json.corrupt", std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(corrupt)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, c.save) << c.what << ": the unreadable save is kept as it was";
        const Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
        ASSERT_TRUE(save.is_object()) << c.what;
        EXPECT_TRUE(save["player"]["runs"].is_number_integer()) << c.what;
        EXPECT_EQ(save["player"]["vars"].value("level", std::string()), c.previous ? "2" : "0") << c.what;

        std::ifstream log(root_ / "data" / "Logs" / "current.log");
        const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(Contains(logText, "Player save member \"runs\" is not")) << c.what << "\n" << logText;
        EXPECT_EQ(Contains(logText, "the player starts afresh"), !c.previous) << c.what << "\n" << logText;
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
