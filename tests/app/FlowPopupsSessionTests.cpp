// The flow popups of a level in a terminal session. A long press on a lettered cell ("hold <row> <column>")
// opens the tile styles: a style too dear for the balance stays on offer, a bought one opens the new-tile popup
// whose "Use" makes it the board's style, kept in the save and selected at the next start; a save that kept the
// styles in the player's variables keeps them in the feature's state. The word-order tooltip opens on its level (the
// built-in configuration names level 8) with the level's first and last words already found. A location left
// to download shows its download popup until the download ends. In the game's window on a virtual display (Xvfb) the
// tile styles popup is its cream window with a white row per style and each row's button in its state's colour.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "PopupBlocks.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// The first lettered cell of the board, row and column from 1.
std::optional<std::pair<std::size_t, std::size_t>> FirstLetteredCell(const std::string& board) {
    std::size_t row = 1;
    std::size_t line = 0;
    while (line < board.size()) {
        const std::size_t end = board.find('\n', line);
        for (std::size_t i = line; i < end; i += 2) {
            if (board[i] != '.') {
                return std::make_pair(row, (i - line) / 2 + 1);
            }
        }
        line = end + 1;
        ++row;
    }
    return std::nullopt;
}

class FlowPopupsSessionTest : public FarmSession {
protected:
    FlowPopupsSessionTest() : FarmSession("flow_popups") {}

    // The level's board once it is on screen (no popup over it).
    static std::string WaitForBoard(GameProcess& game) {
        return WaitSkippingStories(game, "the level's board", [](const std::string& s) {
            return !BoardOf(s).empty() && CounterOf(s, "Moves").has_value() && !Contains(s, "+ TilesStylePopup");
        });
    }

    // Holds the first lettered cell of the board on `screen`; the tile styles popup once it lists its rows.
    static std::string HoldACell(GameProcess& game, const std::string& screen) {
        const auto cell = FirstLetteredCell(BoardOf(screen));
        EXPECT_TRUE(cell.has_value()) << screen;
        if (!cell) {
            return {};
        }
        game.Type("hold " + std::to_string(cell->first) + " " + std::to_string(cell->second));
        return game.WaitForScreen("the tile styles", [](const std::string& s) {
            return Contains(PopupBlock(s, "TilesStylePopup"), "  Classic\n");
        });
    }

    // Wins the level on screen and leaves it. The first level's intro story may have come up over the board while
    // the words went in (after the popups this session opened over the level): it is skipped, as a player has to,
    // before the level's end, which waits for it.
    void Win(GameProcess& game, std::int32_t levelNumber, const std::string& board) {
        const auto words = levels_->Words(levelNumber);
        ASSERT_FALSE(words.empty());
        PlayAllButTheLast(game, BoardOf(board), words);
        game.Type(words.back());
        WaitSkippingStories(game, "the won level's end clear of stories", [](const std::string& s) {
            return (ShowsWonLevelReward(s) || ShowsLevelCompletedPopup(s)) && !ShowsStory(s);
        });
        LeaveWonLevel(game);
    }
};

