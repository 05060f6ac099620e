#pragma once

// What the seasonal quest's sessions share: the lobby's quest line, the texts of the quest's popups and boxes, a
// copy of the shipped configuration whose first quest level needs no acorn, and the saved player.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {

// The lobby's quest button line ("[n] Quest 0/2 · 3286d 23:59"), from "Quest" to its end; empty when not shown.
inline std::string QuestLine(const std::string& screen) {
    const std::size_t at = screen.find("] Quest ");
    if (at == std::string::npos) {
        return {};
    }
    return screen.substr(at + 2, screen.find('\n', at) - at - 2);
}

class SeasonalQuestSession : public FarmSession {
protected:
    explicit SeasonalQuestSession(const std::string& tag) : FarmSession(tag) {}

    // The shipped configuration with the first quest level needing no acorn: the player reaches it at the start.
    fs::path FirstLevelReachedShipped() const {
        const fs::path shipped = root_ / "shipped";
        WriteShippedFolder(shipped, [](const std::string& file, std::string& text) {
            if (file == "seasonalQuests.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["levels"][0]["items_required"] = 0;
                text = config.dump();
            }
        });
        return shipped;
    }

    Json::JsonValue SavedPlayer() const {
        const Json::JsonValue save = ReadSave(SavePath());
        return save.is_object() && save.contains("player") ? save["player"] : Json::JsonValue();
    }
};

constexpr const char* QuestLayer = "+ SeasonalQuestPopup\n";
// The first quest level's free box (bundle 301) while it can be claimed.
constexpr const char* FreeBoxToClaim = "Free 50 Coins Claim";
constexpr const char* PassLayer = "+ BramwellsPassPopup\n";
// The first quest level's pass box (bundle 302) while it can be claimed.
constexpr const char* PassBoxToClaim = "Pass Chest: 100 Coins, 1 Moves Claim";

inline std::int64_t SavedCoinsOf(const Json::JsonValue& player) {
    return player.is_object() && player.contains("inventory") ? player["inventory"].value("Coins", std::int64_t{0})
                                                              : -1;
}

// Opens the quest's popup from the lobby's button and waits for the popup's screen that `shown` accepts.
template <typename Shown> void OpenTheQuestPopup(GameProcess& game, const Shown& shown) {
    WaitForLobbyPlaySkippingStories(game);
    const std::string line =
        QuestLine(game.WaitForScreen("the quest button", [](const std::string& s) { return !QuestLine(s).empty(); }));
    ASSERT_FALSE(line.empty());
    game.Type(line);
    game.WaitForScreen("the quest popup",
                       [&shown](const std::string& s) { return Contains(s, QuestLayer) && shown(s); });
}

// Opens the quest's popup and waits for it after the level-up of the first level (the configuration copy's), the
// list on the second level's row.
inline void OpenTheQuestAfterItsLevelUp(GameProcess& game) {
    OpenTheQuestPopup(game, [](const std::string& s) {
        return Contains(s, "] Free 100 Coins Locked\n") && !Contains(s, "Free 50 Coins");
    });
}

// Opens the quest's popup in a later run, the first level's completion saved by an earlier one: nothing levels up,
// and the list shows the completed first level's row at the top above the second level's.
inline void OpenTheQuestAfterASavedLevelUp(GameProcess& game) {
    OpenTheQuestPopup(game, [](const std::string& s) {
        return Contains(s, "\n  1/4\n") && Contains(s, "] Free 50 Coins Claim") &&
               Contains(s, "] Free 100 Coins Locked\n");
    });
}

} // namespace Corvella::App::Testing

#endif
