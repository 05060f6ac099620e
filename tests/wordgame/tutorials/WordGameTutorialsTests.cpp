/*
 * Drives WordGameTutorials through fakes that write into one shared journal, so a test reads the
 * order of starts, runs and marks across several collaborators from a single list. The fixture
 * wires a real in-game controller and a real booster controller to those fakes. A test sets the
 * level and the player first, then calls Make and CheckTutorials, then ends a tutorial or raises
 * an event to reach the next stage. A table of cases covers which tutorial a level starts; the
 * single tests cover what follows when one ends, closes or is held back.
 */
#include "wordgame/tutorials/WordGameTutorials.h"

#include "LevelTutorialsTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "backend/settings/DictionaryKeyValueStorage.h"
#include "story/tutorials/InGameTutorialController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace Testing;
using Story::TutorialNamesEnum;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The level's tutorials over a real in-game controller holding a recording strategy for each level tutorial.
class LevelTutorialsTest : public ::testing::Test {
protected:
    // The strategies are registered before Init, and each is also kept by name so that a test can
    // end it by hand. "GameIntro" counts as watched from the start; a test that wants the intro
    // has to clear that set itself.
    LevelTutorialsTest() {
        for (const TutorialNamesEnum name :
             {TutorialNamesEnum::WordsLevel, TutorialNamesEnum::IslandWord, TutorialNamesEnum::ChangeTileInGame,
              TutorialNamesEnum::Dictionary, TutorialNamesEnum::SagaFirstWord}) {
            auto strategy = std::make_shared<RecordingStrategy>(name, journal);
            strategies[name] = strategy;
            inGame->Register(strategy);
        }
        inGame->Init();
        controller->watched = {"GameIntro"};
        boosters->activePregame = 0;
    }

    // Reads the fixture's members at the time of the call, so a test that replaces a member, such
    // as the level, must do so before calling this. The caller holds the returned object: dropping
    // it stands for leaving the level screen.
    std::shared_ptr<WordGameTutorials> Make() {
        WordGameTutorialsServices services;
        services.Level = level;
        services.TutorialController = controller;
        services.InGameTutorials = inGame;
        services.BoosterTutorials = boosterTutorials;
        services.Scene = scene;
        services.Saga = saga;
        services.Analytics = analytics;
        // The fixed id comes back inside the expected event texts as loading_funnel_id=funnel-7.
        services.LoadingFunnelId = [] { return std::string("funnel-7"); };
        services.Configuration = configuration;
        return std::make_shared<WordGameTutorials>(std::move(services));
    }

    // A new player on the first level, whose "GameIntro" story starts.
    void NewPlayerWithTheGameIntro() {
        // Both lines are needed: the empty watched set makes the intro due, and the startable set
        // lets the fake controller start it. With the first alone the intro is tried but does not
        // start.
        controller->watched.clear();
        controller->startable = {"GameIntro"};
        level->level = 1;
        level->lastLevelWon = 0;
    }

    // Puts the booster tutorial in its first step (the tip shown, waiting for the use).
    void StartBoosterTutorial() {
        // Must be set before the tutorial is shown, as it keeps the booster's use from firing at
        // once and the tutorial waiting in its first step.
        boosters->useFiresAtOnce = false;
        boosterTutorials->ShowBoosterTutorial(
            BoosterTutorialButton{.Sku = SkuId::Hammer, .Target = {}, .RightSide = false});
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the failure recorded.
        ASSERT_TRUE(boosterTutorials->IsTutorialActive());
    }

    // Declared first because members are initialised in order of declaration and the fake
    // controller and boosters below take the journal in their initialisers.
    Journal journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<FakeTutorialLevel> level = std::make_shared<FakeTutorialLevel>();
    std::shared_ptr<FakeTutorialController> controller = std::make_shared<FakeTutorialController>(journal);
    std::shared_ptr<Story::InGameTutorialController> inGame = std::make_shared<Story::InGameTutorialController>();
    std::map<TutorialNamesEnum, std::shared_ptr<RecordingStrategy>> strategies;
    std::shared_ptr<FakeScene> scene = std::make_shared<FakeScene>();
    std::shared_ptr<FakeSaga> saga = std::make_shared<FakeSaga>();
    std::shared_ptr<FakeLevelBoosters> boosters = std::make_shared<FakeLevelBoosters>(journal);
    // Built from the boosters and the scene above, so it must stay below both. The scene is the
    // same object that Make hands to the tutorials, so a button added there is seen by either
    // side.
    std::shared_ptr<BoostersTutorialController> boosterTutorials =
        std::make_shared<BoostersTutorialController>(BoostersTutorialServices{.View = nullptr,
                                                                              .Boosters = boosters,
                                                                              .Scene = scene,
                                                                              .Inventory = nullptr,
                                                                              .Sorting = nullptr,
                                                                              .SetTutorialWatched = nullptr,
                                                                              .Logger = nullptr});
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<DictionaryKeyValueStorage> configuration = std::make_shared<DictionaryKeyValueStorage>();
};

