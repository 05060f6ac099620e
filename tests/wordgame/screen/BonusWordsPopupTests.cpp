// The shipped bonus-words popup and its action: the rows and the progress bar, the prize, collecting a full
// bar (by itself after 1 s or by the close button), the reward played before the popup opens again, and the
// beetle booster for a reward of Beetles only.

#include "BonusWordsTestSupport.h"

#include "puzzle/plugins/BeetleBoosterPlayAction.h"
#include "puzzle/plugins/BeetleBoosterPlayMessage.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation::Testing {
namespace {

// Runs the bonus-words popup against the fixture's fake campaign and follows one action from
// opening through collection to reopening. Each test puts its words, bar value and reward into the
// campaign first, then calls Open, which starts the action and steps the frames until the popup
// shows. From there Step moves the time on, so what a test expects depends on the 0.3 s that Open
// has already used. Results are read from the popup's widgets, from the funnels the fake bar
// recorded and from messages sent through the shared messenger.
class BonusWordsPopupTest : public BonusWordsTest {
protected:
    BonusWordsPopup* Open() {
        action = BonusWordsPopupAction::CreateAndRun(
            *placements, feature->CreateFunnel("BonusWordsButtonController", "icon_clicked"), {messenger});
        Step(0.3);
        BonusWordsPopup* popup = Popup();
        EXPECT_TRUE(popup != nullptr && popup->IsShowing());
        return popup;
    }
    // Reads the labels of the rows in their displayed order, so a comparison checks the order and
    // the number of the words as well as their text.
    static std::vector<std::string> RowTexts(const BonusWordsPopup& popup) {
        std::vector<std::string> texts;
        for (BonusWordItemView* row : popup.Rows()) {
            texts.push_back(row->_wordText->Text());
        }
        return texts;
    }

    // Holds the action of the latest Open; a test that opens again replaces it.
    std::shared_ptr<BonusWordsPopupAction> action;
};

TEST_F(BonusWordsPopupTest, TheRowsAndTheBarShowTheCampaign) {
    struct Case {
        std::int32_t value;
        float slider;
        bool fill;
        const char* text;
    };
    // The fake bar's max is 10, so a value of 4 gives 4 / 10 = 0.4. At 0 the slider is still
    // expected at 0.06, with the fill object hidden, so the two have to be checked separately.
    for (const Case c : {Case{0, 0.06f, false, "0/10"}, Case{1, 0.1f, true, "1/10"}, Case{4, 0.4f, true, "4/10"}}) {
        campaign->words = {"ART", "TAR"};
        campaign->bar->value = c.value;
        BonusWordsPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(RowTexts(*popup), (std::vector<std::string>{"ART", "TAR"}));
        EXPECT_FLOAT_EQ(popup->_progressBar->Value(), c.slider) << c.text;
        EXPECT_EQ(popup->_progressFill->ActiveSelf(), c.fill) << c.text;
        EXPECT_EQ(popup->_progressText->Text(), c.text);
        // The default reward is a single item, 25 of SKU 1, so it is written out beside the bar
        // and the button for the list stays hidden.
        EXPECT_TRUE(popup->_oneSku->ActiveSelf());
        EXPECT_EQ(popup->_oneSkuText->Text(), "Coins 25");
        EXPECT_FALSE(popup->_openTooltipButton->GetGameObject()->ActiveSelf());

        // Not full: nothing is collected, and the close button only closes.
        Step(1.5);
        EXPECT_TRUE(popup->IsShowing());
        popup->_popupCloseButton->OnClick().Invoke();
        Step(0.5);
        EXPECT_FALSE(PopupShowing());
        EXPECT_TRUE(campaign->bar->collectFunnels.empty());
        EXPECT_TRUE(RewardsShown().empty());
    }
}

TEST_F(BonusWordsPopupTest, APrizeOfSeveralItemsOpensItsListFromAButton) {
    // Two items in one bundle switch the popup from the single prize label to the button; the
    // tooltip starts hidden and gets its text checked only once the button has been clicked.
    campaign->bar->reward = std::make_shared<SkuBundle>(std::initializer_list<SkuItem>{SkuItem(1, 50), SkuItem(12, 1)});
    BonusWordsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_oneSku->ActiveSelf());
    ASSERT_TRUE(popup->_openTooltipButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->_prizeTooltip->ActiveSelf());
    popup->_openTooltipButton->OnClick().Invoke();
    EXPECT_TRUE(popup->_prizeTooltip->ActiveSelf());
    EXPECT_NE(popup->_prizeTooltipText->Text().find("Coins 50"), std::string::npos);
}

