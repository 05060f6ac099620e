// OK and cancel: the coin commit (with missing coins, a refused commit and design points awarded only after a
// commit), the video-only path (one video at a time, the commit only in its reward step, the popup usable
// again after an unwatched video), the coins-or-video popup, the success step, cancel and the back key.

#include "ChoicesPopupFixture.h"

#include "tasks/choices/ChoiceDesignPointsView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The commit happens inside the press, while the placement, the sound and the closing come with
// the success step afterwards. That is why the commit is checked before any time runs and the rest
// after 0.5 s.
TEST_F(ChoicesPopupTest, OkCommitsWithCoinsThenRaisesTheChoiceAndCloses) {
    Open(ChoiceSelectionMode::Initial);
    Tap(0);
    journal.clear();
    PressOk();
    EXPECT_THAT(Lines("commit"), ElementsAre("commit 1 coins"));
    EXPECT_EQ(store->source, "ChoicesPopup") << "the purchase source";
    EXPECT_FALSE(Hidden()) << "the success step waits a frame";
    Run(0.5);
    EXPECT_TRUE(Hidden());
    EXPECT_THAT(Lines("placement"), ElementsAre("placement ChoiceSelected paid"));
    EXPECT_THAT(Lines("choices"), ElementsAre("choices(cancelled=0,onStack=1)"));
    EXPECT_EQ(sounds->Count(Audio::AudioIndex::reward), 1);
    EXPECT_THAT(Lines("player"), ElementsAre("player changed"));
    EXPECT_THAT(Lines("pinch"), IsEmpty()) << "a first choice leaves the camera alone";
}

// The tap made during the wait still selects option 1; only OK is held back. The commit after the
// wait therefore needs no second tap.
TEST_F(ChoicesPopupTest, OkIsIgnoredUntilInputOpensAndWithoutAChoice) {
    Open(ChoiceSelectionMode::Initial, Fountain(), false);
    Tap(0);
    EXPECT_FALSE(popup->_okButton->Interactable()) << "OK shows that input is still blocked";
    PressOk();
    EXPECT_THAT(Lines("commit"), IsEmpty()) << "input opens 0.7 s after the showing";
    Run(0.7);
    EXPECT_TRUE(popup->_okButton->Interactable());
    // Index 99 lies beyond the tiles, so the selection stays on option 1 and the commit below is
    // for 1.
    popup->SetChoiceIfExists(99);
    PressOk();
    EXPECT_THAT(Lines("commit"), ElementsAre("commit 1 coins"));
}

// With too few coins OK leads to the store in place of a commit. The popup stays open with option
// 2 selected, so once the coins are there a second press commits it without another tap.
TEST_F(ChoicesPopupTest, MissingCoinsOpenTheStoreAndKeepTheSelection) {
    farm->enoughCoins = false;
    Open(ChoiceSelectionMode::Initial);
    Tap(1);
    PressOk();
    EXPECT_THAT(Lines("store"), ElementsAre("store ChoicesPopup"));
    EXPECT_THAT(Lines("commit"), IsEmpty());
    Run(0.5);
    EXPECT_FALSE(Hidden());
    farm->enoughCoins = true;
    PressOk();
    EXPECT_THAT(Lines("commit"), ElementsAre("commit 2 coins")) << "OK can be pressed again";
}

// OK is pressed twice while the farm refuses, which shows that a refusal does not lock the popup
// as a payment under way would. The third press succeeds and brings the only award.
TEST_F(ChoicesPopupTest, ARefusedCommitAwardsNoDesignPointsAndLeavesThePopupUsable) {
    points->enabled = true;
    // Set before Open, which copies the fixture's design points into the popup's data.
    designPoints = DesignPointsData(30, std::chrono::hours(27), nullptr);
    farm->commitSucceeds = false;
    Open(ChoiceSelectionMode::Initial);
    Tap(0);
    PressOk();
    PressOk();
    EXPECT_THAT(Lines("commit"), ElementsAre("commit 1 coins refused", "commit 1 coins refused"));
    EXPECT_THAT(Lines("points award"), IsEmpty()) << "nothing is awarded for a refused commit";
    farm->commitSucceeds = true;
    PressOk();
    Run(0.5);
    EXPECT_THAT(Lines("points award"), ElementsAre("points award 1")) << "awarded once, after the commit";
    EXPECT_TRUE(Hidden());
}

