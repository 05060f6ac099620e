/*
 * Tests the prize tooltip and the two grids that hold its items. A tooltip is wired by hand with
 * probes in place of its animations, so a test sees an opening, a closing or a rebuild as a count
 * of recorded Play calls. Time moves only through RunFor, which lets the automatic close be
 * checked just before and just after its delay. The tests cover the choice between single item and
 * grid, the closing button and its listeners, the item limit and missing templates.
 */
#include "ui/items/tooltips/GenericPrizeTooltip.h"

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "ui/items/tooltips/TooltipTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;

class PrizeTooltipTest : public Testing::TooltipTest {
protected:
    // Wires the tooltip completely: probes for show, hide and rebuild, the single-item part, the
    // grid and a full-screen button. The button must exist before it is handed over on the last
    // line.
    PrizeTooltipTest() {
        GameObject* root = Child(canvasObject, "PrizeTooltip");
        tooltip = root->AddComponent<GenericPrizeTooltip>();
        tooltip->skudata = Testing::TestSkuAssets();
        tooltip->tolltipTransitions.Reset(ShowHide(root));
        tooltip->gridRebuild.Reset(Probe("rebuild", root));
        GameObject* one = Child(root, "OneItem");
        tooltip->oneItemGO.Reset(one);
        tooltip->iconImage.Reset(ChildWith<Engine::UI::Image>(one, "Icon"));
        tooltip->rewardText.Reset(ChildWith<Engine::UI::TextLabel>(one, "Amount"));
        tooltip->trailController.Reset(Child(one, "Trail"));
        // The trail preview starts switched off, so a test that finds it on knows that SetSku did
        // it.
        tooltip->trailController->SetActive(false);
        tooltip->itemGridLayoutController.Reset(LayoutGrid(root));
        closeObject = Child(canvasObject, "CloseAll");
        closeObject->AddComponent<Engine::UI::Image>();
        close = closeObject->AddComponent<Engine::UI::Button>();
        tooltip->SetGlobalCloseButton(close);
    }

    // Makes a grid with both of its templates, one for the simple flow and one for the generic
    // flow. The templates hang below the same object that receives the items, so they are switched
    // off to keep them from showing beside the copies.
    ItemGridLayoutController* LayoutGrid(GameObject* parent) {
        GameObject* go = Child(parent, "Grid");
        auto* grid = go->AddComponent<ItemGridLayoutController>();
        grid->grid.Reset(go->GetTransform());
        GameObject* prefab = MakeSimple(go)->GetGameObject();
        prefab->SetActive(false);
        grid->itemPrefab.Reset(prefab->GetComponent<UISkuItem>());
        GameObject* genericPrefab = MakeGeneric(go)->GetGameObject();
        genericPrefab->SetActive(false);
        grid->itemGenericPrefab.Reset(genericPrefab->GetComponent<GenericUISkuItem>());
        return grid;
    }
    // These pointers are borrowed: the objects belong to the scene under canvasObject, and the
    // fixture never deletes them.
    GenericPrizeTooltip* tooltip = nullptr;
    GameObject* closeObject = nullptr;
    Engine::UI::Button* close = nullptr;
};

// A bundle of one is not enough for the single view: the lone shovel goes to the grid. The two
// views also print differently, "250" against "Shovel x1".
TEST_F(PrizeTooltipTest, ALoneCoinAmountShowsTheSingleItemAndAnythingElseTheGrid) {
    tooltip->UpdateView(SkuBundle{Item(SkuId::Coins, 250)});
    EXPECT_TRUE(tooltip->oneItemGO->ActiveSelf());
    EXPECT_FALSE(tooltip->itemGridLayoutController->GetGameObject()->ActiveSelf());
    EXPECT_EQ(tooltip->rewardText->Text(), "250");
    EXPECT_EQ(tooltip->iconImage->Sprite(), "icons/Coins");
    EXPECT_EQ(tooltip->PresentText(), (std::vector<std::string>{"250"}));
    RunFor(0.01);
    EXPECT_EQ(Count("rebuild:Play"), 1u);

    tooltip->UpdateView(SkuBundle{Item(SkuId::Shovel, 1)});
    EXPECT_FALSE(tooltip->oneItemGO->ActiveSelf());
    EXPECT_TRUE(tooltip->itemGridLayoutController->GetGameObject()->ActiveSelf());
    EXPECT_EQ(tooltip->PresentText(), (std::vector<std::string>{"Shovel x1"}));
    // The count runs on through the whole test, so 2 means one rebuild for each of the two updates
    // so far.
    EXPECT_EQ(Count("rebuild:Play"), 2u);

    tooltip->UpdateView(SkuBundle{Item(SkuId::Coins, 10), Item(SkuId::Shovel, 3)});
    EXPECT_EQ(tooltip->PresentText(), (std::vector<std::string>{"Coins x10 + Shovel x3"}));
    EXPECT_EQ(tooltip->itemGridLayoutController->Items().size(), 2u);
}

