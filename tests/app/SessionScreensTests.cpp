// What the terminal sessions read of a story on the screen: its line, as far as it has been written, and what
// tells one of its prompts from another while the layers under the prompt come and go; how the waits through stories
// press on and give up over a stand-in game that keeps writing screens. And when a won level's reward over the farm
// has come in whole, and how often the rolling challenge's message is answered.

#include "LevelRoad.h"
#include "SessionScreens.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Corvella::App::Testing {
namespace {

constexpr const char* ScreensTestFarmRows = "Wild Oak Farm\nCoins\n500\n[1] Level 2\n[2] Map\nTown square (1/2)\n"
                                            "  Fountain: dry\n[3] Town square\n";

struct ScreensTestStoryLineCase {
    const char* name;
    std::string screen;
    std::string line;
};

TEST(SessionScreensTest, TheStoryLineIsTheLayersOwnSpeakerLineAndNoneWhileItsCharactersComeIn) {
    const std::vector<ScreensTestStoryLineCase> cases{
        {"a line",
         std::string(ScreensTestFarmRows) + "+ StoryLayer\n  mila (neutral)\n  mila: Let us get to work.\n  [5] Next\n"
                                            "  [6] Skip\n",
         "mila: Let us get to work."},
        {"characters coming in",
         std::string(ScreensTestFarmRows) + "+ StoryLayer\n  mila (happy)\n  [5] Next\n  [6] Skip\n", ""},
        // The farm's rows ("  Fountain: dry") and a popup's inside the layer ("    [7] Your name: Harper_") are
        // not the story's line.
        {"a prompt over the layer",
         std::string(ScreensTestFarmRows) +
             "+ StoryLayer\n  mila (happy)\n  [5] Next\n  [6] Skip\n  + ChooseNamePopup\n"
             "    What is your name?\n    [7] Your name: Harper_\n    [8] That's me\n",
         ""},
        {"a layer over the farms' popup",
         std::string(ScreensTestFarmRows) + "+ FarmNavigation\n  Farms\n  Villa  0/5\n  [8] Enter\n  + StoryLayer\n"
                                            "    otto (smile)\n    otto: Welcome to the villa gate!\n    [12] Next\n"
                                            "    [13] Skip\n",
         "otto: Welcome to the villa gate!"},
        {"no story", ScreensTestFarmRows, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoryLineOf(c.screen), c.line) << c.name;
    }
}

TEST(SessionScreensTest, APromptIsTheSameOneOnceTheStoryUnderItHasGoneAndItsButtonsAreNumberedAnew) {
    const std::string overTheStory = std::string(ScreensTestFarmRows) +
                                     "+ StoryLayer\n  mila (happy)\n  [5] Next\n  [6] Skip\n  + ChooseNamePopup\n"
                                     "    What is your name?\n    [7] Your name: Harper_\n    [8] That's me\n";
    const std::string alone = std::string(ScreensTestFarmRows) + "+ ChooseNamePopup\n  What is your name?\n"
                                                                 "  [5] Your name: Harper_\n  [6] That's me\n";
    const StoryPrompt first = StoryPromptOf(overTheStory);
    const StoryPrompt later = StoryPromptOf(alone);
    ASSERT_EQ(first.answer, "That's me");
    ASSERT_EQ(later.answer, "That's me");
    EXPECT_NE(first.lines, later.lines);
    EXPECT_EQ(PromptIdentity(first.lines), PromptIdentity(later.lines));

    // Another prompt, or the same popup asking something else, is another one.
    const std::string choice = std::string(ScreensTestFarmRows) +
                               "+ TwoChoicePopup\n  How shall we clean the fountain?\n"
                               "  [5] Scrub it by hand\n  [6] Use the hose\n";
    const std::string renamed = std::string(ScreensTestFarmRows) + "+ ChooseNamePopup\n  What is your name?\n"
                                                                   "  [5] Your name: Mila_\n  [6] That's me\n";
    EXPECT_NE(PromptIdentity(StoryPromptOf(choice).lines), PromptIdentity(later.lines));
    EXPECT_NE(PromptIdentity(StoryPromptOf(renamed).lines), PromptIdentity(later.lines));

    // The house banner's strip and its "X", a window over the prompt, are not the prompt's.
    const StoryPrompt underTheBanner = StoryPromptOf(alone + "  + HouseBanner\n    [7] Banner \xC2\xB7 promo_1\n"
                                                             "    + NoAdsCloseBanner\n      [8] X\n");
    EXPECT_EQ(underTheBanner.answer, "That's me");
    EXPECT_EQ(PromptIdentity(underTheBanner.lines), PromptIdentity(later.lines));
}

struct ScreensTestRewardCase {
    const char* name;
    std::string popup;
    bool whole;
};

// The popup moves in from above the screen: a screen written on the way shows its items without its title; its
// items fly off to the HUD while it is up, and it has no button.
TEST(SessionScreensTest, AWonLevelsRewardIsReadOnceItsTitleHasComeInWithItsItems) {
    const std::vector<ScreensTestRewardCase> cases{
        {"all in", "+ NonBlockingRewardPopup\n  Reward\n  +1 Shovel\n  +10 Coins\n", true},
        {"an item flown above the title", "+ NonBlockingRewardPopup\n  +10 Coins\n  Reward\n  +1 Shovel\n", true},
        {"over another layer", "+ StoryLayer\n  [4] Skip\n  + NonBlockingRewardPopup\n    Reward\n    +1 Shovel\n",
         true},
        {"the title above the screen", "+ NonBlockingRewardPopup\n  +1 Shovel\n  +10 Coins\n", false},
        {"the items gone", "+ NonBlockingRewardPopup\n  Reward\n", false},
        {"a layer below it holds the items", "+ NonBlockingRewardPopup\n  Reward\n+ Other\n  +10 Coins\n", false},
        {"another popup's reward", "+ GenericMessagePopup\n  Reward\n  +10 Coins\n", false},
        {"a button on it", "+ NonBlockingRewardPopup\n  Reward\n  +10 Coins\n  [4] Continue\n", false},
        {"no popup", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShowsWonLevelReward(std::string(ScreensTestFarmRows) + c.popup), c.whole) << c.name;
    }
}

struct ScreensTestStoryPartCase {
    const char* name;
    std::string later;
    bool same;
};

// What tells a story that waits for its press from one that goes on: the screens under it may change every second.
TEST(SessionScreensTest, TheStorysPartOfTheScreenIgnoresWhatChangesUnderIt) {
    const std::string story = "+ StoryLayer\n  mila (happy)\n  mila: Look at th\n  [15] Next\n  [16] Skip\n";
    const std::string shown = std::string(ScreensTestFarmRows) + "[3] Daily bonus Next 03:29:25\n" + story;
    const std::vector<ScreensTestStoryPartCase> cases{
        {"a clock under it ticked", std::string(ScreensTestFarmRows) + "[3] Daily bonus Next 03:29:24\n" + story, true},
        {"its buttons numbered anew",
         std::string(ScreensTestFarmRows) + "+ StoryLayer\n  mila (happy)\n  mila: Look at th\n  [12] Next\n"
                                            "  [13] Skip\n",
         true},
        {"its line written further",
         std::string(ScreensTestFarmRows) + "[3] Daily bonus Next 03:29:24\n" +
             "+ StoryLayer\n  mila (happy)\n  mila: Look at that!\n  [15] Next\n"
             "  [16] Skip\n",
         false},
        {"another face",
         std::string(ScreensTestFarmRows) + "[3] Daily bonus Next 03:29:25\n" +
             "+ StoryLayer\n  mila (sad)\n  mila: Look at th\n  [15] Next\n  [16] Skip\n",
         false},
        {"a prompt over it", shown + "  + GenericMessagePopup\n    Here are 25 coins.\n    [17] Thanks\n", false},
        {"the story gone", std::string(ScreensTestFarmRows) + "[3] Daily bonus Next 03:29:24\n", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoryPartOf(c.later) == StoryPartOf(shown), c.same) << c.name;
    }
    EXPECT_EQ(StoryPartOf(ScreensTestFarmRows), "");
}

// A stand-in for the game in a terminal: the farm under a story, with a lobby button's countdown that writes a new
// screen, in one write, ten times a second. `story` is bash that prints the story's rows for the state `state` (a
// number, 0 at the start) and the screens written so far `n`; `answer` is bash that moves `state` on for the line
// `typed`.
GameProcess ScreensTestTickingGame(const std::string& story, const std::string& answer) {
    const std::string script = "state=0; n=0\n"
                               "while :; do\n"
                               "  screen=$(printf -- '----\\nWild Oak Farm\\nCoins\\n110\\n[1] Level 2\\n"
                               "[3] Daily bonus Next 03:29:%02d\\n' $(( 59 - n % 60 )); " +
                               story +
                               ")\n"
                               "  printf '%s\\n' \"$screen\"\n"
                               "  n=$(( n + 1 ))\n"
                               "  read -r -t 0.1 typed; got=$?\n"
                               "  if (( got == 0 )); then " +
                               answer +
                               "\n"
                               "  elif (( got <= 128 )); then exit 0; fi\n"
                               "done\n";
    return GameProcess(GameProcess::Program{{"/bin/bash", "-c", script}});
}

// A "Next" typed while the line is still written only finishes writing it; the story then waits for another
// "Next" while the clock under it keeps writing screens. The reader presses again once the story has stayed as it
// is (it used to wait for the game to stop writing screens, which a ticking clock never does).
TEST(SessionScreensTest, AStoryReadThroughOverATickingClockIsPressedOnOnceItsLineStays) {
    GameProcess game = ScreensTestTickingGame(
        "lines=('mila: Look at th' 'mila: Look at that!' 'mila: It shi' 'mila: It shines again.'); "
        "if (( state < 4 )); then printf '+ StoryLayer\\n  mila (happy)\\n  %s\\n  [15] Next\\n  [16] Skip\\n' "
        "\"${lines[state]}\"; else printf '+ ChoicesPopup\\n  [4] Gold  3\\n  [5] OK\\n'; fi",
        "[[ $typed == Next ]] && (( state < 4 )) && state=$(( state + 1 ))");
    // Four presses, two of them after the story stayed for a while: well within the deadline.
    const std::string screen = WaitSkippingStoriesUntil(
        game, "the option Gold", [](const std::string& s) { return Contains(s, "] Gold "); }, "Next",
        std::chrono::steady_clock::now() +
            10 * std::chrono::duration_cast<std::chrono::milliseconds>(GameProcess::Patience) / 30);
    EXPECT_TRUE(Contains(screen, "+ ChoicesPopup\n")) << screen;
}

// A story of as many lines as the reader presses at most: the screen after its last press is the one waited for,
// and the wait ends with it (it used to stop at the press count and fail with that very screen as its last).
TEST(SessionScreensTest, TheScreenAfterTheLastPressAllowedEndsTheWaitWhenItIsTheOneWaitedFor) {
    GameProcess game = ScreensTestTickingGame(
        "if (( state < 40 )); then printf '+ StoryLayer\\n  mila (happy)\\n  mila: Line %d.\\n  [15] Next\\n  "
        "[16] Skip\\n' \"$state\"; else printf '+ ChoicesPopup\\n  [4] Gold  3\\n  [5] OK\\n'; fi",
        "[[ $typed == Skip ]] && (( state < 40 )) && state=$(( state + 1 ))");
    const std::string screen = WaitSkippingStoriesUntil(
        game, "the option Gold", [](const std::string& s) { return Contains(s, "] Gold "); }, "Skip",
        std::chrono::steady_clock::now() + 2 * GameProcess::Patience);
    EXPECT_TRUE(Contains(screen, "+ ChoicesPopup\n")) << screen;
}

// A story that never lets the wait through (its line written further forever, whatever is pressed) makes the wait
// fail once its deadline has passed, naming what it waited for, instead of turning over screens for many minutes.
TEST(SessionScreensTest, AWaitThroughStoriesFailsOnceItsDeadlineHasPassed) {
    GameProcess game =
        ScreensTestTickingGame("printf '+ StoryLayer\\n  mila (happy)\\n  mila: %s\\n  [15] Next\\n  [16] Skip\\n' "
                               "\"$(printf '%*s' $(( n + 1 )) '' | tr ' ' a)\"",
                               ":");
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(WaitSkippingStoriesUntil(
                                game, "the option Gold", [](const std::string& s) { return Contains(s, "] Gold "); },
                                "Skip", begun + std::chrono::seconds(3)),
                            "the option Gold did not come in the ");
}

// The rolling challenge's message stays a second after its "OK" as it hides, and each of its screens reaches the
// reader in two parts (the farm, then the popup's lines), as a busy game's output does. It is answered once: the
// first part of a screen, read alone, does not tell that the message has gone (it used to, and the "OK" went in
// again with every screen).
TEST(SessionScreensTest, TheRollingChallengesMessageIsAnsweredOncePerShowing) {
    const std::string script =
        "state=0; oks=0; left=0; shown=0\n"
        "while :; do\n"
        "  if (( state == 0 )); then\n"
        "    (( shown == 0 )) && printf -- '----\\nWild Oak Farm\\n[1] Level 2\\n'; shown=1\n"
        "  elif (( state == 1 )); then\n"
        "    printf -- '----\\nWild Oak Farm\\n[1] Level 2\\n'; sleep 0.02\n"
        "    printf -- '+ InstallOfferPopup\\n  Challenge progress\\n"
        "  Well done! Keep going to finish the challenge.\\n  [12] OK\\n  [13] Close\\n'\n"
        "  else\n"
        "    printf -- '----\\nWild Oak Farm\\n[1] Level 2\\nAnswered %d\\n' \"$oks\"\n"
        "  fi\n"
        "  read -r -t 0.05 typed; got=$?\n"
        "  if (( got == 0 )); then\n"
        "    [[ $typed == go ]] && state=1\n"
        "    if [[ $typed == OK ]] && (( state == 1 )); then oks=$(( oks + 1 )); (( left == 0 )) && left=20; fi\n"
        "  elif (( got <= 128 )); then exit 0; fi\n"
        "  if (( left > 0 )); then left=$(( left - 1 )); (( left == 0 )) && state=2; fi\n"
        "done\n";
    GameProcess game(GameProcess::Program{{"/bin/bash", "-c", script}});
    game.WaitForText("[1] Level 2");
    game.Type("go");
    const std::string after = game.WaitForText("Answered ");
    EXPECT_TRUE(Contains(after, "Answered 1\n")) << after;
    EXPECT_TRUE(game.AnsweredRollingInappsChallenge());
}

} // namespace
} // namespace Corvella::App::Testing
