/*
 * Checks how an offer card sorts a bundle into a coin item, a row of boosters and a row of timed
 * boosters, and how each row places its items on the slots of a layout group. SetUpOffer builds
 * the card and both rows, and SetupItem then fills them. One test drives a row's grid directly to
 * see its lines and slot counter, and the last covers the special card, which has a fixed set of
 * slots.
 */
#include "ui/items/bundles/BundleItemTestSupport.h"

#include "ui/items/bundles/UIPersonalOfferBundle.h"
#include "ui/items/bundles/UISpecialBundleItem.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

// The offer pointer is null until SetUpOffer runs, so each test that uses the offer card calls it
// first.
class PersonalOfferTest : public BundleItemTest {
protected:
    // A row: its root rectangle off centre, a grid with a generic item template and a layout of `slots` groups
    // (group n holding n + 1 slots side by side).
    UIPersonalOfferBundleGrid* MakeRow(const std::string& name, Engine::ObjectPtr<Engine::UI::RectTransform>& root,
                                       int groups) {
        // The row starts at x 120 so that a later move to the centre can be seen in its position.
        Engine::UI::RectTransform* rect = Rect(name, offer->GetGameObject(), {120, -50}, {600, 150});
        root.Reset(rect);
        auto* grid = ChildWith<UIPersonalOfferBundleGrid>(rect->GetGameObject(), name + "Grid");
        Engine::GameObject* templates = Child(grid->GetGameObject(), "Template");
        templates->SetActive(false);
        grid->_itemTemplate.Reset(MakeGeneric(templates));
        auto* layout = ChildWith<UIDynamicBundleDefaultLayout>(grid->GetGameObject(), "Layout");
        for (int g = 0; g < groups; ++g) {
            Engine::GameObject* group = Child(layout->GetGameObject(), "Group" + std::to_string(g + 1));
            // Group g gets g + 1 slots, 100 apart: for g = 2 they are at x 0, 100 and 200. A row
            // of n items thus finds a group with exactly n slots at index n - 1.
            for (int s = 0; s <= g; ++s) {
                Rect("Slot" + std::to_string(s), group, {100.0f * static_cast<float>(s), 0}, {90, 90});
            }
            layout->_transformGroups.emplace_back(group);
        }
        layout->_content.Reset(Child(grid->GetGameObject(), "Content"));
        grid->bundleLayout.Reset(layout);
        return grid;
    }

    void SetUpOffer() {
        // The card must exist before the rows, because MakeRow hangs each row under it.
        offer = MakeCard<UIPersonalOfferBundle>("Offer");
        offer->_bundleNameText.Reset(ChildWith<Engine::UI::TextLabel>(offer->GetGameObject(), "Name"));
        offer->_unlimitedTimeBlockText.Reset(ChildWith<Engine::UI::TextLabel>(offer->GetGameObject(), "Duration"));
        offer->_coinUIItem.Reset(MakeSimple(offer->GetGameObject()));
        // Six groups let the base row hold up to six items, and four let the timed row hold up to
        // four. MakeRow also fills in the root passed to it.
        offer->_baseBoostersGrid.Reset(MakeRow("Base", offer->_baseBoostersRoot, 6));
        offer->_timeBoostersGrid.Reset(MakeRow("Time", offer->_timeBoostersRoot, 4));
    }

    std::vector<std::string> RowSkus(const UIPersonalOfferBundleGrid& grid) const {
        std::vector<std::string> skus;
        for (const auto& item : grid.Items()) {
            skus.emplace_back(GetName(item->Sku()));
        }
        return skus;
    }

    UIPersonalOfferBundle* offer = nullptr;
};