// SetSku is called directly because UpdateView would send a lone shovel to the grid. Counts have
// no "x" here, and a timer of 30 reads "30M".
TEST_F(PrizeTooltipTest, TheSingleItemShowsTimerMinutesAndTheTrailPreview) {
    const struct {
        SkuItem item;
        const char* text;
        bool trail;
    } cases[] = {{Item(SkuId::LivesUnlimited, 30), "30M", false},
                 {Item(SkuId::Trail, 2), "2", true},
                 {Item(SkuId::Shovel, 7), "7", false}};
    for (const auto& c : cases) {
        // Switched off by hand before each case, or the preview turned on for the trail would
        // still be on for the shovel.
        tooltip->trailController->SetActive(false);
        tooltip->SetSku(c.item);
        EXPECT_EQ(tooltip->rewardText->Text(), c.text);
        EXPECT_EQ(tooltip->trailController->ActiveSelf(), c.trail) << c.text;
    }
}

// A tile's amount is an id and not a count, so the 4 is not printed and the label is hidden.
TEST_F(PrizeTooltipTest, TheTileWithoutTheFeatureShowsTheTileIconAndNoAmount) {
    tooltip->SetSku(Item(SkuId::Tile, 4));
    EXPECT_FALSE(tooltip->rewardText->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(tooltip->iconImage->GetGameObject()->ActiveSelf());
}

// The delay of 3 seconds is tested from both sides: after 0.02 + 2.9 = 2.92 the close is still
// pending, and after another 0.15, at 3.07, it has fired. The last 0.02 lets the hide animation's
// Play be recorded.
TEST_F(PrizeTooltipTest, AnAutomaticCloseFiresAfterItsDelay) {
    tooltip->ShowTooltip(true, true, 3);
    RunFor(0.02);
    EXPECT_EQ(Count("show:Play"), 1u);
    RunFor(2.9);
    EXPECT_EQ(Count("hide:Play"), 0u);
    EXPECT_TRUE(tooltip->IsAutoClosePending());
    RunFor(0.15);
    EXPECT_FALSE(tooltip->IsAutoClosePending());
    RunFor(0.02);
    EXPECT_EQ(Count("hide:Play"), 1u);
}

TEST_F(PrizeTooltipTest, AsAGiftRowsChestTooltipItListsTheBundleAndOpens) {
    // The invite-gift row reaches the tooltip only through its seam.
    IPrizeTooltip& chest = *tooltip;
    chest.SetBundle(SkuBundle{Item(SkuId::Coins, 10), Item(SkuId::Shovel, 3)});
    // The interface's ShowTooltip has no flag for the automatic close, only the delay, yet the
    // close must be pending afterwards.
    chest.ShowTooltip(true, 3);
    EXPECT_EQ(tooltip->PresentText(), (std::vector<std::string>{"Coins x10 + Shovel x3"}));
    RunFor(0.02);
    EXPECT_EQ(Count("show:Play"), 1u);
    EXPECT_TRUE(tooltip->IsAutoClosePending());
}

TEST_F(PrizeTooltipTest, TheFullScreenButtonClosesAtOnceAndLosesItsListeners) {
    tooltip->controlGlobalCloseButton = true;
    // Switched off first, so that finding it on afterwards proves that ShowTooltip did it.
    closeObject->SetActive(false);
    tooltip->ShowTooltip(true, true, 3);
    EXPECT_TRUE(closeObject->ActiveSelf());
    close->Press();
    RunFor(0.02);
    EXPECT_EQ(Count("hide:Play"), 1u);
    EXPECT_FALSE(closeObject->ActiveSelf());
    // Closing by hand must also cancel the timer, or a second hide would follow when the 3 seconds
    // are over.
    EXPECT_FALSE(tooltip->IsAutoClosePending());
    // The close has hidden the button, so the test shows it again to press it once more. The count
    // stays at 1 because the listener is gone.
    closeObject->SetActive(true);
    close->Press();
    RunFor(0.02);
    EXPECT_EQ(Count("hide:Play"), 1u);
}

TEST_F(PrizeTooltipTest, OpeningTwiceAddsTwoListenersThatOneCloseRemoves) {
    // Both openings pass false for the automatic close, so no timer can add to the number of
    // hides.
    tooltip->ShowTooltip(true, false, 0);
    tooltip->ShowTooltip(true, false, 0);
    close->Press();
    RunFor(0.02);
    // The click reaches both listeners (each closes once); the close removed them both.
    EXPECT_EQ(Count("hide:Play"), 2u);
    close->Press();
    RunFor(0.02);
    EXPECT_EQ(Count("hide:Play"), 2u);
}

TEST_F(PrizeTooltipTest, TheSimpleFlowIsCappedWhileTheGenericFlowIsNot) {
    ItemGridLayoutController* grid = tooltip->itemGridLayoutController.Get();
    // Nothing goes through UpdateView here, so the grid is switched on by hand.
    grid->GetGameObject()->SetActive(true);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(grid->AddItemToGrid(Item(SkuId::Coins, i + 1), i + 1), nullptr);
    }
    // The simple flow holds four items. The fifth is refused with null and leaves the list at
    // four, so callers must be ready for a null result.
    EXPECT_EQ(grid->AddItemToGrid(Item(SkuId::Shovel, 1), 1), nullptr);
    EXPECT_EQ(grid->Items().size(), 4u);
    EXPECT_EQ(grid->Items().front()->GetGameObject()->Name(), "Coins");

    grid->Initialise();
    // Six is more than the simple limit of four, so six successes show that the limit does not
    // apply in this flow. These items are kept in GenericItems, apart from the simple ones.
    grid->CurrentFlow = ItemsFlow::Generic;
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(grid->AddItemToGrid(Item(SkuId::Shovel, 1), 1), nullptr);
    }
    EXPECT_EQ(grid->GenericItems().size(), 6u);
    EXPECT_EQ(grid->GenericItems().back()->GetGameObject()->Name(), "Shovel");
}

