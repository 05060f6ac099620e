/*
 * Drives reward grid items, two grid containers and a friend gift row, and checks the amounts,
 * timers, parents and effects they end up with. The fixtures build small object trees by hand and
 * set the references directly, so a test starts from a wired item. Probe effects write to one
 * shared journal, with the play time in the text, and the tests search it to prove when something
 * played. Time moves when a test runs frames, so delays are checked by stepping up to them and
 * then past them. The gift row tests reuse the grid fixture and add a tooltip probe and a reward
 * popup scene.
 */
#include "ui/items/grid/CustomGrid.h"
#include "ui/items/grid/GenericSKUGridItem.h"
#include "ui/items/grid/GiftFriendItem.h"
#include "ui/items/grid/TargetItemGridController.h"
#include "ui/items/sku/SkuItemTestSupport.h"

#include "rewards/RewardPopupTestSupport.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;
using Corvella::Effects::Testing::ProbeEffect;

namespace {

// The mutating calls refuse and change nothing, so balances stay exactly as a test sets them in
// the public maps. Changed is handed out but never raised here; code that waits for it sees no
// update.
class FakeInventory final : public IPlayerInventory {
public:
    bool Add(const SkuBundle&, const SkuTransactionContext&) override { return false; }
    bool Add(SkuItem, const SkuTransactionContext&) override { return false; }
    bool Consume(SkuItem, const SkuTransactionContext&) override { return false; }
    bool Trade(SkuItem, const SkuBundle&, const SkuTransactionContext&) override { return false; }
    // Looks at amounts alone. A SKU that has just a timer counts as not contained and has amount
    // 0, which the timed case of the delayed switch test relies on.
    bool Contains(SkuId sku) const override { return amounts.count(sku) != 0; }
    // Uses find because operator[] would insert a missing key and cannot be called on a const map.
    // An unknown SKU therefore reads as 0 and leaves Count unchanged.
    std::int64_t GetAmount(SkuId sku) const override {
        const auto found = amounts.find(sku);
        return found == amounts.end() ? 0 : found->second;
    }
    // An unknown SKU has a zero duration, in line with the zero amount above.
    SkuDuration GetTimer(SkuId sku) const override {
        const auto found = timers.find(sku);
        return found == timers.end() ? SkuDuration::zero() : found->second;
    }
    std::int32_t Count() const override { return static_cast<std::int32_t>(amounts.size()); }
    // Empty whatever amounts holds, so code that walks this list finds nothing even when Count is
    // above zero.
    std::vector<SkuItem> SkuItems() const override { return {}; }
    Event<>& Changed() override { return changed; }

    std::map<SkuId, std::int64_t> amounts;
    std::map<SkuId, SkuDuration> timers;
    Event<> changed;
};

class GridItemTest : public SkuItemTest {
protected:
    // The base class is constructed first, so the runtime already exists when the tween manager is
    // installed on it.
    GridItemTest() : tweens_(Engine::EngineTweens::Install(*runtime)) {}
    // The order matters: the UI and the runtime are released while the tween manager is still
    // installed, and the uninstall follows. Left to the base class, both would be destroyed after
    // this body, once the manager had already gone.
    ~GridItemTest() override {
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    // Builds an item under the given parent, or under the canvas when parent is null. Its two
    // effects share the journal under the names "custom" and "collect", which are the prefixes the
    // tests look for.
    GenericSKUGridItem* MakeGridItem(Engine::GameObject* parent = nullptr) {
        Engine::GameObject* root = Child(parent ? parent : canvasObject, "GridItem");
        auto* item = root->AddComponent<GenericSKUGridItem>();
        item->_genericUISkuItem.Reset(MakeGeneric(root));
        item->_customEffect.Reset(ChildWith<ProbeEffect>(root, "Custom", &journal, "custom"));
        item->onCollectEffect.Reset(ChildWith<ProbeEffect>(root, "Collect", &journal, "collect"));
        item->_skuTimer.Reset(ChildWith<BoosterItemTimer>(root, "Timer"));
        // The label hangs under the timer's own object and is read back by the tests to see the
        // formatted duration.
        item->_skuTimer->_text.Reset(ChildWith<Engine::UI::TextLabel>(item->_skuTimer->GetGameObject(), "TimerText"));
        // The item gets the fixture's own inventory object, so map entries written after this call
        // still reach it.
        item->inventory = inventory;
        return item;
    }

    std::size_t Count(const std::string& call) const {
        return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), call));
    }

    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();