// SKU ids: Coins 1, Hammer 6, BombH 7, BombV 8, Hose 9, Fireworks 10, Goose 11, Ant 12, PreGameFireworksUnlimited
// 23, AntUnlimited 24, StampCard 34.
TEST_F(PersonalOfferTest, CoinsBoostersAndTimersGoToTheirPlaces) {
    SetUpOffer();
    // As id and amount pairs: 1 is the coins, 6, 7 and 8 go to the base row, and 23 and 24 go to
    // the timed row.
    offer->SetupItem(Option(R"({"id":1,"gid":1,"n":"Starter","b":{"skus":[1,500,6,1,7,2,8,3,23,30,24,90]}})"), nullptr,
                     false, {});
    EXPECT_TRUE(offer->_coinUIItem->GetGameObject()->ActiveSelf());
    EXPECT_EQ(offer->_coinUIItem->PresentText(), std::vector<std::string>{"Coins x500"});
    EXPECT_EQ(RowSkus(*offer->_baseBoostersGrid), (std::vector<std::string>{"Hammer", "BombH", "BombV"}));
    EXPECT_EQ(RowSkus(*offer->_timeBoostersGrid),
              (std::vector<std::string>{"PreGameFireworksUnlimited", "AntUnlimited"}));
    // The timers are 30 and 90 minutes, and the one text for the row shows the 90.
    EXPECT_EQ(offer->_unlimitedTimeBlockText->Text(), "1h 30m");
    EXPECT_EQ(offer->_bundleNameText->Text(), "Starter");
    // The base row uses its three-slot group: the items sit on its slots at 0.58 of their scale.
    const auto& items = offer->_baseBoostersGrid->Items();
    // The id counts from zero, so 2 is the group with three slots.
    EXPECT_EQ(offer->_baseBoostersGrid->bundleLayout->LayoutID(), 2);
    EXPECT_FLOAT_EQ(items[1]->GetGameObject()->GetTransform()->LocalScale().x, 0.58f);
    // The items are scaled but the distance between them is the full 100 of the slots, so the
    // scale must not reach the spacing.
    EXPECT_NEAR(items[1]->GetGameObject()->GetTransform()->Position().x -
                    items[0]->GetGameObject()->GetTransform()->Position().x,
                100, 1e-3);
}

TEST_F(PersonalOfferTest, ExtraBoostersAreSkippedWithOneWarning) {
    SetUpOffer();
    // Seven boosters, ids 6 to 12, meet a row with six slots. One is left out, and the warning is
    // logged once for the bundle.
    offer->SetupItem(Option(R"({"id":1,"gid":1,"b":{"skus":[6,1,7,1,8,1,9,1,10,1,11,1,12,1]}})"), nullptr, false, {});
    EXPECT_EQ(offer->_baseBoostersGrid->Items().size(), 6u);
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 1u);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "Base boosters count in this bundle more than 6"));
}

TEST_F(PersonalOfferTest, LoneRowIsCentredAndTheEmptyOneHidden) {
    SetUpOffer();
    offer->SetupItem(Option(R"({"id":1,"gid":1,"b":{"skus":[23,30,24,60]}})"), nullptr, false, {});
    EXPECT_FALSE(offer->_baseBoostersRoot->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(offer->_timeBoostersRoot->GetGameObject()->ActiveSelf());
    // Only x changes, from 120 to 0. The row keeps its height on the card at -50.
    EXPECT_EQ(offer->_timeBoostersRoot->AnchoredPosition(), Engine::Vector2(0, -50));
    EXPECT_FALSE(offer->_coinUIItem->GetGameObject()->ActiveSelf());
}

TEST_F(PersonalOfferTest, SecondSetupStartsTheRowsAgain) {
    SetUpOffer();
    const auto option = Option(R"({"id":1,"gid":1,"b":{"skus":[6,1,7,1,8,1,9,1,23,30]}})");
    offer->SetupItem(option, nullptr, false, {});
    offer->SetupItem(option, nullptr, false, {});
    // A second setup that kept the old counts would give 8 and 2 here. Eight base boosters would
    // also pass the limit of six and log the warning that the last check rules out.
    EXPECT_EQ(offer->BaseBoostersCount(), 4);
    EXPECT_EQ(offer->TimeBoostersCount(), 1);
    EXPECT_EQ(offer->_baseBoostersGrid->Items().size(), 4u);
    // Checked besides the item list, because old objects could stay under the content group after
    // the list was cleared.
    EXPECT_EQ(offer->_baseBoostersGrid->bundleLayout->ContentGroup()->ChildCount(), 4u);
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 0u);
}