// The popup listens only while it shows. The second raise comes after it has closed, so the
// journal must still hold the single line from the first.
TEST_F(ChoicesPopupTest, ItemsAwardedWhileThePopupShowsReachTheDesignPointsBarOnly) {
    Open(ChoiceSelectionMode::Initial);
    itemAwarded.Raise(SkuId::DesignPoint);
    EXPECT_THAT(Lines("points awarded"), ElementsAre("points awarded sku 36"));
    popup->Hide(true);
    Run(0.5);
    itemAwarded.Raise(SkuId::DesignPoint);
    EXPECT_THAT(Lines("points awarded"), ElementsAre("points awarded sku 36")) << "not after the popup closed";
}

// The third option costs no coins. It still gets its points info, and a tap still previews it, but
// the info is inactive and so OK closes the popup without an award.
TEST_F(ChoicesPopupTest, AFreeChoiceGrantsNoDesignPoints) {
    points->enabled = true;
    designPoints = DesignPointsData(30, std::chrono::hours(1), nullptr);
    Open(ChoiceSelectionMode::Initial);
    ASSERT_TRUE(Tile(2).ChoiceInfo()->designPointsInfo);
    EXPECT_FALSE(Tile(2).ChoiceInfo()->designPointsInfo->IsActive);
    EXPECT_TRUE(Tile(0).ChoiceInfo()->designPointsInfo->IsActive);
    Tap(2);
    EXPECT_THAT(Lines("points preview"), ElementsAre("points preview 3"));
    PressOk();
    Run(0.5);
    EXPECT_THAT(Lines("points award"), IsEmpty());
    EXPECT_TRUE(Hidden());
}

// A tile whose option grants points shows a badge counting its coin price (not the points), with a ribbon when
// the item also grants a bundle; a free tile shows none.
TEST_F(ChoicesPopupTest, ThePointsBadgeCountsTheCoinPriceOfTheTilesThatGrantPoints) {
    points->enabled = true;
    // Index 1 puts the bundle on the second tile, the only one expected to have a ribbon.
    points->withBundle = 1;
    designPoints = DesignPointsData(30, std::chrono::hours(1), nullptr);
    struct Badge {
        bool shown;
        std::string count;
        bool ribbon;
    };
    struct ModeCase {
        ChoiceSelectionMode mode;
        std::vector<Badge> expected;
    };
    // The expected counts are coin prices: 100 and 150 for a first choice, 60 and 90 for a change.
    // The fake's points for the same tiles would be 10 and 20, so a badge counting points would
    // fail.
    const std::vector<ModeCase> cases = {
        {ChoiceSelectionMode::Initial, {{true, "+100", false}, {true, "+150", true}, {false, "", false}}},
        {ChoiceSelectionMode::Change, {{true, "+60", false}, {true, "+90", true}, {false, "", false}}}};
    for (const auto& [mode, expected] : cases) {
        SCOPED_TRACE(mode == ChoiceSelectionMode::Initial ? "initial" : "change");
        Open(mode);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            ChoiceDesignPointsView* view = Tile(i).PointsView();
            ASSERT_NE(view, nullptr) << "the shipped tile carries the badge";
            EXPECT_EQ(view->IsShown(), expected[i].shown);
            EXPECT_EQ(view->IsGiftRibbonShown(), expected[i].ribbon);
            if (expected[i].shown) {
                EXPECT_EQ(view->Count(), expected[i].count);
            }
        }
        // Closes this showing before the next case opens the popup in the other mode.
        popup->Hide(true);
        Run(0.5);
    }
}

// The option arrives with points of its own while the feature is off, so it is the feature switch
// that keeps the badge hidden and not a lack of points.
TEST_F(ChoicesPopupTest, WithoutTheFeatureTheBadgesStayHidden) {
    auto task = Fountain();
    DesignPointsItem item;
    item.ID = 9;
    item.Points = 5;
    task->choicesList[0][0].designPointsInfo = std::make_shared<DesignPointsInfo>(item);
    Open(ChoiceSelectionMode::Initial, task);
    ASSERT_NE(Tile(0).PointsView(), nullptr);
    EXPECT_FALSE(Tile(0).PointsView()->IsShown());
}

// The data side of the same rule: opening removes the points from the option itself, so later
// steps of the popup find nothing to award.
TEST_F(ChoicesPopupTest, WithoutTheFeatureTheOptionsLoseTheirDesignPoints) {
    auto task = Fountain();
    DesignPointsItem item;
    item.ID = 9;
    item.Points = 5;
    task->choicesList[0][0].designPointsInfo = std::make_shared<DesignPointsInfo>(item);
    Open(ChoiceSelectionMode::Initial, task);
    EXPECT_FALSE(Tile(0).ChoiceInfo()->designPointsInfo);
}

