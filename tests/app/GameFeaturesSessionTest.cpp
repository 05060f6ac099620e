// The game composes its live-operations features at start-up: the log lists each feature once, then
// "Features initialized", with no step failing on the way; the first level plays and is won as before.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class GameFeaturesSessionTest : public FarmSession {
protected:
    GameFeaturesSessionTest() : FarmSession("features") {}
};

TEST_F(GameFeaturesSessionTest, TheLogListsTheComposedFeaturesWithoutAFailedStepAndTheFirstLevelPlays) {
    PlayTheFirstLevelFromTheLobbyAndQuit(*Launch(), levels_->Words(1));

    const std::string log = LogText();
    std::istringstream lines(log);
    std::string line;
    std::multiset<std::string> features;
    bool initialized = false;
    int initializedLines = 0;
    std::string failures;
    while (std::getline(lines, line)) {
        if (line.find("Features initialized") != std::string::npos) {
            initialized = true;
            ++initializedLines;
            continue;
        }
        // The composition's line of each feature it adds.
        static const std::string added = "][App] Feature ";
        if (const auto at = line.find(added); at != std::string::npos && !initialized) {
            features.insert(line.substr(at + added.size()));
        }
        // A failed step is an exception on the engine's log.
        if (!initialized && line.find("][E][Engine] ") != std::string::npos) {
            failures += line + "\n";
        }
    }
    EXPECT_EQ(initializedLines, 1) << log;
    EXPECT_EQ(features.size(), 68u) << log;
    for (const auto& feature : features) {
        EXPECT_EQ(features.count(feature), 1u) << feature;
    }
    // The game's own objects behind the features' seams are among them, named by their class.
    for (const char* own : {"WordGame", "InGameBoosters", "BonusWords", "SeasonalRooms"}) {
        EXPECT_TRUE(features.contains(own)) << own << "\n" << log;
    }
    EXPECT_TRUE(failures.empty()) << failures;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
