// The collection event's milestone paid at its lobby button in the game's executable, over a copy of the shipped
// files with the three collection data sets switched on and the event's first milestone at the first won level's two
// items, its copies completing "Garden": the press pays the milestone's 50 coins and the collection's 300 in one
// change that is saved before anything shows; the milestone's popup shows its cards, then the completed collection's
// popup its reward, whose "Collect" leads to the farm. The coins reach the save once, also after a restart. A kill at
// a random moment after the press leaves the save with all of it or none, and the next start pays what is owed once.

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

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class CollectionEventRewardSessionTest : public FarmSession {
protected:
    CollectionEventRewardSessionTest() : FarmSession("collection_event_reward") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            TurnTheCollectionsOn(file, text, [&file](Json::JsonValue& config) {
                if (file == "collection_events.json") {
                    // The first milestone at two items, its copies every copy "Garden" needs.
                    Json::JsonValue& first = config["c"][0]["m"][0];
                    first["t"] = 2;
                    first["ir"] = Json::JsonValue::parse("[1, 1, 2, 1, 3, 2, 4, 2, 5, 3, 6, 3]");
                }
            });
        });
    }

    // Plays the first level from the lobby and returns to it, where the event's button offers its milestone; then
    // the farm's first task and its story, which take the lobby meanwhile, until the save holds the coins shown.
    std::string WinTheFirstLevel(GameProcess& game) {
        const auto words = levels_->Words(1);
        EXPECT_FALSE(words.empty());
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        PlayTheFirstLevel(game, words);
        LeaveWonLevel(game);
        const std::string won =
            WaitSkippingStories(game, "the event's button offering its milestone", [](const std::string& s) {
                return Contains(s, "Level 2\n") && !CollectButton(s).empty() && !ShowsStory(s);
            });
        BuyTaskFromRows(game, "Clean the fountain");
        ChooseOption(game, "Gold");
        const std::int64_t paid = CounterOf(won, "Coins").value_or(0) + 25;
        const std::string lobby =
            WaitSkippingStories(game, "the fountain's story to its end", [paid](const std::string& s) {
                return Contains(s, "Town square (1/2)") && !ShowsStory(s) && !Contains(s, "+ GenericMessagePopup\n") &&
                       CounterOf(s, "Coins") == paid && !CollectButton(s).empty();
            });
        const auto end = std::chrono::steady_clock::now() + GameProcess::Patience;
        while (SavedCoins() != paid && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(SavedCoins(), paid);
        return lobby;
    }

    // The coins of the save; -1 without a save.
    std::int64_t SavedCoins() const {
        const Json::JsonValue save = ReadSave(SavePath());
        const Json::JsonValue& player = save.is_object() ? save["player"] : save;
        return player.is_object() && player.contains("inventory") ? player["inventory"].value("Coins", std::int64_t{0})
                                                                  : -1;
    }

    std::string PressCollect(GameProcess& game, const std::string& lobby) {
        return PressTheEventsButtonUntilItPays(game, CollectButton(lobby), lobby);
    }

    // The text of the event's button while it offers its milestone ("Garden", the rewards badge and "Collect").
    static std::string CollectButton(const std::string& screen) {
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

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(CollectionEventRewardSessionTest, TheButtonPaysTheMilestoneAndTheCompletedCollectionOnce) {
    constexpr std::int64_t Paid = 50 + 300;
    std::int64_t before = 0;
    {
        auto game = Launch({"--shipped", shipped_.string()});
        const std::string lobby = WinTheFirstLevel(*game);
        before = SavedCoins();
        // Both rewards reach the save before the first popup shows.
        const std::string shown = PressCollect(*game, lobby);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(SavedCoins(), before + Paid);

        game->WaitForScreen("the milestone's cards", [](const std::string& s) {
            return Contains(s, "+ CollectionEventRewardPopup\n") && Contains(s, "Milestone 1\n") &&
                   Contains(s, "] Collect\n");
        });
        game->Type("Collect");
        game->WaitForScreen("the completed collection's reward", [](const std::string& s) {
            return Contains(s, "+ CollectionRewardPopup\n") && Contains(s, "Garden complete!\n") &&
                   Contains(s, "+300 Coins\n") && Contains(s, "] Collect\n");
        });
        // Over the collection popup, which shows every item complete.
        game->Type("Collect");
        const std::string farm =
            game->WaitForScreen("the completed collection's popup closed", [](const std::string& s) {
                return !Contains(s, "+ CollectionRewardPopup\n") && !Contains(s, "+ CollectionEventRewardPopup\n");
            });
        EXPECT_EQ(SavedCoins(), before + Paid) << farm;
        ASSERT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoins(), before + Paid);
    // Nothing is owed at the next start: the button shows the next milestone's time, the save the same coins.
    auto game = Launch({"--shipped", shipped_.string()});
    game->WaitForScreen("the event's button without a reward", [](const std::string& s) {
        return Contains(s, "] Garden 0/3 · 6d 23h\n") && CollectButton(s).empty();
    });
    ASSERT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedCoins(), before + Paid);
}

// Killed at a random moment from the button's press on (from the payment to the popups presenting it), a start
// finds the save with the milestone's and the collection's coins and the milestone collected, or none of it and
// the button offering it again; a press then pays it once. Its seed is printed (TILLORA_KILL_SEED replays one).
TEST_F(CollectionEventRewardSessionTest, AKillAtAnyMomentOfThePaymentPaysItExactlyOnceAtTheNextStart) {
    constexpr std::int64_t Paid = 50 + 300;
    {
        auto game = Launch({"--shipped", shipped_.string()});
        WinTheFirstLevel(*game);
        ASSERT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue prepared = ReadSave(SavePath());
    const std::int64_t base = SavedCoins();
    ASSERT_GT(base, 0);

    std::uint32_t seed = std::random_device()();
    if (const char* text = std::getenv("TILLORA_KILL_SEED")) {
        seed = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    }
    std::cout << "collection event kill seed " << seed << "\n";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 400);
    for (int round = 0; round < 3; ++round) {
        const int delay = round == 0 ? 0 : moment(random);
        const std::string when = "killed " + std::to_string(delay) + " ms after the press (seed " +
                                 std::to_string(seed) + ", round " + std::to_string(round) + ")";
        WriteSave(SavePath(), prepared);
        {
            auto game = Launch({"--shipped", shipped_.string()});
            const std::string lobby =
                game->WaitForScreen("the event's button offering its milestone",
                                    [](const std::string& s) { return !CollectButton(s).empty(); });
            game->Type(CollectButton(lobby));
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            game->Kill();
        }
        const std::int64_t afterKill = SavedCoins();
        EXPECT_TRUE(afterKill == base || afterKill == base + Paid) << when << ": " << afterKill << " from " << base;
        {
            auto game = Launch({"--shipped", shipped_.string()});
            const std::string lobby = game->WaitForScreen(
                "the event's button", [](const std::string& s) { return Contains(s, "] Garden 0/3 · "); });
            if (afterKill == base) {
                EXPECT_FALSE(PressCollect(*game, lobby).empty()) << when;
            } else {
                EXPECT_TRUE(CollectButton(lobby).empty()) << when << lobby;
            }
            ASSERT_EQ(game->Quit(), 0);
        }
        EXPECT_EQ(SavedCoins(), base + Paid) << when;
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
