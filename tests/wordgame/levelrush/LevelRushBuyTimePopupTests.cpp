// The time-is-up popup over its shipped layout: the stage reward and the price it shows, closing with the time
// bought only once it was paid for (coins taken, or a video's reward granted), staying open short of coins or after
// a video closed early, giving up, and a video's late answer after the popup closed doing nothing; the video offer
// shown only while a video can show.

#include "events/levelrush/LevelRushTestSupport.h"

#include "wordgame/levelrush/LevelRushBuyTimePopup.h"
#include "wordgame/levelrush/LevelRushLayouts.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// Opens the real popup from its shipped layout, presses its buttons and records the outcome in two
// lists. `acts` holds what the popup asked for (a purchase, a video, the video's time) and
// `closes` holds how each show ended. The purchase and the video are callbacks of the fixture: the
// purchase answers at once, while the video's answer is kept in `videoDone` until a test calls it,
// so a test decides when and how a video ends. Run advances time between the steps, for the show,
// the hide and the popup's regular check for a ready video.
class LevelRushBuyTimePopupTest : public Popups::Testing::PopupTest {
protected:
    LevelRushBuyTimePopupTest() {
        rush.Configure({Testing::RushCampaign(1, LevelRushTypes::SKU, Testing::ThreeFiveSeven())});
        feature = rush.Start();
        campaign = rush.Started(*feature);
        // Only stores the answer, which leaves the popup waiting for its video; a later video
        // replaces the stored one.
        videoServices->WatchVideo = [this](const Popups::FunnelPtr&, std::function<void(bool)> done) {
            acts.push_back("video");
            videoDone = std::move(done);
        };
        videoServices->CanShowVideo = [this] { return videoReady; };
        auto loader = Popups::PopupLayouts::CreateLoader();
        // The popup gets the shared services object, not a copy of its callbacks made here, so a
        // test can still change them before it calls Open.
        LevelRushLayouts::Register(*loader, videoServices);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::level_rush_time_is_up_popup,
                        std::string(LevelRushLayouts::TimeIsUpLayout) + ".json");
    }
    // Done here and not left to the base class, whose destructor runs after the fields below are
    // gone, while the popup's callbacks still point at them.
    ~LevelRushBuyTimePopupTest() override { ReleaseScene(); }

    // Shows the popup and lets half a second pass. The result is null if the popup isn't loaded or
    // has another type, so the tests check it before use.
    LevelRushBuyTimePopup* Open(bool coinsSuffice = true) {
        auto inData = std::make_shared<LevelRushTimeIsUpInData>(campaign);
        // `coinsSuffice` is captured by value because the purchase happens after Open has
        // returned.
        inData->BuyTime = [this, coinsSuffice](const Popups::FunnelPtr&) {
            acts.push_back("buy");
            return coinsSuffice;
        };
        inData->GrantVideoTime = [this] { acts.push_back("video time"); };
        EXPECT_TRUE(manager->Show(
            Popups::PopupID::level_rush_time_is_up_popup, inData, [this](bool, Popups::PopupDataPtr outData) {
                // The cast also gives null when the popup closed without any out-data, which is
                // recorded apart from a close that says no time was bought.
                const auto* data = dynamic_cast<const LevelRushBuyTimeClosePopupData*>(outData.get());
                closes.push_back(data == nullptr ? "no out-data" : data->IsTimeBought() ? "bought" : "not bought");
            }));
        Run(0.5);
        return dynamic_cast<LevelRushBuyTimePopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::level_rush_time_is_up_popup));
    }

    Testing::RushFixture rush;
    std::shared_ptr<LevelRushFeature> feature;
    std::shared_ptr<LevelRushCampaign> campaign;
    std::shared_ptr<LevelRushBuyTimeServices> videoServices = std::make_shared<LevelRushBuyTimeServices>();
    std::function<void(bool)> videoDone;
    bool videoReady = true;
    std::vector<std::string> acts;
    std::vector<std::string> closes;
};

TEST_F(LevelRushBuyTimePopupTest, ShowsTheStageRewardAndThePriceOfMoreTimeAndPlaysItsOutStateOnHiding) {
    LevelRushBuyTimePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_trophyCupValue->Text(), "+50");
    EXPECT_EQ(popup->_saveBonusValue->Text(), "100");
    ASSERT_NE(popup->_time.Get(), nullptr);
    EXPECT_EQ(popup->_time->Text(), "60 s for") << "the layout's, untouched";
    EXPECT_TRUE(popup->_videoBonus->GetGameObject()->ActiveSelf());
    ASSERT_NE(popup->_mainAnimator.Get(), nullptr);
    // The animator is checked right after the press, with no time run: the out state is entered at
    // once, and the popup may be gone when hiding ends.
    popup->_loseBonus->Press();
    EXPECT_TRUE(popup->_mainAnimator->GetAnimator().IsInState(LevelRushBuyTimePopup::OutState)) << "hiding";
}

