#pragma once

// What the puzzle adventure's sessions share: a copy of the configuration whose first campaign runs from the Square
// to the flower beds (the shipped one runs to the Harbor; the shipped segments hold the adventure and its collection
// for every player), or the shipped configuration as it is, a player past the first levels with shovels, the
// Square's two tasks bought, the Harbor's and the flower beds' first tasks after them, the lobby's adventure button
// and the main popup opened from it.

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
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {

inline constexpr const char* AdventureLayer = "+ PuzzleAdventurePopup\n";

// The number of the first "Buy" button after the line naming the piece ("Piece 2"); empty when none.
inline std::string BuyButtonOf(const std::string& screen, const std::string& piece) {
    const std::size_t at = screen.find(piece + "\n");
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t buy = screen.find("] Buy\n", at);
    const std::size_t open = buy == std::string::npos ? std::string::npos : screen.rfind('[', buy);
    return open == std::string::npos ? std::string() : screen.substr(open + 1, buy - open - 1);
}

class PuzzleAdventureSession : public FarmSession {
protected:
    enum class Campaigns { ToTheFlowerBeds, AsShipped };

    // `pieceRewards` false: no piece pays a reward of its own (the campaign's reward stays). `AsShipped`: the game
    // runs over the build's shipped folder as it is (`pieceRewards` is then not read).
    explicit PuzzleAdventureSession(const std::string& tag, bool pieceRewards = true,
                                    Campaigns campaigns = Campaigns::ToTheFlowerBeds)
        : FarmSession(tag) {
        if (campaigns == Campaigns::AsShipped) {
            return;
        }
        shipped_ = root_ / "shipped";
        WriteShippedFolder(shipped_, [pieceRewards](const std::string& file, std::string& text) {
            // The first campaign ends at the flower beds (order 999) rather than the Harbor: the flower beds' task,
            // released with the Harbor's first, is the player's last task status once the Square is restored.
            if (file == "puzzleAdventure.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["c"][0]["nln"] = "Flowerbeds";
                for (auto& piece : config["c"][0]["ps"]) {
                    if (!pieceRewards) {
                        piece["r"] = Json::JsonValue::object();
                    }
                }
                text = config.dump();
            }
        });
    }

    std::unique_ptr<GameProcess> LaunchShipped(std::vector<std::string> extra = {}) {
        if (!shipped_.empty()) {
            extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        }
        return Launch(extra);
    }

    // Wins the first level, then hands the player level 5 and `shovels` shovels.
    void PrepareThePlayer(std::int64_t shovels) {
        {
            auto game = LaunchShipped();
            WaitForLobbyPlaySkippingStories(*game);
            PlayFromLobby(*game);
            PlayTheFirstLevel(*game, levels_->Words(1));
            LeaveWonLevel(*game);
            WaitForTextSkippingStories(*game, "] Tasks\n");
            ASSERT_EQ(game->Quit(), 0);
        }
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["vars"]["level"] = "5";
        save["player"]["inventory"]["Shovel"] = shovels;
        WriteSave(SavePath(), save);
    }

    // Buys the task from the task buttons that come over the farm after a bought task, through its tab.
    static void BuyFromTheTaskButtons(GameProcess& game, const std::string& task) {
        const std::string buttons =
            WaitSkippingStories(game, "the task buttons with " + task, [&](const std::string& s) {
                return Contains(s, "+ TasksButtonsPopup") && !NumberOfButtonStarting(s, task).empty() && !ShowsStory(s);
            });
        game.Type(NumberOfButtonStarting(buttons, task));
        const std::string tab = WaitSkippingStories(game, "the task tab of " + task, [](const std::string& s) {
            return Contains(s, "+ ChooseTaskPopup") && !NumberOfButtonStarting(s, "Start").empty() && !ShowsStory(s);
        });
        game.Type(NumberOfButtonStarting(tab, "Start"));
    }

    // Buys the Square's two tasks: the first from the tasks button's rows, the second from the task buttons over
    // the farm. The Harbor's and the flower beds' tasks come next, the flower beds' last (see the configuration).
    static void BuyTheSquaresTasks(GameProcess& game) {
        WaitForTextSkippingStories(game, "Task: Clean the fountain");
        game.Type("Tasks");
        WaitForTextSkippingStories(game, "] Clean the fountain  1\n");
        game.Type("Clean the fountain");
        ChooseOption(game, "Gold");
        BuyFromTheTaskButtons(game, "Fix the benches");
    }

    // Buys the task from the tasks button's rows (its line "<task>  <price>") once the lobby shows it as the next
    // task, answering the Square's popups and closing the task buttons over the farm on the way. Returns that lobby.
    static std::string BuyFromTheRows(GameProcess& game, const std::string& task, const std::string& price) {
        std::set<std::string> answered;
        bool closing = false;
        const std::string lobby = WaitSkippingStories(game, "the lobby offering " + task, [&](const std::string& s) {
            AnswerTheAreasPopups(game, s, answered);
            if (Contains(s, "+ TasksButtonsPopup\n")) {
                if (!closing) {
                    game.Type("back");
                }
                closing = true;
                return false;
            }
            closing = false;
            return Contains(s, "Task: " + task) && Contains(s, "] Tasks\n") &&
                   !Contains(s, "+ LocationRestoredPopup\n") && !Contains(s, "+ LocationRewardPopup\n") &&
                   !ShowsStory(s);
        });
        game.Type("Tasks");
        WaitForTextSkippingStories(game, "] " + task + "  " + price + "\n");
        game.Type(task);
        return lobby;
    }

    // After the Square's tasks, the Harbor's first and the flower beds' first. The shipped campaign runs to the
    // Harbor, whose next task is then the player's last task status. Returns the lobby before the Harbor's task.
    static std::string BuyTheHarborsAndTheFlowerBedsTasks(GameProcess& game) {
        const std::string lobby = BuyFromTheRows(game, "Repair the pier", "3");
        BuyFromTheRows(game, "Plant flowers", "2");
        return lobby;
    }

    // The Square's restored popup and its reward are collected once each (`answered` keeps what was typed).
    static void AnswerTheAreasPopups(GameProcess& game, const std::string& s, std::set<std::string>& answered) {
        if (Contains(s, "+ LocationRestoredPopup\n") && Contains(s, "] Collect\n") &&
            answered.insert("restored").second) {
            game.Type("Collect");
        }
        if (Contains(s, "+ LocationRewardPopup\n") && Contains(s, "[Collect]") && answered.insert("reward").second) {
            game.Type("Collect");
        }
    }

    // Waits for the lobby's adventure button, answering on the way the Square's popups and the adventure's lobby
    // tutorial, which comes a second after the button the first time the lobby shows it with no popup over it.
    static std::string WaitForTheAdventureButton(GameProcess& game, const std::string& progress) {
        std::set<std::string> answered;
        const std::string lobby =
            WaitSkippingStories(game, "the adventure button " + progress, [&](const std::string& s) {
                AnswerTheAreasPopups(game, s, answered);
                if (Contains(s, "] Tap to continue\n")) {
                    if (answered.insert("tutorial").second) {
                        game.Type("Tap to continue");
                    }
                    return false;
                }
                return Contains(s, "] Puzzle " + progress);
            });
        if (!answered.contains("tutorial") &&
            !game.WaitForScreenWithin(std::chrono::seconds(5),
                                      [](const std::string& s) { return Contains(s, "] Tap to continue\n"); })
                 .empty()) {
            game.Type("Tap to continue");
        }
        return lobby;
    }

    static std::string OpenTheMainPopup(GameProcess& game, const std::string& progress) {
        game.Type("Puzzle " + progress);
        bool answered = false;
        return game.WaitForScreen("the main popup", [&](const std::string& s) {
            if (Contains(s, "] Continue\n") && Contains(s, AdventureLayer)) {
                if (!answered) {
                    game.Type("Continue");
                }
                answered = true;
                return false;
            }
            return Contains(s, AdventureLayer) && Contains(s, "Puzzle adventure\n") && Contains(s, "] Buy\n") &&
                   !Contains(s, "] Continue\n");
        });
    }

    fs::path shipped_;
};

} // namespace Corvella::App::Testing

#endif
