/*
 * Checks how the choice popup turns clicks into commits, store visits, videos and the closing of
 * its action. Open invokes the action, runs one short frame and fetches the popup from the
 * manager. The farm, the store, the immediate queue and the action's close callback all write into
 * one notes list, so a single comparison covers both what happened and in which order. Videos end
 * only when a test calls Finish.
 */
#include "farm/popups/ChoicesCoinOrAdsPopup.h"

#include "FarmPopupsTestSupport.h"

#include "tasks/choices/ChoicesPopupFixture.h"

#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Popups::PopupID;
using Testing::FarmPopupTest;

// The popup over a farm that records its commits, videos the test finishes, a store and an immediate queue that
// runs what it is given.
class ChoicesCoinOrAdsPopupTest : public FarmPopupTest {
protected:
    ChoicesCoinOrAdsPopupTest() {
        auto s = std::make_shared<ChoicesPopupServices>();
        s->Farm = [this]() -> IChoicesFarm* { return &farmHost; };
        s->Ads = videos;
        s->Store = store;
        // Notes the hand-over before invoking the action, so "run immediate" comes ahead of
        // anything the action itself writes.
        s->RunImmediate = [this](UiActionPtr action) {
            notes.push_back("run immediate");
            Forget(action->InvokeAsync(CancellationToken()));
        };
        choices = s;
        ShippedTemplate(PopupID::choices_coin_or_ads, "choices_coin_or_ads_popup.json");
    }
    // A popup still open at the end closes into the action's callback, which writes into the notes below.
    ~ChoicesCoinOrAdsPopupTest() override { ReleaseScene(); }
    static ChoiceInfo Bronze() {
        ChoiceInfo choice;
        choice.taskName = "fountain";
        choice.choiceID = 2;
        choice.selectionImagePath = Engine::AssetReference("choices/fountain_bronze");
        choice.imageColor = Engine::Color(0.8f, 0.5f, 0.2f, 1.0f);
        return choice;
    }
    // Opens the popup through its action; the action's close callback writes into the notes.
    ChoicesCoinOrAdsPopup* Open(std::int32_t price) {
        // The earlier choice is 1 and Bronze is 2, which is where the "2" and the "after 1" in the
        // expected commit notes come from.
        ChoiceInfo previous;
        previous.taskName = "fountain";
        previous.choiceID = 1;
        action = std::make_shared<ChooseCoinsOrAdsAction>(Bronze(), previous, price, [this](bool cancelled) {
            notes.push_back(cancelled ? "action closed cancelled" : "action closed");
        });
        Forget(action->InvokeAsync(CancellationToken()));
        Frame(0.001f);
        return dynamic_cast<ChoicesCoinOrAdsPopup*>(manager->GetPopupByIdIfLoaded(PopupID::choices_coin_or_ads));
    }

    // Declared before farmHost and store because both are built with it and write into it. It is
    // also destroyed after them.
    std::vector<std::string> notes;
    Testing::FakeChoicesFarm farmHost{notes};
    std::shared_ptr<Testing::FakeChoiceVideos> videos = std::make_shared<Testing::FakeChoiceVideos>();
    std::shared_ptr<Testing::FakeStoreScreen> store = std::make_shared<Testing::FakeStoreScreen>(notes);
    std::shared_ptr<ChooseCoinsOrAdsAction> action;
};

