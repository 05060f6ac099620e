/*
 * Drives the booster tip's controller from outside: a test asks for a tip, raises the fakes'
 * events as the level and the view would, and compares the shared journal line by line. View,
 * boosters, sorting registry and the SetTutorialWatched callback all write into that one journal,
 * so the expectations fix the order across them too. Inventory and scene write no lines there, so
 * the inventory's adds are read directly. A tip goes through a possible wait for pre-game
 * boosters, a first step, a second step for the hammer, and its end.
 */
#include "wordgame/tutorials/BoostersTutorialController.h"

#include "LevelTutorialsTestSupport.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace Testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BoostersTutorialTest : public ::testing::Test {
protected:
    // The body runs after the member initializers, so the fakes and the shared journal exist
    // before Make hands them to the controller. The logger factory has to be set first because
    // Make calls it.
    BoostersTutorialTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
        loggerFactory = factory;
        logs = recorder;
        // Two rows of cells: the second of the first row and the first of the second row are hidden; the last
        // cell carries no sorting override.
        scene->boardCells = {{"cell-0", {0, 0, 0}}, {"cell-1", {1, 0, 0}}, {"cell-2", {0, 1, 0}}, {"", {1, 1, 0}}};
        // Indices into boardCells in grid order: index 1 is the cell at (1, 0) and comes before
        // index 2 at (0, 1), so the hammer's finger is expected at x 1, y 0.
        scene->hiddenCells = {1, 2};
        inventory->amounts[SkuId::Hammer] = 0;
        controller = Make(view);
    }

    // A controller over the fixture's fakes with `withView` as its view (may be null).
    std::shared_ptr<BoostersTutorialController> Make(std::shared_ptr<IBoostersTutorialView> withView) {
        return std::make_shared<BoostersTutorialController>(BoostersTutorialServices{
            .View = std::move(withView),
            .Boosters = boosters,
            .Scene = scene,
            .Inventory = inventory,
            .Sorting = sorting,
            .SetTutorialWatched = [this](const std::string& name,
                                         bool ran) { journal->push_back("watched " + name + (ran ? " ran" : "")); },
            .Logger = loggerFactory->CreateLogger("BoostersTutorial")});
    }

    static BoosterTutorialButton Button(SkuId sku) {
        return BoosterTutorialButton{.Sku = sku, .Target = {"button", {300, -500, 0}}, .RightSide = true};
    }

    std::vector<std::string> ErrorMessages() const {
        std::vector<std::string> messages;
        for (const auto& entry : logs->Entries()) {
            if (entry.Level == Logging::LogLevel::Error) {
                messages.push_back(entry.Message);
            }
        }
        return messages;
    }

    Journal journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<FakeBoostersView> view = std::make_shared<FakeBoostersView>(journal);
    std::shared_ptr<FakeLevelBoosters> boosters = std::make_shared<FakeLevelBoosters>(journal);
    std::shared_ptr<FakeScene> scene = std::make_shared<FakeScene>();
    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
    std::shared_ptr<FakeSorting> sorting = std::make_shared<FakeSorting>(journal);
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<BoostersTutorialController> controller;
};

// Two started boosters need two notices: after Pecker one is outstanding and the journal stays
// empty, after Ant none is and the tip shows. The tutorial counts as active only from that point,
// not from the request.
TEST_F(BoostersTutorialTest, ShowBoosterTutorial_WaitsForBothPregameBoostersStartedInTheLevel) {
    boosters->activePregame = 2;
    controller->ShowBoosterTutorial(Button(SkuId::Fireworks));
    EXPECT_THAT(*journal, IsEmpty());
    EXPECT_FALSE(controller->IsTutorialActive());

    boosters->pregameUsed.Raise(SkuId::Pecker);
    EXPECT_THAT(*journal, IsEmpty());

    boosters->pregameUsed.Raise(SkuId::Ant);
    EXPECT_THAT(*journal, ElementsAre("show tip Fireworks after 0"));
    EXPECT_TRUE(controller->IsTutorialActive());
    // Later notices find no wait.
    boosters->pregameUsed.Raise(SkuId::Ant);
    EXPECT_EQ(journal->size(), 1u);
}