TEST_F(FlowPopupsSessionTest, AHeldCellOpensTheTileStylesAndABoughtStyleUsedFromTheNewTilePopupIsKept) {
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string level = WaitForBoard(*game);
        const std::string styles = HoldACell(*game, level);
        EXPECT_EQ(PopupBlock(styles, "TilesStylePopup"), "+ TilesStylePopup\n"
                                                         "  Tile styles\n"
                                                         "  [n] ?\n"
                                                         "  Classic\n"
                                                         "  [n] (in use) (disabled)\n"
                                                         "  Meadow\n"
                                                         "  [n] Use (disabled)\n"
                                                         "  Barn Wood\n"
                                                         "  [n] 250\n"
                                                         "  Honey\n"
                                                         "  [n] 500\n"
                                                         "  [n] X\n")
            << styles;
        // Without coins the purchase changes nothing: the store opens, telling that coins are missing.
        game->Type(ButtonNumber(styles, "250"));
        const std::string store = game->WaitForText("You don't have enough coins");
        game->Type(ButtonNumber(store, "Close"));
        CloseTheStoreStarterOffer(*game);
        game->WaitForScreen("the styles again", [](const std::string& s) {
            return Contains(s, "+ TilesStylePopup\n") && !Contains(s, "enough coins");
        });
        game->Type("X");
        const std::string after = WaitForBoard(*game);
        EXPECT_FALSE(Contains(after, "New tile style")) << after;
        Win(*game, 1, after);
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    const Json::JsonValue seen = SavedFeatureState(save, "Tiles");
    ASSERT_TRUE(seen.is_object()) << "the long press and the shown styles are kept: " << save.dump();
    EXPECT_EQ(seen["t"], Json::JsonValue::parse("[0]")) << save.dump();
    EXPECT_TRUE(seen.value("c", false)) << save.dump();
    save["player"]["inventory"]["Coins"] = 400;
    WriteSave(SavePath(), save);

    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string styles = HoldACell(*game, WaitForBoard(*game));
        game->Type(ButtonNumber(styles, "250"));
        const std::string bought = game->WaitForScreen(
            "the new-tile popup", [](const std::string& s) { return Contains(PopupBlock(s, "NewTilePopup"), "Use"); });
        EXPECT_EQ(PopupBlock(bought, "NewTilePopup"), "+ NewTilePopup\n"
                                                      "  New tile style\n"
                                                      "  Barn Wood\n"
                                                      "  [n] Use\n"
                                                      "  [n] Later\n")
            << bought;
        game->Type(ButtonNumber(bought, "Use"));
        const std::string used = game->WaitForScreen("Barn Wood in use", [](const std::string& s) {
            return !Contains(s, "+ NewTilePopup") &&
                   Contains(PopupBlock(s, "TilesStylePopup"), "  Barn Wood\n  [n] (in use)");
        });
        EXPECT_TRUE(Contains(PopupBlock(used, "TilesStylePopup"), "  Classic\n  [n] Use\n")) << used;
        game->Type("X");
        WaitForBoard(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["inventory"].value("Coins", std::int64_t{-1}), 150) << save.dump();
    const Json::JsonValue bought = SavedFeatureState(save, "Tiles");
    ASSERT_TRUE(bought.is_object()) << save.dump();
    EXPECT_EQ(bought.value("s", -1), 2) << save.dump();
    EXPECT_EQ(bought["t"], Json::JsonValue::parse("[0,2]")) << save.dump();
    EXPECT_FALSE(save["player"]["vars"].contains("available_tiles")) << save.dump();

    // The next start finds the bought style selected and owned.
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string styles = HoldACell(*game, WaitForBoard(*game));
        EXPECT_TRUE(Contains(PopupBlock(styles, "TilesStylePopup"), "  Barn Wood\n  [n] (in use)")) << styles;
        EXPECT_TRUE(Contains(PopupBlock(styles, "TilesStylePopup"), "  Classic\n  [n] Use\n")) << styles;
        EXPECT_EQ(game->Quit(), 0);
    }
}

