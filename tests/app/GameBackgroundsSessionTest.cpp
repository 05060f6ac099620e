// The game prepares the first level's background before the level screen opens: the current farm's default
// picture fades to the picture of the level's range, once; winning the level (the next one in the same range)
// fades nothing, and no shipped picture is missing or damaged on the way.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class GameBackgroundsSessionTest : public FarmSession {
protected:
    GameBackgroundsSessionTest() : FarmSession("backgrounds") {}
};

TEST_F(GameBackgroundsSessionTest, TheFirstLevelFadesFromTheFarmsDefaultAndTheWonLevelKeepsItsPicture) {
    auto game = Launch();
    PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    if (HasFatalFailure()) {
        return;
    }

    const std::string log = LogText();
    std::istringstream lines(log);
    std::string line;
    std::vector<std::string> fades;
    std::string problems;
    while (std::getline(lines, line)) {
        if (const auto at = line.find("Level background "); at != std::string::npos) {
            fades.push_back(line.substr(at));
        }
        if (line.find("has no shipped picture") != std::string::npos ||
            line.find("could not be read") != std::string::npos ||
            line.find("Failed to load WordGame background") != std::string::npos) {
            problems += line + "\n";
        }
    }
    ASSERT_EQ(fades.size(), 1u) << log;
    EXPECT_TRUE(std::regex_match(fades[0], std::regex("Level background (Villa|Venice|Spring garden) -> Meadow")))
        << fades[0];
    EXPECT_TRUE(problems.empty()) << problems;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