private:
    // No test reads it; initialising this reference is what runs the install in the constructor.
    Engine::TweenManager& tweens_;
};

// The cap needs both conditions: 150 coins become 99 in a bottom item but stay 150 elsewhere, and
// 150 tiles stay 150 even at the bottom. An amount under the cap, such as 40, is left alone.
TEST_F(GridItemTest, BottomItemCapsCountableAmountsAt99) {
    const struct {
        SkuId sku;
        bool bottom;
        std::int32_t amount;
        std::int32_t shown;
    } cases[] = {
        {SkuId::Coins, true, 150, 99},
        {SkuId::Coins, false, 150, 150},
        {SkuId::Coins, true, 40, 40},
        {SkuId::Tile, true, 150, 150},
    };
    // One item serves all the cases, so each setup must also replace the result of the one before:
    // 40 has to appear after 150.
    GenericSKUGridItem* item = MakeGridItem();
    for (const auto& c : cases) {
        item->_bottom = c.bottom;
        const SkuAsset asset{c.sku, "icons/x", ""};
        item->SetupItem(&asset, c.amount);
        // The item's own amount and the amount of its inner view are both checked, because they
        // are read from different objects and must agree.
        EXPECT_EQ(item->TakeAmount(), c.shown) << GetName(c.sku) << " bottom " << c.bottom;
        EXPECT_EQ(item->_genericUISkuItem->Amount(), c.shown);
    }
    // A null asset is tolerated: the call returns and leaves a warning in the log.
    item->SetupItem(nullptr, 5);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "m_sku == null"));
}

// After the delay the reward amount gives way to the balance without that reward. With 1200 coins
// owned and 200 rewarded the item shows 1200 - 200 = 1000, and with 7 hammers and 2 rewarded it
// shows 5. A bottom item still applies its cap, so the same 1000 appears as 99. Tiles keep their
// reward amount of 16.
TEST_F(GridItemTest, DelayedSwitchShowsTheBalanceAndPlaysTheEffectOfEachKindOfSku) {
    inventory->amounts = {{SkuId::Coins, 1200}, {SkuId::Hammer, 7}};
    // This SKU is put in timers and not in amounts, so its balance is 0 and the expected amount is
    // 0 - 30 = -30, while the timer takes its text from the 45 minutes here.
    inventory->timers = {{SkuId::PreGameMagicWandUnlimited, std::chrono::minutes(45)}};
    const struct {
        SkuId sku;
        bool bottom;
        std::int32_t amount;
        // A value of -1 means that the amount is not compared, except for ExclusiveItem, where -1
        // is the real expectation.
        std::int32_t shown;
        // True where the custom effect must play once in addition to the collect effect, which is
        // expected for every case.
        bool custom;
        bool timer;
    } cases[] = {
        {SkuId::Coins, false, 200, 1000, false, false},
        {SkuId::Coins, true, 200, 99, false, false},
        {SkuId::Hammer, false, 2, 5, false, false},
        {SkuId::Tile, false, 16, 16, true, false},
        {SkuId::ExclusiveItem, false, 1, -1, true, false},
        {SkuId::BramwellPass, false, 1, -1, true, false},
        {SkuId::WeeklyBonusLetter, false, 1, -1, true, false},
        {SkuId::WheelOfFortune, false, 1, -1, false, false},
        {SkuId::PreGameMagicWandUnlimited, false, 30, -30, false, true},
    };
    for (const auto& c : cases) {
        // The counts below cover the whole journal, so lines of the previous case have to go
        // first.
        journal.clear();
        GenericSKUGridItem* item = MakeGridItem();
        item->_bottom = c.bottom;
        const SkuAsset asset{c.sku, "icons/x", ""};
        item->SetupItem(&asset, c.amount);
        // The delay of 0.5 falls between the two frames: the first ends at 0.3, before it, and the
        // second at 0.6, after it.
        item->SetRealAmountFromInventory(0.5f);
        Frame(0.3f);
        EXPECT_EQ(Count("collect:Play@0.300"), 0u) << GetName(c.sku);
        Frame(0.3f);
        // Matches the start of the line and ignores the time, because the clock runs on from case
        // to case and the time differs in each. rfind with position 0 is a starts-with test.
        EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                                [](const std::string& l) { return l.rfind("collect:Play", 0) == 0; }),
                  1)
            << GetName(c.sku);
        EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                                [](const std::string& l) { return l.rfind("custom:Play", 0) == 0; }),
                  c.custom ? 1 : 0)
            << GetName(c.sku);
        if (c.shown != -1 || c.sku == SkuId::ExclusiveItem) {
            EXPECT_EQ(item->_genericUISkuItem->Amount(), c.sku == SkuId::ExclusiveItem ? -1 : c.shown)
                << GetName(c.sku);
        }
        if (c.timer) {
            EXPECT_TRUE(item->_skuTimer->IsShown());
            // The item was set up with 30, so "45m" shows that the text now comes from the
            // inventory and no longer from the reward.
            EXPECT_EQ(item->_skuTimer->_text->Text(), "45m");
        }
        // Removed at once, since a surviving item would keep running in the next case and write to
        // the same journal.
        Engine::Object::DestroyImmediate(item->GetGameObject());
    }
}

