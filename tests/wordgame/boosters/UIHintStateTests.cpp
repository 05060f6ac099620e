// The booster buttons' states: the count (at most "99"), the instant-buy price, the plus sign, hidden while
// locked or before the level has started, and the in-use look that disables every other button until the
// booster ends.

#include "BoosterBarTestSupport.h"

namespace Corvella::Lexiweave::Testing {
namespace {

class UIHintStateTest : public BoosterBarTest {};

// One button's starting state and its expected look. The two text fields fold visibility into the
// string: a hidden label counts as "", so a single comparison checks both whether it is shown and
// what it says.
struct StateCase {
    const char* name;
    SkuId sku;
    std::int64_t owned;
    bool unlocked;
    std::int32_t instantPrice;
    // Expected.
    bool shown;
    const char* count; // the count label's text, "" when the label is hidden
    bool holderShown;  // the count's holder
    bool plusShown;
    const char* price; // the coin sign's text, "" when the sign is hidden
};

// A count wins over a price: one bomb at 250 shows "1", and the price appears only with none
// owned. Being locked wins over owning, so five hammers stay hidden. The magic wand differs from
// the fireworks: unlocked with none owned, it is hidden instead of offering the plus sign.
const StateCase StateCases[] = {
    {"owned", SkuId::Hammer, 2, true, 0, true, "2", true, false, ""},
    {"a hundred owned shows 99", SkuId::Hammer, 100, true, 0, true, "99", true, false, ""},
    {"owned with a price shows the count", SkuId::Bomb, 1, true, 250, true, "1", true, false, ""},
    {"none owned with a price", SkuId::Bomb, 0, true, 250, true, "", false, false, "250"},
    {"none owned without a price", SkuId::Fireworks, 0, true, 0, true, "", true, true, ""},
    {"locked though owned", SkuId::Hammer, 5, false, 0, false, "", false, false, ""},
    {"magic wand unlocked but not owned", SkuId::MagicWand, 0, true, 0, false, "", false, false, ""},
    {"magic wand owned", SkuId::MagicWand, 3, true, 0, true, "3", true, false, ""},
};

TEST_F(UIHintStateTest, EachButtonShowsItsCountPriceOrPlusSignAndHidesWhenNotAvailable) {
    for (const StateCase& c : StateCases) {
        SCOPED_TRACE(c.name);
        campaign->active.clear();
        if (c.unlocked) {
            campaign->Unlock(c.sku, c.instantPrice);
        }
        // The inventory carries over from row to row, so only the difference is applied. The
        // hammer goes from 2 to 100 by giving 98, and later from 100 to 5 by consuming 95. When
        // the amounts are equal, neither branch runs.
        const std::int64_t held = Owned(c.sku);
        if (c.owned > held) {
            Give(c.sku, c.owned - held);
        } else if (c.owned < held) {
            profile.profile->UserInventory().Consume(SkuItem(static_cast<std::uint16_t>(c.sku), held - c.owned), "Test",
                                                     "test", nullptr, SkuTransactionFlags::None);
        }
        Begin();
        UIHint* view = View(c.sku);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Shown(c.sku), c.shown);
        EXPECT_EQ(Interactable(c.sku), c.shown);
        EXPECT_EQ(view->Hint()->IsAbleToUse(), c.shown);
        // For a hidden button the labels, signs and badge are not checked, so the remaining
        // expected fields of such a row have no effect.
        if (!c.shown) {
            continue;
        }
        // The label's text is read only while its object is active, because a hidden label may
        // still hold old text.
        const bool countShown = view->counterText->GetGameObject()->ActiveSelf();
        EXPECT_EQ(countShown ? view->counterText->Text() : std::string(), c.count);
        EXPECT_EQ(view->counterTextGO->ActiveSelf(), c.holderShown);
        // This looks at the whole parent chain, so a plus sign that is switched on under a hidden
        // parent counts as not shown.
        EXPECT_EQ(view->_plusSign->ActiveInHierarchy(), c.plusShown);
        const bool coinsShown = view->_coinsSign->ActiveSelf();
        EXPECT_EQ(coinsShown ? view->_coinsSignText->Text() : std::string(), c.price);
        // The badge colour follows the owned amount and not the price: with none owned it is green
        // both beside "250" and beside the plus sign.
        EXPECT_EQ(view->_amountImage->Sprite(), c.owned > 0 ? "blue badge" : "green badge");
    }
}

TEST_F(UIHintStateTest, EveryButtonIsHiddenUntilTheLevelHasStartedAndFollowsTheInventoryAfterwards) {
    campaign->Unlock(SkuId::Hammer);
    Give(SkuId::Hammer, 1);
    // The explicit refresh rules out a stale view: even with an unlocked and owned hammer, the
    // button stays hidden until the level begins.
    bar->UpdateUI();
    EXPECT_FALSE(Shown(SkuId::Hammer));

    Begin();
    ASSERT_TRUE(Shown(SkuId::Hammer));
    EXPECT_EQ(View(SkuId::Hammer)->counterText->Text(), "1");
    Give(SkuId::Hammer, 4);
    // There is no UpdateUI or Begin between the gift and this check, so the button has to react to
    // the inventory change itself: 1 + 4 = 5.
    EXPECT_EQ(View(SkuId::Hammer)->counterText->Text(), "5");
}

TEST_F(UIHintStateTest, ABoosterInUseDisablesEveryOtherButtonAndAllComeBackWhenItEnds) {
    for (SkuId sku : {SkuId::Hammer, SkuId::Fireworks, SkuId::Bomb}) {
        campaign->Unlock(sku);
        Give(sku, 1);
    }
    Begin();
    game->PlayWord("cat");
    ASSERT_TRUE(Interactable(SkuId::Fireworks));

    Press(SkuId::Hammer);
    // The hammer acts on a tap only after its press has started the selection, so this is asserted
    // before the tap.
    ASSERT_TRUE(controller->PlayerSelectingHammerHint());
    Tap(1, 2);
    ASSERT_TRUE(Revealed(2, 1));
    EXPECT_EQ(ButtonImage(SkuId::Hammer)->Sprite(), "green");
    EXPECT_EQ(View(SkuId::Hammer)->_amountImage->Sprite(), "green badge");
    // The hammer's own button is in the list too: while in use it has the green look but takes no
    // press, just like the others.
    for (SkuId sku : {SkuId::Hammer, SkuId::Fireworks, SkuId::Bomb}) {
        EXPECT_FALSE(Interactable(sku)) << ToString(sku);
    }
    // A locked booster stays disabled when the others come back.
    EXPECT_FALSE(Interactable(SkuId::InGamePecker));

    // Small frames of 0.025 s carry the booster past its end, and only then are the sprite and the
    // buttons checked again.
    StepFor(1.6f, 0.025f);
    EXPECT_EQ(ButtonImage(SkuId::Hammer)->Sprite(), "blue");
    // None left: the plus sign.
    EXPECT_TRUE(View(SkuId::Hammer)->_plusSign->ActiveInHierarchy());
    // The hammer can be pressed again although its last one was spent, since a button with none
    // left still leads to a purchase.
    for (SkuId sku : {SkuId::Hammer, SkuId::Fireworks, SkuId::Bomb}) {
        EXPECT_TRUE(Interactable(sku)) << ToString(sku);
    }
    EXPECT_FALSE(Interactable(SkuId::InGamePecker));
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