TEST_F(LevelRushBuyTimePopupTest, ClosesWithTheTimeBoughtOnlyOnceItIsPaidFor) {
    struct Case {
        const char* name;
        bool coinsSuffice;
        // The second argument is a reference to `videoDone`, which is still empty when the row
        // starts; pressing the video button fills it, so a row can answer its own video right
        // after the press.
        std::function<void(LevelRushBuyTimePopup&, std::function<void(bool)>&)> act;
        std::vector<std::string> acts;
        std::vector<std::string> closes;
    };
    const std::vector<Case> cases{
        {"coins", true, [](auto& p, auto&) { p._saveBonus->Press(); }, {"buy"}, {"bought"}},
        {"short of coins", false, [](auto& p, auto&) { p._saveBonus->Press(); }, {"buy"}, {}},
        {"given up", true, [](auto& p, auto&) { p._loseBonus->Press(); }, {}, {"not bought"}},
        {"video watched",
         true,
         [](auto& p, auto& done) {
             p._videoBonus->Press();
             done(true);
         },
         {"video", "video time"},
         {"bought"}},
        {"video closed early",
         true,
         [](auto& p, auto& done) {
             p._videoBonus->Press();
             done(false);
         },
         {"video"},
         {}},
        {"coins while the video runs",
         true,
         [](auto& p, auto&) {
             // With the video unanswered, neither the purchase nor giving up gets through: only
             // "video" is recorded and nothing closes.
             p._videoBonus->Press();
             p._saveBonus->Press();
             p._loseBonus->Press();
         },
         {"video"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also drops the "not bought" that closing a popup left open by the row before has
        // recorded.
        acts.clear();
        closes.clear();
        LevelRushBuyTimePopup* popup = Open(c.coinsSuffice);
        ASSERT_NE(popup, nullptr);
        c.act(*popup, videoDone);
        Run(0.5);
        EXPECT_EQ(acts, c.acts);
        EXPECT_EQ(closes, c.closes);
        // Asked again: the manager may have released the popup once hidden.
        popup = dynamic_cast<LevelRushBuyTimePopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::level_rush_time_is_up_popup));
        const bool showing = popup != nullptr && popup->IsShowing();
        // The popup must still be open exactly in the rows that expect no close, such as being
        // short of coins.
        EXPECT_EQ(showing, c.closes.empty());
        if (showing) {
            // A pending video is answered first, because giving up is ignored while one runs; the
            // popup would then stay open into the next row.
            popup->IsWaitingForVideo() ? videoDone(false) : void();
            popup->_loseBonus->Press();
            Run(0.5);
        }
        // A row that answers a video without starting one would now call an empty function, which
        // throws, instead of reaching an old popup's answer.
        videoDone = nullptr;
    }
}

TEST_F(LevelRushBuyTimePopupTest, AVideoAnsweringAfterThePopupClosedGrantsNothing) {
    LevelRushBuyTimePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->_videoBonus->Press();
    ASSERT_TRUE(videoDone);
    // Closes while the video is still unanswered and passes no out-data.
    popup->Hide(true);
    Run(0.5);
    // Copied so that the first show's answer is kept whatever the second show does with
    // `videoDone`.
    auto late = videoDone;
    Open();
    late(true);
    EXPECT_EQ(acts, std::vector<std::string>{"video"}) << "the earlier show's video grants no time to this one";
    // One entry, from the first show: the late answer has not closed the second one either.
    EXPECT_EQ(closes, std::vector<std::string>{"no out-data"});
}

TEST_F(LevelRushBuyTimePopupTest, TheVideoOfferShowsOnlyWhileAVideoCanShow) {
    const auto shown = [](LevelRushBuyTimePopup* popup) { return popup->_videoBonus->GetGameObject()->ActiveSelf(); };
    // None ready at the show: hidden, and its press (a button of the template may call it) runs no video.
    videoReady = false;
    LevelRushBuyTimePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(shown(popup));
    popup->OnWatchAds();
    EXPECT_TRUE(acts.empty());
    EXPECT_FALSE(popup->IsWaitingForVideo());
    // One finished loading while the popup is open: shown within a second.
    videoReady = true;
    // A little over one second, so that the popup's check for a ready video has surely come round.
    Run(1.1);
    EXPECT_TRUE(shown(popup));
    // Pressed, then closed before its reward, none left: hidden again and the popup still open.
    popup->_videoBonus->Press();
    ASSERT_TRUE(videoDone);
    videoReady = false;
    videoDone(false);
    // No time is run before this check: the end of the video itself updates the button.
    EXPECT_FALSE(shown(popup));
    EXPECT_TRUE(popup->IsShowing());
    // While a video runs the button is left as it was pressed.
    videoReady = true;
    // Brings the button back, hidden since the last video ended with none ready, so that it can be
    // pressed again.
    Run(1.1);
    popup->_videoBonus->Press();
    videoReady = false;
    Run(1.1);
    EXPECT_TRUE(shown(popup)) << "the running video's button";
    // Ends the wait, without which the press on the next line would be ignored.
    videoDone(false);
    popup->_loseBonus->Press();
    Run(0.5);
    // The single entry also shows that neither of the two videos closed early ended the popup.
    EXPECT_EQ(closes, std::vector<std::string>{"not bought"});
}

TEST_F(LevelRushBuyTimePopupTest, WithoutAVideoOfferItsButtonIsHidden) {
    // `videoReady` stays true, so it is the missing callback alone that hides the button.
    videoServices->WatchVideo = nullptr;
    LevelRushBuyTimePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_videoBonus->GetGameObject()->ActiveSelf());
    // Calling an empty std::function throws, so the popup has to check for the callback before it
    // starts a video.
    popup->OnWatchAds();
    EXPECT_TRUE(popup->IsShowing());
}

} // namespace
} // namespace Corvella::Tillora::Presentation