// For a timed SKU the amount is a number of minutes, so 90 reads "1h 30m". The inventory has no
// timer here, which shows that setup uses the reward alone. An amount of -1 stands for infinite
// and hides the timer, even one that was visible before.
TEST_F(GridItemTest, TimerOfARewardShowsItsMinutesAndHidesWhenInfinite) {
    GenericSKUGridItem* item = MakeGridItem();
    const SkuAsset asset{SkuId::PreGameMagicWandUnlimited, "icons/x", ""};
    item->SetupItem(&asset, 90);
    EXPECT_TRUE(item->_skuTimer->IsShown());
    EXPECT_EQ(item->_skuTimer->_text->Text(), "1h 30m");
    item->SetupItem(&asset, -1);
    EXPECT_FALSE(item->_skuTimer->IsShown());
}

// The last argument of AddTargetItemToGrid picks the line, 0 or 1, and the new item is named after
// its SKU. The argument of SetRealAmountBySku is the gap between items, not a delay before the
// first.
TEST_F(GridItemTest, TargetGridMakesNamedItemsOnItsLinesAndSwitchesThemOneAfterTheOther) {
    auto* grid = ChildWith<TargetItemGridController>(canvasObject, "Grid");
    Engine::GameObject* templates = Child(grid->GetGameObject(), "Templates");
    // The prefab lives under an inactive parent, so the template itself takes no part in the
    // frames that follow.
    templates->SetActive(false);
    grid->_itemPrefab.Reset(MakeGridItem(templates));
    grid->_line1Grid.Reset(Child(grid->GetGameObject(), "Line1"));
    grid->_line2Grid.Reset(Child(grid->GetGameObject(), "Line2"));
    grid->inventory = inventory;
    const SkuAsset coins{SkuId::Coins, "icons/coins", ""};
    const SkuAsset hammer{SkuId::Hammer, "icons/hammer", ""};
    EXPECT_EQ(grid->AddTargetItemToGrid(coins, 10, 0)->GetGameObject()->Parent(), grid->_line1Grid.Get());
    EXPECT_EQ(grid->AddTargetItemToGrid(hammer, 1, 1)->GetGameObject()->Name(), "Hammer");
    EXPECT_EQ(grid->_line2Grid->ChildCount(), 1u);
    grid->SetRealAmountBySku(1.0f);
    Frame(0.5f);
    // Only the first item has played by 0.5. The second is due one gap later, at 1.0, and so plays
    // in the frame that ends at 1.1.
    EXPECT_EQ(Count("collect:Play@0.500"), 1u);
    Frame(0.6f);
    EXPECT_EQ(Count("collect:Play@1.100"), 1u);
    // Initialise empties both the list and the line, and the children are gone at once, without
    // another frame.
    grid->Initialise();
    EXPECT_TRUE(grid->Items().empty());
    EXPECT_EQ(grid->_line1Grid->ChildCount(), 0u);
}

