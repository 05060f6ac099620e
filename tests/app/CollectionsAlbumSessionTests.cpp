// The collections album opened from the lobby in the game's executable, in the terminal, over a copy of the shipped
// files whose three collection data sets are switched on: after the first won level the bottom bar's album button
// opens the album ("Garden" at 0% and the wild-card bar out of 100); its tile opens the collection with its six
// items, the event's milestone, "Play" and "Albums", which leads back to the album. The window shows both.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "ScreenshotPicture.h"

#include "support/BuildPaths.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class CollectionsAlbumSessionTest : public FarmSession {
protected:
    CollectionsAlbumSessionTest() : FarmSession("collections_album") {
        WriteShippedFolder(shipped_,
                           [](const std::string& file, std::string& text) { TurnTheCollectionsOn(file, text); });
    }

    // Plays the first level and the farm's first task with its story, after which the album's button answers.
    void ReachTheAlbumButton(GameProcess& game) {
        const auto words = levels_->Words(1);
        EXPECT_FALSE(words.empty());
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        PlayTheFirstLevel(game, words);
        LeaveWonLevel(game);
        // The first won level makes the bottom bar show the album's button, until the task buttons and the farm's
        // first task take the lobby; the album is opened once the fountain's task and its story are done.
        const std::string won =
            WaitSkippingStories(game, "the album's button in the bottom bar",
                                [](const std::string& s) { return Contains(s, "] Album new\n") && !ShowsStory(s); });
        BuyTaskFromRows(game, "Clean the fountain");
        ChooseOption(game, "Gold");
        const std::int64_t paid = CounterOf(won, "Coins").value_or(0) + 25;
        WaitSkippingStories(game, "the fountain's story to its end", [paid](const std::string& s) {
            return Contains(s, "Town square (1/2)") && !ShowsStory(s) && !Contains(s, "+ GenericMessagePopup\n") &&
                   CounterOf(s, "Coins") == paid && Contains(s, "] Album new\n");
        });
    }

    fs::path shipped_ = root_ / "shipped";
};

// The number of the last button whose text starts with `text` (the popup on top is listed after the lobby).
std::string LastButtonStarting(const std::string& screen, const std::string& text) {
    std::istringstream lines(screen);
    std::string line;
    std::string number;
    while (std::getline(lines, line)) {
        const auto open = line.find('[');
        const auto close = line.find("] ");
        if (open != std::string::npos && close != std::string::npos && close > open &&
            line.compare(close + 2, text.size(), text) == 0) {
            number = line.substr(open + 1, close - open - 1);
        }
    }
    return number;
}

bool ShowsAlbum(const std::string& screen) {
    return Contains(screen, "Albums\n") && Contains(screen, "/100") && Contains(screen, "0%");
}

// The album from the lobby's button, once the stories of the start and their prompts have passed (the album
// would cover them); a press while the start's own work still holds the queue is ignored: it is made again.
std::string OpenTheAlbum(GameProcess& game) {
    WaitSkippingStories(game, "the album's button without a story", [](const std::string& s) {
        return Contains(s, "] Album new\n") && !ShowsStory(s) && StoryPromptOf(s).answer.empty();
    });
    std::string shown;
    for (int press = 0; press < 10 && shown.empty(); ++press) {
        // The task rows the fountain's end may open (the next task's row) cover the bottom bar: closed as a player
        // closes them.
        if (Contains(LastScreen(game), "+ TasksButtonsPopup\n")) {
            game.Type("back");
            game.WaitForScreenWithin(std::chrono::seconds(5),
                                     [](const std::string& s) { return !Contains(s, "+ TasksButtonsPopup\n"); });
        }
        game.Type("Album new");
        shown = game.WaitForScreenWithin(std::chrono::seconds(5), ShowsAlbum);
    }
    return shown;
}

bool ShowsCollection(const std::string& screen) {
    return Contains(screen, "Collect every item to win the reward") && Contains(screen, "] Play\n") &&
           Contains(screen, "] Albums\n") && Contains(screen, "0/2");
}

