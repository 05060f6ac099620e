// What the terminal sessions read of a story on the screen: its line, as far as it has been written, and what
// tells one of its prompts from another while the layers under the prompt come and go. And when a won level's
// reward over the farm has come in whole.

#include "LevelRoad.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace Corvella::App::Testing
