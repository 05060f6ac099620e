/*
 * Runs two in-game tutorials against fakes and checks what they show, what ends them and what they
 * undo. The dictionary tests put the cells of a revealed word on a stub level, attach a strategy
 * to a rig, start it, and then read the overlay, the lifted names, the log and the end events. The
 * tile tests work through a scene that writes its calls as text, so one list comparison covers
 * both content and order. Services are attached before the start, and the player's part is played
 * by calling a handler or raising an event.
 */
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/strategies/ChangeTileTutorialStrategy.h"
#include "story/tutorials/strategies/DictionaryTutorialStrategy.h"

#include "StrategyFakes.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvella::Story {
namespace {

using Testing::StrategyRig;

// Stub level for the dictionary tests, where `revealed` is the one answer a test changes. Left
// unset, it stands for a board without a revealed word.
class WordsLevel final : public IWordGameTutorialLevel {
public:
    std::int32_t WordsCount() const override { return 3; }
    std::vector<std::string> UnrevealedWords() const override { return {}; }
    std::vector<TutorialLetterTarget> WheelLetters() const override { return {}; }
    std::vector<TutorialLetterTarget> BoardCells() const override { return {}; }
    std::optional<std::vector<TutorialLetterTarget>> RandomRevealedWordCells() const override { return revealed; }
    IWordGameLockalTutorialView* TutorialView() const override { return nullptr; }
    EventSubscription SubscribeSelectedLetters(std::function<void(bool)>) override { return {}; }