TEST_F(BonusWordsPopupTest, AFullBarCollectsAfterOneSecondPlaysTheRewardAndOpensAgain) {
    campaign->words = {"ART"};
    // Exactly at the max of 10 counts as full, since the bar compares with greater or equal.
    campaign->bar->value = 10;
    std::vector<std::string> counterUpdates;
    MessengerExtensions::Register<TriggerSkuCounterUpdateMessage>(
        *messenger, counterUpdates, [](std::vector<std::string>& updates, TriggerSkuCounterUpdateMessage& m) {
            updates.push_back(ToString(m.Sku()) + "/" + m.Sender());
        });
    BonusWordsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Together with the 0.3 s of Open this is 0.8 s, still short of the one second wait. The next
    // 0.7 s brings it to 1.5 s, well past it, so neither check sits on the boundary.
    Step(0.5);
    EXPECT_TRUE(campaign->bar->collectFunnels.empty());
    Step(0.7);
    ASSERT_EQ(campaign->bar->collectFunnels.size(), 1u);
    // The collection names the popup as its source and the automatic trigger, not the button
    // funnel that Open handed to the action.
    EXPECT_EQ(*campaign->bar->collectFunnels[0]->Source(), "BonusWordsPopup");
    EXPECT_EQ(*campaign->bar->collectFunnels[0]->Trigger(), "auto_collect_reward");
    EXPECT_EQ(counterUpdates, (std::vector<std::string>{"Coins/BonusWords"}));

    Step(1.5);
    EXPECT_EQ(RewardsShown(), (std::vector<std::int64_t>{25}));
    EXPECT_TRUE(PopupShowing());
    // Collecting took 10 from 10, so the popup that opened again shows an empty bar. Popup() is
    // asked anew here instead of using the earlier pointer.
    EXPECT_EQ(Popup()->_progressText->Text(), "0/10");
    // The reopened popup now stays up for longer than the one second wait, which proves that an
    // empty bar does not start a second collection.
    Step(1.5);
    EXPECT_EQ(campaign->bar->collectFunnels.size(), 1u);
    // The recipient is a local vector while the messenger belongs to the fixture and outlives it,
    // so the registration has to go before the test returns.
    MessengerExtensions::UnregisterAll(*messenger, counterUpdates);
}

TEST_F(BonusWordsPopupTest, TheCloseButtonCollectsAFullBarToo) {
    // A value above the max shows that the surplus survives: 12 - 10 leaves 2, and the reopened
    // popup reads 2/10.
    campaign->bar->value = 12;
    BonusWordsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->_popupCloseButton->OnClick().Invoke();
    // Checked before any Step, so the click itself must collect, without waiting for a frame or
    // for the one second timer.
    EXPECT_EQ(campaign->bar->collectFunnels.size(), 1u);
    Step(1.5);
    EXPECT_EQ(RewardsShown(), (std::vector<std::int64_t>{25}));
    EXPECT_TRUE(PopupShowing());
    EXPECT_EQ(Popup()->_progressText->Text(), "2/10");
}

TEST_F(BonusWordsPopupTest, OneBeetlePlaysTheBeetleBoosterAndABeetleWithCoinsTheRewardPopup) {
    // This action is never run; it only serves to call CreateRewardAction, which is why it can do
    // without placements. The casts on the results tell which kind of action was chosen.
    BonusWordsPopupAction popupAction(nullptr, Funnel::Create("a", "b", "BonusWords"), {messenger});
    const auto beetle = std::make_shared<SkuBundle>(SkuItem(static_cast<std::uint16_t>(SkuId::Beetle), 1));
    const auto played = std::dynamic_pointer_cast<BeetleBoosterPlayAction>(popupAction.CreateRewardAction(beetle));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->BeetleCount(), 1);
    EXPECT_EQ(played->Reward(), beetle);

    // The same single beetle plus 30 of SKU 1 is no longer a reward of beetles only, so the choice
    // falls to the reward popup, which must still carry the coins.
    const auto mixed = std::make_shared<SkuBundle>(
        std::initializer_list<SkuItem>{SkuItem(static_cast<std::uint16_t>(SkuId::Beetle), 1), SkuItem(1, 30)});
    const auto reward = std::dynamic_pointer_cast<SkuBundleRewardAction>(popupAction.CreateRewardAction(mixed));
    ASSERT_NE(reward, nullptr);
    const auto inData = std::dynamic_pointer_cast<WelcomeBackGiftPopupInData>(reward->PopupInData());
    ASSERT_NE(inData, nullptr);
    EXPECT_TRUE(inData->AutoCollect);
    EXPECT_EQ(inData->DelayBeforeAutocollect, 0);
    EXPECT_EQ(inData->HeaderText, "Enjoy Your Reward!") << "no header given: the common reward text";
    EXPECT_EQ(reward->Reward().GetSkuAmount(1), 30);
}

TEST_F(BonusWordsPopupTest, ACollectedBeetleIsPlayedBeforeThePopupOpensAgain) {
    campaign->bar->reward = std::make_shared<SkuBundle>(SkuItem(static_cast<std::uint16_t>(SkuId::Beetle), 2));
    campaign->bar->value = 10;
    std::vector<std::int64_t> beetles;
    MessengerExtensions::Register<BeetleBoosterPlayMessage>(
        *messenger, beetles,
        [](std::vector<std::int64_t>& played, BeetleBoosterPlayMessage& m) { played.push_back(m.BeetleCount()); });
    Open();
    Step(1.5);
    // One message carries the count of 2, rather than one message for each beetle.
    EXPECT_EQ(beetles, (std::vector<std::int64_t>{2}));
    EXPECT_FALSE(PopupShowing());
    EXPECT_TRUE(RewardsShown().empty());
    // While the beetles fly, the popup waits at the head of the queue.
    const auto& queue = *placements->DefaultQueue();
    ASSERT_EQ(queue.Count(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<BonusWordsPopupAction>(queue.begin()->Action), nullptr);
    placements->Dispose();
    MessengerExtensions::UnregisterAll(*messenger, beetles);
}

TEST_F(BonusWordsPopupTest, WithoutACampaignThePopupOnlyCloses) {
    // campaign is a reference to the feature's own pointer, so this reset makes the feature report
    // that it has no campaign. It has to happen before Open, and the popup must still open, with
    // no rows.
    campaign.reset();
    BonusWordsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Rows().empty());
    popup->_popupCloseButton->OnClick().Invoke();
    Step(1);
    EXPECT_FALSE(PopupShowing());
}

} // namespace
} // namespace Corvella::Tillora::Presentation::Testing
