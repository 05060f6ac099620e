#include "store/offers/StoreOfferTestSupport.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/state/PlayerInventory.h"

namespace Corvella::Tillora::Testing {
namespace {

// Remembers the records handed on and answers with a plain trigger.
class HandedOnTriggers final : public Features::IFeatureTriggerFactory {
public:
    std::shared_ptr<Features::FeatureTrigger> CreateTrigger(const Features::FeatureTriggerDto& record) override {
        ids.push_back(record.id.value_or(""));
        // Null sets a passed-on record apart from the triggers the store factory builds itself,
        // which the tests require to be non-null.
        return nullptr;
    }
    std::vector<std::string> ids;
};

class StoreOfferTriggerTest : public StoreOfferTest {
protected:
    StoreOfferTriggerFactory Factory() {
        // The inventory pointer shares ownership with the player and points at the inventory
        // inside it, so whoever holds it keeps the whole player alive.
        return StoreOfferTriggerFactory(handedOn, player,
                                        std::shared_ptr<PlayerInventory>(player, &player->Inventory()), timeProvider);
    }
    // What xi and yi mean depends on the id: a call count for EVERY_X_LEVELS, a level for
    // AFTER_LEVEL_X, an amount and its SKU for LESS_X_SKU_Y.
    static Features::FeatureTriggerDto Record(const std::string& id, std::int32_t xi = 0, std::int32_t yi = 0) {
        Features::FeatureTriggerDto record;
        record.id = id;
        record.xi = xi;
        record.yi = yi;
        return record;
    }
    static std::vector<bool> Answers(Features::FeatureTrigger& trigger, int calls) {
        std::vector<bool> answers;
        for (int i = 0; i < calls; ++i) {
            answers.push_back(trigger.TryUpdate());
        }
        return answers;
    }
    SkuTransactionContext Gift() const { return SkuTransactionContext("Test", "Test", nullptr); }
    static SkuItem Coins(std::int64_t amount) { return SkuItem(static_cast<std::uint16_t>(SkuId::Coins), amount); }

