/*
 * Checks at which sorting order a popup is drawn when others are already open. A table test feeds
 * the pure rule, SortingOrderOverShown, with hand-made lists of shown popups; the fixture tests
 * then run the same rule through the manager, with real canvases. A popup goes one above the
 * topmost opener of its layer if its own order is not higher already, and gets its own order back
 * when later shown without one. The fixture tests read both the canvas order and the place among
 * the drawn layers. Popups have to be shown in the order the test means, because the rule looks
 * only at what is open at that moment.
 */
#include "PopupTestSupport.h"

#include "ui/popups/framework/PopupStacking.h"

#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Corvella::Popups::Testing {
namespace {

// One row of the rule's table: `own` is the order the popup's layout asks for, `shown` the popups
// already open, `expected` the order it ends up with.
struct StackingCase {
    const char* what;
    std::string_view layer;
    std::int32_t own;
    std::vector<ShownPopupSorting> shown;
    std::int32_t expected;
};

TEST(PopupStackingRuleTest, APopupShownOverOneThatOpensPopupsOverItselfIsDrawnOverTheTopmostOfThemInItsLayer) {
    // Names for the last field of a shown popup, which as a bare true or false would be unreadable
    // in the rows. In the topmost-opener row the result is 521 + 1 = 522, still under the plain
    // popup at 600. In the 899 row one more would be 900, which the table treats as staying on
    // top, so the result stops at 899. In the last row -5 + 1 = -4 beats -20; a search for the
    // topmost opener that started from 0 would get this wrong.
    constexpr bool Opener = true;
    constexpr bool Plain = false;
    const std::vector<StackingCase> cases{
        {"nothing shown", "Default", 410, {}, 410},
        {"below the store", "Default", 410, {{"Default", 520, Opener}}, 521},
        {"at the store's order", "Default", 520, {{"Default", 520, Opener}}, 521},
        {"above the store already", "Default", 540, {{"Default", 520, Opener}}, 540},
        {"below a popup that keeps its layers: the layouts' orders hold",
         "Default",
         401,
         {{"Default", 404, Plain}},
         401},
        {"over the topmost opener only",
         "Default",
         400,
         {{"Default", 520, Opener}, {"Default", 600, Plain}, {"Default", 521, Opener}},
         522},
        {"openers of another layer do not count", "Default", 410, {{"Tutorial", 520, Opener}}, 410},
        {"a staying-on-top popup keeps its order", "Default", 900, {{"Default", 520, Opener}}, 900},
        {"staying-on-top openers do not count",
         "Default",
         410,
         {{"Default", 900, Opener}, {"Default", 300, Opener}},
         410},
        {"never lifted into the staying-on-top orders", "Default", 500, {{"Default", 899, Opener}}, 899},
        {"negative orders", "Default", -20, {{"Default", -5, Opener}}, -4},
    };
    for (const StackingCase& c : cases) {
        // A non-fatal check, so a failing row is named by its text and the remaining rows still
        // run.
        EXPECT_EQ(SortingOrderOverShown(c.layer, c.own, c.shown), c.expected) << c.what;
    }
}

// Popup templates with a canvas of their own, the way the game's popups are laid out.
class PopupStackingTest : public PopupTest {
protected:
    // `opener`: the popup stays open under the popups it opens.
    void Template(PopupID id, const std::string& key, std::int32_t order, bool opener = false) {
        // overrideSorting makes the canvas use the given order instead of its parent's, and the
        // template starts inactive so that loading alone draws nothing. The key is pasted into the
        // JSON unescaped and must not contain quotes.
        TemplatePopup(id, key,
                      R"({"name": ")" + key + R"(", "active": false,
                          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": )" +
                          std::to_string(order) + R"(},
                                         {"type": "CanvasGroup"},
                                         {"type": "JournalPopup", "animType": "Fade", "animDuration": 0.2,
                                          "opensPopupsOverItself": )" +
                          (opener ? "true" : "false") + "}]}");
    }

    void ShowNow(PopupID id) {
        ASSERT_TRUE(manager->Show(id));
        // The frame completes the load of a template, so the next popup shown finds this one
        // already open.
        Frame();
        ASSERT_TRUE(manager->HasActivePopup(id)) << PopupIDs::ToString(id);
    }

    Engine::UI::Canvas* CanvasOf(PopupID id) {
        APopup* popup = manager->GetPopupByIdIfLoaded(id);
        return popup ? popup->GetComponent<Engine::UI::Canvas>() : nullptr;
    }

    // -1 stands for a popup that is not loaded or has no canvas; it cannot be mistaken for a real
    // order as long as the layouts in these tests use positive ones.
    std::int32_t OrderOf(PopupID id) {
        Engine::UI::Canvas* canvas = CanvasOf(id);
        return canvas ? canvas->SortingOrder() : -1;
    }

