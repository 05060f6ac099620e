/*
 * Plays the intro tutorial on a fake level, from the first word it names to its end events. Start
 * builds a new rig, level and strategy, and PlayWord moves the level on and notifies the strategy,
 * which then asks the level for what is left. The tests read the results from the rig: overlay
 * lines and text, lifted names, requested delays and end events. Delayed work waits for
 * RunDelayed, so the state before and after a delay can be checked separately.
 */
#include "story/tutorials/strategies/WordGameIntroTutorialStrategy.h"

#include "StrategyFakes.h"

#include <gtest/gtest.h>

namespace Corvella::Story {
namespace {

using Testing::StrategyRig;

// A level whose words are revealed one by one as the test plays them.
class FakeLevel final : public IWordGameTutorialLevel {
public:
    // Letters are placed by their index in the wheel string, which gives both the x and the name:
    // "TAC" puts T at x 0 as wheel0, A at 1 as wheel1 and C at 2 as wheel2.
    FakeLevel(std::vector<std::string> words, std::string wheel) : words(std::move(words)) {
        float x = 0.0f;
        for (char letter : wheel) {
            wheelLetters.push_back({.letter = std::string(1, letter),
                                    .position = {x, -3.0f, 0.0f},
                                    .sortingName = std::string("wheel") + std::to_string(static_cast<int>(x)),
                                    .setHighlight = nullptr});
            x += 1.0f;
        }
    }

    std::int32_t WordsCount() const override { return static_cast<std::int32_t>(words.size()); }
    std::vector<std::string> UnrevealedWords() const override {
        // The count is clamped because PlayWord can push it past the end: on a level with no words
        // it becomes 1, and the unclamped iterator would lie beyond end().
        return {words.begin() + static_cast<std::ptrdiff_t>(std::min(revealed, words.size())), words.end()};
    }
    std::vector<TutorialLetterTarget> WheelLetters() const override { return wheelLetters; }
    std::vector<TutorialLetterTarget> BoardCells() const override {
        // The middle cell has no sorting name, so lifting the board has to cope with a cell it
        // cannot name.
        return {{.letter = "", .position = {}, .sortingName = "cell0", .setHighlight = nullptr},
                {.letter = "", .position = {}, .sortingName = "", .setHighlight = nullptr},
                {.letter = "", .position = {}, .sortingName = "cell2", .setHighlight = nullptr}};
    }
    std::optional<std::vector<TutorialLetterTarget>> RandomRevealedWordCells() const override { return std::nullopt; }
    IWordGameLockalTutorialView* TutorialView() const override { return view; }
    EventSubscription SubscribeSelectedLetters(std::function<void(bool)> handler) override {
        return selection.Subscribe(std::move(handler));
    }

    std::vector<std::string> words;
    std::size_t revealed = 0;
    std::vector<TutorialLetterTarget> wheelLetters;
    IWordGameLockalTutorialView* view = nullptr;
    Event<bool> selection;
};

class IntroTest : public ::testing::Test {
protected:
    void Start(std::vector<std::string> words, std::string wheel, bool localized = false) {
        rig = std::make_unique<StrategyRig>();
        level = std::make_shared<FakeLevel>(std::move(words), std::move(wheel));
        level->view = &rig->overlay;
        intro = std::make_shared<WordGameIntroTutorialStrategy>(level);
        intro->disappearEffectTime = 0.25f;
        rig->Attach(*intro, localized);
        intro->StartTutorial();
    }

    // The player finds the next word; the level notifies the action.
    void PlayWord() {
        // Raised before the handler runs, so the strategy already finds the played word gone:
        // after CAT it gets ACT as the next one.
        ++level->revealed;
        intro->TutorialActionDoneHandler();
    }

