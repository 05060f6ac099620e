// The UI pass lays out only root canvases whose tree changed since their last pass, and every kind of layout
// input reports its changes.

#include "UITestSupport.h"

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextLabel.h"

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
        {"the row resized", [](Row& r) { r.rect->SetSizeDelta({900, 100}); }},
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

} // namespace
} // namespace Corvella::Engine::UI::Testing
