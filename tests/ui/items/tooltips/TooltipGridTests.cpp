/*
 * Builds tooltip grids and views by hand on a test canvas, hands them reward bundles and checks
 * which slots and "+" signs end up active and what text is presented. The fixture wires up a grid
 * with a chosen number of slots and signs, a test calls Setup with a pointer to a bundle, and the
 * active flags are then read back as lists in slot order. The last test goes through whole views
 * instead, where probe effects write to the fixture's journal when they play.
 */
#include "ui/items/tooltips/TooltipView.h"

#include "ui/items/tooltips/TooltipTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;

class TooltipGridTest : public Testing::TooltipTest {
protected:
    // A grid with `slots` item slots and `signs` "+" signs.
    template <typename TGrid> TGrid* Grid(std::size_t slots, std::size_t signs) {
        GameObject* root = Child(canvasObject, "Tooltip");
        auto* grid = root->AddComponent<TGrid>();
        GameObject* items = Child(root, "Items");
        GameObject* plus = Child(root, "Pluses");
        // The references are set by hand here, before Setup, because no layout is loaded that
        // would fill them.
        grid->itemsGrid.Reset(items->GetComponent<Engine::UI::RectTransform>());
        grid->plusGrid.Reset(plus->GetComponent<Engine::UI::RectTransform>());
        for (std::size_t i = 0; i < slots; ++i) {
            grid->uISkuItems.emplace_back(MakeSimple(items));
        }
        for (std::size_t i = 0; i < signs; ++i) {
            grid->pluses.emplace_back(Child(plus, "+" + std::to_string(i)));
        }
        return grid;
    }
    // The signs are plain game objects, so they come to this overload; the slots are components
    // and take the template below, which asks the owning object. Neither checks for null, so each
    // entry must point at a live object.
    static std::vector<bool> Active(const std::vector<Engine::ObjectPtr<GameObject>>& objects) {
        std::vector<bool> active;
        for (const auto& o : objects) {
            active.push_back(o->ActiveSelf());
        }
        return active;
    }
    template <typename T> static std::vector<bool> Active(const std::vector<Engine::ObjectPtr<T>>& components) {
        std::vector<bool> active;
        for (const auto& c : components) {
            active.push_back(c->GetGameObject()->ActiveSelf());
        }
        return active;
    }
};

// The third case passes four items to three slots: coins come first in the text although they were
// passed second, the trail has no place, and three filled slots take two signs.
TEST_F(TooltipGridTest, SlotsAndSignsFollowTheBundleSize) {
    const struct {
        SkuBundle bundle;
        std::vector<bool> slots;
        std::vector<bool> signs;
        const char* text;
    } cases[] = {
        {SkuBundle{Item(SkuId::Coins, 100)}, {true, false, false}, {false, false}, "Coins x100"},
        {SkuBundle{Item(SkuId::Coins, 100), Item(SkuId::Shovel, 2)},
         {true, true, false},
         {true, false},
         "Coins x100 + Shovel x2"},
        {SkuBundle{Item(SkuId::Fireworks, 3), Item(SkuId::Coins, 100), Item(SkuId::Trail, 1), Item(SkuId::Shovel, 2)},
         {true, true, true},
         {true, true},
         "Coins x100 + Fireworks x3 + Shovel x2"},
    };
    for (const auto& c : cases) {
        auto* grid = Grid<TooltipGridView>(3, 2);
        grid->Setup(&c.bundle);
        EXPECT_EQ(Active(grid->uISkuItems), c.slots) << c.text;
        EXPECT_EQ(Active(grid->pluses), c.signs) << c.text;
        EXPECT_EQ(grid->PresentText(), (std::vector<std::string>{c.text}));
        // The canvas outlives the loop, so each case removes its grid before the next one is
        // built.
        Engine::Object::DestroyImmediate(grid->GetGameObject());
    }
}

// Four items in a row would need three signs between them. With two available, the expected result
// is no sign at all rather than a row that is partly joined.
TEST_F(TooltipGridTest, MoreItemsThanSignsPlusOneShowNoSign) {
    auto* grid = Grid<SeasonalItemTooltipGridView>(4, 2);
    const SkuBundle bundle{Item(SkuId::Coins, 1), Item(SkuId::Shovel, 1), Item(SkuId::Fireworks, 1),
                           Item(SkuId::Hammer, 30)};
    grid->Setup(&bundle);
    EXPECT_EQ(Active(grid->uISkuItems), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(Active(grid->pluses), (std::vector<bool>{false, false}));
}

// A null bundle changes nothing, so the three slots of the earlier Setup stay active. The single
// item that follows must switch off slots two and three and both signs, which shows that leftovers
// of a larger bundle do not survive.
TEST_F(TooltipGridTest, ANullBundleLeavesTheGridAndASecondSetupStartsClean) {
    auto* grid = Grid<TooltipGridView>(3, 2);
    const SkuBundle three{Item(SkuId::Coins, 1), Item(SkuId::Shovel, 1), Item(SkuId::Fireworks, 1)};
    grid->Setup(&three);
    grid->Setup(nullptr);
    EXPECT_EQ(Active(grid->uISkuItems), (std::vector<bool>{true, true, true}));
    const SkuBundle one{Item(SkuId::Shovel, 4)};
    grid->Setup(&one);
    EXPECT_EQ(Active(grid->uISkuItems), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Active(grid->pluses), (std::vector<bool>{false, false}));
    EXPECT_EQ(grid->PresentText(), (std::vector<std::string>{"Shovel x4"}));
}

TEST_F(TooltipGridTest, TheViewShowsThroughItsEffectAndOnlyTheGeneralOneRefreshesItsGrid) {
    auto* view = Child(canvasObject, "View")->AddComponent<TooltipView>();
    view->tooltipShowBool.Reset(ShowHide(view->GetGameObject()));
    view->gridView.Reset(Grid<TooltipGridView>(3, 2));
    const SkuBundle bundle{Item(SkuId::Coins, 5)};
    view->Setup(&bundle);
    EXPECT_EQ(view->gridView->PresentText(), (std::vector<std::string>{"Coins x5"}));
    view->Transition(true);
    RunFor(0.1);
    // The transition plays on later frames, so time has to run before the journal is counted.
    EXPECT_EQ(Count("show:Play"), 1u);
    view->Transition(false);
    RunFor(0.05);
    EXPECT_EQ(Count("hide:Play"), 1u);

    auto* seasonal = Child(canvasObject, "Seasonal")->AddComponent<SeasonalItemTooltipView>();
    seasonal->tooltipShowBool.Reset(ShowHide(seasonal->GetGameObject()));
    seasonal->Transition(true);
    seasonal->Hide();
    RunFor(0.05);
    // Both views use probes with the same tags and one journal, so the counts add up: one play
    // from the first view and one from this view make 2.
    EXPECT_EQ(Count("show:Play"), 2u);
    EXPECT_EQ(Count("hide:Play"), 2u);
}

} // namespace
} // namespace Corvella::Tillora
