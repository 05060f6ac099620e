/*
 * Runs in-level tutorial strategies through a real InGameTutorialController, with fakes for the
 * popup, sorting, clock, scene and inventory. A fixture configures a strategy, Register hands it
 * to the controller, Start begins it by name, and taps arrive through
 * TutorialTriggerActionHandler. Overlay, sorting and the end callback share one journal, so the
 * expected lines check their order too. Delayed work runs only when a test advances the timers.
 */
#include "wordgame/tutorials/BusterFireworksTutorialStrategy.h"
#include "wordgame/tutorials/BusterHammerTutorialStrategy.h"
#include "wordgame/tutorials/BusterMagicWandTutorialStrategy.h"
#include "wordgame/tutorials/IslandWordTutorialStrategy.h"

#include "LevelTutorialsTestSupport.h"

#include "story/tutorials/InGameTutorialController.h"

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

class StrategyTest : public ::testing::Test {
protected:
    Story::TutorialStrategyServices Services() {
        return Story::TutorialStrategyServices{
            .Popups = std::make_shared<FakePopupShower>(overlay),
            .Sorting = std::make_shared<FakeSorting>(journal),
            .CallAfter = [this](float seconds,
                                std::function<void()> callback) { timers.CallAfter(seconds, std::move(callback)); },
            .Localized =
                [](const std::string& key, const std::string& fallback) {
                    return key == "island.text" ? std::string("Find the challenge word!") : fallback;
                },
            .Logger = nullptr,
            .SetTutorialWatched = nullptr};
    }
    // Sorting data and services go in before the controller registers and initialises the
    // strategy, so it is complete by the time the controller can start it. The single row names
    // layer Tutorial with order 4, the order that shows in the booster strategies' lifts.
    void Register(const std::shared_ptr<Story::AInGameTutorialStrategy>& strategy) {
        strategy->SetUISortingData(
            {Story::TutorialSortingConst{.ObjectName = "", .sortingLayerName = "Tutorial", .layer = 4}});
        strategy->SetServices(Services());
        controller->Register(strategy);
        controller->Init();
    }
    void Start(const std::string& name) {
        controller->TutorialStartCommand(
            name, [this] { journal->push_back("ended"); }, nullptr);
    }

    Journal journal = std::make_shared<std::vector<std::string>>();
    FakeTimers timers;
    std::shared_ptr<FakeOverlay> overlay = std::make_shared<FakeOverlay>(journal);
    std::shared_ptr<FakeScene> scene = std::make_shared<FakeScene>();
    std::shared_ptr<Story::InGameTutorialController> controller = std::make_shared<Story::InGameTutorialController>();
};

class IslandWordTutorialTest : public StrategyTest {
protected:
    // The member initializer builds island before this body runs, from the overlay and scene of
    // the base class, which exist by then. The board is left empty, which the wait in step zero
    // needs, and the second island cell has no name.
    IslandWordTutorialTest() {
        island->parrotTextYOffset = 120;
        island->SetTutorialsTextList({"island.text"});
        scene->islandCells = {{"cell-3", {}}, {"", {}}, {"cell-5", {}}};
        Register(island);
    }
    std::shared_ptr<IslandWordTutorialStrategy> island = std::make_shared<IslandWordTutorialStrategy>(overlay, scene);
};

TEST_F(IslandWordTutorialTest, StepZero_DimsWithTheLineAndLiftsTheIslandWordOnceTheBoardHasCells) {
    Start("IslandWord");
    EXPECT_THAT(*journal, ElementsAre("show view", "blocker on", "arrow off", "info",
                                      "text Find the challenge word! at 120", "trigger on", "text appears"));

    journal->clear();
    timers.Advance(0.5f);
    EXPECT_THAT(*journal, IsEmpty());
    // The board is looked at again by timer: 0.5 s with an empty board changed nothing, and the
    // next check falls due within the following 0.1 s. Of the three island cells the nameless one
    // is left out, and the order in the layer is 1, not the registered row's 4.
    scene->boardCells = {{"cell-0", {}}};
    timers.Advance(0.1f);
    EXPECT_THAT(*journal, ElementsAre("lift cell-3 to Tutorial 1", "lift cell-5 to Tutorial 1"));
}