// One row of the table: the level and the player, and the journal and events CheckTutorials leaves.
struct ChainCase {
    // The defaults describe a level where nothing starts: level 2, first start, main level, word
    // mode, no island, intro watched. A row names only what differs from that.
    std::string name;
    std::int32_t level = 2;
    std::int32_t lastLevelWon = 1;
    std::set<std::string> watched = {"GameIntro"};
    bool island = false;
    bool mainLevel = true;
    bool tileEnabled = true;
    std::int32_t startCount = 1;
    // Empty leaves the configuration key unset, which is how most rows reach the tile tutorial's
    // default level of 25.
    std::optional<std::string> tileLevel;
    bool wordMode = true;
    // A row without Expect or Events keeps these empty, and so asserts that nothing was started
    // and that no event was sent.
    std::vector<std::string> journal;
    std::vector<std::string> events;

    // The comma operator assigns first and then yields the row itself, so the setters chain. They
    // return a reference to the temporary made by Case, which lives until the table has copied it.
    ChainCase& Level(std::int32_t value) { return level = value, *this; }
    ChainCase& LastWon(std::int32_t value) { return lastLevelWon = value, *this; }
    ChainCase& Watched(std::set<std::string> value) { return watched = std::move(value), *this; }
    ChainCase& Island() { return island = true, *this; }
    ChainCase& NotMain() { return mainLevel = false, *this; }
    ChainCase& NoTileFeature() { return tileEnabled = false, *this; }
    ChainCase& Starts(std::int32_t value) { return startCount = value, *this; }
    ChainCase& TileLevel(std::string value) { return tileLevel = std::move(value), *this; }
    ChainCase& NotWordMode() { return wordMode = false, *this; }
    ChainCase& Expect(std::vector<std::string> value) { return journal = std::move(value), *this; }
    ChainCase& Events(std::vector<std::string> value) { return events = std::move(value), *this; }
};

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
ChainCase Case(std::string name) {
    ChainCase c;
    c.name = std::move(name);
    return c;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through the
// interface alone. Each row gets a fresh fixture, with its own journal and configuration.
class DecisionChainTest : public LevelTutorialsTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(DecisionChainTest, CheckTutorials_StartsWhatTheLevelCallsFor) {
    const ChainCase& c = GetParam();
    level->level = c.level;
    level->lastLevelWon = c.lastLevelWon;
    level->island = c.island;
    level->mainLevel = c.mainLevel;
    level->tileEnabled = c.tileEnabled;
    level->startCount = c.startCount;
    level->wordMode = c.wordMode;
    controller->watched = c.watched;
    // Written only when the row gives a value, so the other rows test the fallback and not a
    // configured 25.
    if (c.tileLevel) {
        configuration->SetValue("change_tile_tutorial_level", *c.tileLevel);
    }

    // The tutorials object is a temporary that goes at the end of this statement; the journal and
    // the analytics belong to the fixture and can still be read.
    Make()->CheckTutorials();

    // Compares the whole list in order, so an extra line fails the row as surely as a missing one.
    EXPECT_THAT(*journal, ElementsAreArray(c.journal));
    EXPECT_THAT(analytics->EventTexts(), ElementsAreArray(c.events));
}

// The number in the event name is the level. Level 1 is the only row that expects an event: the
// tile and island rows also check that their starts send none.
const std::string Started1 = "ingame_tutorial_1(loading_funnel_id=funnel-7, deep_link=)";

// A tile start writes two lines, start and then run, while an island start writes start and then a
// mark that it ran.
const std::vector<std::string> TileStarts = {"start ChangeTileInGame", "run ChangeTileInGame"};

// The tile rows walk around the tutorial's level. With the default 25, level 24 gives nothing even
// at its fifth start, level 25 starts it at once, and level 26 needs a second start. A configured
// "10" moves the level to 10, and "soon" is no number, so 25 applies. An island level puts
// IslandWord ahead of the tile tutorial until IslandWord has been watched.
INSTANTIATE_TEST_SUITE_P(
    Levels, DecisionChainTest,
    ::testing::Values(
        // A returning player never sees the game intro, even when it is still required.
        Case("ReturningPlayerSkipsTheIntro").Level(6).LastWon(5).Watched({}),
        // Level 1 starts the words tutorial even when the island and tile conditions hold too.
        Case("LevelOneStartsTheWordsTutorial")
            .Level(1)
            .LastWon(0)
            .Island()
            .Starts(3)
            .TileLevel("1")
            .Expect({"start WordsLevel", "run WordsLevel"})
            .Events({Started1}),
        Case("TileTutorialOnItsLevel").Level(25).Expect(TileStarts),
        Case("TileTutorialNotOnALaterFirstStart").Level(26).Starts(1),
        Case("TileTutorialOnALaterSecondStart").Level(26).Starts(2).Expect(TileStarts),
        Case("TileTutorialNotBeforeItsLevel").Level(24).Starts(5),
        Case("TileLevelFromConfiguration").Level(10).TileLevel("10").Expect(TileStarts),
        Case("UnreadableTileLevelFallsBackTo25").Level(25).TileLevel("soon").Expect(TileStarts),
        Case("TileTutorialWatched").Level(25).Watched({"GameIntro", "ChangeTileInGame"}),
        Case("TileTutorialNotOnOtherLevelKinds").Level(25).NotMain(),
        Case("TileTutorialNeedsTheTileFeature").Level(25).NoTileFeature(),
        Case("IslandWordStartsAndIsMarked").Level(25).Island().Expect({"start IslandWord", "mark IslandWord ran"}),
        Case("NoIslandWordNoIslandTutorial").Level(7),
        Case("IslandWatchedLeavesTheTileTutorial")
            .Level(25)
            .Island()
            .Watched({"GameIntro", "IslandWord"})
            .Expect(TileStarts),
        Case("NothingOutsideTheWordMode").Level(1).NotWordMode()),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

// The level is 1, yet the words tutorial is absent from the journal: an intro that starts holds it
// back, and the story is not left.
TEST_F(LevelTutorialsTest, CheckTutorials_RunsTheGameIntroForANewPlayersFirstLevel) {
    NewPlayerWithTheGameIntro();

    Make()->CheckTutorials();

    EXPECT_THAT(*journal, ElementsAre("run GameIntro", "mark GameIntro not run"));
    EXPECT_THAT(analytics->EventTexts(), ElementsAre("intro_tutorial(loading_funnel_id=funnel-7, deep_link=)"));
    EXPECT_EQ(level->storyExits, 0);
}

TEST_F(LevelTutorialsTest, CheckTutorials_TheWordsTutorialFollowsTheEndOfTheGameIntroOnce) {
    NewPlayerWithTheGameIntro();
    // Held in a local so that it is still alive when the story ends; the next test shows the same
    // end without it.
    const auto tutorials = Make();
    tutorials->CheckTutorials();
    // Stops the test here if the intro was run without a completion, before the pointer is used.
    ASSERT_NE(controller->lastCompletion, nullptr);
    journal->clear();

    // The story's end reaches the words tutorial's strategy (its completion target), then the words tutorial
    // starts; a second notice of the same end starts nothing more.
    const auto completion = controller->lastCompletion;
    completion->SetCompleted();
    completion->SetCompleted();
    EXPECT_THAT(*journal, ElementsAre("completed WordsLevel", "start WordsLevel", "run WordsLevel"));
}

// The object from Make is gone before the story ends. The completion still reaches the words
// strategy, which writes its line, but nobody is left to start the tutorial.
TEST_F(LevelTutorialsTest, CheckTutorials_AGameIntroEndingAfterTheLevelScreenWentStartsNothing) {
    NewPlayerWithTheGameIntro();
    Make()->CheckTutorials();
    journal->clear();

    controller->lastCompletion->SetCompleted();
    EXPECT_THAT(*journal, ElementsAre("completed WordsLevel"));
}

// Nothing is startable here, so the intro is tried and refused. The same check then leaves the
// story once and goes on to the words tutorial, without waiting for a completion.
TEST_F(LevelTutorialsTest, CheckTutorials_GameIntroThatDoesNotStartLeavesTheStoryForTheWordsTutorial) {
    controller->watched.clear();
    level->level = 1;
    level->lastLevelWon = 0;

    Make()->CheckTutorials();

    EXPECT_THAT(*journal, ElementsAre("run GameIntro", "start WordsLevel", "run WordsLevel"));
    EXPECT_EQ(level->storyExits, 1);
}

// Any one of the three marks is enough. An attempted intro would show as "run GameIntro", as in
// the test above, so its absence proves that it was not even tried. The unary plus turns each
// lambda into a plain function pointer, since the list needs one common type.
TEST_F(LevelTutorialsTest, CheckTutorials_FirstTimeFlowMarksSkipTheIntro) {
    for (const auto set : {+[](FakeTutorialLevel& l) { l.skipStory = true; },
                           +[](FakeTutorialLevel& l) { l.skippedFirstLocation = true; },
                           +[](FakeTutorialLevel& l) { l.ftueFromLevel = true; }}) {
        journal->clear();
        controller->watched.clear();
        // A new level for each round, so that a mark from the round before cannot hide a missing
        // check.
        level = std::make_shared<FakeTutorialLevel>();
        level->level = 1;
        level->lastLevelWon = 0;
        set(*level);
        Make()->CheckTutorials();
        EXPECT_THAT(*journal, ElementsAre("start WordsLevel", "run WordsLevel"));
        // The in-game controller is shared by the rounds; ending the tutorial keeps it from still
        // running when the next round checks.
        strategies[TutorialNamesEnum::WordsLevel]->EndNow();
    }
}

// Ending a tutorial triggers a new check without a call from the test. The event carries the level
// number, 25, and not the name of the tutorial that ended.
TEST_F(LevelTutorialsTest, InGameTutorialEnded_MarksTheEndAndChecksAgain) {
    level->level = 25;
    level->island = true;
    const auto tutorials = Make();
    tutorials->CheckTutorials();
    ASSERT_THAT(*journal, ElementsAre("start IslandWord", "mark IslandWord ran"));

    strategies[TutorialNamesEnum::IslandWord]->EndNow();

    // The island tutorial is watched now: the check goes on to the tile tutorial of level 25.
    EXPECT_THAT(*journal, ElementsAre("start IslandWord", "mark IslandWord ran", "start ChangeTileInGame",
                                      "run ChangeTileInGame"));
    EXPECT_THAT(analytics->EventTexts(),
                ElementsAre("ingame_tutorial_ended_25(loading_funnel_id=funnel-7, deep_link=)"));
}

TEST_F(LevelTutorialsTest, InGameTutorialEnded_LevelOnesWordsTutorialDoesNotStartAgain) {
    // The fixture's watched intro stays in place, so level 1 goes straight to the words tutorial.
    level->level = 1;
    const auto tutorials = Make();
    tutorials->CheckTutorials();

    // The end triggers another check while the level is still 1. That check must not start the
    // words tutorial again, or it would loop on the same board.
    strategies[TutorialNamesEnum::WordsLevel]->EndNow();

    EXPECT_THAT(*journal, ElementsAre("start WordsLevel", "run WordsLevel"));
    EXPECT_THAT(analytics->EventTexts(),
                ElementsAre(Started1, "ingame_tutorial_ended_1(loading_funnel_id=funnel-7, deep_link=)"));
    EXPECT_FALSE(tutorials->IsTutorialActive());
    // A new board of level 1 (the level played again) starts it again.
    tutorials->CheckTutorials();
    // Counts the starts, since only the second one matters here and not the lines around it.
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "start WordsLevel"), 2);
}

