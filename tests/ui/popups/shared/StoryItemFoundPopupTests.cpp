/*
 * Shows two reward popups through the popup manager, lets simulated time pass, presses the claim
 * button and compares what was paid, displayed and reported. The fixture constructors attach
 * widgets to a popup's fields by hand, since no prefab supplies them. Reward assets, balances and
 * journal entries live in fakes that a test fills before the show and reads afterwards. A test has
 * to run time after showing and again after claiming, because the expected state builds up over
 * frames.
 */
#include "SharedPopupTestSupport.h"

#include "ui/items/SkuIconTable.h"
#include "ui/popups/shared/GenericGiftPopup.h"
#include "ui/popups/shared/StoryItemFoundPopup.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;

class StoryItemFoundPopupTest : public SharedPopupTest {
protected:
    StoryItemFoundPopupTest() {
        popup = ScenePopup<StoryItemFoundPopup>(PopupID::achievement);
        Engine::GameObject* root = popup->GetGameObject();
        claim = Part<Engine::UI::Button>(root, "Claim");
        popup->_claimButton.Reset(claim);
        popup->_headerFront.Reset(Part<Engine::UI::TextLabel>(root, "Header"));
        popup->_descriptionText.Reset(Part<Engine::UI::TextLabel>(root, "Description"));
        popup->_iconImage.Reset(Part<Engine::UI::Image>(root, "Icon"));
        popup->_rewardImage.Reset(Part<Engine::UI::Image>(root, "Reward"));
        coinPanel = Object(root, "CoinPanel");
        popup->_coinPanel.Reset(coinPanel);
        // This counter hangs under the coin panel and disappears with it, while the reward amount
        // hangs under the root and stays visible for rewards that are not coins.
        coins = Counter(coinPanel, "Coins");
        amount = Counter(root, "Amount");
        popup->_coinCounterFakeText.Reset(coins);
        popup->_rewardAmountText.Reset(amount);
        popup->SetServices(shared);
    }

    // The asset is filed under id, but its own id field takes fileId when one is given. Passing
    // "renamed" and "another_name" therefore makes an asset that the lookup finds but whose
    // content does not match the request.
    void Asset(const std::string& id, SkuId reward, std::int32_t rewardAmount, std::string fileId = "") {
        AchivementPopupReward_SO asset;
        asset.id = fileId.empty() ? id : fileId;
        asset.headerText = "You found an item!";
        asset.contentSprite = "items/" + id;
        asset.contentText = "An old lantern.";
        asset.reward = reward;
        asset.rewardAmount = rewardAmount;
        rewards->assets[id] = asset;
    }

    StoryItemFoundPopup* popup = nullptr;
    Engine::UI::Button* claim = nullptr;
    Engine::GameObject* coinPanel = nullptr;
    Effects::UITextCounterEffect* coins = nullptr;
    Effects::UITextCounterEffect* amount = nullptr;
    // Outcome(outcomes) reports here how a shown popup ended. One show is expected to add one
    // "closed" entry, so a second entry would mean a double report.
    std::vector<std::string> outcomes;
};

