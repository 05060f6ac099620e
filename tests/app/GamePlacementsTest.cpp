// The game's share of the popup flow's wiring: what its parts hand over is kept for the root's wiring, which
// runs it with the stand-in rows in the fixed order; what comes after runs at once; names outside the order
// are refused.

#include "app/GamePlacements.h"

#include "app/root/AMPlacementsTestSupport.h"

#include "framework/core/Exceptions.h"
#include "placements/PlacementTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

std::set<std::string> Registered(const Tillora::PlacementCollection& placements) {
    std::set<std::string> ids;
    for (const auto& [id, placement] : placements) {
        ids.insert(id);
    }
    return ids;
}

class GamePlacementsTest : public ::testing::Test {
protected:
    std::shared_ptr<AMPlacements> Wiring() { return Testing::QuietPlacementsWiring(fixture.placements); }
    // A registration that notes its name and adds a placement of that name.
    GamePlacementRegistrations::Registration Noting(const std::string& name) {
        return [this, name](Tillora::PlacementCollection& placements) {
            journal.push_back(name);
            placements.AddPlacement(name + "Placement");
        };
    }

    Tillora::Testing::PlacementFixture fixture;
    GamePlacementRegistrations registrations{fixture.placements};
    std::vector<std::string> journal;
};

TEST_F(GamePlacementsTest, KeptRegistrationsRunOnceInTheTablesOrderWithTheStandInRows) {
    registrations.Add("LobbyPlayButtonAction", Noting("lobby play"));
    registrations.Add("FarmLoadErrorAction", Noting("farm load error"));
    // A later hand-over of the same class replaces the first.
    registrations.Add("LobbyPlayButtonAction", Noting("lobby play again"));
    EXPECT_TRUE(journal.empty()) << "nothing registers before the root's wiring runs";

    auto wiring = Wiring();
    registrations.HandTo(*wiring);
    registrations.HandTo(*wiring);
    wiring->Init();

    EXPECT_THAT(journal, ::testing::ElementsAre("farm load error", "lobby play again"));
    const auto ids = Registered(*fixture.placements);
    // Stand-in rows without a feature (the store, the in-app messages, the ads) add nothing of their own.
    for (const char* present : {"AppLoaded", "BackToLobby", "LevelStarted", "LevelCompleted", "PiggyBankClosed",
                                "TaskCompleted", "OutOfCoins", "farm load errorPlacement"}) {
        EXPECT_TRUE(ids.count(present)) << present;
    }
    for (const char* absent : {"PersonalOfferClosed", "ThreePartedPromotion", "LevelQuit", "GameUnpaused"}) {
        EXPECT_FALSE(ids.count(absent)) << absent;
    }
}

TEST_F(GamePlacementsTest, ARegistrationAfterTheHandOverRunsAtOnceAndANameOutsideTheOrderIsRefused) {
    auto wiring = Wiring();
    registrations.HandTo(*wiring);
    wiring->Init();
    registrations.Add("OpenSeasonalViewAction", Noting("seasonal view"));
    EXPECT_THAT(journal, ::testing::ElementsAre("seasonal view"));
    EXPECT_TRUE(Registered(*fixture.placements).count("seasonal viewPlacement"));

    EXPECT_THROW(registrations.Add("NoSuchAction", Noting("none")), ArgumentException);
    EXPECT_THAT(journal, ::testing::ElementsAre("seasonal view"));
}

} // namespace
} // namespace Corvella::App
