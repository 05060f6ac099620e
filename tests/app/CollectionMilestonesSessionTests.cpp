// Three milestones of the collection event paid at its lobby button in the game's executable, over a copy of the
// shipped files with the three collection data sets switched on and the milestones at 1, 1 and 2 items: the first two
// won levels (two event items each) complete all three. The press pays them in one change; their popups show one
// after another ("Milestone 1", "Milestone 2", "Milestone 3"); the third's second copy of item 1 is a duplicate whose
// currency (10) ends the chain in the album with the duplicate currency's tutorial ("x10"), after which the
// wild-card bar shows 10 of 100. The save holds the three milestones collected, the album's copies, the currency and
// the tutorial watched.

#include "CollectionsSave.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class CollectionMilestonesSessionTest : public FarmSession {
protected:
    // `shortMilestones` sets the milestones at 1, 1 and 2 items; else they stay as shipped (3, 3 and 2).
    explicit CollectionMilestonesSessionTest(const std::string& tag = "collection_milestones",
                                             bool shortMilestones = true)
        : FarmSession(tag) {
        WriteShippedFolder(shipped_, [shortMilestones](const std::string& file, std::string& text) {
            TurnTheCollectionsOn(file, text, [&file, shortMilestones](Json::JsonValue& config) {
                if (shortMilestones && file == "collection_events.json") {
                    // Milestones of 1, 1 and 2 items: the first two won levels (two items each) complete all three.
                    Json::JsonValue& milestones = config["c"][0]["m"];
                    milestones[0]["t"] = 1;
                    milestones[1]["t"] = 1;
                    milestones[2]["t"] = 2;
                }
            });
        });
    }

    // The text of the event's button while it offers its milestones ("Garden", the rewards badge and "Collect").
    static std::string MilestonesButton(const std::string& screen) {
        std::istringstream lines(screen);
        std::string line;
        while (std::getline(lines, line)) {
            const auto close = line.find("] Garden");
            if (line.starts_with("[") && close != std::string::npos && line.find("Collect") != std::string::npos) {
                return line.substr(close + 2);
            }
        }
        return {};
    }

    // The first two levels won from the lobby, two event items each; back in the lobby after the second, the
    // event's button offers the milestones.
    std::string WinTwoLevelsForTheMilestones(GameProcess& game) {
        const auto words = levels_->Words(1);
        const auto secondWords = levels_->Words(2);
        EXPECT_FALSE(words.empty() || secondWords.empty());
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        PlayTheFirstLevel(game, words);
        LeaveWonLevel(game);
        const std::string won = WaitSkippingStories(game, "the lobby after the first level", [](const std::string& s) {
            return Contains(s, "Level 2\n") && !MilestonesButton(s).empty() && !ShowsStory(s);
        });
        BuyTheFountainAndWinTheSecondLevel(game, CounterOf(won, "Coins").value_or(0), secondWords);
        // The button takes the second level's items once they have flown in ("+2"): then three rewards wait.
        return WaitSkippingStories(game, "the lobby after the second level", [](const std::string& s) {
            const std::string button = MilestonesButton(s);
            return Contains(s, "Level 3\n") && !ShowsStory(s) && !Contains(s, "+ GenericMessagePopup\n") &&
                   button.find("Collect 3") != std::string::npos && button.find(" +") == std::string::npos;
        });
    }

    std::string PressForTheMilestones(GameProcess& game, const std::string& lobby) {
        return PressTheEventsButtonUntilItPays(game, MilestonesButton(lobby), lobby);
    }

    fs::path shipped_ = root_ / "shipped";
};

// The milestones' popups one after another from the pressed button, each collected; the duplicate's currency ends
// the chain in the album with its tutorial, closed; the album then, its wild-card bar at 10 of 100.
std::string CollectTheThreeMilestonesIntoTheAlbum(GameProcess& game) {
    for (int milestone = 1; milestone <= 3; ++milestone) {
        const std::string title = "Milestone " + std::to_string(milestone) + "\n";
        game.WaitForScreen(title, [&title](const std::string& s) {
            return Contains(s, "+ CollectionEventRewardPopup\n") && Contains(s, title) && Contains(s, "] Collect\n");
        });
        game.Type("Collect");
    }
    game.WaitForScreen("the album's currency tutorial with its hand", [](const std::string& s) {
        return Contains(s, "+ CollectionsAlbumPopup\n") && Contains(s, "x10\n") && Contains(s, "Hand\n") &&
               !Contains(s, "+ CollectionEventRewardPopup\n");
    });
    game.Type("OK");
    return game.WaitForScreen("the wild-card bar at 10 of 100", [](const std::string& s) {
        return Contains(s, "+ CollectionsAlbumPopup\n") && !Contains(s, "x10\n") && Contains(s, "\n  10\n  /100\n");
    });
}