TEST_F(StoryItemFoundPopupTest, ACoinRewardIsPaidWhenShownAndCountedIntoTheDisplayOnClaim) {
    inventory->amounts[SkuId::Coins] = 100;
    Asset("old_lantern", SkuId::Coins, 50);
    ASSERT_TRUE(manager->Show(PopupID::achievement, std::make_shared<Popups::StoryItemFoundPopupInData>("old_lantern"),
                              Outcome(outcomes)));
    Run(0.5);
    // The payment precedes the claim: 100 + 50 is already 150 here. A player who leaves without
    // pressing the button keeps the reward.
    EXPECT_EQ(inventory->GetAmount(SkuId::Coins), 150) << "paid while the popup shows";
    EXPECT_EQ(inventory->senders, (std::vector<std::string>{"Storyline/AchivementPopup"}));
    // The label shows the balance from before the payment, so it disagrees with the inventory
    // until the claim starts the count.
    EXPECT_EQ(TextOf(coins), "100");
    EXPECT_EQ(TextOf(amount), "50");
    EXPECT_TRUE(coinPanel->ActiveSelf());
    EXPECT_EQ(popup->_headerFront->Text(), "You found an item!");
    EXPECT_EQ(popup->_iconImage->Sprite(), "items/old_lantern");
    EXPECT_EQ(popup->_rewardImage->Sprite(), SkuIconTable::SpriteOf(SkuId::Coins));
    EXPECT_EQ(rewards->releases, (std::vector<std::string>{"old_lantern"})) << "the asset is released once read";

    claim->Press();
    EXPECT_FALSE(claim->GetGameObject()->ActiveSelf());
    // At 0.3 seconds the count is still running and closing must wait for it. The further second
    // covers the rest of the count and the hiding.
    Run(0.3);
    EXPECT_TRUE(outcomes.empty()) << "it waits for the count";
    Run(1.0);
    EXPECT_EQ(TextOf(coins), "150");
    // The two counters move in opposite directions, coins from 100 to 150 and the amount from 50
    // to 0, so the sum on screen ends where the inventory already was.
    EXPECT_EQ(TextOf(amount), "0");
    EXPECT_EQ(outcomes, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(inventory->GetAmount(SkuId::Coins), 150) << "claiming pays nothing more";
    EXPECT_EQ(popup->_iconImage->Sprite(), "") << "the item picture is let go on hiding";
}

TEST_F(StoryItemFoundPopupTest, AHammerHidesTheCoinPanelAndShowsItsPicture) {
    Asset("rusty_hammer", SkuId::Hammer, 1);
    ASSERT_TRUE(manager->Show(PopupID::achievement, std::make_shared<Popups::StoryItemFoundPopupInData>("rusty_hammer"),
                              Outcome(outcomes)));
    Run(0.5);
    // The panel shows a coin balance, which a hammer does not change. The reward picture and the
    // payment still go through the same path as for coins.
    EXPECT_FALSE(coinPanel->ActiveSelf());
    EXPECT_EQ(popup->_rewardImage->Sprite(), SkuIconTable::SpriteOf(SkuId::Hammer));
    EXPECT_EQ(inventory->GetAmount(SkuId::Hammer), 1);
}

TEST_F(StoryItemFoundPopupTest, AMissingOrMisnamedAssetPaysNothingAndClosesAtOnce) {
    // "no_such_item" has no entry at all, while this one exists with a different id inside. Both
    // must end in the same skip with the same console message.
    Asset("renamed", SkuId::Coins, 50, "another_name");
    struct Case {
        const char* id;
    };
    for (const Case& c : {Case{"no_such_item"}, Case{"renamed"}}) {
        SCOPED_TRACE(c.id);
        // The two passes share one fixture. Without this reset the second pass would find two
        // "closed" entries and fail.
        outcomes.clear();
        console->lines.clear();
        ASSERT_TRUE(manager->Show(PopupID::achievement, std::make_shared<Popups::StoryItemFoundPopupInData>(c.id),
                                  Outcome(outcomes)));
        Run(0.5);
        EXPECT_EQ(outcomes, (std::vector<std::string>{"closed"})) << "not cancelled, so the script goes on";
        EXPECT_TRUE(console->Has(std::string("There is no <color=cyan>") + c.id +
                                 "</color> file in Resources/RewardPopupSettings/...! folder. Achivement Popup is "
                                 "skipped"));
        // No balance was set up in this test, so 0 shows that the 50 coins of the misnamed asset
        // were not paid.
        EXPECT_EQ(inventory->GetAmount(SkuId::Coins), 0);
        EXPECT_FALSE(manager->HasActivePopups());
    }
}

TEST_F(StoryItemFoundPopupTest, WithoutAnItemIdThePopupClosesWithoutLookingAnythingUp) {
    ASSERT_TRUE(manager->Show(PopupID::achievement, std::make_shared<Popups::StoryItemFoundPopupInData>(""),
                              Outcome(outcomes)));
    Run(0.5);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"closed"}));
    // An empty id is turned away before the lookup, so not even a failed load is recorded.
    EXPECT_TRUE(rewards->loads.empty());
}

// The gift hands over to the gift popup with the caller's completion object; when the hand-over fails the
// caller still learns that it is over.
class GenericGiftPopupTest : public SharedPopupTest {
protected:
    GenericGiftPopupTest() {
        gift = ScenePopup<GenericGiftPopup>(PopupID::welcome_back_gift);
        claim = Part<Engine::UI::Button>(gift->GetGameObject(), "Claim");
        gift->_claimButton.Reset(claim);
        gift->_coinCounterFakeText.Reset(Counter(gift->GetGameObject(), "Coins", 0.2f));
    }

    GenericGiftPopup* gift = nullptr;
    Engine::UI::Button* claim = nullptr;
    std::vector<std::string> outcomes;
};

TEST_F(GenericGiftPopupTest, TheClaimOpensTheGiftPopupWithTheCallersCompletion) {
    // This popup takes the place of the gift popup and writes its calls to the journal under its
    // tag. That is how the test sees that the hand-over reached it, and that it came without data.
    auto* next = ScenePopup<Popups::Testing::JournalPopup>(PopupID::gift_popup);
    next->tag = "gift_popup";
    // The probe writes to the same journal, so counting "SetCompleted" entries gives the number of
    // times the caller was told.
    auto completion = std::make_shared<Popups::Testing::CompletionProbe>(journal);
    ASSERT_TRUE(
        manager->Show(PopupID::welcome_back_gift, nullptr, Outcome(outcomes), nullptr, nullptr, completion, nullptr));
    Run(0.5);
    claim->Press();
    Run(1.0);
    // The first popup reports its own close even though the second one is now open: closing and
    // completing are separate signals.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"closed"}));
    EXPECT_TRUE(next->IsShowing());
    // Responsibility for the completion moves with the object. If the first popup completed it as
    // well, the caller would go on while the gift is still on screen.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "SetCompleted"), 0) << "the gift popup completes it";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "gift_popup:OnShowing(none)"), journal.end());
}

TEST_F(GenericGiftPopupTest, AFailingClaimStillCompletesTheCaller) {
    // No gift popup is registered: the hand-over fails.
    auto completion = std::make_shared<Popups::Testing::CompletionProbe>(journal);
    // The show itself succeeds, since the missing popup matters only once the claim is pressed.
    ASSERT_TRUE(
        manager->Show(PopupID::welcome_back_gift, nullptr, Outcome(outcomes), nullptr, nullptr, completion, nullptr));
    Run(0.5);
    claim->Press();
    Run(1.0);
    // Exactly one completion is required: none would leave the caller waiting for a popup that
    // never opens, and two would report the same end twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "SetCompleted"), 1);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(manager->HasActivePopups());
}

} // namespace
} // namespace Corvella::Tillora::Testing
