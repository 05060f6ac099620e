#include "PopupTestSupport.h"

#include "ui/popups/framework/PopupStacking.h"

#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Corvella::Popups::Testing {
namespace {

struct StackingCase {
    const char* what;
    std::string_view layer;
    std::int32_t own;
    std::vector<ShownPopupSorting> shown;
    std::int32_t expected;
};

TEST(PopupStackingRuleTest, APopupShownOverOthersIsDrawnOverTheTopmostOfItsLayerUnlessItStaysOnTop) {
    const std::vector<StackingCase> cases{
        {"nothing shown", "Default", 410, {}, 410},
        {"below the topmost", "Default", 410, {{"Default", 520}}, 521},
        {"at the topmost's order", "Default", 520, {{"Default", 520}}, 521},
        {"above all already", "Default", 540, {{"Default", 520}}, 540},
        {"over the topmost of several", "Default", 400, {{"Default", 520}, {"Default", 300}, {"Default", 521}}, 522},
        {"shown popups of another layer do not count", "Default", 410, {{"Tutorial", 520}}, 410},
        {"a staying-on-top popup keeps its order", "Default", 900, {{"Default", 900}, {"Default", 520}}, 900},
        {"staying-on-top popups shown do not count", "Default", 410, {{"Default", 900}, {"Default", 300}}, 410},
        {"never lifted into the staying-on-top orders", "Default", 500, {{"Default", 899}}, 899},
        {"negative orders", "Default", -20, {{"Default", -5}}, -4},
    };
    for (const StackingCase& c : cases) {
        EXPECT_EQ(SortingOrderOverShown(c.layer, c.own, c.shown), c.expected) << c.what;
    }
}

// Popup templates with a canvas of their own, the way the game's popups are laid out.
class PopupStackingTest : public PopupTest {
protected:
    void Template(PopupID id, const std::string& key, std::int32_t order) {
        TemplatePopup(id, key,
                      R"({"name": ")" + key + R"(", "active": false,
                          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": )" +
                          std::to_string(order) + R"(},
                                         {"type": "CanvasGroup"},
                                         {"type": "JournalPopup", "animType": "Fade", "animDuration": 0.2}]})");
    }

    void ShowNow(PopupID id) {
        ASSERT_TRUE(manager->Show(id));
        Frame();
        ASSERT_TRUE(manager->HasActivePopup(id)) << PopupIDs::ToString(id);
    }

    Engine::UI::Canvas* CanvasOf(PopupID id) {
        APopup* popup = manager->GetPopupByIdIfLoaded(id);
        return popup ? popup->GetComponent<Engine::UI::Canvas>() : nullptr;
    }

    std::int32_t OrderOf(PopupID id) {
        Engine::UI::Canvas* canvas = CanvasOf(id);
        return canvas ? canvas->SortingOrder() : -1;
    }

    // Where the popup's canvas is among the drawn layers (later is drawn over earlier).
    std::ptrdiff_t DrawnAt(PopupID id) {
        const std::vector<Engine::UI::UILayer> layers = ui->Layers();
        Engine::UI::Canvas* canvas = CanvasOf(id);
        const auto it = std::find_if(layers.begin(), layers.end(),
                                     [canvas](const Engine::UI::UILayer& layer) { return layer.canvas == canvas; });
        return it == layers.end() ? -1 : it - layers.begin();
    }
};

TEST_F(PopupStackingTest, TheRewardOpenedOverTheStoreIsDrawnOverItAndGetsItsOwnOrderBackWhenShownAlone) {
    Template(PopupID::store, "store_like", 520);
    Template(PopupID::welcome_back_gift, "reward_like", 410);
    Template(PopupID::message, "message_like", 500);
    ShowNow(PopupID::store);
    ShowNow(PopupID::welcome_back_gift);
    EXPECT_EQ(OrderOf(PopupID::welcome_back_gift), 521);
    EXPECT_GT(DrawnAt(PopupID::welcome_back_gift), DrawnAt(PopupID::store)) << "the reward is drawn over the store";

    // A message opened over the reward goes over both.
    ShowNow(PopupID::message);
    EXPECT_EQ(OrderOf(PopupID::message), 522);
    EXPECT_EQ(OrderOf(PopupID::store), 520) << "the store keeps its order";

    manager->HidePopupByID(PopupID::message, false);
    manager->HidePopupByID(PopupID::welcome_back_gift, false);
    manager->HidePopupByID(PopupID::store, false);
    Run(1.0);
    ASSERT_FALSE(manager->HasActivePopups());

    // Loaded again and shown over nothing: its layout's order.
    ShowNow(PopupID::welcome_back_gift);
    EXPECT_EQ(OrderOf(PopupID::welcome_back_gift), 410);
}

TEST_F(PopupStackingTest, ALiftedScenePopupShownAgainOverNothingHigherGetsItsOwnOrderBack) {
    auto* lower = ScenePopup(PopupID::weekly_bonus);
    auto* lowerCanvas = lower->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    lowerCanvas->SetOverrideSorting(true);
    lowerCanvas->SetSortingOrder(400);
    Template(PopupID::store, "store_like", 520);
    ShowNow(PopupID::store);
    ShowNow(PopupID::weekly_bonus);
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
    lowerCanvas->SetSortingOrder(450);
    manager->HidePopupByID(PopupID::weekly_bonus, false);
    manager->HidePopupByID(PopupID::store, false);
    Run(1.0);
    ShowNow(PopupID::weekly_bonus);
    EXPECT_EQ(lowerCanvas->SortingOrder(), 450);
}

TEST_F(PopupStackingTest, TutorialsAndOtherLayersKeepTheirPlace) {
    Template(PopupID::store, "store_like", 520);
    Template(PopupID::game_tutorial, "tutorial_like", StayOnTopSortingOrder);
    Template(PopupID::welcome_back_gift, "reward_like", 410);
    auto* otherLayer = ScenePopup(PopupID::message)->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    otherLayer->SetOverrideSorting(true);
    otherLayer->SetSortingLayerName("Overlay");
    otherLayer->SetSortingOrder(10);
    ShowNow(PopupID::store);
    ShowNow(PopupID::game_tutorial);
    EXPECT_EQ(OrderOf(PopupID::game_tutorial), StayOnTopSortingOrder);

    // Opened under the tutorial's shade: over the store, still under the tutorial.
    ShowNow(PopupID::welcome_back_gift);
    EXPECT_EQ(OrderOf(PopupID::welcome_back_gift), 521);
    EXPECT_GT(DrawnAt(PopupID::game_tutorial), DrawnAt(PopupID::welcome_back_gift));

    ShowNow(PopupID::message);
    EXPECT_EQ(otherLayer->SortingOrder(), 10) << "a popup of another sorting layer keeps its order";
}

} // namespace
} // namespace Corvella::Popups::Testing
