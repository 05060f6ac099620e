// Three milestones of the collection event paid at its lobby button in the game's executable, over a copy of the
// shipped files with the three collection data sets switched on and the milestones at 1, 1 and 2 items: the first two
// won levels (two event items each) complete all three. The press pays them in one change; their popups show one
// after another ("Milestone 1", "Milestone 2", "Milestone 3"); the third's second copy of item 1 is a duplicate whose
// currency (10) ends the chain in the album with the duplicate currency's tutorial ("x10"), after which the
// wild-card bar shows 10 of 100. The save holds the three milestones collected, the album's copies, the currency and
// the tutorial watched.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class CollectionMilestonesSessionTest : public FarmSession {
protected:
    CollectionMilestonesSessionTest() : FarmSession("collection_milestones") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            TurnTheCollectionsOn(file, text, [&file](Json::JsonValue& config) {
                if (file == "collection_events.json") {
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

    // Presses the event's button until the payment shows (a press while the start's own work still holds the
    // queue is ignored; a popup of the start over the lobby is closed first).
    std::string PressForTheMilestones(GameProcess& game, const std::string& lobby) {
        const std::string button = MilestonesButton(lobby);
        EXPECT_FALSE(button.empty()) << lobby;
        std::string shown;
        for (int press = 0; press < 10 && shown.empty(); ++press) {
            game.Type(button);
            shown = game.WaitForScreenWithin(std::chrono::seconds(5), [](const std::string& s) {
                return Contains(s, "+ NonBlockingRewardPopup\n") || Contains(s, "Milestone 1\n") ||
                       Contains(s, " is covered\n");
            });
            if (Contains(shown, " is covered\n")) {
                game.Type(Contains(shown, "+ ExitGamePopup\n")         ? "No"
                          : Contains(shown, "+ GenericMessagePopup\n") ? "Thanks"
                                                                       : "back");
                shown.clear();
            }
        }
        return shown;
    }

    fs::path shipped_ = root_ / "shipped";
};

// The count saved for an album item of collection 1; -1 when the save has none.
std::int32_t MilestonesAlbumCount(const Json::JsonValue& save, std::int32_t item) {
    const Json::JsonValue album = SavedFeatureState(save, "Collections");
    if (!album.is_object() || !album["cs"].is_array()) {
        return -1;
    }
    for (const auto& collection : album["cs"]) {
        if (collection.value("cid", 0) != 1 || !collection["ic"].is_array()) {
            continue;
        }
        const auto& counts = collection["ic"];
        for (std::size_t at = 0; at + 1 < counts.size(); at += 2) {
            if (counts[at].get<std::int32_t>() == item) {
                return counts[at + 1].get<std::int32_t>();
            }
        }
    }
    return -1;
}

TEST_F(CollectionMilestonesSessionTest, ThreeMilestonesShowInARowAndTheirDuplicateEndsInTheAlbumsCurrencyTutorial) {
    {
        auto game = Launch({"--shipped", shipped_.string()});
        const std::string lobby = WinTwoLevelsForTheMilestones(*game);
        EXPECT_NE(MilestonesButton(lobby).find("Collect 3"), std::string::npos) << "three rewards waiting: " << lobby;
        ASSERT_FALSE(PressForTheMilestones(*game, lobby).empty()) << LastScreen(*game);
        // Everything is paid before the first popup: the save holds the three milestones collected.
        for (int milestone = 1; milestone <= 3; ++milestone) {
            const std::string title = "Milestone " + std::to_string(milestone) + "\n";
            game->WaitForScreen(title, [&title](const std::string& s) {
                return Contains(s, "+ CollectionEventRewardPopup\n") && Contains(s, title) &&
                       Contains(s, "] Collect\n");
            });
            game->Type("Collect");
        }
        // The duplicate's currency ends the chain in the album, with its tutorial; the bar waits for the currency.
        game->WaitForScreen("the album's currency tutorial with its hand", [](const std::string& s) {
            return Contains(s, "+ CollectionsAlbumPopup\n") && Contains(s, "x10\n") && Contains(s, "Hand\n") &&
                   !Contains(s, "+ CollectionEventRewardPopup\n");
        });
        game->Type("OK");
        const std::string album = game->WaitForScreen("the wild-card bar at 10 of 100", [](const std::string& s) {
            return Contains(s, "+ CollectionsAlbumPopup\n") && !Contains(s, "x10\n") && Contains(s, "\n  10\n  /100\n");
        });
        // The milestone's wild card is there to use.
        EXPECT_NE(album.find("] Use wild card 1\n"), std::string::npos) << album;
        EXPECT_NE(album.find("] Garden "), std::string::npos) << album;
        ASSERT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue save = ReadSave(SavePath());
    const Json::JsonValue event = SavedFeatureState(save, "CollectionEvents");
    ASSERT_TRUE(event.is_object() && event["c"].is_object()) << save.dump();
    EXPECT_EQ(event["c"]["mci"], Json::JsonValue::parse("[0, 1, 2]")) << event.dump();
    // Items 1 to 6 from the three milestones; item 1's second copy was its duplicate.
    for (std::int32_t item = 1; item <= 6; ++item) {
        EXPECT_GE(MilestonesAlbumCount(save, item), 1) << "item " << item;
    }
    const Json::JsonValue cards = SavedFeatureState(save, "CollectionsWildCards");
    ASSERT_TRUE(cards.is_object() && cards["c"].is_object()) << save.dump();
    EXPECT_EQ(cards["c"].value("dc", -1), 10);
    EXPECT_TRUE(Watched(save, "collections_double_currency"));
}

} // namespace
} // namespace Corvella::App::Testing

#endif
