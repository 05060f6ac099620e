/*
 * Follows the sticky item, a single row view that stands for the player, through a list that
 * creates cells only for the rows in view. Build wires viewport, package scroller, row template
 * and StickyScroller together; Initialize then takes the row count, the sticky item, the player's
 * row index, an earlier rank and a delay. Frames drive the centring and the optional rank swap,
 * and later scrolling moves the item between the player's cell and the top or bottom parent. The
 * tests find the item by its parent transform. Ranks start at 1, so row 20 has rank 21.
 */
#include "ui/widgets/lists/SimpleUnlimitedScroll.h"
#include "ui/widgets/lists/StickyScroller.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Widgets {
namespace {

using Engine::GameObject;
using Engine::UI::RectTransform;
using ::testing::ElementsAre;

// A ranking row: the rank it stands for, the rank its text shows, and whether its content is shown.
class RankRow : public Engine::UI::UIBehaviour, public IStickyScrollItem {
public:
    // Declaring the copy constructor below suppresses the implicit default one, so it is spelled
    // out.
    RankRow() = default;
    RankRow(const RankRow&) = default;
    std::int32_t Rank() const override { return rank; }
    // Counts the writes as well, so that a test can tell that no rank counting took place at all.
    void SetRankText(std::int32_t value) override {
        shownRank = value;
        ++rankWrites;
    }
    void SetContainerActive(bool active) override { contentShown = active; }

    // Written by the binding handler in Build, whereas `shownRank` is written through SetRankText.
    std::int32_t rank = 0;
    std::int32_t shownRank = 0;
    std::int32_t rankWrites = 0;
    bool contentShown = true;
};

// Fifty rows 100 high under a viewport of `view` units.
class StickyTest : public Effects::Testing::EffectTest {
protected:
    // A method rather than a constructor, because tests differ in view height and row count. It
    // only wires objects; the rows come with Initialize.
    void Build(float view, std::int32_t rows = 50) {
        total = rows;
        viewport = Rect("viewport", nullptr, {0, 0}, {300, view});
        scroll = viewport->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
        content = Rect("content", viewport->GetGameObject(), {0, 0}, {300, 0}, {0.5f, 1}, {0.5f, 1});
        scroll->SetContent(content);
        package = content->GetGameObject()->AddComponent<Engine::UI::VerticalUnlimitedScroller>();
        package->SetScroll(scroll);
        row = GameObject::CreateTemplate("row");
        row->AddComponent<RectTransform>()->SetSizeDelta({300, 100});
        // The components go on the template so that the cells made from it carry them.
        row->AddComponent<Engine::UI::UnlimitedScrollCell>();
        row->AddComponent<RankRow>();
        top = Rect("top", viewport->GetGameObject(), {0, 0}, {300, 100}, {0.5f, 1}, {0.5f, 1});
        bottom = Rect("bottom", viewport->GetGameObject(), {0, 0}, {300, 100}, {0.5f, 0}, {0.5f, 0});
        list = viewport->GetGameObject()->AddComponent<StickyScroller<RankRow>>();
        list->SetScrollRect(scroll);
        list->SetScroller(package);
        list->SetItemPrefab(row);
        list->SetTopParent(top);
        list->SetBottomParent(bottom);
        // Gives a cell its rank when it is bound; CellOfRank depends on this.
        bindings = list->ItemGenerated.Subscribe([](std::int32_t index, RankRow& view) { view.rank = index + 1; });
        initialized = list->ScrollInitialized.Subscribe([this] { ++initializedCount; });
        sticky =
            Rect("sticky", viewport->GetGameObject(), {0, 0}, {300, 100})->GetGameObject()->AddComponent<RankRow>();
    }
    // Searches only the displayed cells, so a rank that is scrolled out of view gives nullptr.
    GameObject* CellOfRank(std::int32_t rank) {
        for (const auto& cell : package->DisplayedCells()) {
            if (cell.instance->GetComponent<RankRow>()->rank == rank) {
                return cell.instance;
            }
        }
        return nullptr;
    }
    // Needs content higher than the viewport: equal heights would divide by zero, and a shorter
    // list would turn the sign.
    void ScrollTo(float y) {
        scroll->SetVerticalNormalizedPosition(1 - y / (package->ContentHeight() - package->ViewportHeight()));
    }
    Engine::Transform* StickyParent() const { return sticky->GetTransform()->Parent(); }

