// The completed collection's congratulation: where each reward item goes (shovels alone in the main cell, coins
// and shovels in their slots, the rest in one or two rows of the grid by their count, items without a picture
// left out), and the popup over its shipped layout: the balances read the reward subtracted until the claim,
// the claim flies the items and hides the popup once, and the popup never pays the reward it shows.

#include "events/adventure/views/PuzzleAdventureCollectionCongratsPopup.h"
#include "events/adventure/views/PuzzleAdventureLayouts.h"
#include "events/adventure/views/PuzzleAdventureViewServices.h"

#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuTestCatalog.h"
#include "ui/effects/EffectLayouts.h"
#include "ui/items/grid/GridItemLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/ui/TextLabel.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// Gives a picture to each SKU listed here. DesignPoint is not among them, which makes it the item
// without a picture in the plan's cases. A SKU used in a new case needs an entry here, or the plan
// leaves it out.
std::shared_ptr<SkuAssetData_SO> CongratsPictures() {
    std::vector<SkuAsset> assets;
    for (const SkuId sku :
         {SkuId::Coins, SkuId::Shovel, SkuId::Hammer, SkuId::BombH, SkuId::BombV, SkuId::Hose, SkuId::Fireworks,
          SkuId::Goose, SkuId::Ant, SkuId::Pecker, SkuId::MagicWand, SkuId::Tile, SkuId::PreGameFireworks}) {
        assets.push_back({sku, "sku/" + std::to_string(static_cast<int>(sku)), ""});
    }
    return std::make_shared<SkuAssetData_SO>(std::move(assets), nullptr);
}

// Adds the items in the order given, so a test can expect the grid's cells in the order of its
// list.
SkuBundle CongratsReward(const std::vector<std::pair<SkuId, std::int64_t>>& items) {
    SkuBundle bundle;
    for (const auto& [sku, amount] : items) {
        bundle.Add(SkuItem(static_cast<std::uint16_t>(sku), amount));
    }
    return bundle;
}