TEST_F(IslandWordTutorialTest, StepZero_GivesUpAfterThreeSecondsWithoutBoard) {
    Start("IslandWord");
    journal->clear();
    // Advance also runs checks that are added while it runs, so one call of 5 s covers the whole
    // wait. The wait ends at 3 s with no timer left and nothing lifted.
    timers.Advance(5.0f);
    EXPECT_EQ(timers.Pending(), 0u);
    EXPECT_FLOAT_EQ(island->WaitedSeconds(), 3.0f);
    EXPECT_THAT(*journal, IsEmpty());
}

TEST_F(IslandWordTutorialTest, Tap_EndsItCancellingTheViewAndRestoringTheBoard) {
    scene->boardCells = {{"cell-0", {}}};
    Start("IslandWord");
    journal->clear();

    controller->TutorialTriggerActionHandler("IslandWord");

    // The overlay is hidden as cancelled first, then the end callback runs, and sorting is
    // restored last; the booster strategies below restore sorting first.
    EXPECT_THAT(*journal, ElementsAre("hide cancelled", "ended", "restore sorting"));
    EXPECT_FALSE(island->IsTutorialActive());
}

class BusterTutorialTest : public StrategyTest {
protected:
    BusterTutorialTest() {
        scene->buttons[SkuId::Fireworks] = {
            .Sku = SkuId::Fireworks, .Target = {"fireworks-button", {250, -640, 3}}, .RightSide = true};
        scene->buttons[SkuId::Hammer] = {
            .Sku = SkuId::Hammer, .Target = {"hammer-button", {-250, -640, 3}}, .RightSide = false};
        scene->buttons[SkuId::MagicWand] = {.Sku = SkuId::MagicWand, .Target = {"", {0, -640, 3}}, .RightSide = false};
        scene->boardCells = {{"cell-0", {}}, {"", {}}};
        // A stock of four keeps the welcome gift out of the tests that are not about it.
        inventory->amounts[SkuId::Fireworks] = 4;
        inventory->amounts[SkuId::Hammer] = 4;
        inventory->amounts[SkuId::MagicWand] = 4;
    }

    template <typename T> std::shared_ptr<T> Make() {
        auto strategy = std::make_shared<T>(
            BusterTutorialServices{.Scene = scene, .Inventory = inventory, .WelcomeBonus = welcome});
        strategy->parrotTextYOffset = 90;
        strategy->SetTutorialsTextList({"Tap the booster", "Now tap a cell"});
        strategy->disappearEffectTime = 0.25f;
        Register(strategy);
        return strategy;
    }

    class FakeWelcomeBonus final : public IWelcomeBonusFeature {
    public:
        std::shared_ptr<const SkuBundle> bundle;
        std::shared_ptr<const SkuBundle> BonusBundle() const override { return bundle; }
    };

    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
    std::shared_ptr<FakeWelcomeBonus> welcome = std::make_shared<FakeWelcomeBonus>();
};

TEST_F(BusterTutorialTest, Start_GivesTheWelcomeAmountOnlyWhenNoneIsHeld) {
    struct Row {
        std::int64_t held;
        std::optional<std::int64_t> welcomeAmount;
        std::vector<std::string> adds;
    };
    // Without a bundle, or with a bundle amount of 0, two units are given; a bundle amount of 3
    // gives three; one held unit stops the gift. The bundle's 500 coins are not expected among the
    // adds, as only the booster's own amount is given.
    const std::vector<Row> rows = {
        {0, std::nullopt, {"Hammer x2 WelcomeBonus from WelcomeBonus"}},
        {0, 0, {"Hammer x2 WelcomeBonus from WelcomeBonus"}},
        {0, 3, {"Hammer x3 WelcomeBonus from WelcomeBonus"}},
        {1, 3, {}},
    };
    for (const Row& row : rows) {
        inventory->amounts[SkuId::Hammer] = row.held;
        inventory->adds.clear();
        welcome->bundle.reset();
        if (row.welcomeAmount) {
            auto bundle = std::make_shared<SkuBundle>();
            bundle->SetSkuAmount(static_cast<std::uint16_t>(SkuId::Hammer), *row.welcomeAmount);
            bundle->SetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins), 500);
            welcome->bundle = bundle;
        }
        // Each row registers a new strategy named Hammer, so it gets a new controller too and
        // Start cannot reach the strategy of the row before.
        controller = std::make_shared<Story::InGameTutorialController>();
        Make<BusterHammerTutorialStrategy>();
        Start("Hammer");
        EXPECT_EQ(inventory->adds, row.adds) << "held " << row.held;
    }
}

