// The UI pass lays out only root canvases whose tree changed since their last pass, and every kind of layout
// input reports its changes.

#include "UITestSupport.h"

#include "platform/engine/KindCast.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"

#include <cmath>
#include <functional>
#include <vector>

namespace Corvella::Engine::UI::Testing {
namespace {

class LayoutPassTest : public UITest {
protected:
    // A 600 px wide row of three flexible cells at the canvas's bottom-left corner; the middle one holds a
    // label.
    struct Row {
        RectTransform* rect = nullptr;
        HorizontalLayoutGroup* group = nullptr;
        RectTransform* cells[3] = {};
        LayoutElement* elements[3] = {};
        TextLabel* label = nullptr;

        float Width(int cell) const { return cells[cell]->GetRect().width; }
    };

    Row MakeRow(GameObject* parent = nullptr) {
        Row row;
        row.rect = Rect("row", parent, {0, 0}, {600, 100}, {0, 0}, {0, 0});
        row.group = row.rect->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        row.group->SetChildControlWidth(true);
        row.group->SetChildControlHeight(true);
        for (int i = 0; i < 3; ++i) {
            row.cells[i] = Rect("cell" + std::to_string(i), row.rect->GetGameObject(), {}, {10, 10});
            row.elements[i] = row.cells[i]->GetGameObject()->AddComponent<LayoutElement>();
            row.elements[i]->SetFlexibleWidth(1);
        }
        row.label = row.cells[1]->GetGameObject()->AddComponent<TextLabel>("AB");
        Settle();
        return row;
    }

    // Passes until one lays out nothing (a pass that changed something runs once more); the passes needed.
    int Settle() {
        for (int pass = 1; pass <= 5; ++pass) {
            ui->UpdateLayout();
            if (ui->LastPassCanvasCount() == 0) {
                return pass;
            }
        }
        ADD_FAILURE() << "the layout never settled";
        return 0;
    }