TEST(CollectionCongratsPlan, PlacesEachItemByItsKindAndTheRewardsSize) {
    const std::vector<SkuId> boosters = {SkuId::Hammer, SkuId::BombH, SkuId::BombV,  SkuId::Hose,     SkuId::Fireworks,
                                         SkuId::Goose,  SkuId::Ant,   SkuId::Pecker, SkuId::MagicWand};
    // Appends the first `count` boosters, one of each, to the items given. There are nine, and a
    // larger count throws from at().
    const auto withBoosters = [&](std::vector<std::pair<SkuId, std::int64_t>> items, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            items.emplace_back(boosters.at(i), 1);
        }
        return items;
    };
    // One reward and the plan expected of it. boostersCount covers every item that has a picture,
    // coins and shovels included: coins, shovels and seven boosters make 9.
    struct Case {
        const char* name;
        std::vector<std::pair<SkuId, std::int64_t>> reward;
        std::int32_t boostersCount;
        // An empty value means that the cell is not used, which differs from a cell showing 0.
        std::optional<std::int32_t> main, coins, shovels;
        // The row of each grid item in order. Coins and shovels have cells of their own and do not
        // appear here.
        std::vector<std::int32_t> rows;
    };
    // The rows follow the total count, not the number of grid items. Five stay in one row, six and
    // seven put four in the first row, nine put five there, and eleven return to a single row.
    const std::vector<Case> cases = {
        {"50 shovels alone", {{SkuId::Shovel, 50}}, 1, 50, {}, {}, {}},
        {"shovels beside coins", {{SkuId::Coins, 200}, {SkuId::Shovel, 5}}, 2, {}, 200, 5, {}},
        {"five boosters", withBoosters({}, 5), 5, {}, {}, {}, {0, 0, 0, 0, 0}},
        {"seven boosters: the fifth on in the second row", withBoosters({}, 7), 7, {}, {}, {}, {0, 0, 0, 0, 1, 1, 1}},
        {"coins, shovels and seven boosters (nine): the sixth on",
         withBoosters({{SkuId::Coins, 10}, {SkuId::Shovel, 2}}, 7),
         9,
         {},
         10,
         2,
         {0, 0, 0, 0, 0, 1, 1}},
        {"eleven items in one row",
         withBoosters({{SkuId::Coins, 10}, {SkuId::Shovel, 2}}, 9),
         11,
         {},
         10,
         2,
         {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"an item without a picture is left out",
         withBoosters({{SkuId::DesignPoint, 3}}, 6),
         6,
         {},
         {},
         {},
         {0, 0, 0, 0, 1, 1}},
        {"shovels with an item without a picture still in the main cell",
         {{SkuId::Shovel, 4}, {SkuId::DesignPoint, 3}},
         1,
         4,
         {},
         {},
         {}},
    };
    const auto pictures = CongratsPictures();
    // Each case makes its plan with a step of 0.1 seconds between the items.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = CollectionCongratsPlan::Make(CongratsReward(c.reward), pictures.get(), 0.1f);
        EXPECT_EQ(plan.BoostersCount, c.boostersCount);
        EXPECT_EQ(plan.MainShovels, c.main);
        EXPECT_EQ(plan.Coins, c.coins);
        EXPECT_EQ(plan.Shovels, c.shovels);
        std::vector<std::int32_t> rows;
        for (std::size_t h = 0; h < plan.Others.size(); ++h) {
            rows.push_back(plan.Others[h].Row);
            // The delays start at one step, not at zero: 0.1 for the first item, 0.2 for the
            // second, 0.3 for the third.
            EXPECT_FLOAT_EQ(plan.Others[h].StartDelay, 0.1f * static_cast<float>(h + 1));
        }
        EXPECT_EQ(rows, c.rows);
    }
    EXPECT_EQ(CollectionCongratsPlan::Make(CongratsReward({{SkuId::Coins, 5}}), nullptr, 0.1f).BoostersCount, 0)
        << "without pictures nothing is laid out";
    // The duration covers the gaps between the items: four items at 0.1 give three gaps, 0.3. No
    // items give 0 and not a negative time.
    EXPECT_FLOAT_EQ(CollectionCongratsPlan::DurationMinusGoods(0, 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(CollectionCongratsPlan::DurationMinusGoods(4, 0.1f), 0.3f);
}

// Inventory whose amounts the test sets by hand. Its writing methods change nothing and are merely
// counted, so a test can prove that the popup paid nothing.
class CongratsBalances final : public IPlayerInventory {
public:
    // The comma counts the attempt first and then returns false, so a caller is told that the
    // write failed.
    bool Add(const SkuBundle&, const SkuTransactionContext&) override { return ++writes, false; }
    bool Add(SkuItem, const SkuTransactionContext&) override { return ++writes, false; }
    bool Consume(SkuItem, const SkuTransactionContext&) override { return ++writes, false; }
    bool Trade(SkuItem, const SkuBundle&, const SkuTransactionContext&) override { return ++writes, false; }
    bool Contains(SkuId sku) const override { return GetAmount(sku) != 0; }
    // A SKU that is not in the map reads as 0, and Contains in turn treats an amount of 0 as not
    // held.
    std::int64_t GetAmount(SkuId sku) const override {
        const auto found = amounts.find(sku);
        return found == amounts.end() ? 0 : found->second;
    }
    SkuDuration GetTimer(SkuId) const override { return SkuDuration::zero(); }
    std::int32_t Count() const override { return static_cast<std::int32_t>(amounts.size()); }
    std::vector<SkuItem> SkuItems() const override { return {}; }
    Event<>& Changed() override { return changed; }

    std::map<SkuId, std::int64_t> amounts;
    int writes = 0;
    Event<> changed;
};

// Fixture that shows the popup from its real layout, with the fake balances and the pictures as
// its services.
class PuzzleAdventureCollectionCongratsTest : public Popups::Testing::PopupTest {
protected:
    PuzzleAdventureCollectionCongratsTest() {
        // The SKUs' kinds (a tile is unique) as the game's catalog has them.
        Testing::AppCatalog();
        // The grid's items and the adventure's own parts are both registered before the loader
        // goes to the manager and the template is set, since the layout is built from them.
        auto loader = Popups::PopupLayouts::CreateLoader();
        GridItemLayouts::Register(*loader, pictures);
        PuzzleAdventureLayouts::Register(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::puzzle_adventure_collection_congratulation_popup,
                        std::string(PuzzleAdventureLayouts::CollectionCongratulationLayout) + ".json");
        auto& services = PuzzleAdventureViewServices::Current();
        services.SkuAssets = pictures;
        services.Inventory = balances;
        services.PlayRewardSound = [this] { ++rewardSounds; };
    }
    ~PuzzleAdventureCollectionCongratsTest() override {
        // The sound callback points at this fixture and the services are shared, so they are
        // emptied before the scene and the fields go.
        PuzzleAdventureViewServices::Current() = {};
        ReleaseScene();
    }

    // Shows the popup and gives it half a second to load and settle. The result is null if it is
    // not loaded or is of another type, so tests assert on it first.
    PuzzleAdventureCollectionCongratsPopup* Show(const SkuBundle& reward) {
        auto data = std::make_shared<PuzzleAdventureCollectionCongratsInData>(reward, Funnel::CreateDefault());
        // The list gets one entry per close, holding the cancelled flag, so its length also tells
        // how often the popup closed.
        EXPECT_TRUE(manager->Show(Popups::PopupID::puzzle_adventure_collection_congratulation_popup, data,
                                  [this](bool cancelled, Popups::PopupDataPtr) { closed.push_back(cancelled); }));
        Run(0.5);
        return dynamic_cast<PuzzleAdventureCollectionCongratsPopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::puzzle_adventure_collection_congratulation_popup));
    }
    static std::string Shown(Engine::Behaviour* part) {
        auto* label = part != nullptr ? part->GetGameObject()->GetComponent<Engine::UI::TextLabel>() : nullptr;
        return label != nullptr ? label->Text() : "<none>";
    }
    // Looks at the object's own active flag, not at its parents. A null part counts as inactive.
    static bool Active(Engine::Behaviour* part) { return part != nullptr && part->GetGameObject()->ActiveSelf(); }

    std::shared_ptr<SkuAssetData_SO> pictures = CongratsPictures();
    std::shared_ptr<CongratsBalances> balances = std::make_shared<CongratsBalances>();
    std::vector<bool> closed;
    int rewardSounds = 0;
};