TEST_F(GridItemTest, CustomGridFillsTwelveCellsThenLogsTheOverflowAndClearStartsAgain) {
    auto* grid = ChildWith<CustomGrid>(canvasObject, "Custom");
    for (int r = 0; r < 4; ++r) {
        Engine::GameObject* row = Child(grid->GetGameObject(), "Row" + std::to_string(r));
        grid->_horizontalGroups.emplace_back(row);
        for (int c = 0; c < 3; ++c) {
            // Cells form one flat list in row order, so cell index = row * 3 + column: cell 2 ends
            // row 0 and cell 3 starts row 1.
            grid->_cells.emplace_back(Child(row, "Cell" + std::to_string(c)));
        }
    }
    for (int i = 0; i < 3; ++i) {
        grid->Add(Child(canvasObject, "Item" + std::to_string(i))->GetTransform());
    }
    // Three items fill row 0 exactly. Row 1 is still expected to be active although its first cell
    // is not; row 2 is off.
    grid->UpdateGAEView();
    EXPECT_TRUE(grid->_horizontalGroups[0]->ActiveSelf());
    EXPECT_TRUE(grid->_horizontalGroups[1]->ActiveSelf());
    EXPECT_FALSE(grid->_horizontalGroups[2]->ActiveSelf());
    EXPECT_TRUE(grid->_cells[2]->ActiveSelf());
    EXPECT_FALSE(grid->_cells[3]->ActiveSelf());
    // Adds ten more, thirteen in total. The last finds no cell and is logged, and cell 11 still
    // holds a single child.
    for (int i = 3; i < 13; ++i) {
        grid->Add(Child(canvasObject, "Item" + std::to_string(i))->GetTransform());
    }
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "CustomGrid: cannot add more than 12 items!"));
    EXPECT_EQ(grid->_cells[11]->ChildCount(), 1u);
    grid->Add(nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "CustomGrid: cannot add null item!"));
    // Clear restarts the filling at cell 0 but does not detach what is already there, so that cell
    // ends up with two children, the old one and the new one.
    grid->Clear();
    Engine::GameObject* again = Child(canvasObject, "Again");
    grid->Add(again->GetTransform());
    EXPECT_EQ(again->Parent(), grid->_cells[0].Get());
    EXPECT_EQ(grid->_cells[0]->ChildCount(), 2u);
}

// The answer to a collect attempt is fixed at construction and tries counts the attempts, so a
// test can tell a refused gift from one that was never asked.
class TestGift final : public Gift {
public:
    TestGift(const SkuBundle& reward, bool accept) : Gift(reward, "From a friend", ""), accept_(accept) {}
    bool TryCollect(std::shared_ptr<const Funnel>) override {
        ++tries;
        return accept_;
    }
    int tries = 0;

private:
    bool accept_;
};

class TooltipProbe final : public Engine::Behaviour, public IPrizeTooltip {
public:
    void SetBundle(const SkuBundle& bundle) override { count = bundle.Count(); }
    void ShowTooltip(bool autoClose, float delay) override {
        shown = true;
        closes = autoClose;
        (void)delay;
    }
    std::int32_t count = 0;
    bool shown = false;
    // Starts as true so that a later false can only come from a ShowTooltip call.
    bool closes = true;
};

// Adds what a gift row needs to the grid fixture: a hand-wired row, a bundle builder and a popup
// scene whose received data can be compared as text.
class GiftRowTest : public GridItemTest {
protected:
    GiftFriendItem* MakeRow() {
        Engine::GameObject* root = Child(canvasObject, "GiftRow");
        // The row stays inactive until every reference is set, so activation at the end meets a
        // complete row.
        root->SetActive(false);
        auto* row = root->AddComponent<GiftFriendItem>();
        row->_collectButton.Reset(ChildWith<Engine::UI::Button>(root, "Collect"));
        row->_rewardText.Reset(ChildWith<Engine::UI::TextLabel>(root, "Reward"));
        row->_descritionText.Reset(ChildWith<Engine::UI::TextLabel>(root, "Description"));
        row->_space.Reset(Child(root, "Space"));
        row->_first.Reset(MakeGeneric(root));
        row->_second.Reset(MakeGeneric(root));
        row->_chest.Reset(ChildWith<Engine::UI::Button>(root, "Chest"));
        // Kept in the fixture because the tests read the probe's own fields, not just the tooltip
        // interface. A second call would replace it.
        tooltip = ChildWith<TooltipProbe>(root, "Tooltip");
        row->_boxBundleTooltip.Reset(tooltip);
        row->_itemCoinEffect.Reset(ChildWith<ProbeEffect>(root, "Coins", &journal, "coins"));
        row->onCompleteEffect.Reset(ChildWith<ProbeEffect>(root, "Done", &journal, "done"));
        root->SetActive(true);
        return row;
    }

    static SkuBundle Bundle(std::initializer_list<std::pair<SkuId, std::int64_t>> items) {
        SkuBundle bundle;
        for (const auto& [sku, amount] : items) {
            SkusExtensions::Add(bundle, sku, amount);
        }
        return bundle;
    }