    static bool Near(float a, float b) { return std::abs(a - b) < 0.01f; }
};

// An immediate rebuild leaves every rectangle below the rebuilt one as a full refresh would make it, whatever
// changed: the rectangles the layout resizes, the stretched ones inside them two levels down, and the centred
// ones whose own rectangle stays the same while their parent moves.
TEST_F(LayoutPassTest, AnImmediateRebuildLeavesNoRectangleBelowItOutOfDate) {
    struct Case {
        const char* what;
        std::function<void(Row&)> change;
    };
    const Case cases[] = {
        {"the row widens", [](Row& row) { row.rect->SetSizeWithCurrentAnchors(Axis::Horizontal, 900); }},
        {"the row grows taller", [](Row& row) { row.rect->SetSizeWithCurrentAnchors(Axis::Vertical, 160); }},
        {"one cell takes more room", [](Row& row) { row.elements[0]->SetFlexibleWidth(3); }},
        {"nothing changes", [](Row&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row row = MakeRow();
        std::vector<RectTransform*> below;
        for (RectTransform* cell : row.cells) {
            RectTransform* fill = Rect("fill", cell->GetGameObject(), {}, {});
            fill->SetPlacement({0, 0}, {1, 1}, {0, 0}, {-4, -4});
            RectTransform* inner = Rect("inner", fill->GetGameObject(), {}, {});
            inner->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
            RectTransform* badge = Rect("badge", cell->GetGameObject(), {0, 0}, {8, 8});
            RectTransform* dot = Rect("dot", badge->GetGameObject(), {0, 0}, {2, 2}, {1, 1});
            below.insert(below.end(), {cell, fill, inner, badge, dot});
        }
        LayoutRebuilder::RebuildLayout(*row.rect);
        c.change(row);
        LayoutRebuilder::RebuildLayout(*row.rect);

        std::vector<Engine::Rect> rects;
        std::vector<Vector3> positions;
        for (const RectTransform* rect : below) {
            rects.push_back(rect->GetRect());
            positions.push_back(rect->LocalPosition());
        }
        row.rect->Refresh();
        for (std::size_t i = 0; i < below.size(); ++i) {
            SCOPED_TRACE(below[i]->GetGameObject()->Name() + " " + std::to_string(i / 5));
            ExpectRect(rects[i], below[i]->GetRect());
            EXPECT_EQ(positions[i], below[i]->LocalPosition());
        }
        for (std::size_t cell = 0; cell < 3; ++cell) {
            EXPECT_NEAR(below[cell * 5 + 2]->GetRect().width, row.Width(static_cast<int>(cell)) - 4, 0.01f);
        }
        Object::DestroyImmediate(row.rect->GetGameObject());
    }
}

TEST_F(LayoutPassTest, AnUnchangedScreenIsNotLaidOutAgainButAForcedPassLaysOutEverything) {
    const Row row = MakeRow();
    EXPECT_TRUE(Near(row.Width(0) + row.Width(1) + row.Width(2), 600.0f));
    ui->UpdateLayout();
    EXPECT_EQ(ui->LastPassCanvasCount(), 0u);
    ui->UpdateLayout(UISystem::LayoutPass::Everything);
    EXPECT_EQ(ui->LastPassCanvasCount(), 1u);
    // Setting a value it already has is no change.
    row.elements[0]->SetFlexibleWidth(1);
    row.label->SetText("AB");
    row.cells[2]->SetSizeDelta(row.cells[2]->SizeDelta());
    ui->UpdateLayout();
    EXPECT_EQ(ui->LastPassCanvasCount(), 0u);
}

// Each change of layout input lays the canvas out again: the pass moves the cells, to where a pass over
// everything puts them, and the passes then settle.
TEST_F(LayoutPassTest, EveryKindOfLayoutInputLaysTheCanvasOutAgain) {
    struct Case {
        const char* what;
        std::function<void(Row&)> change;
    };
    const Case cases[] = {
        {"a layout element's setting", [](Row& r) { r.elements[0]->SetFlexibleWidth(3); }},
        {"a label's text",
         [](Row& r) {
             r.elements[1]->SetFlexibleWidth(0);
             r.label->SetText(std::string(40, 'W'));
         }},
        {"a layout group's setting", [](Row& r) { r.group->SetSpacing(30); }},
        {"a child deactivated", [](Row& r) { r.cells[2]->GetGameObject()->SetActive(false); }},
        {"a label disabled", [](Row& r) { r.label->SetEnabled(false); }},
        {"a child added",
         [this](Row& r) {
             auto* extra = Rect("extra", r.rect->GetGameObject(), {}, {10, 10});
             extra->GetGameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
         }},
        {"a child moved away", [this](Row& r) { r.cells[2]->GetGameObject()->SetParent(canvasObject); }},
        {"a child destroyed", [](Row& r) { Object::DestroyImmediate(r.cells[2]->GetGameObject()); }},
        {"the row resized",
         [](Row& r) {
             r.rect->SetSizeDelta({900, 100});
         }},
        {"the screen",
         [this](Row& r) {
             r.rect->SetAnchors({0, 0}, {1, 0});
             r.rect->SetSizeDelta({-400, 100});
             Settle();
             runtime->MutableOptions().screenWidth = 1300;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetScreen(1000, 2000);
        Row row = MakeRow();
        const auto widths = [&row] { return std::vector<float>{row.Width(0), row.Width(1)}; };
        const std::vector<float> before = widths();
        c.change(row);
        ui->UpdateLayout();
        EXPECT_EQ(ui->LastPassCanvasCount(), 1u);
        const std::vector<float> after = widths();
        EXPECT_NE(after, before);
        ui->UpdateLayout(UISystem::LayoutPass::Everything);
        EXPECT_EQ(widths(), after);
        EXPECT_GE(Settle(), 1);
        Object::DestroyImmediate(row.rect->GetGameObject());
        Settle();
    }
}

// A change inside one root canvas lays out that canvas only; a change of the scene's structure, all.
TEST_F(LayoutPassTest, AChangeInOneCanvasLaysOutThatCanvasOnly) {
    const Row first = MakeRow();
    GameObject* secondCanvas = GameObject::Create("Second");
    secondCanvas->AddComponent<Canvas>()->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    const Row second = MakeRow(secondCanvas);

    const float before = second.Width(0);
    second.elements[0]->SetFlexibleWidth(3);
    ui->UpdateLayout();
    EXPECT_EQ(ui->LastPassCanvasCount(), 1u);
    EXPECT_GT(second.Width(0), before);
    EXPECT_TRUE(Near(first.Width(0), before));
    Settle();

    first.cells[0]->GetGameObject()->SetActive(false);
    ui->UpdateLayout();
    EXPECT_EQ(ui->LastPassCanvasCount(), 2u);
}

// A pass brings in line only the rectangles that may disagree with their parent. Whatever changed, what it
// leaves is what a full refresh of the whole canvas would make, and nothing a full refresh would move is left out:
// an object moved under a parent of another size (keeping its local values, or its place on the screen), moved
// away and back after its first parent resized, an inactive one moved, a copy made under a stretched parent, a
// plain parent given a rectangle, a transform placed directly, and the changes every setter refreshes at once.
// Runs its action once, the first time its rectangle changes size.
class OneTimeResizeAction : public UIBehaviour {
public:
    std::function<void()> action;

protected:
    void OnRectTransformDimensionsChange() override {
        if (action) {
            const std::function<void()> run = std::move(action);
            action = nullptr;
            run();
        }
    }
};

// An immediate rebuild brings the tree in line before it lays it out: a size listener told then may change the
// layout parts of objects before it in the tree, and the rebuild lays out what the tree holds afterwards.
TEST_F(LayoutPassTest, ARebuildLaysOutWhatASizeListenerChangedWhileTheTreeWasBroughtInLine) {
    // The listener's change: the first cell gets a minimum width, the second a stretched child.
    const auto change = [this](Row& row) {
        row.cells[0]->GetGameObject()->AddComponent<LayoutElement>()->SetMinWidth(400);
        RectTransform* added = Rect("added", row.cells[1]->GetGameObject(), {}, {});
        added->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        return added;
    };
    // A stretched object moved into the last cell (its rectangle is brought in line by the next rebuild), with a
    // listener that runs `action` when that happens.
    const auto moveIn = [this](Row& row, std::function<void()> action) {
        RectTransform* mover = Rect("mover", nullptr, {}, {30, 30});
        mover->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        mover->GetGameObject()->AddComponent<OneTimeResizeAction>()->action = std::move(action);
        mover->GetGameObject()->SetParent(row.cells[2]->GetGameObject(), false);
        return mover;
    };

    // The same change made before the rebuild.
    Row before = MakeRow();
    LayoutRebuilder::RebuildLayout(*before.rect);
    change(before);
    moveIn(before, nullptr);
    LayoutRebuilder::RebuildLayout(*before.rect);

    // Made by the listener of the moved object while the rebuild brings it in line.
    Row row = MakeRow();
    LayoutRebuilder::RebuildLayout(*row.rect);
    RectTransform* added = nullptr;
    RectTransform* mover = moveIn(row, [&] { added = change(row); });
    LayoutRebuilder::RebuildLayout(*row.rect);

    ASSERT_NE(added, nullptr) << "the listener was not told";
    for (int cell = 0; cell < 3; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_NEAR(row.Width(cell), before.Width(cell), 0.01f);
    }
    EXPECT_GT(row.Width(0), 400.0f);
    EXPECT_NEAR(mover->GetRect().width, row.Width(2), 0.01f);
    EXPECT_NEAR(added->GetRect().width, row.Width(1), 0.01f);
}

TEST_F(LayoutPassTest, APassLeavesEveryRectangleAsAFullRefreshWouldWhateverChanged) {
    struct Tree {
        RectTransform* frameA = nullptr; // 300 x 200 at the bottom-left corner
        RectTransform* frameB = nullptr; // 500 x 100 beside it
        RectTransform* panel = nullptr;  // fills frameA less 10 on each side
        RectTransform* fill = nullptr;   // fills the panel
        RectTransform* dot = nullptr;    // 4 x 4 at the fill's top-right corner
        RectTransform* hidden = nullptr; // inactive, fills the panel
        RectTransform* hiddenChild = nullptr;
        GameObject* plain = nullptr; // a plain object in the panel
        RectTransform* plainChild = nullptr;
    };
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        // The panel's width afterwards (0: not looked at).
        float panelWidth = 0.0f;
    };
    const Case cases[] = {
        {"moved keeping its local values",
         [](Tree& t) { t.panel->GetGameObject()->SetParent(t.frameB->GetGameObject(), false); }, 480},
        {"moved keeping its place",
         [](Tree& t) { t.panel->GetGameObject()->SetParent(t.frameB->GetGameObject(), true); }, 480},
        {"moved away and back after its parent resized",
         [](Tree& t) {
             t.panel->GetGameObject()->SetParent(t.frameB->GetGameObject(), false);
             t.frameA->SetSizeDelta({400, 250});
             t.panel->GetGameObject()->SetParent(t.frameA->GetGameObject(), false);
         },
         380},
        {"an inactive object moved",
         [](Tree& t) { t.hidden->GetGameObject()->SetParent(t.frameB->GetGameObject(), false); }, 280},
        {"a copy made under a stretched parent",
         [](Tree& t) {
             GameObject* copy = GameObject::Instantiate(*t.panel->GetGameObject(), t.frameB->GetGameObject());
             copy->SetName("copy");
         },
         280},
        {"a plain parent given a rectangle", [](Tree& t) { t.plain->AddComponent<RectTransform>(); }, 280},
        {"a transform placed directly",
         [](Tree& t) {
             t.dot->SetLocalPosition({-7.3f, 3.1f, 0.0f});
         },
         280},
        {"a turned and scaled transform",
         [](Tree& t) {
             t.panel->SetLocalRotationZ(33.0f);
             t.fill->SetLocalScale({1.7f, 0.3f, 1.0f});
         },
         280},
        {"the parent's size",
         [](Tree& t) {
             t.frameA->SetSizeDelta({260, 300});
         },
         240},
        {"an anchor",
         [](Tree& t) {
             t.panel->SetAnchorMax({0.5f, 1.0f});
         },
         130},
        {"a pivot and offsets",
         [](Tree& t) {
             t.panel->SetPivot({0.0f, 1.0f});
             t.panel->SetOffsetMin({25.0f, 5.0f});
         },
         265},
    };
    struct Pass {
        const char* what;
        std::function<void(RectTransform&)> run;
    };
    const Pass passes[] = {
        {"the UI pass", [this](RectTransform&) { ui->UpdateLayout(); }},
        {"an immediate rebuild", [](RectTransform& root) { LayoutRebuilder::RebuildLayout(root); }},
    };
    auto* root = dynamic_cast<RectTransform*>(canvasObject->GetTransform());
    ASSERT_NE(root, nullptr);
    for (const Pass& pass : passes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pass.what) + ": " + c.what);
            Tree t;
            t.frameA = Rect("frameA", nullptr, {0, 0}, {300, 200}, {0, 0}, {0, 0});
            t.frameB = Rect("frameB", nullptr, {400, 0}, {500, 100}, {0, 0}, {0, 0});
            t.panel = Rect("panel", t.frameA->GetGameObject(), {}, {});
            t.panel->SetPlacement({0, 0}, {1, 1}, {0, 0}, {-20, -20});
            t.fill = Rect("fill", t.panel->GetGameObject(), {}, {});
            t.fill->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
            t.dot = Rect("dot", t.fill->GetGameObject(), {-2, -2}, {4, 4}, {1, 1});
            t.hidden = Rect("hidden", t.panel->GetGameObject(), {}, {});
            t.hidden->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
            t.hiddenChild = Rect("hiddenChild", t.hidden->GetGameObject(), {}, {});
            t.hiddenChild->SetPlacement({0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
            t.hidden->GetGameObject()->SetActive(false);
            t.plain = GameObject::Create("plain", t.panel->GetGameObject());
            t.plainChild = Rect("plainChild", t.plain, {}, {});
            t.plainChild->SetPlacement({0, 0}, {1, 1}, {0, 0}, {-2, -2});
            Settle();
            pass.run(*root);

            c.change(t);
            pass.run(*root);
            std::vector<RectTransform*> all;
            for (RectTransform* rect : canvasObject->GetComponentsInChildren<RectTransform>(true)) {
                all.push_back(rect);
            }
            std::vector<Engine::Rect> rects;
            std::vector<Vector3> positions;
            for (const RectTransform* rect : all) {
                rects.push_back(rect->GetRect());
                positions.push_back(rect->LocalPosition());
            }
            root->Refresh();
            for (std::size_t i = 0; i < all.size(); ++i) {
                SCOPED_TRACE(all[i]->GetGameObject()->Name());
                const Engine::Rect full = all[i]->GetRect();
                EXPECT_EQ(rects[i].x, full.x);
                EXPECT_EQ(rects[i].y, full.y);
                EXPECT_EQ(rects[i].width, full.width);
                EXPECT_EQ(rects[i].height, full.height);
                EXPECT_EQ(positions[i], all[i]->LocalPosition());
            }
            EXPECT_NEAR(t.panel->GetRect().width, c.panelWidth, 0.01f);
            EXPECT_NEAR(t.hiddenChild->GetRect().width, t.hidden->GetRect().width, 0.01f);
            Object::DestroyImmediate(t.frameA->GetGameObject());
            Object::DestroyImmediate(t.frameB->GetGameObject());
            Settle();
        }
    }
}

// A layout part of a type that does not say it reports its changes keeps its canvas on every pass.
TEST_F(LayoutPassTest, ATreeWithLayoutPartsThatReportNothingIsLaidOutEveryPass) {
    struct SelfSizedCell final : LayoutElement {
        float width = 50.0f;
        float PreferredWidth() const override { return width; }
    };
    const Row row = MakeRow();
    auto* custom = row.cells[0]->GetGameObject()->AddComponent<SelfSizedCell>();
    row.elements[0]->SetEnabled(false);
    ui->UpdateLayout();
    ui->UpdateLayout();
    ui->UpdateLayout();
    EXPECT_EQ(ui->LastPassCanvasCount(), 1u);
    const float before = row.Width(0);
    custom->width = 400.0f;
    ui->UpdateLayout();
    EXPECT_GT(row.Width(0), before);
}

// A rebuild does not gather the trees without layout parts below an object that lays nothing out; what puts a
// layout part into such a tree after a rebuild is laid out by the next one.
TEST_F(LayoutPassTest, ALayoutPartThatComesIntoATreeWithoutLayoutIsLaidOutByTheNextRebuild) {
    // A 300 px wide box two levels below the rebuilt rectangle, with two cells of equal flexible width; `group`
    // lays them out when it is there and on.
    struct Tree {
        RectTransform* root = nullptr;
        RectTransform* holder = nullptr;
        RectTransform* box = nullptr;
        RectTransform* cells[2] = {};
    };
    auto makeBox = [this](GameObject* parent) {
        Tree tree;
        tree.box = Rect("box", parent, {0, 0}, {300, 100});
        for (RectTransform*& cell : tree.cells) {
            cell = Rect("cell", tree.box->GetGameObject(), {}, {10, 10});
            cell->GetGameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
        }
        return tree;
    };
    auto addGroup = [](RectTransform& box) {
        auto* group = box.GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetChildControlWidth(true);
        group->SetChildControlHeight(true);
        return group;
    };
    struct Case {
        const char* what;
        // Builds the tree under `holder` as it is before the first rebuild; returns the change made after it.
        std::function<std::function<void()>(Tree&)> make;
    };
    const Case cases[] = {
        {"a layout group added",
         [&](Tree& tree) {
             tree.box = makeBox(tree.holder->GetGameObject()).box;
             return std::function<void()>([&tree, addGroup] { addGroup(*tree.box); });
         }},
        {"a box with a layout group moved in",
         [&](Tree& tree) {
             Tree box = makeBox(nullptr);
             addGroup(*box.box);
             tree.box = box.box;
             return std::function<void()>(
                 [&tree] { tree.box->GetGameObject()->SetParent(tree.holder->GetGameObject(), false); });
         }},
        {"an inactive box with a layout group switched on",
         [&](Tree& tree) {
             tree.box = makeBox(tree.holder->GetGameObject()).box;
             addGroup(*tree.box);
             tree.box->GetGameObject()->SetActive(false);
             return std::function<void()>([&tree] { tree.box->GetGameObject()->SetActive(true); });
         }},
        {"a disabled layout group enabled",
         [&](Tree& tree) {
             tree.box = makeBox(tree.holder->GetGameObject()).box;
             HorizontalLayoutGroup* group = addGroup(*tree.box);
             group->SetEnabled(false);
             return std::function<void()>([group] { group->SetEnabled(true); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree;
        tree.root = Rect("root", nullptr, {0, 0}, {600, 400});
        tree.holder = Rect("holder", tree.root->GetGameObject(), {0, 0}, {400, 200});
        const std::function<void()> change = c.make(tree);
        LayoutRebuilder::RebuildLayout(*tree.root);
        change();
        LayoutRebuilder::RebuildLayout(*tree.root);
        ASSERT_EQ(tree.box->GetGameObject()->Parent(), tree.holder->GetGameObject());
        const GameObject* box = tree.box->GetGameObject();
        ASSERT_EQ(box->ChildCount(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const auto* cell = KindCast<RectTransform>(box->GetChild(i)->GetTransform());
            EXPECT_NEAR(cell->GetRect().width, 150.0f, 0.01f) << i;
        }
        Object::DestroyImmediate(tree.root->GetGameObject());
    }
}

} // namespace
} // namespace Corvella::Engine::UI::Testing