TEST_F(BoostersTutorialTest, ShowBoosterTutorial_ShowsAtOnceWhenNoPregameBoosterWasStarted) {
    // A level continued from a save starts none of its picked pre-game boosters.
    boosters->activePregame = 0;
    controller->ShowBoosterTutorial(Button(SkuId::Hammer));
    EXPECT_THAT(*journal, ElementsAre("show tip Hammer after 0"));
}

TEST_F(BoostersTutorialTest, Dispose_DropsTheWaitWhenTheLevelScreenGoes) {
    boosters->activePregame = 2;
    controller->ShowBoosterTutorial(Button(SkuId::Hammer));

    controller->Dispose();
    boosters->pregameUsed.Raise(SkuId::Pecker);
    boosters->pregameUsed.Raise(SkuId::Ant);

    EXPECT_THAT(*journal, IsEmpty());
    // The unit is given when the tip shows, not when it is asked for, so a dropped wait leaves the
    // inventory untouched.
    EXPECT_THAT(inventory->adds, IsEmpty());
    EXPECT_FALSE(controller->IsTutorialActive());
    // This is the controller's own count; the fake level still reports two.
    EXPECT_EQ(controller->ActivePregameBoostersCount(), 0);
}

TEST_F(BoostersTutorialTest, Show_GivesOneUnitOnlyWhenNoneIsHeld) {
    struct Row {
        std::int64_t held;
        std::vector<std::string> adds;
    };
    // Held 0 leads to one recorded add of x1, held 3 to none. The text is the bonus type followed
    // by the sender, as FakeInventory formats it.
    for (const Row& row : {Row{0, {"Hammer x1 BoostersTutorialController from InGameBoostersFeature"}}, Row{3, {}}}) {
        inventory->amounts[SkuId::Hammer] = row.held;
        inventory->adds.clear();
        const auto fresh = Make(nullptr);
        fresh->ShowBoosterTutorial(Button(SkuId::Hammer));
        EXPECT_EQ(inventory->adds, row.adds) << "held " << row.held;
        EXPECT_TRUE(fresh->IsTutorialActive()) << "a missing view still waits for the use";
    }
}

TEST_F(BoostersTutorialTest, FirstStep_FiresTheBoosterAndEndsWithItsUseNotice) {
    for (const SkuId sku : {SkuId::Fireworks, SkuId::Bomb, SkuId::InGamePecker}) {
        journal->clear();
        // FakeBoostersView latches played on its first show, and a view that has played is shown
        // nothing more, so the flag goes back before each booster.
        view->played = false;
        const auto fresh = Make(view);
        fresh->ShowBoosterTutorial(Button(sku));

        view->firstStepPassed.Raise();

        const std::string name = ToString(sku);
        // The use notice arrives inside UseBooster, so the whole end follows within the one Raise.
        // No cell was lifted, so no sorting is restored.
        EXPECT_THAT(*journal, ElementsAre("show tip " + name + " after 0", "use " + name, "watched " + name + " ran",
                                          "hide view"));
        EXPECT_FALSE(fresh->IsTutorialActive());
    }
}

TEST_F(BoostersTutorialTest, FirstStep_EndsWhenNoUnitIsLeftWithoutAUseNotice) {
    boosters->useFiresAtOnce = false;
    // FakeLevelBoosters runs this inside UseBooster and then returns without a notice, so the
    // empty stock is the only sign that the booster fired.
    boosters->onUse = [this](SkuId sku) { inventory->amounts[sku] = 0; };
    controller->ShowBoosterTutorial(Button(SkuId::Fireworks));

    view->firstStepPassed.Raise();

    EXPECT_THAT(*journal,
                ElementsAre("show tip Fireworks after 0", "use Fireworks", "watched Fireworks ran", "hide view"));
    EXPECT_FALSE(controller->IsTutorialActive());
}

