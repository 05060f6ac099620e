// The reward popup's stand-in as the player sees it: the shipped template shown by the reward action, its
// header, body and item lines, the count-up on the reward overlay and the collection, by itself or by its button.

#include "ui/popups/framework/PopupTestSupport.h"

#include "rewards/WelcomeBackGiftStandInPopup.h"
#include "store/actions/SkuBundleRewardAction.h"

#include "placements/PlacementTestSupport.h"
#include "platform/frontend/ScreenReader.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuTestCatalog.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;

// The overlay: writes what it counts up and closes when the test says.
class Overlay final : public IRewardPresentation {
public:
    void ShowReward(const SkuBundle& reward, const std::string&, const std::string&, bool, float,
                    std::function<void()> closedCallback) override {
        // Only the coin amount is kept, so a bundle of 1,400 coins and 2 hammers is recorded as
        // 1400.
        shown.push_back(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)));
        // The count-up counts as finished only when a test calls this, which leaves time to look
        // at the popup while it waits.
        closed = std::move(closedCallback);
    }
    std::vector<std::int64_t> shown;
    std::function<void()> closed;
};

class RewardPopupStandInTest : public Popups::Testing::PopupTest, protected PlacementFixture {
protected:
    RewardPopupStandInTest() {
        AppCatalog();
        auto loader = Popups::PopupLayouts::CreateLoader();
        // The lambda reads the overlay member at each call and keeps no copy, so a test can set it
        // to nullptr later and the layout then gets none.
        WelcomeBackGiftStandInPopup::RegisterLayout(*loader, [this] { return overlay; });
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::welcome_back_gift, "welcome_back_gift_popup.json");
        placements->AddPlacement("AppLoaded");
        placements->Invoke("AppLoaded");
    }
    // The scene has to go in this body: overlay is destroyed right after it, and the layout's
    // lambda reads that member through this.
    ~RewardPopupStandInTest() override { ReleaseScene(); }

    void Step(double seconds) {
        // Time runs in frames of 0.1 s. Adding 0.5 before the cast rounds to the nearest frame, so
        // 1.8 s gives 18 frames even if the product lands just under 18.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            placements->Update();
            Frame(0.1f);
        }
    }
    WelcomeBackGiftStandInPopup* Popup() {
        // The cast turns a popup of another type into nullptr, so the result needs a check before
        // its first use.
        return dynamic_cast<WelcomeBackGiftStandInPopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::welcome_back_gift));
    }
    Strings Screen() { return Engine::Frontend::ScreenReader::Read(*ui).lines; }
    void Present(bool autoCollect, float delay, std::string body = {}) {
        const SkuBundle reward{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 1400),
                               SkuItem(static_cast<std::uint16_t>(SkuId::Hammer), 2)};
        placements->Invoke(std::make_shared<Presentation::SkuBundleRewardAction>(
                               reward, nullptr, Funnel::CreateDefault(), "Thank you for your purchase, enjoy!",
                               std::move(body), autoCollect, delay, 0.0f),
                           0);
    }

    std::shared_ptr<Overlay> overlay = std::make_shared<Overlay>();
};

TEST_F(RewardPopupStandInTest, AutoCollectCountsUpAfterTheDelayAndClosesWhenTheOverlayHasCounted) {
    struct Case {
        float delay;
        double countsAfter;
    };
    // Each case looks 0.2 s to either side of the expected moment: at 0.5 + 0.3 = 0.8 s and 1.2 s
    // around 1.0, and at 0.5 + 1.8 = 2.3 s and 2.7 s around 2.5. A delay of zero still waits about
    // a second before the coins count up.
    for (const Case c : {Case{0.0f, 1.0}, Case{2.5f, 2.5}}) {
        SCOPED_TRACE(c.delay);
        // Both cases use the same overlay, and the first one's 1400 would fail the "not collected"
        // check of the second.
        overlay->shown.clear();
        Present(true, c.delay);
        Step(0.5);
        ASSERT_NE(Popup(), nullptr);
        ASSERT_TRUE(Popup()->IsShowing());
        EXPECT_EQ(Screen(), (Strings{"Thank you for your purchase, enjoy!", "+1,400 Coins", "+2 Hammer"}))
            << "no collect button with auto-collect";
        Step(c.countsAfter - 0.7);
        EXPECT_TRUE(overlay->shown.empty()) << "not collected before its delay";
        Step(0.4);
        EXPECT_EQ(overlay->shown, std::vector<std::int64_t>{1400});
        EXPECT_TRUE(Popup()->IsShowing()) << "the popup waits for the count-up";
        overlay->closed();
        Step(1.0);
        EXPECT_FALSE(manager->HasActivePopups());
    }
}

TEST_F(RewardPopupStandInTest, WithoutAutoCollectTheButtonCollectsAndABodyShows) {
    Present(false, 0.0f, "From the shop");
    // Three seconds outlast both waits of the auto-collect test, so a collection without the
    // button would show up here.
    Step(3.0);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Screen(), (Strings{"Thank you for your purchase, enjoy!", "From the shop", "+1,400 Coins", "+2 Hammer",
                                 "[1] Collect"}));
    EXPECT_TRUE(overlay->shown.empty()) << "nothing is collected without the button";
    // No frame is stepped between the click and the check, so the overlay must be called within
    // the click itself.
    Popup()->_collectButton->OnClick().Invoke();
    EXPECT_EQ(overlay->shown, std::vector<std::int64_t>{1400});
    overlay->closed();
    Step(1.0);
    EXPECT_FALSE(manager->HasActivePopups());

    // Without an overlay the collection closes the popup at once; the template's header stands for none.
    overlay = nullptr;
    placements->Invoke(std::make_shared<Presentation::SkuBundleRewardAction>(
                           SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 20)}, nullptr,
                           Funnel::CreateDefault(), "", "", false, 0.0f, 0.0f),
                       0);
    Step(1.0);
    EXPECT_EQ(Screen(), (Strings{"Enjoy Your Reward!", "+20 Coins", "[1] Collect"}));
    Popup()->_collectButton->OnClick().Invoke();
    Step(1.0);
    EXPECT_FALSE(manager->HasActivePopups());
}

} // namespace
} // namespace Corvella::Tillora::Testing
