/*
 * Checks how the booster tutorial waits for pre-game boosters, using the real chain from tutorial
 * controller through level boosters to the pre-game controller. Picked boosters do not hold the
 * tutorial back until the game start handler has run; after that it waits for the started ones to
 * end. The tests end hints by hand and read the tutorial's active flag after each step.
 */
#include "wordgame/tutorials/BoostersTutorialController.h"
#include "wordgame/tutorials/WordGameLevelBoosters.h"

#include "wordgame/boosters/pregame/PreGameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::Lexiweave::Testing {
namespace {

using Tillora::BoostersTutorialController;
using Tillora::BoostersTutorialServices;
using Tillora::BoosterTutorialButton;
using Tillora::WordGameLevelBoosters;

// The booster tutorial over the application's pre-game booster controller, with two boosters picked.
class BoosterTutorialPregameWaitTest : public PreGameTest {
protected:
    BoosterTutorialPregameWaitTest() {
        hints = FourHints();
        preGame = MakeController(AsHints(hints));
        // Each sku gets an amount of 1 before it is picked, and the pick reports its result
        // through the out parameter. Both picks must succeed, since the tests count on exactly
        // two.
        for (SkuId sku : {SkuId::Ant, SkuId::PreGameMagicWand}) {
            SetAmount(sku, 1);
            bool success = false;
            preGame->PreGameBoostersPick(sku, true, success);
            EXPECT_TRUE(success);
        }
        levelBoosters = std::make_shared<WordGameLevelBoosters>(nullptr, nullptr, preGame);
        // Boosters is the one service supplied, so the tutorial's active flag depends on the
        // booster count and not on a view or scene.
        tutorial = std::make_shared<BoostersTutorialController>(BoostersTutorialServices{.View = nullptr,
                                                                                         .Boosters = levelBoosters,
                                                                                         .Scene = nullptr,
                                                                                         .Inventory = nullptr,
                                                                                         .Sorting = nullptr,
                                                                                         .SetTutorialWatched = nullptr,
                                                                                         .Logger = nullptr});
    }

    static BoosterTutorialButton Hammer() {
        return BoosterTutorialButton{.Sku = SkuId::Hammer, .Target = {}, .RightSide = false};
    }

    // The fixture keeps the same hint objects that it gives to the pre-game controller, so calling
    // End on one here is how a test finishes a running booster.
    std::vector<std::shared_ptr<FakePreGameHint>> hints;
    std::shared_ptr<PreGameBoosterController> preGame;
    std::shared_ptr<WordGameLevelBoosters> levelBoosters;
    std::shared_ptr<BoostersTutorialController> tutorial;
};

TEST_F(BoosterTutorialPregameWaitTest, ALevelContinuedFromASaveWaitsForNoPickedBooster) {
    // The level is played on without a start: the picks are there, none of them runs.
    Start();
    ASSERT_EQ(preGame->GetActivePregameBoostersCount(), 2);
    // The two counts differ on purpose: the pre-game controller counts the picks, while the level
    // boosters report 0 because none was started.
    EXPECT_EQ(levelBoosters->ActivePregameBoostersCount(), 0);

    tutorial->ShowBoosterTutorial(Hammer());

    EXPECT_TRUE(tutorial->IsTutorialActive());
}

TEST_F(BoosterTutorialPregameWaitTest, ANewLevelWaitsForBothStartedBoosters) {
    Start();
    preGame->GameStartedHandler();
    ASSERT_EQ(levelBoosters->ActivePregameBoostersCount(), 2);

    tutorial->ShowBoosterTutorial(Hammer());
    EXPECT_FALSE(tutorial->IsTutorialActive());
    // The picks run on hints 0 and 2. With the first ended one is still running, so the tutorial
    // stays inactive; the second end activates it without another call to ShowBoosterTutorial.
    hints[0]->End();
    EXPECT_FALSE(tutorial->IsTutorialActive());
    hints[2]->End();
    EXPECT_TRUE(tutorial->IsTutorialActive());
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