// Videos are available before the popup opens. The Gold option is both ad-rewarded and video-only,
// so OK goes straight to a video.
class VideoOnlyTest : public ChoicesPopupTest {
protected:
    VideoOnlyTest() { videos->available = true; }
    void OpenWithPricedGold() {
        // Gold is the second tile but has choice ID 3, so the tests tap index 1 and expect 3. Its
        // price of 120 matters only when no video is available and the coins-or-video popup has to
        // show one.
        Open(ChoiceSelectionMode::Initial,
             Fountain({Option(1, "Marble", 100, 60, false, false), Option(3, "Gold", 120, 40, true, true)}));
        Tap(1);
        journal.clear();
    }
};

// The press only starts the video. The commit hangs on the reward callback that the fake keeps
// until Finish(true), so everything checked before that call describes a payment still under way.
TEST_F(VideoOnlyTest, OkPlaysOneVideoAndCommitsOnlyWhenItPaysOut) {
    OpenWithPricedGold();
    PressOk();
    ASSERT_EQ(videos->shown.size(), 1u);
    EXPECT_EQ(videos->shown[0].placement, "Choices");
    EXPECT_EQ(videos->shown[0].source, "ChoicesCoinOrAdsPopup");
    EXPECT_THAT(Lines("commit"), IsEmpty()) << "nothing is committed before the reward";
    PressOk();
    // 0.15 s is longer than the 0.1 s gap between taps, so the press below is ignored because of
    // the running video and not because of the gap.
    Frame(0.15f);
    Tile(0)._button->Press();
    EXPECT_EQ(videos->shown.size(), 1u) << "a second OK while the video runs starts no second video";
    EXPECT_EQ(popup->SelectedChoice()->choiceID, 3) << "taps wait too";
    videos->Finish(true);
    EXPECT_THAT(Lines("commit"), ElementsAre("commit 3 video"));
    Run(0.5);
    EXPECT_TRUE(Hidden());
    EXPECT_THAT(Lines("placement"), ElementsAre("placement ChoiceSelected paid"));
}

// Finish(false) skips the reward and reports only the close, which has to end the payment. If it
// didn't, the next OK would be ignored like a second press during a video.
TEST_F(VideoOnlyTest, AnUnwatchedVideoLeavesThePopupUsable) {
    OpenWithPricedGold();
    PressOk();
    videos->Finish(false);
    EXPECT_FALSE(popup->IsPaymentUnderWay());
    EXPECT_THAT(Lines("commit"), IsEmpty());
    PressOk();
    // The first video stays in the list, so 2 means that exactly one new video started.
    EXPECT_EQ(videos->shown.size(), 2u);
    videos->Finish(true);
    EXPECT_THAT(Lines("commit"), ElementsAre("commit 3 video"));
}

TEST_F(VideoOnlyTest, VideosGoneSinceOpeningSendThePlayerToTheCoinsOrVideoPopup) {
    OpenWithPricedGold();
    // Availability changes after the option was tapped, so OK has to ask again at the press and
    // can't rely on what was true at opening.
    videos->available = false;
    PressOk();
    EXPECT_TRUE(videos->shown.empty());
    Frame(0.01f);
    EXPECT_TRUE(coinsOrAds->IsShowing());
    EXPECT_EQ(coinsOrAds->price, 120);
}

// In a change the payment popup must get the re-choice price, 90, and not the first price, 150.
// The test goes through a cancelled payment and then a completed one in the same showing.
TEST_F(ChoicesPopupTest, CoinsOrVideoOpensThePaymentPopupWithThePriceOfTheMode) {
    videos->available = true;
    Open(ChoiceSelectionMode::Change,
         Fountain({Option(1, "Marble", 100, 0, false, false), Option(2, "Bronze", 150, 90, true, false)}));
    Tap(1);
    PressOk();
    Frame(0.01f);
    ASSERT_TRUE(coinsOrAds->IsShowing());
    EXPECT_EQ(coinsOrAds->price, 90);
    EXPECT_TRUE(popup->IsPaymentUnderWay());
    // Hiding with true reports a cancel, and the choices popup becomes usable again. Hiding with
    // false, further down, reports a finished payment and makes the choices popup close as well.
    coinsOrAds->Hide(true);
    Run(0.5);
    EXPECT_FALSE(popup->IsPaymentUnderWay()) << "a cancelled payment leaves the popup usable";
    EXPECT_FALSE(Hidden());
    PressOk();
    Frame(0.01f);
    ASSERT_TRUE(coinsOrAds->IsShowing());
    farm->Store(StateData("clean_fountain", 2)); // the payment popup commits itself
    coinsOrAds->Hide(false);
    Run(0.5);
    EXPECT_TRUE(Hidden());
    EXPECT_THAT(Lines("commit"), IsEmpty()) << "the choices popup commits nothing itself";
    EXPECT_THAT(Lines("pinch"), ElementsAre("pinch on")) << "a change gives the camera back";
}

