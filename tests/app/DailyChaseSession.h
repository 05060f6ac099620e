#pragma once

// The daily chase in the game's sessions: a copy of the shipped files whose chase runs for every player, and the
// game log's chase lines for a failure's message.

#include "ShippedConfiguration.h"

#include "framework/json/Json.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace Corvella::App::Testing {

// The shipped files in `shipped` with the chase's campaign open to every player at once (segment 0).
inline void WriteShippedChaseForEveryPlayer(const std::filesystem::path& shipped) {
    WriteShippedFolder(shipped, [](const std::string& file, std::string& text) {
        if (file == "daily_chase.json") {
            Json::JsonValue config = Json::JsonValue::parse(text);
            config["f"] = 0;
            config["sg"] = 2;
            config["s"] = Json::JsonValue::array({0});
            text = config.dump();
        }
    });
}

// The lines of a game log that speak of the daily chase.
inline std::string DailyChaseLogLines(const std::string& log) {
    std::istringstream lines(log);
    std::string line;
    std::string chase;
    while (std::getline(lines, line)) {
        if (line.find("DailyChase") != std::string::npos || line.find("daily chase") != std::string::npos) {
            chase += line + "\n";
        }
    }
    return chase;
}

} // namespace Corvella::App::Testing