TEST_F(PuzzleAdventureCollectionCongratsTest, ShowsTheBalancesBeforeTheRewardAndClaimsOnce) {
    // The reward is in the balances already: it was paid with the wall's completion.
    balances->amounts = {{SkuId::Coins, 1200}, {SkuId::Shovel, 8}, {SkuId::Hammer, 3}, {SkuId::Tile, 9}};
    auto* popup = Show(CongratsReward({{SkuId::Coins, 200}, {SkuId::Shovel, 5}, {SkuId::Hammer, 2}, {SkuId::Tile, 1}}));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Active(popup->_coins.Get()));
    EXPECT_TRUE(Active(popup->_shovels.Get()));
    EXPECT_FALSE(Active(popup->_mainItem.Get()));
    EXPECT_EQ(Shown(popup->_coinsTextAnimated.Get()), "1000");
    EXPECT_EQ(Shown(popup->_shovelTextAnimated.Get()), "3");
    ASSERT_NE(popup->_topGridController.Get(), nullptr);
    ASSERT_NE(popup->_targetItemGridController.Get(), nullptr);
    // Coins and shovels went to their own slots, so the grid holds the hammer and the tile, in the
    // reward's order.
    const auto& cells = popup->_topGridController->Items();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->_genericUISkuItem->Amount(), 2);
    EXPECT_EQ(cells[1]->_genericUISkuItem->Amount(), 1);
    EXPECT_EQ(popup->SkuGrid().size(), 2u);
    const auto& targets = popup->_targetItemGridController->Items();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->_genericUISkuItem->Amount(), 1) << "the hammers held before the reward";
    // Subtracting would give 9 - 1 = 8 here. The unique tile shows its rewarded 1 instead.
    EXPECT_EQ(targets[1]->_genericUISkuItem->Amount(), 1) << "a tile shows the amount rewarded";
    ASSERT_NE(popup->_claimButton.Get(), nullptr);
    const Engine::ObjectPtr<Engine::UI::Button> claim(popup->_claimButton.Get());
    // Two presses with no time between them: the second arrives before anything has flown or
    // closed, and must not start another claim.
    claim->OnClick().Invoke();
    claim->OnClick().Invoke();
    EXPECT_FALSE(claim->Interactable());
    // Enough time for the flight and the hiding. The single entry in the closed list and the
    // single sound then prove that the second press did nothing.
    Run(2.0);
    EXPECT_EQ(closed, (std::vector<bool>{true}));
    EXPECT_EQ(rewardSounds, 1);
    EXPECT_EQ(balances->writes, 0) << "the popup presents a reward paid before it";
    EXPECT_FALSE(manager->HasActivePopup(Popups::PopupID::puzzle_adventure_collection_congratulation_popup));
}

