/*
 * Runs the rolling shop feature over a campaign of two slots and checks the offer each slot stands
 * at, the coins paid out, the saved state and the logged events. A test configures the shop before
 * starting it, then takes offers directly or delivers a purchase payload as the billing side
 * would. Free and coin offers finish within the buy, while a money offer is granted by its
 * delivery and the buy's task ends later. The last tests buy through the picture of the campaign
 * that the store holds, which must follow the feature's slots.
 */
#include "promotions/rolling/RollingWorld.h"

#include "store/engine/PurchaseResult.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Rolling::Testing {
namespace {

using T = MultiPromotionOfferType;

// Campaign 4: slot 1 (free 11, coins 12 for 50, free 13), slot 2 (money 9 on group 31, free 8).
class RollingShopTest : public RollingWorld, public ::testing::Test {
protected:
    // The offers pay different amounts, 1, 2 and 3 coins in the first slot and 90 and 8 in the
    // second, so a balance tells which of them were granted.
    static RollingShopOfferCampaignDto TwoSlots(std::int32_t id = 4) {
        return ShopCampaign(
            id, {{1, {{.id = 11, .coins = 1}, {.id = 12, .t = T::Soft, .cp = 50, .coins = 2}, {.id = 13, .coins = 3}}},
                 {2, {{.id = 9, .t = T::Hard, .ppo = 31, .coins = 90}, {.id = 8, .coins = 8}}}});
    }
    // The index counts from 0 while the slot ids in the campaign and the payloads count from 1, so
    // `SlotAt(1)` is slot 2.
    RollingShopSlot& SlotAt(std::size_t i) const { return *ActiveShop()->Slots()[i]; }
    std::int32_t CurrentOf(std::size_t i) const { return SlotAt(i).CurrentOffer()->Id(); }
    // Takes whatever the slot shows now and pumps the task to its end. A refused take comes out of
    // here as an exception.
    void Take(std::size_t slot) { Pump(shop->BuyOfferAsync(SlotAt(slot).CurrentOffer(), nullptr, false)); }
    // Gives the saved current offer of each slot, in slot order. A missing list and a state that
    // cannot be read both give an empty list, so a test fails on its comparison and not on a parse
    // error.
    std::vector<std::int32_t> SavedCao() const {
        try {
            const auto state =
                JsonObjectSerializer::Instance().Deserialize<RollingShopFeatureState>(Saved("RollingShop"));
            return state.c && state.c->cao ? *state.c->cao : std::vector<std::int32_t>{};
        } catch (const std::exception&) {
            return {};
        }
    }
};

TEST_F(RollingShopTest, ASlotWrapsToItsFirstOfferAndSlotsAdvanceAlone) {
    ConfigureShop({TwoSlots()});
    StartShop();
    // Pays for offer 12, the only one in the slot with a price. The balance goes 50, 51, 3, 6 over
    // the three takes, which is the sum of the rewards checked at the end.
    Give(SkuId::Coins, 50);
    Take(0);
    Take(0);
    ASSERT_EQ(CurrentOf(0), 13);
    RollingShopOffer* next = nullptr;
    ASSERT_TRUE(SlotAt(0).TryGetNextOffer(next));
    EXPECT_EQ(next->Id(), 11) << "the preview after the last offer is the first";
    Take(0);
    EXPECT_EQ(CurrentOf(0), 11);
    EXPECT_EQ(CurrentOf(1), 9) << "slot 2 did not move";
    EXPECT_EQ(SavedCao(), (std::vector<std::int32_t>{11, 9}));
    EXPECT_EQ(Amount(SkuId::Coins), 1 + 2 + 3);
}

TEST_F(RollingShopTest, AMoneyOfferIsGrantedAndItsSlotAdvancedOnceByThePurchase) {
    ConfigureShop({TwoSlots()});
    StartShop();
    // The task is kept and not pumped yet, because it stays open until the store answers. The
    // payload names campaign, slot and offer, which is all the delivery needs to find what to
    // grant.
    Task<> buy = shop->BuyOfferAsync(SlotAt(1).CurrentOffer(), nullptr, false);
    ASSERT_EQ(store->payloads.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(store->payloads[0]), "4, 2, 9");
    Deliver(RollingShopFeature::PaymentPage, "4, 2, 9");
    EXPECT_EQ(Amount(SkuId::Coins), 90);
    EXPECT_EQ(CurrentOf(1), 8);
    EXPECT_EQ(SavedCao(), (std::vector<std::int32_t>{11, 8})) << "written before the purchase is saved";
    // The store's answer arrives after the delivery has granted the coins and moved the slot.
    // Ending the buy must neither advance slot 2 again, from 8 back to 9, nor log a second event.
    store->pending[0].SetResult(PurchaseResult(nullptr, store->requests[0].option, nullptr, {}, false));
    Pump(buy);
    EXPECT_EQ(CurrentOf(1), 8) << "the buy's end takes no second step";
    const auto collected = EventsNamed("rolling_shop_collected");
    ASSERT_EQ(collected.size(), 1u);
    for (const char* part : {"slot_id=2", "item_id=9", "offer_type=Hard", "option_ID=16031", "price=9.99"}) {
        EXPECT_NE(collected[0].find(part), std::string::npos) << part << " in " << collected[0];
    }
}

TEST_F(RollingShopTest, PayloadsThatNameNoOfferGrantNothing) {
    ConfigureShop({TwoSlots()});
    StartShop();
    // Each payload breaks one part of "4, 2, 9": no offer id, an unknown slot, an offer that slot
    // 2 lacks, another campaign, and text in place of a number.
    for (const char* payload : {"4, 2", "4, 3, 9", "4, 2, 7", "5, 2, 9", "4, 2, x", ""}) {
        Deliver(RollingShopFeature::PaymentPage, std::string(payload));
        EXPECT_EQ(Amount(SkuId::Coins), 0) << payload;
    }
    EXPECT_EQ(CurrentOf(1), 9);
}

TEST_F(RollingShopTest, ACoinOfferThePlayerCannotPayFailsAndLeavesTheSlot) {
    ConfigureShop({TwoSlots()});
    StartShop();
    Take(0);
    // With the 1 coin from offer 11 the balance is 11, below the price of 50. The refused take
    // costs nothing and logs nothing, so the only event is the one for offer 11.
    Give(SkuId::Coins, 10);
    EXPECT_THROW(Take(0), OperationCanceledException);
    EXPECT_EQ(CurrentOf(0), 12);
    EXPECT_EQ(Amount(SkuId::Coins), 11);
    const auto collected = EventsNamed("rolling_shop_collected");
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_NE(collected[0].find("item_id=11"), std::string::npos);
}

// An unknown id resets only its own slot: 9 belongs to slot 2, so slot 1 starts at 11 while slot 2
// still takes 8. A list that is too short rejects the whole restore, so "[13]" does not leave slot
// 1 at 13. Entries beyond the last slot are ignored.
TEST_F(RollingShopTest, SavedSlotsAreRestoredOrAllStartAtTheirFirstOffer) {
    struct Case {
        const char* name;
        std::string cao;
        std::vector<std::int32_t> current;
    } cases[] = {
        {"both slots", "[13,8]", {13, 8}},
        {"more entries than slots", "[12,8,77]", {12, 8}},
        {"an id of no offer of its slot", "[9,8]", {11, 8}},
        {"fewer entries than slots", "[13]", {11, 9}},
        {"no entries", "[]", {11, 9}},
    };
    ConfigureShop({TwoSlots()});
    for (const Case& c : cases) {
        // The state is written before the start because that is when it is read, and its campaign
        // id matches the configured one.
        Save("RollingShop", R"({"c":{"cid":4,"tsa":1,"cao":)" + c.cao + "}}");
        StartShop();
        ASSERT_NE(ActiveShop(), nullptr) << c.name;
        EXPECT_EQ((std::vector<std::int32_t>{CurrentOf(0), CurrentOf(1)}), c.current) << c.name;
    }
}

TEST_F(RollingShopTest, AFailedRestoreSetsBackTheSlotsItHadAlreadySet) {
    ConfigureShop({TwoSlots()});
    StartShop();
    // Moves slot 1 away from its first offer, so that the final 11 can only come from a reset. It
    // is neither 12, where the slot stood, nor 13, which the short list names for it.
    Take(0);
    ASSERT_EQ(CurrentOf(0), 12);
    RollingShopCampaignState state;
    state.cid = 4;
    state.cao = std::vector<std::int32_t>{13};
    EXPECT_FALSE(ActiveShop()->TryDeserialize(clock->UtcNow(), state));
    EXPECT_EQ(CurrentOf(0), 11);
}

TEST_F(RollingShopTest, ACampaignWithoutSlotsIsSkippedAndTheStoreSeesTheActiveOne) {
    auto empty = ShopCampaign(3, {});
    ConfigureShop({empty, TwoSlots()});
    StartShop();
    ASSERT_NE(ActiveShop(), nullptr);
    EXPECT_EQ(ActiveShop()->Id(), 4);
    // Taking free offer 11 leaves 12 for coins and 9 for money as the current offers.
    // `HasFreeOffer` is then false although 13 and 8 are free, because offers further down a slot
    // do not count.
    Take(0);
    std::shared_ptr<const Tillora::RollingShopCampaign> seen;
    ASSERT_TRUE(shop->TryGetCampaign(seen));
    ASSERT_EQ(seen->Slots().size(), 2u);
    EXPECT_EQ(seen->Slots()[0]->CurrentOffer()->Id(), 12);
    EXPECT_EQ(seen->Slots()[1]->CurrentOffer()->Id(), 9);
    EXPECT_FALSE(RollingShopExtensions::HasFreeOffer(shop.get()));
    EXPECT_EQ(prewarmed.front().first, "rolling_shop_campaign_4_bg");
}

// The store keeps the faces it built from one picture: their slots follow the slot's steps, whether the store or
// the feature itself took the offer, and the time left moves on under the same slots.
TEST_F(RollingShopTest, TheStoresPictureKeepsItsSlotsAndFollowsEachTake) {
    ConfigureShop({TwoSlots()});
    StartShop();
    Give(SkuId::Coins, 50);
    std::shared_ptr<const Tillora::RollingShopCampaign> seen;
    ASSERT_TRUE(shop->TryGetCampaign(seen));
    const std::shared_ptr<const Tillora::RollingShopOffer> face = seen->Slots()[0]->CurrentOffer();
    ASSERT_EQ(face->Id(), 11);
    const auto left = seen->TimeLeft();
    // Lets go of the test's own hold on the picture, so the face's slot can still be reached later
    // only if something else keeps it alive.
    seen.reset();

    Pump(shop->BuyOfferAsync(face, nullptr, false));
    EXPECT_EQ(CurrentOf(0), 12);
    EXPECT_EQ(Amount(SkuId::Coins), 50 + 1);
    clock->Advance(std::chrono::seconds(90));
    ASSERT_TRUE(shop->TryGetCampaign(seen));
    ASSERT_NE(face->Slot(), nullptr) << "the face's slot lives on with the picture";
    EXPECT_EQ(face->Slot(), seen->Slots()[0]);
    EXPECT_EQ(face->Slot()->CurrentOffer()->Id(), 12);
    // Compares pointers: after the clock has moved, the unchanged slot must lead to the very
    // campaign object that was just handed out.
    EXPECT_EQ(face->Campaign(), seen) << "the slot belongs to the picture of the time left now";
    EXPECT_EQ(seen->TimeLeft(), left - std::chrono::seconds(90));

    // Goes through the feature's own offer this time, paying 50 of the 51 coins for offer 12. The
    // face the store has held since the start must still see the step to 13.
    Take(0);
    ASSERT_TRUE(shop->TryGetCampaign(seen));
    EXPECT_EQ(face->Slot()->CurrentOffer()->Id(), 13) << "a take the store did not make";
    EXPECT_EQ(seen->Slots()[1]->CurrentOffer()->Id(), 9);
    EXPECT_EQ(SavedCao(), (std::vector<std::int32_t>{13, 9}));
}

// A face whose offer is no longer its slot's current one, or names no offer of the active campaign, takes nothing.
TEST_F(RollingShopTest, AStoreFaceOfAnOfferNoLongerCurrentTakesNothing) {
    ConfigureShop({TwoSlots()});
    StartShop();
    std::shared_ptr<const Tillora::RollingShopCampaign> seen;
    ASSERT_TRUE(shop->TryGetCampaign(seen));
    const auto taken = seen->Slots()[0]->CurrentOffer();
    std::shared_ptr<const Tillora::RollingShopOffer> preview;
    // Fetched while 11 is still current, so this face of offer 12 is older than the take that
    // makes it buyable.
    ASSERT_TRUE(seen->Slots()[0]->TryGetNextOffer(preview));
    Pump(shop->BuyOfferAsync(taken, nullptr, false));
    ASSERT_EQ(Amount(SkuId::Coins), 1);

    const auto terms = [](std::int32_t id) {
        Tillora::RollingShopOffer::Terms offer;
        offer.id = id;
        return offer;
    };
    // Shares the active campaign's id and uses a real offer id, so only its slot id 7 gives it
    // away.
    const auto stranger =
        Tillora::RollingShopCampaign::Create("4", {Tillora::RollingShopSlot::Create(7, {terms(11)})}, "", false, {});
    const std::shared_ptr<const Tillora::RollingShopOffer> cases[] = {
        taken,                                                            // taken already: slot 1 shows 12 now
        stranger->Slots()[0]->CurrentOffer(),                             // slot 7 is no slot of campaign 4
        Tillora::RollingShopSlot::Create(1, {terms(12)})->CurrentOffer(), // a slot of no campaign
    };
    for (const auto& face : cases) {
        // The last face matches slot 1 and its current offer 12 by id and is still refused, so
        // matching ids do not help a slot without a campaign.
        EXPECT_THROW(Pump(shop->BuyOfferAsync(face, nullptr, false)), OperationCanceledException);
    }
    // The typed empty pointer selects the call that takes the store's faces. A null face is
    // reported as a bad argument, unlike the stale ones, which end as cancelled.
    EXPECT_THROW(Pump(shop->BuyOfferAsync(std::shared_ptr<const Tillora::RollingShopOffer>(), nullptr, false)),
                 ArgumentNullException);
    EXPECT_EQ(Amount(SkuId::Coins), 1);
    EXPECT_EQ(CurrentOf(0), 12);
    ASSERT_NE(preview, nullptr);
    Give(SkuId::Coins, 50);
    Pump(shop->BuyOfferAsync(preview, nullptr, false));
    EXPECT_EQ(CurrentOf(0), 13) << "the preview became the current offer and is taken";
}

} // namespace
} // namespace Corvella::Tillora::Rolling::Testing