// The two inputs work independently: a price above 0 shows the claim button and the normal
// description, a price of 0 the ads-only one, and an available video the watch button. At price 0
// without a video neither button is shown, though the reward text still reads "0".
TEST_F(ChoicesCoinOrAdsPopupTest, ThePriceDecidesClaimAndDescriptionsAndAVideoTheWatchButton) {
    struct Case {
        std::int32_t price;
        bool video;
        bool claim;
        bool adsOnly;
    };
    for (const Case& c : {Case{150, true, true, false}, Case{150, false, true, false}, Case{0, true, false, true},
                          Case{0, false, false, true}}) {
        SCOPED_TRACE(std::to_string(c.price) + (c.video ? " with video" : " without video"));
        // Set before Open, so the popup already finds this value when it is built.
        videos->available = c.video;
        ChoicesCoinOrAdsPopup* popup = Open(c.price);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf(popup->_rewardText), std::to_string(c.price));
        EXPECT_EQ(Shown(popup->_claimButton), c.claim);
        EXPECT_EQ(Shown(popup->_descriptionText), c.claim);
        EXPECT_EQ(Shown(popup->_descriptionAdsOnlyText), c.adsOnly);
        EXPECT_EQ(Shown(popup->_watchButton), c.video);
        EXPECT_EQ(popup->_itemIconImage->Sprite(), "choices/fountain_bronze");
        // Closes the popup before the next case, so that each Open under the same id starts
        // afresh.
        popup->Hide(true);
        Run(1);
    }
}

// A claim commits directly: no "run immediate" is noted, unlike after a video.
TEST_F(ChoicesCoinOrAdsPopupTest, ClaimCommitsWithCoinsAndClosesNotCancelled) {
    ChoicesCoinOrAdsPopup* popup = Open(150);
    Click(popup->_claimButton);
    Run(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"commit 2 coins after 1", "action closed"}));
}

// The refused commit is noted first, then the store with its source. There is no "action closed",
// so the player can still choose after visiting the store.
TEST_F(ChoicesCoinOrAdsPopupTest, ClaimWithTooFewCoinsStaysOpenAndOpensTheStore) {
    farmHost.commitSucceeds = false;
    farmHost.enoughCoins = false;
    ChoicesCoinOrAdsPopup* popup = Open(150);
    Click(popup->_claimButton);
    Run(1);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(notes, (std::vector<std::string>{"commit 2 coins after 1 refused", "store ChoicesPopup_Claim"}));
}

// A video is available here, so the missing network alone stops the click. Even "run immediate" is
// absent from the notes.
TEST_F(ChoicesCoinOrAdsPopupTest, WatchingOfflineShowsAdsNotReadyAndStartsNoVideo) {
    videos->available = true;
    network->reachable = false;
    ChoicesCoinOrAdsPopup* popup = Open(150);
    Click(popup->_watchButton);
    Frame(0.001f);
    EXPECT_TRUE(videos->shown.empty());
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(manager->HasActivePopup(PopupID::message));
    EXPECT_TRUE(popup->IsShowing());
}

// Each click on watch goes through the immediate queue, so the skipped video leaves one "run
// immediate" without a commit. The second one, watched to the end, adds its own and then the
// commit, and only that closes the action.
TEST_F(ChoicesCoinOrAdsPopupTest, AWatchedVideoCommitsWithoutCoinsAndASkippedOneLeavesThePopupOpen) {
    videos->available = true;
    ChoicesCoinOrAdsPopup* popup = Open(150);
    Click(popup->_watchButton);
    ASSERT_EQ(videos->shown.size(), 1u);
    EXPECT_EQ(videos->shown[0].placement, "Choices");
    EXPECT_EQ(videos->shown[0].source, "ChoicesCoinOrAdsPopup");
    videos->Finish(false);
    Run(1);
    EXPECT_TRUE(popup->IsShowing());

    Click(popup->_watchButton);
    videos->Finish(true);
    Run(1);
    EXPECT_EQ(notes,
              (std::vector<std::string>{"run immediate", "run immediate", "commit 2 video after 1", "action closed"}));
}

// The single note shows that closing passes cancelled = true to the callback and commits nothing.
TEST_F(ChoicesCoinOrAdsPopupTest, TheCloseButtonEndsTheActionCancelled) {
    ChoicesCoinOrAdsPopup* popup = Open(150);
    Click(popup->closeButton);
    Run(1);
    EXPECT_EQ(notes, std::vector<std::string>{"action closed cancelled"});
}

} // namespace
} // namespace Corvella::Tillora