    std::optional<std::vector<TutorialLetterTarget>> revealed;
};

TEST(DictionaryTutorialTest, LiftsAndHighlightsARevealedWordUntilTheNextAction) {
    StrategyRig rig;
    auto level = std::make_shared<WordsLevel>();
    std::map<std::string, bool> highlights;
    // Builds a cell whose highlight setter writes into the local map under the cell's own name.
    // The name is captured by value because the parameter is gone by the time the setter runs; the
    // map is captured by reference and has to outlive the last call of the setter.
    auto cell = [&highlights](std::string name) {
        return TutorialLetterTarget{.letter = "A",
                                    .position = {},
                                    .sortingName = name,
                                    .setHighlight = [&highlights, name](bool on) { highlights[name] = on; }};
    };
    // The third cell has no sorting name, so it can be highlighted but not lifted: it appears
    // under the empty key in `highlights`, is missing from the lifted list and leaves a log
    // message instead.
    level->revealed = std::vector<TutorialLetterTarget>{cell("c1"), cell("c2"), cell("")};
    auto strategy = std::make_shared<DictionaryTutorialStrategy>(level);
    strategy->_parrotTextYOffset = 300.0f;
    strategy->SetTutorialsTextList({"Tap a word to see what it means"});
    rig.Attach(*strategy);
    strategy->StartTutorial();

    EXPECT_TRUE(rig.overlay.Saw("text:Tap a word to see what it means@300"));
    EXPECT_TRUE(rig.overlay.Saw("dim:full"));
    // Layer Tutorial and order 5 come from the sorting data that the rig's Attach sets, so a
    // change there changes these strings.
    EXPECT_EQ(rig.sorting->lifted, (std::vector<std::string>{"c1>Tutorial:5", "c2>Tutorial:5"}));
    EXPECT_TRUE(rig.logger->Logged("UISortingChangeble not setted, cannot get it name for tutorial"));
    EXPECT_EQ(highlights, (std::map<std::string, bool>{{"", true}, {"c1", true}, {"c2", true}}));

    strategy->TutorialActionDoneHandler();
    // The setter overwrites its entry, so the three keys stay and their values turn false; a cell
    // whose highlight was not switched off would still read true here.
    EXPECT_EQ(highlights, (std::map<std::string, bool>{{"", false}, {"c1", false}, {"c2", false}}));
    EXPECT_TRUE(rig.sorting->lifted.empty());
    EXPECT_EQ(rig.ends, std::vector<std::string>{"Dictionary"});
}

TEST(DictionaryTutorialTest, WithoutARevealedWordItWarnsAndLiftsNothing) {
    StrategyRig rig;
    auto strategy = std::make_shared<DictionaryTutorialStrategy>(std::make_shared<WordsLevel>());
    rig.Attach(*strategy);
    strategy->StartTutorial();
    EXPECT_TRUE(rig.logger->Logged("Words not founded on grid!"));
    EXPECT_TRUE(rig.sorting->lifted.empty());
    // A missing word does not keep the popup away: the overlay is up, just with no cells lifted.
    EXPECT_TRUE(rig.overlay.shown);
}

// Shown, the tutorial is recorded watched when the player's action ends it; a level without a tutorial popup
// cannot show it, so it ends at once (the controller is free again) and stays required for a later try.
TEST(DictionaryTutorialTest, ItIsWatchedOnlyOnceItWasShownAndReadAndEndsAtOnceWhenItCannotShow) {
    for (const bool canShow : {true, false}) {
        SCOPED_TRACE(canShow ? "with a popup" : "without a popup");
        StrategyRig rig;
        auto level = std::make_shared<WordsLevel>();
        level->revealed = std::vector<TutorialLetterTarget>{
            {.letter = "A", .position = {}, .sortingName = "c1", .setHighlight = nullptr}};
        auto strategy = std::make_shared<DictionaryTutorialStrategy>(level);
        rig.Attach(*strategy);
        // This is a local copy, so the changes below do not reach the strategy until SetServices
        // is called with it.
        auto services = strategy->Services();
        std::vector<std::string> watched;
        // Adds " ran" when the flag is true, so the expected "Dictionary ran" checks both
        // arguments in one string.
        services.SetTutorialWatched = [&watched](const std::string& name, bool didRun) {
            watched.push_back(name + (didRun ? " ran" : ""));
        };
        if (!canShow) {
            services.Popups = nullptr;
        }
        strategy->SetServices(services);
        auto controller = std::make_shared<InGameTutorialController>(rig.logger);
        controller->Register(strategy);
        controller->Init();

        controller->TutorialStartCommand("Dictionary", nullptr, nullptr);
        EXPECT_EQ(controller->IsTutorialActive(), canShow);
        // Starting records nothing in either case; with a popup, the record comes from the action
        // further down.
        EXPECT_TRUE(watched.empty());
        if (!canShow) {
            EXPECT_EQ(rig.ends, std::vector<std::string>{"Dictionary"});
            EXPECT_FALSE(strategy->IsTutorialActive());
            continue;
        }
        controller->TutorialTriggerActionHandler("Dictionary");
        EXPECT_FALSE(controller->IsTutorialActive());
        EXPECT_EQ(watched, std::vector<std::string>{"Dictionary ran"});
    }
}

class FakeTileScene final : public IChangeTileTutorialScene {
public:
    std::int32_t CellCount() const override { return static_cast<std::int32_t>(revealed.size()); }
    // The index is used unchecked, so it has to lie between 0 and CellCount() - 1.
    bool IsCellRevealed(std::int32_t index) const override { return revealed[static_cast<std::size_t>(index)]; }
    bool HasCellCanvas(std::int32_t) const override { return hasCanvas; }
    // Hands back the old layer and order before storing the new ones, so the caller can undo the
    // change. One pair serves the whole board: lifting cell 1 to Tutorial:2 gives the caller
    // Board:7, which it passes in again to restore the cell. The index affects nothing but the
    // written line.
    void SetCellSorting(std::int32_t index, const std::string& layer, std::int32_t order, std::string& previousLayer,
                        std::int32_t& previousOrder) override {
        previousLayer = cellLayer;
        previousOrder = cellOrder;
        cellLayer = layer;
        cellOrder = order;
        calls.push_back("cell " + std::to_string(index) + " " + layer + ":" + std::to_string(order));
    }
    // Returns the x a test has set and writes no line, so placing the pointer does not show up in
    // the expected call lists.
    float PlacePointerAtCell(std::int32_t) override { return pointerX; }
    void MirrorPointer() override { calls.push_back("mirror"); }
    void PlaceHintBelowCell(std::int32_t, float offset) override { calls.push_back("hint " + Testing::Format(offset)); }
    EventSubscription SubscribeWordRevealed(std::function<void(bool)> handler) override {
        return wordRevealed.Subscribe(std::move(handler));
    }
    EventSubscription SubscribeTileStylePopupOpen(std::function<void()> handler) override {
        return tileStylePopupOpen.Subscribe(std::move(handler));
    }
    void SetCanvasesLayer(const std::string& layer) override { calls.push_back("canvases " + layer); }
    void EnableMainCanvas(bool on) override { calls.push_back(on ? "main on" : "main off"); }
    void EnablePointerCanvas(bool on) override { calls.push_back(on ? "pointer on" : "pointer off"); }
    void FadeCanvases(float alpha, float delay, float duration) override {
        calls.push_back("fade " + Testing::Format(alpha) + " after " + Testing::Format(delay) + " over " +
                        Testing::Format(duration));
    }
    void SetText(const std::string& text) override { calls.push_back("text " + text); }
    void SendEvent(const std::string& name, const std::string& parameter, const std::string& value) override {
        calls.push_back(name + " " + parameter + "=" + value);
    }
    void MarkTutorialCompleted(const std::string& name) override { calls.push_back("watched " + name); }

