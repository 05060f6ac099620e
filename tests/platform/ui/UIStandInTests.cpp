/*
 * Covers a recycling row list, the per-character geometry of labels, the sprite catalog's native
 * sizes, and the input module that turns touches and the mouse into pointer events. The list and
 * label tests change a component, let a refresh, a jump or a frame pass, and compare what is shown
 * with positions worked out by hand. The catalog and the touch input are static state, so the
 * fixture that uses them resets both when a test ends.
 */
#include "platform/ui/Image.h"
#include "platform/ui/LabelGeometry.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UnlimitedScroller.h"

#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Engine::UI {
namespace {

using Testing::UITest;

class UnlimitedScrollerTest : public UITest {
protected:
    UnlimitedScrollerTest() {
        viewport = Rect("view", nullptr, {0, 0}, {300, 250});
        scroll = viewport->GetGameObject()->AddComponent<ScrollRect>();
        content = Rect("content", viewport->GetGameObject(), {0, 0}, {300, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        list = content->GetGameObject()->AddComponent<VerticalUnlimitedScroller>();
        list->SetScroll(scroll);
        // With rows 90 high this puts a row's top every 100 units, so row n covers 100n to 100n +
        // 90.
        list->SetSpacing(10);
        row = GameObject::CreateTemplate("row");
        row->AddComponent<RectTransform>()->SetSizeDelta({300, 90});
    }
    std::vector<std::int32_t> Rows() const {
        std::vector<std::int32_t> rows;
        for (const auto& cell : list->DisplayedCells()) {
            rows.push_back(cell.row);
        }
        return rows;
    }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    VerticalUnlimitedScroller* list = nullptr;
    GameObject* row = nullptr;
};

TEST_F(UnlimitedScrollerTest, ShowsOnlyTheRowsInViewAndRebindsRecycledInstances) {
    std::vector<std::int32_t> bound;
    // The callback runs when an instance is given a row, so `bound` records the order of the
    // bindings and would show a needless one.
    list->Generate(*row, 100, [&](std::int32_t index, GameObject& cell) {
        bound.push_back(index);
        EXPECT_NE(cell.GetComponent<UnlimitedScrollCell>(), nullptr);
    });
    // 9990: there are 99 gaps between 100 rows and none after the last.
    EXPECT_FLOAT_EQ(list->ContentHeight(), 100 * 90 + 99 * 10);
    EXPECT_THAT(Rows(), ::testing::ElementsAre(0, 1, 2));
    // The view is 250 high and now covers 505 to 755. Row 5 ends at 590 and row 7 starts at 700,
    // so both are partly in view.
    content->SetAnchoredPosition({0, 505}); // rows 5 (partly) to 7
    list->Refresh();
    EXPECT_THAT(Rows(), ::testing::ElementsAre(5, 6, 7));
    EXPECT_THAT(bound, ::testing::ElementsAre(0, 1, 2, 5, 6, 7));
    EXPECT_EQ(content->GetGameObject()->ChildCount(), 3u) << "instances are reused";
    // A recycled instance must carry its new row number, not the 0 to 2 it was first bound to.
    EXPECT_EQ(list->DisplayedCells()[0].instance->GetComponent<UnlimitedScrollCell>()->Index(), 5);
}

TEST_F(UnlimitedScrollerTest, JumpsCentreOrBringARowJustIntoView) {
    list->Generate(*row, 100, nullptr);
    list->JumpTo(50, UnlimitedScrollJump::Center);
    const float rowCentre = 50 * 100 + 45;
    // Half the viewport is 125, so the content stands at 5045 - 125 = 4920. The view then ends at
    // 5170, which takes in parts of rows 49 and 51.
    EXPECT_NEAR(content->AnchoredPosition().y + 125, rowCentre, 0.5f);
    EXPECT_EQ(list->FirstDisplayedRow(), 49);
    EXPECT_EQ(list->LastDisplayedRow(), 51);

    list->JumpTo(50, UnlimitedScrollJump::OnScreen);
    EXPECT_NEAR(content->AnchoredPosition().y + 125, rowCentre, 0.5f) << "already wholly in view";
    list->JumpTo(49, UnlimitedScrollJump::OnScreen);
    EXPECT_NEAR(content->AnchoredPosition().y, 4900, 0.5f) << "its top at the viewport's top";
    // Row 60 lies below the view, so it moves up no further than needed: its bottom, 6090, meets
    // the view's bottom with the content at 5840.
    list->JumpTo(60, UnlimitedScrollJump::OnScreen);
    EXPECT_NEAR(content->AnchoredPosition().y + 250, 60 * 100 + 90, 0.5f) << "its bottom at the viewport's bottom";

    // Centring row 0 would need 45 - 125 = -80, so the jump is held at the top, 0. Halfway through
    // it must still be on its way; the six further frames run past its end.
    list->JumpToAnimated(0, UnlimitedScrollJump::Center, 1);
    Frame(0.5f);
    EXPECT_GT(content->AnchoredPosition().y, 100);
    Frames(6, 0.25f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
    list->Clear();
    EXPECT_TRUE(list->DisplayedCells().empty());
}

class LabelGeometryTest : public UITest {};

TEST_F(LabelGeometryTest, QuadsFollowThePlainTextAndRebuildWhenTheTextChanges) {
    RectTransform* rect = Rect("title", nullptr, {0, 0}, {200, 50});
    auto* label = rect->GetGameObject()->AddComponent<TextLabel>("<b>ab</b> c");
    label->SetFontSize(20);
    label->SetAlignment(TextAlignment::Left);
    auto* geometry = rect->GetGameObject()->AddComponent<LabelGeometry>();
    std::vector<const GameObject*> notices;
    auto sub = LabelGeometry::TextChanged().Subscribe([&](const GameObject* go) { notices.push_back(go); });
    geometry->ForceMeshUpdate();
    const LabelTextInfo& info = geometry->TextInfo();
    // The tags do not count, but the space does: "ab c" is 4 characters.
    ASSERT_EQ(info.characterCount, 4);
    EXPECT_FALSE(info.characterInfo[2].isVisible);
    // The space has no quad, so "c" is the third one and starts at vertex 2 * 4 = 8.
    EXPECT_EQ(info.characterInfo[3].vertexIndex, 8);
    const auto& v = info.meshInfo[0].vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].x, -100);        // left edge of the rectangle
    EXPECT_FLOAT_EQ(v[2].x - v[0].x, 10); // half the font size
    EXPECT_FLOAT_EQ(v[1].y - v[0].y, 20);
    // The bounds do include the space: 4 characters of 10 each.
    EXPECT_FLOAT_EQ(geometry->Bounds().width, 40);
    EXPECT_EQ(notices.size(), 1u);

    // The forced update already built the current text, so the frame must not build it a second
    // time.
    Frame();
    EXPECT_EQ(geometry->BuildCount(), 1) << "nothing changed";
    label->SetText("xyz");
    Frame();
    EXPECT_EQ(geometry->BuildCount(), 2);
    EXPECT_EQ(geometry->TextInfo().characterCount, 3);
}

class SpriteAndInputTest : public UITest {
protected:
    ~SpriteAndInputTest() override {
        SpriteCatalog::Clear();
        TouchInput::Reset();
    }
};

TEST_F(SpriteAndInputTest, NativeSizeComesFromTheCatalog) {
    SpriteCatalog::RegisterTexture("coin", 64, 32);
    auto* image = Rect("icon", nullptr, {0, 0}, {10, 10})->GetGameObject()->AddComponent<Image>();
    image->SetSprite("coin");
    EXPECT_TRUE(SpriteCatalog::SetNativeSize(*image));
    EXPECT_EQ(image->RectT()->Size(), (Vector2{64, 32}));
    image->SetSprite("unknown");
    // An unknown sprite has no size to take; the result reports that to the caller.
    EXPECT_FALSE(SpriteCatalog::SetNativeSize(*image));
}

// A module that counts the presses reaching a button-like receiver.
class PressCounter : public Behaviour, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData& data) override { pointers.push_back(data.pointerId); }
    std::vector<std::int32_t> pointers;
};