// The save after the three milestones: collected, items 1 to 6 in the album (item 1's second copy was its
// duplicate), the duplicate's currency and its tutorial watched.
void ExpectTheThreeMilestonesSaved(const Json::JsonValue& save) {
    const Json::JsonValue event = SavedFeatureState(save, "CollectionEvents");
    ASSERT_TRUE(event.is_object() && event["c"].is_object()) << save.dump();
    EXPECT_EQ(event["c"]["mci"], Json::JsonValue::parse("[0, 1, 2]")) << event.dump();
    for (std::int32_t item = 1; item <= 6; ++item) {
        EXPECT_GE(SavedAlbumCount(save, item), 1) << "item " << item;
    }
    const Json::JsonValue cards = SavedFeatureState(save, "CollectionsWildCards");
    ASSERT_TRUE(cards.is_object() && cards["c"].is_object()) << save.dump();
    EXPECT_EQ(cards["c"].value("dc", -1), 10);
    EXPECT_TRUE(Watched(save, "collections_double_currency"));
}

TEST_F(CollectionMilestonesSessionTest, ThreeMilestonesShowInARowAndTheirDuplicateEndsInTheAlbumsCurrencyTutorial) {
    {
        auto game = Launch({"--shipped", shipped_.string()});
        const std::string lobby = WinTwoLevelsForTheMilestones(*game);
        EXPECT_NE(MilestonesButton(lobby).find("Collect 3"), std::string::npos) << "three rewards waiting: " << lobby;
        ASSERT_FALSE(PressForTheMilestones(*game, lobby).empty()) << LastScreen(*game);
        // Everything is paid before the first popup: the save holds the three milestones collected.
        const std::string album = CollectTheThreeMilestonesIntoTheAlbum(*game);
        // The milestone's wild card is there to use.
        EXPECT_NE(album.find("] Use wild card 1\n"), std::string::npos) << album;
        EXPECT_NE(album.find("] Garden "), std::string::npos) << album;
        ASSERT_EQ(game->Quit(), 0);
    }
    ExpectTheThreeMilestonesSaved(ReadSave(SavePath()));
}

// A word's place on a board: its cells (row, column), across or down.
using BoardSlot = std::vector<std::pair<std::size_t, std::size_t>>;

// The places of a board's words (runs of two or more cells, across and down) as BoardOf gives it.
std::vector<BoardSlot> SlotsOfBoard(const std::string& board) {
    std::vector<std::string> rows;
    std::istringstream lines(board);
    for (std::string line; std::getline(lines, line);) {
        std::string row;
        for (std::size_t i = 0; i < line.size(); i += 2) {
            row.push_back(line[i]);
        }
        rows.push_back(row);
    }
    std::vector<BoardSlot> slots;
    const auto cell = [&rows](std::size_t r, std::size_t c) {
        return r < rows.size() && c < rows[r].size() && rows[r][c] != '.';
    };
    const std::size_t columns = rows.empty() ? 0 : rows[0].size();
    for (int down = 0; down < 2; ++down) {
        const std::size_t outer = down == 0 ? rows.size() : columns;
        const std::size_t inner = down == 0 ? columns : rows.size();
        for (std::size_t a = 0; a < outer; ++a) {
            BoardSlot run;
            for (std::size_t b = 0; b <= inner; ++b) {
                const std::size_t r = down == 0 ? a : b;
                const std::size_t c = down == 0 ? b : a;
                if (b < inner && cell(r, c)) {
                    run.emplace_back(r, c);
                    continue;
                }
                if (run.size() >= 2) {
                    slots.push_back(run);
                }
                run.clear();
            }
        }
    }
    return slots;
}