    std::vector<bool> revealed{true, true, false};
    bool hasCanvas = true;
    float pointerX = 0.0f;
    std::string cellLayer = "Board";
    std::int32_t cellOrder = 7;
    Event<bool> wordRevealed;
    Event<> tileStylePopupOpen;
    std::vector<std::string> calls;
};

class ChangeTileTest : public ::testing::Test {
protected:
    // Clears the call list between attaching and starting, so `calls` holds what StartTutorial
    // did. A repeated Start builds a new strategy on the same scene and rig, so recorded end
    // events carry over within a test.
    void Start() {
        strategy = std::make_shared<ChangeTileTutorialStrategy>(scene);
        rig.Attach(*strategy);
        scene->calls.clear();
        strategy->StartTutorial();
    }

    StrategyRig rig;
    std::shared_ptr<FakeTileScene> scene = std::make_shared<FakeTileScene>();
    std::shared_ptr<ChangeTileTutorialStrategy> strategy;
};

TEST_F(ChangeTileTest, PointsAtTheLastRevealedCellUntilTheTileStylePopupOpens) {
    Start();
    // Cell 1 is picked because cell 2 is not revealed. The list also fixes the order: the cell is
    // lifted and the text set before the main canvas is enabled and the fade begins, and the start
    // event comes last.
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"cell 1 Tutorial:2", "hint -1.75",
                                                      "text Long-press to give the tile a new look", "main on",
                                                      "fade 1 after 0.5 over 1", "tutorial_started type=change_tile"}));
    // The level's action notices do not move it.
    strategy->TutorialActionDoneHandler();
    EXPECT_TRUE(rig.ends.empty());

    scene->calls.clear();
    scene->tileStylePopupOpen.Raise();
    // The canvases go off first, then the cell gets back the Board:7 it had before the lift, and
    // the completion mark comes last.
    EXPECT_EQ(scene->calls,
              (std::vector<std::string>{"main off", "pointer off", "cell 1 Board:7", "watched ChangeTileInGame"}));
    EXPECT_EQ(rig.ends, std::vector<std::string>{"ChangeTileInGame"});
    scene->tileStylePopupOpen.Raise();
    EXPECT_EQ(rig.ends.size(), 1u);
}

TEST_F(ChangeTileTest, ThePointerIsMirroredOnlyRightOfItsLimit) {
    // At 150 there is no "mirror" line and at 151 there is one, so the limit itself still counts
    // as not mirrored. Start empties the list on each pass, which keeps the two counts apart.
    for (const auto& [x, mirrored] : {std::pair{150.0f, false}, std::pair{151.0f, true}}) {
        SCOPED_TRACE(x);
        scene->pointerX = x;
        Start();
        EXPECT_EQ(std::count(scene->calls.begin(), scene->calls.end(), "mirror"), mirrored ? 1 : 0);
    }
}

TEST_F(ChangeTileTest, WithoutARevealedCellItWaitsForAWordThatDoesNotEndTheGame) {
    scene->revealed = {false, false};
    Start();
    EXPECT_TRUE(scene->calls.empty());

    // The event's flag tells whether the word ended the game. With false the tutorial looks at the
    // cells again and now finds index 1.
    scene->revealed = {false, true};
    scene->wordRevealed.Raise(false);
    EXPECT_EQ(scene->calls.front(), "cell 1 Tutorial:2");

    // Once shown, a further word must not lift the cell again: a second lift would read Tutorial:2
    // as the previous sorting and lose Board:7.
    scene->calls.clear();
    scene->wordRevealed.Raise(false);
    EXPECT_TRUE(scene->calls.empty());
}

TEST_F(ChangeTileTest, AWordThatEndsTheGameStopsTheWaitWithoutShowingAnything) {
    scene->hasCanvas = false;
    Start();
    // The canvas is available again before the events are raised, so the silence below is due to
    // the word that ended the game and not to a cell that could not be lifted.
    scene->hasCanvas = true;
    scene->wordRevealed.Raise(true);
    scene->wordRevealed.Raise(false);
    EXPECT_TRUE(scene->calls.empty());
    EXPECT_TRUE(rig.ends.empty());
}

} // namespace
} // namespace Corvella::Story