TEST_F(CollectionsAlbumSessionTest, TheAlbumButtonOpensTheAlbumAndItsTileTheCollection) {
    auto game = Launch({"--shipped", shipped_.string()});
    ReachTheAlbumButton(*game);
    const std::string shown = OpenTheAlbum(*game);
    ASSERT_FALSE(shown.empty()) << LastScreen(*game);
    EXPECT_TRUE(Contains(shown, "Garden")) << shown;

    // The rules popup comes over the album and its full-screen back closes it again.
    const auto rules = [](const std::string& s) {
        return Contains(s, "Play levels during an event to earn its items");
    };
    const std::string info = PressSkippingStories(*game, "i", "the collections' rules", rules);
    ASSERT_FALSE(info.empty());
    // By its number: the word "back" is the device's back key.
    const std::string back = LastButtonStarting(info, "Back");
    ASSERT_FALSE(back.empty()) << info;
    ASSERT_FALSE(PressSkippingStories(*game, back, "the album without its rules", [&rules](const std::string& s) {
                     return ShowsAlbum(s) && !rules(s);
                 }).empty());

    const std::string tile = LastButtonStarting(shown, "Garden");
    ASSERT_FALSE(tile.empty()) << shown;
    const std::string collection = PressSkippingStories(*game, tile, "the collection", ShowsCollection);
    ASSERT_FALSE(collection.empty());
    // Its items by their copies, and the event's first milestone at the two items of the won level.
    EXPECT_TRUE(Contains(collection, "] 0/3\n") && Contains(collection, "2/\n")) << collection;

    // "Albums" closes the collection and brings the album back, its tile answering again.
    const std::string again = PressSkippingStories(*game, "Albums", "the album again", [](const std::string& s) {
        return ShowsAlbum(s) && !Contains(s, "Collect every item to win the reward");
    });
    ASSERT_FALSE(again.empty());
    EXPECT_FALSE(LastButtonStarting(again, "Garden").empty()) << again;

    ASSERT_EQ(game->Quit(), 0);
}

// The wild card's way from the album to an item: "Use wild card" opens the card's view, whose "Use wild card" turns
// the choosing mode on; the Garden tile opens the collection in the mode ("Choose an item"), the third item ("0/2")
// is chosen and "Apply" spends the card on one copy of it, the card and the copy reaching the save in one change.
// Killed right after "Apply", the next start holds both or neither, never the card spent for nothing nor a copy
// without its card.
std::int64_t SavedWildCards(const Json::JsonValue& save) {
    const Json::JsonValue& inventory = save["player"]["inventory"];
    return inventory.is_object() ? inventory.value("CollectionWildCard", std::int64_t{0}) : -1;
}

std::int32_t SavedGardenCopies(const Json::JsonValue& save, std::int32_t item) {
    const Json::JsonValue album = SavedFeatureState(save, "Collections");
    if (!album.is_object() || !album["cs"].is_array()) {
        return 0;
    }
    for (const auto& collection : album["cs"]) {
        if (collection.value("cid", 0) == 1 && collection["ic"].is_array()) {
            const auto& counts = collection["ic"];
            for (std::size_t at = 0; at + 1 < counts.size(); at += 2) {
                if (counts[at].get<std::int32_t>() == item) {
                    return counts[at + 1].get<std::int32_t>();
                }
            }
        }
    }
    return 0;
}

// The number of the first button whose text is exactly `text` (a popup's lines are indented).
std::string FirstButtonOf(const std::string& screen, const std::string& text) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        line.erase(0, line.find_first_not_of(' '));
        const auto close = line.find("] ");
        if (line.starts_with("[") && close != std::string::npos && line.substr(close + 2) == text) {
            return line.substr(1, close - 1);
        }
    }
    return {};
}

