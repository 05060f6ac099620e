// The level rush's completion popup over its shipped layout and its action: shown only with unseen rewards and in
// the farm, the rewards since the last one ("+150 coins"), closed by "Collect" or by itself after 3 seconds, and the
// close clearing the unseen rewards so that the next return to the lobby shows nothing.

#include "events/levelrush/LevelRushTestSupport.h"

#include "wordgame/levelrush/LevelRushCompletePopup.h"
#include "wordgame/levelrush/LevelRushLayouts.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora::Presentation {
namespace {

class LevelRushCompletePopupTest : public Popups::Testing::PopupTest {
protected:
    LevelRushCompletePopupTest() {
        rush.Configure({Testing::RushCampaign(1, LevelRushTypes::SKU, Testing::ThreeFiveSeven())});
        feature = rush.Start();
        campaign = rush.Started(*feature);
        lobby->Register(rush.messenger);
        auto loader = Popups::PopupLayouts::CreateLoader();
        LevelRushLayouts::Register(*loader, nullptr, nullptr, lobby);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::level_rush_complete_popup,
                        std::string(LevelRushLayouts::CompleteLayout) + ".json");
    }
    ~LevelRushCompletePopupTest() override { ReleaseScene(); }

    std::shared_ptr<LevelRushCompletePopupAction> Action() {
        return std::make_shared<LevelRushCompletePopupAction>(campaign, GameMode::Vistara, nullptr,
                                                              Funnel::CreateDefault(), lobby, [this] { return mode; });
    }
    LevelRushCompletePopup* Popup() const {
        return dynamic_cast<LevelRushCompletePopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::level_rush_complete_popup));
    }
    void WinLevels(int levels) {
        for (int i = 0; i < levels; ++i) {
            feature->PayWonLevel(rush.LevelFunnel());
        }
    }

    Testing::RushFixture rush;
    std::shared_ptr<LevelRushFeature> feature;
    std::shared_ptr<LevelRushCampaign> campaign;
    std::shared_ptr<LevelRushLobbyState> lobby = std::make_shared<LevelRushLobbyState>();
    GameMode mode = GameMode::Vistara;
};

TEST_F(LevelRushCompletePopupTest, ShowsNothingWithoutUnseenRewardsOrOutsideTheFarm) {
    EXPECT_TRUE(Action()->InvokeAsync(CancellationToken()).IsCompletedSuccessfully()) << "nothing unseen";
    WinLevels(2);
    campaign->ResetProgress(nullptr);
    EXPECT_EQ(lobby->UnseenProgress(), 0) << "a reset before the lobby";
    EXPECT_TRUE(Action()->InvokeAsync(CancellationToken()).IsCompletedSuccessfully());
    WinLevels(1);
    mode = GameMode::Word;
    EXPECT_TRUE(Action()->InvokeAsync(CancellationToken()).IsCompletedSuccessfully());
    EXPECT_FALSE(manager->HasActivePopups());
}

TEST_F(LevelRushCompletePopupTest, ShowsTheRewardsSinceTheLastOneAndItsCloseClearsThem) {
    for (const bool collect : {true, false}) {
        SCOPED_TRACE(collect ? "collected" : "closed by itself");
        campaign->ClearProgress(nullptr);
        WinLevels(3);
        ASSERT_EQ(lobby->UnseenProgress(), 150);
        // The queue holds the action while it runs.
        const auto action = Action();
        Task<> shown = action->InvokeAsync(CancellationToken());
        Run(0.5);
        LevelRushCompletePopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsShowing());
        EXPECT_EQ(popup->_customItemValue->Text(), "+150");
        EXPECT_EQ(popup->_itemName->Text(), "coins");
        EXPECT_FALSE(shown.IsCompleted());
        if (collect) {
            popup->_collectButton->Press();
        } else {
            Run(2);
            EXPECT_TRUE(popup->IsShowing());
            Run(1);
        }
        Run(0.5);
        // Asked again: the manager may have released the popup once hidden.
        const auto* after = manager->GetPopupByIdIfLoaded(Popups::PopupID::level_rush_complete_popup);
        EXPECT_FALSE(after != nullptr && after->IsShowing());
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_EQ(lobby->UnseenProgress(), 0);
        EXPECT_FALSE(lobby->UnseenSkuReward().has_value());
    }
}

} // namespace
} // namespace Corvella::Tillora::Presentation