    std::unique_ptr<StrategyRig> rig;
    std::shared_ptr<FakeLevel> level;
    std::shared_ptr<WordGameIntroTutorialStrategy> intro;
};

TEST_F(IntroTest, FirstStepNamesTheWordSwipesItsLettersAndLiftsBoardAndLetters) {
    Start({"CAT", "ACT", "TA"}, "TAC");

    EXPECT_TRUE(rig->overlay.shown);
    EXPECT_EQ(rig->overlay.text, "Swipe the word <color=#ED00E9>CAT</color>");
    EXPECT_TRUE(rig->overlay.boardBlocked);
    EXPECT_TRUE(rig->overlay.Saw("dim:wheel"));
    EXPECT_TRUE(rig->overlay.Saw("blocker:on"));
    EXPECT_TRUE(rig->overlay.Saw("text:appear"));
    // The letters are lifted in the order of the word, not of the wheel: C, A, T are wheel2,
    // wheel1, wheel0.
    EXPECT_EQ(rig->sorting->lifted,
              (std::vector<std::string>{"wheel2>Tutorial:10", "wheel1>Tutorial:10", "wheel0>Tutorial:10"}));
    EXPECT_EQ(rig->delays, (std::vector<float>{2.0f, 0.3f}));

    // The hand and the board cells come with the delayed calls. The path then starts at x 2 for C
    // and ends at x 0 for T, and the last name lifted is a board cell at order 1, below the
    // letters at 10.
    rig->RunDelayed();
    ASSERT_EQ(rig->overlay.handPath.size(), 3u);
    EXPECT_EQ(rig->overlay.handPath[0].x, 2.0f);
    EXPECT_EQ(rig->overlay.handPath[2].x, 0.0f);
    EXPECT_EQ(rig->sorting->lifted.back(), "cell2>Tutorial:1");
    EXPECT_TRUE(rig->ends.empty());
}

TEST_F(IntroTest, ARepeatedLetterTakesAnotherWheelLetterAndTheFirstStepTextIsLocalised) {
    Start({"TOT", "TO"}, "OTAT", /*localized=*/true);
    EXPECT_EQ(rig->overlay.text, "Find <color=#ED00E9>TOT</color>");
    ASSERT_EQ(intro->WordLetters().size(), 3u);
    // In the wheel "OTAT" the first T takes index 1 and O takes index 0; the second T cannot reuse
    // index 1 and takes index 3.
    EXPECT_EQ(intro->WordLetters()[0].sortingName, "wheel1");
    EXPECT_EQ(intro->WordLetters()[1].sortingName, "wheel0");
    EXPECT_EQ(intro->WordLetters()[2].sortingName, "wheel3");
}

TEST_F(IntroTest, StepsFollowTheWordsOfTheLevel) {
    struct Case {
        std::vector<std::string> words;
        // End events after each played word (the delayed second one not yet run).
        std::vector<std::size_t> endsAfterWord;
    };
    // Two words end the intro after the first one, three words after the third. With four words it
    // also ends after the third, leaving AT unplayed.
    const Case cases[] = {
        {{"CAT", "ACT"}, {1}},
        {{"CAT", "ACT", "TA"}, {0, 0, 1}},
        {{"CAT", "ACT", "TA", "AT"}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.size());
        Start(c.words, "TAC");
        for (std::size_t word = 0; word < c.endsAfterWord.size(); ++word) {
            PlayWord();
            EXPECT_EQ(rig->ends.size(), c.endsAfterWord[word]) << "after word " << word + 1;
            // Longer levels get a second step after the first word: it names ACT as the next word
            // but swipes nothing, so the board is free and the hand is off.
            if (word == 0 && c.words.size() > 2) {
                EXPECT_EQ(rig->overlay.text, "Can you find the last word?");
                EXPECT_EQ(intro->WordToIntroduce(), "ACT");
                EXPECT_FALSE(rig->overlay.boardBlocked);
                EXPECT_TRUE(rig->overlay.Saw("hand:off"));
            }
        }
        EXPECT_FALSE(rig->overlay.shown);
        EXPECT_FALSE(rig->overlay.boardBlocked);
        EXPECT_GE(rig->sorting->restores, 1);
        EXPECT_FALSE(intro->IsTutorialActive());
        EXPECT_TRUE(intro->IsTutorialCompleted());
        // The end is announced twice, once at the last action and once from a delayed call. The
        // intro already counts as completed before the second one arrives.
        rig->RunDelayed();
        EXPECT_EQ(rig->ends, (std::vector<std::string>{"WordsLevel", "WordsLevel"}));
        EXPECT_FLOAT_EQ(rig->delays.back(), 0.3f);
    }
}

TEST_F(IntroTest, AHandDelayThatComesDueAfterTheEndShowsNoHand) {
    Start({"CAT", "ACT"}, "TAC");
    PlayWord();
    // Drops the lines written so far, so the check below sees just what the late callbacks do.
    // They were queued at the start and still run after the end, but must neither show the hand
    // nor lift cells.
    rig->overlay.Take();
    rig->RunDelayed();
    EXPECT_FALSE(rig->overlay.Saw("hand:on(3)"));
    EXPECT_TRUE(rig->sorting->lifted.empty());
}

TEST_F(IntroTest, TheTextBoxHidesWhileLettersAreSelected) {
    Start({"CAT", "ACT"}, "TAC");
    rig->overlay.Take();
    level->selection.Raise(true);
    level->selection.Raise(false);
    EXPECT_EQ(rig->overlay.Take(), (std::vector<std::string>{"textbox:off", "textbox:on", "text:appear"}));

    PlayWord();
    rig->overlay.Take();
    // The level still raises its event after the intro has ended, and the text box must no longer
    // react.
    level->selection.Raise(true);
    EXPECT_TRUE(rig->overlay.Take().empty());
}

TEST_F(IntroTest, ALevelWithoutWordsEndsOnTheFirstActionAndARestartShowsNothing) {
    Start({}, "TAC");
    // With no word to name, the colour tags stay in the text with nothing between them, and no
    // wheel letters are chosen.
    EXPECT_EQ(rig->overlay.text, "Swipe the word <color=#ED00E9></color>");
    EXPECT_TRUE(intro->WordLetters().empty());
    PlayWord();
    EXPECT_EQ(rig->ends.size(), 1u);
    // A completed intro shows nothing when started again.
    rig->overlay.Take();
    intro->StartTutorial();
    EXPECT_TRUE(rig->overlay.Take().empty());
}

} // namespace
} // namespace Corvella::Story