    // Where the popup's canvas is among the drawn layers (later is drawn over earlier).
    std::ptrdiff_t DrawnAt(PopupID id) {
        // Taken afresh on each call, since indices shift as popups open and close. The result is
        // -1 if the canvas is not among the layers.
        const std::vector<Engine::UI::UILayer> layers = ui->Layers();
        Engine::UI::Canvas* canvas = CanvasOf(id);
        const auto it = std::find_if(layers.begin(), layers.end(),
                                     [canvas](const Engine::UI::UILayer& layer) { return layer.canvas == canvas; });
        return it == layers.end() ? -1 : it - layers.begin();
    }
};

TEST_F(PopupStackingTest, TheRewardOpenedOverTheStoreIsDrawnOverItAndGetsItsOwnOrderBackWhenShownAlone) {
    Template(PopupID::store, "store_like", 520, true);
    Template(PopupID::welcome_back_gift, "reward_like", 410);
    Template(PopupID::message, "message_like", 500);
    ShowNow(PopupID::store);
    ShowNow(PopupID::welcome_back_gift);
    // The layout's 410 is below the store's 520, so the reward is lifted to 520 + 1.
    EXPECT_EQ(OrderOf(PopupID::welcome_back_gift), 521);
    EXPECT_GT(DrawnAt(PopupID::welcome_back_gift), DrawnAt(PopupID::store)) << "the reward is drawn over the store";

    // A message opened over the reward (drawn over the store, so one of its stack) goes over both.
    ShowNow(PopupID::message);
    // The reward's layout is not marked as an opener. If only the store counted, the message would
    // get 521, the same as the reward; being lifted makes the reward count too, hence 521 + 1.
    EXPECT_EQ(OrderOf(PopupID::message), 522);
    EXPECT_EQ(OrderOf(PopupID::store), 520) << "the store keeps its order";

    manager->HidePopupByID(PopupID::message, false);
    manager->HidePopupByID(PopupID::welcome_back_gift, false);
    manager->HidePopupByID(PopupID::store, false);
    // Ten frames of 0.1 s, enough for the 0.2 s fades to end and the stack to empty.
    Run(1.0);
    ASSERT_FALSE(manager->HasActivePopups());

    // Loaded again and shown over nothing: its layout's order.
    ShowNow(PopupID::welcome_back_gift);
    EXPECT_EQ(OrderOf(PopupID::welcome_back_gift), 410);
}

TEST_F(PopupStackingTest, ALiftedScenePopupShownAgainOverNothingHigherGetsItsOwnOrderBack) {
    auto* lower = ScenePopup(PopupID::weekly_bonus);
    // Added after ScenePopup has already initialised the popup, so the canvas has to be found when
    // the popup is shown.
    auto* lowerCanvas = lower->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    lowerCanvas->SetOverrideSorting(true);
    lowerCanvas->SetSortingOrder(400);
    Template(PopupID::store, "store_like", 520, true);
    ShowNow(PopupID::store);
    ShowNow(PopupID::weekly_bonus);
    // Unlike a template, this instance outlives its hide, so the 521 would stay on the canvas if
    // nothing put the 400 back.
    EXPECT_EQ(lowerCanvas->SortingOrder(), 521);
    manager->HidePopupByID(PopupID::weekly_bonus, false);
    manager->HidePopupByID(PopupID::store, false);
    Run(1.0);

    // The scene popup stays loaded: shown alone it is at 400 again, and a change its owner made while it was
    // lifted is its order from then on.
    ShowNow(PopupID::weekly_bonus);
    EXPECT_EQ(lowerCanvas->SortingOrder(), 400);
    manager->HidePopupByID(PopupID::weekly_bonus, false);
    Run(1.0);
    ShowNow(PopupID::store);
    ShowNow(PopupID::weekly_bonus);
    ASSERT_EQ(lowerCanvas->SortingOrder(), 521);
    // Written while the popup is lifted to 521. On the next show alone neither the old 400 nor the
    // 521 may return.
    lowerCanvas->SetSortingOrder(450);
    manager->HidePopupByID(PopupID::weekly_bonus, false);
    manager->HidePopupByID(PopupID::store, false);
    Run(1.0);
    ShowNow(PopupID::weekly_bonus);
    EXPECT_EQ(lowerCanvas->SortingOrder(), 450);
}

// A reward popup shown before the popup it is laid out over (that one waited for its pictures): the layouts' orders
// hold, the reward stays on top.
TEST_F(PopupStackingTest, APopupThatKeepsItsLayersLeavesTheOneOpenedAfterItUnderIt) {
    Template(PopupID::collection_reward_popup, "reward_like", 404);
    Template(PopupID::collection_popup, "collection_like", 401);
    ShowNow(PopupID::collection_reward_popup);
    ShowNow(PopupID::collection_popup);
    // The reward at 404 is open but is no opener, so the newcomer keeps 401 instead of being
    // lifted to 405.
    EXPECT_EQ(OrderOf(PopupID::collection_popup), 401);
    EXPECT_GT(DrawnAt(PopupID::collection_reward_popup), DrawnAt(PopupID::collection_popup));
}

TEST_F(PopupStackingTest, TutorialsAndOtherLayersKeepTheirPlace) {
    Template(PopupID::store, "store_like", 520, true);
    Template(PopupID::game_tutorial, "tutorial_like", StayOnTopSortingOrder);
    Template(PopupID::welcome_back_gift, "reward_like", 410);
    auto* otherLayer = ScenePopup(PopupID::message)->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    otherLayer->SetOverrideSorting(true);
    // The order 10 is far below every other popup here. If layers were ignored, it would be lifted
    // over the reward at 521.
    otherLayer->SetSortingLayerName("Overlay");
    otherLayer->SetSortingOrder(10);
    ShowNow(PopupID::store);
    ShowNow(PopupID::game_tutorial);
    EXPECT_EQ(OrderOf(PopupID::game_tutorial), StayOnTopSortingOrder);

    // Opened under the tutorial's shade: over the store, still under the tutorial.
    ShowNow(PopupID::welcome_back_gift);
    EXPECT_EQ(OrderOf(PopupID::welcome_back_gift), 521);
    // The tutorial was shown first and is still drawn later, because the lift stops short of the
    // staying-on-top orders.
    EXPECT_GT(DrawnAt(PopupID::game_tutorial), DrawnAt(PopupID::welcome_back_gift));

    ShowNow(PopupID::message);
    EXPECT_EQ(otherLayer->SortingOrder(), 10) << "a popup of another sorting layer keeps its order";
}

} // namespace
} // namespace Corvella::Popups::Testing