    std::int32_t total = 0;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    RectTransform* top = nullptr;
    RectTransform* bottom = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::UI::VerticalUnlimitedScroller* package = nullptr;
    GameObject* row = nullptr;
    StickyScroller<RankRow>* list = nullptr;
    RankRow* sticky = nullptr;
    // Held as members so that the subscriptions last as long as the fixture.
    EventSubscription bindings;
    EventSubscription initialized;
    int initializedCount = 0;
};

TEST_F(StickyTest, WithoutARankChangeTheStickyItemRidesOnThePlayersRowAfterTheDelay) {
    Build(1000);
    // The earlier rank 21 equals the rank of row 20, so there is no change to play.
    list->Initialize(total, sticky, 20, 21, 0.5f);
    EXPECT_EQ(initializedCount, 0);
    Frame(0.25f);
    EXPECT_EQ(package->FirstDisplayedRow(), 0) << "nothing before the delay";
    Frame(0.25f); // the delayed call falls
    Frame(0.1f);  // centred; the sticky item goes on the row one frame later
    Frame(0.1f);
    EXPECT_EQ(StickyParent(), CellOfRank(21)->GetTransform());
    EXPECT_EQ(sticky->GetTransform()->LocalPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(initializedCount, 1);
    EXPECT_EQ(sticky->rankWrites, 0) << "no rank counting";
}

TEST_F(StickyTest, RankChangeSwapsTheRowsWhileTheirRanksCount) {
    Build(1000);
    // Row 9 has its middle at 950, so centring it puts the view at 450 to 1450. Row 4 ends at 500
    // and is thus still displayed, which the lookup of rank 5 below needs.
    list->Initialize(total, sticky, 4, 10, 0); // from rank 10 to rank 5
    EXPECT_EQ(sticky->shownRank, 10);
    Frame(0.1f); // centred on rank 10
    Frame(0.1f); // the copy is put on the rank-10 row
    GameObject* oldRow = CellOfRank(10);
    GameObject* newRow = CellOfRank(5);
    ASSERT_NE(oldRow, nullptr);
    ASSERT_NE(newRow, nullptr);
    EXPECT_EQ(StickyParent(), oldRow->GetTransform()) << "the sticky item starts on row 10 showing 10";
    std::vector<RankRow*> copies;
    // A cell's own view has the content as its parent, so only a view placed inside the rank-5
    // cell passes the test below.
    for (RankRow* view : content->GetGameObject()->GetComponentsInChildren<RankRow>()) {
        if (view->GetTransform()->Parent() == newRow->GetTransform()) {
            copies.push_back(view);
        }
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->shownRank, 5) << "a copy of row 10's view starts on row 5 showing 5";
    // The raw pointer would go stale when the copy is destroyed; this one turns false instead.
    Engine::ObjectPtr<RankRow> copy(copies[0]);

    Frames(10, 0.1f); // the one-second wait
    Frames(2, 0.1f);  // the swap has begun
    // Both rows hide their own content during the swap, while the sticky item and the copy are
    // moving.
    EXPECT_FALSE(newRow->GetComponent<RankRow>()->contentShown);
    EXPECT_FALSE(oldRow->GetComponent<RankRow>()->contentShown);
    Frames(5, 0.1f); // 0.5 s: the swap has ended
    EXPECT_EQ(StickyParent(), newRow->GetTransform());
    EXPECT_EQ(sticky->shownRank, 5);
    EXPECT_NEAR(dynamic_cast<RectTransform*>(sticky->GetTransform())->AnchoredPosition().y, 0, 0.01f);
    // The cleanup comes after the sticky item's arrival: the copy goes and both rows show their
    // content again.
    Frame(0.1f);
    EXPECT_FALSE(copy) << "the copy is gone";
    EXPECT_TRUE(newRow->GetComponent<RankRow>()->contentShown);
    EXPECT_TRUE(oldRow->GetComponent<RankRow>()->contentShown);
    EXPECT_EQ(initializedCount, 0);
    // ScrollInitialized is held back until after the swap and arrives within one more second.
    Frames(10, 0.1f);
    EXPECT_EQ(initializedCount, 1);
}

// Where the sticky item goes when the list is scrolled to `y` (player at rank 21, row 20).
struct EdgeCase {
    const char* name;
    float view;
    float y;
    // `Stays` means that the parent recorded before the scroll is unchanged.
    enum Place { Top, Bottom, RowCell, Stays } place;
};

class EdgeTracking : public StickyTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTracking, StickyItemFollowsThePlayersRowToTheEdges) {
    const EdgeCase& c = GetParam();
    Build(c.view);
    // With an earlier rank of 0 no swap is played, so two frames are enough to finish the
    // initialization.
    list->Initialize(total, sticky, 20, 0, 0);
    Frames(2, 0.1f);
    ASSERT_EQ(initializedCount, 1);
    // Recorded after the initialization and before the scroll, as the reference for the `Stays`
    // cases.
    Engine::Transform* before = StickyParent();
    ScrollTo(c.y);
    switch (c.place) {
    case EdgeCase::Top:
        EXPECT_EQ(StickyParent(), top);
        EXPECT_EQ(dynamic_cast<RectTransform*>(sticky->GetTransform())->AnchoredPosition(), top->AnchoredPosition());
        break;
    case EdgeCase::Bottom:
        EXPECT_EQ(StickyParent(), bottom);
        break;
    case EdgeCase::RowCell:
        ASSERT_NE(CellOfRank(21), nullptr);
        EXPECT_EQ(StickyParent(), CellOfRank(21)->GetTransform());
        break;
    case EdgeCase::Stays:
        EXPECT_EQ(StickyParent(), before);
        break;
    }
}

// Row 20 covers 2000 to 2100. At y = 2000 it is the first row, as row 19 merely touches the top
// edge; at 1900 row 19 comes before it. Touching the bottom edge does count: at 1000 the view ends
// at 2000 and row 20 is the last row, while at 1100 row 21 is last and row 20 second to last. At
// 1500 it lies in the middle. A view of 100 displays only rows 20 and 21. The names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, EdgeTracking,
                         ::testing::Values(EdgeCase{"FirstDisplayedRowPinsToTheTop", 1000, 2000, EdgeCase::Top},
                                           EdgeCase{"SecondDisplayedRowRidesOnItsCell", 1000, 1900, EdgeCase::RowCell},
                                           EdgeCase{"SecondToLastRowRidesOnItsCell", 1000, 1100, EdgeCase::RowCell},
                                           EdgeCase{"LastDisplayedRowPinsToTheBottom", 1000, 1000, EdgeCase::Bottom},
                                           EdgeCase{"InnerRowLeavesItWhereItIs", 1000, 1500, EdgeCase::Stays},
                                           EdgeCase{"TwoCellsOnlyChangeNothing", 100, 2000, EdgeCase::Stays}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StickyTest, ScrollingBackFromTheTopPutsItOnTheSecondRow) {
    Build(1000);
    list->Initialize(total, sticky, 20, 0, 0);
    Frames(2, 0.1f);
    // The table's cases start from the centred position; this one starts from the edge, so the
    // item has to leave the top parent again.
    ScrollTo(2000);
    EXPECT_EQ(StickyParent(), top);
    ScrollTo(1900);
    EXPECT_EQ(StickyParent(), CellOfRank(21)->GetTransform());
}

TEST_F(StickyTest, AListThatFitsItsViewportNeverMovesTheStickyItem) {
    Build(1000, 5);
    list->Initialize(total, sticky, 2, 0, 0);
    Frames(2, 0.1f);
    Engine::Transform* parent = StickyParent();
    // Five rows take 500 of 1000 units and leave nothing to scroll, so the handler is called
    // directly.
    list->OnScroll();
    EXPECT_EQ(StickyParent(), parent);
}

TEST_F(StickyTest, ClearParksTheStickyItemAndLeavesNoDisplayedUsers) {
    Build(1000);
    list->Initialize(total, sticky, 3, 0, 0);
    Frames(2, 0.1f);
    // Row 3 lies too near the start to be centred, so the list stays at the top. Ten rows fill the
    // 1000 units, and row 10, which touches the bottom edge, is the eleventh.
    EXPECT_EQ(list->GetAllDisplayedUsers().size(), 11u);
    list->Clear();
    EXPECT_TRUE(list->GetAllDisplayedUsers().empty());
    EXPECT_FALSE(sticky->contentShown);
    // The item ends under the object that carries the ScrollRect, no longer inside a row cell.
    EXPECT_EQ(StickyParent(), scroll->GetTransform());
    list->Initialize(0, sticky, 0, 0, 0);
    EXPECT_TRUE(list->GetAllDisplayedUsers().empty()) << "no rows: nothing happens";
}

TEST_F(StickyTest, SimpleListRaisesATypedEventPerBoundRow) {
    Build(300);
    auto* simple = viewport->GetGameObject()->AddComponent<SimpleUnlimitedScroll<RankRow>>();
    simple->SetScroller(package);
    simple->SetItemPrefab(row);
    std::vector<std::int32_t> indices;
    auto sub = simple->ItemGenerated.Subscribe([&](std::int32_t index, RankRow&) { indices.push_back(index); });
    simple->Initialize(10);
    // Rows 0 to 2 fill the 300 units, and row 3 starts exactly at the bottom edge, which counts as
    // displayed.
    EXPECT_THAT(indices, ElementsAre(0, 1, 2, 3));
    // The simple list was given only the package scroller, so it must get the ScrollRect from
    // there.
    EXPECT_EQ(simple->Scroll(), scroll);
    EXPECT_EQ(simple->GetAllDisplayedUsers().size(), 4u);
    simple->Clear();
    EXPECT_TRUE(simple->GetAllDisplayedUsers().empty());
}

} // namespace
} // namespace Corvella::Widgets
