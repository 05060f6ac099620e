// Where a booster button's press goes: the booster when one is owned, an instant buy when the campaign sells
// one use and the coins reach it (else the store, sent for lack of coins), the boosters-purchasing offer, else
// the buy popup; a press while the hammer waits cancels it; nothing during the pre-game boosters or before the
// level is in progress.

#include "BoosterBarTestSupport.h"

#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"

namespace Corvella::Lexiweave::Testing {
namespace {

// Adds just one helper to the shared booster bar fixture: it turns the ids recorded by the fake
// popup shower into strings, in the order shown, so that a table row can state the expected popups
// as plain text and a failure prints readable names.
class UIHintPressTest : public BoosterBarTest {
protected:
    std::vector<std::string> ShownPopups() const {
        std::vector<std::string> ids;
        for (const auto& shown : popupShower->shown) {
            ids.push_back(Popups::PopupIDs::ToString(shown.id));
        }
        return ids;
    }
};

// One press with its starting state and its full expected outcome. An instantPrice of 0 means that
// the campaign sells no single use, and an empty list means that the store or the popup shower
// must not have been called at all.
struct PressCase {
    const char* name;
    std::int64_t owned;
    std::int32_t instantPrice;
    std::int32_t coins;
    bool offer;
    // Expected.
    bool hammerWaits;
    std::vector<std::string> storeSources;
    std::vector<std::string> popups;
};

TEST_F(UIHintPressTest, APressGoesToTheBoosterAnInstantBuyTheStoreTheOfferOrTheBuyPopup) {
    // The rows pin the order of precedence. The first row also has an offer, so owning a hammer
    // wins over it. At a price of 250, holding 250 coins buys and 249 goes to the store, even with
    // the offer present. With no price, 1000 coins change nothing and the offer decides which
    // popup opens.
    const PressCase cases[] = {
        {"owned", 1, 0, 0, true, true, {}, {}},
        {"instant buy with the coins", 0, 250, 250, true, true, {}, {}},
        {"instant buy without the coins", 0, 250, 249, true, false, {"OutOfCoins"}, {}},
        {"a boosters-purchasing offer", 0, 0, 1000, true, false, {}, {"boostersPurchasing_popup"}},
        {"the buy popup", 0, 0, 1000, false, false, {}, {"booster_buy"}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the unlocks, the offers and both records are emptied
        // first. Otherwise a store visit or popup from an earlier row would be compared with this
        // row's expectation.
        campaign->active.clear();
        campaign->Unlock(SkuId::Hammer, c.instantPrice);
        offers->offers.clear();
        if (c.offer) {
            offers->offers.insert(SkuId::Hammer);
        }
        store->shown.clear();
        popupShower->shown.clear();
        LevelSetup setup;
        setup.coins = c.coins;
        Begin(setup);
        // Both amounts are reset before giving, so the row holds exactly its own coins and hammers
        // whatever the previous row or Begin left. The 250 against 249 comparison depends on this.
        profile.profile->UserInventory().Reset(SkuId::Hammer, "Test", "test", nullptr, SkuTransactionFlags::None);
        profile.profile->UserInventory().Reset(SkuId::Coins, "Test", "test", nullptr, SkuTransactionFlags::None);
        Give(SkuId::Coins, c.coins);
        if (c.owned > 0) {
            Give(SkuId::Hammer, c.owned);
        }

        Press(SkuId::Hammer);
        Step(0.01f);
        EXPECT_EQ(controller->PlayerSelectingHammerHint(), c.hammerWaits);
        EXPECT_EQ(store->shown, c.storeSources);
        EXPECT_EQ(ShownPopups(), c.popups);
        // A hammer left waiting would turn the next row's press into a cancel, so the selection is
        // ended here.
        if (controller->PlayerSelectingHammerHint()) {
            controller->EndPlayerSelectingHint(true);
        }
    }
}

TEST_F(UIHintPressTest, TheBuyPopupIsAskedForWithTheBoostersBundleAndTheButtonsEventData) {
    campaign->Unlock(SkuId::Bomb);
    Begin();
    Press(SkuId::Bomb);
    ASSERT_EQ(popupShower->shown.size(), 1u);
    const auto& shown = popupShower->shown[0];
    EXPECT_EQ(shown.id, Popups::PopupID::booster_buy);
    // The cast yields null when the popup was asked for with another kind of data, and the
    // assertion below then stops the test before the pointer is used.
    auto* inData = dynamic_cast<BuyBoostersByCoinsPopupInData*>(shown.inData.get());
    ASSERT_NE(inData, nullptr);
    ASSERT_TRUE(inData->SkuCost.has_value());
    EXPECT_EQ(inData->SkuCost->GetSkuId(), SkuId::Bomb);
    EXPECT_EQ(inData->HintData.hintName, "Bomb");
    EXPECT_EQ(inData->Sprite, "booster_bomb");
    EXPECT_TRUE(inData->Funnel.empty());
    EXPECT_FALSE(inData->Action);
    EXPECT_EQ(shown.eventData->Name, "booster_buy");
    EXPECT_FALSE(shown.eventData->IsInapp);
    EXPECT_EQ(shown.eventData->TriggerPlace, "UIHint::UseButton");
    EXPECT_EQ(shown.eventData->Trigger, "icon_clicked");
}

TEST_F(UIHintPressTest, APressWhileTheHammerWaitsCancelsItAndUsesNothing) {
    // Both boosters are owned, so a use of either one would show as a count falling from 1 to 0.
    for (SkuId sku : {SkuId::Hammer, SkuId::Fireworks}) {
        campaign->Unlock(sku);
        Give(sku, 1);
    }
    Begin();
    Press(SkuId::Hammer);
    ASSERT_TRUE(controller->PlayerSelectingHammerHint());

    Press(SkuId::Fireworks);
    // Two seconds of frames leave time for a wrongly started booster to run and be paid for before
    // the counts are read.
    StepFor(2.0f);
    EXPECT_FALSE(controller->PlayerSelectingHammerHint());
    EXPECT_EQ(Owned(SkuId::Fireworks), 1);
    EXPECT_EQ(Owned(SkuId::Hammer), 1);
}

TEST_F(UIHintPressTest, APressDoesNothingWhilePreGameBoostersRunOrBeforeTheLevelIsInProgress) {
    campaign->Unlock(SkuId::Hammer);
    Give(SkuId::Hammer, 1);
    // Before any level.
    View(SkuId::Hammer)->OnUseButtonPressed();
    EXPECT_FALSE(controller->PlayerSelectingHammerHint());

    Begin();
    preGame->running = true;
    Press(SkuId::Hammer);
    EXPECT_FALSE(controller->PlayerSelectingHammerHint());
    EXPECT_TRUE(popupShower->shown.empty());

    // Clearing the flag and repeating the same press shows that the flag alone was holding it
    // back, and not a missing unlock or an empty inventory.
    preGame->running = false;
    Press(SkuId::Hammer);
    EXPECT_TRUE(controller->PlayerSelectingHammerHint());
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