// The words set in the places so that crossing places share their letters (each word once): the place of each
// word, empty when none fits.
std::vector<std::size_t> FitWordsInSlots(const std::vector<BoardSlot>& slots, const std::vector<std::string>& words) {
    std::vector<std::size_t> placeOf(words.size(), slots.size());
    std::map<std::pair<std::size_t, std::size_t>, char> letters;
    std::vector<bool> used(slots.size(), false);
    std::function<bool(std::size_t)> fit = [&](std::size_t w) {
        if (w == words.size()) {
            return true;
        }
        for (std::size_t s = 0; s < slots.size(); ++s) {
            if (used[s] || slots[s].size() != words[w].size()) {
                continue;
            }
            bool fits = true;
            for (std::size_t i = 0; i < slots[s].size() && fits; ++i) {
                const auto found = letters.find(slots[s][i]);
                fits = found == letters.end() || found->second == words[w][i];
            }
            if (!fits) {
                continue;
            }
            const auto before = letters;
            for (std::size_t i = 0; i < slots[s].size(); ++i) {
                letters[slots[s][i]] = words[w][i];
            }
            used[s] = true;
            placeOf[w] = s;
            if (fit(w + 1)) {
                return true;
            }
            used[s] = false;
            letters = before;
        }
        return false;
    };
    return fit(0) ? placeOf : std::vector<std::size_t>{};
}

// Over the shipped milestones (3, 3 and 2 items): levels 1 to 4 won, two event items each, fly "+2" into the
// lobby's button on each return (2/3, then one, two and three rewards to collect). In level 3 the quit popup shows
// the two items taken that a quit loses ("-2"); left there, the level adds nothing and is won afterwards. The three
// milestones then show and end in the album with the duplicate currency's tutorial.
class CollectionFourLevelsSessionTest : public CollectionMilestonesSessionTest {
protected:
    CollectionFourLevelsSessionTest() : CollectionMilestonesSessionTest("collection_four_levels", false) {}

    // The event's button line on a screen ("[n] Garden ..."), empty without it.
    static std::string EventButtonLine(const std::string& screen) {
        std::istringstream lines(screen);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.starts_with("[") && line.find("] Garden") != std::string::npos) {
                return line;
            }
        }
        return {};
    }

    // Back in the lobby of `next` after a won level whose items fly in: waits until they have landed and the
    // button shows `progress`; the output from `from` on shows the button with "+2".
    std::string WaitForTheItemsInTheButton(GameProcess& game, std::size_t from, std::int32_t next,
                                           const std::string& progress) {
        const std::string title = "Level " + std::to_string(next) + "\n";
        const std::string lobby =
            WaitSkippingStories(game, "the lobby's button at " + progress, [&title, &progress](const std::string& s) {
                const std::string button = EventButtonLine(s);
                return Contains(s, title) && !ShowsStory(s) && !Contains(s, "+ GenericMessagePopup\n") &&
                       button.find(progress) != std::string::npos && button.find(" +") == std::string::npos;
            });
        bool flew = false;
        std::istringstream lines(game.Output().substr(from));
        for (std::string line; !flew && std::getline(lines, line);) {
            flew = line.starts_with("[") && line.find("] Garden") != std::string::npos &&
                   line.find(" +2") != std::string::npos;
        }
        EXPECT_TRUE(flew) << "the items of the level before " << next << " flew into the button";
        return lobby;
    }

    // The level's words with one whose place on `board` holds no item ("*") moved last (the `turn`-th such, when
    // several do); turned by `turn` when the words fit no place or every place holds an item.
    static std::vector<std::string> WithAnItemlessWordLast(std::vector<std::string> words, const std::string& board,
                                                           std::size_t turn) {
        const std::vector<BoardSlot> slots = SlotsOfBoard(board);
        const std::vector<std::size_t> placeOf = FitWordsInSlots(slots, words);
        std::vector<std::string> rows;
        std::istringstream lines(board);
        for (std::string line; std::getline(lines, line);) {
            rows.push_back(line);
        }
        std::vector<std::size_t> itemless;
        for (std::size_t w = 0; w < placeOf.size(); ++w) {
            bool item = false;
            for (const auto& [r, c] : slots[placeOf[w]]) {
                item = item || rows[r][2 * c] == '*';
            }
            if (!item) {
                itemless.push_back(w);
            }
        }
        if (itemless.empty()) {
            std::rotate(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(turn % words.size()), words.end());
            return words;
        }
        const std::size_t last = itemless[turn % itemless.size()];
        std::swap(words[last], words.back());
        return words;
    }

    // In level 3: its words but one typed (one whose place holds no item last), the quit popup opened after each.
    // True once it shows "-2", left with "Leave"; else the popup is closed and the next word typed. Past the words
    // it leaves anyway (the untyped word held an item) and answers false.
    bool QuitLevelThreeWithTwoItems(GameProcess& game, std::size_t turn) {
        StartTheNextLevel(game);
        std::string board = BoardOf(WaitForTheLevel(game, 3));
        const std::vector<std::string> words = WithAnItemlessWordLast(levels_->Words(3), board, turn);
        EXPECT_GE(words.size(), 3u);
        const auto showsQuit = [](const std::string& s) {
            return Contains(s, "The progress of this level will be lost.");
        };
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            const std::string& word = words[i];
            const auto hidden = HiddenCells(board);
            game.Type(word);
            board = BoardOf(game.WaitForScreen(word + " on the board", [hidden, &word](const std::string& s) {
                const std::string now = BoardOf(s);
                return BoardShows(now, word) && HiddenCells(now) < hidden;
            }));
            game.Type("back");
            game.WaitForScreen("the quit popup", showsQuit);
            const std::string two =
                game.WaitForScreenWithin(std::chrono::seconds(4), [&showsQuit](const std::string& s) {
                    return showsQuit(s) && Contains(s, "-2\n");
                });
            if (!two.empty()) {
                game.Type("Leave");
                WaitForLobbyPlay(game);
                return true;
            }
            game.Type("Keep playing");
            board = BoardOf(game.WaitForScreen(
                "the level again", [&showsQuit](const std::string& s) { return !showsQuit(s) && ShowsLevelBoard(s); }));
        }
        game.Type("back");
        game.WaitForScreen("the quit popup", showsQuit);
        game.Type("Leave");
        WaitForLobbyPlay(game);
        return false;
    }

    void WinLevel(GameProcess& game, std::int32_t level) {
        const auto words = levels_->Words(level);
        ASSERT_GE(words.size(), 2u) << "level " << level;
        StartTheNextLevel(game);
        PlayAllButTheLast(game, BoardOf(WaitForTheLevel(game, level)), words);
        game.Type(words.back());
        LeaveWonLevel(game);
    }
};