TEST_F(ChoicesPopupTest, WithoutAPaymentPopupTheChoiceStaysOpenToChooseAgain) {
    videos->available = true;
    // The payment popup's entry is removed from the manager before opening, so the request to show
    // it can't succeed. The payment under way must then end by itself, since no popup will ever
    // report back.
    manager->popupInfos.erase(std::remove_if(manager->popupInfos.begin(), manager->popupInfos.end(),
                                             [](const Popups::PopupInfo& entry) {
                                                 return entry.popupId == Popups::PopupID::choices_coin_or_ads;
                                             }),
                              manager->popupInfos.end());
    Open(ChoiceSelectionMode::Initial);
    Tap(1);
    PressOk();
    Run(0.3);
    EXPECT_FALSE(popup->IsPaymentUnderWay());
    EXPECT_FALSE(Hidden());
}

// Option 1 is saved before opening, so it is both the look in place and the one tapped. The commit
// names it twice, as "commit 1 coins after 1", but no ChoiceSelected placement is raised because
// nothing new was chosen.
TEST_F(ChoicesPopupTest, ReChoosingTheVariantInPlaceCommitsWithoutTheChoicePlacement) {
    farm->saved = {StateData("clean_fountain", 1)};
    Open(ChoiceSelectionMode::Change,
         Fountain({Option(1, "Marble", 100, 0, false, false), Option(2, "Bronze", 150, 90, false, false)}));
    EXPECT_EQ(Tile(0).ChoiceInfo()->oldOrdinal, 1) << "the look in place before the popup";
    Tap(0);
    PressOk();
    Run(0.5);
    EXPECT_THAT(Lines("commit"), ElementsAre("commit 1 coins after 1"));
    EXPECT_THAT(Lines("placement"), IsEmpty());
    EXPECT_TRUE(Hidden());
}

// Cancelling first drops the preview and then writes back every saved state of the location, the
// popup's own task included. After a plain tap, in contrast, the popup's own task is left out
// because the preview covers it.
TEST_F(ChoicesPopupTest, CancelRestoresTheLocationsStatesAndClosesCancelled) {
    farm->locationIndex = 1;
    farm->locationStates = {StateData("clean_fountain", 2), StateData("fix_benches", 1)};
    Open(ChoiceSelectionMode::Change);
    ASSERT_TRUE(popup->_cancelButton->GetGameObject()->ActiveSelf());
    Tap(0);
    journal.clear();
    popup->_cancelButton->Press();
    // An ASSERT, because begin() + 4 below is valid only if the journal has at least four lines.
    ASSERT_GE(journal.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(journal.begin(), journal.begin() + 4),
                ElementsAre("cancel 1", "state 1 clean_fountain=2", "state 1 fix_benches=1", "fakes"));
    EXPECT_THAT(Lines("choices"), ElementsAre("choices(cancelled=1,onStack=1)"));
}

// wait is the time in seconds between opening and the back key; cancels tells whether the key
// should close the popup.
struct BackKeyCase {
    std::string name;
    ChoiceSelectionMode mode;
    double wait;
    bool cancels;
};

class BackKeyTable : public ChoicesPopupTest, public ::testing::WithParamInterface<BackKeyCase> {};

// Opens without the fixture's own wait, so the case alone decides whether input is open: 0.3 s
// falls short of the 0.7 s limit and 1.0 s is past it. A key press that does nothing must also
// leave no "cancel" line.
TEST_P(BackKeyTable, CancelsOnlyAChangeOnceInputIsOpen) {
    const BackKeyCase& c = GetParam();
    Open(c.mode, Fountain(), false);
    Run(c.wait);
    journal.clear();
    ui->Events().PressBack();
    Run(0.5);
    EXPECT_EQ(Hidden(), c.cancels);
    EXPECT_EQ(Lines("cancel").size(), c.cancels ? 1u : 0u);
}

// The case name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, BackKeyTable,
                         ::testing::Values(BackKeyCase{"InitialDoesNothing", ChoiceSelectionMode::Initial, 1.0, false},
                                           BackKeyCase{"ChangeBeforeInputOpens", ChoiceSelectionMode::Change, 0.3,
                                                       false},
                                           BackKeyCase{"ChangeCancels", ChoiceSelectionMode::Change, 1.0, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ChoicesPopupTest, TheCancelButtonShowsOnlyInAChange) {
    Open(ChoiceSelectionMode::Initial);
    EXPECT_FALSE(popup->_cancelButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->CanCancel());
}

} // namespace
} // namespace Corvella::Tillora::Testing
