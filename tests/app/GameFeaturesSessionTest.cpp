// The game composes its live-operations features at start-up: the log lists each feature once, then
// "Features initialized", with no step failing on the way; the first level plays and is won as before. At a fresh
// start every feature a new player may meet is on: the log names a feature off, disabled or paused only where a level
// gate, a later part of the game or a switch still to be turned on keeps it so.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <map>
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

// The features whose log says they are off at a fresh start, and why.
const std::map<std::string, std::string>& FeaturesOffAtAFreshStart() {
    static const std::map<std::string, std::string> reasons = {
        {"DailyChase", "opens from 15 won levels (segment 650)"},
        {"PregameBoosters", "opens from the first won level (segment 602)"},
        {"NoAdsTooltip", "off in the shipped files until the restarted sessions answer its chain at any start"},
        {"RollingShop", "its store screens stay off until the store sessions read the packs below its strip"},
        {"Teams", "needs the team service"},
        {"Tournaments", "needs the tournament ladders"},
        {"TeamsTournaments", "needs the team service and the ladders"},
        {"Leaderboard", "needs the tournament ladders"},
        {"UserProfile", "belongs with the leaderboards and tournaments"},
        {"DormantNotifications", "the local reminders are not built"},
        // Holders of objects that run behind their own seams; the holders themselves never run.
        {"CollectedFeature<Corvella::Tillora::GiftsFeature>", "a holder: invitations and gifts run behind a seam"},
        {"CollectedFeature<Corvella::Tillora::LocalizationFeature>", "a holder: the languages run behind a seam"},
        {"CollectedFeature<Corvella::Tillora::WordGameFeature>", "a holder: the word game runs behind a seam"},
    };
    return reasons;
}

// The logger's name of a log line ("[time][I][Saga] text" gives "Saga"); empty when the line has none.
std::string LoggerOf(const std::string& line) {
    const std::size_t level = line.find("][");
    const std::size_t open = level == std::string::npos ? level : line.find("][", level + 2);
    const std::size_t close = open == std::string::npos ? open : line.find("] ", open + 2);
    return close == std::string::npos ? std::string() : line.substr(open + 2, close - open - 2);
}

TEST_F(GameFeaturesSessionTest, AFreshStartTurnsEveryFeatureOnButThoseALevelGateOrALaterPartKeepsOff) {
    PlayTheFirstLevelFromTheLobbyAndQuit(*Launch(), levels_->Words(1));

    const std::string log = LogText();
    std::istringstream lines(log);
    std::string line;
    std::set<std::string> on;
    std::string unexpected;
    while (std::getline(lines, line)) {
        const std::string logger = LoggerOf(line);
        if (line.find("] Feature is ON") != std::string::npos) {
            on.insert(logger);
        }
        const bool off = line.find("] Feature is OFF") != std::string::npos ||
                         line.find("] Feature is disabled") != std::string::npos ||
                         line.find("] Feature is PAUSED") != std::string::npos;
        if (off && !FeaturesOffAtAFreshStart().contains(logger)) {
            unexpected += line + "\n";
        }
    }
    EXPECT_TRUE(unexpected.empty()) << unexpected;
    // The features a new player meets on the road from the first start, each said on by its own log.
    for (const char* feature : {"Saga", "Collections", "CollectionEvents", "CollectionsWildCards", "PersonalOffer",
                                "StoreOffer", "PiggyBank", "LevelRush", "DailyBonus", "ThreePO", "RollingPuzzle"}) {
        EXPECT_TRUE(on.contains(feature)) << feature << " is not on\n" << log;
    }
}

// The saga's trial on the shipped files opens from main level 3 a minute after the first start: on the way back from
// the third won level its unlock plays over the lobby, which the session answers (the button pressed, the map left),
// and the lobby is free again with the button on saga level 1.
TEST_F(GameFeaturesSessionTest, TheSagasUnlockAfterTheThirdWonLevelIsAnsweredAndTheLobbyIsFreeAgain) {
    {
        auto game = Launch({"--clock-offset", "-1h"});
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    // Main level 3 next, with the tips of the second level's boosters taught.
    Json::JsonValue save = ReadSave(SavePath());
    save["player"]["vars"]["level"] = "2";
    save["player"]["tutorials"].push_back("Hammer");
    save["player"]["tutorials"].push_back("Dictionary");
    WriteSave(SavePath(), save);

    auto game = Launch();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    WaitForTheLevel(*game, 3);
    for (const std::string& word : levels_->Words(3)) {
        game->Type(word);
    }
    LeaveWonLevel(*game);
    const std::string lobby = game->WaitForScreen("the lobby with the saga's first level", [](const std::string& s) {
        return ShowsLobbyPlay(s) && Contains(s, "] VIP \xC2\xB7 Level 1\n") && !Contains(s, "+ SagaMainPopup\n");
    });
    EXPECT_TRUE(game->AnsweredSagaUnlock()) << lobby;
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