TEST_F(FlowPopupsSessionTest, TheWindowShowsTheTileStylesWithARowPerStyleAndEachRowsButton) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const std::filesystem::path shot = root_ / "tiles_style_popup.png";
    {
        // The picture is the frame at which the popup's header has been up for its zoom.
        auto game = Launch({"--window", "--input", "--screenshot", shot.string(), "--screenshot-when", "Tile styles"});
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        ASSERT_FALSE(HoldACell(*game, WaitForBoard(*game)).empty());
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture popup(shot);
    ASSERT_TRUE(popup.Loaded()) << IMG_GetError();
    // The cream window (960 x 1500 of the reference canvas) with its info (blue) and close (red) buttons.
    EXPECT_GT(popup.Count(ToRgb(0.98f, 0.95f, 0.87f)), 300000) << "window";
    EXPECT_GT(popup.Count(ToRgb(0.25f, 0.5f, 0.8f)), 5000) << "info";
    EXPECT_GT(popup.Count(ToRgb(0.8f, 0.3f, 0.25f)), 5000) << "close";
    // The list's box, where the rows are.
    const Rgb list = ToRgb(0.95f, 0.9f, 0.8f);
    int left = popup.Width(), top = popup.Height(), right = -1, bottom = -1;
    for (int y = 0; y < popup.Height(); ++y) {
        for (int x = 0; x < popup.Width(); ++x) {
            if (Near(popup.At(x, y), list)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GT(right - left, 500) << "no list";
    // A white row per style: the white runs down the rows' left margin, beside their tiles.
    int whiteRuns = 0;
    for (int y = top, wasWhite = 0; y <= bottom; ++y) {
        const int white = Near(popup.At(left + 25, y), ToRgb(1.0f, 1.0f, 1.0f)) ? 1 : 0;
        whiteRuns += white > wasWhite ? 1 : 0;
        wasWhite = white;
    }
    EXPECT_EQ(whiteRuns, 4) << "Classic, Meadow, Barn Wood, Honey";
    // Each row's button, 300 x 110: Classic's "(in use)" grey, Meadow's "Use" and the two prices green, the prices
    // with their coins.
    const int inUse = popup.CountIn(ToRgb(0.55f, 0.55f, 0.55f), left, top, right, bottom);
    const int green = popup.CountIn(ToRgb(0.3f, 0.68f, 0.33f), left, top, right, bottom);
    const int coins = popup.CountIn(ToRgb(1.0f, 0.82f, 0.2f), left, top, right, bottom);
    EXPECT_TRUE(inUse > 20000 && inUse < 45000) << "one in use: " << inUse;
    EXPECT_TRUE(green > 70000 && green < 110000) << "three to use or buy: " << green;
    EXPECT_TRUE(coins > 4000 && coins < 6000) << "two prices: " << coins;
}

TEST_F(FlowPopupsSessionTest, ASaveWithTheTileStylesInThePlayersVariablesKeepsThem) {
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    // A save of a build that kept the styles in the player's variables.
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    Json::JsonValue features = Json::JsonValue::array();
    for (const Json::JsonValue& entry : save["player"]["features"]) {
        if (entry.value("f", std::string()) != "Tiles") {
            features.push_back(entry);
        }
    }
    save["player"]["features"] = features;
    save["player"]["vars"]["available_tiles"] = "0,2,3";
    save["player"]["vars"]["selected_tile"] = "3";
    save["player"]["vars"]["seen_tiles"] = "0,1,2,3";
    WriteSave(SavePath(), save);

    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string styles = HoldACell(*game, WaitForBoard(*game));
        const std::string block = PopupBlock(styles, "TilesStylePopup");
        EXPECT_TRUE(Contains(block, "  Honey\n  [n] (in use)")) << styles;
        EXPECT_TRUE(Contains(block, "  Barn Wood\n  [n] Use\n")) << "owned, not on offer: " << styles;
        EXPECT_FALSE(Contains(block, "[n] 250")) << styles;
        EXPECT_EQ(game->Quit(), 0);
    }
    save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    const Json::JsonValue migrated = SavedFeatureState(save, "Tiles");
    ASSERT_TRUE(migrated.is_object()) << "the older save's styles are the feature's: " << save.dump();
    EXPECT_EQ(migrated.value("s", -1), 3) << save.dump();
    EXPECT_EQ(migrated["t"], Json::JsonValue::parse("[0,2,3]")) << save.dump();
}

TEST_F(FlowPopupsSessionTest, TheWordOrderTooltipOpensOnItsLevelWithTheFirstAndLastWordsFound) {
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        Win(*game, 1, WaitForBoard(*game));
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    // The player has won level 7: the next is the tooltip's level.
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    save["player"]["vars"]["level"] = "7";
    WriteSave(SavePath(), save);

    const auto words = levels_->Words(8);
    ASSERT_GE(words.size(), 2u);
    auto game = Launch();
    const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
    EXPECT_TRUE(Contains(lobby, "Level 8\n")) << lobby;
    PlayFromLobby(*game);
    const std::string tooltip = WaitSkippingStories(*game, "the word-order tooltip", [](const std::string& s) {
        return Contains(s, "+ GameTooltipPopup\n") && !BoardOf(s).empty();
    });
    const std::string block = PopupBlock(tooltip, "GameTooltipPopup");
    EXPECT_TRUE(Contains(block, "alphabetical order")) << block;
    EXPECT_TRUE(BoardShows(BoardOf(tooltip), words.front())) << tooltip;
    EXPECT_TRUE(BoardShows(BoardOf(tooltip), words.back())) << tooltip;
    EXPECT_EQ(game->Quit(), 0);
}

// A current farm whose location is left to download: its download popup comes up over the lobby while the
// download runs, and a download that fails takes it down and says so.
TEST_F(FlowPopupsSessionTest, ALocationLeftToDownloadShowsTheDownloadPopupUntilTheDownloadFails) {
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    // A player on the second farm has visited both (a farm is visited once switched to).
    save["player"]["currentFarm"] = "Villa";
    save["player"]["visited_farms"] = {"Venice", "Villa"};
    WriteSave(SavePath(), save);
    fs::create_directories(root_ / "no_server");

    // It comes up while the farm loads, before the lobby: the only thing on screen (the loading screen stays up
    // while the download runs).
    auto game = Launch({"--farm-server", (root_ / "no_server").string(), "--loading-hold", "2"});
    const std::string downloading = game->WaitForText("The rest of this area is on its way.");
    EXPECT_TRUE(Contains(std::regex_replace(downloading, std::regex(R"(\[\d+\] Slider: [0-9.]+)"), "[n] Slider: x"),
                         "Downloading\nThe rest of this area is on its way.\n[n] Slider: x (disabled)\n"))
        << downloading;
    const std::string failed = game->WaitForText("Poor Connection");
    EXPECT_FALSE(Contains(failed, "+ DownloadMissingContentPopup")) << failed;
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