// From the lobby to "Apply" pressed on the Garden's third item with the card the save holds.
void ApplyTheWildCardToTheThirdItem(GameProcess& game) {
    const std::string album = OpenTheAlbum(game);
    ASSERT_FALSE(album.empty());
    const auto useView = [](const std::string& s) {
        return Contains(s, "A wild card adds one copy of an item you choose");
    };
    // The album's button, by its number: its badge counts the cards ("Use wild card 1").
    const std::string use = LastButtonStarting(album, "Use wild card");
    ASSERT_FALSE(use.empty()) << album;
    ASSERT_FALSE(PressSkippingStories(game, use, "the wild card's view", useView).empty());
    // The view's own "Use wild card".
    const std::string mode = PressSkippingStories(game, "Use wild card", "the choosing mode",
                                                  [&useView](const std::string& s) { return !useView(s); });
    const std::string tile = LastButtonStarting(mode, "Garden");
    ASSERT_FALSE(tile.empty()) << mode;
    const std::string collection =
        PressSkippingStories(game, tile, "the collection in the choosing mode", [](const std::string& s) {
            return Contains(s, "Choose an item") && Contains(s, "] 0/2\n");
        });
    ASSERT_FALSE(collection.empty());
    const std::string third = FirstButtonOf(collection, "0/2");
    ASSERT_FALSE(third.empty()) << collection;
    ASSERT_FALSE(PressSkippingStories(game, third, "the apply button", [](const std::string& s) {
                     return Contains(s, "] Apply\n");
                 }).empty());
    game.Type("Apply");
}

TEST_F(CollectionsAlbumSessionTest, AWildCardAppliedToAnItemIsSpentOnceForItsCopyAlsoAcrossAKill) {
    {
        auto game = Launch({"--shipped", shipped_.string()});
        ReachTheAlbumButton(*game);
        // The fountain's story told to its end, or the next start tells it again over the album.
        ASSERT_TRUE(WaitUntilNoTaskIsOwed(SavePath()));
        ASSERT_EQ(game->Quit(), 0);
    }
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    save["player"]["inventory"]["CollectionWildCard"] = 1;
    WriteSave(SavePath(), save);
    const Json::JsonValue prepared = ReadSave(SavePath());
    ASSERT_EQ(SavedGardenCopies(prepared, 3), 0);

    std::uint32_t seed = std::random_device()();
    if (const char* text = std::getenv("TILLORA_KILL_SEED")) {
        seed = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    }
    std::cout << "wild card kill seed " << seed << "\n";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 400);
    // Round 0 plays on until the save holds the change; the others are killed a moment after "Apply".
    for (int round = 0; round < 3; ++round) {
        const int delay = moment(random);
        const std::string when =
            round == 0 ? std::string("played on")
                       : "killed " + std::to_string(delay) + " ms after Apply (seed " + std::to_string(seed) + ")";
        WriteSave(SavePath(), prepared);
        {
            auto game = Launch({"--shipped", shipped_.string()});
            ApplyTheWildCardToTheThirdItem(*game);
            if (round == 0) {
                const auto end = std::chrono::steady_clock::now() + GameProcess::Patience;
                while (SavedWildCards(ReadSave(SavePath())) != 0 && std::chrono::steady_clock::now() < end) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                EXPECT_FALSE(game->WaitForScreen("the item at its copy",
                                                 [](const std::string& s) {
                                                     return Contains(s, "] 1/2\n") && !Contains(s, "Choose an item");
                                                 })
                                 .empty());
                EXPECT_EQ(game->Quit(), 0);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                game->Kill();
            }
        }
        const Json::JsonValue after = ReadSave(SavePath());
        const std::int64_t cards = SavedWildCards(after);
        const std::int32_t copies = SavedGardenCopies(after, 3);
        if (round == 0) {
            EXPECT_EQ(cards, 0) << when;
            EXPECT_EQ(copies, 1) << when;
        } else {
            EXPECT_TRUE((cards == 0 && copies == 1) || (cards == 1 && copies == 0))
                << when << ": " << cards << " card(s) and " << copies << " copies";
        }
        EXPECT_EQ(SavedGardenCopies(after, 4), 0) << "no other item: " << when;
    }
}