TEST_F(PuzzleAdventureCollectionCongratsTest, TheCountersCountFromTheBalancesBeforeTheRewardToTheBalances) {
    struct Case {
        const char* name;
        // The balances already include the reward, so the values after the claim equal these and
        // the values before are these less the reward.
        std::map<SkuId, std::int64_t> balances;
        std::vector<std::pair<SkuId, std::int64_t>> reward;
        std::string coinsBefore, shovelsBefore, coinsAfter, shovelsAfter;
    };
    // Shovels alone go from 60 - 50 = 10 to 60. Where the reward holds neither currency, both
    // counters still show the balance and stay as they are.
    const std::vector<Case> cases = {
        {"coins and shovels",
         {{SkuId::Coins, 1200}, {SkuId::Shovel, 8}},
         {{SkuId::Coins, 200}, {SkuId::Shovel, 5}},
         "1000",
         "3",
         "1200",
         "8"},
        {"shovels alone", {{SkuId::Coins, 40}, {SkuId::Shovel, 60}}, {{SkuId::Shovel, 50}}, "40", "10", "40", "60"},
        {"neither coins nor shovels",
         {{SkuId::Coins, 700}, {SkuId::Shovel, 4}, {SkuId::Hammer, 3}},
         {{SkuId::Hammer, 2}},
         "700",
         "4",
         "700",
         "4"},
    };
    // The cases share one manager, so each must end with its popup closed before the next one
    // shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        balances->amounts = c.balances;
        auto* popup = Show(CongratsReward(c.reward));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(popup->_coinsTextAnimated.Get()), c.coinsBefore);
        EXPECT_EQ(Shown(popup->_shovelTextAnimated.Get()), c.shovelsBefore);
        // Calls the claim directly, since the press of the button is covered elsewhere.
        popup->Claim();
        // The counts (0.6 s) end before the popup closes, once the last item has landed.
        Run(0.7);
        ASSERT_TRUE(popup->IsShowing());
        EXPECT_EQ(Shown(popup->_coinsTextAnimated.Get()), c.coinsAfter);
        EXPECT_EQ(Shown(popup->_shovelTextAnimated.Get()), c.shovelsAfter);
        // Lets the popup finish closing. The list of closes is then emptied, so that the next case
        // again expects exactly one entry.
        Run(2.0);
        EXPECT_EQ(closed, (std::vector<bool>{true}));
        closed.clear();
    }
}

TEST_F(PuzzleAdventureCollectionCongratsTest, ShovelsAloneShowInTheMainCell) {
    balances->amounts = {{SkuId::Shovel, 50}};
    auto* popup = Show(CongratsReward({{SkuId::Shovel, 50}}));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Active(popup->_mainItem.Get()));
    EXPECT_FALSE(Active(popup->_coins.Get()));
    EXPECT_FALSE(Active(popup->_shovels.Get()));
    // The balance equals the reward, so 50 - 50 makes the counter start at 0.
    EXPECT_EQ(Shown(popup->_shovelTextAnimated.Get()), "0");
    // An item in the main cell is not part of the grid, so the grid stays empty.
    EXPECT_TRUE(popup->SkuGrid().empty());
}

} // namespace
} // namespace Corvella::Tillora::Presentation
