// The in-level boosters played in the game's executable: the second level of the shipped pack is the first
// with the hammer unlocked (two are granted then). In the terminal, its button shows the count held, a typed
// "Hammer" presses it and "tap <row> <column>" hits a hidden cell; in the window, the screenshot shows the
// hammer's button above the wheel.

#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

namespace fs = std::filesystem;

bool Has(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

// The board as printed: each line of single-character tokens ("_" hidden, "." no cell, a letter, "*" a hidden cell
// holding the bubble gift's butterfly) is a row. A row with the butterfly is a row too: dropping it moved every row
// below it up by one, and the hammer then tapped a cell above the one the test looked at.
std::vector<std::vector<std::string>> BoardCells(const std::string& screen) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::vector<std::string> row;
        std::string token;
        bool cells = true;
        while (cells && tokens >> token) {
            cells = token.size() == 1 && (token == "_" || token == "." || token == "*" ||
                                          std::islower(static_cast<unsigned char>(token[0])));
            row.push_back(token);
        }
        if (cells && row.size() >= 3) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The first hidden cell, row and column from 1.
std::optional<std::pair<std::size_t, std::size_t>> FirstHidden(const std::vector<std::vector<std::string>>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] == "_") {
                return std::make_pair(r + 1, c + 1);
            }
        }
    }
    return std::nullopt;
}

class BoosterSessionTest : public ::testing::Test {
protected:
    BoosterSessionTest()
        : root_(fs::temp_directory_path() / ("tillora_boosters_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "levels");
        levels_ = std::make_unique<ShippedLevels>(root_ / "levels");
    }
    ~BoosterSessionTest() override {
        levels_.reset();
        std::error_code error;
        fs::remove_all(root_, error);
    }

    std::unique_ptr<GameProcess> Launch(const std::vector<std::string>& front = {}) {
        std::vector<std::string> arguments = front;
        for (const std::string& argument :
             {std::string("--resources"), std::string(TILLORA_RESOURCES_DIR), std::string("--data-dir"),
              (root_ / "data").string(), std::string("--cache-dir"), (root_ / "cache").string()}) {
            arguments.push_back(argument);
        }
        return std::make_unique<GameProcess>(arguments);
    }

    // Plays the first level to its end and opens the second; the second level's screen.
    std::string ReachTheSecondLevel(GameProcess& game) {
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        PlayTheFirstLevel(game, levels_->Words(1));
        LeaveWonLevel(game);
        WaitSkippingStories(game, "the first level won", [](const std::string& s) {
            return Has(s, "Level 1 complete!") && ShowsLobbyPlay(s) && !ShowsStory(s);
        });
        PlayFromLobby(game);
        return game.WaitForScreen("the second level with its hammer", [](const std::string& s) {
            return Has(s, "Level 2\n") && Has(s, "Hammer 2") && !BoardCells(s).empty();
        });
    }

    fs::path root_;
    std::unique_ptr<ShippedLevels> levels_;
};

TEST_F(BoosterSessionTest, TheHammerPressedByNameRevealsTheTappedHiddenCellAndItsCountGoesDown) {
    auto game = Launch();
    const std::string level = ReachTheSecondLevel(*game);
    ASSERT_FALSE(level.empty());
    EXPECT_TRUE(Has(level, "] Hammer 2\n")) << level;
    // Only the hammer is unlocked at the second level.
    EXPECT_FALSE(Has(level, "Bomb")) << level;
    const auto cell = FirstHidden(BoardCells(level));
    ASSERT_TRUE(cell.has_value()) << level;

    game->Type("Hammer");
    game->Type("tap " + std::to_string(cell->first) + " " + std::to_string(cell->second));
    const std::string hit = game->WaitForScreen("the cell revealed and one hammer used", [&cell](const std::string& s) {
        const auto rows = BoardCells(s);
        return Has(s, "Hammer 1") && rows.size() >= cell->first && rows[cell->first - 1].size() >= cell->second &&
               rows[cell->first - 1][cell->second - 1] != "_";
    });
    ASSERT_FALSE(hit.empty());
    const auto rows = BoardCells(hit);
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(rows[cell->first - 1][cell->second - 1][0]))) << hit;
    EXPECT_EQ(game->Quit(), 0);
}

// The same game in its window, on a virtual display of the test's own (Xvfb).
class BoosterWindowSession : public BoosterSessionTest {};

TEST_F(BoosterWindowSession, TheScreenshotOfTheSecondLevelShowsTheHammerButtonAboveTheWheel) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "boosters.png";
    {
        auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
        ASSERT_FALSE(ReachTheSecondLevel(*game).empty());
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The hammer's box (190 x 110 units at the reference size, less its label's letters).
    EXPECT_GT(picture.Count({191, 107, 51}), 15000);
    // No other booster is shown.
    EXPECT_EQ(picture.Count({77, 77, 89}, 3), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