// FakeLevelBoosters sends no notice when the hammer is used, so the tip goes on to its second
// step: the named cells, hidden or not, are lifted, then the finger is placed. The end waits for
// the hammer's own notice.
TEST_F(BoostersTutorialTest, Hammer_PointsAtTheFirstHiddenCellAndEndsOnAnyCellsUse) {
    controller->ShowBoosterTutorial(Button(SkuId::Hammer));
    view->firstStepPassed.Raise();

    EXPECT_THAT(*journal, ElementsAre("show tip Hammer after 0", "use Hammer", "lift cell-0 to Popups 2",
                                      "lift cell-1 to Popups 2", "lift cell-2 to Popups 2", "second step"));
    ASSERT_TRUE(view->fingerAt.has_value());
    EXPECT_EQ(view->fingerAt->x, 1.0f);
    EXPECT_EQ(view->fingerAt->y, 0.0f);
    // The fourth board cell has an empty name: it is left out of the lifts and logged once, while
    // the step carries on.
    EXPECT_THAT(ErrorMessages(), ElementsAre("UISortingChangeble not setted, cannot get it name for tutorial"));
    EXPECT_TRUE(controller->IsTutorialActive());

    // Another booster's notice does not end it; the hammer's (any hidden cell tapped) does.
    boosters->hintUsed.Raise(SkuId::Fireworks, false);
    EXPECT_TRUE(controller->IsTutorialActive());
    journal->clear();
    boosters->hintUsed.Raise(SkuId::Hammer, true);
    EXPECT_THAT(*journal, ElementsAre("watched Hammer ran", "hide view", "restore sorting"));
    EXPECT_FALSE(controller->IsTutorialActive());
}

// A level won (or lost) while the tip still shows takes the tip away with its lifted cells, and the booster is
// not recorded as taught: a later level teaches it again. A second end, or one with no tip, does nothing.
TEST_F(BoostersTutorialTest, LevelEnded_TakesAShownTipAwayWithoutRecordingItTaught) {
    controller->ShowBoosterTutorial(Button(SkuId::Hammer));
    view->firstStepPassed.Raise();
    ASSERT_TRUE(controller->IsTutorialActive());
    journal->clear();

    controller->OnLevelEnded();
    EXPECT_THAT(*journal, ElementsAre("hide view", "restore sorting"));
    EXPECT_FALSE(controller->IsTutorialActive());
    journal->clear();
    controller->OnLevelEnded();
    boosters->hintUsed.Raise(SkuId::Hammer, true);
    EXPECT_THAT(*journal, IsEmpty());
}

// The finger step does not depend on lifting: with the mode off the list stays empty and the
// journal goes straight from the use to the second step.
TEST_F(BoostersTutorialTest, Hammer_OutsideTheWordModeLiftsNoCell) {
    scene->wordMode = false;
    controller->ShowBoosterTutorial(Button(SkuId::Hammer));
    view->firstStepPassed.Raise();
    EXPECT_THAT(controller->WordSortingChangableList(), IsEmpty());
    EXPECT_THAT(*journal, ElementsAre("show tip Hammer after 0", "use Hammer", "second step"));
}

// The request is still taken, so the tutorial is active, but the view's IsTutorialActive already
// answers true and no show reaches it.
TEST_F(BoostersTutorialTest, ShowBoosterTutorial_ViewThatHasPlayedShowsNothingMore) {
    view->played = true;
    controller->ShowBoosterTutorial(Button(SkuId::Hammer));
    EXPECT_THAT(*journal, IsEmpty());
    EXPECT_TRUE(controller->IsTutorialActive());
}

} // namespace
} // namespace Corvella::Tillora