    TooltipProbe* tooltip = nullptr;
    // The reward popup the accepted gift shows in.
    std::vector<std::string> shownRewards;
    // Must stay declared after shownRewards, which it takes in its initialiser; members are built
    // in declaration order.
    RewardPopupScene rewardPopups{canvasObject, shownRewards};
    // "<header> <items> auto <delay>" of each reward shown.
    std::vector<std::string> Presented() const {
        // A gift with one kind of SKU gives "From a friend 1 auto 1.000000": the number is the
        // bundle's entry count, not the amount, and std::to_string prints six decimals.
        std::vector<std::string> presented;
        for (const auto& inData : rewardPopups.popup->shown) {
            presented.push_back(inData->HeaderText + " " + std::to_string(inData->Bundle.Count()) +
                                (inData->AutoCollect ? " auto " : " ") +
                                std::to_string(inData->DelayBeforeAutocollect));
        }
        return presented;
    }
};

// The layout depends on the number of entries: one uses the first view, two use both, and three
// hide both in favour of the chest. One row goes through all three, so each setup must undo the
// previous layout.
TEST_F(GiftRowTest, ShowsOneOrTwoItemsOrAChestWithItsTooltip) {
    GiftFriendItem* row = MakeRow();
    row->SetupItem(std::make_shared<TestGift>(Bundle({{SkuId::Coins, 100}}), true), "");
    EXPECT_TRUE(row->_first->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(row->_second->GetGameObject()->ActiveSelf());
    EXPECT_EQ(row->_rewardText->Text(), "+100 COINS");
    EXPECT_EQ(row->_descritionText->Text(), "From a friend");
    row->SetupItem(std::make_shared<TestGift>(Bundle({{SkuId::Coins, 100}, {SkuId::Hammer, 2}}), true), "");
    EXPECT_TRUE(row->_second->GetGameObject()->ActiveSelf());
    EXPECT_EQ(row->_second->PresentText(), std::vector<std::string>{"Hammer 2"});
    row->SetupItem(
        std::make_shared<TestGift>(Bundle({{SkuId::Coins, 100}, {SkuId::Hammer, 2}, {SkuId::Bomb, 1}}), true), "");
    EXPECT_FALSE(row->_first->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(row->_second->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(row->_chest->GetGameObject()->ActiveSelf());
    EXPECT_EQ(tooltip->count, 3);
    // A click on the chest opens the tooltip with autoClose false, so it is not asked to close by
    // itself.
    row->_chest->OnClick().Invoke();
    EXPECT_TRUE(tooltip->shown);
    EXPECT_FALSE(tooltip->closes);
}

// The start event, the popup data and the button lock all happen within the click, before any
// frame runs. Completion comes later, and Animate is true by then.
TEST_F(GiftRowTest, AcceptedGiftPresentsItsRewardAndCompletesAfterTheEffects) {
    GiftFriendItem* row = MakeRow();
    auto gift = std::make_shared<TestGift>(Bundle({{SkuId::Coins, 100}}), true);
    row->SetupItem(gift, "");
    std::vector<std::string> events;
    // Both subscriptions are declared after events, so they are destroyed before the vector their
    // handlers capture by reference.
    auto start = row->OnStart().Subscribe([&](Gift&) { events.push_back("start"); });
    auto complete = row->OnComplete().Subscribe([&](GiftFriendItem&) { events.push_back("complete"); });
    row->_collectButton->OnClick().Invoke();
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_EQ(Presented(), std::vector<std::string>{"From a friend 1 auto 1.000000"});
    EXPECT_FALSE(row->_collectButton->Interactable());
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_TRUE(row->Animate());
}

// TryCollect decides everything: after one refused attempt there is no event, popup or effect, and
// the button can be pressed again.
TEST_F(GiftRowTest, RefusedGiftLeavesTheRowAsItWas) {
    GiftFriendItem* row = MakeRow();
    auto gift = std::make_shared<TestGift>(Bundle({{SkuId::Coins, 100}}), false);
    row->SetupItem(gift, "");
    std::vector<std::string> events;
    auto start = row->OnStart().Subscribe([&](Gift&) { events.push_back("start"); });
    auto complete = row->OnComplete().Subscribe([&](GiftFriendItem&) { events.push_back("complete"); });
    row->_collectButton->OnClick().Invoke();
    // Frames run before the checks so that an event or effect that starts late would still be
    // caught.
    Frames(5);
    EXPECT_EQ(gift->tries, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Presented().empty());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(row->_collectButton->Interactable());
    EXPECT_FALSE(row->Animate());
}

} // namespace