TEST_F(LevelTutorialsTest, RunningTutorialsHoldBackTheIslandAndTileTutorials) {
    level->level = 25;
    level->island = true;
    const auto tutorials = Make();
    // Started directly on the in-game controller, so the tutorials object has to notice a running
    // tutorial that it did not start itself.
    inGame->TutorialStartCommand("Dictionary", nullptr, nullptr);
    journal->clear();
    tutorials->CheckTutorials();
    EXPECT_THAT(*journal, IsEmpty());

    strategies[TutorialNamesEnum::Dictionary]->EndNow();
    StartBoosterTutorial();
    // Drops whatever the end of Dictionary and the booster's start wrote, so that only the next
    // check is compared.
    journal->clear();
    tutorials->CheckTutorials();
    // The island tutorial waits for the booster tutorial; the tile tutorial does not.
    EXPECT_THAT(*journal, ElementsAre("start ChangeTileInGame", "run ChangeTileInGame"));
}

// The saga level works in two stages: the check shows the introduction and writes nothing, and
// only the close event marks the letter wheel as completed and starts the first word.
TEST_F(LevelTutorialsTest, SagaLevel_ShowsTheLetterWheelIntroductionOnceThenTheFirstWord) {
    level->saga = true;
    const auto tutorials = Make();
    tutorials->CheckTutorials();
    ASSERT_EQ(level->sagaShown, 1);
    EXPECT_THAT(*journal, IsEmpty());

    level->sagaClosed.Raise();

    EXPECT_TRUE(saga->letterWheelTutorialCompleted);
    EXPECT_THAT(*journal, ElementsAre("start SagaFirstWord", "mark SagaFirstWord ran"));
    // A second close notice (the wheel's own) starts nothing more.
    level->sagaClosed.Raise();
    EXPECT_EQ(journal->size(), 2u);

    // A later check on the same object does not show the introduction again, so the count stays at
    // 1.
    tutorials->CheckTutorials();
    EXPECT_EQ(level->sagaShown, 1);
}

