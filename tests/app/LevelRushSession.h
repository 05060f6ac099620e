#pragma once

// The level rush's sessions over a copy of the shipped files whose rush is on: one SKU campaign of three stages
// ({3, 5, 7} levels, 60 s for {100, 150, 200} coins, {50, 75, 100} coins a level) running 30 days from its
// activation; its first stage gives each level four minutes as the shipped rush does, or one, so that a session sees
// the clock run out.

#include "FarmSession.h"
#include "GameProcess.h"
#include "ShippedConfiguration.h"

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

class LevelRushSession : public FarmSession {
protected:
    LevelRushSession(const std::string& tag, int firstStageMinutes) : FarmSession(tag) {
        WriteShippedFolder(shipped_, [firstStageMinutes](const std::string& file, std::string& text) {
            if (file == "levelRush.json") {
                text = LevelRushConfiguration(firstStageMinutes);
            }
        });
    }

    // `extra`: more arguments of the game. The multiple promotion on the way back to the lobby is closed.
    std::unique_ptr<GameProcess> LaunchOverTheCopy(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments{"--shipped", shipped_.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Launch(arguments);
    }

    fs::path shipped_ = root_ / "shipped";
};

} // namespace Corvella::App::Testing

#endif