TEST_F(PrizeTooltipTest, AMissingTemplateIsLoggedAndAddsNothing) {
    ItemGridLayoutController* grid = tooltip->itemGridLayoutController.Get();
    // Takes away the templates that LayoutGrid wired. The same item is then added once in each
    // flow, since each flow has its own template and its own error message.
    grid->itemPrefab.Reset(nullptr);
    grid->itemGenericPrefab.Reset(nullptr);
    EXPECT_EQ(grid->AddItemToGrid(Item(SkuId::Coins, 1), 1), nullptr);
    grid->CurrentFlow = ItemsFlow::Generic;
    EXPECT_EQ(grid->AddItemToGrid(Item(SkuId::Coins, 1), 1), nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "_itemPrefab is NULL"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "_itemGenericPrefab is NULL"));
    EXPECT_TRUE(grid->Items().empty());
    EXPECT_TRUE(grid->GenericItems().empty());
}

// Uses the other grid class, which is given two line objects. Items 0 to 3 must land on Line1, and
// items 4 and 5 on Line2.
TEST_F(PrizeTooltipTest, TheTwoLineGridPutsTheFifthItemOnTheSecondLine) {
    GameObject* go = Child(canvasObject, "TwoLines");
    auto* grid = go->AddComponent<ItemGridController>();
    grid->line1Grid.Reset(Child(go, "Line1")->GetComponent<Engine::UI::RectTransform>());
    grid->line2Grid.Reset(Child(go, "Line2")->GetComponent<Engine::UI::RectTransform>());
    // The template is placed beside the two lines and not in them, so the child count at the end
    // sees only the copies.
    GameObject* prefab = MakeSimple(go)->GetGameObject();
    prefab->SetActive(false);
    grid->itemPrefab.Reset(prefab->GetComponent<UISkuItem>());
    std::vector<std::string> parents;
    for (int i = 0; i < 6; ++i) {
        Engine::Transform* item = grid->AddItemToGrid(Item(SkuId::Coins, 1), 1);
        ASSERT_NE(item, nullptr);
        parents.push_back(item->GetGameObject()->Parent()->Name());
    }
    EXPECT_EQ(parents, (std::vector<std::string>{"Line1", "Line1", "Line1", "Line1", "Line2", "Line2"}));
    grid->Initialise();
    // The child count is read only after some time has passed, which leaves room for objects that
    // are removed on a later frame.
    RunFor(0.02);
    EXPECT_TRUE(grid->Items().empty());
    EXPECT_EQ(grid->line1Grid->ChildCount(), 0u);
}

} // namespace
} // namespace Corvella::Tillora