// With a booster tutorial active at the moment of closing, the letter wheel is still marked as
// completed, but SagaFirstWord is not started.
TEST_F(LevelTutorialsTest, SagaLevel_FirstWordWaitsNotForARunningBoosterTutorial) {
    level->saga = true;
    const auto tutorials = Make();
    tutorials->CheckTutorials();
    // Comes after the introduction is shown and before it closes, so that the booster tutorial
    // affects only the second stage.
    StartBoosterTutorial();
    journal->clear();

    level->sagaClosed.Raise();

    EXPECT_TRUE(saga->letterWheelTutorialCompleted);
    EXPECT_THAT(*journal, IsEmpty());
}

TEST_F(LevelTutorialsTest, TutorialStart_RunsTheScriptAndStartsTheInGameTutorial) {
    const auto tutorials = Make();
    tutorials->TutorialStart("Dictionary");
    // A start by name writes run before start, the reverse of the order that a level check leaves
    // for the words and tile tutorials.
    EXPECT_THAT(*journal, ElementsAre("run Dictionary", "start Dictionary"));
    EXPECT_TRUE(tutorials->IsTutorialActive());
    EXPECT_EQ(tutorials->ActiveTutorialName(), "Dictionary");
}

// The same call is made twice: with nothing running it leaves no trace, and after the check it
// reaches WordsLevel as an action.
TEST_F(LevelTutorialsTest, OnTutorialActionDone_ReachesOnlyTheRunningWordTutorial) {
    level->level = 1;
    const auto tutorials = Make();
    tutorials->OnTutorialActionDone();
    EXPECT_THAT(*journal, IsEmpty());

    tutorials->CheckTutorials();
    tutorials->OnTutorialActionDone();
    EXPECT_THAT(*journal, ElementsAre("start WordsLevel", "run WordsLevel", "action WordsLevel"));
}

TEST_F(LevelTutorialsTest, ShowBoosterTutorial_TeachesTheBarsButton) {
    const auto tutorials = Make();
    // The scene has no button for this booster yet, so the request ends without an active tutorial
    // and without an error.
    tutorials->ShowBoosterTutorial(SkuId::Hammer);
    EXPECT_FALSE(tutorials->IsBoosterTutorialActive());

    // Added after Make, which shows that the button is looked up at each request and not when the
    // object is built.
    scene->buttons[SkuId::Hammer] = BoosterTutorialButton{.Sku = SkuId::Hammer, .Target = {}, .RightSide = true};
    tutorials->ShowBoosterTutorial(SkuId::Hammer);
    EXPECT_TRUE(tutorials->IsBoosterTutorialActive());
}

} // namespace
} // namespace Corvella::Tillora