    std::shared_ptr<HandedOnTriggers> handedOn = std::make_shared<HandedOnTriggers>();
};

TEST_F(StoreOfferTriggerTest, EachNameBuildsItsTriggerAndAnyOtherGoesToTheDefaultFactory) {
    auto factory = Factory();
    struct Case {
        const char* id;
        bool counts;
    };
    for (const Case& c :
         {Case{"BACK_TO_LOBBY", true}, Case{"EVERY_X_LEVELS", true}, Case{"AFTER_X_INTERSTITIAL_ADS_CLOSED", true},
          Case{"LOGIN", false}, Case{"AFTER_PURCHASE", false}, Case{"CLOSE_PP", false}}) {
        const auto trigger = factory.CreateTrigger(Record(c.id, 2));
        ASSERT_NE(trigger, nullptr) << c.id;
        EXPECT_EQ(trigger->Id(), c.id);
        EXPECT_EQ(dynamic_cast<StoreOfferCountTrigger*>(trigger.get()) != nullptr, c.counts) << c.id;
    }
    EXPECT_NE(dynamic_cast<StoreOfferAfterLevelTrigger*>(factory.CreateTrigger(Record("AFTER_LEVEL_X", 3)).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<StoreOfferLessSkuAmountTrigger*>(factory.CreateTrigger(Record("LESS_X_SKU_Y", 3, 1)).get()),
              nullptr);
    // Checked before the two unknown names below, which do add to the list.
    EXPECT_TRUE(handedOn->ids.empty());
    // Names match by exact case: "login" and "Close_PP" differ from known names only in case, yet
    // are passed on.
    EXPECT_EQ(factory.CreateTrigger(Record("login")), nullptr);
    EXPECT_EQ(factory.CreateTrigger(Record("Close_PP")), nullptr);
    EXPECT_EQ(handedOn->ids, (std::vector<std::string>{"login", "Close_PP"}));
}

TEST_F(StoreOfferTriggerTest, ACountTriggerFiresOnEveryXthCall) {
    auto factory = Factory();
    struct Case {
        std::int32_t xi;
        std::vector<bool> answers;
    };
    // With xi 3, calls 3 and 6 fire. With 1, 0 or a negative xi, every call fires.
    for (const Case& c : {Case{3, {false, false, true, false, false, true}}, Case{0, {true, true, true}},
                          Case{1, {true, true, true}}, Case{-4, {true, true}}}) {
        const auto trigger = factory.CreateTrigger(Record("EVERY_X_LEVELS", c.xi));
        EXPECT_EQ(Answers(*trigger, static_cast<int>(c.answers.size())), c.answers) << "xi " << c.xi;
    }
}

TEST_F(StoreOfferTriggerTest, ACountTriggerKeepsItsCountAcrossAResetOfItsCampaign) {
    const auto trigger = Factory().CreateTrigger(Record("BACK_TO_LOBBY", 3));
    EXPECT_EQ(Answers(*trigger, 2), (std::vector<bool>{false, false}));
    // Two of three calls are already counted, so the next one fires only if Reset leaves the count
    // alone.
    trigger->Reset();
    EXPECT_TRUE(trigger->TryUpdate());
}

TEST_F(StoreOfferTriggerTest, TheLevelTriggerIsArmedOnlyForAPlayerBelowTheLevelWhenBuilt) {
    // Level 12 is already past 10 when the trigger is built, so it never arms, and even level 14
    // at the end does not make it fire.
    player->SetLevel(12);
    const auto late = Factory().CreateTrigger(Record("AFTER_LEVEL_X", 10));
    EXPECT_EQ(Answers(*late, 2), (std::vector<bool>{false, false}));

    player->SetLevel(9);
    const auto early = Factory().CreateTrigger(Record("AFTER_LEVEL_X", 10));
    EXPECT_FALSE(early->TryUpdate());
    player->SetLevel(10);
    // Reaching the level does not use the trigger up: it answers true on each poll from level 10
    // on.
    EXPECT_EQ(Answers(*early, 3), (std::vector<bool>{true, true, true}));
    player->SetLevel(14);
    EXPECT_TRUE(early->TryUpdate());
    EXPECT_FALSE(late->TryUpdate());
}

TEST_F(StoreOfferTriggerTest, TheSkuTriggerFiresOnlyAfterAnAwardReachedTheAmountAndTheBalanceFellBelowIt) {
    auto& inventory = player->Inventory();
    const std::int64_t start = inventory.GetAmount(SkuId::Coins);
    // Emptying the balance first makes the amounts below exact, whatever coins the player starts
    // with.
    if (start > 0) {
        ASSERT_TRUE(inventory.Consume(Coins(start), Gift()));
    }
    ASSERT_TRUE(inventory.Add(Coins(50), Gift()));
    const auto trigger = Factory().CreateTrigger(Record("LESS_X_SKU_Y", 100, static_cast<std::int32_t>(SkuId::Coins)));

    // The balance runs 50, 40, 70, 110, 90, 91 against the amount 100.
    ASSERT_TRUE(inventory.Consume(Coins(10), Gift()));
    EXPECT_FALSE(trigger->TryUpdate()) << "below the amount from the start, never armed";
    ASSERT_TRUE(inventory.Add(Coins(30), Gift()));
    EXPECT_FALSE(trigger->TryUpdate()) << "an award that leaves 70 does not arm it";
    ASSERT_TRUE(inventory.Add(Coins(40), Gift()));
    EXPECT_FALSE(trigger->TryUpdate()) << "armed at 110, but not below";
    ASSERT_TRUE(inventory.Consume(Coins(20), Gift()));
    EXPECT_EQ(Answers(*trigger, 2), (std::vector<bool>{true, true})) << "armed until the next award";
    // This award leaves 91, below 100, so it disarms the trigger although the balance is still
    // low.
    ASSERT_TRUE(inventory.Add(Coins(1), Gift()));
    EXPECT_FALSE(trigger->TryUpdate());
}

TEST_F(StoreOfferTriggerTest, TheSkuTriggerTakesTheLowSixteenBitsOfItsSkuAndStopsListeningWhenItGoes) {
    auto trigger =
        Factory().CreateTrigger(Record("LESS_X_SKU_Y", 5, static_cast<std::int32_t>(SkuId::Coins) | (7 << 16)));
    auto* sku = dynamic_cast<StoreOfferLessSkuAmountTrigger*>(trigger.get());
    ASSERT_NE(sku, nullptr);
    EXPECT_EQ(sku->Sku(), SkuId::Coins);
    // The raw pointer sku refers to this trigger, so it must not be used past this point.
    trigger.reset();
    // A trigger gone with its campaign hears no later award (the address sanitizer sees a late one).
    EXPECT_TRUE(player->Inventory().Add(Coins(10), Gift()));
}

} // namespace
} // namespace Corvella::Tillora::Testing
