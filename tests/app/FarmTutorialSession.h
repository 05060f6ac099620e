#pragma once

// The road of the farm's tasks tutorial in the terminal sessions: a player whose save stands just before the
// tutorial's level (level 4 won), the won level that brings the lobby back, and the tutorial's screen over it.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {

// The level after which the farm shows its tasks tutorial.
inline constexpr std::int32_t TasksTutorialLevel = 5;

// The tasks tutorial over the lobby: its text, with the lobby's tasks button lifted over the dimming.
inline bool ShowsTasksTutorial(const std::string& screen) {
    return Contains(screen, "+ TutorialPopup\n") && Contains(screen, "Unveil your family story & win unique prizes") &&
           Contains(screen, "] Tasks\n");
}

// The texts of the buttons the screen numbers (the ones that can be pressed).
inline std::vector<std::string> PressableButtons(const std::string& screen) {
    static const std::regex numbered(R"(^\s*\[\d+\] (.*)$)");
    std::vector<std::string> buttons;
    std::size_t start = 0;
    while (start < screen.size()) {
        const std::size_t end = std::min(screen.find('\n', start), screen.size());
        std::smatch match;
        const std::string line = screen.substr(start, end - start);
        if (std::regex_match(line, match, numbered)) {
            buttons.push_back(match[1]);
        }
        start = end + 1;
    }
    return buttons;
}

class FarmTutorialSession : public FarmSession {
protected:
    explicit FarmTutorialSession(const std::string& tag) : FarmSession(tag) {}

    // A first session wins level 1 (the game makes the player and its save); the save then says that the level
    // before the tasks tutorial's was won.
    void SaveBeforeTheTasksTutorial() {
        {
            auto game = Launch();
            WinTheFirstLevel(*game, *levels_);
        }
        MoveSaveToLevelWon(TasksTutorialLevel - 1);
    }

    void MoveSaveToLevelWon(std::int32_t level) {
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["vars"]["level"] = std::to_string(level);
        WriteSave(SavePath(), save);
    }

    // Plays the tasks tutorial's level from the lobby and goes through its reward; returns the first screen
    // that satisfies `until`.
    template <typename Until> std::string WinTheTutorialLevel(GameProcess& game, const std::string& what, Until until) {
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        game.WaitForScreen("the tasks tutorial's level", [](const std::string& s) { return !BoardOf(s).empty(); });
        for (const std::string& word : levels_->Words(TasksTutorialLevel)) {
            game.Type(word);
        }
        LeaveWonLevel(game);
        return game.WaitForScreen(what, until);
    }
};

} // namespace Corvella::App::Testing

#endif