// A row's grid fills its first line up to four items, then the second; a restarted slot count places the next item
// on the group's first slot again, and past the group's last slot an item keeps where it is.
TEST_F(PersonalOfferTest, TheGridsLinesFillInTurnAndTheSlotCountRestarts) {
    SetUpOffer();
    UIPersonalOfferBundleGrid* grid = offer->_baseBoostersGrid.Get();
    grid->_line1.Reset(Child(grid->GetGameObject(), "Line1"));
    grid->_line2.Reset(Child(grid->GetGameObject(), "Line2"));
    // The lines are attached only now, after the row was built, so the grid is initialised again
    // with them in place.
    grid->Initialise();
    UIDynamicBundleDefaultLayout& layout = *grid->bundleLayout;
    // Chooses the group with two slots, fewer than the five items added below, so that the slots
    // run out.
    layout.SetupCurrentBundleLayoutPositions(2);
    std::vector<Engine::Transform*> lines;
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        // The line is read before the item is added, so entry i is the line that was current for
        // item i.
        lines.push_back(grid->CurrentGrid());
        xs.push_back(grid->AddItemToGrid(SkuItem(6, 1), 1, false)->GetGameObject()->GetTransform()->Position().x);
        // Restarts the slot count after the second item. The lines do not restart with it: they
        // still change after four items in all.
        if (i == 1) {
            layout.ResetBundleCounter();
        }
    }
    const std::vector<Engine::Transform*> expectedLines{grid->_line1->GetTransform(), grid->_line1->GetTransform(),
                                                        grid->_line1->GetTransform(), grid->_line1->GetTransform(),
                                                        grid->_line2->GetTransform()};
    EXPECT_EQ(lines, expectedLines);
    EXPECT_TRUE(grid->_line1->ActiveSelf());
    EXPECT_TRUE(grid->_line2->ActiveSelf());
    // Slots 1, 2, then (restarted) 1, 2, and the fifth item finds no slot left.
    EXPECT_NEAR(xs[1] - xs[0], 100, 1e-3);
    EXPECT_NEAR(xs[2], xs[0], 1e-3);
    EXPECT_NEAR(xs[3], xs[1], 1e-3);
    // The restart set the count back, the third and fourth items raised it to 2, and the fifth,
    // which has no slot, leaves it there.
    EXPECT_EQ(layout.PositionCounter(), 2);
}

TEST_F(PersonalOfferTest, ScalingFlagCountsTheItemsOfEachKind) {
    // The columns hold the answers for the timed and the base kind. Two or no items of a kind give
    // true and three give false. The first row has three entries but only two boosters, so coins
    // are not counted.
    const struct {
        std::string skus;
        bool time;
        bool base;
    } cases[] = {
        {"[1,100,6,1,7,1]", true, true},
        {"[6,1,7,1,8,1]", true, false},
        {"[23,1,24,1,26,1]", false, true},
    };
    for (const auto& c : cases) {
        const auto bundle = Option(R"({"id":1,"gid":1,"b":{"skus":)" + c.skus + "}}")->Bundle();
        EXPECT_EQ(UIPersonalOfferBundle::NeedToScaleBooster(*bundle, true), c.time) << c.skus;
        EXPECT_EQ(UIPersonalOfferBundle::NeedToScaleBooster(*bundle, false), c.base) << c.skus;
    }
}

TEST_F(PersonalOfferTest, SpecialCardFillsItsSlotsWithTheContentWithoutCoins) {
    auto* card = MakeCard<UISpecialBundleItem>("Special");
    // Four slots for a bundle with five SKUs besides the coins: Hammer to Hose fill them, and
    // Fireworks finds no place.
    for (int i = 0; i < 4; ++i) {
        card->_skuItems.emplace_back(MakeSimple(card->GetGameObject()));
    }
    card->_badgeObject.Reset(Child(card->GetGameObject(), "Badge"));
    card->_budgeText.Reset(ChildWith<Engine::UI::TextLabel>(card->_badgeObject.Get(), "BadgeText"));
    card->SetupItem(Option(R"({"id":1,"gid":1,"sm":3,"pl":true,"b":{"skus":[1,100,6,1,7,2,8,3,9,4,10,5]}})"), nullptr,
                    false, {});
    std::vector<std::string> shown;
    for (const auto& slot : card->_skuItems) {
        for (const auto& line : slot->PresentText()) {
            shown.push_back(line);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Hammer x1", "BombH x2", "BombV x3", "Hose x4"}));
    // The record has both a sale and the popular flag, and the badge shows the popular one.
    EXPECT_EQ(card->_budgeText->Text(), "MOST POPULAR");
    // Two items: the other slots stay hidden.
    card->SetupItem(Option(R"({"id":1,"gid":1,"b":{"skus":[6,1,7,2]}})"), nullptr, false, {});
    // The first setup had filled this slot and shown the badge, so both have to be switched off
    // again.
    EXPECT_FALSE(card->_skuItems[2]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(card->_badgeObject->ActiveSelf());
}

} // namespace