TEST_F(CollectionFourLevelsSessionTest, FourWonLevelsFillTheButtonAQuitShowsItsTwoItemsAndTheMilestonesEndInTheAlbum) {
    {
        auto game = Launch({"--shipped", shipped_.string()});
        const auto first = levels_->Words(1);
        const auto second = levels_->Words(2);
        ASSERT_FALSE(first.empty() || second.empty());
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, first);
        std::size_t from = game->Output().size();
        LeaveWonLevel(*game);
        const std::string one = WaitForTheItemsInTheButton(*game, from, 2, "2/3");
        from = game->Output().size();
        BuyTheFountainAndWinTheSecondLevel(*game, CounterOf(one, "Coins").value_or(0), second);
        WaitForTheItemsInTheButton(*game, from, 3, "Collect 1");

        // A quit with both of level 3's items taken shows them lost; a turned order of the words finds one whose
        // untyped word holds no item.
        bool shown = false;
        for (std::size_t turn = 0; turn < 3 && !shown; ++turn) {
            shown = QuitLevelThreeWithTwoItems(*game, turn);
        }
        ASSERT_TRUE(shown) << "no quit popup showed -2\n" << LastScreen(*game);

        from = game->Output().size();
        WinLevel(*game, 3);
        WaitForTheItemsInTheButton(*game, from, 4, "Collect 2");
        from = game->Output().size();
        WinLevel(*game, 4);
        const std::string lobby = WaitForTheItemsInTheButton(*game, from, 5, "Collect 3");

        ASSERT_FALSE(PressForTheMilestones(*game, lobby).empty()) << LastScreen(*game);
        CollectTheThreeMilestonesIntoTheAlbum(*game);
        ASSERT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue save = ReadSave(SavePath());
    ExpectTheThreeMilestonesSaved(save);
    // Four won levels of two items each; the quit added none.
    const Json::JsonValue event = SavedFeatureState(save, "CollectionEvents");
    EXPECT_EQ(event["c"].value("ic", -1), 8) << event.dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
