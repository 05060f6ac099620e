#pragma once

// The level rush's sessions over a copy of the shipped files whose rush is on: one SKU campaign of three stages
// ({3, 5, 7} levels, 60 s for {100, 150, 200} coins, {50, 75, 100} coins a level) running 30 days from its
// activation. With four minutes a level in its first stage the copy is the shipped campaign itself, given to every
// player as shipped; with one minute a copy of its own, so that a session sees the clock run out.

#include "FarmSession.h"
#include "GameProcess.h"
#include "MainRoadSteps.h"
#include "ShippedConfiguration.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {

inline constexpr const char* LevelRushMainPopupLayer = "+ LevelRushMainPopup\n";
inline constexpr const char* LevelRushDropdownTip = "Beat the clock for a reward!";

// The copy's "levelRush.json".
inline std::string LevelRushConfiguration(int firstStageMinutes) {
    return R"({
  "vf": 1, "vh": "session", "ts": 0, "sg": 1,
  "c": [
    {"id": 1, "sg": 1, "it": 0, "sro": true, "d": 2592000, "cd": 0, "stages": [
      {"id": 1, "lc": 3, "lt": )" +
           std::to_string(firstStageMinutes) + R"(, "etc": 100, "et": 60, "ra": 50, "r": {"skus": [1, 1]}},
      {"id": 2, "lc": 5, "lt": 3, "etc": 150, "et": 60, "ra": 75, "r": {"skus": [1, 1]}},
      {"id": 3, "lc": 7, "lt": 2, "etc": 200, "et": 60, "ra": 100, "r": {"skus": [1, 1]}}]}
  ]
})";
}

// The number of the rush tip's own OK, on the line under its text (another popup's OK may show on the same
// screen); empty while the tip does not show.
inline std::string RushTipOk(const std::string& screen) {
    const std::string marker = std::string(LevelRushDropdownTip) + "\n";
    const std::size_t at = screen.find(marker);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + marker.size();
    const std::string line = screen.substr(from, screen.find('\n', from) - from);
    return ButtonNumber(line + "\n", "OK");
}

// The rush's tip with its OK, and no bubble gift's tip over the level beside it.
inline bool ShowsTheRushTip(const std::string& screen) {
    return !RushTipOk(screen).empty() && !Contains(screen, GameProcess::BubbleGiftTipText);
}

// The butterfly sits on a random hidden tile: when the hammer's tip smashed the one it sat on, the player's first
// catch brings the bubble gift's tip over the level, which the game process answers. Looked for in what the game
// showed since `from` (the gift's button absent while the hammer waited for its tile, shown after), the tip is let
// come first, so that no press meets it on its way in.
inline void LetTheBubbleGiftTipCome(GameProcess& game, std::size_t from) {
    const std::string shown = game.Output().substr(std::min(from, game.Output().size()));
    const std::size_t hammer = shown.rfind("Tap to reveal a letter");
    if (hammer == std::string::npos) {
        return;
    }
    const std::size_t found = shown.rfind("----\n", hammer);
    const std::size_t start = found == std::string::npos ? 0 : found;
    const std::size_t end = shown.find("----\n", hammer);
    const std::string waiting = shown.substr(start, end == std::string::npos ? end : end - start);
    const std::string after = end == std::string::npos ? std::string() : shown.substr(end);
    if (Contains(waiting, "] Gift ") || !Contains(after, "] Gift ") ||
        Contains(after, GameProcess::BubbleGiftTipText)) {
        return;
    }
    game.WaitForText(GameProcess::BubbleGiftTipText);
}

// The rush's tip over the level, which comes once nothing else stands over it: a hammer's tip that teaches the
// booster (it may come after the level's first screen) is followed first. The screen with the rush's tip.
inline std::string WaitForTheRushTip(GameProcess& game) {
    for (int tip = 0; tip < 2; ++tip) {
        const std::string screen = game.WaitForScreen("the rush's tip or the hammer's", [](const std::string& s) {
            return ShowsTheRushTip(s) || Contains(s, "] Try it\n");
        });
        if (!Contains(screen, "] Try it\n")) {
            return screen;
        }
        const std::size_t from = game.Output().size();
        FollowTheHammerTip(game);
        LetTheBubbleGiftTipCome(game, from);
    }
    return game.WaitForScreen("the rush's tip", ShowsTheRushTip);
}

// Right after a rush level's start was pressed: level `level` waited for and its tips let come (the bubble gift's,
// the hammer's); the screen with the rush's tip, not yet closed.
inline std::string WaitForTheRushLevelsTip(GameProcess& game, std::int32_t level) {
    const std::size_t opened = game.Output().size();
    WaitForTheLevel(game, level);
    LetTheBubbleGiftTipCome(game, opened);
    return WaitForTheRushTip(game);
}

// The shipped "levelRush.json" with the feature given to every player (segment 1), as it is shipped, or with the
// gate added when a file gives it to no segment; empty when its head is not the one the shipped file has.
inline std::string LevelRushOpenedToEveryone(const std::string& shipped) {
    const std::string head = "\"ts\": 0,\n";
    const std::string gate = "  \"sg\": 1,\n";
    const std::size_t at = shipped.find(head);
    if (at == std::string::npos) {
        return {};
    }
    if (shipped.compare(at + head.size(), gate.size(), gate) == 0) {
        return shipped;
    }
    std::string opened = shipped;
    opened.insert(at + head.size(), gate);
    return opened;
}

class LevelRushSession : public FarmSession {
protected:
    static constexpr int ShippedStageMinutes = 4;

    LevelRushSession(const std::string& tag, int firstStageMinutes) : FarmSession(tag) {
        WriteShippedFolder(shipped_, [firstStageMinutes](const std::string& file, std::string& text) {
            if (file != "levelRush.json") {
                return;
            }
            if (firstStageMinutes != ShippedStageMinutes) {
                text = LevelRushConfiguration(firstStageMinutes);
                return;
            }
            text = LevelRushOpenedToEveryone(text);
            EXPECT_FALSE(text.empty()) << "the shipped levelRush.json's head changed";
        });
    }

    // `extra`: more arguments of the game. The multiple promotion on the way back to the lobby is closed; the
    // rush's own tip and popups are left to the session, which reads them.
    std::unique_ptr<GameProcess> LaunchOverTheCopy(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments{"--shipped", shipped_.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        auto game = Launch(arguments);
        game->AnswerLevelRush(false);
        return game;
    }

    fs::path shipped_ = root_ / "shipped";
};

} // namespace Corvella::App::Testing

#endif