// The arrow takes x 250 and z 3 from the button but y -700 from the overlay's BoosterPosY, not the
// button's -640. The text stands at 0 although parrotTextYOffset is 90, unlike the hammer's. One
// tap ends this strategy.
TEST_F(BusterTutorialTest, Fireworks_PointsDownAtTheButtonThenEndsOnItsUse) {
    const auto fireworks = Make<BusterFireworksTutorialStrategy>();
    Start("Fireworks");
    // The arrow stands over the button's x on the popup's booster row.
    EXPECT_THAT(*journal,
                ElementsAre("blocker on", "arrow 2 at 250,-700,3 offset 0", "info", "text Tap the booster at 0",
                            "hand off", "trigger off", "lift fireworks-button to Tutorial 4"));

    journal->clear();
    controller->TutorialTriggerActionHandler("Fireworks");
    EXPECT_THAT(*journal, ElementsAre("restore sorting", "arrow off", "hide", "ended"));
    EXPECT_FALSE(fireworks->IsTutorialActive());

    // The end event comes again once the overlay has faded; the controller has let go of it by then.
    std::vector<std::string> ends;
    // Subscribed after the first end, so the list can hold only the later one; 0.3 s is enough to
    // pass the disappearEffectTime of 0.25 s set in Make.
    auto subscription = fireworks->TutorialEndedEvent().Subscribe([&ends](const std::string& n) { ends.push_back(n); });
    timers.Advance(0.3f);
    EXPECT_THAT(ends, ElementsAre("Fireworks"));
}

// The first tap restores the button's sorting, lifts the board's one named cell and turns the
// highlight on; only the second tap turns it off and ends the tutorial.
TEST_F(BusterTutorialTest, Hammer_HighlightsTheBoardWithTheSecondTextThenEnds) {
    Make<BusterHammerTutorialStrategy>();
    Start("Hammer");
    EXPECT_THAT(*journal, ::testing::Contains("text Tap the booster at 90"));

    journal->clear();
    controller->TutorialTriggerActionHandler("Hammer");
    EXPECT_THAT(*journal, ElementsAre("restore sorting", "lift cell-0 to Tutorial 4", "arrow off", "info",
                                      "text Now tap a cell at 90"));
    EXPECT_THAT(scene->highlights, ElementsAre(true));

    journal->clear();
    controller->TutorialTriggerActionHandler("Hammer");
    EXPECT_THAT(scene->highlights, ElementsAre(true, false));
    EXPECT_THAT(*journal, ElementsAre("restore sorting", "arrow off", "hide", "ended"));
}

// The button's empty target name yields no lift, yet the step goes on. One tap leaves the tutorial
// active, and the second ends it with the same lines as the other boosters.
TEST_F(BusterTutorialTest, MagicWand_ButtonWithoutSortingIsNotLiftedAndEndsAfterTwoSteps) {
    Make<BusterMagicWandTutorialStrategy>();
    Start("MagicWand");
    EXPECT_THAT(*journal, ::testing::Not(::testing::Contains(::testing::StartsWith("lift"))));

    controller->TutorialTriggerActionHandler("MagicWand");
    EXPECT_TRUE(controller->IsTutorialActive());
    journal->clear();
    controller->TutorialTriggerActionHandler("MagicWand");
    EXPECT_THAT(*journal, ElementsAre("restore sorting", "arrow off", "hide", "ended"));
}

} // namespace
} // namespace Corvella::Tillora
