// The rolling shop as the store's views read it: no campaign until one is set, a slot's current and next offer
// (wrapping, the first when none is current), the type with and without fallback, and a free offer in a slot.

#include "promotions/RollingShop.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::Tillora {
namespace {

using Type = MultiPromotionOfferType;

// Only the id, type and fallback are set; the other terms keep their defaults, so the offers built
// here differ in nothing else.
RollingShopOffer::Terms ShopTerms(std::int32_t id, Type type, Type fallback = Type::Soft) {
    RollingShopOffer::Terms terms;
    terms.id = id;
    terms.type = type;
    terms.fallbackType = fallback;
    return terms;
}

TEST(RollingShop, ASlotRollsThroughItsOffersWrappingAndNamesItsCampaign) {
    const struct {
        const char* name;
        std::optional<std::size_t> current;
        // Offer ids in these rows start at 1, which leaves 0 free to stand for no offer.
        std::int32_t shown; // 0: none
        std::int32_t next;  // 0: none
        std::int32_t afterRoll;
    } cases[] = {
        {"the first current", 0, 1, 2, 2},
        {"the last current wraps", 2, 3, 1, 1},
        {"none current: the first next", std::nullopt, 0, 1, 1},
        {"a current index past the offers counts as none", 9, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index counts from 0 over ids 1 to 3. Index 2 shows id 3 and wraps to id 1 as the
        // next; index 9 lies past the end, so nothing is shown and the next is again id 1.
        auto slot = RollingShopSlot::Create(
            4, {ShopTerms(1, Type::Free), ShopTerms(2, Type::Soft), ShopTerms(3, Type::Hard)}, c.current);
        const auto current = slot->CurrentOffer();
        EXPECT_EQ(current ? current->Id() : 0, c.shown);
        std::shared_ptr<const RollingShopOffer> next;
        ASSERT_TRUE(slot->TryGetNextOffer(next));
        EXPECT_EQ(next->Id(), c.next);
        // The offer has to lead back to the very slot that Create returned, not to an equal copy.
        EXPECT_EQ(next->Slot(), slot);
        // A roll makes current the offer that was just reported as next, also when nothing was
        // current before; that is why afterRoll equals next in each row.
        slot->Roll();
        EXPECT_EQ(slot->CurrentOffer()->Id(), c.afterRoll);
    }
    // With no offers there is nothing to wrap to, so a roll has to leave the current offer null.
    auto empty = RollingShopSlot::Create(5, {});
    std::shared_ptr<const RollingShopOffer> none;
    EXPECT_FALSE(empty->TryGetNextOffer(none));
    empty->Roll();
    EXPECT_EQ(empty->CurrentOffer(), nullptr);

    // No index is passed, yet the current offer is dereferenced below without a roll, so a slot
    // with offers needs a current one by default.
    auto slot = RollingShopSlot::Create(6, {ShopTerms(7, Type::Free)});
    auto campaign =
        RollingShopCampaign::Create("spring", {slot, nullptr}, "https://cdn.test/bg.png", true, std::chrono::hours{2});
    EXPECT_EQ(campaign->Slots().size(), 1u) << "a missing slot is left out";
    EXPECT_EQ(slot->CurrentOffer()->Campaign(), campaign);
}

TEST(RollingShop, TheFallbackReplacesOnlyAVideoOfferAndOnlyAFreeOwnTypeMakesAFreeOffer) {
    const RollingShopOffer video(ShopTerms(1, Type::VideoReward, Type::Soft));
    EXPECT_EQ(video.GetType(false), Type::VideoReward);
    EXPECT_EQ(video.GetType(true), Type::Soft);
    // The free fallback is ignored here, because the offer's own type is not VideoReward.
    const RollingShopOffer coins(ShopTerms(2, Type::Soft, Type::Free));
    EXPECT_EQ(coins.GetType(true), Type::Soft);

    RollingShop shop;
    std::shared_ptr<const RollingShopCampaign> campaign;
    EXPECT_FALSE(shop.TryGetCampaign(campaign)) << "no campaign until one is set";
    EXPECT_FALSE(RollingShopExtensions::HasFreeOffer(&shop));
    EXPECT_FALSE(RollingShopExtensions::HasFreeOffer(nullptr));

    const struct {
        const char* name;
        std::vector<Type> slots;
        bool free;
    } cases[] = {
        {"a free slot among others", {Type::Soft, Type::Free}, true},
        {"a video whose fallback is free", {Type::VideoReward}, false},
        {"no slot", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<RollingShopSlot>> slots;
        for (const Type type : c.slots) {
            // Each offer gets a Free fallback, so a check that looked at the fallback instead of
            // the own type would fail the video row.
            slots.push_back(RollingShopSlot::Create(1, {ShopTerms(1, type, Type::Free)}));
        }
        // The same shop serves all rows; each new campaign replaces the one before it.
        shop.SetCampaign(RollingShopCampaign::Create("c", slots, "", false, std::chrono::seconds{0}));
        EXPECT_EQ(RollingShopExtensions::HasFreeOffer(&shop), c.free);
    }
    EXPECT_FALSE(RollingShopExtensions::IsApplePayButtonsEnabled(&shop));
}

} // namespace
} // namespace Corvella::Tillora