// The album and the collection popup in the game's window on a virtual display (Xvfb), over the same copy, each
// taken once its tiles, items and buttons have popped in: the album's cream window, its wild-card bar, its green
// "Use wild card" and the collection's tile, without the choosing mode's "Cancel"; the collection's icon, the
// event's milestone bar, its red close button, blue Albums, the green Play button, the item cells, and its garden
// picture rather than a placeholder's slate fill.
class CollectionsScreenshotTest : public CollectionsAlbumSessionTest {
protected:
    // The screen's points in the picture: the popups' windows stand at the middle of the 1080 x 1920 screen, one
    // layout unit a pixel.
    static constexpr int MiddleX = 540;
    static constexpr int MiddleY = 960;
    // Ends the input once what is on screen has settled after its pop-ins: a line no screen takes runs only after
    // the front end's longest wait for it (some 300 settled frames), so the last frame, the screenshot, comes later
    // than any pop-in of these popups (the last at 1.2 s).
    static int EndInputOnceSettled(GameProcess& game) {
        game.Type("wait for the pop-ins to end");
        return game.EndInput();
    }

    // A fresh player's game in the window to the album, whose screen is taken at the end of the input.
    std::unique_ptr<GameProcess> WindowToTheAlbum(const fs::path& shot, std::string& album) {
        auto game = Launch({"--shipped", shipped_.string(), "--window", "--input", "--screenshot", shot.string()});
        ReachTheAlbumButton(*game);
        album = OpenTheAlbum(*game);
        EXPECT_FALSE(album.empty());
        return game;
    }
};

TEST_F(CollectionsScreenshotTest, TheAlbumShowsItsWindowBarAndUseWildCard) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "collections_album.png";
    {
        std::string album;
        auto game = WindowToTheAlbum(shot, album);
        ASSERT_FALSE(album.empty());
        EXPECT_EQ(EndInputOnceSettled(*game), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.93f, 0.8f)), 20000) << "the album's window";
    EXPECT_GT(picture.Count(ToRgb(0.9f, 0.85f, 0.75f)), 3000) << "the wild-card bar";
    EXPECT_GT(picture.Count(ToRgb(0.3f, 0.65f, 0.3f)), 1000) << "Use wild card";
    // The collection's tile, grown to 220 x 200 (less its picture, bar and name: some 30,000 pixels).
    EXPECT_GT(picture.Count(ToRgb(0.85f, 0.8f, 0.7f)), 20000) << "the Garden tile";
    // The choosing mode is off: its "Cancel" (white, right of "Use wild card") is scaled away, text and all.
    EXPECT_LT(picture.CountIn(ToRgb(1.0f, 1.0f, 1.0f), MiddleX + 155, MiddleY - 395, MiddleX + 305, MiddleY - 345, 40),
              20)
        << "the mode's Cancel";
}

TEST_F(CollectionsScreenshotTest, TheCollectionShowsItsIconMilestoneAndAlbums) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "collection_popup.png";
    {
        std::string album;
        auto game = WindowToTheAlbum(shot, album);
        const std::string tile = LastButtonStarting(album, "Garden");
        ASSERT_FALSE(tile.empty()) << album;
        ASSERT_FALSE(PressSkippingStories(*game, tile, "the collection", ShowsCollection).empty());
        EXPECT_EQ(EndInputOnceSettled(*game), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    EXPECT_GT(picture.Count(ToRgb(0.85f, 0.8f, 0.7f)), 3000) << "the collection's icon";
    EXPECT_GT(picture.Count(ToRgb(0.2f, 0.45f, 0.35f)), 1000) << "the event's milestone bar";
    EXPECT_GT(picture.Count(ToRgb(0.8f, 0.3f, 0.3f)), 1000) << "the close button";
    EXPECT_GT(picture.Count(ToRgb(0.3f, 0.5f, 0.8f)), 1000) << "Albums";
    // Play: its green 200 x 70 button behind its label.
    EXPECT_GT(picture.CountIn(ToRgb(0.3f, 0.65f, 0.3f), MiddleX + 130, MiddleY + 385, MiddleX + 330, MiddleY + 455),
              8000)
        << "the Play button";
    // The six item cells, each grown to 140 x 170 round its gold stroke (some 37,000 pixels of the cells' cream).
    EXPECT_GT(picture.Count(ToRgb(0.95f, 0.92f, 0.85f)), 25000) << "the item cells";
    // The background's garden picture, not the placeholder of a picture the window cannot find (the slate tile
    // tinted by the background's colour) over the whole window.
    EXPECT_LT(picture.Count(ToRgb(0.288f, 0.342f, 0.414f)), 20000) << "the background";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