TEST_F(SpriteAndInputTest, TouchesAndTheMouseBecomePointerEventsOnlyWithFocusOnDesktops) {
    RectTransform* rect = Rect("button", nullptr, {0, 0}, {200, 200});
    rect->GetGameObject()->AddComponent<Image>();
    auto* counter = rect->GetGameObject()->AddComponent<PressCounter>();
    GameObject::Create("input")->AddComponent<StandaloneInputModule>();
    // The middle of the 1000 x 2000 screen, where the button is centred as well.
    const Vector2 centre{500, 1000};
    TouchInput::SetTouches(
        {{3, centre, TouchPhase::Began, TouchType::Direct}, {4, centre, TouchPhase::Began, TouchType::Indirect}});
    Frame();
    EXPECT_THAT(counter->pointers, ::testing::ElementsAre(3));

    // The touches are removed first, so that a further press can come from the mouse alone.
    TouchInput::SetTouches({});
    TouchInput::SetMouse({true, centre, true});
    runtime->SetFocus(false);
    Frame();
    EXPECT_EQ(counter->pointers.size(), 1u);
    // The mouse state is still the one set above, so the press held back without focus arrives
    // once focus returns.
    runtime->SetFocus(true);
    Frame();
    EXPECT_EQ(counter->pointers.size(), 2u);
}

} // namespace
} // namespace Corvella::Engine::UI
